// The neighbouring stations at the station: their timetables at start-up,
// a line one cannot read, the clock of the tick and their state blocks.
#include <fstream>

#include "StationFixture.h"
#include "common/CodePage.h"

namespace nemb {
namespace {

// Starts a whole Station and checks the neighbouring posts from outside: which timetable lines
// each holds, which clock it shows and what a saved state brings back. Timetable input has to be
// in place before start-up, either as a changed "ROZKLAD" text or as a user's file named in the
// settings. After that, the posts' own lists are compared with the lines Station set aside in
// RozkladyPosterunkow. Clocks count in days, so one second is 1/86400.
constexpr double SekundaPosterunkow = 1.0 / 86400.0;

TEST_F(StationTest, EachPostTakesItsLinesAndRunsByTheTicksClock) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    const std::array<TPostR*, 4> posty = st.PosterunkiR();
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(posty[i]->Rozklad().size(), st.RozkladyPosterunkow[i].Linie.size()) << KodyPosterunkow[i];
    EXPECT_EQ(st.TestowoZ.Tory(), "1,2,0,1,4;2,1,0,2,4");
    EXPECT_EQ(st.DEDIDO.TablicaTorow().size(), 6u);

    // The delay level reaches every post.
    st.Ustawienia.UstawOpoznienia(10);
    for (TPostR* p : posty) EXPECT_EQ(p->PrOp, 400);

    st.UstawCzasStartu(3.0);
    for (TPostR* p : posty) EXPECT_EQ(p->Czas(), 3.0);
    st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
    // The clock must really move, here by over 50 seconds, or the comparison below would pass on
    // the untouched 3.0.
    for (int i = 0; i < 100; ++i) st.Krok(10);
    EXPECT_GT(st.SRK1.Czas(), 3.0 + 50 * SekundaPosterunkow);
    // Doubles compared exactly: a post summing its own steps could drift from SRK1 by rounding.
    for (TPostR* p : posty) EXPECT_EQ(p->Czas(), st.SRK1.Czas());
}

TEST_F(StationTest, APostsBadLineIsLoggedAndTheOtherPostsStillGetTheirs) {
    std::vector<std::string> linie = resourceLines("ROZKLAD");
    // The first TestowoZ line gets a time the post cannot read.
    std::size_t zly = 0;
    while (linie[zly].find(" tz ") == std::string::npos) ++zly;
    // The number of the train on that first " tz " line; it must change together with the built-in
    // timetable.
    const std::string numer = "34101";
    // Without this guard a missing pattern would make replace() throw std::out_of_range; 10 is the
    // length of the searched text.
    ASSERT_NE(linie[zly].find(" 04:02 80 "), std::string::npos);
    linie[zly].replace(linie[zly].find(" 04:02 80 "), 10, " 4.02 80 ");
    zasoby["ROZKLAD"] = linie;
    EXPECT_FALSE(UruchomBezPytania());
    // The index counts from 0 and the message from 1, hence zly + 1.
    EXPECT_TRUE(Zalogowano("[ERR] Błąd przy wczytywaniu rozkładu jazdy posterunku TestowoZ na linii " +
                           std::to_string(zly + 1) + ", pociąg " + numer));
    ASSERT_FALSE(ui.requests.empty()) << "reported to the user";
    EXPECT_NE(ui.requests.back().text.find("posterunku TestowoZ"), std::string::npos);
    EXPECT_TRUE(st.SRK1.ZdalnaBlokada);
    EXPECT_FALSE(st.Wilamowice.Rozklad().empty()) << "the later posts have their lines";
    EXPECT_FALSE(st.DEDIDO.Rozklad().empty());
    EXPECT_TRUE(st.TestowoZ.Rozklad().empty()) << "nothing of the bad post's reading is kept";
}

TEST_F(StationTest, AUsersFileWithALineAPostCannotReadGivesWayToTheBuiltInTimetable) {
    std::vector<std::string> linie = resourceLines("ROZKLAD");
    // The first Wilamowice line gets an early chance the post cannot read.
    std::size_t zly = 0;
    while (CzytajRozklad({linie[zly]}).PozycjeRozkladu.at(0).KodSkad != "wi") ++zly;
    linie[zly].replace(linie[zly].find(" 100 2 10 "), 10, " 100 x 10 ");
    const auto plik = std::filesystem::path(::testing::TempDir()) / ("posty-" + std::to_string(getpid()) + ".txt");
    {
        // Binary mode keeps the written "\r\n" as it is, and the enclosing block closes the file
        // before start-up reads it.
        std::ofstream f(plik, std::ios::binary);
        for (const auto& l : linie) f << utf8ToCp1250(l) << "\r\n";  // the user's file's code page
    }
    UstawIni("[Ustawienia]\nNazwisko=N\n[Debugowanie]\nRozklad=" + plik.string() + "\n");
    // Start-up succeeds here, unlike with a bad built-in line, because there is a timetable to
    // fall back on.
    ASSERT_TRUE(st.Uruchom(opcje));
    std::filesystem::remove(plik);
    EXPECT_FALSE(st.RozkladZewnetrzny);
    ASSERT_EQ(st.Komunikaty.Komunikaty.size(), 1u);
    // rfind(..., 0) returning 0 means the notice begins with this text; what follows is left open.
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tekst.rfind("Błąd w pliku rozkładu jazdy \"" + plik.string() +
                                                          "\": Błąd przy wczytywaniu rozkładu jazdy posterunku "
                                                          "Wilamowice na linii " +
                                                          std::to_string(zly + 1),
                                                      0),
              0u);
    EXPECT_TRUE(Zalogowano("[ERR] Błąd przy wczytywaniu rozkładu jazdy posterunku Wilamowice na linii " +
                           std::to_string(zly + 1)));
    // The built-in lines, once each.
    EXPECT_EQ(st.Wilamowice.Rozklad().size(), st.RozkladyPosterunkow[2].Linie.size());
    // Rules out the sizes above matching as 0 and 0.
    EXPECT_FALSE(st.Wilamowice.Rozklad().empty());
}

TEST_F(StationTest, ThePostsBlocksTravelWithTheStateFile) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.UstawCzasStartu(1.25);
    st.Wilamowice.DodajZdarzenie(ZdOdjazd, 5000, "123", "2", "10:00");
    const auto obraz = st.ObrazStanu();
    st.UstawCzasStartu(4.5);
    st.Wilamowice.DodajZdarzenie(ZdOdjazd, 9000, "999", "2", "10:00");
    st.WczytajObrazStanu(obraz, "test", true);
    EXPECT_EQ(st.TestowoW.Czas(), 1.25);
    // Two events were queued before loading; one left shows that the block replaces the queue
    // instead of adding to it.
    ASSERT_EQ(st.Wilamowice.Zdarzenia().size(), 1u);
    EXPECT_EQ(st.Wilamowice.Zdarzenia()[0].s1, "123");

    // A post with another timetable refuses its block; nothing changes.
    st.DEDIDO.UsunRozklad();
    EXPECT_THROW(st.WczytajObrazStanu(obraz, "test", true), std::runtime_error);
    EXPECT_TRUE(Zalogowano("Wystąpił błąd podczas odczytu stanu: Dedido"));
}

}  // namespace
}  // namespace nemb
