// Desk buttons across a load: one a hand held when the state was saved
// springs back in a station started afresh, where no hand holds it, as it
// would when the hand left the desk; one held with Shift, a two-position
// button and one a hand here still holds stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

const TDeskButton& Przycisk(const StacjaZaleznosci& s, const std::string& nazwa) {
    return s.k.st.Pulpit.Przyciski().at(static_cast<std::size_t>(s.k.Przycisk(nazwa)));
}

bool WKolejce(const StacjaZaleznosci& s, const std::string& nazwa) {
    const int n = s.k.Przycisk(nazwa);
    for (const TTrzymanyPrzycisk& t : s.k.st.USRK.TrzymanePrzyciski)
        if (t.Przycisk == n) return true;
    return false;
}

// 51 (pressed, plus) or the automatic setting's cancel button held by hand
// as the state is saved; loaded afresh, A into track 3 (51 in minus) is
// asked for. The button is out and out of the queue at once, and the
// request sets its route: nothing left pressed throws 51 back or cancels it.
TEST(PrzyciskiPoWczytaniu, AButtonOnlyAHandHeldSpringsBackInAFreshStation) {
    for (const char* przycisk : {"51", "pn_pk"}) {
        SCOPED_TRACE(przycisk);
        StacjaZaleznosci s;
        s.Wykonaj("press pn_w 500");
        s.Wykonaj(std::string("hold ") + przycisk);
        s.Wykonaj("advance 3000");
        ASSERT_TRUE(Przycisk(s, przycisk).pushed);
        ASSERT_TRUE(WKolejce(s, przycisk));
        StacjaZaleznosci t;
        t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "trzymany", true);
        EXPECT_FALSE(Przycisk(t, przycisk).pushed);
        EXPECT_FALSE(WKolejce(t, przycisk));
        t.ZadajPN("A", "3_p");
        t.Wykonaj("advance 20000");
        EXPECT_TRUE(t.Zezwala("A/3")) << t.out.str();
        EXPECT_TRUE(t.k.st.USRK.Wykryta(Jednostki[jz::j51], false));
    }
}

// What stays: 51 held with Shift (its hand drawn on the desk), "PN wł."
// pulled (a two-position button), and, loaded in the same station, 1/2
// still held by the hand that holds it here.
TEST(PrzyciskiPoWczytaniu, AShiftHoldATwoPositionButtonAndAHandStillHoldingStay) {
    StacjaZaleznosci s;  // "PN wł." pulled: the setting off
    const int n51 = s.k.Przycisk("51");
    s.k.Mysz(n51, true, true);
    s.k.Mysz(n51, true, false, TKlawisze{.shift = true});
    s.Wykonaj("hold 1_2");
    s.Wykonaj("advance 3000");
    ASSERT_TRUE(Przycisk(s, "51").held);
    ASSERT_TRUE(Przycisk(s, "pn_w").pulled);
    const std::vector<std::uint8_t> obraz = s.k.st.ObrazStanu();

    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(obraz, "trzymany", true);
    EXPECT_TRUE(Przycisk(t, "51").held && Przycisk(t, "51").pushed);
    EXPECT_TRUE(WKolejce(t, "51"));
    EXPECT_TRUE(Przycisk(t, "pn_w").pulled);
    EXPECT_FALSE(Przycisk(t, "1_2").pushed) << "no hand holds it in this station";

    const stationrun::TPrzeladowanie p = stationrun::PrzeladujStan(s.k);
    EXPECT_TRUE(p.znowu == p.obraz) << "held by the hand here: nothing changes";
    EXPECT_TRUE(Przycisk(s, "1_2").pushed);
    EXPECT_TRUE(WKolejce(s, "1_2"));
}

}  // namespace
}  // namespace nemb
