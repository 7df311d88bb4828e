#pragma once
// The debug picture of a relay block: its relays with their armatures and
// its flags as lamps, drawn through a small canvas that the window's debug
// view implements (and tests record).
#include <initializer_list>
#include <string>

#include "desk/Raster.h"

namespace nemb {

class TPlotnoBlokady {
public:
    virtual ~TPlotnoBlokady() = default;
    virtual void Pogrubienie(bool b) = 0;
    // The colour of both the text and the pen.
    virtual void Kolor(Rgb k) = 0;
    virtual int SzerokoscTekstu(const std::string& t) = 0;
    // Text with its top-left corner at (x, y).
    virtual void Tekst(int x, int y, const std::string& t) = 0;
    // Outline in the pen's colour, filled with the canvas's background.
    virtual void Prostokat(int x1, int y1, int x2, int y2) = 0;
    virtual void Linia(int x1, int y1, int x2, int y2) = 0;
};

namespace rysunek {
// An arrow ten pixels tall with its top at y.
void Strzalka(TPlotnoBlokady& p, int x, int y, bool wGore);
// A relay: its box, its cross and the armature's arrow, 10 pixels higher
// when picked up than when released; a dropping relay by its magnitude.
void Przekaznik(TPlotnoBlokady& p, int x, int y, float v);
// A flag: red with an upward arrow when lit, black and downward when not.
void Lampka(TPlotnoBlokady& p, int x, int y, const std::string& tekst, bool zapalona);
// Relays at y = 30 with their labels at y = 50, and lamps, from tables.
struct TRysPrzekaznik {
    float v;
    int x;
    const char* napis;
    int xNapisu;
};
struct TRysLampka {
    const char* napis;
    int x, y;
    bool zapalona;
};
void Przekazniki(TPlotnoBlokady& p, std::initializer_list<TRysPrzekaznik> t);
void Lampki(TPlotnoBlokady& p, std::initializer_list<TRysLampka> t);
// The bold heading: the end names at both edges, the title centred on `srodek`.
void Naglowek(TPlotnoBlokady& p, const std::string& koniec1, const std::string& tytul, const std::string& koniec2,
              int srodek, int prawy);
}  // namespace rysunek

}  // namespace nemb
