#pragma once
// Curve and screen geometry shared by the engine and the terrain view. Every
// track and switch branch is one cubic Bezier curve in world metres (y up);
// screen pixels have y down.
#include <cstdint>

#include "engine/Elements.h"

namespace nemb {

// One coordinate of a cubic Bezier curve at parameter t. Worked in double so
// that a curve whose points coincide has exactly no length.
inline float Bezier(float a, float b, float c, float d, float t) {
    double s = t, u = 1.0 - s;
    return static_cast<float>(u * u * u * a + 3.0 * s * u * u * b + 3.0 * s * s * u * c +
                              s * s * s * d);
}

// Rotation by a, counter-clockwise.
float ObrotX(float x, float y, float a);
float ObrotY(float x, float y, float a);

// World to screen: (cx, cy) is the world point at the drawing's centre,
// skala pixels per metre.
int EkranX(std::uint16_t szer, float x, float cx, float cy, float skala);
int EkranY(std::uint16_t wys, float y, float cx, float cy, float skala);
// Screen position of (ox, oy) plus the local offset (dx, dy) turned by
// kat - pi/2: a shape drawn with its forward direction along +y ends up
// facing the heading kat.
int EkranXObr(std::uint16_t szer, float dx, float dy, float ox, float oy, float kat, float cx,
              float cy, float skala);
int EkranYObr(std::uint16_t wys, float dx, float dy, float ox, float oy, float kat, float cx,
              float cy, float skala);

// The point of a curve at t.
TPunkt PunktKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3,
                    float t);
// Length of a curve as the sum of 100 chords.
float DlugoscKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3);
// Radius of a curve from the crossing of its end normals; 0 means straight
// (also for radii of 10000 m or more).
float PromienKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3);

// Distance between two points.
float Odleglosc(const TPunkt& a, const TPunkt& b);

// Extends a box by a point; the point (BrakRamki, BrakRamki) resets the box.
void PoszerzRamke(TRamka& ramka, float x, float y);

// Brings both arms of a track to within 5 % of a third of its length.
// Returns false when the track has neither length nor chord (nothing to
// scale by); the caller reports that.
bool PoprawKrzywaToru(TTrack& tor);
// The same for a switch; the shared arm follows the straight branch.
void PoprawKrzywaZwrotnicy(TSwitch& zw);

// Welds two end points closer than 5 cm (and not identical) at their midpoint.
void ZlaczPunkty(TPunkt& a, TPunkt& b);
// Welds the end points of all tracks and switches, in the fixed pair order.
void ZlaczKonce(std::vector<TTrack>& tory, std::vector<TSwitch>& zwrotnice);

// True when the diverging chord P0-P3b turns clockwise from the straight
// chord P0-P3.
bool SkretWPrawo(const TSwitch& zw);

// Length and radii from the current control points.
void PrzeliczTor(TTrack& tor);
void PrzeliczZwrotnice(TSwitch& zw);

}  // namespace nemb
