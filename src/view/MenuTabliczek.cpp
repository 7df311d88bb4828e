/*
 * Turns a right-button release on the desk into a set of enabled menu entries, and places plates
 * or caps at the click point stored by that release.
 */
#include "view/MenuTabliczek.h"

namespace nemb {

const std::array<const char*, TMenuTabliczek::LiczbaTabliczek> TMenuTabliczek::NazwyTabliczek = {
    "Tor zajęty",
    "Tor zamknięty",
    "Telefoniczne zapowiadanie",
    "Pojazd pomocniczy",
    "Czyściciel w rozjazdach",
    "Trakcja elektryczna zabroniona",
    "Rogatka uszkodzona",
    "Sprawdź czy tor masz wolny",
    "Sprawdź czy rogatka jest zamknięta",
};

bool TMenuTabliczek::PulpitMouseUp(const TPulpit& p, bool prawy, int x, int y, bool klawiszK) {
    if (!prawy) return false;
    X = x;
    Y = y;
    if (!naElemencie_ && !p.ElementW(x, y)) {
        Tabliczka = p.TabliczkaW(x, y);
        // -1 means no plate under the pointer: only adding is offered then, and over a plate only
        // removal.
        Wlaczone[Dodaj] = Tabliczka == -1;
        Wlaczone[Kapturek] = false;
        Wlaczone[Usun] = !Wlaczone[Dodaj];
        return true;
    }
    // The cap goes on the button's centre, not where the click was.
    if (klawiszK && p.PrzyciskDoKapturka(X, Y)) {
        Wlaczone = {false, true, false};
        return true;
    }
    return false;
}

void TMenuTabliczek::DodajTabliczke(TPulpit& p, int k) const {
    if (k < 0 || k >= LiczbaTabliczek) return;
    // 48 and 26 are half of the 95 by 52 plate, rounded up. Plate 2 is cut from x = 190 of the
    // sheet.
    p.DodajTabliczke(X - 48, Y - 26, SzerokoscTabliczki, WysokoscTabliczki, SzerokoscTabliczki * k, 0, SznurkiX,
                     SznurkiY);
}

void TMenuTabliczek::Nakapturek1Click(TPulpit& p, Random& los) const {
    p.DodajTabliczke(X - 6, Y - 6, RozmiarKapturka, RozmiarKapturka, KapturkiX, RozmiarKapturka * los.next(RodzajeKapturkow),
                     0, 0);
}

}  // namespace nemb
