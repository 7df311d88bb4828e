/*
 * Works out the cubic curves of tracks and switch branches: arm lengths, length, radius, welded
 * ends, boxes, screen pixels, and the point and heading of an axle. Free functions do the
 * arithmetic on what they are given; the TSRK members near the end pick the element from Tory or
 * Zwrotnice and pass it on. Arm correction measures against the stored Dlugosc, so the length is
 * set first, and moving arms or ends leaves Dlugosc and Promien stale until PrzeliczTor or
 * PrzeliczZwrotnice runs.
 */
#include "engine/Geometry.h"

#include <array>
#include <cmath>
#include <numbers>

#include "common/Rounding.h"
#include "engine/Srk.h"

namespace nemb {

namespace {
constexpr double Pi = std::numbers::pi;
// m: end points this close are joined. The margin keeps the limit inclusive
// for coordinates that single precision cannot hold exactly (10.05 - 10).
constexpr float ZasiegSpawania = 0.05f + 1e-5f;
constexpr float KrotkieRamie = 0.001f;   // m: an arm this short has no direction
// A share of the wanted length, not metres: where 10 m is wanted, arms from 9.5 to 10.5 m stay as
// they are.
constexpr float TolerancjaRamienia = 0.05f;

TPunkt Srodek(const TPunkt& a, const TPunkt& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// An arm end at a third of the way from `koniec` towards `drugi`.
TPunkt Trzecia(const TPunkt& koniec, const TPunkt& drugi) {
    // With both arms at the thirds of the chord, the curve is a straight line run at even speed in
    // t.
    return {(2 * koniec.x + drugi.x) / 3, (2 * koniec.y + drugi.y) / 3};
}

// Scales the arm koniec->ramie to length a when it is more than 5 % off.
void SkalujRamie(const TPunkt& koniec, TPunkt& ramie, float a) {
    float d = Odleglosc(koniec, ramie);
    // An arm still of no length (both ends in one place) has no direction.
    if (d == 0.0f) return;
    // Dividing by a needs a != 0; both callers return before this when it is 0. For d = 4 and a =
    // 5 the error is 0.2, so the arm is stretched by 5/4 along its own direction.
    if (std::fabs(d / a - 1.0f) > TolerancjaRamienia) {
        ramie.x = koniec.x + (ramie.x - koniec.x) * a / d;
        ramie.y = koniec.y + (ramie.y - koniec.y) * a / d;
    }
}

// Has to run before SkalujRamie, which can lengthen an arm only if it already points somewhere.
// The chord towards the other end supplies the direction.
void PrzedluzKrotkieRamie(const TPunkt& koniec, TPunkt& ramie, const TPunkt& drugi) {
    if (Odleglosc(koniec, ramie) <= KrotkieRamie) ramie = Trzecia(koniec, drugi);
}

// Normal direction at an end, brought into [0, pi).
double Normalna(const TPunkt& koniec, const TPunkt& ramie) {
    // Folding by pi drops the sense of the normal, so opposite arms agree: an arm along -x gives
    // pi + pi/2, folded to pi/2, the same as one along +x.
    double a = std::atan2(static_cast<double>(ramie.y) - koniec.y,
                          static_cast<double>(ramie.x) - koniec.x) +
               Pi / 2;
    while (a < 0) a += Pi;
    while (a >= Pi) a -= Pi;
    return a;
}
}  // namespace

float ObrotX(float x, float y, float a) { return x * std::cos(a) - y * std::sin(a); }
float ObrotY(float x, float y, float a) { return x * std::sin(a) + y * std::cos(a); }

// The unused centre coordinate keeps one argument list for both axes. With szer = 800, x = 12, cx
// = 10 and skala = 5 the result is 410.
int EkranX(std::uint16_t szer, float x, float cx, float, float skala) {
    return static_cast<int>(roundEven(szer / 2.0 + (static_cast<double>(x) - cx) * skala));
}

// The minus turns world y, which grows upwards, into screen y: at wys = 600 and 5 pixels per
// metre, a point 2 m above the centre lands on 290.
int EkranY(std::uint16_t wys, float y, float, float cy, float skala) {
    return static_cast<int>(roundEven(wys / 2.0 - (static_cast<double>(y) - cy) * skala));
}

int EkranXObr(std::uint16_t szer, float dx, float dy, float ox, float oy, float kat, float cx,
              float, float skala) {
    // Heading pi/2 gives k = 0 and leaves the shape unturned; heading 0 gives k = -pi/2, which
    // takes the offset (0, 1) to (1, 0).
    double k = kat - Pi / 2;
    return static_cast<int>(
        roundEven(szer / 2.0 + (ox + dx * std::cos(k) - dy * std::sin(k) - cx) * skala));
}

int EkranYObr(std::uint16_t wys, float dx, float dy, float ox, float oy, float kat, float,
              float cy, float skala) {
    // Must be the same angle as in EkranXObr, or the two coordinates would belong to different
    // rotations.
    double k = kat - Pi / 2;
    return static_cast<int>(
        roundEven(wys / 2.0 - (oy + dx * std::sin(k) + dy * std::cos(k) - cy) * skala));
}

TPunkt PunktKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3,
                    float t) {
    // t is not clamped; Kierunek relies on this when it samples just past the end.
    return {Bezier(p0.x, p1.x, p2.x, p3.x, t), Bezier(p0.y, p1.y, p2.y, p3.y, t)};
}

float Odleglosc(const TPunkt& a, const TPunkt& b) {
    // In double the squares cannot overflow for large single-precision differences, and rounding
    // to float happens once, at the end.
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float DlugoscKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3) {
    // The points first and then the steps between them, so that the points
    // are worked out several at a time; the steps are summed in order.
    constexpr int Kroki = 100;
    std::array<float, Kroki + 1> x, y;
    for (int i = 0; i <= Kroki; ++i) {
        // The divisor has to match Kroki: the last sample then falls on t = 1 exactly, which is p3
        // itself.
        const float t = static_cast<float>(i) / 100.0f;
        x[i] = Bezier(p0.x, p1.x, p2.x, p3.x, t);
        y[i] = Bezier(p0.y, p1.y, p2.y, p3.y, t);
    }
    // A double total keeps the rounding of 100 small additions out of the result.
    double suma = 0.0;
    for (int i = 1; i <= Kroki; ++i) suma += Odleglosc({x[i - 1], y[i - 1]}, {x[i], y[i]});
    return static_cast<float>(suma);
}

// Averages the distances from the crossing point to both ends, so an uneven curve gets a middling
// radius. From (0, 0) leaving along +x to (10, 10) arriving along +y, the normals x = 0 and y = 10
// cross at (0, 10), and the radius is 10.
float PromienKrzywej(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3) {
    double a1 = Normalna(p0, p1);
    double a2 = Normalna(p3, p2);
    // Parallel normals do not cross at one point, so there is no centre to measure from.
    if (a1 == a2) return 0.0f;
    double cx, cy;
    // An upright normal has no finite slope. The centre's x is then that end's own x, and only the
    // other normal is evaluated there.
    if (a1 == Pi / 2) {
        cx = p0.x;
        cy = p3.y - (static_cast<double>(p3.x) - p0.x) * std::tan(a2);
    } else if (a2 == Pi / 2) {
        cx = p3.x;
        cy = p0.y - (static_cast<double>(p0.x) - p3.x) * std::tan(a1);
    } else {
        double m1 = std::tan(a1), m2 = std::tan(a2);
        // Two different angles can still round to one slope; the nudge prevents a division by zero
        // below.
        if (m1 - m2 == 0.0) m1 += 0.00001;
        double b1 = p0.y - m1 * p0.x;
        double b2 = p3.y - m2 * p3.x;
        cx = (b2 - b1) / (m1 - m2);
        cy = m1 * cx + b1;
    }
    double r = (std::hypot(cx - p0.x, cy - p0.y) + std::hypot(cx - p3.x, cy - p3.y)) / 2;
    return r >= 10000.0 ? 0.0f : static_cast<float>(r);
}

void PoszerzRamke(TRamka& r, float x, float y) {
    if (x == BrakRamki && y == BrakRamki) {
        r = TRamka{};
        return;
    }
    // The max and min tests are independent because the first point after a reset has to set both
    // sides.
    if (x > r.xmax || r.xmax == BrakRamki) r.xmax = x;
    if (x < r.xmin || r.xmin == BrakRamki) r.xmin = x;
    if (y > r.ymax || r.ymax == BrakRamki) r.ymax = y;
    if (y < r.ymin || r.ymin == BrakRamki) r.ymin = y;
}

bool PoprawKrzywaToru(TTrack& t) {
    float l = t.Dlugosc;
    // A length not yet worked out falls back to the chord, so a is 0 only when the chord has no
    // extent either.
    if (l == 0.0f) l = Odleglosc(t.P3, t.P0);
    float a = l / 3;
    PrzedluzKrotkieRamie(t.P0, t.P1, t.P3);
    PrzedluzKrotkieRamie(t.P3, t.P2, t.P0);
    if (a == 0.0f) return false;
    SkalujRamie(t.P0, t.P1, a);
    SkalujRamie(t.P3, t.P2, a);
    return true;
}

void PoprawKrzywaZwrotnicy(TSwitch& z) {
    float l = z.Dlugosc;
    // Without a length, the mean of the two chords stands in, so both branches have a say.
    if (l == 0.0f) l = Odleglosc(z.P3, z.P0) / 2 + Odleglosc(z.P3b, z.P0) / 2;
    float a = l / 3;
    PrzedluzKrotkieRamie(z.P0, z.P1, z.P3);
    PrzedluzKrotkieRamie(z.P3, z.P2, z.P0);
    PrzedluzKrotkieRamie(z.P3b, z.P2b, z.P0);
    // A switch with no extent at all has nothing to scale by; leave it be
    // rather than fill it with infinities.
    if (a == 0.0f) return;
    // All three arms get the same target a, the diverging one included, though a stored Dlugosc
    // describes the straight branch alone.
    SkalujRamie(z.P0, z.P1, a);
    SkalujRamie(z.P3, z.P2, a);
    SkalujRamie(z.P3b, z.P2b, a);
}

void ZlaczPunkty(TPunkt& a, TPunkt& b) {
    // Welding tries every pair of ends; most are far apart on either axis.
    if (std::fabs(a.x - b.x) > ZasiegSpawania || std::fabs(a.y - b.y) > ZasiegSpawania) return;
    float d = Odleglosc(a, b);
    if (d > 0.0f && d <= ZasiegSpawania) {
        // Both ends become equal, so a later visit to the pair finds d = 0 and does nothing.
        a = b = Srodek(a, b);
    }
}

// Ends move while the loops run, so the pair order affects where a cluster of ends settles. Only
// end points change here; arms and stored lengths are left alone.
void ZlaczKonce(std::vector<TTrack>& tory, std::vector<TSwitch>& zw) {
    const std::size_t nt = tory.size(), nz = zw.size();
    for (std::size_t i = 0; i < nt; ++i) {
        for (std::size_t j = 0; j < nt; ++j) {
            // An element's own ends are not paired, so a very short track does not collapse to a
            // point.
            if (i == j) continue;
            ZlaczPunkty(tory[i].P0, tory[j].P0);
            ZlaczPunkty(tory[i].P0, tory[j].P3);
            ZlaczPunkty(tory[i].P3, tory[j].P0);
            ZlaczPunkty(tory[i].P3, tory[j].P3);
        }
    }
    for (std::size_t i = 0; i < nt; ++i) {
        for (std::size_t j = 0; j < nz; ++j) {
            for (TPunkt* p : {&tory[i].P0, &tory[i].P3}) {
                ZlaczPunkty(*p, zw[j].P0);
                ZlaczPunkty(*p, zw[j].P3);
                ZlaczPunkty(*p, zw[j].P3b);
            }
        }
    }
    for (std::size_t i = 0; i < nz; ++i) {
        for (std::size_t j = 0; j < nz; ++j) {
            if (i == j) continue;
            for (TPunkt* p : {&zw[i].P0, &zw[i].P3, &zw[i].P3b}) {
                ZlaczPunkty(*p, zw[j].P0);
                ZlaczPunkty(*p, zw[j].P3);
                ZlaczPunkty(*p, zw[j].P3b);
            }
        }
    }
}

bool SkretWPrawo(const TSwitch& z) {
    double prosty = std::atan2(static_cast<double>(z.P3.y) - z.P0.y,
                               static_cast<double>(z.P3.x) - z.P0.x);
    double boczny = std::atan2(static_cast<double>(z.P3b.y) - z.P0.y,
                               static_cast<double>(z.P3b.x) - z.P0.x);
    double r = boczny - prosty;
    // The difference of two angles can pass half a turn: straight at 170 degrees and side at -170
    // give -340, brought back to +20, a left turn.
    if (r > Pi) r -= 2 * Pi;
    if (r < -Pi) r += 2 * Pi;
    return r < 0;
}

void PrzeliczTor(TTrack& t) {
    t.Dlugosc = DlugoscKrzywej(t.P0, t.P1, t.P2, t.P3);
    t.Promien = PromienKrzywej(t.P0, t.P1, t.P2, t.P3);
}

void PrzeliczZwrotnice(TSwitch& z) {
    z.Dlugosc = DlugoscKrzywej(z.P0, z.P1, z.P2, z.P3);
    z.Promien = PromienKrzywej(z.P0, z.P1, z.P2, z.P3);
    // The side branch shares P0 and P1 with the straight one and differs in P2b and P3b.
    z.PromienBoczny = PromienKrzywej(z.P0, z.P1, z.P2b, z.P3b);
}

// ---- Engine members ----

namespace {
// The control points of the curve an axle position lies on.
struct TKrzywa {
    // These point into the elements of Tory or Zwrotnice, so they hold only while those tables are
    // not resized.
    const TPunkt *p0, *p1, *p2, *p3;
};

// On false k is left unset, so callers must return without reading it.
bool KrzywaPozycji(const std::vector<TTrack>& tory, const std::vector<TSwitch>& zwrotnice,
                   const TAxle& poz, TKrzywa& k) {
    if (poz.NaTorze() && poz.Element < tory.size()) {
        const TTrack& t = tory[poz.Element];
        k = {&t.P0, &t.P1, &t.P2, &t.P3};
        return true;
    }
    if (poz.NaZwrotnicy() && poz.Element < zwrotnice.size()) {
        const TSwitch& z = zwrotnice[poz.Element];
        const bool prosto = poz.Rodzaj == OsNaZwrotnicyProsto;
        k = {&z.P0, &z.P1, prosto ? &z.P2 : &z.P2b, prosto ? &z.P3 : &z.P3b};
        return true;
    }
    return false;
}

TPunkt Polozenie(const TKrzywa& k, const TAxle& poz) {
    return PunktKrzywej(*k.p0, *k.p1, *k.p2, *k.p3, poz.T);
}

// Heading at a position whose point on the curve is a.
float Kierunek(const TKrzywa& k, const TAxle& poz, const TPunkt& a) {
    // Past t = 1 the polynomial simply continues beyond the curve's end.
    TPunkt b = PunktKrzywej(*k.p0, *k.p1, *k.p2, *k.p3, poz.T + 0.01f);
    // The heading is that of a short chord ahead in t. Adding pi for a reversed axle can take it
    // above pi; it is not folded back.
    float kat = std::atan2(b.y - a.y, b.x - a.x);
    if (poz.Odwrotnie) kat += static_cast<float>(Pi);
    return kat;
}
}  // namespace

void TSRK::PunktNaTorze(const TAxle& poz, float& x, float& y, float& kat) const {
    TKrzywa k;
    if (!KrzywaPozycji(Tory, Zwrotnice, poz, k)) {
        x = y = kat = 0.0f;
        return;
    }
    const TPunkt a = Polozenie(k, poz);
    x = a.x;
    y = a.y;
    kat = Kierunek(k, poz, a);
}

// Skips the second curve point and the arctangent that PunktNaTorze needs for the heading.
void TSRK::PolozenieNaTorze(const TAxle& poz, float& x, float& y) const {
    TKrzywa k;
    if (!KrzywaPozycji(Tory, Zwrotnice, poz, k)) {
        x = y = 0.0f;
        return;
    }
    const TPunkt a = Polozenie(k, poz);
    x = a.x;
    y = a.y;
}

float TSRK::KierunekNaTorze(const TAxle& poz) const {
    TKrzywa k;
    if (!KrzywaPozycji(Tory, Zwrotnice, poz, k)) return 0.0f;
    return Kierunek(k, poz, Polozenie(k, poz));
}

void TSRK::PoprawTor(int n) {
    if (n < 0 || n >= static_cast<int>(Tory.size())) return;
    if (!PoprawKrzywaToru(Tory[n])) Log("odcinek " + std::to_string(n) + ": L=0");
}

void TSRK::PoprawZwrotnice(int n) {
    if (n < 0 || n >= static_cast<int>(Zwrotnice.size())) return;
    PoprawKrzywaZwrotnicy(Zwrotnice[n]);
}

// The nemb:: prefix is needed: the bare name would find this member again and recurse without end.
void TSRK::ZlaczPunkty(TPunkt& a, TPunkt& b) { nemb::ZlaczPunkty(a, b); }

void TSRK::ZlaczKonce() { nemb::ZlaczKonce(Tory, Zwrotnice); }

}  // namespace nemb
