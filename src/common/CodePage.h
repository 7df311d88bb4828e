#pragma once
// Text inside the program is UTF-8. State files and the external timetable use
// code page 1250, the HTML export ISO-8859-2; conversion happens only at those
// file boundaries, through these functions.
#include <string>
#include <string_view>

namespace nemb {

// Characters the target code page lacks become '?'.
std::string utf8ToCp1250(std::string_view utf8);
// The same appended to `out`, for writers that reuse one buffer.
void utf8ToCp1250(std::string_view utf8, std::string& out);
std::string cp1250ToUtf8(std::string_view cp1250);
std::string utf8ToIso88592(std::string_view utf8);
std::string iso88592ToUtf8(std::string_view iso);

}  // namespace nemb
