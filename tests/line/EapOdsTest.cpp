// The semi-automatic block: trains in both directions through every stage
// with the block's timings, requests refused and granted, the cancellation
// of an unused direction, a following train, the emergency enable, the
// indications and the state block.
#include <gtest/gtest.h>

#include <vector>

#include "line/EapOds.h"

namespace nemb {
namespace {

// Runs the time in small steps, as the block passes states on from one step to the next. With the
// default dt, 4000 ms makes 40 steps; a time that is not a multiple of dt is overrun by the last
// step.
void kroki(TEapOds& b, int ms, int dt = 100) {
    for (int t = 0; t < ms; t += dt) b.Krok(dt);
}

// The signals around the block as the host would answer them: every
// signal at stop, no route, no substitute signal, the keeper confirming.
struct SygnalyEap {
    // kc and kpz (kz at the post) are the two answers about one signal: true and false stand for
    // stop, false and true for proceed. Tests flip them between calls to move the signal.
    bool kc1 = true, kpz1 = false, s1 = false, dskp1 = true;
    bool kc2 = true, kpz2 = false;
    bool kc3 = true, kz3 = false, kc4 = true, kz4 = false;
    // The lambdas hold this object's address and read the fields at the time of the query, so a
    // later change to a field is seen without wiring again. The object must stay in place as long
    // as the block may ask.
    void podepnij(TEapOds& b) {
        b.OnSprdSKP1 = [this] { return dskp1; };
        b.OnSprKc1 = [this] { return kc1; };
        b.OnSprKpz1 = [this] { return kpz1; };
        b.OnSprS1 = [this] { return s1; };
        b.OnSprSz1 = [] { return false; };
        b.OnSprKc2 = [this] { return kc2; };
        b.OnSprKpz2 = [this] { return kpz2; };
        b.OnSprS2 = [] { return false; };
        b.OnSprSz2 = [] { return false; };
        b.OnSprKc3 = [this] { return kc3; };
        b.OnSprKz3 = [this] { return kz3; };
        b.OnSprKc4 = [this] { return kc4; };
        b.OnSprKz4 = [this] { return kz4; };
    }
};

// Each test starts with its own block, wired to signals at stop and already past its first step,
// so the first round of reports is over before the test acts.
class EapOdsTest : public testing::Test {
protected:
    void SetUp() override {
        s.podepnij(b);
        // The route answers are kept only while someone listens to them.
        b.OnZmObwS = [] {};
        // A step of 0 ms lets the block settle and report without using up time from any timer.
        b.Krok(0);
    }
    // End 1 asks, end 2 grants: direction P is set when the permission runs out.
    void kierunekP() {
        // A failed ASSERT here leaves only this helper, not the test that called it. The order
        // matters: the step after the request sets WblN, and without that request at end 2 the
        // grant would be refused.
        ASSERT_TRUE(b.WcisnijWbl1());
        b.Krok(100);
        ASSERT_TRUE(b.WblN);
        b.NadajPoz2();
        ASSERT_EQ(b.Poz2, TEapOds::CzasPozwolenia);
        kroki(b, 4000);
        ASSERT_TRUE(b.Op1);
    }
    // A train passes a signal showing proceed and clears the section behind it.
    static void przejazd(bool& kc, bool& kpz, TEapOds& b, void (TEapOds::*zajecie)(),
                         void (TEapOds::*zwolnienie)()) {
        // The signal must show proceed before the occupation is reported, because the block asks
        // about it during that call; an entry at stop is not recorded without the emergency
        // enable. It is back at stop before the clearing, as the end block needs.
        kc = false;
        kpz = true;
        (b.*zajecie)();
        kc = true;
        kpz = false;
        (b.*zwolnienie)();
    }
    TEapOds b;
    SygnalyEap s;
};

TEST_F(EapOdsTest, TrainInDirectionPThroughEveryStage) {
    ASSERT_TRUE(b.WcisnijWbl1());
    EXPECT_FALSE(b.WcisnijWbl1()) << "asked once";
    b.Krok(100);
    EXPECT_TRUE(b.WblN) << "the post passes the request on";
    b.Krok(100);
    EXPECT_TRUE(b.Kontrola2(true).dzw);
    EXPECT_TRUE(b.Kontrola2(true).przp);
    b.NadajPoz2();
    // Stops one step short of the 4000 ms: the direction must not be set early, and the request
    // lamp state Wbl1 is kept until then.
    kroki(b, 3900);
    EXPECT_FALSE(b.Op1) << "the permission takes 4000 ms";
    EXPECT_TRUE(b.Wbl1);
    b.Krok(100);
    EXPECT_TRUE(b.Op1);
    EXPECT_EQ(b.Pwl1, TEapOds::PwlTrzymany);
    EXPECT_TRUE(b.OpN);
    EXPECT_TRUE(b.PrzyjP);
    EXPECT_TRUE(b.Przyj2);
    EXPECT_FALSE(b.Wbl1);
    EXPECT_TRUE(b.MoznaWyprawic1());
    EXPECT_TRUE(b.SprMPOdstP());
    EXPECT_FALSE(b.SprSZOdst());

    // The exit signal clears and the train takes it.
    b.UstawSem1(true);
    // Clearing the signal replaces the held value PwlTrzymany by PwlSygnal, from which the counter
    // can run down once time passes.
    EXPECT_EQ(b.Pwl1, TEapOds::PwlSygnal);
    EXPECT_TRUE(b.MoznaWyprawic1()) << "while the signal shows proceed";
    b.UstawSem1(false);
    EXPECT_FALSE(b.MoznaWyprawic1());
    EXPECT_TRUE(b.SprSZOdst());
    // The counter lasts longer than 1600 ms and is gone at 1700, so the indication pwl appears in
    // the seventeenth step.
    kroki(b, 1600);
    EXPECT_FALSE(b.Kontrola1(false).pwl);
    b.Krok(100);
    EXPECT_EQ(b.Pwl1, 0);
    EXPECT_TRUE(b.Kontrola1(false).pwl);
    EXPECT_FALSE(b.MoznaWyprawic1());
    EXPECT_FALSE(b.LzsP) << "the permission has been used";

    // The train passes the post, which releases section A.
    EXPECT_FALSE(b.BlokujKoOdstP()) << "no train yet";
    przejazd(s.kc3, s.kz3, b, &TEapOds::ZajecieOdcinkaOdstP, &TEapOds::ZwolnienieOdcinkaOdstP);
    EXPECT_TRUE(b.WP);
    EXPECT_TRUE(b.ZP);
    EXPECT_FALSE(b.SprMPOdstP()) << "the post's signal was passed";
    // Accepted now because both the entry (WP) and the clearing (ZP) are recorded and the post's
    // signal is back at stop. The call starts the release timer Zp1, and the direction stays until
    // that has run out.
    EXPECT_TRUE(b.BlokujKoOdstP());
    b.Krok(100);
    EXPECT_EQ(b.Zp1, TEapOds::CzasZwolnienia - 100);
    EXPECT_TRUE(b.Kontrola1(false).dzw) << "end 1 hears the whole run";
    EXPECT_FALSE(b.Kontrola3().dzw);
    // With the step above this makes 3000 ms of the 6500 ms release, so 3500 remain. That is the
    // mark where the 400 ms pulse for the giver starts.
    kroki(b, 2900);
    EXPECT_EQ(b.Zp1, 3500);
    EXPECT_EQ(b.Dzw1, 400) << "the giver's pulse starts at 3500 ms";
    EXPECT_TRUE(b.Kontrola3().dzw);
    kroki(b, 400);
    EXPECT_FALSE(b.Kontrola3().dzw);
    EXPECT_TRUE(b.Op1);
    // The remaining 3100 ms: 3500 - 400 - 3100 = 0. Only now do the direction, the arrival state
    // and the recorded entry go together.
    kroki(b, 3100);
    EXPECT_EQ(b.Zp1, 0);
    EXPECT_FALSE(b.Op1);
    EXPECT_FALSE(b.PrzyjP);
    EXPECT_FALSE(b.WP);
    EXPECT_FALSE(b.Kontrola1(false).dzw);

    // The post clears its signal towards end 2; the train arrives there.
    b.UstawSemOdstP(true);
    EXPECT_EQ(b.PwlN, TEapOds::PwlSygnal);
    b.Krok(100);
    EXPECT_TRUE(b.pWy2);
    EXPECT_TRUE(b.Kontrola2(false).przc);
    EXPECT_TRUE(b.Kontrola2(false).przp) << "blinks while the train is on its way";
    b.UstawSemOdstP(false);
    przejazd(s.kc2, s.kpz2, b, &TEapOds::ZajecieOdcinka2, &TEapOds::ZwolnienieOdcinka2);
    EXPECT_TRUE(b.Z2);
    b.Krok(100);
    EXPECT_TRUE(b.Kontrola2(false).ko);
    EXPECT_TRUE(b.BlokujKo2()) << "end 2 has no keeper: its confirmation counts as given";
    b.Krok(100);
    EXPECT_EQ(b.ZpN, TEapOds::CzasZwolnienia - 100);
    EXPECT_FALSE(b.Kontrola2(false).ko);
    // 100 + 6400 ms complete the second release. With no following train in section A, the whole
    // direction ends and PwlN drops to 0.
    kroki(b, 6400);
    EXPECT_FALSE(b.OpN);
    EXPECT_FALSE(b.Przyj2);
    EXPECT_FALSE(b.W2);
    EXPECT_EQ(b.PwlN, 0);
    EXPECT_TRUE(b.SprMW2());
}

TEST_F(EapOdsTest, TrainInDirectionNThroughEveryStage) {
    ASSERT_TRUE(b.WcisnijWbl2());
    b.Krok(100);
    EXPECT_TRUE(b.WblP);
    EXPECT_TRUE(b.Kontrola1(true).przb) << "end 1 sees the request";
    EXPECT_FALSE(b.WcisnijWbl1()) << "refused while the post passes end 2's request";
    // The grant of end 1 sets both sections at once when it runs out: Przyj1 with OpP on one side
    // of the post, Op2 with PrzyjN on the other.
    b.NadajPoz1();
    EXPECT_EQ(b.Poz1, TEapOds::CzasPozwolenia);
    EXPECT_TRUE(b.Kontrola1(false).poz);
    kroki(b, 4000);
    EXPECT_TRUE(b.Przyj1);
    EXPECT_TRUE(b.OpP);
    EXPECT_EQ(b.PwlP, TEapOds::PwlTrzymany);
    EXPECT_TRUE(b.Op2);
    EXPECT_TRUE(b.PrzyjN);
    EXPECT_FALSE(b.Wbl2);
    EXPECT_TRUE(b.MoznaWyprawic2());
    const TKontrolaEap czeka = b.Kontrola1(false);
    EXPECT_TRUE(czeka.przb);
    EXPECT_FALSE(czeka.przc);
    EXPECT_FALSE(czeka.przp);

    // End 2 sends the train; it passes the post.
    b.UstawSem2(true);
    b.Krok(100);
    b.UstawSem2(false);
    przejazd(s.kc4, s.kz4, b, &TEapOds::ZajecieOdcinkaOdstN, &TEapOds::ZwolnienieOdcinkaOdstN);
    EXPECT_TRUE(b.BlokujKoOdstN());
    // This release covers just the section between end 2 and the post. OpP must survive it, since
    // the train still has to travel to end 1.
    kroki(b, 6500);
    EXPECT_FALSE(b.Op2);
    EXPECT_FALSE(b.PrzyjN);
    EXPECT_TRUE(b.OpP) << "section A still waits for the train";

    // The post sends it on to end 1.
    EXPECT_TRUE(b.SprMPOdstN());
    b.UstawSemOdstN(true);
    b.Krok(100);
    EXPECT_TRUE(b.pWy1);
    EXPECT_TRUE(b.Kontrola1(false).przc);
    EXPECT_TRUE(b.Kontrola1(false).przp);
    b.UstawSemOdstN(false);
    przejazd(s.kc1, s.kpz1, b, &TEapOds::ZajecieOdcinka1, &TEapOds::ZwolnienieOdcinka1);
    EXPECT_FALSE(b.BrakWjazdu1());
    b.Krok(100);
    const TKontrolaEap jest = b.Kontrola1(false);
    EXPECT_TRUE(jest.przc);
    EXPECT_FALSE(jest.przp) << "steady once the train is in";
    EXPECT_TRUE(jest.ko);

    // Without the keeper's confirmation the end block is refused.
    s.dskp1 = false;
    EXPECT_FALSE(b.BlokujKo1());
    // dskp1 still answers no, so it is the confirmation given by this call that lets the end block
    // through.
    b.PotwierdzSkp1();
    EXPECT_TRUE(b.BlokujKo1());
    b.Krok(100);
    EXPECT_EQ(b.ZpP, TEapOds::CzasZwolnienia - 100);
    EXPECT_TRUE(b.Kontrola1(false).przb);
    EXPECT_TRUE(b.Kontrola1(false).przp);
    EXPECT_FALSE(b.Kontrola1(false).skp) << "the confirmation goes out with the release";
    EXPECT_TRUE(b.Kontrola3().dzw) << "the post hears the whole run";
    // Together with the step above, 6500 ms. The release also clears the confirmation Skp1, so the
    // next train needs a new one.
    kroki(b, 6400);
    EXPECT_FALSE(b.Przyj1);
    EXPECT_FALSE(b.OpP);
    EXPECT_FALSE(b.W1);
    EXPECT_FALSE(b.Skp1);
    EXPECT_EQ(b.PwlP, 0);
    EXPECT_TRUE(b.BrakWjazdu1());
}

TEST_F(EapOdsTest, PermissionWithoutARequestOrAfterItsWithdrawalSetsNoDirection) {
    b.NadajPoz2();
    EXPECT_EQ(b.Poz2, 0) << "end 1 asked for nothing";
    ASSERT_TRUE(b.WcisnijWbl1());
    b.Krok(100);
    EXPECT_FALSE(b.WcisnijWbl2()) << "the post passes end 1's request";
    b.NadajPoz2();
    // The request is withdrawn while the permission is still running. The steps below cover its
    // full 4000 ms, so a direction set in spite of the withdrawal would show up.
    EXPECT_TRUE(b.WyciagnijWbl1());
    kroki(b, 4000);
    EXPECT_EQ(b.Poz2, 0);
    EXPECT_FALSE(b.Op1);
    EXPECT_FALSE(b.Przyj2);
    EXPECT_FALSE(b.WblN);
}

TEST_F(EapOdsTest, UnusedDirectionIsCancelledByBothEndsAndThePost) {
    kierunekP();
    // With the direction already set, the same button starts a cancellation instead of withdrawing
    // a request. Departure is barred at once, but Op1 goes only after the post and end 2 have
    // released too.
    EXPECT_TRUE(b.WyciagnijWbl1());
    EXPECT_TRUE(b.Odw1);
    EXPECT_FALSE(b.MoznaWyprawic1());
    b.Krok(100);
    EXPECT_TRUE(b.Kontrola3().dzw) << "the post hears the cancellation";
    EXPECT_TRUE(b.OWblOdstP());
    EXPECT_TRUE(b.OdwN);
    EXPECT_FALSE(b.OpN);
    // The return value tells whether a request was withdrawn, not whether the call had an effect:
    // here it is false and the release Zwbl2 is still recorded.
    EXPECT_FALSE(b.WyciagnijWbl2()) << "end 2 releases but has nothing to withdraw";
    EXPECT_TRUE(b.Zwbl2);
    kroki(b, 6500);
    // The flags of both sections and both ends are checked together, because one left behind would
    // mean the cancellation stopped halfway.
    for (bool f : {b.Op1, b.Odw1, b.PrzyjP, b.OdwP, b.ZwblP, b.OpN, b.OdwN, b.Przyj2, b.Odw2, b.Zwbl2})
        EXPECT_FALSE(f);
    EXPECT_EQ(b.PwlN, 0);
    EXPECT_TRUE(b.SprMW2());
}

TEST_F(EapOdsTest, FollowingTrainGetsSectionAFromThePostWithoutAskingEnd2) {
    kierunekP();
    // Stands in for a departure: it uses up the permission without a signal being cleared and
    // without waiting for the counter.
    b.WyciagnijDPo1();
    EXPECT_FALSE(b.MoznaWyprawic1()) << "the unused permission given up at once";
    EXPECT_TRUE(b.Kontrola1(false).pwl);
    przejazd(s.kc3, s.kz3, b, &TEapOds::ZajecieOdcinkaOdstP, &TEapOds::ZwolnienieOdcinkaOdstP);
    ASSERT_TRUE(b.BlokujKoOdstP());
    kroki(b, 6500);
    // The state a following train needs: section A is free again while the first train still holds
    // the direction between the post and end 2.
    ASSERT_FALSE(b.Op1);
    ASSERT_TRUE(b.OpN);

    ASSERT_TRUE(b.WcisnijWbl1());
    // The post answers by itself, so its permission timer starts within the button call, with no
    // step for passing the request on. It takes the same 4000 ms: 3900 below, then one step more.
    EXPECT_EQ(b.PozOdst1, TEapOds::CzasPozwolenia);
    kroki(b, 3900);
    EXPECT_FALSE(b.WblN) << "end 2 is not asked";
    EXPECT_FALSE(b.Op1);
    b.Krok(100);
    EXPECT_TRUE(b.Op1);
    EXPECT_TRUE(b.PrzyjP);
    EXPECT_FALSE(b.Wbl1);

    // The first train arrives at end 2: the post keeps direction P.
    b.UstawSemOdstP(true);
    b.UstawSemOdstP(false);
    przejazd(s.kc2, s.kpz2, b, &TEapOds::ZajecieOdcinka2, &TEapOds::ZwolnienieOdcinka2);
    ASSERT_TRUE(b.BlokujKo2());
    kroki(b, 6500);
    // With one train these would drop after the 6500 ms. Here section A already carries a second
    // train's direction, so the counter goes back to its held value, ready for that train, and
    // only the first train's entry is cleared.
    EXPECT_TRUE(b.OpN);
    EXPECT_TRUE(b.Przyj2);
    EXPECT_EQ(b.PwlN, TEapOds::PwlTrzymany);
    EXPECT_FALSE(b.W2);
}

TEST_F(EapOdsTest, EntryAtStopCountsOnlyWithTheEmergencyEnableWhichIsUsedUpEitherWay) {
    ASSERT_TRUE(b.WcisnijWbl2());
    b.Krok(100);
    b.NadajPoz1();
    kroki(b, 4000);
    ASSERT_TRUE(b.Przyj1);
    b.ZajecieOdcinka1();
    EXPECT_FALSE(b.W1) << "the entry signal showed stop";
    b.WyciagnijDKo1();
    EXPECT_TRUE(b.dKo1);
    EXPECT_TRUE(b.Kontrola1(false).dko);
    b.ZajecieOdcinka1();
    EXPECT_TRUE(b.W1);
    EXPECT_FALSE(b.dKo1);
    // The train's entry W1 is already recorded, so there is nothing left for an enable to serve
    // and the call leaves dKo1 off.
    b.WyciagnijDKo1();
    EXPECT_FALSE(b.dKo1) << "not once the train is in";

    // Unassigned signal queries record nothing but still use the enable up.
    TEapOds bez;
    // This block is never wired. Request and permission work without the signal queries, while
    // recording an entry and giving the end block do not.
    bez.WcisnijWbl2();
    bez.Krok(100);
    bez.NadajPoz1();
    kroki(bez, 4000);
    bez.WyciagnijDKo1();
    bez.ZajecieOdcinka1();
    EXPECT_FALSE(bez.W1);
    EXPECT_FALSE(bez.dKo1);
    EXPECT_FALSE(bez.BlokujKo1());
}

TEST_F(EapOdsTest, ReleaseRunWithALongStepPassesTheBellMarkAndEndsOnTheNextStep) {
    kierunekP();
    przejazd(s.kc3, s.kz3, b, &TEapOds::ZajecieOdcinkaOdstP, &TEapOds::ZwolnienieOdcinkaOdstP);
    ASSERT_TRUE(b.BlokujKoOdstP());
    // One step from 6500 to 1500 jumps over the bell mark at 3500; the run must neither stall
    // there nor end early.
    b.Krok(5000);
    EXPECT_EQ(b.Zp1, 1500);
    EXPECT_TRUE(b.Op1);
    // The step is longer than the 1500 ms left: the timer stops at 0 instead of going to -3500,
    // and the direction is released in this step.
    b.Krok(5000);
    EXPECT_EQ(b.Zp1, 0);
    EXPECT_FALSE(b.Op1);
    // A further step must find the run finished and leave the timer at 0.
    b.Krok(0);
    EXPECT_EQ(b.Zp1, 0);
}

TEST_F(EapOdsTest, BrokenSectionGivesNoDirectionAndReleasesAHeldCounter) {
    // One failed section is enough for Uszkodzona, yet each request looks at its own section: end
    // 1 may still ask through section A, but the grant needing the failed one starts no timer.
    b.Sprawna2 = false;
    EXPECT_TRUE(b.Uszkodzona());
    EXPECT_TRUE(b.WcisnijWbl1()) << "section A works";
    b.Krok(100);
    b.NadajPoz2();
    EXPECT_EQ(b.Poz2, 0);

    TEapOds c;
    s.podepnij(c);
    c.WcisnijWbl1();
    c.Krok(100);
    c.NadajPoz2();
    kroki(c, 4000);
    ASSERT_EQ(c.Pwl1, TEapOds::PwlTrzymany);
    // Section A fails while the counter is held for a departure. The next step only swaps
    // PwlTrzymany for PwlSygnal; the 100 ms are not yet taken off, and the direction itself stays,
    // so end 1 cannot ask again.
    c.Sprawna1 = false;
    c.Krok(100);
    EXPECT_EQ(c.Pwl1, TEapOds::PwlSygnal) << "released, to run out from the next step";
    EXPECT_FALSE(c.LzsP);
    EXPECT_FALSE(c.WcisnijWbl1()) << "end 1 is sending";
}

TEST(EapOdsZdarzenia, FirstStepReportsEverythingOnceThenOnlyChanges) {
    TEapOds b;
    int obwS = 0;
    int k[4] = {0, 0, 0, 0};
    b.OnZmObwS = [&] { ++obwS; };
    b.OnKontrola1 = [&](const TKontrolaEap&) { ++k[0]; };
    b.OnKontrola2 = [&](const TKontrolaEap&) { ++k[1]; };
    b.OnKontrola3 = [&](const TKontrolaEap&) { ++k[2]; };
    b.OnKontrola4 = [&](const TKontrolaEap&) { ++k[3]; };
    b.Krok(0);
    EXPECT_EQ(obwS, 1);
    EXPECT_EQ(b.Stan1, "000000000000000");
    // The counts are read after two steps, so an indication repeated without a change would make
    // them 2.
    b.Krok(100);
    EXPECT_EQ(obwS, 1);
    for (int n : k) EXPECT_EQ(n, 1);
    // A request shows at once at end 1, at the post's side facing it and at
    // the side about to pass it on; end 2 sees it once it is passed on.
    b.WcisnijWbl1();
    b.Krok(100);
    EXPECT_EQ(k[0], 2);
    EXPECT_EQ(k[1], 1);
    EXPECT_EQ(k[2], 2);
    EXPECT_EQ(k[3], 2);
    b.Krok(100);
    EXPECT_EQ(k[1], 2);
    EXPECT_EQ(k[0], 2);
}

// ---- State block ----

std::vector<std::uint8_t> zapis(const TEapOds& b) {
    ByteWriter w;
    b.ZapiszStan(w);
    return w.take();
}

TEST_F(EapOdsTest, FreshBlockHoldsTwoWorkingSectionsAndZeros) {
    TEapOds swiezy;
    const auto z = zapis(swiezy);
    ASSERT_EQ(z.size(), TEapOds::RozmiarStanu);
    // The two leading bytes are the sections' working flags, set in a new block; no step has run,
    // so the timers and states behind them are zero.
    EXPECT_EQ(z[0], 1);
    EXPECT_EQ(z[1], 1);
    for (std::size_t i = 2; i < z.size(); ++i) EXPECT_EQ(z[i], 0) << i;
}

TEST_F(EapOdsTest, StateBlockRoundTripsByteForByteAndReportsNothingAfterLoading) {
    kierunekP();
    b.UstawSem1(true);
    b.Krok(100);
    b.UstawSem1(false);
    przejazd(s.kc3, s.kz3, b, &TEapOds::ZajecieOdcinkaOdstP, &TEapOds::ZwolnienieOdcinkaOdstP);
    b.BlokujKoOdstP();
    // Saves in the middle of a release: 6500 - 3100 = 3400 ms remain, 100 ms past the bell mark,
    // so a pulse is under way as well. 3400 is 0x0D48, hence the bytes 0x48 and 0x0D below.
    kroki(b, 3100);
    const auto z = zapis(b);
    ASSERT_EQ(z.size(), TEapOds::RozmiarStanu);
    // Zp1 first of the timers, little-endian: 3400 ms.
    EXPECT_EQ(z[2], 0x48);
    EXPECT_EQ(z[3], 0x0D);

    TEapOds c;
    int zdarzenia = 0;
    c.OnZmObwS = [&] { ++zdarzenia; };
    // The listeners are attached before loading and share one counter, so a report made by the
    // load itself would be counted too.
    c.OnKontrola1 = c.OnKontrola2 = c.OnKontrola3 = c.OnKontrola4 = [&](const TKontrolaEap&) { ++zdarzenia; };
    ByteReader r(z);
    std::string powod;
    ASSERT_TRUE(c.WczytajStan(r, &powod)) << powod;
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(zapis(c), z);
    EXPECT_EQ(c.ObwS[4], b.ObwS[4]);
    // A new block reports everything in its first step. A loaded one must not, as its indications
    // were already reported before the save.
    c.Krok(0);
    EXPECT_EQ(zdarzenia, 0);
}

TEST_F(EapOdsTest, ShortOrDamagedBlockIsRefusedWithNothingChanged) {
    kierunekP();
    const auto z = zapis(b);
    TEapOds c;
    // Gives the block a request from end 2, a state unlike the saved one, so that even a partly
    // applied load would differ from the copy taken here.
    c.WcisnijWbl2();
    c.Krok(100);
    const auto przed = zapis(c);
    struct Przypadek {
        std::size_t dlugosc;  // bytes given
        std::size_t gdzie;    // a byte to damage, or past the end
        std::uint8_t wartosc;
    };
    // The first two rows only shorten the block: 999 lies past the end, so no byte is damaged. The
    // others spoil one byte: a flag that is neither 0 nor 1, the top byte of Zp1 (bytes 2 to 5) so
    // that its sign bit is set, and a character that is not accepted.
    for (const Przypadek p : {Przypadek{241, 999, 0}, Przypadek{109, 999, 0}, Przypadek{242, 0, 2},
                              Przypadek{242, 5, 0x80},  // Zp1 negative
                              Przypadek{242, 111, '7'}}) {
        std::vector<std::uint8_t> blok(z.begin(), z.begin() + static_cast<std::ptrdiff_t>(p.dlugosc));
        if (p.gdzie < blok.size()) blok[p.gdzie] = p.wartosc;
        ByteReader r(blok);
        std::string powod;
        EXPECT_FALSE(c.WczytajStan(r, &powod)) << p.dlugosc << " " << p.gdzie;
        EXPECT_FALSE(powod.empty());
        // The same block takes every row in turn, so it must still equal the first copy after each
        // refusal.
        EXPECT_EQ(zapis(c), przed);
    }
}

}  // namespace
}  // namespace nemb
