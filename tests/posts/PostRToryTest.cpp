// A neighbouring station's line tracks: its departures asked for or
// announced, the exit route and the hand-over, the cannot-send message,
// the line watch and the signal reports, with the block answered by a fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "PostRTestowy.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostR.h"

namespace nemb {
namespace {

using test::IleZdarzen;
using test::Krokuj;
using test::Pociag;
using test::Zdarzenie;

// The line block at the post's end, as the station would answer for it.
struct Blok {
    bool mw = false, mo = false, sz = false, mk = true;
    int mp = -1;
    std::vector<std::string> operacje;
    void Podlacz(TPostR& p) {
        p.OnSprMW = [this](int) { return mw; };
        p.OnSprMO = [this](int) { return mo; };
        p.OnSprSZ = [this](int) { return sz; };
        p.OnSprMK = [this](int) { return mk; };
        p.OnSprMP = [this](int) { return mp; };
        p.OnBLWbl = [this](int n) { operacje.push_back("Wbl " + std::to_string(n)); };
        p.OnBLPo = [this](int n) { operacje.push_back("Po " + std::to_string(n)); };
        p.OnBLKo = [this](int n) { operacje.push_back("Ko " + std::to_string(n)); };
        p.OnBLPoz = [this](int n) { operacje.push_back("Poz " + std::to_string(n)); };
        p.OnBLoWbl = [this](int n) { operacje.push_back("oWbl " + std::to_string(n)); };
    }
};

struct Wyjazd {
    int nt;
    std::int32_t v;
    std::string numer, zestaw, stops, wait4, ogr;
    bool unsbl, pc2;
    float odj2;
    std::int32_t ms;  // when, counted by the test
};

class Tory : public ::testing::Test {
protected:
    Random los{11};
    TPostR p{los};
    Blok b;
    std::vector<std::string> log, tel;
    std::vector<Wyjazd> wyjazdy;
    std::int32_t zegar = 0;  // ms stepped so far
    void SetUp() override {
        Konfiguruj(p, KonfiguracjePosterunkow[0]);  // TestowoW: one track "1" [0] under block
        b.Podlacz(p);
        p.OnLog = [this](const std::string& m) { log.push_back(m + " @" + std::to_string(zegar)); };
        p.OnTelZPoz = [this](const std::string& n, const std::string& t, bool km) {
            tel.push_back("zpoz " + n + " [" + t + "]" + (km ? " km" : ""));
        };
        p.OnTelOdjazd = [this](const std::string& n, bool, const std::string& g, const std::string& t) {
            tel.push_back("odj " + n + " " + t + " " + g);
        };
        p.OnTelOdjedzie = [this](const std::string& n, bool, const std::string& g, const std::string&) {
            tel.push_back("odje " + n + " " + g);
        };
        p.OnTelNMPWyj = [this](const std::string& n) { tel.push_back("nmpwyj " + n); };
        p.OnTelCoWyjechalo = [this] { tel.push_back("cowyj"); };
        p.OnTelZrozum = [this] { tel.push_back("zrozum"); };
        p.OnWyjazd = [this](int nt, std::int32_t v, const std::string& numer, const std::string& zestaw,
                            const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl,
                            bool pc2, float odj2) {
            wyjazdy.push_back({nt, v, numer, zestaw, stops, wait4, ogr, unsbl, pc2, odj2, zegar});
        };
    }
    void Krok(std::int32_t ms) {
        for (; ms > 0; ms -= 100) {
            zegar += 100;
            Krokuj(p, 100);
        }
    }
    TTor& Tor(int n) { return p.TablicaTorow()[static_cast<std::size_t>(n)]; }
    std::int32_t Kiedy(const std::string& poczatek) const {
        for (const std::string& l : log)
            if (l.rfind(poczatek, 0) == 0) return std::stoi(l.substr(l.rfind('@') + 1));
        return -1;
    }
};

TEST_F(Tory, ADepartureAskedByTelephoneIsSentAfterThePermission) {
    p.DodajOgrSSP("69,691 69,691 -20", "");
    p.DodajOgrSSP("72,034 72,034 -20", "2");
    p.DodajOgrSSP("10,44 10,44 -20", "1,2");
    TPostRTest::Zdarzenia(p).clear();  // their answers
    TPoc q = Pociag("5101", 4, -3 * 60000, {0});
    q.speed = 80;
    q.consist = "EU07,4,2";
    q.stops = "1,4";
    q.wait4 = "none";
    q.odj = "12:34";
    Tor(0).queue = {q};
    b.mw = true;  // the line is free at the post's end

    // The block's first answers have the track looked at again 8 to 12 s
    // later; then the post asks by telephone (one track: no track named).
    Krok(7900);
    EXPECT_TRUE(tel.empty());
    Krok(12000);
    EXPECT_EQ(Tor(0).fcno, "5101");
    EXPECT_TRUE(Tor(0).queue[0].asked);
    Krok(7000);
    EXPECT_EQ(tel, (std::vector<std::string>{"zpoz 5101 []"}));

    // The station gives permission: understood, the line request follows.
    p.DaniePozwolenia("5101", true);
    EXPECT_TRUE(Tor(0).fcno.empty());
    EXPECT_TRUE(Tor(0).queue[0].announced);
    ASSERT_NE(Zdarzenie(p, ZdBLWbl), nullptr);
    b.mo = true;  // the block lets the train go once the request is worked
    Krok(30000);
    EXPECT_EQ(tel.at(1), "zrozum");
    ASSERT_FALSE(b.operacje.empty());
    EXPECT_EQ(b.operacje[0], "Wbl 0");

    // The exit route is set 40 to 60 s before the train leaves, early or not:
    // from 30 s before its time.
    Krok(200000);
    ASSERT_EQ(wyjazdy.size(), 1u);
    const std::int32_t podano = Kiedy("Podano wyjazd dla 5101");
    ASSERT_GE(podano, 0);
    EXPECT_GE(wyjazdy[0].ms - podano, 40000);
    EXPECT_LE(wyjazdy[0].ms - podano, 60100);
    const Wyjazd& w = wyjazdy[0];
    EXPECT_EQ(w.nt, 0);
    EXPECT_EQ(w.v, 80);
    EXPECT_EQ(w.zestaw, "EU07,4,2");
    EXPECT_EQ(w.stops, "1,4");
    EXPECT_EQ(w.wait4, "none");
    EXPECT_EQ(w.ogr, "69,691 69,691 -20;10,44 10,44 -20") << "the restriction for track 2 only is left out";
    EXPECT_FALSE(w.unsbl);
    EXPECT_FALSE(w.pc2);
    EXPECT_NEAR(w.odj2, (12 * 60 + 34) / 1440.0, 1e-6) << "a time of day, not -1";

    // Sent: the queue is empty, the train is on the line, the exit route stays
    // set until the train passes the detection point at the post's end.
    EXPECT_TRUE(Tor(0).queue.empty());
    EXPECT_EQ(Tor(0).mode, 4);
    EXPECT_EQ(Tor(0).lineTrain, "5101");
    EXPECT_EQ(Tor(0).lastDepNo, "5101");
    p.ZmianaEON(0, true);
    EXPECT_EQ(Tor(0).mode, 4) << "not yet occupied";
    p.ZmianaEON(0, false);
    p.ZmianaEON(0, true);
    EXPECT_EQ(Tor(0).mode, 0);
}

TEST_F(Tory, SignalsAndRoutesAreReportedOnChangeInTheirOrder) {
    std::vector<std::string> zdarzenia;
    p.OnSemWj = [&](int n, const std::string& nr, bool s) {
        zdarzenia.push_back("SemWj " + std::to_string(n) + " " + nr + " " + std::to_string(s));
    };
    p.OnSemWyj = [&](int, bool s) { zdarzenia.push_back("SemWyj " + std::to_string(s)); };
    p.OnUtwWj = [&](int, bool s) { zdarzenia.push_back("UtwWj " + std::to_string(s)); };
    p.OnUtwWyj = [&](int, bool s) { zdarzenia.push_back("UtwWyj " + std::to_string(s)); };
    b.mp = 1;
    Tor(0).mode = 9;
    Tor(0).expected = {"2001"};
    Krok(100);
    Krok(100);
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"SemWj 0 2001 1", "UtwWj 1"}));
    b.mp = 0;  // the block no longer allows the entry: back at stop, route kept
    Krok(100);
    Krok(100);
    EXPECT_EQ(zdarzenia.back(), "SemWj 0  0");
    EXPECT_EQ(Tor(0).mode, 10);
    zdarzenia.clear();

    // An exit route with its signal, the signal back at stop for good once
    // the block stops allowing the departure.
    Tor(0).mode = 1;
    Tor(0).t = 60000;
    Tor(0).wantSemWyj = Tor(0).wantUtwWyj = true;
    b.mo = true;
    Krok(100);
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"SemWyj 1", "UtwWj 0", "UtwWyj 1"}));
    b.mo = false;
    Krok(200);
    b.mo = true;
    Krok(200);
    EXPECT_EQ(zdarzenia.back(), "SemWyj 0");
    EXPECT_FALSE(Tor(0).semWyj);
    EXPECT_TRUE(Tor(0).utwWyj);
}

TEST_F(Tory, ThePostAnnouncesItsOwnDepartureOnTheRightTrackOfADoubleLine) {
    Konfiguruj(p, KonfiguracjePosterunkow[1]);  // TestowoZ: "1" [2] right track, "2" [1] left
    b.mw = true;
    const TTor& t = Tor(2);
    // ZZPozT: a freight train is asked for by telephone, naming the track.
    Tor(2).queue = {Pociag("freight", 2, -60000, {2})};
    Krok(20000);
    ASSERT_EQ(t.queue.size(), 1u);
    EXPECT_TRUE(t.queue[0].asked);
    EXPECT_FALSE(t.queue[0].announced);
    EXPECT_EQ(t.fcno, "freight");
    EXPECT_EQ(tel, (std::vector<std::string>{"zpoz freight [1]"}));

    // A passenger train is announced by the post itself: a call of its own,
    // then the announcement with the planned time.
    Tor(2).queue = {Pociag("passenger", 4, -60000, {2})};
    Tor(2).fcno.clear();
    TPostRTest::Zdarzenia(p).clear();
    Tor(2).t = 0;
    Krok(100);
    ASSERT_EQ(t.queue.size(), 1u);
    EXPECT_TRUE(t.queue[0].announced);
    EXPECT_TRUE(t.queue[0].reported);
    EXPECT_FALSE(t.queue[0].asked);
    for (std::int32_t k : {ZdDzwoni, ZdPrzedstawia, ZdOdjazdSn, ZdKoniecSn, ZdOdjedzie})
        EXPECT_NE(Zdarzenie(p, k), nullptr) << k;
    EXPECT_EQ(Zdarzenie(p, ZdOdjedzie)->s1, "passenger");
    EXPECT_EQ(Zdarzenie(p, ZdOdjedzie)->s2, "1");
    EXPECT_EQ(Zdarzenie(p, ZdOdjedzie)->s3.size(), 5u) << "hh:mm";
}

TEST_F(Tory, ACannotSendMessageComesOnceWhenTheBlockHoldsTheTrainPastItsTime) {
    TPoc q = Pociag("5101", 4, 10100, {0});
    q.announced = true;
    Tor(0).queue = {q};
    Tor(0).lastMK = true;  // nothing changes at the block: the track is not put off
    Krok(100);
    ASSERT_EQ(IleZdarzen(p, ZdNieMoznaWyprawic), 1);
    const TZdarzenieTel* z = Zdarzenie(p, ZdNieMoznaWyprawic);
    EXPECT_GE(z->timer, 50000);
    EXPECT_LE(z->timer, 60000);
    EXPECT_EQ(z->s2, "5101");
    Krok(65000);
    EXPECT_EQ(std::count(tel.begin(), tel.end(), "nmpwyj 5101"), 1);
    EXPECT_EQ(IleZdarzen(p, ZdNieMoznaWyprawic), 0);
}

TEST_F(Tory, TheLineWatchAsksWhatHasLeftOnlyAfterTenSecondsOccupied) {
    b.sz = true;
    Krok(9000);
    b.sz = false;
    Krok(2000);
    EXPECT_EQ(IleZdarzen(p, ZdLiniaZajeta), 0) << "9 s occupied is no occupation";

    b.sz = true;
    Krok(10100);
    ASSERT_EQ(IleZdarzen(p, ZdLiniaZajeta), 1);
    Krok(10000);
    const TZdarzenieTel* z = Zdarzenie(p, ZdCoWyjechalo);
    ASSERT_NE(z, nullptr);
    EXPECT_GE(z->timer, 100000);
    Krok(131000);
    EXPECT_EQ(tel, (std::vector<std::string>{"cowyj"}));

    // The post's own train on the line: the block's free line releases it.
    Tor(0).lineTrain = "5101";
    Tor(0).askTimer = 600000;
    b.sz = false;
    Krok(100);
    EXPECT_TRUE(Tor(0).lineTrain.empty());
    EXPECT_EQ(Tor(0).released, (std::vector<std::string>{"5101"}));
    EXPECT_EQ(Tor(0).releasedNo, "5101");
    EXPECT_EQ(Tor(0).askTimer, 0);
}

TEST_F(Tory, AClosedTrackGivesItsTrainsBackAndCallsOffAnAgreedDeparture) {
    TPoc a = Pociag("a", 4, -60000, {0});
    a.asked = a.announced = true;
    Tor(0).queue = {a, Pociag("b", 4, -60000, {0})};
    Tor(0).ZMK = true;
    Krok(100);
    EXPECT_TRUE(Tor(0).queue.empty());
    ASSERT_EQ(p.Odjazdy().size(), 2u);
    for (const TPoc& q : p.Odjazdy()) EXPECT_FALSE(q.asked || q.announced || q.reported);
    ASSERT_EQ(IleZdarzen(p, ZdZatrzymanyZam), 1);
    EXPECT_EQ(Zdarzenie(p, ZdZatrzymanyZam)->s1, "a");
}

// A train held for weeks in the queue of a blocked track (nobody at the
// desk) reaches the top of its 32-bit timer: it stays there and waits on.
TEST_F(Tory, AQueueTimerAtItsLimitStopsThere) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    TPoc q = Pociag("5101", 4, Max - 250, {0});
    q.announced = true;
    q.nmpSent = true;
    Tor(0).queue = {q};
    Tor(0).lastMK = true;
    Krok(1000);
    ASSERT_EQ(Tor(0).queue.size(), 1u);
    EXPECT_EQ(Tor(0).queue[0].timer, Max);
    // The waiting and the received lists give up such a train: no overflow first.
    TPostRTest::Odjazdy(p) = {Pociag("5103", 4, Max - 50, {0})};
    TPostRTest::Przyjete(p) = {Pociag("5105", 4, Max - 50, {})};
    Krok(200);
    EXPECT_TRUE(TPostRTest::Odjazdy(p).empty());
    EXPECT_TRUE(TPostRTest::Przyjete(p).empty());
    EXPECT_EQ(Tor(0).queue[0].timer, Max);
}

}  // namespace
}  // namespace nemb
