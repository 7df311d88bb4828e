// Road signals (lamp groups, flash phases, faults) and barriers (boom
// travel, faults, detection).
#include "TracksideFixture.h"

using namespace nemb;
using nemb::testy::Stacja;

namespace {

// Tests address these rows by their order within their kind: SD0 to SD3 are road signals 0 to 3,
// R0 and R1 are barriers 0 and 1. A row put in between would shift the indices used below.
const std::vector<std::string> ukladRoadEquipment = {
    "signalr SD0 0 0 0 1 0",       // two groups, 60 flashes per minute
    "signalr SD1 5 0 0 2 0 40",    // one group
    "signalr SD2 10 0 0 4 0 0",    // flash rate clamped to 1
    "signalr SD3 15 0 0 1 0 -5",   // likewise
    "barrier R0 0 5 0 6 8000 0",
    "barrier R1 5 5 0 6 0 0",      // motion time clamped to 1 ms
};

// The engine's czas counts days, so a time in milliseconds is divided by this number, 24 * 3600 *
// 1000.
constexpr double MsNaDobe = 86400000.0;

}  // namespace

// A newly loaded engine reports its contacts once although nothing has changed. The second
// sub-step is silent, because an unchanged state is not reported again.
TEST(RoadSignals, FirstSubStepReportsBothGroupsDark) {
    Stacja s(ukladRoadEquipment);
    s.Podkroki(1);
    EXPECT_TRUE(s.Bylo("KnSygnDrogK1 0 0"));
    EXPECT_TRUE(s.Bylo("KnSygnDrogK2 0 0"));
    EXPECT_TRUE(s.Bylo("KnSygnDrogK2 1 0"));  // reported even without a second group
    s.Wyczysc();
    s.Podkroki(1);
    EXPECT_TRUE(s.zdarzenia.empty());
}

// Half a period is 30000 / rate ms. At 60 flashes it is 500 ms, so group 1 starts at 12345 + 500 =
// 12845; at 40 it is 750 ms, which gives 1750. With wTakt false group 2 gets the same shift, and
// 59800 + 500 wraps at 60000 to 300. A group that is missing or not lit has phase 0.
TEST(RoadSignals, PhasesOfTheGroups) {
    struct Case {
        int n;
        double msMinuty;
        bool g1, g2, wTakt;
        int faza1, faza2;
    };
    for (auto c : {
             Case{0, 12345, true, true, true, 12845, 12345},   // alternate, half a period apart
             Case{0, 12345, true, true, false, 12845, 12845},  // together
             Case{0, 59800, true, true, false, 300, 300},      // the phase stays within the minute
             Case{1, 1000, true, true, true, 1750, 0},         // 40 per minute: half period 375 ms
             Case{2, 40000, true, true, true, 10000, 40000},   // rate 0 read as 1: 30 s
             Case{3, 0, true, false, true, 30000, 0},
         }) {
        // Each case needs a new station, since a group that is already lit would keep its earlier
        // phase.
        Stacja s(ukladRoadEquipment);
        // Minute 7 of Tuesday, plus the given milliseconds.
        s.srk.czas = 1.0 + (7 * 60000 + c.msMinuty) / MsNaDobe;
        s.srk.SterSD(c.n, c.g1, c.g2, c.wTakt);
        const TSignalR& r = s.srk.SygnalyDrogowe[c.n];
        EXPECT_EQ(r.Faza1, c.faza1) << c.n << " at " << c.msMinuty;
        EXPECT_EQ(r.Faza2, c.faza2) << c.n << " at " << c.msMinuty;
    }
}

TEST(RoadSignals, GroupSwitchedOnAgainKeepsItsPhase) {
    Stacja s(ukladRoadEquipment);
    s.srk.czas = 1000 / MsNaDobe;
    s.srk.SterSD(0, true, true, true);
    s.srk.czas = 5000 / MsNaDobe;
    s.srk.SterSD(0, true, true, false);
    // Worked out anew at 5000 ms, both phases would be 5500. The values of the first command stay,
    // so a repeated command does not make lit lamps jump.
    EXPECT_EQ(s.srk.SygnalyDrogowe[0].Faza1, 1500);
    EXPECT_EQ(s.srk.SygnalyDrogowe[0].Faza2, 1000);
    s.srk.SterSD(0, false, true, true);
    EXPECT_EQ(s.srk.SygnalyDrogowe[0].Grupa1, 0);
}

TEST(RoadSignals, DetectionFollowsGroupsAndFaults) {
    Stacja s(ukladRoadEquipment);
    s.Podkroki(1);
    s.Wyczysc();
    s.srk.czas = 12345 / MsNaDobe;
    s.srk.SterSD(0, true, true, true);
    s.srk.SterSD(1, true, true, true);
    s.Podkroki(1);
    // The order is part of the check: signal by signal, K1 before K2. Signal 1 has no second
    // group, so its K2 stays 0 and is not reported.
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"KnSygnDrogK1 0 1", "KnSygnDrogK2 0 1",
                                                     "KnSygnDrogK1 1 1"}));
    bool k1 = false, k2 = false;
    s.srk.KontrolaSD(0, k1, k2);
    EXPECT_TRUE(k1 && k2);

    s.Wyczysc();
    s.srk.UszkodzSD(1, 2);  // no second group: nothing
    EXPECT_FALSE(s.srk.UsterkaSDB(1));
    // The fault drops the detection of group 2 but leaves its command, so after the repair the
    // contact returns without a new SterSD.
    s.srk.UszkodzSD(0, 2);
    s.Podkroki(1);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"KnSygnDrogK2 0 0"});
    EXPECT_EQ(s.srk.SygnalyDrogowe[0].Grupa2, 1);  // still switched on, drawn dark
    s.srk.NaprawSD(0);
    s.Podkroki(1);
    EXPECT_EQ(s.zdarzenia.back(), "KnSygnDrogK2 0 1");

    // A random group: over many seeds both groups get hit.
    bool a = false, b = false;
    for (std::uint64_t z = 1; z <= 20; ++z) {
        Stacja t(ukladRoadEquipment, z);
        t.srk.UszkodzSD(0, -1);
        a = a || t.srk.UsterkaSDA(0);
        b = b || t.srk.UsterkaSDB(0);
        EXPECT_NE(t.srk.UsterkaSDA(0), t.srk.UsterkaSDB(0));
    }
    EXPECT_TRUE(a && b);
}

TEST(Barriers, ClosingTakesTheMotionTimeAndIsDetectedAfter) {
    Stacja s(ukladRoadEquipment);
    s.Podkroki(1);
    EXPECT_TRUE(s.Bylo("KnRg 0 1 0"));
    s.Wyczysc();
    s.srk.ZamknijRg(0);
    s.Podkroki(2);
    // Leaving 0.0 is seen one sub-step after the boom moved.
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"KnRg 0 0 0"});
    // 800 steps of 1/800 land on 1.0 after 8 s; the detection comes one
    // sub-step later.
    EXPECT_EQ(s.Do("KnRg 0 0 1") + 2, 801);
    EXPECT_TRUE(s.srk.RgZamknieta(0));
    EXPECT_FALSE(s.srk.RgOtwarta(0));
    int ruchyR0 = 0;
    for (const auto& r : s.ruchy) ruchyR0 += r.n == 0;
    EXPECT_EQ(ruchyR0, 800);
    // 255 means that no command is pending. The arrived boom has given up its command, so the next
    // 10 sub-steps report no motion.
    EXPECT_EQ(s.srk.Rogatki[0].Komenda, 255);
    s.Wyczysc();
    s.Podkroki(10);
    EXPECT_TRUE(s.ruchy.empty());
}

TEST(Barriers, ZeroMotionTimeIsClampedAtLoad) {
    Stacja s(ukladRoadEquipment);
    EXPECT_EQ(s.srk.Rogatki[1].CzasRuchu, 1);
    s.srk.ZamknijRg(1);
    // With a travel time of 1 ms the first sub-step covers the whole travel and the second detects
    // the end position.
    s.Podkroki(2);
    EXPECT_TRUE(s.srk.RgZamknieta(1));
}

TEST(Barriers, MotorFaultLosesTheCommand) {
    Stacja s(ukladRoadEquipment);
    s.srk.ZamknijRg(0);
    // 300 sub-steps of 10 ms are 3 s of the 8 s travel, so the boom stands near 0.375.
    s.Podkroki(300, 10);
    const float pol = s.srk.Rogatki[0].Polozenie;
    EXPECT_GT(pol, 0.3f);
    s.srk.UszkodzRg1(0);
    EXPECT_TRUE(s.srk.UsterkaRg(0));
    s.Podkroki(100);
    EXPECT_EQ(s.srk.Rogatki[0].Polozenie, pol);
    s.srk.NaprawRg(0);
    s.Podkroki(100);
    EXPECT_EQ(s.srk.Rogatki[0].Polozenie, pol);  // only a new command moves it
    s.srk.ZamknijRg(0);
    s.Wyczysc();
    EXPECT_GT(s.Do("KnRg 0 0 1"), 0);
}

TEST(Barriers, DetectionFaultAndOpening) {
    Stacja s(ukladRoadEquipment);
    s.Podkroki(1);
    s.Wyczysc();
    s.srk.UszkodzRg2(0);
    s.Podkroki(1);
    // With the detection fault an open boom shows neither end position, the same picture as a boom
    // on its way.
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"KnRg 0 0 0"});
    s.srk.NaprawRg(0);
    s.srk.ZamknijRg(0);
    s.Do("KnRg 0 0 1", 300);
    s.Wyczysc();
    s.srk.OtworzRg(0);
    EXPECT_GT(s.Do("KnRg 0 1 0", 300), 0);
    EXPECT_EQ(s.zdarzenia.front(), "KnRg 0 0 0");
    EXPECT_EQ(s.srk.Rogatki[0].Polozenie, 0.0f);
}

TEST(RoadEquipment, InvalidIndices) {
    Stacja s(ukladRoadEquipment);
    // With 4 road signals and 2 barriers, 6 lies past the end of both tables.
    for (int n : {-1, 6, 99}) {
        s.srk.SterSD(n, true, true, true);
        s.srk.UszkodzSD(n, 1);
        s.srk.ZamknijRg(n);
        s.srk.UszkodzRg1(n);
        // Both start as true, so the check below proves that KontrolaSD writes false for a bad
        // index and does not just leave them alone.
        bool k1 = true, k2 = true;
        s.srk.KontrolaSD(n, k1, k2);
        EXPECT_FALSE(k1 || k2);
        EXPECT_FALSE(s.srk.RgZamknieta(n));
        EXPECT_FALSE(s.srk.UsterkaRg(n));
        EXPECT_FALSE(s.srk.UsterkaSDA(n));
    }
}
