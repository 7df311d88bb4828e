// Trains meeting each other: buffer contacts in which they push each other,
// collisions that throw points off the track and exchange momentum, and the
// pass that splits derailed trains, brings the track circuits up to date and
// limits the switch blades by the axles standing on them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Contacts.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double ZasiegWzdluz = 2.5;     // m, along the point's heading
constexpr double ZasiegWpoprzek = 1.5;   // m, across it
constexpr double Luz = 0.01;             // m
constexpr double PredkoscZderzenia = 30.0;  // km/h relative: beyond it a touch is a collision
constexpr double ZasiegGrup = 12.5;      // m between the centres of groups worth comparing
constexpr double OdstepOsi = 5.0;

struct TWektor {
    double x, y;
};
TWektor Jednostkowy(double h) { return {std::cos(h), std::sin(h)}; }

// A train's points in groups of about four, for the coarse comparison.
struct TGrupa {
    double x, y;     // centre
    int od, doo;     // points covered, both included
};

// Into g, whose storage serves every pair of the pass.
void Grupy(const std::vector<TAxle>& osie, std::vector<TGrupa>& g) {
    const int L = static_cast<int>(osie.size());
    const int G = std::max(2, (L + 1) / 4 + 1);
    g.resize(static_cast<std::size_t>(G));
    for (int a = 0; a < G; ++a) {
        const int c = std::max(0, std::min(L - 2, 4 * a));
        const int c2 = std::min(L - 1, c + 1);
        const int k0 = std::max(0, std::min(4 * a - 1, L - 4));
        g[static_cast<std::size_t>(a)] = {(static_cast<double>(osie[c].X) + osie[c2].X) / 2.0,
                                          (static_cast<double>(osie[c].Y) + osie[c2].Y) / 2.0, k0,
                                          std::min(L - 1, k0 + 3)};
    }
}

double Odleglosc(const TAxle& a, const TAxle& b) {
    return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// Surely at least `granica` apart, judged without a root: the margin of
// 1e-9 is far beyond the rounding of the square, so whenever this holds
// Odleglosc(a, b) >= granica holds too.
bool NaPewnoDalej(const TAxle& a, const TAxle& b, double granica) {
    const double dx = static_cast<double>(a.X) - b.X, dy = static_cast<double>(a.Y) - b.Y;
    return dx * dx + dy * dy >= granica * granica * (1.0 + 1e-9);
}

}  // namespace

TStyk StykOsi(const TAxle& k, const TAxle& j) {
    const double dx = static_cast<double>(k.X) - j.X, dy = static_cast<double>(k.Y) - j.Y;
    const double fi = std::atan2(dy, dx);
    auto zasieg = [fi](double h) {
        return std::hypot(ZasiegWzdluz * std::cos(h - fi), ZasiegWpoprzek * std::sin(h - fi));
    };
    TStyk s;
    s.zasieg = zasieg(k.Kierunek) + zasieg(j.Kierunek);
    s.odleglosc = std::hypot(dx, dy);
    s.dotyka = s.odleglosc < s.zasieg - Luz;
    return s;
}

void TSRK::ZrzucOs(TAxle& os) {
    if (os.PozaTorem()) return;
    KierunekPrzedWykolejeniem(os);
    const int obwod = ObwodOsi(os);
    // Off before the report: its handler may change the train table.
    os.ZdejmijZToru();
    if (OdejmijOs(obwod) == 0) AktualizujIt(obwod);
}

// Pass 6: every pair of trains of which one moved or was commanded lately.
// The effects of a touch apply at once, so later pairs see the new speeds.
void TSRK::KrokKontaktySkladow(int dt) {
    TBlokadaTabeli blokada(blokadaTabeli_);
    const int liczba = LiczbaPociagow();
    std::vector<TGrupa> ga, gb;
    for (int n = 0; n < liczba; ++n) {
        for (int i = n + 1; i < liczba; ++i) {
            TTrain& A = Pociagi[n];
            TTrain& B = Pociagi[i];
            if (A.LicznikKrokow == 0 && B.LicznikKrokow == 0) continue;
            if (A.Osie.empty() || B.Osie.empty()) continue;
            const int Ln = static_cast<int>(A.Osie.size()), Li = static_cast<int>(B.Osie.size());
            const double granica = OdstepOsi * (Ln - 1) + OdstepOsi * (Li - 1);
            // Most pairs are far apart: that needs no exact distances.
            if (NaPewnoDalej(A.Osie.front(), B.Osie.front(), granica) &&
                NaPewnoDalej(A.Osie.front(), B.Osie.back(), granica) &&
                NaPewnoDalej(A.Osie.back(), B.Osie.front(), granica) &&
                NaPewnoDalej(A.Osie.back(), B.Osie.back(), granica))
                continue;
            const double D = std::min({Odleglosc(A.Osie.front(), B.Osie.front()),
                                       Odleglosc(A.Osie.front(), B.Osie.back()),
                                       Odleglosc(A.Osie.back(), B.Osie.front()),
                                       Odleglosc(A.Osie.back(), B.Osie.back())});
            if (D >= granica) continue;
            // Close enough to touch: the contacts go by the points' headings.
            PrzeliczKierunkiOsi(A);
            PrzeliczKierunkiOsi(B);

            Grupy(A.Osie, ga);
            Grupy(B.Osie, gb);
            for (const TGrupa& a : ga) {
                for (const TGrupa& b : gb) {
                    if (std::hypot(a.x - b.x, a.y - b.y) >= ZasiegGrup) continue;
                    for (int k = a.od; k <= a.doo; ++k) {
                        for (int j = b.od; j <= b.doo; ++j) {
                            TAxle& pk = A.Osie[static_cast<std::size_t>(k)];
                            TAxle& pj = B.Osie[static_cast<std::size_t>(j)];
                            if (pk.Warstwa != pj.Warstwa) continue;
                            // Two reaches along the headings are the most
                            // that can touch: farther needs no angles.
                            if (NaPewnoDalej(pk, pj, 2.0 * ZasiegWzdluz)) continue;
                            const TStyk s = StykOsi(pk, pj);
                            if (!s.dotyka) continue;
                            A.LicznikKrokow = B.LicznikKrokow = 20;

                            const double hk = pk.Kierunek, hj = pj.Kierunek;
                            const TWektor uk = Jednostkowy(hk), uj = Jednostkowy(hj);
                            double vn = A.Predkosc, vi = B.Predkosc;
                            const double w = std::hypot(vn * uk.x - vi * uj.x, vn * uk.y - vi * uj.y);
                            const bool konceK = k == 0 || k == Ln - 1;
                            const bool konceJ = j == 0 || j == Li - 1;
                            const double delta = hk - hj;
                            const bool zderzenie = w > PredkoscZderzenia || !konceK || !konceJ ||
                                                   !(delta <= 0.1 || delta >= Pi - 0.1);
                            if (zderzenie) {
                                ZrzucOs(pk);
                                ZrzucOs(pj);
                                const double qx = vi * uj.x - vn * uk.x, qy = vi * uj.y - vn * uk.y;
                                const double m = std::hypot(qx, qy), psi = std::atan2(qy, qx);
                                const double granica = 0.4 * dt;
                                vn += std::clamp(std::cos(psi - hk) * 0.003 * dt * m * Li / (Ln + Li), -granica, granica);
                                vi += std::clamp(std::cos(psi + Pi - hj) * 0.003 * dt * m * Ln / (Ln + Li), -granica,
                                                 granica);
                                A.Predkosc = static_cast<float>(vn);
                                B.Predkosc = static_cast<float>(vi);
                                // Thrown-off points run on along their headings, scattering.
                                pk.Kierunek += static_cast<float>((los_.next(21) - 10) * dt * vn * 0.001 / 500.0);
                                pj.Kierunek += static_cast<float>((los_.next(21) - 10) * dt * vi * 0.001 / 500.0);
                                continue;
                            }

                            // Buffer contact: the two are pushed apart by half the
                            // overlap each.
                            const double o = s.zasieg - s.odleglosc;
                            const double sn = k == 0 ? -o / 2 : o / 2;
                            const double si = j == 0 ? -o / 2 : o / 2;
                            if (A.Stan > 0 && B.Stan == 0 && w < 1.0) {
                                vi = vn * std::cos(hj - hk);  // loose unbraked stock is pushed or pulled
                            } else if (A.Stan == 0 && B.Stan > 0 && w < 1.0) {
                                vn = vi * std::cos(hk - hj);
                            } else {
                                const double Vx = (Ln * vn * uk.x + Li * vi * uj.x) / (Ln + Li);
                                const double Vy = (Ln * vn * uk.y + Li * vi * uj.y) / (Ln + Li);
                                vn = Vx * uk.x + Vy * uk.y;
                                vi = Vx * uj.x + Vy * uj.y;
                            }
                            A.Predkosc = static_cast<float>(vn);
                            B.Predkosc = static_cast<float>(vi);
                            const double krok = 0.005 * dt;
                            A.DrogaDodatkowa = static_cast<float>(std::clamp(sn, -krok, krok));
                            B.DrogaDodatkowa = static_cast<float>(std::clamp(si, -krok, krok));
                            // A buffer-up order ends at the first buffer contact.
                            if (A.Docisnij) B.TimerPostoju = 5000;
                            if (B.Docisnij) A.TimerPostoju = 5000;
                            for (TTrain* p : {&A, &B}) {
                                if (!p->Docisnij) continue;
                                p->Docisnij = false;
                                p->PredkoscZadana = p->PredkoscDocelowa = 0.0f;
                            }
                        }
                    }
                }
            }
        }
    }
}

// Pass 7: a derailed train loses its rear part where a coupling has both
// neighbouring points off the track (one coupling per sub-step), every
// circuit follows its axle counter, and each switch blade is limited by the
// nearest axle on each branch.
void TSRK::KrokWykolejoneSklady(int) {
    int pociag = -1, sprzeg = -1;
    for (int n = 0; n < LiczbaPociagow(); ++n) {
        TTrain& p = Pociagi[n];
        if (!p.Wykolejony) continue;
        p.LicznikKrokow = 20;
        std::size_t P = 0;
        for (std::size_t c = 0; c + 1 < p.PunktyPojazdu.size(); ++c) {
            P += p.PunktyPojazdu[c];
            if (P >= 1 && P < p.Osie.size() && p.Osie[P - 1].PozaTorem() && p.Osie[P].PozaTorem()) {
                pociag = n;
                sprzeg = static_cast<int>(c);
            }
        }
    }
    if (pociag >= 0) OdczepWagony(pociag, sprzeg + 1, true);

    for (int i = 0; i < static_cast<int>(Obwody.size()); ++i) AktualizujIt(i);

    for (const TTrain& p : Pociagi) {
        for (const TAxle& os : p.Osie) {
            if (!os.NaZwrotnicy() || os.Element >= Zwrotnice.size()) continue;
            TSwitch& z = Zwrotnice[os.Element];
            float& granica = os.Rodzaj == OsNaZwrotnicyProsto ? z.GranicaMinus : z.GranicaPlus;
            if (os.T < granica) granica = os.T;
        }
    }
}

}  // namespace nemb
