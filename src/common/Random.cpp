/*
 * Gives a repeatable stream from four state words: setSeed fills them and nextRaw advances them.
 */
#include "common/Random.h"

namespace nemb {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    // splitmix advances the local seed, so the four words differ even for seed 0.
    for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t Random::nextRaw() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

int Random::next(int k) {
    // Returns without advancing the state.
    if (k <= 0) return 0;
    unsigned __int128 m = static_cast<unsigned __int128>(nextRaw()) * static_cast<std::uint64_t>(k);
    // The high half scales the raw value: 2^63 with k = 6 gives 3.
    return static_cast<int>(m >> 64);
}

double Random::nextDouble() { return static_cast<double>(nextRaw() >> 11) * 0x1.0p-53; }

}  // namespace nemb
