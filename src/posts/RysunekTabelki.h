#pragma once
// Where everything of the timetable sheet's picture goes: the cells'
// backgrounds on a black picture (the black left between them draws the
// lines) and each text's place and colour. The window only paints them.
#include <cstdint>
#include <string>
#include <vector>

#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"

namespace nemb {

struct TProstokatTabelki {
    int X = 0, Y = 0, W = 0, H = 0;
};

struct TNapisTabelki {
    int X = 0, Y = 0;  // the text's top left corner
    std::string Tekst;
    std::int32_t Kolor = 0;  // low byte red
};

struct TRysunekTabelki {
    int Szerokosc = 0, Wysokosc = 0;
    std::vector<TProstokatTabelki> Tla;  // filled with the cells' background
    std::vector<TNapisTabelki> Napisy;
};

// The sheet's picture as wide as the larger of the sheet's own width and
// `szerokoscPola` (the scroll box's client width); `wysokoscTekstu` is the
// height of a line of the sheet's font.
TRysunekTabelki RysujTabelke(const std::vector<TRJItem>& pozycje, const TTabelkaRozkladu& tabelka, int szerokoscPola,
                             const SzerokoscTekstu& szerokosc, int wysokoscTekstu);

}  // namespace nemb
