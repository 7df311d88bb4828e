#pragma once
// The four neighbouring stations' configuration: their line tracks and the
// properties the station sets before their timetables are loaded.
#include <array>
#include <cstdint>

#include "posts/PostR.h"

namespace nemb {

struct TKonfiguracjaPosterunku {
    const char* Tory;
    std::int32_t CzasPrzej;
    std::int32_t Pojemnosc;
    bool ZZPoz;
    bool ZZPozT;
    std::int32_t WyprzZPoz;
    // DEDIDO's line end has no detection point: its departures end by time.
    std::int32_t CzasOdjazdu;
};

// TestowoW, TestowoZ, Wilamowice, DEDIDO, in the order of KodyPosterunkow.
inline constexpr std::array<TKonfiguracjaPosterunku, 4> KonfiguracjePosterunkow = {{
    {"1,0,0,0,2", 4, 2, false, false, 8, 0},
    {"1,2,0,1,4;2,1,0,2,4", 3, 3, false, true, 5, 0},
    {"1,3,0,2,4;2,4,0,1,5", 3, 3, false, true, 6, 0},
    {"1,5,0,0,0", 5, 2, false, false, 10, 180000},
}};

inline void Konfiguruj(TPostR& p, const TKonfiguracjaPosterunku& k) {
    p.SetTory(k.Tory);
    p.CzasPrzej = k.CzasPrzej;
    p.Pojemnosc = k.Pojemnosc;
    p.ZZPoz = k.ZZPoz;
    p.ZZPozT = k.ZZPozT;
    p.WyprzZPoz = k.WyprzZPoz;
    p.CzasOdjazdu = k.CzasOdjazdu;
}

}  // namespace nemb
