// Start-up of the station: settings, start modes, data, notices, closing.
#include <cmath>

#include "StationFixture.h"

namespace nemb {
namespace {

// Drives Station::Uruchom with settings text, resources and options prepared by the fixture, then
// checks what start-up leaves behind: the engine's clock and speed, the notices, the log and the
// requests made to the user. Notices wait in Komunikaty, while direct questions and errors go to
// the user interface, so the two are checked apart. A test that needs several starts builds a new
// Station with its own ScriptedUserInterface for each. A start that fails returns false and leaves
// Uruchomiony false.
TEST_F(StationTest, PlainStartRunsAtOneTimesFromMondayAndAsksForTheSurname) {
    ASSERT_TRUE(st.Uruchom(opcje));

    EXPECT_TRUE(st.Uruchomiony);
    // The desks first, then the track layout and the timetable.
    EXPECT_EQ(zadaneZasoby, (std::vector<std::string>{"KTE", "RADIO", "ERP5", "PULPIT", "UTR", "ROZKLAD"}));
    EXPECT_EQ(st.SRK1.Tory.size(), 1u);
    EXPECT_EQ(st.SRK1.Czas(), 0.0);
    EXPECT_EQ(st.SRK1.Tempo, 1.0f);
    EXPECT_TRUE(st.SRK1.OpKnSygn);
    // Position 2 is the control's 1x, so it must agree with the engine's Tempo above.
    EXPECT_EQ(st.Predkosc.Pozycja(), 2);
    // Still the full countdown: only steps after start-up take their milliseconds off it, so
    // Krok(1500) would leave 58500.
    EXPECT_EQ(st.OdliczaniePoZapisie, 60000);
    // No settings file: every default holds, and the surname is asked for.
    EXPECT_EQ(st.Ustawienia.W.Nazwisko, "Zwrotnicki");
    EXPECT_TRUE(st.Dziennik.Logowanie);
    EXPECT_EQ(st.Pulpit.PrUst, PrUstDlaPoziomu(5)) << "the fault level reaches the main desk";
    EXPECT_EQ(Tytuly(), (std::vector<std::string>{"ustawnazwisko"}));
    EXPECT_TRUE(ui.requests.empty());
}

TEST_F(StationTest, ASettingsFileThatIsAFolderGivesTheDefaultsAndALogLine) {
    // A folder at the settings path exists but cannot be read as a file, so this start takes the
    // failure path, not the quiet one of a file that is absent.
    std::filesystem::create_directory(ini);
    ASSERT_TRUE(st.Uruchom(opcje));
    EXPECT_TRUE(st.Uruchomiony);
    EXPECT_EQ(st.Ustawienia.W.Nazwisko, "Zwrotnicki");
    EXPECT_EQ(st.Ustawienia.W.Usterki, 5);
    EXPECT_TRUE(Zalogowano("[ERR] Nie można odczytać pliku ustawień")) << "logged";
    EXPECT_TRUE(Zalogowano("to jest folder, a nie plik. Przyjęto ustawienia domyślne."));
}

TEST_F(StationTest, StartKeysGiveTheirNoticeAndStartTime) {
    struct Case {
        const char* debugowanie;
        double czas;
        std::vector<std::string> tytuly;
        const char* tekst;
    };
    // Times are in days from Monday 00:00: "3 06:00" is 2 + 6/24 = 2.25 and "6 18:00" is 5 + 18/24
    // = 5.75. Zapis alone leaves the clock at 0. With Zapis the surname is not asked for, though
    // these settings give none.
    const Case cases[] = {
        {"Start=3 06:00\n", 2.25, {"Start od niestandardowej godziny", "ustawnazwisko"},
         "Program uruchomiony został od niestandardowej godziny: start od 3 06:00. Brak pamięci o stanie modułów "
         "i położeniach składów."},
        {"Zapis=1 05:30\n", 0.0, {"Tworzenie pliku startowego"},
         "Program uruchomiony został w trybie tworzenia pliku startowego: automatyczny zapis o 1 05:30."},
        {"Start=6 18:00\nZapis=6 19:00\n", 5.75, {"Tworzenie pliku startowego"},
         "Program uruchomiony został w trybie tworzenia pliku startowego: start od 6 18:00, automatyczny zapis o "
         "6 19:00."},
    };
    for (const auto& c : cases) {
        ScriptedUserInterface u;
        Station s(u);
        UstawIni(std::string("[Debugowanie]\n") + c.debugowanie);
        ASSERT_TRUE(s.Uruchom(opcje)) << c.debugowanie;
        EXPECT_NEAR(s.SRK1.Czas(), c.czas, 1e-12) << c.debugowanie;
        std::vector<std::string> tytuly;
        for (const auto& k : s.Komunikaty.Komunikaty) tytuly.push_back(k.Tytul);
        EXPECT_EQ(tytuly, c.tytuly) << c.debugowanie;
        EXPECT_EQ(s.Komunikaty.Komunikaty.front().Tekst, c.tekst);
    }
}

TEST_F(StationTest, StartFileModeForcesItsSettingsForTheRun) {
    // Zapis turns the mode on. A plain start has fault level 5 and logging on, and this file asks
    // for 7 and 1, so the 0 and false below can come only from the mode.
    UstawIni("[Ustawienia]\nUsterki=7\n[Debugowanie]\nZapis=1 05:30\nLogowanie=1\nDebugTSRK=1\n");
    ASSERT_TRUE(st.Uruchom(opcje));
    EXPECT_EQ(st.Ustawienia.W.Usterki, 0);
    EXPECT_FALSE(st.Dziennik.Logowanie);
    EXPECT_TRUE(st.SRK1.Debugmode);
}

TEST_F(StationTest, MissingDataEndsStartUpButNotTheProgram) {
    for (const char* nazwa : {"ERP5", "UTR"}) {
        ScriptedUserInterface u;
        Station s(u);
        // Replaces the list, so each pass lacks a single resource and the message must name that
        // one.
        brakujace = {nazwa};
        UstawIni("[Ustawienia]\nNazwisko=N\n");
        EXPECT_FALSE(s.Uruchom(opcje)) << nazwa;
        EXPECT_FALSE(s.Uruchomiony);
        ASSERT_EQ(u.requests.size(), 1u);
        EXPECT_EQ(u.requests[0].text, "built-in resource \"" + std::string(nazwa) + "\" is missing");
        EXPECT_TRUE(s.Komunikaty.Komunikaty.empty()) << "the notices are queued only at the end";
    }
}

TEST_F(StationTest, UnreadableLayoutEndsStartUpButNotTheProgram) {
    // The first line is a complete track; the second is a switch cut short, so the error must
    // carry line number 2, counted from 1.
    zasoby["UTR"] = {"track 0 0 33,3 0 66,7 0 99,98 0 0 -1 0 1", "switch 1 2"};
    std::vector<std::string> fazy;
    st.OnFaza = [&](const std::string& f) { fazy.push_back(f); };

    EXPECT_FALSE(UruchomBezPytania());
    EXPECT_FALSE(st.Uruchomiony);
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].icon, MessageIcon::Error);
    EXPECT_NE(ui.requests[0].text.find("2"), std::string::npos) << "the message names the line";
    EXPECT_TRUE(Zalogowano("[ERR]"));

    // The window keeps stepping the engine; the tick and the notices stay idle.
    st.Krok(10);
    st.Timer1Timer();
    EXPECT_TRUE(fazy.empty());
    EXPECT_EQ(ui.requests.size(), 1u);
}

// The program's own data: the station starts and runs an hour at 100x
// without any error reaching the user.
TEST_F(StationTest, BuiltInStationStartsAndRuns) {
    // Without this hook the station reads its own built-in resources instead of the fixture's
    // small ones.
    opcje.Zasob = nullptr;
    opcje.KolorPrzycisku = {200, 100, 50};
    ASSERT_TRUE(UruchomBezKomunikatow());
    EXPECT_FALSE(st.SRK1.Tory.empty());
    for (const TPulpit* p : {&st.Pulpit, &st.PulpitTel, &st.PulpitRadio, &st.erp5p}) {
        EXPECT_FALSE(p->Tlo().empty());
        EXPECT_FALSE(p->Przyciski().empty());
    }
    // The radio panel's surround took the window's colour, its smoothed
    // rounded corners too: no pixel keeps a green tint.
    const Raster& radio = st.PulpitRadio.Tlo();
    EXPECT_EQ(radio.pixel(0, 0), opcje.KolorPrzycisku);
    for (int y = 0; y < radio.height(); ++y)
        for (int x = 0; x < radio.width(); ++x) {
            const bool rog = (x < 12 || x >= radio.width() - 12) && (y < 12 || y >= radio.height() - 12);
            if (!rog) continue;
            // The chosen colour has green 100 below red, so a pixel whose green exceeds red by 8
            // or more still carries the old tint.
            ASSERT_LT(radio.pixel(x, y).g - radio.pixel(x, y).r, 8) << x << "," << y;
        }
    EXPECT_EQ(st.Pulpit.PrUst, PrUstDlaPoziomu(5)) << "loading the desk keeps the fault level's chance";
    // The neighbours ring about their trains, and a ringing telephone brings
    // the speed down to 1x: the signaller here keeps pushing it back up.
    for (int i = 0; i < 720; ++i) {
        st.Predkosc.UstawPozycje(9);
        st.Krok(50);
    }
    // 720 steps of 50 ms make 36 s, which at 100x is 3600 s or 1/24 of a day. A single step run at
    // 1x would leave the clock 4.95 s short, far outside the tolerance.
    EXPECT_NEAR(st.SRK1.Czas(), 1.0 / 24.0, 1e-9);
    // An error trapped in a step locks the loop and makes a request, so these two checks together
    // cover the whole hour.
    EXPECT_FALSE(st.SRK1.PetlaZablokowana());
    EXPECT_TRUE(ui.requests.empty());
}

TEST_F(StationTest, ClosingAsksFirst) {
    ui.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(st.FormClose());
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);  // no save
    EXPECT_TRUE(st.FormClose());
    // One request comes from the cancelled close, and two from the second: the confirmation and
    // the question about saving.
    ASSERT_EQ(ui.requests.size(), 3u);
    EXPECT_EQ(ui.requests[0].title, "Zakończenie");
    EXPECT_EQ(ui.requests[0].text, "Na pewno chcesz zakończyć?");
    EXPECT_EQ(ui.requests[0].buttons, MessageButtons::OkCancel);
}

}  // namespace
}  // namespace nemb
