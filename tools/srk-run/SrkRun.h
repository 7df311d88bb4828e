#pragma once
// Headless runner of the engine: loads a layout, prints the size of every
// element table, runs a script of timed commands and prints every engine
// event as one line "t=<ms> <EventName> <arg>=<value> ...".
//
// Commands and event printers are registered from their own source files:
//
//   static const srkrun::RejestracjaPolecenia zwPlus{
//       "ZwPlus", "<n>: throw switch n to plus",
//       [](srkrun::Kontekst& k, const srkrun::Argumenty& a) { k.srk.ZwPlus(k.Calkowita(a, 1)); }};
//
//   static const srkrun::RejestracjaZdarzen mojeZdarzenia{[](srkrun::Kontekst& k) {
//       k.Powiaz(k.srk.OnCos, "OnCos", {"n", "v"});
//   }};
//
// Every .cpp file of this folder except main.cpp is linked whole into the
// tool and into the tests, so registrations in any of them take effect.
#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Skrypt.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

namespace nemb::srkrun {

using skrypt::Argumenty;
using skrypt::BladSkryptu;

// One printed event line, built argument by argument.
class LiniaZdarzenia {
public:
    LiniaZdarzenia(std::ostream* out, std::uint32_t t, std::string_view nazwa);
    ~LiniaZdarzenia();
    LiniaZdarzenia(const LiniaZdarzenia&) = delete;
    LiniaZdarzenia& operator=(const LiniaZdarzenia&) = delete;

    LiniaZdarzenia& Arg(std::string_view nazwa, int v);
    LiniaZdarzenia& Arg(std::string_view nazwa, bool v);
    LiniaZdarzenia& Arg(std::string_view nazwa, float v);
    LiniaZdarzenia& Arg(std::string_view nazwa, double v);
    LiniaZdarzenia& Arg(std::string_view nazwa, const std::string& v);

private:
    std::ostream* out_;
    std::ostringstream s_;
};

// Shortest text that reads back as the same value.
std::string Tekst(float v);
std::string Tekst(double v);

// Everything a command or an event printer works with.
class Kontekst {
public:
    explicit Kontekst(std::ostream& out);

    ManualClock zegar;
    Random los;
    TSRK srk;

    // Real milliseconds since the run began.
    std::uint32_t Czas() const { return zegar.nowMs() - poczatek_; }
    // Advances real time by `ms`, running a main step every `takt` ms as the
    // application's timer does.
    void Przewin(std::uint32_t ms, std::uint32_t takt = 10);

    // Starts an event line, or gives a line that prints nothing when the
    // event is muted.
    LiniaZdarzenia Zdarzenie(std::string_view nazwa);
    void Wycisz(const std::string& nazwa, bool wycisz);

    // Binds an engine event to a printer naming its arguments.
    template <class... A>
    void Powiaz(std::function<void(A...)>& zdarzenie, const char* nazwa,
                std::array<const char*, sizeof...(A)> argumenty) {
        zdarzenie = [this, nazwa, argumenty](A... a) {
            LiniaZdarzenia l = Zdarzenie(nazwa);
            std::size_t i = 0;
            (l.Arg(argumenty[i++], static_cast<const std::remove_reference_t<A>&>(a)), ...);
        };
    }

    // Argument i of a command as a number; BladSkryptu when missing or bad.
    std::int32_t Calkowita(const Argumenty& a, std::size_t i) const { return skrypt::Calkowita(a, i); }
    double Liczba(const Argumenty& a, std::size_t i) const { return skrypt::Liczba(a, i); }
    const std::string& Slowo(const Argumenty& a, std::size_t i) const { return skrypt::Slowo(a, i); }
    // Argument i as the index of an existing train; BladSkryptu otherwise.
    int Pociag(const Argumenty& a, std::size_t i) const;

    std::ostream& out() { return *out_; }
    void UstawWyjscie(std::ostream& out) { out_ = &out; }

private:
    std::ostream* out_;
    std::uint32_t poczatek_;
    std::set<std::string, std::less<>> wyciszone_;
};

using OpisPolecenia = skrypt::OpisPolecenia<Kontekst>;
// Adds a script command; a later registration of the same name wins.
using RejestracjaPolecenia = skrypt::Rejestracja<Kontekst>;
// Adds a function that binds engine events to printers; all of them run, in
// registration order, before the layout is loaded.
struct RejestracjaZdarzen {
    explicit RejestracjaZdarzen(std::function<void(Kontekst&)> powiaz);
};

inline const std::vector<OpisPolecenia>& Polecenia() { return skrypt::Polecenia<Kontekst>(); }

// Runs a layout and a script given as lines. Output and event lines go to
// `out`, errors to `err`. Returns the process exit code: 0 success, 1 the
// layout did not load, 2 the script failed.
int Uruchom(const std::vector<std::string>& uklad, const std::vector<std::string>& skrypt,
            std::ostream& out, std::ostream& err);
// The same with file names; an empty script name runs no script.
int UruchomPliki(const std::string& plikUkladu, const std::string& plikSkryptu,
                 std::ostream& out, std::ostream& err);

}  // namespace nemb::srkrun
