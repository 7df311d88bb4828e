// Moments compared around the week: Sunday night is followed by Monday.
#include <gtest/gtest.h>

#include "common/Tydzien.h"

namespace nemb {

namespace {

// Checks the week arithmetic on moments counted in days from Monday 00:00, where 7.0 folds back to
// 0.0. One table of moment pairs drives the forward distance, the signed short distance and the
// before-comparison, and a second loop checks the folding into the range from 0 up to, but not
// including, 7.
constexpr double Min = 1.0 / 1440.0;

}  // namespace

TEST(Tydzien, MomentsAreComparedAroundTheWeek) {
    struct Przypadek {
        double a, b;
        double odDo;      // forward from a to b
        double roznica;   // b - a the short way
        const char* co;
    };
    const Przypadek przypadki[] = {
        {6.0 + 1430 * Min, 2 * Min, 12 * Min, 12 * Min, "Sunday 23:50 to Monday 00:02"},
        {2 * Min, 6.0 + 1430 * Min, 7.0 - 12 * Min, -12 * Min, "Monday 00:02 back to Sunday 23:50"},
        {3.0, 3.0 + 5 * Min, 5 * Min, 5 * Min, "within a day"},
        {3.0 + 5 * Min, 3.0, 7.0 - 5 * Min, -5 * Min, "a step back"},
        {6.5, 7.0, 0.5, 0.5, "to the week's end, which is Monday 00:00"},
        {0.0, 7.0, 0.0, 0.0, "the week's end is its start"},
        {6.0, 2.0, 3.0, 3.0, "three days on"},
        {1.0, 5.0, 4.0, -3.0, "four days on is three back"},
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_NEAR(DniOdDo(p.a, p.b), p.odDo, 1e-9) << p.co;
        EXPECT_NEAR(RoznicaTygodnia(p.a, p.b), p.roznica, 1e-9) << p.co;
        // The order follows the sign of the short difference, so equal moments such as 0.0 and 7.0
        // do not precede each other.
        EXPECT_EQ(PrzedWTygodniu(p.a, p.b), p.roznica > 0.0) << p.co;
    }
    for (const double t : {-0.5, 7.0, 7.25, 14.0 + Min, -7.0}) {
        EXPECT_GE(NaTydzien(t), 0.0) << t;
        EXPECT_LT(NaTydzien(t), 7.0) << t;
    }
    EXPECT_DOUBLE_EQ(NaTydzien(-0.5), 6.5);
    EXPECT_DOUBLE_EQ(NaTydzien(7.25), 0.25);
}

}  // namespace nemb
