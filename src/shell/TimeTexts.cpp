/*
 * Turns a time in days into clock texts. The time-of-day functions share one whole count of
 * milliseconds since midnight, so hours, minutes and seconds agree with each other, while the day
 * comes from the whole part alone.
 */
#include "shell/TimeTexts.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/Rounding.h"

namespace nemb {

namespace {
constexpr std::int64_t MsNaDobe = 86'400'000;

// Milliseconds since midnight, a hair before midnight staying on its day.
std::int64_t MsDoby(double czas) {
    if (!std::isfinite(czas)) return 0;
    // Rounding can reach the next midnight: 0.9999999999 of a day gives 86400000, which the limit
    // below cuts to 86399999, so 23:59:59 appears rather than 24:00:00.
    std::int64_t ms = roundEven((czas - std::floor(czas)) * static_cast<double>(MsNaDobe));
    if (ms >= MsNaDobe) ms = MsNaDobe - 1;
    if (ms < 0) ms = 0;
    return ms;
}
}  // namespace

std::string DzienTygodnia(double czas) {
    static const char* const dni[7] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
    double d = std::isfinite(czas) ? std::floor(czas) : 0.0;
    // The range is tested before the cast, as converting a double too large for an int is
    // undefined; 7.5 or -1 gives "Pn".
    int i = (d >= 0.0 && d < 7.0) ? static_cast<int>(d) : 0;
    return dni[i];
}

std::string CzasZSekundami(double czas) {
    std::int64_t s = MsDoby(czas) / 1000;
    char bufor[16];
    std::snprintf(bufor, sizeof bufor, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return bufor;
}

std::string CzasNaTekst(double czas) { return CzasZSekundami(czas).substr(0, 5); }

int MinutaGodziny(double czas) { return static_cast<int>(MsDoby(czas) / 60000 % 60); }

}  // namespace nemb
