/*
 * Checks that a desk's state survives being written to a byte block and read back, and that a
 * block which cannot be accepted leaves the desk as it was. The blocks come from writing a small
 * known desk, and are then loaded whole, cut short or with bytes patched at fixed offsets.
 * Refusals are judged by the reason text and by comparing the desk's own block before and after.
 * Pixel probes tell apart what a load repaints at once and what waits for the next step.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "Fixtures.h"
#include "common/ByteStream.h"

using namespace nemb;

namespace {
// The offsets patched in the tests hold only for this layout. A block has seven 4-byte counts and
// an 8-byte time (36 bytes), then 3 buttons of 6 bytes, 2 small lamps of 14, a counter of 5, 2 big
// lamps of 14, a group of 2 * 14 + 13, a gauge of 8, an animation of 17 and a 4-byte plate count:
// 185 in all. Adding or removing an element moves the offsets behind it.
const std::vector<std::string> kUklad = {
    "button 1 1 0 5 0 0 'a'",         "button 4 1 5 5 0 0 'sealed'", "button 7 1 6 5 0 1 'two'",
    "slight 1 4 3 2 0 's0'",          "slight 4 4 3 7 0 'two-colour'", "counter 5 0 0 1999 'c'",
    "dlight 1 3 0 0 0 'd0'",          "dlight 3 3 2 0 0 'd1'",       "dlightgroup 2 5 3 1 0 0 6 3 1 0 0 'g'",
    "gauge 250 150 60 60 30 30 25 2 0 180 90 1 -1 -1 'V'", "animation 10 250 4 4 0 0 2 0 0 'a'",
};

std::vector<std::uint8_t> blok(const TPulpit& p) {
    ByteWriter w;
    p.ZapiszStan(w);
    return w.take();
}

bool wczytaj(TPulpit& p, const std::vector<std::uint8_t>& b, std::string* powod = nullptr) {
    ByteReader r(b);
    return p.WczytajStan(r, powod);
}

void wpisz32(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    // Lowest byte first, as in the block; going through uint32 gives negatives their two's
    // complement bytes, so -1 becomes four times 0xFF.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// The two 4 by 4 squares are the animation's frames 0 and 1, told apart by red 11 and 22. The
// closing zero step uses up the announcement that a layout load leaves pending, so a test can tell
// whether a later load raised it again.
struct GotowyStan : fx::Pulpit {
    GotowyStan() : fx::Pulpit(kUklad) {
        Raster dodatki(20, 20, kBialy);
        fx::prostokat(dodatki, 0, 0, 4, 4, {11, 0, 0});
        fx::prostokat(dodatki, 4, 0, 4, 4, {22, 0, 0});
        p.SetDodatki(dodatki);
        p.Krok(0, 0);
    }
};
}  // namespace

TEST(StanPulpitu, WriteReadWriteGivesTheSameBytes) {
    GotowyStan a;
    a.p.ZapalS(0);
    a.p.MigajS(1, 250);
    a.p.LicznikStart(0);
    a.p.ZapalD(1, 2);  // still in its relay gap when written
    a.p.MigajG(0, 3, 100);
    a.p.UstawWskaznik(0, 0.7f);
    a.p.AnimacjaMigaj(0, true, 40);
    a.p.DodajTabliczke(100, 100, 11, 11, 1, 2, 3, 4);
    // A right press with the first flag set breaks the seal of button 1, and the release with the
    // second flag leaves it held.
    a.p.MouseDown(TMouseButton::mbRight, TPulpit::PunktPola(4), TPulpit::PunktPola(1), {true, false, false});
    a.p.MouseUp(TMouseButton::mbRight, TPulpit::PunktPola(4), TPulpit::PunktPola(1), {false, true, false});
    a.p.Krok(10, 12.345);
    const std::vector<std::uint8_t> pierwszy = blok(a.p);
    // One plate adds its eight 4-byte values to the 185 bytes of the bare layout.
    EXPECT_EQ(pierwszy.size(), 185u + 32u);

    GotowyStan b;
    std::string powod;
    ASSERT_TRUE(wczytaj(b.p, pierwszy, &powod)) << powod;
    // Comparing the rewritten bytes also covers the fields that the probes below do not touch.
    EXPECT_EQ(blok(b.p), pierwszy);
    EXPECT_DOUBLE_EQ(b.p.CzasPulpitu(), 12.345);
    EXPECT_EQ(b.p.LampyD()[1].state, 2);  // the gap is not kept: lit at once
    EXPECT_EQ(b.p.LampyD()[1].delayLeft, 0);
    EXPECT_TRUE(b.p.Przyciski()[1].held);
    EXPECT_FALSE(b.p.Przyciski()[1].sealed);
    // The broken seal is gone from the picture, the lit lamp is shown.
    EXPECT_EQ(b.p.Tlo().pixel(TPulpit::PunktPola(4) - 13, TPulpit::PunktPola(1) - 7), fx::kJasne);
    EXPECT_EQ(b.p.Tlo().pixel(TPulpit::PunktPola(1), TPulpit::PunktPola(4)), fx::kolorKn(5, 3));
    EXPECT_EQ(b.p.Tabliczki(), a.p.Tabliczki());
}

// The total is 36 + 221 * 6 + 203 * 14 + 35 * 5 + 76 * 14 + 123 * 14 + 57 * 13 + 2 * 8 + 4 = 7926,
// where 123 is the number of group members: 9 groups of three and 48 of two.
TEST(StanPulpitu, MainDeskSizedLayoutWrites7926Bytes) {
    std::vector<std::string> u;
    for (int i = 0; i < 221; ++i) u.push_back("button 0 0 0 5 0 0 ''");
    for (int i = 0; i < 203; ++i) u.push_back("slight 0 0 3 1 0 ''");
    for (int i = 0; i < 35; ++i) u.push_back("counter 0 0 0 0 ''");
    for (int i = 0; i < 76; ++i) u.push_back("dlight 0 0 0 0 0 ''");
    for (int i = 0; i < 57; ++i) u.push_back(i < 9 ? "dlightgroup 3 0 0 0 0 0 1 0 0 0 0 2 0 0 0 0 ''" : "dlightgroup 2 0 0 0 0 0 1 0 0 0 0 ''");
    u.push_back("gauge 764 60 67 67 51 51 35 2 0 180 90 1 -1 -1 'V'");
    u.push_back("gauge 670 59 67 67 51 51 35 2 0 180 90 1 -1 -1 'A'");
    fx::Pulpit d(u, 1749, 609);
    const auto b = blok(d.p);
    ASSERT_EQ(b.size(), 7926u);
    ByteReader r(b);
    for (int want : {221, 203, 35, 76, 57, 2, 0}) EXPECT_EQ(r.i32(), want);
    // With no plates the block ends in their 4-byte count, and this is its low byte.
    EXPECT_EQ(b[b.size() - 4], 0);
}

TEST(StanPulpitu, ABlockOfAnotherLayoutChangesNothing) {
    fx::Pulpit inny({"button 1 1 0 5 0 0 'a'", "button 4 1 0 5 0 0 'b'"});
    GotowyStan d;
    d.p.ZapalS(0);
    const auto przed = blok(d.p);
    const auto obce = blok(inny.p);
    ByteReader r(obce);
    std::string powod;
    EXPECT_FALSE(d.p.WczytajStan(r, &powod));
    EXPECT_NE(powod.find("liczba przycisków w bloku: 2, na pulpicie: 3"), std::string::npos) << powod;
    // Only the first count was consumed: 2 against 3 stops the load before any element data is
    // read.
    EXPECT_EQ(r.offset(), 4u);
    EXPECT_EQ(blok(d.p), przed);
    // A refused load must not make the desk announce its buttons again.
    EXPECT_FALSE(d.p.Zapowiedz());
}

TEST(StanPulpitu, TruncatedBlocksChangeNothing) {
    GotowyStan zrodlo;
    zrodlo.p.ZapalS(0);
    zrodlo.p.ZapalD(0, 3);
    zrodlo.p.DodajTabliczke(1, 2, 3, 4, 5, 6, 7, 8);
    const auto pelny = blok(zrodlo.p);
    GotowyStan d;
    const auto przed = blok(d.p);
    const Raster tlo = d.p.Tlo();
    // Tries the prefixes of 0 to 216 bytes, so the cut falls inside fields as well as between
    // them. One desk takes all the attempts, and the comparison after the loop catches a change
    // left by any of them.
    for (std::size_t n = 0; n < pelny.size(); ++n) {
        std::vector<std::uint8_t> krotki(pelny.begin(), pelny.begin() + static_cast<std::ptrdiff_t>(n));
        std::string powod;
        EXPECT_FALSE(wczytaj(d.p, krotki, &powod)) << n;
        EXPECT_FALSE(powod.empty());
    }
    EXPECT_EQ(blok(d.p), przed);
    EXPECT_TRUE(d.p.Tlo() == tlo);
    // The uncut block loads, so the refusals above came from the length alone.
    EXPECT_TRUE(wczytaj(d.p, pelny));
}

TEST(StanPulpitu, ValuesOutOfRangeAreRefusedWithTheirReason) {
    GotowyStan zrodlo;
    const auto dobry = blok(zrodlo.p);
    // A changed block format stops the test here, before the offsets below land in the wrong
    // fields.
    ASSERT_EQ(dobry.size(), 185u);
    struct Case { std::size_t at; int bajty; std::int64_t v; const char* powod; };
    const std::uint32_t nan = std::bit_cast<std::uint32_t>(std::nanf(""));
    // Offsets: 36 + 3 * 6 = 54 is the first small lamp, + 2 * 14 = 82 the counter, + 5 + 14 = 101
    // big lamp 1, + 14 = 115 the group's first member, + 2 * 14 = 143 the group state, + 13 = 156
    // the gauge, + 8 = 164 the animation, + 17 = 181 the plate count. Frame 2 is the first one a
    // two-frame animation does not have.
    for (auto c : {Case{36, 2, 7, "przycisk 0 ma obrazek plomby 7"}, {38, 1, 2, "przycisk 0, flaga wciśnięcia: 2"},
                   {54, 4, 99, "mała lampa 0, stan: 99"}, {82, 4, -5, "licznik 0, wartość: -5"},
                   {101, 4, 5, "duża lampa 1, stan: 5"}, {115, 4, 8, "grupa lamp 0, lampa 0, stan"},
                   {143, 4, 9, "grupa lamp 0, stan: 9"}, {156, 4, nan, "wskaźnik 0: wskazówka"},
                   {164, 4, 2, "animacja 0, klatka: 2"}, {172, 4, 3, "animacja 0, tryb: 3"},
                   {180, 1, 7, "animacja 0, flaga usterki"}, {181, 4, -1, "tabliczek: -1"},
                   {181, 4, 1000, "tabliczek: 1000"}}) {
        std::vector<std::uint8_t> b = dobry;
        // Only the low c.bajty bytes are stored, so -5 fills a 4-byte field as FB FF FF FF.
        for (int i = 0; i < c.bajty; ++i) b[c.at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(c.v) >> (8 * i));
        GotowyStan d;
        // The lit lamp makes this desk differ from the block, so a half-applied load would show in
        // the comparison.
        d.p.ZapalS(0);
        const auto przed = blok(d.p);
        std::string powod;
        EXPECT_FALSE(wczytaj(d.p, b, &powod)) << c.powod;
        EXPECT_NE(powod.find(c.powod), std::string::npos) << powod;
        EXPECT_EQ(blok(d.p), przed);
    }
    std::vector<std::uint8_t> b = dobry;
    const auto czas = std::bit_cast<std::uint64_t>(std::nan(""));
    // The time is a double right behind the seven counts, at 7 * 4 = 28.
    for (int i = 0; i < 8; ++i) b[28 + i] = static_cast<std::uint8_t>(czas >> (8 * i));
    GotowyStan d;
    std::string powod;
    EXPECT_FALSE(wczytaj(d.p, b, &powod));
    EXPECT_NE(powod.find("czas pulpitu"), std::string::npos);
}

TEST(StanPulpitu, SealedAndHeldLoadsHeldAndUnsealed) {
    GotowyStan d;
    auto b = blok(d.p);
    // Button 1 starts at 36 + 6 = 42 with two bytes of seal picture, then pushed, pulled, sealed
    // and held. Sealed and held exclude each other, and the load settles it in favour of held.
    b[46] = 1;  // button 1 sealed
    b[47] = 1;  // and held
    b[44] = 1;  // pushed
    ASSERT_TRUE(wczytaj(d.p, b));
    EXPECT_TRUE(d.p.Przyciski()[1].held);
    EXPECT_FALSE(d.p.Przyciski()[1].sealed);
    d.p.Krok(0, 0);
    const int px = TPulpit::PunktPola(4), py = TPulpit::PunktPola(1);
    EXPECT_EQ(d.p.Tlo().pixel(px - 13, py - 7), fx::kJasne);       // no seal
    EXPECT_EQ(d.p.Tlo().pixel(px - 12 + 5, py - 1 + 5), fx::kDlon);  // the hand, drawn by the step
}

TEST(StanPulpitu, GaugesLampsAnimationsAndPlatesAfterLoading) {
    GotowyStan d;
    auto b = blok(d.p);
    auto f32 = [&](std::size_t at, float v) { wpisz32(b, at, std::bit_cast<std::int32_t>(v)); };
    f32(156, 0.4f);
    f32(160, 0.4f);
    ASSERT_TRUE(wczytaj(d.p, b));
    // The load leaves -1 here; with both stored floats at 0.4 the next step goes straight to that
    // value.
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[0].value, -1.0f);
    d.p.Krok(10, 0);
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[0].value, 0.4f);
    f32(156, 0.2f);
    ASSERT_TRUE(wczytaj(d.p, b));
    d.p.Krok(10, 0);
    // 0.24 is a fifth of the way from 0.2 to 0.4, so here the step eases instead of jumping.
    EXPECT_NEAR(d.p.Wskazniki()[0].value, 0.24, 1e-6);

    // Plates in a block replace the desk's, also when it holds none.
    d.p.DodajTabliczke(1, 1, 5, 5, 0, 0, 0, 0);
    ASSERT_TRUE(wczytaj(d.p, b));
    EXPECT_TRUE(d.p.Tabliczki().empty());

    // A faulty animation stands on frame 0 until repaired.
    wpisz32(b, 164, 1);
    b[180] = 1;
    d.p.AnimacjaWlacz(0);
    ASSERT_TRUE(wczytaj(d.p, b));
    EXPECT_TRUE(d.p.JestUsterka());
    EXPECT_EQ(d.p.Tlo().pixel(11, 251), (Rgb{11, 0, 0}));
    d.p.NaprawWszystko();
    EXPECT_FALSE(d.p.JestUsterka());
    // The fault changed only the picture: the stored frame 1 was kept and is shown again after the
    // repair.
    EXPECT_EQ(d.p.Animacje()[0].frame, 1);
    EXPECT_EQ(d.p.Tlo().pixel(11, 251), (Rgb{22, 0, 0}));

    // After a load the next step reports the two-position buttons again.
    std::vector<int> wcisniete;
    d.p.OnWcisn = [&](TPulpit&, int n) { wcisniete.push_back(n); };
    EXPECT_TRUE(d.p.Zapowiedz());
    d.p.Krok(0, 0);
    // Only button 2 starts pushed, being of kind 6 with a last value of 1.
    EXPECT_EQ(wcisniete, std::vector<int>{2});
}

TEST(StanPulpitu, AHeldButtonLoadedTheOtherWayChangesItsHand) {
    GotowyStan d;
    const int px = TPulpit::PunktPola(1), py = px;
    d.p.MouseDown(TMouseButton::mbRight, px, py, {});
    d.p.MouseUp(TMouseButton::mbRight, px, py, {false, true, false});
    ASSERT_TRUE(d.p.Przyciski()[0].held && d.p.Przyciski()[0].pulled);
    EXPECT_EQ(d.p.Tlo().pixel(px - 7, py + 3), fx::kDlon);  // the push hand, one row higher
    auto b = blok(d.p);
    b[38] = 1;  // pushed in
    b[39] = 0;  // not pulled out
    ASSERT_TRUE(wczytaj(d.p, b));
    d.p.Krok(0, 0);
    // Row py + 3 is covered by the old hand but not by the new one, so a leftover would show here.
    EXPECT_EQ(d.p.Tlo().pixel(px - 7, py + 3), fx::kJasne);  // the old hand is wiped
    EXPECT_EQ(d.p.Tlo().pixel(px - 7, py + 4), fx::kDlon);   // the pull hand is drawn
}

TEST(StanPulpitu, AnAlternatingSingleFrameAnimationStaysLoadable) {
    const std::vector<std::string> uklad = {"animation 10 10 4 4 0 0 1 0 0 'one'"};
    fx::Pulpit a(uklad);
    a.p.Krok(0, 0);
    a.p.AnimacjaMigaj(0, false, 0);
    const auto zdrowy = blok(a.p);
    ASSERT_EQ(zdrowy.size(), 57u);
    auto wadliwy = zdrowy;
    // The animation starts at 36 and its fault flag is its last byte, 36 + 16 = 52. Clearing the
    // fault must not move a one-frame animation to frame 1, or the desk would write a block that
    // its own range check refuses.
    wadliwy[52] = 1;  // faulty

    fx::Pulpit d(uklad);
    d.p.Krok(0, 0);
    ASSERT_TRUE(wczytaj(d.p, wadliwy));
    ASSERT_TRUE(wczytaj(d.p, zdrowy));  // the fault cleared by a load
    const auto znowu = blok(d.p);
    EXPECT_EQ(znowu, zdrowy);
    std::string powod;
    EXPECT_TRUE(wczytaj(d.p, znowu, &powod)) << powod;
}

// An alternating animation written on its second frame reads back showing
// that frame and writes back the same bytes before any step.
TEST(StanPulpitu, AnAlternatingAnimationOnItsSecondFrameWritesBackTheSame) {
    GotowyStan a;
    a.p.AnimacjaMigaj(0, false, 0);
    // The cap of 2000 ms ends the test with a failure if the frame never changes; the second
    // argument is the same time in days.
    for (int t = 0; t < 2000 && a.p.Animacje()[0].frame != 1; t += 10) a.p.Krok(10, t / 86400000.0);
    ASSERT_EQ(a.p.Animacje()[0].frame, 1);
    const auto pierwszy = blok(a.p);

    GotowyStan b;
    ASSERT_TRUE(wczytaj(b.p, pierwszy));
    EXPECT_EQ(blok(b.p), pierwszy);
    EXPECT_EQ(b.p.Tlo().pixel(11, 251), (Rgb{22, 0, 0}));
}
