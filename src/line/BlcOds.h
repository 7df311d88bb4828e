#pragma once
// The relay line block of a track split by an intermediate block post into
// two sections: end 1 (the station) - section 1 - the post - section 2 -
// end 2 (the neighbouring station). The post is two block ends back to back:
// side 3 faces end 1, side 4 faces end 2. Direction P runs from end 1 to
// end 2 while end 1 holds the permission, direction N the other way.
#include <cstdint>
#include <functional>
#include <string>

#include "common/ByteStream.h"
#include "line/Blc.h"
#include "line/Przekazniki.h"
#include "line/RysunekBlokady.h"

namespace nemb {

// Everything the state block holds: the two ends and the post between them.
struct TStanBLCOds : TStanKoncowBLC {
    bool Sprawna1 = true, Sprawna2 = true;
    float Po3 = 1.0f, Ko3 = 0.0f, Po4 = 1.0f, Ko4 = 0.0f;
    std::uint16_t Pwl3 = 0, Pwl4 = 0;
    bool DorOdstN = false, WOdstP = false, ZOdstP = false, dKoOdstP = false, PmlOdstP = false, Zasil3 = true;
    bool DorOdstP = false, WOdstN = false, ZOdstN = false, dKoOdstN = false, PmlOdstN = false;
    // Last answers of MoznaWyprawic1, BrakWjazdu1, MoznaWyprawic2,
    // BrakWjazdu2, SprMPOdstP, SprMPOdstN.
    bool ObwS[6] = {false, false, false, false, false, false};
    std::string Stan3, Stan4;
};

class TBLCOds : public TStanBLCOds {
public:
    static constexpr std::size_t RozmiarStanu = 226;

    TBLCOds() = default;
    TBLCOds(float tBlok, bool odwr) {
        TBlok = tBlok;
        Odwr = odwr;
    }

    // ---- Events ----
    TOnKontrolaBlokady OnKontrola1;
    TOnSprBlokady OnSprdSKP1, OnSprKc1, OnSprKpz1, OnSprS1, OnSprSz1, OnSprSzWyj1;
    TOnKontrolaBlokady OnKontrola2;
    TOnSprBlokady OnSprdSKP2, OnSprKc2, OnSprKpz2, OnSprS2, OnSprSz2, OnSprSzWyj2;
    TOnKontrolaBlokady OnKontrola3;
    TOnSprBlokady OnSprKc3, OnSprKz3;
    TOnKontrolaBlokady OnKontrola4;
    TOnSprBlokady OnSprKc4, OnSprKz4;
    std::function<void()> OnZmObwS;

    // ---- End 1 ----
    void BlokujPo1();
    void NadajPoz1();
    void WcisnijKo1();
    void WyciagnijDSkp1();
    bool BlokujKo1();
    void ZajecieOdcinka1();
    void PotwierdzSkp1();

    // ---- End 2 ----
    void BlokujPo2();
    void NadajPoz2();
    bool BlokujKo2();
    void ZajecieOdcinka2();

    // ---- The post ----
    void UstawSemOdstP(bool b);
    void UstawSemOdstN(bool b);
    void ZajecieOdcinkaOdstP();
    void ZajecieOdcinkaOdstN();
    void ZwolnienieOdcinkaOdstP();
    void ZwolnienieOdcinkaOdstN();
    void BlokujPoOdstP();
    bool BlokujKoOdstP();
    void BlokujPoOdstN();
    bool BlokujKoOdstN();
    void DoraznePoKoOdstP();
    void DoraznePoKoOdstN();

    void Krok(int dt);

    // ---- Queries ----
    bool MoznaWyprawic1() const { return Po1 == 1.0f && Poz1 == 1.0f && (Pwl1 == 0 || Pml1); }
    bool BrakWjazdu1() const { return !W1; }
    bool MoznaWyprawic2() const { return Po2 == 1.0f && Poz2 == 1.0f && (Pwl2 == 0 || Pml2); }
    bool BrakWjazdu2() const { return !W2; }
    bool SprSZOdst() const { return !(Po1 == 1.0f && Ko1 == 0.0f && Pwl1 == 0); }
    bool SprMW2() const { return Po2 == 1.0f && Ko2 == 0.0f && Pwl2 == 0; }
    bool SprSZ2() const { return !SprMW2(); }
    bool SprOP2() const { return Poz2 == 1.0f; }
    bool SprMK2() const { return Ko2 == 1.0f; }
    bool SprMPOdstP() const { return Po4 == 1.0f && Poz1 == 1.0f && (Pwl4 == 0 || PmlOdstP) && !WOdstP; }
    bool SprMKOdstP() const { return Ko3 == 1.0f; }
    bool SprMPOdstN() const { return Po3 == 1.0f && Poz2 == 1.0f && (Pwl3 == 0 || PmlOdstN) && !WOdstN; }
    bool SprMKOdstN() const { return Ko4 == 1.0f; }
    bool Uszkodzona() const { return !(Sprawna1 && Sprawna2); }

    TKontrolaBlokady Kontrola1() const;
    TKontrolaBlokady Kontrola2() const;
    TKontrolaBlokady Kontrola3() const;
    TKontrolaBlokady Kontrola4() const;

    // The debug picture.
    void Rysuj(TPlotnoBlokady& p, const std::string& koniec1, const std::string& koniec2,
               const std::string& odstep, const std::string& tytul) const;

    // ---- State block ----
    void ZapiszStan(ByteWriter& out) const;
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);

private:
    void krokPrzekaznikow(int dt);
    bool pradZKonca1() const;
    bool pradZKonca2() const;
    bool pradZOdstepu() const;

    bool ruchPo1Ko3_ = false, ruchKo1Po3_ = false, ruchPo2Ko4_ = false, ruchKo2Po4_ = false, ruchPoz_ = false;
};

}  // namespace nemb
