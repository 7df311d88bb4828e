// The answers to the field's point events: detection changes, the coupled
// throw of a unit's second element, overloaded drives, trailing (run-through)
// detection, the drive groups' power and ammeter, and the crossing barriers.
#include <array>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// A point unit as the trailing check sees it: the desk buttons that let it
// be worked while occupied, the lamp that shows it run through and the
// element that carries the run-through mark. In the order of the check.
struct TRozprucieJednostki {
    int Jednostka;                // jz::
    std::array<int, 2> Obwody;    // track circuits; -1 none
    int Przycisk;                 // point button
    int PrzyciskPiz;              // 'piz…' button
    int LampaKr;                  // 'kr…' small lamp
    TElementPola Znakowany;       // marked by
};

inline constexpr std::array<TRozprucieJednostki, 21> RozprucieJednostek{{
    {jz::j1_2, {0, 1}, 136, 42, 104, Zw(0)},
    {jz::j3_wk1, {2, 46}, 139, 43, 111, Zw(2)},
    {jz::j4_5, {7, 8}, 137, 44, 105, Zw(4)},
    {jz::j6_7, {9, 10}, 138, 45, 106, Zw(5)},
    {jz::j51, {14, -1}, 140, 46, 107, Zw(12)},
    {jz::j8_9cd, {11, 12}, 109, 47, 108, Zw(7)},
    {jz::j9ab, {12, -1}, 141, 48, 109, Zw(8)},
    {jz::j10, {18, -1}, 9, 49, 110, Zw(13)},
    {jz::j11_wk2, {3, -1}, 10, 50, 112, Zw(14)},
    {jz::j21_wk11, {31, -1}, 154, 67, 118, Zw(43)},
    {jz::j22ab_26cd, {27, 32}, 160, 71, 120, Zw(20)},
    {jz::j22cd, {27, -1}, 156, 69, 119, Zw(21)},
    {jz::j23ab_24, {35, 33}, 159, 73, 121, Zw(29)},
    {jz::j23cd, {35, -1}, 158, 75, 122, Zw(30)},
    {jz::j25_wk12, {34, -1}, 155, 77, 123, Zw(42)},
    {jz::j26ab_27cd, {32, 30}, 161, 79, 124, Zw(24)},
    {jz::j27ab_29cd, {30, 29}, 162, 81, 125, Zw(33)},
    {jz::j28ab_30, {38, 37}, 164, 83, 126, Zw(38)},
    {jz::j28cd, {38, -1}, 157, 85, 127, Zw(39)},
    {jz::j29ab, {29, -1}, 163, 87, 128, Zw(44)},
    {jz::jwk13, {38, -1}, 177, 89, 129, Wk(0)},
}};

// The coupled throw: when the leading element reaches the end named, the
// follower is thrown to the same end. A switch-and-derailer unit moves
// towards plus switch first and towards minus derailer first.
struct TSprzezenie {
    TElementPola Wiodacy;
    bool NaPlus, NaMinus;  // the ends after which the follower is thrown
    TElementPola Nastepny;
};

inline constexpr std::array<TSprzezenie, 16> Sprzezenia{{
    {Zw(0), true, true, Zw(1)},
    {Zw(2), true, true, Zw(49)},
    {Zw(4), true, true, Zw(3)},
    {Zw(5), true, true, Zw(6)},
    {Zw(7), true, true, Zw(9)},
    {Zw(20), true, true, Zw(25)},
    {Zw(29), true, true, Zw(28)},
    {Zw(24), true, true, Zw(34)},
    {Zw(33), true, true, Zw(45)},
    {Zw(38), true, true, Zw(37)},
    {Zw(14), true, false, Wk(1)},
    {Zw(43), true, false, Wk(2)},
    {Zw(42), true, false, Wk(3)},
    {Wk(1), false, true, Zw(14)},
    {Wk(2), false, true, Zw(43)},
    {Wk(3), false, true, Zw(42)},
}};

// Drives switched off together when either of them overloads.
inline constexpr std::array<std::array<TElementPola, 2>, 13> PartnerzyPrzeciazenia{{
    {Zw(0), Zw(1)},
    {Zw(2), Zw(49)},
    {Zw(3), Zw(4)},
    {Zw(5), Zw(6)},
    {Zw(7), Zw(9)},
    {Zw(20), Zw(25)},
    {Zw(28), Zw(29)},
    {Zw(24), Zw(34)},
    {Zw(33), Zw(45)},
    {Zw(37), Zw(38)},
    {Zw(14), Wk(1)},
    {Zw(43), Wk(2)},
    {Zw(42), Wk(3)},
}};

constexpr int LampaOng1 = 162;     // drive groups switched off
constexpr int WskaznikAmper = 1;   // gauge 'A'
constexpr float PradPelnejSkali = 50.0f;
// The barriers of the station's crossing (the SKP post's N1..N4).
constexpr std::array<int, 4> RogatkiStacji{2, 3, 4, 5};

// Fault chances of the point drives, per detection change.
constexpr float SzansaUsterkiNapedu = 0.00025f;
constexpr float SzansaUsterkiZwrotnicy = 0.000125f;
// An axle's chance to run the points through is v / this.
constexpr float DzielnikRozprucia = 16000000.0f;

bool Rowne(const TElementPola& a, const TElementPola& b) { return a.rodzaj == b.rodzaj && a.n == b.n; }
bool JestZwrotnica(const TElementPola& e) { return e.rodzaj == TElementPola::Zwrotnica; }

bool WPlusie(const TSRK& s, const TElementPola& e) { return JestZwrotnica(e) ? s.ZwWPlus(e.n) : s.WkWPlus(e.n); }
bool WMinusie(const TSRK& s, const TElementPola& e) { return JestZwrotnica(e) ? s.ZwWMinus(e.n) : s.WkWMinus(e.n); }
bool Sterowany(const TSRK& s, const TElementPola& e) {
    return JestZwrotnica(e) ? s.ZwSterowana(e.n) : s.WkSterowana(e.n);
}
bool Korbowany(const TSRK& s, const TElementPola& e) {
    return JestZwrotnica(e) ? s.ZwKorbowana(e.n) : s.WkKorbowana(e.n);
}
void Przestaw(TSRK& s, const TElementPola& e, bool plus) {
    if (JestZwrotnica(e)) plus ? s.ZwPlus(e.n) : s.ZwMinus(e.n);
    else plus ? s.WkPlus(e.n) : s.WkMinus(e.n);
}
void Zatrzymaj(TSRK& s, const TElementPola& e) { JestZwrotnica(e) ? s.ZwStop(e.n) : s.WkStop(e.n); }

// The follower of a leading element that reached its end under power.
void PrzestawNastepny(TSRK& s, const TElementPola& wiodacy, bool pl, bool mi) {
    for (const TSprzezenie& p : Sprzezenia) {
        if (!Rowne(p.Wiodacy, wiodacy)) continue;
        if (pl && p.NaPlus) Przestaw(s, p.Nastepny, true);
        if (mi && p.NaMinus) Przestaw(s, p.Nastepny, false);
    }
}

// n (a switch) is one of the unit's switches: its run-through needs no test.
bool ZwrotnicaJednostki(const TJednostka& j, int n) {
    for (int i = 0; i < j.Liczba; ++i)
        if (JestZwrotnica(j.Elementy[i]) && j.Elementy[i].n == n) return true;
    return false;
}

}  // namespace

void Zaleznosci::SRK1KnZw(int n, bool, bool, bool) {
    OdswiezWskazania(false);
    SprawdzPrzebiegi();
    UstawSygnaly();
    PonowTrzymanePrzyciski(-1);
    if (!Uslugi.JestUsterka(1, n)) return;
    if (Uslugi.LosujZdarzenie(SzansaUsterkiNapedu)) {
        SRK1.ZwUszkodzNaped(n);
        Uslugi.OdswiezUsterki();
    } else if (SRK1.ZwRodzajNapedu(n) == 2) {
        if (Uslugi.LosujZdarzenie(SzansaUsterkiZwrotnicy)) {
            SRK1.ZwUszkodz1(n);
            Uslugi.OdswiezUsterki();
        } else if (Uslugi.LosujZdarzenie(SzansaUsterkiZwrotnicy)) {
            SRK1.ZwUszkodz2(n);
            Uslugi.OdswiezUsterki();
        }
    }
}

void Zaleznosci::SRK1KnWk(int n, bool, bool, bool) {
    OdswiezWskazania(false);
    SprawdzPrzebiegi();
    PonowTrzymanePrzyciski(-1);
    if (SRK1.WkRodzajNapedu(n) != 2 || !Uslugi.JestUsterka(2, n)) return;
    if (Uslugi.LosujZdarzenie(SzansaUsterkiZwrotnicy)) {
        SRK1.WkUszkodz1(n);
        Uslugi.OdswiezUsterki();
    } else if (Uslugi.LosujZdarzenie(SzansaUsterkiZwrotnicy)) {
        SRK1.WkUszkodz2(n);
        Uslugi.OdswiezUsterki();
    }
}

void Zaleznosci::SRK1KnZwM(int n, bool pl, bool mi) {
    if (SRK1.ZwSterowana(n)) PrzestawNastepny(SRK1, Zw(n), pl, mi);
    if (!pl && !mi) SprawdzRozprucie(-1);
    if (AlarmyDzwonka[0]) OdswiezWskazania(false);
}

void Zaleznosci::SRK1KnWkM(int n, bool pl, bool mi) {
    if (SRK1.WkSterowana(n) && mi) PrzestawNastepny(SRK1, Wk(n), false, true);
    if (!pl && !mi) SprawdzRozprucie(-1);
    if (AlarmyDzwonka[0]) OdswiezWskazania(false);
}

void Zaleznosci::SRK1PrzecZw(int n) {
    if (SRK1.ZwRodzajNapedu(n) == 2) SRK1.ZwStop(n);
    for (const auto& para : PartnerzyPrzeciazenia) {
        if (Rowne(para[0], Zw(n))) Zatrzymaj(SRK1, para[1]);
        else if (Rowne(para[1], Zw(n))) Zatrzymaj(SRK1, para[0]);
    }
    Uslugi.OdswiezUsterki();
}

void Zaleznosci::SRK1StopZw(int) { OdliczanieRozprucia = 5; }
void Zaleznosci::SRK1StopWk(int) { OdliczanieRozprucia = 5; }

void Zaleznosci::SRK1PrzejZw(int n, float v) {
    if (SRK1.ZwRodzajNapedu(n) == 2 && Uslugi.JestUsterka(1, n) && Uslugi.LosujZdarzenie(v / DzielnikRozprucia))
        SprawdzRozprucie(n);
}

void Zaleznosci::SRK1ZmianaPN(int, int i) {
    // Every drive group moves the same needle.
    Pulpit.UstawWskaznik(WskaznikAmper, static_cast<float>(i) / PradPelnejSkali);
}

void Zaleznosci::SRK1KnRg(int, bool, bool) {
    bool zamkniete = true;
    for (int r : RogatkiStacji) zamkniete = zamkniete && SRK1.RgZamknieta(r);
    RogatkiZamkniete = zamkniete ? 1 : 0;
    PonowTrzymanePrzyciski(-1);
    SprawdzPrzebiegi();
}

void Zaleznosci::PulpitUsterka() { Uslugi.OdswiezUsterki(); }

void Zaleznosci::Button43Click() {
    SRK1.WlaczGrupeNapedow(1);
    SRK1.WlaczGrupeNapedow(2);
    Pulpit.ZgasS(LampaOng1);
}

void Zaleznosci::Button48Click() {
    SRK1.WylaczGrupeNapedow(1);
    SRK1.WylaczGrupeNapedow(2);
    Pulpit.ZapalS(LampaOng1);
}

void Zaleznosci::SprawdzRozprucie(int n) {
    for (const TRozprucieJednostki& r : RozprucieJednostek) {
        const TJednostka& j = Jednostki[r.Jednostka];
        if (!ZwrotnicaJednostki(j, n)) {
            bool wolne = true;
            for (int o : r.Obwody) wolne = wolne && (o < 0 || SRK1.ItWolny(o));
            if (wolne) continue;
            bool plus = true, minus = true, naped = false;
            for (int i = 0; i < j.Liczba; ++i) {
                const TElementPola& e = j.Elementy[i];
                plus = plus && WPlusie(SRK1, e);
                minus = minus && WMinusie(SRK1, e);
                naped = naped || Sterowany(SRK1, e) || Korbowany(SRK1, e);
            }
            if (plus || minus || naped) continue;
            // Worked by its point button on purpose, with 'piz' pulled.
            if ((PrzyciskWcisniety(r.Przycisk) || PrzyciskWyciagniety(r.Przycisk)) &&
                PrzyciskWyciagniety(r.PrzyciskPiz))
                continue;
        }
        if (JestZwrotnica(r.Znakowany)) SRK1.ZwRozpruj(r.Znakowany.n);
        else SRK1.WkRozpruj(r.Znakowany.n);
        AlarmyDzwonka[0] = 1;
        Pulpit.ZapalS(r.LampaKr);
    }
}

}  // namespace nemb
