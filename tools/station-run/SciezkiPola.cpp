// Walks over the engine's track graph as the points lie now.
#include "SciezkiPola.h"

#include <algorithm>
#include <cmath>

#include "engine/Srk.h"

namespace nemb::stationrun {

namespace {

// Items closer to the start than this stand on the start itself.
constexpr float NaStarcie = 0.01f;

// Elements of no length could take a walk round a loop without end; no way
// needs more elements than the layout has, and forks are few.
constexpr std::size_t NajwiecejGalezi = 64;

// Twice the signed area of the triangle abc. It is positive when c lies on the counter-clockwise
// side of the line from a to b, and zero when the three are in line: (0,0), (1,0), (0,1) gives 1.
float Iloczyn(const TPunkt& a, const TPunkt& b, const TPunkt& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

}  // namespace

// A piece walked backwards has t0 above t1, so the bounds are sorted first. Both ends count as
// inside, so an axle exactly on a cut belongs to the pieces on either side of it.
bool TKawalek::Zawiera(const TAxle& os) const {
    if (os.Rodzaj != rodzaj || os.Element != element) return false;
    return os.T >= std::min(t0, t1) && os.T <= std::max(t0, t1);
}

// Follows the points as they lie. Coming in from a leg they do not lie for does not stop this
// walk.
std::vector<TGalaz> SciezkiPola::Idz(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec,
                                     bool wObwodach) {
    return Przejdz(start, wstecz, limit, koniec, wObwodach, false);
}

// Walks against a movement that would come towards the start. It takes both legs of points met
// from the toe, and stops at points that lie fully for the other leg.
std::vector<TGalaz> SciezkiPola::IdzPodPrad(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec,
                                            bool wObwodach) {
    return Przejdz(start, wstecz, limit, koniec, wObwodach, true);
}

// A table of supposed positions, when there is one, takes the place of the layout's own, so a walk
// can be tried without throwing anything. It is indexed by the same point number.
float SciezkiPola::PolozenieZwrotnicy(std::uint16_t z) const {
    return polozenia_ ? (*polozenia_)[z] : c_->Zwrotnice[z].Polozenie;
}

// Walks depth first from a stack of unfinished branches. Each state carries the distance and
// pieces gathered so far, so every returned branch is a complete way from the start, with the
// common part repeated in each.
std::vector<TGalaz> SciezkiPola::Przejdz(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec,
                                         bool wObwodach, bool podPrad) {
    // The index has to be brought up to date with the layout before any element or neighbour is
    // looked up in it.
    indeks_.Aktualizuj(*c_);
    const std::size_t najwiecejKawalkow = c_->Tory.size() + c_->Zwrotnice.size() + 1;
    struct TStan {
        TMiejsce m;
        bool wstecz;
        float odl;
        TGalaz galaz;
    };
    std::vector<TStan> stos{{start, wstecz, 0.0f, {}}};
    std::vector<TGalaz> galezie;
    while (!stos.empty() && galezie.size() < NajwiecejGalezi) {
        TStan s = std::move(stos.back());
        stos.pop_back();
        for (;;) {
            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(s.m.rodzaj, s.m.element);
            // An element the index does not know, or a branch with as many pieces as allowed, ends
            // the walk here. The branch is still returned with what it has.
            if (!o || s.galaz.kawalki.size() >= najwiecejKawalkow) break;
            const double L = o->dlugosc;
            const double t = s.m.t;
            const double kierunek = s.wstecz ? -1.0 : 1.0;
            // Where the walk leaves this element: its end, or where the limit runs out.
            double tKonca = s.wstecz ? 0.0 : 1.0;
            bool dalej = true;
            // With L = 50, t = 0.2, nothing walked yet and limit = 30, the 40 left to the forward
            // end is too much, so the end moves to 0.2 + 30/50 = 0.8. The test on L also keeps a
            // zero length out of the division.
            if (L > 0.0 && std::fabs(tKonca - t) * L + s.odl > limit) {
                tKonca = t + kierunek * (static_cast<double>(limit) - s.odl) / L;
                dalej = false;
            }
            // The nearest item ahead that ends the walk moves the end to it.
            if (koniec) {
                // Each accepted item pulls tKonca nearer and items beyond it are then skipped, so
                // the nearest one wins whatever their order. The callback may therefore be asked
                // about items farther off than the final one.
                for (std::uint32_t i = o->przedmiotyOd; i < o->przedmiotyDo; ++i) {
                    const TIndeksDrogi::TPrzedmiot& q = indeks_.Przedmiot(i);
                    const double droga = (q.t - t) * kierunek;
                    if (droga < 0.0 || droga > (tKonca - t) * kierunek) continue;
                    const float odl = static_cast<float>(droga * L) + s.odl;
                    if (odl < NaStarcie) continue;
                    const TPrzedmiotDrogi przedmiot{q.rodzaj, q.indeks, q.zwrot == s.wstecz, odl};
                    if (koniec(przedmiot)) {
                        tKonca = q.t;
                        dalej = false;
                        s.galaz.koniec = przedmiot;
                    }
                }
            }
            const float dlugosc = static_cast<float>(std::fabs(tKonca - t) * L);
            // Records the piece in walking order, with the distance at which it begins. It must
            // come before s.odl is advanced.
            s.galaz.kawalki.push_back(
                {s.m.rodzaj, s.m.element, s.m.t, static_cast<float>(tKonca), s.odl, dlugosc});
            s.odl += dlugosc;
            if (!dalej) break;

            // The direction of the walk chooses which end's neighbour is asked for, and the kind
            // of entry then sets the place and direction on the next element.
            const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(s.m.rodzaj, *o, s.wstecz);
            if (n.wejscie == TIndeksDrogi::Wejscie::Brak) break;
            const std::uint16_t e = n.element;
            switch (n.wejscie) {
            case TIndeksDrogi::Wejscie::ToruP0:
                s.m = {OsNaTorze, e, 0.0f}, s.wstecz = false;
                break;
            case TIndeksDrogi::Wejscie::ToruP3:
                s.m = {OsNaTorze, e, 1.0f}, s.wstecz = true;
                break;
            // From the toe, position 0 leads to the straight leg alone and 1 to the diverging one
            // alone. Anything between, such as 0.4, opens both, as does podPrad. The diverging leg
            // then waits on the stack with a copy of the branch so far, while this walk goes on
            // along the straight.
            case TIndeksDrogi::Wejscie::ZwrotnicyP0: {
                const float p = PolozenieZwrotnicy(e);
                const bool prosto = podPrad || p < 1.0f, bocznie = podPrad || p > 0.0f;
                if (prosto && bocznie) stos.push_back({{OsNaZwrotnicyBocznie, e, 0.0f}, false, s.odl, s.galaz});
                s.m = {prosto ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, e, 0.0f}, s.wstecz = false;
                break;
            }
            case TIndeksDrogi::Wejscie::ZwrotnicyP3:
                // From the straight leg only points fully over to the diverging one stop the walk.
                // The case below mirrors this for the diverging leg, and a position in between
                // stops neither.
                if (podPrad && PolozenieZwrotnicy(e) >= 1.0f) dalej = false;
                s.m = {OsNaZwrotnicyProsto, e, 1.0f}, s.wstecz = true;
                break;
            case TIndeksDrogi::Wejscie::ZwrotnicyP3b:
                if (podPrad && PolozenieZwrotnicy(e) <= 0.0f) dalej = false;
                s.m = {OsNaZwrotnicyBocznie, e, 1.0f}, s.wstecz = true;
                break;
            case TIndeksDrogi::Wejscie::Brak:
                break;
            }
            if (!dalej) break;  // points lying away from a movement coming against the walk
            // With wObwodach set, the walk ends before an element whose circuit number is
            // negative, so no piece is recorded for it. The kind decides the table, as e numbers
            // tracks and points separately.
            if (wObwodach && (s.m.rodzaj == OsNaTorze ? c_->Tory[e].Obwod : c_->Zwrotnice[e].Obwod) < 0) break;
        }
        galezie.push_back(std::move(s.galaz));
    }
    return galezie;
}

// Appends points along the piece at most krok apart, both ends included: length 25 with krok 10
// gives 3 steps and 4 points. A piece of no length still takes one step and yields the same place
// twice. The krok must be above zero.
void SciezkiPola::Probki(const TKawalek& k, float krok, std::vector<TPunkt>& punkty) const {
    const int n = std::max(1, static_cast<int>(std::ceil(k.dlugosc / krok)));
    TAxle os;
    os.Rodzaj = k.rodzaj;
    os.Element = k.element;
    for (int i = 0; i <= n; ++i) {
        // Going from t0 to t1 keeps the points in walking order on a backward piece too.
        os.T = k.t0 + (k.t1 - k.t0) * static_cast<float>(i) / static_cast<float>(n);
        punkty.push_back(Punkt(os));
    }
}

TPunkt SciezkiPola::Punkt(const TAxle& os) const {
    TPunkt p;
    // An axle off the track has no place on an element, so its own coordinates are used.
    if (os.PozaTorem()) return {os.X, os.Y};
    c_->PolozenieNaTorze(os, p.x, p.y);
    return p;
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p = (5,4), a =
// (0,0), b = (2,0), u is 2.5 and becomes 1, so the distance is taken to b and is 5. A segment of
// no length counts as the point a.
float OdlegloscOdOdcinka(const TPunkt& p, const TPunkt& a, const TPunkt& b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double l2 = dx * dx + dy * dy;
    double u = l2 > 0.0 ? ((static_cast<double>(p.x) - a.x) * dx + (static_cast<double>(p.y) - a.y) * dy) / l2 : 0.0;
    u = std::clamp(u, 0.0, 1.0);
    const double ex = a.x + u * dx - p.x, ey = a.y + u * dy - p.y;
    return static_cast<float>(std::sqrt(ex * ex + ey * ey));
}

float OdlegloscOdcinkow(const TPunkt& a, const TPunkt& b, const TPunkt& c, const TPunkt& d) {
    // Crossing segments touch; otherwise the nearest pair has an end in it.
    const float abc = Iloczyn(a, b, c), abd = Iloczyn(a, b, d);
    // Segments cross when each has its ends strictly on opposite sides of the other. A touching
    // end or segments in line give a zero product and fall through to the end distances, which
    // come out as zero if they meet.
    const float cda = Iloczyn(c, d, a), cdb = Iloczyn(c, d, b);
    if (((abc > 0.0f && abd < 0.0f) || (abc < 0.0f && abd > 0.0f)) &&
        ((cda > 0.0f && cdb < 0.0f) || (cda < 0.0f && cdb > 0.0f)))
        return 0.0f;
    return std::min({OdlegloscOdOdcinka(a, c, d), OdlegloscOdOdcinka(b, c, d), OdlegloscOdOdcinka(c, a, b),
                     OdlegloscOdOdcinka(d, a, b)});
}

}  // namespace nemb::stationrun
