#pragma once
#include <cstdint>

namespace nemb {

// The program's one pseudo-random generator (xoshiro256**), seedable so that
// a run can be repeated exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    // An integer from 0 to k - 1; 0 when k <= 0.
    int next(int k);
    // A real number in [0, 1).
    double nextDouble();
    std::uint64_t nextRaw();

private:
    std::uint64_t s_[4];
};

}  // namespace nemb
