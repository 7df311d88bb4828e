// The passes of a sub-step that work on the train table.
#include "engine/Srk.h"

namespace nemb {

// Pass 1: every manned train's look-ahead and driver decisions.
void TSRK::KrokPociagi1(int) {
    // TODO(drivers): route look-ahead, speed limits, driver decisions and starts.
}

// Pass 3: every train in index order; a train added during the pass (by a
// split) is first run in the next sub-step.
void TSRK::KrokPociagi2(int dt) {
    const int liczba = LiczbaPociagow();
    for (int n = 0; n < liczba && n < LiczbaPociagow(); ++n) {
        // TODO(dynamics): driver timers and train modes, then the caps on the
        // set speed.

        // Motion gate: a standing train without a set speed is not moved.
        TTrain& p = Pociagi[n];
        if (p.Predkosc == 0.0f && p.PredkoscZadana == 0.0f && p.LicznikKrokow <= 20) {
            p.TrakcjaWlaczona = false;
            continue;
        }
        p.LicznikKrokow = 20;

        // TODO(dynamics): coupling spacing and the new speed (slopes, brakes,
        // loose stock, traction, restrictions, line stops, catenary).

        JazdaPociagu(n, dt);
        TestWyjazdu(n);

        // TODO(dynamics): TrakcjaWlaczona := whether traction was applied.
    }
}

// Passes 6 and 7, contacts between trains and derailed trains, are in
// Collisions.cpp.

}  // namespace nemb
