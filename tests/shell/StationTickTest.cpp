// The tick: its phases, its figures and labels, and the trap for errors
// anywhere inside the engine's step.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "StationFixture.h"
#include "shell/TimeTexts.h"

namespace nemb {
namespace {

const std::vector<std::string> FazyTaktu = {
    "debug", "autozapis", "pulpit", "blokady", "SSP", "UZK", "AI", "USRK", "widok",
    "łączność telefoniczna", "radiotelefon", "AZN", "usterki", "SEPE"};

TEST_F(StationTest, TickRunsItsPhasesInOrderOnlyAfterStartUp) {
    std::vector<std::string> fazy;
    st.OnFaza = [&](const std::string& f) { fazy.push_back(f); };
    st.Krok(10);
    EXPECT_TRUE(fazy.empty());
    EXPECT_EQ(st.LicznikFPS, 0) << "before start-up the tick changes nothing";

    ASSERT_TRUE(UruchomBezPytania());
    st.Krok(10);
    EXPECT_EQ(fazy, FazyTaktu);
    // Every desk was stepped to the tick's time.
    for (const TPulpit* p : {&st.Pulpit, &st.PulpitTel, &st.PulpitRadio, &st.erp5p})
        EXPECT_EQ(p->CzasPulpitu(), st.SRK1.Czas());
    EXPECT_GT(st.SRK1.Czas(), 0.0);
}

TEST_F(StationTest, StepRateCountsTenStepsAndKeepsItsValueOverAZeroSum) {
    ASSERT_TRUE(UruchomBezPytania());
    for (int i = 0; i < 10; ++i) st.Krok(i < 5 ? 20 : 30);  // 250 ms in all
    EXPECT_EQ(st.FPS, 40);
    for (int i = 0; i < 10; ++i) st.Krok(0);
    EXPECT_EQ(st.FPS, 40);
    EXPECT_EQ(st.LicznikFPS, 0);
    EXPECT_EQ(st.SumaFPS, 0.0f);
}

TEST_F(StationTest, ViewPhaseSetsTheLabelsAndCountsDownTheAfterLoadTime) {
    UstawIni("[Ustawienia]\nNazwisko=N\n[Debugowanie]\nStart=7 23:59:58\n");
    ASSERT_TRUE(st.Uruchom(opcje));
    int widoki = 0;
    st.OnWidok = [&] {
        ++widoki;
        EXPECT_EQ(st.TekstDnia, DzienTygodnia(st.SRK1.Czas()));
    };
    st.Krok(1500);
    EXPECT_EQ(widoki, 1);
    EXPECT_EQ(st.TekstDnia, "Nd");
    EXPECT_EQ(st.TekstZegara, "23:59:59");
    EXPECT_EQ(st.OdliczaniePoZapisie, 60000 - 1500);
    st.Krok(1000);  // over the week's end
    EXPECT_EQ(st.TekstDnia, "Pn");
    EXPECT_EQ(st.TekstZegara, "00:00:00");
}

TEST(TimeTexts, DayAndClock) {
    struct Case { double czas; const char* dzien; const char* zegar; const char* krotki; };
    for (auto c : {Case{0.0, "Pn", "00:00:00", "00:00"}, {2.25, "Śr", "06:00:00", "06:00"},
                   {4.5 + 59.999 / 86400.0, "Pt", "12:00:59", "12:00"},
                   {6.99999999999, "Nd", "23:59:59", "23:59"}, {7.5, "Pn", "12:00:00", "12:00"}}) {
        EXPECT_EQ(DzienTygodnia(c.czas), c.dzien) << c.czas;
        EXPECT_EQ(CzasZSekundami(c.czas), c.zegar) << c.czas;
        EXPECT_EQ(CzasNaTekst(c.czas), c.krotki) << c.czas;
    }
    // Every second of a day, in its middle, as printf writes it.
    for (int s = 0; s < 86400; ++s) {
        char t[16];
        std::snprintf(t, sizeof t, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
        ASSERT_EQ(CzasZSekundami(3.0 + (s + 0.5) / 86400.0), t);
    }
}

// The step writes the texts only when this second moves: two times share
// it exactly when they share both texts, at the edges of seconds and days too.
TEST(TimeTexts, TheShownSecondChangesExactlyWithTheTexts) {
    const double s = 1.0 / 86400.0;
    const double czasy[] = {0.0, 0.4999 * s, 0.9999 * s, 1.0 * s, 59.9995 * s, 60.0 * s, 1.0 - 1e-12, 1.0 - 0.0004 * s,
                            1.0, 2.25 + 0.9996 * s, 2.25 + s, 6.99999999999, 7.5, -0.25, std::nan("")};
    for (double a : czasy)
        for (double b : czasy) {
            const bool teksty = DzienTygodnia(a) == DzienTygodnia(b) && CzasZSekundami(a) == CzasZSekundami(b);
            EXPECT_EQ(SekundaTygodnia(a) == SekundaTygodnia(b), teksty) << a << " " << b;
        }
}

TEST_F(StationTest, SingleStepRunsOneStepAtOneTimesThenStops) {
    ASSERT_TRUE(UruchomBezPytania());
    st.Predkosc.Stop();
    st.Krok(10);
    EXPECT_EQ(st.SRK1.Czas(), 0.0);

    st.Button60Click();
    st.Krok(10);
    EXPECT_DOUBLE_EQ(st.SRK1.Czas(), 10.0 / 86400000.0);
    EXPECT_EQ(st.Predkosc.Pozycja(), 0);
    EXPECT_FALSE(st.KrokPojedynczy);
    st.Krok(10);
    EXPECT_DOUBLE_EQ(st.SRK1.Czas(), 10.0 / 86400000.0);
}

// An error in a phase stops the tick there, locks the engine and reaches the
// user with its place; the program goes on.
TEST_F(StationTest, ErrorInAPhaseIsReportedWithItsPlaceAndLocksTheEngine) {
    struct Case {
        const char* faza;
        std::function<void()> rzuc;
        const char* raport;
    };
    const Case cases[] = {
        {"SEPE", [] { throw std::runtime_error("zły wpis"); },
         "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: SEPE (klasa wyjątku: "
         "\"std::runtime_error\", komunikat: \"zły wpis\")."},
        {"AI", [] { throw std::out_of_range("indeks 7"); },
         "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: AI (klasa wyjątku: "
         "\"std::out_of_range\", komunikat: \"indeks 7\")."},
        {"debug", [] { throw 42; },
         "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: debug."},
    };
    // The state at the failure goes to error.sav.
    opcje.FolderZapisow = std::filesystem::path(::testing::TempDir()) / ("error-" + std::to_string(getpid()));
    std::filesystem::create_directories(opcje.FolderZapisow);
    const std::string zapisano =
        " Zapisano stan do pliku \"error.sav\". Proszę o kontakt i opis okoliczności wystąpienia błędu a także "
        "zachowanie pliku \"error.sav\" i w miarę możliwości najbliższego poprzedniego pliku zapisu stanu.";
    for (const auto& c : cases) {
        ScriptedUserInterface u;
        Station s(u);
        UstawIni("[Ustawienia]\nNazwisko=N\n");
        ASSERT_TRUE(s.Uruchom(opcje));
        std::filesystem::remove(opcje.FolderZapisow / "error.sav");
        std::vector<std::string> fazy;
        s.OnFaza = [&](const std::string& f) {
            fazy.push_back(f);
            if (f == c.faza) c.rzuc();
        };
        s.Krok(10);

        EXPECT_EQ(fazy.back(), c.faza) << "no phase after the failing one runs";
        EXPECT_TRUE(s.SRK1.PetlaZablokowana());
        ASSERT_EQ(u.requests.size(), 1u) << c.faza;
        EXPECT_EQ(u.requests[0].text, c.raport + zapisano);
        EXPECT_EQ(u.requests[0].icon, MessageIcon::Error);
        EXPECT_TRUE(std::filesystem::exists(opcje.FolderZapisow / "error.sav"));
        ASSERT_GE(s.Dziennik.Linie.size(), 3u);
        EXPECT_NE(s.Dziennik.Linie.back().find("[ERR] Zapisano stan do \"error.sav\""), std::string::npos);
        EXPECT_NE(s.Dziennik.Linie[s.Dziennik.Linie.size() - 2].find("[ERR] " + std::string(c.raport)),
                  std::string::npos);
        EXPECT_NE(s.Dziennik.Linie[s.Dziennik.Linie.size() - 3].find("Zdalne zablokowanie głównej pętli"),
                  std::string::npos);

        // Frozen: no more ticks, and the clock stays where the error found it.
        double czas = s.SRK1.Czas();
        fazy.clear();
        s.Krok(10);
        EXPECT_TRUE(fazy.empty());
        EXPECT_EQ(s.SRK1.Czas(), czas);
        EXPECT_EQ(u.requests.size(), 1u);
    }
    std::filesystem::remove_all(opcje.FolderZapisow);
}

// The engine's sub-steps run after the tick, and most handlers run inside
// them: an error there reaches the same trap, reported with its pass.
TEST_F(StationTest, ErrorInASubStepHandlerReachesTheSameTrap) {
    zasoby["UTR"] = {"track 0 0 10 0 20 0 30 0 0 -1 0 0",
                     "switch Z0 100 0 110 0 120 0 130 0 120 1 130 4 1 -1 2000 1 0 0"};
    // error.sav cannot be written there: the report says so.
    opcje.FolderZapisow = "/nonexistent-nemb/folder";
    ASSERT_TRUE(UruchomBezPytania());
    // A switch reports its detection in the first sub-step.
    st.SRK1.OnKnZw = [](int, bool, bool, bool) { throw std::logic_error("brak przebiegu"); };
    std::vector<std::string> fazy;
    st.OnFaza = [&](const std::string& f) { fazy.push_back(f); };

    st.Krok(10);
    EXPECT_EQ(fazy, FazyTaktu) << "the tick itself finished";
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].text,
              "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: TSRK.KrokKontrolaZwrotnic "
              "(klasa wyjątku: \"std::logic_error\", komunikat: \"brak przebiegu\"). Próba zapisu stanu nie "
              "powiodła się. Proszę o kontakt i opis okoliczności wystąpienia błędu a także w miarę możliwości o "
              "zachowanie najbliższego poprzedniego pliku zapisu stanu.");
    EXPECT_TRUE(Zalogowano("[ERR] Nie można zapisać stanu"));
    EXPECT_TRUE(Zalogowano("[ERR] Nie można zapisać pliku \"/nonexistent-nemb/folder/error.sav\": nie ma takiego "
                           "pliku ani folderu."));
    EXPECT_TRUE(st.SRK1.PetlaZablokowana());
    EXPECT_TRUE(Zalogowano("[ERR] Nastąpiło wykolejenie programu"));

    fazy.clear();
    st.Krok(10);
    EXPECT_TRUE(fazy.empty());
    EXPECT_EQ(ui.requests.size(), 1u);
}

TEST(EnginePasses, NamesFollowTheSubStepOrder) {
    EXPECT_EQ(TSRK::NazwaPrzebiegu(1), "KrokPociagi1");
    EXPECT_EQ(TSRK::NazwaPrzebiegu(8), "KrokKontrolaZwrotnic");
    EXPECT_EQ(TSRK::NazwaPrzebiegu(26), "KrokRogatki");
    EXPECT_EQ(TSRK::NazwaPrzebiegu(0), "");
    EXPECT_EQ(TSRK::NazwaPrzebiegu(27), "");
}

}  // namespace
}  // namespace nemb
