// The two-ended relay block: armature travel, the permission exchange, a
// train sent to the neighbour and returned, the end block at the station,
// change-only indications and the state block.
#include <gtest/gtest.h>

#include <vector>

#include "line/Blc.h"

namespace nemb {
namespace {

struct Zapis {
    std::vector<TKontrolaBlokady> kontrole1, kontrole2;
    int zmianyObwS = 0;
};

void podepnij(TBLC& b, Zapis& z) {
    b.OnKontrola1 = [&z](const TKontrolaBlokady& k) { z.kontrole1.push_back(k); };
    b.OnKontrola2 = [&z](const TKontrolaBlokady& k) { z.kontrole2.push_back(k); };
    b.OnZmObwS = [&z] { ++z.zmianyObwS; };
}

void kroki(TBLC& b, int ms, int dt = 100) {
    for (int t = 0; t < ms; t += dt) b.Krok(dt);
}

TEST(BlcTest, FullArmatureTravelTakesTheBlocksTimeAndALongStepEndsIt) {
    struct Przypadek {
        float tBlok;
        bool opada;
        std::vector<int> kroki;
        bool wSpoczynku;
    };
    const Przypadek tabela[] = {
        {2.0f, true, {1997}, false},
        {2.0f, true, {1997, 2}, true},
        {2.0f, false, {1997}, false},
        {2.0f, false, {1997, 2}, true},
        {3.0f, false, {2990}, false},
        {3.0f, false, {2990, 10}, true},
        {2.0f, true, {5000}, true},
        {2.0f, false, {0}, false},
    };
    for (const auto& p : tabela) {
        TBLC b(p.tBlok, false);
        b.Krok(0);
        // The far end's Po rises when an end block is given; Ko1 drops.
        b.Po2 = 0.0f;
        b.Ko1 = 1.0f;
        if (p.opada) b.Ko1 = przekaznik::Opadanie;
        else b.Po2 = przekaznik::Wznoszenie;
        for (int dt : p.kroki) b.Krok(dt);
        const float v = p.opada ? b.Ko1 : b.Po2;
        const float spoczynek = p.opada ? 0.0f : 1.0f;
        EXPECT_EQ(v == spoczynek, p.wSpoczynku) << p.tBlok << (p.opada ? " drop " : " rise ") << p.kroki.size();
    }
}

TEST(BlcTest, ReversedBlockPutsThePermissionAtTheFarEndAtTheFirstStep) {
    TBLC b(2.0f, true);
    Zapis z;
    podepnij(b, z);
    b.Krok(0);
    EXPECT_EQ(b.Poz1, 0.0f);
    EXPECT_EQ(b.Poz2, 1.0f);
    ASSERT_EQ(z.kontrole1.size(), 1u);
    ASSERT_EQ(z.kontrole2.size(), 1u);
    EXPECT_TRUE(z.kontrole1[0].poz);
    EXPECT_FALSE(z.kontrole2[0].poz);
    EXPECT_EQ(z.zmianyObwS, 1);
    EXPECT_EQ(b.Stan1, "0-1000000000");
    // Nothing changes: nothing fires again.
    b.Krok(100);
    EXPECT_EQ(z.kontrole1.size(), 1u);
    EXPECT_EQ(z.kontrole2.size(), 1u);
    EXPECT_EQ(z.zmianyObwS, 1);
}

TEST(BlcTest, PermissionIsGivenAwayAndTakenBack) {
    TBLC b(2.0f, false);
    Zapis z;
    podepnij(b, z);
    b.Krok(0);
    b.NadajPoz1();
    EXPECT_EQ(b.Pwl1, PwlPelny);
    EXPECT_FALSE(b.MoznaWyprawic1());
    b.Krok(199);
    EXPECT_EQ(b.Poz1, 1.0f);
    b.Krok(1);
    EXPECT_LT(b.Poz1, 0.0f);
    kroki(b, 1900);
    EXPECT_LT(b.Poz1, 0.0f);
    EXPECT_EQ(b.Poz2, 0.0f);
    // Poz1 reaches rest and Poz2 rises in the same step.
    b.Krok(100);
    EXPECT_EQ(b.Poz1, 0.0f);
    EXPECT_GT(b.Poz2, 0.001f);
    EXPECT_TRUE(z.kontrole1.back().zpoz);
    kroki(b, 2000);
    EXPECT_EQ(b.Poz2, 1.0f);
    EXPECT_EQ(b.Pwl1, 0);
    EXPECT_TRUE(b.SprOP2());
    EXPECT_TRUE(b.MoznaWyprawic2());
    EXPECT_FALSE(b.MoznaWyprawic1());

    // The post gives it back; when Poz2 reaches rest, Poz1 rises only from the next step.
    b.NadajPoz2();
    kroki(b, 200);
    EXPECT_LT(b.Poz2, 0.0f);
    b.Krok(1997);
    EXPECT_LT(b.Poz2, 0.0f);
    b.Krok(3);
    EXPECT_EQ(b.Poz2, 0.0f);
    EXPECT_EQ(b.Poz1, przekaznik::Wznoszenie);
    kroki(b, 2000);
    b.Krok(100);
    EXPECT_EQ(b.Poz1, 1.0f);
    EXPECT_EQ(b.Pwl2, 0);
    EXPECT_TRUE(b.MoznaWyprawic1());
    EXPECT_FALSE(z.kontrole1.back().poz);
    EXPECT_FALSE(z.kontrole1.back().zpoz);
}

TEST(BlcTest, TrainSentToTheNeighbourReturnsTheBlockWithTheCounters) {
    TBLC b(2.0f, false);
    Zapis z;
    podepnij(b, z);
    bool kc2 = true, kpz2 = false;
    b.OnSprKc2 = [&] { return kc2; };
    b.OnSprKpz2 = [&] { return kpz2; };
    b.OnSprS2 = [] { return false; };
    b.OnSprSz2 = [] { return false; };
    b.Krok(0);

    // The exit route is set: the counter starts at 1300 and a second
    // clearing does not restart it.
    b.UstawSem1(true);
    EXPECT_EQ(b.Pwl1, PwlStart);
    b.Krok(1000);
    b.UstawSem1(true);
    EXPECT_EQ(b.Pwl1, 2300);
    EXPECT_TRUE(b.MoznaWyprawic1());
    b.Krok(700);
    EXPECT_EQ(b.Pwl1, PwlPelny);
    EXPECT_TRUE(z.kontrole1.back().pwl);
    // The start block is refused while the route is still set.
    b.BlokujPo1();
    EXPECT_EQ(b.Po1, 1.0f);

    // The train entered the route: no second train may follow.
    b.UstawSem1(false);
    b.Krok(100);
    EXPECT_FALSE(b.MoznaWyprawic1());
    b.BlokujPo1();
    EXPECT_LT(b.Po1, 0.0f);
    EXPECT_EQ(b.Ko2, przekaznik::Wznoszenie);
    b.Krok(100);
    EXPECT_TRUE(z.kontrole1.back().po);
    EXPECT_TRUE(z.kontrole1.back().zpo);
    EXPECT_TRUE(z.kontrole1.back().pind);
    kroki(b, 1900);
    EXPECT_EQ(b.Po1, 0.0f);
    EXPECT_EQ(b.Pwl1, 0);
    EXPECT_TRUE(b.SprMK2());
    EXPECT_FALSE(z.kontrole1.back().pind);

    // The train passes the far entry signal and arrives complete.
    kc2 = false;
    kpz2 = true;
    b.ZajecieOdcinka2();
    EXPECT_TRUE(b.W2);
    EXPECT_FALSE(b.BrakWjazdu2());
    // The end block needs the train complete and the signal back at stop.
    EXPECT_FALSE(b.BlokujKo2());
    b.ZwolnienieOdcinka2();
    EXPECT_TRUE(b.Z2);
    EXPECT_FALSE(b.BlokujKo2());
    kc2 = true;
    EXPECT_TRUE(b.BlokujKo2());
    b.Krok(100);
    EXPECT_FALSE(b.W2);
    EXPECT_FALSE(b.Z2);
    kroki(b, 1900);
    EXPECT_EQ(b.Ko2, 0.0f);
    EXPECT_EQ(b.Po1, 1.0f);
    EXPECT_TRUE(b.MoznaWyprawic1());
    EXPECT_FALSE(z.kontrole1.back().po);
}

TEST(BlcTest, StartBlockRefusals) {
    struct Przypadek {
        const char* co;
        bool semafor, wypelniony, pozwolenie, zastepczy;
    };
    const Przypadek tabela[] = {
        {"route still set", true, true, false, false},
        {"counter idle", false, false, false, false},
        {"permission timer running", false, true, true, false},
        {"exit substitute signal", false, true, false, true},
        {"all conditions hold", false, true, false, false},
    };
    for (const auto& p : tabela) {
        TBLC b(2.0f, false);
        b.Krok(0);
        if (p.wypelniony) b.Pwl1 = PwlPelny;
        b.Pml1 = p.semafor;
        if (p.pozwolenie) b.TPoz1 = 100;
        b.OnSprSzWyj1 = [&p] { return p.zastepczy; };
        b.BlokujPo1();
        const bool dany = p.semafor || !p.wypelniony || p.pozwolenie || p.zastepczy;
        EXPECT_EQ(b.Po1 == 1.0f, dany) << p.co;
    }
}

TEST(BlcTest, EndBlockAtTheStationNeedsEveryQueryAndTheConfirmation) {
    TBLC b(2.0f, true);
    b.Krok(0);
    bool kc = false, kpz = true;
    b.OnSprKc1 = [&] { return kc; };
    b.OnSprKpz1 = [&] { return kpz; };
    b.Pwl2 = PwlPelny;
    b.BlokujPo2();
    kroki(b, 2000);
    EXPECT_EQ(b.Ko1, 1.0f);
    EXPECT_TRUE(b.Kontrola1().ko);
    b.ZajecieOdcinka1();
    b.ZwolnienieOdcinka1();
    EXPECT_TRUE(b.Z1);
    kc = true;
    // OnSprS1 and OnSprSz1 unassigned: refused.
    b.WcisnijKo1();
    EXPECT_FALSE(b.BlokujKo1());
    b.OnSprS1 = [] { return false; };
    b.OnSprSz1 = [] { return false; };
    // The keeper's query answers no: refused, and the request is cleared.
    b.OnSprdSKP1 = [] { return false; };
    b.WcisnijKo1();
    EXPECT_TRUE(b.dSkpZad1);
    EXPECT_FALSE(b.BlokujKo1());
    EXPECT_FALSE(b.dSkpZad1);
    b.OnSprdSKP1 = [] { return true; };
    b.WcisnijKo1();
    EXPECT_TRUE(b.BlokujKo1());
    b.Krok(100);
    EXPECT_FALSE(b.W1);
    EXPECT_FALSE(b.Z1);
}

TEST(BlcTest, EmergencyEntryIsUsedByTheNextOccupationEvenWithoutQueries) {
    TBLC b(2.0f, true);
    b.Krok(0);
    b.WyciagnijDKo1();
    EXPECT_TRUE(b.dKo1);
    EXPECT_TRUE(b.Kontrola1().dko);
    // Unassigned signal queries: no entry recorded, the enable is used up.
    b.ZajecieOdcinka1();
    EXPECT_FALSE(b.W1);
    EXPECT_FALSE(b.dKo1);
    b.OnSprKc1 = [] { return true; };
    b.OnSprKpz1 = [] { return false; };
    b.WyciagnijDKo1();
    b.ZajecieOdcinka1();
    EXPECT_TRUE(b.W1);
    // A held sealed start button keeps the counter.
    TBLC c(2.0f, false);
    c.Krok(0);
    c.WyciagnijDPo1();
    c.BlokujPo1();
    kroki(c, 2000);
    EXPECT_EQ(c.Po1, 0.0f);
    EXPECT_EQ(c.Pwl1, PwlPelny);
    c.ZwolnijDPo1();
    c.Krok(100);
    EXPECT_EQ(c.Pwl1, 0);
}

TEST(BlcTest, FaultFreezesTheRelaysAndResetRestoresTheFreshBlock) {
    TBLC b(2.0f, false);
    b.Krok(0);
    b.NadajPoz1();
    b.Uszkodz();
    EXPECT_TRUE(b.Uszkodzona());
    kroki(b, 1000);
    // The timer still ran out; the drop waits for the repair.
    EXPECT_EQ(b.Poz1, przekaznik::Opadanie);
    b.Napraw();
    b.Krok(100);
    EXPECT_GT(b.Poz1, przekaznik::Opadanie);
    b.Resetuj();
    ByteWriter swiezy, po;
    TBLC(2.0f, false).ZapiszStan(swiezy);
    b.ZapiszStan(po);
    EXPECT_EQ(swiezy.data(), po.data());
}

TEST(BlcTest, StateBlockOfAFreshBlock) {
    ByteWriter w;
    TBLC().ZapiszStan(w);
    const auto& d = w.data();
    ASSERT_EQ(d.size(), TBLC::RozmiarStanu);
    ByteReader r(d);
    EXPECT_EQ(r.f32(), 3.0f);
    EXPECT_EQ(r.u8(), 0);
    EXPECT_EQ(r.u8(), 1);
    for (float v : {1.0f, 1.0f}) EXPECT_EQ(r.f32(), v);
    EXPECT_EQ(r.u16(), 0);
    for (float v : {0.0f, 1.0f, 0.0f}) EXPECT_EQ(r.f32(), v);
    EXPECT_EQ(r.u16(), 0);
    EXPECT_EQ(r.f32(), 0.0f);
    EXPECT_EQ(d[34], 1);  // Zasil1
    EXPECT_EQ(d[45], 1);  // Zasil2
    for (std::size_t i = 35; i < d.size(); ++i)
        if (i != 45) {
            EXPECT_EQ(d[i], 0) << i;
        }
}

TEST(BlcTest, StateBlockRoundTripsMidActionAndResumesWithoutRepeatingReports) {
    TBLC b(2.0f, false);
    b.Krok(0);
    b.UstawSem1(true);
    b.Krok(500);
    b.UstawSem1(false);
    b.BlokujPo1();
    b.Krok(700);
    ByteWriter w;
    b.ZapiszStan(w);
    ASSERT_EQ(w.size(), TBLC::RozmiarStanu);

    TBLC c;
    Zapis z;
    podepnij(c, z);
    ByteReader r(w.data());
    ASSERT_TRUE(c.WczytajStan(r));
    EXPECT_TRUE(r.atEnd());
    ByteWriter w2;
    c.ZapiszStan(w2);
    EXPECT_EQ(w.data(), w2.data());
    EXPECT_EQ(c.Po1, b.Po1);
    // The pair still moves, so the first report after loading is the
    // pair's; a block at rest would report nothing.
    c.Krok(2000);
    EXPECT_EQ(c.Po1, 0.0f);
    EXPECT_EQ(c.Ko2, 1.0f);
}

TEST(BlcTest, DamagedOrShortStateBlockChangesNothing) {
    TBLC b(2.0f, false);
    b.Krok(0);
    ByteWriter w;
    b.ZapiszStan(w);
    struct Przypadek {
        std::size_t gdzie;
        std::uint8_t bajt;
    };
    for (auto [gdzie, bajt] : {Przypadek{40, 2}, Przypadek{9, 0x7f}, Przypadek{36, 0xff}, Przypadek{61, 'x'}}) {
        auto d = w.data();
        d[gdzie] = bajt;
        TBLC c(2.0f, true);
        ByteWriter przed, po;
        c.ZapiszStan(przed);
        ByteReader r(d);
        std::string powod;
        EXPECT_FALSE(c.WczytajStan(r, &powod)) << gdzie;
        EXPECT_NE(powod.find("pozycji"), std::string::npos) << powod;
        c.ZapiszStan(po);
        EXPECT_EQ(przed.data(), po.data()) << gdzie;
    }
    auto krotki = w.data();
    krotki.resize(100);
    TBLC c;
    ByteReader r(krotki);
    EXPECT_FALSE(c.WczytajStan(r));
    EXPECT_EQ(c.TBlok, 3.0f);
}

}  // namespace
}  // namespace nemb
