#pragma once
// The user's settings as kept in nemb.ini, their defaults, and the start
// keys of the [Debugowanie] section.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/TimeTexts.h"
#include "shell/IniFile.h"

namespace nemb {

struct TUstawienia {
    // [Ustawienia]
    std::string Nazwisko = "Zwrotnicki";  // operator's surname
    std::int32_t ZapisujCo = 15;          // autosave period in minutes, 0 = none
    bool BezzwlUsuwUst = false;           // faults are repaired at once
    bool PotwTel = true;                  // telephone messages are confirmed in a dialog first
    bool BezTelKoniec = false;            // no closing "Koniec" message
    bool BezPowtTel = false;              // no read-back of telephone messages
    std::uint8_t Glosnosc = 10;           // volume 0..10
    bool WylDzw = false;                  // the line-block bell is switched off
    std::uint8_t Usterki = 5;             // fault level 0..10
    std::uint8_t RuchDod = 5;             // extra-traffic level 0..10
    std::uint8_t Opoznienia = 5;          // delay level 0..10
    // [Debugowanie]
    bool Logowanie = true;
    bool DebugTSRK = false;  // the engine's debug mode
    // Read only, never written back.
    std::string Start;    // custom start: day digit, one separator, time
    std::string Zapis;    // start-file mode: the same form
    std::string Rozklad;  // path of an external timetable file
};

inline constexpr const char* SekcjaUstawienia = "Ustawienia";
inline constexpr const char* SekcjaDebugowanie = "Debugowanie";

// A level taken to 0..10 as an integer: -1 gives 0, 256 gives 10.
std::uint8_t OgraniczPoziom(std::int64_t v);

// Reads every key, each with the current value of `u` as its default; the
// four levels are limited to 0..10.
void WczytajUstawienia(const IniFile& ini, TUstawienia& u);
// Writes the keys the settings dialog saves, in its order; Start, Zapis and
// Rozklad are left as the user typed them.
void ZapiszUstawienia(IniFile& ini, const TUstawienia& u);

// A start key's value: a day digit 1..9 (1 = Monday), one separator
// character, then a time "h:mm" or "h:mm:ss".
struct TCzasKlucza {
    int Dzien = 0;                  // 0 = Monday
    std::optional<double> Godzina;  // time of day in days; nothing when not a valid time
};
// Nothing when the value is shorter than 6 characters or does not begin
// with a digit 1..9.
std::optional<TCzasKlucza> CzytajCzasKlucza(std::string_view wartosc);

// What the keys Start and Zapis ask for this run.
struct TTrybStartu {
    double CzasStartu = -1.0;           // custom start time in days, -1.0 = none
    double CzasPlikuStartowego = -1.0;  // start-file save moment in days, -1.0 = off
    bool TrybPlikuStartowego = false;   // Zapis was accepted: its settings were forced
    std::string TrybTekst;              // "start od ...", "automatyczny zapis o ..."
};
// Reads Start and Zapis from `u`; an accepted Zapis forces its settings
// into `u` for this run (they are not written to the file).
TTrybStartu ZastosujKluczeStartu(TUstawienia& u);

// The folder of the running executable (where nemb.ini lives); the current
// folder when it cannot be found.
std::filesystem::path FolderProgramu();
// nemb.ini in the program's folder.
std::filesystem::path PlikUstawien();

}  // namespace nemb
