#pragma once
// Reading a desk layout text: one element per line, a keyword and blank-
// separated values. The whole text is read into records before any of it is
// applied, so a bad line leaves the desk as it was.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/LayoutLine.h"
#include "desk/PulpitElementy.h"

namespace nemb {

using TElementUkladu =
    std::variant<TDeskButton, TSLight, TDeskCounter, TDLight, TDLightGroup, TGauge, TDeskAnimation, TLever>;

// The elements of a layout text in line order, with every field the loader
// derives from the text (initial states, seal-free buttons, lamp shades).
// With a non-empty label only the lines inside that label's sections load.
// Throws BladUkladu naming the line and its keyword.
std::vector<TElementUkladu> CzytajUkladPulpitu(const std::vector<std::string>& lines, std::string_view label = {});

// The desk layouts cut their lines at blanks only: a tab stays inside a
// token (the track layout cuts at tabs too).
inline constexpr std::string_view SeparatoryUkladuPulpitu = " ";
// A real number with "." or "," as the decimal mark; 0 for anything else.
double CzytajLiczbeUkladu(std::string_view s);
// The fixed brightness offset of the k-th big lamp of a layout (from 1).
int LosowyOdcien(int k);
// The fixed seal picture (0..4) of the k-th seal of a layout (from 1).
int LosowaPlomba(int k);

}  // namespace nemb
