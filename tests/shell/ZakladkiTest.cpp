// The life of a train route's overlap and of the flank guarding its end,
// tried on the built-in station through station-run:
//  - a route onwards from the end signal takes them over, whichever of the
//    two is set first, so that a train is signalled through;
//  - a route released behind its train keeps its overlap while the train
//    may still run into it, until it has stood, or until the signaller frees
//    it by hand, and no route is set across it meanwhile;
//  - a flank point given up to another route comes back once no route needs
//    it the other way, and then holds a train that overruns its signal.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

// A train from line W runs in towards A and on: it has stood anywhere from
// the moment it passed signal A until it reached circuit `dalej`.
bool PrzejechalBezPostoju(StacjaZaleznosci& s, int dalej) {
    constexpr int ItA = 23;
    s.Wykonaj("train-on 1001 87 30 1 EU07,4,2,Wagon,4,0");
    bool zaA = false, stal = false;
    for (int i = 0; i < 400 && s.k.st.SRK1.ItWolny(dalej); ++i) {
        s.Wykonaj("advance 1000");
        if (s.k.st.SRK1.Pociagi.empty()) break;
        zaA = zaA || !s.k.st.SRK1.ItWolny(ItA);
        stal = stal || (zaA && s.k.st.SRK1.Pociagi.front().Predkosc == 0.0f);
    }
    EXPECT_FALSE(s.k.st.SRK1.ItWolny(dalej)) << "the train came to circuit " << dalej;
    EXPECT_FALSE(s.Wykolejenie());
    return zaA && !stal;
}

// A route and the route onwards from its end signal, set in either order:
// the overlap and the flank guarding the first one's end, which the second
// needs the other way, go to the second; both stand and clear.
//  - A/4 then K/1: A/4's overlap over slip 22, K/1 out over 22a/26 minus;
//  - W/1 then P/1: W/1's flank 26ab/27cd in minus, P/1 over it plus.
// (T/1 then O, over 26ab/27cd where T/1's overlap ends, needs a train
// announced on the line from Wilamowice; the pair test of the interlocking
// has it.)
// A train signalled through A/4 and K/1 runs past K without stopping.
TEST(Zakladki, ARouteOnwardsTakesTheOverlapAndFlankOverInEitherOrder) {
    struct Para {
        const char* pierwsza;
        const char* druga;
        int zaKoncem;  // a circuit the train reaches beyond the end signal, -1: no train
    };
    const Para pary[] = {{"A/4", "K/1", 39}, {"K/1", "A/4", 39}, {"W/1", "P/1", -1}, {"P/1", "W/1", -1}};
    for (const Para& p : pary) {
        SCOPED_TRACE(std::string(p.pierwsza) + " then " + p.druga);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw(p.pierwsza);
        ASSERT_TRUE(s.Zezwala(p.pierwsza));
        s.Nastaw(p.druga);
        EXPECT_TRUE(s.WUzyciu(p.druga));
        EXPECT_TRUE(s.Zezwala(p.druga));
        EXPECT_TRUE(s.Zezwala(p.pierwsza)) << "the first one's signal stays clear";
        if (p.zaKoncem >= 0) {
            EXPECT_TRUE(PrzejechalBezPostoju(s, p.zaKoncem));
        }
    }
}

// Once a train has passed the first signal, or comes so fast that it could
// no longer stop in front of it, the overlap is its own until it has stood:
// K/1, wanting slip 22 the other way, is not laid in front of it.
TEST(Zakladki, NoRouteOnwardsTakesTheOverlapFromATrainComingIn) {
    struct Przypadek {
        const char* co;
        const char* pociag;
        bool wDrodze;  // wait until it is in the route
    };
    const Przypadek przypadki[] = {
        {"in the route", "train-on 1001 87 30 1 EU07,4,2,Wagon,4,0", true},
        {"on the approach within braking distance", "train-on 1001 90 60 1 EU07,4,2,Wagon,4,0 100", false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        StacjaZaleznosci s;
        s.Nastaw("A/4");
        ASSERT_TRUE(s.Zezwala("A/4"));
        s.Wykonaj(p.pociag);
        constexpr int ItA = 23;
        for (int i = 0; i < 200 && p.wDrodze && s.k.st.SRK1.ItWolny(0); ++i) s.Wykonaj("advance 1000");
        ASSERT_EQ(s.k.st.SRK1.ItWolny(p.wDrodze ? 0 : ItA), !p.wDrodze);
        const float bylo = s.Polozenie(jz::j22ab_26cd);
        s.Wykonaj("pull 22ab_26cd 1500");
        s.Wykonaj("advance 8000");
        EXPECT_EQ(s.Polozenie(jz::j22ab_26cd), bylo);
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// Nor while anything stands at the first signal, which may start any
// moment: wagons left in front of W keep W/1's flank point 26ab/27cd in
// minus, though P/1 onwards wants it plus.
TEST(Zakladki, NoRouteOnwardsTakesTheFlankWithSomethingAtTheSignal) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Wykonaj("train-on 1002 86 100 1 Wagon,2,0");
    s.Nastaw("W/1");
    ASSERT_TRUE(s.Zezwala("W/1"));
    s.Poloz({{jz::j26ab_27cd, true}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false));
}

// Unit p is thrown to `p.Plus` while the start of `droga` is held: the
// route does not set while the unit is on its way, and sets and clears once
// it lies.
void NieNaPunktWDrodze(StacjaZaleznosci& s, const std::string& droga, const std::string& start, TPunktDrogi p) {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(p.Jednostka)];
    ASSERT_TRUE(s.k.st.USRK.Wykryta(u, !p.Plus));
    s.Wykonaj((p.Plus ? "press " : "pull ") + std::string(u.Nazwa) + " 1500");
    s.Wykonaj("hold " + start);
    bool lezy = false;
    for (int i = 0; i < 150 && !lezy; ++i) {
        s.Wykonaj("advance 100");
        lezy = s.k.st.USRK.Wykryta(u, p.Plus);
        if (!lezy) {
            ASSERT_FALSE(s.Ustawiony(droga)) << "set with " << u.Nazwa << " moving, " << i * 100 << " ms";
        }
    }
    s.Wykonaj("advance 1000");
    s.Wykonaj("letgo " + start);
    ASSERT_TRUE(lezy);
    EXPECT_TRUE(s.Zezwala(droga));
}

// A point going over to a route onwards does not stand in for a point of
// the route's own: W/1 with its flank point 26ab/27cd still on its way to
// minus (which P's routes onwards want too) does not set until it lies.
TEST(Zakladki, ARouteWaitsForItsOwnFlankPointToLie) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    NieNaPunktWDrodze(s, "W/1", "W", {jz::j26ab_27cd, false});
}

// A route is not set over a point still on its way, even one going over to
// a route onwards: A/4 asked for while its overlap point 22a/26, as it
// lies, goes to minus for K/1 does not set until the point lies.
TEST(Zakladki, ARouteIsNotSetOverAPointStillMoving) {
    StacjaZaleznosci s;
    s.Poloz(s.Opis("A/4").Galezie.front().Punkty);
    NieNaPunktWDrodze(s, "A/4", "A", {jz::j22ab_26cd, false});
}

// A long train in on O/2 stands at F with its tail in the route: it has
// stood, and its flank point 28a/30 (guarding the way in, not its end)
// would be free; but once F is to clear for it, here a shunting route on,
// the train goes on, and the point is held again.
TEST(Zakladki, NothingIsGivenUpOnceTheEndSignalIsToClear) {
    StacjaZaleznosci s;
    s.Nastaw("O/2");
    ASSERT_TRUE(s.Zezwala("O/2"));
    s.Wykonaj("train-on 1001 75 10 1 EU07,4,2,Wagon,120,0");
    s.Wykonaj("advance 300000");
    const TPrzebiegPociagowy& o = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::O];
    ASSERT_TRUE(o.Zamkniety && o.PociagWPrzebiegu) << "the train stands with its tail in the route";
    s.Start("Fm/1");
    ASSERT_TRUE(s.Zezwala("Fm/1"));
    s.Poloz({{jz::j28ab_30, true}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j28ab_30], false));
}

// A route set and a train running in fast: the route is released behind
// it while it still runs towards the end signal, but what guards that end
// stays until the train has stood (30 s without a track changing, and the
// time to run its end track at 20 km/h), and no route is set across it:
//  - A/1 into track 1a keeps its overlap 23a/24 as it lies, and O/3, head-on
//    into the overlap's track 35 with its points lying, is not set;
//  - W/1 in from line L keeps its flank point 26ab/27cd in minus, which
//    guards track 39 towards P.
TEST(Zakladki, AnOverlapIsKeptBehindAReleasedRouteUntilItsTrainHasStood) {
    struct Przypadek {
        const char* droga;
        std::vector<TPunktDrogi> najpierw;  // laid before the route
        const char* pociag;                 // put on its approach
        TPunktDrogi zakladka;               // what it keeps, as it lies then
        const char* przez;                  // a route across it, "" none
    };
    const Przypadek przypadki[] = {
        {"A/1", {{jz::j23ab_24, false}, {jz::j26ab_27cd, true}}, "train-on 1001 90 60 1 EU07,4,2,Wagon,4,0 100",
         {jz::j23ab_24, false}, "O/3"},
        {"W/1", {{jz::j26ab_27cd, false}}, "train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100",
         {jz::j26ab_27cd, false}, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz(p.najpierw);
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Zezwala(p.droga));
        const TPrzebiegPociagowy& f = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(s.Opis(p.droga).Grupa)];
        s.Wykonaj(p.pociag);
        bool wjechal = false;
        for (int i = 0; i < 300 && !(wjechal && f.Zamkniety == 0); ++i) {
            s.Wykonaj("advance 500");
            wjechal = wjechal || f.Wykorzystany;
        }
        ASSERT_EQ(f.Zamkniety, 0) << "released behind the train";
        ASSERT_GT(s.k.st.SRK1.Pociagi.front().Predkosc, 0.0f) << "the train still runs";
        const TJednostka& u = Jednostki[static_cast<std::size_t>(p.zakladka.Jednostka)];
        double stoiOd = -1.0;  // the moment the train stopped, days
        for (int i = 0; i < 60; ++i) {
            const double teraz = s.k.st.SRK1.Czas();
            if (stoiOd < 0.0 && s.k.st.SRK1.Pociagi.front().Predkosc == 0.0f) stoiOd = teraz;
            // Each try takes up to 20 s; the last one begins within the 30 s.
            if (stoiOd >= 0.0 && (teraz - stoiOd) * 86400.0 > 5.0) break;
            s.Poloz({{p.zakladka.Jednostka, !p.zakladka.Plus}});
            ASSERT_TRUE(s.k.st.USRK.Wykryta(u, p.zakladka.Plus)) << "thrown at try " << i;
            if (*p.przez) {
                s.Nastaw(p.przez);
                ASSERT_FALSE(s.Ustawiony(p.przez)) << "set at try " << i;
            }
        }
        ASSERT_GE(stoiOd, 0.0) << "the train stopped at the end signal";
        // Stood long enough: the point and the route across are free.
        s.Wykonaj("advance 90000");
        s.Poloz({{p.zakladka.Jednostka, !p.zakladka.Plus}});
        EXPECT_TRUE(s.k.st.USRK.Wykryta(u, !p.zakladka.Plus));
        if (*p.przez) {
            s.Nastaw(p.przez);
            EXPECT_TRUE(s.Ustawiony(p.przez));
        }
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// The same kept overlap, freed by hand: pulling A's release button again
// frees it once the train can no longer run into it (it has stopped), not
// 30 s later.
TEST(Zakladki, TheSignallerFreesAKeptOverlapByHand) {
    StacjaZaleznosci s;
    s.Nastaw("A/1");
    ASSERT_TRUE(s.Zezwala("A/1"));
    const TPrzebiegPociagowy& a = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
    s.Wykonaj("train-on 1001 90 60 1 EU07,4,2,Wagon,4,0 100");
    for (int i = 0; i < 300 && !(a.Wykorzystany == 0 && a.Zamkniety == 0 && !s.k.st.SRK1.ItWolny(15)); ++i)
        s.Wykonaj("advance 500");
    ASSERT_EQ(a.Zamkniety, 0);
    s.Wykonaj("pull za 1500");
    const float bylo = s.Polozenie(jz::j23cd);
    while (s.k.st.SRK1.Pociagi.front().Predkosc != 0.0f) {
        s.Poloz({{jz::j23cd, bylo > 0.5f}});
        ASSERT_EQ(s.Polozenie(jz::j23cd), bylo) << "moved under a train still running in";
    }
    s.Wykonaj("advance 2000");
    s.Poloz({{jz::j23cd, bylo > 0.5f}});
    EXPECT_NE(s.Polozenie(jz::j23cd), bylo) << "freed once the train stood";
}

// J8/1 set while O/1 stood gave its flank point 26ab/27cd up to O/1 (no
// element further out guards that leg). O/1 released, no route needs the
// point plus any more: it is thrown away from J8/1's path and held there,
// J8 clear meanwhile. A train overrunning K at stop then runs on into track
// 2b behind J8's route without cutting switch 30 open.
TEST(Zakladki, AFlankPointGivenUpComesBackOnceNoRouteNeedsIt) {
    StacjaZaleznosci s;
    s.Nastaw("O/1");
    ASSERT_TRUE(s.Zezwala("O/1"));
    s.Nastaw("J8/1");  // its flank point 26ab/27cd, which O/1 holds, stays
    ASSERT_TRUE(s.Zezwala("J8/1"));
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "given up to O/1";
    for (const char* l : {"pull zo 1000", "advance 5000"}) s.Wykonaj(l);
    ASSERT_FALSE(s.Ustawiony("O/1"));
    s.Poloz({{jz::j26ab_27cd, false}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "thrown away from the path";
    EXPECT_TRUE(s.Zezwala("J8/1"));
    s.Poloz({{jz::j26ab_27cd, true}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "and held there";
    for (const char* l : {"safety-watch on", "train-on 1001 67 480 0 EU07,4,2,Wagon,4,0 70", "advance 40000",
                          "safety-report"})
        s.Wykonaj(l);
    const std::string raport = s.out.str().substr(s.out.str().rfind("safety-report"));
    EXPECT_NE(raport.find("derailment=0 point-moved-under-route=0"), std::string::npos) << raport;
    EXPECT_NE(raport.find("point-run-through=0"), std::string::npos) << raport;
}

}  // namespace
}  // namespace nemb
