#pragma once
// Numbers in texts and dialogs, read with either "," or "." as the decimal
// mark whatever the locale says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nemb {

// A real number: optional blanks, sign, digits with one decimal mark ("," or
// "."), optional exponent, optional blanks. Nothing else is accepted.
std::optional<double> parseNumber(std::string_view text);
// A whole number: optional blanks, sign, decimal digits; range-checked to 32 bits.
std::optional<std::int32_t> parseInteger(std::string_view text);
// A real number with `decimals` places and the given decimal mark.
std::string formatNumber(double value, int decimals, char mark = ',');

}  // namespace nemb
