#pragma once
// The station's remote crossing terminal RASP-UZK: its record, the eight
// crossings' event logs and the confirmation flag, its per-tick step (input,
// command timers, commands, alarms, clock, repaint), its log writer and its
// intake of the crossing's status reports and of the engine's indications
// of road signals, barriers and warning discs. The window shows it through
// TOknoRASP and keeps TWejscieRASP up to date; the terminal commands the
// crossing system it is stepped with.
//
// Files: HostRASP.cpp (set-up, log, engine indications, state), RaspObsluz.cpp
// (the step and the commands), RaspUZK.cpp (the status intake).
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/Random.h"
#include "engine/Srk.h"
#include "interlocking/Uslugi.h"
#include "line/Rasp.h"
#include "line/Ssp.h"

namespace nemb {

// What the terminal asks of the window that shows it.
class TOknoRASP {
public:
    virtual ~TOknoRASP() = default;
    // The screen is due: paint the record (RysujEkranRASP) now.
    virtual void Maluj() = 0;
    // Show the warning window, without waiting for it.
    virtual void PokazUwage() = 0;
    // Draw the warning lines into the warning window's picture.
    virtual void RysujUwage() = 0;
    // The event log under the screen: shown or hidden, its whole text, one line more.
    virtual void MemoWidoczne(bool widoczne) = 0;
    virtual void MemoTekst(const std::vector<std::string>& linie) = 0;
    virtual void MemoDopisz(const std::string& linia) = 0;
};

class HostRASP {
public:
    static constexpr std::int32_t CzasWyboru = 20000;
    static constexpr std::int32_t CzasLokalnego = 60000;
    static constexpr std::int32_t CzasAlarmu = 120000;
    static constexpr std::int32_t CzekanieDiagnostyki = 7000;
    static constexpr std::int32_t CzasDiagnostyki = 30000;
    // The station's sounds "rasp1", "rasp2", "rasp3".
    static constexpr int DzwiekiStacji[3] = {12, 13, 14};
    // The fault registry's kind of road signals and the chance of a lamp
    // fault at each change of a lamp group's detection.
    static constexpr std::int32_t RodzajSygnalizatora = 11;
    static constexpr float SzansaUsterkiSD = 1.0f / 30000.0f;

    // The terminal commands the crossing system `km72034` whichever crossing it shows.
    HostRASP(TSRK& srk, UslugiZaleznosci& uslugi, Random& los, TSSP& km72034);

    // ---- The terminal's state (the state file keeps all three) ----
    TStanRASP Stan;
    // Set by the warning window's "Dalej", consumed by a risky command.
    bool RASPPotwierdzenie = false;
    // Each crossing's log, oldest line first.
    std::array<std::vector<std::string>, LiczbaPrzejazdowRASP> RASPZdarzenia;

    // ---- What the window gives ----
    TWejscieRASP Wejscie;
    // The page "RASP-UZK" is the one shown.
    bool StronaPokazana = false;
    // The picture's size, never below 945 x 617.
    int Szerokosc = SzerokoscEkranuRASP, Wysokosc = WysokoscEkranuRASP;
    // The window showing the terminal; none: nothing is shown.
    TOknoRASP* Okno = nullptr;

    // ---- Set-up ----
    // Every field to its initial value, the logs emptied, the memo shown.
    void InicjujRASP(int dzwI, int dzwII, int dzwOstrzeganie);
    // Crossing 1: the crossing at km 72.034 (its system is KM72034).
    void KonfigurujKM72034();

    // ---- The per-tick step (RaspObsluz.cpp) ----
    void RASPObsluz(int dt, bool pokazany);
    // The window was resized to w x h (at least 945 x 617): while the page
    // is shown the screen is painted at once.
    void ZmianaRozmiaru(int w, int h);
    // The warning window's "Dalej".
    void Dalej() { RASPPotwierdzenie = true; }

    // ---- The log ----
    // Appends a line of kind 'P' (command) or 'Z' (event) to crossing k's log.
    void RASPDopisz(int k, const std::string& tekst, char rodzaj);

    // ---- The status intake (RaspUZK.cpp) ----
    void RASPStanUZK(int k, bool os, bool zamyk, bool otwier, bool zmk, bool ust1, bool ust2, bool ustsys,
                     const std::string& ustsda, const std::string& ustsdb, const std::string& ustrg,
                     const std::string& ustct, const std::string& usttopb, const std::string& usttopp, bool it11,
                     bool it12, bool it13, bool it21, bool it22, bool it23);
    // The same from a crossing's report.
    void RASPStanZRaportu(int k, const TRaportUZK& r);
    void RASPSygnDrogK1(int k, int n, bool kn) { sygnDrog(k, n, kn, &TSygnalizatorRASP::K1); }
    void RASPSygnDrogK2(int k, int n, bool kn) { sygnDrog(k, n, kn, &TSygnalizatorRASP::K2); }
    void RASPRogatki(int k, int n, bool otw, bool zamkn);
    void RASPToP(int k, int n, bool pomar, bool biala);

    // ---- The engine's indications, for the terminal's crossing 1 ----
    void SRK1KnSygnToP(int n, bool osp1, bool osp2) { RASPToP(1, n, osp1, osp2); }
    void SRK1KnSygnDrogK1(int n, bool k);
    void SRK1KnSygnDrogK2(int n, bool k);

    // ---- State file ----
    // A stored record taken over (false and nothing changed when it is
    // damaged); the memo then shows the log of the crossing shown.
    bool WczytajStan(std::span<const std::uint8_t> rekord, bool potwierdzenie,
                     const std::array<std::vector<std::string>, LiczbaPrzejazdowRASP>& zdarzenia,
                     std::string* powod = nullptr);

private:
    // The step's parts, in their order.
    void krokTimerow(int dt, bool escape);
    void krokPolecen(bool prawyKlik, bool ctrl, bool enter);
    void krokPotwierdzenia(bool klik, bool ctrl, bool enter);
    bool krokZegara(int dt);
    void krokMrugania(bool polSekundy);
    void wybierz(int k, TPrzejazdRASP& p, const TOpisPoleceniaRASP& o);
    void nadaj(int k, TPrzejazdRASP& p, const TOpisPoleceniaRASP& o);
    void alarmI(TPrzejazdRASP& p, bool ust1);
    void alarmII(TPrzejazdRASP& p, bool ust2);
    // The slot of engine element n in a crossing's list of four, 0 none.
    static int element(const std::string& lista, int n);
    void oznaczDoOdswiezenia(int k);
    void sygnDrog(int k, int n, bool kn, bool TSygnalizatorRASP::*grupa);
    void usterkaSD(int n, int grupa);

    TSRK& SRK1;
    UslugiZaleznosci& Uslugi;
    Random& Los;
    TSSP& KM72034;
};

}  // namespace nemb
