// The local crossing panel ERP5 on its built-in desk: the state lamp's idle
// cycle and flashing with their clicks, the fault lamp and counters, the
// alarm and its switch, the keeper's reset, the record's bytes; and the
// crossings' host passing reports to the panel and toggling a random
// system fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/PolaStanu.h"
#include "common/Random.h"
#include "desk/PulpityWbudowane.h"
#include "line/Erp5.h"
#include "line/HostPrzejazdow.h"

namespace nemb {
namespace {

// The shell's services as the panel and the host use them: sounds recorded
// with the time they started, random events answered from a script.
struct Uslugi : UslugiZaleznosci {
    std::vector<std::string> dzwieki;
    const int* czas = nullptr;
    bool losuj = false;
    std::vector<float> szanse;
    int odswiezenia = 0;

    void Loguj(std::string_view, std::string_view) override {}
    bool LosujZdarzenie(float p) override {
        szanse.push_back(p);
        return losuj;
    }
    void GrajDzwiek(int i) override { dzwieki.push_back(std::to_string(*czas) + " +" + std::to_string(i)); }
    void ZatrzymajDzwiek(int i) override { dzwieki.push_back(std::to_string(*czas) + " -" + std::to_string(i)); }
    bool DzwonekWylaczony() const override { return false; }
    void WyczyscUsterki() override {}
    void DodajUsterke(std::int32_t, const std::string&, std::int32_t, std::int32_t, std::uint8_t) override {}
    bool JestUsterka(std::int32_t, std::int32_t) const override { return false; }
    void OdswiezUsterki() override { ++odswiezenia; }
};

// Simulated time in days from ms after Monday 00:00.
double Dni(int ms) { return ms / 86400000.0; }

class Erp5 : public ::testing::Test {
protected:
    Erp5() {
        u.czas = &t;
        ZaladujPulpitWbudowany(desk, *PulpitWbudowany("ERP5"));
        panel.InicjujERP5(TPanelERP5::CzestoscStartowa, {240, 240, 240});
        // A known point of the idle cycle instead of the random one.
        panel.Stan.Cykl = 0;
    }
    // Steps of dt up to time `koniec`.
    void Do(int koniec, int dt = 10, float tempo = 1.0f) {
        while (t < koniec) {
            t += dt;
            panel.KrokERP5(dt, Dni(t), tempo);
        }
    }
    void Raport(bool os, bool usterka) { panel.StanERP5(os, usterka, Dni(t)); }
    bool Swieci(int n) const { return desk.LampyS()[static_cast<std::size_t>(n)].state % 2 == 1; }
    const TDeskCounter& Licznik(int n) const { return desk.Liczniki()[static_cast<std::size_t>(n)]; }
    int Klatka(int n) const { return desk.Animacje()[static_cast<std::size_t>(n)].frame; }

    int t = 0;
    Random los{7};
    Uslugi u;
    TPulpit desk{los};
    TSSP km69708{UstawieniaKM69708};
    TPanelERP5 panel{desk, km69708, u, los};
};

TEST_F(Erp5, SetUpLightsTheThreeLampsAndFillsTheCornersOnly) {
    EXPECT_TRUE(Swieci(0) && Swieci(1) && Swieci(2));
    for (auto [x, y] : {std::pair{1, 1}, {121, 1}, {1, 230}, {121, 230}}) EXPECT_EQ(desk.Tlo().pixel(x, y), (Rgb{240, 240, 240}));
    // The corners' soft edge takes the colour too; the panel itself keeps its own.
    for (auto [x, y] : {std::pair{1, 7}, {1, 8}, {2, 225}}) {
        const Rgb p = desk.Tlo().pixel(x, y);
        EXPECT_LT(std::abs(p.g - p.r), 8) << x << "," << y << " stays greenish";
    }
    EXPECT_NE(desk.Tlo().pixel(61, 116), (Rgb{240, 240, 240}));
    EXPECT_EQ(panel.Stan.Czestosc, 50);
    EXPECT_TRUE(panel.Stan.Lampa);
}

TEST_F(Erp5, AtRestTheLampGoesDarkForTheLastTwoSecondsOfEveryTwoMinutes) {
    Do(240010);
    EXPECT_EQ(u.dzwieki, (std::vector<std::string>{"118000 +10", "120010 +9", "238000 +10", "240010 +9"}));
}

TEST_F(Erp5, AWarningFlashesSixHundredLitSixHundredDarkFromItsOwnPhase) {
    Do(10000);
    t = 10250;
    Raport(true, false);  // phase 250 + 500
    EXPECT_EQ(panel.Stan.Faza, 750);
    u.dzwieki.clear();
    Do(12700);
    // Lit while (750 + ms of the minute) mod 1200 < 600: still lit for 400
    // ms, then changing every 600 ms.
    EXPECT_EQ(u.dzwieki, (std::vector<std::string>{"10650 +10", "11250 +9", "11850 +10", "12450 +9"}));
    Raport(false, false);
    Do(13000);
    EXPECT_TRUE(Swieci(0));
}

TEST_F(Erp5, AboveRealTimeTheLampChangesWithoutClicks) {
    Raport(true, false);
    Do(3000, 10, 2.0f);
    EXPECT_TRUE(u.dzwieki.empty());
    EXPECT_FALSE(Swieci(0));
}

TEST_F(Erp5, AFaultCountsAfterSixSecondsAndSoundsAfterTwoMinutes) {
    Raport(false, true);
    Do(5990);
    EXPECT_FALSE(Swieci(0)) << "dark on a fault";
    EXPECT_TRUE(Swieci(1));
    EXPECT_FALSE(Licznik(1).rolling);
    Do(6000);
    EXPECT_FALSE(Swieci(1));
    EXPECT_TRUE(Licznik(1).rolling);
    EXPECT_EQ(Licznik(1).value, 1956);

    u.dzwieki.clear();
    Do(120010);
    EXPECT_EQ(u.dzwieki, (std::vector<std::string>{"120010 +11"}));
    // The switch's second position inverts the alarm: silent during the
    // fault, sounding once it ends, until the switch goes back.
    panel.ERP5Wcisniety(TPanelERP5::PrzelacznikOD);
    EXPECT_EQ(Klatka(0), 1);
    Do(120020);
    Raport(false, false);
    Do(120030);
    EXPECT_EQ(Licznik(1).value, 1957);
    EXPECT_FALSE(Licznik(1).rolling);
    panel.ERP5Wcisniety(TPanelERP5::PrzelacznikWD);
    Do(120040);
    EXPECT_EQ(u.dzwieki, (std::vector<std::string>{"120010 +11", "120020 -11", "120030 +9", "120030 +11",
                                                   "120040 -11"}));
    // The fault lamp stays dark until its button is pressed with no fault.
    EXPECT_FALSE(Swieci(1));
    panel.ERP5Wcisniety(TPanelERP5::PrzyciskU);
    EXPECT_EQ(Klatka(2), 1);
    EXPECT_TRUE(Swieci(1));
    panel.ERP5Zwolniony(TPanelERP5::PrzyciskU);
    EXPECT_EQ(Klatka(2), 0);
}

TEST_F(Erp5, AShortFaultLeavesTheFaultLampAndCounterAlone) {
    Raport(false, true);
    Do(5000);
    Raport(false, false);
    Do(6000);
    EXPECT_TRUE(Swieci(1));
    EXPECT_EQ(Licznik(1).value, 1956);
    EXPECT_FALSE(Licznik(1).rolling);
}

TEST_F(Erp5, TheKeepersResetClearsTheSystemFaultOnlyOnTheFaultsDrawZero) {
    for (int los : {0, 1, 2}) {
        SCOPED_TRACE(los);
        km69708.UstawUsterke();
        km69708.Tory[0].Strefa = true;
        Raport(false, true);
        panel.Stan.Los = los;
        panel.ERP5Wcisniety(TPanelERP5::PrzyciskW);
        EXPECT_EQ(Klatka(1), 1);
        EXPECT_FALSE(km69708.Tory[0].Strefa) << "the crossing is reset";
        EXPECT_EQ(km69708.Usterka(), los != 0);
        EXPECT_TRUE(Licznik(0).rolling);
        panel.ERP5Zwolniony(TPanelERP5::PrzyciskW);
        EXPECT_EQ(Klatka(1), 0);
        // Counter 0 completes once the crossing neither warns nor has a fault.
        const int przed = Licznik(0).value;
        Do(t + 10);
        EXPECT_TRUE(Licznik(0).rolling);
        Raport(false, false);
        Do(t + 10);
        EXPECT_EQ(Licznik(0).value, przed + 1);
        EXPECT_FALSE(Licznik(0).rolling);
    }
    // Without a fault the button only moves.
    km69708.Tory[0].Strefa = true;
    panel.ERP5Wcisniety(TPanelERP5::PrzyciskW);
    EXPECT_TRUE(km69708.Tory[0].Strefa);
    EXPECT_FALSE(Licznik(0).rolling);
}

TEST_F(Erp5, TheResetDrawIsMadeSixSecondsIntoAFault) {
    // Over many faults each draw is 0, 1 or 2, and all three come up.
    std::vector<int> widziane(3, 0);
    for (int i = 0; i < 60; ++i) {
        panel.Stan.Los = -1;
        Raport(false, true);
        Do(t + 6000);
        ASSERT_GE(panel.Stan.Los, 0);
        ASSERT_LE(panel.Stan.Los, 2);
        ++widziane[static_cast<std::size_t>(panel.Stan.Los)];
        Raport(false, false);
        Do(t + 10);
    }
    for (int n : widziane) EXPECT_GT(n, 0);
}

TEST(StanERP5Bajty, TheRecordIsTwentyEightLittleEndianBytesAndADamagedOneIsRefused) {
    StanERP5 s;
    s.Odwroc = true;
    s.Faza = 0x01020304;
    s.Cykl = 119999;
    s.Los = 2;
    const auto b = s.Bajty();
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin(), b.begin() + 16)),
              (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 0, 0, 0, 4, 3, 2, 1, 50, 0, 0, 0}));
    EXPECT_EQ(b[16] | b[17] << 8 | b[18] << 16, 119999);
    EXPECT_EQ(b[24], 2);
    const StanERP5 z = StanERP5::ZBajtow(b);
    EXPECT_EQ(z.Bajty(), b);

    struct Zly {
        std::size_t bajt;
        std::uint8_t wartosc;
    };
    for (const Zly& z : {Zly{2, 2}, Zly{12, 0}, Zly{19, 0x80}, Zly{23, 0xFF}, Zly{24, 3}}) {
        auto zle = b;
        zle[z.bajt] = z.wartosc;
        if (z.bajt == 12) zle[13] = zle[14] = zle[15] = 0;
        EXPECT_THROW(StanERP5::ZBajtow(zle), BladStanu) << z.bajt;
    }
}

// The host hands KM69708's reports to the panel and, when a warning begins
// or ends, may toggle the crossing's system fault, which the next report
// brings to the panel.
TEST(HostPrzejazdowRaporty, ARandomSystemFaultReachesThePanelAndTheFaultDialog) {
    ManualClock zegar;
    Random los{3};
    TSRK srk{zegar, los};
    Uslugi u;
    int t = 0;
    u.czas = &t;
    TPulpit desk{los};
    ZaladujPulpitWbudowany(desk, *PulpitWbudowany("ERP5"));
    TSSP km1044{UstawieniaKM1044}, km69708{UstawieniaKM69708}, km72034{UstawieniaKM72034};
    HostPrzejazdow h{srk, u, km1044, km69708, km72034, desk, los};
    h.InicjujERP5({240, 240, 240});
    km69708.OnUZK = [&](const TRaportUZK& r) { h.KM69708UZK(r); };

    km69708.Krok(10);
    EXPECT_TRUE(u.szanse.empty()) << "the first report changes no warning";
    u.losuj = true;
    km69708.Czujnik(12, 10.0f);  // the warning begins
    km69708.Krok(10);            // and is reported
    EXPECT_EQ(u.szanse, std::vector<float>{HostPrzejazdow::SzansaUsterkiSystemu});
    EXPECT_TRUE(km69708.Usterka());
    EXPECT_EQ(u.odswiezenia, 1);
    EXPECT_TRUE(h.ERP5.Stan.Ostrzeganie);
    EXPECT_FALSE(h.ERP5.Stan.Usterka) << "the fault comes with the next report";
    km69708.Krok(10);
    EXPECT_TRUE(h.ERP5.Stan.Usterka);
    h.KrokERP5(10, 0.0);
    EXPECT_FALSE(desk.LampyS()[0].state % 2 == 1);
    // A report within the warning never draws.
    u.szanse.clear();
    km69708.Krok(1000);
    EXPECT_TRUE(u.szanse.empty());

    // The other way: the fault goes when the end of the warning draws.
    km69708.Zeruj();
    for (int i = 0; i < 5; ++i) km69708.Krok(10);
    EXPECT_FALSE(km69708.Usterka());
    EXPECT_EQ(u.odswiezenia, 2);
}

TEST(HostPrzejazdowRaporty, KM72034sReportsGoToTheTerminalAsCrossingOne) {
    ManualClock zegar;
    Random los{3};
    TSRK srk{zegar, los};
    Uslugi u;
    TPulpit desk{los};
    TSSP km1044{UstawieniaKM1044}, km69708{UstawieniaKM69708}, km72034{UstawieniaKM72034};
    HostPrzejazdow h{srk, u, km1044, km69708, km72034, desk, los};
    km72034.OnUZK = [&](const TRaportUZK& r) { h.KM72034UZK(r); };
    km72034.Krok(10);  // no terminal bound: nothing happens
    std::vector<std::string> raporty;
    h.OnRASPStanUZK = [&](int k, bool os, bool, bool, bool, bool ust1, bool, bool ustsys, const std::string&,
                          const std::string&, const std::string&, const std::string& ustct, const std::string&,
                          const std::string&, bool it11, bool, bool, bool, bool, bool it23) {
        raporty.push_back(std::to_string(k) + " " + std::to_string(os) + std::to_string(ust1) +
                          std::to_string(ustsys) + " ct=" + ustct + " " + std::to_string(it11) + std::to_string(it23));
    };
    km72034.UstawUsterke();
    km72034.Czujnik(24, 10.0f);
    EXPECT_EQ(raporty, (std::vector<std::string>{"1 011 ct= 01"}));
}

}  // namespace
}  // namespace nemb
