/*
 * Holds the command table and screen rectangles of the crossing terminal, parses its element
 * lists, and turns its record into bytes and back. Zapisz and Wczytaj run the same templates,
 * PolaStanu for the header and PolaPrzejazdu once per crossing, so the order of calls there is the
 * file layout. The archive type decides the direction, and its Czyta constant compiles the range
 * checks in for reading alone. A read fills a fresh record and replaces the live one after the
 * last field has passed.
 */
#include "line/Rasp.h"

#include <charconv>

#include "common/PolaStanu.h"
#include "line/Ssp.h"

namespace nemb {

// OpisPolecenia indexes this table with the enum value, so the rows must stand in the order of
// TPolecenieRASP: WylT1 is 2 and finds the third row. The two member pointers let shared code
// reach a command's fields in whichever crossing it holds.
const std::array<TOpisPoleceniaRASP, LiczbaPolecenRASP> PoleceniaRASP = {{
    {TPolecenieRASP::Lokalne, "ZEZWOLENIE NA STEROWANIE LOKALNE", "Zezwolenie na ster. LOKALNE", {28, 147, 161, 33},
     false, "Zezwolenie z UZK na pracę lokalną", &TPrzejazdRASP::WybLokalne, &TPrzejazdRASP::tWybLokalne},
    {TPolecenieRASP::Automat, "STEROWANIE AUTOMATYCZNE", "Sterowanie AUTOMATYCZNE", {28, 195, 161, 33}, false,
     "Włączenie z UZK trybu pracy automatycznej", &TPrzejazdRASP::WybAutomat, &TPrzejazdRASP::tWybAutomat},
    {TPolecenieRASP::WylT1, "WYŁĄCZENIE CZUJNIKÓW TOR 1", "T1  WYŁ.", {116, 306, 73, 33}, false,
     "TOR 1: czujniki wyłączone", &TPrzejazdRASP::WybWylT1, &TPrzejazdRASP::tWybWylT1},
    {TPolecenieRASP::WylT2, "WYŁĄCZENIE CZUJNIKÓW TOR 2", "T2  WYŁ.", {116, 259, 73, 33}, false,
     "TOR 2: czujniki wyłączone", &TPrzejazdRASP::WybWylT2, &TPrzejazdRASP::tWybWylT2},
    {TPolecenieRASP::ZalT1, "ZAŁĄCZENIE CZUJNIKÓW TOR 1", "T1  ZAŁ.", {28, 306, 73, 33}, true,
     "TOR 1: czujniki załączone", &TPrzejazdRASP::WybZalT1, &TPrzejazdRASP::tWybZalT1},
    {TPolecenieRASP::ZalT2, "ZAŁĄCZENIE CZUJNIKÓW TOR 2", "T2  ZAŁ.", {28, 259, 73, 33}, true,
     "TOR 2: czujniki załączone", &TPrzejazdRASP::WybZalT2, &TPrzejazdRASP::tWybZalT2},
    {TPolecenieRASP::Zerowanie, "ZEROWANIE PRZEJAZDU", "ZEROWANIE", {28, 402, 161, 33}, true,
     "System wyzerowany z UZK", &TPrzejazdRASP::WybZerowanie, &TPrzejazdRASP::tWybZerowanie},
}};

const TOpisPoleceniaRASP& OpisPolecenia(TPolecenieRASP p) { return PoleceniaRASP[static_cast<std::size_t>(p)]; }

TObszarRASP ZakladkaWszystkie(int wysokosc) { return {709, wysokosc - 42, 84, 31}; }
// The 84-pixel tabs step by 87: crossing 1 starts at x = 13, crossing 8 at 622, and the next step,
// 709, is where ZakladkaWszystkie stands.
TObszarRASP ZakladkaPrzejazdu(int i, int wysokosc) { return {13 + 87 * (i - 1), wysokosc - 42, 84, 31}; }
TObszarRASP IkonaPotwierdzenia(int szerokosc) { return {szerokosc - 28, 15, 16, 16}; }

std::vector<std::string> WpisyRASP(const std::string& lista, std::size_t n) {
    std::vector<std::string> w = WpisySSP(lista);
    while (w.size() < n) w.push_back("-1");
    return w;
}

// from_chars takes no leading plus, so one is skipped here. The number must use up the entry:
// "12a", " 5", a lone "+", an empty entry or a value too large for int give -1. An entry "-1",
// such as the padding of WpisyRASP, gives the same result.
int LiczbaRASP(const std::string& wpis) {
    int v = 0;
    const char* b = wpis.data();
    const char* e = b + wpis.size();
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    return ec == std::errc() && p == e && b != e ? v : -1;
}

namespace {

constexpr std::size_t DlugoscTekstu = 32;
constexpr std::size_t DlugoscZegara = 16;

// One field list serves the writer and the reader, so they cannot drift.
template <class A, class P>
void PolaPrzejazdu(A& a, P& p) {
    // The order of these loops is the stored order; moving, adding or dropping a field shifts what
    // follows it and breaks existing state files.
    for (auto* t : {&p.Nazwa, &p.Etykieta, &p.Opis, &p.Kier1, &p.Kier2, &p.SygnD, &p.Rogatki, &p.ToP, &p.Czujniki1,
                    &p.Czujniki2})
        a.napis(*t, DlugoscTekstu);
    for (auto* b : {&p.DwaTory, &p.SygnD34, &p.Napedy12, &p.Napedy34}) a.flaga(*b);
    for (auto& b : p.Strefa1) a.flaga(b);
    for (auto& b : p.Strefa2) a.flaga(b);
    for (auto& r : p.Rg) a.flaga(r.Otw), a.flaga(r.Zmk);
    for (auto& s : p.SD) a.flaga(s.K1), a.flaga(s.K2);
    for (auto& t : p.TarczaToP) a.flaga(t.Biala), a.flaga(t.Pomar);
    for (auto* b : {&p.Ostrzeganie, &p.AwariaSys, &p.AwariaSygn, &p.AwariaNap, &p.AwariaCz, &p.UsterkaI,
                    &p.UsterkaII})
        a.flaga(*b);
    for (auto& b : p.UstCz) a.flaga(b);
    for (auto& b : p.UstNap) a.flaga(b);
    for (auto& b : p.UstSD) a.flaga(b);
    for (auto& t : p.UstToP) a.flaga(t.Biala), a.flaga(t.Pomar);
    for (auto* b : {&p.Lokalne, &p.WybLokalne, &p.WybAutomat, &p.Wyzerowanie, &p.WybZerowanie, &p.WybZalT1,
                    &p.WybWylT1, &p.WybZalT2, &p.WybWylT2, &p.CzujnikiT1, &p.CzujnikiT2})
        a.flaga(*b);
    // Eleven integers take 44 of the 452 bytes, so texts and flags fill 406; two zero bytes put
    // the first integer at offset 408, a multiple of four.
    a.zera(2);
    for (auto* t : {&p.tWybLokalne, &p.tWybAutomat, &p.tWybZerowanie, &p.tWybZalT1, &p.tWybWylT1, &p.tWybZalT2,
                    &p.tWybWylT2, &p.tLokalne, &p.tDiagnostyka, &p.tAlarmI, &p.tAlarmII})
        a.i32(*t);
}

template <class A, class S>
void PolaStanu(A& a, S& s) {
    // The position is taken before the read so that an error names where the field starts, not the
    // byte after it.
    const std::size_t gdzieWybrany = a.Pozycja();
    a.u8(s.Wybrany);
    if constexpr (A::Czyta)
        if (s.Wybrany > LiczbaPrzejazdowRASP) a.Blad("pokazany przejazd: " + std::to_string(s.Wybrany), gdzieWybrany);
    for (auto* b : {&s.Odswiez, &s.BylLewy, &s.BylPrawy, &s.BylEnter, &s.CzekaZalT1, &s.CzekaZalT2,
                    &s.CzekaZerowanie, &s.RysujUwage})
        a.flaga(*b);
    a.napis(s.Zegar, DlugoscZegara);
    a.zera(2);
    const std::size_t gdzieFaza = a.Pozycja();
    a.i32(s.Faza);
    if constexpr (A::Czyta)
        if (s.Faza < 0 || s.Faza > 5) a.Blad("faza: " + std::to_string(s.Faza), gdzieFaza);
    for (auto* v : {&s.DzwUsterkaI, &s.DzwUsterkaII, &s.DzwOstrzeganie}) a.i32(*v);
    // Between two steps the count to the next second is always below one second.
    const std::size_t gdzieOdliczanie = a.Pozycja();
    a.i32(s.Odliczanie);
    if constexpr (A::Czyta)
        if (s.Odliczanie < 0 || s.Odliczanie > 999)
            a.Blad("odliczanie do następnej sekundy: " + std::to_string(s.Odliczanie), gdzieOdliczanie);
    for (std::size_t i = 0; i < s.Przejazdy.size(); ++i) {
        a.Rekord("przejazd", i + 1);
        PolaPrzejazdu(a, s.Przejazdy[i]);
    }
}

}  // namespace

std::vector<std::uint8_t> TStanRASP::Zapisz() const {
    ByteWriter w;
    PisarzPol a(w);
    PolaStanu(a, *this);
    return w.take();
}

bool TStanRASP::Wczytaj(std::span<const std::uint8_t> bajty, std::string* powod) {
    try {
        // The layout has no optional parts, so any other length is refused before a field is read.
        if (bajty.size() != Rozmiar)
            throw BladStanu("rekord ma " + std::to_string(bajty.size()) + " B zamiast " +
                            std::to_string(Rozmiar) + " B");
        ByteReader r(bajty);
        CzytnikPol a(r);
        TStanRASP nowy;
        PolaStanu(a, nowy);
        // The warning window's picture is this run's, not the file's.
        nowy.RysujUwage = RysujUwage;
        *this = std::move(nowy);
        return true;
    } catch (const StreamError& e) {
        // powod may be null when the caller wants no reason; a successful read leaves its content
        // as it was.
        if (powod) *powod = e.what();
        return false;
    }
}

}  // namespace nemb
