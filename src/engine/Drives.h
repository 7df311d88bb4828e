#pragma once
// Constants and small rules shared by the switch and derailer drives.
#include <cstdint>

namespace nemb::napedy {

constexpr std::uint8_t Bezczynny = 255;  // drive direction: idle
constexpr std::int16_t ZwlokaKontroliMs = 200;  // detection delay after an end is reached
constexpr std::uint8_t RozruchMs = 150;  // inrush phase of a powered start
constexpr std::uint16_t BezKontroliMaks = 10000;  // "no detection" reported after this long
constexpr double CzasKorbowania = 90000.0;  // ms for a whole stroke by hand crank

// 0 hand-operated (65534), 1 no drive (65535), 2 electric (a drive group), -1 otherwise.
constexpr int RodzajNapedu(std::int16_t naped) {
    if (naped >= 0) return 2;
    if (naped == -2) return 0;
    if (naped == -1) return 1;
    return -1;
}

}  // namespace nemb::napedy
