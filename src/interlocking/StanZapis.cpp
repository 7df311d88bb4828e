// The interlocking's sections of a state file. One field list per section
// serves the writer and the reader, so they cannot drift apart; the reader
// fills a copy, checks every value against what the interlocking can hold,
// and the state changes only when the whole section was read.
#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

#include "interlocking/DaneZaleznosci.h"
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
    // What it writes came from the station: nothing to check.
    static constexpr bool Czyta = false;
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
    std::size_t offset() const { return 0; }
    void blad(const std::string&, std::size_t) const {}
    void rowno(std::size_t, std::size_t, const char*) const {}

private:
    ByteWriter& w_;
};

// Refuses a value with a message that names the record, the field and the
// offset within the section.
class Czytnik {
public:
    static constexpr bool Czyta = true;
    Czytnik(ByteReader& r, std::size_t przyciski) : r_(r), poczatek_(r.offset()), przyciski_(przyciski) {}
    std::size_t przyciski() const { return przyciski_; }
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
    std::size_t offset() const { return r_.offset(); }
    // A list whose length the program fixes.
    void rowno(std::size_t jest, std::size_t ma, const char* czego) const {
        if (jest != ma)
            blad(std::to_string(jest) + " " + czego + " zamiast " + std::to_string(ma), r_.offset());
    }
    [[noreturn]] void blad(const std::string& opis, std::size_t gdzie) const {
        throw StreamError(rekord_ + opis + " na pozycji " + std::to_string(gdzie - poczatek_));
    }

private:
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

// ---- The interlocking's memory beyond the route-state block ----

// Longest pause of the automatic setting between its passes.
constexpr std::int32_t NajdluzszaPauzaPN = 60000;
// No count runs longer than a day.
constexpr std::int32_t Doba = 86400000;

// The alternative index of a train route, as the tables number them.
bool PociagowaAlternatywa(int a) {
    for (const warunki::TZakres& z : warunki::Warunki().Pociagowe)
        if (a >= z.Od && a < z.Od + z.Ile) return true;
    return false;
}

template <class A, class V>
void Bity(A& a, V& v, const char* co) {
    a.licznik(v, 1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint8_t b = v[i] ? 1 : 0;
        a.flaga(b, co);
        if constexpr (!std::is_const_v<V>) v[i] = b != 0;
    }
}

template <class A, class V>
void Punkty(A& a, V& v, const char* co) {
    a.licznik(v, 5);
    for (auto& p : v) {
        a.i32(p.Jednostka, co, 0, static_cast<std::int32_t>(Jednostki.size()) - 1);
        std::uint8_t plus = p.Plus ? 1 : 0;
        a.flaga(plus, "Plus");
        if constexpr (!std::is_const_v<std::remove_reference_t<decltype(p)>>) p.Plus = plus != 0;
    }
}

template <class A, class B>
void Bok(A& a, B& b) {
    Punkty(a, b.Wymagane, "Wymagane");
    Punkty(a, b.JakLeza, "JakLeza");
    Punkty(a, b.ZakladkaJakLezala, "ZakladkaJakLezala");
    std::uint8_t ustalony = b.Ustalony ? 1 : 0;
    a.flaga(ustalony, "Ustalony");
    if constexpr (!std::is_const_v<B>) b.Ustalony = ustalony != 0;
}

// Alternative n of the list read, checked against the station's routes as
// derived from its layout (the writer's came from them): one of them, a
// train route where `pociagowa`, and not met before in the same list
// (`byly`). Gives the route, null only to the writer.
template <class A, class N>
const TDrogaPrzebiegu* Alternatywa(A& a, N& n, const TDrogi& drogi, bool pociagowa, std::vector<bool>& byly) {
    const std::size_t gdzie = a.offset();
    a.i32(n, "alternatywa");
    if constexpr (!A::Czyta) {
        return nullptr;
    } else {
        const std::size_t ile = drogi.Drogi.size();
        if (ile == 0)
            a.blad("alternatywa " + std::to_string(n) + ", a stacja nie ma przebiegów wyprowadzonych z układu torów",
                   gdzie);
        if (n < 0 || static_cast<std::size_t>(n) >= ile)
            a.blad("alternatywa ma wartość " + std::to_string(n) + ", nie 0.." + std::to_string(ile - 1), gdzie);
        const TDrogaPrzebiegu& d = drogi.Drogi[static_cast<std::size_t>(n)];
        const std::string nazwa = "alternatywa " + std::to_string(n) + " (" + TDrogi::Nazwa(d) + ")";
        if (pociagowa && (d.Manewrowa || !PociagowaAlternatywa(n))) a.blad(nazwa + " nie jest pociągowa", gdzie);
        byly.resize(ile);
        if (byly[static_cast<std::size_t>(n)]) a.blad(nazwa + " powtórzona", gdzie);
        byly[static_cast<std::size_t>(n)] = true;
        return &d;
    }
}

// What a route's end entry may hold, against the route `d` it was read for:
// the branch of a kept overlap is one of its branches (it is an index into
// them), that of a route in use none or one; the circuits watched are none
// yet, or those of its branch (in use) or of its end and overlap (kept).
template <class A>
void SprawdzKres(A& a, const TKres& k, const TDrogaPrzebiegu& d, std::size_t gdzieZajete, std::size_t gdzieGalezi) {
    const int galezie = static_cast<int>(d.Galezie.size());
    const std::string nazwa = " (" + TDrogi::Nazwa(d) + ")";
    const int od = k.zachowana ? 0 : -1;
    if (k.galaz < od || k.galaz >= galezie)
        a.blad(std::string(k.zachowana ? "galaz zachowanej zakładki" : "galaz") + " ma wartość " +
                   std::to_string(k.galaz) + ", nie " + std::to_string(od) + ".." + std::to_string(galezie - 1) + nazwa,
               gdzieGalezi);
    std::vector<std::size_t> obwody{0};
    if (k.zachowana) {
        obwody.push_back(d.Galezie[static_cast<std::size_t>(k.galaz)].Koniec.size());
    } else {
        for (const TGalazDrogi& g : d.Galezie) obwody.push_back(g.Odcinki.size());
    }
    if (std::find(obwody.begin(), obwody.end(), k.zajete.size()) != obwody.end()) return;
    std::string ile;
    for (std::size_t n : obwody) ile += (ile.empty() ? "" : " ani ") + std::to_string(n);
    a.blad("zajete ma " + std::to_string(k.zajete.size()) + " obwodów, nie " + ile + nazwa, gdzieZajete);
}

struct TKopiaPamieci {
    std::vector<std::pair<std::int32_t, TKres>> Kresy;
    std::vector<std::pair<std::int32_t, TBokDrogi>> Boki;
    std::vector<TRzut> Rzuty;
    std::vector<TPrzebieg> PN;  // the three bytes of each request
    std::array<std::uint8_t, 300> ZatrzaskPN{};
    std::uint8_t ZajetoscPN = 0;
    std::int32_t PauzaPN = 0;
};

template <class A, class K>
void PolaPamieci(A& a, K& k, const TDrogi& drogi) {
    std::vector<bool> byly;
    a.Rekord("koniec przebiegu", 0);
    a.licznik(k.Kresy, 28);
    for (std::size_t i = 0; i < k.Kresy.size(); ++i) {
        a.Rekord("koniec przebiegu", static_cast<int>(i));
        auto& [n, kres] = k.Kresy[i];
        const TDrogaPrzebiegu* d = Alternatywa(a, n, drogi, true, byly);
        a.i32(kres.wKresie, "wKresie", 0, Doba);
        a.i32(kres.bezZmian, "bezZmian", 0, TKresyDrog::PostojUKresu);
        const std::size_t gdzieZajete = a.offset();
        Bity(a, kres.zajete, "zajete");
        std::uint8_t zachowana = kres.zachowana ? 1 : 0;
        a.flaga(zachowana, "zachowana");
        if constexpr (!std::is_const_v<K>) kres.zachowana = zachowana != 0;
        const std::size_t gdzieGalezi = a.offset();
        a.i32(kres.galaz, "galaz");
        if constexpr (A::Czyta) SprawdzKres(a, kres, *d, gdzieZajete, gdzieGalezi);
        Bok(a, kres.bok);
        a.i32(kres.reczne, "reczne", -1, Doba);
    }
    byly.clear();
    a.Rekord("bok przebiegu", 0);
    a.licznik(k.Boki, 17);
    for (std::size_t i = 0; i < k.Boki.size(); ++i) {
        a.Rekord("bok przebiegu", static_cast<int>(i));
        Alternatywa(a, k.Boki[i].first, drogi, false, byly);
        Bok(a, k.Boki[i].second);
    }
    a.Rekord("rzucona jednostka", 0);
    a.licznik(k.Rzuty, 5);
    a.rowno(k.Rzuty.size(), Jednostki.size(), "jednostek");
    for (std::size_t i = 0; i < k.Rzuty.size(); ++i) {
        a.Rekord("rzucona jednostka", static_cast<int>(i));
        std::uint8_t polozenie = static_cast<std::uint8_t>(k.Rzuty[i].Polozenie + 1);
        a.bajt(polozenie, "Polozenie + 1", 2);
        if constexpr (!std::is_const_v<K>) k.Rzuty[i].Polozenie = static_cast<std::int8_t>(polozenie - 1);
        a.i32(k.Rzuty[i].Czas, "Czas", 0, Doba);
    }
    a.Rekord("przebieg PN", 0);
    a.licznik(k.PN, 3);
    a.rowno(k.PN.size(), TrasyPN.size(), "przebiegów PN");
    for (std::size_t i = 0; i < k.PN.size(); ++i) {
        a.Rekord("przebieg PN", static_cast<int>(i));
        a.flaga(k.PN[i].Wybrany, "Wybrany");
        a.flaga(k.PN[i].Aktywny, "Aktywny");
        a.flaga(k.PN[i].StartPodany, "StartPodany");
    }
    for (std::size_t i = 0; i < k.ZatrzaskPN.size(); ++i) {
        a.Rekord("ZatrzaskPN", static_cast<int>(i));
        const std::size_t gdzie = a.offset();
        a.flaga(k.ZatrzaskPN[i], "ZatrzaskPN");
        // The latch of a start button, by its index on the desk.
        if constexpr (A::Czyta)
            if (k.ZatrzaskPN[i] != 0 && i >= a.przyciski())
                a.blad("zatrzask przycisku, którego nie ma na pulpicie o " + std::to_string(a.przyciski()) +
                           " przyciskach",
                       gdzie);
    }
    a.Rekord("PN", 0);
    a.flaga(k.ZajetoscPN, "ZajetoscPN");
    a.i32(k.PauzaPN, "PauzaPN", 0, NajdluzszaPauzaPN);
}

// A margin beyond the end circuit's length: a signal may stand a little
// way off the circuit's joints.
constexpr float ZapasKonca = 50.0f;  // m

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

void Zaleznosci::ZapiszPamiec(ByteWriter& out) const {
    TKopiaPamieci k;
    for (const auto& [a, kres] : kresy_.Wszystkie()) k.Kresy.emplace_back(a, kres);
    // Only a route in use has a flank decided; an entry left from an
    // earlier use is decided afresh before the route is set again.
    for (std::size_t a = 0; a < boki_.size() && a < Drogi.Drogi.size(); ++a)
        if (boki_[a].Ustalony && AlternatywaWUzyciu(static_cast<int>(a)))
            k.Boki.emplace_back(static_cast<std::int32_t>(a), boki_[a]);
    k.Rzuty = rzuty_.Wszystkie();
    k.Rzuty.resize(Jednostki.size());
    k.PN.resize(TrasyPN.size());
    for (std::size_t i = 0; i < PrzebiegiPN.size() && i < k.PN.size(); ++i) {
        k.PN[i].Wybrany = PrzebiegiPN[i].Wybrany;
        k.PN[i].Aktywny = PrzebiegiPN[i].Aktywny;
        k.PN[i].StartPodany = PrzebiegiPN[i].StartPodany;
    }
    k.ZatrzaskPN = ZatrzaskPN;
    k.ZajetoscPN = ZajetoscPN;
    k.PauzaPN = PauzaPN;
    Pisarz a(out);
    PolaPamieci(a, std::as_const(k), Drogi);
}

bool Zaleznosci::WczytajPamiec(ByteReader& in, std::string* powod) {
    TKopiaPamieci k;
    if (!Czytaj(in, powod, NaglowekPamieci, Pulpit.Przyciski().size(), k,
                [this](Czytnik& a, TKopiaPamieci& z) { PolaPamieci(a, z, Drogi); }))
        return false;
    // Every alternative was found among Drogi, each once.
    kresy_.Wyczysc();
    for (auto& [a, kres] : k.Kresy) kresy_.Daj(a) = std::move(kres);
    boki_.assign(Drogi.Drogi.size(), {});
    for (auto& [a, bok] : k.Boki) boki_[static_cast<std::size_t>(a)] = std::move(bok);
    rzuty_.Przyjmij(std::move(k.Rzuty));
    for (std::size_t i = 0; i < PrzebiegiPN.size() && i < k.PN.size(); ++i) {
        PrzebiegiPN[i].Wybrany = k.PN[i].Wybrany;
        PrzebiegiPN[i].Aktywny = k.PN[i].Aktywny;
        PrzebiegiPN[i].StartPodany = k.PN[i].StartPodany;
    }
    ZatrzaskPN = k.ZatrzaskPN;
    ZajetoscPN = k.ZajetoscPN;
    PauzaPN = k.PauzaPN;
    pamiecWczytana_ = true;
    return true;
}

namespace {

// Fingerprints, stored as they are: any value is one.
struct TKopiaKomunikatow {
    std::vector<std::int32_t> Czeka, Nieprzyjete;
};

template <class A, class K>
void PolaKomunikatow(A& a, K& k) {
    a.Rekord("komunikaty PN", 0);
    a.licznik(k.Czeka, 8);
    a.rowno(k.Czeka.size(), TrasyPN.size(), "przebiegów PN");
    if constexpr (A::Czyta) k.Nieprzyjete.resize(k.Czeka.size());
    for (std::size_t i = 0; i < k.Czeka.size(); ++i) {
        a.Rekord("komunikaty PN", static_cast<int>(i));
        a.i32(k.Czeka[i], "czeka");
        a.i32(k.Nieprzyjete[i], "nieprzyjety");
    }
}

std::vector<std::int32_t> Zapisane(const std::vector<std::uint32_t>& v) {
    // One for each request, whatever the setting has said so far.
    std::vector<std::int32_t> w(TrasyPN.size());
    for (std::size_t i = 0; i < v.size() && i < w.size(); ++i) w[i] = static_cast<std::int32_t>(v[i]);
    return w;
}

std::vector<std::uint32_t> Odczytane(const std::vector<std::int32_t>& v) {
    std::vector<std::uint32_t> w(v.size());
    std::transform(v.begin(), v.end(), w.begin(), [](std::int32_t x) { return static_cast<std::uint32_t>(x); });
    return w;
}

}  // namespace

void Zaleznosci::ZapiszKomunikaty(ByteWriter& out) const {
    Pisarz a(out);
    const TKopiaKomunikatow k{Zapisane(czekaPN_), Zapisane(nieprzyjetePN_)};
    PolaKomunikatow(a, k);
}

bool Zaleznosci::WczytajKomunikaty(ByteReader& in, std::string* powod) {
    TKopiaKomunikatow k;
    if (!Czytaj(in, powod, NaglowekKomunikatow, Pulpit.Przyciski().size(), k,
                [](Czytnik& a, TKopiaKomunikatow& z) { PolaKomunikatow(a, z); }))
        return false;
    czekaPN_ = Odczytane(k.Czeka);
    nieprzyjetePN_ = Odczytane(k.Nieprzyjete);
    komunikatyWczytane_ = true;
    return true;
}

void Zaleznosci::PoWczytaniuStanu() {
    // A file without what the setting said: it says it again where it still holds.
    if (!std::exchange(komunikatyWczytane_, false)) {
        czekaPN_.assign(PrzebiegiPN.size(), 0);
        nieprzyjetePN_.assign(PrzebiegiPN.size(), 0);
    }
    if (!std::exchange(pamiecWczytana_, false)) {
        // A file without the interlocking's memory: the automation's
        // selections and latches belong to the state before the load (kept,
        // they would press starts and throw points in the loaded one); the
        // points thrown and how long trains have stood start afresh; a route
        // in use stood with its flank points as they lie; and the overlaps
        // a released route may have kept behind its train are kept for
        // every train that may be such a one.
        for (TPrzebieg& p : PrzebiegiPN) p.Wybrany = p.Aktywny = p.StartPodany = 0;
        ZatrzaskPN.fill(0);
        ZajetoscPN = 0;
        PauzaPN = 0;
        rzuty_.Wyczysc();
        kresy_.Wyczysc();
        UstalBokiPoWczytaniu();
        ZachowajZakladkiPoWczytaniu();
    }
    // Routes, points and overlaps kept all came from the file.
    ZmianaZastrzezen();
    // The desk restored its lamps: the PN switch follows its lamp 'pn_wl'.
    constexpr int LampaPnWl = 200;
    const auto& lampy = Pulpit.LampyS();
    TrybPN = LampaPnWl < static_cast<int>(lampy.size()) &&
             (lampy[LampaPnWl].state % 2 != 0 || lampy[LampaPnWl].blinking);
    // The file may come from an earlier version, whose rules let a route
    // stand where these do not (an overlap point it did not yet hold): its
    // aspect is not shown again unproven. A file of this version holds
    // nothing these rules drop, so it loads as it was saved.
    OsadzUstawionePrzebiegi();
}

void Zaleznosci::ZachowajZakladkiPoWczytaniu() {
    // Such a file says nothing of the routes released behind their trains:
    // any train running in towards a main signal at stop may be one whose
    // route was, and may still run into the overlap beyond the signal. So
    // every train route ending there keeps it, as TKresyDrog::Zachowaj keeps
    // it, its flank taken as it lies, until the train has stood or gone.
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[a];
        if (d.Manewrowa || AlternatywaWUzyciu(static_cast<int>(a))) continue;
        // The branch its points give; a train route has one.
        const int b = std::max(0, GalazDrogi(static_cast<int>(a)));
        const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(b)];
        if (g.SygnalKonca < 0 || SygnalOtwierany(g.SygnalKonca)) continue;
        if (std::all_of(g.Koniec.begin(), g.Koniec.end(), [&](int c) { return SRK1.ItWolny(c); })) continue;
        // The train in the end circuit, or coming into it: from its last
        // axle the signal is no further than its own length and that
        // circuit's, with a margin, whatever its speed.
        if (!PociagKuSygnalowi(g.SygnalKonca, g.DlugoscCelu + ZapasKonca)) continue;
        TKres& k = kresy_.Daj(static_cast<int>(a));
        k = {};
        k.zachowana = true;
        k.galaz = b;
        k.bok = WyznaczBok(static_cast<int>(a), true, b);
    }
}

}  // namespace nemb
