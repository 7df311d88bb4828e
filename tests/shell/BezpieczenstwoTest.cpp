// What the interlocking must never let happen, tried on the built-in station
// through station-run, one rule at a time, each in a situation where that
// rule alone stands between the movement and harm:
//  - routes whose paths meet refuse each other;
//  - a signal does not clear into a vehicle standing on its path or fouling
//    it, though the route's table row would let it;
//  - points held by a set or locked route do not move;
//  - beyond facing points a shunting row leaves open, the points the
//    movement trails lie for it;
//  - a flank point lies away from the path and stays there, the row's own
//    flank conditions taking the place of a derived one, and a flank point
//    is given up only to a route set that needs it the other way, and stays
//    given up across a save and load;
//  - the points of the overlap lie for the route and stay once a train
//    runs in, until it has had time to stop (their life beyond that is
//    ZakladkiTest's);
//  - a shunting route does not go into its end circuit occupied over points;
//  - a route is not released by hand in front of an approaching train or
//    under a train inside it;
// and an hour of random operation beside the automatic signaller under the
// safety watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "StationRun.h"
#include "interlocking/Grupy.h"
#include "interlocking/Warunki.h"

namespace nemb {
namespace {

std::string Nazwa(const TPunktDrogi& p) {
    return std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) + (p.Plus ? "+" : "-");
}

using Stacja = StacjaZaleznosci;

// The route's other points laid, point p the other way keeps it from
// setting; laid as p, the route sets and clears, and p, thrown back, stays.
void PunktTrzymanyPrzezDroge(Stacja& s, const std::string& droga, TPunktDrogi p, const char* dlaczego) {
    const TPunktDrogi odwrotnie{p.Jednostka, !p.Plus};
    s.Poloz({odwrotnie});
    s.Start(droga);
    EXPECT_FALSE(s.Ustawiony(droga)) << dlaczego;
    s.Poloz({p});
    s.Start(droga);
    ASSERT_TRUE(s.Ustawiony(droga));
    EXPECT_TRUE(s.Zezwala(droga));
    const float bylo = s.Polozenie(p.Jednostka);
    s.Poloz({odwrotnie});
    EXPECT_EQ(s.Polozenie(p.Jednostka), bylo);
    EXPECT_TRUE(s.Zezwala(droga));
}

// The first route stands; then the second, whose path meets it, is asked
// for and does not set. Alone, the second one sets.
// (The head-on pairs with W/1 on track 2b are left to the pair test of the
// interlocking: W needs the crossing's barriers down, which takes the
// keeper.)
TEST(Bezpieczenstwo, RoutesWhosePathsMeetAreRefused) {
    struct Para {
        const char* pierwsza;
        const char* druga;
        const char* co;
    };
    const Para pary[] = {
        {"A/1", "O/1", "head-on into track 1"},
        {"A/3", "P/3", "head-on into track 3"},
        {"A/5", "O/4", "head-on into track 4"},
        {"O/4", "A/4", "head-on into track 4"},
        {"A/6", "P/6", "head-on into track 6"},
        {"G/2", "F/2", "two departures onto one line"},
        {"A/1", "Tm2/2", "a shunting route over a set train route"},
        {"O/5", "A/5", "A/5's overlap over slip 22 runs onto O/5's path"},
        {"A/5", "O/5", "A/5's overlap over slip 22 runs onto O/5's path"},
        {"A/6", "P/4", "each one's overlap, slip 22 and slip 9, on the other's path"},
        {"O/4", "A/8", "A/8's overlap over slip 9 runs onto O/4's path"},
        {"P/1", "A/4", "P/1's row lets A stand, A/4's row does not let P"},
    };
    for (const Para& p : pary) {
        SCOPED_TRACE(std::string(p.pierwsza) + " then " + p.druga + ": " + p.co);
        {
            Stacja s;
            s.Nastaw(p.druga);
            EXPECT_TRUE(s.WUzyciu(p.druga)) << "alone it sets";
        }
        Stacja s;
        s.Nastaw(p.pierwsza);
        ASSERT_TRUE(s.WUzyciu(p.pierwsza));
        EXPECT_TRUE(s.Zezwala(p.pierwsza));
        // Its points may not all lie for it, and the group may then set
        // another alternative of its own.
        s.Nastaw(p.druga);
        EXPECT_FALSE(s.WUzyciu(p.druga));
        EXPECT_TRUE(s.Zezwala(p.pierwsza));
    }
}

// A signal stays at stop while a vehicle occupies a circuit its path walks
// or one fouling it, with every other circuit free and its own table row
// satisfied: C/1 with circuit 8 beside its path (switch 5's other leg,
// 2.5 to 3 m from it), A/9 with the track it ends on, 13, and L/2 with 37,
// the other leg of switch 30, where a train at R stands with its tail.
TEST(Bezpieczenstwo, NoProceedIntoAVehicleOnThePathOrFoulingIt) {
    struct Przypadek {
        const char* droga;
        int obwod;
    };
    for (const Przypadek& p : {Przypadek{"C/1", 8}, Przypadek{"A/9", 13}, Przypadek{"L/2", 37}}) {
        SCOPED_TRACE(std::string(p.droga) + " with a vehicle on " + std::to_string(p.obwod));
        Stacja s;
        ASSERT_TRUE(s.PojazdTylkoNa(p.obwod));
        s.Nastaw(p.droga);
        EXPECT_TRUE(s.WierszPozwala(p.droga)) << "the row alone would let it clear";
        s.NaStojDopokiStoiPojazd(p.droga, 10);
    }
}

// The review's script: a locomotive stands on switch 5 within the clearance
// of route C, another runs in from line Z towards C. C stays at stop until
// the first is gone, and no train meets another.
TEST(Bezpieczenstwo, RouteCStaysAtStopWhileAVehicleFoulsItsPoints) {
    Stacja s;
    for (const char* l : {"fault-level 0", "seed 1", "start 7 00:05", "speed 1", "advance 500", "pull pn_w 500",
                          "train-on 99001 11 2 1 SM42,4,1", "advance 1000"})
        s.Wykonaj(l);
    ASSERT_EQ(s.Zajete(), std::set<int>{8});
    s.Poloz({{jz::j4_5, true}, {jz::j6_7, true}, {jz::j51, true}, {jz::j23cd, false}});
    s.Start("C/1");
    EXPECT_TRUE(s.WierszPozwala("C/1"));
    s.Wykonaj("train-on 99002 151 41 1 SM42,4,1");
    s.NaStojDopokiStoiPojazd("C/1", 90);
}

// A point on the path of a set or locked route does not move when its
// button is worked: 51 under F/2, 1/2 under the shunting route Tm2/2.
TEST(Bezpieczenstwo, PointsUnderARouteDoNotMove) {
    struct Przypadek {
        const char* droga;
        int jednostka;
        bool plus;  // the button moved: pressed towards plus, pulled towards minus
    };
    const Przypadek przypadki[] = {
        {"F/2", jz::j51, false},
        {"Tm2/2", jz::j1_2, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        Stacja s;
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Ustawiony(p.droga));
        const float bylo = s.Polozenie(p.jednostka);
        s.Poloz({{p.jednostka, p.plus}});
        s.Wykonaj("advance 2000");
        EXPECT_EQ(s.Polozenie(p.jednostka), bylo);
        EXPECT_TRUE(s.Ustawiony(p.droga));
        EXPECT_TRUE(s.Zezwala(p.droga));
    }
}

// Beyond facing points its row leaves open, a shunting movement goes
// whichever way they lie, and the points it then trails must lie for it. A
// train stands at the signal, as a timetabled train does when it takes the
// shunting aspect: with the trailed point the other way the route does not
// set and nothing moves; turned for it, the route sets and the train runs
// through without cutting a point open.
//  - J8m: 25/Wk12 and 28a/30 lie for the way to R, which trails 28c/28d;
//  - Mm: 23a/24 and 27a/29c lie for the way over 30, which trails 27c.
TEST(Bezpieczenstwo, TrailedPointsBeyondAForkLieForTheWayTheMovementGoes) {
    struct Przypadek {
        const char* droga;
        std::vector<TPunktDrogi> rozgalezienia;  // the row's and the forks' points, and the way's flank
        TPunktDrogi wlecz;                       // the trailed point, as the way needs it
        int tor;                                 // where the train stands, and how far along
        int metry;
    };
    const Przypadek przypadki[] = {
        {"J8m/1",
         {{jz::j21_wk11, true}, {jz::j25_wk12, true}, {jz::j28ab_30, false}, {jz::j22ab_26cd, false},
          {jz::j26ab_27cd, false}},
         {jz::j28cd, false}, 72, 340},
        {"Mm/1", {{jz::j23cd, true}, {jz::j23ab_24, true}, {jz::j27ab_29cd, true}}, {jz::j26ab_27cd, true}, 60, 490},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        Stacja s;
        s.Wykonaj("train-on 99001 " + std::to_string(p.tor) + " " + std::to_string(p.metry) + " 0 SM42,4,1");
        std::vector<TPunktDrogi> punkty = p.rozgalezienia;
        punkty.push_back({p.wlecz.Jednostka, !p.wlecz.Plus});
        s.Poloz(punkty);
        s.Start(p.droga);
        EXPECT_FALSE(s.Ustawiony(p.droga)) << Nazwa(p.wlecz) << " lies the other way";
        EXPECT_FALSE(s.Zezwala(p.droga));
        s.Poloz({p.wlecz});
        s.Start(p.droga);
        EXPECT_TRUE(s.Ustawiony(p.droga));
        s.Wykonaj("advance 60000");
        EXPECT_FALSE(s.Rozprucie());
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// A train at O on the shunting route Om towards track 2 through switch 30,
// while a locomotive stands on switch 30's other leg, circuit 37: Om stays
// at stop while 37 is occupied, though its row and its flank (28a/30 and
// 8/9 turned away, laid before the locomotive came) let it, and sets and
// clears once 37 is free.
TEST(Bezpieczenstwo, AShuntingMovementIsNotLetIntoTheTailOfATrain) {
    Stacja s;
    const std::vector<TPunktDrogi> punkty{{jz::j27ab_29cd, true}, {jz::j26ab_27cd, false}, {jz::j22ab_26cd, true},
                                          {jz::j23ab_24, true},   {jz::j28ab_30, false},   {jz::j8_9cd, false}};
    s.Poloz(punkty);
    ASSERT_TRUE(s.PojazdTylkoNa(37));
    s.Wykonaj("train-on 99002 75 20 1 SM42,4,1");
    s.Wykonaj("advance 1000");
    for (const TPunktDrogi& p : punkty)
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus)) << Nazwa(p);
    s.Start("Om/1");
    EXPECT_TRUE(s.WierszPozwala("Om/1"));
    s.NaStojDopokiStoiPojazd("Om/1", 30);
}

// Route A over track 1, every other point at rest (plus): its row guards
// both ends of the track, the leg through 3/101 by "3_wk1- or 11_wk2+" and
// the one through 23c/d, beyond its end signal, against O and P locked. No
// point of the layout's is asked for besides, so it sets or not as that
// condition says.
TEST(Bezpieczenstwo, RouteAOverTrack1TakesTheFlankItsRowGives) {
    struct Przypadek {
        bool p3, p11, ustawia;
    };
    for (const Przypadek p : {Przypadek{false, false, true}, Przypadek{false, true, true}, Przypadek{true, true, true},
                              Przypadek{true, false, false}}) {
        SCOPED_TRACE(std::string("3_wk1") + (p.p3 ? "+" : "-") + " 11_wk2" + (p.p11 ? "+" : "-"));
        Stacja s;
        const TGalazDrogi& g = s.Opis("A/1").Galezie.front();
        ASSERT_TRUE(g.Boczne.empty()) << Nazwa(g.Boczne.front());
        s.Poloz(g.Punkty);
        s.Poloz({{jz::j3_wk1, p.p3}, {jz::j11_wk2, p.p11}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23cd], true));
        s.Start("A/1");
        EXPECT_EQ(s.Ustawiony("A/1"), p.ustawia);
        EXPECT_EQ(s.Zezwala("A/1"), p.ustawia);
    }
}

// J6/1 towards R with 23a/24 lying minus, into its path, and no route set
// that needs it so: the flank point is required, J6 stays at stop. Turned
// away, J6/1 sets and clears.
TEST(Bezpieczenstwo, AFlankPointNoRouteNeedsTowardsThePathIsRequired) {
    Stacja s;
    for (const char* l : {"pull 22ab_26cd 1500", "pull 22cd 1500", "press 26ab_27cd 1500", "press 28ab_30 1500",
                          "pull 23ab_24 1500", "advance 8000", "press J6 1000", "advance 3000"})
        s.Wykonaj(l);
    EXPECT_TRUE(s.WierszPozwala("J6/1")) << "its row alone would let it clear";
    EXPECT_FALSE(s.Ustawiony("J6/1"));
    EXPECT_FALSE(s.Zezwala("J6/1"));
    s.Poloz({{jz::j23ab_24, true}});
    s.Start("J6/1");
    EXPECT_TRUE(s.Zezwala("J6/1"));
}

// J8/1 out towards R over 28a/30 minus is guarded against track 1b by
// 26ab/27cd in minus, a leg its row leaves open. O/1 in from 1b over
// 26ab/27cd plus is no conflict of it. With O/1 set first, J8/1 gives that
// point up to it and sets, the point held for O/1; set the other way round,
// J8/1 holds 26ab/27cd minus and O/1 waits until J8/1 is released.
TEST(Bezpieczenstwo, AFlankPointIsGivenUpOnlyToARouteSetThatNeedsItTheOtherWay) {
    {
        Stacja s;
        ASSERT_EQ(s.Opis("J8/1").Galezie.front().Boczne,
                  (std::vector<TPunktDrogi>{{jz::j22ab_26cd, false}, {jz::j26ab_27cd, false}}));
        s.Nastaw("O/1");
        ASSERT_TRUE(s.Zezwala("O/1"));
        s.Nastaw("J8/1");  // its flank point 26ab/27cd, which O/1 holds, stays
        EXPECT_TRUE(s.Zezwala("J8/1"));
        EXPECT_TRUE(s.Zezwala("O/1"));
        const float bylo = s.Polozenie(jz::j26ab_27cd);
        s.Poloz({{jz::j26ab_27cd, false}});
        EXPECT_EQ(s.Polozenie(jz::j26ab_27cd), bylo);
    }
    Stacja s;
    s.Nastaw("J8/1");
    ASSERT_TRUE(s.Zezwala("J8/1"));
    s.Nastaw("O/1");
    EXPECT_FALSE(s.Ustawiony("O/1"));
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "J8/1's flank point stays";
    EXPECT_TRUE(s.Zezwala("J8/1"));
}

// The automatic setting of J8 to track 2b with O/1 clear: J8/1's flank
// point 26ab/27cd, which O/1 runs over in plus, is not thrown (the
// interlocking would not let it move); the route is set with it given up,
// and both signals clear.
TEST(Bezpieczenstwo, TheAutomaticSettingLeavesAFlankPointAnotherRouteHolds) {
    Stacja s;
    s.Nastaw("O/1");
    ASSERT_TRUE(s.Zezwala("O/1"));
    s.ZadajPN("J8", "2b_p", 30000);
    s.Wykonaj("advance 3000");
    EXPECT_TRUE(s.WUzyciu("J8/1"));
    EXPECT_TRUE(s.Zezwala("J8/1"));
    EXPECT_TRUE(s.Zezwala("O/1"));
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true));
}

// J8/1 set while O/1 stood gave 26ab/27cd up to it and stands on it as it
// lies. O/1 released and the state saved and loaded, into the same station
// and into a fresh one, J8/1 keeps standing: the next evaluation (a point
// thrown elsewhere) does not ask for the point afresh and drop J8.
TEST(Bezpieczenstwo, AFlankPointGivenUpStaysGivenUpAcrossASaveAndLoad) {
    Stacja s;
    s.Nastaw("O/1");
    s.Nastaw("J8/1");  // its flank point 26ab/27cd, which O/1 holds, stays
    ASSERT_TRUE(s.Zezwala("J8/1"));
    const std::string plik = ::testing::TempDir() + "/flank-given-up.sav";
    for (const char* l : {"pull zo 1000", "advance 5000"}) s.Wykonaj(l);
    ASSERT_FALSE(s.Ustawiony("O/1"));
    s.Wykonaj("save " + plik);
    Stacja swieza;
    for (Stacja* t : {&s, &swieza}) {
        SCOPED_TRACE(t == &s ? "the same station" : "a fresh station");
        for (const std::string& l : {"load " + plik, std::string("pull 10 1500"), std::string("advance 6000")})
            t->Wykonaj(l);
        EXPECT_TRUE(t->Ustawiony("J8/1"));
        EXPECT_TRUE(t->Zezwala("J8/1"));
    }
    std::remove(plik.c_str());
}

// A train too long for track 1a runs in on A/1 and stands at M with its
// tail still on the points behind: A/1 stays locked under it. Its overlap
// point 23a/24 stays held while the train still runs in the track, and is
// handed over once the train has stood, so that the route onwards from M
// can be laid. The interlocking sees no speed: a train whose tail still
// frees circuits of the route runs (a slow one, whose head has long been
// in 1a), and one whose circuits stay as they are may still be running
// through the long track 1a (a train so long its tail stays behind A).
TEST(Bezpieczenstwo, AnOverlapIsHandedOverOnlyOnceTheTrainHasStood) {
    for (const char* sklad : {"EU07,4,2,Wagon[vm=12],110,0", "EU07,4,2,Wagon,200,0"}) {
        SCOPED_TRACE(sklad);
        Stacja s;
        for (const std::string& l : {std::string("pull 1_2 1500"), std::string("pull 6_7 1500"),
                                     std::string("advance 5000"), std::string("press A 1000"),
                                     std::string("advance 3000"), "train-on 1001 87 30 1 " + std::string(sklad)})
            s.Wykonaj(l);
        for (int i = 0; i < 600 && s.k.st.SRK1.ItWolny(15); ++i) s.Wykonaj("advance 1000");
        ASSERT_FALSE(s.k.st.SRK1.ItWolny(15)) << "the train came into track 1a";
        const float bylo = s.Polozenie(jz::j23ab_24);
        int proby = 0;
        while (s.k.st.SRK1.Pociagi.at(0).Predkosc != 0.0f && proby < 100) {
            ++proby;
            s.Poloz({{jz::j23ab_24, false}});
            if (s.Polozenie(jz::j23ab_24) != bylo) break;
        }
        EXPECT_EQ(s.Polozenie(jz::j23ab_24), bylo) << "held under a train still running in, try " << proby;
        EXPECT_GE(proby, 6) << "the train ran in the track over half a minute";
        s.Wykonaj("advance 60000");
        ASSERT_EQ(s.k.st.SRK1.Pociagi.at(0).Predkosc, 0.0f);
        ASSERT_TRUE(s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A].Zamkniety) << "A stays locked under its tail";
        s.Poloz({{jz::j23ab_24, false}});
        EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], false)) << "handed over";
    }
}

// Where the paths of two routes meet only in an overlap, a row that says
// how the two stand together has the say: A/1 while O is locked "unless
// 26ab_27cd or 23cd in minus". O/1 runs head-on into track 1 and keeps A
// at stop; O/2 into track 2a, passing close by A/1's overlap with 26ab/27cd
// in minus, lets A/1 set and clear. A/1's points are laid first: once O/2
// is clear, 6/7 (trailed in the circuit next to its overlap) no longer goes
// to minus under it.
TEST(Bezpieczenstwo, RouteAStandsWithOLockedWhereItsRowSaysSo) {
    for (const auto& [o, staje] : {std::pair{"O/1", false}, std::pair{"O/2", true}}) {
        SCOPED_TRACE(o);
        Stacja s;
        s.Poloz(s.Opis("A/1").Galezie.front().Punkty);
        const TGalazDrogi& g = s.Opis(o).Galezie.front();
        for (const auto* p : {&g.Punkty, &g.Boczne, &g.Zakladka}) s.Poloz(*p);
        s.Start(o);
        ASSERT_TRUE(s.Zezwala(o));
        s.Start("A/1");
        EXPECT_EQ(s.Ustawiony("A/1"), staje);
        EXPECT_EQ(s.Zezwala("A/1"), staje);
        EXPECT_TRUE(s.Zezwala(o));
    }
}

// O/2 set beside A/1 as their rows allow. A train runs in on A/1, which is
// released behind it while the train still runs towards M: A/1's overlap is
// kept, and O/2, which passes close by it, stands on and stays clear.
TEST(Bezpieczenstwo, ARouteBesideAnotherStandsOnWhenThatOnesOverlapIsKept) {
    Stacja s;
    s.Poloz(s.Opis("A/1").Galezie.front().Punkty);
    const TGalazDrogi& g = s.Opis("O/2").Galezie.front();
    for (const auto* p : {&g.Punkty, &g.Boczne, &g.Zakladka}) s.Poloz(*p);
    s.Start("O/2");
    s.Start("A/1");
    ASSERT_TRUE(s.Zezwala("A/1"));
    ASSERT_TRUE(s.Zezwala("O/2"));
    s.Wykonaj("train-on 1001 90 60 1 EU07,4,2,Wagon,4,0 100");
    const TPrzebiegPociagowy& a = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
    bool zwolniony = false;
    for (int i = 0; i < 600 && !zwolniony; ++i) {
        s.Wykonaj("advance 200");
        zwolniony = a.Zamkniety == 0 && a.Wykorzystany == 0;
        ASSERT_TRUE(s.Zezwala("O/2")) << i * 200 << " ms after the train was put down";
    }
    ASSERT_TRUE(zwolniony);
    ASSERT_NE(s.k.st.SRK1.Pociagi.front().Predkosc, 0.0f) << "the train still runs in";
    for (int i = 0; i < 50; ++i) {
        s.Wykonaj("advance 200");
        EXPECT_TRUE(s.Zezwala("O/2"));
    }
}

// The other way round, a row of the route set first that asks something of
// the second once it is locked: P/3 (into track 3, its overlap over 51 in
// minus) wants, with A locked, 1/2 or 6/7 in minus, or 51 in plus. A/8
// lays 1/2 in plus: with 6/7 in plus it is refused and P stays clear, also
// after a circuit changes (the route evaluation runs again); with 6/7 in
// minus both stand, and 6/7 then stays in minus: its throw would leave P/3's
// row unmet (with A/8 not set it goes over, and P stays clear). Likewise a
// shunting route onwards that the first one's row excludes: A/1 wants Mm
// not set, and Mm/1 waits while A/1 stands.
TEST(Bezpieczenstwo, ARouteSetSecondNeverDropsTheFirst) {
    for (const bool minus67 : {false, true}) {
        SCOPED_TRACE(minus67 ? "6/7 in minus" : "6/7 in plus");
        Stacja s;
        s.Poloz({{jz::j6_7, !minus67}});
        s.Nastaw("P/3");
        ASSERT_TRUE(s.Zezwala("P/3"));
        s.Nastaw("A/8");
        EXPECT_EQ(s.Ustawiony("A/8"), minus67);
        ASSERT_TRUE(s.PojazdTylkoNa(41));  // track 1c, away from both
        EXPECT_TRUE(s.Zezwala("P/3"));
        EXPECT_EQ(s.Zezwala("A/8"), minus67);
    }
    for (const bool a8 : {true, false}) {
        SCOPED_TRACE(a8 ? "6/7 thrown under P/3 and A/8" : "6/7 thrown under P/3 alone");
        Stacja s;
        s.Poloz({{jz::j6_7, false}});
        s.Nastaw("P/3");
        if (a8) s.Nastaw("A/8");
        ASSERT_EQ(s.Zezwala("A/8"), a8);
        s.Poloz({{jz::j6_7, true}});
        EXPECT_EQ(s.k.st.USRK.Wykryta(Jednostki[jz::j6_7], false), a8);
        EXPECT_TRUE(s.Zezwala("P/3"));
        EXPECT_EQ(s.Zezwala("A/8"), a8);
    }
    Stacja s;
    s.Nastaw("A/1");
    ASSERT_TRUE(s.Zezwala("A/1"));
    s.Nastaw("Mm/1");
    EXPECT_FALSE(s.Ustawiony("Mm/1"));
    EXPECT_TRUE(s.Zezwala("A/1"));
}

// The points of a route's overlap lie for it and stay while its signal may
// show proceed: O/2 into track 2a runs on through F into circuit 11 over
// switch 8 (8/9 plus). With 8/9 minus O/2 does not set; set, the point
// does not move and O stays clear.
TEST(Bezpieczenstwo, AnOverlapPointLiesForTheRouteAndStays) {
    Stacja s;
    const TGalazDrogi& g = s.Opis("O/2").Galezie.front();
    ASSERT_EQ(g.Zakladka, (std::vector<TPunktDrogi>{{jz::j8_9cd, true}}));
    s.Poloz(g.Punkty);
    s.Poloz(g.Boczne);
    PunktTrzymanyPrzezDroge(s, "O/2", {jz::j8_9cd, true}, "its overlap leads elsewhere");
}

// Beyond the facing points an overlap ends at, the points of its circuits
// stay as they lie too: A/6 into track 6 runs on into circuit 27 over
// 22a/26 as it lies, and 22c/d lies in that circuit beyond it. Once a train
// runs in, neither moves; before, 22c/d does not go to plus, which no route
// onwards from J6 wants, and A stays clear.
TEST(Bezpieczenstwo, PointsBeyondTheFacingPointsOfAnOverlapStayAsTheyLie) {
    for (const bool pociag : {true, false}) {
        SCOPED_TRACE(pociag ? "a train in the route" : "no train");
        Stacja s;
        s.Poloz({{jz::j22cd, false}});
        s.Nastaw("A/6");
        ASSERT_TRUE(s.Zezwala("A/6"));
        if (pociag) {
            s.Wykonaj("train-on 1001 87 30 1 EU07,4,2,Wagon,4,0");
            for (int i = 0; i < 200 && s.k.st.SRK1.ItWolny(0); ++i) s.Wykonaj("advance 1000");
            ASSERT_FALSE(s.k.st.SRK1.ItWolny(0)) << "the train is in the route";
        }
        for (const int j : pociag ? std::vector<int>{jz::j22ab_26cd, jz::j22cd} : std::vector<int>{jz::j22cd}) {
            SCOPED_TRACE(Jednostki[static_cast<std::size_t>(j)].Nazwa);
            const float bylo = s.Polozenie(j);
            s.Poloz({{j, bylo > 0.5f}});
            EXPECT_EQ(s.Polozenie(j), bylo);
        }
        if (!pociag) {
            EXPECT_TRUE(s.Zezwala("A/6"));
        }
    }
}

// Shunting from D3 towards Tm8 runs over switch 5 in its end circuit, 8: a
// locomotive standing on that switch's other leg keeps D3 at stop, though
// the row and the rest of the way are free; gone, D3m sets and clears.
TEST(Bezpieczenstwo, AShuntingRouteDoesNotClearOverPointsOfItsEndCircuitAVehicleStandsOn) {
    Stacja s;
    for (const char* l : {"fault-level 0", "train-on 99001 11 2 1 SM42,4,1", "advance 1000", "pull 51 1500",
                          "pull 6_7 1500", "press 4_5 1500", "advance 5000"})
        s.Wykonaj(l);
    ASSERT_EQ(s.Zajete(), std::set<int>{8});
    s.Start("D3m/1");
    EXPECT_TRUE(s.WierszPozwala("D3m/1"));
    s.NaStojDopokiStoiPojazd("D3m/1", 5);
}

// A flank point: 28a/30 leads, in plus, from the track behind it into the
// path of O/2. O/2 does not set while it lies so, and once set it holds the
// point turned away.
TEST(Bezpieczenstwo, AFlankPointLiesAwayFromThePathAndStaysThere) {
    Stacja s;
    const TGalazDrogi& g = s.Opis("O/2").Galezie.front();
    ASSERT_EQ(g.Boczne, (std::vector<TPunktDrogi>{{jz::j28ab_30, false}}));
    s.Poloz(g.Punkty);
    PunktTrzymanyPrzezDroge(s, "O/2", {jz::j28ab_30, false}, "the flank point leads into its path");
}

// Route A over track 1 set and clear, a train running at 60 km/h towards
// signal A; the release button 'za' is pulled with the train at different
// distances. The signal drops at once; the route's points are freed only
// once no train can reach them: the route's circuits are free when the lock
// drops, and no train runs into the route after. Where the train can stop
// it does, and the route is released once it stands, long before the timed
// release runs out; a train too close to stop, or inside the route, takes
// the route with it and releases it behind itself.
TEST(Bezpieczenstwo, NoReleaseInFrontOfAnApproachingTrainOrUnderOne) {
    enum Wynik { Zaraz, PoPostoju, ZaPociagiem };
    struct Przypadek {
        const char* co;
        int tor;  // where the train is put down, its head that far from the track's start
        int metry;
        bool wstecz;  // the train runs towards the track's start
        Wynik wynik;
    };
    const Przypadek przypadki[] = {
        {"far off: released at once", 96, 60, true, Zaraz},
        {"within braking distance: released once the train stands", 90, 60, true, PoPostoju},
        {"too close to stop", 87, 40, true, ZaPociagiem},
        {"inside the route", 7, 100, false, ZaPociagiem},
    };
    // Route A/1's circuits beyond the signal; ItA is the first.
    const std::set<int> drogaA{23, 0, 1, 8, 9, 10, 14};
    constexpr int ItA = 23;
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        s.Nastaw("A/1");
        ASSERT_TRUE(s.Zezwala("A/1"));
        const float zwrotnica = s.Polozenie(jz::j1_2);
        const TPrzebiegPociagowy& a = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
        s.Wykonaj("train-on 1001 " + std::to_string(p.tor) + " " + std::to_string(p.metry) + (p.wstecz ? " 1" : " 0") +
                  " EU07,4,2,Wagon,4,0 60");
        s.Wykonaj("advance 500");
        s.Wykonaj("pull za 1500");
        EXPECT_FALSE(s.Zezwala("A/1"));
        int zwolnionyPo = -1;  // 100 ms steps after the pull
        float predkosc = 0.0f;
        bool wjechal = false;  // the train has run into the route
        for (int i = 0; i < 900; ++i) {
            s.Wykonaj("advance 100");
            const std::set<int> zajete = s.Zajete();
            wjechal = wjechal || zajete.count(ItA);
            if (zwolnionyPo >= 0) {
                EXPECT_FALSE(zajete.count(ItA)) << "a train ran into the route after its release";
                continue;
            }
            if (a.Zamkniety != 0) {
                EXPECT_EQ(s.Polozenie(jz::j1_2), zwrotnica) << "a point of the locked route moved";
                continue;
            }
            zwolnionyPo = i;
            predkosc = s.k.st.SRK1.Pociagi.front().Predkosc;
            for (int c : drogaA) EXPECT_FALSE(zajete.count(c)) << "released with circuit " << c << " occupied";
        }
        switch (p.wynik) {
            case Zaraz:
                EXPECT_GE(zwolnionyPo, 0);
                EXPECT_LT(zwolnionyPo, 20);
                break;
            case PoPostoju:
                EXPECT_GE(zwolnionyPo, 20);
                EXPECT_EQ(predkosc, 0.0f) << "released while the train still ran";
                break;
            case ZaPociagiem:
                EXPECT_TRUE(wjechal);
                break;
        }
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// The watch sees what it watches for: a train run through trailing points
// set against it moves them under the train.
TEST(Bezpieczenstwo, TheWatchSeesAPointMovedUnderATrain) {
    std::ostringstream out, err;
    std::vector<std::string> skrypt{"safety-watch on"};
    // The run-through trace's own steps.
    std::istringstream plik([] {
        std::ostringstream s;
        s << std::ifstream(std::string(NEMB_TEST_DATA_DIR) + "/run-through.script").rdbuf();
        return s.str();
    }());
    for (std::string l; std::getline(plik, l);) skrypt.push_back(l);
    skrypt.push_back("safety-report");
    EXPECT_EQ(stationrun::Uruchom(skrypt, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("violation kind=\"point-moved-under-route\""), std::string::npos) << out.str();
}

// An hour of the timetable worked by the automatic signaller while a random
// hand works the desk, shunting routes too: nothing the watch looks for.
TEST(Bezpieczenstwo, AnHourOfRandomOperationIsSafe) {
    std::ostringstream out, err;
    const int kod = stationrun::Uruchom({"seed 1", "start 1 06:00", "fault-level 0", "auto-signaller on",
                                         "random-hand on 1 shunting", "safety-watch on", "run-to 1 07:00",
                                         "safety-report"},
                                        out, err);
    ASSERT_EQ(kod, 0) << err.str();
    const std::string s = out.str();
    EXPECT_EQ(s.find("violation"), std::string::npos) << s;
    EXPECT_NE(s.find("derailment=0 point-moved-under-route=0 aspect-without-route=0 conflicting-aspects=0"),
              std::string::npos)
        << s;
}

}  // namespace
}  // namespace nemb
