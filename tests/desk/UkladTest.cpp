/*
 * Checks how layout text becomes a desk: splitting lines into tokens, turning grid positions into
 * pixels, deriving the start state of each element and drawing seals and lamps on the background.
 * The tests load short texts into a fixture desk and look at its element lists and pixels. A text
 * with a bad line must throw and leave the earlier desk whole, while a good one replaces it and
 * redraws from the bare background. The background has to be set before the text is loaded,
 * because seals and the saved button backgrounds are made from it during the load.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "desk/UkladPulpitu.h"

#include <fstream>
#include <sstream>

#include "common/Png.h"
#include "common/Resources.h"

using namespace nemb;

TEST(UkladPulpitu, FixedShadesAndSealPictures) {
    // Both functions depend on k alone and count from 1, hence the k - 1. The tables pin exact
    // values because a layout takes its shades and seals from them in line order, and a change
    // would repaint existing desks.
    const int odcien[] = {-16, -8, -5, 6, 12, 2, -6};
    const int plomba[] = {1, 2, 4, 3, 4, 1, 1};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(LosowyOdcien(k), odcien[k - 1]) << k;
        EXPECT_EQ(LosowaPlomba(k), plomba[k - 1]) << k;
    }
    // The wide range guards the limits: a shade stays within -20..20 and a seal picture within
    // 0..4.
    for (int k = 1; k < 2000; ++k) {
        EXPECT_LE(std::abs(LosowyOdcien(k)), 20) << k;
        EXPECT_GE(LosowaPlomba(k), 0);
        EXPECT_LE(LosowaPlomba(k), 4);
    }
}

TEST(UkladPulpitu, GridsToPixels) {
    struct Case { int v, pole, modul; };
    // The field values fit 38 * (v div 3) + 10 * (v mod 3) + 10, so 5 gives 38 + 20 + 10 = 68, and
    // the module values fit 38 * v + 1, so 5 gives 191. A negative number is a plain pixel
    // position with its sign dropped, the same for both grids.
    for (auto c : {Case{0, 10, 1}, {1, 20, 39}, {2, 30, 77}, {3, 48, 115}, {5, 68, 191}, {-15, 15, 15}, {-1, 1, 1}}) {
        EXPECT_EQ(TPulpit::PunktPola(c.v), c.pole) << c.v;
        EXPECT_EQ(TPulpit::PunktModulu(c.v), c.modul) << c.v;
    }
}

TEST(UkladPulpitu, TokensSplitAtBlanksOnlyAndKeepQuotedSpans) {
    std::vector<std::string_view> t;
    PodzielNaTokeny("button  1 2 'a b'  \"c 'd\" e\tf 'open end", t, SeparatoryUkladuPulpitu);
    // Quotes stay in the token, a quote of the other kind inside a span is an ordinary character,
    // a tab does not split, and an unclosed span runs to the end of the line.
    std::vector<std::string_view> want = {"button", "1", "2", "'a b'", "\"c 'd\"", "e\tf", "'open end"};
    EXPECT_EQ(t, want);
    PodzielNaTokeny("   ", t, SeparatoryUkladuPulpitu);
    // A line of blanks must also empty the vector left over from the previous call.
    EXPECT_TRUE(t.empty());
    EXPECT_DOUBLE_EQ(CzytajLiczbeUkladu("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(CzytajLiczbeUkladu("2.25"), 2.25);
    // Text that is no number gives 0 here without an error, unlike the integer fields of a layout
    // line, which refuse it.
    EXPECT_DOUBLE_EQ(CzytajLiczbeUkladu("x"), 0.0);
}

TEST(UkladPulpitu, LoaderDerivesElementFields) {
    // Only four of the button lines count: keywords are case-sensitive, so "Button" is passed over
    // like the // lines and the unknown word "foo", without an error.
    fx::Pulpit d({
        "button 0 0 6 5 0 1 'a'",
        "button 3 0 7 5 0 0 'b'",
        "button 6 0 5 5 0 0 'c'",
        "button -100 -50 1 11 15 0 'r'",
        "slight 1 3 3 2 0 'x'",
        "slight 2 3 3 8 1 'y'",
        "slight 4 3 3 7 2 'z'",
        "counter 0 3 0 17 'c'",
        "dlight 1 3 0 1 0 'd'",
        "dlightgroup 0 'g0'",
        "dlightgroup 2 2 3 0 0 0 3 3 2 0 5 'g1'",
        "dlight 4 3 1 0 0 'e'",
        "animation 10 10 4 4 0 0 2 0 5 'a'",
        "animation 20 10 4 4 0 0 2 0 -3 'b'",
        "lever 1 2 3 4 ''",
        "Button 1 1 0 5 0 0 'wrong case'",
        "// slight 1 1 1 1 1",
        "//slight",
        "label X",
        "foo bar",
    });
    const TPulpit& p = d.p;
    ASSERT_EQ(p.Przyciski().size(), 4u);
    // Kind 6 takes its start position from the last number, and 1 means pushed. Kind 7 with 0
    // starts pulled and sealed, and kind 5 starts sealed.
    EXPECT_TRUE(p.Przyciski()[0].pushed);
    EXPECT_FALSE(p.Przyciski()[0].pulled);
    EXPECT_FALSE(p.Przyciski()[0].sealed);
    EXPECT_TRUE(p.Przyciski()[1].pulled);
    EXPECT_TRUE(p.Przyciski()[1].sealed);
    EXPECT_TRUE(p.Przyciski()[2].sealed);
    // The stored position keeps its minus sign; it is turned into a pixel only when used.
    EXPECT_EQ(p.Przyciski()[3].x, -100);
    EXPECT_EQ(p.Przyciski()[3].h, 15);

    ASSERT_EQ(p.LampyS().size(), 3u);
    // The fourth number picks the lamp's type: 2 is one-colour, whose dark state is 4, while 7 and
    // 8 are two-colour and start from 0. Only 8 sets litIs11.
    EXPECT_EQ(p.LampyS()[0].state, 4);
    EXPECT_FALSE(p.LampyS()[0].twoColour);
    EXPECT_TRUE(p.LampyS()[1].twoColour);
    EXPECT_TRUE(p.LampyS()[1].litIs11);
    EXPECT_EQ(p.LampyS()[1].state, 0);
    EXPECT_TRUE(p.LampyS()[2].twoColour);
    EXPECT_FALSE(p.LampyS()[2].litIs11);

    ASSERT_EQ(p.Liczniki().size(), 1u);
    EXPECT_EQ(p.Liczniki()[0].value, 17);

    // One shade counter runs over big lamps and group members in line order.
    ASSERT_EQ(p.LampyD().size(), 2u);
    EXPECT_TRUE(p.LampyD()[0].alt);
    EXPECT_EQ(p.LampyD()[0].shade, LosowyOdcien(1));
    // The empty group uses up no number and g1 takes 2 and 3, so the lamp after it gets 4.
    EXPECT_EQ(p.LampyD()[1].shade, LosowyOdcien(4));
    ASSERT_EQ(p.GrupyD().size(), 2u);
    EXPECT_TRUE(p.GrupyD()[0].members.empty());
    ASSERT_EQ(p.GrupyD()[1].members.size(), 2u);
    EXPECT_EQ(p.GrupyD()[1].members[0].shade, LosowyOdcien(2));
    EXPECT_EQ(p.GrupyD()[1].members[1].shade, LosowyOdcien(3));
    EXPECT_EQ(p.GrupyD()[1].members[1].orientation, 5);

    ASSERT_EQ(p.Animacje().size(), 2u);
    // Start frames outside the two that exist are brought into range: 5 becomes 1 and -3 becomes
    // 0.
    EXPECT_EQ(p.Animacje()[0].frame, 1);
    EXPECT_EQ(p.Animacje()[1].frame, 0);
    ASSERT_EQ(p.Dzwignie().size(), 1u);
    EXPECT_EQ(p.Dzwignie()[0].h, 4);
    EXPECT_TRUE(p.Zapowiedz());
}

TEST(UkladPulpitu, LabelSelectsSections) {
    std::vector<std::string> tekst = {
        "lever 0 0 1 1 'before any label'",
        "label A", "lever 1 0 1 1 'A1'",
        "label B", "lever 2 0 1 1 'B1'", "lever 3 0 1 1 'B2'",
        "label A", "lever 4 0 1 1 'A2'",
    };
    fx::Pulpit d;
    d.p.WczytajUklad(tekst, "A");
    // Both sections named A are joined in text order, and the lever before the first label belongs
    // to none of them.
    ASSERT_EQ(d.p.Dzwignie().size(), 2u);
    EXPECT_EQ(d.p.Dzwignie()[0].x, 1);
    EXPECT_EQ(d.p.Dzwignie()[1].x, 4);
    d.p.WczytajUklad(tekst);
    // Without a label the sections are ignored and all five levers load; the count also shows that
    // a load replaces the earlier elements instead of adding to them.
    EXPECT_EQ(d.p.Dzwignie().size(), 5u);
}

TEST(UkladPulpitu, BadLineIsRefusedWithItsNumberAndNothingChanges) {
    fx::Pulpit d({"slight 1 1 3 2 0 'x'", "button 0 0 0 5 0 0 'a'"});
    // The lit lamp tells the old desk from a freshly loaded one, where it would be dark.
    d.p.ZapalS(0);
    const Raster przed = d.p.Tlo();

    struct Case { const char* linia; const char* oczekiwane; };
    // The quoted name counts as a value, so the short group line has seven. The length is checked
    // before the conversion, otherwise 'short' in place 7 would be reported as not being an
    // integer instead of value 8 as missing.
    for (auto c : {Case{"button 1 x 0 5 0 0 'a'", "Układ pulpitu, wiersz 2 (button): „x” nie jest liczbą całkowitą (wartość nr 2)"},
                   {"slight 1 1 3 2", "wiersz 2 (slight): brak wartości nr 5 (wiersz ma ich 4)"},
                   {"", "wiersz 2: pusty wiersz"},
                   {"button 1 1 9 5 0 0 'a'", "wiersz 2 (button): wartość nr 3 (9) spoza zakresu 0..8"},
                   {"button 1 99999 0 5 0 0 'a'", "wartość nr 2 (99999) spoza zakresu"},
                   {"dlightgroup 2 1 1 0 0 0 'short'", "wiersz 2 (dlightgroup): brak wartości nr 8 (wiersz ma ich 7)"},
                   {"dlight 1 1 0 0 8 'd'", "wartość nr 5 (8) spoza zakresu 0..7"},
                   {"slight 1 1 3 -1 0 'x'", "wartość nr 4 (-1) spoza zakresu 0.."},
                   {"animation 1 1 4 4 0 0 0 0 0 'a'", "wartość nr 7 (0) spoza zakresu"}}) {
        // The good counter line comes first so that elements stored before the error would show up
        // as a counter on the old desk.
        std::vector<std::string> tekst = {"counter 0 0 0 0 'ok'", c.linia, "lever 0 0 1 1 'ok'"};
        try {
            d.p.WczytajUklad(tekst);
            ADD_FAILURE() << "accepted: " << c.linia;
        } catch (const BladUkladu& e) {
            EXPECT_NE(std::string(e.what()).find(c.oczekiwane), std::string::npos) << e.what();
            // Lines are numbered from 1, so the middle one of the three is 2.
            EXPECT_EQ(e.Wiersz(), 2);
        }
        EXPECT_EQ(d.p.LampyS().size(), 1u);
        EXPECT_EQ(d.p.Liczniki().size(), 0u);
        EXPECT_EQ(d.p.LampyS()[0].state, 5);
        EXPECT_TRUE(d.p.Tlo() == przed);
    }
}

TEST(UkladPulpitu, ReloadStartsFromTheCleanBackground) {
    fx::Pulpit d({"slight 1 1 3 2 0 'x'", "button 3 3 5 5 0 0 's'", "dlight 2 2 0 0 0 'd'"});
    const Raster pierwszy = d.p.Tlo();
    // Makes sure that something was drawn at all; with a bare desk the comparison after the reload
    // would prove nothing.
    EXPECT_FALSE(pierwszy == Raster(400, 300, fx::kJasne));
    d.p.ZapalS(0);
    // The same text again draws the same picture: seals are not blended twice
    // and the lit lamp of the first load does not survive.
    d.p.WczytajUklad({"slight 1 1 3 2 0 'x'", "button 3 3 5 5 0 0 's'", "dlight 2 2 0 0 0 'd'"});
    EXPECT_TRUE(d.p.Tlo() == pierwszy);
    d.p.WczytajUklad({"lever 0 0 1 1 ''"});
    // A lever draws nothing, so the desk must be back to its bare background.
    EXPECT_TRUE(d.p.Tlo() == Raster(400, 300, fx::kJasne));
}

TEST(UkladPulpitu, ButtonBackgroundCache) {
    fx::Pulpit pusty({"lever 0 0 1 1 ''"});
    EXPECT_TRUE(pusty.p.TloPrzyciskow().empty());

    std::vector<std::string> tekst;
    for (int i = 0; i < 26; ++i) tekst.push_back("button " + std::to_string(3 * i) + " 3 0 5 0 0 ''");
    fx::Pulpit d(tekst, 1200, 300);
    // Each button gets a cell of 25 by 31 pixels, 20 to a row: 26 buttons need two rows, hence 500
    // by 62.
    EXPECT_EQ(d.p.TloPrzyciskow().width(), 500);
    EXPECT_EQ(d.p.TloPrzyciskow().height(), 62);

    // Button 20's cell at (0, 31) holds the desk under it.
    Raster tlo(1200, 300, fx::kJasne);
    const int px = TPulpit::PunktPola(60), py = TPulpit::PunktPola(3);
    // The two marked pixels are opposite corners of the cell, which reaches from (px - 13, py - 7)
    // to (px + 11, py + 23). They must turn up at (0, 31) and (24, 61), so a shift by one pixel in
    // either direction is caught.
    tlo.setPixel(px - 13, py - 7, {9, 8, 7});
    tlo.setPixel(px + 11, py + 23, {6, 5, 4});
    d.p.SetTlo(tlo);
    d.p.WczytajUklad(tekst);
    EXPECT_EQ(d.p.TloPrzyciskow().pixel(0, 31), (Rgb{9, 8, 7}));
    EXPECT_EQ(d.p.TloPrzyciskow().pixel(24, 61), (Rgb{6, 5, 4}));
}

TEST(UkladPulpitu, SealsFollowTheCounterAndTheDarkBackgroundRule) {
    const std::vector<std::string> trzy = {"button 3 3 5 5 0 0 'a'", "button 9 3 3 5 0 0 'b'", "button 15 3 4 5 0 0 'c'"};
    // Three buttons: the seal counter starts at 3 mod 5 + 1 = 4.
    fx::Pulpit jasny(trzy);
    EXPECT_EQ(jasny.p.Przyciski()[0].sealPicture, LosowaPlomba(4));
    EXPECT_EQ(jasny.p.Przyciski()[1].sealPicture, LosowaPlomba(5));
    EXPECT_EQ(jasny.p.Przyciski()[2].sealPicture, LosowaPlomba(6));

    fx::Pulpit ciemny;
    ciemny.p.SetTlo(Raster(400, 300, fx::kCiemne));
    ciemny.p.WczytajUklad(trzy);
    EXPECT_EQ(ciemny.p.Przyciski()[0].sealPicture, 4);  // 3 -> 4
    EXPECT_EQ(ciemny.p.Przyciski()[1].sealPicture, 4);  // 4 -> 4
    EXPECT_EQ(ciemny.p.Przyciski()[2].sealPicture, 2);  // 1 -> 2
    // Picture 2 on a dark background becomes 4 when the increased counter is odd.
    ciemny.p.WczytajUklad({"button 3 3 5 5 0 0 'a'"});
    // One button starts the counter at 1 mod 5 + 1 = 2, which gives picture 2; the increased
    // counter is 3, which is odd, so the dark desk turns it into 4.
    EXPECT_EQ(LosowaPlomba(2), 2);
    EXPECT_EQ(ciemny.p.Przyciski()[0].sealPicture, 4);

    // A sealed button that is not round with radius 5 wears no seal and does
    // not move the counter.
    fx::Pulpit inne({"button 3 3 5 6 0 0 'big'", "button 9 3 5 5 0 0 'a'"});
    EXPECT_EQ(inne.p.Przyciski()[0].sealPicture, 0);
    // Both buttons count for the start value, 2 mod 5 + 1 = 3, and the first one leaves it unused
    // for the second.
    EXPECT_EQ(inne.p.Przyciski()[1].sealPicture, LosowaPlomba(3));

    // The seal is blended where its mask covers and leaves the desk elsewhere.
    const int px = TPulpit::PunktPola(3), py = TPulpit::PunktPola(3);
    const int p = jasny.p.Przyciski()[0].sealPicture;
    EXPECT_EQ(jasny.p.Tlo().pixel(px - 13, py - 7), fx::kolorPlomby(p));
    EXPECT_EQ(jasny.p.Tlo().pixel(px - 13 + 11, py + 23), fx::kolorPlomby(p));
    // The fixture's mask covers columns 0 to 11 of the seal, so column 12 must show the bare desk.
    EXPECT_EQ(jasny.p.Tlo().pixel(px - 13 + 12, py - 7), fx::kJasne);
}

TEST(UkladPulpitu, SealsAndSpritesAtTheEdgeAreClipped) {
    // Buttons whose seal rectangle reaches past every edge of a small desk.
    fx::Pulpit d({"button -3 -3 5 5 0 0 'tl'", "button -58 -50 5 5 0 0 'br'", "slight -60 -52 3 2 0 'l'",
                  "dlight -40 -40 0 0 0 'd'"},
                 60, 55);
    EXPECT_EQ(d.p.Tlo().width(), 60);
    const int p = d.p.Przyciski()[0].sealPicture;
    // The button's centre is pixel (3, 3), so its seal starts at (-10, -4) and the desk's corner
    // shows column 10 of it. Clipping has to skip the hidden columns of the source as well, not
    // just move the seal inward.
    EXPECT_EQ(d.p.Tlo().pixel(0, 0), fx::kolorPlomby(p));
    const int q = d.p.Przyciski()[1].sealPicture;
    EXPECT_EQ(d.p.Tlo().pixel(58 - 13, 50 - 7), fx::kolorPlomby(q));
}

TEST(UkladPulpitu, FixtureFilesFromDisk) {
    const std::string dir = NEMB_TEST_DATA_DIR;
    auto plik = [&](const char* n) {
        std::ifstream f(dir + "/" + n, std::ios::binary);
        std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        return Raster::zPng(b);
    };
    // The desk goes on drawing from this generator, so it is declared first and outlives the desk.
    Random los(3);
    TPulpit p(los);
    // All the pictures are set before the layout, since loading it already draws seals and lamps.
    p.SetTlo(plik("tlo.png"));
    p.SetPodswKn(plik("kn.png"));
    p.SetPodswSz(plik("sz.png"));
    p.SetPlomby(plik("plomby.png"));
    std::ifstream in(dir + "/uklad.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    p.WczytajUklad(splitLines(ss.str()));
    EXPECT_EQ(p.Przyciski().size(), 3u);
    EXPECT_EQ(p.LampyS().size(), 3u);
    EXPECT_EQ(p.GrupyD().size(), 1u);
    EXPECT_EQ(p.Wskazniki().size(), 1u);
    p.ZapalS(0);
    p.Krok(0, 0);
    // Writing the finished desk as PNG and reading it back must lose no pixel.
    const Raster z = Raster::zPng(p.Tlo().doPng());
    EXPECT_TRUE(z == p.Tlo());
}
