#pragma once
// Texts of the simulated weekly clock shown to the user: the day of the week
// and the time of day.
#include <string>

namespace nemb {

// Two letters of the day of a time in days since Monday 00:00: "Pn", "Wt",
// "Śr", "Cz", "Pt", "So", "Nd".
std::string DzienTygodnia(double czas);
// The time of day as hh:nn:ss (seconds cut, not rounded).
std::string CzasZSekundami(double czas);
// The time of day as hh:nn.
std::string CzasNaTekst(double czas);
// The minute of the hour, 0..59.
int MinutaGodziny(double czas);

}  // namespace nemb
