// Shapes, texts, tracks and switches.
#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

using KsztaltyTory = TerenFixture;

TEST_F(KsztaltyTory, PolygonOutlineWidths) {
    struct Przypadek {
        float szerokosc, s;
        bool widoczne;
        int piksele;
    };
    const Przypadek przypadki[] = {{-1, 5, false, 1}, {0, 5, true, 1}, {0.5f, 5, true, 2}, {0.5f, 7, true, 4}};
    for (const Przypadek& c : przypadki) {
        p.wywolania.clear();
        srk.Wielokaty.clear();
        TPolygon w;
        w.Punkty = {{0, 0}, {1, 0}, {1, 1}};
        w.Szerokosc = c.szerokosc;
        w.Kolor2 = 0x123456;
        srk.Wielokaty.push_back(w);
        Rys(c.s).RysujWielokat(0);
        ASSERT_EQ(p.wywolania.size(), 1u);
        EXPECT_EQ(p.wywolania[0].pioro.widoczne, c.widoczne) << c.szerokosc << " at " << c.s;
        EXPECT_EQ(p.wywolania[0].pioro.szerokosc, c.piksele) << c.szerokosc << " at " << c.s;
        EXPECT_EQ(p.wywolania[0].pedzel.kolor, 0x123456);
        // The pen is left solid and one pixel wide.
        EXPECT_TRUE(p.pioro.widoczne);
        EXPECT_EQ(p.pioro.szerokosc, 1);
    }
}

TEST_F(KsztaltyTory, CircleBoxRunsDownTheScreen) {
    TCircle o;
    o.X = 0, o.Y = 10, o.R = 5;
    srk.Okregi.push_back(o);
    TRysowanieTerenu r = Rys(5);
    r.RysujOkrag(0);
    const std::vector<TWywolanie> e = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(e.size(), 1u);
    // Top left, then bottom right: a canvas refuses a box given upside down.
    EXPECT_EQ(Konce(e[0]), std::make_pair(TPiksel{static_cast<int>(r.EkranX(-5)), static_cast<int>(r.EkranY(15))},
                                          TPiksel{static_cast<int>(r.EkranX(5)), static_cast<int>(r.EkranY(5))}));
    EXPECT_LT(e[0].punkty[0].y, e[0].punkty[1].y);
}

TEST_F(KsztaltyTory, ScaleThresholdsOfTextsAndThinLines) {
    for (float rozmiar : {10.0f, 8.0f, 23.0f}) {
        TText t;
        t.Tekst = "r" + std::to_string(static_cast<int>(rozmiar));
        t.Rozmiar = rozmiar;
        srk.Teksty.push_back(t);
    }
    TPolyline l;
    l.Punkty = {{0, 0}, {3, 0}};
    l.Wartosc1 = -1;  // hidden at small scales
    l.Ramka = {0, 0, 3, 0};
    srk.Lamane.push_back(l);
    struct Przypadek {
        float s;
        std::vector<std::string> teksty;
        bool lamana;
    };
    const Przypadek przypadki[] = {{0.5f, {"r23"}, false}, {2.9f, {"r23"}, false}, {3, {"r23"}, true},
                                   {5, {"r10", "r23"}, true}, {7.25f, {"r10", "r8", "r23"}, true}};
    for (const Przypadek& c : przypadki) {
        p.wywolania.clear();
        Rys(c.s).RysujTeren();
        EXPECT_EQ(p.Teksty(), c.teksty) << c.s;
        EXPECT_EQ(p.Tylko(TRodzajWywolania::Lamana).size(), c.lamana ? 1u : 0u) << c.s;
    }
    // A text 1.5 W/s m or more from the centre is not drawn.
    p.wywolania.clear();
    Rys(1, 1200).RysujTeren();  // the texts stand at x = 0, 1.5 W/s m away
    EXPECT_TRUE(p.Teksty().empty());
}

TEST_F(KsztaltyTory, DashedCurveNeedsAPixelPerPeriod) {
    TBezierLine b;
    b.P0 = {0, 0}, b.P1 = {1, 0}, b.P2 = {2, 0}, b.P3 = {3, 0};
    b.Dlugosc = 3;
    b.Wartosc3 = 0.1f;  // dash length
    srk.Krzywe.push_back(b);
    Rys(4.99f).RysujKrzywaRysunku(0);
    EXPECT_EQ(Linie().size(), 1u);  // solid, in one piece
    p.wywolania.clear();
    Rys(5).RysujKrzywaRysunku(0);
    // 15 dashes of half a pixel; those whose ends round to one pixel draw nothing.
    EXPECT_GT(Linie().size(), 5u);
    EXPECT_LE(Linie().size(), 15u);
}

TEST_F(KsztaltyTory, TrackColoursAndDebugLabel) {
    DodajTor({-10, 0}, {10, 0});
    srk.Tory[0].Siec = false;
    Rys(5).RysujTor(0);
    EXPECT_EQ(Linie().at(0).pioro.kolor, KolorBezSieci);
    EXPECT_TRUE(p.Teksty().empty());

    srk.Debugmode = true;
    p.wywolania.clear();
    Rys(5).RysujTor(0);
    EXPECT_EQ(Linie().at(0).pioro.kolor, KolorZgaszony);
    // No circuit: no axle count to show.
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0] [OT -1 -] "});
    // Squares at the control points: 5 by 5 at the ends, 3 by 3 inside.
    const auto r = p.Tylko(TRodzajWywolania::Ramka);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].punkty, (std::vector<TPiksel>{{348, 241}, {353, 246}}));
    EXPECT_EQ(r[2].punkty[1].x - r[2].punkty[0].x, 3);

    srk.Obwody.resize(1);
    srk.Obwody[0].LicznikOsi = 4;
    srk.Tory[0].Obwod = 0;
    srk.Tory[0].Wyposazenie = WyposazenieHamulec;
    srk.Hamulce.push_back({0, 0.25f});
    srk.Hamulce.push_back({0, 1.5f});  // the last record names the value
    p.wywolania.clear();
    Rys(5).RysujTor(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0] [OT 0 4]  [hamulec 1] f=1,5"});
    EXPECT_EQ(Linie().back().pioro.kolor, KolorCzerwony);  // occupied
    // The brake's two lines come first, 0.5 m either side, black.
    EXPECT_EQ(Konce(Linie()[0]), std::make_pair(TPiksel{350, 240}, TPiksel{450, 240}));
    EXPECT_EQ(Linie()[0].pioro.kolor, KolorCzarny);
}

TEST_F(KsztaltyTory, TraverserPitComesFromItsRecord) {
    DodajTor({0, 0}, {10, 0}).Wyposazenie = WyposazeniePrzesuwnica;
    // No record names the track: only the track's own line.
    Rys(10).RysujTor(0);
    const std::size_t samTor = Linie().size();
    EXPECT_EQ(Linie().front().pioro.kolor, KolorCzarny);
    TTraverser r;
    r.Tor = 0;
    r.Wartosc1 = -5, r.Wartosc2 = 10, r.Przesuniecie = 0;
    srk.Przesuwnice.push_back(r);
    p.wywolania.clear();
    Rys(10).RysujTor(0);
    const auto linie = Linie();
    ASSERT_EQ(linie.size(), samTor + 4);
    // The pit across the track at its start, from 7.5 m left to 12.5 m right.
    EXPECT_EQ(Konce(linie[0]), std::make_pair(TPiksel{400, 168}, TPiksel{400, 368}));
}

class Zwrotnica : public TerenFixture {
protected:
    void SetUp() override {
        TSwitch z;
        z.Nazwa = "7";
        z.P0 = {0, 0}, z.P1 = {10, 0}, z.P2 = {20, 0}, z.P3 = {30, 0};
        z.P2b = {20, 1}, z.P3b = {30, 3};
        z.Siec = true;
        srk.Zwrotnice.push_back(z);
    }
    TSwitch& zw() { return srk.Zwrotnice[0]; }
};

TEST_F(Zwrotnica, BladesMoveBothBranchesAndNameTheirState) {
    zw().Polozenie = 0.5f;
    Rys(100).RysujZwrotnice(0);
    // The first piece of each branch, the straight one first: 0.067 m at
    // 100 px a metre puts it 7 px right (south), the diverging one 7 px left.
    std::vector<TPiksel> poczatki;
    for (const TWywolanie& l : Linie())
        if (l.punkty[0].x == 400) poczatki.push_back(l.punkty[0]);
    EXPECT_EQ(poczatki, (std::vector<TPiksel>{{400, 250}, {400, 236}}));
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"7 (...)"});

    for (auto [b, tekst] : {std::pair{0.0f, "7 (+)"}, std::pair{1.0f, "7 (-)"}}) {
        zw().Polozenie = b;
        p.wywolania.clear();
        Rys(5).RysujZwrotnice(0);
        EXPECT_EQ(p.Teksty(), std::vector<std::string>{tekst});
    }
    p.wywolania.clear();
    Rys(4.99f).RysujZwrotnice(0);
    EXPECT_TRUE(p.Teksty().empty());
    srk.Debugmode = true;
    Rys(4.99f).RysujZwrotnice(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0] [OT -1] 7 (-)"});
}

TEST_F(Zwrotnica, BothBranchesTakeTheirPiecesFromTheStraightChord) {
    // A diverging branch much longer than the straight one: at s = 5 the
    // chord P0-P3 of 30 m gives 3 pieces, its own of 49 m would give 5.
    zw().P2b = {30, 10}, zw().P3b = {45, 20};
    TRysowanieTerenu r = Rys(5);
    r.RysujZwrotnice(0);
    const std::vector<TWywolanie> linie = Linie();
    ASSERT_EQ(linie.size(), 6u);
    const TPiksel konec{static_cast<int>(r.EkranX(45)), static_cast<int>(r.EkranY(20))};
    EXPECT_EQ(linie[5].punkty[1], konec) << "the diverging branch ends at its own end point";
    EXPECT_EQ(linie[2].punkty[1], (TPiksel{static_cast<int>(r.EkranX(30)), static_cast<int>(r.EkranY(0))}));
}

TEST_F(Zwrotnica, ClampBarLiesAcrossTheSwitch) {
    zw().Spona = 1;
    zw().WPrawo = true;
    zw().Polozenie = 0;
    Rys(100).RysujZwrotnice(0);
    std::vector<TWywolanie> czerwone;
    for (const TWywolanie& l : Linie())
        if (l.pioro.kolor == KolorCzerwony) czerwone.push_back(l);
    ASSERT_EQ(czerwone.size(), 1u);
    // 1 m from the tip, from 0.4 m right (south) to 0.2 m left.
    EXPECT_EQ(Konce(czerwone[0]), std::make_pair(TPiksel{500, 283}, TPiksel{500, 223}));
    EXPECT_EQ(p.pioro.kolor, KolorCzarny);
}

TEST_F(KsztaltyTory, HiddenSensorShowsOnlyInDebugMode) {
    DodajTor({-10, 0}, {10, 0});
    TSensor c;
    c.Tor = 0;
    c.T = 0.5f;
    srk.Czujniki.push_back(c);
    Rys(10).RysujCzujnik(0);
    EXPECT_TRUE(p.wywolania.empty());
    srk.Debugmode = true;
    Rys(10).RysujCzujnik(0);
    EXPECT_EQ(Linie().size(), 3u);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0]"});
    // The triangle stands on the sensor's right: its far corner 1 m south.
    EXPECT_EQ(Linie()[0].punkty[1], (TPiksel{400, 253}));
}

}  // namespace
}  // namespace nemb::testing_view
