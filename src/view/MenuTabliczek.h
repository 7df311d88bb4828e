#pragma once
// The right-click menu of the main desk: warning plates hung on bare desk
// and taken off again, caps put over round buttons while the K key is held.
// Desk coordinates are the desk picture's pixels.
#include <array>

#include "common/Random.h"
#include "desk/Pulpit.h"

namespace nemb {

class TMenuTabliczek {
public:
    // The entries: "Dodaj tabliczkę" (the plates' submenu), "Nałóż kapturek",
    // "Usuń tabliczkę/kapturek".
    enum : int { Dodaj = 0, Kapturek = 1, Usun = 2, Liczba = 3 };
    static constexpr int LiczbaTabliczek = 9;
    static const std::array<const char*, LiczbaTabliczek> NazwyTabliczek;

    // Plates and caps as the desk's picture sheet holds them.
    static constexpr int SzerokoscTabliczki = 95, WysokoscTabliczki = 52;
    static constexpr int SznurkiX = 12, SznurkiY = 8;
    static constexpr int RozmiarKapturka = 11, KapturkiX = 855, RodzajeKapturkow = 4;

    std::array<bool, Liczba> Wlaczone{};
    int X = 0, Y = 0;       // the click point
    int Tabliczka = -1;     // the plate under it

    // Any button down on the desk: whether it came down on a button or a lever.
    void PulpitMouseDown(const TPulpit& p, int x, int y) { naElemencie_ = p.ElementW(x, y); }
    // A button released on the desk: true when the menu opens, at the point
    // (x, y) as it was released.
    bool PulpitMouseUp(const TPulpit& p, bool prawy, int x, int y, bool klawiszK);

    // Plate k (0..8) centred on the click.
    void DodajTabliczke(TPulpit& p, int k) const;
    void Nakapturek1Click(TPulpit& p, Random& los) const;
    void Usutabliczk1Click(TPulpit& p) const { p.UsunTabliczke(Tabliczka); }

    // The desk's vertical scroll position after a wheel turn of `kat`
    // eighths of a degree (positive away from the user).
    static int PrzewinKolkiem(int pozycja, int kat) { return pozycja - kat / 20; }

private:
    bool naElemencie_ = false;
};

}  // namespace nemb
