/*
 * Works a line split by a post as pairs of relays moving opposite ways: a start block drops the
 * sender's Po and raises the receiver's Ko, and the end block reverses both. Section 1 pairs Po1
 * with Ko3 and Ko1 with Po3, section 2 pairs Po2 with Ko4 and Ko2 with Po4, while Poz1 and Poz2
 * pass the direction through both. The operations check their conditions and mark where a movement
 * starts; Krok then moves the armatures, runs the counters and reports changes. A receiving side
 * needs occupation, release and end block in that order.
 */
#include "line/BlcOds.h"

namespace nemb {

using przekaznik::Odpowiedz;
using przekaznik::Opadanie;
using przekaznik::Rosnie;
using przekaznik::Wznoszenie;

// ---- End 1 ----

void TBLCOds::BlokujPo1() {
    if (Po1 != 1.0f || Poz1 != 1.0f || Pwl1 == 0 || Pml1) return;
    if (Odpowiedz(OnSprSzWyj1, false)) return;
    // NadajPoz1 fills Pwl1 too, with Po1 and Poz1 still up, so without the TPoz1 test a permission
    // being given away would pass here for a departure.
    if (TPoz1 != 0 || !Zasil1 || !Sprawna1) return;
    Po1 = Opadanie;
    Ko3 = Wznoszenie;
}

void TBLCOds::NadajPoz1() {
    // The direction can be given away only with nothing under way in direction P: Po1 and the
    // post's Po4 at rest and both counters at 0. The filled Pwl1 then turns down a second request
    // and, with Pml1 off, makes MoznaWyprawic1 false.
    if (Poz1 != 1.0f || Po1 != 1.0f || Pwl1 != 0 || Po4 != 1.0f || Pwl4 != 0) return;
    TPoz1 = CzasPozwolenia;
    Pwl1 = PwlPelny;
}

void TBLCOds::WcisnijKo1() {
    // The request is kept apart from its answer, so that WyciagnijDSkp1 can supply a confirmation
    // later, but only while a request stands. An unassigned query counts as a yes.
    dSkpZad1 = true;
    dSkpOk1 = Odpowiedz(OnSprdSKP1, true);
}

void TBLCOds::WyciagnijDSkp1() {
    if (dSkpZad1) dSkpOk1 = true;
}

bool TBLCOds::BlokujKo1() {
    // An unassigned OnSprKc1, OnSprS1 or OnSprSz1 refuses the block, while an unassigned
    // OnSprdSKP1 waives the confirmation. Testing them first keeps an empty std::function from
    // being called.
    const bool wynik = OnSprKc1 && OnSprS1 && OnSprSz1 && Ko1 == 1.0f && Z1 && (Skp1 || dSkpOk1 || !OnSprdSKP1) &&
                       OnSprKc1() && !OnSprS1() && !OnSprSz1() && Zasil1 && Sprawna1;
    if (wynik) {
        Ko1 = Opadanie;
        Po3 = Wznoszenie;
        // The train the emergency working let into section 1 has arrived.
        DorOdstN = false;
    }
    // Cleared after a refusal as well: a confirmation serves one attempt, and a new one needs
    // WcisnijKo1 again.
    dSkpOk1 = false;
    dSkpZad1 = false;
    return wynik;
}

void TBLCOds::ZajecieOdcinka1() { przekaznik::Zajecie(OnSprKc1, OnSprKpz1, dKo1, Poz1, W1); }

void TBLCOds::PotwierdzSkp1() {
    if (W1) Skp1 = true;
}

// ---- End 2 ----

void TBLCOds::BlokujPo2() {
    if (Po2 != 1.0f || Poz2 != 1.0f || Pwl2 == 0 || Pml2) return;
    if (Odpowiedz(OnSprSzWyj2, false)) return;
    if (TPoz2 != 0 || !Zasil2 || !Sprawna2) return;
    Po2 = Opadanie;
    Ko4 = Wznoszenie;
}

void TBLCOds::NadajPoz2() {
    // For direction N the section beyond the post is section 1, hence Po3 and Pwl3.
    if (Poz2 != 1.0f || Po2 != 1.0f || Pwl2 != 0 || Po3 != 1.0f || Pwl3 != 0) return;
    TPoz2 = CzasPozwolenia;
    Pwl2 = PwlPelny;
}

bool TBLCOds::BlokujKo2() {
    const bool wynik = OnSprKc2 && OnSprS2 && OnSprSz2 && Ko2 == 1.0f && Z2 && (Skp2 || dSkpOk2 || !OnSprdSKP2) &&
                       OnSprKc2() && !OnSprS2() && !OnSprSz2() && Zasil2 && Sprawna2;
    if (wynik) {
        Ko2 = Opadanie;
        Po4 = Wznoszenie;
        DorOdstP = false;
    }
    dSkpOk2 = false;
    dSkpZad2 = false;
    return wynik;
}

void TBLCOds::ZajecieOdcinka2() { przekaznik::Zajecie(OnSprKc2, OnSprKpz2, dKo2, Poz2, W2); }

// ---- The post ----

void TBLCOds::UstawSemOdstP(bool b) { przekaznik::UstawSem(Pwl4, PmlOdstP, b); }

void TBLCOds::UstawSemOdstN(bool b) { przekaznik::UstawSem(Pwl3, PmlOdstN, b); }

// The post has no permission relay of its own, so the one of the end the train is heading for
// stands in: Poz2 for direction P, Poz1 for N.
void TBLCOds::ZajecieOdcinkaOdstP() { przekaznik::Zajecie(OnSprKc3, OnSprKz3, dKoOdstP, Poz2, WOdstP); }

void TBLCOds::ZajecieOdcinkaOdstN() { przekaznik::Zajecie(OnSprKc4, OnSprKz4, dKoOdstN, Poz1, WOdstN); }

void TBLCOds::ZwolnienieOdcinkaOdstP() {
    // A release without a recorded entry is ignored, and BlokujKoOdstP refuses without ZOdstP.
    if (WOdstP) ZOdstP = true;
}

void TBLCOds::ZwolnienieOdcinkaOdstN() {
    if (WOdstN) ZOdstN = true;
}

// The emergency working ends with its start block: from then on the
// counter returns to rest as after a cleared signal.
void TBLCOds::BlokujPoOdstP() {
    if (Po4 != 1.0f || Poz1 != 1.0f || Pwl4 == 0 || PmlOdstP || !Zasil3 || !Sprawna2) return;
    Po4 = Opadanie;
    Ko2 = Wznoszenie;
    DorOdstP = false;
}

bool TBLCOds::BlokujKoOdstP() {
    // The post's end block takes no keeper's confirmation and no route query; its own signal flag
    // must be off instead. An unassigned OnSprKc3 refuses.
    if (!OnSprKc3 || Ko3 != 1.0f || !ZOdstP || !OnSprKc3() || PmlOdstP || !Zasil3 || !Sprawna1) return false;
    Ko3 = Opadanie;
    Po1 = Wznoszenie;
    return true;
}

void TBLCOds::BlokujPoOdstN() {
    if (Po3 != 1.0f || Poz2 != 1.0f || Pwl3 == 0 || PmlOdstN || !Zasil3 || !Sprawna1) return;
    Po3 = Opadanie;
    Ko1 = Wznoszenie;
    DorOdstN = false;
}

bool TBLCOds::BlokujKoOdstN() {
    if (!OnSprKc4 || Ko4 != 1.0f || !ZOdstN || !OnSprKc4() || PmlOdstN || !Zasil3 || !Sprawna2) return false;
    Ko4 = Opadanie;
    Po2 = Wznoszenie;
    return true;
}

void TBLCOds::DoraznePoKoOdstP() {
    DorOdstP = true;
    // Must come before Pwl4 is filled, or the test for 0 would fail every time. A repeat while
    // Pwl4 is still up refills the counter but gives no new enable.
    if (Poz1 == 1.0f && Po4 == 1.0f && Pwl4 == 0 && !WOdstP) dKoOdstP = true;
    Pwl4 = PwlPelny;
}

void TBLCOds::DoraznePoKoOdstN() {
    DorOdstN = true;
    if (Poz2 == 1.0f && Po3 == 1.0f && Pwl3 == 0 && !WOdstN) dKoOdstN = true;
    Pwl3 = PwlPelny;
}

// ---- The step ----

void TBLCOds::krokPrzekaznikow(int dt) {
    using przekaznik::Opusc;
    using przekaznik::Podnies;
    // The share of a full travel made in dt milliseconds: with TBlok 3 and dt 100 it is 100 /
    // 3000, about 0.033.
    const double k = dt / (1000.0 * TBlok);
    const bool oba = Sprawna1 && Sprawna2;
    // Each relay moves only with its section working and the sending end fed.
    if (Zasil3 && Sprawna1 && Podnies(Po1, k)) ruchPo1Ko3_ = true;
    // A falling relay and its rising partner depend on the same feed and section, so the pair
    // moves or stops together: Po1 falling and Ko3 rising both need Zasil1 and Sprawna1.
    if (Zasil1 && Sprawna1 && Opusc(Po1, k)) ruchPo1Ko3_ = true;
    if (Zasil2 && oba && Podnies(Poz1, k)) ruchPoz_ = true;
    if (Zasil1 && oba && Opusc(Poz1, k)) {
        ruchPoz_ = true;
        // The other end's permission starts up only when this one is fully down, so a handover
        // never starts with both raised. Poz2 is handled further down and can move in this same
        // step; Poz1, in the opposite case, waits for the next.
        if (Poz1 == 0.0f) Poz2 = Wznoszenie;
    }
    if (Zasil3 && Sprawna1 && Podnies(Ko1, k)) ruchKo1Po3_ = true;
    if (Zasil1 && Sprawna1 && Opusc(Ko1, k)) ruchKo1Po3_ = true;
    if (Zasil3 && Sprawna2 && Podnies(Po2, k)) ruchPo2Ko4_ = true;
    if (Zasil2 && Sprawna2 && Opusc(Po2, k)) ruchPo2Ko4_ = true;
    if (Zasil1 && oba && Podnies(Poz2, k)) ruchPoz_ = true;
    if (Zasil2 && oba && Opusc(Poz2, k)) {
        ruchPoz_ = true;
        if (Poz2 == 0.0f) Poz1 = Wznoszenie;
    }
    if (Zasil3 && Sprawna2 && Podnies(Ko2, k)) ruchKo2Po4_ = true;
    if (Zasil2 && Sprawna2 && Opusc(Ko2, k)) ruchKo2Po4_ = true;
    if (Zasil1 && Sprawna1 && Podnies(Po3, k)) ruchKo1Po3_ = true;
    if (Zasil3 && Sprawna1 && Opusc(Po3, k)) ruchKo1Po3_ = true;
    if (Zasil1 && Sprawna1 && Podnies(Ko3, k)) ruchPo1Ko3_ = true;
    if (Zasil3 && Sprawna1 && Opusc(Ko3, k)) ruchPo1Ko3_ = true;
    if (Zasil2 && Sprawna2 && Podnies(Po4, k)) ruchKo2Po4_ = true;
    if (Zasil3 && Sprawna2 && Opusc(Po4, k)) ruchKo2Po4_ = true;
    if (Zasil2 && Sprawna2 && Podnies(Ko4, k)) ruchPo2Ko4_ = true;
    if (Zasil3 && Sprawna2 && Opusc(Ko4, k)) ruchPo2Ko4_ = true;
}

// End 1 supplies the current for its own falling relays and for their partners rising at the far
// side. The Poz pair spans both sections, so it needs both working.
bool TBLCOds::pradZKonca1() const {
    return Zasil1 && ((Sprawna1 && (Po1 < 0.0f || Ko1 < 0.0f || Rosnie(Po3) || Rosnie(Ko3))) ||
                      (Sprawna1 && Sprawna2 && (Poz1 < 0.0f || Rosnie(Poz2))));
}

bool TBLCOds::pradZKonca2() const {
    return Zasil2 && ((Sprawna2 && (Po2 < 0.0f || Ko2 < 0.0f || Rosnie(Po4) || Rosnie(Ko4))) ||
                      (Sprawna1 && Sprawna2 && (Poz2 < 0.0f || Rosnie(Poz1))));
}

bool TBLCOds::pradZOdstepu() const {
    return Zasil3 && ((Sprawna1 && (Po3 < 0.0f || Ko3 < 0.0f || Rosnie(Po1) || Rosnie(Ko1))) ||
                      (Sprawna2 && (Po4 < 0.0f || Ko4 < 0.0f || Rosnie(Po2) || Rosnie(Ko2))));
}

TKontrolaBlokady TBLCOds::Kontrola1() const {
    return {Po1 != 1.0f, Poz1 != 1.0f, Ko1 != 0.0f, Pwl1 == PwlPelny, Z1,         dKo1,
            Skp1,        pradZKonca1(), ruchPo1Ko3_, ruchPoz_,         ruchKo1Po3_};
}

TKontrolaBlokady TBLCOds::Kontrola2() const {
    return {Po2 != 1.0f, Poz2 != 1.0f, Ko2 != 0.0f, Pwl2 == PwlPelny, Z2,         dKo2,
            Skp2,        pradZKonca2(), ruchPo2Ko4_, ruchPoz_,         ruchKo2Po4_};
}

// Side 3 sends in direction N but receives in direction P, so Po3 and Pwl3 stand beside ZOdstP and
// dKoOdstP. The current is that of the whole post, so a movement on either side shows on both.
TKontrolaBlokady TBLCOds::Kontrola3() const {
    return {Po3 != 1.0f, Poz2 != 1.0f, Ko3 != 0.0f,  Pwl3 == PwlPelny, ZOdstP, dKoOdstP,
            false,       pradZOdstepu(), ruchKo1Po3_, false,            ruchPo1Ko3_};
}

TKontrolaBlokady TBLCOds::Kontrola4() const {
    return {Po4 != 1.0f, Poz1 != 1.0f, Ko4 != 0.0f,  Pwl4 == PwlPelny, ZOdstN, dKoOdstN,
            false,       pradZOdstepu(), ruchKo2Po4_, false,            ruchPo2Ko4_};
}

void TBLCOds::Krok(int dt) {
    // An empty Stan1 marks a block that has not reported yet; only then does Odwr move the
    // starting permission to end 2, so a later handover is not undone.
    if (Stan1.empty() && Odwr) {
        Poz1 = 0.0f;
        Poz2 = 1.0f;
    }
    ruchPo1Ko3_ = ruchKo1Po3_ = ruchPo2Ko4_ = ruchKo2Po4_ = ruchPoz_ = false;

    // An arrival is forgotten once its end block is under way, or when the direction no longer
    // leads here. This runs before the relays move, since a fall completed within the step would
    // no longer show as negative.
    if (Ko1 < 0.0f || (Poz1 != 0.0f && Z1)) dKo1 = Skp1 = Z1 = W1 = false;
    if (Ko2 < 0.0f || (Poz2 != 0.0f && Z2)) dKo2 = Skp2 = Z2 = W2 = false;
    if (Ko3 < 0.0f || (Poz2 != 0.0f && ZOdstP)) dKoOdstP = ZOdstP = WOdstP = false;
    if (Ko4 < 0.0f || (Poz1 != 0.0f && ZOdstN)) dKoOdstN = ZOdstN = WOdstN = false;

    krokPrzekaznikow(dt);

    przekaznik::OdliczPozwolenie(TPoz1, Poz1, dt);
    przekaznik::OdliczPozwolenie(TPoz2, Poz2, dt);

    for (std::uint16_t* pwl : {&Pwl1, &Pwl2, &Pwl3, &Pwl4}) przekaznik::Licz(*pwl, dt);

    // The counter returns to rest after a complete start block or a complete handover. Until Poz2
    // reaches 1 it stays up, and Trzym1 or a running TPoz1 holds it as well.
    if ((Po1 == 0.0f || (Poz1 == 0.0f && Poz2 == 1.0f)) && !Trzym1 && Pwl1 > 0 && TPoz1 == 0) Pwl1 = 0;
    if ((Po2 == 0.0f || (Poz2 == 0.0f && Poz1 == 1.0f)) && !Trzym2 && Pwl2 > 0 && TPoz2 == 0) Pwl2 = 0;
    // Emergency working holds the counter even with Po3 at 0, until BlokujPoOdstN or BlokujKo1
    // clears DorOdstN.
    if (Po3 == 0.0f && !DorOdstN && Pwl3 > 0) Pwl3 = 0;
    if (Po4 == 0.0f && !DorOdstP && Pwl4 > 0) Pwl4 = 0;

    // Asked before the texts below are updated, while Stan1 can still tell the first step.
    ZglosObwS(OnZmObwS,
              {MoznaWyprawic1(), BrakWjazdu1(), MoznaWyprawic2(), BrakWjazdu2(), SprMPOdstP(), SprMPOdstN()}, ObwS,
              Stan1.empty());

    const TKontrolaBlokady k[4] = {Kontrola1(), Kontrola2(), Kontrola3(), Kontrola4()};
    std::string* stany[4] = {&Stan1, &Stan2, &Stan3, &Stan4};
    const TOnKontrolaBlokady* zdarzenia[4] = {&OnKontrola1, &OnKontrola2, &OnKontrola3, &OnKontrola4};
    bool zmiana[4];
    // All four texts are brought up to date before the first event goes out, so a handler that
    // saves the block finds them consistent. The indications were taken beforehand, so a handler's
    // changes do not alter those still to be sent.
    for (int i = 0; i < 4; ++i) zmiana[i] = ZmienStanKontroli(*stany[i], k[i], i >= 2);
    for (int i = 0; i < 4; ++i)
        if (zmiana[i] && *zdarzenia[i]) (*zdarzenia[i])(k[i]);
}

// ---- State block ----

namespace {

// One list serves both writing and reading, so the two cannot drift apart. Its order is the saved
// layout: moving or adding a field changes how existing state blocks are read.
template <class A, class S>
void polaBLCOds(A& a, S& s) {
    a.czas(s.TBlok);
    a.flaga(s.Odwr);
    a.flaga(s.Sprawna1);
    a.flaga(s.Sprawna2);
    a.przekaznik(s.Po1);
    a.przekaznik(s.Poz1);
    a.slowo(s.TPoz1, CzasPozwolenia);
    a.przekaznik(s.Ko1);
    a.przekaznik(s.Po2);
    a.przekaznik(s.Poz2);
    a.slowo(s.TPoz2, CzasPozwolenia);
    a.przekaznik(s.Ko2);
    a.przekaznik(s.Po3);
    a.przekaznik(s.Ko3);
    a.przekaznik(s.Po4);
    a.przekaznik(s.Ko4);
    PolaKoncow(a, s);
    a.slowo(s.Pwl3, PwlPelny);
    a.flaga(s.DorOdstN);
    a.flaga(s.WOdstP);
    a.flaga(s.ZOdstP);
    a.flaga(s.dKoOdstP);
    a.flaga(s.PmlOdstP);
    a.flaga(s.Zasil3);
    a.slowo(s.Pwl4, PwlPelny);
    a.flaga(s.DorOdstP);
    a.flaga(s.WOdstN);
    a.flaga(s.ZOdstN);
    a.flaga(s.dKoOdstN);
    a.flaga(s.PmlOdstN);
    for (auto& b : s.ObwS) a.flaga(b);
    a.tekst(s.Stan1);
    a.tekst(s.Stan2);
    a.tekst(s.Stan3);
    a.tekst(s.Stan4);
}

}  // namespace

void TBLCOds::ZapiszStan(ByteWriter& out) const {
    PisarzBlokady p(out);
    // Only the base struct is passed on, so the events and the pair flags stay out of the state
    // block.
    polaBLCOds(p, static_cast<const TStanBLCOds&>(*this));
}

bool TBLCOds::WczytajStan(ByteReader& in, std::string* powod) {
    return WczytajBlok(static_cast<TStanBLCOds&>(*this), in, powod,
                       [](CzytnikBlokady& c, TStanBLCOds& s) { polaBLCOds(c, s); });
}

void TBLCOds::Rysuj(TPlotnoBlokady& p, const std::string& koniec1, const std::string& koniec2,
                    const std::string& odstep, const std::string& tytul) const {
    using namespace rysunek;
    Naglowek(p, koniec1, tytul + " " + odstep, koniec2, 150, 295);
    // Relays stand in track order, end 1, post, end 2, and a Pwl lamp lights when its counter is
    // at 0.
    Przekazniki(p, {{Po1, 10, "Po", 10},
                    {Poz1, 35, "Poz", 33},
                    {Ko1, 60, "Ko", 60},
                    {Po3, 105, "Po", 105},
                    {Ko3, 130, "Ko", 130},
                    {Po4, 155, "Po", 155},
                    {Ko4, 180, "Ko", 180},
                    {Po2, 225, "Po", 225},
                    {Poz2, 250, "Poz", 248},
                    {Ko2, 275, "Ko", 275}});
    // The post's two counters stand between its two signals' lamps.
    Lampki(p, {{"Pml", 10, 70, Pml1},        {"Pwl", 50, 70, Pwl1 == 0},   {"dKo", 10, 85, dKo1},
               {"W", 40, 85, W1},            {"Z", 60, 85, Z1},            {"S", 104, 70, PmlOdstP},
               {"Pwl", 124, 70, Pwl3 == 0},  {"Pwl", 154, 70, Pwl4 == 0},  {"S", 184, 70, PmlOdstN},
               {"dS", 90, 85, dKoOdstP},     {"W", 114, 85, WOdstP},       {"Z", 134, 85, ZOdstP},
               {"W", 154, 85, WOdstN},       {"Z", 174, 85, ZOdstN},       {"dS", 194, 85, dKoOdstN},
               {"Pml", 225, 70, Pml2},       {"Pwl", 265, 70, Pwl2 == 0},  {"dKo", 225, 85, dKo2},
               {"W", 255, 85, W2},           {"Z", 275, 85, Z2}});
}

}  // namespace nemb
