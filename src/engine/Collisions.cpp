// Trains meeting each other: buffer contacts in which they push each other,
// collisions that throw points off the track and exchange momentum, and the
// pass that splits derailed trains, brings the track circuits up to date and
// limits the switch blades by the axles standing on them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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

// hypot(dx, dy) >= granica, the root taken only where the square is too
// near the bound to tell.
bool NieBlizejNiz(double dx, double dy, double granica) {
    const double q = dx * dx + dy * dy, g = granica * granica;
    if (q >= g * (1.0 + 1e-9)) return true;
    if (q < g * (1.0 - 1e-9)) return false;
    return std::hypot(dx, dy) >= granica;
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

bool MozeDotykac(const TAxle& k, const TAxle& j, double ckx, double cky, double cjx, double cjy) {
    // A point's reach towards the other is sqrt(1.5^2 + (2.5^2 - 1.5^2) c^2),
    // c the cosine between its heading and the line joining them. The
    // margin stands far above the rounding of either way of reckoning.
    const double dx = static_cast<double>(k.X) - j.X, dy = static_cast<double>(k.Y) - j.Y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double ck = (ckx * dx + cky * dy) / r, cj = (cjx * dx + cjy * dy) / r;
    constexpr double A2 = ZasiegWpoprzek * ZasiegWpoprzek;
    constexpr double B2 = ZasiegWzdluz * ZasiegWzdluz - A2;
    const double zasieg = std::sqrt(A2 + B2 * ck * ck) + std::sqrt(A2 + B2 * cj * cj);
    return !(r >= zasieg - Luz + 1e-6);
}

void TSasiedztwoSkladow::Znajdz(const std::vector<TTrain>& pociagi, int liczba,
                                std::vector<TPara>& pary) {
    pary.clear();
    pudelka_.clear();
    constexpr double Nieskonczonosc = std::numeric_limits<double>::infinity();
    for (int n = 0; n < liczba; ++n) {
        const std::vector<TAxle>& osie = pociagi[static_cast<std::size_t>(n)].Osie;
        if (osie.empty()) continue;
        const double xa = osie.front().X, ya = osie.front().Y, xb = osie.back().X, yb = osie.back().Y;
        if (!std::isfinite(xa + ya + xb + yb)) {
            // The exact test cannot rule such a train out: it meets every other.
            pudelka_.push_back({-Nieskonczonosc, Nieskonczonosc, -Nieskonczonosc, Nieskonczonosc, n});
            continue;
        }
        // Half of the pair's bound is each train's own length; the margin
        // covers rounding, relative to the coordinates' size.
        const double d = OdstepOsi * (static_cast<double>(osie.size()) - 1.0) + 1.0 +
                         1e-9 * std::max({std::fabs(xa), std::fabs(ya), std::fabs(xb), std::fabs(yb)});
        pudelka_.push_back({std::min(xa, xb) - d, std::max(xa, xb) + d, std::min(ya, yb) - d,
                            std::max(ya, yb) + d, n});
    }
    std::sort(pudelka_.begin(), pudelka_.end(),
              [](const TPudelko& a, const TPudelko& b) { return a.x0 < b.x0; });
    for (std::size_t a = 0; a < pudelka_.size(); ++a) {
        const TPudelko& p = pudelka_[a];
        for (std::size_t b = a + 1; b < pudelka_.size() && pudelka_[b].x0 <= p.x1; ++b) {
            const TPudelko& q = pudelka_[b];
            if (q.y0 > p.y1 || p.y0 > q.y1) continue;
            pary.emplace_back(std::min(p.n, q.n), std::max(p.n, q.n));
        }
    }
    std::sort(pary.begin(), pary.end());
}

const TPamiecStykow::TKierunek& TPamiecStykow::Kierunek(int n, int k, float kierunek) {
    if (kierunki_.size() <= static_cast<std::size_t>(n)) kierunki_.resize(static_cast<std::size_t>(n) + 1);
    std::vector<TWpisKierunku>& pociag = kierunki_[static_cast<std::size_t>(n)];
    if (pociag.size() <= static_cast<std::size_t>(k)) pociag.resize(static_cast<std::size_t>(k) + 1);
    TWpisKierunku& w = pociag[static_cast<std::size_t>(k)];
    if (!w.gotowy || std::memcmp(&w.h, &kierunek, sizeof kierunek) != 0) {
        w.h = kierunek;
        w.u = {std::cos(static_cast<double>(kierunek)), std::sin(static_cast<double>(kierunek))};
        w.gotowy = true;
    }
    return w.u;
}

void TPamiecStykow::Poczatek() {
    if (wTrakcie_) {
        // The last pass was cut short: its state is not to be trusted.
        stare_.clear();
        nowe_.clear();
    }
    wTrakcie_ = true;
    stara_ = 0;
    nowe_.clear();
}

void TPamiecStykow::ZamknijPare() {
    if (!nowe_.empty()) nowe_.back().wpisy.resize(zapis_);
}

void TPamiecStykow::Para(int n, int i) {
    ZamknijPare();
    const std::pair<int, int> klucz{n, i};
    auto odloz = [this](std::vector<TWpisStyku>& v) {
        if (wolne_.size() < 64) wolne_.push_back(std::move(v));
    };
    while (stara_ < stare_.size() && std::pair{stare_[stara_].n, stare_[stara_].i} < klucz)
        odloz(stare_[stara_++].wpisy);
    TParaStykow para;
    if (stara_ < stare_.size() && stare_[stara_].n == n && stare_[stara_].i == i) {
        para = std::move(stare_[stara_++]);
    } else {
        para.n = n;
        para.i = i;
        if (!wolne_.empty()) {
            para.wpisy = std::move(wolne_.back());
            wolne_.pop_back();
            para.wpisy.clear();
        }
    }
    nowe_.push_back(std::move(para));
    zapis_ = 0;
}

TStyk TPamiecStykow::Styk(const TAxle& k, const TAxle& j) {
    if (nowe_.empty()) return StykOsi(k, j);  // not within a pass
    const float we[6] = {k.X, k.Y, k.Kierunek, j.X, j.Y, j.Kierunek};
    std::vector<TWpisStyku>& wpisy = nowe_.back().wpisy;
    const std::size_t p = zapis_++;
    // The same contacts come in the same order while nothing moves.
    if (p < wpisy.size() && std::memcmp(wpisy[p].we, we, sizeof we) == 0) return wpisy[p].s;
    TWpisStyku w;
    std::memcpy(w.we, we, sizeof we);
    w.s = StykOsi(k, j);
    if (p < wpisy.size())
        wpisy[p] = w;
    else
        wpisy.push_back(w);
    return w.s;
}

void TPamiecStykow::Koniec() {
    ZamknijPare();
    for (; stara_ < stare_.size(); ++stara_)
        if (wolne_.size() < 64) wolne_.push_back(std::move(stare_[stara_].wpisy));
    stare_.swap(nowe_);
    nowe_.clear();
    wTrakcie_ = false;
}

void TSRK::ZrzucOs(TAxle& os) {
    if (os.PozaTorem()) return;
    KierunekPrzedWykolejeniem(os);
    const int obwod = ObwodOsi(os);
    // Off before the report: its handler may change the train table.
    os.ZdejmijZToru();
    if (OdejmijOs(obwod) == 0) AktualizujIt(obwod);
}

// Pass 6: every pair of trains of which one moved or was commanded lately,
// of those the sweep finds near enough, in the order of a loop over all
// pairs. The effects of a touch apply at once, so later pairs see the new
// speeds.
void TSRK::KrokKontaktySkladow(int dt) {
    TBlokadaTabeli blokada(blokadaTabeli_);
    const int liczba = LiczbaPociagow();
    std::vector<TGrupa> ga, gb;
    // Taken out for the pass: a handler reached from it finds the member empty.
    std::vector<TSasiedztwoSkladow::TPara> pary;
    pary.swap(paryKontaktow_);
    sasiedztwo_.Znajdz(Pociagi, liczba, pary);
    pamiecStykow_.Poczatek();
    for (const auto& [n, i] : pary) {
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
        pamiecStykow_.Para(n, i);
        for (const TGrupa& a : ga) {
            for (const TGrupa& b : gb) {
                if (NieBlizejNiz(a.x - b.x, a.y - b.y, ZasiegGrup)) continue;
                for (int k = a.od; k <= a.doo; ++k) {
                    for (int j = b.od; j <= b.doo; ++j) {
                        TAxle& pk = A.Osie[static_cast<std::size_t>(k)];
                        TAxle& pj = B.Osie[static_cast<std::size_t>(j)];
                        if (pk.Warstwa != pj.Warstwa) continue;
                        // Two reaches along the headings are the most
                        // that can touch: farther needs no angles.
                        if (NaPewnoDalej(pk, pj, 2.0 * ZasiegWzdluz)) continue;
                        const TPamiecStykow::TKierunek uk0 = pamiecStykow_.Kierunek(n, k, pk.Kierunek);
                        const TPamiecStykow::TKierunek uj0 = pamiecStykow_.Kierunek(i, j, pj.Kierunek);
                        if (!MozeDotykac(pk, pj, uk0.x, uk0.y, uj0.x, uj0.y)) continue;
                        const TStyk s = pamiecStykow_.Styk(pk, pj);
                        if (!s.dotyka) continue;
                        A.LicznikKrokow = B.LicznikKrokow = 20;

                        const double hk = pk.Kierunek, hj = pj.Kierunek;
                        const TWektor uk{uk0.x, uk0.y}, uj{uj0.x, uj0.y};  // of these very headings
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
    pamiecStykow_.Koniec();
    paryKontaktow_.swap(pary);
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
