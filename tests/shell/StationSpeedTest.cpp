// The speed control: positions and factors, the pause, the cap, and what the
// station does with the chosen speed.
#include "StationFixture.h"
#include "shell/SpeedControl.h"

namespace nemb {
namespace {

TEST(SpeedControl, PositionsGiveTheirFactorsAndLabels) {
    const std::pair<float, const char*> oczekiwane[] = {
        {0.0f, "0x"}, {0.5f, "0,5x"}, {1.0f, "1x"}, {2.0f, "2x"}, {4.0f, "4x"},
        {8.0f, "8x"}, {16.0f, "16x"}, {32.0f, "32x"}, {64.0f, "64x"}, {100.0f, "100x"}};
    TPredkosc p;
    std::vector<float> tempa;
    p.OnTempo = [&](float s) { tempa.push_back(s); };
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(TPredkosc::PredkoscPozycji(i), oczekiwane[i].first) << i;
        p.UstawPozycje(i);
        EXPECT_EQ(p.Tekst(), oczekiwane[i].second) << i;
    }
    EXPECT_EQ(tempa.size(), 10u);
    p.UstawPozycje(9);
    EXPECT_EQ(tempa.size(), 10u) << "the same position fires nothing";
    EXPECT_EQ(TPredkosc::TekstPredkosci(0.125f), "0,125x");
    EXPECT_EQ(TPredkosc::TekstPredkosci(1.0f / 3.0f), "0,3333x");

    p.UstawPozycje(12);
    EXPECT_EQ(p.Pozycja(), 9);
    p.UstawPozycje(-3);
    EXPECT_EQ(p.Pozycja(), 0);
}

TEST(SpeedControl, PauseRemembersThePositionAndAnyStartEndsIt) {
    TPredkosc p;
    p.UstawPozycje(5);
    p.Pauza();
    EXPECT_EQ(p.Pozycja(), 0);
    EXPECT_TRUE(p.PauzaZaznaczona());
    EXPECT_EQ(p.PozycjaPauzy, 5);
    p.Pauza();
    EXPECT_EQ(p.Pozycja(), 5);
    EXPECT_FALSE(p.PauzaZaznaczona());
    EXPECT_EQ(p.PozycjaPauzy, 0);

    // Paused, then "1x": running at 1x and the pause is over; the next
    // "Pauza" pauses 1x.
    p.Pauza();
    p.JedenRaz();
    EXPECT_EQ(p.Pozycja(), 2);
    EXPECT_FALSE(p.PauzaZaznaczona());
    EXPECT_EQ(p.PozycjaPauzy, 0);
    p.Pauza();
    EXPECT_EQ(p.PozycjaPauzy, 2);

    // "Stop" while paused keeps the pause; "Pauza" at a plain stop only
    // clears the mark.
    p.Stop();
    EXPECT_TRUE(p.PauzaZaznaczona());
    TPredkosc q;
    q.Stop();
    q.Pauza();
    EXPECT_EQ(q.Pozycja(), 0);
    EXPECT_FALSE(q.PauzaZaznaczona());
}

TEST(SpeedControl, CapHoldsAtOneTimesWithoutRaising) {
    for (auto [przed, po] : {std::pair{5, 2}, {9, 2}, {2, 2}, {1, 1}, {0, 0}}) {
        TPredkosc p;
        p.UstawPozycje(przed);
        p.Ogranicz();
        EXPECT_EQ(p.Pozycja(), po) << przed;
    }
}

TEST_F(StationTest, ChosenSpeedDrivesTheEngineAndStopSilencesTheSounds) {
    ASSERT_TRUE(UruchomBezPytania());
    auto glosnosc = [&] { return st.Dzwiek.DXWaveList1.Item(0)->Volume(); };
    EXPECT_EQ(glosnosc(), 0);

    st.Predkosc.UstawPozycje(6);
    EXPECT_EQ(st.SRK1.Tempo, 16.0f);
    st.Krok(100);
    EXPECT_DOUBLE_EQ(st.SRK1.Czas(), 1600.0 / 86400000.0);

    st.Predkosc.Stop();
    EXPECT_EQ(st.SRK1.Tempo, 0.0f);
    EXPECT_EQ(glosnosc(), -10000);
    st.Predkosc.UstawPozycje(1);
    EXPECT_EQ(st.SRK1.Tempo, 0.5f);
    EXPECT_EQ(glosnosc(), 0);
}

}  // namespace
}  // namespace nemb
