// The platform watch: a train that stands in the platform area for 10 s, or
// runs through it, has its arrival confirmed and takes on its next number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "posts/Azn.h"

namespace nemb {
namespace {

// Drives the platform watch with a made-up engine whose trains are plain records that the tests
// move before each step. The fixture's table, register and watch are tied together, so a change to
// the table or the trains shows on the next KrokAzn. The watch links a row to a train by number
// and counts once the train enters the area. When the count ends or the train leaves, the arrival
// is logged and a train still present takes its next number.
struct PociagTestowy {
    std::string numer;
    float x = 0.0f, y = 0.0f, v = 0.0f;
};

class SilnikTestowy : public PociagiAzn {
public:
    std::vector<PociagTestowy> p;
    std::vector<std::string> dane;
    int LiczbaPociagow() const override { return static_cast<int>(p.size()); }
    // The index is not checked: it must be below LiczbaPociagow at the moment of the call, so one
    // kept from before a train vanished must not be used here.
    std::string NumerPociagu(int n) const override { return p[static_cast<std::size_t>(n)].numer; }
    void SrodekPociagu(float& x, float& y, int n) const override {
        x = p[static_cast<std::size_t>(n)].x;
        y = p[static_cast<std::size_t>(n)].y;
    }
    float PredkoscPociagu(int n) const override { return p[static_cast<std::size_t>(n)].v; }
    void ZmienNumerPociagu(int n, const std::string& numer) override { p[static_cast<std::size_t>(n)].numer = numer; }
    void UstawDanePociagu(int n, const std::string& a, const std::string& b, float t) override {
        // The time is a fraction of a day; rounding to whole minutes hides the float's error, so
        // 10:20 becomes 10 * 60 + 20 = 620.
        dane.push_back(std::to_string(n) + " " + a + " " + b + " " + std::to_string(std::lround(t * 1440)));
    }
};

TParamPoc Parametr(const std::string& numer, const std::string& powiazany, bool przyjezdza, bool zmienia) {
    TParamPoc p;
    p.Numer = numer;
    p.NumerPowiazany = powiazany;
    p.Przyjezdza = przyjezdza;
    p.ZmieniaNumer = zmienia;
    return p;
}

struct Straz : ::testing::Test {
    TParametryPociagow par;
    std::vector<TRJItem> poz;
    Random los{3};
    double zegar = 10.0 / 24;
    std::vector<std::string> log, komunikaty;
    SilnikTestowy silnik;
    // Members are initialised in the order of declaration, so the register and the watch must stay
    // below the members they are built from.
    TRejestrSepe rej{par, poz, los, [this] { return zegar; }};
    TStrazPeronu straz{par, silnik, rej};

    Straz() {
        // 500 arrives at 10:00 and leaves again as 600 at 10:20.
        par.push_back(Parametr("500", "600", true, true));
        TParamPoc dalej = Parametr("600", "none", false, false);
        dalej.Lista1 = "1,2";
        dalej.Lista2 = "O";
        dalej.CzasOdjazdu = 20.0f / 1440 + 10.0f / 24;
        par.push_back(dalej);
        TRJItem a;
        a.Numer = "500";
        a.Dni = {0};
        a.Przyjazd = "10:00";
        a.CzasSort = 10.0 / 24;
        a.Koniec = a.WRejestrze = true;
        a.SzansaKursu = 100;
        poz.push_back(a);
        TRJItem b = a;
        b.Numer = "600";
        b.Przyjazd.clear();
        b.Odjazd = "10:20";
        b.Poczatek = true;
        b.Koniec = false;
        poz.push_back(b);
        rej.OdliczanieSepe = 1;
        rej.KrokSepe(1);
        // Set after the register's first step, so nothing logged during setup counts in the tests'
        // log sizes.
        rej.OnLog = [this](const std::string& t) { log.push_back(t); };
        straz.OnKomunikat = [this](const std::string& t, const std::string& k) { komunikaty.push_back(t + ": " + k); };
    }
    // Puts every train at the same x and speed, leaving y alone, then runs one step. Tests with
    // trains in different places, or none, call KrokAzn themselves.
    void takt(int ms, float x, float v) {
        for (PociagTestowy& p : silnik.p) {
            p.x = x;
            p.v = v;
        }
        straz.KrokAzn(ms);
    }
};

TEST_F(Straz, AStoppingTrainIsConfirmedAndRenumberedTenSecondsAfterItLastMoved) {
    silnik.p.push_back({"500", -1000.0f, -10.0f, 20.0f});
    takt(100, -1000.0f, 20.0f);  // linked, outside
    takt(100, 200.0f, 20.0f);    // enters: counting
    EXPECT_EQ(par[0].Odliczanie, TStrazPeronu::CzasPostoju);
    takt(100, 300.0f, 0.0f);     // stops
    takt(9000, 300.0f, 0.0f);
    takt(100, 310.0f, 1.0f);     // creeps forward: the count starts again
    EXPECT_EQ(par[0].Odliczanie, TStrazPeronu::CzasPostoju);
    // The creep put the full 10 s back, so 9900 ms leave 100 and the step after this one ends the
    // count.
    takt(9900, 310.0f, 0.0f);
    EXPECT_TRUE(komunikaty.empty());
    EXPECT_EQ(silnik.p[0].numer, "500");
    takt(100, 310.0f, 0.0f);
    EXPECT_EQ(silnik.p[0].numer, "600");
    EXPECT_EQ(komunikaty, std::vector<std::string>{"Zmiana numeru: Pociąg 500 zmienił numer na 600."});
    EXPECT_EQ(silnik.dane, std::vector<std::string>{"0 1,2 O 620"});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].rfind("potwierdzanie P 500 d=0 op=", 0), 0u);
    EXPECT_EQ(log[1], "Ustawianie kursowania 600 k=True");
    EXPECT_EQ(par[0].IndeksPociagu, -1);
    // Now under its new number, which is not watched: nothing more happens.
    takt(20000, 310.0f, 0.0f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Straz, ATrainRunningThroughIsConfirmedAsItLeaves) {
    silnik.p.push_back({"500", -1000.0f, -10.0f, 60.0f});
    takt(100, -1000.0f, 60.0f);
    takt(100, 0.0f, 60.0f);
    takt(100, 500.0f, 60.0f);
    EXPECT_TRUE(komunikaty.empty());
    // The steps add up to only 400 ms, far short of the 10 s count, so it is the exit that
    // confirms the arrival.
    takt(100, 700.0f, 60.0f);  // the middle leaves the circle
    EXPECT_EQ(silnik.p[0].numer, "600");
    EXPECT_EQ(komunikaty.size(), 1u);
    EXPECT_EQ(par[0].Odliczanie, 0);
}

TEST_F(Straz, ATrainFirstSeenInsideTheAreaIsNotConfirmedDuringThatVisit) {
    silnik.p.push_back({"500", 300.0f, -10.0f, 0.0f});
    // These 25 s are more than twice the count. The row is linked, but counting needs a train that
    // comes in from outside.
    for (int i = 0; i < 5; ++i) takt(5000, 300.0f, 0.0f);
    EXPECT_EQ(par[0].IndeksPociagu, 0);
    EXPECT_EQ(par[0].Odliczanie, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(silnik.p[0].numer, "500");
}

TEST_F(Straz, OfTwoTrainsWithOneNumberTheFirstIsWatched) {
    silnik.p.push_back({"500", 300.0f, -10.0f, 0.0f});
    silnik.p.push_back({"500", -1000.0f, -10.0f, 0.0f});
    silnik.p[0].x = 300.0f;
    straz.KrokAzn(100);
    EXPECT_EQ(par[0].IndeksPociagu, 0);
    straz.KrokAzn(100);
    EXPECT_EQ(par[0].IndeksPociagu, 0) << "the second train finds the entry taken";
}

TEST_F(Straz, ATrainThatVanishesConfirmsItsArrivalButIsNotRenumbered) {
    silnik.p.push_back({"500", -1000.0f, -10.0f, 10.0f});
    takt(100, -1000.0f, 10.0f);
    takt(100, 300.0f, 0.0f);
    silnik.p.clear();
    // The row loses its train but keeps its count, and the 10100 ms of these two steps outlast the
    // 10 s.
    straz.KrokAzn(100);  // gone from the engine: the count goes on
    straz.KrokAzn(10000);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("potwierdzanie P 500", 0), 0u);
    EXPECT_TRUE(komunikaty.empty());
}

// The watch keeps an index of the table's rows: a table written anew, even
// one of the same size, is followed at once, and its rows' counts go on.
TEST_F(Straz, ATableWrittenAnewIsFollowedAtOnce) {
    silnik.p.push_back({"700", -1000.0f, -10.0f, 0.0f});
    straz.KrokAzn(100);
    EXPECT_EQ(par[0].IndeksPociagu, -1);
    // par[1] is copied before the assignment replaces the table. The table still has two rows, so
    // its size cannot show that it is new.
    par = std::vector<TParamPoc>{Parametr("700", "none", true, false), par[1]};
    straz.KrokAzn(100);
    EXPECT_EQ(par[0].IndeksPociagu, 0) << "the new number is watched";

    // A loaded row counting in the area runs its count out with no train found.
    TParamPoc liczy = Parametr("500", "600", true, true);
    liczy.WMiejscu = true;
    // The next step of 100 ms uses up these 50, and the engine holds only 700, so the confirmation
    // rests on the row's own fields.
    liczy.Odliczanie = 50;
    par = std::vector<TParamPoc>{liczy, par[1]};
    straz.KrokAzn(100);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("potwierdzanie P 500", 0), 0u);
}

}  // namespace
}  // namespace nemb
