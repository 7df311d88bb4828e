#pragma once
// What the fault-place dialog decides, apart from their widgets.
#include <optional>
#include <string>
#include <vector>

// The entry of the fault-place list the user left selected; nothing when
// none is (or the index is outside the list).
// Defined out of line: inlined into a caller with a constant list, GCC 12
// warns about the entry past the end the check has just ruled out.
std::optional<std::string> WybranyPrzejazd(const std::vector<std::string>& pozycje, int wybrana);
