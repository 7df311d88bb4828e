#pragma once
// The tables the station builds from a timetable text, printed one row per
// line as "kind number key=value ...": every train's parameters ("param"),
// the station's rows ("row"), the lines each neighbouring station is handed
// ("post"), and the timetable sheet's data ("sheet", "remark"). A value with
// a blank, or an empty one, is written in double quotes.
#include <ostream>
#include <string>
#include <vector>

namespace nemb::timetabledump {

// Reads the lines as start-up does and prints what it built; throws
// BladRozkladu for a line that cannot be read. The sheet is laid out with
// the headless width estimate.
void Zrzut(const std::vector<std::string>& linie, std::ostream& out);

}  // namespace nemb::timetabledump
