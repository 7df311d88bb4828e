// Light signals at s = 5, base point at the centre, heading east: the glyph
// point (a along, r right) lands on the screen at (400 + 5a, 243 + 5r).
#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

class SygnalyL : public TerenFixture {
protected:
    void SetUp() override { DodajTor({-50, 0}, {50, 0}); }

    TSignalL& Sygnal(std::uint8_t typ, float uklad) {
        TSignalL s;
        s.Nazwa = "A";
        s.T = 0.5f;
        s.Typ = typ;
        s.UkladKomor = uklad;
        s.Vmax = 80;
        srk.SygnalyL.push_back(s);
        return srk.SygnalyL.back();
    }
    static TPiksel Srodek(const TWywolanie& e) { return {e.punkty[0].x + 3, e.punkty[0].y + 3}; }
};

TEST_F(SygnalyL, MastHeadOfFiveLampsAndAStrip) {
    TSignalL& s = Sygnal(1, 14);  // "zpcpb-p"
    s.KomoryWidoczne = {3, 0, 1, 0, 0, 5, 0, 0, 0};
    Rys(5).RysujSygnalL(0);
    auto komory = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(komory.size(), 5u);
    const int x[5] = {447, 441, 435, 429, 423};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(komory[k].punkty, (std::vector<TPiksel>{{x[k] - 3, 240}, {x[k] + 4, 247}})) << k;
    }
    EXPECT_EQ(komory[0].pedzel.kolor, 0x80FF00);
    EXPECT_EQ(komory[2].pedzel.kolor, KolorCzerwony);
    EXPECT_EQ(komory[1].pedzel.kolor, KolorZgaszony);
    // The orange strip of chamber 5 on the mast, no plate.
    auto w = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].punkty, (std::vector<TPiksel>{{416, 240}, {416, 246}, {418, 246}, {418, 240}}));
    EXPECT_EQ(w[0].pedzel.kolor, 0x00A0FF);
    // Foot and a 4 m mast.
    EXPECT_EQ(Konce(Linie()[1]), (std::pair{TPiksel{400, 243}, TPiksel{420, 243}}));
    // The name behind the base point: half its width plus 5 pixels to the west.
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst)[0].punkty[0], (TPiksel{400 - 3 - 8, 237}));
}

TEST_F(SygnalyL, GroundSignalOfSixLampsStandsInTwoColumns) {
    Sygnal(157, 5);
    Rys(5).RysujSygnalL(0);
    auto komory = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(komory.size(), 6u);
    const TPiksel oczekiwane[6] = {{415, 240}, {409, 240}, {403, 240}, {415, 246}, {409, 246}, {403, 246}};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(Srodek(komory[k]), oczekiwane[k]) << k;
    auto linie = Linie();
    ASSERT_EQ(linie.size(), 3u);
    EXPECT_EQ(Konce(linie[0]), (std::pair{TPiksel{400, 237}, TPiksel{400, 249}}));
    // The cross about (1.8, 0).
    EXPECT_EQ(Konce(linie[1]), (std::pair{TPiksel{411, 238}, TPiksel{406, 248}}));
}

TEST_F(SygnalyL, DebugLabelAndChambersPastTheTableDrawDark) {
    TSignalL& s = Sygnal(1, 58);  // two strips and a W lamp past the nine chambers
    s.KomoryWidoczne.fill(10);
    srk.Debugmode = true;
    Rys(2).RysujSygnalL(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"A [0] p1=58 p2=80 sign=-1"});
    auto w = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].pedzel.kolor, KolorZgaszony);
    EXPECT_EQ(w[1].pedzel.kolor, KolorZgaszony);
    EXPECT_EQ(Linie().back().pioro.kolor, 0x808080);  // the W lamp's slash
}

TEST_F(SygnalyL, GantryHeadFacesTheGantryAndHangsFromItsBeam) {
    TGantry b;
    b.X = 0, b.Y = -20, b.Kat = static_cast<float>(3.14159265358979 / 2);
    b.Wartosc1 = 10, b.Wartosc2 = 20;
    srk.Bramy.push_back(b);
    TSignalL& s = Sygnal(16, 1);
    s.Brama = 0;
    // The stub's end (a = 11.5) lies on the beam at (0, 0), 0 m along it.
    Rys(5).RysujSygnalL(0);
    EXPECT_EQ(Konce(Linie()[0]).second, (TPiksel{400, 243}));
    p.wywolania.clear();
    s.Przesuniecie = -3;
    Rys(5).RysujSygnalL(0);
    EXPECT_EQ(Konce(Linie()[0]).second, (TPiksel{385, 243}));
}

}  // namespace
}  // namespace nemb::testing_view
