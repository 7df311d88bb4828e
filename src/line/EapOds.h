#pragma once
// The semi-automatic line block of a track split by an intermediate block
// post: end 1 (the station) - section A - the post - section B - end 2 (the
// neighbouring station). It has no relays: every exchange between the ends
// is a millisecond timer. A direction is asked for (Wbl), granted by the far
// end's permission (Poz), used by one train and given back by the receiving
// side's release (Zwbl), which travels 6500 ms to the other end of its
// section. Direction P runs from end 1 to end 2. The post's side P faces end
// 1 and works section A, its side N faces end 2 and works section B; the
// post's signal SP lets trains go towards end 2, SN towards end 1.
#include <cstdint>
#include <functional>
#include <string>

#include "common/ByteStream.h"
#include "line/RysunekBlokady.h"

namespace nemb {

// What one end (or side of the post) shows.
struct TKontrolaEap {
    bool przb = false, przc = false, przp = false, pwl = false;
    bool odjb = false, odjc = false, odjp = false;
    bool wbl = false, owbl = false, poz = false, ko = false, dko = false, skp = false, dzw = false;

    // "-1" for true and "0" for false; the request flag the step is about to
    // store stands after wbl, so that its change alone is reported too.
    std::string Tekst(bool nowyWbl) const;
    // The same into `t`, which holds DlugoscTekstuKontroli; its length.
    std::size_t ZapiszTekst(char* t, bool nowyWbl) const;
};

using TOnSprEap = std::function<bool()>;
using TOnKontrolaEap = std::function<void(const TKontrolaEap&)>;

// Everything the state block holds.
struct TStanEapOds {
    bool Sprawna1 = true, Sprawna2 = true;
    // Release runs arriving at end 1 / end 2 / the post's side P / side N,
    // bell pulses (end 1 and side P / end 2 and side N), the permissions of
    // the ends and the post's own permissions for a following train.
    std::int32_t Zp1 = 0, Zp2 = 0, ZpP = 0, ZpN = 0, Dzw1 = 0, Dzw2 = 0, Poz1 = 0, Poz2 = 0, PozOdst1 = 0,
                 PozOdst2 = 0;
    // Departure counters: end 1 into A, end 2 into B, the post into A, the post into B.
    std::int32_t Pwl1 = 0, Pwl2 = 0, PwlP = 0, PwlN = 0;
    bool Wbl1 = false, Odw1 = false, Przyj1 = false, Op1 = false, Pml1 = false, pWy1 = false, Lzs1 = false,
         Zwbl1 = false;
    bool Wbl2 = false, Odw2 = false, Przyj2 = false, Op2 = false, Pml2 = false, pWy2 = false, Lzs2 = false,
         Zwbl2 = false;
    bool WblP = false, OdwP = false, PrzyjP = false, OpP = false, SP = false, pWyP = false, LzsP = false,
         ZwblP = false;
    bool WblN = false, OdwN = false, PrzyjN = false, OpN = false, SN = false, pWyN = false, LzsN = false,
         ZwblN = false;
    bool W1 = false, Z1 = false, Skp1 = false, dKo1 = false, W2 = false, Z2 = false, Skp2 = false, dKo2 = false;
    bool WP = false, ZP = false, dKoP = false, WN = false, ZN = false, dKoN = false;
    // Last answers of MoznaWyprawic1, BrakWjazdu1, MoznaWyprawic2,
    // BrakWjazdu2, SprMPOdstP, SprMPOdstN.
    bool ObwS[6] = {false, false, false, false, false, false};
    std::string Stan1, Stan2, Stan3, Stan4;
};

class TEapOds : public TStanEapOds {
public:
    static constexpr std::size_t RozmiarStanu = 242;
    // Timings of the block.
    static constexpr std::int32_t CzasZwolnienia = 6500;  // a release run
    static constexpr std::int32_t ProgDzwonka = 3500;     // the giver's bell pulse starts here
    static constexpr std::int32_t CzasDzwonka = 500;
    static constexpr std::int32_t CzasPozwolenia = 4000;
    // Departure counters: a permission held and unused; a signal just cleared.
    static constexpr std::int32_t PwlTrzymany = 3000;
    static constexpr std::int32_t PwlSygnal = 1700;

    // ---- Events ----
    TOnKontrolaEap OnKontrola1;
    TOnSprEap OnSprdSKP1, OnSprKc1, OnSprKpz1, OnSprS1, OnSprSz1;
    TOnKontrolaEap OnKontrola2;
    TOnSprEap OnSprdSKP2, OnSprKc2, OnSprKpz2, OnSprS2, OnSprSz2;
    TOnKontrolaEap OnKontrola3;
    TOnSprEap OnSprKc3, OnSprKz3;
    TOnKontrolaEap OnKontrola4;
    TOnSprEap OnSprKc4, OnSprKz4;
    std::function<void()> OnZmObwS;

    // ---- End 1 (the desk and the interlocking) ----
    bool WcisnijWbl1();
    bool WyciagnijWbl1();
    void NadajPoz1();
    bool BlokujKo1();
    void WyciagnijDPo1();
    void WyciagnijDKo1();
    void PotwierdzSkp1();
    void UstawSem1(bool b);
    void ZajecieOdcinka1();
    void ZwolnienieOdcinka1();
    bool MoznaWyprawic1() const;
    bool BrakWjazdu1() const { return !W1; }
    // Section A holds a train.
    bool SprSZOdst() const;

    // ---- End 2 (the neighbouring station's staff) ----
    bool WcisnijWbl2();
    bool WyciagnijWbl2();
    void NadajPoz2();
    bool BlokujKo2();
    void UstawSem2(bool b);
    void ZajecieOdcinka2();
    void ZwolnienieOdcinka2();
    bool MoznaWyprawic2() const;
    bool BrakWjazdu2() const { return !W2; }
    bool SprMW2() const { return !Przyj2 && !Op2; }
    // Section B holds a train.
    bool SprSZ2() const;
    bool SprOP2() const { return Op2; }

    // ---- The post (its staff) ----
    bool OWblOdstP();
    bool OWblOdstN();
    bool BlokujKoOdstP();
    bool BlokujKoOdstN();
    void DoraznePoKoOdstP();
    void DoraznePoKoOdstN();
    void UstawSemOdstP(bool b);
    void UstawSemOdstN(bool b);
    void ZajecieOdcinkaOdstP();
    void ZajecieOdcinkaOdstN();
    void ZwolnienieOdcinkaOdstP();
    void ZwolnienieOdcinkaOdstN();
    bool SprMPOdstP() const;
    bool SprMPOdstN() const;
    bool Uszkodzona() const { return !(Sprawna1 && Sprawna2); }

    void Krok(int dt);

    // What each end and side shows now; the bell of the ends also rings while
    // the post is about to pass the other end's request on, so it takes the
    // request flag the post is about to store (WblP for end 1, WblN for end 2).
    TKontrolaEap Kontrola1(bool nowyWblP) const;
    TKontrolaEap Kontrola2(bool nowyWblN) const;
    TKontrolaEap Kontrola3() const;
    TKontrolaEap Kontrola4() const;

    // The debug picture.
    void Rysuj(TPlotnoBlokady& p, const std::string& lewy, const std::string& prawy, const std::string& odstep,
               const std::string& tor) const;

    // ---- State block ----
    void ZapiszStan(ByteWriter& out) const;
    // Changes nothing when the block does not fit; `powod` then says why.
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);
};

}  // namespace nemb
