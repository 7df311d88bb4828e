#include <gtest/gtest.h>

#include "Fixtures.h"
#include "desk/Rysowanie.h"

using namespace nemb;

namespace {
Raster trzyNaTrzy() {
    Raster r(3, 3, {100, 100, 100});
    r.setPixel(0, 0, {1, 1, 1});  // A
    r.setPixel(1, 0, {2, 2, 2});  // B
    return r;
}
}  // namespace

// Every pixel of a picture made in one colour has it, grey or not, whatever
// the size (the colour is laid out in growing copies).
TEST(RysowanieWzoru, PictureInOneColour) {
    for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 5}, {7, 3}, {1000, 3}})
        for (Rgb c : {kBialy, Rgb{7, 7, 7}, Rgb{7, 8, 9}, kCzerwony}) {
            Raster r(w, h, c);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(r.pixel(x, y), c) << w << "x" << h << " at " << x << "," << y;
            r.fill({1, 2, 3});
            EXPECT_EQ(r.pixel(w - 1, h - 1), (Rgb{1, 2, 3}));
        }
    EXPECT_TRUE(Raster(0, 4, kCzerwony).empty());
}

TEST(RysowanieWzoru, EightOrientations) {
    struct Case { int o, ax, ay, bx, by; };
    for (auto c : {Case{0, 0, 0, 1, 0}, {1, 2, 0, 2, 1}, {2, 2, 2, 1, 2}, {3, 0, 2, 0, 1}, {4, 2, 0, 1, 0},
                   {5, 2, 2, 2, 1}, {6, 0, 2, 1, 2}, {7, 0, 0, 0, 1}}) {
        Raster cel(3, 3, {50, 50, 50});
        RysujWzor(0, 0, 0, 0, 3, c.o, 0, true, trzyNaTrzy(), cel);
        EXPECT_EQ(cel.pixel(c.ax, c.ay), (Rgb{1, 1, 1})) << "orientation " << c.o;
        EXPECT_EQ(cel.pixel(c.bx, c.by), (Rgb{2, 2, 2})) << "orientation " << c.o;
    }
}

TEST(RysowanieWzoru, ShadeNeverMakesWhiteAndWhiteIsTransparent) {
    Raster r(3, 1);
    r.setPixel(0, 0, {250, 250, 250});
    r.setPixel(1, 0, {10, 30, 250});
    ZmienJasnosc(r, 20);
    EXPECT_EQ(r.pixel(0, 0), (Rgb{254, 254, 254}));
    EXPECT_EQ(r.pixel(2, 0), kBialy);
    ZmienJasnosc(r, -20);
    EXPECT_EQ(r.pixel(1, 0), (Rgb{10, 30, 234}));
    ZmienJasnosc(r, -40);
    EXPECT_EQ(r.pixel(1, 0), (Rgb{0, 0, 194}));

    Raster zrodlo(2, 1);
    zrodlo.setPixel(0, 0, {7, 7, 7});
    Raster cel(2, 1, {40, 40, 40});
    RysujWzor(0, 0, 0, 0, 1, 0, 0, true, zrodlo, cel);
    RysujWzor(1, 0, 1, 0, 1, 0, 0, true, zrodlo, cel);
    EXPECT_EQ(cel.pixel(0, 0), (Rgb{7, 7, 7}));
    EXPECT_EQ(cel.pixel(1, 0), (Rgb{40, 40, 40}));
}

TEST(RysowaniePulpitu, SmallLampInEachOrientation) {
    for (int o = 0; o < 8; ++o) {
        fx::Pulpit d({"slight 4 4 3 2 " + std::to_string(o) + " 'x'"});
        const int x0 = TPulpit::PunktPola(4) - 7, y0 = x0;
        const int rogi[8][2] = {{0, 0}, {12, 0}, {12, 12}, {0, 12}, {12, 0}, {12, 12}, {0, 12}, {0, 0}};
        EXPECT_EQ(d.p.Tlo().pixel(x0 + rogi[o][0], y0 + rogi[o][1]), fx::kZnacznik) << o;
        EXPECT_EQ(d.p.Tlo().pixel(x0 + 6, y0 + 6), fx::kolorKn(4, 3)) << o;
        d.p.ZapalS(0);
        EXPECT_EQ(d.p.Tlo().pixel(x0 + 6, y0 + 6), fx::kolorKn(5, 3)) << o;
        EXPECT_EQ(d.p.Tlo().pixel(x0 + rogi[o][0], y0 + rogi[o][1]), fx::kZnacznik) << o;
        EXPECT_EQ(d.p.Tlo().pixel(x0 - 1, y0 + 6), fx::kJasne);
    }
}

TEST(RysowaniePulpitu, BigLampCellsAltAndShade) {
    fx::Pulpit d({"dlight 1 1 0 1 0 'alt'", "dlight 3 1 14 0 0 'two-state'", "dlight 5 1 13 0 0 't13'",
                  "dlight 7 1 18 0 0 'none'"});
    d.p.LosoweSz = false;
    auto srodek = [&](int mx) { return d.p.Tlo().pixel(TPulpit::PunktModulu(mx) + 18, TPulpit::PunktModulu(1) + 18); };
    EXPECT_EQ(srodek(1), fx::kolorSz(0, 0));
    d.p.ZapalD(0, 1);
    EXPECT_EQ(srodek(1), fx::kolorSz(3, 0));  // alt: state 1 shows column 3
    d.p.ZapalD(0, 2);
    EXPECT_EQ(srodek(1), fx::kolorSz(2, 0));
    d.p.ZapalD(1, 1);  // types 12 and above are not switched by ZapalD
    EXPECT_EQ(srodek(3), fx::kolorSz(0, 13));
    d.p.ZgasG(0);
    EXPECT_EQ(srodek(5), fx::kolorSz(2, 12));  // type 13 dark: (74, 444)
    EXPECT_EQ(srodek(7), fx::kJasne);

    // With shades on, a lit lamp shows its fixed shade; a dark one never does.
    fx::Pulpit s({"dlight 1 1 2 0 0 'a'"});
    const int odcien = s.p.LampyD()[0].shade;
    ASSERT_EQ(odcien, -16);
    auto px = [&]() { return s.p.Tlo().pixel(TPulpit::PunktModulu(1) + 18, TPulpit::PunktModulu(1) + 18); };
    EXPECT_EQ(px(), fx::kolorSz(0, 2));
    s.p.ZapalD(0, 1);
    const Rgb k = fx::kolorSz(1, 2);
    EXPECT_EQ(px(), (Rgb{static_cast<std::uint8_t>(k.r - 16), static_cast<std::uint8_t>(k.g - 16),
                         static_cast<std::uint8_t>(k.b - 16)}));
}

TEST(RysowaniePulpitu, VisibleStateWithBurntBulbs) {
    struct CaseS { int s; int mask; bool two; int widok; };
    for (auto c : {CaseS{3, 0, false, 3}, {3, 4, false, 2}, {4, 1, false, 4}, {3, 1, true, 3}, {3, 2, true, 0},
                   {1, 1, true, 0}, {11, 0x20, true, 0}, {11, 0x10, true, 11}, {0, 0xFF, true, 0}}) {
        EXPECT_EQ(TPulpit::WidokSLight(c.s, static_cast<std::uint8_t>(c.mask), c.two), c.widok)
            << c.s << " " << c.mask << " " << c.two;
    }
    struct CaseD { int s; int mask; int widok; };
    for (auto c : {CaseD{0, 0, 0}, {2, 0, 2}, {2, 2, 0}, {2, 4, 2}, {4, 8, 0}, {3, 2, 3}}) {
        EXPECT_EQ(TPulpit::WidokDLight(c.s, static_cast<std::uint8_t>(c.mask)), c.widok) << c.s << " " << c.mask;
    }
    std::uint8_t m = 0;
    EXPECT_TRUE(TPulpit::UszkodzZarowke(m, 3));
    EXPECT_EQ(m, 4);
    EXPECT_FALSE(TPulpit::UszkodzZarowke(m, 3));
    EXPECT_FALSE(TPulpit::UszkodzZarowke(m, 0));
    EXPECT_FALSE(TPulpit::UszkodzZarowke(m, 9));
    EXPECT_EQ(m, 4);
}

namespace {
// The digit-sheet pixel that drum j (0 = leftmost) of a counter strip shows
// in its second column and top row.
Rgb zrodloBebna(const Raster& tlo, int x, int y, int j, int skok = 4) { return tlo.pixel(x + j * skok + 1, y); }
Rgb cyfra(int d, bool obrot, int wiersz = 0) { return fx::kolorCyfry(144 + 4 * d + 1, (obrot ? 107 : 110) + wiersz); }
}  // namespace

TEST(RysowaniePulpitu, CounterDrumsTurnHalfWay) {
    fx::Pulpit d({"counter 1 1 0 1999 'a'", "counter 3 1 0 1998 'b'", "counter 5 1 2 1999 'c'"});
    const int x = TPulpit::PunktModulu(1) + 8, y = TPulpit::PunktModulu(1) + 13;
    const int bx = TPulpit::PunktModulu(3) + 8;
    const Raster* t = &d.p.Tlo();
    const int wartosc[5] = {0, 1, 9, 9, 9};
    for (int j = 0; j < 5; ++j) EXPECT_EQ(zrodloBebna(*t, x, y, j), cyfra(wartosc[j], false)) << j;

    d.p.LicznikStart(0);
    d.p.LicznikStart(1);
    t = &d.p.Tlo();
    EXPECT_EQ(zrodloBebna(*t, x, y, 0), cyfra(0, false));
    for (int j = 1; j < 5; ++j) EXPECT_EQ(zrodloBebna(*t, x, y, j), cyfra(wartosc[j], true)) << j;
    // 1998: only the units drum turns.
    EXPECT_EQ(zrodloBebna(*t, bx, y, 3), cyfra(9, false));
    EXPECT_EQ(zrodloBebna(*t, bx, y, 4), cyfra(8, true));

    d.p.LicznikKrok(0);
    EXPECT_EQ(d.p.Liczniki()[0].value, 2000);
    EXPECT_FALSE(d.p.Liczniki()[0].rolling);
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), x, y, 1), cyfra(2, false));
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), x, y, 4), cyfra(0, false));

    // Style 2 shows the following digits above and the preceding ones below.
    const int cx = TPulpit::PunktModulu(5) + 8, cy = TPulpit::PunktModulu(1);
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), cx, cy + 11, 1), cyfra(2, false, 2));
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), cx, cy + 11, 4), cyfra(0, false, 2));
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), cx, cy + 16, 4), cyfra(9, false, 1));
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), cx, cy + 21, 4), cyfra(8, false, 0));
    EXPECT_EQ(zrodloBebna(d.p.Tlo(), cx, cy + 21, 0), cyfra(9, false, 0));
}

TEST(RysowanieLinii, AntiAliasedLines) {
    Raster r(20, 20, kBialy);
    LiniaAA(kCzarny, r, 5, 5, 5, 5, 3);
    EXPECT_TRUE(r == Raster(20, 20, kBialy));

    LiniaAA(kCzarny, r, 2, 5, 12, 5, 1);
    EXPECT_EQ(r.pixel(7, 5), kCzarny);
    EXPECT_EQ(r.pixel(7, 7), kBialy);
    EXPECT_EQ(r.pixel(15, 5), kBialy);
    LiniaAA(kCzarny, r, 2, 12, 12, 12, 3);
    EXPECT_EQ(r.pixel(7, 11), kCzarny);
    EXPECT_EQ(r.pixel(7, 13), kCzarny);
    EXPECT_EQ(r.pixel(7, 14), kBialy);

    // Far outside the picture: clipped, no crash.
    Raster m(10, 10, kBialy);
    LiniaAA(kCzarny, m, -1e7f, -1e7f, 1e7f, 1e7f, 1);
    EXPECT_EQ(m.pixel(4, 4), kCzarny);
    LiniaAA(kCzarny, m, -50, -50, -40, -60, 1);

    Raster w(10, 10, kBialy);
    const float xs[] = {2, 7, 7, 2}, ys[] = {2, 2, 7, 7};
    RysujWskazowke(xs, ys, w, {9, 9, 9});
    EXPECT_EQ(w.pixel(4, 4), (Rgb{9, 9, 9}));
    EXPECT_EQ(w.pixel(0, 0), kBialy);
}

TEST(RysowanieLinii, SealBlendFormula) {
    EXPECT_EQ(MieszajPlombe(100, 200, 0), 100);
    EXPECT_EQ(MieszajPlombe(100, 200, 255), 200);
    EXPECT_EQ(MieszajPlombe(0, 255, 128), 128);
    EXPECT_EQ(MieszajPlombe(10, 20, 51), 12);
}

TEST(RysowaniePulpitu, PlatesComposeOverTheDeskWithStrings) {
    fx::Pulpit d({"button 3 3 0 5 0 0 'a'", "button -52 -48 0 5 0 0 'b'", "button 12 12 0 5 0 0 'far'"});
    Raster dodatki(40, 20, kCzerwony);
    fx::prostokat(dodatki, 0, 0, 5, 10, kNiebieski);
    d.p.SetDodatki(dodatki);
    const Raster tlo = d.p.Tlo();

    d.p.DodajTabliczke(37, 67, 20, 10, 0, 0, 0, 0);
    Raster o = d.p.Obraz();
    EXPECT_TRUE(d.p.Tlo() == tlo);
    EXPECT_EQ(o.pixel(37, 67), tlo.pixel(37, 67));  // blue leaves the desk
    EXPECT_EQ(o.pixel(45, 70), kCzerwony);
    EXPECT_EQ(o.pixel(48, 45), tlo.pixel(48, 45));  // dx = 0: no strings

    d.p.UsunTabliczke(0);
    d.p.DodajTabliczke(37, 67, 20, 10, 0, 0, 2, 1);
    o = d.p.Obraz();
    // Both buttons qualify; the later one (pixel 52, 48) carries the strings.
    EXPECT_LT(o.pixel(48, 45).g, tlo.pixel(48, 45).g);
    EXPECT_EQ(o.pixel(44, 45), tlo.pixel(44, 45));
    EXPECT_EQ(d.p.TabliczkaW(37, 67), 0);
    EXPECT_EQ(d.p.TabliczkaW(57, 77), 0);
    EXPECT_EQ(d.p.TabliczkaW(58, 77), -1);
    EXPECT_EQ(d.p.RodzajTabliczkiW(40, 70), 2);
    d.p.DodajTabliczke(100, 100, 11, 11, 0, 0, 0, 0);
    EXPECT_EQ(d.p.RodzajTabliczkiW(105, 105), 1);
    EXPECT_EQ(d.p.RodzajTabliczkiW(5, 5), 0);
    d.p.UsunTabliczke(7);
    EXPECT_EQ(d.p.Tabliczki().size(), 2u);
}

TEST(RysowaniePulpitu, OnlyChangedAreasAreReported) {
    fx::Pulpit d({"slight 1 1 3 2 0 'x'", "slight 30 20 3 2 0 'y'"});
    EXPECT_FALSE(d.p.ZmianyDoPokazania().empty());
    EXPECT_TRUE(d.p.ZmianyDoPokazania().empty());
    d.p.ZapalS(1);
    auto z = d.p.ZmianyDoPokazania();
    ASSERT_EQ(z.size(), 1u);
    const int px = TPulpit::PunktPola(30) - 7, py = TPulpit::PunktPola(20) - 7;
    EXPECT_EQ(z[0], (TProstokat{px, py, 13, 13}));
}

TEST(RysowaniePulpitu, FloodFilledSurroundStaysAcrossLoads) {
    Raster r(7, 5, {0, 255, 128});
    fx::prostokat(r, 2, 1, 3, 3, {9, 9, 9});   // a frame
    fx::prostokat(r, 3, 2, 1, 1, {0, 255, 128});  // with a hole of the same colour inside
    fx::Pulpit d;
    d.p.SetTlo(r);
    d.p.ZmienTlo([](Raster& t) { WypelnijObszar(t, 0, 0, {0, 255, 128}, {1, 2, 3}); });
    EXPECT_EQ(d.p.Tlo().pixel(6, 4), (Rgb{1, 2, 3}));
    EXPECT_EQ(d.p.Tlo().pixel(3, 2), (Rgb{0, 255, 128}));  // not connected: left alone
    EXPECT_EQ(d.p.Tlo().pixel(2, 1), (Rgb{9, 9, 9}));
    d.p.WczytajUklad({"lever 0 0 1 1 ''"});
    EXPECT_EQ(d.p.Tlo().pixel(0, 4), (Rgb{1, 2, 3}));
    Raster s = d.p.Tlo();
    WypelnijObszar(s, 2, 1, {0, 255, 128}, {5, 5, 5});  // the seed is not of that colour
    EXPECT_TRUE(s == d.p.Tlo());
}

TEST(RysowaniePulpitu, EveryLoadStartsFromTheLastPictureSet) {
    const std::vector<std::string> lampa = {"slight 4 4 3 2 0 'x'"};
    const int x = TPulpit::PunktPola(4) - 1, y = TPulpit::PunktPola(4) - 1;
    // The picture given as pixels, or by a source that makes it anew (then
    // no clean copy is kept): the same pictures at every step.
    for (const bool zeZrodla : {false, true}) {
        SCOPED_TRACE(zeZrodla ? "from a source" : "as pixels");
        int wywolania = 0;
        auto ustaw = [&](TPulpit& p, Rgb kolor) {
            if (!zeZrodla) return p.SetTlo(Raster(400, 300, kolor));
            p.SetTloZeZrodla([&wywolania, kolor] {
                ++wywolania;
                return Raster(400, 300, kolor);
            });
        };
        // A picture set before any layout, changed before and after the
        // first load, then drawn over by two loads and a lit lamp: each load
        // starts from the changed picture.
        fx::Pulpit d;
        ustaw(d.p, {10, 20, 30});
        d.p.ZmienTlo([](Raster& t) { t.setPixel(0, 0, {1, 2, 3}); });
        d.p.WczytajUklad(lampa);
        d.p.ZmienTlo([](Raster& t) { t.setPixel(1, 0, {4, 5, 6}); });
        d.p.ZapalS(0);
        EXPECT_NE(d.p.Tlo().pixel(x, y), (Rgb{10, 20, 30}));
        EXPECT_EQ(d.p.Tlo().pixel(1, 0), (Rgb{4, 5, 6}));
        EXPECT_EQ(wywolania, zeZrodla ? 1 : 0) << "the first load needs no second picture";
        d.p.WczytajUklad({"slight 30 20 3 2 0 'y'"});
        EXPECT_EQ(d.p.Tlo().pixel(x, y), (Rgb{10, 20, 30}));
        EXPECT_EQ(d.p.Tlo().pixel(0, 0), (Rgb{1, 2, 3}));
        EXPECT_EQ(d.p.Tlo().pixel(1, 0), (Rgb{4, 5, 6}));
        // A picture set over a loaded layout with a lit lamp: the next load
        // starts from the new picture, not from what the lamp drew, nor with
        // the changes made to the old one.
        d.p.WczytajUklad(lampa);
        d.p.ZapalS(0);
        ustaw(d.p, {40, 50, 60});
        d.p.ZgasS(0);
        EXPECT_NE(d.p.Tlo().pixel(x, y), (Rgb{40, 50, 60}));
        d.p.WczytajUklad({});
        EXPECT_TRUE(d.p.Tlo() == Raster(400, 300, {40, 50, 60}));
    }
}

TEST(RysowaniePulpitu, SealsStayOverLampsAndBreakingOneShowsTheLamp) {
    // Seals that let half of the desk through on their left 12 columns.
    Raster plomby = fx::arkuszPlomb();
    for (int p = 0; p < 5; ++p) fx::prostokat(plomby, 125 + 25 * p, 0, 12, 31, {128, 128, 128});
    fx::Pulpit d;
    d.p.SetPlomby(plomby);
    // A sealed button at (58, 58) and a small lamp at (58, 68), half under its
    // seal; another lamp just beside the seal.
    d.p.WczytajUklad({"button 4 4 5 5 0 0 'sealed'", "slight 4 5 3 2 0 'lamp'", "slight -77 -58 3 2 0 'near'"});
    d.p.Krok(0, 0);
    const int p = d.p.Przyciski()[0].sealPicture;
    auto przez = [&](Rgb pod) {
        const Rgb s = fx::kolorPlomby(p);
        return Rgb{static_cast<std::uint8_t>(MieszajPlombe(s.r, pod.r, 128)),
                   static_cast<std::uint8_t>(MieszajPlombe(s.g, pod.g, 128)),
                   static_cast<std::uint8_t>(MieszajPlombe(s.b, pod.b, 128))};
    };
    const Rgb ciemna = fx::kolorKn(4, 3), jasna = fx::kolorKn(5, 3);
    EXPECT_EQ(d.p.Tlo().pixel(53, 66), przez(ciemna));
    EXPECT_EQ(d.p.Tlo().pixel(47, 55), przez(fx::kJasne));

    // The lamp comes on under the seal; the seal is put back over it, and
    // where it lies intact it is not blended a second time.
    d.p.ZapalS(1);
    EXPECT_EQ(d.p.Tlo().pixel(47, 55), przez(fx::kJasne));
    d.p.ZapalS(0);
    EXPECT_EQ(d.p.Tlo().pixel(53, 66), przez(jasna));
    EXPECT_EQ(d.p.Tlo().pixel(60, 66), jasna);
    EXPECT_EQ(d.p.Tlo().pixel(47, 55), przez(fx::kJasne));

    // Breaking the seal wipes it and shows the lit lamp whole.
    d.p.MouseDown(TMouseButton::mbRight, 58, 58, {true, false, false});
    EXPECT_EQ(d.p.Tlo().pixel(53, 66), jasna);
    EXPECT_EQ(d.p.Tlo().pixel(47, 55), fx::kJasne);
}
