// Re-railing: laying a derailed train out on the track again, clearing it
// of other trains, and the circuits it leaves and enters.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TrainFixture.h"

namespace nemb {
namespace {

using testy::LinieFixtury;

struct SkladyWykolejen : testy::Pociagi {
    SkladyWykolejen() : testy::Pociagi(LinieFixtury("coupling_uklad.txt")) {}
    TTrain& P(int n) { return srk.Pociagi[n]; }
    // Throws point i off the track as a collision does, without reporting.
    void Zrzuc(int n, std::size_t i, float x, float y, float kierunek) {
        TAxle& os = P(n).Osie[i];
        // The axle count drops only for a point still on a track, so throwing the same point twice
        // takes it off once. This has to come before Rodzaj changes and while Element still names
        // the track.
        if (os.NaTorze()) --srk.Obwody[srk.Tory[os.Element].Obwod].LicznikOsi;
        os.Rodzaj = OsPozaTorem;
        os.T = -1.0f;
        os.Odwrotnie = false;
        os.X = x;
        os.Y = y;
        os.Kierunek = kierunek;
        // One point off the track is enough to mark the whole train as derailed.
        P(n).Wykolejony = true;
    }
    std::vector<float> Xy(int n) {
        std::vector<float> x;
        // Rounded to centimetres, so that positions can be compared exactly with whole metres.
        for (const TAxle& os : P(n).Osie) x.push_back(std::round(os.X * 100.0f) / 100.0f);
        return x;
    }
};

// Only point 2 stays on the track, at 190 m. The others are laid out from it 5 m apart: 195 and
// 200 ahead, 185 behind, wherever they had been thrown.
TEST(Rerailing, TrainIsLaidOutAroundItsFirstPointStillOnTheTrack) {
    SkladyWykolejen s;
    s.Dodaj("1", "Wagon,4,0", 0, 200, false);  // 200, 195, 190, 185
    s.Zrzuc(0, 0, 203, 3, 0.4f);
    s.Zrzuc(0, 1, 190, 6, 0.2f);
    s.Zrzuc(0, 3, 150, 9, 2.0f);
    ASSERT_EQ(s.srk.Obwody[0].LicznikOsi, 1);
    // Zeroed so that the 20 checked below can only come from the re-railing.
    s.P(0).LicznikKrokow = 0;
    s.srk.WkolejPociag(0);
    EXPECT_EQ(s.Xy(0), (std::vector<float>{200, 195, 190, 185}));
    for (const TAxle& os : s.P(0).Osie) {
        EXPECT_EQ(os.Rodzaj, OsNaTorze);
        EXPECT_FALSE(os.Odwrotnie);
        EXPECT_FLOAT_EQ(os.Y, 0.0f);
    }
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 4);
    EXPECT_FALSE(s.P(0).Wykolejony);
    EXPECT_EQ(s.P(0).LicznikKrokow, 20);
}

TEST(Rerailing, FullyDerailedTrainGoesToTheNearestTrackFacingAsItStood) {
    // Headings in radians against a track running along x. -1.5 is just short of a quarter turn
    // (1.571) and still counts as forward; pi - 0.3 points back, so the points run up the track
    // behind the head.
    const struct {
        float kierunek;
        bool odwrotnie;
        std::vector<float> x;
    } przypadki[] = {{0.3f, false, {305, 300, 295, 290}},
                     {std::numbers::pi_v<float> - 0.3f, true, {295, 300, 305, 310}},
                     {-1.5f, false, {305, 300, 295, 290}}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.kierunek);
        SkladyWykolejen s;
        s.Dodaj("1", "Wagon,4,0", 1, 20, false);  // on circuit 1
        // Spaced 9 m apart, unlike the train's own 5 m, so the result shows that spacing is
        // restored and not kept from the wreck.
        for (std::size_t i = 0; i < 4; ++i) s.Zrzuc(0, i, 320.0f - 9.0f * i, 3.0f, c.kierunek);
        // The middle point lies 3 m beside the line at x = 300.
        s.P(0).Osie[1].X = 300.0f;
        // Point 1 keeps its 300 m and the rest follow from it: 305, 295 and 290 facing forward,
        // mirrored to 295, 305 and 310 when reversed.
        s.srk.WkolejPociag(0);
        EXPECT_EQ(s.Xy(0), c.x);
        for (const TAxle& os : s.P(0).Osie) EXPECT_EQ(os.Odwrotnie, c.odwrotnie);
        EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 4);
        EXPECT_EQ(s.srk.Obwody[1].LicznikOsi, 0);
    }
}

TEST(Rerailing, CircuitsFollowAtTheNextDerailedTrainsPass) {
    SkladyWykolejen s;
    s.Dodaj("1", "Wagon,4,0", 1, 20, false);  // circuit 1 occupied
    for (std::size_t i = 0; i < 4; ++i) s.Zrzuc(0, i, 300.0f - 5.0f * i, 2.0f, 0.0f);
    s.zdarzenia.clear();
    s.srk.WkolejPociag(0);
    // The axle counts are already right at this stage, as the next two checks show, but no change
    // is announced until KrokWykolejoneSklady runs.
    EXPECT_TRUE(s.zdarzenia.empty());
    EXPECT_TRUE(s.srk.ItWolny(1));
    EXPECT_FALSE(s.srk.ItWolny(0));
    s.srk.KrokWykolejoneSklady(10);
    EXPECT_EQ(s.Tylko("ZmianaIt"), (std::vector<std::string>{"ZmianaIt 0 0", "ZmianaIt 1 1"}));
}

TEST(Rerailing, TrainIsMovedClearOfAStandingTrainAndThenOnceMore) {
    SkladyWykolejen s;
    s.Dodaj("1", "Wagon,4,0", 0, 300, false);  // 300 .. 285
    s.Dodaj("2", "SM42,4,1", 1, 20, false);
    // Point 1 lies at 297 m, which puts the head at 302 m, over the standing train.
    for (std::size_t i = 0; i < 4; ++i) s.Zrzuc(1, i, 302.0f - 5.0f * i, 1.0f, 0.0f);
    s.srk.WkolejPociag(1);
    // Laid out from 302 m, then back 5 m at a time until the first point
    // is clear at 277 m, and 5 m more.
    EXPECT_EQ(s.Xy(1), (std::vector<float>{272, 267, 262, 257}));
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 8);
}

TEST(Rerailing, InvalidTrainOrLayoutWithoutTracksDoesNothing) {
    SkladyWykolejen s;
    s.Dodaj("1", "Wagon,4,0", 0, 200, false);
    // One index past the end and one below zero; the unchanged axle count shows that train 0 was
    // not touched.
    s.srk.WkolejPociag(5);
    s.srk.WkolejPociag(-1);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 4);

    ManualClock zegar;
    Random los;
    TSRK pusty(zegar, los);
    // Built by hand, since this layout has no track to place a train on. With nowhere to go, it
    // must stay marked as derailed.
    pusty.Pociagi.emplace_back();
    pusty.Pociagi[0].Osie.resize(2);
    pusty.Pociagi[0].Wykolejony = true;
    pusty.WkolejPociag(0);
    EXPECT_TRUE(pusty.Pociagi[0].Wykolejony);
}

}  // namespace
}  // namespace nemb
