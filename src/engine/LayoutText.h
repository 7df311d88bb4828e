#pragma once
// Pieces of the track-layout text reader that other code and tests use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Elements.h"

namespace nemb {

// Splits a line at blanks; runs of blanks give no empty tokens, and a single
// or double quote opens a stretch (up to the same quote) in which blanks do
// not split. The quotes stay in the token.
void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny);

// An integer token: decimal, or hexadecimal after "$" or "0x"; nothing when
// the token is not an integer in 32 bits.
std::optional<std::int32_t> CzytajCalkowita(std::string_view s);

// The first n characters of a UTF-8 text.
std::string PrzytnijZnaki(std::string_view s, std::size_t n);

// Lamp-layout code of a light signal from its lamp layout text: the number
// of upper lamps less one, plus 10 to 50 by the lower lamps.
float KodUkladuKomor(std::string_view komory);

// A sign's name and look-ahead code from its type.
void NazwaIKodZnaku(TSign& z);

}  // namespace nemb
