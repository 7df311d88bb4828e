#pragma once
// Constants and rules shared by the switch and derailer drives. Both records
// run one drive of the same shape; the overloads below say where they
// differ (the ends, the commands, the clamp), so that the rules are written
// once, as templates over the record.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Elements.h"

namespace nemb::napedy {

constexpr std::uint8_t Bezczynny = 255;  // drive direction: idle
constexpr std::uint8_t KuZeru = 0;       // drive direction: towards position 0.0
constexpr std::uint8_t KuJedynce = 1;    // drive direction: towards position 1.0
constexpr std::int16_t ZwlokaKontroliMs = 200;  // detection delay after an end is reached
constexpr std::uint8_t RozruchMs = 150;  // inrush phase of a powered start
constexpr std::uint16_t BezKontroliMaks = 10000;  // "no detection" reported after this long
constexpr double CzasKorbowania = 90000.0;  // ms for a whole stroke by hand crank

// 0 hand-operated (65534), 1 no drive (65535), 2 electric (a drive group), -1 otherwise.
constexpr int RodzajNapedu(std::int16_t naped) {
    if (naped >= 0) return 2;
    if (naped == -2) return 0;
    if (naped == -1) return 1;
    return -1;
}

// ---- Where the records differ ----

// The plus end of a switch is position 0.0; a derailer's is 0.0, or 1.0 when
// it is inverted.
inline float KoniecPlus(const TSwitch&) { return 0.0f; }
inline float KoniecMinus(const TSwitch&) { return 1.0f; }
inline float KoniecPlus(const TDerailer& w) { return w.Odwrotny ? 1.0f : 0.0f; }
inline float KoniecMinus(const TDerailer& w) { return w.Odwrotny ? 0.0f : 1.0f; }
template <class T>
float Koniec(const T& r, bool plus) {
    return plus ? KoniecPlus(r) : KoniecMinus(r);
}
template <class T>
std::uint8_t KierunekKu(const T& r, bool plus) {
    return Koniec(r, plus) == 0.0f ? KuZeru : KuJedynce;
}

// The commands towards plus and minus.
inline std::uint8_t& NastPlus(TSwitch& z) { return z.NastPlus; }
inline std::uint8_t& NastMinus(TSwitch& z) { return z.NastMinus; }
inline std::uint8_t NastPlus(const TSwitch& z) { return z.NastPlus; }
inline std::uint8_t NastMinus(const TSwitch& z) { return z.NastMinus; }
inline std::uint8_t& NastPlus(TDerailer& w) { return w.Odwrotny ? w.Nast1 : w.Nast0; }
inline std::uint8_t& NastMinus(TDerailer& w) { return w.Odwrotny ? w.Nast0 : w.Nast1; }
inline std::uint8_t NastPlus(const TDerailer& w) { return w.Odwrotny ? w.Nast1 : w.Nast0; }
inline std::uint8_t NastMinus(const TDerailer& w) { return w.Odwrotny ? w.Nast0 : w.Nast1; }

// Only a switch takes a clamp.
inline bool ZaSpona(const TSwitch& z) { return z.Spona != 0; }
inline bool ZaSpona(const TDerailer&) { return false; }

// The position as the events report it: plus at 0.0.
inline float PolozenieZgloszone(const TSwitch& z) { return z.Polozenie; }
inline float PolozenieZgloszone(const TDerailer& w) {
    return w.Odwrotny ? 1.0f - w.Polozenie : w.Polozenie;
}

// ---- Rules of either drive ----

template <class T>
bool Elektryczny(const T& r) {
    return r.Naped >= 0;
}

template <class T>
bool Korbowana(const T& r) {
    return r.Kierunek != Bezczynny && r.Korba;
}

// Detection: an electric drive only at rest in its commanded end, and not
// before the delay after reaching it has run down.
template <class T>
bool Kontrola(const T& r, bool plus) {
    if (r.ZwlokaKontroli != 0) return false;
    if (r.Polozenie != Koniec(r, plus)) return false;
    const bool nastawiona = plus ? (NastPlus(r) && !NastMinus(r)) : (NastMinus(r) && !NastPlus(r));
    if (!r.Usterka3 && !r.Usterka2 && !r.Rozpruta && nastawiona && r.Kierunek == Bezczynny)
        return true;
    return !Elektryczny(r);
}

template <class T>
bool BrakKontroli(const T& r) {
    return Elektryczny(r) && r.CzasBezKontroli == BezKontroliMaks && !Kontrola(r, true) &&
           !Kontrola(r, false);
}

// Leading member of record n's pair (a partner outside the table counts as
// none); -1 for an n outside the table.
template <class T>
int Wiodacy(const std::vector<T>& tabela, int n) {
    const int liczba = static_cast<int>(tabela.size());
    if (n < 0 || n >= liczba) return -1;
    const int m = tabela[n].Partner;
    return (m >= 0 && m < liczba) ? std::min(n, m) : n;
}

// The leading record of n's pair; nullptr for an n outside the table.
template <class T>
T* WiodacyRekord(std::vector<T>& tabela, int n) {
    n = Wiodacy(tabela, n);
    return n < 0 ? nullptr : &tabela[n];
}
template <class T>
const T* WiodacyRekord(const std::vector<T>& tabela, int n) {
    n = Wiodacy(tabela, n);
    return n < 0 ? nullptr : &tabela[n];
}

template <class T>
T* Partner(std::vector<T>& tabela, const T& r) {
    const int m = r.Partner;
    return (m >= 0 && m < static_cast<int>(tabela.size())) ? &tabela[m] : nullptr;
}

// Commands a throw towards plus or minus: a drive without power only takes
// the direction; an electric one is commanded and starts (with an inrush
// when it turns) unless cranked, unpowered or there already.
template <class T>
void Przeloz(T& r, bool plus) {
    const std::uint8_t kierunek = KierunekKu(r, plus);
    if (!Elektryczny(r)) {
        if (!ZaSpona(r)) r.Kierunek = kierunek;
        return;
    }
    (plus ? NastPlus(r) : NastMinus(r)) = 1;
    (plus ? NastMinus(r) : NastPlus(r)) = 0;
    // The next detection pass reports the end position again even when the
    // blade already stands there.
    (plus ? r.WPlus : r.WMinus) = 0;
    r.Sterowana = 1;
    const bool naKoncu = r.Polozenie == Koniec(r, plus);
    if (!Korbowana(r) && r.Zasilona && !naKoncu) {
        if (r.Kierunek != kierunek) r.Rozruch = RozruchMs;
        r.Kierunek = kierunek;
    }
}

template <class T>
void Korbuj(T& r, bool plus) {
    if (ZaSpona(r)) return;
    if (r.Polozenie == Koniec(r, plus)) return;
    if (r.Kierunek != Bezczynny && !r.Korba) return;  // running by power
    if (!Elektryczny(r)) return;
    r.Kierunek = KierunekKu(r, plus);
    r.Korba = 1;
}

// Cuts the power; a drive running by power stops (reported when commanded).
template <class T, class OnStop>
void Stop(T& r, int n, const OnStop& onStop) {
    if (!Elektryczny(r)) return;
    r.Zasilona = 0;
    if (r.Kierunek != Bezczynny && !r.Korba) {
        r.Kierunek = Bezczynny;
        if (r.Sterowana && onStop) onStop(n);
    }
}

// Run-through and its repair, kept by both members of a pair.
template <class T>
bool Rozpruj(std::vector<T>& tabela, T& r) {
    if (r.Rozpruta || !Elektryczny(r)) return false;
    r.Rozpruta = 1;
    if (T* p = Partner(tabela, r)) p->Rozpruta = 1;
    return true;
}

template <class T>
void NaprawRozprucie(std::vector<T>& tabela, T& r) {
    if (!r.Rozpruta || !Elektryczny(r)) return;
    r.Rozpruta = 0;
    if (T* p = Partner(tabela, r)) p->Rozpruta = 0;
}

template <class T>
bool Usterka(const T& r) {
    return r.Usterka1 || r.Usterka2 || r.Usterka3;
}

// The detection pass for the leading member of every pair: end positions
// (onKnM) and detection (onKn) reported on change, the commanded state and
// the detection delay.
template <class T, class OnKnM, class OnKn>
void KrokKontroli(std::vector<T>& tabela, int dt, const OnKnM& onKnM, const OnKn& onKn) {
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const int n = static_cast<int>(i);
        if (Wiodacy(tabela, n) != n) continue;
        T& r = tabela[i];
        const bool wp = r.Polozenie == KoniecPlus(r);
        const bool wm = r.Polozenie == KoniecMinus(r);
        if (wp != static_cast<bool>(r.WPlus) || wm != static_cast<bool>(r.WMinus)) {
            r.WPlus = wp;
            r.WMinus = wm;
            if (onKnM) onKnM(n, wp, wm);
        }
        const bool kp = Kontrola(r, true);
        const bool km = Kontrola(r, false);
        const bool kb = BrakKontroli(r);
        if (kp != static_cast<bool>(r.KPlus) || km != static_cast<bool>(r.KMinus) ||
            kb != static_cast<bool>(r.KBrak)) {
            r.KPlus = kp;
            r.KMinus = km;
            r.KBrak = kb;
            if (onKn) onKn(n, kp, km, kb);
        }
        r.Sterowana = r.Kierunek != Bezczynny && !r.Korba;
        if (!r.WPlus && !r.WMinus)
            r.ZwlokaKontroli = ZwlokaKontroliMs;
        else if (r.ZwlokaKontroli > 0)
            r.ZwlokaKontroli = static_cast<std::int16_t>(std::max(0, r.ZwlokaKontroli - dt));
    }
}

// The timers of one drive: the inrush (started again when the power fails
// under a running drive) and the time without detection.
template <class T>
void TimeryNapedu(T& r, int dt, bool zasilana) {
    if (r.Rozruch == 0 && r.Kierunek != Bezczynny && !r.Korba && !zasilana) r.Rozruch = RozruchMs;
    if (r.Rozruch > 0 && zasilana) r.Rozruch = static_cast<std::uint8_t>(std::max(0, r.Rozruch - dt));
    if (r.KPlus || r.KMinus)
        r.CzasBezKontroli = 0;
    else
        r.CzasBezKontroli =
            static_cast<std::uint16_t>(std::min<int>(BezKontroliMaks, r.CzasBezKontroli + dt));
}

// The start of one drive's sub-step: an unpowered drive (not cranked) or a
// faulty one stops, reported when it was commanded. True when the drive
// runs on towards one of its ends.
template <class T, class OnStop>
bool NapedPracuje(T& r, int n, bool zasilana, const OnStop& onStop) {
    if (r.Kierunek == Bezczynny) return false;
    if (((!zasilana || r.Usterka1) && !r.Korba) || r.Usterka3) {
        r.Kierunek = Bezczynny;
        if (r.Sterowana && onStop) onStop(n);
        return false;
    }
    return r.Kierunek == KuZeru || r.Kierunek == KuJedynce;
}

// Moves a running drive by its stroke over dt, the partner with it, and
// stops it at its end (reported when it was cranked there).
template <class T, class OnRuch, class OnPrzekorbowana>
void Przestaw(T& r, T* partner, int n, int dt, const OnRuch& onRuch,
              const OnPrzekorbowana& onPrzekorbowana) {
    // The step is taken in double and the position stored in single
    // precision, as its field is; the sum may thus land on the end one
    // sub-step after the stroke time.
    const double krok =
        static_cast<double>(dt) / (r.Korba ? CzasKorbowania : static_cast<double>(r.CzasPrzelozenia));
    const bool kuZeru = r.Kierunek == KuZeru;
    r.Polozenie = static_cast<float>(kuZeru ? std::max(0.0, r.Polozenie - krok)
                                            : std::min(1.0, r.Polozenie + krok));
    if (partner) partner->Polozenie = r.Polozenie;
    if (onRuch) onRuch(n, PolozenieZgloszone(r), false);
    if (r.Polozenie == (kuZeru ? 0.0f : 1.0f)) {
        r.Kierunek = Bezczynny;
        if (r.Korba && onPrzekorbowana) onPrzekorbowana(n);
        r.Korba = 0;
    }
}

}  // namespace nemb::napedy
