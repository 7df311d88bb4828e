#pragma once
// The standard week as the week's benchmarks run it: the built-in station
// from Monday 00:00 with the automatic signaller, ticked as station-run's
// run-to ticks it.
#include <string>

#include "AutoDyzurny.h"
#include "StationRun.h"

namespace nemb::bench {

// The station started for a week from Monday 00:00 with the signaller on.
inline bool StartTygodnia(stationrun::Kontekst& k, int poziomUsterek) {
    if (!k.Uruchom()) return false;
    for (const std::string& l : {std::string("seed 1"), std::string("start 1 00:00"),
                                 "fault-level " + std::to_string(poziomUsterek), std::string("auto-signaller on")})
        stationrun::Wykonaj(k, l);
    return true;
}

// Ticks of the week, as station-run's run-to gives them: the speed control
// goes back to the top once a second of real time, as a ringing telephone
// may have held it at 1x. Counts the simulated days as the clock goes round.
class Tydzien {
public:
    explicit Tydzien(stationrun::Kontekst& k) : k_(k), poprzedni_(k.st.SRK1.Czas()) {}
    bool Trwa() const { return uplynelo_ < 7.0; }
    double Uplynelo() const { return uplynelo_; }
    void Tyknij() {
        if (tick_++ % 100 == 0) k_.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        k_.Przewin(10);
        const double teraz = k_.st.SRK1.Czas();
        uplynelo_ += teraz >= poprzedni_ ? teraz - poprzedni_ : teraz + 7.0 - poprzedni_;
        poprzedni_ = teraz;
    }

private:
    stationrun::Kontekst& k_;
    double poprzedni_;
    double uplynelo_ = 0.0;
    long tick_ = 0;
};

}  // namespace nemb::bench
