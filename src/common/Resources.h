#pragma once
// Built-in data served by name. A resource's name is its path under data/
// without the extension: "UTR", "PULPIT", "pictures/SZD", "sounds/zew1".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

namespace detail {
struct ResourceEntry {
    const char* name;
    const unsigned char* data;
    const unsigned long long* size;
};
extern const ResourceEntry resourceTable[];
}  // namespace detail

using Bytes = std::span<const std::uint8_t>;

// The bytes of a resource, or nothing when no resource has that name.
std::optional<Bytes> findResource(std::string_view name);
// The bytes of a resource; throws std::runtime_error naming it when missing.
Bytes resource(std::string_view name);
// A text resource as UTF-8 text (the data folder keeps texts in UTF-8).
std::string resourceText(std::string_view name);
// A text resource split into lines (splitLines).
std::vector<std::string> resourceLines(std::string_view name);
std::vector<std::string> resourceNames();

// Splits a text into lines: "\r\n", a lone "\n" and a lone "\r" each end a
// line; a final line without its end is kept.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace nemb
