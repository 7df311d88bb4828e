#pragma once
// The line blocks as the interlocking calls them: each call passed on to
// the real block it names, and the line requests of EAP2L to the Wilamowice
// post. It keeps nothing of the interlocking's, so the station builds it
// before the interlocking, which is given it; the blocks' indications and
// queries come back to the station through HostBlokad.
#include "interlocking/Uslugi.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/PostR.h"

namespace nemb {

class BlokadyLinii : public BlokadyZaleznosci {
public:
    BlokadyLinii(TBLC& blc1w, TBLC& blc1z, TBLC& blc2z, TBLCOds& blc1l, TEapOds& eap2l, TPostR& wilamowice);

    void WcisnijKo1(TBlokada b) override;
    bool BlokujKo1(TBlokada b) override;
    void BlokujPo1(TBlokada b) override;
    void NadajPoz1(TBlokada b) override;
    void WyciagnijDPo1(TBlokada b) override;
    void ZwolnijDPo1(TBlokada b) override;
    void WyciagnijDKo1(TBlokada b) override;
    void WyciagnijDSkp1(TBlokada b) override;
    void KasujPwl1(TBlokada b) override;
    void KasujPwl2(TBlokada b) override;
    bool WcisnijWbl1(TBlokada b) override;
    bool WyciagnijWbl1(TBlokada b) override;
    void UstawSem1(TBlokada b, bool jest) override;
    bool MoznaWyprawic1(TBlokada b) override;
    bool BrakWjazdu1(TBlokada b) override;
    void ZajecieOdcinka1(TBlokada b) override;
    void ZwolnienieOdcinka1(TBlokada b) override;
    void PrzyjmijWbl(int n) override { Wilamowice.PrzyjmijWbl(n); }
    void PrzyjmijOWbl(int n) override { Wilamowice.PrzyjmijOWbl(n); }

    // The two-ended block behind a name, or null for the others.
    TBLC* Dwustronna(TBlokada b) const;

private:
    // Calls `f` with the block behind `b`; the semi-automatic block only
    // when it has the operation (`zEap`).
    template <bool zEap, class F>
    void zBlokada(TBlokada b, F&& f) const;

    TBLC& BLC1W;
    TBLC& BLC1Z;
    TBLC& BLC2Z;
    TBLCOds& BLC1L;
    TEapOds& EAP2L;
    TPostR& Wilamowice;
};

}  // namespace nemb
