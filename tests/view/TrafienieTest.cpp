// The hit test at its edges: every tolerance is strict, and of several
// trains the last one in the table wins.
#include <gtest/gtest.h>

#include "TerenFixture.h"
#include "view/TrafienieTerenu.h"

namespace nemb::testing_view {
namespace {

class Trafienie : public TerenFixture {
protected:
    TTrafienie Znajdz(float x, float y) const { return ZnajdzElementy(srk, x, y); }
    // A train whose points stand at the given x on the x axis, index 0 first.
    TTrain& Pociag(std::vector<float> xs, std::vector<std::uint8_t> punkty) {
        TTrain& t = DodajPociag(punkty, std::vector<std::uint8_t>(punkty.size(), RodzajWagon));
        for (std::size_t i = 0; i < xs.size(); ++i) t.Osie.at(i).X = xs[i];
        return t;
    }
};

TEST_F(Trafienie, SwitchesWithinFiveMetresAsTheLeadingMemberOfTheirPair) {
    TSwitch z;
    z.P0 = {0, 0};
    srk.Zwrotnice.push_back(z);
    z.P0 = {100, 0};
    z.Partner = 0;  // coupled with switch 0, which leads
    srk.Zwrotnice.push_back(z);
    EXPECT_EQ(Znajdz(4.9f, 0).Zwrotnica, 0);
    EXPECT_EQ(Znajdz(5.0f, 0).Zwrotnica, -1);
    EXPECT_EQ(Znajdz(0, -4.9f).Zwrotnica, 0);
    EXPECT_EQ(Znajdz(103, 0).Zwrotnica, 0);
}

TEST_F(Trafienie, TrainsByTheirPointsAndTheMidpointsBetween) {
    Pociag({0, -5, -10, -15}, {2, 2});
    // 2.4 m from the middle of the first spacing, 3.5 m from both its points.
    TTrafienie t = Znajdz(-2.5f, 2.4f);
    EXPECT_EQ(t.Pociag, 0);
    EXPECT_EQ(t.Przerwa, -1);
    EXPECT_EQ(Znajdz(-2.5f, 2.5f).Pociag, -1);
    // The coupling between the two vehicles.
    t = Znajdz(-7.5f, 1);
    EXPECT_EQ(t.Pociag, 0);
    EXPECT_EQ(t.Przerwa, 1);
    // A second train over the first: the later one is found, nearer or not.
    Pociag({1, -4}, {2});
    EXPECT_EQ(Znajdz(0.2f, 0).Pociag, 1);
}

TEST_F(Trafienie, TheEndOfATrainFacingAnotherFiveMetresAway) {
    Pociag({0, -5}, {2});    // A: its first point at 0
    Pociag({10, 5}, {2});    // B: its last point at 5
    // 1 m from A's end towards B: A, and the meeting point 1.5 m away.
    TTrafienie t = Znajdz(1, 0);
    EXPECT_EQ(t.Pociag, 0);
    EXPECT_EQ(t.Koniec, 0);
    // From B's side, its last point.
    t = Znajdz(4, 0);
    EXPECT_EQ(t.Pociag, 1);
    EXPECT_EQ(t.Koniec, 1);
    // Halfway: both points 2.5 m away, no train.
    EXPECT_EQ(Znajdz(2.5f, 0).Pociag, -1);
    // A's rear end faces nothing.
    EXPECT_EQ(Znajdz(-5.5f, 0).Koniec, -1);
}

TEST_F(Trafienie, OnlyTheTrailingDiscsAreFound) {
    DodajTor({0, 0}, {100, 0});
    TSign w;
    w.Tor = 0;
    w.Typ = TypZnakuD1;
    w.T = 0.1f;  // x = 10, before a sign of the layout
    srk.Wskazniki.push_back(w);
    w.Typ = 0;
    w.T = 0.5f;
    srk.Wskazniki.push_back(w);
    srk.PostawD1(0, 0.3f);  // x = 30
    EXPECT_EQ(Znajdz(10, 1).D1, -1);
    EXPECT_EQ(Znajdz(34.9f, 0).D1, 2);
    EXPECT_EQ(Znajdz(35, 0).D1, -1);
}

TEST_F(Trafienie, TracksWithinOneAndAHalfMetres) {
    DodajTor({0, 0}, {10, 0});
    TTrafienie t = Znajdz(3, 1.4f);
    EXPECT_EQ(t.Tor, 0);
    EXPECT_NEAR(t.T, 0.3f, 1e-4);
    EXPECT_EQ(Znajdz(3, 1.5f).Tor, -1);
    // The ends are kept off 0 and 1.
    EXPECT_FLOAT_EQ(Znajdz(-1, 0).T, 0.0001f);
    EXPECT_FLOAT_EQ(Znajdz(11, 0).T, 0.9999f);
}

TEST_F(Trafienie, ATrackTooShortForOneSampleIntervalIsSampledOnce) {
    DodajTor({20, 0}, {20.04f, 0});
    const TTrafienie t = Znajdz(20, 1);
    EXPECT_EQ(t.Tor, 0);
    EXPECT_FLOAT_EQ(t.T, 0.0001f);
}

}  // namespace
}  // namespace nemb::testing_view
