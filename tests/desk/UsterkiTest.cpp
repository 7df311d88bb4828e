/*
 * Checks burnt bulbs, repairs and resealing. A fault leaves the lamp's state alone and sets a bit
 * in its mask, which the view functions combine with the state to get what is shown. Random
 * choices are checked with a second generator of the same seed that repeats the desk's draws, so
 * the number and order of draws are part of what is tested.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "common/ByteStream.h"

using namespace nemb;

namespace {
// Reseeding after the base has loaded the layout drops any draws made there, so a twin generator
// with the same seed starts level. OpSz is set to 0 before any lamp is switched, and the tests
// read lamp states right after switching, without a step. The callback holds this, so the object
// must not be copied or moved.
struct GotowyUsterki : fx::Pulpit {
    int usterki = 0;
    explicit GotowyUsterki(const std::vector<std::string>& uklad, std::uint64_t ziarno = 7) : fx::Pulpit(uklad) {
        los.setSeed(ziarno);
        p.OpSz = 0;
        p.OnUsterka = [this](TPulpit&) { ++usterki; };
        p.Krok(0, 0);
    }
};
}  // namespace

TEST(Usterki, BurntBulbsChangeOnlyWhatIsShown) {
    GotowyUsterki d({"dlight 1 1 0 0 0 'a'", "slight 10 10 3 2 0 's'"});
    d.p.ZapalD(0, 3);
    d.p.UsterkaD(0, 3);
    EXPECT_EQ(d.p.LampyD()[0].state, 3);
    EXPECT_EQ(TPulpit::WidokDLight(3, d.p.LampyD()[0].faultMask), 0);
    EXPECT_EQ(d.usterki, 1);

    d.p.ZapalD(0, 2);
    d.p.UsterkaD(0, 4);  // nothing visible changes, but the bulb did burn
    EXPECT_EQ(d.usterki, 2);
    d.p.UsterkaD(0, 4);  // already burnt: nothing burns, nothing is reported
    EXPECT_EQ(d.usterki, 2);
    // The burnt bulb outlasts switching: back in state 3 the lamp still shows 0.
    d.p.ZapalD(0, 3);
    EXPECT_EQ(TPulpit::WidokDLight(d.p.LampyD()[0].state, d.p.LampyD()[0].faultMask), 0);

    const int x = TPulpit::PunktPola(10), y = x;
    d.p.ZapalS(0);
    d.p.UsterkaS(0, 1);
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kolorKn(4, 3));
    EXPECT_TRUE(d.p.JestUsterka());
    d.p.NaprawWszystko();
    EXPECT_FALSE(d.p.JestUsterka());
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kolorKn(5, 3));
    // Two big-lamp bulbs and one small-lamp bulb make three; the repair reports nothing.
    EXPECT_EQ(d.usterki, 3);

    // Bad indices are ignored and report nothing.
    d.p.UsterkaS(9, 1);
    d.p.UsterkaD(-1, 1);
    d.p.UsterkaG(0, 0, 1);
    EXPECT_EQ(d.usterki, 3);
}

TEST(Usterki, GroupMembersBurnOneByOne) {
    GotowyUsterki d({"dlightgroup 2 1 1 0 0 0 2 1 0 0 0 'g'", "dlightgroup 0 'empty'"});
    d.p.ZapalG(0, 1);
    d.p.UsterkaG(0, 1, 1);
    EXPECT_EQ(d.p.GrupyD()[0].members[0].faultMask, 0);
    EXPECT_EQ(d.p.GrupyD()[0].members[1].faultMask, 1);
    EXPECT_EQ(d.p.Tlo().pixel(TPulpit::PunktModulu(2) + 5, TPulpit::PunktModulu(1) + 5), fx::kolorSz(0, 0));
    // Member 2 is past the end of a two-member group and the next call hits an empty group, so the
    // count stays at 1.
    d.p.UsterkaG(0, 2, 1);
    d.p.UsterkaG(1, 0, 1);
    EXPECT_EQ(d.usterki, 1);
}

TEST(Usterki, RandomFaultPicksAmongVisibleBulbs) {
    // Nothing lit: no candidate, no draw from the generator, nothing reported.
    GotowyUsterki ciemny({"slight 1 1 3 2 0 's'", "dlight 2 2 0 0 0 'd'"});
    Random blizniak(7);
    ciemny.p.LosowaUsterka();
    EXPECT_EQ(ciemny.usterki, 0);
    // Equal raw values prove that the desk drew nothing: a single draw would put the two
    // generators out of step.
    EXPECT_EQ(ciemny.los.nextRaw(), blizniak.nextRaw());

    // One lit small lamp (four candidates) and one lit big lamp (one).
    bool maleBylo = false, duzeBylo = false;
    for (std::uint64_t ziarno = 1; ziarno < 40; ++ziarno) {
        GotowyUsterki d({"slight 1 1 3 2 0 's'", "dlight 2 2 0 0 0 'd'"}, ziarno);
        d.p.ZapalS(0);
        d.p.ZapalD(0, 2);
        Random r(ziarno);
        // The twin must repeat these draws in the desk's order, or R no longer names the desk's
        // choice.
        r.next(1000000);  // the bulb tests of the two switch-ons
        r.next(1000000);
        const int R = r.next(5);
        d.p.LosowaUsterka();
        EXPECT_EQ(d.usterki, 1);
        // Candidate k of a one-colour lamp is taken as a state: bulb k div 2 + 1.
        const int maska[5] = {1, 2, 2, 4, 0};
        EXPECT_EQ(d.p.LampyS()[0].faultMask, maska[R]) << ziarno;
        EXPECT_EQ(d.p.LampyD()[0].faultMask, R == 4 ? 2 : 0) << ziarno;
        (R < 4 ? maleBylo : duzeBylo) = true;
    }
    // Without this, seeds that happened to pick one kind of lamp only would leave the other
    // untested.
    EXPECT_TRUE(maleBylo && duzeBylo);
}

TEST(Usterki, RandomFaultOnATwoColourLampBurnsTheBulbItNames) {
    GotowyUsterki d({"slight 1 1 3 7 0 'two'"});
    ByteWriter w;
    d.p.ZapiszStan(w);
    std::vector<std::uint8_t> b = w.take();
    // With no buttons the first small lamp follows the counts and the time directly, at 28 + 8 =
    // 36.
    b[36] = 5;  // lit in state 5: the bulb of states 4..5 is bulb 3
    ByteReader r(b);
    ASSERT_TRUE(d.p.WczytajStan(r));
    ASSERT_EQ(TPulpit::WidokSLight(5, 0, true), 5);
    d.p.LosowaUsterka();
    EXPECT_EQ(d.p.LampyS()[0].faultMask, 4);
    EXPECT_EQ(TPulpit::WidokSLight(5, d.p.LampyS()[0].faultMask, true), 0);
    EXPECT_EQ(d.usterki, 1);
}

TEST(Usterki, ResealingWithTheSharedGenerator) {
    GotowyUsterki d({"button 4 4 5 5 0 0 'sealed'", "button 10 4 0 5 0 0 'plain'"}, 11);
    const int x = TPulpit::PunktPola(4) - 13, y = TPulpit::PunktPola(4) - 7;
    // With no seal broken there is nothing to do, and the result is false.
    EXPECT_FALSE(d.p.ZaplombujWszystko());
    d.p.MouseDown(TMouseButton::mbRight, x + 13, y + 7, {true, false, false});
    ASSERT_FALSE(d.p.Przyciski()[0].sealed);
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kJasne);
    // Breaking the seal draws nothing, so the twin's first draw is the new picture.
    Random blizniak(11);
    const int p = blizniak.next(5);
    EXPECT_TRUE(d.p.ZaplombujWszystko());
    EXPECT_TRUE(d.p.Przyciski()[0].sealed);
    EXPECT_EQ(d.p.Przyciski()[0].sealPicture, p);
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kolorPlomby(p));
    EXPECT_FALSE(d.p.Przyciski()[1].sealed);
}

TEST(Usterki, ResealingOnADarkDeskTakesASecondDraw) {
    for (std::uint64_t ziarno = 1; ziarno <= 6; ++ziarno) {
        fx::Pulpit d;
        d.p.SetTlo(Raster(400, 300, fx::kCiemne));
        d.p.WczytajUklad({"button 4 4 5 5 0 0 'sealed'"});
        // Seeded after the layout is loaded, so only the resealing draws count.
        d.los.setSeed(ziarno);
        d.p.MouseDown(TMouseButton::mbRight, TPulpit::PunktPola(4), TPulpit::PunktPola(4), {true, false, false});
        ASSERT_FALSE(d.p.Przyciski()[0].sealed);
        Random blizniak(ziarno);
        // The first draw does not decide the picture here but still has to be taken; the second
        // gives 4 for 1 and 2 for 0.
        blizniak.next(5);
        const int p = blizniak.next(2) == 1 ? 4 : 2;
        EXPECT_TRUE(d.p.ZaplombujWszystko());
        EXPECT_EQ(d.p.Przyciski()[0].sealPicture, p) << ziarno;
        EXPECT_EQ(d.los.nextRaw(), blizniak.nextRaw());
    }
}
