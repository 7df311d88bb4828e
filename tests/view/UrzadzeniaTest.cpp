// Derailers, signs, road signals and barriers: glyph geometry at s = 5 with
// the element at the centre, heading east (screen x = 400 + 5x, y = 243 - 5y).
#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

class Urzadzenia : public TerenFixture {
protected:
    void SetUp() override { DodajTor({-50, 0}, {50, 0}); }

    TDerailer& Wykolejnica(std::uint8_t typ, float t = 0.5f, float polozenie = 1.0f, std::int16_t partner = -1) {
        TDerailer w;
        w.Nazwa = "W1";
        w.T = t;
        w.Strona = typ;
        w.Polozenie = polozenie;
        w.Partner = partner;
        srk.Wykolejnice.push_back(w);
        return srk.Wykolejnice.back();
    }
    TSign& Wskaznik(std::uint8_t typ, float przesuniecie) {
        TSign z;
        z.T = 0.5f;
        z.Typ = typ;
        z.Przesuniecie = przesuniecie;
        srk.Wskazniki.push_back(z);
        return srk.Wskazniki.back();
    }
    void Ms(int ms) { srk.UstawCzas(ms / 86400000.0); }

    // The box of every corner of the recorded calls of one kind.
    static std::pair<TPiksel, TPiksel> Obrys(const std::vector<TWywolanie>& w) {
        TPiksel a{1 << 20, 1 << 20}, b{-(1 << 20), -(1 << 20)};
        for (const auto& x : w)
            for (const TPiksel& q : x.punkty) a = {std::min(a.x, q.x), std::min(a.y, q.y)}, b = {std::max(b.x, q.x), std::max(b.y, q.y)};
        return {a, b};
    }
};

TEST_F(Urzadzenia, DerailerBlockLiesBesideTheTrackOnlyAtPositionOne) {
    TDerailer& w = Wykolejnica(0);
    Rys(5).RysujWykolejnice(0);
    auto bloki = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(bloki.size(), 1u);
    EXPECT_EQ(bloki[0].pedzel.kolor, KolorCzarny);
    // 0.8 m to the right (south), the long side along the track.
    EXPECT_EQ(Obrys(bloki), (std::pair{TPiksel{390, 245}, TPiksel{410, 249}}));
    // One arrow, its head 45 degrees to the right of the heading.
    ASSERT_EQ(Linie().size(), 3u);
    EXPECT_EQ(Konce(Linie()[0]), (std::pair{TPiksel{411, 258}, TPiksel{389, 236}}));
    for (float pol : {0.999f, 0.0f}) {
        p.wywolania.clear();
        w.Polozenie = pol;
        Rys(5).RysujWykolejnice(0);
        EXPECT_EQ(Obrys(p.Tylko(TRodzajWywolania::Wielokat)), (std::pair{TPiksel{398, 233}, TPiksel{402, 253}})) << pol;
    }
}

TEST_F(Urzadzenia, DerailerLabelShowsTheEndPositionAboveScaleFive) {
    TDerailer& w = Wykolejnica(1);
    Rys(5).RysujWykolejnice(0);
    EXPECT_TRUE(p.Teksty().empty());
    const struct {
        float polozenie;
        bool odwrotny;
        const char* tekst;
    } przypadki[] = {{1.0f, false, "W1 (-)"}, {1.0f, true, "W1 (+)"}, {0.0f, false, "W1 (+)"},
                     {0.0f, true, "W1 (-)"},  {0.5f, false, "W1 (...)"}};
    for (const auto& c : przypadki) {
        p.wywolania.clear();
        w.Polozenie = c.polozenie;
        w.Odwrotny = c.odwrotny;
        Rys(5.01f).RysujWykolejnice(0);
        EXPECT_EQ(p.Teksty(), std::vector<std::string>{c.tekst});
    }
    // Centred under the point, below the glyph that reaches past 4 pixels under it.
    const auto glif = Obrys(p.Tylko(TRodzajWywolania::Wielokat));
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0].x, 400 - 24);
    EXPECT_GT(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0].y, glif.second.y);
    srk.Debugmode = true;
    p.wywolania.clear();
    Rys(5).RysujWykolejnice(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0] W1 (...)"});
}

// Zoomed in, a derailer's name and state stand clear of its own block and
// arrows, right under them, whichever way the block lies.
TEST_F(Urzadzenia, DerailerLabelKeepsClearOfItsGlyphAtLargeScales) {
    Wykolejnica(0);
    Wykolejnica(2, 0.45f, 0.0f, 2);
    Wykolejnica(2, 0.55f, 0.0f, 1);
    for (float s : {5.01f, 8.0f, 13.0f, 20.0f})
        for (float polozenie : {1.0f, 0.5f, 0.0f})
            for (int n : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << "s " << s << " polozenie " << polozenie << " n " << n);
                srk.Wykolejnice[0].Polozenie = srk.Wykolejnice[1].Polozenie = polozenie;
                p.wywolania.clear();
                Rys(s).RysujWykolejnice(n);
                auto glif = Obrys(p.Tylko(TRodzajWywolania::Wielokat));
                const auto linie = Obrys(Linie());
                glif = {{std::min(glif.first.x, linie.first.x), std::min(glif.first.y, linie.first.y)},
                        {std::max(glif.second.x, linie.second.x), std::max(glif.second.y, linie.second.y)}};
                const auto teksty = p.Tylko(TRodzajWywolania::Tekst);
                ASSERT_EQ(teksty.size(), 1u);
                const TPiksel t = teksty[0].punkty[0];
                const int w = 6 * static_cast<int>(teksty[0].tekst.size());
                const bool naGlifie = t.x <= glif.second.x && t.x + w >= glif.first.x && t.y <= glif.second.y &&
                                      t.y + 13 >= glif.first.y;
                EXPECT_FALSE(naGlifie) << "label at " << t.x << "," << t.y << " glyph to " << glif.second.y;
                EXPECT_LE(t.y, glif.second.y + 4) << "right under it";
            }
}

TEST_F(Urzadzenia, CoupledPairIsDrawnOnceByItsLowerMember) {
    Wykolejnica(2, 0.4f, 0.0f, 1);
    Wykolejnica(2, 0.6f, 0.0f, 0);
    srk.Debugmode = true;
    Rys(5).RysujWykolejnice(0);
    Rys(5).RysujWykolejnice(1);
    // At the midpoint, across the track, with two arrows and one label.
    EXPECT_EQ(Obrys(p.Tylko(TRodzajWywolania::Wielokat)), (std::pair{TPiksel{398, 233}, TPiksel{402, 253}}));
    EXPECT_EQ(Linie().size(), 6u);
    EXPECT_EQ(p.Teksty().size(), 1u);
    // At position 1.0 a type 2 member stands at its partner's point.
    p.wywolania.clear();
    srk.Wykolejnice[0].Polozenie = 1.0f;
    Rys(5).RysujWykolejnice(0);
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0].x, 450 - 6 * 10 / 2);
    // A pair member without its partner draws nothing at all.
    p.wywolania.clear();
    Wykolejnica(3, 0.5f, 0.0f, -1);
    Rys(5).RysujWykolejnice(2);
    EXPECT_TRUE(p.wywolania.empty());
}

TEST_F(Urzadzenia, SignsStandAtTheirOffsetAndOnlyThreeKindsOutsideDebug) {
    Wskaznik(8, 2.5f);   // on the track point whatever its offset
    Wskaznik(0, -2.5f);  // 2.5 m left of the heading
    Wskaznik(5, 0);
    Rys(5).RysujWskaznik(0);
    EXPECT_TRUE(p.wywolania.empty());
    Rys(5).RysujWskaznik(1);
    EXPECT_EQ(Konce(Linie()[0]), (std::pair{TPiksel{400, 228}, TPiksel{400, 233}}));
    EXPECT_TRUE(p.Teksty().empty());
    srk.Debugmode = true;
    p.wywolania.clear();
    Rys(5).RysujWskaznik(0);
    EXPECT_EQ(Konce(Linie()[0]), (std::pair{TPiksel{400, 236}, TPiksel{400, 250}}));
    EXPECT_TRUE(Linie()[0].pioro.kropki);
    // The label behind the sign: D = w/2 + 5 for an eastward heading.
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"[0] p1=0 p2=0"});
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0], (TPiksel{400 - 39 - 44, 237}));
}

TEST_F(Urzadzenia, HalfRingPenGrowsWithTheScale) {
    Wskaznik(1, 0);
    for (auto [s, szer] : {std::pair{5.0f, 0}, {15.0f, 2}}) {
        p.wywolania.clear();
        Rys(s).RysujWskaznik(0);
        auto w = p.Tylko(TRodzajWywolania::Wielokat);
        ASSERT_EQ(w.size(), 2u);
        EXPECT_EQ(w[0].punkty.size(), 19u);
        EXPECT_EQ(w[1].pioro.szerokosc, szer) << s;
        EXPECT_EQ(p.pioro.szerokosc, 1);
    }
}

TEST_F(Urzadzenia, RoadSignalLampsFlashOnTheirGroups) {
    TSignalR sd;
    sd.Nazwa = "SD1";
    sd.Typ = 2;
    sd.Grupa1 = 1;  // switched on with a lamp fault: the lit flag stays clear
    srk.SygnalyDrogowe.push_back(sd);
    Ms(200);
    Rys(5).RysujSygnalDrogowy(0);
    auto lampy = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(lampy.size(), 2u);
    EXPECT_EQ(lampy[0].pedzel.kolor, KolorZgaszony);
    EXPECT_EQ(lampy[1].pedzel.kolor, KolorCzerwony);
    // Lamp box of radius 0.6 m at s = 5: from Xc - 3 to Xc + 4, (0, 4.6) at (423, 243).
    EXPECT_EQ(lampy[0].punkty, (std::vector<TPiksel>{{420, 240}, {427, 247}}));
    p.wywolania.clear();
    Ms(700);
    Rys(5).RysujSygnalDrogowy(0);
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Elipsa)[1].pedzel.kolor, KolorZgaszony);
    EXPECT_TRUE(p.Teksty().empty());
    // A type without a picture keeps its label above scale 5.
    p.wywolania.clear();
    srk.SygnalyDrogowe[0].Typ = 5;
    Rys(6).RysujSygnalDrogowy(0);
    EXPECT_TRUE(Linie().empty());
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"SD1"});
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0], (TPiksel{400 - 9 - 14, 237}));
}

TEST_F(Urzadzenia, BarrierBoomTurnsAcrossAsItCloses) {
    TBarrier r;
    r.Dlugosc = -12;
    srk.Rogatki.push_back(r);
    const struct {
        float polozenie, s;
        TPiksel koniec;
        int szerokosc;
    } przypadki[] = {{0.0f, 5, {468, 243}, 1}, {1.0f, 5, {407, 183}, 1}, {0.5f, 10, {500, 158}, 2}, {1.0f, 3, {404, 207}, 0}};
    for (const auto& c : przypadki) {
        p.wywolania.clear();
        srk.Rogatki[0].Polozenie = c.polozenie;
        Rys(c.s).RysujRogatke(0);
        ASSERT_EQ(Linie().size(), 5u);
        const auto wysiegnik = Linie()[4];
        EXPECT_EQ(wysiegnik.punkty[1], c.koniec) << c.polozenie;
        EXPECT_EQ(wysiegnik.pioro.szerokosc, c.szerokosc);
    }
    // The pivot constant 1.5708 leaves a closed boom a hair short of square.
    // A positive length comes down to the right.
    p.wywolania.clear();
    srk.Rogatki[0].Dlugosc = 6.5f;
    Rys(5).RysujRogatke(0);
    EXPECT_EQ(Linie()[4].punkty[1], (TPiksel{408, 276}));
}

}  // namespace
}  // namespace nemb::testing_view
