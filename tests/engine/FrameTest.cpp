// The engine's main step: clock, speed, sub-steps and the lock of the loop.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Resources.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

// dt is the simulated time of a step and dtr the real time behind it, both in milliseconds; czas
// is the weekly clock in days.
struct Timer {
    int dt, dtr;
    double czas;
};

// An engine on a hand-driven clock that records every OnTimer.
struct Silnik {
    // The handler captures this, so a copied or moved Silnik would still write into the old
    // object's timery. Tempo is left untouched, so a test that wants simulated time to pass has to
    // set it first.
    explicit Silnik(std::uint32_t start = 1000) : zegar(start), srk(zegar, los) {
        srk.OnTimer = [this](int dt, int dtr, double czas) { timery.push_back({dt, dtr, czas}); };
    }
    // One main step after `ms` of real time.
    void Po(std::uint32_t ms) {
        // The clock moves before the step, so Krok sees exactly `ms` elapsed since the last step
        // that ran.
        zegar.advance(ms);
        srk.Krok();
    }
    // Declaration order matters: zegar and los must be built before srk, whose constructor
    // receives them.
    ManualClock zegar;
    Random los;
    TSRK srk;
    std::vector<Timer> timery;
};

}  // namespace

TEST(Frame, SimulatedStepIsRoundedAndCapped) {
    struct Case { std::uint32_t e; float tempo; int dt; };
    // Halves go to the even neighbour: 3 x 0.5 = 1.5 gives 2, 5 x 0.5 = 2.5 also gives 2, and 7 x
    // 0.5 = 3.5 gives 4. The cap of 5000 ms applies to the product, so 60 x 100 is cut while 49 x
    // 100 = 4900 passes. The largest 32-bit elapsed time at speed 100 exceeds an int, so the cap
    // has to come before the narrowing.
    for (auto c : {Case{10, 1.0f, 10}, {3, 0.5f, 2}, {5, 0.5f, 2}, {7, 0.5f, 4}, {10, 0.0f, 0},
                   {20000, 1.0f, 5000}, {60, 100.0f, 5000}, {49, 100.0f, 4900},
                   {4294967295u, 100.0f, 5000}}) {
        EXPECT_EQ(TSRK::KrokSymulowany(c.e, c.tempo), c.dt) << c.e << " x " << c.tempo;
    }
}

TEST(Frame, SubStepSplit) {
    struct Case { int dt, n, krok; };
    // The count is the step divided by 300 ms and rounded up, and the length is the step divided
    // by that count, halves to even. So 301 gives 2 sub-steps of 150 (from 150.5), and 903 gives 4
    // of 226 (from 225.75). A step of 0 gives no sub-steps and must not divide by the count.
    for (auto c : {Case{0, 0, 0}, {1, 1, 1}, {10, 1, 10}, {300, 1, 300}, {301, 2, 150},
                   {450, 2, 225}, {5000, 17, 294}, {903, 4, 226}, {600, 2, 300}}) {
        auto p = TSRK::Podziel(c.dt);
        EXPECT_EQ(p.liczba, c.n) << c.dt;
        EXPECT_EQ(p.dt, c.krok) << c.dt;
    }
}

TEST(Frame, SubStepsRunWithTheRoundedLengthAndNothingMakesUpTheDifference) {
    // The radio hold-off counts down once per sub-step, so it shows how many
    // ran and how long each was.
    Silnik s;
    s.srk.Tempo = 1.0f;
    s.srk.WstrzymanieRadia = 10000;
    // The 20 s are capped to 5000 ms, split into 17 sub-steps of 294 ms, or 4998 ms in all; the
    // missing 2 ms are dropped. OnTimer still gets the uncapped real time.
    s.Po(20000);
    ASSERT_EQ(s.timery.size(), 1u);
    EXPECT_EQ(s.timery[0].dt, 5000);
    EXPECT_EQ(s.timery[0].dtr, 20000);
    EXPECT_EQ(s.srk.WstrzymanieRadia, 10000 - 17 * 294);
    // Two sub-steps of 150 ms make 300, so one more millisecond is lost.
    s.Po(301);
    EXPECT_EQ(s.srk.WstrzymanieRadia, 10000 - 17 * 294 - 300);
}

TEST(Frame, TempoIsClampedAndWrittenBack) {
    struct Case { float in, out; };
    // NaN fails every ordered comparison, so limits that only test for too low or too high would
    // let it through; it has to end up as 0.
    for (auto c : {Case{200.0f, 100.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}, {100.0f, 100.0f},
                   {std::nanf(""), 0.0f}}) {
        Silnik s;
        s.srk.Tempo = c.in;
        s.Po(10);
        EXPECT_EQ(s.srk.Tempo, c.out) << c.in;
    }
}

TEST(Frame, StoppedClockStillTicks) {
    Silnik s;
    s.srk.WstrzymanieRadia = 100;
    // Tempo is still 0, so the simulated step is 0 and splits into no sub-steps, yet OnTimer
    // reports each real interval.
    s.Po(10);
    s.Po(25);
    ASSERT_EQ(s.timery.size(), 2u);
    EXPECT_EQ(s.timery[1].dt, 0);
    EXPECT_EQ(s.timery[1].dtr, 25);
    EXPECT_EQ(s.srk.Czas(), 0.0);
    EXPECT_EQ(s.srk.WstrzymanieRadia, 100);  // no sub-step ran
}

TEST(Frame, WeeklyClockWrapsOnceEachWay) {
    Silnik s;
    s.srk.Tempo = 1.0f;
    // 5000 ms is about 0.00005787 day, which takes the clock to 7.00004787; taking off one week of
    // 7 leaves 0.00004787.
    s.srk.UstawCzas(6.99999);
    s.Po(5000);
    ASSERT_EQ(s.timery.size(), 1u);
    // OnTimer already sees the wrapped clock.
    EXPECT_NEAR(s.timery[0].czas, 6.99999 + 5000 / 86400000.0 - 7.0, 1e-12);
    EXPECT_NEAR(s.srk.Czas(), 0.0000478704, 1e-9);

    // A negative time gets one week added: -0.5 becomes 6.5, plus the 10 ms of the step.
    s.srk.UstawCzas(-0.5);
    s.Po(10);
    EXPECT_NEAR(s.srk.Czas(), 6.5 + 10 / 86400000.0, 1e-12);
    s.srk.UstawCzas(20.0);  // brought back by one subtraction only
    s.Po(10);
    EXPECT_NEAR(s.srk.Czas(), 13.0 + 10 / 86400000.0, 1e-9);
}

TEST(Frame, RealTimeCounterWrapsAround) {
    // Starting 6 ms before the 32-bit wrap, 16 ms leave the counter at 10. Unsigned subtraction of
    // the old reading still gives 16.
    Silnik s(4294967290u);
    s.srk.Tempo = 1.0f;
    s.Po(16);  // the counter passes 2^32
    ASSERT_EQ(s.timery.size(), 1u);
    EXPECT_EQ(s.timery[0].dt, 16);
    EXPECT_EQ(s.timery[0].dtr, 16);
    EXPECT_EQ(s.srk.OstatniTakt, 10u);
}

TEST(Frame, LockStopsStepsUntilUnlockAndKeepsTheLostTime) {
    Silnik s;
    std::vector<std::string> log;
    s.srk.OnLog = [&](const std::string& m) { log.push_back(m); };
    s.srk.Tempo = 2.0f;
    s.Po(10);
    s.srk.ZablokujPetle();
    EXPECT_TRUE(s.srk.PetlaZablokowana());
    // Blocked steps do not move the stored last reading, so the next free step measures 1000 +
    // 1000 + 10 = 2010 ms.
    s.Po(1000);
    s.Po(1000);
    EXPECT_EQ(s.timery.size(), 1u);
    s.srk.OdblokujPetle();
    s.Po(10);
    ASSERT_EQ(s.timery.size(), 2u);
    EXPECT_EQ(s.timery[1].dt, 4020);  // the whole blocked time, at speed 2
    EXPECT_EQ(s.timery[1].dtr, 2010);
    s.srk.ZablokujPetle();
    s.srk.OdblokujPetle();
    // 3000 ms at speed 2 would be 6000, so the cap applies after an unlock too.
    s.Po(3000);
    EXPECT_EQ(s.timery.back().dt, 5000);  // still capped
    EXPECT_EQ(log, (std::vector<std::string>{"Zdalne zablokowanie głównej pętli",
                                             "Doraźne odblokowanie głównej pętli",
                                             "Zdalne zablokowanie głównej pętli",
                                             "Doraźne odblokowanie głównej pętli"}));
}

TEST(Frame, LockFromInsideAStepTakesEffectAtTheNextStep) {
    Silnik s;
    s.srk.Tempo = 1.0f;
    s.srk.WstrzymanieRadia = 1000;
    // OnTimer runs before the sub-steps, so the lock is set while this step still has its single
    // 100 ms sub-step to do. The lock is tested on entry to a step, not between sub-steps.
    s.srk.OnTimer = [&](int, int, double) { s.srk.ZablokujPetle(); };
    s.Po(100);
    EXPECT_EQ(s.srk.WstrzymanieRadia, 900);  // this step's sub-steps still ran
    s.Po(100);
    EXPECT_EQ(s.srk.WstrzymanieRadia, 900);
}

TEST(Frame, HandlerExceptionLeavesTheLoopLocked) {
    Silnik s;
    int wywolania = 0;
    s.srk.OnTimer = [&](int, int, double) {
        ++wywolania;
        throw std::runtime_error("awaria");
    };
    s.zegar.advance(10);
    EXPECT_THROW(s.srk.Krok(), std::runtime_error);
    EXPECT_TRUE(s.srk.Zajety);
    // This call would throw out of the test if the handler ran; it returns quietly because the
    // busy flag was never cleared by the failed step.
    s.Po(10);
    EXPECT_EQ(wywolania, 1);
    // Unlocking is what clears the flag left by the exception, so the handler is reached a second
    // time.
    s.srk.OdblokujPetle();
    s.zegar.advance(10);
    EXPECT_THROW(s.srk.Krok(), std::runtime_error);
    EXPECT_EQ(wywolania, 2);
}

TEST(Frame, UnassignedEventsAreSkipped) {
    ManualClock zegar;
    Random los;
    // Silnik would assign OnTimer, so the engine is built by hand here with no handler at all.
    TSRK srk(zegar, los);
    srk.Tempo = 1.0f;
    zegar.advance(10);
    srk.Krok();
    srk.ZablokujPetle();
    srk.OdblokujPetle();
    EXPECT_DOUBLE_EQ(srk.Czas(), 10 / 86400000.0);
}

TEST(Frame, EventsComeFromTheirPassInTheFixedOrder) {
    // The fixture station has one element of every kind; its first step
    // reports the initial detection of each from the pass that owns it.
    std::ifstream f(std::string(NEMB_TEST_DATA_DIR) + "/stacja.txt", std::ios::binary);
    std::stringstream tekst;
    tekst << f.rdbuf();
    Silnik s;
    s.srk.WczytajUklad(splitLines(tekst.str()));
    std::vector<std::pair<std::string, int>> kolejnosc;
    // Przebieg is read inside the callback, so each entry carries the number of the pass running
    // at that moment.
    auto zapisz = [&](const char* nazwa) { kolejnosc.emplace_back(nazwa, s.srk.Przebieg); };
    s.srk.OnTimer = [&](int, int, double) { zapisz("OnTimer"); };
    s.srk.OnKnZw = [&](int, bool, bool, bool) { zapisz("OnKnZw"); };
    s.srk.OnKnWk = [&](int, bool, bool, bool) { zapisz("OnKnWk"); };
    s.srk.OnZajTorK = [&](int, float) { zapisz("OnZajTorK"); };
    s.srk.OnZmianaEON = [&](int, bool, bool, bool, bool) { zapisz("OnZmianaEON"); };
    // Only index 0 is recorded, to keep reports for other road signals out of the exact comparison
    // below.
    s.srk.OnKnSygnDrogK1 = [&](int n, bool) { if (n == 0) zapisz("OnKnSygnDrogK1"); };
    s.srk.OnKnRg = [&](int, bool, bool) { zapisz("OnKnRg"); };
    s.srk.Tempo = 1.0f;
    s.Po(10);
    EXPECT_EQ(kolejnosc, (std::vector<std::pair<std::string, int>>{
                             {"OnTimer", 0}, {"OnKnZw", 8}, {"OnKnWk", 9}, {"OnZajTorK", 12},
                             {"OnZmianaEON", 14}, {"OnKnSygnDrogK1", 25}, {"OnKnRg", 26}}));
    EXPECT_EQ(s.srk.Przebieg, 0);
    // Numbers 0 and 27 stand for no pass and must give an empty name rather than read beyond the
    // names.
    const std::map<int, std::string_view> nazwy = {
        {1, "KrokPociagi1"}, {3, "KrokPociagi2"}, {8, "KrokKontrolaZwrotnic"},
        {9, "KrokKontrolaWykolejnic"}, {12, "KrokCzujnikiZajetosci"}, {14, "KrokEON"},
        {21, "KrokSygnalySwietlne"}, {25, "KrokSygnalyDrogowe"}, {26, "KrokRogatki"},
        {0, ""}, {27, ""}};
    for (const auto& [n, nazwa] : nazwy) EXPECT_EQ(TSRK::NazwaPrzebiegu(n), nazwa) << n;
}
