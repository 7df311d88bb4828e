#pragma once
#include <cmath>
#include <cstdint>

namespace nemb {

// Nearest integer, halves to the even neighbour, whatever the FPU's rounding mode.
inline std::int64_t roundEven(double x) {
    double f = std::floor(x);
    double d = x - f;
    if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
    return static_cast<std::int64_t>(f);
}

}  // namespace nemb
