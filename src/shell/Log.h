#pragma once
// The program's one log: timestamped lines kept in memory for the whole run
// (and in every state file); there is no log file.
#include <functional>
#include <string>
#include <string_view>

#include "common/LinieLogu.h"

namespace nemb {

class Log {
public:
    // Logging switch (the setting "Logowanie"); while off nothing is logged.
    bool Logowanie = true;
    // Set when a line was logged before start-up finished: the debug
    // window's view of the log must then be rebuilt from Linie.
    bool OdbudujLog = false;
    // The lines, oldest first.
    TLinieLogu<std::string> Linie;

    // Query: the simulated time in days (the engine's clock); 0 when unassigned.
    std::function<double()> OnCzas;
    // Query: whether start-up has finished; False when unassigned.
    std::function<bool()> OnUruchomiony;
    // A line was appended after start-up (the debug window shows it when it
    // passes the filter, see PasujeDoFiltra).
    std::function<void(const std::string& linia)> OnNowaLinia;

    // Appends one line from the given source ("TSRK", "ERR", "APP", "PN",
    // "SEPE", or a neighbour post's short name).
    void Loguj(std::string_view zrodlo, std::string_view tekst);
    // The engine's log event: a line from the source "TSRK".
    void SRK1Log(const std::string& tekst) { Loguj("TSRK", tekst); }

    // "hh:mm:ss.zzz: [zrodlo] tekst"; the day of the week is not shown.
    static std::string LiniaLogu(double czas, std::string_view zrodlo, std::string_view tekst);
    // Whether a line is shown under the debug window's filter: an empty
    // filter shows everything, otherwise the filter must occur in the line,
    // both lower-cased.
    static bool PasujeDoFiltra(std::string_view linia, std::string_view filtr);
};

// Lower case of a UTF-8 text for ASCII and the Polish letters.
std::string MaleLitery(std::string_view text);

}  // namespace nemb
