// Sunday night into Monday with the automatic signaller: what it tried,
// held and was told before midnight must not look a week away after it,
// or the trains that come in around midnight stand for good.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/Tydzien.h"

namespace nemb {
namespace {

TEST(AutoDyzurny, NocZNiedzieliNaPoniedzialekPrzechodziPrzezStacje) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    // The routes, points and calls tried before midnight are wanted again
    // by the trains that come in after it.
    for (const char* l : {"seed 1", "start 7 22:00", "fault-level 0", "auto-signaller on", "run-to 1 02:40"})
        stationrun::Wykonaj(k, l);
    const double koniec = k.st.SRK1.Czas();
    constexpr double PolGodziny = 30.0 / 1440.0;

    int poPolnocy = 0;
    for (const auto& p : k.Dyzurny->Pociagi()) {
        SCOPED_TRACE(p.Numer);
        if (p.Manewrowy) continue;
        if (p.Wyjazd < 0) {
            EXPECT_LT(DniOdDo(p.Wjazd, koniec), PolGodziny) << "stuck since " << p.Wjazd;
        } else {
            poPolnocy += p.Wyjazd < 1.0;
        }
        EXPECT_LT(p.Postoj, PolGodziny) << "waited in " << p.Gdzie;
    }
    EXPECT_GE(poPolnocy, 3) << "trains leave on Monday";
}

}  // namespace
}  // namespace nemb
