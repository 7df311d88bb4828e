#include "common/Resources.h"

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
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::vector<std::string> resourceLines(std::string_view name) { return splitLines(resourceText(name)); }

std::vector<std::string> resourceNames() {
    std::vector<std::string> names;
    for (const auto* e = detail::resourceTable; e->name; ++e) names.emplace_back(e->name);
    return names;
}

}  // namespace nemb
