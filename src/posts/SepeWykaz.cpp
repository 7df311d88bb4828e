/*
 * Fills the train list from the running register and decides what each of its cells shows.
 * Wypelnij runs the entries through the filters and keeps the indexes of those that pass in
 * Wiersze, along with the row of the highlighted entry. Komorka and Opis read the register through
 * those indexes, so a refill must follow a change in the register's order or length before they
 * are called again. The highlight itself lives in the register entries as Najblizszy, and Wersja
 * grows when the grid has to be repainted.
 */
#include "posts/SepeWykaz.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cmath>

#include "common/Rounding.h"

namespace nemb {

namespace {

constexpr Rgb WykazSzary{192, 192, 192};

struct TNaglowek {
    const char* tytul;
    Rgb tlo;
    Rgb kolor;
};
constexpr Rgb WykazBialy{255, 255, 255}, WykazCzarny{0, 0, 0};
// Indexed by column number, so the order must match the cases of Komorka and the widths in
// Szerokosci. The two "Numer" columns are separate on purpose: column 7 takes odd numbers, column
// 8 even ones.
constexpr TNaglowek Naglowki[TWykazPociagow::Kolumny] = {
    {"", {240, 240, 240}, WykazCzarny},
    {"K", {128, 0, 128}, WykazBialy},
    {"NK", {128, 0, 128}, WykazBialy},
    {"Prz. plan.", {128, 128, 0}, WykazBialy},
    {"+/-", {128, 0, 0}, WykazBialy},
    {"Prz. rzecz.", {128, 128, 0}, WykazBialy},
    {"Rodz.", {128, 0, 0}, WykazBialy},
    {"Numer", {128, 0, 0}, WykazBialy},
    {"Numer", {128, 0, 0}, WykazBialy},
    {"Postój", WykazSzary, WykazCzarny},
    {"Odj. plan.", {128, 128, 0}, WykazBialy},
    {"+/-", {128, 0, 0}, WykazBialy},
    {"Odj. rzecz.", {128, 128, 0}, WykazBialy},
    {"Relacja początkowa", WykazSzary, WykazCzarny},
    {"Relacja końcowa", WykazSzary, WykazCzarny},
    {"Przewoźnik", WykazSzary, WykazCzarny},
};

// The number as an integer; nothing when it does not read as one.
bool liczbaCalkowita(const std::string& t, std::int64_t& v) {
    if (t.empty()) return false;
    const char* p = t.data();
    const char* k = p + t.size();
    // std::from_chars accepts a minus but no plus, so a leading plus is skipped by hand. The e ==
    // k test below rejects trailing characters: "4512a" is not a number.
    if (*p == '+') ++p;
    auto [e, ec] = std::from_chars(p, k, v);
    return ec == std::errc() && e == k && v >= INT32_MIN && v <= INT32_MAX;
}

// Remarks show their braced stretches without the braces.
std::string bezKlamer(const std::string& t) {
    std::string out;
    for (char c : t)
        if (c != '{' && c != '}') out += c;
    return out;
}

}  // namespace

bool TWykazPociagow::przepuszcza(const WpisSepe& e) const {
    const TRJItem& w = rejestr_.Wiersz(e);
    if (!w.WRejestrze) return false;
    // Rows of these three kinds are listed whether or not they run; a row of any other kind
    // appears only while its entry is marked as running.
    if (w.Rodzaj != "Roczny" && w.Rodzaj != "Katalogowy" && w.Rodzaj != "Dodatkowy" && !e.Kursuje) return false;
    if (FiltrPotwierdzenia == 7 && !e.Przejechal) return false;
    if (FiltrPotwierdzenia == 8 && e.Przejechal) return false;
    // The filters add up: an entry must pass each one. Kind 1 falls to the default and restricts
    // nothing, as confirmation 6 does above.
    switch (FiltrRodzaju) {
        case 2: if (!w.Poczatek && !w.Koniec) return false; break;
        case 3: if (!w.Poczatek) return false; break;
        case 4: if (!w.Koniec) return false; break;
        case 5: if (!e.Kursuje) return false; break;
        default: break;
    }
    return FiltrNumeru.empty() || w.Numer == FiltrNumeru;
}

void TWykazPociagow::Wypelnij(bool nieaktualny) {
    std::vector<WpisSepe>& rej = rejestr_.RejestrSepe;
    // The loop only notices entries whose filter result differs from the stored NaLiscie. Removed
    // or reordered entries leave no such trace, so the caller must pass `nieaktualny` for them.
    bool zmiana = nieaktualny;
    Wiersze.clear();
    BiezacyWiersz = 0;
    for (std::size_t i = 0; i < rej.size(); ++i) {
        WpisSepe& e = rej[i];
        const std::uint8_t naLiscie = przepuszcza(e) ? 1 : 0;
        if (e.NaLiscie != naLiscie) zmiana = true;
        e.NaLiscie = naLiscie;
        if (!naLiscie) continue;
        Wiersze.push_back(i);
        // Rows count from 1, so the size just after push_back is this entry's row number, and 0
        // can mean that no highlighted entry has been found yet.
        if (e.Najblizszy && BiezacyWiersz == 0) BiezacyWiersz = static_cast<int>(Wiersze.size());
    }
    // The highlighted entry was filtered out or there was none, so the first row takes over. Flags
    // are cleared in the whole register, since the old holder may be hidden. With an empty list
    // they stay untouched, and the old highlight returns once its entry passes again.
    if (BiezacyWiersz == 0 && !Wiersze.empty()) {
        for (WpisSepe& e : rej) e.Najblizszy = 0;
        rej[Wiersze[0]].Najblizszy = 1;
        BiezacyWiersz = 1;
        zmiana = true;
    }
    if (zmiana) ++Wersja;
}

void TWykazPociagow::Wybierz(int r) {
    if (r < 1 || r > static_cast<int>(Wiersze.size())) return;
    std::vector<WpisSepe>& rej = rejestr_.RejestrSepe;
    if (rej[Wiersze[static_cast<std::size_t>(r - 1)]].Najblizszy) return;
    for (WpisSepe& e : rej) e.Najblizszy = 0;
    rej[Wiersze[static_cast<std::size_t>(r - 1)]].Najblizszy = 1;
    // The filter results are unchanged here, so without `true` the refill would move BiezacyWiersz
    // but leave Wersja as it was, and the new highlight would not be painted.
    Wypelnij(true);
}

const char* TWykazPociagow::Tytul(int kolumna) { return Naglowki[kolumna].tytul; }

TKomorkaWykazu TWykazPociagow::Naglowek(int kolumna) {
    TKomorkaWykazu k;
    k.Tekst = Naglowki[kolumna].tytul;
    k.Tlo = Naglowki[kolumna].tlo;
    k.Kolor = Naglowki[kolumna].kolor;
    k.Wyrownanie = kolumna == 0 ? TWyrownanie::Przycisk : TWyrownanie::Srodek;
    k.Pogrubiony = true;
    return k;
}

std::pair<std::string, std::string> TWykazPociagow::OpisCzasu(double t, double d, int n) {
    static const char* const Dni[7] = {"PN", "WT", "ŚR", "CZ", "PT", "SO", "ND"};
    // Whole days in t are discarded; the caller has to put them into n. Example: 23:50 on day 7
    // with a delay of 20 minutes gives f = 1.0069, which wraps to 0.0069 and day 8, then day 1:
    // "PN", "00:10".
    double f = (t - std::floor(t)) + d;
    while (f >= 1.0) {
        f -= 1.0;
        ++n;
    }
    while (f < 0.0) {
        f += 1.0;
        --n;
    }
    while (n > 7) n -= 7;
    while (n < 1) n += 7;
    // Rounded to milliseconds before the cut to whole minutes, because a day fraction can lie a
    // hair below its minute and would otherwise show one minute too few.
    const std::int64_t ms = roundEven(f * 86400000.0);
    const std::int64_t min = ms / 60000;
    char czas[8];
    std::snprintf(czas, sizeof czas, "%02d:%02d", static_cast<int>((min / 60) % 24), static_cast<int>(min % 60));
    return {Dni[n - 1], czas};
}

TKomorkaWykazu TWykazPociagow::Komorka(int kolumna, int r) const {
    TKomorkaWykazu k;
    const WpisSepe& e = rejestr_.RejestrSepe[Wiersze[static_cast<std::size_t>(r - 1)]];
    const TRJItem& w = rejestr_.Wiersz(e);
    // Only the starting colour: cases below may replace it, so a warning colour wins over the grey
    // of the highlighted row.
    k.Tlo = kolumna != 0 && e.Najblizszy ? WykazSzary : TloSiatki;
    auto dzienICzas = [&](const std::string& czas, int dzien, double opoznienie) {
        k.Wyrownanie = TWyrownanie::DzienICzas;
        auto [d, c] = OpisCzasu(CzasWiersza(czas), opoznienie, dzien);
        k.Dzien = d;
        k.Tekst = c;
    };
    // Dzien counts from 0 but OpisCzasu from 1. A CzasSort of 1.0 or more puts the run on the
    // following day; Sunday then gives 8, which OpisCzasu wraps to Monday.
    const int dzienPrzyjazdu = e.Dzien + 1 + (w.CzasSort >= 1.0 ? 1 : 0);
    int dzienOdjazdu = e.Dzien + 1;
    // A departure earlier in the day than the arrival lies past midnight: arriving 23:58 and
    // leaving 00:03 adds one day. A train that starts here has no arrival to compare and keeps the
    // entry's own day.
    if (!w.Poczatek)
        dzienOdjazdu += (w.CzasSort >= 1.0 ? 1 : 0) + (CzasWiersza(w.Odjazd) < CzasWiersza(w.Przyjazd) ? 1 : 0);
    std::int64_t numer = 0;
    const bool jestNumer = liczbaCalkowita(w.Numer, numer);
    switch (kolumna) {
        case 0:
            k.Tlo = Naglowki[0].tlo;
            k.Wyrownanie = TWyrownanie::Przycisk;
            k.Trojkat = e.Najblizszy != 0;
            break;
        case 1:
            k.Wyrownanie = TWyrownanie::Pole;
            k.Zaznaczone = e.Kursuje != 0;
            if (!w.Uwagi2.empty()) k.Tlo = {255, 92, 92};
            break;
        case 2:
            k.Wyrownanie = TWyrownanie::Pole;
            k.Zaznaczone = e.NieKursuje != 0;
            if (w.SzansaKursu == 0 && !e.Kursuje) k.Tlo = {0, 0, 255};
            break;
        case 3:
        case 5:
            if (!w.Poczatek) dzienICzas(w.Przyjazd, dzienPrzyjazdu, kolumna == 5 ? e.OpoznieniePrzyj : 0.0);
            break;
        case 4:
        case 11: {
            k.Wyrownanie = TWyrownanie::Prawo;
            const bool pusty = kolumna == 4 ? w.Poczatek : w.Koniec;
            const double op = kolumna == 4 ? e.OpoznieniePrzyj : e.OpoznienieOdj;
            // Delays are kept in days, 1440 minutes each: 0.00347 becomes 4.997 and shows as 5.
            if (!pusty) k.Tekst = std::to_string(roundEven(op * 1440.0));
            if (kolumna == 4 && w.Wyrozniony) k.Tlo = {192, 220, 192};
            break;
        }
        case 6:
            k.Tekst = w.Kategoria;
            if (e.Przejechal) k.Tlo = {216, 216, 192};
            break;
        case 7:
        case 8:
            k.Wyrownanie = TWyrownanie::Prawo;
            k.Pogrubiony = !e.Najblizszy;
            // Testing the remainder against 0 rather than 1 keeps negative odd numbers odd. A
            // number that does not read as an integer appears in neither column.
            if (jestNumer && (numer % 2 != 0) == (kolumna == 7)) {
                k.Tekst = w.Numer;
                if (e.Skrajnia || e.TWR) k.Tlo = {255, 255, 0};
            }
            break;
        case 9:
            k.Wyrownanie = TWyrownanie::Srodek;
            if (!w.Poczatek && !w.Koniec && !w.PostojMS.empty()) {
                k.Tekst = w.PostojMS;
                k.Tlo = {255, 210, 168};
            } else {
                k.Tekst = "0:0";
            }
            break;
        case 10:
        case 12:
            if (!w.Koniec) dzienICzas(w.Odjazd, dzienOdjazdu, kolumna == 12 ? e.OpoznienieOdj : 0.0);
            break;
        case 13: k.Tekst = w.Skad; break;
        case 14: k.Tekst = w.Dokad; break;
        case 15: k.Tekst = w.Przewoznik; break;
        default: break;
    }
    return k;
}

TOpisPociagu TWykazPociagow::Opis() const {
    TOpisPociagu o;
    if (BiezacyWiersz < 1 || BiezacyWiersz > static_cast<int>(Wiersze.size())) return o;
    const WpisSepe& e = rejestr_.RejestrSepe[Wiersze[static_cast<std::size_t>(BiezacyWiersz - 1)]];
    const TRJItem& w = rejestr_.Wiersz(e);
    // Filled by position, so the order must follow the fields of TOpisPociagu; two swapped strings
    // would still compile. Note the crossed names: Rodzaj receives Kategoria, RodzajRozkladu
    // receives Rodzaj, Informacje receives Uwagi, and Uwagi receives Uwagi2.
    o = {w.Numer, w.Nazwa, w.Kategoria, w.Przewoznik, w.RodzajOpis, w.Skad, w.Dokad, w.Rodzaj,
         bezKlamer(w.Uwagi), bezKlamer(w.Ladunek), bezKlamer(w.Uwagi2), e.Skrajnia != 0, e.TWR != 0};
    return o;
}

}  // namespace nemb
