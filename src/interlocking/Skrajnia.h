#pragma once
// The clearance between stretches of track: whether a vehicle on one comes
// within reach of a vehicle on the other. A stretch is one element's centre
// line between two parameters, cut into chords no longer than KrokLinii, and
// the distance of two stretches is the least distance between their chords,
// measured point to segment both ways, so that no nearness between samples
// is missed.
#include <cstdint>
#include <vector>

#include "engine/Elements.h"

namespace nemb {

struct TModelStacji;

// Two centre lines closer than this (metres) put vehicles on them within
// each other's clearance.
inline constexpr float ProgSkrajni = 3.2f;
// The longest chord of a stretch's line, metres.
inline constexpr float KrokLinii = 0.5f;

struct TLinia {
    std::vector<TPunkt> punkty;  // at least two
    float xmin = 0.0f, ymin = 0.0f, xmax = 0.0f, ymax = 0.0f;
};

// The centre line of element e entered as r (a track, or a switch's branch,
// as an axle lies on it), from t0 to t1 (either order).
TLinia Linia(const TModelStacji& m, TRodzajOsi r, std::uint16_t e, float t0, float t1);
// A line made of the given points (a test's own).
TLinia Linia(std::vector<TPunkt> punkty);
// The boxes of a and b are further apart than `prog` on some axis.
bool Daleko(const TLinia& a, const TLinia& b, float prog = ProgSkrajni);
// The least distance between the two lines' chords.
float OdlegloscLinii(const TLinia& a, const TLinia& b);
// The lines come closer than the clearance.
bool WSkrajni(const TLinia& a, const TLinia& b);

}  // namespace nemb
