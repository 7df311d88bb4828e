/*
 * Turns one timetable row into the cell texts of the sheet, with station codes shortened and the
 * train number placed by parity.
 */
#include "posts/WierszTabelki.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace nemb {

std::string SkrotStacji(std::string_view kod) {
    std::string k(kod);
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (k == "none") return "";
    if (k == "wi") return "Wi";
    if (k == "tz") return "TZ";
    if (k == "sl") return "Śl";
    // Any other code is shown in lower case, however it was written.
    return k;
}

namespace {

// The number as an integer; 0 for a text that is not one.
std::int32_t LiczbaNumeru(const std::string& s) {
    std::int32_t n = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, n);
    return ec == std::errc() && p == e ? n : 0;
}

}  // namespace

std::array<std::string, KolumnyTabelki> KomorkiWiersza(const TRJItem& r) {
    // A number that is not an integer counts as 0, so it lands in the even column instead of
    // vanishing.
    const bool nieparzysty = LiczbaNumeru(r.Numer) % 2 != 0;
    // The position is the column. Odsylacze is filled by PrzygotujTabelke, which has to run first.
    return {r.KategoriaPelna,
            nieparzysty ? r.Numer : "",
            nieparzysty ? "" : r.Numer,
            SkrotStacji(r.KodSkad),
            r.OdjazdPoprz,
            r.Przyjazd,
            r.Tor,
            r.Postoj,
            r.Odjazd,
            r.PrzyjazdNast,
            SkrotStacji(r.KodDokad),
            r.Skad + " - " + r.Dokad,
            r.Odsylacze};
}

}  // namespace nemb
