// Semaphores at s = 5, base point at the centre, heading east: the glyph
// point (u, v) lands on the screen at (400 + 5v, 243 + 5u).
#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

class Semafory : public TerenFixture {
protected:
    void SetUp() override { DodajTor({-50, 0}, {50, 0}); }

    TSignalM& Semafor(std::uint8_t typ, float zestaw = 0) {
        TSignalM m;
        m.Nazwa = "ToA";
        m.T = 0.5f;
        m.Typ = typ;
        m.Wartosc1 = zestaw;
        srk.SygnalyM.push_back(m);
        return srk.SygnalyM.back();
    }
    static TPiksel Srodek(const TWywolanie& e) { return {(e.punkty[0].x + e.punkty[1].x - 1) / 2, (e.punkty[0].y + e.punkty[1].y - 1) / 2}; }
};

TEST_F(Semafory, ArmsTurnWithTheArmPosition) {
    TSignalM& m = Semafor(1);
    const struct {
        float ramie;
        TPiksel gorna, dolna;  // the arm discs' centres
    } przypadki[] = {{0, {444, 256}, {439, 243}}, {0.5f, {449, 255}, {439, 243}}, {-0.5f, {449, 255}, {438, 248}}};
    for (const auto& c : przypadki) {
        p.wywolania.clear();
        m.Ramie = c.ramie;
        Rys(5).RysujSemafor(0);
        auto kola = p.Tylko(TRodzajWywolania::Elipsa);
        ASSERT_EQ(kola.size(), 2u);
        EXPECT_EQ(Srodek(kola[0]), c.gorna) << c.ramie;
        EXPECT_EQ(Srodek(kola[1]), c.dolna) << c.ramie;
        EXPECT_EQ(kola[0].pioro.kolor, KolorCzerwony);
    }
}

TEST_F(Semafory, SzLampBlinksWhiteAndTheCrossLiesOverTheUpperArm) {
    TSignalM& m = Semafor(103, 4);
    m.KomoryWidoczne[0] = 9;
    srk.UstawCzas(200 / 86400000.0);
    Rys(15).RysujSemafor(0);
    auto kola = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(kola.size(), 3u);
    EXPECT_EQ(kola[2].pedzel.kolor, KolorBialy);
    // Two cross lines 2 pixels wide after the foot and the mast.
    auto linie = Linie();
    ASSERT_EQ(linie.size(), 4u);
    EXPECT_EQ(linie[2].pioro.szerokosc, 2);
    p.wywolania.clear();
    srk.UstawCzas(700 / 86400000.0);
    Rys(15).RysujSemafor(0);
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Elipsa)[2].pedzel.kolor, KolorZgaszony);
}

TEST_F(Semafory, DiscTurnsEdgeOnAndCarriesThePlate) {
    TSignalM& m = Semafor(6);
    m.Ramie = 1.0f;
    Rys(15).RysujSemafor(0);
    auto w = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(w.size(), 2u + 5u);  // two discs and the triangle plate
    EXPECT_EQ(w[1].pioro.szerokosc, 1);
    EXPECT_EQ(w[1].pedzel.kolor, 0x0080FF);
    // Edge-on: every point of the disc on the line across the mast at v = 5.
    for (const TPiksel& q : w[0].punkty) EXPECT_EQ(q.x, 400 + 75);
    p.wywolania.clear();
    m.Ramie = 0.999f;
    Rys(15).RysujSemafor(0);
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Wielokat)[1].pioro.szerokosc, 2);
}

TEST_F(Semafory, LabelsAboveScaleThreeOrInDebug) {
    Semafor(20);
    Rys(3).RysujSemafor(0);
    EXPECT_TRUE(p.wywolania.empty());
    Rys(3.01f).RysujSemafor(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"ToA"});
    srk.Debugmode = true;
    srk.SygnalyM[0].Wartosc2 = 100;
    p.wywolania.clear();
    Rys(3).RysujSemafor(0);
    EXPECT_EQ(p.Teksty(), std::vector<std::string>{"ToA [0] p1=0 p2=100 sign=-1"});
}

}  // namespace
}  // namespace nemb::testing_view
