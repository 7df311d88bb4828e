/*
 * Collects the shape of a drawing without painting it, then answers whether a box touches that
 * shape and how far away it is. Drawing calls reduce to segments or boxes in the outline, while
 * text boxes go to a separate list. Boxes exclude their right and bottom edges, but the distance
 * work is done on pixel centres, hence the conversions by one pixel between the two forms.
 */
#include "view/PlotnoObrysu.h"

#include <algorithm>
#include <cmath>

namespace nemb {

namespace {

// A box as closed ranges of pixel centres, widened by e on every side.
struct TZakres {
    double x1, y1, x2, y2;
};

// The last pixel centre of a box is x2 - 1, as x2 itself is excluded.
TZakres Zakres(const TProstokatEkranu& r, double e) {
    return {r.x1 - e, r.y1 - e, r.x2 - 1 + e, r.y2 - 1 + e};
}

// Zero inside the range; otherwise the overshoot on each axis, joined as a diagonal.
double OdPunktu(const TZakres& z, double x, double y) {
    const double dx = std::max({z.x1 - x, 0.0, x - z.x2}), dy = std::max({z.y1 - y, 0.0, y - z.y2});
    return std::hypot(dx, dy);
}

// The segment a-b passes through the range (clipped against each edge in turn).
bool Przecina(const TZakres& z, TPiksel a, TPiksel b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Narrows the part t0..t1 of the segment that lies inside one edge. p = 0 means the segment
    // runs parallel to the edge, so only its side of it counts; negative p enters the range,
    // positive p leaves it.
    auto brzeg = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    return brzeg(-dx, a.x - z.x1) && brzeg(dx, z.x2 - a.x) && brzeg(-dy, a.y - z.y1) && brzeg(dy, z.y2 - a.y) &&
           t0 <= t1;
}

double OdOdcinka(double x, double y, TPiksel a, TPiksel b) {
    const double dx = b.x - a.x, dy = b.y - a.y, d2 = dx * dx + dy * dy;
    // Projects the point on the segment and clamps to its ends; a segment of zero length is taken
    // as its single point.
    const double t = d2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / d2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

}  // namespace

bool Nakladaja(const TProstokatEkranu& a, const TProstokatEkranu& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

double Odstep(const TProstokatEkranu& a, const TProstokatEkranu& b) {
    // Boxes that only touch, one ending at x2 = 10 and the other starting at x1 = 10, are 10 - 9 =
    // 1 apart, not 0.
    const int dx = std::max({a.x1 - (b.x2 - 1), 0, b.x1 - (a.x2 - 1)});
    const int dy = std::max({a.y1 - (b.y2 - 1), 0, b.y1 - (a.y2 - 1)});
    return std::hypot(static_cast<double>(dx), static_cast<double>(dy));
}

// Call this before the new part is stored: Pusty() tells whether the frame still has to be started
// from r.
void TObrys::Poszerz(const TProstokatEkranu& r) {
    ramka = Pusty() ? r
                    : TProstokatEkranu{std::min(ramka.x1, r.x1), std::min(ramka.y1, r.y1), std::max(ramka.x2, r.x2),
                                       std::max(ramka.y2, r.y2)};
}

void TObrys::Dodaj(const TOdcinek& o) {
    // Half the pen rounded up (1 for width 1, 2 for width 3), so the frame is never too small for
    // the quick rejection in Zakrywa.
    const int e = (o.szerokosc + 1) / 2;
    Poszerz({std::min(o.a.x, o.b.x) - e, std::min(o.a.y, o.b.y) - e, std::max(o.a.x, o.b.x) + 1 + e,
             std::max(o.a.y, o.b.y) + 1 + e});
    odcinki.push_back(o);
}

void TObrys::Dodaj(const TProstokatEkranu& r) {
    Poszerz(r);
    pola.push_back(r);
}

bool TObrys::Zakrywa(const TProstokatEkranu& r) const {
    if (Pusty() || !Nakladaja(ramka, r)) return false;
    for (const TProstokatEkranu& q : pola)
        if (Nakladaja(q, r)) return true;
    for (const TOdcinek& o : odcinki)
        if (Przecina(Zakres(r, o.szerokosc / 2.0), o.a, o.b)) return true;
    return false;
}

double TObrys::Odleglosc(const TProstokatEkranu& r) const {
    // An empty drawing is infinitely far from any box.
    double d = INFINITY;
    for (const TProstokatEkranu& q : pola) d = std::min(d, Odstep(q, r));
    const TZakres z = Zakres(r, 0);
    for (const TOdcinek& o : odcinki) {
        double od = 0;
        if (!Przecina(z, o.a, o.b)) {
            // For a segment and a box that do not meet, the shortest distance starts at an end of
            // the segment or at a corner of the box, so these six cases are enough.
            od = std::min(OdPunktu(z, o.a.x, o.a.y), OdPunktu(z, o.b.x, o.b.y));
            for (const auto& [x, y] : {std::pair{z.x1, z.y1}, {z.x2, z.y1}, {z.x1, z.y2}, {z.x2, z.y2}})
                od = std::min(od, OdOdcinka(x, y, o.a, o.b));
            // The distance was taken to the pen's middle line; half its width comes off, down to
            // zero at most.
            od = std::max(0.0, od - o.szerokosc / 2.0);
        }
        d = std::min(d, od);
    }
    return d;
}

void PlotnoObrysu::Wyczysc() {
    obrys = {};
    teksty.clear();
}

void PlotnoObrysu::Pole(const std::vector<TPiksel>& p) {
    if (p.empty()) return;
    TProstokatEkranu r{p[0].x, p[0].y, p[0].x + 1, p[0].y + 1};
    for (const TPiksel& q : p) r = {std::min(r.x1, q.x), std::min(r.y1, q.y), std::max(r.x2, q.x + 1), std::max(r.y2, q.y + 1)};
    // An outline wider than a pixel reaches beyond the corners.
    if (pioro.widoczne && pioro.szerokosc > 1) {
        const int e = pioro.szerokosc / 2;
        r = {r.x1 - e, r.y1 - e, r.x2 + e, r.y2 + e};
    }
    obrys.Dodaj(r);
}

void PlotnoObrysu::WypelnijProstokat(int x1, int y1, int x2, int y2) {
    if (x2 > x1 && y2 > y1) obrys.Dodaj(TProstokatEkranu{x1, y1, x2, y2});
}

void PlotnoObrysu::Linia(int x1, int y1, int x2, int y2) {
    if (pioro.widoczne) obrys.Dodaj(TObrys::TOdcinek{{x1, y1}, {x2, y2}, std::max(1, pioro.szerokosc)});
}

void PlotnoObrysu::Lamana(const std::vector<TPiksel>& p) {
    for (std::size_t i = 1; i < p.size(); ++i) Linia(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
}

void PlotnoObrysu::Wielokat(const std::vector<TPiksel>& p) { Pole(p); }

void PlotnoObrysu::Elipsa(int x1, int y1, int x2, int y2) {
    // Pole takes the corners as painted pixels and adds one again, so the box ends at x2 and y2 as
    // given.
    if (x2 > x1 && y2 > y1) Pole({{x1, y1}, {x2 - 1, y2 - 1}});
}

void PlotnoObrysu::Prostokat(int x1, int y1, int x2, int y2) {
    if (x2 > x1 && y2 > y1) Pole({{x1, y1}, {x2 - 1, y2 - 1}});
}

int PlotnoObrysu::SzerokoscTekstu(const std::string& s) {
    // Overwrites the font of the measuring surface; a caller that still needs the old one has to
    // put it back.
    miary_.czcionka = czcionka;
    return miary_.SzerokoscTekstu(s);
}

int PlotnoObrysu::WysokoscTekstu(const std::string& s) {
    miary_.czcionka = czcionka;
    return miary_.WysokoscTekstu(s);
}

void PlotnoObrysu::Tekst(int x, int y, const std::string& s) {
    teksty.push_back({x, y, x + SzerokoscTekstu(s), y + WysokoscTekstu(s)});
}

}  // namespace nemb
