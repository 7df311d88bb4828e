#pragma once
// The relay line block of one open-line track between the station (end 1,
// worked from the desk) and the neighbouring post (end 2). Every block action
// moves relays whose armatures travel over TBlok seconds; the block asks the
// host through its queries and reports through its indication events.
#include <cstdint>
#include <functional>
#include <string>

#include "common/ByteStream.h"
#include "line/Przekazniki.h"
#include "line/RysunekBlokady.h"

namespace nemb {

// A query of a relay block; unassigned ones take the block's defaults.
using TOnSprBlokady = std::function<bool()>;
using TOnKontrolaBlokady = std::function<void(const TKontrolaBlokady&)>;

// What both ends of every relay block hold: the relays and counters of end
// 1 (the station) and end 2 (the neighbour), their flags and indications.
struct TStanKoncowBLC {
    float TBlok = 3.0f;
    bool Odwr = false;
    float Po1 = 1.0f, Poz1 = 1.0f, Ko1 = 0.0f, Po2 = 1.0f, Poz2 = 0.0f, Ko2 = 0.0f;
    std::uint16_t TPoz1 = 0, TPoz2 = 0;
    std::uint16_t Pwl1 = 0, Pwl2 = 0;
    bool Zasil1 = true, Trzym1 = false, W1 = false, Z1 = false, Skp1 = false, dKo1 = false, Pml1 = false;
    bool Zasil2 = true, Trzym2 = false, W2 = false, Z2 = false, Skp2 = false, dKo2 = false, Pml2 = false;
    bool dSkpOk1 = false, dSkpOk2 = false, dSkpZad1 = false, dSkpZad2 = false;
    std::string Stan1, Stan2;

    // The end operations every relay block does alike, on these fields alone.
    void WyciagnijDPo1() {
        Pwl1 = PwlPelny;
        Trzym1 = true;
    }
    void ZwolnijDPo1() { Trzym1 = false; }
    void WyciagnijDKo1() {
        if (!Z1 && Poz1 == 0.0f && !W1) dKo1 = true;
    }
    void UstawSem1(bool b) { przekaznik::UstawSem(Pwl1, Pml1, b); }
    void UstawSem2(bool b) { przekaznik::UstawSem(Pwl2, Pml2, b); }
    // The train has passed from the line section into the end's station.
    void ZwolnienieOdcinka1() {
        if (W1) Z1 = true;
    }
    void ZwolnienieOdcinka2() {
        if (W2) Z2 = true;
    }
};

// Everything the state block holds.
struct TStanBLC : TStanKoncowBLC {
    bool Sprawna = true;
    // Last answers of MoznaWyprawic1, BrakWjazdu1, MoznaWyprawic2, BrakWjazdu2.
    bool ObwS[4] = {false, false, false, false};
};

class TBLC : public TStanBLC {
public:
    // The size of the state block.
    static constexpr std::size_t RozmiarStanu = 126;

    TBLC() = default;
    TBLC(float tBlok, bool odwr) {
        TBlok = tBlok;
        Odwr = odwr;
    }

    // ---- Events ----
    TOnKontrolaBlokady OnKontrola1;
    TOnSprBlokady OnSprdSKP1, OnSprKc1, OnSprKpz1, OnSprS1, OnSprSz1, OnSprSzWyj1;
    TOnKontrolaBlokady OnKontrola2;
    TOnSprBlokady OnSprdSKP2, OnSprKc2, OnSprKpz2, OnSprS2, OnSprSz2, OnSprSzWyj2;
    std::function<void()> OnZmObwS;

    // ---- Operations of end 1 ----
    void BlokujPo1();
    void NadajPoz1();
    void WcisnijKo1();
    bool BlokujKo1();
    void KasujPwl1();
    void ZajecieOdcinka1();

    // ---- Operations of end 2 ----
    void BlokujPo2();
    void NadajPoz2();
    bool BlokujKo2();
    void KasujPwl2();
    void ZajecieOdcinka2();

    // ---- Faults ----
    void Uszkodz() { Sprawna = false; }
    void Napraw() { Sprawna = true; }
    void Resetuj();

    void Krok(int dt);

    // ---- Queries ----
    bool MoznaWyprawic1() const { return Po1 == 1.0f && Poz1 == 1.0f && (Pwl1 == 0 || Pml1); }
    bool BrakWjazdu1() const { return !W1; }
    bool MoznaWyprawic2() const { return Po2 == 1.0f && Poz2 == 1.0f && (Pwl2 == 0 || Pml2); }
    bool BrakWjazdu2() const { return !W2; }
    bool SprMW2() const { return Po2 == 1.0f && Ko2 == 0.0f && Pwl2 == 0; }
    bool SprSZ2() const { return !SprMW2(); }
    bool SprOP2() const { return Poz2 == 1.0f; }
    bool SprMK2() const { return Ko2 == 1.0f; }
    bool Uszkodzona() const { return !Sprawna; }

    // What each end would report now (the pair flags of the last step).
    TKontrolaBlokady Kontrola1() const;
    TKontrolaBlokady Kontrola2() const;

    // The debug picture.
    void Rysuj(TPlotnoBlokady& p, const std::string& koniec1, const std::string& koniec2,
               const std::string& tytul) const;

    // ---- State block ----
    void ZapiszStan(ByteWriter& out) const;
    // Changes nothing when the block does not fit; `powod` then says why.
    bool WczytajStan(ByteReader& in, std::string* powod = nullptr);

private:
    void krokPrzekaznikow(int dt);
    bool pradZKonca1() const;
    bool pradZKonca2() const;

    // Relay pairs moved in this step.
    bool ruchPo1Ko2_ = false, ruchKo1Po2_ = false, ruchPoz_ = false;
};

}  // namespace nemb
