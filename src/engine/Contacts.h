#pragma once
// The outline of an axle point wherever trains are tested against each
// other: an ellipse reaching 2.5 m along the point's heading and 1.5 m
// across it.
#include "engine/Elements.h"

namespace nemb {

struct TStyk {
    double zasieg = 0.0;     // sum of both points' reaches towards each other, m
    double odleglosc = 0.0;  // distance between the points, m
    bool dotyka = false;     // closer than the reaches, less 1 cm
};

// Layers are not compared here.
TStyk StykOsi(const TAxle& k, const TAxle& j);

}  // namespace nemb
