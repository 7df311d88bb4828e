#pragma once
// The station's side of the relay line blocks: it answers their queries from
// the engine's signals and the interlocking's routes and held buttons, turns
// their indications into desk lamps, counters and the bell and converter
// slots, and runs their step. The interlocking's calls go to the real
// blocks through BlokadyLinii, which the interlocking is built with; this
// host is built after the interlocking.
#include <string_view>

#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "interlocking/Zaleznosci.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"

namespace nemb {

// Where one block shows itself on the main desk.
struct TLampyBlokady {
    int Po, Poz, Ko, Pwl;  // big lamps, -1 none
    int Pko, Dko, Skp;     // small lamps, -1 none
    int SlotDzwonka;       // the interlocking's bell slot
    int SlotPrzetw;        // the interlocking's converter slot
    int Licznik;           // counter of the sealed end-block button, -1 none
};

class HostBlokad {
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

    HostBlokad(TSRK& srk, TPulpit& pulpit, Zaleznosci& usrk, TBLC& blc1w, TBLC& blc1z, TBLC& blc2z,
               TBLCOds& blc1l, TEapOds& eap2l);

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

private:
    void Kontrola(const TLampyBlokady& l, const TKontrolaBlokady& k);

    TSRK& SRK1;
    TPulpit& Pulpit;
    Zaleznosci& USRK;
    TBLC& BLC1W;
    TBLC& BLC1Z;
    TBLC& BLC2Z;
    TBLCOds& BLC1L;
    TEapOds& EAP2L;
};

}  // namespace nemb
