// A neighbouring station takes the station's trains in: the entry modes
// from the hand-over to the arrival report, the re-checks of a train it
// does not expect, the permission dialogue, and a line end without a
// detection point, where a departure ends by report or by time.
#include <gtest/gtest.h>

#include "PostRTestowy.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostR.h"

namespace nemb {
namespace {

using test::IleZdarzen;
using test::Krokuj;
using test::Pociag;
using test::Zdarzenie;

class Wjazd : public ::testing::Test {
protected:
    Random los{5};
    TPostR p{los};
    bool mk = false;
    int mp = 1;
    std::vector<std::string> zdarzenia;
    void SetUp() override {
        Konfiguruj(p, KonfiguracjePosterunkow[1]);  // TestowoZ: "1" [2] right track, "2" [1] left, both waitsForMK
        p.OnSprMK = [this](int) { return mk; };
        p.OnSprMP = [this](int) { return mp; };
        p.OnBLKo = [this](int n) { zdarzenia.push_back("Ko " + std::to_string(n)); };
        p.OnBLPoz = [this](int n) { zdarzenia.push_back("Poz " + std::to_string(n)); };
        p.OnTelZBlok = [this](const std::string& t) { zdarzenia.push_back("zblok " + t); };
        p.OnTelPrzyjazd = [this](const std::string& n, const std::string&, const std::string& t) {
            zdarzenia.push_back("przyj " + n + " " + t);
        };
        p.OnTelDPoz = [this](const std::string& n, const std::string& t) { zdarzenia.push_back("dpoz " + n + " " + t); };
    }
    TTor& Tor(int n) { return p.TablicaTorow()[static_cast<std::size_t>(n)]; }
};

TEST_F(Wjazd, AnAnnouncedTrainRunsThroughEveryEntryMode) {
    TTor& t = Tor(1);
    t.expected = {"2001"};
    // Approaching: the block has not shown the train announced, so the post
    // waits (mode 7) and asks for the start block 10 to 15 s later.
    p.ZblizaSiePociag("20 01", 1);
    EXPECT_EQ(t.mode, 7);
    ASSERT_NE(Zdarzenie(p, ZdZBlok), nullptr);
    EXPECT_EQ(Zdarzenie(p, ZdZBlok)->s1, "2");
    EXPECT_GE(Zdarzenie(p, ZdZBlok)->timer, 10000);
    EXPECT_LE(Zdarzenie(p, ZdZBlok)->timer, 15000);
    Krokuj(p, 30000);
    EXPECT_EQ(t.mode, 7) << "still no announcement on the block";
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"zblok 2"}));

    // The block shows it: the entry route is set (mode 8), the signal cleared (9).
    mk = true;
    Krokuj(p, 10100);
    EXPECT_EQ(t.mode, 8);
    p.PrzyjmijPociag("2001", 1);
    EXPECT_EQ(t.mode, 8) << "no arrival before the signal";
    Krokuj(p, 10100);
    EXPECT_EQ(t.mode, 9);
    EXPECT_TRUE(p.SemWjPodany(1));

    // The block no longer allows the entry: back at stop, route kept.
    mp = 0;
    Krokuj(p, 200);
    EXPECT_EQ(t.mode, 10);
    EXPECT_FALSE(p.SemWjPodany(1));
    EXPECT_TRUE(t.utwWj);

    // The train arrives: end block, then the arrival report by telephone on
    // this one-way left track.
    p.PrzyjmijPociag("2001", 1);
    EXPECT_EQ(t.mode, 11);
    EXPECT_GE(t.t, 5000);
    EXPECT_LE(t.t, 10000);
    Krokuj(p, 10100);
    EXPECT_EQ(t.mode, 12);
    EXPECT_EQ(zdarzenia.back(), "Ko 1");
    Krokuj(p, 15100);
    EXPECT_EQ(zdarzenia.back(), "przyj 2001 2");
    EXPECT_EQ(t.mode, 0);
    EXPECT_TRUE(t.expected.empty());
}

TEST_F(Wjazd, ATrainReportedOnlyByTelephoneAsksForNoStartBlock) {
    p.PrzekazaniePociagu("2001", 1, false);
    EXPECT_EQ(Tor(1).mode, 7);
    EXPECT_EQ(IleZdarzen(p, ZdZBlok), 0);
    // Its number as a kilometre trip already announced changes nothing.
    Tor(2).kmAnnounced = "rob1";
    p.PrzekazaniePociagu("ROB1", 2, true);
    EXPECT_EQ(Tor(2).mode, 0);
    // Nor does an invalid track.
    p.PrzekazaniePociagu("x", 0, true);
    p.PrzekazaniePociagu("x", 7, true);
    EXPECT_TRUE(p.SemWjPodany(7));
}

TEST_F(Wjazd, AnUnexpectedTrainIsReCheckedOneAfterAnotherAndCancelsTheExitRoute) {
    p.SetTory("1,0,-2,0,2");
    TTor& t = Tor(0);
    t.expected = {"A"};
    t.mode = 8;
    p.PrzekazaniePociagu("B", 0, true);
    ASSERT_EQ(IleZdarzen(p, ZdPrzekazanie), 1);
    const TZdarzenieTel z = *Zdarzenie(p, ZdPrzekazanie);
    EXPECT_GE(z.timer, 10000);
    EXPECT_LE(z.timer, 20000);
    EXPECT_EQ(z.s1, "s0");
    EXPECT_EQ(z.s2, "B");
    p.PrzekazaniePociagu("C", 0, false);
    p.PrzekazaniePociagu("D", 0, false);
    EXPECT_EQ(TPostRTest::Zdarzenia(p).back().timer, 30000) << "two re-checks pending";
    EXPECT_EQ(TPostRTest::Zdarzenia(p).back().s1, "n0");

    // The re-check repeats the hand-over while the conflict lasts.
    t.mode = 0;
    t.expected.clear();
    t.mode = 1;
    t.t = 30000;
    p.PrzekazaniePociagu("E", 0, true);
    EXPECT_EQ(t.mode, 2) << "the post's exit route is cancelled";
    EXPECT_GE(t.t, 5000);
    EXPECT_LE(t.t, 10000);
}

TEST_F(Wjazd, TheStationsLineRequestDuringThePermissionIsAnsweredByTelephoneFirst) {
    TTor& t = Tor(1);
    p.ZadaniePozwolenia("2001", "2", false);
    ASSERT_EQ(t.modep, 1);
    p.PrzyjmijWbl(1);
    EXPECT_TRUE(t.wbl);
    EXPECT_EQ(t.modep, 1);
    Krokuj(p, 6100);
    EXPECT_EQ(zdarzenia.at(0), "dpoz 2001 2");
    EXPECT_EQ(t.modep, 2);
    EXPECT_GE(t.tp, 9000 - 100) << "at least 9 s, less the step's rest";
    EXPECT_FALSE(t.wbl);
    Krokuj(p, 12000);
    EXPECT_EQ(zdarzenia.back(), "Poz 1");
    EXPECT_EQ(t.modep, 0);
    EXPECT_TRUE(t.poz.empty());

    // The request comes first: permission on the block, and the post asks
    // which train unless one is announced.
    Tor(2).expected.clear();
    p.PrzyjmijWbl(2);
    EXPECT_EQ(Tor(2).modep, 2);
    ASSERT_NE(Zdarzenie(p, ZdJakiNr), nullptr);
    EXPECT_EQ(Zdarzenie(p, ZdJakiNr)->s1, "1");
    p.PrzyjmijOWbl(2);
    EXPECT_EQ(IleZdarzen(p, ZdJakiNr), 0);
    EXPECT_EQ(IleZdarzen(p, ZdBLoWbl), 1) << "the block shows the line neither free nor sendable";
}

TEST_F(Wjazd, TheOwnKilometreTripComingBackIsReported) {
    TTor& t = Tor(2);
    t.kmTrip = "rob7";
    t.mode = 12;
    t.t = 1;
    Krokuj(p, 100);
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"przyj rob7 1"}));
    EXPECT_TRUE(t.szl);
    EXPECT_TRUE(t.kmTrip.empty());
    EXPECT_EQ(t.mode, 0);

    // Nothing expected: the post asks what has arrived, every 5 s.
    t.mode = 12;
    t.t = 1;
    Krokuj(p, 100);
    EXPECT_EQ(t.mode, 12);
    EXPECT_EQ(IleZdarzen(p, ZdCoWyjechalo), 1);
}

// DEDIDO's line end has no detection point: each departure ends when the
// station reports the train past it, or by time, and the next train goes.
TEST(WjazdDEDIDO, DeparturesEndWithoutADetectionPointAndTheNextTrainGoes) {
    Random los{3};
    TPostR p{los};
    Konfiguruj(p, KonfiguracjePosterunkow[3]);
    std::vector<std::string> wyjazdy, pytania;
    p.OnWyjazd = [&](int nt, std::int32_t, const std::string& numer, const std::string&, const std::string&,
                     const std::string&, const std::string&, bool, bool, float) {
        wyjazdy.push_back(numer + " " + std::to_string(nt));
    };
    p.OnTelZPoz = [&](const std::string& n, const std::string&, bool) { pytania.push_back(n); };
    TTor& t = p.TablicaTorow()[5];
    t.queue = {Pociag("man1", 4, -20000, {5}), Pociag("man2", 4, -20000, {5})};

    auto doWyjazdu = [&](std::size_t ile) {
        for (int s = 0; s < 300 && wyjazdy.size() < ile; ++s) {
            Krokuj(p, 1000);
            if (!t.fcno.empty() && pytania.size() == wyjazdy.size() + 1) p.DaniePozwolenia(t.fcno, true);
        }
    };
    doWyjazdu(1);
    ASSERT_EQ(wyjazdy, (std::vector<std::string>{"man1 5"}));
    EXPECT_EQ(t.mode, 4);
    // Reported past the post's end: the departure ends at once.
    p.PociagMinalKoniec(5, "other");
    EXPECT_EQ(t.mode, 4);
    p.PociagMinalKoniec(5, "MAN1");
    EXPECT_EQ(t.mode, 0);
    t.lineTrain.clear();  // the station reports its arrival
    doWyjazdu(2);
    ASSERT_EQ(wyjazdy.size(), 2u);
    EXPECT_EQ(t.mode, 4);
    // Unreported: it ends by time all the same.
    Krokuj(p, p.CzasOdjazdu - 1000);
    EXPECT_EQ(t.mode, 4);
    Krokuj(p, 1100);
    EXPECT_EQ(t.mode, 0);
}

TEST(WjazdEON, TheDetectionPointEndsADepartureOnlyAfterItWasOccupied) {
    Random los{3};
    TPostR p{los};
    Konfiguruj(p, KonfiguracjePosterunkow[0]);
    TTor& t = p.TablicaTorow()[0];
    t.mode = 4;
    p.ZmianaEON(0, true);
    EXPECT_EQ(t.mode, 4);
    p.ZmianaEON(0, false);
    EXPECT_TRUE(t.eonBusy);
    p.ZmianaEON(0, true);
    EXPECT_EQ(t.mode, 0);
    EXPECT_EQ(t.t, 10000);
    Krokuj(p, 100000);
    EXPECT_EQ(t.mode, 0) << "no time-out where a detection point ends departures";
}

}  // namespace
}  // namespace nemb
