/*
 * Moves the extra trains' rows between the running timetable and the section record that the file
 * is written from. Four helper lists, each an array of references, pair a row's members by
 * position with the record's arrays, so saving and loading run the same loops with the assignment
 * turned round. Rows and records are matched by index alone, which is why an ordinary row still
 * takes up an entry.
 */
#include "shell/StateFileRozklad.h"

#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace nemb {

namespace {

// A row's texts, flags and small numbers in the order the file keeps them;
// one list serves both directions, so that they cannot drift.
template <class R>
auto Teksty(R& w) {
    // The order here is the file's: entry k goes to Teksty[k]. Swapping two names would still
    // compile, but files saved before would load with those two texts exchanged.
    return std::array{std::ref(w.DniOpis),  std::ref(w.KategoriaPelna), std::ref(w.Kategoria), std::ref(w.Przewoznik),
                      std::ref(w.Numer),    std::ref(w.Nazwa),          std::ref(w.OdjazdPoprz), std::ref(w.Przyjazd),
                      std::ref(w.Tor),      std::ref(w.Postoj),         std::ref(w.PostojMS),  std::ref(w.Odjazd),
                      std::ref(w.PrzyjazdNast), std::ref(w.Skad),       std::ref(w.Dokad),     std::ref(w.Uwagi),
                      std::ref(w.Ladunek),  std::ref(w.Uwagi2),         std::ref(w.RodzajOpis), std::ref(w.Rodzaj),
                      std::ref(w.Odsylacze)};
}
template <class R>
auto Flagi(R& w) {
    return std::array{std::ref(w.Poczatek), std::ref(w.Koniec), std::ref(w.Wpisany)};
}
template <class R>
auto Znaczniki(R& w) {
    // These marks share the record's Male array with the numbers of the next list: the marks take
    // places 0 to 2, the numbers 3 to 6.
    return std::array{std::ref(w.NaTabelce), std::ref(w.WRejestrze), std::ref(w.Wyrozniony)};
}
template <class R>
auto Male(R& w) {
    return std::array{std::ref(w.Priorytet), std::ref(w.SzansaKursu), std::ref(w.SzansaSkrajni),
                      std::ref(w.SzansaTWR)};
}

// The checks compare counts only, 21 texts, 3 flags and 3 + 4 = 7 small numbers, so the loops
// below cannot index past an array. A changed order goes unnoticed.
static_assert(std::tuple_size_v<decltype(Teksty(std::declval<TRJItem&>()))> ==
              std::tuple_size_v<decltype(TRJItemDane::Teksty)>);
static_assert(std::tuple_size_v<decltype(Flagi(std::declval<TRJItem&>()))> ==
              std::tuple_size_v<decltype(TRJItemDane::Flagi)>);
static_assert(std::tuple_size_v<decltype(Znaczniki(std::declval<TRJItem&>()))> +
                      std::tuple_size_v<decltype(Male(std::declval<TRJItem&>()))> ==
              std::tuple_size_v<decltype(TRJItemDane::Male)>);

}  // namespace

void WierszeDoSekcji(const std::vector<TRJItem>& wiersze, TSekcjaRozkladu& s) {
    // Fresh entries replace what an earlier save left, so an ordinary row has flag 0 and no data.
    s.Pozycje.assign(wiersze.size(), {});
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const TRJItem& w = wiersze[i];
        if (!w.Jednorazowy) continue;
        TRJItemStan& z = s.Pozycje[i];
        z.Jednorazowy = 1;
        z.Dane = std::make_shared<TRJItemDane>();
        TRJItemDane& d = *z.Dane;
        d.Dni = w.Dni;
        d.Czas = w.CzasSort;
        d.Kolor = w.Kolor;
        const auto t = Teksty(w);
        for (std::size_t k = 0; k < t.size(); ++k) d.Teksty[k] = t[k].get();
        const auto f = Flagi(w);
        for (std::size_t k = 0; k < f.size(); ++k) d.Flagi[k] = f[k].get() ? 1 : 0;
        const auto zn = Znaczniki(w);
        for (std::size_t k = 0; k < zn.size(); ++k) d.Male[k] = zn[k].get() ? 1 : 0;
        const auto m = Male(w);
        for (std::size_t k = 0; k < m.size(); ++k) d.Male[zn.size() + k] = m[k].get();
        d.Posterunki = {w.KodSkad, w.KodDokad};
    }
}

void WierszeZSekcji(std::vector<TRJItem>& wiersze, const TSekcjaRozkladu& s) {
    // The file's count decides: surplus rows at the end are dropped and missing ones are added
    // empty.
    wiersze.resize(s.Pozycje.size());
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        const TRJItemStan& z = s.Pozycje[i];
        TRJItem& w = wiersze[i];
        if (!z.Jednorazowy || !z.Dane) {
            if (w.Jednorazowy) w = TRJItem{};
            continue;
        }
        const TRJItemDane& d = *z.Dane;
        // Starting from an empty row keeps members that the record does not carry from surviving
        // the row that stood here.
        w = TRJItem{};
        w.Jednorazowy = true;
        w.Dni = d.Dni;
        w.CzasSort = d.Czas;
        w.Kolor = d.Kolor;
        const auto t = Teksty(w);
        for (std::size_t k = 0; k < t.size(); ++k) t[k].get() = d.Teksty[k];
        const auto f = Flagi(w);
        for (std::size_t k = 0; k < f.size(); ++k) f[k].get() = d.Flagi[k] != 0;
        const auto zn = Znaczniki(w);
        for (std::size_t k = 0; k < zn.size(); ++k) zn[k].get() = d.Male[k] != 0;
        const auto m = Male(w);
        for (std::size_t k = 0; k < m.size(); ++k) m[k].get() = d.Male[zn.size() + k];
        w.KodSkad = d.Posterunki[0];
        w.KodDokad = d.Posterunki[1];
    }
}

}  // namespace nemb
