// Switches, derailers and drive groups: throws, cranking, clamps, faults,
// jams, overload, detection delays and the group current.
#include <cmath>

#include "TracksideFixture.h"
#include "engine/Drives.h"

using namespace nemb;
using nemb::testy::Stacja;

namespace {

// Switch 0 electric on group 1; switches 1 and 2 a coupled pair on group 1;
// switch 3 hand-operated; switch 4 without a drive; switch 5 electric with a
// zero stroke. Derailer 0 electric on group 2, derailer 1 the same inverted,
// derailer 2 electric with a negative stroke.
const std::vector<std::string> ukladSwitches = {
    "track 0 0 10 0 20 0 30 0 0 -1 0 0",
    "switch Z0 100 0 110 0 120 0 130 0 120 1 130 4 1 -1 2000 1 0 0",
    "switch Z1 200 0 210 0 220 0 230 0 220 1 230 4 2 2 2000 1 0 0",
    "switch Z2 300 0 310 0 320 0 330 0 320 1 330 4 2 1 2000 1 0 0",
    "switch Z3 400 0 410 0 420 0 430 0 420 1 430 4 3 -1 2000 65534 0 0",
    "switch Z4 500 0 510 0 520 0 530 0 520 1 530 4 3 -1 2000 65535 0 0",
    "switch Z5 600 0 610 0 620 0 630 0 620 1 630 4 3 -1 0 1 0 0",
    "derailer W0 0 0,5 0 1 0 -1 2000 2",
    "derailer W1 0 0,7 0 1 1 -1 2000 2",
    "derailer W2 0 0,9 0 1 0 -1 -5 2",
};

// A station past its first sub-step (the initial reports), with both drive
// groups on.
struct Zasilona : Stacja {
    Zasilona() : Stacja(ukladSwitches) {
        srk.WlaczGrupeNapedow(1);
        srk.WlaczGrupeNapedow(2);
        Podkroki(1);
        Wyczysc();
    }
};

}  // namespace

TEST(Switches, LoadStateAndFirstReports) {
    Stacja s(ukladSwitches);
    const TSwitch& z = s.srk.Zwrotnice[0];
    EXPECT_EQ(z.Polozenie, 0.0f);
    EXPECT_EQ(z.Kierunek, napedy::Bezczynny);
    EXPECT_TRUE(z.NastPlus && z.Zasilona);
    EXPECT_EQ(s.srk.Wykolejnice[1].Polozenie, 1.0f);  // inverted: plus is 1.0
    EXPECT_EQ(s.srk.GrupyNapedow.size(), 3u);
    s.Podkroki(1);
    // Every leading member reports its end and detection at once; the
    // partner of a pair never reports.
    EXPECT_TRUE(s.Bylo("KnZwM 0 1 0"));
    EXPECT_TRUE(s.Bylo("KnZw 0 1 0 0"));
    EXPECT_TRUE(s.Bylo("KnZw 1 1 0 0"));
    EXPECT_FALSE(s.Bylo("KnZwM 2 1 0"));
    EXPECT_TRUE(s.Bylo("KnWk 0 1 0 0"));
    EXPECT_TRUE(s.Bylo("KnWk 1 1 0 0"));
}

TEST(Switches, ZeroOrNegativeStrokeIsClampedAtLoad) {
    Zasilona s;
    EXPECT_EQ(s.srk.Zwrotnice[5].CzasPrzelozenia, 1);
    EXPECT_EQ(s.srk.Wykolejnice[2].CzasPrzelozenia, 1);
    s.srk.ZwMinus(5);
    s.srk.WkMinus(2);
    s.Podkroki(1);
    EXPECT_EQ(s.srk.Zwrotnice[5].Polozenie, 1.0f);
    EXPECT_EQ(s.srk.Wykolejnice[2].Polozenie, 1.0f);
}

TEST(Switches, FullPoweredThrowReportsInOrder) {
    Zasilona s;
    s.srk.ZwMinus(0);
    const int koniec = s.Do("KnZw 0 0 1 0");
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{
                               "KnZw 0 0 0 0",    // command taken away from plus at once
                               "ZmianaPN 1 10",   // inrush: 20000 / 2000
                               "KnZwM 0 0 0",     // blade left the plus end
                               "ZmianaPN 1 3",    // running after 150 ms: 6000 / 2000
                               "ZmianaPN 1 0",    // end reached
                               "KnZwM 0 0 1",     // end position, one sub-step later
                               "KnZw 0 0 1 0",    // detection after the 200 ms delay
                           }));
    // 200 steps of 0.005 summed in single precision land on 1.0 only at the
    // 201st; the detection follows 21 sub-steps after that.
    EXPECT_EQ(koniec, 222);
    EXPECT_TRUE(s.srk.ZwKontrolaMinus(0));
    EXPECT_TRUE(s.srk.ZwWMinus(0));
    EXPECT_FALSE(s.srk.ZwSterowana(0));
    // The blade moved monotonically and was reported every moving sub-step.
    ASSERT_EQ(s.ruchy.size(), 201u);
    for (std::size_t i = 1; i < s.ruchy.size(); ++i) EXPECT_GT(s.ruchy[i].pol, s.ruchy[i - 1].pol);
}

TEST(Switches, EndAndDetectionTimingsBySubStepLength) {
    struct Case {
        int dt;
        int doKonca;      // sub-steps until OnKnZwM reports the minus end
        int doKontroli;   // sub-steps until OnKnZw reports minus detected
    };
        // The end is reported one sub-step after the blade lands (single
    // precision lands 0.005 and 0.025 steps one sub-step late), detection
    // once the 200 ms delay has run down after that.
    for (auto c : {Case{10, 202, 222}, Case{50, 42, 46}, Case{300, 8, 9}, Case{7, 287, 316}}) {
        Zasilona s;
        s.srk.ZwMinus(0);
        EXPECT_EQ(s.Do("KnZwM 0 0 1", c.dt), c.doKonca) << "dt " << c.dt;
        EXPECT_EQ(s.Do("KnZw 0 0 1 0", c.dt) + c.doKonca, c.doKontroli) << "dt " << c.dt;
    }
}

TEST(Switches, ThrowToTheEndAlreadyReachedReportsTheEndAgain) {
    Zasilona s;
    s.srk.ZwPlus(0);
    s.Podkroki(1);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"KnZwM 0 1 0"});
    EXPECT_EQ(s.srk.Zwrotnice[0].Kierunek, 255);
}

TEST(Switches, ThrowWithoutPowerKeepsTheCommandOnly) {
    Zasilona s;
    s.srk.ZwStop(0);
    EXPECT_FALSE(s.srk.ZwZasilona(0));
    s.srk.ZwMinus(0);
    EXPECT_TRUE(s.srk.ZwNastawionaMinus(0));
    s.srk.ZwZasil(0);  // power back: the stored command does not start
    s.Podkroki(5);
    EXPECT_EQ(s.srk.Zwrotnice[0].Polozenie, 0.0f);
    EXPECT_TRUE(s.ruchy.empty());
}

TEST(Switches, StopsOfAPoweredDrive) {
    struct Case {
        const char* nazwa;
        void (*zatrzymaj)(TSRK&);
    };
    for (auto c : {Case{"group off", [](TSRK& t) { t.WylaczGrupeNapedow(1); }},
                   Case{"fault 1", [](TSRK& t) { t.ZwUszkodz1(0); }},
                   Case{"fault 3", [](TSRK& t) { t.ZwUszkodz3(0); }},
                   Case{"ZwStop", [](TSRK& t) { t.ZwStop(0); }}}) {
        Zasilona s;
        s.srk.ZwMinus(0);
        s.Podkroki(10);
        const float pol = s.srk.Zwrotnice[0].Polozenie;
        c.zatrzymaj(s.srk);
        s.Podkroki(10);
        EXPECT_EQ(s.Ile("StopZw 0"), 1) << c.nazwa;
        EXPECT_EQ(s.srk.Zwrotnice[0].Kierunek, 255) << c.nazwa;
        EXPECT_LE(s.srk.Zwrotnice[0].Polozenie, pol + 0.0051f) << c.nazwa;
        EXPECT_TRUE(s.srk.ZwSterowana(0) == false) << c.nazwa;
    }
}

TEST(Switches, CrankMovesWithoutPowerAndEndsWithItsOwnEvent) {
    Zasilona s;
    s.srk.WylaczGrupeNapedow(1);
    s.srk.ZwUszkodz1(0);
    s.srk.ZwKorbujMinus(0);
    EXPECT_TRUE(s.srk.ZwKorbowana(0));
    // A whole stroke by hand takes 90 s.
    EXPECT_EQ(s.Do("PrzekorbowanaZw 0", 300), 301);
    EXPECT_EQ(s.srk.Zwrotnice[0].Polozenie, 1.0f);
    EXPECT_FALSE(s.srk.ZwKorbowana(0));
    EXPECT_FALSE(s.Bylo("StopZw 0"));
    EXPECT_FALSE(s.Bylo("ZmianaPN 1 0"));  // a crank draws no current
    // At the end a further crank that way is refused.
    s.srk.ZwKorbujMinus(0);
    EXPECT_EQ(s.srk.Zwrotnice[0].Kierunek, 255);
}

TEST(Switches, CrankRefusedWhilePoweredOrClampedAndStoppedByFault3) {
    Zasilona s;
    s.srk.ZwMinus(0);
    s.Podkroki(1);
    s.srk.ZwKorbujPlus(0);
    EXPECT_FALSE(s.srk.ZwKorbowana(0));

    Zasilona c;
    c.srk.ZwKorbujMinus(0);
    c.Podkroki(10);
    c.srk.ZwKorbujPlus(0);  // a running crank may be reversed
    EXPECT_EQ(c.srk.Zwrotnice[0].Kierunek, 0);
    c.srk.ZwUszkodz3(0);
    c.Podkroki(1);
    EXPECT_EQ(c.srk.Zwrotnice[0].Kierunek, 255);
    EXPECT_FALSE(c.Bylo("StopZw 0"));  // it was not running by power

    Zasilona h;  // hand-operated points cannot be cranked
    h.srk.ZwKorbujMinus(3);
    EXPECT_FALSE(h.srk.ZwKorbowana(3));
}

TEST(Switches, DriveFaultJamsTheBladeAndOverloads) {
    Zasilona s;
    s.srk.Zwrotnice[0].GranicaNapeduMinus = 0.55f;
    EXPECT_TRUE(s.srk.ZwNapedUszkodzony(0));
    s.srk.ZwMinus(0);
    const int doBlokady = s.Do("BlokZw 0");
    EXPECT_EQ(doBlokady, 111);  // 0.555 would pass the limit
    EXPECT_EQ(s.srk.Zwrotnice[0].Polozenie, 0.55f);
    EXPECT_TRUE(s.Bylo("ZmianaPN 1 12"));
    // The counter grows by dt net per sub-step: 2 dt up, dt down.
    const int doPrzeciazenia = s.Do("PrzecZw 0");
    EXPECT_EQ(doPrzeciazenia, 2598);
    EXPECT_EQ(s.Ile("BlokZw 0"), 2599);
    EXPECT_EQ(s.srk.Zwrotnice[0].Przeciazenie, 30000);
    EXPECT_EQ(s.srk.Zwrotnice[0].Polozenie, 0.55f);
    // The host answers by cutting the power.
    s.srk.ZwStop(0);
    EXPECT_TRUE(s.Bylo("StopZw 0"));
    s.Wyczysc();
    s.Podkroki(3);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"ZmianaPN 1 0"});
    // Repair, power and a new throw finish the stroke.
    s.srk.ZwNaprawNaped(0);
    s.srk.ZwZasil(0);
    s.srk.ZwMinus(0);
    EXPECT_GT(s.Do("KnZw 0 0 1 0"), 0);
}

TEST(Switches, JamCountsOnceMoreAfterTheCounterFalls) {
    Zasilona s;
    TSwitch& z = s.srk.Zwrotnice[0];
    z.GranicaNapeduMinus = 0.2f;
    s.srk.ZwMinus(0);
    s.Do("PrzecZw 0", 300);
    s.srk.ZwStop(0);
    s.Podkroki(100, 300);  // the counter runs down to 0
    EXPECT_EQ(z.Przeciazenie, 0);
    s.srk.ZwZasil(0);
    s.srk.ZwPlus(0);
    s.srk.ZwMinus(0);
    s.Wyczysc();
    EXPECT_EQ(s.Do("BlokZw 0", 300), 1);
    EXPECT_GT(s.Do("PrzecZw 0", 300), 0);
    EXPECT_EQ(s.Ile("PrzecZw 0"), 1);
}

TEST(Switches, DriveFaultLimitsLeaveAtLeastATravelOf02) {
    for (std::uint64_t ziarno = 1; ziarno <= 20; ++ziarno) {
        Stacja s(ukladSwitches, ziarno);
        TSwitch& z = s.srk.Zwrotnice[0];
        for (float p : {0.0f, 0.3f, 0.9f, 1.0f}) {
            z.Polozenie = p;
            s.srk.ZwUszkodzNaped(0);
            EXPECT_GE(z.GranicaNapeduMinus, std::min(1.0f, p + 0.2f) - 1e-6f);
            EXPECT_LE(z.GranicaNapeduMinus, 1.0f);
            EXPECT_GE(z.GranicaNapeduPlus, std::min(1.0f, 1.0f - p + 0.2f) - 1e-6f);
            EXPECT_LE(z.GranicaNapeduPlus, 1.0f);
        }
        s.srk.ZwNaprawNaped(0);
        EXPECT_FALSE(s.srk.ZwNapedUszkodzony(0));
    }
}

TEST(Switches, CoupledPairMovesTogetherUnderTheLeadingIndex) {
    Zasilona s;
    s.srk.ZwMinus(2);  // the partner's index works the pair
    s.Do("KnZw 1 0 1 0");
    EXPECT_EQ(s.srk.Zwrotnice[1].Polozenie, 1.0f);
    EXPECT_EQ(s.srk.Zwrotnice[2].Polozenie, 1.0f);
    for (const auto& r : s.ruchy) EXPECT_EQ(r.n, 1);
    for (const auto& e : s.zdarzenia) EXPECT_EQ(e.find(" 2"), std::string::npos) << e;
    // Coupled-pair current: 26000 and 10000 over the stroke.
    EXPECT_TRUE(s.Bylo("ZmianaPN 1 13"));
    EXPECT_TRUE(s.Bylo("ZmianaPN 1 5"));
    EXPECT_TRUE(s.srk.ZwKontrolaMinus(2));
}

TEST(Switches, ClampOnlyAtAnEndAndItJamsAPoweredThrow) {
    Zasilona s;
    s.srk.Zwrotnice[1].Polozenie = 0.37f;
    s.srk.ZwZalozSpone(1);
    EXPECT_EQ(s.srk.Zwrotnice[1].Spona, 0);
    s.srk.Zwrotnice[1].Polozenie = 1.0f;
    s.srk.Zwrotnice[2].Polozenie = 1.0f;
    s.srk.ZwZalozSpone(2);
    EXPECT_EQ(s.srk.Zwrotnice[1].Spona, 1);
    EXPECT_EQ(s.srk.Zwrotnice[2].Spona, 1);
    s.Podkroki(1);
    s.Wyczysc();
    s.srk.ZwPlus(1);
    s.Podkroki(1);
    EXPECT_TRUE(s.Bylo("BlokZw 1"));
    EXPECT_EQ(s.srk.Zwrotnice[1].Polozenie, 1.0f);
    EXPECT_TRUE(s.Bylo("ZmianaPN 1 12"));
    s.srk.ZwKorbujPlus(1);  // no cranking under a clamp either
    EXPECT_FALSE(s.srk.ZwKorbowana(1));
    s.srk.ZwZdejmijSpone(1);
    EXPECT_EQ(s.srk.Zwrotnice[2].Spona, 0);
    EXPECT_GT(s.Do("KnZw 1 1 0 0"), 0);
}

TEST(Switches, HandOperatedPointRunsAtItsStrokeAndIsDetectedWithoutCommand) {
    Zasilona s;
    s.srk.ZwMinus(3);
    EXPECT_EQ(s.Do("KnZwM 3 0 1"), 202);
    EXPECT_EQ(s.Do("KnZw 3 0 1 0"), 20);
    EXPECT_FALSE(s.Bylo("ZmianaPN 1 10"));
    EXPECT_TRUE(s.srk.ZwNastawionaPlus(3));  // hand points keep no command
    // A clamp holds a hand point: the throw is refused.
    s.srk.ZwZalozSpone(3);
    s.srk.ZwPlus(3);
    EXPECT_EQ(s.srk.Zwrotnice[3].Kierunek, 255);
}

TEST(Switches, FaultsAndRunThroughRemoveDetection) {
    struct Case {
        const char* nazwa;
        void (*uszkodz)(TSRK&);
        void (*napraw)(TSRK&);
    };
    for (auto c : {Case{"fault 2", [](TSRK& t) { t.ZwUszkodz2(0); }, [](TSRK& t) { t.ZwNaprawUsterki(0); }},
                   Case{"fault 3", [](TSRK& t) { t.ZwUszkodz3(0); }, [](TSRK& t) { t.ZwNaprawUsterki(0); }},
                   Case{"run through", [](TSRK& t) { t.ZwRozpruj(0); },
                        [](TSRK& t) { t.ZwNaprawRozprucie(0); }}}) {
        Zasilona s;
        c.uszkodz(s.srk);
        s.Podkroki(1);
        EXPECT_EQ(s.zdarzenia.back(), "KnZw 0 0 0 0") << c.nazwa;
        // Ten seconds without detection report its absence.
        EXPECT_EQ(s.Do("KnZw 0 0 0 1"), 1000) << c.nazwa;
        c.napraw(s.srk);
        s.Podkroki(1);
        EXPECT_EQ(s.zdarzenia.back(), "KnZw 0 1 0 0") << c.nazwa;
    }
    Zasilona s;
    s.srk.ZwRozpruj(1);
    s.srk.ZwRozpruj(1);  // once only
    EXPECT_EQ(s.Ile("RozpZw 1"), 1);
    EXPECT_TRUE(s.srk.ZwRozpruta(2));
    s.srk.ZwRozpruj(3);  // hand points are not marked
    EXPECT_FALSE(s.srk.ZwRozpruta(3));
}

TEST(Switches, InvalidIndicesAreIgnored) {
    Zasilona s;
    for (int n : {-1, 6, 1000}) {
        s.srk.ZwPlus(n);
        s.srk.ZwMinus(n);
        s.srk.ZwKorbujMinus(n);
        s.srk.ZwZalozSpone(n);
        s.srk.ZwUszkodz1(n);
        s.srk.ZwUszkodzNaped(n);
        s.srk.WkMinus(n);
        EXPECT_FALSE(s.srk.ZwKontrolaPlus(n));
        EXPECT_FALSE(s.srk.ZwWPlus(n));
        EXPECT_FALSE(s.srk.ZwZasilona(n));
        EXPECT_EQ(s.srk.ZwRodzajNapedu(n), -1);
        EXPECT_EQ(s.srk.WkRodzajNapedu(n), -1);
        EXPECT_FALSE(s.srk.WkKontrolaPlus(n));
        EXPECT_TRUE(s.srk.GrupaNapedowWlaczona(n + 10));
    }
    EXPECT_EQ(s.srk.ZwRodzajNapedu(0), 2);
    EXPECT_EQ(s.srk.ZwRodzajNapedu(3), 0);
    EXPECT_EQ(s.srk.ZwRodzajNapedu(4), 1);
}

TEST(Derailers, ThrowReportsAndInvertedPositions) {
    Zasilona s;
    s.srk.WkMinus(1);  // inverted: minus is position 0.0
    EXPECT_TRUE(s.srk.WkNastawionaMinus(1));
    EXPECT_EQ(s.srk.Wykolejnice[1].Nast0, 1);
    s.Do("KnWk 1 0 1 0");
    EXPECT_EQ(s.srk.Wykolejnice[1].Polozenie, 0.0f);
    EXPECT_TRUE(s.srk.WkWMinus(1));
    EXPECT_TRUE(s.Bylo("ZmianaPN 2 7"));  // 14000 / 2000 at start
    EXPECT_TRUE(s.Bylo("ZmianaPN 2 4"));  // 8000 / 2000 running
    // Positions are reported in plus/minus terms: rising towards minus.
    ASSERT_FALSE(s.ruchy.empty());
    EXPECT_EQ(s.ruchy.back().pol, 1.0f);
    EXPECT_LT(s.ruchy.front().pol, 0.01f);
}

TEST(Derailers, CrankStopAndFaults) {
    Zasilona s;
    s.srk.WkMinus(0);
    s.Podkroki(5);
    s.srk.WylaczGrupeNapedow(2);
    s.Podkroki(1);
    EXPECT_TRUE(s.Bylo("StopWk 0"));
    s.srk.WkKorbujMinus(0);
    EXPECT_EQ(s.Do("PrzekorbowanaWk 0", 300), 293);  // 0.975 of 90 s
    EXPECT_TRUE(s.srk.WkWMinus(0));
    s.srk.WkUszkodz2(0);
    EXPECT_TRUE(s.srk.WkUsterka12(0));
    s.srk.WkNaprawUsterki(0);
    EXPECT_FALSE(s.srk.WkUsterka(0));
    s.srk.WkRozpruj(0);
    s.srk.WkRozpruj(0);  // once only
    EXPECT_EQ(s.Ile("RozpWk 0"), 1);
    EXPECT_TRUE(s.srk.WkRozpruta(0));
    s.srk.WkNaprawRozprucie(0);
    EXPECT_FALSE(s.srk.WkRozpruta(0));
}
