// Road signals and barriers of the level crossings.
#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

// Neither 0 (open) nor 1 (close), so the boom pass moves nothing.
constexpr std::uint8_t BrakKomendy = 255;
constexpr std::int64_t MsNaMinute = 60000;

// Types whose road signal has a second lamp group.
bool DwieGrupy(const TSignalR& s) { return s.Typ == 1 || s.Typ == 4; }

// Guards the calls that take an index from outside: a bad one is ignored, or answered with false.
// The two Inicjuj methods do not use it and need a valid n.
template <typename T>
bool Istnieje(const std::vector<T>& t, int n) {
    return n >= 0 && n < static_cast<int>(t.size());
}

}  // namespace

void TSRK::InicjujSygnalDrogowy(int n) {
    // A flash rate of zero or below would divide by zero in the half period.
    if (SygnalyDrogowe[n].Blyski < 1) SygnalyDrogowe[n].Blyski = 1;
}

void TSRK::InicjujRogatke(int n) {
    // A motion time of zero would divide by zero in the boom pass.
    if (Rogatki[n].CzasRuchu < 1) Rogatki[n].CzasRuchu = 1;
}

// The phase is set only when a group goes from off to on, so repeating the same command does not
// disturb the flashing. A second group requested on a type without one is switched off.
void TSRK::SterSD(int n, bool grupa1, bool grupa2, bool wTakt) {
    if (!Istnieje(SygnalyDrogowe, n)) return;
    TSignalR& s = SygnalyDrogowe[n];
    // Half of one flash period in milliseconds: 60 flashes a minute give 500.
    const std::int64_t polokres = roundEven(30000.0 / std::max(1, s.Blyski));
    // Millisecond of the simulated minute. Phases stay within the minute, so
    // they always fit their 16-bit fields.
    const std::int64_t m = ((roundEven(czas * 86400000.0) % MsNaMinute) + MsNaMinute) % MsNaMinute;
    // Wraps past the minute: 59800 + 500 becomes 300.
    auto faza = [&](std::int64_t ms) { return static_cast<std::uint16_t>(ms % MsNaMinute); };
    if (grupa1) {
        if (!s.Grupa1) s.Faza1 = faza(m + polokres);
        s.Grupa1 = 1;
    } else {
        s.Grupa1 = 0;
    }
    if (grupa2 && DwieGrupy(s)) {
        // With wTakt the second group starts at m, half a period away from a first group lit in
        // the same call; without it both get the same phase.
        if (!s.Grupa2) s.Faza2 = faza(wTakt ? m : m + polokres);
        s.Grupa2 = 1;
    } else {
        s.Grupa2 = 0;
    }
}

// Answers what the last KrokSygnalyDrogowe worked out, so a new command or fault shows only after
// the next step.
void TSRK::KontrolaSD(int n, bool& k1, bool& k2) const {
    k1 = k2 = false;
    if (!Istnieje(SygnalyDrogowe, n)) return;
    k1 = SygnalyDrogowe[n].K1;
    k2 = SygnalyDrogowe[n].K2;
}

void TSRK::UszkodzSD(int n, int grupa) {
    if (!Istnieje(SygnalyDrogowe, n)) return;
    TSignalR& s = SygnalyDrogowe[n];
    if (grupa == -1) grupa = Los().next(2) + 1;
    if (grupa == 1)
        s.UsterkaA = 1;
    else if (grupa == 2 && DwieGrupy(s))
        s.UsterkaB = 1;
}

bool TSRK::UsterkaSDA(int n) const { return Istnieje(SygnalyDrogowe, n) && SygnalyDrogowe[n].UsterkaA; }
bool TSRK::UsterkaSDB(int n) const { return Istnieje(SygnalyDrogowe, n) && SygnalyDrogowe[n].UsterkaB; }

void TSRK::NaprawSD(int n) {
    if (!Istnieje(SygnalyDrogowe, n)) return;
    SygnalyDrogowe[n].UsterkaA = 0;
    SygnalyDrogowe[n].UsterkaB = 0;
}

// Only stores the command; KrokRogatki moves the boom. A later opposite command turns it round
// from where it is.
void TSRK::ZamknijRg(int n) {
    if (Istnieje(Rogatki, n)) Rogatki[n].Komenda = 1;
}

void TSRK::OtworzRg(int n) {
    if (Istnieje(Rogatki, n)) Rogatki[n].Komenda = 0;
}

bool TSRK::RgZamknieta(int n) const { return Istnieje(Rogatki, n) && Rogatki[n].Zamknieta; }
bool TSRK::RgOtwarta(int n) const { return Istnieje(Rogatki, n) && Rogatki[n].Otwarta; }

// This fault holds the boom where it is and discards commands, while the one set by UszkodzRg2
// leaves it moving but makes it read as neither open nor closed.
void TSRK::UszkodzRg1(int n) {
    if (Istnieje(Rogatki, n)) Rogatki[n].Usterka1 = 1;
}

void TSRK::UszkodzRg2(int n) {
    if (Istnieje(Rogatki, n)) Rogatki[n].Usterka2 = 1;
}

// A command lost during the fault does not come back; it must be given again.
void TSRK::NaprawRg(int n) {
    if (!Istnieje(Rogatki, n)) return;
    Rogatki[n].Usterka1 = 0;
    Rogatki[n].Usterka2 = 0;
}

bool TSRK::UsterkaRg(int n) const {
    return Istnieje(Rogatki, n) && (Rogatki[n].Usterka1 || Rogatki[n].Usterka2);
}

// Handlers are told only of changes, which is why the previous states are stored after the calls.
void TSRK::KrokSygnalyDrogowe(int) {
    for (std::size_t i = 0; i < SygnalyDrogowe.size(); ++i) {
        TSignalR& s = SygnalyDrogowe[i];
        s.K1 = s.Grupa1 && !s.UsterkaA;
        s.K2 = s.Grupa2 && !s.UsterkaB;
        if (s.K1 != s.K1Poprzedni && OnKnSygnDrogK1) OnKnSygnDrogK1(static_cast<int>(i), s.K1);
        if (s.K2 != s.K2Poprzedni && OnKnSygnDrogK2) OnKnSygnDrogK2(static_cast<int>(i), s.K2);
        s.K1Poprzedni = s.K1;
        s.K2Poprzedni = s.K2;
    }
}

void TSRK::KrokRogatki(int dt) {
    for (std::size_t i = 0; i < Rogatki.size(); ++i) {
        const int n = static_cast<int>(i);
        TBarrier& r = Rogatki[i];
        // Detection sees the position of the previous sub-step.
        const bool zamknieta = r.Polozenie == 1.0f && !r.Usterka2;
        const bool otwarta = r.Polozenie == 0.0f && !r.Usterka2;
        // Runs before the fault check below, so a boom that cannot move still reports a change in
        // its detection.
        if (zamknieta != static_cast<bool>(r.Zamknieta) || otwarta != static_cast<bool>(r.Otwarta)) {
            r.Zamknieta = zamknieta;
            r.Otwarta = otwarta;
            if (OnKnRg) OnKnRg(n, otwarta, zamknieta);
        }
        if (r.Usterka1) {
            r.Komenda = BrakKomendy;  // the command is lost; the boom stays
            continue;
        }
        // The share of the full travel covered in this step: dt 100 with a motion time of 5000
        // gives 0.02.
        const double krok = static_cast<double>(dt) / r.CzasRuchu;
        if (r.Komenda == 0) {
            // The clamp makes the end position exactly 0, which the equality tests here and in the
            // detection depend on; the closing branch does the same with 1.
            r.Polozenie = static_cast<float>(std::max(0.0, r.Polozenie - krok));
            if (OnRuchRg) OnRuchRg(n, r.Polozenie);
            // Dropping the command on arrival ends the OnRuchRg calls. Opening a boom that is
            // already open still gives one call.
            if (r.Polozenie == 0.0f) r.Komenda = BrakKomendy;
        } else if (r.Komenda == 1) {
            r.Polozenie = static_cast<float>(std::min(1.0, r.Polozenie + krok));
            if (OnRuchRg) OnRuchRg(n, r.Polozenie);
            if (r.Polozenie == 1.0f) r.Komenda = BrakKomendy;
        }
    }
}

}  // namespace nemb
