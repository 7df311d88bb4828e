/*
 * Drives a desk through its calls and its step, then checks lamps, animations, gauges, counters
 * and the report made by the first step. A layout is loaded from text lines, a call asks for a
 * change, Krok moves time on, and the result is read from the element lists, from single pixels of
 * Tlo() and from counted callbacks. Tests built on Gotowy begin after the first step, because
 * lamps switch by other rules before it; the last test steps a fresh desk itself. Krok gets the
 * milliseconds passed and the clock time separately, so a test can jump the clock with a 1 ms
 * step.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace nemb;

namespace {
// The clock runs in fractions of a day of 86 400 000 ms, so ms(500) is half a second past
// midnight.
double ms(long m) { return m / 86400000.0; }

// A desk past its first step, so lamps switch with the relay gap and bulbs can burn.
struct Gotowy : fx::Pulpit {
    // The base has already loaded the layout, so this zero-length step uses up the first-step
    // report and puts new needles on their targets.
    explicit Gotowy(const std::vector<std::string>& uklad) : fx::Pulpit(uklad) { p.Krok(0, 0); }
};
}  // namespace

TEST(Lampy, SmallLampsOnAndOff) {
    Gotowy d({"slight 1 1 3 2 0 'one'", "slight 4 1 3 8 0 'two11'"});
    // The first lamp moves between states 5 and 4, the second between 11 and 0. Asking again for
    // the state a lamp already has must leave it alone, not toggle it.
    d.p.ZapalS(0);
    EXPECT_EQ(d.p.LampyS()[0].state, 5);
    d.p.ZapalS(0);
    EXPECT_EQ(d.p.LampyS()[0].state, 5);
    d.p.ZgasS(0);
    EXPECT_EQ(d.p.LampyS()[0].state, 4);
    d.p.ZgasS(0);
    EXPECT_EQ(d.p.LampyS()[0].state, 4);

    d.p.ZapalS(1);
    EXPECT_EQ(d.p.LampyS()[1].state, 11);
    d.p.ZgasS(1);
    EXPECT_EQ(d.p.LampyS()[1].state, 0);

    d.p.ZapalS(7);  // ignored
    d.p.ZgasS(-1);
}

TEST(Lampy, BigLampWaitsForTheRelayGap) {
    Gotowy d({"dlight 1 1 0 0 0 'a'", "dlight 3 1 12 0 0 'two-state'"});
    int odmalowania = 0;
    d.p.OnPaint = [&](TPulpit&) { ++odmalowania; };
    // The middle of a 37-pixel cell, well away from the marker in its top-left pixel.
    const int x = TPulpit::PunktModulu(1) + 18, y = TPulpit::PunktModulu(1) + 18;
    // With shades on, a lit lamp may differ from its sheet colour and the exact comparisons below
    // would fail.
    d.p.LosoweSz = false;

    d.p.ZapalD(0, 2);
    EXPECT_EQ(d.p.LampyD()[0].state, 0);
    d.p.Krok(10, ms(10));
    EXPECT_EQ(d.p.LampyD()[0].state, 0);
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kolorSz(0, 0));
    const int przed = odmalowania;
    // 60 ms have now passed since the request, against 10 at the previous check. The lamp is drawn
    // into Tlo() in this step, but OnPaint has to wait for the next one.
    d.p.Krok(50, ms(60));
    EXPECT_EQ(d.p.LampyD()[0].state, 2);
    EXPECT_EQ(d.p.Tlo().pixel(x, y), fx::kolorSz(2, 0));
    EXPECT_EQ(odmalowania, przed);  // on screen with the next step's repaint
    d.p.Krok(10, ms(70));
    EXPECT_EQ(odmalowania, przed + 1);

    // Asked again every step, the lamp never comes on.
    d.p.ZgasD(0);
    // The five steps add up to 50 ms, longer than the 30 ms step that lights the group in the next
    // test, so the lamp stays dark only because each request starts the wait again.
    for (int i = 0; i < 5; ++i) {
        d.p.ZapalD(0, 3);
        d.p.Krok(10, ms(80 + 10 * i));
    }
    EXPECT_EQ(d.p.LampyD()[0].state, 0);

    // With no gap the lamp switches inside the call, and a state above the range is cut to the
    // highest, so 7 becomes 4.
    d.p.OpSz = 0;
    d.p.ZapalD(0, 7);
    EXPECT_EQ(d.p.LampyD()[0].state, 4);
    // Blinking with state 0 would have nothing to light, so the request is refused.
    d.p.MigajD(0, 0, 0);
    EXPECT_FALSE(d.p.LampyD()[0].blinking);
    // Type 12 is not switched by these calls, so both requests leave the lamp as it was.
    d.p.ZapalD(1, 1);
    d.p.MigajD(1, 1, 0);
    EXPECT_EQ(d.p.LampyD()[1].state, 0);
    EXPECT_FALSE(d.p.LampyD()[1].blinking);
}

TEST(Lampy, GroupsSwitchTogether) {
    // The leading 2 is the number of lamps, followed by five numbers for each; the third of the
    // five is the type, which picks the sheet row.
    Gotowy d({"dlightgroup 2 1 1 0 0 0 2 1 1 0 0 'g'"});
    d.p.LosoweSz = false;
    d.p.ZapalG(0, 2);
    d.p.Krok(30, ms(30));
    EXPECT_EQ(d.p.GrupyD()[0].state, 2);
    EXPECT_EQ(d.p.Tlo().pixel(TPulpit::PunktModulu(1) + 5, TPulpit::PunktModulu(1) + 5), fx::kolorSz(2, 0));
    EXPECT_EQ(d.p.Tlo().pixel(TPulpit::PunktModulu(2) + 5, TPulpit::PunktModulu(1) + 5), fx::kolorSz(2, 1));
    // Switching off needs no step: the pixel is dark straight after the call.
    d.p.ZgasG(0);
    EXPECT_EQ(d.p.Tlo().pixel(TPulpit::PunktModulu(2) + 5, TPulpit::PunktModulu(1) + 5), fx::kolorSz(0, 1));
}

TEST(Lampy, BlinkPhases) {
    Gotowy d({"slight 1 1 3 2 0 'a'", "dlight 2 2 0 0 0 'b'", "slight 4 1 3 2 0 'c'"});
    d.p.MigajS(0, 0);
    d.p.MigajD(0, 2, 0);
    struct Case { long t; bool lit; };
    // Lit when the clock modulo 1000 lies in 1..499, so both 0 and 500 are dark, and 5001 gives 1
    // and is lit.
    for (auto c : {Case{0, false}, {1, true}, {250, true}, {499, true}, {500, false}, {501, false}, {999, false},
                   {5001, true}}) {
        // The big lamp lights within these 1 ms steps, so blinking does not go through the relay
        // gap.
        d.p.Krok(1, ms(c.t));
        EXPECT_EQ(d.p.LampyS()[0].state, c.lit ? 5 : 4) << c.t;
        EXPECT_EQ(d.p.LampyD()[0].state, c.lit ? 2 : 0) << c.t;
    }
    // Phase -1 starts with a dark half-second.
    d.p.Krok(1, ms(100));
    d.p.MigajS(1, -1);
    // The clock stands at 100 ms and half a period is added: 100 + 500 = 600. At 700 the lamp is
    // 100 ms into its cycle and lit; at 1150 it is 550 ms in and dark.
    EXPECT_EQ(d.p.LampyS()[1].phase, 600);
    for (auto c : {Case{100, false}, {599, false}, {700, true}, {1050, true}, {1150, false}}) {
        d.p.Krok(1, ms(c.t));
        EXPECT_EQ(d.p.LampyS()[1].state, c.lit ? 5 : 4) << c.t;
    }
    // Blinking again keeps the phase; switching on ends blinking.
    d.p.MigajS(1, 0);
    EXPECT_EQ(d.p.LampyS()[1].phase, 600);
    d.p.ZapalS(1);
    EXPECT_FALSE(d.p.LampyS()[1].blinking);
    EXPECT_EQ(d.p.LampyS()[1].state, 5);
}

TEST(Animacje, AlternateAndShowFrames) {
    Gotowy d({"animation 10 10 4 4 0 0 2 0 0 'h'", "animation 20 10 4 4 0 0 4 2 0 'grid'",
              "animation 30 10 4 4 0 0 3 0 0 'still'"});
    Raster dodatki(12, 8, kBialy);
    const Rgb a{11, 0, 0}, b{22, 0, 0}, c{33, 0, 0};
    fx::prostokat(dodatki, 0, 0, 4, 4, a);
    fx::prostokat(dodatki, 4, 0, 4, 4, b);
    fx::prostokat(dodatki, 0, 4, 4, 4, c);
    d.p.SetDodatki(dodatki);
    d.p.AnimacjaMigaj(0, true, 0);
    d.p.AnimacjaMigaj(1, false, 0);
    struct Case { long t; int fast; int slow; };
    // The fast animation has a 500 ms period and the slow one 1000 ms. At 501 the fast one is 1 ms
    // into its second cycle and shows frame 1, while the slow one is in its dark half.
    for (auto k : {Case{1, 1, 1}, {249, 1, 1}, {250, 0, 1}, {500, 0, 0}, {501, 1, 0}, {749, 1, 0}, {750, 0, 0}}) {
        d.p.Krok(1, ms(k.t));
        EXPECT_EQ(d.p.Animacje()[0].frame, k.fast) << k.t;
        EXPECT_EQ(d.p.Animacje()[1].frame, k.slow) << k.t;
    }
    // A frame grid of two columns shows frame 1 beside frame 0, whether set
    // directly or reached by alternating.
    d.p.Krok(1, ms(1));
    EXPECT_EQ(d.p.Tlo().pixel(21, 11), b);
    EXPECT_EQ(d.p.Tlo().pixel(11, 11), b);
    // In two columns frame 2 falls in column 0 of row 1, which is source pixel (0, 4), colour c.
    // Setting a frame by hand also ends the alternation, hence mode 0.
    d.p.AnimacjaKlatka(1, 2);
    EXPECT_EQ(d.p.Animacje()[1].mode, 0);
    EXPECT_EQ(d.p.Tlo().pixel(21, 11), c);
    // Three frames end at index 2, so 9 is cut to 2; switching off goes back to frame 0.
    d.p.AnimacjaKlatka(2, 9);
    EXPECT_EQ(d.p.Animacje()[2].frame, 2);
    d.p.AnimacjaWylacz(2);
    EXPECT_EQ(d.p.Tlo().pixel(31, 11), a);
}

TEST(Wskazniki, NeedleSwingsTowardsItsTarget) {
    Gotowy d({"gauge 10 10 60 60 30 30 25 2 0 180 90 1 -1 -1 'V'", "gauge 100 10 60 60 30 30 25 2 0 180 90 0 -1 -1 'A'"});
    // The first step of a new gauge (value -1) puts the needle at its target.
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[0].value, 0.0f);
    EXPECT_EQ(d.p.Tlo().pixel(25, 40), kCzarny);  // pointing left
    // A target above 1 is cut to 1. The needle turns about (40, 40), from 180 degrees at value 0
    // to 90 at value 1.
    d.p.UstawWskaznik(0, 1.5f);
    d.p.UstawWskaznik(1, 1.0f);
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[0].target, 1.0f);
    d.p.Krok(10, 0);
    // A 10 ms step covers a fifth of the way left: 0 to 0.2, then 0.2 + 0.8 * 0.2 = 0.36.
    EXPECT_NEAR(d.p.Wskazniki()[0].value, 0.2, 1e-6);
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[1].value, 1.0f);  // lag 0 jumps
    d.p.Krok(10, 0);
    EXPECT_NEAR(d.p.Wskazniki()[0].value, 0.36, 1e-6);
    int kroki = 2;
    // Fifths alone would never quite arrive, so the needle jumps to its target once close. After
    // 18 steps about 0.018 is left; the limit of 100 keeps a needle that never arrives from
    // hanging the test.
    while (d.p.Wskazniki()[0].value != 1.0f && kroki < 100) {
        const float przed = d.p.Wskazniki()[0].value;
        d.p.Krok(10, 0);
        ++kroki;
        if (d.p.Wskazniki()[0].value != 1.0f) EXPECT_NEAR(d.p.Wskazniki()[0].value, przed + (1 - przed) * 0.2, 1e-6);
        else EXPECT_GT(przed, 0.98f);
    }
    EXPECT_LT(kroki, 30);
    EXPECT_EQ(d.p.Tlo().pixel(40, 20), kCzarny);      // pointing up
    EXPECT_EQ(d.p.Tlo().pixel(25, 40), fx::kJasne);   // the old needle is gone
    d.p.Krok(0, 0);
    d.p.UstawWskaznik(0, 0.0f);
    d.p.Krok(0, 0);
    EXPECT_FLOAT_EQ(d.p.Wskazniki()[0].value, 1.0f);  // dt 0 moves nothing
}

TEST(Wskazniki, ArrowHeadNeedle) {
    // The axis starts at (10 + 30, 10 + 30) = (40, 40). Half strength of red 255 over 200 gives
    // 227.5, rounded to 228, and the other channels fall to 100.
    Gotowy d({"gauge 10 10 60 60 30 30 25 0 255 0 0 0 -1 -1 'arrow'"});
    // Pointing right: a zero-width shaft (half strength on its axis) to radius
    // 19, then the head (57,40) (60,41) (63,40) (60,39) filled in the needle's colour.
    EXPECT_EQ(d.p.Tlo().pixel(50, 40), (Rgb{228, 100, 100}));
    EXPECT_EQ(d.p.Tlo().pixel(59, 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(d.p.Tlo().pixel(60, 40), (Rgb{255, 0, 0}));
    EXPECT_EQ(d.p.Tlo().pixel(60, 43), fx::kJasne);
    EXPECT_EQ(d.p.Tlo().pixel(66, 40), fx::kJasne);
}

TEST(Liczniki, CountOnlyAfterAStart) {
    Gotowy d({"counter 1 1 0 41 'a'"});
    d.p.LicznikKrok(0);
    EXPECT_EQ(d.p.Liczniki()[0].value, 41);
    d.p.LicznikStart(0);
    d.p.LicznikStart(0);
    // One start allows one count, however often it was given, so the second call here finds
    // nothing to count.
    d.p.LicznikKrok(0);
    d.p.LicznikKrok(0);
    EXPECT_EQ(d.p.Liczniki()[0].value, 42);
}

TEST(Zapowiedz, FirstStepReportsTwoPositionButtonsAndKeepsLampsSafe) {
    fx::Pulpit d({"button 0 0 6 5 0 1 'in'", "button 3 0 7 5 0 0 'out'", "button 6 0 0 5 0 1 'plain'",
                  "button 9 0 6 5 0 1 'in2'", "dlight 2 2 0 0 0 'd'", "slight 1 4 3 2 0 's'"});
    // With this setting a lamp switched on later in the test burns its bulb, so no fault during
    // the first step shows that the step holds faults back.
    d.p.PrUst = 1;
    std::vector<std::string> zdarzenia;
    int usterki = 0;
    d.p.OnUsterka = [&](TPulpit&) { ++usterki; };
    d.p.OnWcisn = [&](TPulpit& p, int n) {
        zdarzenia.push_back("W" + std::to_string(n));
        p.ZapalD(0, 2);  // a handler lighting lamps during the report
        p.ZapalS(0);
    };
    d.p.OnWyc = [&](TPulpit&, int n) { zdarzenia.push_back("Y" + std::to_string(n)); };
    d.p.ZapalS(0);
    d.p.Krok(10, 0);
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"W0", "Y1", "W3"}));
    // The handler's request took effect at once, without the relay gap.
    EXPECT_EQ(d.p.LampyD()[0].state, 2);
    EXPECT_EQ(d.p.LampyD()[0].delayLeft, 0);
    EXPECT_EQ(usterki, 0);
    EXPECT_FALSE(d.p.Zapowiedz());
    d.p.Krok(10, 0);
    EXPECT_EQ(zdarzenia.size(), 3u);

    // Past the first step a lamp switched on may burn its bulb.
    d.p.ZgasS(0);
    d.p.ZapalS(0);
    EXPECT_EQ(usterki, 1);
    EXPECT_EQ(d.p.LampyS()[0].faultMask, 1);
    // The state still asks for light, but with its bulb burnt the lamp is shown as 4, its dark
    // look.
    EXPECT_EQ(TPulpit::WidokSLight(d.p.LampyS()[0].state, 1, false), 4);
    d.p.ZapalD(0, 3);
    // State n uses bit n - 1, so state 3 sets 1 << 2 = 4.
    EXPECT_EQ(d.p.LampyD()[0].faultMask, 4);
    EXPECT_EQ(usterki, 2);
}
