#include "line/EapOds.h"

#include <algorithm>

#include "line/Przekazniki.h"

namespace nemb {

namespace {

constexpr std::int32_t PwlTrzymany = TEapOds::PwlTrzymany;

// A timer counts down; true on the step it reaches 0.
bool Odlicz(std::int32_t& t, int dt) {
    if (t <= 0) return false;
    t = std::max(0, t - dt);
    return t == 0;
}

// A release run; the side that gave it hears a pulse when the run passes
// the bell's mark. True on the step the run arrives.
bool Bieg(std::int32_t& zp, std::int32_t& dzw, int dt) {
    const std::int32_t przed = zp;
    const bool koniec = Odlicz(zp, dt);
    if (przed > TEapOds::ProgDzwonka && zp <= TEapOds::ProgDzwonka) dzw = TEapOds::CzasDzwonka;
    return koniec;
}

// One section given to a direction: its receiving side waits for the
// train, its sending side holds an unused permission.
void Nadaj(bool& przyj, bool& lzs, std::int32_t& pwl, bool& op) {
    przyj = lzs = true;
    pwl = PwlTrzymany;
    op = true;
}

// A receiving side whose sender has cleared and given back its signal (or
// whose section failed) no longer waits for the permission to be used.
void Odbior(bool przyj, bool sprawna, bool sem, bool& lzs, std::int32_t& pwlNadawcy) {
    if (!przyj || (sprawna && (sem || pwlNadawcy == PwlTrzymany))) return;
    lzs = false;
    if (pwlNadawcy == PwlTrzymany) pwlNadawcy = TEapOds::PwlSygnal;
}

bool MoznaNadac(bool op, std::int32_t pwl, bool sem) { return op && (pwl == PwlTrzymany || sem); }

// The sending signal cleared: a held permission starts to run out.
void UstawSem(bool b, bool op, std::int32_t& pwl, bool& sem) {
    if (b && op && pwl == PwlTrzymany) pwl = TEapOds::PwlSygnal;
    sem = b;
}

// A train passes the receiving side's signal: it counts when the signal
// showed proceed or the emergency enable was given; the enable is used up
// either way, and unassigned queries record nothing.
void Zajecie(const TOnSprEap& stoj, const TOnSprEap& wolna, bool& dKo, bool przyj, bool& w) {
    if (stoj && wolna && ((!stoj() && wolna()) || dKo) && przyj) w = true;
    dKo = false;
}

void Zwolnienie(bool w, bool& z) {
    if (w) z = true;
}

bool WcisnijWbl(bool przyj, bool op, bool sprawna, bool wblOdst, bool odw, bool& wbl, bool opDalej,
                std::int32_t& pozOdst) {
    if (przyj || op || (sprawna && wblOdst) || odw || wbl) return false;
    wbl = true;
    // The post still holds the direction beyond it: it grants the section itself.
    if (opDalej && sprawna) pozOdst = TEapOds::CzasPozwolenia;
    return sprawna;
}

// Withdraws a request, cancels a permission not yet used, or answers the
// post's cancellation with a release.
bool WyciagnijWbl(bool przyj, bool& op, bool& wbl, std::int32_t pwl, bool& odw, bool& zwbl, bool sprawna,
                  bool odwOdst) {
    bool zadzialalo = false;
    if (!przyj && !op) {
        wbl = false;
        zadzialalo = true;
    }
    if (op && pwl == PwlTrzymany && !odw) {
        odw = true;
        op = false;
        zadzialalo = true;
    }
    if (przyj && sprawna && odwOdst) odw = zwbl = true;
    return zadzialalo && sprawna;
}

// The end block of a station end: the train is in complete, the keeper has
// confirmed it, the entry signal is back at stop with no route and no
// substitute signal at it.
bool BlokujKo(const TOnSprEap& dSkp, const TOnSprEap& kc, const TOnSprEap& s, const TOnSprEap& sz, bool przyj, bool z,
              bool skp, bool& zwbl) {
    const bool dozorca = przekaznik::Odpowiedz(dSkp, true);
    if (!kc || !s || !sz || !przyj || !z || !(skp || dozorca)) return false;
    if (!kc() || s() || sz()) return false;
    zwbl = true;
    return true;
}

bool BlokujKoOdst(const TOnSprEap& kc, bool przyj, bool z, bool sem, bool& zwbl) {
    if (!kc || !przyj || !z) return false;
    if (!kc() || sem) return false;
    zwbl = true;
    return true;
}

// The post confirms an end's cancellation and cancels its own permission
// beyond it when that was not used either.
bool OWblOdst(bool przyj, bool sprawna, bool odwKonca, bool& odw, bool& zwbl, bool& opDalej, std::int32_t pwlDalej,
              bool& odwDalej) {
    if (!przyj || !sprawna || !odwKonca) return false;
    odw = zwbl = true;
    if (!opDalej || pwlDalej != PwlTrzymany || odwDalej) return false;
    odwDalej = true;
    opDalej = false;
    return sprawna;
}

void DoraznePoKo(bool opDalej, std::int32_t& pwlDalej, bool z, bool przyj, bool w, bool& dKo) {
    if (opDalej && pwlDalej == PwlTrzymany) pwlDalej = 0;
    if (!z && przyj && !w) dKo = true;
}

// What an end or a side of the post shows, from its own fields and its
// partner's (the other end of the same section).
struct TStrona {
    bool sprawna;
    bool przyj, lzs, zwbl, pwy, wbl, odw, op;
    bool sem;                  // its own sending signal
    std::int32_t pwl;
    std::int32_t zpTu, zpTam;  // release runs arriving here / given from here
    std::int32_t dzw;
    bool z, dko, skp, poz;
    bool wblPartnera, odwPartnera;
    bool prosba;  // an end's bell: the post passes the other end's request on
};

TKontrolaEap Pokaz(const TStrona& s) {
    TKontrolaEap k;
    const bool odwolal = s.sprawna && s.odwPartnera;
    const bool prosi = s.sprawna && s.wblPartnera;
    k.przb = (s.przyj && (s.lzs || s.zwbl || odwolal) && !s.pwy) || prosi;
    k.przc = s.przyj && (!s.lzs || s.pwy) && !s.zwbl;
    k.przp = s.zwbl || odwolal || (s.pwy && s.lzs) || prosi;
    k.pwl = s.op && s.pwl == 0 && s.zpTu == 0;
    k.odjb = s.wbl || ((s.op || (s.odw && !s.przyj)) && (s.pwl > 0 || s.sem || s.zpTu > 0));
    k.odjc = s.op && s.pwl == 0 && !s.sem && s.zpTu == 0;
    k.odjp = s.wbl || s.odw || s.zpTu > 0;
    k.wbl = s.wbl;
    k.owbl = s.odw;
    k.poz = s.poz;
    k.ko = s.z && s.zpTam == 0;
    k.dko = s.dko;
    k.skp = s.skp && s.zpTam == 0;
    k.dzw = s.prosba || (odwolal && !s.odw) || s.zpTu > 0 || s.dzw > 0;
    return k;
}

}  // namespace

std::string TKontrolaEap::Tekst(bool nowyWbl) const {
    char t[DlugoscTekstuKontroli];
    return std::string(t, ZapiszTekst(t, nowyWbl));
}

std::size_t TKontrolaEap::ZapiszTekst(char* t, bool nowyWbl) const {
    std::size_t n = 0;
    for (bool b : {przb, przc, przp, pwl, odjb, odjc, odjp, wbl, nowyWbl, owbl, poz, ko, dko, skp, dzw}) {
        if (b) {
            t[n++] = '-';
            t[n++] = '1';
        } else {
            t[n++] = '0';
        }
    }
    return n;
}

// ---- End 1 ----

bool TEapOds::WcisnijWbl1() { return WcisnijWbl(Przyj1, Op1, Sprawna1, WblP, Odw1, Wbl1, OpN, PozOdst1); }

bool TEapOds::WyciagnijWbl1() { return WyciagnijWbl(Przyj1, Op1, Wbl1, Pwl1, Odw1, Zwbl1, Sprawna1, OdwP); }

void TEapOds::NadajPoz1() {
    if (Sprawna1 && Sprawna2 && Wbl2 && !Wbl1 && Poz1 == 0) Poz1 = CzasPozwolenia;
}

bool TEapOds::BlokujKo1() { return BlokujKo(OnSprdSKP1, OnSprKc1, OnSprS1, OnSprSz1, Przyj1, Z1, Skp1, Zwbl1); }

void TEapOds::WyciagnijDPo1() {
    if (Op1 && Pwl1 == PwlTrzymany) Pwl1 = 0;
}

void TEapOds::WyciagnijDKo1() {
    if (!Z1 && Przyj1 && !W1) dKo1 = true;
}

void TEapOds::PotwierdzSkp1() {
    if (W1) Skp1 = true;
}

void TEapOds::UstawSem1(bool b) { UstawSem(b, Op1, Pwl1, Pml1); }

void TEapOds::ZajecieOdcinka1() { Zajecie(OnSprKc1, OnSprKpz1, dKo1, Przyj1, W1); }

void TEapOds::ZwolnienieOdcinka1() { Zwolnienie(W1, Z1); }

bool TEapOds::MoznaWyprawic1() const { return MoznaNadac(Op1, Pwl1, Pml1); }

bool TEapOds::SprSZOdst() const { return (Op1 && Pwl1 < PwlTrzymany) || (Przyj1 && !Lzs1); }

// ---- End 2 ----

bool TEapOds::WcisnijWbl2() { return WcisnijWbl(Przyj2, Op2, Sprawna2, WblN, Odw2, Wbl2, OpP, PozOdst2); }

bool TEapOds::WyciagnijWbl2() { return WyciagnijWbl(Przyj2, Op2, Wbl2, Pwl2, Odw2, Zwbl2, Sprawna2, OdwN); }

void TEapOds::NadajPoz2() {
    if (Sprawna2 && Sprawna1 && Wbl1 && !Wbl2 && Poz2 == 0) Poz2 = CzasPozwolenia;
}

bool TEapOds::BlokujKo2() { return BlokujKo(OnSprdSKP2, OnSprKc2, OnSprS2, OnSprSz2, Przyj2, Z2, Skp2, Zwbl2); }

void TEapOds::UstawSem2(bool b) { UstawSem(b, Op2, Pwl2, Pml2); }

void TEapOds::ZajecieOdcinka2() { Zajecie(OnSprKc2, OnSprKpz2, dKo2, Przyj2, W2); }

void TEapOds::ZwolnienieOdcinka2() { Zwolnienie(W2, Z2); }

bool TEapOds::MoznaWyprawic2() const { return MoznaNadac(Op2, Pwl2, Pml2); }

bool TEapOds::SprSZ2() const { return (Op2 && Pwl2 < PwlTrzymany) || (Przyj2 && !Lzs2); }

// ---- The post ----

bool TEapOds::OWblOdstP() { return OWblOdst(PrzyjP, Sprawna1, Odw1, OdwP, ZwblP, OpN, PwlN, OdwN); }

bool TEapOds::OWblOdstN() { return OWblOdst(PrzyjN, Sprawna2, Odw2, OdwN, ZwblN, OpP, PwlP, OdwP); }

bool TEapOds::BlokujKoOdstP() { return BlokujKoOdst(OnSprKc3, PrzyjP, ZP, SP, ZwblP); }

bool TEapOds::BlokujKoOdstN() { return BlokujKoOdst(OnSprKc4, PrzyjN, ZN, SN, ZwblN); }

void TEapOds::DoraznePoKoOdstP() { DoraznePoKo(OpN, PwlN, ZP, PrzyjP, WP, dKoP); }

void TEapOds::DoraznePoKoOdstN() { DoraznePoKo(OpP, PwlP, ZN, PrzyjN, WN, dKoN); }

void TEapOds::UstawSemOdstP(bool b) { UstawSem(b, OpN, PwlN, SP); }

void TEapOds::UstawSemOdstN(bool b) { UstawSem(b, OpP, PwlP, SN); }

void TEapOds::ZajecieOdcinkaOdstP() { Zajecie(OnSprKc3, OnSprKz3, dKoP, PrzyjP, WP); }

void TEapOds::ZajecieOdcinkaOdstN() { Zajecie(OnSprKc4, OnSprKz4, dKoN, PrzyjN, WN); }

void TEapOds::ZwolnienieOdcinkaOdstP() { Zwolnienie(WP, ZP); }

void TEapOds::ZwolnienieOdcinkaOdstN() { Zwolnienie(WN, ZN); }

bool TEapOds::SprMPOdstP() const { return !WP && MoznaNadac(OpN, PwlN, SP); }

bool TEapOds::SprMPOdstN() const { return !WN && MoznaNadac(OpP, PwlP, SN); }

// ---- Indications ----

TKontrolaEap TEapOds::Kontrola1(bool nowyWblP) const {
    return Pokaz({Sprawna1, Przyj1, Lzs1, Zwbl1, pWy1, Wbl1, Odw1, Op1, Pml1, Pwl1, Zp1, ZpP, Dzw1, Z1, dKo1, Skp1,
                  Poz1 > 0, WblP, OdwP, Sprawna1 && WblP && nowyWblP && Poz1 == 0});
}

TKontrolaEap TEapOds::Kontrola2(bool nowyWblN) const {
    return Pokaz({Sprawna2, Przyj2, Lzs2, Zwbl2, pWy2, Wbl2, Odw2, Op2, Pml2, Pwl2, Zp2, ZpN, Dzw2, Z2, dKo2, Skp2,
                  Poz2 > 0, WblN, OdwN, Sprawna2 && WblN && nowyWblN && Poz2 == 0});
}

TKontrolaEap TEapOds::Kontrola3() const {
    return Pokaz({Sprawna1, PrzyjP, LzsP, ZwblP, pWyP, WblP, OdwP, OpP, SN, PwlP, ZpP, Zp1, Dzw1, ZP, dKoP, false,
                  Poz2 > 0, Wbl1, Odw1, false});
}

TKontrolaEap TEapOds::Kontrola4() const {
    return Pokaz({Sprawna2, PrzyjN, LzsN, ZwblN, pWyN, WblN, OdwN, OpN, SP, PwlN, ZpN, Zp2, Dzw2, ZN, dKoN, false,
                  Poz1 > 0, Wbl2, Odw2, false});
}

// ---- The step ----

void TEapOds::Krok(int dt) {
    // The ends' requests as they will stand after this step.
    bool a = Wbl1, b = Wbl2;

    // Releases start their runs towards the other end of their section.
    if (Zwbl1 && Sprawna1 && ZpP == 0) ZpP = CzasZwolnienia;
    if (ZwblP && Sprawna1 && Zp1 == 0) Zp1 = CzasZwolnienia;
    if (Zwbl2 && Sprawna2 && ZpN == 0) ZpN = CzasZwolnienia;
    if (ZwblN && Sprawna2 && Zp2 == 0) Zp2 = CzasZwolnienia;

    const bool oba = Sprawna1 && Sprawna2;
    // End 1's permission sets direction N through both sections.
    if (Odlicz(Poz1, dt) && oba && WblP && Wbl2 && !Wbl1 && !WblN) {
        Nadaj(Przyj1, Lzs1, PwlP, OpP);
        Nadaj(PrzyjN, LzsN, Pwl2, Op2);
        b = false;
    }
    // End 2's permission sets direction P.
    if (Odlicz(Poz2, dt) && oba && WblN && Wbl1 && !Wbl2 && !WblP) {
        Nadaj(Przyj2, Lzs2, PwlN, OpN);
        Nadaj(PrzyjP, LzsP, Pwl1, Op1);
        a = false;
    }
    // The post gives a section to a following train in the direction it holds.
    if (Odlicz(PozOdst1, dt) && OpN && Sprawna1 && Wbl1 && !WblP) {
        Nadaj(PrzyjP, LzsP, Pwl1, Op1);
        a = false;
    }
    if (Odlicz(PozOdst2, dt) && OpP && Sprawna2 && Wbl2 && !WblN) {
        Nadaj(PrzyjN, LzsN, Pwl2, Op2);
        b = false;
    }

    // Section A free after a train from end 1 to the post.
    if (Bieg(Zp1, Dzw1, dt)) {
        Op1 = PrzyjP = dKoP = ZwblP = ZP = WP = LzsP = Odw1 = OdwP = false;
        Pwl1 = 0;
    }
    // Section B free after a train from end 2 to the post.
    if (Bieg(Zp2, Dzw2, dt)) {
        Op2 = PrzyjN = dKoN = ZwblN = ZN = WN = LzsN = Odw2 = OdwN = false;
        Pwl2 = 0;
    }
    // Section A free after a train from the post to end 1: the post keeps
    // sending into it while direction N still holds beyond it.
    if (Bieg(ZpP, Dzw1, dt)) {
        const bool k = (PrzyjN || PozOdst2 > 0) && !OdwP;
        OpP = Przyj1 = Lzs1 = k;
        PwlP = k ? PwlTrzymany : 0;
        dKo1 = Skp1 = Zwbl1 = Z1 = W1 = OdwP = Odw1 = false;
    }
    if (Bieg(ZpN, Dzw2, dt)) {
        const bool k = (PrzyjP || PozOdst1 > 0) && !OdwN;
        OpN = Przyj2 = Lzs2 = k;
        PwlN = k ? PwlTrzymany : 0;
        dKo2 = Skp2 = Zwbl2 = Z2 = W2 = OdwN = Odw2 = false;
    }
    Odlicz(Dzw1, dt);
    Odlicz(Dzw2, dt);

    for (std::int32_t* pwl : {&Pwl1, &Pwl2, &PwlP, &PwlN})
        if (*pwl > 0 && *pwl < PwlTrzymany) *pwl = std::max(0, *pwl - dt);

    Odbior(Przyj1, Sprawna1, SN, Lzs1, PwlP);
    Odbior(PrzyjP, Sprawna1, Pml1, LzsP, Pwl1);
    Odbior(Przyj2, Sprawna2, SP, Lzs2, PwlN);
    Odbior(PrzyjN, Sprawna2, Pml2, LzsN, Pwl2);

    pWy1 = Przyj1 && Sprawna1 && SN;
    pWyP = PrzyjP && Sprawna1 && Pml1;
    pWy2 = Przyj2 && Sprawna2 && SP;
    pWyN = PrzyjN && Sprawna2 && Pml2;

    // The post passes each end's request on towards the other end.
    const bool c = Sprawna1 && Wbl1 && !OpN && !PrzyjN && !OdwN;
    const bool d = Sprawna2 && Wbl2 && !OpP && !PrzyjP && !OdwP;

    ZglosObwS(OnZmObwS,
              {MoznaWyprawic1(), BrakWjazdu1(), MoznaWyprawic2(), BrakWjazdu2(), SprMPOdstP(), SprMPOdstN()}, ObwS,
              Stan1.empty());

    const TKontrolaEap k[4] = {Kontrola1(d), Kontrola2(c), Kontrola3(), Kontrola4()};
    const bool nowe[4] = {a, b, d, c};
    std::string* stany[4] = {&Stan1, &Stan2, &Stan3, &Stan4};
    const TOnKontrolaEap* zdarzenia[4] = {&OnKontrola1, &OnKontrola2, &OnKontrola3, &OnKontrola4};
    for (int i = 0; i < 4; ++i) {
        const bool zmiana = ZmienStanKontroli(*stany[i], k[i], nowe[i]);
        if (zmiana && *zdarzenia[i]) (*zdarzenia[i])(k[i]);
    }

    Wbl1 = a;
    Wbl2 = b;
    WblP = d;
    WblN = c;
}

}  // namespace nemb
