// Tracks with their equipment, switches with blades and clamps, sensors, gantries.
#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

// This float constant serves the sensor's corner angles, which are worked out in float like the
// engine's headings.
constexpr float Pi = 3.14159265358979323846f;

// The index of the last record of a table that names track `tor`, -1 none.
template <class T, class F>
int Ostatni(const std::vector<T>& tabela, F naTorze) {
    // Runs from the end, so the highest index wins when several records name the same track. An
    // empty table falls straight through to -1.
    for (int i = static_cast<int>(tabela.size()) - 1; i >= 0; --i)
        if (naTorze(tabela[static_cast<std::size_t>(i)])) return i;
    return -1;
}

}  // namespace

// A negative index, or one past the table, counts as free, so callers may pass a circuit index
// unchecked.
bool TRysowanieTerenu::Zajety(int obwod) const {
    return obwod >= 0 && static_cast<std::size_t>(obwod) < srk_.Obwody.size() &&
           srk_.Obwody[static_cast<std::size_t>(obwod)].LicznikOsi > 0;
}

// Debug mode colours by occupancy and ignores siec: red for a circuit with axles on it, black for
// a free one, KolorZgaszony where the index is not valid. Otherwise siec alone chooses.
TKolor TRysowanieTerenu::KolorToru(int obwod, bool siec) const {
    if (srk_.Debugmode) {
        if (obwod < 0 || static_cast<std::size_t>(obwod) >= srk_.Obwody.size()) return KolorZgaszony;
        return Zajety(obwod) ? KolorCzerwony : KolorCzarny;
    }
    return siec ? KolorCzarny : KolorBezSieci;
}

// polowa is in pixels, so the marker does not grow with the scale: 2 gives edges from e.x - 2 to
// e.x + 3.
void TRysowanieTerenu::Kwadrat(const TPunkt& p, int polowa) {
    const TPiksel e = Ekran(p.x, p.y);
    p_.Prostokat(e.x - polowa, e.y - polowa, e.x + polowa + 1, e.y + polowa + 1);
}

// Works in a frame with its origin at P0, h pointing from P0 to P1 and N to its right. Lengths
// come from the chord P0-P3, so brake rails and pit edges are straight even where the track
// curves. The pen is the caller's.
void TRysowanieTerenu::RysujWyposazenie(const TTrack& t, int i) {
    const float hk = std::atan2(t.P1.y - t.P0.y, t.P1.x - t.P0.x);
    const float hx = std::cos(hk), hy = std::sin(hk), nx = hy, ny = -hx;  // N: to the right of h
    const float c = std::hypot(t.P3.x - t.P0.x, t.P3.y - t.P0.y);
    auto linia = [&](float x1, float y1, float x2, float y2) {
        const TPiksel a = Ekran(x1, y1), b = Ekran(x2, y2);
        p_.Linia(a.x, a.y, b.x, b.y);
    };
    switch (t.Wyposazenie) {
        case WyposazenieHamulec:
            for (float strona : {-0.5f, 0.5f}) {
                const float x = t.P0.x + strona * nx, y = t.P0.y + strona * ny;
                linia(x, y, x + c * hx, y + c * hy);
            }
            break;
        case WyposazenieObrotnica: {
            // The chord is the table's diameter and its midpoint the centre: c = 20 gives radii 10
            // and about 8.5. The larger circle goes first so that its fill cannot cover the
            // smaller one.
            const float mx = (t.P0.x + t.P3.x) / 2, my = (t.P0.y + t.P3.y) / 2;
            p_.pedzel = {KolorBialy, true};
            for (float r : {c / 2, c / 2.35f})
                p_.Elipsa(static_cast<int>(EkranX(mx - r)), static_cast<int>(EkranY(my + r)),
                          static_cast<int>(EkranX(mx + r)), static_cast<int>(EkranY(my - r)));
            break;
        }
        case WyposazeniePrzesuwnica: {
            // The first record naming the track gives the pit; a track that
            // no record names has no pit to show.
            const auto p = std::find_if(srk_.Przesuwnice.begin(), srk_.Przesuwnice.end(),
                                        [i](const TTraverser& r) { return r.Tor == i; });
            if (p == srk_.Przesuwnice.end()) break;
            // The limits less the present displacement are offsets from P0 along N, widened by 2.5
            // at each end. Limits -10 and 10 with a displacement of 4 give a = -16.5 and b = 8.5.
            const float a = p->Wartosc1 - p->Przesuniecie - 2.5f, b = p->Wartosc2 - p->Przesuniecie + 2.5f;
            for (float v : {0.0f, c})
                linia(t.P0.x + a * nx + v * hx, t.P0.y + a * ny + v * hy, t.P0.x + b * nx + v * hx,
                      t.P0.y + b * ny + v * hy);
            for (float u : {2.5f, -2.5f})
                linia(t.P0.x + u * nx, t.P0.y + u * ny, t.P0.x + u * nx + c * hx, t.P0.y + u * ny + c * hy);
            break;
        }
        default: break;
    }
}

// Equipment goes first, in black, so that the track line in its circuit's colour lies over it. Pen
// and brush are set afresh on entry, and the pen is black again on return.
void TRysowanieTerenu::RysujTor(int i) {
    const TTrack& t = srk_.Tory[static_cast<std::size_t>(i)];
    p_.pioro = {KolorCzarny, 1, true};
    p_.pedzel = {KolorBialy, true};
    RysujWyposazenie(t, i);
    p_.pioro.kolor = KolorToru(t.Obwod, t.Siec);
    RysujKrzywaCiagla(t.P0, t.P1, t.P2, t.P3, 0.04f);
    p_.pioro.kolor = KolorCzarny;
    if (!srk_.Debugmode) return;
    p_.pedzel = {KolorBialy, true};
    Kwadrat(t.P0, 2);
    Kwadrat(t.P3, 2);
    Kwadrat(t.P1, 1);
    Kwadrat(t.P2, 1);
    Etykieta(Bezier(t.P0.x, t.P1.x, t.P2.x, t.P3.x, 0.5f), Bezier(t.P0.y, t.P1.y, t.P2.y, t.P3.y, 0.5f),
             EtykietaToru(i));
}

// Track 7 on circuit 3 with two axles starts as "[7] [OT 3 2] ", and without a circuit as "[7] [OT
// -1 -] ". The equipment kind then picks the one table searched for a suffix, which is left out
// when no record names the track.
std::string TRysowanieTerenu::EtykietaToru(int i) const {
    const TTrack& t = srk_.Tory[static_cast<std::size_t>(i)];
    // A track without a circuit has no axle count to show.
    const bool maObwod = t.Obwod >= 0 && static_cast<std::size_t>(t.Obwod) < srk_.Obwody.size();
    std::string e = "[" + std::to_string(i) + "] [OT " + std::to_string(t.Obwod) + " " +
                    (maObwod ? std::to_string(srk_.Obwody[static_cast<std::size_t>(t.Obwod)].LicznikOsi) : "-") +
                    "] ";
    auto naTorze = [i](const auto& r) { return r.Tor == i; };
    int k;
    switch (t.Wyposazenie) {
        case WyposazenieGranica:
            if ((k = Ostatni(srk_.Granice, naTorze)) >= 0) e += " [granica " + std::to_string(k) + "]";
            break;
        case WyposazenieSpadek:
            // A slope names its element by kind and index, so the kind must match too; otherwise
            // index i of another kind would pass for this track.
            if ((k = Ostatni(srk_.Spadki, [i](const TSlope& s) { return s.Rodzaj == ElementTor && s.Element == i; })) >= 0)
                e += " [pochylenie " + std::to_string(k) + "] a=" + LiczbaDoCzterech(srk_.Spadki[static_cast<std::size_t>(k)].Przyspieszenie);
            break;
        case WyposazenieHamulec:
            if ((k = Ostatni(srk_.Hamulce, naTorze)) >= 0)
                e += " [hamulec " + std::to_string(k) + "] f=" + LiczbaDoCzterech(srk_.Hamulce[static_cast<std::size_t>(k)].Sila);
            break;
        case WyposazenieCzujnikZajetosci:
            if ((k = Ostatni(srk_.CzujnikiZajetosci, naTorze)) >= 0) e += " [dztk " + std::to_string(k) + "];";
            break;
        case WyposazenieObrotnica:
            if ((k = Ostatni(srk_.Obrotnice, naTorze)) >= 0)
                e += " [obr " + std::to_string(k) + "] pos=" + LiczbaDoCzterech(srk_.Obrotnice[static_cast<std::size_t>(k)].Kat);
            break;
        case WyposazeniePrzesuwnica:
            if ((k = Ostatni(srk_.Przesuwnice, naTorze)) >= 0)
                e += " [przes " + std::to_string(k) + "] pos=" +
                     LiczbaDoCzterech(srk_.Przesuwnice[static_cast<std::size_t>(k)].Przesuniecie);
            break;
        case WyposazenieRadar:
            if ((k = Ostatni(srk_.Radary, naTorze)) >= 0) e += " [radar " + std::to_string(k) + "];";
            break;
        case WyposazenieEON:
            if ((k = Ostatni(srk_.Eony, naTorze)) >= 0) e += " [EON " + std::to_string(k) + "];";
            break;
        default: break;
    }
    return e;
}

// Draws both branches with their blades moved by the position b, then the clamp and the label. The
// pen takes the circuit's colour, turns red for the clamp and is black again at the end.
void TRysowanieTerenu::RysujZwrotnice(int i) {
    const TSwitch& z = srk_.Zwrotnice[static_cast<std::size_t>(i)];
    p_.pioro.kolor = KolorToru(z.Obwod, z.Siec);
    const float b = z.Polozenie;
    const float hk = std::atan2(z.P1.y - z.P0.y, z.P1.x - z.P0.x);
    const float hx = std::cos(hk), hy = std::sin(hk);
    // N: the unit normal to the right of h, turned to the left for a right-hand switch.
    const float zn = z.WPrawo ? -1.0f : 1.0f, nx = zn * hy, ny = -zn * hx;
    auto przesun = [&](const TPunkt& p, float o) { return TPunkt{p.x + o * nx, p.y + o * ny}; };
    // Both branches in as many pieces as the straight one's chord P0-P3 asks for.
    const int n = LiczbaOdcinkow(s_, std::hypot(z.P3.x - z.P0.x, z.P3.y - z.P0.y), 0.04f);
    // Only the first two control points move; the far ends stay put. At b = 0 this branch starts
    // at P0 and the other stands 2/15, about 0.13 m, off it against N; at b = 1 the roles are
    // swapped.
    RysujKrzywaCiaglaN(przesun(z.P0, 2 * b / 15), przesun(z.P1, b / 10), z.P2, z.P3, n);
    RysujKrzywaCiaglaN(przesun(z.P0, -2 * (1 - b) / 15), przesun(z.P1, -(1 - b) / 10), z.P2b, z.P3b, n);
    if (z.Spona) {
        // Across the switch 1 m from its tip; rx, ry to the right of h.
        const float mx = z.P0.x + hx, my = z.P0.y + hy, rx = hy, ry = -hx;
        // The bar keeps a length of 0.6 m and slides with the blades: a right-hand switch has 0.4
        // on the right and 0.2 on the left at b = 0, and the reverse at b = 1.
        const float prawo = z.WPrawo ? 0.2f + 0.2f * (1 - b) : 0.2f + 0.2f * b;
        const float lewo = z.WPrawo ? 0.2f + 0.2f * b : 0.2f + 0.2f * (1 - b);
        p_.pioro.kolor = KolorCzerwony;
        RysujOdcinek(mx + prawo * rx, my + prawo * ry, mx - lewo * rx, my - lewo * ry);
        p_.pioro.kolor = KolorCzarny;
    }
    if (srk_.Debugmode) {
        Kwadrat(z.P0, 1);
        Kwadrat(z.P3, 1);
        Kwadrat(z.P3b, 1);
    }
    if (s_ >= 5 || srk_.Debugmode) Etykieta(z.P1.x, z.P1.y, EtykietaZwrotnicy(i));
    p_.pioro.kolor = KolorCzarny;
}

std::string TRysowanieTerenu::EtykietaZwrotnicy(int i) const {
    const TSwitch& z = srk_.Zwrotnice[static_cast<std::size_t>(i)];
    std::string e;
    if (srk_.Debugmode) e = "[" + std::to_string(i) + "] [OT " + std::to_string(z.Obwod) + "] ";
    e += z.Nazwa;
    // The comparison is exact: only a position of precisely 0 or 1 counts as an end, so 0.99 still
    // reads (...).
    e += z.Polozenie == 0.0f ? " (+)" : z.Polozenie == 1.0f ? " (-)" : " (...)";
    return e;
}

void TRysowanieTerenu::RysujCzujnik(int i) {
    const TSensor& c = srk_.Czujniki[static_cast<std::size_t>(i)];
    if (!c.Widoczny && !srk_.Debugmode) return;
    float x, y, a;
    srk_.PunktNaTorze(TAxle{c.Tor, c.T, c.Zwrot, OsNaTorze}, x, y, a);
    auto rog = [&](float r, float k) { return Ekran(x + r * std::cos(k), y + r * std::sin(k)); };
    // A triangle to the right of the heading a. For a = 0 its corners are about (0.61, -0.34), (0,
    // -1) and (-0.61, -0.34) from the sensor's point, so the tip points away from the track.
    const TPiksel p1 = rog(0.7f, a - 0.5f), p2 = rog(1.0f, a - Pi / 2), p3 = rog(0.7f, a + Pi + 0.5f);
    p_.Linia(p1.x, p1.y, p2.x, p2.y);
    p_.Linia(p2.x, p2.y, p3.x, p3.y);
    p_.Linia(p3.x, p3.y, p1.x, p1.y);
    if (srk_.Debugmode) Etykieta(x, y, "[" + std::to_string(i) + "]");
}

// The frame's origin is the foot of the first post, and the beam runs from its top towards
// negative u: span 10 and height 6 put it between (0, 6) and (-10, 6).
void TRysowanieTerenu::RysujBrame(int i) {
    const TGantry& g = srk_.Bramy[static_cast<std::size_t>(i)];
    p_.pioro = {KolorCzarny, 1, true};
    p_.pedzel = {KolorBialy, true};
    const float a = g.Wartosc1, b = g.Wartosc2;  // span, height
    auto linia = [&](float u1, float v1, float u2, float v2) {
        p_.Linia(static_cast<int>(EkranXObr(u1, v1, g.X, g.Y, g.Kat)), static_cast<int>(EkranYObr(u1, v1, g.X, g.Y, g.Kat)),
                 static_cast<int>(EkranXObr(u2, v2, g.X, g.Y, g.Kat)), static_cast<int>(EkranYObr(u2, v2, g.X, g.Y, g.Kat)));
    };
    linia(-0.5f, 0, 0.5f, 0);
    linia(0, 0, 0, b);
    linia(0, b, -a, b);
    // Without the flag the beam ends free; with it a second post and foot stand under the far end.
    if (g.Flaga) {
        linia(-a, b, -a, 0);
        linia(-a - 0.5f, 0, -a + 0.5f, 0);
    }
    if (srk_.Debugmode) Etykieta(g.X, g.Y, "[" + std::to_string(i) + "]");
}

}  // namespace nemb
