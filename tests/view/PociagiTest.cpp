// Trains: body, lines between vehicles, end lamps, labels, culling.
#include <array>
#include <functional>

#include "TerenFixture.h"

namespace nemb::testing_view {
namespace {

using Pociagi = TerenFixture;

TEST_F(Pociagi, BodyHas2NPlus4PointsAndALineBetweenVehicles) {
    DodajPociag({2, 2}, {RodzajSpalinowy, RodzajWagon});
    Rys(10).RysujPociagi(0);
    const auto w = p.Tylko(TRodzajWywolania::Wielokat);
    ASSERT_EQ(w.size(), 1u);
    ASSERT_EQ(w[0].punkty.size(), 12u);
    // 2.5 m ahead of the front point and 1.5 m to its right; then along the right side.
    EXPECT_EQ(w[0].punkty[0], (TPiksel{425, 258}));
    EXPECT_EQ(w[0].punkty[1], (TPiksel{400, 258}));
    EXPECT_EQ(w[0].punkty[5], (TPiksel{225, 258}));  // 2.5 m behind the rear point
    EXPECT_EQ(w[0].punkty[6], (TPiksel{225, 228}));
    EXPECT_EQ(w[0].punkty[11], (TPiksel{425, 228}));
    EXPECT_EQ(w[0].pedzel.kolor, 0xE0E0E0);
    EXPECT_EQ(w[0].pioro.kolor, KolorCzarny);
    // Between axle points 1 and 2, across the body.
    const auto linie = Linie();
    ASSERT_EQ(linie.size(), 1u);
    EXPECT_EQ(Konce(linie[0]), std::make_pair(TPiksel{325, 228}, TPiksel{325, 258}));
    EXPECT_EQ(linie[0].pioro.kolor, 0x808080);

    p.wywolania.clear();
    srk.Pociagi[0].PunktyPojazdu = {4};
    srk.Pociagi[0].NazwyPojazdow.resize(1);
    srk.Pociagi[0].RodzajPojazdu.resize(1);
    srk.Pociagi[0].Wykolejony = true;
    Rys(10).RysujPociagi(0);
    EXPECT_TRUE(Linie().empty());
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Wielokat).at(0).pioro.kolor, KolorCzerwony);
}

TEST_F(Pociagi, EndLamps) {
    const TKolor bialy = 0xC0FFFF;
    struct Przypadek {
        std::vector<std::uint8_t> rodzaje;
        std::uint8_t stan;
        std::int32_t czas;
        std::int16_t sr, dr;
        std::vector<TKolor> lampy;  // fills, front left, front right, rear left, rear right
    };
    const Przypadek przypadki[] = {
        // A train running forwards: white ahead, red behind, also on a wagon.
        {{RodzajSpalinowy, RodzajWagon}, StanZMaszynista, 10000, -3000, 3000, {bialy, bialy, KolorCzerwony, KolorCzerwony}},
        // A wagon ahead shows no white lamps.
        {{RodzajWagon, RodzajSpalinowy}, StanZMaszynista, 10000, -3000, 3000, {KolorCzerwony, KolorCzerwony}},
        // Running backwards: red ahead, white behind.
        {{RodzajElektryczny, RodzajElektryczny}, StanElektryczny, 10000, -3000, -3000, {KolorCzerwony, KolorCzerwony, bialy, bialy}},
        // Shunting forwards: one white lamp at each end, on the right.
        {{RodzajSpalinowy, RodzajSpalinowy}, StanZMaszynista, 10000, 3000, 3000, {bialy, bialy}},
        {{RodzajSpalinowy, RodzajWagon}, StanZMaszynista, 9000, -3000, 3000, {}},   // not yet a train
        {{RodzajSpalinowy, RodzajWagon}, StanZahamowany, 10000, -3000, 3000, {}},   // loose stock
        {{RodzajSpalinowy, RodzajWagon}, StanZMaszynista, 10000, 0, 3000, {}},      // between modes
    };
    for (const Przypadek& c : przypadki) {
        p.wywolania.clear();
        srk.Pociagi.clear();
        TTrain& t = DodajPociag({2, 2}, c.rodzaje);
        t.Stan = c.stan;
        t.CzasTrybuPociagu = c.czas;
        t.RampaManewru = c.sr;
        t.RampaKierunku = c.dr;
        Rys(10).RysujPociagi(0);
        std::vector<TKolor> lampy;
        for (const TWywolanie& e : p.Tylko(TRodzajWywolania::Elipsa)) lampy.push_back(e.pedzel.kolor);
        EXPECT_EQ(lampy, c.lampy) << c.sr << " " << c.dr << " " << c.czas;
    }
    // The disc's box: radius s/3 about the place, front right at (425, 250.5).
    p.wywolania.clear();
    srk.Pociagi.clear();
    DodajPociag({2, 2}, {RodzajSpalinowy, RodzajSpalinowy}).RampaManewru = 3000;
    Rys(10).RysujPociagi(0);
    const auto e = p.Tylko(TRodzajWywolania::Elipsa);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].punkty, (std::vector<TPiksel>{{422, 247}, {429, 254}}));
    EXPECT_EQ(e[0].pioro.kolor, 0x80E0FF);
}

TEST_F(Pociagi, RedLampOnTheLeftOfTheLeadingEnd) {
    using L = TRysowanieTerenu::TLampa;
    struct Przypadek {
        std::vector<std::uint8_t> rodzaje;
        std::int16_t sr, dr;
        bool czerwona;
        std::array<L, 4> lampy;  // front left, front right, rear left, rear right
    };
    const Przypadek przypadki[] = {
        {{RodzajSpalinowy, RodzajSpalinowy}, -3000, 3000, false, {L::Biala, L::Biala, L::Czerwona, L::Czerwona}},
        {{RodzajSpalinowy, RodzajSpalinowy}, -3000, 3000, true, {L::Czerwona, L::Biala, L::Czerwona, L::Czerwona}},
        {{RodzajSpalinowy, RodzajSpalinowy}, -3000, -3000, true, {L::Czerwona, L::Czerwona, L::Biala, L::Czerwona}},
        // A wagon leading: its end shows nothing, as a red and a white lamp are no pair of reds.
        {{RodzajWagon, RodzajSpalinowy}, -3000, 3000, true, {L::Ciemna, L::Ciemna, L::Czerwona, L::Czerwona}},
        // Only a train carries it; a shunting movement keeps its one white lamp.
        {{RodzajSpalinowy, RodzajSpalinowy}, 3000, 3000, true, {L::Ciemna, L::Biala, L::Ciemna, L::Biala}},
    };
    for (const Przypadek& c : przypadki) {
        srk.Pociagi.clear();
        TTrain& t = DodajPociag({2, 2}, c.rodzaje);
        t.CzasTrybuPociagu = 10000;
        t.RampaManewru = c.sr;
        t.RampaKierunku = c.dr;
        EXPECT_EQ(TRysowanieTerenu::LampyPociagu(t, c.czerwona), c.lampy) << c.sr << " " << c.dr << " " << c.czerwona;
    }
}

TEST_F(Pociagi, DebugLabelPieces) {
    struct Przypadek {
        std::function<void(TTrain&)> ustaw;
        std::string reszta;  // what follows " prf=1"
    };
    const Przypadek przypadki[] = {
        {[](TTrain&) {}, ""},
        // Every piece at once, in the label's order.
        {[](TTrain& t) {
             t.TimerOgrSygnalu1 = 1200;
             t.TimerOgrSygnalu2 = 3400;
             t.MinalW40 = t.ManewrZaW5 = t.MinalSBL = true;
             t.BlokadaRuszenia = -15000;
             t.CzekajNa = "S1,S2";
             t.Odjechal = true;
             t.SygnalyDozwolone = ",S1,";
             t.TimerRozkazuS = 5;
             t.TimerStartu = 6;
             t.TimerZapowiedzi = -1;
             t.TimerPowtorz = 8;
             t.OgraniczenieManewru = 19.5f;
             t.RozkazO = true;
             t.Ograniczenia = {{1.5f, 2.25f, 40, false, 0, 0}, {3, 4, 0, true, 0, 0}};
             t.PunktyZatrzymania = {{12.125f, -2, 0}};
         },
         " mstop=1200 pstop=3400 sz20 minW5 minsbl stopr=-15000 \"S1,S2\" gotow RozS=,S1, rcount=5 nakazj=6 dykt=-1"
         " confr=8 vmax=20 RozO=[1,5->2,25 v=40, 3->4 v=-] post=[12,125 t=-2 v=0]"},
        // A pending Rd1 wait: the timers show with their signs.
        {[](TTrain& t) { t.TimerRozkazuS = -1; }, " rcount=-1"},
        // Without the limit, the occupied-track orders, O first.
        {[](TTrain& t) { t.RozkazO = t.RozkazS = t.RozkazSPrzejechal = true; }, " vmax=20 (na zaj.)"},
        {[](TTrain& t) { t.RozkazS = t.RozkazSPrzejechal = true; }, " (vmax=30) (na zaj.)"},
        {[](TTrain& t) { t.RozkazS = true; }, " vmax=30 (na zaj.)"},
    };
    for (const Przypadek& c : przypadki) {
        srk.Pociagi.clear();
        TTrain& t = DodajPociag({2}, {RodzajSpalinowy});
        t.Kierunek = 1;
        c.ustaw(t);
        EXPECT_EQ(Rys(10).EtykietaPociagu(0),
                  "[0] 1234 mode=2 v=0 km=-100,00 tryb=P (P) kier=1 akt=0 prf=1" + c.reszta);
    }
}

TEST_F(Pociagi, LabelsByScale) {
    DodajPociag({2, 2}, {RodzajSpalinowy, RodzajWagon});
    struct Przypadek {
        float s;
        std::vector<std::string> teksty;
    };
    const Przypadek przypadki[] = {{1, {}}, {3, {"1234"}}, {3.5f, {"EN57", "Wagon", "1234"}}};
    for (const Przypadek& c : przypadki) {
        p.wywolania.clear();
        Rys(c.s).RysujPociagi(0);
        EXPECT_EQ(p.Teksty(), c.teksty) << c.s;
    }
    // At s = 3.5 the number stands Round(1.5 s) + 14 px above the middle
    // point (index 1, x = -5, X = Round(382.5)), centred on it.
    const auto t = p.Tylko(TRodzajWywolania::Tekst);
    EXPECT_EQ(t.back().punkty[0], (TPiksel{382 - 12, 243 - 5 - 14}));
    // Coupling texts only above s = 4.
    srk.Pociagi[0].TimeryRozprzegu = {-100};
    p.wywolania.clear();
    Rys(4).RysujPociagi(0);
    EXPECT_EQ(p.Teksty(), (std::vector<std::string>{"EN57", "Wagon", "1234"}));
    p.wywolania.clear();
    Rys(4.5f).RysujPociagi(0);
    EXPECT_EQ(p.Teksty().front(), "łączenie...");
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Tekst).front().czcionka.rozmiar, 7);
    EXPECT_EQ(p.czcionka.rozmiar, 8);
    // Debug mode names every vehicle whole with its kind.
    srk.Debugmode = true;
    p.wywolania.clear();
    Rys(1).RysujPociagi(0);
    const auto d = p.Teksty();
    ASSERT_GE(d.size(), 3u);
    EXPECT_EQ(d[0], "[0] EN57[vm=90]|1;2;3;4 typ=NE");
    EXPECT_EQ(d[1], "[1] Wagon typ=W");
    EXPECT_EQ(d[2], "[0] 1234 mode=2 v=0 km=-100,00 tryb=P (P) kier=1 akt=0 prf=0");
}

TEST_F(Pociagi, LayerAndCulling) {
    TTrain& t = DodajPociag({2, 2}, {RodzajSpalinowy, RodzajWagon});
    t.Osie[3].Warstwa = 1;
    Rys(10).RysujPociagi(0);
    EXPECT_TRUE(p.wywolania.empty());
    Rys(10).RysujPociagi(1);
    EXPECT_EQ(p.Tylko(TRodzajWywolania::Wielokat).size(), 1u);

    // 800 x 486 at s = 0.5: R(1500) is 1600 m. A train is drawn by either end.
    for (auto [przod, tyl, rysowany] : {std::tuple{1700.0f, 1550.0f, true}, std::tuple{1700.0f, -1650.0f, false}}) {
        p.wywolania.clear();
        srk.Pociagi.clear();
        TTrain& d = DodajPociag({2}, {RodzajWagon});
        d.Osie[0].X = przod;
        d.Osie[1].X = tyl;
        Rys(0.5f).RysujPociagi(0);
        EXPECT_EQ(p.Tylko(TRodzajWywolania::Wielokat).size(), rysowany ? 1u : 0u) << przod << " " << tyl;
    }
    // A train without axle points has nothing to be drawn by.
    p.wywolania.clear();
    srk.Pociagi.clear();
    srk.Pociagi.emplace_back();
    Rys(10).RysujPociagi(-1);
    Rys(10).RysujPociagi(0);
    EXPECT_TRUE(p.wywolania.empty());
}

TEST(NazwaPojazduNaMapie, DropsTagsAndTheDriver) {
    EXPECT_EQ(TRysowanieTerenu::NazwaPojazduNaMapie("EN57[vm=90]"), "EN57");
    EXPECT_EQ(TRysowanieTerenu::NazwaPojazduNaMapie("EN57[vm=90]|1;2;3;4"), "EN57");
    EXPECT_EQ(TRysowanieTerenu::NazwaPojazduNaMapie("SM42[-1k]"), "SM42");
    EXPECT_EQ(TRysowanieTerenu::NazwaPojazduNaMapie("Wagon"), "Wagon");
}

}  // namespace
}  // namespace nemb::testing_view
