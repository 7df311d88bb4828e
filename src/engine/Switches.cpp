// Switches: throwing by power and by crank, clamps, faults, jams, overload
// and end-position detection. The drive itself follows the rules it shares
// with the derailers (Drives.h).
#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

using namespace napedy;

namespace {

// Polozenie runs from 0 at the plus end to 1 at the minus end, so moving to plus means moving
// towards zero.
constexpr std::uint8_t KuPlus = KuZeru;
// Przeciazenie gains 2 * dt in a blocked drive pass and loses dt in a timer pass, so with one of
// each per step it climbs by dt; reaching this threshold raises OnPrzecZw.
constexpr int PrzeciazenieProg = 26000;
// Ceiling of the counter. It has to stay within std::int16_t, because Przeciazenie is stored in
// that type.
constexpr int PrzeciazenieMaks = 30000;

}  // namespace

void TSRK::InicjujZwrotnice(int n) {
    TSwitch& z = Zwrotnice[n];
    // A zero or negative stroke would divide by zero in the drive pass.
    if (z.CzasPrzelozenia < 1) z.CzasPrzelozenia = 1;
}

// Like most calls here, it goes through WiodacyRekord, so the pair's leading record takes the
// change; when no record comes back the call does nothing.
void TSRK::ZwPlus(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) Przeloz(*z, true);
}

void TSRK::ZwMinus(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) Przeloz(*z, false);
}

// The two setting flags exclude each other: setting one clears the other. Drives that are not
// electric keep both as they were.
void TSRK::ZwNastawPlus(int n) {
    TSwitch* z = WiodacyRekord(Zwrotnice, n);
    if (!z || !Elektryczny(*z)) return;
    z->NastPlus = 1;
    z->NastMinus = 0;
}

void TSRK::ZwNastawMinus(int n) {
    TSwitch* z = WiodacyRekord(Zwrotnice, n);
    if (!z || !Elektryczny(*z)) return;
    z->NastMinus = 1;
    z->NastPlus = 0;
}

// Withdraws the plus setting alone; a minus setting made in the meantime survives.
void TSRK::ZwZdejmijPlus(int n) {
    TSwitch* z = WiodacyRekord(Zwrotnice, n);
    if (z && Elektryczny(*z)) z->NastPlus = 0;
}

void TSRK::ZwZdejmijMinus(int n) {
    TSwitch* z = WiodacyRekord(Zwrotnice, n);
    if (z && Elektryczny(*z)) z->NastMinus = 0;
}

void TSRK::ZwKorbujPlus(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) Korbuj(*z, true);
}

void TSRK::ZwKorbujMinus(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) Korbuj(*z, false);
}

void TSRK::ZwZalozSpone(int n) {
    // Acts on n itself: either member of a pair can be clamped.
    if (n < 0 || n >= static_cast<int>(Zwrotnice.size())) return;
    // A clamp goes on only with the blade exactly at an end. A blade at 0.4 leaves the call
    // without effect.
    TSwitch& z = Zwrotnice[n];
    if (z.Polozenie != 0.0f && z.Polozenie != 1.0f) return;
    z.Spona = 1;
    // Both records carry the clamp, because KrokNapedyZwrotnic reads Spona from the record it is
    // driving and does not ask the partner.
    if (TSwitch* p = Partner(Zwrotnice, z)) p->Spona = 1;
}

void TSRK::ZwZdejmijSpone(int n) {
    if (n < 0 || n >= static_cast<int>(Zwrotnice.size())) return;
    TSwitch& z = Zwrotnice[n];
    z.Spona = 0;
    if (TSwitch* p = Partner(Zwrotnice, z)) p->Spona = 0;
}

// Uses the index rather than the record, since Stop needs the leading number for the OnStopZw
// event.
void TSRK::ZwStop(int n) {
    n = Wiodacy(Zwrotnice, n);
    if (n >= 0) Stop(Zwrotnice[n], n, OnStopZw);
}

void TSRK::ZwZasil(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) z->Zasilona = 1;
}

bool TSRK::ZwZasilona(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Zasilona;
}

// The event carries the leading number, not the one passed in, and goes out only when Rozpruj
// reports true.
void TSRK::ZwRozpruj(int n) {
    n = Wiodacy(Zwrotnice, n);
    if (n >= 0 && Rozpruj(Zwrotnice, Zwrotnice[n]) && OnRozpZw) OnRozpZw(n);
}

void TSRK::ZwNaprawRozprucie(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) NaprawRozprucie(Zwrotnice, *z);
}

bool TSRK::ZwRozpruta(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Rozpruta;
}

void TSRK::ZwUszkodz1(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) z->Usterka1 = 1;
}

void TSRK::ZwUszkodz2(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) z->Usterka2 = 1;
}

void TSRK::ZwUszkodz3(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) z->Usterka3 = 1;
}

void TSRK::ZwNaprawUsterki(int n) {
    if (TSwitch* z = WiodacyRekord(Zwrotnice, n)) z->Usterka1 = z->Usterka2 = z->Usterka3 = 0;
}

bool TSRK::ZwUsterka(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && Usterka(*z);
}

bool TSRK::ZwUsterka12(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && (z->Usterka1 || z->Usterka2);
}

// Draws how far the damaged drive can still move the blade each way. The minus limit is a
// position, while the plus limit is measured back from 1, so the blade stops at 1 -
// GranicaNapeduPlus. At p = 0.25 a draw of 30 gives a minus limit of 0.30 + 0.25 + 0.20 = 0.75; a
// draw of 10 for plus gives 0.10 + 0.75 + 0.20 = 1.05, capped to 1, which is no restriction.
void TSRK::ZwUszkodzNaped(int n) {
    TSwitch* wiodaca = WiodacyRekord(Zwrotnice, n);
    if (!wiodaca) return;
    TSwitch& z = *wiodaca;
    const float p = z.Polozenie;
    // The blade can always travel 0.2 from where the fault struck.
    const int doMinus = static_cast<int>(roundEven(100.0 - 100.0 * p));
    z.GranicaNapeduMinus = std::min(1.0f, Los().next(doMinus) / 100.0f + p + 0.2f);
    const int doPlus = static_cast<int>(roundEven(100.0 * p));
    z.GranicaNapeduPlus = std::min(1.0f, Los().next(doPlus) / 100.0f + (1.0f - p) + 0.2f);
}

void TSRK::ZwNaprawNaped(int n) {
    TSwitch* z = WiodacyRekord(Zwrotnice, n);
    if (!z) return;
    z->GranicaNapeduMinus = 1.0f;
    z->GranicaNapeduPlus = 1.0f;
}

// The exact comparison works because ZwNaprawNaped writes 1.0f itself and std::min returns its
// bound unchanged.
bool TSRK::ZwNapedUszkodzony(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && (z->GranicaNapeduMinus != 1.0f || z->GranicaNapeduPlus != 1.0f);
}

int TSRK::ZwRodzajNapedu(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z ? RodzajNapedu(z->Naped) : -1;
}

bool TSRK::ZwSterowana(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Sterowana;
}

bool TSRK::ZwZablokowana(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Zablokowana;
}

bool TSRK::ZwKorbowana(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && Korbowana(*z);
}

bool TSRK::ZwKontrolaPlus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && Kontrola(*z, true);
}

bool TSRK::ZwKontrolaMinus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && Kontrola(*z, false);
}

bool TSRK::ZwBrakKontroli(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && BrakKontroli(*z);
}

// False both for a blade between the ends and for a missing record, so a false answer does not
// mean the switch lies in minus.
bool TSRK::ZwWPlus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Polozenie == 0.0f;
}

bool TSRK::ZwWMinus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->Polozenie == 1.0f;
}

bool TSRK::ZwNastawionaPlus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->NastPlus;
}

bool TSRK::ZwNastawionaMinus(int n) const {
    const TSwitch* z = WiodacyRekord(Zwrotnice, n);
    return z && z->NastMinus;
}

// ---- passes ----

void TSRK::KrokGraniceZwrotnic(int) {
    // The working limits are rebuilt from the drive limits on each call, so a tighter limit has to
    // be written after this pass and before KrokNapedyZwrotnic to hold the blade.
    for (TSwitch& z : Zwrotnice) {
        z.GranicaMinus = z.GranicaNapeduMinus;
        z.GranicaPlus = z.GranicaNapeduPlus;
    }
}

void TSRK::KrokKontrolaZwrotnic(int dt) { KrokKontroli(Zwrotnice, dt, OnKnZwM, OnKnZw); }

void TSRK::KrokTimeryZwrotnic(int dt) {
    for (TSwitch& z : Zwrotnice) {
        // KrokNapedyZwrotnic sets this flag again while the blade is held. This pass must
        // therefore run before it, or the flag would be wiped before anyone could read it.
        z.Zablokowana = 0;
        TimeryNapedu(z, dt, GrupaNapedowWlaczona(z.Naped));
        if (z.Przeciazenie > 0)
            z.Przeciazenie = static_cast<std::int16_t>(std::max(0, z.Przeciazenie - dt));
    }
}

void TSRK::KrokNapedyZwrotnic(int dt) {
    for (std::size_t i = 0; i < Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        TSwitch& z = Zwrotnice[i];
        if (!NapedPracuje(z, n, GrupaNapedowWlaczona(z.Naped), OnStopZw)) continue;
        TSwitch* p = Partner(Zwrotnice, z);
        // A clamped switch counts as blocked without its blade being touched, so a drive working
        // against the clamp also builds up overload.
        bool zablokowana = z.Spona != 0;
        if (!z.Spona) {
            // Read before Przestaw, so the limit check follows the direction this step began with,
            // whatever the call does to the record.
            const bool kuPlus = z.Kierunek == KuPlus;
            Przestaw(z, p, n, dt, OnRuchZw, OnPrzekorbowanaZw);
            // A limit set by a drive fault or a vehicle on the points holds
            // the blade; the partner's limits hold the pair too.
            if (kuPlus) {
                // With limits 0.7 and 0.9 the tighter 0.7 applies, and the blade may not go below
                // 1 - 0.7 = 0.3; a step that took it to 0.25 is put back to 0.3.
                const float granica = p ? std::min(z.GranicaPlus, p->GranicaPlus) : z.GranicaPlus;
                if (z.Polozenie < 1.0f - granica) {
                    zablokowana = true;
                    z.Polozenie = 1.0f - granica;
                }
            } else {
                const float granica = p ? std::min(z.GranicaMinus, p->GranicaMinus) : z.GranicaMinus;
                if (z.Polozenie > granica) {
                    zablokowana = true;
                    z.Polozenie = granica;
                }
            }
            // Przestaw was given both records, so a correction made afterwards has to be copied or
            // the pair would lie in different positions.
            if (zablokowana && p) p->Polozenie = z.Polozenie;
        }
        if (!zablokowana) continue;
        z.Zablokowana = 1;
        if (OnBlokZw) OnBlokZw(n);
        const int stary = z.Przeciazenie;
        int nowy = std::min(PrzeciazenieMaks, stary + 2 * dt);
        // Only the step that crosses the threshold counts, which gives one event per overload.
        // With dt = 100, 25900 becomes 26100 and is lifted to 30000. The counter must then lose
        // more than 4000 before it can cross again, so short releases do not repeat the event.
        const bool przekroczony = stary < PrzeciazenieProg && nowy >= PrzeciazenieProg;
        if (przekroczony) nowy = PrzeciazenieMaks;
        z.Przeciazenie = static_cast<std::int16_t>(nowy);
        if (przekroczony && OnPrzecZw) OnPrzecZw(n);
    }
}

}  // namespace nemb
