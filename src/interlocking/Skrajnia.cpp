#include "interlocking/Skrajnia.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Geometry.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

void Ramka(TLinia& l) {
    l.xmin = l.ymin = std::numeric_limits<float>::max();
    l.xmax = l.ymax = std::numeric_limits<float>::lowest();
    for (const TPunkt& p : l.punkty) {
        l.xmin = std::min(l.xmin, p.x);
        l.ymin = std::min(l.ymin, p.y);
        l.xmax = std::max(l.xmax, p.x);
        l.ymax = std::max(l.ymax, p.y);
    }
}

float Kwadrat(float x) { return x * x; }

// Squared distance of p from the segment ab.
float OdSegmentu2(TPunkt p, TPunkt a, TPunkt b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float d2 = dx * dx + dy * dy;
    float t = d2 > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / d2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Kwadrat(p.x - (a.x + t * dx)) + Kwadrat(p.y - (a.y + t * dy));
}

// The least squared distance from a's points to b's chords, only for points
// within `prog` of b's box; stops once below `dosc2`.
float Najblizej2(const TLinia& a, const TLinia& b, float prog, float dosc2) {
    float najmniej = std::numeric_limits<float>::max();
    const float zasieg = prog + KrokLinii;
    for (const TPunkt& p : a.punkty) {
        if (p.x < b.xmin - prog || p.x > b.xmax + prog || p.y < b.ymin - prog || p.y > b.ymax + prog) continue;
        for (std::size_t i = 0; i + 1 < b.punkty.size(); ++i) {
            // A chord no longer than KrokLinii is out of reach when its start is.
            const TPunkt& poczatek = b.punkty[i];
            if (std::fabs(poczatek.x - p.x) > zasieg || std::fabs(poczatek.y - p.y) > zasieg) continue;
            najmniej = std::min(najmniej, OdSegmentu2(p, poczatek, b.punkty[i + 1]));
            if (najmniej < dosc2) return najmniej;
        }
    }
    return najmniej;
}

}  // namespace

TLinia Linia(const TModelStacji& m, TRodzajOsi r, std::uint16_t e, float t0, float t1) {
    TPunkt p[4];
    if (r == OsNaTorze) {
        const TTrack& k = m.Tory.at(e);
        p[0] = k.P0, p[1] = k.P1, p[2] = k.P2, p[3] = k.P3;
    } else {
        const TSwitch& z = m.Zwrotnice.at(e);
        const bool prosto = r == OsNaZwrotnicyProsto;
        p[0] = z.P0, p[1] = z.P1, p[2] = prosto ? z.P2 : z.P2b, p[3] = prosto ? z.P3 : z.P3b;
    }
    // A cubic's speed is at most three times its longest control leg, so
    // this many steps keep every chord within KrokLinii.
    float noga = 0.0f;
    for (int i = 0; i < 3; ++i) noga = std::max(noga, Odleglosc(p[i], p[i + 1]));
    const float zakres = std::fabs(t1 - t0);
    const int kroki = std::max(1, static_cast<int>(std::ceil(3.0f * noga * zakres / KrokLinii)));
    TLinia l;
    l.punkty.reserve(static_cast<std::size_t>(kroki) + 1);
    for (int i = 0; i <= kroki; ++i)
        l.punkty.push_back(PunktKrzywej(p[0], p[1], p[2], p[3], t0 + (t1 - t0) * static_cast<float>(i) / kroki));
    Ramka(l);
    return l;
}

TLinia Linia(std::vector<TPunkt> punkty) {
    TLinia l;
    l.punkty = std::move(punkty);
    if (l.punkty.size() == 1) l.punkty.push_back(l.punkty.front());
    Ramka(l);
    return l;
}

bool Daleko(const TLinia& a, const TLinia& b, float prog) {
    return a.xmin > b.xmax + prog || b.xmin > a.xmax + prog || a.ymin > b.ymax + prog || b.ymin > a.ymax + prog;
}

float OdlegloscLinii(const TLinia& a, const TLinia& b) {
    const float prog = std::numeric_limits<float>::infinity();
    return std::sqrt(std::min(Najblizej2(a, b, prog, 0.0f), Najblizej2(b, a, prog, 0.0f)));
}

bool WSkrajni(const TLinia& a, const TLinia& b) {
    if (Daleko(a, b)) return false;
    const float prog2 = ProgSkrajni * ProgSkrajni;
    return Najblizej2(a, b, ProgSkrajni, prog2) < prog2 || Najblizej2(b, a, ProgSkrajni, prog2) < prog2;
}

}  // namespace nemb
