// The walk over the track graph that fills a driver's look-ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "SignalFixture.h"
#include "engine/LookAhead.h"
#include "engine/Srk.h"

namespace nemb {
namespace {

using testing_signals::CzytajLinie;

// Tracks, the switch and signals of the fixture by index.
enum { T0, T1, T2, T3, TZero };
enum { Z1 };

class LookAhead : public ::testing::Test {
protected:
    ManualClock zegar;
    Random los{3};
    TSRK srk{zegar, los};

    void SetUp() override {
        srk.WczytajUklad(CzytajLinie(std::string(NEMB_TEST_DATA_DIR) + "/drivers_lookahead.txt"));
    }

    // Every entry as "name code distance w1 w2", numbers to two decimals.
    static std::vector<std::string> Wpisy(const TSigRec& r) {
        std::vector<std::string> w;
        for (std::size_t i = 0; i < r.Rozmiar(); ++i) {
            std::ostringstream s;
            auto liczba = [&](float v) {
                s << ' ' << std::round(v * 100.0f) / 100.0f;
            };
            s << r.Nazwa(i) << ' ' << r[i].Kod;
            liczba(r[i].Odleglosc);
            liczba(r[i].Wartosc1);
            liczba(r[i].Wartosc2);
            w.push_back(s.str());
        }
        return w;
    }

    std::vector<std::string> Skanuj(int rodzaj, int element, float t, bool wstecz,
                                    float limit = 2000, bool przeciwne = false,
                                    bool tylkoToP = false, float odl = 0,
                                    bool zablokowana = false) {
        TSigRec r;
        srk.SkanujDroge(r, static_cast<std::uint8_t>(rodzaj), odl, limit, t,
                        static_cast<std::uint16_t>(element), wstecz, zablokowana, przeciwne,
                        tylkoToP);
        return Wpisy(r);
    }
};

using W = std::vector<std::string>;

TEST_F(LookAhead, StraightRouteToTheEndOfTheTrack) {
    // Signs in table order, then the semaphore, the signals, the switch;
    // the catenary ends where the switch meets track 2.
    const W oczekiwane = {
        " 460 150 60 0",  " 770 60 12.3 -1", "A 0 180 0 40",    "S1 0 270 0 100",
        "Q 780 285 0 0",  "ZWR -1 300 0 0",  "WE4 0 330 0 0",   "SBL 400 480 0 120",
        "? 0 510 0 120",  "ToP7 380 540 7 0", "ENDTR 0 630 0 0",
    };
    EXPECT_EQ(Skanuj(1, T1, 0.0f, false), oczekiwane);
}

TEST_F(LookAhead, DivergingAndMovingBlades) {
    // What lies beyond the five entries of track 1.
    auto zaZwrotnica = [&] {
        W w = Skanuj(1, T1, 0.0f, false);
        return W(w.begin() + 5, w.end());
    };
    srk.Zwrotnice[Z1].Polozenie = 1.0f;
    EXPECT_EQ(zaZwrotnica(), (W{"ZWR -1 300 0 0", "WK 0 480 0 0", "ENDTR 0 630 0 0"}));

    // A blade between its ends: both branches, the straight one first.
    srk.Zwrotnice[Z1].Polozenie = 0.5f;
    const W obie = {"ZWR -1 300 0 0",  "WE4 0 330 0 0",     "SBL 400 480 0 120",
                    "? 0 510 0 120",   "ToP7 380 540 7 0", "ENDTR 0 630 0 0",
                    "WK 0 480 0 0",    "ENDTR 0 630 0 0"};
    EXPECT_EQ(zaZwrotnica(), obie);
}

TEST_F(LookAhead, TrailingAgainstTheBladeReadsAsStopBeyondTheSwitch) {
    // From the far end of the diverging track back through a switch lying
    // straight: beyond it the west-facing signal and W4 and the D1 disc are
    // unnamed stops, the kilometre sign stays as it is; the walk leaves the
    // area over the boundary without a track end.
    const W oczekiwane = {"WK 0 150 0 0", "ZWR -1 300 0 0", " 770 570 12.3 1",
                          " 0 600 0 0",   " 0 390 0 0",     " 0 780 0 0"};
    EXPECT_EQ(Skanuj(1, T3, 1.0f, true), oczekiwane);

    // Blocked from the start: a block signal keeps its name.
    const W zablokowana = {"SBL 0 150 0 0", " 0 180 0 0", " 0 210 0 0", "ENDTR 0 300 0 0"};
    EXPECT_EQ(Skanuj(1, T2, 0.0f, false, 2000, false, false, 0, true), zablokowana);
}

TEST_F(LookAhead, SignAtTheStartAndKilometreDirection) {
    // The kilometre sign faces west: +1 walking west, -1 walking east; at
    // the start point it lies at the distance already covered.
    EXPECT_EQ(Skanuj(1, T1, 0.2f, false, 10, false, false, 25),
              (W{" 460 115 60 0", " 770 25 12.3 -1", "A 0 145 0 40", "S1 0 235 0 100",
                 "Q 780 250 0 0"}));
    EXPECT_EQ(Skanuj(1, T1, 0.2f, true, 10, false, false, 25),
              (W{" 770 25 12.3 1", "wW4 400 55 25001 0"}));
}

TEST_F(LookAhead, OppositeDirectionOnlyIndicatorsAndLimits) {
    // Seen from behind: what faces west, and the signs of both directions.
    const W przeciwne = {" 770 60 12.3 -1", "wW4 400 30 25001 0", "S2 0 240 0 60",
                         "ZWR -1 300 0 0",  "WE4 0 330 0 0", "ENDTR 0 630 0 0"};
    EXPECT_EQ(Skanuj(1, T1, 0.0f, false, 2000, true), przeciwne);

    // Shunting indicators and switches only.
    EXPECT_EQ(Skanuj(1, T1, 0.0f, false, 2000, false, true), (W{"Q 780 285 0 0", "ZWR -1 300 0 0"}));

    // A limit inside the first element: all of it, but nothing of its exit.
    const W krotko = {" 460 150 60 0", " 770 60 12.3 -1", "A 0 180 0 40", "S1 0 270 0 100",
                      "Q 780 285 0 0"};
    EXPECT_EQ(Skanuj(1, T1, 0.0f, false, 200), krotko);
    // Exactly at the exit the walk ends as well.
    EXPECT_EQ(Skanuj(1, T1, 0.0f, false, 300).size(), 5u);
}

TEST_F(LookAhead, EndsOfTheArea) {
    // Off the boundary track: the line goes on outside, no track end.
    EXPECT_EQ(Skanuj(1, T0, 0.4f, true), W{});
    // A D1 disc counts in both directions.
    EXPECT_EQ(Skanuj(1, T0, 0.4f, false, 100), W{"wD1 0 30 0 0"});
}

TEST_F(LookAhead, EndsOfTrainsButNotTheStartingPoint) {
    // A locomotive running east at 30 km/h, points at 100..85 m of track 2,
    // and wagons facing west backing east at 5 km/h, points at 200..215 m:
    // both move away from a walker going east.
    const int lok = srk.DodajPociag("1", "SM42,4,1", "", "", T2, 100, false, false, false, 30, 30, -1);
    srk.DodajPociag("2", "wagony,4,0", "", "", T2, 200, true, false, false, -5, -5, -1);
    const W oczekiwane = {"SBL 400 150 0 120", "? 0 180 0 120", "ToP7 380 210 7 0",
                          "TRNA 0 100 30 0",   "TRNA 0 85 30 0", "TRN 0 200 5 0",
                          "TRN 0 215 5 0",    "ENDTR 0 300 0 0"};
    EXPECT_EQ(Skanuj(1, T2, 0.0f, false), oczekiwane);

    // From the locomotive's head: not itself, but its other end behind it
    // (which comes closer to a walker going west).
    const TAxle glowa = srk.Pociagi[lok].Osie.front();
    EXPECT_EQ(Skanuj(1, T2, glowa.T, false, 50),
              (W{"SBL 400 50 0 120", "? 0 80 0 120", "ToP7 380 110 7 0", "TRN 0 100 5 0",
                 "TRN 0 115 5 0"}));
    EXPECT_EQ(Skanuj(1, T2, glowa.T, true, 10), W{"TRNA 0 15 -30 0"});
}

TEST_F(LookAhead, CycleOfNoLengthEnds) {
    EXPECT_EQ(Skanuj(1, TZero, 0.0f, false, 100), W{});
    // A position off the track sees nothing.
    EXPECT_EQ(Skanuj(0, T1, 0.5f, false), W{});
    EXPECT_EQ(Skanuj(1, 999, 0.5f, false), W{});
}

}  // namespace
}  // namespace nemb
