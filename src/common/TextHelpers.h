#pragma once
// Small text helpers shared by the whole program: numbers written with either
// decimal mark, and trimming of blanks and tabs.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

// The number in the text ("1,5" and "1.5" alike), 0 when it cannot be read.
float CzytajLiczbe(std::string_view text);
// The same, with the caller's value for a text that cannot be read.
float CzytajLiczbeDomyslnie(std::string_view text, float domyslna);
// Whether the text reads as a number; "-1" counts, "" does not.
bool JestLiczba(std::string_view text);
// The text without leading and trailing blanks and tabs; line breaks stay.
std::string Przytnij(std::string_view text);
// The text with its ASCII capitals made small; other letters stay.
std::string MaleAscii(std::string_view text);
// The number of letters (code points) of a UTF-8 text.
std::size_t LiczbaLiter(std::string_view text);
// The first `n` letters of a UTF-8 text (the whole when it is shorter).
std::string PierwszeLitery(std::string_view text, std::size_t n);
// The fields of a text between its separators, kept as they stand; a text
// without one is one field, an empty text one empty field.
std::vector<std::string> PodzielPola(std::string_view text, char sep);
// Whether the bytes are well-formed UTF-8 (ASCII included).
bool JestUtf8(std::string_view text);
// The class name of an exception, readable, for error reports.
std::string NazwaKlasy(const std::exception& e);

}  // namespace nemb
