// Switches: throwing by power and by crank, clamps, faults, jams, overload
// and end-position detection.
#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

using namespace napedy;

namespace {

constexpr std::uint8_t KuPlus = 0;
constexpr std::uint8_t KuMinus = 1;
constexpr int PrzeciazenieProg = 26000;
constexpr int PrzeciazenieMaks = 30000;

bool Elektryczny(const TSwitch& z) { return z.Naped >= 0; }

// Detection: an electric drive only at rest in its commanded end, and not
// before the delay after reaching it has run down.
bool Kontrola(const TSwitch& z, bool plus) {
    if (z.ZwlokaKontroli != 0) return false;
    if (z.Polozenie != (plus ? 0.0f : 1.0f)) return false;
    const bool nastawiona = plus ? (z.NastPlus && !z.NastMinus) : (z.NastMinus && !z.NastPlus);
    if (!z.Usterka3 && !z.Usterka2 && !z.Rozpruta && nastawiona && z.Kierunek == Bezczynny)
        return true;
    return !Elektryczny(z);
}

bool Korbowana(const TSwitch& z) { return z.Kierunek != Bezczynny && z.Korba; }

}  // namespace

// Leading member of switch n's pair; a partner outside the table counts as none.
static int Wiodaca(const TSRK& s, int n) {
    const int liczba = static_cast<int>(s.Zwrotnice.size());
    if (n < 0 || n >= liczba) return -1;
    const int m = s.Zwrotnice[n].Partner;
    return (m >= 0 && m < liczba) ? std::min(n, m) : n;
}

static TSwitch* Partner(TSRK& s, const TSwitch& z) {
    const int m = z.Partner;
    return (m >= 0 && m < static_cast<int>(s.Zwrotnice.size())) ? &s.Zwrotnice[m] : nullptr;
}

void TSRK::InicjujZwrotnice(int n) {
    TSwitch& z = Zwrotnice[n];
    // A zero or negative stroke would divide by zero in the drive pass.
    if (z.CzasPrzelozenia < 1) z.CzasPrzelozenia = 1;
}

static void Przeloz(TSRK& s, int n, std::uint8_t kierunek) {
    n = Wiodaca(s, n);
    if (n < 0) return;
    TSwitch& z = s.Zwrotnice[n];
    const bool plus = kierunek == KuPlus;
    if (!Elektryczny(z)) {
        if (!z.Spona) z.Kierunek = kierunek;
        return;
    }
    z.NastPlus = plus ? 1 : 0;
    z.NastMinus = plus ? 0 : 1;
    // The next detection pass reports the end position again even when the
    // blade already stands there.
    (plus ? z.WPlus : z.WMinus) = 0;
    z.Sterowana = 1;
    const bool naKoncu = z.Polozenie == (plus ? 0.0f : 1.0f);
    if (!Korbowana(z) && z.Zasilona && !naKoncu) {
        if (z.Kierunek != kierunek) z.Rozruch = RozruchMs;
        z.Kierunek = kierunek;
    }
}

void TSRK::ZwPlus(int n) { Przeloz(*this, n, KuPlus); }
void TSRK::ZwMinus(int n) { Przeloz(*this, n, KuMinus); }

void TSRK::ZwNastawPlus(int n) {
    n = Wiodaca(*this, n);
    if (n < 0 || !Elektryczny(Zwrotnice[n])) return;
    Zwrotnice[n].NastPlus = 1;
    Zwrotnice[n].NastMinus = 0;
}

void TSRK::ZwNastawMinus(int n) {
    n = Wiodaca(*this, n);
    if (n < 0 || !Elektryczny(Zwrotnice[n])) return;
    Zwrotnice[n].NastMinus = 1;
    Zwrotnice[n].NastPlus = 0;
}

void TSRK::ZwZdejmijPlus(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0 && Elektryczny(Zwrotnice[n])) Zwrotnice[n].NastPlus = 0;
}

void TSRK::ZwZdejmijMinus(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0 && Elektryczny(Zwrotnice[n])) Zwrotnice[n].NastMinus = 0;
}

static void Korbuj(TSRK& s, int n, std::uint8_t kierunek) {
    n = Wiodaca(s, n);
    if (n < 0) return;
    TSwitch& z = s.Zwrotnice[n];
    if (z.Spona) return;
    if (z.Polozenie == (kierunek == KuPlus ? 0.0f : 1.0f)) return;
    if (z.Kierunek != Bezczynny && !z.Korba) return;  // running by power
    if (!Elektryczny(z)) return;
    z.Kierunek = kierunek;
    z.Korba = 1;
}

void TSRK::ZwKorbujPlus(int n) { Korbuj(*this, n, KuPlus); }
void TSRK::ZwKorbujMinus(int n) { Korbuj(*this, n, KuMinus); }

void TSRK::ZwZalozSpone(int n) {
    // Acts on n itself: either member of a pair can be clamped.
    if (n < 0 || n >= static_cast<int>(Zwrotnice.size())) return;
    TSwitch& z = Zwrotnice[n];
    if (z.Polozenie != 0.0f && z.Polozenie != 1.0f) return;
    z.Spona = 1;
    if (TSwitch* p = Partner(*this, z)) p->Spona = 1;
}

void TSRK::ZwZdejmijSpone(int n) {
    if (n < 0 || n >= static_cast<int>(Zwrotnice.size())) return;
    TSwitch& z = Zwrotnice[n];
    z.Spona = 0;
    if (TSwitch* p = Partner(*this, z)) p->Spona = 0;
}

void TSRK::ZwStop(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TSwitch& z = Zwrotnice[n];
    if (!Elektryczny(z)) return;
    z.Zasilona = 0;
    if (z.Kierunek != Bezczynny && !z.Korba) {
        z.Kierunek = Bezczynny;
        if (z.Sterowana && OnStopZw) OnStopZw(n);
    }
}

void TSRK::ZwZasil(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Zwrotnice[n].Zasilona = 1;
}

bool TSRK::ZwZasilona(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].Zasilona;
}

void TSRK::ZwRozpruj(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TSwitch& z = Zwrotnice[n];
    if (z.Rozpruta || !Elektryczny(z)) return;
    z.Rozpruta = 1;
    if (TSwitch* p = Partner(*this, z)) p->Rozpruta = 1;
    if (OnRozpZw) OnRozpZw(n);
}

void TSRK::ZwNaprawRozprucie(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TSwitch& z = Zwrotnice[n];
    if (!z.Rozpruta || !Elektryczny(z)) return;
    z.Rozpruta = 0;
    if (TSwitch* p = Partner(*this, z)) p->Rozpruta = 0;
}

bool TSRK::ZwRozpruta(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].Rozpruta;
}

void TSRK::ZwUszkodz1(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Zwrotnice[n].Usterka1 = 1;
}

void TSRK::ZwUszkodz2(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Zwrotnice[n].Usterka2 = 1;
}

void TSRK::ZwUszkodz3(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Zwrotnice[n].Usterka3 = 1;
}

void TSRK::ZwNaprawUsterki(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TSwitch& z = Zwrotnice[n];
    z.Usterka1 = z.Usterka2 = z.Usterka3 = 0;
}

bool TSRK::ZwUsterka(int n) const {
    n = Wiodaca(*this, n);
    if (n < 0) return false;
    const TSwitch& z = Zwrotnice[n];
    return z.Usterka1 || z.Usterka2 || z.Usterka3;
}

bool TSRK::ZwUsterka12(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && (Zwrotnice[n].Usterka1 || Zwrotnice[n].Usterka2);
}

void TSRK::ZwUszkodzNaped(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TSwitch& z = Zwrotnice[n];
    const float p = z.Polozenie;
    // The blade can always travel 0.2 from where the fault struck.
    const int doMinus = static_cast<int>(roundEven(100.0 - 100.0 * p));
    z.GranicaNapeduMinus = std::min(1.0f, Los().next(doMinus) / 100.0f + p + 0.2f);
    const int doPlus = static_cast<int>(roundEven(100.0 * p));
    z.GranicaNapeduPlus = std::min(1.0f, Los().next(doPlus) / 100.0f + (1.0f - p) + 0.2f);
}

void TSRK::ZwNaprawNaped(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    Zwrotnice[n].GranicaNapeduMinus = 1.0f;
    Zwrotnice[n].GranicaNapeduPlus = 1.0f;
}

bool TSRK::ZwNapedUszkodzony(int n) const {
    n = Wiodaca(*this, n);
    if (n < 0) return false;
    return Zwrotnice[n].GranicaNapeduMinus != 1.0f || Zwrotnice[n].GranicaNapeduPlus != 1.0f;
}

int TSRK::ZwRodzajNapedu(int n) const {
    n = Wiodaca(*this, n);
    return n < 0 ? -1 : RodzajNapedu(Zwrotnice[n].Naped);
}

bool TSRK::ZwSterowana(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].Sterowana;
}

bool TSRK::ZwKorbowana(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Korbowana(Zwrotnice[n]);
}

bool TSRK::ZwKontrolaPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Kontrola(Zwrotnice[n], true);
}

bool TSRK::ZwKontrolaMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Kontrola(Zwrotnice[n], false);
}

bool TSRK::ZwBrakKontroli(int n) const {
    n = Wiodaca(*this, n);
    if (n < 0) return false;
    const TSwitch& z = Zwrotnice[n];
    return Elektryczny(z) && z.CzasBezKontroli == BezKontroliMaks && !Kontrola(z, true) &&
           !Kontrola(z, false);
}

bool TSRK::ZwWPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].Polozenie == 0.0f;
}

bool TSRK::ZwWMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].Polozenie == 1.0f;
}

bool TSRK::ZwNastawionaPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].NastPlus;
}

bool TSRK::ZwNastawionaMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Zwrotnice[n].NastMinus;
}

// ---- passes ----

void TSRK::KrokGraniceZwrotnic(int) {
    for (TSwitch& z : Zwrotnice) {
        z.GranicaMinus = z.GranicaNapeduMinus;
        z.GranicaPlus = z.GranicaNapeduPlus;
    }
}

void TSRK::KrokKontrolaZwrotnic(int dt) {
    for (std::size_t i = 0; i < Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        if (Wiodaca(*this, n) != n) continue;
        TSwitch& z = Zwrotnice[i];
        const bool wp = z.Polozenie == 0.0f;
        const bool wm = z.Polozenie == 1.0f;
        if (wp != static_cast<bool>(z.WPlus) || wm != static_cast<bool>(z.WMinus)) {
            z.WPlus = wp;
            z.WMinus = wm;
            if (OnKnZwM) OnKnZwM(n, wp, wm);
        }
        const bool kp = ZwKontrolaPlus(n);
        const bool km = ZwKontrolaMinus(n);
        const bool kb = ZwBrakKontroli(n);
        if (kp != static_cast<bool>(z.KPlus) || km != static_cast<bool>(z.KMinus) ||
            kb != static_cast<bool>(z.KBrak)) {
            z.KPlus = kp;
            z.KMinus = km;
            z.KBrak = kb;
            if (OnKnZw) OnKnZw(n, kp, km, kb);
        }
        z.Sterowana = z.Kierunek != Bezczynny && !z.Korba;
        if (!z.WPlus && !z.WMinus)
            z.ZwlokaKontroli = ZwlokaKontroliMs;
        else if (z.ZwlokaKontroli > 0)
            z.ZwlokaKontroli = static_cast<std::int16_t>(std::max(0, z.ZwlokaKontroli - dt));
    }
}

void TSRK::KrokTimeryZwrotnic(int dt) {
    for (TSwitch& z : Zwrotnice) {
        z.Zablokowana = 0;
        const bool zasilana = GrupaNapedowWlaczona(z.Naped);
        // A drive whose power fails starts again with an inrush.
        if (z.Rozruch == 0 && z.Kierunek != Bezczynny && !z.Korba && !zasilana)
            z.Rozruch = RozruchMs;
        if (z.Rozruch > 0 && zasilana)
            z.Rozruch = static_cast<std::uint8_t>(std::max(0, z.Rozruch - dt));
        if (z.Przeciazenie > 0)
            z.Przeciazenie = static_cast<std::int16_t>(std::max(0, z.Przeciazenie - dt));
        if (z.KPlus || z.KMinus)
            z.CzasBezKontroli = 0;
        else
            z.CzasBezKontroli =
                static_cast<std::uint16_t>(std::min<int>(BezKontroliMaks, z.CzasBezKontroli + dt));
    }
}

void TSRK::KrokNapedyZwrotnic(int dt) {
    for (std::size_t i = 0; i < Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        TSwitch& z = Zwrotnice[i];
        if (z.Kierunek == Bezczynny) continue;
        const bool zasilana = GrupaNapedowWlaczona(z.Naped);
        if (((!zasilana || z.Usterka1) && !z.Korba) || z.Usterka3) {
            z.Kierunek = Bezczynny;
            if (z.Sterowana && OnStopZw) OnStopZw(n);
            continue;
        }
        if (z.Kierunek != KuPlus && z.Kierunek != KuMinus) continue;
        TSwitch* p = Partner(*this, z);
        bool zablokowana = z.Spona != 0;
        if (!z.Spona) {
            // The step is taken in double and the blade stored in single
            // precision, as its field is; the sum may thus land on the end
            // one sub-step after the stroke time.
            const double krok = static_cast<double>(dt) /
                                (z.Korba ? CzasKorbowania : static_cast<double>(z.CzasPrzelozenia));
            const bool kuPlus = z.Kierunek == KuPlus;
            const float koniec = kuPlus ? 0.0f : 1.0f;
            z.Polozenie = static_cast<float>(kuPlus ? std::max(0.0, z.Polozenie - krok)
                                                    : std::min(1.0, z.Polozenie + krok));
            if (p) p->Polozenie = z.Polozenie;
            if (OnRuchZw) OnRuchZw(n, z.Polozenie, false);
            if (z.Polozenie == koniec) {
                z.Kierunek = Bezczynny;
                if (z.Korba && OnPrzekorbowanaZw) OnPrzekorbowanaZw(n);
                z.Korba = 0;
            }
            // A limit set by a drive fault or a vehicle on the points holds
            // the blade; the partner's limits hold the pair too.
            if (kuPlus) {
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
            if (zablokowana && p) p->Polozenie = z.Polozenie;
        }
        if (!zablokowana) continue;
        z.Zablokowana = 1;
        if (OnBlokZw) OnBlokZw(n);
        const int stary = z.Przeciazenie;
        int nowy = std::min(PrzeciazenieMaks, stary + 2 * dt);
        const bool przekroczony = stary < PrzeciazenieProg && nowy >= PrzeciazenieProg;
        if (przekroczony) nowy = PrzeciazenieMaks;
        z.Przeciazenie = static_cast<std::int16_t>(nowy);
        if (przekroczony && OnPrzecZw) OnPrzecZw(n);
    }
}

}  // namespace nemb
