// Derailers: the switch drive without clamp, travel limits or jam. Position
// runs 0.0..1.0; plus is 0.0, or 1.0 for an inverted derailer. The drive
// follows the rules it shares with the switches (Drives.h).
#include <algorithm>

#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

using namespace napedy;

// Requires a valid index, as n is used directly here. The lower bound on the stroke time also
// serves the drive groups, which divide by it to get the current.
void TSRK::InicjujWykolejnice(int n) {
    TDerailer& w = Wykolejnice[n];
    // A zero or negative stroke would divide by zero in the drive pass.
    if (w.CzasPrzelozenia < 1) w.CzasPrzelozenia = 1;
    // Position and setting start in agreement at the plus end: a normal derailer gets Nast0 = 1
    // and an inverted one Nast1 = 1.
    w.Polozenie = KoniecPlus(w);
    w.Nast0 = w.Odwrotny ? 0 : 1;
    w.Nast1 = w.Odwrotny ? 1 : 0;
}

// Like the other commands, this acts on the record that WiodacyRekord gives for n, and does
// nothing when there is none.
void TSRK::WkPlus(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) Przeloz(*w, true);
}

void TSRK::WkMinus(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) Przeloz(*w, false);
}

// Changes only the stored setting, and both halves together, so that plus and minus are not left
// set at once; no movement is requested here.
void TSRK::WkNastaw(int n) {
    TDerailer* w = WiodacyRekord(Wykolejnice, n);
    if (!w || !Elektryczny(*w)) return;
    NastPlus(*w) = 1;
    NastMinus(*w) = 0;
}

// Withdraws the plus setting and leaves minus as it is; WkZdejmijA is the counterpart. After both,
// neither setting remains.
void TSRK::WkZdejmijB(int n) {
    TDerailer* w = WiodacyRekord(Wykolejnice, n);
    if (w && Elektryczny(*w)) NastPlus(*w) = 0;
}

void TSRK::WkZdejmijA(int n) {
    TDerailer* w = WiodacyRekord(Wykolejnice, n);
    if (w && Elektryczny(*w)) NastMinus(*w) = 0;
}

void TSRK::WkKorbujPlus(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) Korbuj(*w, true);
}

void TSRK::WkKorbujMinus(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) Korbuj(*w, false);
}

void TSRK::WkStop(int n) {
    // The index is needed, not just the record, because Stop also takes the number. From here n is
    // the one Wiodacy returned, which may differ from the caller's; a negative value means none.
    n = Wiodacy(Wykolejnice, n);
    if (n >= 0) Stop(Wykolejnice[n], n, OnStopWk);
}

void TSRK::WkZasil(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) w->Zasilona = 1;
}

bool TSRK::WkZasilona(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && w->Zasilona;
}

void TSRK::WkRozpruj(int n) {
    n = Wiodacy(Wykolejnice, n);
    // The order of the tests matters: Rozpruj does its work even when no handler is set, and the
    // handler is called only if Rozpruj returned true.
    if (n >= 0 && Rozpruj(Wykolejnice, Wykolejnice[n]) && OnRozpWk) OnRozpWk(n);
}

void TSRK::WkNaprawRozprucie(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) NaprawRozprucie(Wykolejnice, *w);
}

bool TSRK::WkRozpruta(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && w->Rozpruta;
}

void TSRK::WkUszkodz1(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) w->Usterka1 = 1;
}

void TSRK::WkUszkodz2(int n) {
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) w->Usterka2 = 1;
}

void TSRK::WkNaprawUsterki(int n) {
    // Clears Usterka3 as well, which neither WkUszkodz1 nor WkUszkodz2 sets.
    if (TDerailer* w = WiodacyRekord(Wykolejnice, n)) w->Usterka1 = w->Usterka2 = w->Usterka3 = 0;
}

bool TSRK::WkUsterka(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && Usterka(*w);
}

bool TSRK::WkUsterka12(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    // Usterka3 is left out, so that fault alone gives false here.
    return w && (w->Usterka1 || w->Usterka2);
}

int TSRK::WkRodzajNapedu(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    // No record gives -1, where the yes/no queries give false.
    return w ? RodzajNapedu(w->Naped) : -1;
}

bool TSRK::WkSterowana(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && w->Sterowana;
}

bool TSRK::WkKorbowana(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && Korbowana(*w);
}

bool TSRK::WkKontrolaPlus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && Kontrola(*w, true);
}

bool TSRK::WkKontrolaMinus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && Kontrola(*w, false);
}

bool TSRK::WkBrakKontroli(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    // False also when there is no record, so a false result alone does not prove that an end
    // position is detected.
    return w && BrakKontroli(*w);
}

bool TSRK::WkWPlus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    // An exact comparison: a derailer on its way, say at 0.5, is in neither plus nor minus. An
    // inverted one is in plus at 1.0.
    return w && w->Polozenie == KoniecPlus(*w);
}

bool TSRK::WkWMinus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && w->Polozenie == KoniecMinus(*w);
}

bool TSRK::WkNastawionaPlus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && NastPlus(*w);
}

bool TSRK::WkNastawionaMinus(int n) const {
    const TDerailer* w = WiodacyRekord(Wykolejnice, n);
    return w && NastMinus(*w);
}

// ---- passes ----

void TSRK::KrokKontrolaWykolejnic(int dt) { KrokKontroli(Wykolejnice, dt, OnKnWkM, OnKnWk); }

void TSRK::KrokTimeryWykolejnic(int dt) {
    // The timers run for every derailer, also those whose group is off; the group's state is only
    // passed on.
    for (TDerailer& w : Wykolejnice) TimeryNapedu(w, dt, GrupaNapedowWlaczona(w.Naped));
}

void TSRK::KrokNapedyWykolejnic(int dt) {
    // Runs by index because the handlers are given the derailer's number.
    for (std::size_t i = 0; i < Wykolejnice.size(); ++i) {
        const int n = static_cast<int>(i);
        // This reference is held across calls that receive the event handlers, so a handler must
        // not add or remove derailers.
        TDerailer& w = Wykolejnice[i];
        // A drive that is not working is skipped before Przestaw, so this pass does not move it.
        if (!NapedPracuje(w, n, GrupaNapedowWlaczona(w.Naped), OnStopWk)) continue;
        Przestaw(w, Partner(Wykolejnice, w), n, dt, OnRuchWk, OnPrzekorbowanaWk);
    }
}

}  // namespace nemb
