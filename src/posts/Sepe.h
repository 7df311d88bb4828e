#pragma once
// The running register (SEPE): the station's list of concrete train runs,
// one entry per timetable row and day, made when the run comes within half
// a day of the clock and dropped half a day after it. Reports from the
// neighbouring posts, the platform watch and the hand-over of departing
// trains are held as pending data and show only at the first scan after
// their random delay, as a railway database would publish them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Random.h"
#include "posts/Rozklad.h"

namespace nemb {

// One run of one timetable row on one day. Stored in the state file as the
// 72-byte little-endian record of Zapisz/Wczytaj.
struct WpisSepe {
    std::int32_t Pozycja = 0;              // the row in the station's timetable
    std::int32_t OdliczanieZmiany = 0;     // ms until the pending data apply; stops at 1
    std::int32_t OdliczaniePrzejazdu = 0;  // ms until the run is marked passed; stops at 1
    std::uint8_t Dzien = 0;                // 0 Monday .. 6 Sunday
    std::uint8_t Skrajnia = 0;             // out-of-gauge load
    std::uint8_t TWR = 0;                  // dangerous goods
    std::uint8_t Przejechal = 0;
    std::uint8_t Kursuje = 0;
    std::uint8_t NieKursuje = 0;
    std::uint8_t KursujeNowe = 0;
    std::uint8_t NieKursujeNowe = 0;
    std::uint8_t NaLiscie = 0;    // passes the train list's filters
    std::uint8_t Najblizszy = 0;  // the train list's highlighted entry
    std::uint8_t Zmieniony = 0;   // touched by a report or an applied change
    double Wiek = 0.0;            // days since the planned time
    double WiekRzecz = 0.0;       // days since the expected time
    double OpoznieniePrzyj = 0.0;  // shown delays, days
    double OpoznienieOdj = 0.0;
    double OpoznieniePrzyjNowe = 0.0;  // pending delays, days
    double OpoznienieOdjNowe = 0.0;

    static constexpr std::size_t Rozmiar = 72;
    std::array<std::uint8_t, Rozmiar> Zapisz() const;
    static WpisSepe Wczytaj(const std::array<std::uint8_t, Rozmiar>& b);
    friend bool operator==(const WpisSepe&, const WpisSepe&) = default;
};

class TRejestrSepe {
public:
    // The timetable the entries point into, the program's generator and the
    // simulated clock (days since Monday 00:00).
    TRejestrSepe(const std::vector<TParamPoc>& parametry, std::vector<TRJItem>& pozycje, Random& los,
                 std::function<double()> czas);

    // Later scans are this many ms of simulated time apart.
    static constexpr std::int32_t OkresSkanu = 180000;

    std::vector<WpisSepe> RejestrSepe;  // the earliest expected run first
    std::int32_t OdliczanieSepe = 1;    // ms to the next scan
    bool PonownySkanSepe = true;        // one more scan at the next tick
    bool WykazNieaktualny = false;      // the train list must be refilled

    // One log line with the source "SEPE".
    std::function<void(const std::string&)> OnLog;
    // The train list refills from the register.
    std::function<void()> OnWypelnij;

    // The tick's phase "SEPE".
    void KrokSepe(int dt);
    // A train runs (k) or does not run on day d (0..6; -1 every day).
    void UstawKursowanie(const std::string& numer, int d, bool k);
    // The train left the previous station t minutes late on day d.
    void PotwierdzOS(const std::string& numer, int d, int t);
    // The train has arrived at the station.
    void PotwierdzP(const std::string& numer);
    // The train has left the station towards the post with code `kod`.
    void PotwierdzO(const std::string& numer, const std::string& kod);
    // The debug window's "passed": the first running or pending running
    // entry of the number is marked at the next scan; false when none.
    bool OznaczPrzejazd(const std::string& numer);

    // Start-up and a built-in start state: two scans at the next two ticks.
    void ZaplanujSkany();
    // A built-in start state was loaded: only the touched entries stay, none
    // highlighted, and the scans make the rest afresh.
    void PoWczytaniuStartowym();
    // The register as the state file holds it. Entries naming no row of the
    // current timetable are dropped on loading.
    std::vector<std::array<std::uint8_t, WpisSepe::Rozmiar>> Zapisz() const;
    // The scan countdown as the file keeps it: 0 while the second of the two
    // scans after start-up is still to come, which a file could not tell
    // apart otherwise; Wczytaj takes 0 (or less) back as both scans to come.
    std::int32_t OdliczanieDoZapisu() const { return PonownySkanSepe ? 0 : OdliczanieSepe; }
    void Wczytaj(const std::vector<std::array<std::uint8_t, WpisSepe::Rozmiar>>& wpisy, std::int32_t odliczanie);

    const TRJItem& Wiersz(const WpisSepe& e) const { return pozycje_[static_cast<std::size_t>(e.Pozycja)]; }

private:
    void loguj(const std::string& t);
    void zastosuj(WpisSepe& e);
    void dodajNowe();
    std::int32_t losujOpoznienieRaportu() { return (los_.next(120) + 60) * 1000; }

    const std::vector<TParamPoc>& parametry_;
    std::vector<TRJItem>& pozycje_;
    Random& los_;
    std::function<double()> czas_;
};

// A row's time text (hh:mm) in days; -1 when empty or no time.
double CzasWiersza(const std::string& t);

}  // namespace nemb
