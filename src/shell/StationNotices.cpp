// The notice timer and the operator's-name prompt.
#include "shell/Station.h"

namespace nemb {

void Station::DodajKomunikat(std::string tytul, std::string tekst) {
    Komunikaty.Dodaj(std::move(tytul), std::move(tekst));
}

void Station::Timer1Timer() {
    if (!Uruchomiony) return;
    Komunikaty.Pokaz(
        ui_, [this] { Predkosc.Ogranicz(); },
        [this](const std::optional<std::string>& nazwisko) {
            // An empty name or a dialog closed without OK gives the default.
            Ustawienia.W.Nazwisko = nazwisko && !nazwisko->empty() ? *nazwisko : TUstawienia{}.Nazwisko;
        });
}

}  // namespace nemb
