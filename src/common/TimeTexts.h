#pragma once
// Texts of the simulated weekly clock shown to the user (the day of the
// week and the time of day), and times of day read from texts.
#include <optional>
#include <string>
#include <string_view>

namespace nemb {

// Two letters of the day of a time in days since Monday 00:00: "Pn", "Wt",
// "Śr", "Cz", "Pt", "So", "Nd".
std::string DzienTygodnia(double czas);
// The time of day as hh:nn:ss (seconds cut, not rounded).
std::string CzasZSekundami(double czas);
// The second of the week those two texts show: equal seconds, equal texts.
long long SekundaTygodnia(double czas);
// The time of day as hh:nn.
std::string CzasNaTekst(double czas);
// The minute of the hour, 0..59.
int MinutaGodziny(double czas);
// "h:mm" or "h:mm:ss" (blanks around allowed) as a fraction of a day; hours
// 0..23, minutes and seconds of one or two digits below 60.
std::optional<double> CzytajGodzine(std::string_view tekst);

}  // namespace nemb
