/*
 * Draws a relay block's debug picture from tables of relays and lamps. Przekazniki and Lampki walk
 * the tables and pass each entry to Przekaznik or Lampka, which both use Strzalka for the arrow.
 * Colour and bold type are canvas state that outlasts a call, so Lampka goes back to black and
 * Naglowek to normal type before they return.
 */
#include "line/RysunekBlokady.h"

#include <cmath>

#include "common/Rounding.h"

namespace nemb::rysunek {

void Strzalka(TPlotnoBlokady& p, int x, int y, bool wGore) {
    if (wGore) {
        p.Linia(x, y + 10, x, y + 2);
        p.Linia(x, y + 2, x - 3, y + 5);
        p.Linia(x, y + 2, x + 3, y + 5);
    } else {
        p.Linia(x, y + 2, x, y + 10);
        p.Linia(x, y + 10, x - 3, y + 7);
        p.Linia(x, y + 10, x + 3, y + 7);
    }
}

void Przekaznik(TPlotnoBlokady& p, int x, int y, float v) {
    p.Prostokat(x, y - 1, x + 15, y + 14);
    p.Linia(x + 7, y - 3, x + 7, y + 16);
    p.Linia(x - 4, y + 6, x + 17, y + 6);
    // At y = 30 the arrow's top is at 35 for v = 0, 25 for v = 1 and 30 for v = -0.5, since the
    // sign is dropped.
    Strzalka(p, x - 3, y + 5 - static_cast<int>(roundEven(std::fabs(v) * 10.0)), false);
}

void Lampka(TPlotnoBlokady& p, int x, int y, const std::string& tekst, bool zapalona) {
    if (zapalona) p.Kolor(kCzerwony);
    Strzalka(p, x, y, zapalona);
    p.Tekst(x + 5, y, tekst);
    p.Kolor(kCzarny);
}

void Przekazniki(TPlotnoBlokady& p, std::initializer_list<TRysPrzekaznik> t) {
    for (const auto& r : t) {
        Przekaznik(p, r.x, 30, r.v);
        p.Tekst(r.xNapisu, 50, r.napis);
    }
}

void Lampki(TPlotnoBlokady& p, std::initializer_list<TRysLampka> t) {
    for (const auto& l : t) Lampka(p, l.x, l.y, l.napis, l.zapalona);
}

void Naglowek(TPlotnoBlokady& p, const std::string& koniec1, const std::string& tytul, const std::string& koniec2,
              int srodek, int prawy) {
    p.Pogrubienie(true);
    p.Tekst(5, 5, koniec1);
    p.Tekst(srodek - p.SzerokoscTekstu(tytul) / 2, 5, tytul);
    p.Tekst(prawy - p.SzerokoscTekstu(koniec2), 5, koniec2);
    p.Pogrubienie(false);
}

}  // namespace nemb::rysunek
