/*
 * Converts between text and numbers with std::from_chars and std::to_chars. Both parsers trim
 * blanks first and accept a text only when the conversion consumed all of it; otherwise they give
 * nullopt.
 */
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace nemb {

namespace {
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    std::string s(trimBlanks(text));
    if (s.empty()) return std::nullopt;
    int marks = 0;
    for (char& c : s) {
        if (c == ',') c = '.';
        if (c == '.') ++marks;
    }
    // "1.234,5" has two marks and is refused, so digit grouping is not read.
    if (marks > 1) return std::nullopt;
    const char* first = s.data();
    // from_chars takes a minus sign but no plus, so the plus is skipped here.
    if (*first == '+') ++first;
    double v = 0;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    // from_chars also accepts "inf" and "nan".
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string formatNumber(double value, int decimals, char mark) {
    // to_chars ignores the C locale, which the Qt application takes from the
    // environment: printf would write "1,5" under a Polish locale.
    char buf[400];
    // The longest result fits buf: a sign, 309 digits, the mark and 60 places make 371 characters.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                   decimals < 0 ? 0 : std::min(decimals, 60));
    if (ec != std::errc()) return "?";
    std::string s(buf, end);
    for (char& c : s)
        if (c == '.') c = mark;
    return s;
}

}  // namespace nemb
