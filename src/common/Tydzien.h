#pragma once
// The simulated clock counts days since Monday 00:00 in [0, 7) and goes
// round from Sunday night to Monday: two moments are compared around that
// circle, never by plain subtraction, or everything timed across midnight
// of Sunday waits for a week.
#include <cmath>

namespace nemb {

inline constexpr double DniTygodnia = 7.0;

// t brought into [0, 7).
inline double NaTydzien(double t) {
    t = std::fmod(t, DniTygodnia);
    if (t < 0.0) t += DniTygodnia;
    return t < DniTygodnia ? t : 0.0;
}

// Days from a forward to b around the week, in [0, 7): how long ago a was
// when b is now, for a moment that lies in the past however long ago.
inline double DniOdDo(double a, double b) { return NaTydzien(b - a); }

// b − a the short way round the week, in [−3.5, 3.5), for two moments
// either of which may come first (negative: a is after b). Two moments less
// than half a week apart give b − a exactly.
inline double RoznicaTygodnia(double a, double b) {
    double d = std::fmod(b - a, DniTygodnia);
    if (d >= DniTygodnia / 2) d -= DniTygodnia;
    else if (d < -DniTygodnia / 2) d += DniTygodnia;
    return d;
}

// Whether a comes before b, the two less than half a week apart.
inline bool PrzedWTygodniu(double a, double b) { return RoznicaTygodnia(a, b) > 0.0; }

}  // namespace nemb
