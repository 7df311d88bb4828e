// Where one rule hands a route's field over to another, on the built-in
// station through station-run:
//  - a route onwards set over a route's end keeps other routes off only
//    what its own locking holds; the rest of the end legs stays the first
//    route's to guard;
//  - a point a train running past the end signal trails, in the overlap or
//    in the circuit next to it, is not thrown against it under the aspect,
//    and within the overlap it must lie for the route to clear;
//  - a swing for a route onwards that needs two units goes through in an
//    order in which the field stays proved, and the pair stands either way
//    round with a train signalled through;
//  - a refused throw says why in the log;
//  - the fields of a few routes, written from the layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

std::string Raport(StacjaZaleznosci& s) {
    s.out.str("");
    s.Wykonaj("safety-report");
    return s.out.str();
}

std::set<int> Zbior(const std::vector<int>& v) { return {v.begin(), v.end()}; }

// W/1 ends at P; its flank point 26a/27c in plus (for P/5 or P/7 onwards)
// leaves its end leg open from slip 26 over 24 (circuit 33) towards track
// 2a and slip 23. A route onwards from P over slip 26 into 4b or 6 holds
// 32 itself but not 33, where the overlaps of the routes into 2a (A/2, C/2,
// over 24 up to slip 26) end: a train running past L would come over 24
// through slip 26 into W/1's way. So W/1 and such a route never stand
// together, whichever is set first; with the route onwards alone W/1 sets.
TEST(OslonaPola, ARouteOnwardsTakesOverOnlyWhatItsOwnLockingHolds) {
    struct Przypadek {
        const char* dalej;   // onwards from P
        const char* trzeci;  // into 2a, "" none
        bool wPierwsza;      // W/1 set before the route onwards
    };
    const Przypadek przypadki[] = {
        {"P/5", "C/2", false}, {"P/5", "C/2", true}, {"P/7", "A/2", false},
        {"P/7", "C/2", true},  {"P/5", "", false},   {"P/7", "", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.dalej) + " " + p.trzeci + (p.wPierwsza ? ", W/1 first" : ", W/1 last"));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Wykonaj("pull BLC2Z_np 300");
        if (p.wPierwsza) {
            s.Nastaw("W/1");
            ASSERT_TRUE(s.Zezwala("W/1"));
        }
        s.Nastaw(p.dalej);
        ASSERT_TRUE(s.Zezwala(p.dalej));
        if (*p.trzeci) s.Nastaw(p.trzeci);
        if (!p.wPierwsza) s.Nastaw("W/1");
        const bool trzeci = *p.trzeci && s.Ustawiony(p.trzeci);
        EXPECT_FALSE(trzeci && s.Ustawiony("W/1")) << "both set";
        if (!*p.trzeci) {
            EXPECT_TRUE(s.Zezwala("W/1"));
        } else {
            EXPECT_EQ(s.Ustawiony("W/1"), p.wPierwsza) << "the one set first stands";
            EXPECT_EQ(trzeci, !p.wPierwsza);
        }
        EXPECT_TRUE(s.Zezwala(p.dalej));
    }
}

// The same with trains: P/5 set, C/2 set, W/1 asked for and refused; 1002
// runs in towards W at stop and 1001 overruns L at 100 km/h, through slip
// 26 as it lies for P/5 (beyond C/2's overlap, the accepted overrun).
// Nothing else goes amiss: no point moves under an aspect.
TEST(OslonaPola, AnOverrunAtLMeetsNoTrainLetInOverTheLegItOpens) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Wykonaj("pull BLC2Z_np 300");
    s.Nastaw("P/5");
    s.Nastaw("C/2");
    ASSERT_TRUE(s.Zezwala("P/5"));
    ASSERT_TRUE(s.Zezwala("C/2"));
    s.Nastaw("W/1");
    ASSERT_FALSE(s.Zezwala("W/1"));
    s.Wykonaj("safety-watch on");
    s.Wykonaj("advance 10000");
    const std::string r = Raport(s);
    EXPECT_NE(r.find("point-moved-under-aspect=0"), std::string::npos) << r;
    EXPECT_NE(r.find("conflicting-aspects=0"), std::string::npos) << r;
}

// P/2 (into 2a, to F) clear: its overlap runs over 8 (circuit 11), and a
// train running past F on into circuit 9 trails 6, which must lie in plus.
// 6/7 pulled under P's aspect stays in plus (and the log says why); a train
// then overrunning F at 100 km/h runs nothing through. 6/7 pulled before P
// is pressed goes over, and P/2 clears all the same: the overrun beyond the
// overlap is the accepted one. O/2 likewise; P/8 (to H8) with 10, trailed
// beyond its overlap on 11, pressed to plus.
TEST(OslonaPola, APointTrailedNextToTheOverlapIsNotThrownAgainstItUnderTheAspect) {
    struct Przypadek {
        const char* droga;
        TPunktDrogi rzut;   // thrown against the way past the end signal
        bool podSygnalem;   // under the aspect (else before the route is set)
        const char* wLogu;  // the route as the log names it: the automatic setting's request
    };
    const Przypadek przypadki[] = {
        {"P/2", {jz::j6_7, false}, true, "40"}, {"P/2", {jz::j6_7, false}, false, "40"},
        {"O/2", {jz::j6_7, false}, true, "46"}, {"P/8", {jz::j10, true}, true, "43"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.droga) + (p.podSygnalem ? " under the aspect" : " before"));
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        const TPunktDrogi jak{p.rzut.Jednostka, !p.rzut.Plus};
        s.Poloz({p.podSygnalem ? jak : p.rzut});
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Zezwala(p.droga));
        if (p.podSygnalem) {
            s.out.str("");
            s.Poloz({p.rzut});
            EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.rzut.Jednostka)], jak.Plus))
                << "stays for the overrun";
            EXPECT_NE(s.out.str().find("nie przestawiona: pociąg, który minąłby koniec przebiegu " + std::string(p.wLogu) + ","),
                      std::string::npos)
                << s.out.str();
        }
        EXPECT_TRUE(s.Zezwala(p.droga));
    }
}

// The overrun itself: P/2 clear, 6/7 pulled under the aspect and refused;
// 1001 runs past F at stop at 100 km/h and runs no point through.
TEST(OslonaPola, AnOverrunPastFRunsNoPointThrough) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Nastaw("P/2");
    ASSERT_TRUE(s.Zezwala("P/2"));
    s.Poloz({{jz::j6_7, false}});
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j6_7], true));
    s.Wykonaj("safety-watch on");
    s.Wykonaj("train-on 1001 63 60 1 EU07,4,2,Wagon,4,0 100");
    s.Wykonaj("advance 60000");
    const std::string r = Raport(s);
    EXPECT_NE(r.find("point-run-through=0"), std::string::npos) << r;
    EXPECT_NE(r.find("derailment=0"), std::string::npos) << r;
}

// Within the overlap a trailed point must lie for it: A into track 3 runs
// past N3 into slip 23 and trails 23c/d, which must lie in minus whichever
// way 23a/24 lies. With 23c/d in plus A/3 does not clear; with it in minus
// it does. A into 1a the other way round.
TEST(OslonaPola, NoRouteClearsWithItsOverlapTrailingAPointLyingAgainstIt) {
    for (const char* droga : {"A/3", "A/1"})
        for (const bool plus : {true, false}) {
            SCOPED_TRACE(std::string(droga) + (plus ? ", 23c/d in plus" : ", 23c/d in minus"));
            StacjaZaleznosci s;
            s.Poloz(s.Opis(droga).Galezie.front().Punkty);
            s.Poloz({{jz::j23cd, plus}});
            s.Start(droga);
            EXPECT_EQ(s.Zezwala(droga), plus == (std::string(droga) == "A/1"));
        }
}

// The nine pairs a route and one onwards from its end that need two units
// swung (A, B or C into 3 then N3 into 2b; A, B or C into 6 then J6 into 2b
// or 1b), asked of the automatic setting in either order: both stand.
TEST(OslonaPola, ASwingOfTwoUnitsStandsInEitherOrder) {
    struct Trasa {
        const char* start;
        const char* koniec;
    };
    const std::pair<Trasa, Trasa> pary[] = {
        {{"A", "3_p"}, {"N3", "2b_p"}}, {{"B", "3_p"}, {"N3", "2b_p"}}, {{"C", "3_p"}, {"N3", "2b_p"}},
        {{"A", "6_p"}, {"J6", "2b_p"}}, {{"B", "6_p"}, {"J6", "2b_p"}}, {{"C", "6_p"}, {"J6", "2b_p"}},
        {{"A", "6_p"}, {"J6", "1b_p"}}, {{"B", "6_p"}, {"J6", "1b_p"}}, {{"C", "6_p"}, {"J6", "1b_p"}},
    };
    const auto zezwala = [](StacjaZaleznosci& s, const char* sygnal) {
        const TSignalL& l = s.k.st.SRK1.SygnalyL[static_cast<std::size_t>(
            std::find_if(GrupyPociagowe.begin(), GrupyPociagowe.end(), [&](const TGrupaPociagowa& g) {
                return std::string(g.Nazwa) == sygnal;
            })->Sygnal)];
        return l.DrogaVmax || l.Droga100 || l.Droga60 || l.Droga40;
    };
    for (const auto& [przed, dalej] : pary)
        for (const bool najpierwPrzed : {true, false}) {
            const Trasa& a = najpierwPrzed ? przed : dalej;
            const Trasa& b = najpierwPrzed ? dalej : przed;
            SCOPED_TRACE(std::string(a.start) + ">" + a.koniec + " then " + b.start + ">" + b.koniec);
            StacjaZaleznosci s;
            s.Wykonaj("pull BLC2Z_np 300");
            s.ZadajPN(a.start, a.koniec, 300);
            s.Wykonaj("advance 15000");
            s.ZadajPN(b.start, b.koniec, 300);
            s.Wykonaj("advance 15000");
            EXPECT_TRUE(zezwala(s, przed.start));
            EXPECT_TRUE(zezwala(s, dalej.start));
        }
}

// A train signalled through two of them: A into 3 and N3 on into 2b, and A
// into 6 and J6 on into 1b, set in the order that swings at the end: it
// passes both signals at proceed and comes to the second route's end track,
// with nothing amiss.
TEST(OslonaPola, ATrainRunsThroughASwingOfTwoUnits) {
    struct Przypadek {
        const char* koniec1;
        const char* start2;
        const char* koniec2;
        int tor;  // the second route's end circuit
    };
    for (const Przypadek& p : {Przypadek{"3_p", "N3", "2b_p", 39}, Przypadek{"6_p", "J6", "1b_p", 28}}) {
        SCOPED_TRACE(std::string("A>") + p.koniec1 + ", " + p.start2 + ">" + p.koniec2);
        StacjaZaleznosci s;
        s.ZadajPN("A", p.koniec1, 300);
        s.Wykonaj("advance 15000");
        s.ZadajPN(p.start2, p.koniec2, 300);
        s.Wykonaj("advance 15000");
        s.Wykonaj("safety-watch on");
        s.Wykonaj("train-on 1001 87 30 1 EU07,4,2,Wagon,4,0 60");
        bool dojechal = false;
        for (int i = 0; i < 400 && !dojechal; ++i) {
            s.Wykonaj("advance 1000");
            dojechal = !s.k.st.SRK1.ItWolny(p.tor);
        }
        EXPECT_TRUE(dojechal) << "to the second route's end track";
        const std::string r = Raport(s);
        for (const char* co : {"derailment=0", "signal-passed-at-stop=0", "point-moved-under-aspect=0",
                               "point-run-through=0", "point-moved-under-route=0"})
            EXPECT_NE(r.find(co), std::string::npos) << co << ": " << r;
    }
}

// The fields of a few routes, written from the layout: the circuits of the
// legs open into the way, those where a route onwards holds them, the way
// beyond the end, and the points a train running past the end would trail
// the wrong way.
//  - W/1 with 26a/27c given up to O/1 or M/2 (both lay 23a/24, 23c/d and
//    27a/29c in plus): from slip 26 (32) a movement could come over 24
//    (33) from track 2a, stopped by L at its joint, or through 24 trailed
//    from slip 23 (35, guarded beyond by 27a/29c and M at its joint); and
//    from slip 22 (27), stopped by K and J6.
//  - A/4 with 22a/26c swung to minus, 26a/27c and 28a/30 in plus: past K
//    over slip 22's other leg (27, the overlap's circuit) into slip 26
//    (32), 30 (37) and track 2b (39), up to R facing it.
//  - P/2 clear with 6/7 in minus, laid before: its overlap over 8 (11), and
//    in the circuit next to it 6 trailed in minus, which must lie in plus.
//  - A/1 as it clears: its overlap is slip 23 (35), entered from track 1a
//    on its c/d side, which it trails (23c/d, derived, in plus) up to the
//    facing half 23a/24 it ends at; in the circuit next to it, slip 27 (30)
//    entered on its c/d side from slip 23, it would trail 27c (26a/27c)
//    and face 27a (27a/29c): no leg, nothing beyond, nothing trailed the
//    wrong way, and those four units decide it. Were 23c/d thrown to minus,
//    the overrun would trail it: 23c/d must lie in plus. Were 23a/24
//    thrown to minus, the way would leave the overlap over 24 (33), slip
//    26 (32) and 30 (37) into track 2b (39), up to R facing it.
TEST(OslonaPola, TheFieldsOfAFewRoutesAreTheLayouts) {
    // The field as it would lie were one unit thrown.
    struct Rzut {
        TPunktDrogi rzut;
        std::set<int> dalej;
        std::vector<TPunktDrogi> przeciw;
    };
    struct Przypadek {
        const char* opis;
        std::vector<const char*> przed;  // routes set first
        std::vector<TPunktDrogi> punkty;  // then laid
        const char* droga;
        std::set<int> nogi, dalej;
        std::vector<TPunktDrogi> przeciw;
        std::optional<std::set<int>> jednostki = {};  // the units whose throw would change it
        std::vector<Rzut> rzuty = {};
    };
    const Przypadek przypadki[] = {
        {"W/1 given up to O/1", {"O/1"}, {}, "W/1", {32, 33, 35, 27}, {}, {}},
        {"W/1 given up to M/2", {"M/2"}, {}, "W/1", {32, 33, 35, 27}, {}, {}},
        {"A/4 swung", {"A/4"}, {{jz::j22ab_26cd, false}}, "A/4", {}, {27, 32, 37, 39}, {}},
        {"P/2 with 6/7 in minus", {}, {{jz::j6_7, false}}, "P/2", {}, {}, {{jz::j6_7, true}}},
        {"A/1",
         {},
         {},
         "A/1",
         {},
         {},
         {},
         std::set<int>{jz::j23ab_24, jz::j23cd, jz::j26ab_27cd, jz::j27ab_29cd},
         {{{jz::j23cd, false}, {}, {{jz::j23cd, true}}}, {{jz::j23ab_24, false}, {35, 33, 32, 37, 39}, {}}}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        if (std::string(p.droga) == "P/2") s.Poloz(p.punkty);
        for (const char* r : p.przed) s.Nastaw(r);
        if (std::string(p.droga) != "P/2") s.Poloz(p.punkty);
        if (std::find_if(p.przed.begin(), p.przed.end(), [&](const char* r) { return std::string(r) == p.droga; }) ==
            p.przed.end())
            s.Nastaw(p.droga);
        ASSERT_TRUE(s.Zezwala(p.droga));
        const Zaleznosci::TOslonaPola& o = s.k.st.USRK.OslonaPola(s.Droga(p.droga));
        EXPECT_EQ(Zbior(o.Nogi), p.nogi);
        EXPECT_EQ(Zbior(o.Dalej.Obwody), p.dalej);
        EXPECT_EQ(o.Dalej.Przeciw, p.przeciw);
        if (p.jednostki) {
            EXPECT_EQ(Zbior(o.Jednostki), *p.jednostki);
        }
        for (const Rzut& r : p.rzuty) {
            SCOPED_TRACE(Jednostki[static_cast<std::size_t>(r.rzut.Jednostka)].Nazwa);
            const Zaleznosci::TOslonaPola po = s.k.st.USRK.OslonaPoRzucie(s.Droga(p.droga), r.rzut.Jednostka, r.rzut.Plus);
            EXPECT_EQ(Zbior(po.Dalej.Obwody), r.dalej);
            EXPECT_EQ(po.Dalej.Przeciw, r.przeciw);
        }
    }
}

}  // namespace
}  // namespace nemb

namespace nemb {
namespace {

// P/4 (2b into 4b over slip 28) with its flank point 26a/27c given up to
// O/1: the leg from slip 26 lies open towards its way. 28c/d, a point of
// P/4's own way, then loses detection (its blades stuck between): the
// route stays locked, its signal at stop, and its field is still guarded,
// walked both ways over the lost point: the leg is still there, and C/2,
// whose overlap ends on that leg, is refused.
TEST(OslonaPola, ARouteWhosePointLostDetectionKeepsItsFieldGuarded) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Nastaw("O/1");
    s.Nastaw("P/4");
    ASSERT_TRUE(s.Zezwala("P/4"));
    const int p4 = s.Droga("P/4");
    ASSERT_FALSE(s.k.st.USRK.OslonaPola(p4).Nogi.empty()) << "the given-up leg";
    TSwitch& z = s.k.st.SRK1.Zwrotnice.at(static_cast<std::size_t>(Jednostki[jz::j28cd].Elementy[0].n));
    z.Polozenie = 0.5f;
    s.Wykonaj("advance 1000");
    ASSERT_FALSE(s.k.st.USRK.Wykryta(Jednostki[jz::j28cd], true));
    ASSERT_FALSE(s.k.st.USRK.Wykryta(Jednostki[jz::j28cd], false));
    EXPECT_FALSE(s.Zezwala("P/4"));
    ASSERT_TRUE(s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::P].Zamkniety) << "still locked";
    s.k.st.USRK.ZmianaZastrzezen();
    EXPECT_FALSE(s.k.st.USRK.OslonaPola(p4).Nogi.empty()) << "the field still guarded";
    s.Nastaw("C/2");
    EXPECT_FALSE(s.Ustawiony("C/2"));
}

}  // namespace
}  // namespace nemb
