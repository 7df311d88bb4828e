// Composition texts: vehicles with their axle points and kinds.
#include "engine/TrainComposition.h"

#include <algorithm>
#include <optional>

#include "engine/LayoutText.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

// Returns views into s, so the text must outlive the result. The loop runs one step past the end
// to close the last item, and the empty item between "\r" and "\n" is dropped like any other.
std::vector<std::string_view> PodzielSklad(std::string_view s) {
    std::vector<std::string_view> pozycje;
    std::size_t poczatek = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') continue;
        if (i > poczatek) pozycje.push_back(s.substr(poczatek, i - poczatek));
        poczatek = i + 1;
    }
    return pozycje;
}

[[noreturn]] void Odrzuc(std::size_t pojazd, std::string_view nazwa, const std::string& opis) {
    throw BladSkladu("skład, pojazd " + std::to_string(pojazd + 1) + " („" + std::string(nazwa) +
                     "”): " + opis);
}

}  // namespace

std::vector<TPojazdSkladu> CzytajSklad(std::string_view sklad) {
    std::vector<std::string_view> pozycje = PodzielSklad(sklad);
    // Adding 1 makes a vehicle that lacks only its kind count, so it is rejected below instead of
    // being ignored. Five items give 2 vehicles and an error for the second; four give 1, and the
    // stray name is dropped.
    const std::size_t liczba = (pozycje.size() + 1) / 3;
    if (liczba == 0) throw BladSkladu("skład „" + std::string(sklad) + "” nie ma pojazdów");
    std::vector<TPojazdSkladu> pojazdy(liczba);
    for (std::size_t i = 0; i < liczba; ++i) {
        const std::string_view nazwa = pozycje[3 * i];
        if (3 * i + 2 >= pozycje.size()) Odrzuc(i, nazwa, "brak rodzaju pojazdu");
        const std::string_view punkty = pozycje[3 * i + 1];
        const std::string_view rodzaj = pozycje[3 * i + 2];
        std::optional<std::int32_t> p = CzytajCalkowita(punkty);
        if (!p) Odrzuc(i, nazwa, "liczba osi „" + std::string(punkty) + "” nie jest liczbą całkowitą");
        if (*p > 255) Odrzuc(i, nazwa, "liczba osi " + std::to_string(*p) + " większa niż 255");
        std::optional<std::int32_t> r = CzytajCalkowita(rodzaj);
        if (!r || *r < RodzajWagon || *r > RodzajElektryczny)
            Odrzuc(i, nazwa, "nieznany rodzaj pojazdu „" + std::string(rodzaj) + "” (0, 1 lub 2)");
        pojazdy[i].nazwa = PrzytnijZnaki(nazwa, DlugoscPolaPociagu);
        pojazdy[i].punkty = static_cast<std::uint8_t>(std::max(2, *p));
        pojazdy[i].rodzaj = static_cast<std::uint8_t>(*r);
    }
    return pojazdy;
}

std::string WielkieAscii(std::string_view s) {
    std::string w(s);
    for (char& c : w)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return w;
}

bool RowneBezWielkosci(std::string_view a, std::string_view b) {
    return a.size() == b.size() && WielkieAscii(a) == WielkieAscii(b);
}

bool NumerManewrowy(std::string_view numer) {
    // Written as a sum because size() - 3 would wrap round for texts shorter than three
    // characters.
    for (std::size_t i = 0; i + 3 <= numer.size(); ++i)
        if (RowneBezWielkosci(numer.substr(i, 3), "MAN")) return true;
    return false;
}

std::size_t PoczatekOgona(std::string_view nazwa) {
    // A failed search returns npos, the largest value, so the minimum falls back to the size of
    // the name.
    return std::min(nazwa.find(WstawkaDefektu), std::min(nazwa.find_first_of("[|"), nazwa.size()));
}

std::string NazwaWPolu(std::string_view nazwa) {
    const std::size_t i = PoczatekOgona(nazwa);
    const std::string_view ogon = nazwa.substr(i);
    std::size_t znakiOgona = 0;
    // Counts characters, not bytes, by skipping UTF-8 continuation bytes. With a tail of 10
    // characters the base name keeps at most 54.
    for (unsigned char c : ogon)
        if ((c & 0xC0) != 0x80) ++znakiOgona;
    if (znakiOgona > DlugoscPolaPociagu) return PrzytnijZnaki(nazwa, DlugoscPolaPociagu);
    return PrzytnijZnaki(nazwa.substr(0, i), DlugoscPolaPociagu - znakiOgona) + std::string(ogon);
}

std::string PolePociagu(std::string_view s) { return PrzytnijZnaki(s, DlugoscPolaPociagu); }

// The search resumes behind each match, so ",,," with ",," replaced by "," gives ",,". The sought
// text must not be empty, since an empty match would not move i forward.
std::string ZamienWszystkie(std::string_view s, std::string_view co, std::string_view na) {
    std::string w;
    std::size_t i = 0;
    for (std::size_t j; (j = s.find(co, i)) != std::string_view::npos; i = j + co.size()) {
        w.append(s.substr(i, j - i));
        w.append(na);
    }
    w.append(s.substr(i));
    return w;
}

std::string ScalonaLista(std::string_view s) {
    // Doubled commas go first, then blanks: ",A,,B C," becomes ",A,B C," and then ",A,B,C,".
    return PolePociagu(ZamienWszystkie(PolePociagu(ZamienWszystkie(s, ",,", ",")), " ", ","));
}

// The commas on both sides make a search match whole names: ",A1," is not found in ",A12,".
std::string WpisListy(std::string_view nazwa) {
    std::string w;
    w.reserve(nazwa.size() + 2);
    w.append(",").append(nazwa).append(",");
    return w;
}

}  // namespace nemb
