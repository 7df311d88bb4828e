#pragma once
// Composition texts of trains and the text helpers the trains share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Elements.h"

namespace nemb {

// Capacity of a train's short strings (characters).
inline constexpr std::size_t DlugoscPolaPociagu = 64;

// One vehicle of a composition text.
struct TPojazdSkladu {
    std::string nazwa;          // cut to 64 characters
    std::uint8_t punkty = 2;    // axle points, at least 2
    std::uint8_t rodzaj = RodzajWagon;  // RodzajWagon, RodzajSpalinowy, RodzajElektryczny
};

// Reads "name,points,kind,..." (commas and line breaks split, empty items
// are dropped, items beyond the last whole vehicle are ignored). Points
// below 2 count as 2. Throws BladSkladu for a text without vehicles, a
// vehicle without its kind, points that are not a whole number up to 255
// and kinds other than 0, 1 and 2.
std::vector<TPojazdSkladu> CzytajSklad(std::string_view sklad);

// A text cut to a train's 64-character field.
std::string PolePociagu(std::string_view s);

// Every occurrence of `co`, left to right without overlaps, replaced; a
// replacement is not searched again.
std::string ZamienWszystkie(std::string_view s, std::string_view co, std::string_view na);

// A permission list after names were appended to it: doubled commas and
// blanks between names become single commas, each step cut to the field.
std::string ScalonaLista(std::string_view s);

// Permission, stop and waiting lists are comma-separated names; a name is
// looked up as its entry ",name," in the list.
std::string WpisListy(std::string_view nazwa);
inline bool Zawiera(std::string_view tekst, std::string_view szukany) {
    return tekst.find(szukany) != std::string_view::npos;
}

// Upper case of the ASCII letters only; other letters keep their case.
std::string WielkieAscii(std::string_view s);
bool RowneBezWielkosci(std::string_view a, std::string_view b);

// The number names a shunting movement: it holds "man" in any letter case.
bool NumerManewrowy(std::string_view numer);

// The mark a vehicle's name carries once its traction has failed; it is
// inserted before the tags and the driver suffix.
inline constexpr std::string_view ZnakDefektu = "(zdefekt.)";
inline constexpr std::string_view WstawkaDefektu = " (zdefekt.)";

// Where the tail of a vehicle name begins: the defect mark, the first tag
// ("[") or the driver suffix ("|"), whichever comes first; the size of the
// name when it has none.
std::size_t PoczatekOgona(std::string_view nazwa);

// A vehicle name cut to its 64-character field: the base name is shortened
// so that the marks, tags and driver suffix survive whole. Only a tail that
// alone exceeds the field is cut itself.
std::string NazwaWPolu(std::string_view nazwa);

}  // namespace nemb
