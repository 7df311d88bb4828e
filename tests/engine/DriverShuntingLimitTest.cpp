// A shunting movement and a main signal clear beyond a shunting signal:
// which of them is his depends on where the shunting signal stands.
#include <gtest/gtest.h>

#include <string>

#include "SignalFixture.h"
#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {
namespace {

class GranicaManewru : public ::testing::Test {
protected:
    enum { Tm1, A };

    ManualClock zegar;
    Random los{5};
    TSRK srk{zegar, los};

    void SetUp() override {
        srk.WczytajUklad(testing_signals::CzytajLinie(std::string(NEMB_TEST_DATA_DIR) +
                                                      "/drivers_shunting.txt"));
    }

    // A shunting engine standing with its head `x` m along track 0.
    TTrain& Manewr(float x) {
        const int n = srk.DodajPociag("M", "SM42,4,1", "", "", 0, x, false, false, true, 0.0f,
                                      0.0f, -1.0f);
        return srk.Pociagi[static_cast<std::size_t>(n)];
    }

    void WolnaA() {
        srk.UstawSygnal(A, true, true, false, false, false, true, false, false, false, false,
                        false);
        ASSERT_EQ(srk.SygnalyL[A].Wskazanie, 100);
    }

    // The driver pass alone, for 15 s: longer than any reaction delay.
    void Maszynista() {
        for (int t = 0; t < 15000; t += 10) srk.KrokPociagi1(10);
    }
};

TEST_F(GranicaManewru, MainSignalBeyondAShuntingSignalAtStopIsNotHis) {
    ASSERT_EQ(srk.SygnalyL[Tm1].Wskazanie, KodW5);
    // Standing 200 m before Tm1 at stop, A clear 400 m beyond it.
    TTrain& p = Manewr(300.0f);
    WolnaA();
    Maszynista();
    EXPECT_TRUE(p.Manewr);
    EXPECT_EQ(p.PredkoscZadana, 0.0f);
    EXPECT_EQ(p.PredkoscDocelowa, 0.0f);

    // Tm1 clears for him, A is back at stop: he goes on as a shunting movement.
    srk.UstawSygnal(A, true, false, false, false, false, false, false, false, false, false,
                    false);
    ASSERT_EQ(srk.SygnalyL[A].Wskazanie, KodStoj);
    srk.UstawSygnal(Tm1, true, false, false, false, false, false, false, false, true, false,
                    false);
    ASSERT_EQ(srk.SygnalyL[Tm1].Wskazanie, KodManewrDozwolony);
    Maszynista();
    EXPECT_TRUE(p.Manewr);
    EXPECT_EQ(p.PredkoscZadana, static_cast<float>(KodManewrDozwolony - KodW5));
}

TEST_F(GranicaManewru, ShuntingSignalAlreadyPassedDoesNotHideTheMainSignalAhead) {
    // His head stands 10 m past Tm1, which is back at stop beside him; A
    // ahead clears: the movement becomes a train and starts on it.
    TTrain& p = Manewr(510.0f);
    WolnaA();
    Maszynista();
    EXPECT_FALSE(p.Manewr);
    EXPECT_EQ(p.PredkoscZadana, 100.0f);
}

TEST_F(GranicaManewru, RunningTrainTurnsShuntingAtAShuntingAspectOnlyPastTheShuntingSignalAtStop) {
    // A train runs at 40 km/h towards Tm1 at stop (not his), A beyond it at
    // stop. A's shunting aspect comes up when he is too close to stop at
    // Tm1: he stays a train until Tm1 is behind him, then goes on as a
    // shunting movement on A's aspect.
    ASSERT_EQ(srk.SygnalyL[Tm1].Wskazanie, KodW5);
    const int n = srk.DodajPociag("P", "SM42,4,1", "", "", 0, 400.0f, false, false, false, 40.0f, 40.0f, -1.0f);
    ASSERT_GE(n, 0);
    const TTrain& p = srk.Pociagi[static_cast<std::size_t>(n)];
    auto glowa = [&] { return p.Osie[0].X; };
    srk.Tempo = 1.0f;
    auto krok = [&] {
        zegar.advance(10);
        srk.Krok();
    };
    for (int t = 0; t < 60000 && glowa() < 475.0f; t += 10) krok();
    ASSERT_GE(glowa(), 475.0f) << p.Predkosc;
    ASSERT_FALSE(p.Manewr);
    ASSERT_GT(p.Predkosc, 30.0f);
    srk.UstawSygnal(A, true, false, false, false, false, false, false, false, true, false,
                    false);
    ASSERT_EQ(srk.SygnalyL[A].Wskazanie, KodManewrDozwolony);
    bool minalTm1 = false;
    for (int t = 0; t < 120000 && glowa() < 900.0f; t += 10) {
        krok();
        // Tm1 at stop is never passed by a shunting movement.
        if (!minalTm1 && glowa() > 500.0f) {
            minalTm1 = true;
            EXPECT_FALSE(p.Manewr);
        }
    }
    ASSERT_TRUE(minalTm1);
    ASSERT_GE(glowa(), 900.0f);
    EXPECT_TRUE(p.Manewr);
    EXPECT_LE(p.Predkosc, static_cast<float>(KodManewrDozwolony - KodW5) + 0.5f);
}

}  // namespace
}  // namespace nemb
