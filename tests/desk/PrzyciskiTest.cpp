/*
 * Plays mouse presses, moves and releases on a desk and checks which button, lever and mouse
 * events come out, in what order, and what is drawn. Biurko turns the three button callbacks into
 * short strings in one log, and wez() hands the log over and empties it, so an expectation covers
 * just the events since the last one taken. Because of that, the order of the calls within a test
 * matters: buttons left pushed, held or unsealed carry over to the lines that follow. Hands and
 * seals are checked through single pixels of Tlo().
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace nemb;

namespace {
// A desk that writes every button event as W (pushed), Y (pulled) or Z (rest) with its index.
struct Biurko : fx::Pulpit {
    std::vector<std::string> z;
    explicit Biurko(const std::vector<std::string>& uklad) : fx::Pulpit(uklad) {
        // The handlers keep the address of this object, so a copy of a Biurko would go on writing
        // to the log of the first one.
        p.OnWcisn = [this](TPulpit&, int n) { z.push_back("W" + std::to_string(n)); };
        p.OnWyc = [this](TPulpit&, int n) { z.push_back("Y" + std::to_string(n)); };
        p.OnZwoln = [this](TPulpit&, int n) { z.push_back("Z" + std::to_string(n)); };
        // The first step reports the two-position buttons; clearing the log afterwards lets each
        // test start with no events.
        p.Krok(0, 0);
        z.clear();
    }
    static int px(int v) { return TPulpit::PunktPola(v); }
    // A full click, press and release at one point with the same keys.
    void lewy(int x, int y, TKlawisze k = {}) { p.MouseDown(TMouseButton::mbLeft, x, y, k), p.MouseUp(TMouseButton::mbLeft, x, y, k); }
    void prawy(int x, int y, TKlawisze k = {}) { p.MouseDown(TMouseButton::mbRight, x, y, k), p.MouseUp(TMouseButton::mbRight, x, y, k); }
    std::vector<std::string> wez() { return std::exchange(z, {}); }
};
using V = std::vector<std::string>;
// The flags stand in the order Ctrl, Shift, K.
constexpr TKlawisze kCtrl{true, false, false}, kShift{false, true, false}, kK{false, false, true};
}  // namespace

TEST(Przyciski, WhatEachKindAllows) {
    // Buttons of kinds 0..8 in a row, 30 pixels apart.
    std::vector<std::string> uklad;
    for (int k = 0; k <= 8; ++k) uklad.push_back("button " + std::to_string(3 * k + 1) + " 1 " + std::to_string(k) + " 5 0 0 ''");
    Biurko d(uklad);
    const int y = Biurko::px(1);
    // Entry k is what a click on kind k must log. Sealed kinds log nothing without Ctrl, kind 2
    // can only be pulled, and kinds 1 and 8 can only be pushed.
    const V lewe[9] = {{"W0", "Z0"}, {"W1", "Z1"}, {}, {}, {}, {}, {}, {}, {"W8", "Z8"}};
    const V prawe[9] = {{"Y0", "Z0"}, {}, {"Y2", "Z2"}, {}, {}, {}, {"Y6"}, {}, {}};
    for (int k = 0; k <= 8; ++k) {
        const int x = Biurko::px(3 * k + 1);
        if (k == 6) {
            // Two-position: loaded pulled out, it goes straight in and stays.
            d.lewy(x, y);
            EXPECT_EQ(d.wez(), V{"W6"});
            // No Z was logged: a two-position button does not spring back on release, so the right
            // click below can pull it out and log a lone Y6.
            EXPECT_TRUE(d.p.Wcisniety(6));
        } else {
            d.lewy(x, y);
            EXPECT_EQ(d.wez(), lewe[k]) << "left on kind " << k;
        }
        d.prawy(x, y);
        EXPECT_EQ(d.wez(), prawe[k]) << "right on kind " << k;
    }
    // Sealed kinds 3, 4, 5, 7 need Ctrl; the press that breaks the seal works them.
    d.lewy(Biurko::px(10), y, kCtrl);
    EXPECT_EQ(d.wez(), (V{"W3", "Z3"}));
    EXPECT_FALSE(d.p.Przyciski()[3].sealed);
    // Kind k stands at field 3 * k + 1, so field 16 is kind 5 and field 22 is kind 7. Kind 7 stays
    // in once pushed, which is why it logs no Z.
    d.prawy(Biurko::px(16), y, kCtrl);
    EXPECT_EQ(d.wez(), (V{"Y5", "Z5"}));
    d.lewy(Biurko::px(22), y, kCtrl);
    EXPECT_EQ(d.wez(), V{"W7"});
}

TEST(Przyciski, PressingTheOtherWayAndTheKKey) {
    Biurko d({"button 1 1 0 5 0 0 'a'", "button 4 1 6 5 0 0 'two'", "button 7 1 2 5 0 0 'pull'"});
    const int y = Biurko::px(1);
    // Right goes down first and left follows while right is still down. The button must come to
    // rest before it is worked the other way, hence Z0 between Y0 and W0.
    d.p.MouseDown(TMouseButton::mbRight, Biurko::px(1), y, {});
    d.p.MouseDown(TMouseButton::mbLeft, Biurko::px(1), y, {});
    EXPECT_EQ(d.wez(), (V{"Y0", "Z0", "W0"}));
    d.p.MouseUp(TMouseButton::mbLeft, Biurko::px(1), y, {});
    // The left release already brought the button to rest, so this one adds no second Z0.
    d.p.MouseUp(TMouseButton::mbRight, Biurko::px(1), y, {});
    EXPECT_EQ(d.wez(), V{"Z0"});
    // Pushes the two-position button in, so that the right click with K below has something it
    // could pull out.
    d.p.MouseDown(TMouseButton::mbLeft, Biurko::px(4), y, {});
    EXPECT_EQ(d.wez(), V{"W1"});
    // K keeps the right button for the host: nothing is pulled, not even a pull button.
    d.prawy(Biurko::px(7), y, kK);
    d.prawy(Biurko::px(4), y, kK);
    EXPECT_EQ(d.wez(), V{});
}

TEST(Przyciski, CtrlBreaksASealAndItsPictureGoes) {
    Biurko d({"button 4 4 5 5 0 0 'sealed'"});
    const int x = Biurko::px(4), y = x;
    // The desk gives the button one of the five seal pictures, so the test asks which one before
    // comparing colours.
    const int p = d.p.Przyciski()[0].sealPicture;
    // This pixel is in the left 12 columns of the seal, the part its mask covers.
    EXPECT_EQ(d.p.Tlo().pixel(x - 13, y - 7), fx::kolorPlomby(p));
    d.prawy(x, y);
    EXPECT_EQ(d.wez(), V{});
    d.prawy(x, y, kCtrl);
    EXPECT_EQ(d.wez(), (V{"Y0", "Z0"}));
    EXPECT_FALSE(d.p.Przyciski()[0].sealed);
    // The background is back where the seal was, and the next click works without Ctrl.
    EXPECT_EQ(d.p.Tlo().pixel(x - 13, y - 7), fx::kJasne);
    d.prawy(x, y);
    EXPECT_EQ(d.wez(), (V{"Y0", "Z0"}));
}

TEST(Przyciski, ShiftHoldsOneButtonAtATime) {
    Biurko d({"button 1 1 0 5 0 0 'a'", "button 4 1 0 5 0 0 'b'"});
    const int y = Biurko::px(1), xa = Biurko::px(1), xb = Biurko::px(4);
    // The release inside this click carries Shift too, so the button stays in and no Z0 follows.
    d.lewy(xa, y, kShift);
    EXPECT_EQ(d.wez(), V{"W0"});
    EXPECT_TRUE(d.p.Przyciski()[0].held);
    EXPECT_TRUE(d.p.CosTrzymane());
    // The hand's top-left corner is at (xa - 12, y - 1), and its marked 3 by 3 block begins 5
    // pixels in both ways, so this pixel is in the block and not in the red around it.
    EXPECT_EQ(d.p.Tlo().pixel(xa - 12 + 5, y - 1 + 5), fx::kDlon);  // the pull hand over it

    // A second button under Shift works normally while the first stays held.
    d.lewy(xb, y, kShift);
    EXPECT_EQ(d.wez(), (V{"W1", "Z1"}));
    EXPECT_TRUE(d.p.Wcisniety(0));

    // A release without Shift anywhere lets the held one go and wipes the hand.
    d.lewy(200, 200);
    EXPECT_EQ(d.wez(), V{"Z0"});
    EXPECT_FALSE(d.p.Przyciski()[0].held);
    EXPECT_EQ(d.p.Tlo().pixel(xa - 12 + 5, y - 1 + 5), fx::kJasne);

    // Pulled and held: the push hand.
    d.prawy(xb, y, kShift);
    EXPECT_EQ(d.wez(), V{"Y1"});
    // The push hand sits one pixel higher than the pull hand, y - 2 instead of y - 1.
    EXPECT_EQ(d.p.Tlo().pixel(xb - 12 + 5, y - 2 + 5), fx::kDlon);
    // Pressing a held button unholds it and works it again.
    d.p.MouseDown(TMouseButton::mbRight, xb, y, {});
    EXPECT_EQ(d.wez(), V{"Y1"});
    EXPECT_FALSE(d.p.Przyciski()[1].held);
    d.p.MouseUp(TMouseButton::mbRight, xb, y, {});
    EXPECT_EQ(d.wez(), V{"Z1"});

    // With DwaNaraz off, Shift holds nothing and the click springs back as usual.
    d.p.DwaNaraz = false;
    d.lewy(xa, y, kShift);
    EXPECT_EQ(d.wez(), (V{"W0", "Z0"}));
}

TEST(Przyciski, HeldButtonReleasedUnderThePointerLosesItsHand) {
    Biurko d({"button 1 1 0 5 0 0 'a'"});
    const int x = Biurko::px(1), y = x;
    d.lewy(x, y, kShift);
    // Drops the W0 of the holding click, so that the check below sees the release alone.
    d.wez();
    // Pressed elsewhere, slid onto the held button, released there.
    d.p.MouseDown(TMouseButton::mbLeft, 200, 200, {});
    d.p.MouseMove(x, y, true, false, false, {});
    d.p.MouseUp(TMouseButton::mbLeft, x, y, {});
    // Sliding onto a button of kind 0 does not press it, so no W0 comes before the release.
    EXPECT_EQ(d.wez(), V{"Z0"});
    EXPECT_FALSE(d.p.Przyciski()[0].held);
    EXPECT_FALSE(d.p.CosTrzymane());
    EXPECT_EQ(d.p.Tlo().pixel(x - 12 + 5, y - 1 + 5), fx::kJasne);
}

TEST(Przyciski, SlidingAndLeaving) {
    Biurko d({"button 1 1 8 5 0 0 's1'", "button 2 1 8 5 0 0 's2'", "button 7 1 0 5 0 0 'b'"});
    const int y = Biurko::px(1);
    // With only the left button down, sliding presses each slide button in turn.
    d.p.MouseMove(Biurko::px(1), y, true, false, false, {});
    d.p.MouseMove(Biurko::px(2), y, true, false, false, {});
    EXPECT_EQ(d.wez(), (V{"W0", "Z0", "W1"}));
    // With the right button down as well, or with Shift, sliding presses nothing. The first move
    // still leaves the second button, which gives the only event, Z1.
    d.p.MouseMove(Biurko::px(1), y, true, true, false, {});
    d.p.MouseMove(Biurko::px(1), y, true, false, false, kShift);
    EXPECT_EQ(d.wez(), V{"Z1"});

    // Moving off a pulled button with the right button down lets it go.
    d.p.MouseDown(TMouseButton::mbRight, Biurko::px(7), y, {});
    // 20 pixels to the side is already off the button, so it is let go by the move, without any
    // MouseUp.
    d.p.MouseMove(Biurko::px(7) + 20, y, false, true, false, {});
    EXPECT_EQ(d.wez(), (V{"Y2", "Z2"}));

    // Leaving the desk lets go of what is not held.
    d.p.MouseDown(TMouseButton::mbLeft, Biurko::px(7), y, {});
    d.p.MouseLeave();
    EXPECT_EQ(d.wez(), (V{"W2", "Z2"}));
    EXPECT_EQ(d.p.Kursor(), TKursor::crDefault);
}

TEST(Przyciski, OverlapsPlatesAndCaps) {
    // Negative coordinates are plain pixels: the second button is centred on (24, 20), 4 pixels
    // from the first at (20, 20), so a click at (22, 20) works both.
    Biurko d({"button 1 1 0 5 0 0 'a'", "button -24 -20 0 5 0 0 'b'", "button 7 1 0 5 0 0 'c'"});
    const int y = Biurko::px(1);
    d.lewy(22, 20);
    EXPECT_EQ(d.wez(), (V{"W0", "W1", "Z0", "Z1"}));
    // Five pixels either side of the middle make the 11 by 11 cap centred on the button. It takes
    // the click, and the button no longer counts as being under the pointer.
    d.p.DodajTabliczke(Biurko::px(7) - 5, y - 5, 11, 11, 0, 0, 0, 0);  // a cap
    d.lewy(Biurko::px(7), y);
    EXPECT_EQ(d.wez(), V{});
    EXPECT_FALSE(d.p.NadPrzyciskiem(2, Biurko::px(7), y));
    int x = 21, yy = 19;
    // The arguments are changed in place, from the point asked about to the centre of the button
    // found.
    EXPECT_TRUE(d.p.PrzyciskDoKapturka(x, yy));
    EXPECT_EQ(x, 24);  // the later of the two overlapping buttons
    EXPECT_EQ(yy, 20);
    // (28, 20) is just 4 pixels from the second button, while (8, 20) is 12 from the nearest one.
    // Indexes outside the list answer false.
    EXPECT_TRUE(d.p.ElementW(Biurko::px(1) + 8, y));
    EXPECT_FALSE(d.p.ElementW(Biurko::px(1) - 12, y));
    EXPECT_FALSE(d.p.Wcisniety(9));
    EXPECT_FALSE(d.p.Wyciagniety(-1));
}

TEST(Przyciski, RectangularButtonsAndLevers) {
    Biurko d({"button -50 -40 1 11 15 0 'rect'", "lever 100 100 40 20 'l'"});
    // The button is 11 by 15 around (50, 40), so it reaches 5 pixels across and 7 down: (55, 47)
    // is its last corner and column 56 is outside.
    d.lewy(55, 47);
    EXPECT_EQ(d.wez(), (V{"W0", "Z0"}));
    d.lewy(56, 40);
    EXPECT_EQ(d.wez(), V{});

    std::vector<std::array<float, 5>> dz;
    d.p.OnDzwignia = [&](TPulpit&, int n, float x, float y, float xs, float ys) { dz.push_back({float(n), x, y, xs, ys}); };
    // The lever area is 40 by 20 from (100, 100), so (110, 105) gives 10 / 40 = 0.25 and 5 / 20 =
    // 0.25. The last two values are the same position on a scale from -1 to 1: 2 * 0.25 - 1 =
    // -0.5.
    d.p.MouseDown(TMouseButton::mbLeft, 110, 105, {});
    d.p.MouseMove(140, 120, true, false, false, {});
    // Neither a drag with Shift nor a right press moves the lever, so two events remain.
    d.p.MouseMove(120, 110, true, false, false, kShift);
    d.p.MouseDown(TMouseButton::mbRight, 120, 110, {});
    ASSERT_EQ(dz.size(), 2u);
    EXPECT_FLOAT_EQ(dz[0][1], 0.25f);
    EXPECT_FLOAT_EQ(dz[0][2], 0.25f);
    EXPECT_FLOAT_EQ(dz[0][3], -0.5f);
    EXPECT_FLOAT_EQ(dz[1][1], 1.0f);
    EXPECT_FLOAT_EQ(dz[1][4], 1.0f);
}

TEST(Przyciski, CursorsAndMouseEvents) {
    Biurko d({"button 1 1 0 5 0 0 'a'"});
    std::vector<std::string> mysz;
    int odmalowania = 0;
    d.p.OnMouseDown = [&](TPulpit&, TMouseButton b, int x, int y) { mysz.push_back("D" + std::to_string(int(b)) + ":" + std::to_string(x) + "," + std::to_string(y)); };
    d.p.OnMouseUp = [&](TPulpit&, TMouseButton b, int, int) { mysz.push_back("U" + std::to_string(int(b))); };
    d.p.OnMouseMove = [&](TPulpit&, int, int) { mysz.push_back("M"); };
    d.p.OnMouseEnter = [&](TPulpit&) { mysz.push_back("E"); };
    d.p.OnMouseLeave = [&](TPulpit&) { mysz.push_back("L"); };
    d.p.OnPaint = [&](TPulpit&) { ++odmalowania; };
    const int x = Biurko::px(1);
    d.p.MouseEnter();
    d.p.MouseMove(x, x, false, false, false, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crHandPoint);
    d.p.MouseDown(TMouseButton::mbLeft, x, x, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crPush);
    d.p.MouseMove(x + 1, x, true, false, false, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crPush);
    d.p.MouseUp(TMouseButton::mbLeft, x, x, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crHandPoint);
    d.p.MouseDown(TMouseButton::mbRight, x, x, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crPull);
    // Releasing the middle button is passed on to the host but causes no repaint, so the count
    // stays at three: left press, left release, right press.
    d.p.MouseUp(TMouseButton::mbMiddle, 300, 300, {});
    d.p.MouseMove(300, 300, false, false, false, {});
    EXPECT_EQ(d.p.Kursor(), TKursor::crDefault);
    d.p.MouseLeave();
    // The digit after D or U is the button's number: 0 left, 1 right, 2 middle.
    EXPECT_EQ(mysz, (V{"E", "M", "D0:20,20", "M", "U0", "D1:20,20", "U2", "M", "L"}));
    EXPECT_EQ(odmalowania, 3);  // presses and left or right releases repaint
}
