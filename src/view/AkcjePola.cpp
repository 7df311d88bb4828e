// The right click on the terrain view: which popup it opens, which entries
// are enabled, and each entry as one call of the engine.
#include "view/HostWidoku.h"

namespace nemb {

namespace {
// Turns a released right button into a stored target and a set of enabled entries, then runs the
// entry the user picks against that target. PaintBox1MouseUp must come first, since the handlers
// take no target: vehicle entries read WybranyPociag, while switch, derailer and disc entries read
// Trafienie. A vehicle command uses the selection up, whereas Trafienie keeps its value after a
// command. The simulation can move on while a popup is open, so several handlers test the train or
// the drive again before calling the engine. The constants here are the drive kinds those tests
// compare with.
enum : int { NapedReczny = 0, BezNapedu = 1, NapedElektryczny = 2 };
}

// The hit is tried in a fixed order: train, switch, derailer, D1 disc, bare track. A train outside
// the area does not end the search, so a switch under it can still open its popup.
TMenuTerenu HostWidoku::PaintBox1MouseUp(bool prawy, float x, float y) {
    // The flag is read and cleared before the button is looked at, so releasing any button ends
    // the zoom and the next right click opens a popup again.
    const bool poZoomie = Nawigacja.zoom;
    Nawigacja.zoom = false;
    if (!prawy || poZoomie) return TMenuTerenu::Brak;
    Trafienie = ZnajdzElementy(srk_, x, y);
    TMenuTerenu menu = TMenuTerenu::Brak;
    if (Trafienie.Pociag >= 0 && !srk_.PociagPozaStrefa(Trafienie.Pociag)) {
        WybranyPociag = Trafienie.Pociag;
        UstawMenuPojazdu();
        menu = TMenuTerenu::Pojazd;
    } else if (Trafienie.Zwrotnica >= 0) {
        // Leaves the switch as the only target when a derailer was hit at the same point.
        Trafienie.Wykolejnica = -1;
        UstawMenuZwrotnicy(srk_.ZwRodzajNapedu(Trafienie.Zwrotnica), true, Trafienie.Zwrotnica);
        menu = TMenuTerenu::Zwrotnica;
    } else if (Trafienie.Wykolejnica >= 0) {
        UstawMenuZwrotnicy(srk_.WkRodzajNapedu(Trafienie.Wykolejnica), false, Trafienie.Wykolejnica);
        menu = TMenuTerenu::Zwrotnica;
    } else if (Trafienie.D1 < 0) {
        // Only placing a disc needs a track inside the area; a disc that was hit can be removed
        // without this test.
        if (Trafienie.Tor < 0 || srk_.TorPozaStrefa(Trafienie.Tor)) return TMenuTerenu::Brak;
        D1 = {true, false};
        menu = TMenuTerenu::D1;
    } else {
        D1 = {false, true};
        menu = TMenuTerenu::D1;
    }
    // Reached only when a popup opens; the early returns leave this flag as it was.
    Nawigacja.pominRuch = true;
    return menu;
}

void HostWidoku::UstawMenuPojazdu() {
    const int n = WybranyPociag;
    const float v = srk_.PredkoscPociagu(n);
    Pojazd.fill(false);
    Pojazd[MenuPojazdu::Nazwa] = true;
    NazwaWybranego = srk_.NumerPociagu(n);
    if (srk_.PociagZMaszynista(n)) {
        for (int i = MenuPojazdu::Rd1; i <= MenuPojazdu::ManewrZaW5; ++i) Pojazd[i] = true;
        Pojazd[MenuPojazdu::OdwolajPolecenia] = true;
    }
    Pojazd[MenuPojazdu::ZahamujOdprzeg] = srk_.PociagLuzny(n);
    UstawZaleznePostoju(v == 0.0f);
    // KrokWidoku compares the train's motion with this value and sets the entries again only when
    // it changes, so it must match the speed just used.
    RuchPrzyMenu = v != 0.0f;
}

// Also called by KrokWidoku while the popup is open, so it writes only entries that depend on
// standing and leaves the others as UstawMenuPojazdu set them.
void HostWidoku::UstawZaleznePostoju(bool stoi) {
    const int n = WybranyPociag;
    const bool maszynista = srk_.PociagZMaszynista(n);
    Pojazd[MenuPojazdu::Polacz] = Trafienie.Koniec >= 0 && stoi;
    Pojazd[MenuPojazdu::Rozlacz] = Trafienie.Przerwa >= 0 && stoi;
    // With a gap hit, a manned shunting train moving at 5 km/h gets this entry but not Rozlacz; a
    // manned train that is neither shunting nor loose gets it only at 0.
    Pojazd[MenuPojazdu::RozlaczOdhamowane] =
        Trafienie.Przerwa >= 0 && (srk_.PociagLuzny(n) || (maszynista && (srk_.PociagManewrowy(n) || stoi)));
    for (int i = MenuPojazdu::RozkazO; i <= MenuPojazdu::RozkazN; ++i) Pojazd[i] = maszynista && stoi;
}

// A drive of kind BezNapedu matches neither branch, so throwing and cranking both stay disabled.
// The clamp entries depend only on whether the target is a switch.
void HostWidoku::UstawMenuZwrotnicy(int rodzaj, bool zwrotnica, int n) {
    Zwrotnica.fill(false);
    Zwrotnica[MenuZwrotnicy::ZalozSpone] = Zwrotnica[MenuZwrotnicy::ZdejmijSpone] = zwrotnica;
    bool przestaw = false;
    if (rodzaj == NapedElektryczny) {
        Zwrotnica[MenuZwrotnicy::KorbowaniePlus] = Zwrotnica[MenuZwrotnicy::KorbowanieMinus] = true;
        przestaw = zwrotnica ? MoznaPrzestawicZwElektryczna(n) : MoznaPrzestawicWkElektryczna(n);
    } else if (rodzaj == NapedReczny) {
        przestaw = zwrotnica ? MoznaPrzestawicZwReczna(n) : MoznaPrzestawicWkReczna(n);
    }
    Zwrotnica[MenuZwrotnicy::Plus] = Zwrotnica[MenuZwrotnicy::Minus] = przestaw;
}

// The train may have gone since the popup opened, hence the existence test. The selection is
// cleared even when the train is gone or the command decides to do nothing.
template <class F>
void HostWidoku::NaWybranym(F&& polecenie) {
    const int n = WybranyPociag;
    if (n >= 0 && srk_.PociagIstnieje(n)) polecenie(n);
    WybranyPociag = -1;
}

// ---- Vehicles ----

void HostWidoku::Nazwa1Click(const std::optional<std::string>& tekst) {
    const int n = WybranyPociag;
    // Cleared before any return or throw, so a cancelled or refused rename leaves no train
    // selected either.
    WybranyPociag = -1;
    if (n < 0 || !srk_.PociagIstnieje(n) || !tekst || tekst->empty()) return;
    const std::string& numer = *tekst;
    // Finding the number on train n itself is no conflict, so confirming an unchanged name passes.
    // The throw comes before any change to the engine.
    if (srk_.IstniejePociag(numer) && srk_.ZnajdzPociag(numer) != n)
        throw BladNazwy("Nazwa " + numer + " jest już zajęta.");
    srk_.ZmienNumerPociagu(n, numer);
    // Resets the data first, so a number without a timetable record does not keep what belonged to
    // the old one; the loop below must come after this.
    srk_.UstawDanePociagu(n, "", "none", -1.0f);
    if (OnUstawKursowanie) OnUstawKursowanie(numer, -1, 1);
    // The timetable's data of this number follow it; the last record wins.
    for (const TParamPoc& p : parametry_)
        if (p.Numer == numer) srk_.UstawDanePociagu(n, p.Lista1, p.Lista2, p.CzasOdjazdu);
}

void HostWidoku::Pocz1Click() {
    NaWybranym([&](int n) {
        if (srk_.PredkoscPociagu(n) < 1.0f) srk_.PolaczPociagi(n, Trafienie.Koniec);
    });
}

void HostWidoku::Rozcz1Click() {
    NaWybranym([&](int n) {
        // The speed is read again because the train may have started since the entry was enabled.
        if (srk_.PredkoscPociagu(n) == 0.0f) srk_.RozlaczPociag(n, Trafienie.Przerwa, true);
    });
}

void HostWidoku::Rozczodhamowane1Click() {
    // The return below leaves only the lambda, so a refused split still clears the selection.
    NaWybranym([&](int n) {
        // A manned train running as a train is not split under way.
        if (srk_.PociagZMaszynista(n) && srk_.PredkoscPociagu(n) != 0.0f && !srk_.PociagManewrowy(n)) return;
        srk_.RozlaczPociag(n, Trafienie.Przerwa, false);
    });
}

void HostWidoku::Zahamujodprzg1Click() {
    NaWybranym([&](int n) { srk_.ZahamujOdprzeg(n); });
}

// Hand signals are given where the signaller stands: the view's centre.
void HostWidoku::Rd1Nakazjazdy1Click() {
    // The centre is read when the entry is chosen, not when the popup opened, so a view moved by
    // Sledz in between gives the newer place.
    NaWybranym([&](int n) { srk_.NakazJazdyRd1(n, false, Nawigacja.cx, Nawigacja.cy, PredkoscRd1); });
}
void HostWidoku::D2Stj1Click() {
    NaWybranym([&](int n) { srk_.StojD2(n, false); });
}
void HostWidoku::Rm1Domnie1Click() {
    NaWybranym([&](int n) { srk_.DoMnieRm1(n, false, Nawigacja.cx, Nawigacja.cy); });
}
void HostWidoku::Rm2Odemnie1Click() {
    NaWybranym([&](int n) { srk_.OdeMnieRm2(n, false, Nawigacja.cx, Nawigacja.cy); });
}
void HostWidoku::Rm3Zwolnij1Click() {
    NaWybranym([&](int n) { srk_.ZwolnijRm3(n, false); });
}
void HostWidoku::Rm4Stj1Click() {
    NaWybranym([&](int n) { srk_.StojRm4(n, false); });
}
void HostWidoku::Rm5Odrzuci1Click() {
    NaWybranym([&](int n) { srk_.OdrzucicRm5(n, false); });
}
void HostWidoku::Rm6Docisn1Click() {
    NaWybranym([&](int n) { srk_.DocisnacRm6(n, false, Nawigacja.cx, Nawigacja.cy); });
}
void HostWidoku::ManewrzaS1Ms11Click(const std::optional<std::string>& sygnal) {
    NaWybranym([&](int n) {
        // A cancelled dialog and an empty name both send no order, yet the selection is still
        // cleared.
        if (sygnal && !sygnal->empty()) srk_.ManewrZaSygnal(n, *sygnal, false);
    });
}
void HostWidoku::ManewrzaW51Click() {
    NaWybranym([&](int n) { srk_.ManewrZaW5(n, "", false); });
}
void HostWidoku::Odwoajpolecenie1Click() {
    NaWybranym([&](int n) { srk_.OdwolajPolecenia(n, false); });
}

// ---- Switches and derailers ----

void HostWidoku::Przestaw(bool plus) {
    if (const int z = Trafienie.Zwrotnica; z >= 0) {
        const int k = srk_.ZwRodzajNapedu(z);
        if ((k == NapedReczny && MoznaPrzestawicZwReczna(z)) || (k == NapedElektryczny && MoznaPrzestawicZwElektryczna(z)))
            plus ? srk_.ZwPlus(z) : srk_.ZwMinus(z);
    } else if (const int w = Trafienie.Wykolejnica; w >= 0) {
        const int k = srk_.WkRodzajNapedu(w);
        if ((k == NapedReczny && MoznaPrzestawicWkReczna(w)) || (k == NapedElektryczny && MoznaPrzestawicWkElektryczna(w)))
            plus ? srk_.WkPlus(w) : srk_.WkMinus(w);
    }
}

// The counterpart of Przestaw for electric drives: kind 2 is cranked here, while kinds 0 and 1 do
// nothing.
void HostWidoku::Korbuj(bool plus) {
    if (const int z = Trafienie.Zwrotnica; z >= 0) {
        if (srk_.ZwRodzajNapedu(z) == NapedElektryczny) plus ? srk_.ZwKorbujPlus(z) : srk_.ZwKorbujMinus(z);
    } else if (const int w = Trafienie.Wykolejnica; w >= 0) {
        if (srk_.WkRodzajNapedu(w) == NapedElektryczny) plus ? srk_.WkKorbujPlus(w) : srk_.WkKorbujMinus(w);
    }
}

void HostWidoku::Plus1Click() { Przestaw(true); }
void HostWidoku::Minus1Click() { Przestaw(false); }
void HostWidoku::Korbowanieplus1Click() { Korbuj(true); }
void HostWidoku::Korbowanieminus1Click() { Korbuj(false); }

void HostWidoku::Zaspon1Click() {
    // The popup is shared with derailers, for which the switch index is negative and nothing
    // happens.
    if (Trafienie.Zwrotnica >= 0) srk_.ZwZalozSpone(Trafienie.Zwrotnica);
}
void HostWidoku::Zdejmijspon1Click() {
    if (Trafienie.Zwrotnica >= 0) srk_.ZwZdejmijSpone(Trafienie.Zwrotnica);
}

// ---- D1 discs ----

void HostWidoku::PostawD11Click() {
    // Uses the track and T stored by the right click, not the place where the mouse is when the
    // entry is picked.
    if (Trafienie.Tor >= 0) srk_.PostawD1(Trafienie.Tor, Trafienie.T);
}
void HostWidoku::UsuD11Click() {
    if (Trafienie.D1 >= 0) srk_.UsunD1(Trafienie.D1);
}

}  // namespace nemb
