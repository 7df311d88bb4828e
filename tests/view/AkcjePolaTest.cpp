// The right click on the terrain view: which popup, which entries, and the
// entries' effects on the engine.
#include <gtest/gtest.h>

#include "TerenFixture.h"
#include "view/HostWidoku.h"

namespace nemb::testing_view {
namespace {

namespace MP = MenuPojazdu;
namespace MZ = MenuZwrotnicy;

class AkcjePola : public TerenFixture {
protected:
    std::vector<TParamPoc> parametry;
    HostWidoku host{srk, parametry};

    // Two trains facing each other 5 m apart: a manned one of two vehicles
    // (points 0, -5 | -10, -15) and a loose wagon (points 10, 5).
    void DwaPociagi() {
        TTrain& a = DodajPociag({2, 2}, {RodzajSpalinowy, RodzajWagon});
        a.Numer = "12345";
        TTrain& b = DodajPociag({2}, {RodzajWagon});
        b.Numer = "W1";
        b.Stan = StanLuzny;
        b.Osie[0].X = 10;
        b.Osie[1].X = 5;
    }
    std::vector<int> Wlaczone() const {
        std::vector<int> w;
        for (int i = 0; i < MP::Liczba; ++i)
            if (host.Pojazd[static_cast<std::size_t>(i)]) w.push_back(i);
        return w;
    }
};

TEST_F(AkcjePola, VehiclePopupOfAStandingAndOfAMovingTrain) {
    DwaPociagi();
    // At A's front end facing the wagon.
    ASSERT_EQ(host.PaintBox1MouseUp(true, 1, 0), TMenuTerenu::Pojazd);
    EXPECT_EQ(host.WybranyPociag, 0);
    EXPECT_EQ(host.NazwaWybranego, "12345");
    EXPECT_TRUE(host.Nawigacja.pominRuch);
    EXPECT_EQ(Wlaczone(), (std::vector<int>{MP::Nazwa, MP::Polacz, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                            MP::OdwolajPolecenia}));
    // At its coupling while it runs as a train: no coupling entries, no written orders.
    srk.Pociagi[0].Predkosc = 30;
    host.PaintBox1MouseUp(true, -7.5f, 0);
    EXPECT_EQ(Wlaczone(), (std::vector<int>{MP::Nazwa, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, MP::OdwolajPolecenia}));
    EXPECT_TRUE(host.RuchPrzyMenu);
    // It stops under the open popup: the entries come back within a tick,
    // and go again when it starts.
    srk.Pociagi[0].Predkosc = 0;
    host.KrokWidoku(10);
    EXPECT_TRUE(host.Pojazd[MP::Rozlacz]);
    EXPECT_TRUE(host.Pojazd[MP::RozlaczOdhamowane]);
    EXPECT_TRUE(host.Pojazd[MP::RozkazO]);
    srk.Pociagi[0].Predkosc = -0.5f;
    host.KrokWidoku(10);
    EXPECT_FALSE(host.Pojazd[MP::Rozlacz]);
    EXPECT_FALSE(host.Pojazd[MP::RozkazN]);
    // The loose wagon: unmanned, so no signals; it may be braked.
    host.PaintBox1MouseUp(true, 9, 0);
    EXPECT_EQ(Wlaczone(), (std::vector<int>{MP::Nazwa, MP::ZahamujOdprzeg}));
}

TEST_F(AkcjePola, ADragThatZoomedOpensNothingAndAHiddenTrainFallsThrough) {
    DwaPociagi();
    host.Nawigacja.zoom = true;
    EXPECT_EQ(host.PaintBox1MouseUp(true, 1, 0), TMenuTerenu::Brak);
    EXPECT_EQ(host.PaintBox1MouseUp(true, 1, 0), TMenuTerenu::Pojazd);
    EXPECT_EQ(host.PaintBox1MouseUp(false, 1, 0), TMenuTerenu::Brak);
    for (TAxle& o : srk.Pociagi[0].Osie) o.Warstwa = -1;
    TSwitch z;
    z.P0 = {0, 0};
    srk.Zwrotnice.push_back(z);
    EXPECT_EQ(host.PaintBox1MouseUp(true, 1, 0), TMenuTerenu::Zwrotnica);
}

TEST_F(AkcjePola, SwitchPopupByTheKindOfDrive) {
    DodajTor({0, 0}, {50, 0});
    struct Przypadek {
        std::int16_t naped;
        bool zwrotnica;
        std::vector<int> wlaczone;
    };
    const Przypadek przypadki[] = {
        {-2, true, {MZ::Plus, MZ::Minus, MZ::ZalozSpone, MZ::ZdejmijSpone}},  // hand-operated
        {0, true, {MZ::KorbowaniePlus, MZ::KorbowanieMinus, MZ::ZalozSpone, MZ::ZdejmijSpone}},  // electric
        {-1, true, {MZ::ZalozSpone, MZ::ZdejmijSpone}},                       // no drive
        {-2, false, {MZ::Plus, MZ::Minus}},                                   // a hand derailer
        {0, false, {MZ::KorbowaniePlus, MZ::KorbowanieMinus}},
    };
    for (const Przypadek& p : przypadki) {
        srk.Zwrotnice.clear();
        srk.Wykolejnice.clear();
        if (p.zwrotnica) {
            TSwitch z;
            z.P0 = {10, 0};
            z.Naped = p.naped;
            srk.Zwrotnice.push_back(z);
        }
        TDerailer w;  // at x = 10 too: the switch wins when there is one
        w.T = 0.2f;
        w.Naped = p.naped;
        srk.Wykolejnice.push_back(w);
        ASSERT_EQ(host.PaintBox1MouseUp(true, 10, 1), TMenuTerenu::Zwrotnica);
        std::vector<int> wlaczone;
        for (int i = 0; i < MZ::Liczba; ++i)
            if (host.Zwrotnica[static_cast<std::size_t>(i)]) wlaczone.push_back(i);
        EXPECT_EQ(wlaczone, p.wlaczone) << "drive " << p.naped << (p.zwrotnica ? " switch" : " derailer");
        EXPECT_EQ(host.Trafienie.Wykolejnica, p.zwrotnica ? -1 : 0);
    }
}

TEST_F(AkcjePola, HandPointsAreThrownAndClampedFromTheField) {
    TSwitch z;
    z.P0 = {0, 0};
    z.Naped = -2;
    srk.Zwrotnice.push_back(z);
    srk.InicjujZwrotnice(0);
    host.PaintBox1MouseUp(true, 0, 0);
    host.Minus1Click();
    EXPECT_EQ(srk.Zwrotnice[0].Kierunek, 1);  // the blade goes towards minus
    host.Zaspon1Click();
    EXPECT_TRUE(srk.Zwrotnice[0].Spona);
    // An electric one is not thrown from the field.
    srk.Zwrotnice[0].Naped = 0;
    srk.Zwrotnice[0].Kierunek = 255;
    host.Minus1Click();
    EXPECT_FALSE(srk.ZwNastawionaMinus(0));
    EXPECT_EQ(srk.Zwrotnice[0].Kierunek, 255);
}

TEST_F(AkcjePola, DiscsArePutOnTracksInTheAreaAndTakenAway) {
    DodajTor({0, 0}, {50, 0});
    ASSERT_EQ(host.PaintBox1MouseUp(true, 20, 1), TMenuTerenu::D1);
    EXPECT_EQ(host.D1, (std::array<bool, 2>{true, false}));
    host.PostawD11Click();
    ASSERT_EQ(srk.Wskazniki.size(), 1u);
    ASSERT_EQ(host.PaintBox1MouseUp(true, 21, 0), TMenuTerenu::D1);
    EXPECT_EQ(host.D1, (std::array<bool, 2>{false, true}));
    host.UsuD11Click();
    EXPECT_TRUE(srk.Wskazniki.empty());
    // Nothing on a hidden track, nor off the tracks.
    srk.Tory[0].Warstwa = -1;
    EXPECT_EQ(host.PaintBox1MouseUp(true, 20, 1), TMenuTerenu::Brak);
    EXPECT_EQ(host.PaintBox1MouseUp(true, 20, 30), TMenuTerenu::Brak);
}

TEST_F(AkcjePola, RenameTakesTheTimetablesDataAndRefusesATakenNumber) {
    DwaPociagi();
    parametry.push_back({"54321", "W4a", "S1", "", "", 0.25f});
    host.PaintBox1MouseUp(true, 1, 0);
    host.Nazwa1Click(std::string("54321"));
    EXPECT_EQ(srk.Pociagi[0].Numer, "54321");
    EXPECT_EQ(srk.Pociagi[0].Postoje, "W4a");
    EXPECT_EQ(srk.Pociagi[0].CzekajNa, "S1");
    EXPECT_FLOAT_EQ(srk.Pociagi[0].Odjazd, 0.25f);
    EXPECT_EQ(host.WybranyPociag, -1);
    // Its own number again is no clash.
    host.PaintBox1MouseUp(true, 1, 0);
    EXPECT_NO_THROW(host.Nazwa1Click(std::string("54321")));
    // Another train's number is refused, and nothing changes.
    host.PaintBox1MouseUp(true, 1, 0);
    try {
        host.Nazwa1Click(std::string("W1"));
        ADD_FAILURE() << "no refusal";
    } catch (const BladNazwy& e) {
        EXPECT_STREQ(e.what(), "Nazwa W1 jest już zajęta.");
    }
    EXPECT_EQ(srk.Pociagi[0].Numer, "54321");
    EXPECT_EQ(host.WybranyPociag, -1);
    // Cancelled: nothing.
    host.PaintBox1MouseUp(true, 1, 0);
    host.Nazwa1Click(std::nullopt);
    EXPECT_EQ(srk.Pociagi[0].Numer, "54321");
    EXPECT_EQ(host.WybranyPociag, -1);
}

TEST_F(AkcjePola, TheSelectionFollowsTheTrainTableAndASplitClearsIt) {
    DwaPociagi();
    parametry.push_back({"W1", "", "", "", "", -1.0f, false, false, false, false, 1});
    host.PaintBox1MouseUp(true, 9, 0);
    ASSERT_EQ(host.WybranyPociag, 1);
    host.SRK1ZmianaNrSk(1, 0);
    EXPECT_EQ(host.WybranyPociag, 0);
    EXPECT_EQ(parametry[0].IndeksPociagu, 0);
    EXPECT_TRUE(host.Pojazd[MP::Nazwa]);
    host.SRK1ZmianaNrSk(0, -1);
    EXPECT_EQ(host.WybranyPociag, -1);
    EXPECT_FALSE(host.Pojazd[MP::Nazwa]);
    host.PaintBox1MouseUp(true, 1, 0);
    host.SRK1Rozlacz(0);
    EXPECT_EQ(host.WybranyPociag, -1);
    EXPECT_FALSE(host.Pojazd[MP::Nazwa]);
}

TEST_F(AkcjePola, FollowingMovesTheCentreAndShowsTheSpeed) {
    DwaPociagi();
    host.ComboBox1Change("12345");
    EXPECT_TRUE(host.Sledzenie);
    EXPECT_EQ(host.BlokadaListy, HostWidoku::BlokadaListyPoDotyku);
    srk.Pociagi[0].Predkosc = -40.5f;
    host.Sledz();
    EXPECT_EQ(host.OpisPredkosci, "v = 40 km/h");  // halves to even
    EXPECT_EQ(host.ListaPociagow(), "12345\r\nW1\r\n");
    // A train that left the area only stops the view.
    for (TAxle& o : srk.Pociagi[0].Osie) o.Warstwa = -1;
    host.Nawigacja.cx = 77;
    host.Sledz();
    EXPECT_EQ(host.OpisPredkosci, "");
    EXPECT_FLOAT_EQ(host.Nawigacja.cx, 77);
    EXPECT_TRUE(host.Sledzenie);
    EXPECT_EQ(host.ListaPociagow(), "W1\r\n");
    host.KrokWidoku(4990);
    EXPECT_EQ(host.BlokadaListy, 10);
    host.KrokWidoku(20);
    EXPECT_EQ(host.BlokadaListy, 0);
    host.Button41Click();
    EXPECT_FALSE(host.Sledzenie);
    EXPECT_FLOAT_EQ(host.Nawigacja.cx, TNawigacja::PoczatkowyX);
}

}  // namespace
}  // namespace nemb::testing_view
