/*
 * Finds a carrier by searching a category code for each entry of a fixed table in turn, and
 * returns the code without the matched letters. The order of the table therefore decides the
 * result.
 */
#include "posts/Przewoznicy.h"

#include <array>

namespace nemb {

namespace {

// Two-letter codes must stay ahead: were "k" tried first, "ROSkm" would give another carrier and
// leave "ROSm". The size must equal the number of entries, since a spare one would hand a null Kod
// to the search.
constexpr std::array<TPrzewoznik, 58> Tabela = {{
    {"ap", "DB Schenker Rail Polska - pasażerskie"},
    {"bp", "DB Schenker Rail Rybnik - pasażerskie"},
    {"cp", "PKP CARGO - pasażerskie"},
    {"da", "DLA"},
    {"eo", "CTL Express"},
    {"ep", "CTL Reggio"},
    {"fp", "Freightliner PL"},
    {"kd", "Koleje Dolnośląskie S.A."},
    {"km", "Koleje Mazowieckie"},
    {"kw", "SKM w Warszawie"},
    {"pp", "Pol-Miedź Trans"},
    {"ct", "CEMET S.A."},
    {"dk", "DPNIK DOLKOM"},
    {"ee", "CTL Express"},
    {"ei", "GreenChip Cargo"},
    {"el", "CTL Logistics"},
    {"en", "Euronaft Trzebinia"},
    {"er", "CTL Reggio"},
    {"ex", "X-Train"},
    {"fr", "Freightliner PL"},
    {"hs", "Hagans Logistic"},
    {"il", "ITL Polska"},
    {"kl", "PUK KOLPREM"},
    {"ko", "PTK KOLTAR"},
    {"kr", "PCC Kolchem"},
    {"kt", "ORLEN KolTrans"},
    {"ma", "MAJKOLTRANS"},
    {"pi", "PNI"},
    {"pm", "PPM-T"},
    {"pr", "PRK w Krakowie S.A."},
    {"st", "STK S.A."},
    {"zd", "DOLKOM Sp. z o.o."},
    {"ze", "UN - PKP ENERGETYKA"},
    {"zn", "ZNI Stargard Szczeciński"},
    {"zz", "ZRK DOM Sp. z o.o. w Poznaniu"},
    {"i", "PKP INTERCITY"},
    {"r", "PKP P. Regionalne"},
    {"s", "PKP SKM w Trójmieście"},
    {"a", "DB Schenker Rail Polska - towarowe"},
    {"b", "DB Schenker Rail Rybnik - towarowe"},
    {"c", "PKP CARGO - towarowe"},
    {"d", "PTK HOLDING S.A."},
    {"e", "CTL Rail"},
    {"g", "PRKiInż. S.A."},
    {"h", "NZTK"},
    {"j", "Lotos Kolej"},
    {"k", "GATX Rail Poland"},
    {"m", "Rail Polska"},
    {"n", "DB Schenker Rail Coaltran"},
    {"o", "CTL Train"},
    {"p", "Pol-Miedź Trans"},
    {"t", "BOGDANKA S.A."},
    {"u", "Usługi Kolejowe Testowo"},
    {"v", "DB Schenker Rail Spedkol"},
    {"w", "Kolej Bałtycka S.A."},
    {"x", "KP „Kotlarnia” S.A."},
    {"y", "Transoda"},
    {"z", "UN - PKP PLK"},
}};

}  // namespace

std::span<const TPrzewoznik> Przewoznicy() { return Tabela; }

void NazwaPrzewoznika(std::string_view kod, std::string& kategoria, std::string& przewoznik) {
    // The code is copied before przewoznik is cleared, so kod may even view one of the two output
    // strings.
    kategoria = std::string(kod);
    przewoznik.clear();
    for (const TPrzewoznik& p : Tabela) {
        const std::size_t i = kategoria.find(p.Kod);
        if (i == std::string::npos) continue;
        przewoznik = p.Nazwa;
        // Only the matched letters go, wherever they stand: "TMEc" leaves "TME" and "ROSkm" leaves
        // "ROS".
        kategoria.erase(i, std::char_traits<char>::length(p.Kod));
        return;
    }
}

}  // namespace nemb
