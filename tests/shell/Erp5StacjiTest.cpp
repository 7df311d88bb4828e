// The local crossing panel ERP5 in the running station on the built-in
// layout: its set-up, its buttons through the desk's events, KM69708's
// warning and faults on its lamp, its record in the state file; and the
// warning discs of KM72034 mapped to the engine's light signals.
#include <gtest/gtest.h>

#include <algorithm>

#include "StationFixture.h"
#include "common/ByteStream.h"
#include "shell/StateFileSections.h"

namespace nemb {
namespace {

class Erp5Stacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");
        opcje.KolorOkna = {11, 22, 33};
        ASSERT_TRUE(UruchomBezKomunikatow());
        st.Krok(10);
    }
    void Ticki(int n) {
        for (int i = 0; i < n; ++i) st.Krok(10);
    }
    bool Swieci(int n) const { return st.erp5p.LampyS()[static_cast<std::size_t>(n)].state % 2 == 1; }
    TPanelERP5& Panel() { return st.Przejazdy.ERP5; }
};

TEST_F(Erp5Stacji, StartUpSetsThePanelUp) {
    for (int n : {0, 1, 2}) EXPECT_TRUE(Swieci(n)) << n;
    for (auto [x, y] : {std::pair{1, 1}, {121, 1}, {1, 230}, {121, 230}})
        EXPECT_EQ(st.erp5p.Tlo().pixel(x, y), (Rgb{11, 22, 33})) << x << "," << y;
    EXPECT_EQ(Panel().Stan.Czestosc, 50);
    EXPECT_GE(Panel().Stan.Cykl, 0);
    EXPECT_LE(Panel().Stan.Cykl, TPanelERP5::DlugoscCyklu);
}

TEST_F(Erp5Stacji, KM69708sWarningAndFaultReachTheLampAndTheResetButtonClearsIt) {
    st.SRK1.OnCzujnik(12, 10.0f);
    Ticki(2);
    EXPECT_TRUE(Panel().Stan.Ostrzeganie);
    bool ciemna = false, jasna = false;
    for (int i = 0; i < 150; ++i) {
        st.Krok(10);
        (Swieci(0) ? jasna : ciemna) = true;
    }
    EXPECT_TRUE(ciemna && jasna) << "the lamp flashes";

    st.KM69708.UstawUsterke();
    Ticki(2);
    EXPECT_TRUE(Panel().Stan.Usterka);
    Ticki(700);
    EXPECT_FALSE(Swieci(0));
    EXPECT_FALSE(Swieci(1)) << "a fault of 7 s";
    // The keeper's reset, on the draw that clears the system fault.
    Panel().Stan.Los = 0;
    st.erp5p.OnWcisn(st.erp5p, TPanelERP5::PrzyciskW);
    st.erp5p.OnZwoln(st.erp5p, TPanelERP5::PrzyciskW);
    EXPECT_FALSE(st.KM69708.Usterka());
    EXPECT_FALSE(st.KM69708.Tory[0].Strefa);
    Ticki(200);
    EXPECT_FALSE(Panel().Stan.Usterka);
    EXPECT_FALSE(Panel().Stan.Ostrzeganie);
    EXPECT_EQ(st.erp5p.Liczniki()[0].value, 874);
    EXPECT_EQ(st.erp5p.Liczniki()[1].value, 1957);
    st.erp5p.OnWcisn(st.erp5p, TPanelERP5::PrzyciskU);
    EXPECT_TRUE(Swieci(1));
}

TEST_F(Erp5Stacji, TheSwitchSoundsTheAlarmThroughTheStationsSounds) {
    st.erp5p.OnWcisn(st.erp5p, TPanelERP5::PrzelacznikOD);
    st.Krok(10);
    EXPECT_EQ(st.Dzwiek.Grane[11], 1);
    st.erp5p.OnWcisn(st.erp5p, TPanelERP5::PrzelacznikWD);
    st.Krok(10);
    EXPECT_EQ(st.Dzwiek.Grane[11], 0);
}

TEST_F(Erp5Stacji, TheRecordTravelsWithTheStateFileAndADamagedOneChangesNothing) {
    Panel().Stan.Odwroc = true;
    Panel().Stan.CzasUsterki = 7000;
    Panel().Stan.Los = 2;
    const std::vector<std::uint8_t> obraz = st.ObrazStanu();
    // The record ends the section "USRK - indywidualne", before the
    // interlocking's memory and what its automatic setting has said (each
    // with its header) and the trailer.
    ByteWriter w;
    PiszTekst(w, Zaleznosci::NaglowekPamieci);
    st.USRK.ZapiszPamiec(w);
    PiszTekst(w, Zaleznosci::NaglowekKomunikatow);
    st.USRK.ZapiszKomunikaty(w);
    const std::size_t rekord = obraz.size() - 14 - w.take().size() - StanERP5::Rozmiar;
    const auto zapisany = Panel().Rekord();
    EXPECT_TRUE(std::equal(zapisany.begin(), zapisany.end(), obraz.begin() + static_cast<long>(rekord)));

    Panel().Stan = {};
    st.WczytajObrazStanu(obraz, "test", true);
    EXPECT_EQ(Panel().Rekord(), zapisany);

    std::vector<std::uint8_t> zly = obraz;
    zly[rekord + 24] = 3;  // a reset draw beyond 0..2
    Panel().Stan.Los = 1;
    try {
        st.WczytajObrazStanu(zly, "zły", true);
        FAIL() << "a damaged record was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("USRK - indywidualne"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Panel().Stan.Los, 1);
}

// The crossing's discs by number: direction P on tracks 1 and 2, then
// direction N; each command and each lamp query reaches its own signal.
TEST_F(Erp5Stacji, KM72034sDiscsAreTheirLightSignals) {
    struct Tarcza {
        int nr, tor;
        bool p;
        int sygnal;
    };
    const Tarcza tarcze[] = {{1, 1, true, 65}, {2, 2, true, 11}, {3, 1, false, 67}, {4, 2, false, 66}};
    auto ciemna = [&](int n) {
        const auto& k = st.SRK1.SygnalyL[static_cast<std::size_t>(n)].KomoryZadane;
        return std::all_of(k.begin(), k.end(), [](std::uint8_t c) { return c == 0; });
    };
    for (const Tarcza& t : tarcze) st.SRK1.SterujToP(t.sygnal, 0);
    for (const Tarcza& t : tarcze) {
        SCOPED_TRACE(t.nr);
        EXPECT_EQ(st.SRK1.SygnalyL[static_cast<std::size_t>(t.sygnal)].Typ / 10, 6) << "a warning disc";
        (t.p ? st.KM72034.OnSterToPP : st.KM72034.OnSterToPN)(t.tor, 2);
        for (const Tarcza& u : tarcze) EXPECT_EQ(ciemna(u.sygnal), u.nr != t.nr) << u.sygnal;
        (t.p ? st.KM72034.OnSterToPP : st.KM72034.OnSterToPN)(t.tor, 0);

        st.SRK1.UszkodzZarowke(t.sygnal, 0);  // a white lamp
        st.SRK1.UszkodzZarowke(t.sygnal, 2);  // an orange lamp
        for (const Tarcza& u : tarcze) {
            EXPECT_EQ(st.KM72034.OnSprUsterkaToPb(u.nr), u.nr <= t.nr) << u.nr;
            EXPECT_EQ(st.KM72034.OnSprUsterkaToPp(u.nr), u.nr <= t.nr) << u.nr;
        }
    }
}

}  // namespace
}  // namespace nemb
