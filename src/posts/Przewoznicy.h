#pragma once
// Railway undertakings and the category codes of trains: a category code
// joins the category proper, in capitals, with the one or two lower-case
// letters of the undertaking that runs the train ("TMEc", "ROSkm").
#include <span>
#include <string>
#include <string_view>

namespace nemb {

struct TPrzewoznik {
    const char* Kod;
    const char* Nazwa;
};

// Every undertaking in the order codes are tried: the two-letter codes
// before the one-letter ones, so "km" is found before "k" and "m".
std::span<const TPrzewoznik> Przewoznicy();

// Splits a category code into the category without the carrier's letters
// and the carrier's name: the first code of the table found anywhere in the
// text (case matters) names the carrier and loses its first occurrence. A
// code with no carrier letters is its own category, with no carrier.
void NazwaPrzewoznika(std::string_view kod, std::string& kategoria, std::string& przewoznik);

}  // namespace nemb
