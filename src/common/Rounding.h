#pragma once
#include <cmath>
#include <cstdint>

namespace nemb {

// Nearest integer, halves to the even neighbour, whatever the FPU's rounding
// mode. A value beyond the 64-bit range gives its end, NaN gives 0: a number
// read from a text may be anything, and the conversion must stay defined.
inline std::int64_t roundEven(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775808.0) return INT64_MAX;
    if (x < -9223372036854775808.0) return INT64_MIN;
    double f = std::floor(x);
    double d = x - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return static_cast<std::int64_t>(f);
}

}  // namespace nemb
