// Trains meeting each other: buffer contacts in which they push each other,
// collisions that throw points off the track and exchange momentum, and the
// pass that splits derailed trains, brings the track circuits up to date and
// limits the switch blades by the axles standing on them.
#include <algorithm>
#include <bit>
#include <cstdint>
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

// Into g, whose storage serves every pair of the pass; from the train's
// points or from the record of them.
template <class TPunkty>
void Grupy(const TPunkty& osie, int L, std::vector<TGrupa>& g) {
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

// Whether the pass leaves a pair of trains out as too far apart to
// touch: the least of their end points' distances, taken as std::min
// takes it, is not below the bound. With every coordinate finite no
// distance is NaN, and the squares settle all but the nearly equal.
bool SkladyDaleko(const TTrain& A, const TTrain& B, double granica) {
    const TAxle *a0 = &A.Osie.front(), *a1 = &A.Osie.back(), *b0 = &B.Osie.front(), *b1 = &B.Osie.back();
    const double suma = static_cast<double>(a0->X) + a0->Y + a1->X + a1->Y + b0->X + b0->Y + b1->X + b1->Y;
    if (std::isfinite(suma)) {
        for (const auto& [p, q] : {std::pair{a0, b0}, {a0, b1}, {a1, b0}, {a1, b1}})
            if (!NieBlizejNiz(static_cast<double>(p->X) - q->X, static_cast<double>(p->Y) - q->Y, granica))
                return false;
        return true;
    }
    if (NaPewnoDalej(*a0, *b0, granica) && NaPewnoDalej(*a0, *b1, granica) &&
        NaPewnoDalej(*a1, *b0, granica) && NaPewnoDalej(*a1, *b1, granica))
        return true;
    const double D = std::min({Odleglosc(*a0, *b0), Odleglosc(*a0, *b1), Odleglosc(*a1, *b0), Odleglosc(*a1, *b1)});
    return D >= granica;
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
    constexpr double Nieskonczonosc = std::numeric_limits<double>::infinity();
    auto pudelko = [&pociagi](int n, TPudelko& p) {
        const std::vector<TAxle>& osie = pociagi[static_cast<std::size_t>(n)].Osie;
        if (osie.empty()) return false;
        const double xa = osie.front().X, ya = osie.front().Y, xb = osie.back().X, yb = osie.back().Y;
        if (!std::isfinite(xa + ya + xb + yb)) {
            // The exact test cannot rule such a train out: it meets every other.
            p = {-Nieskonczonosc, Nieskonczonosc, -Nieskonczonosc, Nieskonczonosc, n};
            return true;
        }
        // Half of the pair's bound is each train's own length; the margin
        // covers rounding, relative to the coordinates' size.
        const double d = OdstepOsi * (static_cast<double>(osie.size()) - 1.0) + 1.0 +
                         1e-9 * std::max({std::fabs(xa), std::fabs(ya), std::fabs(xb), std::fabs(yb)});
        p = {std::min(xa, xb) - d, std::max(xa, xb) + d, std::min(ya, yb) - d, std::max(ya, yb) + d, n};
        return true;
    };
    // The boxes in the order they were sorted into last time, new trains
    // after: trains move little between calls, so sorting them by
    // insertion has little to do.
    pudelka_.clear();
    uzyte_.assign(static_cast<std::size_t>(std::max(liczba, 0)), 0);
    TPudelko p;
    for (const int n : kolejnosc_) {
        if (n >= liczba || uzyte_[static_cast<std::size_t>(n)]) continue;
        uzyte_[static_cast<std::size_t>(n)] = 1;
        if (pudelko(n, p)) pudelka_.push_back(p);
    }
    for (int n = 0; n < liczba; ++n)
        if (!uzyte_[static_cast<std::size_t>(n)] && pudelko(n, p)) pudelka_.push_back(p);
    for (std::size_t a = 1; a < pudelka_.size(); ++a) {
        const TPudelko q = pudelka_[a];
        std::size_t b = a;
        for (; b > 0 && q.x0 < pudelka_[b - 1].x0; --b) pudelka_[b] = pudelka_[b - 1];
        pudelka_[b] = q;
    }
    kolejnosc_.clear();
    for (const TPudelko& q : pudelka_) kolejnosc_.push_back(q.n);

    surowe_.clear();
    for (std::size_t a = 0; a < pudelka_.size(); ++a) {
        const TPudelko& p = pudelka_[a];
        for (std::size_t b = a + 1; b < pudelka_.size() && pudelka_[b].x0 <= p.x1; ++b) {
            const TPudelko& q = pudelka_[b];
            if (q.y0 > p.y1 || p.y0 > q.y1) continue;
            surowe_.emplace_back(std::min(p.n, q.n), std::max(p.n, q.n));
        }
    }
    // Into the order of the loop over all pairs: counted out by the first
    // train, then by the second within each first's few.
    licznik_.assign(static_cast<std::size_t>(std::max(liczba, 0)) + 1, 0);
    for (const TPara& q : surowe_) ++licznik_[static_cast<std::size_t>(q.first) + 1];
    for (std::size_t n = 1; n < licznik_.size(); ++n) licznik_[n] += licznik_[n - 1];
    pary.resize(surowe_.size());
    for (const TPara& q : surowe_) pary[licznik_[static_cast<std::size_t>(q.first)]++] = q;
    for (std::size_t a = 1; a < pary.size(); ++a) {
        const TPara q = pary[a];
        std::size_t b = a;
        for (; b > 0 && pary[b - 1].first == q.first && q.second < pary[b - 1].second; --b) pary[b] = pary[b - 1];
        pary[b] = q;
    }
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
    ++epoka_;
}

void TPamiecStykow::ZamknijPare() {
    if (!nowe_.empty()) nowe_.back().wpisy.resize(zapis_);
}

void TPamiecStykow::Odloz(TParaStykow& p) {
    if (wolne_.size() < 64) wolne_.push_back(std::move(p));
}

void TPamiecStykow::Para(int n, int i) {
    ZamknijPare();
    const std::pair<int, int> klucz{n, i};
    while (stara_ < stare_.size() && std::pair{stare_[stara_].n, stare_[stara_].i} < klucz)
        Odloz(stare_[stara_++]);
    TParaStykow para;
    if (stara_ < stare_.size() && stare_[stara_].n == n && stare_[stara_].i == i) {
        para = std::move(stare_[stara_++]);
    } else {
        if (!wolne_.empty()) {
            para = std::move(wolne_.back());
            wolne_.pop_back();
            para.wpisy.clear();
            para.wersjaN = para.wersjaI = 0;
            para.dotkniecia.clear();
            para.powtarzalna = false;
        }
        para.n = n;
        para.i = i;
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

bool TPamiecStykow::Sprawdzony(int n) const {
    return static_cast<std::size_t>(n) < odczyty_.size() && odczyty_[static_cast<std::size_t>(n)].epoka == epoka_;
}

void TPamiecStykow::Sprawdz(int n, const std::vector<TAxle>& osie) {
    if (odczyty_.size() <= static_cast<std::size_t>(n)) odczyty_.resize(static_cast<std::size_t>(n) + 1);
    TOdczyt& o = odczyty_[static_cast<std::size_t>(n)];
    o.epoka = epoka_;
    auto bity = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    bool te = o.punkty.size() == osie.size();
    for (std::size_t k = 0; te && k < osie.size(); ++k) {
        const TPunkt& q = o.punkty[k];
        const TAxle& a = osie[k];
        // All compared at once: the points mostly stand, and the branches
        // would cost more than the comparisons.
        te = ((bity(q.X) ^ bity(a.X)) | (bity(q.Y) ^ bity(a.Y)) | (bity(q.Kierunek) ^ bity(a.Kierunek)) |
              static_cast<std::uint32_t>(q.Warstwa ^ a.Warstwa)) == 0;
    }
    if (te) return;
    o.punkty.clear();
    for (const TAxle& a : osie) o.punkty.push_back({a.X, a.Y, a.Kierunek, a.Warstwa});
    o.wersja = ++wersje_;
}

const std::vector<TPamiecStykow::TPunkt>& TPamiecStykow::Punkty(int n) const {
    return odczyty_.at(static_cast<std::size_t>(n)).punkty;
}

void TPamiecStykow::Glosno() { ++epoka_; }

bool TPamiecStykow::Powtorz() {
    if (nowe_.empty()) return false;  // not within a pass
    TParaStykow& p = nowe_.back();
    const std::uint64_t wn = odczyty_.at(static_cast<std::size_t>(p.n)).wersja;
    const std::uint64_t wi = odczyty_.at(static_cast<std::size_t>(p.i)).wersja;
    if (p.powtarzalna && p.wersjaN == wn && p.wersjaI == wi) {
        zapis_ = p.wpisy.size();  // no contact is asked for: the remembered ones stay
        return true;
    }
    p.wersjaN = wn;
    p.wersjaI = wi;
    p.dotkniecia.clear();
    p.powtarzalna = true;
    return false;
}

const std::vector<TPamiecStykow::TDotkniecie>& TPamiecStykow::Dotkniecia() const {
    static const std::vector<TDotkniecie> brak;
    return nowe_.empty() ? brak : nowe_.back().dotkniecia;
}

void TPamiecStykow::Dotkniecie(const TDotkniecie& d, bool ciche) {
    if (nowe_.empty()) return;
    nowe_.back().dotkniecia.push_back(d);
    if (!ciche) nowe_.back().powtarzalna = false;
}

void TPamiecStykow::Przerwij(std::size_t ile) {
    if (nowe_.empty()) return;
    TParaStykow& p = nowe_.back();
    p.dotkniecia.resize(std::min(ile, p.dotkniecia.size()));
    p.powtarzalna = false;
    zapis_ = 0;
}

void TPamiecStykow::Koniec() {
    ZamknijPare();
    for (; stara_ < stare_.size(); ++stara_) Odloz(stare_[stara_]);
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
    for (const TSasiedztwoSkladow::TPara& para : pary) {
        // Named copies, not a structured binding: the lambdas below capture them.
        const auto n = para.first;
        const auto i = para.second;
        TTrain& A = Pociagi[n];
        TTrain& B = Pociagi[i];
        if (A.LicznikKrokow == 0 && B.LicznikKrokow == 0) continue;
        if (A.Osie.empty() || B.Osie.empty()) continue;
        const int Ln = static_cast<int>(A.Osie.size()), Li = static_cast<int>(B.Osie.size());
        // Most pairs are far apart: that needs no exact distances.
        if (SkladyDaleko(A, B, OdstepOsi * (Ln - 1) + OdstepOsi * (Li - 1))) continue;
        // Close enough to touch: the contacts go by the points' headings.
        // Once worked out, they stay until a touch changes what the test
        // reads.
        if (!pamiecStykow_.Sprawdzony(n)) {
            PrzeliczKierunkiOsi(A);
            pamiecStykow_.Sprawdz(n, A.Osie);
        }
        if (!pamiecStykow_.Sprawdzony(i)) {
            PrzeliczKierunkiOsi(B);
            pamiecStykow_.Sprawdz(i, B.Osie);
        }
        pamiecStykow_.Para(n, i);

        // Handles the touch of point k of A with point j of B; tells
        // whether it left what the test reads as it was: no heading
        // turned and no point thrown off, which would report to handlers.
        auto dotknij = [&](const TPamiecStykow::TDotkniecie& d) {
            const int k = d.k, j = d.j;
            const TStyk& s = d.s;
            TAxle& pk = A.Osie[static_cast<std::size_t>(k)];
            TAxle& pj = B.Osie[static_cast<std::size_t>(j)];
            A.LicznikKrokow = B.LicznikKrokow = 20;
            const double hk = pk.Kierunek, hj = pj.Kierunek;
            const TWektor uk{d.uk.x, d.uk.y}, uj{d.uj.x, d.uj.y};  // of these very headings
            double vn = A.Predkosc, vi = B.Predkosc;
            const double wx = vn * uk.x - vi * uj.x, wy = vn * uk.y - vi * uj.y;
            const double w = wx == 0.0 && wy == 0.0 ? 0.0 : std::hypot(wx, wy);
            const bool konceK = k == 0 || k == Ln - 1;
            const bool konceJ = j == 0 || j == Li - 1;
            const double delta = hk - hj;
            const bool zderzenie = w > PredkoscZderzenia || !konceK || !konceJ ||
                                   !(delta <= 0.1 || delta >= Pi - 0.1);
            if (zderzenie) {
                const bool ciche = pk.PozaTorem() && pj.PozaTorem();
                ZrzucOs(pk);
                ZrzucOs(pj);
                const double qx = vi * uj.x - vn * uk.x, qy = vi * uj.y - vn * uk.y;
                // Without relative motion the push is a zero, which leaves
                // each speed as it is: the angles are wanted only where
                // the zero's sign could show, on a speed of -0.
                const bool bezPchniecia = qx == 0.0 && qy == 0.0 && dt >= 0 && std::isfinite(hk) &&
                                          std::isfinite(hj) && !(vn == 0.0 && std::signbit(vn)) &&
                                          !(vi == 0.0 && std::signbit(vi));
                if (!bezPchniecia) {
                    const double m = std::hypot(qx, qy), psi = std::atan2(qy, qx);
                    const double granica = 0.4 * dt;
                    vn += std::clamp(std::cos(psi - hk) * 0.003 * dt * m * Li / (Ln + Li), -granica, granica);
                    vi += std::clamp(std::cos(psi + Pi - hj) * 0.003 * dt * m * Ln / (Ln + Li), -granica,
                                     granica);
                }
                A.Predkosc = static_cast<float>(vn);
                B.Predkosc = static_cast<float>(vi);
                // Thrown-off points run on along their headings, scattering.
                // Standing, they turn by a zero: that leaves a heading as it
                // is unless it is a zero itself or not a number.
                const std::uint32_t kk = std::bit_cast<std::uint32_t>(pk.Kierunek);
                const std::uint32_t kj = std::bit_cast<std::uint32_t>(pj.Kierunek);
                auto rozrzut = [&](float& kierunek, double v) {
                    const int r = los_.next(21);
                    if (v == 0.0 && std::fabs(kierunek) > 0.0f) return;
                    kierunek += static_cast<float>((r - 10) * dt * v * 0.001 / 500.0);
                };
                rozrzut(pk.Kierunek, vn);
                rozrzut(pj.Kierunek, vi);
                return ciche && kk == std::bit_cast<std::uint32_t>(pk.Kierunek) &&
                       kj == std::bit_cast<std::uint32_t>(pj.Kierunek);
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
            return true;
        };

        // The test over the points' groups near each other, from group a0
        // of A and b0 of B, point k0 against j0 on: the groups are those of
        // the points as the pair was met.
        auto testuj = [&](std::size_t a0, std::size_t b0, int k0, int j0) {
            for (std::size_t ia = a0; ia < ga.size(); ++ia) {
                const TGrupa& a = ga[ia];
                for (std::size_t ib = ia == a0 ? b0 : 0; ib < gb.size(); ++ib) {
                    const TGrupa& b = gb[ib];
                    if (NieBlizejNiz(a.x - b.x, a.y - b.y, ZasiegGrup)) continue;
                    const bool wznowiona = ia == a0 && ib == b0;
                    for (int k = wznowiona ? k0 : a.od; k <= a.doo; ++k) {
                        for (int j = wznowiona && k == k0 ? j0 : b.od; j <= b.doo; ++j) {
                            const TAxle& pk = A.Osie[static_cast<std::size_t>(k)];
                            const TAxle& pj = B.Osie[static_cast<std::size_t>(j)];
                            if (pk.Warstwa != pj.Warstwa) continue;
                            // Two reaches along the headings are the most
                            // that can touch: farther needs no angles.
                            if (NaPewnoDalej(pk, pj, 2.0 * ZasiegWzdluz)) continue;
                            const TPamiecStykow::TKierunek uk = pamiecStykow_.Kierunek(n, k, pk.Kierunek);
                            const TPamiecStykow::TKierunek uj = pamiecStykow_.Kierunek(i, j, pj.Kierunek);
                            if (!MozeDotykac(pk, pj, uk.x, uk.y, uj.x, uj.y)) continue;
                            const TStyk s = pamiecStykow_.Styk(pk, pj);
                            if (!s.dotyka) continue;
                            const TPamiecStykow::TDotkniecie d{static_cast<int>(ia), static_cast<int>(ib), k, j, s, uk, uj};
                            const bool ciche = dotknij(d);
                            if (!ciche) pamiecStykow_.Glosno();
                            pamiecStykow_.Dotkniecie(d, ciche);
                        }
                    }
                }
            }
        };

        if (!pamiecStykow_.Powtorz()) {
            Grupy(A.Osie, Ln, ga);
            Grupy(B.Osie, Li, gb);
            testuj(0, 0, ga[0].od, gb[0].od);
            continue;
        }
        // Standing as they stood when last tested, with nothing changed by
        // the touches: the test would meet the same touches again.
        const std::vector<TPamiecStykow::TDotkniecie>& dotkniecia = pamiecStykow_.Dotkniecia();
        for (std::size_t t = 0; t < dotkniecia.size(); ++t) {
            if (dotknij(dotkniecia[t])) continue;
            const TPamiecStykow::TDotkniecie d = dotkniecia[t];
            pamiecStykow_.Glosno();
            pamiecStykow_.Przerwij(t + 1);
            Grupy(pamiecStykow_.Punkty(n), Ln, ga);
            Grupy(pamiecStykow_.Punkty(i), Li, gb);
            testuj(static_cast<std::size_t>(d.a), static_cast<std::size_t>(d.b), d.k, d.j + 1);
            break;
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
