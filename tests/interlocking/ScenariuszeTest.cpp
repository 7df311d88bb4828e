// Whole-station scenarios: the desk worked by mouse, real trains and
// shunting movements driven by the engine, and what the interlocking makes
// of them.
#include <functional>

#include "Fixture.h"
#include "interlocking/Grupy.h"
#include "shell/Settings.h"

namespace nemb::test {
namespace {

constexpr int GranicaW = 0;   // line W (Testowo Wschodnie)
constexpr int GranicaZ2 = 1;  // line Z track 2, towards signal B

class Scenariusze : public StacjaTest {
protected:
    void Predkosc(double v) {
        for (int p = 0; p <= TPredkosc::Najwieksza; ++p)
            if (static_cast<double>(TPredkosc::PredkoscPozycji(p)) == v) return st.Predkosc.UstawPozycje(p);
        FAIL() << "no speed " << v;
    }
    // Automatic route setting off, so that a held start button alone sets its route.
    void WylaczPN() {
        Wyciagnij(Przycisk("pn_w"));
        Czekaj(400);
        PuscPrawy(Przycisk("pn_w"));
        ASSERT_EQ(z.TrybPN, 0);
    }
    // Ticks until `warunek` holds, at most `ms` of real time; false when it never did.
    bool CzekajNa(const std::function<bool()>& warunek, int ms) {
        for (int t = 0; t < ms; t += 10) {
            if (warunek()) return true;
            Czekaj(10);
        }
        return warunek();
    }
    int Pociag(const char* sklad, int granica, float v) {
        return st.SRK1.WjazdPociagu("1001", sklad, "", "", "", false, false, false, false, granica, v, v, -1.0f);
    }
    bool Wolny(int obwod) const { return st.SRK1.ItWolny(obwod); }
    const TPrzebiegPociagowy& A() const { return z.FlagiPrzebiegow.Pociagowe[gp::A]; }
    bool SygnalAZezwala() const { return st.SRK1.SygnalyL[Sygnal("A")].Wskazanie != 0; }

    // Route A over 1_2-, 6_7-, 51+ to track 1a, set by its start button.
    void UstawPrzebiegA() {
        WylaczPN();
        UstawJednostke(Jednostki[jz::j1_2], false);
        UstawJednostke(Jednostki[jz::j6_7], false);
        Czekaj(400);
        Wcisnij(Przycisk("A"));
        ASSERT_TRUE(CzekajNa([&] { return A().Zamkniety != 0; }, 1000));
        PuscLewy(Przycisk("A"));
    }
};

TEST_F(Scenariusze, HoldingTheStartButtonSetsRouteAWhichLocks500msLaterAndThenItsSignalClears) {
    WylaczPN();
    UstawJednostke(Jednostki[jz::j1_2], false);
    UstawJednostke(Jednostki[jz::j6_7], false);
    Czekaj(400);
    Wcisnij(Przycisk("A"));
    Czekaj(290);
    EXPECT_EQ(A().Ustawiony, 0) << "before the hold time";
    Czekaj(10);
    ASSERT_EQ(A().Ustawiony, 1);
    EXPECT_EQ(A().Zamkniety, 0);
    Czekaj(450);
    EXPECT_EQ(A().Zamkniety, 0) << "locks only 500 ms after setting";
    Czekaj(50);
    ASSERT_EQ(A().Zamkniety, 1);
    // The proceed command follows the lock with the signal's 1200 ms delay.
    Czekaj(1100);
    EXPECT_FALSE(SygnalAZezwala());
    Czekaj(200);
    EXPECT_TRUE(SygnalAZezwala());
    PuscLewy(Przycisk("A"));
    Czekaj(1000);
    EXPECT_EQ(A().Ustawiony, 1) << "the set route stays when the start button is let go";
    EXPECT_TRUE(SygnalAZezwala());
}

TEST_F(Scenariusze, ATrainOnRouteAReleasesTheWholeRouteOnceItHasPassedTheReleaseSection) {
    ASSERT_NO_FATAL_FAILURE(UstawPrzebiegA());
    const int zwalniajacy = 14, nastepny = 15;  // Iz51, then track 1a
    ASSERT_GE(Pociag("EU07,4,2,Wagon,4,0", GranicaW, 60.0f), 0);
    Predkosc(16);
    // The route stays locked as a whole while the train runs over its
    // points, up to its release section.
    bool zwolnionyWczesniej = false;
    ASSERT_TRUE(CzekajNa(
        [&] {
            // TestowoW rings to ask about a train it did not send, which
            // brings the speed down: the train runs on at 16x.
            Predkosc(16);
            zwolnionyWczesniej |= A().Zamkniety == 0;
            return A().PociagWPrzebiegu != 0;
        },
        120000));
    EXPECT_FALSE(zwolnionyWczesniej);
    EXPECT_FALSE(SygnalAZezwala()) << "the signal went to stop behind the train's head";
    EXPECT_FALSE(Wolny(zwalniajacy));
    EXPECT_TRUE(Wolny(0)) << "the points behind the train are free, yet still locked";
    EXPECT_EQ(A().Zamkniety, 1);
    EXPECT_EQ(A().Wykorzystany, 1);
    // At 1x from here: released 200 ms after the train left the release section for the next.
    Predkosc(1);
    ASSERT_TRUE(CzekajNa([&] { return Wolny(zwalniajacy); }, 60000));
    EXPECT_FALSE(Wolny(nastepny));
    Czekaj(150);
    EXPECT_EQ(A().Zamkniety, 1);
    Czekaj(50);
    EXPECT_EQ(A().Zamkniety, 0);
    EXPECT_EQ(A().Ustawiony, 0);
    EXPECT_EQ(A().PociagWPrzebiegu, 0);
    EXPECT_EQ(A().Wykorzystany, 0);
}

TEST_F(Scenariusze, AShuntingMovementReleasesItsRouteOnceItHasPassedIt) {
    WylaczPN();
    // Tm6's way into track 17 (as 6/7 and 8/9 lie) takes 23a/24 as its flank.
    UstawJednostke(Jednostki[jz::j23ab_24], false);
    Czekaj(400);
    const TPrzebiegManewrowy& tm3 = z.FlagiPrzebiegow.Manewrowe[gm::Tm3];
    const TPrzebiegManewrowy& tm6 = z.FlagiPrzebiegow.Manewrowe[gm::Tm6];
    for (const char* start : {"Tm3", "Tm6"}) {
        Wcisnij(Przycisk(start));
        Czekaj(400);
        PuscLewy(Przycisk(start));
    }
    Czekaj(600);
    ASSERT_EQ(tm3.Zamkniety, 1);
    ASSERT_EQ(tm6.Zamkniety, 1);
    // A lone locomotive, told to shunt on past signal B at stop, runs over
    // Tm3 (sections 1 and 8) and stops within Tm6.
    const int n = Pociag("SM42,4,1", GranicaZ2, 40.0f);
    ASSERT_GE(n, 0);
    st.SRK1.ManewrZaSygnal(n, "B", false);
    Predkosc(16);
    ASSERT_TRUE(CzekajNa([&] { return tm3.Zajety != 0; }, 120000));
    EXPECT_EQ(z.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[gm::Tm3].Przejechanie], 1);
    ASSERT_TRUE(CzekajNa([&] { return tm3.Zamkniety == 0; }, 60000));
    EXPECT_TRUE(Wolny(1));
    EXPECT_TRUE(Wolny(8));
    Czekaj(5000);
    // Tm6's table names one section as both first and next: no passage is
    // ever seen there, so it stays locked for the release button.
    EXPECT_EQ(tm6.Zamkniety, 1);
    EXPECT_EQ(tm3.Zamkniety, 0);
}

TEST_F(Scenariusze, ATrainRunningThroughASwitchRingsTheBellAndLightsItsFaultUntilRepaired) {
    WylaczPN();
    UstawJednostke(Jednostki[jz::j1_2], false);
    const int lampa = LampaS("kr1_2");
    auto Swieci = [&] { return st.Pulpit.LampyS()[lampa].state % 2 == 1; };
    const int n = Pociag("SM42,4,1", GranicaZ2, 40.0f);
    ASSERT_GE(n, 0);
    Predkosc(16);
    Czekaj(30000);  // up to signal B at stop
    Predkosc(1);
    EXPECT_TRUE(Wolny(1));
    // Sz at B, and the driver told to pass it: he trails through switch 2,
    // which lies in minus.
    Wyciagnij(Przycisk("szb"));
    Czekaj(500);
    PuscPrawy(Przycisk("szb"));
    st.SRK1.JazdaNaSz("1001");
    ASSERT_TRUE(CzekajNa([&] { return st.SRK1.ZwRozpruta(0); }, 90000));
    EXPECT_FALSE(st.SRK1.ZwKontrolaMinus(0));
    EXPECT_TRUE(Swieci());
    EXPECT_EQ(z.AlarmyDzwonka[0], 1);
    Czekaj(10);
    EXPECT_EQ(st.Dzwiek.Grane[7], 1) << "the bell rings from the next step";

    // The repair waits for the unit's sections to be free.
    ASSERT_TRUE(CzekajNa([&] { return Wolny(0) && Wolny(1); }, 60000));
    Wyciagnij(Przycisk("kr1_2"), TKlawisze{.ctrl = true});  // sealed
    Czekaj(400);
    PuscPrawy(Przycisk("kr1_2"));
    EXPECT_FALSE(st.SRK1.ZwRozpruta(0));
    EXPECT_FALSE(Swieci());
    Czekaj(10);
    EXPECT_EQ(st.Dzwiek.Grane[7], 0);
}

}  // namespace
}  // namespace nemb::test
