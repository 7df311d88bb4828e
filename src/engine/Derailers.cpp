// Derailers: the switch drive without clamp, travel limits or jam. Position
// runs 0.0..1.0; plus is 0.0, or 1.0 for an inverted derailer.
#include <algorithm>

#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

using namespace napedy;

namespace {

bool Elektryczny(const TDerailer& w) { return w.Naped >= 0; }

float KoniecPlus(const TDerailer& w) { return w.Odwrotny ? 1.0f : 0.0f; }
float KoniecMinus(const TDerailer& w) { return w.Odwrotny ? 0.0f : 1.0f; }
// Direction towards the plus / minus end.
std::uint8_t KierunekKu(const TDerailer& w, bool plus) {
    return static_cast<std::uint8_t>((plus != w.Odwrotny) ? 0 : 1);
}
std::uint8_t& NastPlus(TDerailer& w) { return w.Odwrotny ? w.Nast1 : w.Nast0; }
std::uint8_t& NastMinus(TDerailer& w) { return w.Odwrotny ? w.Nast0 : w.Nast1; }
std::uint8_t NastPlus(const TDerailer& w) { return w.Odwrotny ? w.Nast1 : w.Nast0; }
std::uint8_t NastMinus(const TDerailer& w) { return w.Odwrotny ? w.Nast0 : w.Nast1; }

bool Korbowana(const TDerailer& w) { return w.Kierunek != Bezczynny && w.Korba; }

bool Kontrola(const TDerailer& w, bool plus) {
    if (w.ZwlokaKontroli != 0) return false;
    if (w.Polozenie != (plus ? KoniecPlus(w) : KoniecMinus(w))) return false;
    const bool nastawiona =
        plus ? (NastPlus(w) && !NastMinus(w)) : (NastMinus(w) && !NastPlus(w));
    if (!w.Usterka3 && !w.Usterka2 && !w.Rozpruta && nastawiona && w.Kierunek == Bezczynny)
        return true;
    return !Elektryczny(w);
}

}  // namespace

static int Wiodaca(const TSRK& s, int n) {
    const int liczba = static_cast<int>(s.Wykolejnice.size());
    if (n < 0 || n >= liczba) return -1;
    const int m = s.Wykolejnice[n].Partner;
    return (m >= 0 && m < liczba) ? std::min(n, m) : n;
}

static TDerailer* Partner(TSRK& s, const TDerailer& w) {
    const int m = w.Partner;
    return (m >= 0 && m < static_cast<int>(s.Wykolejnice.size())) ? &s.Wykolejnice[m] : nullptr;
}

void TSRK::InicjujWykolejnice(int n) {
    TDerailer& w = Wykolejnice[n];
    // A zero or negative stroke would divide by zero in the drive pass.
    if (w.CzasPrzelozenia < 1) w.CzasPrzelozenia = 1;
    w.Polozenie = KoniecPlus(w);
    w.Nast0 = w.Odwrotny ? 0 : 1;
    w.Nast1 = w.Odwrotny ? 1 : 0;
}

static void Przeloz(TSRK& s, int n, bool plus) {
    n = Wiodaca(s, n);
    if (n < 0) return;
    TDerailer& w = s.Wykolejnice[n];
    const std::uint8_t kierunek = KierunekKu(w, plus);
    if (!Elektryczny(w)) {
        w.Kierunek = kierunek;
        return;
    }
    (plus ? NastPlus(w) : NastMinus(w)) = 1;
    (plus ? NastMinus(w) : NastPlus(w)) = 0;
    (plus ? w.WPlus : w.WMinus) = 0;
    w.Sterowana = 1;
    const bool naKoncu = w.Polozenie == (plus ? KoniecPlus(w) : KoniecMinus(w));
    if (!Korbowana(w) && w.Zasilona && !naKoncu) {
        if (w.Kierunek != kierunek) w.Rozruch = RozruchMs;
        w.Kierunek = kierunek;
    }
}

void TSRK::WkPlus(int n) { Przeloz(*this, n, true); }
void TSRK::WkMinus(int n) { Przeloz(*this, n, false); }

void TSRK::WkNastaw(int n) {
    n = Wiodaca(*this, n);
    if (n < 0 || !Elektryczny(Wykolejnice[n])) return;
    NastPlus(Wykolejnice[n]) = 1;
    NastMinus(Wykolejnice[n]) = 0;
}

void TSRK::WkZdejmijB(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0 && Elektryczny(Wykolejnice[n])) NastPlus(Wykolejnice[n]) = 0;
}

void TSRK::WkZdejmijA(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0 && Elektryczny(Wykolejnice[n])) NastMinus(Wykolejnice[n]) = 0;
}

static void Korbuj(TSRK& s, int n, bool plus) {
    n = Wiodaca(s, n);
    if (n < 0) return;
    TDerailer& w = s.Wykolejnice[n];
    if (w.Polozenie == (plus ? KoniecPlus(w) : KoniecMinus(w))) return;
    if (w.Kierunek != Bezczynny && !w.Korba) return;  // running by power
    if (!Elektryczny(w)) return;
    w.Kierunek = KierunekKu(w, plus);
    w.Korba = 1;
}

void TSRK::WkKorbujPlus(int n) { Korbuj(*this, n, true); }
void TSRK::WkKorbujMinus(int n) { Korbuj(*this, n, false); }

void TSRK::WkStop(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TDerailer& w = Wykolejnice[n];
    if (!Elektryczny(w)) return;
    w.Zasilona = 0;
    if (w.Kierunek != Bezczynny && !w.Korba) {
        w.Kierunek = Bezczynny;
        if (w.Sterowana && OnStopWk) OnStopWk(n);
    }
}

void TSRK::WkZasil(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Wykolejnice[n].Zasilona = 1;
}

bool TSRK::WkZasilona(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Wykolejnice[n].Zasilona;
}

void TSRK::WkRozpruj(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TDerailer& w = Wykolejnice[n];
    if (w.Rozpruta || !Elektryczny(w)) return;
    w.Rozpruta = 1;
    if (TDerailer* p = Partner(*this, w)) p->Rozpruta = 1;
    if (OnRozpWk) OnRozpWk(n);
}

void TSRK::WkNaprawRozprucie(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TDerailer& w = Wykolejnice[n];
    if (!w.Rozpruta || !Elektryczny(w)) return;
    w.Rozpruta = 0;
    if (TDerailer* p = Partner(*this, w)) p->Rozpruta = 0;
}

bool TSRK::WkRozpruta(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Wykolejnice[n].Rozpruta;
}

void TSRK::WkUszkodz1(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Wykolejnice[n].Usterka1 = 1;
}

void TSRK::WkUszkodz2(int n) {
    n = Wiodaca(*this, n);
    if (n >= 0) Wykolejnice[n].Usterka2 = 1;
}

void TSRK::WkNaprawUsterki(int n) {
    n = Wiodaca(*this, n);
    if (n < 0) return;
    TDerailer& w = Wykolejnice[n];
    w.Usterka1 = w.Usterka2 = w.Usterka3 = 0;
}

bool TSRK::WkUsterka(int n) const {
    n = Wiodaca(*this, n);
    if (n < 0) return false;
    const TDerailer& w = Wykolejnice[n];
    return w.Usterka1 || w.Usterka2 || w.Usterka3;
}

bool TSRK::WkUsterka12(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && (Wykolejnice[n].Usterka1 || Wykolejnice[n].Usterka2);
}

int TSRK::WkRodzajNapedu(int n) const {
    n = Wiodaca(*this, n);
    return n < 0 ? -1 : RodzajNapedu(Wykolejnice[n].Naped);
}

bool TSRK::WkSterowana(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Wykolejnice[n].Sterowana;
}

bool TSRK::WkKorbowana(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Korbowana(Wykolejnice[n]);
}

bool TSRK::WkKontrolaPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Kontrola(Wykolejnice[n], true);
}

bool TSRK::WkKontrolaMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Kontrola(Wykolejnice[n], false);
}

bool TSRK::WkBrakKontroli(int n) const {
    n = Wiodaca(*this, n);
    if (n < 0) return false;
    const TDerailer& w = Wykolejnice[n];
    return Elektryczny(w) && w.CzasBezKontroli == BezKontroliMaks && !Kontrola(w, true) &&
           !Kontrola(w, false);
}

bool TSRK::WkWPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Wykolejnice[n].Polozenie == KoniecPlus(Wykolejnice[n]);
}

bool TSRK::WkWMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && Wykolejnice[n].Polozenie == KoniecMinus(Wykolejnice[n]);
}

bool TSRK::WkNastawionaPlus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && NastPlus(Wykolejnice[n]);
}

bool TSRK::WkNastawionaMinus(int n) const {
    n = Wiodaca(*this, n);
    return n >= 0 && NastMinus(Wykolejnice[n]);
}

// ---- passes ----

void TSRK::KrokKontrolaWykolejnic(int dt) {
    for (std::size_t i = 0; i < Wykolejnice.size(); ++i) {
        const int n = static_cast<int>(i);
        if (Wiodaca(*this, n) != n) continue;
        TDerailer& w = Wykolejnice[i];
        const bool wp = w.Polozenie == KoniecPlus(w);
        const bool wm = w.Polozenie == KoniecMinus(w);
        if (wp != static_cast<bool>(w.WPlus) || wm != static_cast<bool>(w.WMinus)) {
            w.WPlus = wp;
            w.WMinus = wm;
            if (OnKnWkM) OnKnWkM(n, wp, wm);
        }
        const bool kp = Kontrola(w, true);
        const bool km = Kontrola(w, false);
        const bool kb = WkBrakKontroli(n);
        if (kp != static_cast<bool>(w.KPlus) || km != static_cast<bool>(w.KMinus) ||
            kb != static_cast<bool>(w.KBrak)) {
            w.KPlus = kp;
            w.KMinus = km;
            w.KBrak = kb;
            if (OnKnWk) OnKnWk(n, kp, km, kb);
        }
        w.Sterowana = w.Kierunek != Bezczynny && !w.Korba;
        if (!w.WPlus && !w.WMinus)
            w.ZwlokaKontroli = ZwlokaKontroliMs;
        else if (w.ZwlokaKontroli > 0)
            w.ZwlokaKontroli = static_cast<std::int16_t>(std::max(0, w.ZwlokaKontroli - dt));
    }
}

void TSRK::KrokTimeryWykolejnic(int dt) {
    for (TDerailer& w : Wykolejnice) {
        const bool zasilana = GrupaNapedowWlaczona(w.Naped);
        if (w.Rozruch == 0 && w.Kierunek != Bezczynny && !w.Korba && !zasilana)
            w.Rozruch = RozruchMs;
        if (w.Rozruch > 0 && zasilana)
            w.Rozruch = static_cast<std::uint8_t>(std::max(0, w.Rozruch - dt));
        if (w.KPlus || w.KMinus)
            w.CzasBezKontroli = 0;
        else
            w.CzasBezKontroli =
                static_cast<std::uint16_t>(std::min<int>(BezKontroliMaks, w.CzasBezKontroli + dt));
    }
}

void TSRK::KrokNapedyWykolejnic(int dt) {
    for (std::size_t i = 0; i < Wykolejnice.size(); ++i) {
        const int n = static_cast<int>(i);
        TDerailer& w = Wykolejnice[i];
        if (w.Kierunek == Bezczynny) continue;
        const bool zasilana = GrupaNapedowWlaczona(w.Naped);
        if (((!zasilana || w.Usterka1) && !w.Korba) || w.Usterka3) {
            w.Kierunek = Bezczynny;
            if (w.Sterowana && OnStopWk) OnStopWk(n);
            continue;
        }
        if (w.Kierunek != 0 && w.Kierunek != 1) continue;
        const double krok = static_cast<double>(dt) /
                            (w.Korba ? CzasKorbowania : static_cast<double>(w.CzasPrzelozenia));
        const bool ku0 = w.Kierunek == 0;
        w.Polozenie = static_cast<float>(ku0 ? std::max(0.0, w.Polozenie - krok)
                                             : std::min(1.0, w.Polozenie + krok));
        if (TDerailer* p = Partner(*this, w)) p->Polozenie = w.Polozenie;
        if (OnRuchWk) OnRuchWk(n, w.Odwrotny ? 1.0f - w.Polozenie : w.Polozenie, false);
        if (w.Polozenie == (ku0 ? 0.0f : 1.0f)) {
            w.Kierunek = Bezczynny;
            if (w.Korba && OnPrzekorbowanaWk) OnPrzekorbowanaWk(n);
            w.Korba = 0;
        }
    }
}

}  // namespace nemb
