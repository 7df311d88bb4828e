/*
 * Carries signals between the engine and three crossings. Sensor pulses enter through SRK1Czujnik,
 * commands leave for the engine's road signals, barriers and discs, and status reports come back
 * through the UZK methods. Each of those ends in LosowaUsterka, which may toggle that crossing's
 * system fault.
 */
#include "line/HostPrzejazdow.h"

namespace nemb {

// ERP5 is declared ahead of the reference members and so is built first; it has to take the
// parameters, because Uslugi and KM69708 are not bound yet.
HostPrzejazdow::HostPrzejazdow(TSRK& srk, UslugiZaleznosci& uslugi, TSSP& km1044, TSSP& km69708, TSSP& km72034,
                               TPulpit& erp5p, Random& los)
    : ERP5(erp5p, km69708, uslugi, los),
      SRK1(srk),
      Uslugi(uslugi),
      KM1044(km1044),
      KM69708(km69708),
      KM72034(km72034) {}

void HostPrzejazdow::KrokPrzejazdow(int dt) {
    KM1044.Krok(dt);
    KM69708.Krok(dt);
    KM72034.Krok(dt);
}

void HostPrzejazdow::SRK1Czujnik(int n, float v) {
    // Each crossing ignores the sensors it does not list; a registered
    // faulty sensor now and then counts an axle twice.
    do {
        // The pulse is delivered before the draw, and every repeat draws again, so more than one
        // extra pulse is possible.
        KM69708.Czujnik(n, v);
        KM72034.Czujnik(n, v);
        KM1044.Czujnik(n, v);
    } while (Uslugi.JestUsterka(RodzajCzujnika, n) && Uslugi.LosujZdarzenie(SzansaPodwojnegoImpulsu));
}

// Both lamp groups blink in turn: group 2 starts at once, group 1 half a
// period later.
void HostPrzejazdow::SterSD(int n, bool zmk) { SRK1.SterSD(n, zmk, zmk, true); }

bool HostPrzejazdow::SprSygnDrog(int n) const {
    bool k1 = false, k2 = false;
    SRK1.KontrolaSD(n, k1, k2);
    return k1 || k2;
}

void HostPrzejazdow::KM72034SterRg(int n, bool zmk) {
    if (zmk) SRK1.ZamknijRg(n);
    else SRK1.OtworzRg(n);
}

void HostPrzejazdow::KM72034SterToPP(int tor, int osp) {
    // Tracks 1 and 2 take entries 0 and 1, signals 65 and 11; another track number is ignored.
    if (tor == 1 || tor == 2) SRK1.SterujToP(TarczeKM72034[tor - 1], osp);
}

void HostPrzejazdow::KM72034SterToPN(int tor, int osp) {
    // Direction N uses the table's second half: track 1 gives index 2, signal 67, and track 2
    // gives index 3, signal 66.
    if (tor == 1 || tor == 2) SRK1.SterujToP(TarczeKM72034[tor + 1], osp);
}

bool HostPrzejazdow::KM72034SprUsterkaToPb(int n) const {
    return n >= 1 && n <= 4 && SRK1.UsterkaToPb(TarczeKM72034[n - 1]);
}

bool HostPrzejazdow::KM72034SprUsterkaToPp(int n) const {
    return n >= 1 && n <= 4 && SRK1.UsterkaToPp(TarczeKM72034[n - 1]);
}

void HostPrzejazdow::LosowaUsterka(TSSP& k, const TRaportUZK& r) {
    // A report whose warning flag has not changed returns before the draw, so repeated reports do
    // not raise the chance of a fault.
    if (r.os == r.popos || !Uslugi.LosujZdarzenie(SzansaUsterkiSystemu)) return;
    if (k.Usterka()) k.KasujUsterke();
    else k.UstawUsterke();
    Uslugi.OdswiezUsterki();
}

void HostPrzejazdow::KM1044UZK(const TRaportUZK& r) { LosowaUsterka(KM1044, r); }

void HostPrzejazdow::KM69708UZK(const TRaportUZK& r) {
    ERP5.StanERP5(r.os, r.ust1 || r.ust2, SRK1.Czas());
    LosowaUsterka(KM69708, r);
}

void HostPrzejazdow::KM72034UZK(const TRaportUZK& r) {
    if (OnRASPStanUZK)
        OnRASPStanUZK(1, r.os, r.zamyk, r.otwier, r.zmk, r.ust1, r.ust2, r.ustsys, r.ustsda, r.ustsdb, r.ustrg, r.ustct,
                      r.usttopb, r.usttopp, r.it[0][0], r.it[0][1], r.it[0][2], r.it[1][0], r.it[1][1], r.it[1][2]);
    LosowaUsterka(KM72034, r);
}

}  // namespace nemb
