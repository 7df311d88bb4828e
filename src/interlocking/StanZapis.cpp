// The interlocking's sections of a state file. One field list per section
// serves the writer and the reader, so they cannot drift apart; the reader
// fills a copy, checks every value against what the interlocking can hold,
// and the state changes only when the whole section was read.
#include <algorithm>
#include <exception>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// Longest Sz a pull gives; a stored timer beyond it is damage.
constexpr std::int32_t NajdluzszeSz = 90000;
// The trailing countdown is started at this many steps.
constexpr std::uint8_t NajdluzszeOdliczanie = 5;
// Stored sizes of a held-button entry and of a delayed change.
constexpr std::size_t RozmiarPrzycisku = 12;
constexpr std::size_t RozmiarZwloki = 8;

class Pisarz {
public:
    explicit Pisarz(ByteWriter& w) : w_(w) {}
    void Rekord(const char*, int) {}
    void flaga(const std::uint8_t& v, const char*) { w_.u8(v); }
    void bajt(const std::uint8_t& v, const char*, std::uint8_t) { w_.u8(v); }
    void i32(const std::int32_t& v, const char*) { w_.i32(v); }
    void i32(const std::int32_t& v, const char*, std::int32_t, std::int32_t) { w_.i32(v); }
    template <std::size_t N>
    void surowe(const std::array<std::uint8_t, N>& v) { w_.bytes(v); }
    void przycisk(const std::int32_t& v) { w_.i32(v); }
    void adresFlagi(const TFlaga& v) { w_.i32(v); }
    void zera(std::size_t n) { w_.zeros(n); }
    template <class T>
    void licznik(const std::vector<T>& v, std::size_t) { w_.i32(static_cast<std::int32_t>(v.size())); }

private:
    ByteWriter& w_;
};

// Refuses a value with a message that names the record, the field and the
// offset within the section.
class Czytnik {
public:
    Czytnik(ByteReader& r, std::size_t przyciski) : r_(r), poczatek_(r.offset()), przyciski_(przyciski) {}
    void Rekord(const char* rodzaj, int n) { rekord_ = std::string(rodzaj) + " " + std::to_string(n) + ": "; }
    void flaga(std::uint8_t& v, const char* co) { bajt(v, co, 1); }
    void bajt(std::uint8_t& v, const char* co, std::uint8_t max) {
        const std::size_t gdzie = r_.offset();
        v = r_.u8();
        if (v > max) blad(std::string(co) + " ma wartość " + std::to_string(v) + ", nie 0.." + std::to_string(max), gdzie);
    }
    void i32(std::int32_t& v, const char*) { v = r_.i32(); }
    void i32(std::int32_t& v, const char* co, std::int32_t min, std::int32_t max) {
        const std::size_t gdzie = r_.offset();
        v = r_.i32();
        if (v < min || v > max)
            blad(std::string(co) + " ma wartość " + std::to_string(v) + ", nie " + std::to_string(min) + ".." +
                     std::to_string(max),
                 gdzie);
    }
    template <std::size_t N>
    void surowe(std::array<std::uint8_t, N>& v) {
        const auto b = r_.bytes(N);
        std::copy(b.begin(), b.end(), v.begin());
    }
    void przycisk(std::int32_t& v) {
        const std::size_t gdzie = r_.offset();
        v = r_.i32();
        if (v < 0 || static_cast<std::size_t>(v) >= przyciski_)
            blad("przycisku " + std::to_string(v) + " nie ma na pulpicie o " + std::to_string(przyciski_) + " przyciskach", gdzie);
    }
    // Only the offset of a flag byte of the route-state block is a stored
    // reference; anything else would let a file reach outside the block.
    void adresFlagi(TFlaga& v) {
        const std::size_t gdzie = r_.offset();
        v = r_.i32();
        if (!JestFlaga(v)) blad("pozycja " + std::to_string(v) + " nie wskazuje bajtu flagi w bloku stanu przebiegów", gdzie);
    }
    void zera(std::size_t n) { r_.skip(n); }
    template <class T>
    void licznik(std::vector<T>& v, std::size_t rozmiar) {
        const std::size_t gdzie = r_.offset();
        const std::int32_t n = r_.i32();
        if (n < 0 || static_cast<std::size_t>(n) > r_.remaining() / rozmiar)
            blad("liczba rekordów " + std::to_string(n) + " po " + std::to_string(rozmiar) + " B, zostało " +
                     std::to_string(r_.remaining()) + " B",
                 gdzie);
        v.resize(static_cast<std::size_t>(n));
    }

private:
    [[noreturn]] void blad(const std::string& opis, std::size_t gdzie) const {
        throw StreamError(rekord_ + opis + " na pozycji " + std::to_string(gdzie - poczatek_));
    }
    ByteReader& r_;
    std::size_t poczatek_;
    std::size_t przyciski_;
    std::string rekord_;
};

// ---- Field lists, in stored order ----

template <class A, class B>
void PolaUSRK(A& a, B& b) {
    for (int g = 0; g < LiczbaGrupPociagowych; ++g) {
        a.Rekord("przebieg pociągowy", g);
        auto& p = b.Pociagowe[g];
        a.flaga(p.Ustawiony, "Ustawiony");
        a.flaga(p.Zamkniety, "Zamkniety");
        a.flaga(p.PociagWPrzebiegu, "PociagWPrzebiegu");
        a.flaga(p.Wykorzystany, "Wykorzystany");
    }
    for (int g = 0; g < LiczbaGrupManewrowych; ++g) {
        a.Rekord("przebieg manewrowy", g);
        auto& m = b.Manewrowe[g];
        a.flaga(m.Ustawiony, "Ustawiony");
        a.flaga(m.Zamkniety, "Zamkniety");
        a.flaga(m.Zajety, "Zajety");
    }
    for (int g = 0; g < LiczbaGrupPociagowych; ++g) {
        a.Rekord("czas Sz", g);
        a.i32(b.CzasySz[g], "pozostałe ms", 0, NajdluzszeSz);
    }
    for (int g = 0; g < LiczbaGrupManewrowych; ++g) {
        a.Rekord("bajt przejazdu", g);
        a.flaga(b.NiePrzejechane[g], "NiePrzejechane");
    }
    a.Rekord("flaga włączenia", 0);
    a.flaga(b.NpBLC2Z, "NpBLC2Z");
    a.flaga(b.NpBLCO1L, "NpBLCO1L");
    a.flaga(b.NoEAPO2L, "NoEAPO2L");
    a.flaga(b.NoBLC1Z, "NoBLC1Z");
}

template <class A, class Z>
void PolaIndywidualne(A& a, Z& z) {
    a.flaga(z.RogatkiZamkniete, "RogatkiZamkniete");
    a.flaga(z.ZamknietyRSTW, "ZamknietyRSTW");
    a.surowe(z.StanERP5);
}

template <class A, class K>
void PolaKolejki(A& a, K& kolejka, const char* nazwa) {
    a.Rekord(nazwa, 0);
    a.licznik(kolejka, RozmiarPrzycisku);
    for (std::size_t i = 0; i < kolejka.size(); ++i) {
        a.Rekord(nazwa, static_cast<int>(i));
        auto& p = kolejka[i];
        a.przycisk(p.Przycisk);
        a.i32(p.Czas, "Czas");
        a.flaga(p.Wyciagniety, "Wyciagniety");
        a.flaga(p.Wykonany, "Wykonany");
        a.zera(2);
    }
}

template <class A, class L>
void PolaZwlok(A& a, L& lista, const char* nazwa) {
    a.Rekord(nazwa, 0);
    a.licznik(lista, RozmiarZwloki);
    for (std::size_t i = 0; i < lista.size(); ++i) {
        a.Rekord(nazwa, static_cast<int>(i));
        a.adresFlagi(lista[i].Flaga);
        a.i32(lista[i].Czas, "Czas");
    }
}

template <class A, class Z>
void PolaPrzyciskow(A& a, Z& z) {
    for (int i = 0; i < 8; ++i) {
        a.Rekord("alarm dzwonka", i);
        a.flaga(z.AlarmyDzwonka[i], "AlarmyDzwonka");
    }
    for (int i = 0; i < 8; ++i) {
        a.Rekord("przyczyna lampy 131", i);
        a.flaga(z.FlagiPrzetw1[i], "FlagiPrzetw1");
    }
    a.Rekord("ostatnio nastawione", 0);
    a.flaga(z.StanDzwonka, "StanDzwonka");
    a.flaga(z.StanPrzetw1, "StanPrzetw1");
    PolaKolejki(a, z.TrzymanePrzyciski, "trzymany przycisk");
    PolaKolejki(a, z.ZwolnionePrzyciski, "zwolniony przycisk");
    PolaZwlok(a, z.FlagiDoWyzerowania, "opóźnione zerowanie");
    PolaZwlok(a, z.FlagiDoUstawienia, "opóźnione ustawienie");
}

// What the sections restore, read apart from the interlocking.
struct TKopiaIndywidualna {
    std::uint8_t RogatkiZamkniete = 0;
    std::uint8_t ZamknietyRSTW = 0;
    std::array<std::uint8_t, 28> StanERP5{};
};

struct TKopiaPrzyciskow {
    std::array<std::uint8_t, 8> AlarmyDzwonka{};
    std::array<std::uint8_t, 8> FlagiPrzetw1{};
    std::uint8_t StanDzwonka = 0;
    std::uint8_t StanPrzetw1 = 0;
    std::vector<TTrzymanyPrzycisk> TrzymanePrzyciski;
    std::vector<TTrzymanyPrzycisk> ZwolnionePrzyciski;
    std::vector<TZwlokaFlagi> FlagiDoWyzerowania;
    std::vector<TZwlokaFlagi> FlagiDoUstawienia;
};

// Reads one section into `kopia` with `pola`; the caller's reader moves on
// only when the whole section was read and found sound.
template <class K, class F>
bool Czytaj(ByteReader& in, std::string* powod, const char* sekcja, std::size_t przyciski, K& kopia, F pola) {
    ByteReader r = in;
    try {
        Czytnik a(r, przyciski);
        pola(a, kopia);
    } catch (const std::exception& e) {
        if (powod) *powod = std::string("sekcja \"") + sekcja + "\": " + e.what();
        return false;
    }
    in = r;
    return true;
}

}  // namespace

void Zaleznosci::ZapiszUSRK(ByteWriter& out) const {
    Pisarz a(out);
    PolaUSRK(a, FlagiPrzebiegow);
}

bool Zaleznosci::WczytajUSRK(ByteReader& in, std::string* powod) {
    TFlagiPrzebiegow k;
    if (!Czytaj(in, powod, "USRK", Pulpit.Przyciski().size(), k, [](Czytnik& a, TFlagiPrzebiegow& b) { PolaUSRK(a, b); }))
        return false;
    FlagiPrzebiegow = k;
    return true;
}

void Zaleznosci::ZapiszIndywidualne(ByteWriter& out) const {
    Pisarz a(out);
    PolaIndywidualne(a, *this);
}

bool Zaleznosci::WczytajIndywidualne(ByteReader& in, std::string* powod) {
    TKopiaIndywidualna k;
    if (!Czytaj(in, powod, "USRK - indywidualne", Pulpit.Przyciski().size(), k,
                [](Czytnik& a, TKopiaIndywidualna& z) { PolaIndywidualne(a, z); }))
        return false;
    RogatkiZamkniete = k.RogatkiZamkniete;
    ZamknietyRSTW = k.ZamknietyRSTW;
    StanERP5 = k.StanERP5;
    return true;
}

void Zaleznosci::ZapiszOdliczanie(ByteWriter& out) const {
    Pisarz a(out);
    a.bajt(OdliczanieRozprucia, "OdliczanieRozprucia", NajdluzszeOdliczanie);
}

bool Zaleznosci::WczytajOdliczanie(ByteReader& in, std::string* powod) {
    std::uint8_t k = 0;
    if (!Czytaj(in, powod, "usterki, przyciski", Pulpit.Przyciski().size(), k, [](Czytnik& a, std::uint8_t& v) {
            a.bajt(v, "OdliczanieRozprucia", NajdluzszeOdliczanie);
        }))
        return false;
    OdliczanieRozprucia = k;
    return true;
}

void Zaleznosci::ZapiszPrzyciski(ByteWriter& out) const {
    Pisarz a(out);
    PolaPrzyciskow(a, *this);
}

bool Zaleznosci::WczytajPrzyciski(ByteReader& in, std::string* powod) {
    TKopiaPrzyciskow k;
    if (!Czytaj(in, powod, "usterki, przyciski", Pulpit.Przyciski().size(), k,
                [](Czytnik& a, TKopiaPrzyciskow& z) { PolaPrzyciskow(a, z); }))
        return false;
    AlarmyDzwonka = k.AlarmyDzwonka;
    FlagiPrzetw1 = k.FlagiPrzetw1;
    StanDzwonka = k.StanDzwonka;
    StanPrzetw1 = k.StanPrzetw1;
    TrzymanePrzyciski = std::move(k.TrzymanePrzyciski);
    ZwolnionePrzyciski = std::move(k.ZwolnionePrzyciski);
    FlagiDoWyzerowania = std::move(k.FlagiDoWyzerowania);
    FlagiDoUstawienia = std::move(k.FlagiDoUstawienia);
    return true;
}

void Zaleznosci::PoWczytaniuStanu() {
    // The automation's selections and latches belong to the state before the
    // load; kept, they would press starts and throw points in the loaded one.
    for (TPrzebieg& p : PrzebiegiPN) p.Wybrany = p.Aktywny = p.StartPodany = 0;
    ZatrzaskPN.fill(0);
    RzuconeJednostki.clear();
    // How long trains have stood, and the overlaps kept behind them, are not
    // in the file: they belong to the state before the load.
    kresy_.clear();
    zachowane_.clear();
    ZajetoscPN = 0;
    PauzaPN = 0;
    UstalBokiPoWczytaniu();
    // The desk restored its lamps: the PN switch follows its lamp 'pn_wl'.
    constexpr int LampaPnWl = 200;
    const auto& lampy = Pulpit.LampyS();
    TrybPN = LampaPnWl < static_cast<int>(lampy.size()) &&
             (lampy[LampaPnWl].state % 2 != 0 || lampy[LampaPnWl].blinking);
}

}  // namespace nemb
