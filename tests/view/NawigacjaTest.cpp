// Panning and zooming with the mouse, and the screen-to-world inverse.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "posts/Rozklad.h"
#include "view/HostWidoku.h"
#include "view/NawigacjaWidoku.h"
#include "common/Clock.h"
#include "common/Random.h"

namespace nemb {
namespace {

TEST(Nawigacja, RightDragZoomStepsAndLimits) {
    struct Krok {
        float skala;
        int dy;
        float oczekiwana;
        bool zoom;
    };
    // Each expected scale is the old one times 100 / (100 + dy). At dy = -100 that divisor is zero
    // and the upper limit is expected; 0.06 at 199 would come to about 0.02 and is held at 0.05.
    // The rows 199 and 200 bracket where a step starts to count as a jump.
    const Krok kroki[] = {
        {5.0f, -100, 100.0f, true},        // 100 px up at once: the largest scale
        {5.0f, 50, 5.0f * 100 / 150, true},  // down: two thirds
        {5.0f, -1, 5.0f * 100 / 99, true},
        {0.06f, 199, 0.05f, true},         // never below the smallest
        {5.0f, 200, 5.0f, false},          // a jump is not a drag
        {5.0f, 0, 5.0f, false},
    };
    for (const Krok& k : kroki) {
        TNawigacja n;
        n.skala = k.skala;
        n.ostatniX = 300, n.ostatniY = 300;
        n.RuchMyszy(300, 300 + k.dy, false, true);
        EXPECT_FLOAT_EQ(n.skala, k.oczekiwana) << "dy " << k.dy;
        EXPECT_EQ(n.zoom, k.zoom) << "dy " << k.dy;
        // The position is taken even from a refused jump, so the next step is measured from where
        // the pointer now is.
        EXPECT_EQ(n.ostatniY, 300 + k.dy);
    }
}

TEST(Nawigacja, LeftDragPansAndTheFirstStepAfterAPopupIsSwallowed) {
    TNawigacja n;
    n.cx = n.cy = 0;
    n.RuchMyszy(100, 100, false, false);  // only the position
    // The swallowed step still records its position: the next one counts 10 and 20 pixels from
    // (110, 120), not 20 and 40 from (100, 100).
    n.pominRuch = true;
    n.RuchMyszy(110, 120, true, false);
    EXPECT_FLOAT_EQ(n.cx, 0);
    EXPECT_FALSE(n.pominRuch);
    // The terrain follows the pointer, so the centre goes the other way: 10 / 5 = 2 m left. World
    // y grows upwards, so 20 px down adds 4.
    n.RuchMyszy(120, 140, true, false);  // 10 right, 20 down at 5 px/m
    EXPECT_FLOAT_EQ(n.cx, -2);
    EXPECT_FLOAT_EQ(n.cy, 4);
    n.RuchMyszy(400, 140, true, false);  // a jump: nothing moves
    EXPECT_FLOAT_EQ(n.cx, -2);
    EXPECT_EQ(n.ostatniX, 400);
}

TEST(Nawigacja, TheWheelZoomsAboutThePointerWithinTheLimits) {
    TNawigacja n;
    n.cx = 10, n.cy = 20;
    float x0 = 0, y0 = 0;
    // The pointer is well off the view's middle (392, 243), so a zoom about the middle would shift
    // this world point and fail below.
    n.DoSwiata(700, 100, 784, 486, x0, y0);
    n.Kolko(TNawigacja::Zabek, 700, 100, 784, 486);
    EXPECT_FLOAT_EQ(n.skala, 5.0f * TNawigacja::KrokKolka);
    float x1 = 0, y1 = 0;
    n.DoSwiata(700, 100, 784, 486, x1, y1);
    EXPECT_NEAR(x1, x0, 1e-3);
    EXPECT_NEAR(y1, y0, 1e-3);
    n.Kolko(-TNawigacja::Zabek, 700, 100, 784, 486);
    EXPECT_FLOAT_EQ(n.skala, 5.0f);
    for (int i = 0; i < 40; ++i) n.Kolko(TNawigacja::Zabek, 0, 0, 784, 486);
    EXPECT_FLOAT_EQ(n.skala, TNawigacja::NajwiekszaSkala);
    // Going down spans a factor of 2000, from 100 to 0.05, against 20 on the way up from 5, hence
    // more notches.
    for (int i = 0; i < 80; ++i) n.Kolko(-TNawigacja::Zabek, 0, 0, 784, 486);
    EXPECT_FLOAT_EQ(n.skala, TNawigacja::NajmniejszaSkala);
}

TEST(Nawigacja, ScreenToWorldUsesTheIntegerHalfOfTheView) {
    TNawigacja n;
    n.cx = 1, n.cy = 2, n.skala = 2;
    float x = 0, y = 0;
    // x = 1 + (393 - 392) / 2 and y = 2 - (242 - 243) / 2. A half of 392.5 would give x = 1.25.
    n.DoSwiata(393, 242, 785, 487, x, y);  // 785 div 2 = 392, 487 div 2 = 243
    EXPECT_FLOAT_EQ(x, 1.5f);
    EXPECT_FLOAT_EQ(y, 2.5f);
}

TEST(Nawigacja, AScaleReadFromAFileIsBroughtIntoRange) {
    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    std::vector<TParamPoc> parametry;
    HostWidoku host{srk, parametry};
    // NaN fails every comparison, so a plain clamp could let it through. One host serves all rows,
    // and NaN follows the row that leaves 100, so 5 shows a reset rather than the previous scale
    // kept.
    const float przypadki[][2] = {{0.0f, 0.05f}, {-3.0f, 0.05f}, {1000.0f, 100.0f}, {NAN, 5.0f}, {7.5f, 7.5f}};
    for (const auto& p : przypadki) {
        host.UstawStan(1, 2, p[0], false, "");
        EXPECT_FLOAT_EQ(host.Nawigacja.skala, p[1]) << p[0];
    }
}

}  // namespace
}  // namespace nemb
