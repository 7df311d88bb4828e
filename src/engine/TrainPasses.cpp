// The passes of a sub-step that work on the train table.
#include "engine/Srk.h"

namespace nemb {

// Pass 3: every train in index order; a train added during the pass (by a
// split) is first run in the next sub-step.
void TSRK::KrokPociagi2(int dt) {
    const int liczba = LiczbaPociagow();
    for (int n = 0; n < liczba && n < LiczbaPociagow(); ++n) {
        TimeryMaszynisty(n, dt);
        DynamikaPociagu(n, dt);
    }
}

// Passes 6 and 7, contacts between trains and derailed trains, are in
// Collisions.cpp.

}  // namespace nemb
