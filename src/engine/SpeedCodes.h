#pragma once
// The vocabulary of speed codes through which signs, signals and the
// look-ahead tell a driver what applies from a point on, and the braking
// distance every driver decision rests on.
#include <algorithm>
#include <cmath>

namespace nemb {

// Codes of look-ahead entries, signs and signal indications. A 16-bit code
// of 65535 ("none") reads as -1 in a look-ahead entry.
enum : int {
    KodBrak = -1,                  // nothing to obey (also struck-out entries)
    KodStoj = 0,                   // stop before it
    KodPredkosciMax = 360,         // 1..360: a speed in km/h from the signal on
    KodPrzejazd = 370,             // level-crossing sign
    KodPrzejazdNiechroniony = 380, // warning disc: the crossing is unprotected
    KodStojWarunkowo = 390,        // stop, with exceptions
    KodW4 = 400,                   // stopping point; 401..760: a speed sign of code - 400
    KodZnakPredkosciMax = 760,
    KodKilometr = 770,
    KodTarczaStoj = 780,           // 780..784: shunting indicator commands
    KodTarcza3 = 781,
    KodTarcza5 = 782,
    KodTarczaWstecz20 = 783,
    KodTarcza15 = 784,
    KodManewrStoj = 790,           // shunting stop, except running away from the signaller
    KodW5 = 800,                   // shunting limit; 801..860: shunting speed of code - 800
    KodManewrDozwolony = 820,
    KodManewrMax = 860,
};

// 1..360: a proceed aspect.
constexpr bool KodJazdy(int c) { return c > KodStoj && c <= KodPredkosciMax; }
// 401..760: a speed sign.
constexpr bool KodZnakuPredkosci(int c) { return c > KodW4 && c <= KodZnakPredkosciMax; }
// 801..860: a shunting proceed aspect.
constexpr bool KodJazdyManewrowej(int c) { return c > KodW5 && c <= KodManewrMax; }

// The order in which a driver weighs entries: speed signs count as their
// speed, everything else as its code; lower is more restrictive.
constexpr int WagaKodu(int c) { return c >= KodW4 && c <= KodZnakPredkosciMax ? c - KodW4 : c; }

// Metres needed to go from vOd to vDo (km/h, signs ignored) at 0.7 m/s²;
// 0 when vDo is not below vOd. Inline: every driver weighs it for many
// entries in every sub-step.
inline float DrogaHamowania(float vOd, float vDo) {
    // Not slowing down (a standing train, mostly): the formula below gives
    // +0 too, also for NaN and infinities, only later.
    if (!(std::fabs(vOd) > std::fabs(vDo))) return 0.0f;
    constexpr double opoznienie = 0.7;  // m/s², the braking every driver counts with
    const double a = std::fabs(static_cast<double>(vOd)) / 3.6;
    const double b = std::fabs(static_cast<double>(vDo)) / 3.6;
    return static_cast<float>(std::max(0.0, ((a - b) / 2.0 + b) * (a - b) / opoznienie));
}

// The safety margin a driver keeps before a stop: 3 m below 7.5 km/h,
// 6.5 m at exactly 7.5, 10 m above.
inline float MarginesHamowania(float v) {
    const float r = std::fabs(v) - 7.5f;
    const float znak = r > 0.0f ? 1.0f : r < 0.0f ? -1.0f : 0.0f;
    return (znak + 1.0f) * 3.5f + 3.0f;
}

}  // namespace nemb
