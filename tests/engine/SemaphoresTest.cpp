/*
 * Runs semaphore commands through the engine and follows their course: the arm moves sub-step by
 * sub-step, contacts switch on the way, and the indication changes with arm and lamps. DoKonca
 * drives the engine until the arm has no command left; meanwhile the two handlers set in SetUp
 * count the motion reports and note when each contact changed. Lamp commands need no such run, and
 * their contacts are read as the texts that the base fixture records.
 */
#include <gtest/gtest.h>

#include "SignalFixture.h"

namespace nemb::testing_signals {
namespace {

class Semaphores : public SignalFixture {
protected:
    int ruchy = 0;  // OnRuchSygnKs reports
    std::vector<std::pair<int, int>> styki;  // (ms since the command, class)
    int czas = 0;
    int obserwowany = -1;  // the semaphore whose contacts are noted

    void SetUp() override {
        // The base goes first: it loads the layout and sets its own OnStykRam, which is replaced
        // here. Contact changes then go to styki and no longer appear as texts in zdarzenia.
        SignalFixture::SetUp();
        srk.OnRuchSygnKs = [this](int, float) { ++ruchy; };
        srk.OnStykRam = [this](int n, int styk) {
            if (n == obserwowany) styki.emplace_back(czas, styk);
        };
    }

    // Runs 10 ms sub-steps until the command of semaphore n is done; the
    // time it took, or -1 after 5 s.
    int DoKonca(int n) {
        ruchy = 0;
        styki.clear();
        obserwowany = n;
        // czas is advanced before the sub-step runs, so an event carries the time at the end of
        // its sub-step, 10 at the earliest. It is a member because the OnStykRam handler reads it.
        for (czas = 10; czas <= 5000; czas += 10) {
            srk.PodKrok(10);
            if (srk.SygnalyM[n].RamieZadane == -2) return czas;
        }
        return -1;
    }
};

TEST_F(Semaphores, ArmRisesIn1500MsReportingEverySubStep) {
    srk.UstawRamie(S1, 1, 0);
    const int t = DoKonca(S1);
    // One sub-step of tolerance, as 150 additions of 10/1500 need not land exactly on 1.0.
    EXPECT_GE(t, 1500);
    EXPECT_LE(t, 1510);
    // One report per sub-step, the last one included: 1500 ms give 150.
    EXPECT_EQ(ruchy, t / 10);
    EXPECT_FLOAT_EQ(srk.RamieSemafora(S1), 1.0f);
    ASSERT_EQ(styki.size(), 1u);
    EXPECT_EQ(styki[0].second, 1);
    EXPECT_GE(styki[0].first, 300);  // passing 0.2
    EXPECT_LE(styki[0].first, 310);
    EXPECT_EQ(srk.PolozenieRamienia(S1), 1);
    EXPECT_EQ(srk.SygnalyM[S1].Wskazanie, 100);

    // Reached: nothing moves or reports any more.
    Przewin(100);
    EXPECT_EQ(ruchy, t / 10);
}

TEST_F(Semaphores, ArmFallsBackByItsWeightInAbout400Ms) {
    srk.UstawRamie(S1, 1, 0);
    DoKonca(S1);
    srk.UstawRamie(S1, 0, 0);
    const int t = DoKonca(S1);
    // The time per unit of travel shrinks as the arm falls, 600 ms at 1.0 but 400 ms at 0.5, so
    // the whole fall takes about 400 ms and not 600.
    EXPECT_GE(t, 380);
    EXPECT_LE(t, 420);
    ASSERT_EQ(styki.size(), 1u);
    EXPECT_EQ(styki[0].second, 0);
    EXPECT_GT(styki[0].first, 300);  // the fall is fastest at the end
    EXPECT_EQ(srk.SygnalyM[S1].Wskazanie, 0);
}

// Without a given time the way back would follow the arm's weight and end after about 400 ms.
TEST_F(Semaphores, GivenTravelTimeHoldsBothWays) {
    srk.UstawRamie(S1, 1, 1500);
    DoKonca(S1);
    srk.UstawRamie(S1, 0, 1500);
    const int t = DoKonca(S1);
    EXPECT_GE(t, 1500);
    EXPECT_LE(t, 1510);
}

TEST_F(Semaphores, CommandsAreLimitedToTheArmsPositions) {
    srk.UstawRamie(S1, 2, 0);
    EXPECT_EQ(srk.SygnalyM[S1].RamieZadane, 1);
    // -1 is no position of this arm, so it becomes -2, no command, and the arm stays where it is.
    srk.UstawRamie(D1, -1, 0);
    EXPECT_EQ(srk.SygnalyM[D1].RamieZadane, -2);
    Przewin(100);
    EXPECT_FLOAT_EQ(srk.RamieSemafora(D1), 0.0f);

    srk.UstawRamie(D1, 2, 500);
    const int t = DoKonca(D1);
    EXPECT_GE(t, 1000);
    EXPECT_LE(t, 1010);
    EXPECT_EQ(srk.PolozenieRamienia(D1), 2);
    EXPECT_EQ(srk.SygnalyM[D1].Wskazanie, 782);
    // At 500 ms per unit the arm reaches 0.2 after 100 ms and 1.2 after 600 ms. Both limits still
    // count as the lower class, so each change comes one sub-step later.
    const std::vector<std::pair<int, int>> oczekiwane = {{110, 1}, {610, 2}};
    EXPECT_EQ(styki, oczekiwane);

    EXPECT_EQ(srk.PolozenieRamienia(7), -2);
    EXPECT_FLOAT_EQ(srk.RamieSemafora(-1), -2.0f);
}

TEST_F(Semaphores, SzLampOverridesTheArmForDrivers) {
    srk.UstawRamie(S1, 1, 0);
    DoKonca(S1);
    // Drops the texts collected so far, so that the comparison below sees only what the lamp
    // command causes.
    Zdarzenia();
    srk.UstawSemafor(S1, true, true, false, false, false, false);
    EXPECT_EQ(Kody(srk.SygnalyM[S1].KomoryWidoczne), "900");
    // The arm still stands at 1, which alone would give 100.
    EXPECT_EQ(srk.SygnalyM[S1].Wskazanie, 40);
    EXPECT_TRUE(srk.WskazanieSemafora(S1).ksz);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"KsS 0: 0010"});
    // An unchanged lamp reports nothing.
    srk.UstawSemafor(S1, true, true, false, false, false, false);
    EXPECT_TRUE(Zdarzenia().empty());
}

TEST_F(Semaphores, W24LampAloneIsNoProceed) {
    srk.UstawKomorySemafora(S1, 10, -1, -1, -1, -1);
    EXPECT_EQ(Zdarzenia().back(), "KsS 0: 0001");
    const TSRK::TKontrolaSemafora k = srk.WskazanieSemafora(S1);
    EXPECT_TRUE(k.kw24);
    EXPECT_FALSE(k.kpz);
}

TEST_F(Semaphores, StoredLampCommandAppliesAfterItsDelay) {
    // Only a state file stores a lamp command with a delay.
    TSignalM& s = srk.SygnalyM[S1];
    // After 50 ms the lamp lights and ZmianaKomory starts at 500. From then on it counts down with
    // time, so 200 ms later it is 300.
    s.Zapalony = true;
    s.Sz = true;
    s.ZwlokaSterowania = 50;
    Przewin(40);
    EXPECT_EQ(Kody(srk.SygnalyM[S1].KomoryWidoczne), "000");
    Przewin(10);
    EXPECT_EQ(Kody(srk.SygnalyM[S1].KomoryWidoczne), "900");
    EXPECT_EQ(srk.SygnalyM[S1].ZmianaKomory[0], 500);
    Przewin(200);
    EXPECT_EQ(srk.SygnalyM[S1].ZmianaKomory[0], 300);
}

TEST_F(Semaphores, EveryOperationIgnoresAnIndexOutsideTheTable) {
    Zdarzenia();
    // The nearest bad index on either side: one before the first semaphore and one past the last.
    for (int n : {-1, static_cast<int>(srk.SygnalyM.size())}) {
        SCOPED_TRACE(n);
        srk.UstawRamie(n, 1, 0);
        srk.ObrazSemafora(n);
        srk.UstawSemafor(n, true, true, true, false, false, true);
        srk.UstawKomorySemafora(n, 9, 10, 5, -1, -1);
        srk.AktualizujSemafor(n);
        const TSRK::TKontrolaSemafora k = srk.WskazanieSemafora(n);
        EXPECT_FALSE(k.ko || k.kpz || k.ksz || k.kw24);
        EXPECT_EQ(srk.PolozenieRamienia(n), -2);
        EXPECT_FLOAT_EQ(srk.RamieSemafora(n), -2.0f);
    }
    // Time runs on, so that a command stored for the wrong semaphore would show itself as motion
    // or as an event.
    Przewin(100);
    EXPECT_TRUE(Zdarzenia().empty());
    EXPECT_EQ(ruchy, 0);
    for (const TSignalM& s : srk.SygnalyM) {
        EXPECT_EQ(s.RamieZadane, -2);
        EXPECT_EQ(Kody(s.KomoryWidoczne), "000");
    }
}

TEST_F(Semaphores, WarningDiscsTakeNoLampCommand) {
    srk.UstawSemafor(T6, true, true, true, false, false, true);
    // The command is not even stored for later: the commanded chambers stay dark too.
    EXPECT_EQ(Kody(srk.SygnalyM[T6].KomoryZadane), "000");
    EXPECT_EQ(srk.SygnalyM[T6].Wskazanie, 65535);
}

}  // namespace
}  // namespace nemb::testing_signals
