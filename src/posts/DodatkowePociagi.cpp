/*
 * Adds extra trains to the timetable from forms filled in by the user. PoleceniaDodatkowe
 * describes the available commands, and two functions propose a free number and a round time. The
 * Sprawdz functions return a message for the first problem they find, or nothing, and have to pass
 * before the matching Dodaj function, which repeats almost none of their checks. The Dodaj
 * functions append timetable rows, and an arrival also gets a parameter row by which the platform
 * watch can follow it. Times of day are fractions of a day, and the clock counts whole days with
 * such a fraction.
 */
#include "posts/DodatkowePociagi.h"

#include <cctype>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/TimeTexts.h"
#include "posts/Przewoznicy.h"

namespace nemb {

namespace {

constexpr const char* Stacja = "Testowo Fabryczne";
constexpr const char* ZlaGodzina = "Wprowadź poprawną godzinę.";
constexpr const char* ZlyNumer = "Wprowadź poprawny numer.";

// Each dialog's list with what every entry stands for.
const TKierunekDodatkowy Slemien{"Ślemień", "tw", "Ślemień", 4};
// The number is the running time in minutes. PoleceniaDodatkowe copies both directions on its
// first call, so that call must come after this file's static objects are built.
const TKierunekDodatkowy Wilamowice{"Wilamowice", "wi", "Wilamowice", 3};

// Goes byte by byte. The cast to unsigned char is needed because tolower is undefined for negative
// values, which the bytes of Polish letters can be.
std::string Male(std::string_view s) {
    std::string w(s);
    for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}

std::string Zajety(const std::string& numer) { return "Numer " + numer + " jest już zajęty."; }

// The day a time falls on: the clock's day while that time of the day is
// still to come, else the next day; Sunday is followed by Monday.
std::uint8_t DzienGodziny(double zegar, double godzina) {
    // With the clock at 6.75, a time of 0.9 is still to come and gives day 6, while 0.5 has passed
    // and gives 7, wrapped to 0. A time equal to the clock's counts as passed.
    const double dzien = std::floor(zegar);
    const double d = zegar - dzien < godzina ? dzien : dzien + 1;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(d) % 7);
}

// Fills what arrivals and departures have in common. The caller adds the times, the sort time,
// both stations and the mark for the start or end of the run.
TRJItem WierszDodatkowy(std::uint8_t dzien, const std::string& kategoria, const std::string& numer) {
    TRJItem r;
    r.Dni = {dzien};
    r.SzansaKursu = 100;
    r.WRejestrze = true;
    r.Jednorazowy = true;
    r.KategoriaPelna = kategoria;
    // Fills both the short category and the carrier from the full category.
    NazwaPrzewoznika(kategoria, r.Kategoria, r.Przewoznik);
    r.Numer = numer;
    r.RodzajOpis = "Pociąg dodatkowy";
    r.Rodzaj = "Indywidualny";
    return r;
}

// A row of a train that leaves the station.
TRJItem Odjazd(std::uint8_t dzien, const std::string& kategoria, const std::string& numer, double godzina,
               const TKierunekDodatkowy& k, const std::string& dokad) {
    TRJItem r = WierszDodatkowy(dzien, kategoria, numer);
    r.KodDokad = k.Kod;
    r.Odjazd = CzasNaTekst(godzina);
    // A day has 1440 minutes: leaving at 12:00 with a running time of 4 minutes gives 12:04 at the
    // next post.
    r.PrzyjazdNast = CzasNaTekst(godzina + k.Minuty / 1440.0);
    r.Poczatek = true;
    r.CzasSort = godzina;
    r.Skad = Stacja;
    r.Dokad = dokad;
    return r;
}

const TKierunekDodatkowy& Kierunek(const TPolecenieDodatkowe& p, int i) {
    // An index outside the list, such as -1 when nothing is chosen, falls back to the first
    // direction. The list itself must not be empty.
    return p.Kierunki.at(i >= 0 && static_cast<std::size_t>(i) < p.Kierunki.size() ? static_cast<std::size_t>(i) : 0);
}

}  // namespace

// A form's direction index counts within its own command's list, so the order of the entries
// matters: index 1 is Testowo Zachodnie for the electric locomotive but Wilamowice for the diesel
// one.
const std::array<TPolecenieDodatkowe, 5>& PoleceniaDodatkowe() {
    static const std::array<TPolecenieDodatkowe, 5> p = {{
        {TPociagDodatkowy::LokomotywaElektryczna, "Przyślij lokomotywę elektryczną...", "Przylijlokomotyw1",
         {"LPEc", "LTEc"}, true, 993011, 993012,
         {Slemien, {"Testowo Zachodnie", "tz", "Testowo Zachodnie", 3}, Wilamowice}},
        {TPociagDodatkowy::LokomotywaSpalinowa, "Przyślij lokomotywę spalinową...", "Przylijlokomotywspalinow1",
         {"LMSc", "LPSc", "LTSc"}, true, 993011, 993012,
         {Slemien, Wilamowice, {"Testowo Zachód", "tz", "Zbyszki", 3}}},
        {TPociagDodatkowy::Drezyna, "Przyślij drezynę...", "Przylijdrezyn1", {"ZXSz"}, false, 602511, 602512,
         {Slemien}},
        {TPociagDodatkowy::PociagSieciowy, "Przyślij pociąg sieciowy...", "Przylijpocigsieciowy1", {"ZXSze"}, false,
         602511, 602512, {Slemien}},
        {TPociagDodatkowy::Nieplanowy, "Uruchomienie nieplanowego pociągu...", "Uruchomienienieplanowegopocigu1",
         {"LMEc"}, false, 993012, 0, {Slemien, Wilamowice, {"Testowo Zachód", "tz", "Testowo Zachodnie", 3}}},
    }};
    return p;
}

bool NumerZajety(std::string_view numer, const std::vector<TRJItem>& pozycje,
                 const std::vector<TParamPoc>& parametry, const PociagIstnieje& pociagIstnieje) {
    const std::string n = Male(numer);
    // The callback gets the number as typed; the comparisons below ignore letter case.
    if (pociagIstnieje && pociagIstnieje(std::string(numer))) return true;
    for (const TRJItem& r : pozycje)
        if (Male(r.Numer) == n) return true;
    // A number that a train is still to take on counts as used too, or two trains could end up
    // with the same one.
    for (const TParamPoc& p : parametry)
        if (Male(p.Numer) == n || Male(p.NumerPowiazany) == n) return true;
    return false;
}

std::string ProponowanyNumer(int od, const std::vector<TRJItem>& pozycje, const std::vector<TParamPoc>& parametry,
                             const PociagIstnieje& pociagIstnieje) {
    // Steps by two to keep the parity of the starting number: with 993011 and 993013 taken, the
    // proposal is 993015.
    for (int n = od;; n += 2)
        if (!NumerZajety(std::to_string(n), pozycje, parametry, pociagIstnieje)) return std::to_string(n);
}

std::string ProponowanaGodzina(double zegar, double godzin) {
    // Rounds to the nearest of the day's 48 half hours. At 10:10 with one hour added, 11:10 is
    // 22.33 half hours, which gives 11:00.
    return CzasNaTekst(static_cast<double>(roundEven((zegar + godzin / 24.0) * 48.0)) / 48.0);
}

std::optional<std::string> SprawdzPrzyjazd(const TFormularzPrzyjazdu& f, const std::vector<TRJItem>& pozycje,
                                           const std::vector<TParamPoc>& parametry,
                                           const PociagIstnieje& pociagIstnieje) {
    if (!CzytajGodzine(f.GodzinaPrzyjazdu)) return ZlaGodzina;
    if (f.Powrot && !CzytajGodzine(f.GodzinaPowrotu)) return ZlaGodzina;
    // Has to precede NumerZajety, where an empty number would match any parameter row without a
    // linked number. An arrival's number may contain letters, while a return's must be an integer.
    if (f.NumerPrzyjazdu.empty()) return ZlyNumer;
    if (f.Powrot && !parseInteger(f.NumerPowrotu)) return ZlyNumer;
    if (NumerZajety(f.NumerPrzyjazdu, pozycje, parametry, pociagIstnieje)) return Zajety(f.NumerPrzyjazdu);
    // A return that is not made takes no number.
    if (f.Powrot && NumerZajety(f.NumerPowrotu, pozycje, parametry, pociagIstnieje)) return Zajety(f.NumerPowrotu);
    return std::nullopt;
}

std::optional<std::string> SprawdzOdjazd(const TFormularzOdjazdu& f, const std::vector<TRJItem>& pozycje,
                                         const std::vector<TParamPoc>& parametry) {
    if (!CzytajGodzine(f.Godzina)) return ZlaGodzina;
    if (!parseInteger(f.Numer)) return ZlyNumer;
    // No callback is passed, so only the timetable and the parameter rows are searched.
    if (NumerZajety(f.Numer, pozycje, parametry, nullptr)) return Zajety(f.Numer);
    return std::nullopt;
}

void DodajPrzyjazd(const TPolecenieDodatkowe& p, const TFormularzPrzyjazdu& f, double zegar,
                   std::vector<TRJItem>& pozycje, TParametryPociagow& parametry, const LogDodania& loguj) {
    if (f.NumerPrzyjazdu.empty() && f.NumerPowrotu.empty()) return;
    // An unreadable time becomes midnight instead of stopping the addition, so the form should
    // have been checked before.
    const double t1 = CzytajGodzine(f.GodzinaPrzyjazdu).value_or(0.0);
    const double t2 = CzytajGodzine(f.GodzinaPowrotu).value_or(0.0);
    const std::uint8_t d1 = DzienGodziny(zegar, t1);
    // A return earlier in the day than the arrival belongs to the next day: arriving at 23:30 and
    // leaving at 00:20 moves it from day 6 to day 0. Equal times stay on one day.
    const std::uint8_t d2 = t1 > t2 ? static_cast<std::uint8_t>((d1 + 1) % 7) : d1;
    // With the track closed, neither the arrival row nor its parameter row is made, but a return
    // is still added below.
    if (!f.ZamknietyTor) {
        const TKierunekDodatkowy& k = Kierunek(p, f.KierunekPrzyjazdu);
        TRJItem r = WierszDodatkowy(d1, f.KategoriaPrzyjazdu, f.NumerPrzyjazdu);
        r.KodSkad = k.Kod;
        r.OdjazdPoprz = CzasNaTekst(t1 - k.Minuty / 1440.0);
        r.Przyjazd = CzasNaTekst(t1);
        r.Koniec = true;
        r.CzasSort = t1;
        r.Skad = k.Stacja;
        r.Dokad = Stacja;
        pozycje.push_back(std::move(r));
        TParamPoc pp;
        pp.Numer = f.NumerPrzyjazdu;
        pp.Lista2 = "none";
        // This flag makes the platform watch take the row into account and confirm the arrival in
        // the running register.
        pp.Przyjezdza = true;
        parametry.push_back(std::move(pp));
        if (loguj) loguj(f.NumerPrzyjazdu);
    }
    if (f.Powrot) {
        const TKierunekDodatkowy& k = Kierunek(p, f.KierunekPowrotu);
        pozycje.push_back(Odjazd(d2, f.KategoriaPowrotu, f.NumerPowrotu, t2, k, k.Stacja));
        if (loguj) loguj(f.NumerPowrotu);
    }
}

void DodajOdjazd(const TPolecenieDodatkowe& p, const TFormularzOdjazdu& f, double zegar, std::vector<TRJItem>& pozycje,
                 const LogDodania& loguj) {
    if (f.Numer.empty()) return;
    const double t = CzytajGodzine(f.Godzina).value_or(0.0);
    // A typed category whose letters name no carrier is not a category.
    std::string kategoria, przewoznik;
    // Called only to see whether a carrier is found. The typed category is passed on whole, since
    // WierszDodatkowy splits it again; without a carrier the command's first category is used.
    NazwaPrzewoznika(f.Kategoria, kategoria, przewoznik);
    const std::string k = przewoznik.empty() ? p.Kategorie.front() : f.Kategoria;
    pozycje.push_back(Odjazd(DzienGodziny(zegar, t), k, f.Numer, t, Kierunek(p, f.Kierunek), f.Relacja));
    if (loguj) loguj(f.Numer);
}

}  // namespace nemb
