// The release by hand of a route whose signal has a train standing in front
// of it: a driver who has seen the signal clear starts once his reaction
// time is up, whatever the signal shows by then, so the release waits as
// for a train on the approach; and the driver, finding the signal at stop,
// stays in front of it. And the release of a shunting route behind its
// movement, which waits until the movement is through its points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "StacjaZaleznosci.h"
#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

class Stacja : public StacjaZaleznosci {
public:
    bool ProceedA() const { return Zezwala("A/1"); }
    const TTrain& Pociag() const { return k.st.SRK1.Pociagi.at(0); }
    // The driver has set a speed, or is about to once his reaction time is up.
    bool ChceJechac() const {
        const TTrain& p = Pociag();
        return p.Predkosc != 0.0f || p.PredkoscZadana != 0.0f || (p.OpoznienieReakcji >= 0 && p.PredkoscDocelowa != 0.0f);
    }
};

// Route A/1 set and A clear; a train stands on track 87 about 28 m in
// front of A, running towards A. Pulled with the driver about to start,
// the release waits until he has stopped again, short of A, and then
// frees the route; a train put down after A fell to stop never saw it clear,
// and the release goes through at once.
TEST(Zwolnienie, ATrainStandingAtASignalItHasSeenClearHoldsTheRelease) {
    for (const bool widzial : {true, false}) {
        SCOPED_TRACE(widzial ? "the driver has seen A clear" : "the train came after A fell");
        Stacja s;
        s.Nastaw("A/1");
        ASSERT_TRUE(s.ProceedA());
        const TPrzebiegPociagowy& a = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
        const std::string pociag = "train-on 1001 87 30 1 EU07,4,2,Wagon,4,0";
        const int za = s.k.Przycisk("za");
        if (widzial) {
            s.Wykonaj(pociag);
            for (int i = 0; i < 50 && !s.ChceJechac(); ++i) s.Wykonaj("advance 100");
            ASSERT_TRUE(s.ChceJechac()) << "the driver never took the start";
            ASSERT_EQ(s.Pociag().Predkosc, 0.0f);
        }
        // The release pulled and held: A falls to stop at once, the route
        // is released 0.8 s later.
        s.k.Mysz(za, false, true);
        s.Wykonaj("advance 300");
        ASSERT_FALSE(s.ProceedA());
        if (!widzial) s.Wykonaj(pociag);
        s.Wykonaj("advance 1200");
        s.k.Mysz(za, false, false);

        int zwolnionyPo = -1;  // 100 ms steps after the pull
        bool ruszyl = false;
        for (int i = 0; i < 1500 && zwolnionyPo < 0; ++i) {
            s.Wykonaj("advance 100");
            ruszyl = ruszyl || s.Pociag().Predkosc != 0.0f;
            // Circuit 23 lies just beyond A.
            ASSERT_TRUE(s.k.st.SRK1.ItWolny(23)) << "the train passed A at stop";
            if (a.Zamkniety != 0) continue;
            zwolnionyPo = i;
            EXPECT_FALSE(s.ChceJechac()) << "released in front of a train about to start";
        }
        ASSERT_GE(zwolnionyPo, 0) << "never released";
        if (widzial) {
            EXPECT_GE(zwolnionyPo, 20);
        } else {
            EXPECT_LT(zwolnionyPo, 20);
            EXPECT_FALSE(ruszyl);
        }
        // Whatever the release, the driver stays in front of A.
        s.Wykonaj("advance 30000");
        EXPECT_TRUE(s.k.st.SRK1.ItWolny(23));
        EXPECT_EQ(s.Pociag().Predkosc, 0.0f);
    }
}

// H6m leads a locomotive from track 6 over its first circuits and on over
// 8/9, 6/7 and 4/5 as they lie, towards Tm9. Once the movement has left its
// first two circuits the table would release it, though it still runs
// towards those points: 4/5 does not move in front of it, and the route is
// released once the movement is through.
TEST(Zwolnienie, AShuntingRouteHoldsThePointsFurtherInUntilItsMovementIsThrough) {
    StacjaZaleznosci s;
    s.Poloz({{jz::j10, true}, {jz::j9ab, false}, {jz::j8_9cd, false}, {jz::j6_7, true}, {jz::j4_5, true}});
    s.Wykonaj("train-on 99001 70 20 1 SM42,4,1");
    s.Wykonaj("advance 2000");
    s.Start("H6m/1");
    ASSERT_TRUE(s.Zezwala("H6m/1"));
    const TPrzebiegManewrowy& m = s.k.st.USRK.FlagiPrzebiegow.Manewrowe[gm::H6m];
    // Its first and next circuits, 18 and 12: the movement in and out of both.
    bool weszlo = false;
    for (int i = 0; i < 600 && !(weszlo && s.k.st.SRK1.ItWolny(18) && s.k.st.SRK1.ItWolny(12)); ++i) {
        s.Wykonaj("advance 100");
        weszlo = weszlo || !s.k.st.SRK1.ItWolny(12);
    }
    ASSERT_TRUE(weszlo && s.k.st.SRK1.ItWolny(12)) << "past its first two circuits";
    s.Wykonaj("advance 500");
    ASSERT_TRUE(s.k.st.SRK1.ItWolny(7) && s.k.st.SRK1.ItWolny(8)) << "4/5's circuits still free";
    s.Wykonaj("pull 4_5 1500");
    s.Wykonaj("advance 1000");
    EXPECT_EQ(s.Polozenie(jz::j4_5), 0.0f) << "4/5 moved in front of the movement";
    EXPECT_EQ(m.Zamkniety, 1);
    s.Wykonaj("advance 60000");
    EXPECT_EQ(m.Zamkniety, 0) << "released once the movement is through";
    EXPECT_FALSE(s.Wykolejenie());
}

// A train route is released behind its train once the train has moved on
// from the release circuit into the next circuit of its path. Into track
// 4b that is circuit 12, then 21, whether the route comes from A or, over
// 6/7 and 8/9 in minus, from B: a train in from line W, or from line Z,
// finds its route released as it runs in towards K.
TEST(Zwolnienie, ATrainRouteIntoTrack4bIsReleasedBehindItsTrain) {
    struct Przypadek {
        const char* droga;
        const char* przed;   // what the route needs beforehand, "" nothing
        const char* pociag;  // the train, entering at the line's boundary
    };
    const Przypadek przypadki[] = {
        {"A/4", "", "train 1001 0 EU07,4,2,Wagon,4,0 60"},
        {"B/4", "pull BLC2Z_np 300", "train 2001 1 EU07,4,2,Wagon,4,0 60"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        StacjaZaleznosci s;
        if (*p.przed) s.Wykonaj(p.przed);
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Zezwala(p.droga));
        s.Wykonaj(p.pociag);
        const TPrzebiegPociagowy& f =
            s.k.st.USRK.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(s.Opis(p.droga).Grupa)];
        bool wjechal = false;
        for (int i = 0; i < 900 && !(wjechal && f.Zamkniety == 0); ++i) {
            s.Wykonaj("advance 1000");
            wjechal = wjechal || f.Wykorzystany;
        }
        ASSERT_TRUE(wjechal) << "the train entered the route";
        EXPECT_EQ(f.Zamkniety, 0) << "released behind the train";
        EXPECT_TRUE(s.k.st.SRK1.ItWolny(12));
        EXPECT_FALSE(s.k.st.SRK1.ItWolny(21)) << "the train in track 4b";
        EXPECT_FALSE(s.Wykolejenie());
    }
}

// A route in from P is recognised for its release by every point of its
// path: with a vehicle standing on track 2a (circuit 17), P into track 4b
// (P/5) or track 1a (P/1) stays locked until its own train has reached its
// end track, so a shunting route towards the train (Tm5 into 4b) is
// refused and 51 in P/1's overlap stays where it lies. Once the train is
// in, the route is released as usual.
TEST(Zwolnienie, ARouteFromPIsReleasedOnlyBehindItsOwnTrainWhateverStandsOnTrack2a) {
    struct Przypadek {
        const char* droga;
        int koniec;          // its end track's circuit
        const char* proba;   // tried while the train runs in
        std::string (*co)(const StacjaZaleznosci&);  // what the try would change
    };
    const auto tm5 = [](const StacjaZaleznosci& s) {
        return std::to_string(s.k.st.USRK.FlagiPrzebiegow.Manewrowe[gm::Tm5].Ustawiony);
    };
    const auto j51 = [](const StacjaZaleznosci& s) { return std::to_string(s.Polozenie(jz::j51)); };
    const Przypadek przypadki[] = {
        {"P/5", 21, "press Tm5 300", tm5},
        {"P/1", 15, "pull 51 1500", j51},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        StacjaZaleznosci s;
        s.Wykonaj("train-on 3001 63 590 0 SM42,4,1");  // standing on track 2a
        s.Wykonaj("advance 1000");
        ASSERT_FALSE(s.k.st.SRK1.ItWolny(17));
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Zezwala(p.droga));
        const std::string przed = p.co(s);
        s.Wykonaj("train-on 1002 76 200 1 EU07,4,2,Wagon,4,0 60");
        const TPrzebiegPociagowy& f = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::P];
        bool wjechal = false, uKonca = false;
        for (int i = 0; i < 1800 && !(uKonca && f.Zamkniety == 0); ++i) {
            s.Wykonaj("advance 100");
            wjechal = wjechal || f.Wykorzystany;
            uKonca = uKonca || !s.k.st.SRK1.ItWolny(p.koniec);
            if (!uKonca) {
                ASSERT_EQ(f.Zamkniety, 1) << "released with its train short of its end, at step " << i;
                if (wjechal && s.k.st.SRK1.ItWolny(33) && i % 10 == 0) {
                    s.Wykonaj(p.proba);
                    EXPECT_EQ(p.co(s), przed);
                }
            }
        }
        ASSERT_TRUE(wjechal);
        EXPECT_TRUE(uKonca);
        EXPECT_EQ(f.Zamkniety, 0) << "released behind its train";
        EXPECT_FALSE(s.Wykolejenie());
    }
}

}  // namespace
}  // namespace nemb
