/*
 * Answers one click with the nearest switch, derailer, disc and track point, and with a train and
 * its coupling or end. ZnajdzElementy wraps the engine's tables and the point in a TSzukanie,
 * whose searches change nothing and run one after another, so a click can yield several finds.
 * Only the coupling and end searches depend on an earlier one: they need the index of the train
 * found.
 */
#include "view/TrafienieTerenu.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"

namespace nemb {

namespace {

double Odleglosc(double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2); }

struct TSzukanie {
    const TSRK& srk;
    double x, y;

    double Do(float px, float py) const { return Odleglosc(px, py, x, y); }
    double DoOsi(const TAxle& a) const { return Do(a.X, a.Y); }
    // The midpoint of two points, from the click.
    double DoSrodka(const TAxle& a, const TAxle& b) const {
        return Odleglosc((static_cast<double>(a.X) + b.X) / 2, (static_cast<double>(a.Y) + b.Y) / 2, x, y);
    }
    double DoPunktuToru(std::uint16_t tor, float t, bool zwrot) const {
        float px = 0, py = 0;
        srk.PolozenieNaTorze(TAxle{tor, t, zwrot, OsNaTorze}, px, py);
        return Do(px, py);
    }

    int Zwrotnica() const {
        double najblizej = ZasiegZwrotnicy;
        int n = -1;
        // Running downwards with a strict test lets the higher index win a tie. The find is then
        // exchanged for the leading member of its pair.
        for (int i = static_cast<int>(srk.Zwrotnice.size()) - 1; i >= 0; --i) {
            const TSwitch& z = srk.Zwrotnice[i];
            const double d = Do(z.P0.x, z.P0.y);
            if (d < najblizej) najblizej = d, n = i;
        }
        return n < 0 ? n : TSRK::ZwrotnicaWiodaca(n, srk.Zwrotnice[n].Partner);
    }

    int Wykolejnica() const {
        double najblizej = ZasiegZwrotnicy;
        int n = -1;
        for (int i = static_cast<int>(srk.Wykolejnice.size()) - 1; i >= 0; --i) {
            const TDerailer& w = srk.Wykolejnice[i];
            const double d = DoPunktuToru(w.Tor, w.T, w.Zwrot);
            if (d < najblizej) najblizej = d, n = i;
        }
        return n < 0 ? n : TSRK::ZwrotnicaWiodaca(n, srk.Wykolejnice[n].Partner);
    }

    // No nearest-first rule: the last train in the table with a point near wins.
    int Pociag() const {
        int n = -1;
        for (int i = 0; i < static_cast<int>(srk.Pociagi.size()); ++i) {
            const std::vector<TAxle>& o = srk.Pociagi[i].Osie;
            // n != i ends the walk at this train's first hit. Midpoints are tested as well, so a
            // click between two axles further than 2.5 m from both can still count.
            for (std::size_t k = 0; k < o.size() && n != i; ++k)
                if (DoOsi(o[k]) < ZasiegPociagu || (k > 0 && DoSrodka(o[k - 1], o[k]) < ZasiegPociagu)) n = i;
        }
        return n;
    }

    int Przerwa(const TTrain& p) const {
        int przerwa = -1;
        std::size_t pierwszy = 0;  // the first point of vehicle k
        for (std::size_t k = 0; k + 1 < p.PunktyPojazdu.size(); ++k) {
            // With counts {4, 4, 2} pierwszy becomes 4 and then 8, so the midpoints of points 3-4
            // and 7-8 are tested, for answers 1 and 2.
            pierwszy += p.PunktyPojazdu[k];
            // Keeps both indices below inside Osie when the counts and the axle points do not
            // agree.
            if (pierwszy == 0 || pierwszy >= p.Osie.size()) break;
            if (DoSrodka(p.Osie[pierwszy - 1], p.Osie[pierwszy]) < ZasiegPociagu) przerwa = static_cast<int>(k) + 1;
        }
        return przerwa;
    }

    // The end of train n whose point and another train's end meet about the click.
    int Koniec(int n) const {
        const std::vector<TAxle>& o = srk.Pociagi[n].Osie;
        if (o.empty()) return -1;
        int koniec = -1;
        for (int strona = 0; strona < 2; ++strona) {
            const TAxle& wlasny = strona == 0 ? o.front() : o.back();
            // The train's own end may be up to 5 m from the click, but its midpoint with the other
            // train's end must be within 2.5 m. If both ends qualify, 1 wins, being tried last.
            if (DoOsi(wlasny) >= ZasiegZwrotnicy) continue;
            for (int m = 0; m < static_cast<int>(srk.Pociagi.size()); ++m) {
                const std::vector<TAxle>& inne = srk.Pociagi[m].Osie;
                if (m == n || inne.empty()) continue;
                if (DoSrodka(wlasny, inne.front()) < ZasiegPociagu || DoSrodka(wlasny, inne.back()) < ZasiegPociagu)
                    koniec = strona;
            }
        }
        return koniec;
    }

    // Only the trailing run of discs is searched: those are the user's.
    int D1() const {
        double najblizej = ZasiegZwrotnicy;
        int n = -1;
        for (int i = static_cast<int>(srk.Wskazniki.size()) - 1; i >= 0; --i) {
            const TSign& w = srk.Wskazniki[i];
            if (w.Typ != TypZnakuD1) break;
            const double d = DoPunktuToru(w.Tor, w.T, w.Zwrot);
            if (d < najblizej) najblizej = d, n = i;
        }
        return n;
    }

    void Tor(int& tor, float& t) const {
        double najblizej = ZasiegToru;
        for (int i = 0; i < static_cast<int>(srk.Tory.size()); ++i) {
            const TTrack& r = srk.Tory[i];
            // A cheap filter: along the track no point is further than half the length from the
            // nearer end, and the 2 m margin exceeds ZasiegToru, so no hit is lost.
            const double zasieg = r.Dlugosc / 2.0 + 2.0;
            if (!(Do(r.P0.x, r.P0.y) < zasieg || Do(r.P3.x, r.P3.y) < zasieg)) continue;
            // One sample every 0.1 m; a track too short for one interval
            // is sampled once, at its start.
            const std::int64_t przedzialy = roundEven(10.0 * r.Dlugosc);
            // Both ends are sampled: 12.3 m gives 123 intervals and 124 samples.
            for (std::int64_t k = 0; k <= przedzialy; ++k) {
                const float tk = przedzialy > 0 ? static_cast<float>(k) / static_cast<float>(przedzialy) : 0.0f;
                const double d = DoPunktuToru(static_cast<std::uint16_t>(i), tk, false);
                // The strict test leaves a tie with the lower track index. With nothing in range,
                // tor and t keep the caller's values.
                if (d < najblizej) {
                    najblizej = d;
                    tor = i;
                    t = std::min(std::max(tk, 0.0001f), 0.9999f);
                }
            }
        }
    }
};

}  // namespace

TTrafienie ZnajdzElementy(const TSRK& srk, float x, float y) {
    const TSzukanie s{srk, x, y};
    TTrafienie w;
    w.Zwrotnica = s.Zwrotnica();
    w.Wykolejnica = s.Wykolejnica();
    w.Pociag = s.Pociag();
    if (w.Pociag >= 0) {
        w.Przerwa = s.Przerwa(srk.Pociagi[w.Pociag]);
        w.Koniec = s.Koniec(w.Pociag);
    }
    w.D1 = s.D1();
    s.Tor(w.Tor, w.T);
    return w;
}

}  // namespace nemb
