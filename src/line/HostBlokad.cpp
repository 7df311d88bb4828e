#include "line/HostBlokad.h"

#include "interlocking/Grupy.h"

namespace nemb {

HostBlokad::HostBlokad(TSRK& srk, TPulpit& pulpit, Zaleznosci& usrk, TBLC& blc1w, TBLC& blc1z, TBLC& blc2z,
                       TBLCOds& blc1l, TEapOds& eap2l, TPostR& wilamowice)
    : SRK1(srk),
      Pulpit(pulpit),
      USRK(usrk),
      BLC1W(blc1w),
      BLC1Z(blc1z),
      BLC2Z(blc2z),
      BLC1L(blc1l),
      EAP2L(eap2l),
      Wilamowice(wilamowice) {}

void HostBlokad::KrokBlokad(int dt) {
    BLC1W.Krok(dt);
    BLC1Z.Krok(dt);
    BLC2Z.Krok(dt);
    BLC1L.Krok(dt);
    EAP2L.Krok(dt);
}

void HostBlokad::Kontrola(const TLampyBlokady& l, const TKontrolaBlokady& k) {
    Pulpit.PokazBlokade(l.Po, l.Poz, l.Ko, l.Pwl, l.Pko, l.Dko, l.Skp, k.po, k.poz, k.ko, k.pwl, k.pko, k.dko, k.skp);
    USRK.AlarmyDzwonka[static_cast<std::size_t>(l.SlotDzwonka)] = (k.zpo || k.zpoz || k.zko) ? 1 : 0;
    USRK.FlagiPrzetw1[static_cast<std::size_t>(l.SlotPrzetw)] = k.pind ? 1 : 0;
    if (l.Licznik >= 0) {
        if (k.dko) Pulpit.LicznikStart(l.Licznik);
        else Pulpit.LicznikKrok(l.Licznik);
    }
    USRK.PonowTrzymanePrzyciski(-1);
}

void HostBlokad::EAP2LKontrola1(const TKontrolaEap& k) {
    // The ko lamp never blinks here; the cancellation (owbl) has no lamp.
    Pulpit.PokazBlokadeEap(EapPrz, EapPwl, EapOdj, -1, -1, EapKo, EapDko, EapSkp, k.przb, k.przc, k.przp, k.pwl,
                           k.odjb, k.odjc, k.odjp, k.wbl, k.poz, k.ko, false, k.dko, k.skp);
    USRK.AlarmyDzwonka[EapSlotDzwonka] = k.dzw ? 1 : 0;
    if (k.dko) Pulpit.LicznikStart(EapLicznik);
    else Pulpit.LicznikKrok(EapLicznik);
    USRK.PonowTrzymanePrzyciski(-1);
}

bool HostBlokad::TrasaUstawiona(std::string_view grupa) const {
    for (const auto& g : GrupyPociagowe)
        if (g.Nazwa == grupa) return USRK.FlagaPrzebiegu(g.Start) != 0;
    return false;
}

bool HostBlokad::SzWyjazdowe() const {
    for (int n : {3, 4, 5, 6, 7, 8})
        if (SRK1.SprSz(n)) return true;
    return false;
}

TBLC* HostBlokad::Dwustronna(TBlokada b) const {
    switch (b) {
        case TBlokada::BLC1W: return &BLC1W;
        case TBlokada::BLC1Z: return &BLC1Z;
        case TBlokada::BLC2Z: return &BLC2Z;
        default: return nullptr;
    }
}

template <bool zEap, class F>
void HostBlokad::zBlokada(TBlokada b, F&& f) const {
    if (TBLC* d = Dwustronna(b)) f(*d);
    else if (b == TBlokada::BLC1L) f(BLC1L);
    else if constexpr (zEap) {
        if (b == TBlokada::EAP2L) f(EAP2L);
    }
}

void HostBlokad::WcisnijKo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.WcisnijKo1(); });
}

bool HostBlokad::BlokujKo1(TBlokada b) {
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.BlokujKo1(); });
    return wynik;
}

void HostBlokad::BlokujPo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.BlokujPo1(); });
}

void HostBlokad::NadajPoz1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.NadajPoz1(); });
}

void HostBlokad::WyciagnijDPo1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.WyciagnijDPo1(); });
}

void HostBlokad::ZwolnijDPo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.ZwolnijDPo1(); });
}

void HostBlokad::WyciagnijDKo1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.WyciagnijDKo1(); });
}

void HostBlokad::WyciagnijDSkp1(TBlokada b) {
    if (b == TBlokada::BLC1L) BLC1L.WyciagnijDSkp1();
}

void HostBlokad::KasujPwl1(TBlokada b) {
    if (TBLC* d = Dwustronna(b)) d->KasujPwl1();
}

void HostBlokad::KasujPwl2(TBlokada b) {
    if (TBLC* d = Dwustronna(b)) d->KasujPwl2();
}

bool HostBlokad::WcisnijWbl1(TBlokada b) { return b == TBlokada::EAP2L && EAP2L.WcisnijWbl1(); }

bool HostBlokad::WyciagnijWbl1(TBlokada b) { return b == TBlokada::EAP2L && EAP2L.WyciagnijWbl1(); }

void HostBlokad::UstawSem1(TBlokada b, bool jest) {
    zBlokada<true>(b, [jest](auto& x) { x.UstawSem1(jest); });
}

bool HostBlokad::MoznaWyprawic1(TBlokada b) {
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.MoznaWyprawic1(); });
    return wynik;
}

bool HostBlokad::BrakWjazdu1(TBlokada b) {
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.BrakWjazdu1(); });
    return wynik;
}

void HostBlokad::ZajecieOdcinka1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.ZajecieOdcinka1(); });
}

void HostBlokad::ZwolnienieOdcinka1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.ZwolnienieOdcinka1(); });
}

}  // namespace nemb
