#pragma once
// What one timetable row shows in the thirteen columns of the timetable
// sheet; the sheet and its HTML copy show the same texts.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "posts/Rozklad.h"

namespace nemb {

inline constexpr std::size_t KolumnyTabelki = 13;

// The column titles, left to right.
inline constexpr std::array<const char*, KolumnyTabelki> NaglowkiTabelki = {
    "rodz.", "nieparz.", "parz.", "z", "odj.s.", "prz.", "tor", "post.", "odj.", "prz.s.", "do", "relacja", "uwagi"};

// The post-code column's text: "none" is empty, "wi" "Wi", "tz" "TZ", "sl"
// "Śl", any other code in lower case.
std::string SkrotStacji(std::string_view kod);

// The row's texts in the sheet's column order. The number stands in the odd
// column when it reads as an odd integer, otherwise (a text that is no
// integer included) in the even one.
std::array<std::string, KolumnyTabelki> KomorkiWiersza(const TRJItem& r);

}  // namespace nemb
