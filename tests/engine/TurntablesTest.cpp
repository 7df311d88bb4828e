// Turntables and traversers: speed profile, exact landing, snapping of the
// track's ends, blocking by derailed vehicles and axles carried along.
#include <cmath>

#include "TracksideFixture.h"

using namespace nemb;
using nemb::testy::PociagNaTorze;
using nemb::testy::Stacja;

namespace {

// Track 0 (20 m along x, centred on the origin) on a turntable; track 1
// starts 5 mm beyond where track 0's far end lands after a quarter turn;
// track 2 (30 m along x) on a traverser.
const std::vector<std::string> ukladTurntables = {
    "track -10 0 -3,333 0 3,333 0 10 0 -1 -1 0 0",
    "track 0 10,005 0 16,67 0 23,33 0 30 -1 -1 0 0",
    "track 100 0 110 0 120 0 130 0 -1 -1 0 0",
    "turntable 0",
    "traverser 2 1 2",
};


}  // namespace

TEST(Turntables, QuarterTurnRampsBrakesLandsAndSnaps) {
    Stacja s(ukladTurntables);
    s.srk.Pociagi.push_back(PociagNaTorze("1", 0, {0.75f}));
    s.srk.Pociagi[0].LicznikKrokow = 0;
    TTurntable& ob = s.srk.Obrotnice[0];
    ob.KatZadany = 90.0f;
    float poprzednia = 0.0f;
    int kroki = 0;
    while (ob.Kat != ob.KatZadany && kroki < 10000) {
        s.srk.PodKrok(10);
        ++kroki;
        ASSERT_LE(ob.PredkoscKatowa, 1e-4f);
        ASSERT_LE(ob.PredkoscKatowa - poprzednia, 5e-7f + 1e-12f);  // constant ramp
        poprzednia = ob.PredkoscKatowa;
    }
    EXPECT_EQ(ob.Kat, 90.0f);
    EXPECT_EQ(ob.PredkoscKatowa, 0.0f);
    EXPECT_GT(kroki, 1500);  // 90 degrees at 0.0057 degrees/ms at most
    EXPECT_LT(kroki, 2000);
    ASSERT_EQ(s.ruchy.size(), static_cast<std::size_t>(kroki));
    EXPECT_EQ(s.ruchy.back().pol, 90.0f);
    // The speed reached its limit in between.
    EXPECT_GT(s.ruchy[1000].pol - s.ruchy[999].pol, 0.0057f);

    const TTrack& t = s.srk.Tory[0];
    EXPECT_EQ(t.P3.x, s.srk.Tory[1].P0.x);  // snapped exactly
    EXPECT_EQ(t.P3.y, s.srk.Tory[1].P0.y);
    EXPECT_NEAR(t.P0.x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.P0.y, -10.0f, 1e-3f);
    // The axle went round with its track.
    const TAxle& os = s.srk.Pociagi[0].Osie[0];
    EXPECT_NEAR(os.X, 0.0f, 0.01f);
    EXPECT_NEAR(os.Y, 5.0f, 0.01f);
    EXPECT_NEAR(os.KatRysunku, std::numbers::pi_v<float> / 2.0f, 1e-3f);
    EXPECT_EQ(s.srk.Pociagi[0].LicznikKrokow, 30);

    s.Wyczysc();
    s.Podkroki(10);
    EXPECT_TRUE(s.ruchy.empty());  // at its target it is left alone
}

TEST(Turntables, TurnsBackDownwards) {
    Stacja s(ukladTurntables);
    TTurntable& ob = s.srk.Obrotnice[0];
    ob.Kat = 30.0f;
    ob.KatZadany = -15.0f;
    s.Podkroki(3000);
    EXPECT_EQ(ob.Kat, -15.0f);
    EXPECT_NEAR(s.srk.Tory[0].P3.x, 10.0f * std::cos(-45.0f * 3.14159265f / 180.0f), 1e-3f);
    EXPECT_NEAR(s.srk.Tory[0].P3.y, 10.0f * std::sin(-45.0f * 3.14159265f / 180.0f), 1e-3f);
}

TEST(Turntables, DerailedVehicleBlocksTheMotion) {
    Stacja s(ukladTurntables);
    s.srk.Pociagi.push_back(PociagNaTorze("1", 0, {0.4f, 0.6f}, true));
    s.srk.Pociagi.push_back(PociagNaTorze("1", 0, {0.5f}, false));  // on the rails: no block
    TTurntable& ob = s.srk.Obrotnice[0];
    ob.Kat = 10.0f;
    ob.KatZadany = 90.0f;
    s.srk.PodKrok(10);
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"BlokObr 0", "BlokObr 0"}));
    EXPECT_EQ(ob.KatZadany, 10.0f);
    EXPECT_EQ(ob.Kat, 10.0f);
    EXPECT_EQ(ob.PredkoscKatowa, 0.0f);
    s.Wyczysc();
    s.Podkroki(5);
    EXPECT_TRUE(s.zdarzenia.empty());
}

TEST(Traversers, NegativeOffsetMovesTheTrackToTheLeft) {
    Stacja s(ukladTurntables);
    TTraverser& pr = s.srk.Przesuwnice[0];
    pr.PrzesuniecieZadane = -3.5f;
    int kroki = 0;
    while (pr.Przesuniecie != pr.PrzesuniecieZadane && kroki < 10000) {
        s.srk.PodKrok(10);
        ++kroki;
        ASSERT_GE(pr.Predkosc, -0.001f);
    }
    EXPECT_EQ(pr.Przesuniecie, -3.5f);
    EXPECT_EQ(pr.Predkosc, 0.0f);
    EXPECT_EQ(s.ruchy.back().pol, -3.5f);
    const TTrack& t = s.srk.Tory[2];
    EXPECT_NEAR(t.P0.x, 100.0f, 1e-4f);
    EXPECT_NEAR(t.P0.y, 3.5f, 1e-4f);
    EXPECT_NEAR(t.P3.y, 3.5f, 1e-4f);
}

TEST(Traversers, DerailedVehicleBlocks) {
    Stacja s(ukladTurntables);
    s.srk.Pociagi.push_back(PociagNaTorze("1", 2, {0.5f}, true));
    s.srk.Przesuwnice[0].PrzesuniecieZadane = 2.0f;
    s.srk.PodKrok(10);
    EXPECT_EQ(s.zdarzenia, std::vector<std::string>{"BlokPrzes 0"});
    EXPECT_EQ(s.srk.Przesuwnice[0].PrzesuniecieZadane, 0.0f);
}
