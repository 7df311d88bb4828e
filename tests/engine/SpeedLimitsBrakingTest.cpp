// Braking distances, braking margins and the weight of speed codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/SpeedCodes.h"

using namespace nemb;

TEST(SpeedLimits, BrakingDistance) {
    struct Case { float vOd, vDo, metry; };
    const Case cases[] = {
        {0, 0, 0},
        {36, 0, 100.0f / 1.4f},
        {-36, 0, 100.0f / 1.4f},     // the sign of a speed does not count
        {36, -0.0f, 100.0f / 1.4f},
        {20, 40, 0},                 // speeding up needs no braking
        {-20, 40, 0},
        {90, 0, 446.43f},            // 25 m/s: 625 / 1.4
        {100, 80, 198.41f},
        {120, 120, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DrogaHamowania(c.vOd, c.vDo), c.metry, 0.01f) << c.vOd << " -> " << c.vDo;
}

// Not slowing down is answered before the arithmetic: the same bits as the
// formula taken whole, also for signs, zeros, NaN and infinities.
TEST(SpeedLimits, BrakingDistanceShortcutGivesTheFormulasBits) {
    auto wzor = [](float vOd, float vDo) {
        const double a = std::fabs(static_cast<double>(vOd)) / 3.6;
        const double b = std::fabs(static_cast<double>(vDo)) / 3.6;
        return static_cast<float>(std::max(0.0, ((a - b) / 2.0 + b) * (a - b) / 0.7));
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float v[] = {0.0f, -0.0f, 1e-30f, 0.1f, 3.0f, -3.0f, 20.0f, 40.0f, -40.0f, 119.9f,
                       120.0f, 360.0f, 3e38f, inf, -inf, nan};
    for (float a : v)
        for (float b : v) {
            const float x = DrogaHamowania(a, b), y = wzor(a, b);
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << a << " -> " << b << ": " << x << " " << y;
        }
}

TEST(SpeedLimits, MarginBeforeAStopGrowsAboveWalkingPace) {
    struct Case { float v, m; };
    const Case cases[] = {{0, 3}, {5, 3}, {-5, 3}, {7.5f, 6.5f}, {-7.5f, 6.5f}, {7.6f, 10}, {90, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(MarginesHamowania(c.v), c.m) << c.v;
    // The worked figure: a train at 90 km/h must be braking 456.4 m before a stop.
    EXPECT_NEAR(DrogaHamowania(90, 0) + MarginesHamowania(90), 456.4f, 0.05f);
}

TEST(SpeedLimits, CodeVocabulary) {
    EXPECT_TRUE(KodJazdy(1));
    EXPECT_TRUE(KodJazdy(360));
    EXPECT_FALSE(KodJazdy(0));
    EXPECT_FALSE(KodJazdy(370));
    EXPECT_FALSE(KodZnakuPredkosci(400));
    EXPECT_TRUE(KodZnakuPredkosci(480));
    EXPECT_FALSE(KodZnakuPredkosci(770));
    EXPECT_TRUE(KodJazdyManewrowej(820));
    EXPECT_FALSE(KodJazdyManewrowej(800));

    // A speed sign weighs as its speed, so an 80 km/h sign is more
    // restrictive than a 100 km/h aspect; a W4 weighs as a stop.
    EXPECT_EQ(WagaKodu(480), 80);
    EXPECT_EQ(WagaKodu(400), 0);
    EXPECT_EQ(WagaKodu(760), 360);
    EXPECT_EQ(WagaKodu(100), 100);
    EXPECT_EQ(WagaKodu(390), 390);
    EXPECT_EQ(WagaKodu(800), 800);
    EXPECT_EQ(WagaKodu(-1), -1);
}
