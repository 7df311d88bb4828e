#pragma once
// The built-in start states START1..START4, made as the program makes any
// start file: a station started from the built-in data with the settings
// Start (a short lead-in before the moment) and Zapis (the moment), run at
// the top speed until the start-file mode has written its file.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace nemb::startstates {

struct TStanStartowy {
    const char* nazwa;     // the resource's name
    const char* moment;    // the setting Zapis: day digit (1 Monday), time
    const char* poczatek;  // the setting Start: where the lead-in begins
};

// Monday 06:00 and 18:00, Saturday 06:00 and 18:00, as the start menu offers them.
extern const std::array<TStanStartowy, 4> StanyStartowe;

// Runs one station in the start-file mode in `folderRoboczy` (made if
// missing) and returns the bytes of the file it wrote. What the run logged
// and asked goes to `raport`. Throws std::runtime_error when start-up
// fails, the run stops on an error, or no file was written.
std::vector<std::uint8_t> ZrobStanStartowy(const TStanStartowy& s, const std::filesystem::path& folderRoboczy,
                                           std::ostream& raport);

}  // namespace nemb::startstates
