/*
 * Computes braking distance as mean speed times braking time, and a stopping margin that steps at
 * 7.5 km/h.
 */
#include "engine/SpeedCodes.h"

#include <algorithm>
#include <cmath>

namespace nemb {

namespace {
constexpr double Opoznienie = 0.7;  // m/s², the braking every driver counts with
}

float DrogaHamowania(float vOd, float vDo) {
    const double a = std::fabs(static_cast<double>(vOd)) / 3.6;
    const double b = std::fabs(static_cast<double>(vDo)) / 3.6;
    // From 36 km/h to 0, a = 10 and b = 0, giving 5 * 10 / 0.7, about 71.4 m.
    return static_cast<float>(std::max(0.0, ((a - b) / 2.0 + b) * (a - b) / Opoznienie));
}

float MarginesHamowania(float v) {
    const float r = std::fabs(v) - 7.5f;
    const float znak = r > 0.0f ? 1.0f : r < 0.0f ? -1.0f : 0.0f;
    return (znak + 1.0f) * 3.5f + 3.0f;
}

}  // namespace nemb
