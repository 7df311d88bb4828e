/*
 * Keeps the registered devices and the four name lists whose rows they refer to by index.
 */
#include "shell/RejestrUsterek.h"

#include <algorithm>

namespace nemb {

void TRejestrUsterek::Wyczysc() {
    Elementy.clear();
    Zwrotnice.clear();
    Obwody.clear();
    Sygnaly.clear();
    Inne.clear();
}

void TRejestrUsterek::DodajUsterke(std::int32_t rodzaj, const std::string& nazwa, std::int32_t element,
                                   std::int32_t partner, std::uint8_t flaga) {
    TUrzadzenieUst u{rodzaj, nazwa, element, partner, -1, flaga};
    // Headings get a closing colon in the list unless they have one, because KontrolaUsterek knows
    // them by it.
    const bool naglowek = rodzaj == 0 && (nazwa.empty() || nazwa.back() != ':');
    if (rodzaj != 9) {
        std::vector<std::string>& lista = rodzaj == 1 || rodzaj == 2 ? Zwrotnice
                                          : rodzaj == 3              ? Obwody
                                          : rodzaj == 4              ? Sygnaly
                                                                     : Inne;
        // Taken before the push, so it is the new row's own index; kind 9 keeps -1.
        u.Indeks = static_cast<std::int32_t>(lista.size());
        lista.push_back(naglowek ? nazwa + ":" : nazwa);
    }
    Elementy.push_back(std::move(u));
}

// Tells whether such a device is registered, not whether it is broken.
bool TRejestrUsterek::JestUsterka(std::int32_t rodzaj, std::int32_t n) const {
    return std::any_of(Elementy.begin(), Elementy.end(),
                       [&](const TUrzadzenieUst& u) { return u.Rodzaj == rodzaj && u.Element == n; });
}

}  // namespace nemb
