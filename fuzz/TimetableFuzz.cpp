// Fuzz target of the timetable's line reader. Whatever the bytes (a file in
// code page 1250, as the user's timetable is read), reading must either
// refuse one line with its line and field, or build tables that hold what
// the readers promise; laying out the sheet from them must not fail.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/CodePage.h"
#include "common/Resources.h"
#include "posts/Rozklad.h"
#include "posts/TabelkaRozkladu.h"

namespace {

void Wymagaj(bool warunek) {
    if (!warunek) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace nemb;
    const std::vector<std::string> linie =
        splitLines(cp1250ToUtf8(std::string(reinterpret_cast<const char*>(dane), rozmiar)));
    TRozkladStacji r;
    try {
        r = CzytajRozklad(linie);
    } catch (const BladRozkladu& e) {
        Wymagaj(e.Wiersz() >= 1 && static_cast<std::size_t>(e.Wiersz()) <= linie.size());
        Wymagaj(e.Pole() >= 0 && static_cast<std::size_t>(e.Pole()) < PolaRozkladu);
        return 0;
    }
    Wymagaj(r.ParametryPociagow.size() == linie.size());
    Wymagaj(r.PozycjeRozkladu.size() <= linie.size());
    for (const TRJItem& w : r.PozycjeRozkladu) {
        for (auto d : w.Dni) Wymagaj(d <= 6);
        Wymagaj(w.CzasSort >= 0.0 && w.CzasSort < 2.0);
        for (const std::string* t : {&w.Przyjazd, &w.Odjazd, &w.OdjazdPoprz, &w.PrzyjazdNast})
            Wymagaj(t->empty() || t->size() == 5);
    }
    std::size_t posterunkow = 0;
    for (const auto& p : r.Posterunki) posterunkow += p.Linie.size();
    Wymagaj(posterunkow <= linie.size());
    PrzygotujTabelke(r.PozycjeRozkladu, SzerokoscPrzyblizona);
    return 0;
}
