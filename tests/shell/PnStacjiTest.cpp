// The automatic route setting on the built-in station: a request for a
// route that meets one set is taken up all the same, shown busy and kept
// until it can be set or the signaller cancels it; nothing it waits for
// (a point it passed over, an overlap kept behind a train) needs a hand
// once it is free.
#include <gtest/gtest.h>

#include <string>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

constexpr int LampaPnWolny = 201, LampaPnZajety = 202;

bool Zapalona(const StacjaZaleznosci& s, int n) { return s.k.st.Pulpit.LampyS().at(static_cast<std::size_t>(n)).state % 2 != 0; }

// How many times the run's output holds the log line.
int Ile(const StacjaZaleznosci& s, const std::string& linia) {
    int n = 0;
    for (std::size_t i = s.out.str().find(linia); i != std::string::npos; i = s.out.str().find(linia, i + 1)) ++n;
    return n;
}

// O/1 into track 1 from the east stands; route A into track 1a, head-on,
// is asked for with A and the track's end button. The request is selected
// and logged, "zajęte" lights, and it waits with A at stop. Cancelled with
// "pn_pk", it is gone; left standing, it sets A/1 once O/1 is released.
TEST(PnStacji, ARequestThatMeetsASetRouteIsShownAndWaits) {
    for (const bool kasuj : {true, false}) {
        SCOPED_TRACE(kasuj ? "cancelled" : "left standing");
        StacjaZaleznosci s;
        s.Nastaw("O/2");
        ASSERT_TRUE(s.Zezwala("O/2"));
        s.ZadajPN("A", "1a_p");
        s.Wykonaj("advance 20000");
        const std::string& log = s.out.str();
        EXPECT_NE(log.find("[PN] przebieg 3 wybrano"), std::string::npos);
        EXPECT_TRUE(Zapalona(s, LampaPnZajety));
        EXPECT_FALSE(Zapalona(s, LampaPnWolny));
        EXPECT_FALSE(s.Ustawiony("A/1"));
        EXPECT_TRUE(s.Zezwala("O/2"));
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

// A into track 3 set by the automatic setting (23c/d in minus); 901 runs
// in at 100 km/h and, as A drops behind it, A into 1a is asked for. Its
// overlap point 23c/d (plus) is held by A/3's overlap until the train has
// stood: the start is given without it. The log says, once each, what it
// waits for and who holds it. Once the overlap is let go the setting comes
// back to the point by itself and A/1 sets; nothing is left waiting.
TEST(PnStacji, APointPassedOverWhileHeldIsThrownOnceFree) {
    StacjaZaleznosci s;
    s.ZadajPN("A", "3_p");
    s.Wykonaj("advance 20000");
    ASSERT_TRUE(s.Zezwala("A/3"));
    s.Wykonaj("train-on 901 90 60 1 EU07,4,2,Wagon,4,0 100");
    for (int i = 0; i < 120 && s.Ustawiony("A/3"); ++i) s.Wykonaj("advance 500");
    ASSERT_FALSE(s.Ustawiony("A/3"));
    s.ZadajPN("A", "1a_p");
    // Its own points go over once the train has passed them.
    for (int i = 0; i < 200 && s.out.str().find("[PN] przebieg 3 StSygn") == std::string::npos; ++i)
        s.Wykonaj("advance 1000");
    ASSERT_NE(s.out.str().find("[PN] przebieg 3 StSygn"), std::string::npos);
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23cd], false)) << "held while the overlap is kept";
    for (int i = 0; i < 300 && !s.Zezwala("A/1"); ++i) s.Wykonaj("advance 1000");
    EXPECT_NE(s.out.str().find("[PN] przebieg 3 23cd+"), std::string::npos);
    EXPECT_TRUE(s.Zezwala("A/1"));
    EXPECT_TRUE(Zapalona(s, LampaPnWolny));
    // First its own point 51, locked under the train; then 23c/d.
    EXPECT_EQ(Ile(s, "[PN] przebieg 3 czeka"), 2) << s.out.str();
    EXPECT_EQ(Ile(s, "[PN] przebieg 3 czeka na zwrotnicę 51+: zamyka ją przebieg 0"), 1);
    EXPECT_EQ(Ile(s, "[PN] przebieg 3 czeka na zwrotnicę 23cd+: trzyma ją zakładka przebiegu 0 do zatrzymania pociągu"), 1);
}

// A/1 set with O/2's points lying (23a/24 and 22a/26c in plus, 26a/27c in
// minus, 27a/29c in plus), released behind 901, keeps its overlap in track
// 35 until the train has stood. O into 2a, which meets that overlap, is
// asked for: every command lies, so the start is given at once and O/2
// waits, the log saying once on what. It sets when the overlap is let go,
// with nothing pressed.
TEST(PnStacji, AStartGivenWhileAnOverlapIsKeptSetsWhenItEnds) {
    StacjaZaleznosci s;
    s.Poloz({{jz::j23ab_24, true}, {jz::j22ab_26cd, true}, {jz::j26ab_27cd, false}, {jz::j27ab_29cd, true}});
    s.Nastaw("A/1");
    ASSERT_TRUE(s.Zezwala("A/1"));
    s.Wykonaj("train-on 901 90 60 1 EU07,4,2,Wagon,4,0 100");
    const TPrzebiegPociagowy& a = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
    for (int i = 0; i < 300 && a.Zamkniety != 0; ++i) s.Wykonaj("advance 500");
    ASSERT_EQ(a.Zamkniety, 0) << "released behind the train";
    ASSERT_TRUE(s.k.st.USRK.ZakladkaZachowana(s.Droga("A/1")));
    s.ZadajPN("O", "2a_p");
    s.Wykonaj("advance 3000");
    ASSERT_NE(s.out.str().find("[PN] przebieg 46 StSygn"), std::string::npos);
    ASSERT_FALSE(s.Ustawiony("O/2")) << s.out.str();
    for (int i = 0; i < 300 && s.k.st.USRK.ZakladkaZachowana(s.Droga("A/1")); ++i) s.Wykonaj("advance 1000");
    ASSERT_FALSE(s.k.st.USRK.ZakladkaZachowana(s.Droga("A/1")));
    s.Wykonaj("advance 1000");
    EXPECT_TRUE(s.Zezwala("O/2")) << s.out.str();
    EXPECT_NE(s.out.str().find("[PN] przebieg 46 nastawiono"), std::string::npos);
    EXPECT_EQ(Ile(s, "[PN] przebieg 46 czeka"), 1) << s.out.str();
    EXPECT_EQ(Ile(s, "[PN] przebieg 46 czeka: spotyka zakładkę przebiegu 3 zachowaną do zatrzymania pociągu"), 1);
}

// The signaller holds 51 pressed (plus) while A into track 3 (51 in
// minus) is asked for. The automatic setting leaves the point to his hand:
// thrown by it, the hold would throw it back at every re-arm and the two
// would take turns, and says so once. 51 does not move while held; let go,
// it goes over and A/3 sets.
TEST(PnStacji, APointWhoseButtonTheSignallerHoldsIsLeftToHim) {
    StacjaZaleznosci s;
    s.Wykonaj("hold 51");
    s.Wykonaj("advance 2000");
    s.ZadajPN("A", "3_p");
    const TJednostka& u51 = Jednostki[jz::j51];
    for (int i = 0; i < 30; ++i) {
        s.Wykonaj("advance 1000");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(u51, true)) << "thrown at " << i << " s";
    }
    EXPECT_EQ(s.out.str().find("[PN] przebieg 0 51-"), std::string::npos);
    EXPECT_EQ(Ile(s, "[PN] przebieg 0 czeka"), 1) << s.out.str();
    EXPECT_EQ(Ile(s, "[PN] przebieg 0 czeka na zwrotnicę 51-: jej przycisk trzyma dyżurny"), 1);
    s.Wykonaj("letgo 51");
    s.Wykonaj("advance 20000");
    EXPECT_TRUE(s.k.st.USRK.Wykryta(u51, false));
    EXPECT_TRUE(s.Zezwala("A/3"));
}

// A into track 3 set; the signaller holds A and the end button of track
// 1a for three seconds. The setting does not take a second route from a
// signal already clear, and says so once; nothing is said of A into 3
// itself, whose buttons are still held as it sets, nor while the setting
// is busy with it. Asked while it is busy with P into 3, B into 3 is not
// taken either, and the line names the route being set.
TEST(PnStacji, ARequestNotTakenSaysWhy) {
    StacjaZaleznosci s;
    s.ZadajPN("A", "3_p");
    s.Wykonaj("advance 20000");
    ASSERT_TRUE(s.Zezwala("A/3"));
    for (const char* l : {"hold A", "hold 1a_p", "advance 3000", "letgo 1a_p", "letgo A", "advance 2000"}) s.Wykonaj(l);
    EXPECT_EQ(Ile(s, "[PN] przebieg 3 nie przyjęty: od sygnału A nastawiony jest już przebieg 0"), 1) << s.out.str();
    EXPECT_EQ(Ile(s, "nie przyjęty"), 1);
    EXPECT_EQ(Ile(s, "[PN] przebieg 3 wybrano"), 0);
    EXPECT_TRUE(s.Zezwala("A/3"));

    StacjaZaleznosci z;
    z.ZadajPN("A", "1a_p", 500);
    for (const char* l : {"hold B", "hold 3_p", "advance 2000", "letgo 3_p", "letgo B", "advance 20000"}) z.Wykonaj(l);
    EXPECT_TRUE(z.Zezwala("A/1"));
    EXPECT_EQ(Ile(z, "[PN] przebieg 1 nie przyjęty: nastawiany jest przebieg 3"), 1) << z.out.str();
    EXPECT_EQ(Ile(z, "[PN] przebieg 1 wybrano"), 0);
}

}  // namespace
}  // namespace nemb
