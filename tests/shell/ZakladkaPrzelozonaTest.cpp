// A point at a route's end swung over to a route onwards that is not set,
// tried on the built-in station through station-run:
//  - the way it now leads into is kept free as if that route were set: a
//    route meeting it is refused, and the first route's signal is never
//    dropped by another route's setting; thrown back, or once a route
//    onwards is set over it, the other ways are free again;
//  - it is proved: one that does not come over within its stroke puts the
//    signal to stop;
//  - it moves only while no train could reach it before it is over, and a
//    train coming fast from beyond the signal's own circuit is such a train;
// and an overlap kept behind a running train survives a save and a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

std::string Raport(StacjaZaleznosci& s) {
    s.Wykonaj("safety-report");
    return s.out.str().substr(s.out.str().rfind("safety-report"));
}

// W/1 clear with its flank 26a/27c in minus; the point pressed to plus for
// P/1 onwards, which nobody set. A/2 (over slip 26 beyond L) and O/1 (over
// 26a/27c plus into track 1a) meet P/1's way, not W/1's: they are refused
// while the point lies so, and W keeps its aspect, also with 1002 coming in
// at 100 km/h, which then runs in to P and stops there; once W/1 is
// released behind it, before it has stood, A/2 is refused all the same,
// for the flank kept behind it. Thrown back to minus with no
// train coming, the point leaves P/1's way to itself: A/2 sets.
TEST(ZakladkaPrzelozona, TheWayASwungFlankLeadsIntoIsKeptFree) {
    struct Przypadek {
        const char* droga;   // across the way onwards
        const char* pociag;  // coming in to W meanwhile, "" none
    };
    const Przypadek przypadki[] = {
        {"A/2", ""},
        {"O/1", "train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Wykonaj("pull BLC2Z_np 300");
        s.Nastaw("W/1");
        ASSERT_TRUE(s.Zezwala("W/1"));
        s.Poloz({{jz::j26ab_27cd, true}});
        ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], true)) << "swung towards P/1";
        ASSERT_TRUE(s.Zezwala("W/1"));
        s.Wykonaj("safety-watch on");
        if (*p.pociag) s.Wykonaj(p.pociag);
        s.Nastaw(p.droga);
        EXPECT_FALSE(s.Ustawiony(p.droga));
        EXPECT_TRUE(s.Zezwala("W/1")) << "not dropped by another route's setting";
        if (*p.pociag) {
            // W/1 released behind the train keeps the way onwards too, until it has stood.
            const TPrzebiegPociagowy& w = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::W];
            for (int i = 0; i < 300 && w.Zamkniety != 0; ++i) s.Wykonaj("advance 200");
            ASSERT_EQ(w.Zamkniety, 0);
            ASSERT_TRUE(s.k.st.USRK.ZakladkaZachowana(s.Droga("W/1"))) << "the train has not stood yet";
            s.Nastaw("A/2");
            EXPECT_FALSE(s.Ustawiony("A/2")) << "across the way onwards of W/1's overlap kept";
            s.Wykonaj("advance 90000");
            ASSERT_EQ(s.k.st.SRK1.Pociagi.size(), 1u);
            EXPECT_FALSE(s.k.st.SRK1.ItWolny(39)) << "in to P";
            EXPECT_EQ(s.k.st.SRK1.Pociagi.front().Predkosc, 0.0f);
            const std::string r = Raport(s);
            EXPECT_NE(r.find("derailment=0"), std::string::npos) << r;
            EXPECT_NE(r.find("signal-passed-at-stop=0"), std::string::npos) << r;
        } else {
            s.Poloz({{jz::j26ab_27cd, false}});
            ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j26ab_27cd], false)) << "back for W/1";
            s.Nastaw(p.droga);
            EXPECT_TRUE(s.Zezwala(p.droga)) << "the way onwards is W/1's no more";
            EXPECT_TRUE(s.Zezwala("W/1"));
        }
    }
}

// The same for an overlap that ends at facing points, held as they lay:
// A/4 clear with slip 22 in plus; 22a/26c pulled to minus for K/1 onwards
// leads A/4's overlap onto K/1's way, and W/1, head-on into it, is refused
// while A keeps its aspect. Thrown back to plus, W/1 sets.
TEST(ZakladkaPrzelozona, TheWayASwungOverlapLeadsIntoIsKeptFree) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}});
    s.Nastaw("A/4");
    ASSERT_TRUE(s.Zezwala("A/4"));
    s.Poloz({{jz::j22ab_26cd, false}});
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false)) << "swung towards K/1";
    s.Nastaw("W/1");
    EXPECT_FALSE(s.Ustawiony("W/1"));
    EXPECT_TRUE(s.Zezwala("A/4"));
    s.Poloz({{jz::j22ab_26cd, true}});
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], true)) << "back as it lay";
    s.Nastaw("W/1");
    EXPECT_TRUE(s.Zezwala("W/1"));
    EXPECT_TRUE(s.Zezwala("A/4"));
}

// Facing points beyond an overlap go back to where they lay when the route
// came into use: A/4 clear with 22a/26c in plus, swung to minus for K/1 and
// thrown back. A keeps its aspect all the while, the point moving back too.
TEST(ZakladkaPrzelozona, AnOverlapsFacingPointGoesBackToWhereItLay) {
    StacjaZaleznosci s;
    s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}});
    s.Nastaw("A/4");
    ASSERT_TRUE(s.Zezwala("A/4"));
    const TJednostka& u = Jednostki[jz::j22ab_26cd];
    for (const bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "back to plus" : "swung to minus");
        s.Wykonaj(std::string(plus ? "press" : "pull") + " 22ab_26cd 1500");
        for (int t = 0; t < 8000 && !s.k.st.USRK.Wykryta(u, plus); t += 100) {
            ASSERT_TRUE(s.Zezwala("A/4")) << t << " ms into the move";
            s.Wykonaj("advance 100");
        }
        EXPECT_TRUE(s.k.st.USRK.Wykryta(u, plus));
        EXPECT_TRUE(s.Zezwala("A/4"));
    }
}

// Once a route onwards is set over the swung point, its own locking keeps
// its way, and the ways of the other routes onwards that want the point so
// are free again: W/1 with 26a/27c swung to plus and P/1 set, A/8 (which
// meets P/5 and P/7, not P/1 or W/1) sets and clears. P/1's row wants, with
// A locked, 1/2, 6/7 or 51 in minus: 6/7 goes to minus first.
TEST(ZakladkaPrzelozona, ARouteOnwardsSetOverTheSwungPointFreesTheOtherWays) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Nastaw("W/1");
    s.Poloz({{jz::j26ab_27cd, true}});
    s.Nastaw("P/1");
    ASSERT_TRUE(s.Zezwala("W/1"));
    ASSERT_TRUE(s.Zezwala("P/1"));
    s.Poloz({{jz::j6_7, false}});
    s.Nastaw("A/8");
    EXPECT_TRUE(s.Zezwala("A/8"));
    EXPECT_TRUE(s.Zezwala("W/1"));
    EXPECT_TRUE(s.Zezwala("P/1"));
}

// A/4 clear; 22a/26c, which its overlap holds as it lies, pulled to minus
// for K/1 onwards. With the drives fed it comes over and A stays clear
// throughout. A is clear while the blades move and goes to stop as soon as
// they stop short of their end, long before the stroke time is up: with
// the drives' power cut mid-stroke, with the blades held halfway by a
// fault of the drive, which runs on, and with the button let go too soon,
// its old command taken off and no new one given.
TEST(ZakladkaPrzelozona, ASwungPointThatDoesNotComeOverPutsTheSignalToStop) {
    enum class Jak { Przychodzi, BezZasilania, Zablokowana, BezPolecenia };
    for (const Jak jak : {Jak::Przychodzi, Jak::BezZasilania, Jak::Zablokowana, Jak::BezPolecenia}) {
        SCOPED_TRACE(jak == Jak::Przychodzi     ? "the drives fed"
                     : jak == Jak::BezZasilania ? "the drives' power cut"
                     : jak == Jak::Zablokowana  ? "the blades held"
                                                : "no new command");
        StacjaZaleznosci s;
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}});
        s.Nastaw("A/4");
        ASSERT_TRUE(s.Zezwala("A/4"));
        TSwitch& z22a = s.k.st.SRK1.Zwrotnice[20];
        if (jak == Jak::Zablokowana) z22a.GranicaNapeduMinus = 0.5f;
        s.Wykonaj(jak == Jak::BezPolecenia ? "pull 22ab_26cd 500" : "pull 22ab_26cd 1500");
        if (jak == Jak::BezZasilania) s.Wykonaj("drives oN");
        const TJednostka& u = Jednostki[jz::j22ab_26cd];
        const std::int32_t skok = TRzutyJednostek::CzasPrzelozenia(s.k.st.SRK1, jz::j22ab_26cd);
        int zezwala = 0;  // ms A stayed clear from here
        int ruch = 0;     // ms the blades last moved, from here
        for (int t = 100; t <= 30000 && s.Zezwala("A/4"); t += 100) {
            const float bylo = z22a.Polozenie;
            s.Wykonaj("advance 100");
            if (z22a.Polozenie != bylo) ruch = t;
            zezwala = t;
        }
        if (jak == Jak::Przychodzi) {
            EXPECT_TRUE(s.k.st.USRK.Wykryta(u, false));
            EXPECT_TRUE(s.Zezwala("A/4"));
            continue;
        }
        EXPECT_FALSE(s.k.st.USRK.Wykryta(u, true) || s.k.st.USRK.Wykryta(u, false));
        EXPECT_FALSE(s.Zezwala("A/4"));
        EXPECT_GE(zezwala, ruch) << "clear while the blades moved";
        EXPECT_LE(zezwala, ruch + 1000) << "at stop once they stopped, not at the end of the stroke time";
        EXPECT_LT(zezwala, skok / 2);
        if (jak == Jak::Zablokowana) {
            EXPECT_EQ(z22a.Polozenie, 0.5f) << "held halfway";
        }
    }
}

// W/1 and P/4 onwards clear, a train signalled through at 100 km/h: once it
// runs in W/1, before P's own circuit 39, it could no longer stop in front
// of P, and 8/9c, which P/4's overlap beyond G holds as it lies, does not
// go over to minus for G/1 onwards. Before it has come, it does.
TEST(ZakladkaPrzelozona, NoPointAtTheEndGoesOverInFrontOfATrainFromBeyondTheSignalsCircuit) {
    for (const bool pociag : {true, false}) {
        SCOPED_TRACE(pociag ? "the train in W/1" : "no train");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Nastaw("W/1");
        s.Poloz({{jz::j8_9cd, true}, {jz::j9ab, true}});
        s.Nastaw("P/4");
        ASSERT_TRUE(s.Zezwala("W/1"));
        ASSERT_TRUE(s.Zezwala("P/4"));
        if (pociag) {
            s.Wykonaj("train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100");
            for (int i = 0; i < 600 && s.k.st.SRK1.ItWolny(40); ++i) s.Wykonaj("advance 100");
            ASSERT_FALSE(s.k.st.SRK1.ItWolny(40)) << "in W/1";
            ASSERT_TRUE(s.k.st.SRK1.ItWolny(39)) << "not yet at P";
            ASSERT_GT(s.k.st.SRK1.Pociagi.front().Predkosc, 60.0f);
        }
        s.Wykonaj("pull 8_9cd 1500");
        s.Wykonaj("advance 100");
        EXPECT_EQ(s.Polozenie(jz::j8_9cd) > 0.0f, !pociag);
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// A/1 released behind 901, which still runs towards M at stop: the state
// saved and loaded, 23a/24 in its overlap stays as it lies, and neither O/3,
// head-on into the overlap's track 35, nor P/2 is set, until the train has
// stood.
TEST(ZakladkaPrzelozona, AnOverlapKeptBehindARunningTrainSurvivesASaveAndLoad) {
    StacjaZaleznosci s;
    s.PociagZaZwolnionaDroga();
    ASSERT_FALSE(HasFatalFailure());
    // Saved, and loaded into a station started afresh, as after a restart.
    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "test", true);
    t.Poloz({{jz::j23ab_24, true}});
    EXPECT_TRUE(t.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], false)) << "the overlap kept";
    for (const char* przez : {"O/3", "P/2"}) {
        t.Nastaw(przez);
        EXPECT_FALSE(t.Ustawiony(przez)) << przez;
    }
    // Stood long enough: the route across is free.
    t.Wykonaj("advance 120000");
    ASSERT_EQ(t.k.st.SRK1.Pociagi.front().Predkosc, 0.0f);
    t.Nastaw("O/3");
    EXPECT_TRUE(t.Ustawiony("O/3"));
    EXPECT_FALSE(t.Wykolejenie());
}

// A/4 clear and 22a/26c on its way to minus for K/1 when the state is saved
// and loaded into a station started afresh: there the point comes over with
// A clear, and W/1 across K/1's way is refused; its drives' power cut just
// before the save, A goes to stop there as soon as the drive is found
// stopped short.
TEST(ZakladkaPrzelozona, ASwungPointOnItsWaySurvivesALoadIntoAFreshStation) {
    for (const bool stoi : {false, true}) {
        SCOPED_TRACE(stoi ? "the drives' power cut" : "the drives fed");
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        s.Poloz({{jz::j22ab_26cd, true}, {jz::j22cd, true}});
        s.Nastaw("A/4");
        ASSERT_TRUE(s.Zezwala("A/4"));
        s.Wykonaj("pull 22ab_26cd 1500");
        if (stoi) s.Wykonaj("drives oN");
        const TJednostka& u = Jednostki[jz::j22ab_26cd];
        ASSERT_FALSE(s.k.st.USRK.Wykryta(u, true) || s.k.st.USRK.Wykryta(u, false)) << "on its way";
        StacjaZaleznosci t;
        t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "test", true);
        ASSERT_TRUE(t.Zezwala("A/4"));
        t.Wykonaj("advance 8000");
        EXPECT_EQ(t.k.st.USRK.Wykryta(u, false), !stoi);
        EXPECT_EQ(t.Zezwala("A/4"), !stoi);
        if (!stoi) {
            t.Nastaw("W/1");
            EXPECT_FALSE(t.Ustawiony("W/1")) << "across the way onwards";
        }
    }
}

}  // namespace
}  // namespace nemb
