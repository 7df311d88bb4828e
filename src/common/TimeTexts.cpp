/*
 * Turns a time in days since Monday 00:00 into day and clock texts, and reads a time of day back
 * as a fraction of a day. The whole part goes through one day lookup and the fraction through one
 * conversion to milliseconds, so the texts, the second of the week and the minute agree.
 */
#include "common/TimeTexts.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/Rounding.h"

namespace nemb {

namespace {
constexpr std::int64_t MsNaDobe = 86'400'000;

// Milliseconds since midnight, a hair before midnight staying on its day.
std::int64_t MsDoby(double czas) {
    if (!std::isfinite(czas)) return 0;
    // Rounding to milliseconds comes before the callers cut to seconds: an 8:00 stored a hair low
    // still gives 28800000 and shows 08:00:00, not 07:59:59.
    std::int64_t ms = roundEven((czas - std::floor(czas)) * static_cast<double>(MsNaDobe));
    if (ms >= MsNaDobe) ms = MsNaDobe - 1;
    if (ms < 0) ms = 0;
    return ms;
}

// One or two digits below `granica`.
std::optional<int> czytajCzesc(std::string_view s, int granica) {
    // Two digits at most also keep v within 99, so it cannot overflow.
    if (s.empty() || s.size() > 2) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v >= granica) return std::nullopt;
    return v;
}

int indeksDniaTekstu(double czas) {
    double d = std::isfinite(czas) ? std::floor(czas) : 0.0;
    // A time outside the week, or one that is not finite, counts as day 0, Monday.
    return (d >= 0.0 && d < 7.0) ? static_cast<int>(d) : 0;
}
}  // namespace

std::string DzienTygodnia(double czas) {
    static const char* const dni[7] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
    return dni[indeksDniaTekstu(czas)];
}

long long SekundaTygodnia(double czas) { return indeksDniaTekstu(czas) * 86'400LL + MsDoby(czas) / 1000; }

std::string CzasZSekundami(double czas) {
    // Written by hand, as the clocks ask for it on every tick: the seconds
    // of a day give two digits to each part.
    const std::int64_t s = MsDoby(czas) / 1000;
    const std::int64_t czesci[3] = {s / 3600, s / 60 % 60, s % 60};
    char t[8] = {0, 0, ':', 0, 0, ':', 0, 0};
    for (int i = 0; i < 3; ++i) {
        t[3 * i] = static_cast<char>('0' + czesci[i] / 10);
        t[3 * i + 1] = static_cast<char>('0' + czesci[i] % 10);
    }
    // The array has no closing zero, so the length must be given.
    return std::string(t, sizeof t);
}

std::string CzasNaTekst(double czas) { return CzasZSekundami(czas).substr(0, 5); }

std::optional<double> CzytajGodzine(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    std::size_t p1 = t.find(':');
    if (p1 == std::string_view::npos) return std::nullopt;
    std::size_t p2 = t.find(':', p1 + 1);
    auto h = czytajCzesc(t.substr(0, p1), 24);
    auto m = czytajCzesc(t.substr(p1 + 1, p2 == std::string_view::npos ? std::string_view::npos : p2 - p1 - 1), 60);
    // Missing seconds count as 0, but "7:05:" is refused, as its third part is empty. "7:05" gives
    // 25500 / 86400.
    std::optional<int> s = 0;
    if (p2 != std::string_view::npos) s = czytajCzesc(t.substr(p2 + 1), 60);
    if (!h || !m || !s) return std::nullopt;
    return (*h * 3600 + *m * 60 + *s) / 86400.0;
}

int MinutaGodziny(double czas) { return static_cast<int>(MsDoby(czas) / 60000 % 60); }

}  // namespace nemb
