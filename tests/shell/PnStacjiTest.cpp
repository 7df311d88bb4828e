// The automatic route setting on the built-in station: a request for a
// route that meets one set is taken up all the same, shown busy and kept
// until it can be set or the signaller cancels it.
#include <gtest/gtest.h>

#include <string>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

constexpr int LampaPnWolny = 201, LampaPnZajety = 202;

bool Zapalona(const StacjaZaleznosci& s, int n) { return s.k.st.Pulpit.LampyS().at(static_cast<std::size_t>(n)).state % 2 != 0; }

// O/1 into track 1 from the east stands; route A into track 1a, head-on,
// is asked for with A and the track's end button. The request is selected
// and logged, "zajęte" lights, and it waits with A at stop. Cancelled with
// "pn_pk", it is gone; left standing, it sets A/1 once O/1 is released.
TEST(PnStacji, ARequestThatMeetsASetRouteIsShownAndWaits) {
    for (const bool kasuj : {true, false}) {
        SCOPED_TRACE(kasuj ? "cancelled" : "left standing");
        StacjaZaleznosci s;
        s.Nastaw("O/1");
        ASSERT_TRUE(s.Zezwala("O/1"));
        s.ZadajPN("A", "1a_p");
        s.Wykonaj("advance 20000");
        const std::string& log = s.out.str();
        EXPECT_NE(log.find("[PN] przebieg 3 wybrano"), std::string::npos);
        EXPECT_TRUE(Zapalona(s, LampaPnZajety));
        EXPECT_FALSE(Zapalona(s, LampaPnWolny));
        EXPECT_FALSE(s.Ustawiony("A/1"));
        EXPECT_TRUE(s.Zezwala("O/1"));
        if (kasuj) {
            for (const char* l : {"press pn_pk 500", "advance 1000"}) s.Wykonaj(l);
            EXPECT_NE(s.out.str().find("[PN] przebieg 3 skasowano"), std::string::npos);
            EXPECT_TRUE(Zapalona(s, LampaPnWolny));
            for (const char* l : {"pull zo 1500", "advance 20000"}) s.Wykonaj(l);
            EXPECT_FALSE(s.Ustawiony("A/1"));
        } else {
            for (const char* l : {"pull zo 1500", "advance 20000"}) s.Wykonaj(l);
            EXPECT_NE(s.out.str().find("[PN] przebieg 3 nastawiono"), std::string::npos);
            EXPECT_TRUE(s.Zezwala("A/1"));
            EXPECT_TRUE(Zapalona(s, LampaPnWolny));
        }
    }
}

// O/2 into track 2a stands with its overlap over 8/9 in plus. B asked for
// into track 4b, whose commands want 8/9cd in minus: that command waits (not
// given, not logged, the start not pressed) while O/2 holds the point, and
// goes once O/2 is released.
TEST(PnStacji, APointAnotherRouteHoldsIsWaitedFor) {
    StacjaZaleznosci s;
    s.Nastaw("O/2");
    ASSERT_TRUE(s.Zezwala("O/2"));
    s.ZadajPN("B", "4b_p");
    s.Wykonaj("advance 20000");
    EXPECT_NE(s.out.str().find("[PN] przebieg 10 wybrano"), std::string::npos);
    EXPECT_EQ(s.out.str().find("[PN] przebieg 10 8/9cd-"), std::string::npos) << "not given while held";
    EXPECT_EQ(s.out.str().find("[PN] przebieg 10 StSygn"), std::string::npos) << "nor the start";
    EXPECT_TRUE(Zapalona(s, LampaPnZajety));
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j8_9cd], true));
    for (const char* l : {"pull zo 1500", "advance 20000"}) s.Wykonaj(l);
    EXPECT_NE(s.out.str().find("[PN] przebieg 10 8/9cd-"), std::string::npos) << "given once free";
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j8_9cd], false));
}

}  // namespace
}  // namespace nemb
