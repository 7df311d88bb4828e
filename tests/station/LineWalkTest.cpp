// The lines from each neighbour towards the station, walked track by track
// from the boundary: the level-crossing sensors lie in the order of their
// crossing's lists and report the signs the crossings read, the warning
// discs stand before the crossing for the trains their crossing drives them
// for, and the approach and radio-call sensors count a train as v > 0 in
// the direction their users need.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "StationFixture.h"

using namespace nemb;

namespace {

// What a train running towards the station meets: 's' sensor (v > 0 for
// it?), 'd' a light signal or 'm' a semaphore (facing it?), 'e' a detection
// point (its t rising away from the station?).
struct Mijany {
    char rodzaj;
    int n;
    bool zgodny;
};

}  // namespace

class LineWalk : public StationLayout {
protected:
    // From boundary g towards the station, over tracks only (the lines have
    // no points), until the first switch.
    std::vector<Mijany> Idz(int g) const {
        std::vector<Mijany> out;
        int tor = srk.Granice[g].Tor;
        bool wstecz = true;  // a boundary track is left through its start
        for (int krok = 0; krok < 100; ++krok) {
            std::vector<std::pair<float, Mijany>> tu;
            for (int i = 0; i < static_cast<int>(srk.Czujniki.size()); ++i) {
                const auto& c = srk.Czujniki[i];
                // a train towards lower t gets v > 0 from a sensor with Zwrot set
                if (c.Tor == tor) tu.push_back({c.T, {'s', i, c.Zwrot == wstecz}});
            }
            for (int i = 0; i < static_cast<int>(srk.SygnalyL.size()); ++i) {
                const auto& s = srk.SygnalyL[i];
                if (s.Tor == tor) tu.push_back({s.T, {'d', i, s.Zwrot == wstecz}});
            }
            for (int i = 0; i < static_cast<int>(srk.SygnalyM.size()); ++i) {
                const auto& s = srk.SygnalyM[i];
                if (s.Tor == tor) tu.push_back({s.T, {'m', i, s.Zwrot == wstecz}});
            }
            for (int i = 0; i < static_cast<int>(srk.Eony.size()); ++i)
                if (srk.Eony[i].Tor == tor) tu.push_back({0.5f, {'e', i, wstecz}});
            std::sort(tu.begin(), tu.end(), [&](const auto& a, const auto& b) {
                return wstecz ? a.first > b.first : a.first < b.first;
            });
            for (const auto& [t, m] : tu) out.push_back(m);
            const TPunkt wyjscie = wstecz ? srk.Tory[tor].P0 : srk.Tory[tor].P3;
            const Koniec* nastepny = nullptr;
            for (const auto& k : konce)
                if (Rowne(k.p, wyjscie) && !(k.rodzaj == Koniec::Tor && k.element == tor)) nastepny = &k;
            if (!nastepny || nastepny->rodzaj != Koniec::Tor) break;
            tor = nastepny->element;
            wstecz = nastepny->koniec == 3;
        }
        return out;
    }

    static int Pozycja(const std::vector<Mijany>& droga, char rodzaj, int n) {
        for (int i = 0; i < static_cast<int>(droga.size()); ++i)
            if (droga[i].rodzaj == rodzaj && droga[i].n == n) return i;
        return -1;
    }
};

TEST_F(LineWalk, CrossingSensorsLieInListOrderAndReadTheirDirection) {
    // crossing track lists (position 0 first) and the line they lie on
    struct Tor { const char* nazwa; int granica; std::vector<int> czujniki; bool typ5; };
    const Tor tory[] = {
        {"KM1044", 0, {25, 26, 27}, false},          {"KM69708 tr1", 3, {12, 14, 16}, false},
        {"KM69708 tr2", 4, {15, 11, 13}, false},     {"KM72034 tr1", 3, {24, 20, 22, 18}, true},
        {"KM72034 tr2", 4, {17, 21, 19, 23}, true},
    };
    for (const auto& t : tory) {
        SCOPED_TRACE(t.nazwa);
        const auto droga = Idz(t.granica);
        std::vector<int> miejsca;
        for (int c : t.czujniki) {
            miejsca.push_back(Pozycja(droga, 's', c));
            ASSERT_GE(miejsca.back(), 0) << "sensor " << c << " is not on this line";
        }
        // met in list order or in reverse, one after another
        const bool odPoczatku = miejsca.front() < miejsca.back();
        for (std::size_t i = 1; i < miejsca.size(); ++i)
            EXPECT_EQ(miejsca[i] > miejsca[i - 1], odPoczatku) << "sensor " << t.czujniki[i];
        // v > 0 runs from position 0 towards the last one: always read with
        // axle counting, at the outer positions otherwise
        for (std::size_t i = 0; i < t.czujniki.size(); ++i) {
            if (!t.typ5 && i == 1) continue;
            EXPECT_EQ(droga[miejsca[i]].zgodny, odPoczatku) << "sensor " << t.czujniki[i];
        }
    }
}

// A crossing's direction P is that of trains entering its zone at position 0;
// the main window drives disc 1 for track 1 P, 2 for track 2 P, 3 for track
// 1 N and 4 for track 2 N. Each disc stands in its approach zone, between
// the switching-on sensor and the crossing, and faces those trains.
TEST_F(LineWalk, WarningDiscsStandBeforeTheCrossingForTheirTrains) {
    struct Tarcza { int sygnal; int granica; int wlacz; int przed; };
    const Tarcza tarcze[] = {
        {65, 3, 24, 20},  // track 1 P: on from C1, crossing after C2
        {11, 4, 17, 21},  // track 2 P: C11, C12
        {67, 3, 18, 22},  // track 1 N: C4, C3
        {66, 4, 23, 19},  // track 2 N: C14, C13
    };
    for (const auto& t : tarcze) {
        SCOPED_TRACE("disc " + std::to_string(t.sygnal));
        const auto droga = Idz(t.granica);
        const int d = Pozycja(droga, 'd', t.sygnal), w = Pozycja(droga, 's', t.wlacz),
                  p = Pozycja(droga, 's', t.przed);
        ASSERT_GE(d, 0);
        ASSERT_GE(w, 0);
        ASSERT_GE(p, 0);
        // the walk runs towards the station: trains towards it meet the
        // switching-on sensor, the disc and the crossing in this order
        const bool kuStacji = w < p;
        EXPECT_EQ(d > w && d < p, kuStacji);
        EXPECT_EQ(d < w && d > p, !kuStacji);
        EXPECT_EQ(droga[d].zgodny, kuStacji) << "faces the other way";
    }
}

// Approach and call points: v > 0 towards the station for the radio call
// points and the SKP keeper's track correction and Tecza's N approach; away
// from it for the neighbours' approach points and Tecza's P approach.
TEST_F(LineWalk, ApproachAndCallSensorsCountTheirTrainsAsPositive) {
    struct Czujnik { int n; int granica; bool kuStacji; };
    const Czujnik czujniki[] = {
        {0, 1, true},   {1, 1, false}, {2, 2, false}, {3, 3, true},  {4, 4, true},  {5, 4, false},
        {6, 3, false},  {7, 4, false}, {8, 3, false}, {9, 3, true},  {10, 4, true}, {26, 0, true},
        {27, 0, false}, {28, 3, true}, {29, 4, true},
    };
    std::map<int, std::vector<Mijany>> drogi;
    for (const auto& c : czujniki) {
        if (!drogi.count(c.granica)) drogi[c.granica] = Idz(c.granica);
        const auto& droga = drogi[c.granica];
        const int i = Pozycja(droga, 's', c.n);
        ASSERT_GE(i, 0) << "sensor " << c.n << " is not on the line of boundary " << c.granica;
        EXPECT_EQ(droga[i].zgodny, c.kuStacji) << "sensor " << c.n;
    }
}

// A train leaving for a neighbour passes the neighbour's entry signal and
// then its detection point, half 1 first; Tecza's and the SKP keeper's
// points count direction P (towards Wilamowice) from half 1 to half 2, and
// Tecza's P signal stands on the station side of its point, the N signal on
// the far side.
TEST_F(LineWalk, DetectionPointsAndTheSignalsAtThem) {
    struct Koniec { int granica; int eon; char rodzaj; int sygnal; };
    const Koniec konce[] = {{0, 0, 'd', 1}, {1, 3, 'm', 1}, {2, 4, 'd', 31}, {3, 7, 'd', 61}, {4, 8, 'd', 60}};
    for (const auto& k : konce) {
        SCOPED_TRACE("boundary " + std::to_string(k.granica));
        const auto droga = Idz(k.granica);
        const int e = Pozycja(droga, 'e', k.eon), s = Pozycja(droga, k.rodzaj, k.sygnal);
        ASSERT_GE(e, 0);
        ASSERT_GE(s, 0);
        EXPECT_LT(e, s) << "the point lies beyond the signal";
        EXPECT_FALSE(droga[s].zgodny) << "the signal faces trains leaving the station";
        EXPECT_TRUE(droga[e].zgodny) << "half 1 is on the station side";
        for (int i = 0; i < s; ++i) EXPECT_NE(droga[i].rodzaj, 's') << "sensor " << droga[i].n << " beyond the signal";
    }
    struct Post { int granica; int eon; int sygnalP; int sygnalN; };
    for (const Post p : {Post{3, 6, 55, 56}, Post{4, 5, 54, 57}, Post{3, 1, -1, -1}, Post{4, 2, -1, -1}}) {
        SCOPED_TRACE("point " + std::to_string(p.eon));
        const auto droga = Idz(p.granica);
        const int e = Pozycja(droga, 'e', p.eon);
        ASSERT_GE(e, 0);
        EXPECT_TRUE(droga[e].zgodny) << "P runs from half 1 to half 2";
        if (p.sygnalP < 0) continue;
        const int sp = Pozycja(droga, 'd', p.sygnalP), sn = Pozycja(droga, 'd', p.sygnalN);
        ASSERT_GE(sp, 0);
        ASSERT_GE(sn, 0);
        EXPECT_EQ(sn + 1, e);
        EXPECT_EQ(e + 1, sp);
        EXPECT_TRUE(droga[sn].zgodny);
        EXPECT_FALSE(droga[sp].zgodny);
    }
}
