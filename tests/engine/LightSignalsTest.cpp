/*
 * Drives the signal engine through whole scenarios: a test issues a command or damages a lamp,
 * lets time run with Przewin, then compares lamp codes, indication, detection answers and reported
 * events. Commands go through a delay that passes count down, whereas lamp damage, repairs and
 * direct chamber settings show at once. Zdarzenia() hands over the events collected so far and
 * leaves the list empty, so a call with its result unused drops earlier events. The last fixture
 * runs two engines side by side and demands identical state after each pass, which guards the
 * shortcut of skipping idle signals.
 */
#include <gtest/gtest.h>

#include "SignalFixture.h"

namespace nemb::testing_signals {
namespace {

using LightSignals = SignalFixture;

// Loading alone must evaluate the signals: no command is given and no time passes before these
// checks.
TEST_F(LightSignals, LoadingSetsEveryKindToItsRestAspect) {
    EXPECT_EQ(Widoczne(A), "001000000");
    EXPECT_EQ(Widoczne(ToA), "050000000");
    EXPECT_EQ(Widoczne(PA), "508000000");
    EXPECT_EQ(Widoczne(Tm1), "700000000");
    EXPECT_EQ(Widoczne(ToP1), "000000000");
    EXPECT_EQ(Widoczne(Q), "008880000");
    EXPECT_EQ(Widoczne(K), "000000000");
    EXPECT_EQ(Widoczne(Dlugi), "---------");  // too long a layout: never evaluated

    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 0);
    EXPECT_EQ(srk.SygnalyL[PA].Wskazanie, 65535);
    EXPECT_EQ(srk.SygnalyL[Tm1].Wskazanie, 800);
    EXPECT_EQ(srk.SygnalyL[ToP1].Wskazanie, 380);
    EXPECT_EQ(srk.SygnalyL[Q].Wskazanie, 780);
    EXPECT_EQ(srk.SygnalyL[K].Wskazanie, 400);

    // In the "Tr" entry a digit marks whether the chamber at that position is lit, so 008880000
    // gives 0011100000. "Sw 8:" shows that an evaluation that detects nothing still reports an
    // event.
    const std::vector<std::string> oczekiwane = {
        "Sw 0: kcn", "Sw 1: kcn", "Sw 2: ko kp", "Sw 3: ko kb", "Sw 4: kcn",
        "ToP 5: 00", "Tr 6: 0011100000", "Sw 7: kcn", "Sw 8:"};
    EXPECT_EQ(Zdarzenia(), oczekiwane);
}

TEST_F(LightSignals, CommandWaitsForItsDelayAndARepeatDoesNotRestartIt) {
    Zdarzenia();
    // The flags after the index are: lit, route at vmax, 100, 60 and 40, next signal at vmax, 100
    // and 60, then shunting. The closing two numbers are the delay in milliseconds and the blink
    // phase, with -1 leaving the phase to the engine.
    srk.UstawSterowanieSygnalu(A, true, true, false, false, false, true, false, false, false,
                               false, 1200, -1);
    Przewin(600);
    srk.UstawSterowanieSygnalu(A, true, true, false, false, false, true, false, false, false,
                               false, 1200, -1);
    // 600 + 590 = 1190 ms, one pass short of the 1200 ms delay, so the signal must still be at
    // stop. Had the repeated command restarted the count, the green would not come until 1800 ms.
    Przewin(590);
    EXPECT_EQ(Widoczne(A), "001000000");
    Przewin(10);
    EXPECT_EQ(Widoczne(A), "300000000");
    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 100);
    EXPECT_TRUE(srk.SprKvm(A));
    EXPECT_FALSE(srk.SprKc(A));
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Sw 0: kpz kz kvm"});

    // Another command starts its own delay; a zero delay still waits one pass.
    srk.UstawSterowanieSygnalu(A, true, false, false, false, false, false, false, false, false,
                               false, 0, -1);
    // A zero delay is stored as 1, so the countdown still has something to finish and the aspect
    // changes in the next pass, not inside the call.
    EXPECT_EQ(srk.SygnalyL[A].ZwlokaSterowania, 1);
    Przewin(10);
    EXPECT_EQ(Widoczne(A), "001000000");
}

TEST_F(LightSignals, Route60WithNextAtVmaxShowsGreenAndTwoOranges) {
    srk.UstawSterowanieSygnalu(A, true, false, false, true, false, true, false, false, false,
                               false, 100, -1);
    Przewin(100);
    // Green in chamber 0, the lower orange in chamber 3 and the orange strip in chamber 5. The
    // strip is what sets 60 apart from 40 km/h.
    EXPECT_EQ(Widoczne(A), "300505000");
    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 60);
    const TSRK::TKontrolaSygnalu k = srk.KontrolaSygnalu(A);
    EXPECT_TRUE(k.kpz);
    EXPECT_TRUE(k.kv60);
    EXPECT_FALSE(k.kvm);
    EXPECT_TRUE(srk.SprKv60(A));

    // Without a green strip the 100 km/h aspect cannot be shown: stop.
    srk.UstawSterowanieSygnalu(B, true, false, true, false, false, true, false, false, false,
                               false, 100, -1);
    Przewin(100);
    EXPECT_EQ(Widoczne(B), "001000000");
    EXPECT_TRUE(srk.SprKc(B));
}

TEST_F(LightSignals, DeadGreenFallsBackToRedAndTheHoldReportsTheDropLater) {
    // With this option on, the proceed and speed contacts are held after their lamps go out. The
    // stop contact is not delayed, so both can be reported together for a while.
    srk.OpKnSygn = true;
    srk.UstawSterowanieSygnalu(A, true, true, false, false, false, true, false, false, false,
                               false, 10, -1);
    Przewin(10);
    Zdarzenia();
    // Chamber 0 is the green. The damage is evaluated within the call, so the checks below need no
    // Przewin.
    srk.UszkodzZarowke(A, 0);
    EXPECT_EQ(Widoczne(A), "001000000");
    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 0);
    EXPECT_TRUE(srk.SygnalUszkodzony(A));
    // Detection of the proceed aspect outlasts its lamps by 1000 ms.
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Sw 0: kcn kpz kz kvm"});
    // 990 ms is the last pass inside the 1000 ms hold; the next 10 ms end it and produce one event
    // with the stop contact alone.
    Przewin(990);
    EXPECT_TRUE(srk.SprKpz(A));
    EXPECT_TRUE(srk.SprKvm(A));
    EXPECT_TRUE(Zdarzenia().empty());
    Przewin(10);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Sw 0: kcn"});
    EXPECT_FALSE(srk.SprKpz(A));

    // The commanded aspect survives the fault, since only the visible lamps fell back. The repair
    // therefore brings the green back without a new command.
    srk.NaprawSygnal(A);
    EXPECT_FALSE(srk.SygnalUszkodzony(A));
    EXPECT_EQ(Widoczne(A), "300000000");
}

// Counterpart of the hold test: OpKnSygn is left unset, so the contacts must drop in the same pass
// that changes the lamps.
TEST_F(LightSignals, WithoutIndicationHoldsDetectionDropsAtOnce) {
    srk.UstawSterowanieSygnalu(A, true, true, false, false, false, true, false, false, false,
                               false, 10, -1);
    Przewin(10);
    srk.UstawSterowanieSygnalu(A, true, false, false, false, false, false, false, false, false,
                               false, 10, -1);
    Przewin(10);
    EXPECT_FALSE(srk.SprKpz(A));
    EXPECT_FALSE(srk.SprKvm(A));
}

TEST_F(LightSignals, FallbacksOfDistantAndShuntingSignals) {
    srk.UstawSterowanieSygnalu(ToA, true, false, false, false, false, false, true, false, false,
                               false, 10, -1);
    Przewin(10);
    EXPECT_EQ(Widoczne(ToA), "400000000");
    // The dead lamp was the blinking green, yet the fallback is the steady orange, the most
    // restrictive aspect of a distant signal.
    srk.UszkodzZarowke(ToA, 0);
    EXPECT_EQ(Widoczne(ToA), "050000000");

    srk.UstawSterowanieSygnalu(Tm1, true, false, false, false, false, false, false, false, true,
                               false, 10, -1);
    Przewin(10);
    EXPECT_EQ(srk.SygnalyL[Tm1].Wskazanie, 820);
    srk.UszkodzZarowke(Tm1, 1);
    EXPECT_EQ(Widoczne(Tm1), "700000000");
    EXPECT_EQ(srk.SygnalyL[Tm1].Wskazanie, 800);
}

TEST_F(LightSignals, RepeaterShowsOrangeAndWhiteWithoutIndication) {
    const TSRK::TKontrolaSygnalu k = srk.KontrolaSygnalu(PA);
    EXPECT_TRUE(k.ko);
    EXPECT_FALSE(k.kpz);
    EXPECT_TRUE(k.kb);
    EXPECT_EQ(srk.SygnalyL[PA].Wskazanie, 65535);
}

TEST_F(LightSignals, WarningDiscIsWorkedDirectly) {
    Zdarzenia();
    // Chambers change inside the call, without a delay or a pass. Modes 2, 1 and 0 report 01, 10
    // and 00, and the two rejected calls add no event, so five calls leave three entries.
    srk.SterujToP(ToP1, 2);
    EXPECT_EQ(Widoczne(ToP1), "880000000");
    EXPECT_EQ(srk.SygnalyL[ToP1].Wskazanie, 65535);
    srk.SterujToP(ToP1, 1);
    EXPECT_EQ(srk.SygnalyL[ToP1].Wskazanie, 380);
    srk.SterujToP(ToP1, 7);  // no such mode
    srk.SterujToP(A, 2);     // not a disc
    srk.SterujToP(ToP1, 0);
    EXPECT_EQ(srk.SygnalyL[ToP1].Wskazanie, 380);
    EXPECT_EQ(Zdarzenia(), (std::vector<std::string>{"ToP 5: 01", "ToP 5: 10", "ToP 5: 00"}));
    EXPECT_EQ(Widoczne(A), "001000000");

    // Discs answer no lamp query, but report their own lamp faults.
    EXPECT_FALSE(srk.SprKc(ToP1));
    // Chamber 3 is outside the white pair 0 and 1 that mode 2 lights, so only one of the two fault
    // queries may answer.
    srk.UszkodzZarowke(ToP1, 3);
    EXPECT_TRUE(srk.UsterkaToPp(ToP1));
    EXPECT_FALSE(srk.UsterkaToPb(ToP1));
}

TEST_F(LightSignals, OnlyAForcedEvaluationReportsUnchangedLamps) {
    Zdarzenia();
    srk.AktualizujSygnal(A, false);
    EXPECT_TRUE(Zdarzenia().empty());
    srk.AktualizujSygnal(A, true);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Sw 0: kcn"});
}

TEST_F(LightSignals, SubstituteSignalWithW24) {
    srk.UstawSz(W, true, true, 250);
    // Both queries answer from the command itself, before any pass has lit the lamps.
    EXPECT_TRUE(srk.SprSz(W));
    EXPECT_TRUE(srk.SprSzPotw(W));
    Przewin(10);
    EXPECT_EQ(Widoczne(W), "0109a0000");
    EXPECT_EQ(srk.SygnalyL[W].FazaSz, 250);
    EXPECT_TRUE(srk.SygnalyL[W].SzWidoczny);
    EXPECT_EQ(srk.SygnalyL[W].Wskazanie, 20);  // negative vmax: the slow Sz
    // A dead W24 lamp puts out the Sz it confirms.
    srk.UszkodzZarowke(W, 4);
    EXPECT_EQ(Widoczne(W), "010000000");

    srk.UstawSz(A, true, false, -1);
    Przewin(10);
    EXPECT_EQ(Widoczne(A), "001090000");
    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 40);
    EXPECT_TRUE(srk.KontrolaSygnalu(A).ksz);
    EXPECT_FALSE(srk.SprSzPotw(A));
    srk.UstawSz(A, false, false, -1);
    Przewin(10);
    EXPECT_EQ(Widoczne(A), "001000000");
}

TEST_F(LightSignals, BlinkPhaseIsKeptWhileTheBlinkingGoesOn) {
    auto zielonyMigajacy = [&](std::int16_t faza) {
        srk.UstawSterowanieSygnalu(A, true, true, false, false, false, false, true, false, false,
                                   false, 1, faza);
        Przewin(10);
    };
    // The clock is set as a fraction of a day, hence the division by 86400. A phase of -1 then
    // yields (623 + 500) mod 1000 = 123.
    srk.UstawCzas(0.623 / 86400.0);  // 623 ms into a second: phase 1123 - 1000
    zielonyMigajacy(-1);
    EXPECT_EQ(Widoczne(A), "400000000");
    EXPECT_EQ(srk.SygnalyL[A].Faza, 123);
    zielonyMigajacy(5);  // a new phase, but the aspect blinks on
    EXPECT_EQ(srk.SygnalyL[A].Faza, 123);
    // Going to stop ends the blinking, which is what allows the next blinking aspect to take a new
    // phase: 1700 is reduced modulo 1000 to 700.
    srk.UstawSterowanieSygnalu(A, true, false, false, false, false, false, false, false, false,
                               false, 1, -1);
    Przewin(10);
    zielonyMigajacy(1700);
    EXPECT_EQ(srk.SygnalyL[A].Faza, 700);
}

TEST_F(LightSignals, LampDefectsStayWithinTheSignalsChambers) {
    srk.UszkodzZarowke(Tm1, 2);  // "nb" has two chambers
    EXPECT_FALSE(srk.SygnalUszkodzony(Tm1));
    // With -1 the engine picks the chamber. Twenty tries make it likely that a pick beyond the
    // signal's two chambers would show up in the check below.
    for (int i = 0; i < 20; ++i) srk.UszkodzZarowke(Tm1, -1);
    EXPECT_TRUE(srk.SygnalUszkodzony(Tm1));
    const auto& p = srk.SygnalyL[Tm1].Przepalone;
    EXPECT_EQ(std::count(p.begin() + 2, p.end(), 1), 0);

    srk.UszkodzZarowke(99, 0);
    srk.NaprawSygnal(-1);
    EXPECT_FALSE(srk.SprKc(99));
    EXPECT_FALSE(srk.SygnalUszkodzony(99));
    EXPECT_FALSE(srk.KontrolaSygnalu(99).kcn);
}

TEST_F(LightSignals, EveryOperationIgnoresAnIndexOutsideTheTable) {
    const auto przed = srk.SygnalyL;
    Zdarzenia();
    // The nearest invalid index on each side of the table: -1 and one past the last entry.
    for (int n : {-1, static_cast<int>(srk.SygnalyL.size())}) {
        SCOPED_TRACE(n);
        srk.UstawSterowanieSygnalu(n, true, true, false, false, false, true, false, false, false,
                                   false, 1, -1);
        srk.UstawSz(n, true, true, -1);
        srk.UstawSygnal(n, true, true, false, false, false, true, false, false, false, false, false);
        srk.UstawKomory(n, {3, 3, 3, 3, 3, 3, 3, 3, 3}, -1, -1);
        srk.SterujToP(n, 2);
        srk.AktualizujSygnal(n, true);
        srk.WskazanieSygnalu(n);
        srk.UszkodzZarowke(n, -1);
        srk.NaprawSygnal(n);
        const TSRK::TKontrolaSygnalu k = srk.KontrolaSygnalu(n);
        EXPECT_FALSE(k.kcn || k.ko || k.kpz || k.kp || k.kz || k.kb || k.ksz || k.kw24 || k.kwz ||
                     k.kvm || k.kv100 || k.kv60 || k.kv40);
        EXPECT_FALSE(srk.SygnalUszkodzony(n) || srk.UsterkaToPb(n) || srk.UsterkaToPp(n));
        EXPECT_FALSE(srk.SprKc(n) || srk.SprKpz(n) || srk.SprKz(n) || srk.SprKvm(n) ||
                     srk.SprKv100(n) || srk.SprKv60(n) || srk.SprSz(n) || srk.SprSzPotw(n));
    }
    // Two passes give a delayed command the time to take effect, in case one had been stored on
    // some valid signal by mistake.
    Przewin(20);
    EXPECT_TRUE(Zdarzenia().empty());
    for (std::size_t i = 0; i < przed.size(); ++i)
        EXPECT_EQ(Kody(srk.SygnalyL[i].KomoryWidoczne), Kody(przed[i].KomoryWidoczne)) << i;
}

TEST_F(LightSignals, Route40IsReadAsTheSlowSpeedAndItsHoldToo) {
    srk.OpKnSygn = true;
    srk.UstawSterowanieSygnalu(A, true, false, false, false, true, false, false, false, false,
                               false, 10, -1);
    Przewin(10);
    EXPECT_EQ(Widoczne(A), "050500000");
    EXPECT_EQ(srk.SygnalyL[A].Wskazanie, 40);
    EXPECT_TRUE(srk.SprKv60(A));  // the slow-speed query answers for 40 as well
    EXPECT_FALSE(srk.SprKv100(A));
    EXPECT_FALSE(srk.SprKvm(A));
    srk.UstawSterowanieSygnalu(A, true, false, false, false, false, false, false, false, false,
                               false, 10, -1);
    Przewin(10);
    EXPECT_TRUE(srk.SprKv60(A));  // held
    // The hold lasts 1000 ms from the change to stop, so by now it has run out.
    Przewin(1000);
    EXPECT_FALSE(srk.SprKv60(A));
}

TEST_F(LightSignals, TooLongALayoutTakesNoAspect) {
    srk.UstawSterowanieSygnalu(Dlugi, true, true, false, false, false, true, false, false, false,
                               false, 1, -1);
    Przewin(10);
    EXPECT_EQ(Kody(srk.SygnalyL[Dlugi].KomoryZadane), "000000000");
    EXPECT_EQ(Widoczne(Dlugi), "---------");
}

TEST_F(LightSignals, SevenLampSignalReportsItsPatterns) {
    Zdarzenia();
    // Seven chambers are used and the last two are given as -1. The indication and the event
    // follow at once, with no pass in between: lamps 1, 3 and 5 give 781.
    srk.UstawKomory(Q, {0, 8, 0, 8, 0, 8, 0, -1, -1}, -1, -1);
    EXPECT_EQ(srk.SygnalyL[Q].Wskazanie, 781);
    // Every chamber is marked as changed, not only the ones that did.
    for (auto z : srk.SygnalyL[Q].ZmianaKomory) EXPECT_EQ(z, 500);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Tr 6: 0101010000"});
}

// The step visits only the signals that have something to count down. A
// twin engine whose signal table is moved to new storage before every pass
// (a table not the one the step knows wakes every signal) visits them all:
// both must go exactly alike through delayed commands, Sz, a burnt lamp and
// its hold, a repair and handlers that command a signal later in the table
// (met in the same pass) and one earlier (met in the next).
enum { BliznA = 0, BliznB = 1, BliznQ = 6 };  // signals A, B and Q of the fixture

// Runs the normal engine and its twin through the same commands. A difference means that the step
// left a signal asleep that had work to do.
class LightSignalsTwin : public ::testing::Test {
protected:
    struct Silnik {
        // The handler captures this, so a Silnik must stay where it was built. It is installed
        // before the layout is loaded, so loading events are recorded too.
        explicit Silnik(bool zawszeWszystkie) : wszystkie(zawszeWszystkie) {
            srk.OnKnSygnSw = [this](int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb,
                                    bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60,
                                    bool kv40) {
                std::string s = "Sw " + std::to_string(n) + ":";
                for (bool b : {kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40})
                    s += b ? '1' : '0';
                zdarzenia.push_back(s);
                // The handlers form a chain: A reaching vmax commands B with a 30 ms delay, and B
                // reaching vmax orders Sz on A.
                if (n == BliznA && kvm)
                    srk.UstawSterowanieSygnalu(BliznB, true, true, false, false, false,
                                               true, false, false, false, false, 30, -1);
                if (n == BliznB && kvm) srk.UstawSz(BliznA, true, false, -1);
            };
            srk.WczytajUklad(CzytajLinie(std::string(NEMB_TEST_DATA_DIR) + "/signals.txt"));
            srk.OpKnSygn = true;
        }
        void Krok() {
            // Asking for one more than the current capacity forces the vector to reallocate, which
            // moves the table and leaves its contents unchanged. It must come before the step,
            // which would otherwise skip idle signals.
            if (wszystkie) srk.SygnalyL.reserve(srk.SygnalyL.capacity() + 1);
            srk.PodKrok(10);
        }
        // Everything the step reads or writes, and what was reported.
        std::string Stan() const {
            std::string s;
            for (const TSignalL& g : srk.SygnalyL) {
                s += Kody(g.KomoryWidoczne) + Kody(g.ZmianaKomory) + " " + std::to_string(g.Wskazanie) +
                     " " + std::to_string(g.ZwlokaSterowania);
                for (int p : {g.PodtrzymanieKpz, g.PodtrzymanieKp, g.PodtrzymanieKz, g.PodtrzymanieKvm,
                              g.PodtrzymanieKv100, g.PodtrzymanieKv60, g.PodtrzymanieKv40})
                    s += " " + std::to_string(p);
                s += "\n";
            }
            for (const std::string& z : zdarzenia) s += z + "\n";
            return s;
        }
        // The clock and the random source are declared before srk because members are built in
        // this order and srk's constructor takes both. The equal seed gives both engines the same
        // random draws.
        ManualClock zegar;
        Random los{7};
        TSRK srk{zegar, los};
        std::vector<std::string> zdarzenia;
        bool wszystkie;
    };
    Silnik czynne{false}, wszystkie{true};

    template <class F>
    void Obu(F&& f) {
        f(czynne.srk);
        f(wszystkie.srk);
    }
    void Przewin(int ms) {
        for (int t = 0; t < ms; t += 10) {
            czynne.Krok();
            wszystkie.Krok();
            // Comparing after each pass, not just at the end, catches a signal that wakes one pass
            // late; the assertion leaves the loop at the first difference and names the time.
            ASSERT_EQ(czynne.Stan(), wszystkie.Stan()) << "after " << t + 10 << " ms";
        }
    }
};

TEST_F(LightSignalsTwin, SleepingSignalsWakeAsASweepOfAllWouldFindThem) {
    // Each wait outlasts what precedes it, for example a 300 ms delay or a 1000 ms hold, so
    // signals can fall idle again and the next command has to wake them.
    Przewin(1500);
    Obu([](TSRK& s) {
        s.UstawSterowanieSygnalu(BliznA, true, true, false, false, false, true, false, false, false,
                                 false, 300, -1);
    });
    Przewin(1500);
    Obu([](TSRK& s) { s.UszkodzZarowke(BliznA, 0); });
    Przewin(1500);
    Obu([](TSRK& s) { s.NaprawSygnal(BliznA); });
    Przewin(1500);
    Obu([](TSRK& s) {
        s.UstawSterowanieSygnalu(BliznA, true, false, false, false, false, false, false, false, false,
                                 false, 200, -1);
        s.UstawSz(BliznQ, true, true, -1);
    });
    Przewin(2000);
    // The handlers' commands took effect: B went to proceed, A showed Sz.
    for (const char* z : {"Sw 1:0010100001000", "Sw 0:0010101001000"})
        EXPECT_NE(std::find(czynne.zdarzenia.begin(), czynne.zdarzenia.end(), z), czynne.zdarzenia.end()) << z;
}

}  // namespace
}  // namespace nemb::testing_signals
