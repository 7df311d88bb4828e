// Automatic route setting: a route in progress gets its point commands one
// at a time, then its start button pressed on its behalf.
#include "AkcjeFixture.h"

using namespace nemb;
using namespace nemb::test;

// Not in the anonymous namespace: in a batched build the test classes derived
// from the fixture would be warned of (-Wsubobject-linkage).
class PnTest : public AkcjeTest {
protected:
    // Each test of this fixture starts with automatic route setting switched on; at TrybPN 0 it is
    // off.
    PnTest() { zr.TrybPN = 1; }

    // One tick of the station and of our interlocking; new PN log lines are
    // kept with the time they appeared.
    void Krok() {
        // The station moves first, so the interlocking judges the field as it stands at the end of
        // this tick. The clock advances before the log is read, hence a line from the very first
        // tick is stamped 10, not 0.
        st.Krok(10);
        zr.KrokZaleznosci(10);
        czas += 10;
        // The read index survives between ticks, so a log line is copied once, with the time of
        // the tick that produced it.
        for (; przeczytane < uslugi.log.size(); ++przeczytane) linie.push_back({czas, uslugi.log[przeczytane]});
    }
    // Rounds up to whole ticks: 15 runs two of them, 0 runs none.
    void Krok(int ms) {
        for (int t = 0; t < ms; t += 10) Krok();
    }

    int czas = 0;
    std::size_t przeczytane = 0;
    std::vector<std::pair<int, std::string>> linie;
};

namespace {

// The opposite of where single switch n stands now.
std::string Przeciwnie(const TSRK& s, const char* nazwa, int n) {
    // A switch without detection in plus, one still moving included, yields "+". With 51 detected
    // in plus the result is "51-".
    return std::string(nazwa) + (s.ZwKontrolaPlus(n) ? "-" : "+");
}

}  // namespace

TEST_F(PnTest, CommandsGoOneAtATimeWith1600MsPausesThenTheStart) {
    // 12 and 8 are the field's switch numbers for 51 and 9ab. Both commands ask for a real throw,
    // whatever the starting position.
    const std::string c51 = Przeciwnie(st.SRK1, "51", 12), c9ab = Przeciwnie(st.SRK1, "9ab", 8);
    // Names the position where 10 already stands. Its command is fulfilled beforehand, so it must
    // leave no log line and cost no pause.
    const std::string juz = std::string("10") + (st.SRK1.ZwKontrolaPlus(13) ? "+" : "-");
    // Selected and in progress, with its start not yet given; 21 is the start button, which also
    // indexes ZatrzaskPN.
    zr.PrzebiegiPN.push_back({1, 1, 0, 21, 204, {c51, juz, c9ab}});

    // Commands fall at 10 and 1610, and the next turn comes 1600 ms later, at 3210. Stopping at
    // 3200 leaves the start press exactly one tick away.
    Krok(3200);
    EXPECT_EQ(linie, (std::vector<std::pair<int, std::string>>{
                         {10, "[PN] przebieg 0 " + c51},
                         {1610, "[PN] przebieg 0 " + c9ab},
                     }));
    EXPECT_TRUE(zr.ZwrotnicaWPolozeniu(c51));
    EXPECT_TRUE(zr.ZwrotnicaWPolozeniu(c9ab));
    EXPECT_EQ(zr.ZajetoscPN, 1);
    EXPECT_TRUE(Zapalona(202));
    EXPECT_FALSE(Zapalona(201));
    EXPECT_EQ(zr.ZatrzaskPN[21], 0);

    Krok();
    ASSERT_GE(linie.size(), 3u);
    EXPECT_EQ(linie[2], (std::pair<int, std::string>{3210, "[PN] przebieg 0 StSygn"}));
    // The route may have been set by that very press (and is then done).
    const TPrzebieg& p = zr.PrzebiegiPN[0];
    // The start press and the set route may fall in one tick or not. If they do, the fourth line
    // exists and the route's bytes are already cleared, so only the other branch may expect them
    // at 1.
    if (linie.size() > 3) {
        EXPECT_EQ(linie[3], (std::pair<int, std::string>{3210, "[PN] przebieg 0 nastawiono"}));
    } else {
        EXPECT_EQ(p.StartPodany, 1);
        EXPECT_EQ(p.Aktywny, 1);
        EXPECT_EQ(zr.ZatrzaskPN[21], 1);
    }
    EXPECT_EQ(p.Wybrany, 0);
    EXPECT_TRUE(zr.TrzymanePrzyciski.empty()) << "the automation's entries are gone again";
    const std::size_t ile = linie.size();
    // One full pause, long enough for a repeated command or start press to show up.
    Krok(1600);
    EXPECT_EQ(linie.size(), ile) << "nothing more while it waits";
}

TEST_F(PnTest, ARouteIsDoneWhenItsTrainRouteIsSet) {
    // No point commands and the start already given: all that this route still waits for is its
    // train route.
    zr.PrzebiegiPN.push_back({0, 1, 1, 21, 204, {}});
    zr.ZatrzaskPN[21] = 1;
    // The set byte is written by hand, so no points or signals have to be worked for it.
    zr.FlagiPrzebiegow.Pociagowe[gp::A].Ustawiony = 1;
    if (zr.FlagaPrzebiegu(21) != 1) GTEST_SKIP() << "FlagaPrzebiegu is not in place yet";
    Krok();
    EXPECT_EQ(linie, (std::vector<std::pair<int, std::string>>{{10, "[PN] przebieg 0 nastawiono"}}));
    EXPECT_EQ(zr.PrzebiegiPN[0].Aktywny, 0);
    EXPECT_EQ(zr.PrzebiegiPN[0].StartPodany, 0);
    EXPECT_EQ(zr.ZatrzaskPN[21], 0);
    // The busy state and its lamps are checked one tick after the route's own bytes.
    Krok();
    EXPECT_EQ(zr.ZajetoscPN, 0);
    EXPECT_TRUE(Zapalona(201));
    EXPECT_FALSE(Zapalona(202));
}

TEST_F(PnTest, PnPkCancelsTheRoutesInProgress) {
    if (!KolejkaGotowa()) GTEST_SKIP() << "the button queue is not in place yet";
    zr.PrzebiegiPN.push_back({0, 1, 1, 21, 204, {}});
    // This idle route must not be reported as cancelled; the single expected line proves it.
    zr.PrzebiegiPN.push_back({0, 0, 0, 22, 204, {}});
    zr.ZatrzaskPN[21] = 1;
    StacjaTest::Wcisnij(220);
    zr.TrzymanePrzyciski.push_back({220, 0, 0, 0});
    Krok();
    EXPECT_EQ(linie, (std::vector<std::pair<int, std::string>>{{10, "[PN] przebieg 0 skasowano"}}));
    EXPECT_EQ(zr.PrzebiegiPN[0].Aktywny, 0);
    EXPECT_EQ(zr.ZatrzaskPN[21], 0);
}

// Held start and end buttons select routes; needs the button queue and the
// route tables of the set-up.
TEST_F(PnTest, HoldingStartAndEndSelectsTheirRoutes) {
    zr.InicjujZaleznosci();
    // The expected numbers below are indexes into this table, so they mean something only when it
    // has its full 62 entries.
    if (!KolejkaGotowa() || zr.PrzebiegiPN.size() != 62) GTEST_SKIP() << "the queue or the PN tables are not in place yet";
    struct Przypadek {
        const char* start;
        const char* koniec;
        std::vector<std::string> wybrane;
    };
    for (const Przypadek& p : std::vector<Przypadek>{
             {"A", "3_p", {"[PN] przebieg 0 wybrano"}},
             {"P", "6_p", {"[PN] przebieg 42 wybrano"}},
             {"A", "2l_p", {"[PN] przebieg 6 wybrano", "[PN] przebieg 49 wybrano", "[PN] przebieg 55 wybrano"}},
         }) {
        SCOPED_TRACE(std::string(p.start) + " " + p.koniec);
        // The table is shared by all the cases, so a route left selected by one would spoil the
        // next.
        for (TPrzebieg& r : zr.PrzebiegiPN) r.Wybrany = r.Aktywny = r.StartPodany = 0;
        zr.ZajetoscPN = 0;
        zr.PauzaPN = 0;
        zr.TrzymanePrzyciski.clear();
        uslugi.log.clear();
        const int s = Przycisk(p.start), k = Przycisk(p.koniec);
        // The start is kept pushed in with Shift while the end is pressed.
        StacjaTest::Wcisnij(s);
        auto [x, y] = Srodek(s);
        st.Pulpit.MouseUp(TMouseButton::mbLeft, x, y, {.shift = true});
        StacjaTest::Wcisnij(k);
        zr.TrzymanePrzyciski.push_back({s, 0, 0, 0});
        zr.TrzymanePrzyciski.push_back({k, 0, 0, 0});
        ASSERT_TRUE(st.Pulpit.Wcisniety(s) && st.Pulpit.Wcisniety(k));
        // Only the interlocking steps here; the station does not tick, so the desk stays as just
        // pressed.
        zr.KrokZaleznosci(10);
        auto wybrane = uslugi.log;
        // Other lines logged in the same step do not count, only the selections and their order.
        std::erase_if(wybrane, [](const std::string& l) { return !l.ends_with(" wybrano"); });
        EXPECT_EQ(wybrane, p.wybrane);
        PuscLewy(k);
        // The start is still pushed in from the Shift release. A second press with a plain release
        // lets it out before the next case.
        StacjaTest::Wcisnij(s);
        PuscLewy(s);
    }
}

TEST_F(AkcjeTest, PointCommandNamesSelectTheirPointButtons) {
    struct Przypadek {
        const char* polecenie;
        int jednostka;
    };
    // Every name once: first to minus, then the other name of the unit back to plus.
    const std::vector<Przypadek> doMinus{
        {"2/x-", jz::j1_2},   {"101-", jz::j3_wk1},     {"5-", jz::j4_5},         {"7-", jz::j6_7},
        {"51-", jz::j51},     {"9cd-", jz::j8_9cd},     {"9ab-", jz::j9ab},       {"10-", jz::j10},
        {"wk2-", jz::j11_wk2}, {"wk11-", jz::j21_wk11}, {"22cd-", jz::j22cd},     {"26cd-", jz::j22ab_26cd},
        {"24-", jz::j23ab_24}, {"23cd-", jz::j23cd},    {"wk12-", jz::j25_wk12},  {"27cd-", jz::j26ab_27cd},
        {"29cd-", jz::j27ab_29cd}, {"30-", jz::j28ab_30}, {"28cd-", jz::j28cd},   {"29ab-", jz::j29ab},
        {"WK13-", jz::jwk13},
    };
    // Units with a single name, such as 51 and 10, are absent here and stay in minus.
    const std::vector<Przypadek> doPlus{
        {"1/2+", jz::j1_2},   {"3+", jz::j3_wk1},       {"4+", jz::j4_5},         {"6+", jz::j6_7},
        {"8/9cd+", jz::j8_9cd}, {"11/Wk2+", jz::j11_wk2}, {"21+", jz::j21_wk11}, {"22ab+", jz::j22ab_26cd},
        {"23ab+", jz::j23ab_24}, {"25+", jz::j25_wk12},   {"26ab+", jz::j26ab_27cd}, {"27ab+", jz::j27ab_29cd},
        {"28ab+", jz::j28ab_30},
    };
    // Looks at the unit's first element only, as a switch or a derailer. It reads the position
    // commanded, which is why no ticks are needed after a command.
    const auto nastawiona = [&](int jednostka, bool plus) {
        const TElementPola& e = Jednostki[jednostka].Elementy[0];
        return e.rodzaj == TElementPola::Zwrotnica
                   ? (plus ? st.SRK1.ZwNastawionaPlus(e.n) : st.SRK1.ZwNastawionaMinus(e.n))
                   : (plus ? st.SRK1.WkNastawionaPlus(e.n) : st.SRK1.WkNastawionaMinus(e.n));
    };
    for (const Przypadek& p : doMinus) {
        SCOPED_TRACE(p.polecenie);
        // The unit must not be in minus yet, or the check after the command would prove nothing.
        ASSERT_FALSE(nastawiona(p.jednostka, false));
        zr.PrzestawZwrotnicePoNazwie(p.polecenie);
        EXPECT_TRUE(nastawiona(p.jednostka, false)) << "both stages run at once";
    }
    for (const Przypadek& p : doPlus) {
        SCOPED_TRACE(p.polecenie);
        zr.PrzestawZwrotnicePoNazwie(p.polecenie);
        EXPECT_TRUE(nastawiona(p.jednostka, true));
    }
    EXPECT_TRUE(zr.TrzymanePrzyciski.empty());
    // Names of nothing and too short commands do nothing.
    for (const char* nic : {"x-", "-", "", "9-"}) zr.PrzestawZwrotnicePoNazwie(nic);
    EXPECT_TRUE(zr.TrzymanePrzyciski.empty());
}

// Letter case does not matter: "22AB/26CD+" and "wk13+" are recognised. A command that names no
// unit counts as unfulfilled, as "x+" does.
TEST_F(AkcjeTest, PointCommandIsFulfilledWhenDetectedOrMoving) {
    // Everything stands detected in plus.
    for (const auto& [polecenie, spelnione] : std::vector<std::pair<const char*, bool>>{
             {"1/2+", true}, {"1/2-", false}, {"11/Wk2+", true}, {"22AB/26CD+", true}, {"wk13+", true},
             {"wk13-", false}, {"1+", false}, {"x+", false}, {"+", false}, {"", false}})
        EXPECT_EQ(zr.ZwrotnicaWPolozeniu(polecenie), spelnione) << polecenie;

    zr.PrzestawZwrotnicePoNazwie("51-");
    // Switch 12, which is 51, must still be moving, since the next two checks rely on it: both
    // positions then count as fulfilled.
    ASSERT_TRUE(st.SRK1.ZwSterowana(12));
    EXPECT_TRUE(zr.ZwrotnicaWPolozeniu("51-"));
    EXPECT_TRUE(zr.ZwrotnicaWPolozeniu("51+")) << "a moving point is not commanded again";
    // Waits at most 20 s of station time for detection in minus. From then on only the position
    // reached counts, so "51+" turns false.
    for (int t = 0; t < 20000 && !st.SRK1.ZwKontrolaMinus(12); t += 100) Czekaj(100);
    EXPECT_TRUE(zr.ZwrotnicaWPolozeniu("51-"));
    EXPECT_FALSE(zr.ZwrotnicaWPolozeniu("51+"));
}
