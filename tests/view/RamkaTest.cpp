// The frame's routines: transform, culling, segments, curves, dashes, lamps.
#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

using Ramka = TerenFixture;

TEST_F(Ramka, TransformRoundsHalvesToEvenAndTurnsYDown) {
    TRysowanieTerenu r = Rys(1.0f);
    EXPECT_EQ(r.EkranX(0.5f), 400);   // 400.5 -> 400
    EXPECT_EQ(r.EkranX(1.5f), 402);   // 401.5 -> 402
    EXPECT_EQ(r.EkranY(10.0f), 233);  // y up, screen y down
    // A point 2 m to the right of a northward heading lies 2 m east.
    EXPECT_EQ(r.EkranXObr(2, 0, 0, 0, 3.14159265f / 2), 402);
    EXPECT_EQ(r.EkranYObr(2, 0, 0, 0, 3.14159265f / 2), 243);
}

TEST_F(Ramka, CullingRadiusAndVisibleBox) {
    // 800 x 486 at s = 0.5: R(1500) is 1600 m, R(20) the same.
    TRysowanieTerenu r = Rys(0.5f);
    EXPECT_TRUE(r.WZasiegu(1599.0f, 0, 1500));
    EXPECT_FALSE(r.WZasiegu(1600.0f, 0, 1500));
    // At s = 100 the fixed radius wins over 8 m.
    TRysowanieTerenu d = Rys(100.0f);
    EXPECT_TRUE(d.WZasiegu(19.9f, 0, 20));
    EXPECT_FALSE(d.WZasiegu(20.0f, 0, 20));
    // The visible box at s = 1 is +-400 by +-243; touching with the margin counts.
    TRamka b{405, 0, 500, 1};
    EXPECT_TRUE(Rys(1.0f).WWidoku(b, 5));
    b.xmin = 405.1f;
    EXPECT_FALSE(Rys(1.0f).WWidoku(b, 5));
}

TEST_F(Ramka, CurvePiecesFollowScaleAndChord) {
    EXPECT_EQ(LiczbaOdcinkow(5, 100, 0.04f), 9);
    EXPECT_EQ(LiczbaOdcinkow(100, 100, 0.04f), 40);
    EXPECT_EQ(LiczbaOdcinkow(400, 100, 0.04f), 40);
    EXPECT_EQ(LiczbaOdcinkow(5, 0, 0.04f), 0);
    // A track whose points coincide draws nothing.
    DodajTor({1, 1}, {1, 1});
    Rys(5).RysujTor(0);
    EXPECT_TRUE(Linie().empty());
}

TEST_F(Ramka, ScreenSegmentsAreClippedToTheBitmap) {
    struct Przypadek {
        std::int64_t x1, y1, x2, y2;
        bool rysowany;
        TPiksel a, b;
    };
    const Przypadek przypadki[] = {
        {-10, 5, -1, 50, false, {}, {}},            // wholly left
        {-100, 100, 100, 200, true, {0, 150}, {100, 200}},  // cut at X = 0
        {900, 10, 700, 10, true, {800, 10}, {700, 10}},     // cut at X = W
        {10, -20, 10, 20, true, {10, 0}, {10, 20}},         // cut at Y = 0
        {-5, -5, 0, 0, false, {}, {}},              // clips to one point
    };
    for (const Przypadek& c : przypadki) {
        p.wywolania.clear();
        Rys(1).RysujOdcinekEkranu(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(Linie().size(), c.rysowany ? 1u : 0u) << c.x1 << "," << c.y1;
        if (c.rysowany) { EXPECT_EQ(Konce(Linie()[0]), std::make_pair(c.a, c.b)); }
    }
    // A piece with an end 5000/s m or further from the centre is lost whole.
    p.wywolania.clear();
    Rys(10).RysujOdcinek(0, 0, 500, 0);
    Rys(10).RysujOdcinek(0, 0, 499, 0);
    EXPECT_EQ(Linie().size(), 1u);
}

TEST_F(Ramka, DashesFollowTheirPhase) {
    // s = 10 about (0, 0): x metres is X = 400 + 10 x, y = 0 is Y = 243.
    Rys(10).RysujLinie(0, 0, 3, 0, 1, 3, 0);
    ASSERT_EQ(Linie().size(), 2u);
    EXPECT_EQ(Konce(Linie()[0]), std::make_pair(TPiksel{400, 243}, TPiksel{410, 243}));
    EXPECT_EQ(Konce(Linie()[1]), std::make_pair(TPiksel{420, 243}, TPiksel{430, 243}));
    p.wywolania.clear();
    Rys(10).RysujLinie(0, 0, 3, 0, 1, 3, 0.5f);  // begins with a gap
    ASSERT_EQ(Linie().size(), 1u);
    EXPECT_EQ(Konce(Linie()[0]), std::make_pair(TPiksel{410, 243}, TPiksel{420, 243}));
}

TEST_F(Ramka, DashedPolylineCarriesThePatternAcrossCorners) {
    TPolyline l;
    l.Punkty = {{0, 0}, {3, 0}, {6, 0}};
    l.Wartosc3 = 1;  // dash length
    srk.Lamane.push_back(l);
    Rys(10).RysujLamana(0);
    const auto linie = Linie();
    ASSERT_EQ(linie.size(), 3u);
    EXPECT_EQ(Konce(linie[2]), std::make_pair(TPiksel{440, 243}, TPiksel{450, 243}));
}

TEST_F(Ramka, PolylineWithoutAPositiveDashIsSolid) {
    for (float d : {0.0f, -1.0f}) {
        p.wywolania.clear();
        srk.Lamane.clear();
        TPolyline l;
        l.Punkty = {{0, 0}, {3, 0}, {6, 0}};
        l.Wartosc3 = d;
        srk.Lamane.push_back(l);
        Rys(10).RysujLamana(0);
        ASSERT_EQ(p.wywolania.size(), 1u) << d;
        EXPECT_EQ(p.wywolania[0].rodzaj, TRodzajWywolania::Lamana);
        EXPECT_EQ(p.wywolania[0].punkty.size(), 3u);
    }
}

TEST(KolorKomory, BlinkingAndFixedColours) {
    auto ms = [](int m) { return m / 86400000.0 + 2.0; };  // Wednesday, m ms after midnight
    struct Przypadek {
        int kod, faza, m, ciemna;
        TKolor kolor;
    };
    const Przypadek przypadki[] = {
        {2, 0, 1, 0, KolorCzerwony},   {2, 0, 499, 0, KolorCzerwony}, {2, 0, 0, 0, KolorZgaszony},
        {2, 0, 500, 0, KolorZgaszony}, {4, 600, 601, 0, 0x80FF00},    {4, 600, 99, 0, 0x80FF00},
        {4, 600, 100, 0, KolorZgaszony}, {4, 600, 600, 0, KolorZgaszony}, {1, 0, 0, 1, KolorZgaszony},
        {15, 0, 0, 0, KolorZgaszony},  {14, 0, 0, 0, KolorBialy},     {5, 0, 0, 0, 0x00A0FF},
        {7, 0, 0, 0, 0xFF8000},        {12, 0, 0, 0, 12},
    };
    for (const Przypadek& c : przypadki)
        EXPECT_EQ(KolorKomory(c.kod, c.faza, 0, c.ciemna, ms(c.m)), c.kolor) << c.kod << " m=" << c.m;
    // The white blink follows its own phase.
    EXPECT_EQ(KolorKomory(9, 0, 600, 0, ms(700)), KolorBialy);
    EXPECT_EQ(KolorKomory(9, 600, 0, 0, ms(700)), KolorZgaszony);
    // Road signals at 60 a minute: red for the first half of every second.
    EXPECT_EQ(KolorSD(0, 60, ms(61499)), KolorCzerwony);
    EXPECT_EQ(KolorSD(0, 60, ms(61500)), KolorZgaszony);
}

TEST_F(Ramka, LampChamberBoxes) {
    Rys(1).RysujKomore(100, 50, 2.5f, 0, 0x80FF00);
    ASSERT_EQ(p.wywolania.size(), 1u);
    EXPECT_EQ(p.wywolania[0].punkty, (std::vector<TPiksel>{{98, 48}, {103, 53}}));
    EXPECT_EQ(p.wywolania[0].pedzel.kolor, 0x80FF00);
    // A symbol: a grey disc, a white bar, an outline.
    p.wywolania.clear();
    Rys(1).RysujKomore(100, 50, 6, 0, 11);
    const auto w = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].punkty.size(), 24u);
    EXPECT_EQ(w[1].punkty.size(), 8u);
    EXPECT_FALSE(w[0].pioro.widoczne);
    EXPECT_FALSE(w[2].pedzel.widoczny);
}

TEST_F(Ramka, LayersAndDebugMode) {
    DodajTor({-10, 0}, {10, 0}, -1);
    DodajTor({-10, 5}, {10, 5}, 0);
    DodajTor({-10, 9}, {10, 9}, 3);  // above the highest layer
    Rys(5).RysujTeren();
    // Only the layer-0 track, in its pieces.
    for (const TWywolanie& l : Linie()) EXPECT_EQ(l.punkty[0].y, 218);
    EXPECT_FALSE(Linie().empty());
    p.wywolania.clear();
    srk.Debugmode = true;
    Rys(5).RysujTeren();
    // The hidden track first, in its own earlier pass.
    const auto linie = Linie();
    ASSERT_FALSE(linie.empty());
    EXPECT_EQ(linie.front().punkty[0].y, 243);
    for (const TWywolanie& l : linie) EXPECT_NE(l.punkty[0].y, 198);
}

}  // namespace
}  // namespace nemb::testing_view
