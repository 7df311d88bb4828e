#pragma once
// The timetable sheet's data: a paper-style table of the trains marked for
// it, with numbered remarks listed under the table. They are prepared once
// at start-up; the sheet is drawn from them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "posts/Rozklad.h"

namespace nemb {

// The width in pixels of a text in the sheet's font.
using SzerokoscTekstu = std::function<int(std::string_view tekst)>;

// A width for headless runs, where no font is at hand: 7 pixels a character,
// near the sheet's font on average.
int SzerokoscPrzyblizona(std::string_view tekst);

struct TTabelkaRozkladu {
    // The widest relation ("from - to") of the sheet's rows in pixels, plus
    // the other columns: the sheet is at least this wide.
    std::int32_t SzerTabelki = 0;
    // The remarks of the sheet's rows, numbered from 1 in order of first
    // use; each holds its lines, wrapped to the sheet's width, joined by "\".
    std::vector<std::string> UwagiTabelki;
    // The sheet's height in pixels: its rows and the remarks under them.
    std::int32_t Wysokosc = 0;
};

// The text without every stretch from "{" to the next "}" (a "}" alone goes
// too): such text is shown in the train list but not on the sheet.
std::string UsunKlamry(std::string_view tekst);

// Prepares the sheet from the rows: each sheet row's remark references
// (`Odsylacze`) and the remark list; then every row's remarks lose their
// braces but keep the text between them.
TTabelkaRozkladu PrzygotujTabelke(std::vector<TRJItem>& pozycje, const SzerokoscTekstu& szerokosc);

}  // namespace nemb
