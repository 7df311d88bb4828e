// The relay block with an intermediate post: a train through both sections,
// the post's conditions, the emergency working and the state block.
#include <gtest/gtest.h>

#include "line/BlcOds.h"

namespace nemb {
namespace {

// Time passes only through these calls: 3000 ms at the default step makes 30 calls of Krok(100). A
// span that is no multiple of dt runs over, so 250 ms would step three times, 300 ms in all.
void kroki(TBLCOds& b, int ms, int dt = 100) {
    for (int t = 0; t < ms; t += dt) b.Krok(dt);
}

// Signals of the post and of end 2, as the host's answers.
struct Sygnaly {
    // The lambdas hold this object's address, so it must outlive the block and stay where it is. A
    // field changed in mid-test is what the block reads at its next query, with no new hookup.
    bool kc3 = true, kz3 = false, kc2 = true, kpz2 = false;
    void podepnij(TBLCOds& b) {
        b.OnSprKc3 = [this] { return kc3; };
        b.OnSprKz3 = [this] { return kz3; };
        b.OnSprKc2 = [this] { return kc2; };
        b.OnSprKpz2 = [this] { return kpz2; };
        b.OnSprS2 = [] { return false; };
        b.OnSprSz2 = [] { return false; };
    }
};

// One train is followed from end 1 past the post to end 2. Each stage sets the circuit answers
// first and then reports the occupation or release, and relay positions are read only after 3 s of
// steps, since a block takes time to run.
TEST(BlcOdsTest, TrainInDirectionPPassesThePostAndFreesBothSections) {
    TBLCOds b;
    Sygnaly s;
    s.podepnij(b);
    std::vector<TKontrolaBlokady> k3, k4;
    b.OnKontrola3 = [&](const TKontrolaBlokady& k) { k3.push_back(k); };
    b.OnKontrola4 = [&](const TKontrolaBlokady& k) { k4.push_back(k); };
    b.Krok(0);
    b.UstawSem1(true);
    b.Krok(100);
    b.UstawSem1(false);
    b.BlokujPo1();
    kroki(b, 3000);
    EXPECT_EQ(b.Po1, 0.0f);
    EXPECT_TRUE(b.SprMKOdstP());
    EXPECT_TRUE(b.SprSZOdst());
    EXPECT_TRUE(b.SprMPOdstP());

    // The post clears its P signal; the train passes it.
    b.UstawSemOdstP(true);
    // The mark is set within the call itself; no step has run since the signal was cleared.
    EXPECT_EQ(b.Pwl4, PwlStart);
    s.kc3 = false;
    s.kz3 = true;
    b.ZajecieOdcinkaOdstP();
    EXPECT_TRUE(b.WOdstP);
    EXPECT_FALSE(b.SprMPOdstP());
    b.UstawSemOdstP(false);
    s.kc3 = true;
    s.kz3 = false;
    // The circuit already answers clear again, but the release of the section has not been
    // reported, so the end block is refused.
    EXPECT_FALSE(b.BlokujKoOdstP());  // not through yet
    b.ZwolnienieOdcinkaOdstP();
    b.BlokujPoOdstP();
    EXPECT_TRUE(b.BlokujKoOdstP());
    b.Krok(100);
    EXPECT_FALSE(b.WOdstP);
    EXPECT_FALSE(b.ZOdstP);
    // The end block at the post gives end 1 its start block back (Po1 at 1), while the post's own
    // start block stays down (Po4 at 0) and end 2 shows the train coming (Ko2 at 1).
    kroki(b, 3000);
    EXPECT_EQ(b.Po1, 1.0f);
    EXPECT_EQ(b.Po4, 0.0f);
    EXPECT_EQ(b.Ko2, 1.0f);
    EXPECT_EQ(b.Pwl4, 0);
    EXPECT_TRUE(b.MoznaWyprawic1());

    // End 2 receives it.
    s.kc2 = false;
    s.kpz2 = true;
    b.ZajecieOdcinka2();
    b.ZwolnienieOdcinka2();
    s.kc2 = true;
    EXPECT_TRUE(b.BlokujKo2());
    kroki(b, 3000);
    EXPECT_EQ(b.Po4, 1.0f);
    EXPECT_EQ(b.Ko2, 0.0f);
    b.Krok(100);
    ASSERT_FALSE(k3.empty());
    ASSERT_FALSE(k4.empty());
    // The callbacks collected since the first step, so a fault mark raised even briefly on the way
    // would show here.
    for (const auto& k : k3) EXPECT_FALSE(k.skp || k.zpoz);
    for (const auto& k : k4) EXPECT_FALSE(k.skp || k.zpoz);
    EXPECT_EQ(b.Stan3.size(), b.Kontrola3().Tekst(true).size());
}

TEST(BlcOdsTest, PermissionNeedsThePostsFarSideAtRest) {
    TBLCOds b;
    b.Krok(0);
    // Set by hand in place of a train: while it is not zero the request is dropped and the timer
    // stays at 0.
    b.Pwl4 = 1500;
    b.NadajPoz1();
    EXPECT_EQ(b.TPoz1, 0);
    b.Pwl4 = 0;
    b.NadajPoz1();
    EXPECT_EQ(b.TPoz1, CzasPozwolenia);
    kroki(b, 7000);
    EXPECT_EQ(b.Poz2, 1.0f);
    // The permission now lies with end 2, so handing it back is tested against the other
    // direction's counter.
    b.Pwl3 = 100;
    b.NadajPoz2();
    EXPECT_EQ(b.TPoz2, 0);
}

TEST(BlcOdsTest, SectionOutOfOrderStopsThePermissionRelaysOnly) {
    TBLCOds b;
    b.Krok(0);
    b.Sprawna2 = false;
    EXPECT_TRUE(b.Uszkodzona());
    // Both relays start from the same value, so after the same 500 ms the only difference is their
    // kind: Poz1 stands still and Po1 has moved.
    b.Poz1 = przekaznik::Opadanie;
    b.Po1 = przekaznik::Opadanie;
    kroki(b, 500);
    EXPECT_EQ(b.Poz1, przekaznik::Opadanie);
    EXPECT_GT(b.Po1, przekaznik::Opadanie);
}

TEST(BlcOdsTest, PassageAtThePostNeedsEndTwoWithoutThePermission) {
    TBLCOds b;
    Sygnaly s;
    s.podepnij(b);
    s.kc3 = false;
    s.kz3 = true;
    b.Krok(0);
    // End 1 holds the permission, so Poz2 is 0: a passage counts.
    b.DoraznePoKoOdstP();
    EXPECT_TRUE(b.dKoOdstP);
    b.ZajecieOdcinkaOdstP();
    EXPECT_TRUE(b.WOdstP);
    EXPECT_FALSE(b.dKoOdstP);
    // A second emergency working after the passage enables nothing.
    b.DoraznePoKoOdstP();
    EXPECT_FALSE(b.dKoOdstP);
    EXPECT_EQ(b.Pwl4, PwlPelny);
    // With end 2 holding the permission nothing is recorded.
    TBLCOds c(3.0f, true);
    // The circuit answers are still those of an occupied section, so only the holder of the
    // permission differs from the first block.
    s.podepnij(c);
    c.Krok(0);
    c.ZajecieOdcinkaOdstP();
    EXPECT_FALSE(c.WOdstP);
}

TEST(BlcOdsTest, EmergencyWorkingEndsWithItsStartBlockSoThePostCanClearAgain) {
    TBLCOds b;
    Sygnaly s;
    s.podepnij(b);
    b.Krok(0);
    EXPECT_FALSE(b.BlokujKoOdstP());
    b.BlokujPoOdstP();  // never cleared: refused
    EXPECT_EQ(b.Po4, 1.0f);
    b.DoraznePoKoOdstP();
    EXPECT_TRUE(b.DorOdstP);
    EXPECT_FALSE(b.SprMPOdstP());
    b.BlokujPoOdstP();
    // The relay leaves its rest value inside the call, and the emergency mark falls with it,
    // before any step.
    EXPECT_LT(b.Po4, 0.0f);
    EXPECT_FALSE(b.DorOdstP);
    kroki(b, 3000);
    EXPECT_EQ(b.Pwl4, 0);
    s.kc2 = false;
    s.kpz2 = true;
    b.ZajecieOdcinka2();
    b.ZwolnienieOdcinka2();
    s.kc2 = true;
    ASSERT_TRUE(b.BlokujKo2());
    kroki(b, 3000);
    EXPECT_TRUE(b.SprMPOdstP());

    // Direction N: the end block at the station ends it too, even when the
    // post's start block was given before the emergency working.
    TBLCOds c(3.0f, true);
    c.OnSprKc1 = [] { return true; };
    c.OnSprS1 = [] { return false; };
    c.OnSprSz1 = [] { return false; };
    c.Krok(0);
    c.DoraznePoKoOdstN();
    // The state is set by hand: the train has entered and left at end 1, and Po3 at 0 means the
    // post's start block is already given. The mark can therefore fall only through the end block
    // below.
    c.Ko1 = 1.0f;
    c.Po3 = 0.0f;
    c.W1 = c.Z1 = true;
    ASSERT_TRUE(c.BlokujKo1());
    EXPECT_FALSE(c.DorOdstN);
}

TEST(BlcOdsTest, KeepersConfirmationAllowsTheEndBlock) {
    TBLCOds b(3.0f, true);
    bool dskp = false;
    b.OnSprKc1 = [] { return true; };
    b.OnSprKpz1 = [] { return false; };
    b.OnSprS1 = [] { return false; };
    b.OnSprSz1 = [] { return false; };
    // This answer stays false throughout, so the confirmation can come only from the keeper's own
    // action.
    b.OnSprdSKP1 = [&] { return dskp; };
    b.Krok(0);
    b.Ko1 = 1.0f;
    b.Po3 = 0.0f;
    b.WyciagnijDKo1();
    b.ZajecieOdcinka1();
    b.ZwolnienieOdcinka1();
    ASSERT_TRUE(b.Z1);
    b.WcisnijKo1();
    // The passage is complete, yet without the confirmation the end block is refused.
    EXPECT_FALSE(b.BlokujKo1());
    // Pulling the sealed confirmation while the button is held.
    b.WcisnijKo1();
    b.WyciagnijDSkp1();
    EXPECT_TRUE(b.BlokujKo1());
    b.Krok(100);
    EXPECT_FALSE(b.W1);
    // The keeper's own confirmation, once the train has entered.
    TBLCOds c(3.0f, true);
    // Before the entry is recorded the call has no effect; the same call counts once W1 is set.
    c.PotwierdzSkp1();
    EXPECT_FALSE(c.Skp1);
    c.W1 = true;
    c.PotwierdzSkp1();
    EXPECT_TRUE(c.Skp1);
}

TEST(BlcOdsTest, StateBlockOfAFreshBlockAndRoundTrip) {
    ByteWriter w;
    TBLCOds().ZapiszStan(w);
    const auto& d = w.data();
    ASSERT_EQ(d.size(), TBLCOds::RozmiarStanu);
    ByteReader r(d);
    EXPECT_EQ(r.f32(), 3.0f);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 1);
    EXPECT_EQ(r.u8(), 1);
    const float przekazniki[] = {1, 1, 0, 1, 0, 0, 1, 0, 1, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(r.f32(), przekazniki[i]) << i;
        // A 16-bit counter follows the second and the fifth relay. The part read so far is 4 + 3 +
        // 40 + 4 = 51 bytes, which is where the loop below starts.
        if (i == 1 || i == 4) {
            EXPECT_EQ(r.u16(), 0);
        }
    }
    for (std::size_t i = 51; i < d.size(); ++i)
        EXPECT_EQ(d[i], (i == 51 || i == 62 || i == 80) ? 1 : 0) << i;

    TBLCOds b;
    b.Krok(0);
    b.DoraznePoKoOdstN();
    b.UstawSem1(true);
    b.Krok(500);
    ByteWriter w1;
    b.ZapiszStan(w1);
    TBLCOds c;
    ByteReader r1(w1.data());
    ASSERT_TRUE(c.WczytajStan(r1));
    ByteWriter w2;
    c.ZapiszStan(w2);
    // Comparing two saves checks the stored fields together, without naming them.
    EXPECT_EQ(w1.data(), w2.data());

    auto zly = w1.data();
    // The spoiled byte lies late in the block, after many good fields. The load must fail as a
    // whole and leave the fresh block's values in place.
    zly[83] = 7;  // DorOdstP
    TBLCOds e;
    ByteReader r2(zly);
    EXPECT_FALSE(e.WczytajStan(r2));
    EXPECT_TRUE(e.Stan1.empty());
    EXPECT_EQ(e.Pwl1, 0);
}

}  // namespace
}  // namespace nemb
