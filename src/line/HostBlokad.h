#pragma once
// The station's side of the relay line blocks: it answers their queries from
// the engine's signals, the interlocking's routes and held buttons and the
// neighbouring posts, turns their indications into desk lamps, counters and
// the bell and converter slots, runs their step, and passes the
// interlocking's calls on to the real blocks.
#include <string_view>

#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "interlocking/Uslugi.h"
#include "interlocking/Zaleznosci.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/PostR.h"

namespace nemb {

// Where one block shows itself on the main desk.
struct TLampyBlokady {
    int Po, Poz, Ko, Pwl;  // big lamps, -1 none
    int Pko, Dko, Skp;     // small lamps, -1 none
    int SlotDzwonka;       // the interlocking's bell slot
    int SlotPrzetw;        // the interlocking's converter slot
    int Licznik;           // counter of the sealed end-block button, -1 none
};

class HostBlokad : public BlokadyZaleznosci {
public:
    // Each block rings its own bell slot, so that one block's report cannot
    // silence another that is still moving.
    static constexpr TLampyBlokady LampyBLC1W{-1, 3, -1, 4, -1, -1, -1, 1, 1, -1};
    static constexpr TLampyBlokady LampyBLC1Z{-1, -1, 0, -1, -1, 113, -1, 3, 3, 21};
    static constexpr TLampyBlokady LampyBLC2Z{1, -1, -1, 2, -1, -1, -1, 4, 4, -1};
    static constexpr TLampyBlokady LampyBLC1L{15, 16, 17, 26, -1, 139, 138, 2, 2, 11};
    // The semi-automatic block's lamps: arrival, departure and its counter
    // (big), then ko, dko and dskp (small); its bell has a slot of its own
    // and it lights no converter lamp.
    static constexpr int EapPrz = 13, EapPwl = 69, EapOdj = 14;
    static constexpr int EapKo = 134, EapDko = 133, EapSkp = 135;
    static constexpr int EapSlotDzwonka = 5, EapLicznik = 25;

    // `wilamowice` is only kept here: the station may hand over a post it
    // builds later.
    HostBlokad(TSRK& srk, TPulpit& pulpit, Zaleznosci& usrk, TBLC& blc1w, TBLC& blc1z, TBLC& blc2z,
               TBLCOds& blc1l, TEapOds& eap2l, TPostR& wilamowice);

    // ---- Phase "blokady" ----
    void KrokBlokad(int dt);

    // ---- Indication handlers ----
    void BLC1WKontrola1(const TKontrolaBlokady& k) { Kontrola(LampyBLC1W, k); }
    void BLC1ZKontrola1(const TKontrolaBlokady& k) { Kontrola(LampyBLC1Z, k); }
    void BLC1ZKontrola2(const TKontrolaBlokady&) {}
    void BLC2ZKontrola1(const TKontrolaBlokady& k) { Kontrola(LampyBLC2Z, k); }
    void BLC1LKontrola1(const TKontrolaBlokady& k) { Kontrola(LampyBLC1L, k); }
    void EAP2LKontrola1(const TKontrolaEap& k);
    // Every block's OnZmObwS: the routes are evaluated again.
    void BlokadaZmObwS() { USRK.SprawdzPrzebiegi(); }

    // ---- Query answers ----
    bool SygnalStoj(int n) const { return SRK1.SprKc(n); }
    bool SygnalKpz(int n) const { return SRK1.SprKpz(n); }
    bool SygnalKz(int n) const { return SRK1.SprKz(n); }
    bool SygnalSz(int n) const { return SRK1.SprSz(n); }
    // The set flag of the train route group named `grupa`.
    bool TrasaUstawiona(std::string_view grupa) const;
    // A substitute signal on any of the station's exit signals toward W and Z.
    bool SzWyjazdowe() const;
    bool RamieWKlasie0(int n) const { return SRK1.PolozenieRamienia(n) == 0; }
    bool RamieNieWKlasie0(int n) const { return SRK1.PolozenieRamienia(n) != 0; }
    bool PrzyciskWyciagniety(int n) const { return USRK.PrzyciskWyciagniety(n); }
    bool Nigdy() const { return false; }

    // ---- The interlocking's calls ----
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
    void Kontrola(const TLampyBlokady& l, const TKontrolaBlokady& k);
    // Calls `f` with the block behind `b`; the semi-automatic block only
    // when it has the operation (`zEap`).
    template <bool zEap, class F>
    void zBlokada(TBlokada b, F&& f) const;

    TSRK& SRK1;
    TPulpit& Pulpit;
    Zaleznosci& USRK;
    TBLC& BLC1W;
    TBLC& BLC1Z;
    TBLC& BLC2Z;
    TBLCOds& BLC1L;
    TEapOds& EAP2L;
    TPostR& Wilamowice;
};

}  // namespace nemb
