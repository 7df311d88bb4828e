// The running register over a week's turn: a Monday-to-Friday train at
// 06:00 is entered from Sunday 18:00 and gone after Monday 18:00.
#include <gtest/gtest.h>

#include <algorithm>

#include "../posts/WierszSepe.h"
#include "posts/Sepe.h"

namespace nemb {
namespace {

TEST(RejestrTygodniaSepe, WorkdayMorningTrainEntersAfterSundayEvening) {
    std::vector<TParamPoc> par;
    std::vector<TRJItem> poz{test::WierszSepe("5", {0, 1, 2, 3, 4}, "06:00", "06:05")};
    Random los{3};
    double zegar = 5 + 9.0 / 24;  // Saturday 09:00
    TRejestrSepe rej{par, poz, los, [&] { return zegar; }};
    // Time runs in minute ticks up to `czas` (counted on past the week's
    // end; the clock itself wraps to Monday), then a refresh.
    double uplynelo = zegar;
    auto skanO = [&](double czas) {
        const double minuta = 60000 / 86400000.0;
        while (uplynelo + minuta <= czas) {
            uplynelo += minuta;
            zegar = uplynelo >= 7 ? uplynelo - 7 : uplynelo;
            rej.KrokSepe(60000);
        }
        rej.OdliczanieSepe = 1;
        rej.KrokSepe(1);
    };
    auto wpisyDnia = [&](int d) {
        return std::count_if(rej.RejestrSepe.begin(), rej.RejestrSepe.end(),
                             [&](const WpisSepe& e) { return e.Dzien == d; });
    };
    const double godz = 1.0 / 24;

    skanO(5 + 10 * godz);  // Saturday 10:00
    EXPECT_TRUE(rej.RejestrSepe.empty());
    skanO(6 + 17.9 * godz);  // Sunday 17:54
    EXPECT_TRUE(rej.RejestrSepe.empty());
    skanO(6 + 18.1 * godz);  // Sunday 18:06: Monday's run across the week's end
    ASSERT_EQ(rej.RejestrSepe.size(), 1u);
    EXPECT_EQ(rej.RejestrSepe[0].Dzien, 0);
    skanO(7 + 17.9 * godz);  // Monday 17:54: still there
    EXPECT_EQ(wpisyDnia(0), 1);
    skanO(7 + 18.1 * godz);  // Monday 18:06: gone, Tuesday's in
    EXPECT_EQ(wpisyDnia(0), 0);
    EXPECT_EQ(wpisyDnia(1), 1);
}

}  // namespace
}  // namespace nemb
