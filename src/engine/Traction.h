#pragma once
// Tractive physics of a manned train: what every vehicle adds to the power
// and the masses, and the force, resistance and acceleration that follow.
#include <cstdint>
#include <string>

#include "engine/Elements.h"

namespace nemb {

// One vehicle's share: power (kW) and mass (t) that pulls or is pulled.
struct TUdzialPojazdu {
    float moc = 0.0f;
    float masaCiagnaca = 0.0f;  // mL
    float masaCiagniona = 0.0f; // mS
};

// Share of a vehicle of kind `rodzaj` with `punkty` axle points in a train
// of state `stan`; `kontakt` is the train's catenary contact.
TUdzialPojazdu UdzialPojazdu(std::uint8_t rodzaj, std::uint8_t punkty, std::uint8_t stan,
                             bool kontakt, bool zdefektowany);

// The quantities of one computation, by their debug names.
struct TTrakcja {
    float P = 0.0f;   // kW
    float mL = 0.0f;  // t, vehicles that pull
    float mS = 0.0f;  // t, the rest
    float Ft = 0.0f;  // kN, tractive force
    float Fo = 0.0f;  // kN, running resistance
    float a = 0.0f;   // m/s^2
};

// Force, resistance and acceleration at `predkosc` km/h for a train of
// `punkty` axle points with the power and masses already summed in t.
void SilyTrakcji(TTrakcja& t, float predkosc, int punkty);

// Sums the vehicles of train p and computes the forces.
TTrakcja ObliczTrakcje(const TTrain& p, bool kontakt);

// "P=… mL=… mS=… Ft=… Fo=… a=…", at most four decimals, cut to 64 characters.
std::string LiniaDynamiki(const TTrakcja& t);

// The vehicle carries the defect mark.
bool Zdefektowany(const std::string& nazwa);

}  // namespace nemb
