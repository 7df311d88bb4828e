#pragma once
// Checks of the fuzz targets: a broken promise is named, then aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace nemb::fuzz {

inline void Wymagaj(bool warunek, const char* co) {
    if (warunek) return;
    std::fprintf(stderr, "broken: %s\n", co);
    std::abort();
}

// Two state blocks must be the same bytes; where they part is said first.
inline void TeSameBajty(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, const char* co) {
    if (a == b) return;
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::fprintf(stderr, "state blocks of %zu and %zu bytes part at byte %zu\n", a.size(), b.size(), i);
    Wymagaj(false, co);
}

}  // namespace nemb::fuzz
