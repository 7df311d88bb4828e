// The contact pass's shortcuts against the plain tests they stand for: the
// sweep over boxes must keep every pair of trains the all-pairs distance
// test keeps, and the bound on a pair of points must never drop a touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "common/Random.h"
#include "engine/Contacts.h"

namespace nemb {
namespace {

using TPara = TSasiedztwoSkladow::TPara;
constexpr double Pi = std::numbers::pi;

// A straight train of `osie` points 5 m apart, the first at (x, y), the
// rest behind it against heading h.
TTrain Sklad(double x, double y, double h, int osie) {
    TTrain p;
    for (int k = 0; k < osie; ++k) {
        TAxle a;
        a.Rodzaj = OsNaTorze;
        a.X = static_cast<float>(x - 5.0 * k * std::cos(h));
        a.Y = static_cast<float>(y - 5.0 * k * std::sin(h));
        a.Kierunek = static_cast<float>(h);
        p.Osie.push_back(a);
    }
    return p;
}

// The pass's exact test of a pair, over every pair: the nearest end points
// closer than the two trains' lengths.
bool Blisko(const TTrain& a, const TTrain& b) {
    if (a.Osie.empty() || b.Osie.empty()) return false;
    const double granica = 5.0 * (static_cast<double>(a.Osie.size()) - 1) +
                           5.0 * (static_cast<double>(b.Osie.size()) - 1);
    auto d = [](const TAxle& p, const TAxle& q) {
        return std::hypot(static_cast<double>(p.X) - q.X, static_cast<double>(p.Y) - q.Y);
    };
    const double D = std::min({d(a.Osie.front(), b.Osie.front()), d(a.Osie.front(), b.Osie.back()),
                               d(a.Osie.back(), b.Osie.front()), d(a.Osie.back(), b.Osie.back())});
    return !(D >= granica);
}

std::vector<TPara> WszystkiePary(const std::vector<TTrain>& p) {
    std::vector<TPara> w;
    for (int n = 0; n < static_cast<int>(p.size()); ++n)
        for (int i = n + 1; i < static_cast<int>(p.size()); ++i)
            if (Blisko(p[n], p[i])) w.emplace_back(n, i);
    return w;
}

void SprawdzTeSamePary(const std::vector<TTrain>& p) {
    TSasiedztwoSkladow s;
    std::vector<TPara> pary;
    s.Znajdz(p, static_cast<int>(p.size()), pary);
    // In the order of the nested loops, each pair once.
    EXPECT_TRUE(std::is_sorted(pary.begin(), pary.end()));
    EXPECT_EQ(std::adjacent_find(pary.begin(), pary.end()), pary.end());
    for (const auto& [n, i] : pary) EXPECT_LT(n, i);
    std::vector<TPara> bliskie;
    for (const TPara& q : pary)
        if (Blisko(p[q.first], p[q.second])) bliskie.push_back(q);
    EXPECT_EQ(bliskie, WszystkiePary(p));
}

TEST(Contacts, TheSweepKeepsExactlyThePairsTheAllPairsTestKeeps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::string nazwa;
        std::vector<TTrain> sklady;
    } uklady[] = {
        {"buffers touching", {Sklad(0, 0, 0, 8), Sklad(-36, 0, 0, 6)}},
        // 35 m of lengths: the rear points 35 m apart and just inside or out.
        {"just within the lengths", {Sklad(0, 0, 0, 4), Sklad(-15 - 34.999, 0, 0, 5)}},
        {"just beyond the lengths", {Sklad(0, 0, 0, 4), Sklad(-15 - 35.0, 0, 0, 5)}},
        {"diagonal, at the bound", {Sklad(0, 0, Pi / 4, 3), Sklad(20 / std::sqrt(2.0) + 20, 20 / std::sqrt(2.0) + 20, Pi / 4, 3)}},
        {"far apart", {Sklad(0, 0, 0, 10), Sklad(5000, 0, 0, 10), Sklad(0, 5000, 0, 10)}},
        {"crossing tracks", {Sklad(0, 0, 0, 12), Sklad(-30, 40, -Pi / 2, 12), Sklad(-30, -200, Pi / 2, 4)}},
        {"platform tracks side by side",
         {Sklad(0, 0, 0, 26), Sklad(0, 4.5, Pi, 26), Sklad(0, 9, 0, 20), Sklad(30, 13.5, 0, 2)}},
        {"empty, single-point and broken trains",
         {Sklad(0, 0, 0, 0), Sklad(0, 0, 0, 1), Sklad(3, 0, 0, 1), Sklad(nan, 0, 0, 3),
          Sklad(1e4, 1e4, 0, 4), Sklad(std::numeric_limits<double>::infinity(), 0, 0, 2)}},
        {"coordinates far from the origin", {Sklad(3e6, -2e6, 1, 10), Sklad(3e6 + 60, -2e6, 0, 4)}},
    };
    for (const auto& u : uklady) {
        SCOPED_TRACE(u.nazwa);
        SprawdzTeSamePary(u.sklady);
    }

    // A standing queue on one line and a yard of 40 trains scattered about
    // a station's area, near and far, headings at random.
    std::vector<TTrain> kolejka;
    for (int n = 0; n < 12; ++n) kolejka.push_back(Sklad(-n * (5.0 * 13 + 8.0 + n % 3), 0, 0, 14));
    {
        SCOPED_TRACE("standing queue");
        SprawdzTeSamePary(kolejka);
        TSasiedztwoSkladow s;
        std::vector<TPara> pary;
        s.Znajdz(kolejka, 12, pary);
        EXPECT_LT(pary.size(), 12u * 11u / 2u);  // the sweep does leave pairs out
    }
    // One sweep kept over calls, as the pass keeps it, while trains come,
    // go and move: it sorts from the order of its last call.
    TSasiedztwoSkladow trwale;
    std::vector<TTrain> sklady;
    Random los(1);
    for (int wywolanie = 0; wywolanie < 60; ++wywolanie) {
        SCOPED_TRACE(wywolanie);
        if (wywolanie % 20 == 0) {
            sklady.clear();
            for (int n = 0, ile = 10 + los.next(40); n < ile; ++n)
                sklady.push_back(Sklad(los.next(2000), los.next(150), los.next(628) / 100.0, 1 + los.next(30)));
        } else if (wywolanie % 7 == 0) {
            sklady.erase(sklady.begin() + los.next(static_cast<int>(sklady.size())));
        } else if (wywolanie % 5 == 0) {
            sklady.push_back(Sklad(los.next(2000), los.next(150), 0, 1 + los.next(30)));
        }
        for (TTrain& p : sklady)
            for (TAxle& a : p.Osie) a.X += static_cast<float>(los.next(200) - 100) / 10.0f;
        SprawdzTeSamePary(sklady);
        std::vector<TPara> pary, swieze;
        trwale.Znajdz(sklady, static_cast<int>(sklady.size()), pary);
        TSasiedztwoSkladow().Znajdz(sklady, static_cast<int>(sklady.size()), swieze);
        EXPECT_EQ(pary, swieze);
    }
}

TEST(Contacts, OnlyTheLeadingTrainsAreSwept) {
    std::vector<TTrain> p = {Sklad(0, 0, 0, 4), Sklad(-16, 0, 0, 4), Sklad(-32, 0, 0, 4)};
    TSasiedztwoSkladow s;
    std::vector<TPara> pary = {{7, 8}};
    s.Znajdz(p, 2, pary);
    EXPECT_EQ(pary, (std::vector<TPara>{{0, 1}}));
}

// Every relative placement within reach, at headings along, across and
// between: where the exact test touches, the bound must let it through.
TEST(Contacts, TheBoundOnTwoPointsNeverDropsATouch) {
    const double katy[] = {0.0, 0.3, Pi / 4, 1.2, Pi / 2, 2.0, Pi, -Pi / 2, 4.0, 2 * Pi - 1e-4};
    int dotkniete = 0, odrzucone = 0;
    for (double hk : katy) {
        for (double hj : katy) {
            const double ck = std::cos(static_cast<double>(static_cast<float>(hk)));
            const double sk = std::sin(static_cast<double>(static_cast<float>(hk)));
            const double cj = std::cos(static_cast<double>(static_cast<float>(hj)));
            const double sj = std::sin(static_cast<double>(static_cast<float>(hj)));
            for (int ix = -102; ix <= 102; ++ix) {
                for (int iy = -102; iy <= 102; ++iy) {
                    TAxle k, j;
                    k.X = 100.0f, k.Y = -50.0f;
                    j.X = k.X + ix * 0.049f, j.Y = k.Y + iy * 0.049f;
                    k.Kierunek = static_cast<float>(hk);
                    j.Kierunek = static_cast<float>(hj);
                    const bool moze = MozeDotykac(k, j, ck, sk, cj, sj);
                    if (StykOsi(k, j).dotyka) {
                        ++dotkniete;
                        ASSERT_TRUE(moze) << hk << " " << hj << " " << ix << " " << iy;
                    } else if (!moze) {
                        ++odrzucone;
                    }
                }
            }
        }
    }
    EXPECT_GT(dotkniete, 0);
    EXPECT_GT(odrzucone, 0);

    // Points on parallel tracks 4.5 m apart are out of reach.
    TAxle k, j;
    j.Y = 4.5f;
    EXPECT_FALSE(MozeDotykac(k, j, 1, 0, 1, 0));
    // A point on the other settles nothing.
    EXPECT_TRUE(MozeDotykac(k, k, 1, 0, 1, 0));
}

// Over passes in which some points stand and some move, pairs come and
// go and one pass is cut short: every answer is the computation's own, to
// the bit.
TEST(Contacts, RememberedContactsAreTheComputedOnes) {
    TPamiecStykow pamiec;
    Random los(5);
    std::vector<TAxle> osie(12);
    for (TAxle& a : osie) {
        a.X = static_cast<float>(los.next(40) / 10.0);
        a.Y = static_cast<float>(los.next(40) / 10.0);
        a.Kierunek = static_cast<float>(los.next(628) / 100.0);
    }
    auto takieSame = [](const TStyk& a, const TStyk& b) {
        return std::memcmp(&a.zasieg, &b.zasieg, sizeof a.zasieg) == 0 &&
               std::memcmp(&a.odleglosc, &b.odleglosc, sizeof a.odleglosc) == 0 && a.dotyka == b.dotyka;
    };
    int zgodne = 0;
    for (int przebieg = 0; przebieg < 200; ++przebieg) {
        // Every fifth pass one point moves a little or turns.
        if (przebieg % 5 == 4) {
            TAxle& a = osie[static_cast<std::size_t>(los.next(12))];
            if (los.next(2)) a.X += 0.01f;
            else a.Kierunek += 0.001f;
        }
        pamiec.Poczatek();
        for (int n = 0; n < 4; ++n) {
            for (int i = n + 1; i < 4; ++i) {
                if (los.next(5) == 0) continue;  // a pair left out of this pass
                pamiec.Para(n, i);
                for (int k = 0; k < 3; ++k) {
                    for (int j = 0; j < 3; ++j) {
                        const TAxle& pk = osie[static_cast<std::size_t>(3 * n + k)];
                        const TAxle& pj = osie[static_cast<std::size_t>(3 * i + j)];
                        ASSERT_TRUE(takieSame(pamiec.Styk(pk, pj), StykOsi(pk, pj))) << przebieg;
                        const TPamiecStykow::TKierunek u = pamiec.Kierunek(n, k, pk.Kierunek);
                        ASSERT_EQ(u.x, std::cos(static_cast<double>(pk.Kierunek)));
                        ASSERT_EQ(u.y, std::sin(static_cast<double>(pk.Kierunek)));
                        ++zgodne;
                    }
                }
            }
        }
        if (przebieg != 100) pamiec.Koniec();  // pass 100 is cut short
    }
    EXPECT_GT(zgodne, 0);
    // Outside a pass it still answers.
    EXPECT_TRUE(takieSame(TPamiecStykow().Styk(osie[0], osie[1]), StykOsi(osie[0], osie[1])));
}


// A pair's touches are replayed only while both trains' points are, to the
// bit, those the test last read, and its last test ran whole with no touch
// that changed what the test reads.
TEST(Contacts, ARecordIsReplayedOnlyOverTheSamePoints) {
    std::vector<TAxle> a(3), b(2);
    for (std::size_t k = 0; k < a.size(); ++k) a[k].X = 5.0f * static_cast<float>(k);
    b[0].Y = b[1].Y = 1.0f;
    TPamiecStykow m;
    // One pass over the pair; a touch recorded when its test runs.
    auto przebieg = [&](bool glosny = false, bool caly = true) {
        m.Poczatek();
        for (int n : {0, 1})
            if (!m.Sprawdzony(n)) m.Sprawdz(n, n == 0 ? a : b);
        m.Para(0, 1);
        const bool powtorka = m.Powtorz();
        if (!powtorka) {
            m.Dotkniecie({0, 0, 1, 0, StykOsi(a[1], b[0]), {1, 0}, {1, 0}}, !glosny);
            if (glosny) m.Glosno();
        }
        EXPECT_EQ(m.Dotkniecia().size(), 1u);
        if (caly) m.Koniec();
        return powtorka;
    };
    EXPECT_FALSE(przebieg());
    EXPECT_TRUE(przebieg());
    EXPECT_TRUE(przebieg());

    const struct {
        const char* zmiana;
        std::function<void()> zrob;
    } zmiany[] = {
        {"a point moved by the least step", [&] { a[1].X = std::nextafter(a[1].X, 10.0f); }},
        {"a heading from +0 to -0", [&] { b[0].Kierunek = -0.0f; }},
        {"a heading back to +0", [&] { b[0].Kierunek = 0.0f; }},
        {"a point on another layer", [&] { a[2].Warstwa = 1; }},
        {"a point more", [&] { b.push_back(b.back()); }},
        {"a touch that changed what the test reads", [&] {
             a[0].Y = 0.5f;
             EXPECT_FALSE(przebieg(true));
         }},
        {"a pass cut short", [&] { przebieg(false, false); }},
        {"the record cut", [&] {
             m.Poczatek();
             m.Sprawdz(0, a);
             m.Sprawdz(1, b);
             m.Para(0, 1);
             ASSERT_TRUE(m.Powtorz());
             m.Przerwij(1);
             m.Koniec();
         }},
    };
    for (const auto& z : zmiany) {
        SCOPED_TRACE(z.zmiana);
        z.zrob();
        EXPECT_FALSE(przebieg());
        EXPECT_TRUE(przebieg());
    }
    // A touch that changed what the test reads has every train checked again.
    m.Poczatek();
    m.Sprawdz(0, a);
    EXPECT_TRUE(m.Sprawdzony(0));
    m.Glosno();
    EXPECT_FALSE(m.Sprawdzony(0));
    EXPECT_FALSE(m.Sprawdzony(7));
}

}  // namespace
}  // namespace nemb
