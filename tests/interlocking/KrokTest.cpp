// The interlocking step's own phases: the delay lists, the trailing
// countdown, the bell and lamp 131.
#include "AkcjeFixture.h"

using namespace nemb;
using namespace nemb::test;

TEST_F(AkcjeTest, DelayListsActOnTheirEntriesWhenTheTimeRunsOut) {
    // A reference, so the checks below see what each step writes.
    TFlagiPrzebiegow& f = zr.FlagiPrzebiegow;
    f.Pociagowe[gp::A].Zamkniety = 1;
    f.Pociagowe[gp::C].Zamkniety = 1;
    // With steps of 10, A is cleared in the first, while C goes 20, 10, 0 and is cleared in the
    // second.
    zr.FlagiDoWyzerowania = {{FlagaZamknietyP(gp::A), 0}, {FlagaZamknietyP(gp::C), 20}};
    zr.FlagiDoUstawienia = {{FlagaZamknietyP(gp::B), 0}};

    zr.KrokZaleznosci(10);
    EXPECT_EQ(f.Pociagowe[gp::A].Zamkniety, 0) << "an entry already at 0 acts at the next step";
    EXPECT_EQ(f.Pociagowe[gp::B].Zamkniety, 1);
    EXPECT_EQ(f.Pociagowe[gp::C].Zamkniety, 1);
    // The entry of A is gone once it has acted, which leaves C's at index 0.
    ASSERT_EQ(zr.FlagiDoWyzerowania.size(), 1u);
    EXPECT_EQ(zr.FlagiDoWyzerowania[0].Czas, 10);
    EXPECT_TRUE(zr.FlagiDoUstawienia.empty());

    zr.KrokZaleznosci(10);
    EXPECT_EQ(f.Pociagowe[gp::C].Zamkniety, 0);
    EXPECT_TRUE(zr.FlagiDoWyzerowania.empty());
}

TEST_F(AkcjeTest, TrailingCountdownCountsSteps) {
    zr.OdliczanieRozprucia = 2;
    // The length of the step plays no part: 1000 takes off one, just as 10 does.
    zr.KrokZaleznosci(1000);
    EXPECT_EQ(zr.OdliczanieRozprucia, 1);
    zr.KrokZaleznosci(10);
    EXPECT_EQ(zr.OdliczanieRozprucia, 0);
    // A countdown at 0 stays there and must not go below it.
    zr.KrokZaleznosci(10);
    EXPECT_EQ(zr.OdliczanieRozprucia, 0);
}

TEST_F(AkcjeTest, BellRingsOnAlarmsUnlessSwitchedOffAndActsOnlyOnChange) {
    struct Krok {
        const char* opis;
        std::uint8_t alarm;  // slot 1
        bool wylaczony;
        std::vector<std::string> dzwieki;
    };
    // The bell's state carries over from row to row, so their order matters. Switching off under
    // an alarm stops the sound; the alarm ending while it is off must not stop it a second time.
    for (const Krok& k : std::vector<Krok>{
             {"no alarm", 0, false, {}},
             {"an alarm rings", 1, false, {"graj 7"}},
             {"still ringing", 1, false, {}},
             {"switched off", 1, true, {"zatrzymaj 7"}},
             {"alarm gone while off", 0, true, {}},
             {"on again without alarm", 0, false, {}},
             {"alarm", 1, false, {"graj 7"}},
             {"alarm gone", 0, false, {"zatrzymaj 7"}},
         }) {
        SCOPED_TRACE(k.opis);
        // Leaves only this row's sounds to compare, so an empty list proves that nothing was
        // played or stopped again.
        uslugi.dzwieki.clear();
        zr.AlarmyDzwonka[1] = k.alarm;
        uslugi.wylaczony = k.wylaczony;
        zr.KrokZaleznosci(10);
        EXPECT_EQ(uslugi.dzwieki, k.dzwieki);
    }
}

TEST_F(AkcjeTest, Lamp131FollowsTheLineCurrentFlags) {
    const int lampa = LampaS("przetw1");
    // One flag of the set is enough to light the lamp, and clearing it puts the lamp out in the
    // next step.
    zr.FlagiPrzetw1[2] = 1;
    zr.KrokZaleznosci(10);
    EXPECT_TRUE(Zapalona(lampa));
    EXPECT_EQ(zr.StanPrzetw1, 1);
    zr.FlagiPrzetw1[2] = 0;
    zr.KrokZaleznosci(10);
    EXPECT_FALSE(Zapalona(lampa));
    EXPECT_EQ(zr.StanPrzetw1, 0);
}
