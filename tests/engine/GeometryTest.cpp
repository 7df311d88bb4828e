// Curves, radii, normalisation, welding, boxes and screen transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/Geometry.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {
constexpr float PiF = std::numbers::pi_v<float>;
// Arm length of a cubic that follows a quarter circle closely.
constexpr float Kappa = 0.5522847f;

// Only the four control points are set. Dlugosc is not worked out here, so a test that normalises
// the result must call PrzeliczTor or set the length itself.
TTrack Odcinek(TPunkt p0, TPunkt p1, TPunkt p2, TPunkt p3) {
    TTrack t;
    t.P0 = p0, t.P1 = p1, t.P2 = p2, t.P3 = p3;
    return t;
}
}  // namespace

TEST(Geometry, BezierAndRotation) {
    // Evenly spaced values 0, 1, 2, 3 reduce the cubic to 3t, hence 1.5 at the middle; t = 0 and t
    // = 1 must return the end values.
    EXPECT_FLOAT_EQ(Bezier(0, 1, 2, 3, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(Bezier(4, 1, 2, 3, 0.0f), 4.0f);
    EXPECT_FLOAT_EQ(Bezier(4, 1, 2, 3, 1.0f), 3.0f);
    // A positive angle turns +x towards +y. The tolerance is needed because a float cannot hold
    // half of pi exactly.
    EXPECT_NEAR(ObrotX(1, 0, PiF / 2), 0.0f, 1e-6);
    EXPECT_NEAR(ObrotY(1, 0, PiF / 2), 1.0f, 1e-6);
}

TEST(Geometry, Radius) {
    struct Case { const char* opis; TPunkt p0, p1, p2, p3; float r, tol; };
    const Case cases[] = {
        {"straight", {0, 0}, {10, 0}, {20, 0}, {30, 0}, 0, 0},
        {"straight, slanted", {0, 0}, {10, 10}, {20, 20}, {30, 30}, 0, 0},
        {"quarter circle", {100, 0}, {100, 100 * Kappa}, {100 * Kappa, 100}, {0, 100}, 100, 0.01f},
        {"quarter circle, other way", {0, 100}, {100 * Kappa, 100}, {100, 100 * Kappa}, {100, 0}, 100, 0.01f},
        {"turned quarter", {0, 0}, {0, -10 * Kappa}, {10 - 10 * Kappa, -10}, {10, -10}, 10, 0.01f},
        // Arcs of radius 5000 m and 12000 m: the second counts as straight.
        {"radius 5000", {0, 0}, {100, 0}, {200.0f, -3.0009f}, {299.82f, -8.9973f}, 5000, 5},
        {"radius 12000", {0, 0}, {100, 0}, {200.0f, -1.25007f}, {299.96875f, -3.7498f}, 0, 0},
    };
    // A result of 0 means straight, and a tolerance of 0 demands exactly that. The radius has no
    // sign: the quarter circle gives +100 in both directions of travel.
    for (const auto& c : cases) {
        EXPECT_NEAR(PromienKrzywej(c.p0, c.p1, c.p2, c.p3), c.r, c.tol) << c.opis;
    }
}

TEST(Geometry, TrackNormalisation) {
    // An arm of no length starts at a third of the chord, then every arm is
    // brought to a third of the length.
    TTrack t = Odcinek({0, 0}, {0, 0}, {20, 0}, {30, 0});
    // This has to come first, because the normalisation takes its target arm length from Dlugosc.
    PrzeliczTor(t);
    ASSERT_TRUE(PoprawKrzywaToru(t));
    EXPECT_NEAR(t.P1.x, t.Dlugosc / 3, 1e-4);
    EXPECT_NEAR(t.P2.x, 30 - t.Dlugosc / 3, 1e-4);

    // Within 5 % an arm is left alone; beyond it keeps its direction.
    TTrack u = Odcinek({0, 0}, {10.4f, 0}, {0, 0}, {30, 0});
    // With the length set by hand the target arm is exactly 10. The first arm, at 10.4, is 4 %
    // over and stays; the other is only half a millimetre long, so it is stretched to 10 and P2
    // lands at 20.
    u.Dlugosc = 30;
    u.P2 = {30 - 0.0005f, 0};
    ASSERT_TRUE(PoprawKrzywaToru(u));
    EXPECT_FLOAT_EQ(u.P1.x, 10.4f);
    EXPECT_NEAR(u.P2.x, 20.0f, 1e-4);

    // The first arm is 30 long and points along +y, away from the far end. It shrinks to 10 in its
    // own direction instead of being turned towards P3.
    TTrack v = Odcinek({0, 0}, {0, 30}, {30, 0}, {30, 0});
    v.Dlugosc = 30;
    PoprawKrzywaToru(v);
    EXPECT_NEAR(v.P1.y, 10.0f, 1e-4);
    EXPECT_FLOAT_EQ(v.P1.x, 0.0f);

    // With all points together there is no chord to take a direction from. The function must
    // report failure and leave finite coordinates, since a division by the zero length would give
    // NaN.
    TTrack zero = Odcinek({5, 5}, {5, 5}, {5, 5}, {5, 5});
    EXPECT_FALSE(PoprawKrzywaToru(zero));
    EXPECT_FALSE(std::isnan(zero.P1.x));
}

TEST(Geometry, SwitchNormalisationFollowsTheStraightBranch) {
    TSwitch z;
    // All three arms start with no length, including the one on the diverging branch.
    z.P0 = {0, 0}, z.P1 = {0, 0}, z.P2 = {30, 0}, z.P3 = {30, 0};
    z.P2b = {30, 3}, z.P3b = {30, 3};
    PrzeliczZwrotnice(z);
    PoprawKrzywaZwrotnicy(z);
    // One third of the switch length is the yardstick for every arm, the diverging one included.
    // The 5 % margin matches the range in which normalisation leaves an arm alone.
    float a = z.Dlugosc / 3;
    EXPECT_NEAR(Odleglosc(z.P0, z.P1), a, 0.05f * a);
    EXPECT_NEAR(Odleglosc(z.P3, z.P2), a, 0.05f * a);
    EXPECT_NEAR(Odleglosc(z.P3b, z.P2b), a, 0.05f * a);
}

TEST(Geometry, WeldingDistances) {
    struct Case { float x, odstep; bool zlaczone; };
    // Joined ends meet halfway: a gap of 0.04 at x = 0 puts both at 0.02. The limit of 5 cm is
    // inclusive and must hold away from the origin too, where 10.05 as a float lies slightly more
    // than 0.05 from 10. With a gap of 0 the ends already coincide, so nothing may move.
    for (auto c : {Case{0, 0.04f, true}, {0, 0.05f, true}, {10, 0.05f, true}, {0, 0.06f, false},
                   {10, 0.06f, false}, {0, 0.0f, false}}) {
        std::vector<TTrack> tory = {Odcinek({c.x - 10, 0}, {c.x - 6, 0}, {c.x - 3, 0}, {c.x, 0}),
                                    Odcinek({c.x + c.odstep, 0}, {c.x + 3, 0}, {c.x + 6, 0}, {c.x + 10, 0})};
        std::vector<TSwitch> zw;
        ZlaczKonce(tory, zw);
        float koniec = tory[0].P3.x, poczatek = tory[1].P0.x;
        if (c.zlaczone) {
            EXPECT_FLOAT_EQ(koniec, c.x + c.odstep / 2) << c.x << "+" << c.odstep;
            // Compared exactly: both ends must receive the same coordinates, not two values
            // rounded separately.
            EXPECT_EQ(koniec, poczatek);
        } else {
            EXPECT_FLOAT_EQ(koniec, c.x) << c.x << "+" << c.odstep;
            EXPECT_FLOAT_EQ(poczatek, c.x + c.odstep) << c.x << "+" << c.odstep;
        }
        EXPECT_FLOAT_EQ(tory[0].P2.x, c.x - 3);  // arms stay
    }
    // A track end meets the diverging end of a switch.
    std::vector<TTrack> tory = {Odcinek({30, 4.03f}, {33, 4}, {36, 4}, {40, 4})};
    std::vector<TSwitch> zw(1);
    // Only P3b lies within reach of the track end; P3 is about 4 m away. The midpoint of 4 and
    // 4.03 is 4.015.
    zw[0].P0 = {0, 0}, zw[0].P3 = {30, 0}, zw[0].P3b = {30, 4};
    zw[0].P2b = {20, 3};
    ZlaczKonce(tory, zw);
    EXPECT_FLOAT_EQ(zw[0].P3b.y, 4.015f);
    EXPECT_FLOAT_EQ(tory[0].P0.y, 4.015f);
    EXPECT_FLOAT_EQ(zw[0].P2b.y, 3);
}

TEST(Geometry, WeldingIsPairwiseNotAChain) {
    // Ends 4 cm apart in a row: the first two meet, and the third is then
    // 6 cm from them and stays.
    std::vector<TTrack> tory = {Odcinek({-10, 0}, {-6, 0}, {-3, 0}, {0, 0}),
                                Odcinek({0.04f, 0}, {3, 0}, {6, 0}, {10, 0}),
                                Odcinek({0.08f, 0}, {3, 1}, {6, 1}, {10, 1})};
    std::vector<TSwitch> zw;
    // Each pair is measured with the ends as already moved. Measured from the original positions,
    // the second and third would be 4 cm apart and join as well, so the order of the tracks
    // affects the result.
    ZlaczKonce(tory, zw);
    EXPECT_FLOAT_EQ(tory[0].P3.x, 0.02f);
    EXPECT_FLOAT_EQ(tory[1].P0.x, 0.02f);
    EXPECT_FLOAT_EQ(tory[2].P0.x, 0.08f);
}

TEST(Geometry, PositionOnTheTrack) {
    ManualClock zegar;
    Random los;
    TSRK srk(zegar, los);
    srk.Tory.push_back(Odcinek({0, 0}, {0, 10}, {0, 20}, {0, 30}));
    TSwitch z;
    z.P0 = {0, 0}, z.P1 = {10, 0}, z.P2 = {20, 0}, z.P3 = {30, 0};
    z.P2b = {20, -2}, z.P3b = {30, -6};
    srk.Zwrotnice.push_back(z);

    float x, y, kat;
    TAxle a;
    // The points are evenly spaced along +y, so halfway along is y = 15 with a heading of a
    // quarter turn.
    a.Rodzaj = OsNaTorze, a.Element = 0, a.T = 0.5f;
    srk.PunktNaTorze(a, x, y, kat);
    EXPECT_FLOAT_EQ(y, 15.0f);
    EXPECT_NEAR(kat, PiF / 2, 1e-5);
    // A reversed axle keeps its place and gets pi added to its heading.
    a.Odwrotnie = true;
    srk.PunktNaTorze(a, x, y, kat);
    EXPECT_NEAR(kat, PiF / 2 + PiF, 1e-5);  // not brought back into range

    // Resetting the axle clears Odwrotnie, which would otherwise add pi to the heading checked
    // below.
    a = TAxle{};
    a.Rodzaj = OsNaZwrotnicyBocznie, a.T = 1.0f;
    srk.PunktNaTorze(a, x, y, kat);
    EXPECT_FLOAT_EQ(x, 30.0f);
    EXPECT_FLOAT_EQ(y, -6.0f);
    EXPECT_LT(kat, 0.0f);  // heading from the polynomial past the end

    // For these kinds the outputs must be written as zeros, because x and y still hold 30 and -6
    // from the previous call.
    for (std::uint8_t r : {0, 4}) {
        a.Rodzaj = r;
        srk.PunktNaTorze(a, x, y, kat);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_EQ(kat, 0.0f);
    }
}

TEST(Geometry, ScreenTransforms) {
    // World y grows upwards and screen y downwards: half of the height 400, minus the offset from
    // the view centre times the scale. EkranX adds its offset instead: 150 + (12 - 10) x 3 = 156.
    // Each ignores the other centre coordinate, which is why 999 has no effect.
    EXPECT_EQ(EkranY(400, 50, 0, 50, 2), 200);
    EXPECT_EQ(EkranY(400, 60, 0, 50, 2), 180);  // 10 m up is 20 px up
    EXPECT_EQ(EkranX(300, 10, 10, 999, 3), 150);
    EXPECT_EQ(EkranX(300, 12, 10, 999, 3), 156);
    EXPECT_EQ(EkranX(301, 10, 10, 0, 1), 150);  // 150.5 rounds to even
    // A shape's forward +y turned to heading 0 points along +x.
    EXPECT_EQ(EkranXObr(200, 0, 10, 0, 0, 0, 0, 0, 1), 110);
    EXPECT_EQ(EkranYObr(200, 0, 10, 0, 0, 0, 0, 0, 1), 100);
    // At a quarter turn the same point, 10 ahead of the shape's origin, lies straight up the
    // screen: x stays at the middle and y drops from 100 to 90.
    EXPECT_EQ(EkranXObr(200, 0, 10, 0, 0, PiF / 2, 0, 0, 1), 100);
    EXPECT_EQ(EkranYObr(200, 0, 10, 0, 0, PiF / 2, 0, 0, 1), 90);
}

TEST(Geometry, BoxesAndLeadingMember) {
    TRamka r;
    // The first two points set all four limits; the third lies inside and changes nothing.
    PoszerzRamke(r, 3, -1);
    PoszerzRamke(r, -2, 5);
    PoszerzRamke(r, 1, 1);
    EXPECT_EQ((std::array<float, 4>{r.xmin, r.ymin, r.xmax, r.ymax}),
              (std::array<float, 4>{-2, -1, 3, 5}));
    // BrakRamki replaces every limit instead of being compared. No single value could become both
    // the smallest x and the largest y of this box by ordinary comparison.
    PoszerzRamke(r, BrakRamki, BrakRamki);
    EXPECT_EQ(r.xmin, BrakRamki);
    EXPECT_EQ(r.ymax, BrakRamki);

    struct Case { int n, m, w; };
    // Of two coupled switches the lower index leads, whichever is asked. A partner of -1 means
    // none and needs its own case, as a plain minimum would return -1.
    for (auto c : {Case{5, 3, 3}, {3, 5, 3}, {5, -1, 5}, {4, 4, 4}}) {
        EXPECT_EQ(TSRK::ZwrotnicaWiodaca(c.n, c.m), c.w);
    }
}
