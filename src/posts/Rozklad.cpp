#include "posts/Rozklad.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <unordered_map>

#include "common/BledyPlikow.h"
#include "common/CodePage.h"
#include "common/Resources.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"
#include "common/TimeTexts.h"
#include "posts/Przewoznicy.h"

namespace nemb {

namespace {

// The fields each reader takes.
enum NrPola : std::size_t {
    DniKursu = 2,
    CzasPosterunku = 3,
    SzansaKursuPole = 5,
    NumerPole = 10,
    PriorytetPole = 11,
    Lista1Pole = 16,
    Lista2Pole = 17,
    OdjazdPole = 18,
    NazwaPole = 23,
    KodSkadPole = 24,
    KodDokadPole = 25,
    PowiazanyPole = 26,
    KodSygnaluPole = 27,
    KolorPole = 28,
    KategoriaPole = 29,
    OdjazdPoprzPole = 30,
    PrzyjazdPole = 31,
    TorPole = 32,
    PrzyjazdNastPole = 33,
    SkadPole = 34,
    DokadPole = 35,
    DniOpisPole = 36,
    UwagiPole = 37,
    NaTabelcePole = 38,
    WRejestrzePole = 39,
    LadunekPole = 40,
    Uwagi2Pole = 41,
    RodzajOpisPole = 42,
    RodzajPole = 43,
    SzansaSkrajniPole = 44,
    SzansaTWRPole = 45,
    WyroznionyPole = 46,
};

// One line's fields, read with the line's number at hand. The fields view
// the line; a time rewritten in its station form (Zamien) is kept here.
class LiniaRozkladu {
public:
    LiniaRozkladu(int numer, std::span<std::string_view> pola) : numer_(numer), pola_(pola) {
        if (pola.size() < PolaRozkladu)
            Blad(pola.size(), "brak pola (wiersz ma " + std::to_string(pola.size()) + " z " +
                                  std::to_string(PolaRozkladu) + " pól)");
    }
    LiniaRozkladu(const LiniaRozkladu&) = delete;
    LiniaRozkladu& operator=(const LiniaRozkladu&) = delete;

    std::string_view operator[](std::size_t i) const { return pola_[i]; }
    std::string Tekst(std::size_t i) const { return std::string(pola_[i]); }
    std::string Czyste(std::size_t i) const { return PoleRozkladu(pola_[i]); }
    std::optional<double> Czas(std::size_t i) const { return CzasRozkladu(pola_[i]); }
    std::int32_t Calkowita(std::size_t i) const {
        const auto v = CzytajCalkowita(pola_[i]);
        if (!v) Blad(i, "„" + Tekst(i) + "” nie jest liczbą całkowitą");
        return *v;
    }
    // Field i becomes `tekst` (one of the four times a line has).
    void Zamien(std::size_t i, std::string tekst) {
        std::string& t = zamiany_.at(ileZamian_++);
        t = std::move(tekst);
        pola_[i] = t;
    }

    [[noreturn]] void Blad(std::size_t pole, const std::string& powod) const {
        throw BladRozkladu(numer_, static_cast<int>(pole), powod);
    }

private:
    int numer_;
    std::span<std::string_view> pola_;
    std::array<std::string, 4> zamiany_;
    std::size_t ileZamian_ = 0;
};

// A percentage kept in a byte: taken to the byte's range rather than
// wrapped round it.
std::uint8_t Bajt(double v) {
    if (!(v > 0.0)) return 0;
    return static_cast<std::uint8_t>(roundEven(std::min(v, 255.0)));
}

TParamPoc CzytajParametry(const LiniaRozkladu& l) {
    TParamPoc p;
    p.Numer = l.Tekst(NumerPole);
    p.Lista1 = l.Tekst(Lista1Pole);
    p.Lista2 = l.Tekst(Lista2Pole);
    p.NumerPowiazany = l.Tekst(PowiazanyPole);
    p.ZmieniaNumer = !p.NumerPowiazany.empty() && p.NumerPowiazany.front() == '-';
    if (p.ZmieniaNumer) p.NumerPowiazany.erase(0, 1);
    p.KodSygnalu = l.Tekst(KodSygnaluPole);
    if (auto t = l.Czas(OdjazdPole)) p.CzasOdjazdu = static_cast<float>(*t);
    return p;
}

// A line on the sheet or in the register: it gives the station a row.
bool MaPozycje(const LiniaRozkladu& l) { return l[NaTabelcePole] != "0" || l[WRejestrzePole] != "0"; }

// The station's row of a line that has one (MaPozycje), read into a new row `r`.
void CzytajPozycje(LiniaRozkladu& l, TRJItem& r) {
    std::tie(r.Postoj, r.PostojMS) = PostojPociagu(l[PrzyjazdPole], l[OdjazdPole]);
    for (std::size_t i : {OdjazdPoprzPole, PrzyjazdPole, OdjazdPole, PrzyjazdNastPole})
        if (auto t = l.Czas(i)) l.Zamien(i, CzasNaTekst(*t));

    auto dni = DniKursowania(l[DniKursu]);
    if (!dni) l.Blad(DniKursu, "„" + l.Tekst(DniKursu) + "” nie jest listą dni 1..7 (np. 1-5 albo 1,3,5)");
    r.Dni = std::move(*dni);
    r.SzansaKursu = Bajt(CzytajLiczbe(l[SzansaKursuPole]));
    r.NaTabelce = l[NaTabelcePole] == "1";
    r.WRejestrze = l[WRejestrzePole] == "1";
    r.KodSkad = l.Tekst(KodSkadPole);
    r.KodDokad = l.Tekst(KodDokadPole);
    auto czas = [&](std::size_t i) { return l.Czas(i) ? l.Tekst(i) : std::string(); };
    r.OdjazdPoprz = czas(OdjazdPoprzPole);
    r.Przyjazd = czas(PrzyjazdPole);
    r.Odjazd = czas(OdjazdPole);
    r.PrzyjazdNast = czas(PrzyjazdNastPole);
    r.Poczatek = r.Przyjazd.empty();
    r.Koniec = r.Odjazd.empty();
    const std::int32_t priorytet = l.Calkowita(PriorytetPole);
    if (priorytet < 0 || priorytet > 255) l.Blad(PriorytetPole, "priorytet spoza zakresu 0..255");
    r.Priorytet = static_cast<std::uint8_t>(priorytet);

    // A train reaching the station earlier in the day than it left the
    // post runs into the next day.
    if (!r.Poczatek) {
        r.CzasSort = *CzasRozkladu(r.Przyjazd);
        const auto uPosterunku = l.Czas(CzasPosterunku);
        if (uPosterunku && r.CzasSort < *uPosterunku) r.CzasSort += 1.0;
    } else if (!r.Koniec) {
        r.CzasSort = *CzasRozkladu(r.Odjazd);
    } else {
        r.WRejestrze = false;
    }

    r.Kolor = l.Calkowita(KolorPole);
    r.KategoriaPelna = l.Czyste(KategoriaPole);
    NazwaPrzewoznika(l[KategoriaPole], r.Kategoria, r.Przewoznik);
    r.Numer = l.Czyste(NumerPole);
    r.Nazwa = l.Czyste(NazwaPole);
    r.Tor = l.Czyste(TorPole);
    r.Skad = l.Czyste(SkadPole);
    r.Dokad = l.Czyste(DokadPole);
    r.DniOpis = l.Czyste(DniOpisPole);
    r.Uwagi = l.Czyste(UwagiPole);
    r.Ladunek = l.Czyste(LadunekPole);
    r.Uwagi2 = l.Czyste(Uwagi2Pole);
    r.RodzajOpis = l.Czyste(RodzajOpisPole);
    r.Rodzaj = l.Czyste(RodzajPole);
    r.Wyrozniony = l[WyroznionyPole] == "1";
    auto calkowitaLubZero = [&](std::size_t i) { return Bajt(CzytajCalkowita(l[i]).value_or(0)); };
    r.SzansaSkrajni = calkowitaLubZero(SzansaSkrajniPole);
    r.SzansaTWR = calkowitaLubZero(SzansaTWRPole);
}

// A line of the neighbouring post `kod`: its train comes from there and may run.
bool JestLiniaPosterunku(const std::vector<std::string_view>& pola, std::string_view kod) {
    return pola.size() > KodSkadPole && pola[KodSkadPole] == kod && CzytajLiczbe(pola[SzansaKursuPole]) != 0.0f;
}

void ZamienWszystkieZakresy(std::string& s, std::string_view co, std::string_view naCo) {
    for (std::size_t i = s.find(co); i != std::string::npos; i = s.find(co, i + naCo.size()))
        s.replace(i, co.size(), naCo);
}

}  // namespace

BladRozkladu::BladRozkladu(int wiersz, int pole, const std::string& powod)
    : BladUkladu("Rozkład jazdy", wiersz, "pole " + std::to_string(pole), powod), pole_(pole), powod_(powod) {}

void PodzielLinieRozkladu(std::string_view linia, std::vector<std::string_view>& pola) {
    static const Separatory separatory(" \r\n");
    PodzielNaTokeny(linia, pola, separatory);
}

std::string PoleRozkladu(std::string_view pole) {
    if (pole == "none") return {};
    std::string w(pole);
    std::replace(w.begin(), w.end(), '_', ' ');
    return w;
}

std::optional<double> CzasRozkladu(std::string_view pole) {
    // Blanks are no part of a time here, even inside quotes.
    if (std::any_of(pole.begin(), pole.end(), [](char c) { return c == ' ' || c == '\t'; })) return std::nullopt;
    return CzytajGodzine(pole);
}

std::string RozwinDniKursowania(std::string_view pole) {
    std::string s;
    s.reserve(pole.size() + 2);
    s.append(1, ',').append(pole).append(1, ',');
    // Without a "-" there is no range to write out.
    if (pole.find('-') == std::string_view::npos) return s;
    // Every range a-b with its days, in the order they are written out.
    struct TZakres {
        std::string co, naCo;
    };
    static const std::vector<TZakres> zakresy = [] {
        std::vector<TZakres> z;
        for (char a = '1'; a <= '7'; ++a)
            for (char b = a + 1; b <= '7'; ++b) {
                std::string lista;
                for (char d = a; d <= b; ++d) lista += std::string(lista.empty() ? "" : ",") + d;
                z.push_back({std::string{a, '-', b}, lista});
            }
        return z;
    }();
    for (const TZakres& z : zakresy) ZamienWszystkieZakresy(s, z.co, z.naCo);
    return s;
}

std::optional<std::vector<std::uint8_t>> DniKursowania(std::string_view pole) {
    const std::string s = RozwinDniKursowania(pole);
    std::vector<std::uint8_t> dni;
    for (char c : s) {
        if (c == ',') continue;
        if (c < '1' || c > '7') return std::nullopt;
        dni.push_back(static_cast<std::uint8_t>(c - '1'));
    }
    return dni;
}

std::pair<std::string, std::string> PostojPociagu(std::string_view przyjazd, std::string_view odjazd) {
    const auto p = CzasRozkladu(przyjazd), o = CzasRozkladu(odjazd);
    if (!p || !o) return {};
    double d = *o - *p;
    if (d < 0) d += 1.0;
    // Times are whole seconds: a second read back from fractions of a day
    // may fall a hair short of one.
    if (d * 86400.0 < 0.5) return {};
    double minuty = d * 1440.0;
    // Times read back from fractions of a day miss whole minutes by a hair.
    if (std::fabs(minuty - std::round(minuty)) <= 0.016) minuty = std::round(minuty);
    const auto m = static_cast<std::int64_t>(std::floor(minuty));
    const std::int64_t s = roundEven((minuty - static_cast<double>(m)) * 60.0);
    if (s == 0) return {std::to_string(m), std::to_string(m) + ":0"};
    return {std::to_string(m) + "," + std::to_string(s), std::to_string(m) + ":" + std::to_string(s)};
}

TRozkladStacji CzytajRozklad(const std::vector<std::string>& linie) {
    TRozkladStacji r;
    r.ParametryPociagow.reserve(linie.size());
    std::vector<std::string_view> pola;

    // A line repeated field for field (a line or the whole file doubled)
    // would run its train twice: each line's fields as one text, the same
    // for lines that differ only in blanks, and the first line holding
    // them. The texts stand end to end in one string reserved for them all
    // (a line's text is no longer than the line and one more character), so
    // that the views of them stay valid.
    std::size_t dlugoscKluczy = 0;
    for (const std::string& l : linie) dlugoscKluczy += l.size() + 1;
    std::string klucze;
    klucze.reserve(dlugoscKluczy);
    std::unordered_map<std::string_view, std::size_t> wiersze;
    wiersze.reserve(linie.size());
    // The neighbouring post each line goes to (see LiniePosterunku), -1 none.
    std::vector<int> posterunek(linie.size(), -1);
    std::size_t ilePozycji = 0;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        PodzielLinieRozkladu(linie[i], pola);
        const LiniaRozkladu l(static_cast<int>(i) + 1, pola);
        r.ParametryPociagow.push_back(CzytajParametry(l));
        const std::size_t odKlucza = klucze.size();
        for (std::string_view p : pola) klucze.append(p).push_back('\0');
        const auto [gdzie, nowy] = wiersze.emplace(std::string_view(klucze).substr(odKlucza), i);
        if (!nowy)
            l.Blad(NumerPole, "pociąg " + l.Tekst(NumerPole) + " jest już, taki sam, w wierszu " +
                                  std::to_string(gdzie->second + 1) + " (wiersz powtórzony)");
        if (MaPozycje(l)) ++ilePozycji;
        for (std::size_t k = 0; k < KodyPosterunkow.size(); ++k)
            if (JestLiniaPosterunku(pola, KodyPosterunkow[k])) posterunek[i] = static_cast<int>(k);
    }
    // The trains' rows by their numbers, for those arriving from outside.
    std::unordered_multimap<std::string_view, std::size_t> poNumerze;
    poNumerze.reserve(r.ParametryPociagow.size());
    for (std::size_t i = 0; i < r.ParametryPociagow.size(); ++i) poNumerze.emplace(r.ParametryPociagow[i].Numer, i);

    r.PozycjeRozkladu.reserve(ilePozycji);
    for (std::size_t i = 0; i < linie.size(); ++i) {
        PodzielLinieRozkladu(linie[i], pola);
        LiniaRozkladu l(static_cast<int>(i) + 1, pola);
        if (!MaPozycje(l)) continue;
        TRJItem& pozycja = r.PozycjeRozkladu.emplace_back();
        CzytajPozycje(l, pozycja);
        if (!pozycja.Poczatek) {
            const auto [od, do_] = poNumerze.equal_range(pozycja.Numer);
            for (auto it = od; it != do_; ++it) r.ParametryPociagow[it->second].Przyjezdza = true;
        }
    }

    for (std::size_t k = 0; k < KodyPosterunkow.size(); ++k) r.Posterunki[k].Kod = KodyPosterunkow[k];
    for (std::size_t i = 0; i < linie.size(); ++i)
        if (posterunek[i] >= 0) {
            TRozkladPosterunku& p = r.Posterunki[static_cast<std::size_t>(posterunek[i])];
            p.Linie.push_back(linie[i]);
            p.Wiersze.push_back(static_cast<int>(i) + 1);
        }
    return r;
}

std::vector<std::string> RozkladPosterunku(const std::vector<std::string>& linie, std::string_view kod) {
    return LiniePosterunku(linie, kod).Linie;
}

TRozkladPosterunku LiniePosterunku(const std::vector<std::string>& linie, std::string_view kod) {
    TRozkladPosterunku wynik{std::string(kod), {}, {}};
    std::vector<std::string_view> pola;
    for (std::size_t i = 0; i < linie.size(); ++i) {
        PodzielLinieRozkladu(linie[i], pola);
        if (JestLiniaPosterunku(pola, kod)) {
            wynik.Linie.push_back(linie[i]);
            wynik.Wiersze.push_back(static_cast<int>(i) + 1);
        }
    }
    return wynik;
}

std::optional<std::vector<std::string>> WczytajPlikRozkladu(const std::filesystem::path& plik, int* blad) {
    std::string bajty;
    // Far more than any week's timetable; a device would never end.
    if (const int kod = CzytajPlik(plik, bajty, 64u << 20)) {
        if (blad) *blad = kod;
        return std::nullopt;
    }
    SprawdzStroneKodowa(bajty);
    return splitLines(cp1250ToUtf8(bajty));
}

void SprawdzStroneKodowa(std::string_view bajty) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool znacznik = bajty.substr(0, Bom.size()) == Bom;
    // UTF-8 text: a character beyond ASCII after the mark, all well formed.
    const auto poZnaczniku = bajty.substr(znacznik ? Bom.size() : 0);
    const bool utf8 = JestUtf8(bajty) && std::any_of(poZnaczniku.begin(), poZnaczniku.end(),
                                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!utf8 && !znacznik) return;
    std::size_t gdzie = 0;
    while (static_cast<unsigned char>(bajty[gdzie]) < 0x80) ++gdzie;
    // The line and the field of that character, counted as the readers count them.
    const std::size_t koniecPoprzedniej = gdzie == 0 ? std::string_view::npos : bajty.find_last_of("\r\n", gdzie - 1);
    const std::size_t poczatek = koniecPoprzedniej == std::string_view::npos ? 0 : koniecPoprzedniej + 1;
    const int wiersz = static_cast<int>(splitLines(bajty.substr(0, poczatek)).size()) + 1;
    std::string_view linia = bajty.substr(poczatek);
    linia = linia.substr(0, linia.find_first_of("\r\n"));
    std::vector<std::string_view> pola;
    PodzielLinieRozkladu(linia, pola);
    int pole = 0;
    for (std::size_t k = 0; k < pola.size(); ++k)
        if (pola[k].data() <= bajty.data() + gdzie) pole = static_cast<int>(k);
    // Text in code page 1250 behind the mark is refused for the mark alone.
    throw BladRozkladu(wiersz, pole,
                       utf8 ? "tekst zapisany w UTF-8, a plik rozkładu jazdy ma być w stronie kodowej Windows-1250"
                            : "plik zaczyna się znacznikiem UTF-8 (BOM), a plik rozkładu jazdy ma być w stronie "
                              "kodowej Windows-1250, bez tego znacznika");
}

}  // namespace nemb
