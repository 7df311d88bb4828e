#pragma once
// The local panel ERP5 of the level crossing at km 69.708: one lamp shows the
// crossing's state (steady at rest with a short dark gap every two minutes,
// flashing while it warns, dark on a fault) with a relay click at each
// change, a second lamp and a counter record faults that lasted, a button
// resets the crossing, and a two-position switch inverts the alarm that
// sounds once a fault has lasted two minutes. The panel's desk is `erp5p`;
// its state is the 28-byte record StanERP5, kept in the state file.
#include <array>
#include <cstdint>
#include <string>

#include "common/ByteStream.h"
#include "desk/Pulpit.h"
#include "desk/Raster.h"
#include "interlocking/Uslugi.h"
#include "line/Ssp.h"

namespace nemb {

class Random;

struct StanERP5 {
    static constexpr std::size_t Rozmiar = 28;

    bool Ostrzeganie = false;  // the crossing warns
    bool Usterka = false;      // the crossing reports a fault of category I or II
    bool Alarm = false;        // the alarm sounds
    bool Odwroc = false;       // the sound switch stands in its second position
    bool Lampa = true;         // the state lamp as last set
    bool LicznikW = false;     // counter 0 turns until the crossing is normal again
    std::int32_t Faza = 0;      // ms, the flash phase taken when a warning begins
    std::int32_t Czestosc = 50;  // flashes per minute
    std::int32_t Cykl = 0;       // ms into the idle cycle
    std::int32_t CzasUsterki = 0;  // ms the fault has lasted
    std::int32_t Los = 0;        // the reset draw of the fault, 0..2

    std::array<std::uint8_t, Rozmiar> Bajty() const;
    // The record from its bytes; throws BladStanu naming the field when a
    // value could not have come from the panel.
    static StanERP5 ZBajtow(const std::array<std::uint8_t, Rozmiar>& b);
};

// Where the panel's sounds are in the shell's list.
struct TDzwiekiERP5 {
    int Klik1 = 9;   // the lamp lights
    int Klik2 = 10;  // the lamp goes dark
    int Alarm = 11;  // looped
};

// The panel's picture: the areas of the surround colour reached from its
// four corners take the window's colour, the corners' soft edge blended in.
void WypelnijRogiERP5(Raster& r, Rgb tlo);

class TPanelERP5 {
public:
    static constexpr int CzestoscStartowa = 50;
    static constexpr std::int32_t DlugoscCyklu = 120000;
    static constexpr std::int32_t CiemnoOd = 118000;      // the idle lamp's dark gap begins
    static constexpr std::int32_t UsterkaLiczona = 6000;  // a fault this long counts
    static constexpr std::int32_t UsterkaAlarm = 120000;  // a fault longer than this sounds the alarm
    // Desk elements by their index in the layout "ERP5".
    static constexpr int PrzyciskW = 0, PrzyciskU = 1, PrzelacznikWD = 2, PrzelacznikOD = 3;
    static constexpr int LampkaK = 0, LampkaU = 1, LampkaS = 2;
    static constexpr int LicznikLW = 0, LicznikLU = 1;
    static constexpr int AnimacjaD = 0, AnimacjaW = 1, AnimacjaU = 2;

    TPanelERP5(TPulpit& panel, TSSP& przejazd, UslugiZaleznosci& uslugi, Random& los, TDzwiekiERP5 dzwieki = {});

    nemb::StanERP5 Stan;

    // Set-up once the desk has its layout and pictures: the surround takes
    // `tlo`, the record starts afresh with its idle cycle at a random point,
    // and the three lamps light.
    void InicjujERP5(int czestosc, Rgb tlo);
    // The crossing's status: warning, and a fault of either category. `czas`
    // is the simulated time in days.
    void StanERP5(bool os, bool usterka, double czas);
    // One tick: the desk, the lamp, the fault counters and the alarm. `tempo`
    // is the simulation speed; clicks sound only up to real time.
    void KrokERP5(int dt, double czas, float tempo);
    // The desk's buttons.
    void ERP5Wcisniety(int n);
    void ERP5Zwolniony(int n);

    // The record as the state file keeps it, and back: a record that does
    // not fit changes nothing (false, `powod` says why); with `przejmij`
    // false it is only checked.
    std::array<std::uint8_t, nemb::StanERP5::Rozmiar> Rekord() const { return Stan.Bajty(); }
    bool WczytajRekord(const std::array<std::uint8_t, nemb::StanERP5::Rozmiar>& b, bool przejmij,
                       std::string* powod = nullptr);

private:
    bool lampaSwieci(double czas) const;

    TPulpit& Panel;
    TSSP& Przejazd;
    UslugiZaleznosci& Uslugi;
    Random& Los;
    TDzwiekiERP5 Dzwieki;
};

}  // namespace nemb
