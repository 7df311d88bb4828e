// The routes onwards a point at a route's end may lie, or go, for, tried on
// the built-in station through station-run:
//  - a point swings (or is taken as a flank lying for a route onwards)
//    only towards a route onwards that could be set now: nothing standing
//    on its way, nothing in use meeting it;
//  - the way it then leads into is proved: a vehicle coming onto it puts
//    the signal to stop;
//  - a swing never takes a route already set: a route set first stands, a
//    route asked for after the swing is refused;
//  - the automatic setting throws no point at a route's end for a route
//    that is not one onwards from it;
//  - a point at a route's end on its way back to where the route wants it
//    still opens the leg it lay for until it is there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

// A/4 clear with slip 22 as it lies (22a/26c plus, 22c/d plus, as both
// routes onwards trail it); a vehicle alone on one circuit beyond K;
// 22a/26c pulled for K/1 and K/3 onwards. It goes over while one of them
// has a free way and the way as the points beyond lie (26a/27c decides:
// plus K/1's, minus K/3's) is free too. (22c/d, which the overlap trails
// beyond the facing 22a/26c whichever way that lies, must lie in plus for
// A/4 to clear at all.) K/1
// runs 32 37 39 to the line's first section 40, with 33 30 38 fouling it;
// K/3 runs 32 30 28 to 41, with 33 37 38 29 fouling it. A keeps its aspect
// either way.
TEST(DrogiDalej, ASwingGoesOnlyTowardsAWayOnwardsNothingStandsOn) {
    struct Przypadek {
        int obwod;  // -1 none
        bool plus26;  // 26a/27c lies in plus
        bool przelozona;
        bool plus22cd = true;
    };
    const Przypadek przypadki[] = {
        {-1, true, true}, {-1, false, true},                      // nothing in the way
        {32, true, false}, {37, true, false}, {33, false, false},  // on or fouling both ways
        {39, false, true},                                        // K/1's only, the points lead to K/3's
        {39, true, false},                                        // ... and where they lead to it
        {28, true, true},                                         // K/3's only, the points lead to K/1's
        {28, false, false},                                       // ... and where they lead to it
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE("a vehicle on circuit " + std::to_string(p.obwod) + (p.plus26 ? ", 26a/27c plus" : ", 26a/27c minus") +
                     (p.plus22cd ? "" : ", 22c/d minus"));
        StacjaZaleznosci s;
        if (p.obwod >= 0) {
            ASSERT_TRUE(s.PojazdTylkoNa(p.obwod));
        }
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, p.plus22cd}, {jz::j26ab_27cd, p.plus26}});
        s.Nastaw("A/4");
        ASSERT_TRUE(s.Zezwala("A/4"));
        s.Poloz({{jz::j22ab_26cd, false}});
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false), p.przelozona);
        EXPECT_TRUE(s.Zezwala("A/4"));
    }
}

// The overrun: an engine on K/1's way (layout track 76, circuits 37
// and 39), A/4 clear. 22a/26c does not go over for the routes from K, nor
// 22c/d, which A/4's overlap trails, against it, and a train that runs past
// K at stop at 100 km/h derails alone at derailer Wk13, as the overlap led
// it, instead of running into the engine.
TEST(DrogiDalej, AnOverrunningTrainMeetsNoVehicleTheSwingWouldHaveLedItTo) {
    StacjaZaleznosci s;
    s.Wykonaj("train-on 3001 76 5 0 SM42,4,1");
    s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}});
    s.Nastaw("A/4");
    ASSERT_TRUE(s.Zezwala("A/4"));
    s.Poloz({{jz::j22ab_26cd, false}, {jz::j22cd, false}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], true));
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22cd], true));
    EXPECT_TRUE(s.Zezwala("A/4"));
    s.Wykonaj("safety-watch on");
    s.Wykonaj("train-on 1001 67 420 0 EU07,4,2,Wagon,4,0 100");
    s.Wykonaj("advance 60000");
    ASSERT_EQ(s.k.st.SRK1.Pociagi.size(), 2u);
    EXPECT_FALSE(s.k.st.SRK1.Pociagi[0].Wykolejony) << "the engine was not hit";
    EXPECT_TRUE(s.k.st.SRK1.Pociagi[1].Wykolejony) << "the overrun ended at Wk13";
}

// A/4 clear, 22a/26c swung for K/1 and K/3 onwards, 26a/27c lying in plus:
// the way beyond K leads, as the points lie, onto K/1's way. A vehicle put
// down there puts A to stop, as one where it fouls both does; one put down
// on K/3's way only, where the points do not lead, leaves A clear.
TEST(DrogiDalej, AVehicleComingOntoTheSwungWayPutsTheSignalToStop) {
    struct Przypadek {
        const char* pojazd;  // where, alone on its circuit
        bool zezwala;
    };
    const Przypadek przypadki[] = {
        {"train-on 99001 75 60 0 SM42,4,1", true},   // 28: K/3's way only
        {"train-on 99001 76 60 0 SM42,4,1", false},  // 39: K/1's way, where the points lead
        {"train-on 99001 48 30 0 SM42,4,1", false},  // 38: fouling both
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.pojazd);
        StacjaZaleznosci s;
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}, {jz::j26ab_27cd, true}});
        s.Nastaw("A/4");
        s.Poloz({{jz::j22ab_26cd, false}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false));
        ASSERT_TRUE(s.Zezwala("A/4"));
        s.Wykonaj(p.pojazd);
        s.Wykonaj("advance 1000");
        ASSERT_EQ(s.Zajete().size(), 1u);
        EXPECT_EQ(s.Zezwala("A/4"), p.zezwala);
    }
}

// W/1 clear (26a/27c in minus for its flank) and A/8 set; 26a/27c pressed
// to plus for P/1 onwards. Of the routes onwards that want it so, P/5 and
// P/7 meet A/8: the swing keeps the ways of P/1, P/2 and P/3 free, and A/8
// stands, A at 40. The other way round, the swing first and A/8 after, A/8
// is refused: P/5's and P/7's ways are kept free then.
TEST(DrogiDalej, ASwingNeverTakesARouteAlreadySet) {
    for (const bool najpierwA8 : {true, false}) {
        SCOPED_TRACE(najpierwA8 ? "A/8 set before the swing" : "A/8 asked for after the swing");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw("W/1");
        ASSERT_TRUE(s.Zezwala("W/1"));
        if (najpierwA8) {
            s.Nastaw("A/8");
            ASSERT_TRUE(s.Zezwala("A/8"));
        }
        s.Poloz({{jz::j26ab_27cd, true}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "swung towards P/1";
        EXPECT_TRUE(s.Zezwala("W/1"));
        if (!najpierwA8) s.Nastaw("A/8");
        EXPECT_EQ(s.Ustawiony("A/8"), najpierwA8);
        EXPECT_EQ(s.Zezwala("A/8"), najpierwA8);
        if (najpierwA8) {
            EXPECT_TRUE(s.k.st.SRK1.SygnalyL[0].Droga40) << "A at 40";
        }
    }
}

// 26a/27c in plus, leading from circuit 32 into W/1's overlap: it lies for
// P/1 onwards. With an engine on 32 (layout track 31) P/1 cannot be set,
// and the point cannot be thrown away either (its section is occupied): W/1
// is refused, its flank not given. Without the engine W/1 sets with the
// point lying for P/1.
TEST(DrogiDalej, AnEndFlankLyingForAWayOnwardsThatCannotBeSetIsNoFlank) {
    for (const bool pojazd : {true, false}) {
        SCOPED_TRACE(pojazd ? "an engine on 32" : "nothing there");
        StacjaZaleznosci s;
        if (pojazd) s.Wykonaj("train-on 3002 31 30 0 SM42,4,1");
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j26ab_27cd, true}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true));
        s.Start("W/1");
        EXPECT_EQ(s.Zezwala("W/1"), !pojazd);
    }
}

// W/1 clear, 23a/24 and 22a/26c in plus, so that beyond 26a/27c the points
// lie for P/2. 26a/27c swung to plus for P/2 opens legs into W/1's overlap
// through both records of slip 26: from track 2a past L and from slip 23
// over 24, and from slip 22. O/1, which meets P/2, is refused; so is C/1,
// whose overlap runs into slip 23: a train running past M goes on over 24
// into W/1's way. With 26a/27c left in minus C/1 sets beside W/1. And with
// A/4 clear, its overlap in slip 22, the swing itself is refused.
TEST(DrogiDalej, ASwingKeepsFreeTheWayOnwardsAndTheLegsItOpens) {
    struct Przypadek {
        const char* przed;  // set before the swing, "" none
        const char* potem;  // asked for after it
        bool przelozona, ustawiony;
    };
    const Przypadek przypadki[] = {
        {"", "C/1", true, false}, {"", "O/1", true, false}, {"", "C/1", false, true}, {"A/4", "", false, false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.przed) + " " + p.potem + (p.przelozona ? ", 26a/27c swung" : ", 26a/27c not swung"));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j23ab_24, true}, {jz::j22ab_26cd, true}});
        s.Nastaw("W/1");
        ASSERT_TRUE(s.Zezwala("W/1"));
        if (*p.przed) {
            s.Nastaw(p.przed);
            ASSERT_TRUE(s.Zezwala(p.przed));
        }
        if (p.przelozona || *p.przed) s.Poloz({{jz::j26ab_27cd, true}});
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true), p.przelozona);
        if (*p.potem) {
            s.Nastaw(p.potem);
            EXPECT_EQ(s.Ustawiony(p.potem), p.ustawiony);
        }
        EXPECT_TRUE(s.Zezwala("W/1"));
        if (*p.przed) {
            EXPECT_TRUE(s.Zezwala(p.przed));
        }
    }
}

// A/1 clear with 23c/d in plus and 23a/24 as it lies; 23a/24 thrown the
// other way for a route from M onwards: to minus only M/1 wants it, to plus
// only M/2. With W/1 locked, M/1's own table row forbids it, and M/2 needs
// 26a/27c in plus, which W/1's flank holds in minus: neither could be set,
// and the point stays. Without W/1 it goes over. (W/1 is set first: with
// A/1 clear and 23a/24 in plus, 27c/d, trailed next to A/1's overlap, no
// longer goes to minus for W/1's flank.)
TEST(DrogiDalej, ARouteOnwardsCountsOnlyAsItsOwnSettingAsks) {
    for (const bool doM1 : {true, false})
        for (const bool w1 : {true, false}) {
            SCOPED_TRACE(std::string(doM1 ? "to minus for M/1" : "to plus for M/2") + (w1 ? ", W/1 locked" : ""));
            StacjaZaleznosci s;
            if (w1) {
                s.ZamknijPrzejazd();
                s.Nastaw("W/1");
                ASSERT_TRUE(s.Zezwala("W/1"));
            }
            s.Poloz({{jz::j23cd, true}, {jz::j23ab_24, doM1}});
            s.Nastaw("A/1");
            ASSERT_TRUE(s.Zezwala("A/1"));
            s.Poloz({{jz::j23ab_24, !doM1}});
            EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], !doM1), !w1);
            EXPECT_TRUE(s.Zezwala("A/1"));
        }
}

// W/1 clear, 26a/27c in minus; of the routes from P onwards that want it
// in plus, P/2, P/3, P/5 and P/7 have an engine on their tracks 2a, 3, 4b
// and 6, and P/1's table row forbids it while the shunting route from E
// is set (its path follows P/1 and meets nothing of it). With Em set, the
// point stays in minus; without, it goes over for P/1.
TEST(DrogiDalej, ARouteOnwardsCountsOnlyWhileItsTableRowHolds) {
    for (const bool em : {true, false}) {
        SCOPED_TRACE(em ? "Em set" : "Em not set");
        StacjaZaleznosci s;
        for (const char* tor : {"65", "62", "69", "67"}) s.Wykonaj(std::string("train-on 99001 ") + tor + " 30 0 SM42,4,1");
        s.ZamknijPrzejazd();
        s.Nastaw("W/1");
        ASSERT_TRUE(s.Zezwala("W/1"));
        if (em) {
            s.Nastaw("Em/1");
            ASSERT_TRUE(s.Ustawiony("Em/1"));
        }
        s.Poloz({{jz::j26ab_27cd, true}});
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true), !em);
        EXPECT_TRUE(s.Zezwala("W/1"));
    }
}

// A/4 (into 4b) and C/1 (into 1a, to M) clear side by side. 23a/24 swung
// to plus at C/1's end keeps M/2's way onwards free, and goes over whether
// or not A/4's end was tried first. 22a/26c at A/4's end does not go over
// for the ways from K that want it in minus, either way round: they meet
// M/2's way once that is kept, and before that C/1's overlap runs in slip
// 23 onto the side by which a train running past M would come over 24 into
// K's way into track 2b, the way the points beyond would then lead.
TEST(DrogiDalej, ASwingLeadsIntoNoWayAnotherSwingKeepsFree) {
    const TPunktDrogi c1{jz::j23ab_24, true}, a4{jz::j22ab_26cd, false};
    for (const bool najpierwC1 : {true, false}) {
        SCOPED_TRACE(najpierwC1 ? "C/1's end first" : "A/4's end first");
        StacjaZaleznosci s;
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}, {jz::j23cd, true}, {jz::j23ab_24, false}});
        s.Nastaw("A/4");
        s.Nastaw("C/1");
        ASSERT_TRUE(s.Zezwala("A/4"));
        ASSERT_TRUE(s.Zezwala("C/1"));
        for (const TPunktDrogi& p : najpierwC1 ? std::vector<TPunktDrogi>{c1, a4} : std::vector<TPunktDrogi>{a4, c1}) {
            s.Poloz({p});
            EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus), p == c1)
                << Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa;
        }
        EXPECT_TRUE(s.Zezwala("A/4"));
        EXPECT_TRUE(s.Zezwala("C/1"));
    }
}

// The automatic setting sets A/4 (A at 80) with a train waiting at O on
// circuit 28, then is asked for O into track 4b, head-on against A/4. It
// throws what it may of that route, but not 22a/26c and 22c/d, which A/4's
// overlap holds as they lie: they would go over only for a route onwards
// from K, and nobody asked for one. Asked for K into track 2b (K/1)
// instead, it throws them for that route.
TEST(DrogiDalej, TheAutomaticSettingThrowsAPointAtARoutesEndOnlyForARouteOnwards) {
    for (const bool dalej : {false, true}) {
        SCOPED_TRACE(dalej ? "K into 2b" : "O into 4b");
        StacjaZaleznosci s;
        s.Wykonaj("train-on 777 75 18 1 EU07,4,2,Wagon,4,0 0");
        s.ZadajPN("A", "4b_p", 300);
        s.Wykonaj("advance 15000");
        ASSERT_TRUE(s.Zezwala("A/4"));
        const bool lezal = s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], true);
        s.ZadajPN(dalej ? "K" : "O", dalej ? "2b_p" : "4b_p", 300);
        s.Wykonaj("advance 15000");
        EXPECT_TRUE(s.Zezwala("A/4"));
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], true), dalej ? false : lezal);
    }
}

// 26a/27c in plus, leading from circuit 32 into W/1's overlap, and C/2
// clear: its overlap ends on 24 (circuit 33). A train from track 2a that
// runs past L comes over 24 and through slip 26 into W/1's overlap whichever
// way 22a/26c lies, so W/1 is refused both ways, though with 22a/26c in
// minus the point lies for P/5 onwards. With 26a/27c thrown back to minus
// first W/1 sets, and C/2 stands either way. The points are laid before C/2
// is set: once it is clear, 26c/d, trailed next to its overlap, no longer
// goes to minus under it.
TEST(DrogiDalej, AnEndFlankLyingIntoTheWayIsJudgedAlongItsLegWhateverThePointsBeyond) {
    for (const bool plus26 : {true, false})
        for (const bool doP5 : {false, true}) {
            SCOPED_TRACE(std::string(doP5 ? "22a/26c in minus" : "22a/26c in plus") +
                         (plus26 ? ", 26a/27c in plus" : ", 26a/27c in minus"));
            StacjaZaleznosci s;
            s.ZamknijPrzejazd();
            s.Poloz({{jz::j26ab_27cd, plus26}, {jz::j22ab_26cd, !doP5}});
            s.Nastaw("C/2");
            ASSERT_TRUE(s.Zezwala("C/2"));
            ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], plus26));
            ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], !doP5));
            s.Start("W/1");
            EXPECT_EQ(s.Zezwala("W/1"), !plus26);
            EXPECT_TRUE(s.Zezwala("C/2"));
        }
}

// W/1's flank point 26a/27c given up to O/1 with 22a/26c in minus: the
// leg from circuit 32 leads on into 27, the way of P/5 and P/7. A vehicle
// standing alone on 27 keeps W/1 at stop; without it W/1 sets. O/1 stands
// either way.
TEST(DrogiDalej, AFlankPointGivenUpIsNotLeftOpenTowardsAStandingVehicle) {
    for (const bool pojazd : {true, false}) {
        SCOPED_TRACE(pojazd ? "a vehicle on 27" : "nothing there");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j22ab_26cd, false}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false));
        if (pojazd) {
            ASSERT_TRUE(s.PojazdTylkoNa(27));
        }
        s.Nastaw("O/1");
        ASSERT_TRUE(s.Zezwala("O/1"));
        s.Nastaw("W/1");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "held plus by O/1";
        EXPECT_EQ(s.Zezwala("W/1"), !pojazd);
        EXPECT_TRUE(s.Zezwala("O/1"));
    }
}

// W/1's flank point 26a/27c given up to O/1, which wants 27c/d plus and so
// holds 26a/b plus: O/1 does not run over slip 26, and the leg from circuit
// 32 into W/1's overlap lies open towards 33 and 27, where C/2's and A/6's
// overlaps end. Whichever comes first stands and the other is refused:
// W/1 while such a route is in use, such a route while W/1 stands with the
// leg open. No route set is taken. O/1 released and 26a/27c thrown back
// away from W/1's path, the way is free again. (With A/6 in use O/1 is
// refused itself.)
TEST(DrogiDalej, AFlankPointGivenUpLeavesItsLegOpenToNoRoute) {
    const std::pair<const char*, bool> przypadki[] = {{"C/2", true}, {"C/2", false}, {"A/6", false}};
    for (const auto& [dalej, najpierw] : przypadki) {
        SCOPED_TRACE(std::string(dalej) + (najpierw ? " set before W/1" : " asked for after W/1"));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        if (najpierw) {
            s.Nastaw(dalej);
            ASSERT_TRUE(s.Zezwala(dalej));
        }
        s.Nastaw("O/1");
        ASSERT_TRUE(s.Zezwala("O/1"));
        s.Nastaw("W/1");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "held plus by O/1";
        EXPECT_EQ(s.Ustawiony("W/1"), !najpierw);
        if (!najpierw) {
            ASSERT_TRUE(s.Zezwala("W/1"));
            s.Nastaw(dalej);
        }
        EXPECT_EQ(s.Ustawiony(dalej), najpierw);
        EXPECT_TRUE(s.Zezwala(najpierw ? dalej : "W/1"));
        EXPECT_TRUE(s.Zezwala("O/1"));
        if (najpierw) continue;
        for (const char* l : {"pull zo 1000", "advance 5000"}) s.Wykonaj(l);
        ASSERT_FALSE(s.Ustawiony("O/1"));
        s.Nastaw(dalej);
        EXPECT_FALSE(s.Ustawiony(dalej)) << "the leg still open";
        s.Poloz({{jz::j26ab_27cd, false}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "thrown back";
        s.Nastaw(dalej);
        EXPECT_TRUE(s.Zezwala(dalej));
        EXPECT_TRUE(s.Zezwala("W/1"));
    }
}

// The leg W/1's given-up flank point leaves open is guarded for as long as
// W/1 is locked, not only while its signal shows proceed: with 1002 running
// in at 100 km/h, C/2 (its overlap over 24) and A/2 (over 24 too) are asked
// for every 0.7 s and never set while W/1 is locked or its overlap kept;
// once 1002 has stood on track 2b they set. And a vehicle coming onto the
// leg (an engine put on slip 26's section, circuit 32, rolling towards the
// slip at 15 km/h) puts W to stop at once, before 1002 reaches W: nothing
// then runs into anything. Put there before W is pressed, the engine keeps
// W at stop.
TEST(DrogiDalej, TheLegAGivenUpFlankPointLeavesOpenIsGuardedUntilTheRouteIsDone) {
    for (const char* dalej : {"C/2", "A/2"}) {
        SCOPED_TRACE(dalej);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw("O/1");
        s.Nastaw("W/1");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "given up to O/1";
        ASSERT_TRUE(s.Zezwala("W/1"));
        const std::string start = dalej[0] == 'C' ? "C" : "A";
        s.Poloz(s.Opis(dalej).Galezie.front().Punkty);
        s.Wykonaj("train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100");
        const TPrzebiegPociagowy& w = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::W];
        bool wjechal = false;
        for (int i = 0; i < 400 && !s.Ustawiony(dalej); ++i) {
            s.Wykonaj("press " + start + " 300");
            s.Wykonaj("advance 700");
            wjechal = wjechal || w.Wykorzystany;
            const bool chroniona = w.Zamkniety || s.k.st.USRK.ZakladkaZachowana(s.Droga("W/1"));
            if (chroniona) {
                ASSERT_FALSE(s.Ustawiony(dalej)) << "set at step " << i << " with W/1 still guarding its leg";
            }
        }
        EXPECT_TRUE(wjechal);
        EXPECT_TRUE(s.Ustawiony(dalej)) << "set once 1002 has stood";
        EXPECT_FALSE(s.Wykolejenie());
    }
    for (const bool najpierw : {false, true}) {
        SCOPED_TRACE(najpierw ? "the engine there before W is pressed" : "the engine coming after W cleared");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j22ab_26cd, false}});
        s.Nastaw("O/1");
        const auto silnik = [&] {
            s.Wykonaj("train-on 3001 34 5 0 SM42,4,1 15");
            s.Wykonaj("advance 200");
        };
        if (najpierw) silnik();
        s.Nastaw("W/1");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "given up to O/1";
        EXPECT_EQ(s.Zezwala("W/1"), !najpierw);
        s.Wykonaj("train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100");
        if (!najpierw) {
            silnik();
            EXPECT_FALSE(s.Zezwala("W/1")) << "at stop as the engine came onto the leg";
        }
        s.Wykonaj("safety-watch on");
        s.Wykonaj("advance 90000");
        EXPECT_FALSE(s.Wykolejenie());
        EXPECT_EQ(s.k.Straznik->Suma(), 0);
    }
}

// A/4 clear, 22a/26c swung to minus for K/3 and pressed back to plus while
// still on its way: its members go over one after another, so thrown back
// halfway slip 22 would return while slip 26 still went on, and the way
// beyond K would lie neither way under A's proceed aspect. The unit goes on
// to minus first; A stands throughout, and the watch sees nothing amiss.
TEST(DrogiDalej, APointOnItsWayOverAtARoutesEndIsNotThrownBackHalfway) {
    StacjaZaleznosci s;
    s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}, {jz::j26ab_27cd, false}});
    s.Nastaw("A/4");
    ASSERT_TRUE(s.Zezwala("A/4"));
    s.Wykonaj("safety-watch on");
    s.Wykonaj("pull 22ab_26cd 1500");
    s.Wykonaj("advance 300");
    const TJednostka& u = Jednostki[jz::j22ab_26cd];
    ASSERT_FALSE(s.k.st.USRK.Wykryta(u, true) || s.k.st.USRK.Wykryta(u, false)) << "on its way";
    EXPECT_TRUE(s.k.st.USRK.JednostkaTrzymana(jz::j22ab_26cd, true));
    s.Wykonaj("press 22ab_26cd 1500");
    s.Wykonaj("advance 15000");
    EXPECT_TRUE(s.k.st.USRK.Wykryta(u, false)) << "over to minus, every member";
    EXPECT_TRUE(s.Zezwala("A/4"));
    EXPECT_EQ(s.k.Straznik->Suma(), 0);
}

// A/4 clear, 26a/27c in minus, 22a/26c swung to minus for K/3: the way
// beyond K runs over 26a/27c as it lies into track 1b. While A shows proceed
// over it, 26a/27c goes over only as a point at the end would: towards
// another route onwards, K/1, that could be set now, whose way it then
// leads into. With an engine on K/1's way (circuit 39) it stays where it
// lies; before the swing it goes over whatever stands there.
TEST(DrogiDalej, APointBeyondASwungPointStaysAsItLies) {
    struct Przypadek {
        bool przelozona;  // 22a/26c swung
        bool pojazd;      // an engine on K/1's way
        bool poszla;      // 26a/27c went over to plus
    };
    for (const Przypadek& p : {Przypadek{true, true, false}, Przypadek{true, false, true}, Przypadek{false, true, true}}) {
        SCOPED_TRACE(std::string(p.przelozona ? "22a/26c swung" : "22a/26c as A/4 wants it") +
                     (p.pojazd ? ", an engine on 39" : ""));
        StacjaZaleznosci s;
        if (p.pojazd) {
            ASSERT_TRUE(s.PojazdTylkoNa(39));
        }
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}, {jz::j26ab_27cd, false}});
        s.Nastaw("A/4");
        ASSERT_TRUE(s.Zezwala("A/4"));
        if (p.przelozona) {
            s.Poloz({{jz::j22ab_26cd, false}});
            ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false));
        }
        s.Poloz({{jz::j26ab_27cd, true}});
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true), p.poszla);
        EXPECT_TRUE(s.Zezwala("A/4"));
    }
}

// W/1's flank point 26a/27c given up to O/1, and O/1 released: the point may
// go back away from W/1's path whenever no train could reach it before it
// is over. 1002 at 100 km/h 400 m short of W, which could no longer stop
// there, has the whole route to run first: the point goes back, as with no
// train. A train on track 2a at 100 km/h a few seconds short of slip 26
// (past L at stop) could be on it meanwhile: it stays in plus.
TEST(DrogiDalej, AGivenUpEndFlankPointGoesBackWhenNoTrainCouldReachItMeanwhile) {
    struct Przypadek {
        const char* pociag;
        bool zostaje;
    };
    const Przypadek przypadki[] = {
        {"", false},
        {"train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100", false},
        {"train-on 3001 63 565 0 EU07,4,2,Wagon,4,0 100", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(*p.pociag ? p.pociag : "no train");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw("O/1");
        s.Nastaw("W/1");
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "given up to O/1";
        ASSERT_TRUE(s.Zezwala("W/1"));
        for (const char* l : {"pull zo 1000", "advance 5000"}) s.Wykonaj(l);
        ASSERT_FALSE(s.Ustawiony("O/1"));
        if (*p.pociag) {
            s.Wykonaj(p.pociag);
            s.Wykonaj("advance 300");
        }
        s.Wykonaj("pull 26ab_27cd 1500");
        if (!p.zostaje) {
            EXPECT_TRUE(s.Zezwala("W/1")) << "going back, nothing on the side it leaves";
        }
        s.Wykonaj("advance 4000");
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true), p.zostaje);
        // Refused, the line gives the reason: W/1 wants it so, the train comes.
        const bool linia = s.out.str().find("zwrotnica 26ab/27cd- nie przestawiona: wraca do położenia przebiegu 36, lecz "
                                            "pociąg zdążyłby na nią wjechać, nim się przestawi") != std::string::npos;
        EXPECT_EQ(linia, p.zostaje) << s.out.str().substr(s.out.str().size() - std::min<std::size_t>(s.out.str().size(), 3000));
    }
}

// W/1 clear, 23a/24 and 22a/26c in plus, 26a/27c swung to plus for P/2: the
// leg from slip 23 over 24 into W/1's overlap is open, and C/3, whose
// overlap runs into slip 23, is refused. P/2 set over W/1's end holds only
// what its own locking holds: its way over 32 and 33, not slip 23 (35),
// which stays W/1's leg, so C/3 is refused all the same. With 26a/27c left
// in minus C/3 sets beside W/1.
TEST(DrogiDalej, ARouteOnwardsSetOverTheEndTakesOverOnlyWhatItsOwnLockingHolds) {
    struct Przypadek {
        bool przelozona, p2, ustawiona;
    };
    for (const Przypadek& p : {Przypadek{true, false, false}, Przypadek{true, true, false}, Przypadek{false, false, true}}) {
        SCOPED_TRACE(std::string(p.przelozona ? "26a/27c swung" : "26a/27c in minus") + (p.p2 ? ", P/2 set" : ""));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j23ab_24, true}, {jz::j22ab_26cd, true}});
        s.Nastaw("W/1");
        ASSERT_TRUE(s.Zezwala("W/1"));
        if (p.przelozona) {
            s.Poloz({{jz::j26ab_27cd, true}});
            ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "swung for P/2";
        }
        if (p.p2) {
            s.Nastaw("P/2");
            ASSERT_TRUE(s.Zezwala("P/2"));
        }
        s.Nastaw("C/3");
        EXPECT_EQ(s.Ustawiony("C/3"), p.ustawiona);
        EXPECT_TRUE(s.Zezwala("W/1"));
    }
}

// A/1 clear, its overlap into slip 23 over 23a/24 as it lies (minus).
// A train running past M goes on over 23a and trails 23c, which must lie
// for it in plus whichever way 23a/24 lies: A/1 stands only with 23c/d in
// plus, 23c/d does not go over to minus, and 23a/24 does swing to plus for
// M/2, after which 23c/d stays in plus.
TEST(DrogiDalej, TheWayBeyondARoutesEndTrailsOnlyPointsLyingForIt) {
    struct Przypadek {
        bool plus23cd;    // as 23c/d lies when A/1 is set
        bool przeloz;     // 23a/24 swung to plus first
        bool przelozona;  // ... and it went over
        bool plus23cdPotem;  // 23c/d thrown the other way: where it lies then
    };
    const Przypadek przypadki[] = {
        {true, false, false, true},  // not thrown against the overlap
        {true, true, true, true},    // nor against the way beyond the swing
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.plus23cd ? "23c/d in plus" : "23c/d in minus") + (p.przeloz ? ", 23a/24 swung" : ""));
        StacjaZaleznosci s;
        s.Poloz({{jz::j23ab_24, false}, {jz::j23cd, p.plus23cd}});
        s.Nastaw("A/1");
        ASSERT_TRUE(s.Zezwala("A/1"));
        if (p.przeloz) {
            s.Poloz({{jz::j23ab_24, true}});
            EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], true), p.przelozona);
        }
        s.Poloz({{jz::j23cd, !p.plus23cd}});
        EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23cd], p.plus23cdPotem));
        EXPECT_TRUE(s.Zezwala("A/1"));
    }
}

// W/1's flank point 26a/27c held in plus by a route in use, leaving the leg
// from slip 26 open towards 24 and slip 23 (circuit 35). The route holding
// the point is M/2 (1a into 1b over slip 23 and 27c): a vehicle standing on
// M/2's own track in circuit 35 runs on M/2's locked points, away from the
// leg, and W/1 sets; one standing on 35's track between slip 23 and 24
// (layout track 30, off M/2's way, 35 alone occupied) could run over 24 and
// slip 26 into W/1's way, and W/1 waits, as it does with 26a/27c laid so by
// hand. The route is P/2, onwards from W/1's end over the leg: a train
// running past P would follow its train, and W/1 waits until it is clear.
TEST(DrogiDalej, AVehicleOnTheLegOfAGivenUpPointCountsUnlessItStandsOnTheWayOfTheRouteThatTookIt) {
    struct Przypadek {
        const char* trzyma;  // "" none: the points laid by hand
        int tor;             // the vehicle's layout track, -1: on the holding route's own track in circuit 35
        int obwod;           // the circuit it occupies alone, -1 any
        bool ustawiona;
    };
    const Przypadek przypadki[] = {
        {"M/2", -1, 35, true}, {"M/2", 30, 35, false}, {"", 30, 35, false}, {"P/2", -1, 33, false}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(*p.trzyma ? p.trzyma : "by hand") + " track " + std::to_string(p.tor));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        if (*p.trzyma) {
            s.Nastaw(p.trzyma);
            ASSERT_TRUE(s.Zezwala(p.trzyma));
        } else {
            s.Poloz(s.Opis("M/2").Galezie.front().Punkty);
        }
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true));
        if (p.tor >= 0) {
            s.Wykonaj("train-on 99901 " + std::to_string(p.tor) + " 4.9 0 SM42,4,1 0");
            s.Wykonaj("advance 500");
            ASSERT_EQ(s.Zajete(), std::set<int>{p.obwod});
        } else if (std::string(p.trzyma) == "M/2") {
            // A track of M/2's own way in circuit 35.
            int tor = -1;
            for (const TKrokDrogi& k : s.Opis("M/2").Galezie.front().Kroki)
                if (k.Rodzaj == OsNaTorze && s.k.st.SRK1.Tory[k.Element].Obwod == 35) tor = k.Element;
            ASSERT_GE(tor, 0);
            s.Wykonaj("train-on 99901 " + std::to_string(tor) + " 2 0 SM42,4,1 0");
            s.Wykonaj("advance 500");
            ASSERT_EQ(s.Zajete(), std::set<int>{35});
        } else {
            ASSERT_TRUE(s.PojazdTylkoNa(p.obwod));
        }
        if (*p.trzyma) {
            ASSERT_TRUE(s.WUzyciu(p.trzyma)) << "locked, its train in it";
        }
        s.Start("W/1");
        EXPECT_EQ(s.Zezwala("W/1"), p.ustawiona);
    }
}

// Routes onwards still follow the routes they go on from, set in either
// order with nothing on the way onwards: A into 4b and K on into 2b, W into
// 2b and P on into 1a. A train is signalled through both: it passes the two
// signals at proceed and comes to the second route's end track, with
// nothing amiss.
TEST(DrogiDalej, ATrainIsSignalledThroughARouteAndOneOnwardsSetInEitherOrder) {
    struct Przypadek {
        const char* pierwsza;
        const char* druga;
        const char* pociag;
        int koniec;  // the second route's end track
    };
    const Przypadek przypadki[] = {
        {"A/4", "K/1", "train-on 1001 87 30 1 EU07,4,2,Wagon,4,0 60", 39},
        {"W/1", "P/1", "train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 60", 15},
    };
    for (const Przypadek& p : przypadki)
        for (const bool odwrotnie : {false, true}) {
            SCOPED_TRACE(std::string(p.pierwsza) + (odwrotnie ? " after " : " before ") + p.druga);
            StacjaZaleznosci s;
            s.ZamknijPrzejazd();
            if (odwrotnie) s.Nastaw(p.druga);
            s.Nastaw(p.pierwsza);
            if (!odwrotnie) s.Nastaw(p.druga);
            ASSERT_TRUE(s.Zezwala(p.pierwsza));
            ASSERT_TRUE(s.Zezwala(p.druga));
            s.Wykonaj("safety-watch on");
            s.Wykonaj(p.pociag);
            for (int i = 0; i < 600 && s.k.st.SRK1.ItWolny(p.koniec); ++i) s.Wykonaj("advance 1000");
            EXPECT_FALSE(s.k.st.SRK1.ItWolny(p.koniec)) << "the train came to the end track";
            EXPECT_FALSE(s.Wykolejenie());
            EXPECT_EQ(s.k.Straznik->Suma(), 0);
        }
}

// W/1 clear with its end flank 26a/27c swung to plus for P/1 (not set): the
// leg from track 2a over 24 (circuit 33) leads into W/1's end. 1001 runs
// past L at stop at 100 km/h towards it. Pulled back to minus, W/1's own
// flank position, just before the train comes to circuit 33, the unit is
// still on its way when the train is there: the leg counts as open until
// the unit lies away, and W drops as it does when the unit stays in plus.
TEST(DrogiDalej, APointGoingBackAtTheEndOpensItsLegUntilItIsThere) {
    for (const bool wraca : {true, false}) {
        SCOPED_TRACE(wraca ? "pulled back" : "left in plus");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw("W/1");
        s.Poloz({{jz::j26ab_27cd, true}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true));
        ASSERT_TRUE(s.Zezwala("W/1"));
        s.Wykonaj("train-on 1001 63 400 0 EU07,4,2,Wagon,4,0 100");
        s.Wykonaj("advance 7000");
        if (wraca) s.Wykonaj("pull 26ab_27cd 1500");
        constexpr int Obwod24 = 33;
        for (int i = 0; i < 1000 && s.k.st.SRK1.ItWolny(Obwod24); ++i) s.Wykonaj("advance 10");
        ASSERT_FALSE(s.k.st.SRK1.ItWolny(Obwod24)) << "the train came onto the leg";
        if (wraca) {
            ASSERT_FALSE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "still on its way";
        }
        s.Wykonaj("advance 300");
        EXPECT_FALSE(s.Zezwala("W/1"));
    }
}

}  // namespace
}  // namespace nemb
