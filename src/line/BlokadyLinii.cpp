/*
 * Turns a block name from the interlocking into a call on the matching object. The blocks share no
 * virtual base here, so zBlokada hands the real object to a generic lambda and the compiler picks
 * the method for each type. Operations found on one kind of block test the name directly. A name
 * without the operation does nothing, and queries then answer false.
 */
#include "line/BlokadyLinii.h"

namespace nemb {

// Only references are kept, so the blocks and the post must outlive this object.
BlokadyLinii::BlokadyLinii(TBLC& blc1w, TBLC& blc1z, TBLC& blc2z, TBLCOds& blc1l, TEapOds& eap2l, TPostR& wilamowice)
    : BLC1W(blc1w), BLC1Z(blc1z), BLC2Z(blc2z), BLC1L(blc1l), EAP2L(eap2l), Wilamowice(wilamowice) {}

TBLC* BlokadyLinii::Dwustronna(TBlokada b) const {
    switch (b) {
        case TBlokada::BLC1W: return &BLC1W;
        case TBlokada::BLC1Z: return &BLC1Z;
        case TBlokada::BLC2Z: return &BLC2Z;
        default: return nullptr;
    }
}

template <bool zEap, class F>
void BlokadyLinii::zBlokada(TBlokada b, F&& f) const {
    // With zEap false the last branch is discarded at compile time, so the lambda is never
    // instantiated for TEapOds and may call a method that type lacks.
    if (TBLC* d = Dwustronna(b)) f(*d);
    else if (b == TBlokada::BLC1L) f(BLC1L);
    else if constexpr (zEap) {
        if (b == TBlokada::EAP2L) f(EAP2L);
    }
}

void BlokadyLinii::WcisnijKo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.WcisnijKo1(); });
}

bool BlokadyLinii::BlokujKo1(TBlokada b) {
    // Stays false when the name matches no block, so the caller sees a refused end block.
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.BlokujKo1(); });
    return wynik;
}

void BlokadyLinii::BlokujPo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.BlokujPo1(); });
}

void BlokadyLinii::NadajPoz1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.NadajPoz1(); });
}

void BlokadyLinii::WyciagnijDPo1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.WyciagnijDPo1(); });
}

void BlokadyLinii::ZwolnijDPo1(TBlokada b) {
    zBlokada<false>(b, [](auto& x) { x.ZwolnijDPo1(); });
}

void BlokadyLinii::WyciagnijDKo1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.WyciagnijDKo1(); });
}

void BlokadyLinii::WyciagnijDSkp1(TBlokada b) {
    if (b == TBlokada::BLC1L) BLC1L.WyciagnijDSkp1();
}

void BlokadyLinii::KasujPwl1(TBlokada b) {
    // Dwustronna gives null for BLC1L and EAP2L, so the call is dropped for them.
    if (TBLC* d = Dwustronna(b)) d->KasujPwl1();
}

void BlokadyLinii::KasujPwl2(TBlokada b) {
    if (TBLC* d = Dwustronna(b)) d->KasujPwl2();
}

bool BlokadyLinii::WcisnijWbl1(TBlokada b) { return b == TBlokada::EAP2L && EAP2L.WcisnijWbl1(); }

bool BlokadyLinii::WyciagnijWbl1(TBlokada b) { return b == TBlokada::EAP2L && EAP2L.WyciagnijWbl1(); }

void BlokadyLinii::UstawSem1(TBlokada b, bool jest) {
    zBlokada<true>(b, [jest](auto& x) { x.UstawSem1(jest); });
}

bool BlokadyLinii::MoznaWyprawic1(TBlokada b) {
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.MoznaWyprawic1(); });
    return wynik;
}

bool BlokadyLinii::BrakWjazdu1(TBlokada b) {
    bool wynik = false;
    zBlokada<true>(b, [&wynik](auto& x) { wynik = x.BrakWjazdu1(); });
    return wynik;
}

void BlokadyLinii::ZajecieOdcinka1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.ZajecieOdcinka1(); });
}

void BlokadyLinii::ZwolnienieOdcinka1(TBlokada b) {
    zBlokada<true>(b, [](auto& x) { x.ZwolnienieOdcinka1(); });
}

}  // namespace nemb
