#pragma once
// What lies under a click on the terrain view: one world point asked of
// every kind the view offers actions on. Distances are world metres, so the
// tolerances hold at every scale; every comparison is strict.
#include "engine/Srk.h"

namespace nemb {

struct TTrafienie {
    int Zwrotnica = -1;    // the leading member of a coupled pair
    int Wykolejnica = -1;  // likewise
    int Pociag = -1;
    int Przerwa = -1;      // the coupling found: vehicles in front of it (1 = behind the first)
    int Koniec = -1;       // 0 the train's first end, 1 its last, ready to couple there
    int Tor = -1;
    float T = -1.0f;       // on Tor, kept within 0.0001..0.9999
    int D1 = -1;           // a disc the user placed
};

// Click tolerances in metres.
inline constexpr double ZasiegZwrotnicy = 5.0;  // switches, derailers, discs, a train's end
inline constexpr double ZasiegPociagu = 2.5;    // axle points, their midpoints, couplings
inline constexpr double ZasiegToru = 1.5;

TTrafienie ZnajdzElementy(const TSRK& srk, float x, float y);

}  // namespace nemb
