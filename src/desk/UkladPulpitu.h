#pragma once
// Reading a desk layout text: one element per line, a keyword and blank-
// separated values. The whole text is read into records before any of it is
// applied, so a bad line leaves the desk as it was.
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "desk/PulpitElementy.h"

namespace nemb {

class TBladUkladu : public std::runtime_error {
public:
    TBladUkladu(int wiersz, std::string slowo, const std::string& opis);
    int wiersz() const { return wiersz_; }          // 1-based line number
    const std::string& slowo() const { return slowo_; }  // the line's keyword

private:
    int wiersz_;
    std::string slowo_;
};

using TElementUkladu =
    std::variant<TDeskButton, TSLight, TDeskCounter, TDLight, TDLightGroup, TGauge, TDeskAnimation, TLever>;

// The elements of a layout text in line order, with every field the loader
// derives from the text (initial states, seal-free buttons, lamp shades).
// With a non-empty label only the lines inside that label's sections load.
// Throws TBladUkladu naming the line and its keyword.
std::vector<TElementUkladu> CzytajUkladPulpitu(const std::vector<std::string>& lines, std::string_view label = {});

// Cuts a line at blanks; a quoted span ('...' or "...") keeps its blanks and quotes.
std::vector<std::string> PodzielWiersz(std::string_view line);
// A real number with "." or "," as the decimal mark; 0 for anything else.
double CzytajLiczbeUkladu(std::string_view s);
// The fixed brightness offset of the k-th big lamp of a layout (from 1).
int LosowyOdcien(int k);
// The fixed seal picture (0..4) of the k-th seal of a layout (from 1).
int LosowaPlomba(int k);

}  // namespace nemb
