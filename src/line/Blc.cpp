/*
 * Runs a line block between two ends as relays held in floats that rest at 0 or 1 and carry a
 * falling or rising mark while they travel. The commands check their conditions and only start a
 * movement; Krok then carries it on by the time elapsed, works the counters and reports changes to
 * the callbacks. The ends are coupled: locking Po at one starts Ko rising at the other, locking
 * that Ko brings Po back, and Poz passes from end to end.
 */
#include "line/Blc.h"

namespace nemb {


// ---- End 1 ----

void TBLC::BlokujPo1() {
    if (Po1 != 1.0f || Poz1 != 1.0f || Pwl1 == 0 || Pml1) return;
    if (przekaznik::Odpowiedz(OnSprSzWyj1, false)) return;
    // NadajPoz1 fills Pwl1 too, so a nonzero Pwl1 alone does not permit this; TPoz1 shows that a
    // permission is still being given.
    if (TPoz1 != 0 || !Zasil1 || !Sprawna) return;
    // Both movements draw on Zasil1, so losing that supply halts the pair together.
    Po1 = przekaznik::Opadanie;
    Ko2 = przekaznik::Wznoszenie;
}

void TBLC::NadajPoz1() {
    if (Poz1 != 1.0f || Po1 != 1.0f || Pwl1 != 0) return;
    TPoz1 = CzasPozwolenia;
    Pwl1 = PwlPelny;
}

// Samples the condition at the moment of pressing; BlokujKo1 accepts the stored answer in place of
// Skp1, so this has to come first.
void TBLC::WcisnijKo1() {
    dSkpZad1 = true;
    dSkpOk1 = przekaznik::Odpowiedz(OnSprdSKP1, true);
}

bool TBLC::BlokujKo1() {
    // The callbacks are tested for being set before they are called; a missing one refuses the
    // locking, except OnSprdSKP1, whose absence waives the Skp1 condition.
    const bool wynik = OnSprKc1 && OnSprS1 && OnSprSz1 && Ko1 == 1.0f && Z1 && (Skp1 || dSkpOk1 || !OnSprdSKP1) &&
                       OnSprKc1() && !OnSprS1() && !OnSprSz1() && Zasil1 && Sprawna;
    if (wynik) {
        Ko1 = przekaznik::Opadanie;
        Po2 = przekaznik::Wznoszenie;
    }
    // Cleared on refusal as well, so one press serves one attempt.
    dSkpOk1 = false;
    dSkpZad1 = false;
    return wynik;
}

void TBLC::KasujPwl1() {
    if (Poz1 == 1.0f) Pwl1 = 0;
}

void TBLC::ZajecieOdcinka1() { przekaznik::Zajecie(OnSprKc1, OnSprKpz1, dKo1, Poz1, W1); }

// ---- End 2 ----

void TBLC::BlokujPo2() {
    if (Po2 != 1.0f || Poz2 != 1.0f || Pwl2 == 0 || Pml2) return;
    if (przekaznik::Odpowiedz(OnSprSzWyj2, false)) return;
    if (TPoz2 != 0 || !Zasil2 || !Sprawna) return;
    Po2 = przekaznik::Opadanie;
    Ko1 = przekaznik::Wznoszenie;
}

void TBLC::NadajPoz2() {
    if (Poz2 != 1.0f || Po2 != 1.0f || Pwl2 != 0) return;
    TPoz2 = CzasPozwolenia;
    Pwl2 = PwlPelny;
}

bool TBLC::BlokujKo2() {
    const bool wynik = OnSprKc2 && OnSprS2 && OnSprSz2 && Ko2 == 1.0f && Z2 && (Skp2 || dSkpOk2 || !OnSprdSKP2) &&
                       OnSprKc2() && !OnSprS2() && !OnSprSz2() && Zasil2 && Sprawna;
    if (wynik) {
        Ko2 = przekaznik::Opadanie;
        Po1 = przekaznik::Wznoszenie;
    }
    dSkpOk2 = false;
    dSkpZad2 = false;
    return wynik;
}

void TBLC::KasujPwl2() {
    if (Poz2 == 1.0f) Pwl2 = 0;
}

void TBLC::ZajecieOdcinka2() { przekaznik::Zajecie(OnSprKc2, OnSprKpz2, dKo2, Poz2, W2); }

// ---- Faults ----

void TBLC::Resetuj() {
    // The rest position: both Po up, both Ko down, Poz at end 1. Emptying Stan1 makes the next
    // Krok count as the first, which moves Poz to end 2 if Odwr is set.
    Sprawna = true;
    Po1 = Poz1 = Po2 = 1.0f;
    Ko1 = Ko2 = Poz2 = 0.0f;
    Pwl1 = Pwl2 = TPoz1 = TPoz2 = 0;
    Pml1 = Pml2 = W1 = Z1 = Skp1 = dKo1 = W2 = Z2 = Skp2 = dKo2 = false;
    Stan1.clear();
    Stan2.clear();
}

// ---- The step ----

void TBLC::krokPrzekaznikow(int dt) {
    if (!Sprawna) return;
    using namespace przekaznik;
    // The share of travel for this step: dt 100 with TBlok 5 gives 0.02.
    const double k = dt / (1000.0 * TBlok);
    if (Zasil2 && Podnies(Po1, k)) ruchPo1Ko2_ = true;
    if (Zasil1 && Opusc(Po1, k)) ruchPo1Ko2_ = true;
    if (Zasil2 && Podnies(Poz1, k)) ruchPoz_ = true;
    if (Zasil1 && Opusc(Poz1, k)) {
        ruchPoz_ = true;
        // Poz2 starts only once Poz1 is fully down, and moves within this same step because its
        // raising comes later; in the other direction Poz1 waits for the next step.
        if (Poz1 == 0.0f) Poz2 = Wznoszenie;
    }
    if (Zasil2 && Podnies(Ko1, k)) ruchKo1Po2_ = true;
    if (Zasil1 && Opusc(Ko1, k)) ruchKo1Po2_ = true;
    if (Zasil1 && Podnies(Po2, k)) ruchKo1Po2_ = true;
    if (Zasil2 && Opusc(Po2, k)) ruchKo1Po2_ = true;
    if (Zasil1 && Podnies(Poz2, k)) ruchPoz_ = true;
    if (Zasil2 && Opusc(Poz2, k)) {
        ruchPoz_ = true;
        if (Poz2 == 0.0f) Poz1 = Wznoszenie;
    }
    if (Zasil1 && Podnies(Ko2, k)) ruchPo1Ko2_ = true;
    if (Zasil2 && Opusc(Ko2, k)) ruchPo1Ko2_ = true;
}

bool TBLC::pradZKonca1() const {
    return Zasil1 && Sprawna &&
           (Po1 < 0.0f || Poz1 < 0.0f || Ko1 < 0.0f || przekaznik::Rosnie(Po2) || przekaznik::Rosnie(Poz2) ||
            przekaznik::Rosnie(Ko2));
}

bool TBLC::pradZKonca2() const {
    return Zasil2 && Sprawna &&
           (Po2 < 0.0f || Poz2 < 0.0f || Ko2 < 0.0f || przekaznik::Rosnie(Po1) || przekaznik::Rosnie(Poz1) ||
            przekaznik::Rosnie(Ko1));
}

// A relay in motion already counts as off its rest position, since the comparisons are with the
// exact end values.
TKontrolaBlokady TBLC::Kontrola1() const {
    return {Po1 != 1.0f, Poz1 != 1.0f, Ko1 != 0.0f, Pwl1 == PwlPelny, Z1,         dKo1,
            Skp1,        pradZKonca1(), ruchPo1Ko2_, ruchPoz_,         ruchKo1Po2_};
}

// The Po and Ko movement flags change places here, because Po2 travels with Ko1.
TKontrolaBlokady TBLC::Kontrola2() const {
    return {Po2 != 1.0f, Poz2 != 1.0f, Ko2 != 0.0f, Pwl2 == PwlPelny, Z2,         dKo2,
            Skp2,        pradZKonca2(), ruchKo1Po2_, ruchPoz_,         ruchPo1Ko2_};
}

void TBLC::Krok(int dt) {
    // The first step puts the permission where the track's traffic starts.
    if (Stan1.empty() && Odwr) {
        Poz1 = 0.0f;
        Poz2 = 1.0f;
    }
    ruchPo1Ko2_ = ruchKo1Po2_ = ruchPoz_ = false;

    // Has to precede the relay step, which could bring a falling Ko1 to 0 and so hide its negative
    // mark.
    if (Ko1 < 0.0f || (Poz1 != 0.0f && Z1)) dKo1 = Skp1 = Z1 = W1 = false;
    if (Ko2 < 0.0f || (Poz2 != 0.0f && Z2)) dKo2 = Skp2 = Z2 = W2 = false;

    krokPrzekaznikow(dt);

    przekaznik::OdliczPozwolenie(TPoz1, Poz1, dt);
    przekaznik::OdliczPozwolenie(TPoz2, Poz2, dt);

    przekaznik::Licz(Pwl1, dt);
    przekaznik::Licz(Pwl2, dt);

    // Pwl1 is kept while Trzym1 holds it or TPoz1 runs, so a permission just given is not cut
    // short.
    if ((Po1 == 0.0f || (Poz1 == 0.0f && Poz2 == 1.0f)) && !Trzym1 && Pwl1 > 0 && TPoz1 == 0) Pwl1 = 0;
    if ((Po2 == 0.0f || (Poz2 == 0.0f && Poz1 == 1.0f)) && !Trzym2 && Pwl2 > 0 && TPoz2 == 0) Pwl2 = 0;

    ZglosObwS(OnZmObwS, {MoznaWyprawic1(), BrakWjazdu1(), MoznaWyprawic2(), BrakWjazdu2()}, ObwS, Stan1.empty());

    // Built after the route evaluation has answered, from the fields as they then are.
    const TKontrolaBlokady k1 = Kontrola1();
    const TKontrolaBlokady k2 = Kontrola2();
    // Both ends are compared before either callback runs, so OnKontrola1 cannot change what end 2
    // reports in this step.
    const bool zmiana1 = ZmienStanKontroli(Stan1, k1, false);
    const bool zmiana2 = ZmienStanKontroli(Stan2, k2, false);
    if (zmiana1 && OnKontrola1) OnKontrola1(k1);
    if (zmiana2 && OnKontrola2) OnKontrola2(k2);
}

// ---- State block ----

namespace {

// Writing and reading share this one list, so its order is the format of the saved block. Stan1
// belongs in it: restored empty, it would make Krok apply Odwr again.
template <class A, class S>
void polaBLC(A& a, S& s) {
    a.czas(s.TBlok);
    a.flaga(s.Odwr);
    a.flaga(s.Sprawna);
    a.przekaznik(s.Po1);
    a.przekaznik(s.Poz1);
    a.slowo(s.TPoz1, CzasPozwolenia);
    a.przekaznik(s.Ko1);
    a.przekaznik(s.Po2);
    a.przekaznik(s.Poz2);
    a.slowo(s.TPoz2, CzasPozwolenia);
    a.przekaznik(s.Ko2);
    PolaKoncow(a, s);
    for (auto& b : s.ObwS) a.flaga(b);
    a.tekst(s.Stan1);
    a.tekst(s.Stan2);
}

}  // namespace

void TBLC::ZapiszStan(ByteWriter& out) const {
    PisarzBlokady p(out);
    polaBLC(p, static_cast<const TStanBLC&>(*this));
}

bool TBLC::WczytajStan(ByteReader& in, std::string* powod) {
    return WczytajBlok(static_cast<TStanBLC&>(*this), in, powod,
                       [](CzytnikBlokady& c, TStanBLC& s) { polaBLC(c, s); });
}

void TBLC::Rysuj(TPlotnoBlokady& p, const std::string& koniec1, const std::string& koniec2,
                 const std::string& tytul) const {
    using namespace rysunek;
    Naglowek(p, koniec1, tytul, koniec2, 100, 195);
    Przekazniki(p, {{Po1, 10, "Po", 10},
                    {Poz1, 35, "Poz", 33},
                    {Ko1, 60, "Ko", 60},
                    {Po2, 125, "Po", 125},
                    {Poz2, 150, "Poz", 148},
                    {Ko2, 175, "Ko", 175}});
    // Pwl is passed inverted, true at zero. End 2 repeats end 1 shifted by 115: 10 becomes 125, 50
    // becomes 165.
    Lampki(p, {{"Pml", 10, 70, Pml1},
               {"Pwl", 50, 70, Pwl1 == 0},
               {"dKo", 10, 85, dKo1},
               {"W", 40, 85, W1},
               {"Z", 60, 85, Z1},
               {"Pml", 125, 70, Pml2},
               {"Pwl", 165, 70, Pwl2 == 0},
               {"dKo", 125, 85, dKo2},
               {"W", 155, 85, W2},
               {"Z", 175, 85, Z2}});
}

}  // namespace nemb
