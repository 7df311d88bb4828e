#pragma once
#include <algorithm>
#include <cstdint>

namespace nemb {

// A timer of a 32-bit field that counts up while something waits: it stops
// at the field's end instead of overflowing, so a program left running for
// weeks keeps a defined (and stored) value. No normal wait comes near it.
inline std::int32_t DodajDoCzasu(std::int32_t t, std::int32_t dt) {
    const std::int64_t s = std::int64_t{t} + dt;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(s, INT32_MIN, INT32_MAX));
}

}  // namespace nemb
