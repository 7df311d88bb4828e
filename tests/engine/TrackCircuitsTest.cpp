// Track circuits (forced occupation, faults, flicker), EON detectors, brakes,
// radars, occupancy detectors and the route-mark bits.
#include "TracksideFixture.h"

using namespace nemb;
using nemb::testy::PociagNaTorze;
using nemb::testy::Stacja;

namespace {

// Track 0 (200 m) on circuit 0 with an occupancy detector, track 1 on
// circuit 1 with an EON detector, track 2 with a radar, track 3 with a brake.
const std::vector<std::string> ukladTrackCircuits = {
    "track 0 0 66,667 0 133,333 0 200 0 0 -1 0 0",
    "track 200 0 233,333 0 266,667 0 300 0 1 -1 0 0",
    "track 300 0 333,333 0 366,667 0 400 0 2 -1 0 0",
    "track 400 0 433,333 0 466,667 0 500 0 2 -1 0 0",
    "occdetector 0",
    "eon 1",
    "radar 2 0",
    "brake 3 1 0",
};

// A circuit's axles as the motion counts them.
void Osie(TSRK& s, int n, int ile) {
    // The sum is cut back to 16 bits, so a negative ile takes axles off again. Writing the counter
    // reports nothing by itself, so AktualizujIt has to follow.
    s.Obwody[n].LicznikOsi = static_cast<std::uint16_t>(s.Obwody[n].LicznikOsi + ile);
    s.AktualizujIt(n);
}


}  // namespace

// A forced occupation sits in the axle counter as an extra 10000, so it adds up with real axles: 3
// become 10003 and fall back to 3 when the force is withdrawn. The circuit was occupied already,
// hence no event for the force.
TEST(TrackCircuits, ForcedOccupationOverAxles) {
    Stacja s(ukladTrackCircuits);
    s.Wyczysc();
    Osie(s.srk, 0, 3);
    s.srk.ItZajmij(0, true);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 10003);
    s.srk.ItZajmij(0, false);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 3);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"ZmianaIt 0 0"});  // only the first axle
    Osie(s.srk, 0, -3);
    EXPECT_EQ(s.zdarzenia.back(), "ZmianaIt 0 1");

    // Forcing twice adds the 10000 once. With 20000 in the counter a single withdrawal could no
    // longer free the circuit.
    s.Wyczysc();
    s.srk.ItZajmij(1, true);
    s.srk.ItZajmij(1, true);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"ZmianaIt 1 0"});
    EXPECT_EQ(s.srk.Obwody[1].LicznikOsi, 10000);
    EXPECT_TRUE(s.srk.ItZajetyWymuszony(1));
    EXPECT_FALSE(s.srk.ItWolny(1));
}

// Having just two events also shows that ItZajmij(0, false) in between was silent: withdrawing a
// force that was not set leaves the hold of the fault alone, and only the repair frees the
// circuit.
TEST(TrackCircuits, PermanentFaultAndRepair) {
    Stacja s(ukladTrackCircuits);
    s.Wyczysc();
    s.srk.ItUszkodzZajety(0);
    EXPECT_TRUE(s.srk.ItUsterka(0));
    s.srk.ItZajmij(0, false);  // the fault keeps holding it
    EXPECT_FALSE(s.srk.ItWolny(0));
    s.srk.ItNapraw(0);
    EXPECT_FALSE(s.srk.ItUsterka(0));
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"ZmianaIt 0 0", "ZmianaIt 0 1"}));

    // A repair leaves a forced occupation in place.
    s.srk.ItZajmij(0, true);
    s.srk.ItUszkodzZajety(0);
    s.srk.ItNapraw(0);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 10000);
}

TEST(TrackCircuits, FlickerAlternatesWithinItsRanges) {
    Stacja s(ukladTrackCircuits, 7);
    s.srk.ItUszkodzZaklocenie(0);
    EXPECT_TRUE(s.srk.ItUsterka(0));
    s.Wyczysc();
    // Record the times of the circuit's changes over ten minutes at 10 ms.
    std::vector<std::pair<int, bool>> zmiany;
    s.srk.OnZmianaIt = [&](int n, bool w) {
        if (n == 0) zmiany.push_back({0, w});
    };
    int czas = 0;
    for (int i = 0; i < 60000; ++i) {
        const std::size_t przed = zmiany.size();
        s.srk.PodKrok(10);
        czas += 10;
        // Only the newest entry gets its time, which relies on at most one change in a sub-step.
        // The shortest phase is 250 ms against sub-steps of 10 ms.
        if (zmiany.size() > przed) zmiany.back().first = czas;
    }
    // An occupied and a free phase together last at most 5000 + 2000 ms, so 600000 ms hold at
    // least 85 such pairs, about 170 changes. The bound of 100 therefore does not hang on the
    // seed.
    ASSERT_GT(zmiany.size(), 100u);
    EXPECT_FALSE(zmiany[0].second);  // starts by occupying
    EXPECT_EQ(zmiany[0].first, 10);
    for (std::size_t i = 1; i < zmiany.size(); ++i) {
        EXPECT_NE(zmiany[i].second, zmiany[i - 1].second);
        // Entry i - 1 opens a phase and entry i ends it, so the earlier entry's state picks the
        // range. Phases end only on a sub-step, which is why the upper bounds allow 10 ms more.
        const int trwanie = zmiany[i].first - zmiany[i - 1].first;
        if (zmiany[i - 1].second) {  // free phase
            EXPECT_GE(trwanie, 250);
            EXPECT_LT(trwanie, 2000 + 10);
        } else {  // occupied phase
            EXPECT_GE(trwanie, 250);
            EXPECT_LT(trwanie, 5000 + 10);
        }
    }
    s.srk.ItNapraw(0);
    EXPECT_TRUE(s.srk.ItWolny(0));
    EXPECT_EQ(s.srk.Obwody[0].Migotanie, 0);
}

TEST(TrackCircuits, FlickerOverForcedOrWithdrawnForce) {
    Stacja s(ukladTrackCircuits);
    // A flicker on a forced circuit never changes the counter.
    s.srk.ItZajmij(0, true);
    s.srk.ItUszkodzZaklocenie(0);
    // 2000 sub-steps make 20 s, more than the longest occupied and free phase together (7 s), so
    // changes of the flicker fall into the loop.
    for (int i = 0; i < 2000; ++i) {
        s.srk.PodKrok(10);
        ASSERT_EQ(s.srk.Obwody[0].LicznikOsi, 10000);
    }
    s.srk.ItNapraw(0);
    EXPECT_TRUE(s.srk.ItZajetyWymuszony(0));
    EXPECT_FALSE(s.srk.ItUsterka(0));

    // Withdrawing the force during a flicker leaves the hold to the flicker,
    // whose next change removes it.
    Stacja t(ukladTrackCircuits);
    t.srk.ItUszkodzZaklocenie(1);
    t.srk.PodKrok(10);
    EXPECT_FALSE(t.srk.ItWolny(1));
    // The force comes and goes while the flicker is in its occupied phase. Withdrawing it must
    // leave the 10000 in place, as the flicker still needs it.
    t.srk.ItZajmij(1, true);
    t.srk.ItZajmij(1, false);
    EXPECT_EQ(t.srk.Obwody[1].LicznikOsi, 10000);
    t.Wyczysc();
    EXPECT_GT(t.Do("ZmianaIt 1 1"), 0);
}

TEST(TrackCircuits, OneShotFlickerOccupiesOnceAndStops) {
    Stacja s(ukladTrackCircuits);
    s.Podkroki(1);
    // Setting both fields directly gives a flicker that ends by itself. 1500 sub-steps make 15 s,
    // enough for the occupation, the release and a look at what follows.
    s.srk.Obwody[0].Migotanie = 1000;
    s.srk.Obwody[0].Jednorazowe = true;
    EXPECT_TRUE(s.srk.ItUsterka(0));
    s.Wyczysc();
    s.Podkroki(1500);
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"ZmianaIt 0 0", "ZmianaIt 0 1"}));
    EXPECT_EQ(s.srk.Obwody[0].Migotanie, 0);
    EXPECT_FALSE(s.srk.Obwody[0].Jednorazowe);
}

// The layout has circuits 0 to 2 and one EON, so 3 is the first circuit number past the end.
// Queries answer false or an empty text and setters do nothing; an unknown circuit thus reads as
// not free.
TEST(TrackCircuits, InvalidIndices) {
    Stacja s(ukladTrackCircuits);
    for (int n : {-1, 3, 500}) {
        EXPECT_FALSE(s.srk.ItWolny(n));
        EXPECT_FALSE(s.srk.ItUsterka(n));
        EXPECT_FALSE(s.srk.ItZajetyWymuszony(n));
        s.srk.ItZajmij(n, true);
        s.srk.ItUszkodzZajety(n);
        s.srk.ItUszkodzZaklocenie(n);
        s.srk.ItNapraw(n);
        EXPECT_FALSE(s.srk.EONWolny1(n));
        EXPECT_FALSE(s.srk.EONWolny2(n));
        EXPECT_EQ(s.srk.NumerPociaguEON(n), "");
        s.srk.UstawUsterkeEON1(n, true);
        EXPECT_FALSE(s.srk.UsterkaEON1(n));
    }
}

TEST(Eon, HalvesTrainNumberAndFaults) {
    Stacja s(ukladTrackCircuits);
    s.Podkroki(1);
    EXPECT_TRUE(s.Bylo("ZmianaEON 0 0 0 1 1"));
    s.Wyczysc();
    s.srk.Pociagi.push_back(PociagNaTorze("12345", 1, {0.2f, 0.3f}));
    s.srk.Pociagi.push_back(PociagNaTorze("MANEWR 3", 0, {0.9f}));
    s.Podkroki(1);
    // The event gives the old state of both halves, then the new one, 1 meaning free. Axles at 0.2
    // and 0.3 take only the first half; moving one to 0.6 later takes the second too. The train on
    // track 0 is off the detector.
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"ZmianaEON 0 1 1 0 1"});
    EXPECT_EQ(s.srk.NumerPociaguEON(0), "12345");
    s.srk.Pociagi[0].Osie[1].T = 0.6f;
    s.Podkroki(1);
    EXPECT_FALSE(s.srk.EONWolny2(0));
    s.srk.Pociagi.clear();
    s.srk.UstawUsterkeEON2(0, true);
    EXPECT_TRUE(s.srk.UsterkaEON2(0));
    s.Wyczysc();
    s.srk.AktualizujEON();
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"ZmianaEON 0 0 0 1 0"});
    EXPECT_EQ(s.srk.NumerPociaguEON(0), "");
}

// Two EONs on one track: the last train in the table names both, and one
// whose report changed the trains is followed by others that see the change.
TEST(Eon, LaterDetectorsSeeWhatAnEarlierReportChanged) {
    std::vector<std::string> dwa = ukladTrackCircuits;
    dwa.push_back("eon 1");
    Stacja s(dwa);
    s.srk.AktualizujEON();  // both free
    s.srk.Pociagi.push_back(PociagNaTorze("A", 1, {0.2f}));
    s.srk.Pociagi.push_back(PociagNaTorze("B", 1, {0.7f}));
    std::vector<std::string> widziane;
    // "000B" reads as detector 0, both halves occupied, train B. The callback then drops B, so
    // detector 1, next in the same pass, finds only A in the first half and gives "101A".
    s.srk.OnZmianaEON = [&](int n, bool, bool, bool w1, bool w2) {
        widziane.push_back(std::to_string(n) + std::to_string(w1) + std::to_string(w2) +
                           s.srk.NumerPociaguEON(n));
        if (n == 0) s.srk.Pociagi.pop_back();
    };
    s.srk.AktualizujEON();
    EXPECT_EQ(widziane, (std::vector<std::string>{"000B", "101A"}));
}

TEST(Sensing, RadarAndBrakeReportLatchedSpeedsOnce) {
    Stacja s(ukladTrackCircuits);
    std::vector<std::pair<int, float>> radar, hamulec;
    s.srk.OnRadar = [&](int n, float v) { radar.push_back({n, v}); };
    s.srk.OnRadarHam = [&](int n, float v) { hamulec.push_back({n, v}); };
    s.Podkroki(3);
    EXPECT_TRUE(radar.empty());  // a standing train latches nothing
    // Reports are divided by 3.6 and rounded: 50 gives 13.889, sent as 13.9, while the brake keeps
    // two decimals and the sign, -20 giving -5.56. The radar's speed goes back to 0, so later
    // sub-steps do not repeat the report.
    s.srk.Radary[0].Predkosc = 50.0f;
    s.srk.Hamulce[0].Predkosc = -20.0f;
    s.Podkroki(3);
    ASSERT_EQ(radar.size(), 1u);
    EXPECT_NEAR(radar[0].second, 13.9f, 1e-4f);
    ASSERT_EQ(hamulec.size(), 1u);
    EXPECT_NEAR(hamulec[0].second, -5.56f, 1e-4f);
    EXPECT_EQ(s.srk.Radary[0].Predkosc, 0.0f);
}

TEST(Sensing, OccupancyDetectorReportsTheFreeLengthOnChange) {
    Stacja s(ukladTrackCircuits);
    std::vector<float> z;
    s.srk.OnZajTorK = [&](int, float v) { z.push_back(v); };
    s.Podkroki(2);
    ASSERT_EQ(z.size(), 1u);  // the first sub-step reports the whole length
    EXPECT_NEAR(z[0], 200.0f, 0.01f);
    // The axle at 0.25 decides, although it is second in the list: 0.25 of 200 m leaves 50 m free.
    // Further sub-steps see no change and stay silent.
    s.srk.Pociagi.push_back(PociagNaTorze("1", 0, {0.5f, 0.25f}));
    s.Podkroki(3);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_NEAR(z[1], 50.0f, 0.01f);
}

// Bits count from 1, bit k being 1 << (k - 1), so 5 has bits 1 and 3. Bit 0 reads as set even in
// an empty mask and bit 33 as clear even in a full one; setting or clearing either leaves the mask
// as it was.
TEST(RouteMarks, Bits) {
    EXPECT_TRUE(TSRK::BitUstawiony(5, 1));
    EXPECT_FALSE(TSRK::BitUstawiony(5, 2));
    EXPECT_TRUE(TSRK::BitUstawiony(5, 3));
    EXPECT_TRUE(TSRK::BitUstawiony(0, 0));
    EXPECT_FALSE(TSRK::BitUstawiony(0xFFFFFFFFu, 33));
    EXPECT_TRUE(TSRK::BitUstawiony(0x80000000u, 32));
    struct Case {
        std::uint32_t przed;
        std::uint8_t k;
        std::uint32_t ustaw, zeruj;
    };
    for (auto c : {Case{0, 32, 2147483648u, 0}, Case{0, 33, 0, 0}, Case{5, 0, 5, 5},
                   Case{5, 1, 5, 4}, Case{5, 2, 7, 5}, Case{0xFFFFFFFFu, 32, 0xFFFFFFFFu, 0x7FFFFFFFu}}) {
        std::uint32_t m = c.przed;
        TSRK::UstawBit(m, c.k);
        EXPECT_EQ(m, c.ustaw) << c.przed << " bit " << int(c.k);
        m = c.przed;
        TSRK::ZerujBit(m, c.k);
        EXPECT_EQ(m, c.zeruj) << c.przed << " bit " << int(c.k);
    }
}
