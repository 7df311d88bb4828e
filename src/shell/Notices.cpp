#include "shell/Notices.h"

#include "shell/UserInterface.h"

namespace nemb {

void TKolejkaKomunikatow::Dodaj(std::string tytul, std::string tekst) {
    Komunikaty.push_back({std::move(tytul), std::move(tekst)});
}

void TKolejkaKomunikatow::Pokaz(UserInterface& ui, const std::function<void()>& przedKazdym,
                                const std::function<void(const std::optional<std::string>&)>& nazwisko) {
    if (PokazywanieKomunikatow) return;
    PokazywanieKomunikatow = true;
    // The guard is cleared on every way out: a failing dialog must not
    // leave the queue blocked for the rest of the run.
    struct Straznik {
        bool& flaga;
        ~Straznik() { flaga = false; }
    } straznik{PokazywanieKomunikatow};

    while (!Komunikaty.empty()) {
        if (przedKazdym) przedKazdym();
        // A copy: the queue grows while the box is open.
        TKomunikat k = Komunikaty.front();
        if (k.Tytul != TytulNazwiska) {
            ui.ask(k.Tytul, k.Tekst, MessageButtons::Ok, MessageIcon::Information);
        } else {
            std::optional<std::string> tekst = ui.askLine(TytulDyzuru, "");
            if (nazwisko) nazwisko(tekst);
        }
        if (!Komunikaty.empty()) Komunikaty.pop_front();
    }
}

}  // namespace nemb
