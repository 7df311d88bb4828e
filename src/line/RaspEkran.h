#pragma once
// The picture of the RASP-UZK terminal: the overview of its crossings or the
// screen of one crossing (fault fields, command buttons, the schematic of
// tracks, zones, sensors, road signals, barrier drives and warning discs),
// with the tabs and the clock, drawn off screen on a plain canvas the size
// of the picture. It only reads the record; colours blink with the
// terminal's half-seconds.
#include "line/Rasp.h"
#include "view/Plotno.h"

namespace nemb {

// A colour 0x00BBGGRR from its components.
constexpr TKolor KolorRGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The platform's colours of a button's face, its lit edge and its shadow.
struct TKoloryPrzyciskuRASP {
    TKolor Lico = KolorRGB(240, 240, 240);
    TKolor Jasny = KolorRGB(255, 255, 255);
    TKolor Cien = KolorRGB(160, 160, 160);
};

namespace kolory_rasp {
inline constexpr TKolor Tlo = KolorRGB(128, 128, 135);
inline constexpr TKolor Czerwony = KolorRGB(255, 0, 0);
inline constexpr TKolor Zielony = KolorRGB(0, 128, 0);
inline constexpr TKolor Niebieski = KolorRGB(0, 0, 255);
inline constexpr TKolor Pomaranczowy = KolorRGB(255, 128, 0);
inline constexpr TKolor Purpurowy = KolorRGB(128, 0, 128);
inline constexpr TKolor Bialy = KolorRGB(255, 255, 255);
inline constexpr TKolor JasnySzary = KolorRGB(212, 212, 212);
inline constexpr TKolor Czarny = KolorRGB(0, 0, 0);
inline constexpr TKolor Zolty = KolorRGB(255, 255, 0);
}  // namespace kolory_rasp

// The whole screen on a canvas of the picture's size (at least 945 x 617).
void RysujEkranRASP(const TStanRASP& s, Plotno& p, const TKoloryPrzyciskuRASP& k = {});
// The warning window's three lines on its white picture.
void RysujUwageRASP(Plotno& p);
// The picture's width the lines need on p's fonts: the widest line with
// the 10 px it stands from the left on either side.
int SzerokoscUwagiRASP(Plotno& p);

// The schematic's zone widths for a picture `szerokosc` wide: the outer
// zones and the middle one; and the overview's field and label widths.
struct TStrefyRASP {
    int Z, M;
};
TStrefyRASP StrefyRASP(int szerokosc);
struct TPolaPrzegladuRASP {
    int F, L;
};
TPolaPrzegladuRASP PolaPrzegladuRASP(int szerokosc);

}  // namespace nemb
