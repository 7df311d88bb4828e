#pragma once
// Pieces of the track-layout text reader that other code and tests use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/LayoutLine.h"
#include "engine/Elements.h"

namespace nemb {

// The track layout's lines are cut at blanks and tabs (the desk layouts
// keep a tab inside a token).
inline constexpr std::string_view SeparatoryUkladuTorow = " \t";
inline void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny) {
    static const Separatory separatory(SeparatoryUkladuTorow);
    PodzielNaTokeny(linia, tokeny, separatory);
}

// The first n characters of a UTF-8 text.
std::string PrzytnijZnaki(std::string_view s, std::size_t n);

// Lamp-layout code of a light signal from its lamp layout text: the number
// of upper lamps less one, plus 10 to 50 by the lower lamps.
float KodUkladuKomor(std::string_view komory);

// A sign's name and look-ahead code from its type.
void NazwaIKodZnaku(TSign& z);

}  // namespace nemb
