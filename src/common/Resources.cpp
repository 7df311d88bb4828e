#include "common/Resources.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace nemb {

std::optional<Bytes> findResource(std::string_view name) {
    for (const auto* e = detail::resourceTable; e->name; ++e) {
        if (name == e->name) return Bytes(e->data, static_cast<std::size_t>(*e->size));
    }
    return std::nullopt;
}

Bytes resource(std::string_view name) {
    if (auto r = findResource(name)) return *r;
    throw std::runtime_error("built-in resource \"" + std::string(name) + "\" is missing");
}

std::string resourceText(std::string_view name) {
    Bytes b = resource(name);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::vector<std::string> splitLines(std::string_view text) {
    const char* const d = text.data();
    const std::size_t n = text.size();
    std::vector<std::string> lines;
    if (n == 0) return lines;
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    // The next "\n" and the next "\r" at or after the line's start, each
    // searched for again only once the start has passed it, so that a text
    // with only one of them is not searched to its end for every line.
    auto nastepny = [d, n](char c, std::size_t od) {
        const void* z = od < n ? std::memchr(d + od, c, n - od) : nullptr;
        return z ? static_cast<std::size_t>(static_cast<const char*>(z) - d) : n;
    };
    std::size_t lf = nastepny('\n', 0), cr = nastepny('\r', 0);
    std::size_t start = 0;
    while (start < n) {
        if (lf < start) lf = nastepny('\n', start);
        if (cr < start) cr = nastepny('\r', start);
        const std::size_t end = std::min(lf, cr);
        lines.emplace_back(d + start, end - start);
        start = end + 1;
        if (end < n && d[end] == '\r' && start < n && d[start] == '\n') ++start;
    }
    return lines;
}

std::vector<std::string> resourceLines(std::string_view name) {
    const Bytes b = resource(name);
    return splitLines(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

std::vector<std::string> resourceNames() {
    std::vector<std::string> names;
    for (const auto* e = detail::resourceTable; e->name; ++e) names.emplace_back(e->name);
    return names;
}

}  // namespace nemb
