// The timetable at start-up: the built-in text or the user's file, the
// notices about the file, the posts' lines and the sheet's data.
#include <algorithm>
#include <fstream>
#include <functional>

#include "StationFixture.h"
#include "common/CodePage.h"

namespace nemb {
namespace {

// Starts the station on the built-in timetable or on a user's file and checks which of the two is
// in force afterwards. The fixture keeps a path for that file, names it under Rozklad in the
// settings and removes it at the end; a test calls Zapisz before Uruchom, or skips Zapisz to have
// the file missing. For each fault tried in the user's file, start-up still succeeds on the
// built-in text and gives the reason both as a notice and in the log. A fault in the built-in text
// itself ends start-up.
class StationTimetableTest : public StationTest {
protected:
    StationTimetableTest() {
        // The process number keeps test programs running at the same time from sharing one file.
        plik = std::filesystem::path(::testing::TempDir()) / ("rozklad-" + std::to_string(getpid()) + ".txt");
    }
    // Removing a path that does not exist is no error, so tests that never write the file need no
    // special care.
    ~StationTimetableTest() override { std::filesystem::remove(plik); }

    // The user's file, written in code page 1250.
    void Zapisz(const std::vector<std::string>& linie) {
        // Binary mode keeps the "\r\n" below as written on every platform. Opening also empties a
        // file left by an earlier call.
        std::ofstream f(plik, std::ios::binary);
        for (const auto& l : linie) f << utf8ToCp1250(l) << "\r\n";
    }
    // The extra text follows the Rozklad line, so its keys fall in the same [Debugowanie] section.
    // A surname is given so that its notice does not join the timetable's in Tytuly().
    bool Uruchom(const std::string& debugowanie = "") {
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\n[Debugowanie]\nRozklad=" + plik.string() + "\n" +
                 debugowanie);
        return st.Uruchom(opcje);
    }
    // These lines are UTF-8, which is why Zapisz converts them before writing.
    std::vector<std::string> Wbudowany() const { return resourceLines("ROZKLAD"); }

    std::filesystem::path plik;
};

TEST_F(StationTest, StartUpLoadsTheBuiltInTimetableAndHandsThePostsTheirLines) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    const auto linie = resourceLines("ROZKLAD");
    // The same text is read a second time here, apart from the station, to give the expected
    // values.
    const TRozkladStacji r = CzytajRozklad(linie);
    EXPECT_EQ(st.ParametryPociagow.size(), linie.size());
    EXPECT_EQ(st.PozycjeRozkladu.size(), r.PozycjeRozkladu.size());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(st.RozkladyPosterunkow[i].Kod, KodyPosterunkow[i]);
        EXPECT_EQ(st.RozkladyPosterunkow[i].Linie, r.Posterunki[i].Linie);
        // Without this check two empty lists would pass as equal above.
        EXPECT_FALSE(st.RozkladyPosterunkow[i].Linie.empty()) << KodyPosterunkow[i];
    }
    EXPECT_FALSE(st.RozkladZewnetrzny);
    // On the built-in timetable a start state is offered exactly when JestStanStartowy reports it;
    // on a user's file none is.
    EXPECT_EQ(st.StanStartowyDostepny(1), st.JestStanStartowy(1));
    // The sheet is laid out in the window's font when it gives one.
    EXPECT_GT(st.Tabelka.SzerTabelki, 696);
    EXPECT_GT(st.Tabelka.Wysokosc, 25 * static_cast<int>(st.PozycjeRozkladu.size()));
    ScriptedUserInterface u;
    Station s(u);
    // The measure travels in the options, so it must be set before Uruchom. With every text
    // reported as 1 wide, the sheet comes to exactly 697, just over the bound checked above.
    opcje.SzerokoscTekstuTabelki = [](std::string_view) { return 1; };
    ASSERT_TRUE(s.Uruchom(opcje));
    EXPECT_EQ(s.Tabelka.SzerTabelki, 697);
}

TEST_F(StationTimetableTest, TheUsersFileReplacesTheBuiltInTimetable) {
    auto linie = Wbudowany();
    linie.resize(2);
    // The old name is 17 characters long. The new one has letters whose bytes differ between code
    // page 1250 and UTF-8, so reading it back proves the conversion. If the built-in line lost the
    // old name, find would give npos and replace would throw.
    linie[1].replace(linie[1].find("Testowo_Zachodnie"), 17, "Ślemień");  // where it comes from
    Zapisz(linie);
    ASSERT_TRUE(Uruchom());
    EXPECT_EQ(st.ParametryPociagow.size(), 2u);
    ASSERT_EQ(st.PozycjeRozkladu.size(), 2u);
    EXPECT_EQ(st.PozycjeRozkladu[1].Skad, "Ślemień") << "read in code page 1250";
    EXPECT_TRUE(st.RozkladZewnetrzny);
    // The built-in start states do not fit another timetable: the menu
    // offers none and loads none.
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(st.StanStartowyDostepny(n)) << n;
    const double czas = st.SRK1.Czas();
    // Asked for all the same, a start state must change nothing: no request, the same clock and
    // the same two positions.
    st.Rozpocznijod(1);
    EXPECT_TRUE(ui.requests.empty());
    EXPECT_EQ(st.SRK1.Czas(), czas);
    EXPECT_EQ(st.PozycjeRozkladu.size(), 2u);
    ASSERT_EQ(Tytuly(), (std::vector<std::string>{"Zewnętrzny rozkład jazdy"}));
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tekst,
              "Wczytano rozkład jazdy z zewnętrznego pliku: \"" + plik.string() +
                  "\". Program uruchomiony został bez pamięci o stanie modułów i położeniach składów.");

    // With a start of its own the mode's notice has said that already.
    ScriptedUserInterface u;
    Station s(u);
    UstawIni("[Ustawienia]\nNazwisko=N\n[Debugowanie]\nStart=3 06:00\nRozklad=" + plik.string() + "\n");
    ASSERT_TRUE(s.Uruchom(opcje));
    ASSERT_EQ(s.Komunikaty.Komunikaty.size(), 2u);
    EXPECT_EQ(s.Komunikaty.Komunikaty[0].Tytul, "Start od niestandardowej godziny");
    EXPECT_EQ(s.Komunikaty.Komunikaty[1].Tekst,
              "Wczytano rozkład jazdy z zewnętrznego pliku: \"" + plik.string() + "\".");
}

TEST_F(StationTimetableTest, AMissingFileLeavesTheBuiltInTimetable) {
    ASSERT_TRUE(Uruchom());
    EXPECT_EQ(st.ParametryPociagow.size(), Wbudowany().size());
    EXPECT_FALSE(st.RozkladZewnetrzny);
    // The setting is cleared as well, so it no longer names a file that was not used.
    EXPECT_TRUE(st.Ustawienia.W.Rozklad.empty());
    ASSERT_EQ(Tytuly(), (std::vector<std::string>{"Zewnętrzny rozkład jazdy"}));
    const std::string tekst = "Nie znaleziono wybranego pliku: \"" + plik.string() +
                              "\". Program uruchomiony został z domyślnym rozkładem jazdy.";
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tekst, tekst);
    EXPECT_TRUE(Zalogowano("[ERR] " + tekst));
}

// A file there but not to be read says why, as every other reader does.
TEST_F(StationTimetableTest, AFolderOrAnUnreadableFileSaysWhy) {
    // Both paths exist, yet neither can be read. The second is a link to itself, so following it
    // never reaches a file and the system gives up; that holds even for a user whose rights would
    // open any file.
    const struct {
        std::function<void()> przygotuj;
        const char* powod;
    } przypadki[] = {
        {[&] { std::filesystem::create_directory(plik); }, "to jest folder, a nie plik"},
        {[&] { std::filesystem::create_symlink(plik, plik); }, "za dużo dowiązań symbolicznych w ścieżce"},
    };
    for (const auto& p : przypadki) {
        // The path must be free before each case: making the link over the first case's folder
        // would throw. A link is removed itself, not followed.
        std::filesystem::remove_all(plik);
        p.przygotuj();
        ScriptedUserInterface u;
        Station s(u);
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\n[Debugowanie]\nRozklad=" + plik.string() + "\n");
        ASSERT_TRUE(s.Uruchom(opcje)) << p.powod;
        EXPECT_FALSE(s.RozkladZewnetrzny);
        const std::string tekst = "Nie można odczytać pliku \"" + plik.string() + "\": " + p.powod +
                                  ". Program uruchomiony został z domyślnym rozkładem jazdy.";
        ASSERT_EQ(s.Komunikaty.Komunikaty.size(), 1u) << p.powod;
        EXPECT_EQ(s.Komunikaty.Komunikaty[0].Tekst, tekst);
        // The log line is searched, not compared whole, because only the "[ERR]" part and the text
        // are fixed here.
        EXPECT_TRUE(std::any_of(s.Dziennik.Linie.begin(), s.Dziennik.Linie.end(),
                                [&](const std::string& l) { return l.find("[ERR] " + tekst) != std::string::npos; }));
    }
    std::filesystem::remove_all(plik);
}

TEST_F(StationTimetableTest, ABadLineOfTheUsersFileIsShownAndTheBuiltInTimetableRuns) {
    auto linie = Wbudowany();
    // Index 2 is the file's third line, and 8 lies outside the days 1 to 7. The message counts
    // lines from 1 but fields from 0, hence "wiersz 3, pole 2" for the third field. The spaces on
    // both sides make the search match a whole field.
    linie[2].replace(linie[2].find(" 1-5 "), 5, " 1-8 ");  // its days field
    Zapisz(linie);
    ASSERT_TRUE(Uruchom()) << "start-up goes on";
    EXPECT_TRUE(st.Uruchomiony);
    // A bad user's file must not lock the loop, unlike a bad built-in timetable.
    EXPECT_FALSE(st.SRK1.ZdalnaBlokada);
    EXPECT_EQ(st.ParametryPociagow.size(), linie.size());
    EXPECT_EQ(st.RozkladyPosterunkow[0].Linie, CzytajRozklad(Wbudowany()).Posterunki[0].Linie);
    EXPECT_FALSE(st.RozkladZewnetrzny);
    const std::string tekst = "Błąd w pliku rozkładu jazdy \"" + plik.string() +
                              "\", wiersz 3, pole 2: „1-8” nie jest listą dni 1..7 (np. 1-5 albo 1,3,5). Program "
                              "uruchomiony został z domyślnym rozkładem jazdy.";
    ASSERT_EQ(Tytuly(), (std::vector<std::string>{"Zewnętrzny rozkład jazdy"}));
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tekst, tekst);
    EXPECT_TRUE(Zalogowano("[ERR] " + tekst));
    EXPECT_TRUE(ui.requests.empty());
}

// Files that would run a station with no trains, or trains under wrong
// names or twice, are refused as a bad line is: named with the line and
// the reason, logged, and the built-in timetable runs.
TEST_F(StationTimetableTest, AnEmptyADoubledOrAUtf8FileIsRefused) {
    const auto wbudowany = Wbudowany();
    // The first line's number, and the field of its first letter beyond ASCII.
    std::vector<std::string_view> pola;
    // The fields are views into wbudowany[0], so that string must stay unchanged while they are
    // used; the train number is copied out below.
    PodzielLinieRozkladu(wbudowany[0], pola);
    const std::string numer(pola[10]);
    // Every byte of a non-ASCII character in UTF-8 has its high bit set. The distance from the
    // start is the field's number counted from 0, as the messages count it.
    const auto polski = std::find_if(pola.begin(), pola.end(), [](std::string_view p) {
                            return std::any_of(p.begin(), p.end(), [](char c) { return c & 0x80; });
                        }) - pola.begin();
    // A line has 47 fields, so 47 here would mean that none holds such a letter and the UTF-8
    // cases would have nothing to detect.
    ASSERT_LT(polski, 47);
    std::vector<std::string> podwojny = wbudowany;
    podwojny.insert(podwojny.end(), wbudowany.begin(), wbudowany.end());
    const struct {
        std::string bajty;
        // The part of the message right after the quoted path: it opens with a colon when no place
        // is named, otherwise with the line and field.
        std::string powod;
    } przypadki[] = {
        {"", ": plik jest pusty, nie ma w nim pociągów"},
        {[&] {
             // Converted line by line as Zapisz does, so the repetition is the only fault in this
             // file.
             std::string t;
             for (const auto& l : podwojny) t += utf8ToCp1250(l) + "\r\n";
             return t;
         }(),
         ", wiersz " + std::to_string(wbudowany.size() + 1) + ", pole 10: pociąg " + numer +
             " jest już, taki sam, w wierszu 1 (wiersz powtórzony)"},
        {wbudowany[0] + "\r\n" + wbudowany[1] + "\r\n",  // UTF-8 as it stands
         ", wiersz 1, pole " + std::to_string(polski) +
             ": tekst zapisany w UTF-8, a plik rozkładu jazdy ma być w stronie kodowej Windows-1250"},
        {"\xEF\xBB\xBF" + wbudowany[0] + "\n",
         ", wiersz 1, pole 0: tekst zapisany w UTF-8, a plik rozkładu jazdy ma być w stronie kodowej Windows-1250"},
        {"\xEF\xBB\xBF" + utf8ToCp1250(wbudowany[0]) + "\n",  // code page 1250 behind the mark
         ", wiersz 1, pole 0: plik zaczyna się znacznikiem UTF-8 (BOM), a plik rozkładu jazdy ma być w stronie "
         "kodowej Windows-1250, bez tego znacznika"},
    };
    for (const auto& p : przypadki) {
        // The temporary stream closes at the end of this statement, so all the bytes are in the
        // file before the station reads it.
        std::ofstream(plik, std::ios::binary) << p.bajty;
        ScriptedUserInterface u;
        Station s(u);
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\n[Debugowanie]\nRozklad=" + plik.string() + "\n");
        ASSERT_TRUE(s.Uruchom(opcje)) << p.powod;
        EXPECT_FALSE(s.RozkladZewnetrzny) << p.powod;
        // The doubled file would have given twice this count and the empty one zero.
        EXPECT_EQ(s.ParametryPociagow.size(), wbudowany.size()) << p.powod;
        const std::string tekst = "Błąd w pliku rozkładu jazdy \"" + plik.string() + "\"" + p.powod +
                                  ". Program uruchomiony został z domyślnym rozkładem jazdy.";
        ASSERT_EQ(s.Komunikaty.Komunikaty.size(), 1u) << p.powod;
        EXPECT_EQ(s.Komunikaty.Komunikaty[0].Tekst, tekst);
        EXPECT_TRUE(std::any_of(s.Dziennik.Linie.begin(), s.Dziennik.Linie.end(),
                                [&](const std::string& l) { return l.find("[ERR] " + tekst) != std::string::npos; }))
            << p.powod;
    }
}

TEST_F(StationTest, ABadBuiltInTimetableEndsStartUpWithTheLoopLocked) {
    zasoby["ROZKLAD"] = resourceLines("ROZKLAD");
    zasoby["ROZKLAD"][1] += " ";
    // Cutting through the first space drops the first of 47 fields and moves the others down by
    // one. That leaves 46, numbered 0 to 45, so the message reports field 46 as absent.
    zasoby["ROZKLAD"][1].erase(0, zasoby["ROZKLAD"][1].find(' ') + 1);  // one field fewer
    EXPECT_FALSE(UruchomBezPytania());
    EXPECT_FALSE(st.Uruchomiony);
    EXPECT_TRUE(st.SRK1.ZdalnaBlokada);
    // This error goes straight to the user as a request, whereas a fault in the user's file only
    // queues a notice.
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].text,
              "Błąd przy wczytywaniu rozkładu jazdy na linii 2 (klasa wyjątku: \"BladRozkladu\", komunikat: "
              "\"Rozkład jazdy, wiersz 2 (pole 46): brak pola (wiersz ma 46 z 47 pól)\").");
    EXPECT_TRUE(Zalogowano("[ERR] Błąd przy wczytywaniu rozkładu jazdy na linii 2"));
    for (const auto& p : st.RozkladyPosterunkow) EXPECT_TRUE(p.Linie.empty()) << "the posts get nothing";
}

}  // namespace
}  // namespace nemb
