#pragma once
// What the fault-place dialog decides, apart from their widgets.
#include <optional>
#include <string>
#include <vector>

// The entry of the fault-place list the user left selected; nothing when
// none is (or the index is outside the list).
inline std::optional<std::string> WybranyPrzejazd(const std::vector<std::string>& pozycje, int wybrana) {
    if (wybrana < 0 || static_cast<std::size_t>(wybrana) >= pozycje.size()) return std::nullopt;
    return pozycje[static_cast<std::size_t>(wybrana)];
}
