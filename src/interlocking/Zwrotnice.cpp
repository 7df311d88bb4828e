// The answers to the field's point events: detection changes, the coupled
// throw of a unit's second element, overloaded drives, trailing (run-through)
// detection, the drive groups' power and ammeter, and the crossing barriers.
#include "interlocking/TabliceReakcji.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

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

// One fault draw: on a hit the fault is made and the fault lists follow it.
template <typename F>
bool Usterka(UslugiZaleznosci& u, float p, F uszkodz) {
    if (!u.LosujZdarzenie(p)) return false;
    uszkodz();
    u.OdswiezUsterki();
    return true;
}

// n (a switch) is one of the unit's switches: its run-through needs no test.
bool ZwrotnicaJednostki(const TJednostka& j, int n) {
    for (int i = 0; i < j.Liczba; ++i)
        if (JestZwrotnica(j.Elementy[i]) && j.Elementy[i].n == n) return true;
    return false;
}

}  // namespace

void Zaleznosci::SRK1KnZw(int n, bool, bool, bool) {
    ZmianaZastrzezen();
    OdswiezWskazania(false);
    SprawdzPrzebiegi();
    UstawSygnaly();
    PonowTrzymanePrzyciski(-1);
    if (!Uslugi.JestUsterka(1, n)) return;
    // Each draw is made only when the one before it missed.
    Usterka(Uslugi, SzansaUsterkiNapedu, [&] { SRK1.ZwUszkodzNaped(n); }) ||
        (SRK1.ZwRodzajNapedu(n) == 2 &&
         (Usterka(Uslugi, SzansaUsterkiZwrotnicy, [&] { SRK1.ZwUszkodz1(n); }) ||
          Usterka(Uslugi, SzansaUsterkiZwrotnicy, [&] { SRK1.ZwUszkodz2(n); })));
}

void Zaleznosci::SRK1KnWk(int n, bool, bool, bool) {
    ZmianaZastrzezen();
    OdswiezWskazania(false);
    SprawdzPrzebiegi();
    PonowTrzymanePrzyciski(-1);
    if (SRK1.WkRodzajNapedu(n) != 2 || !Uslugi.JestUsterka(2, n)) return;
    Usterka(Uslugi, SzansaUsterkiZwrotnicy, [&] { SRK1.WkUszkodz1(n); }) ||
        Usterka(Uslugi, SzansaUsterkiZwrotnicy, [&] { SRK1.WkUszkodz2(n); });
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
