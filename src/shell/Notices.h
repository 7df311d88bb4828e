#pragma once
// Notices for the user. Code that must tell the user something, often from
// inside the engine's step, queues a notice instead of opening a box; the
// window's notice timer shows the queue one notice at a time.
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace nemb {

class UserInterface;

struct TKomunikat {
    std::string Tytul;
    std::string Tekst;
};

// The title that marks the operator's-name prompt (its text is empty).
inline constexpr const char* TytulNazwiska = "ustawnazwisko";
// The caption of the name prompt.
inline constexpr const char* TytulDyzuru = "Dyżur przejmuje:";

class TKolejkaKomunikatow {
public:
    // First in, first out.
    std::deque<TKomunikat> Komunikaty;
    // Set while the queue is being shown: a nested firing of the timer (the
    // boxes run their own event loop) must not start a second showing.
    bool PokazywanieKomunikatow = false;

    void Dodaj(std::string tytul, std::string tekst);

    // Shows every queued notice in order, including those queued while a
    // box is open. `przedKazdym` runs before each one (the speed cap); the
    // name prompt hands its answer to `nazwisko` (nothing when the dialog
    // was closed without OK). Does nothing while a showing is under way.
    void Pokaz(UserInterface& ui, const std::function<void()>& przedKazdym,
               const std::function<void(const std::optional<std::string>&)>& nazwisko);
};

}  // namespace nemb
