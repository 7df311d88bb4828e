// The state files as the user meets them: the menus' questions, the
// autosave, the start-file mode and error.sav after an error of the tick.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "StationFixture.h"
#include "TrzymanyPlik.h"
#include "ZakonczonyProces.h"
#include "common/ZapisPliku.h"
#include "shell/TimeTexts.h"
#include "ZamknietyFolder.h"

namespace nemb {
namespace {

namespace fs = std::filesystem;

class StateFileTest : public StationTest {
protected:
    StateFileTest() {
        folder = fs::path(::testing::TempDir()) /
                 ("zapisy-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        opcje.FolderZapisow = folder;
    }
    ~StateFileTest() override { fs::remove_all(folder); }
    void Uruchom(const std::string& ini) {
        UstawIni("[Ustawienia]\nNazwisko=Nastawniczy\n" + ini);
        ASSERT_TRUE(st.Uruchom(opcje));
        st.Komunikaty.Komunikaty.clear();
    }
    // Runs the clock at the given speed position until `do` (days).
    void DoCzasu(double doCzasu, int pozycja = 9) {
        st.Predkosc.UstawPozycje(pozycja);
        while (st.SRK1.Czas() < doCzasu) st.Krok(10);
    }
    fs::path folder;
};

constexpr double GodzinaMenu = 1.0 / 24, MinutaMenu = GodzinaMenu / 60, SekundaMenu = MinutaMenu / 60;

TEST_F(StateFileTest, AutosaveAtEveryMultipleOfThePeriod) {
    Uruchom("ZapisujCo=15\n");
    st.UstawCzasStartu(10 * GodzinaMenu + 14 * MinutaMenu + 59 * SekundaMenu);
    st.Predkosc.UstawPozycje(2);
    st.Krok(2000);  // 10:14:59 -> 10:15:01 in one step
    st.DokonczZapis();  // the file is written behind the tick
    EXPECT_TRUE(fs::exists(folder / "autozapis/stan1015.sav"));
    DoCzasu(10 * GodzinaMenu + 31 * MinutaMenu);
    st.DokonczZapis();
    std::vector<std::string> pliki;
    for (const auto& p : fs::directory_iterator(folder / "autozapis")) pliki.push_back(p.path().filename().string());
    std::sort(pliki.begin(), pliki.end());
    EXPECT_EQ(pliki, (std::vector<std::string>{"stan1015.sav", "stan1030.sav"}));

    // A file written by the autosave loads back.
    st.WczytajStan((folder / "autozapis/stan1030.sav").string(), true);
    EXPECT_EQ(CzasNaTekst(st.SRK1.Czas()), "10:30");
}

TEST_F(StateFileTest, AnAutosaveThatCannotBeWrittenIsLoggedAndSkipped) {
    Uruchom("ZapisujCo=1\n");
    // The file's place is taken by a folder: the save fails, the period stays.
    fs::create_directories(folder / "autozapis/stan0001.sav");
    DoCzasu(1.5 * MinutaMenu);
    st.DokonczZapis();
    EXPECT_TRUE(Zalogowano("[ERR] Nie można zapisać pliku \"" + (folder / "autozapis/stan0001.sav").string() +
                           "\": to jest folder, a nie plik."));
    EXPECT_EQ(st.Ustawienia.W.ZapisujCo, 1);
    EXPECT_FALSE(st.SRK1.PetlaZablokowana());
    DoCzasu(2.5 * MinutaMenu);
    st.DokonczZapis();
    EXPECT_TRUE(fs::exists(folder / "autozapis/stan0002.sav"));
    EXPECT_TRUE(ui.requests.empty());

    // The folder cannot be made: logged once and the autosave switched off.
    fs::remove_all(folder / "autozapis");
    std::ofstream(folder / "autozapis") << "x";
    DoCzasu(3.5 * MinutaMenu);
    EXPECT_TRUE(Zalogowano("[ERR] Nie można utworzyć katalogu autozapis: część ścieżki nie jest folderem."));
    EXPECT_EQ(st.Ustawienia.W.ZapisujCo, 0);
    EXPECT_FALSE(st.SRK1.PetlaZablokowana());
}

// A target of Monday 00:00:30 approached from Sunday 23:59:00 at 100x.
TEST_F(StateFileTest, StartFileModeSlowsDownAndWritesOneFile) {
    Uruchom("ZapisujCo=0\n");
    st.Ustawienia.Tryb.CzasPlikuStartowego = 30 * SekundaMenu;
    st.UstawCzasStartu(7.0 - MinutaMenu);
    // A call half written down: the start file holds none of it.
    auto wypelnij = [this] {
        st.Telefon.UstawPole(HostTelefonu::Numer, "34101");
        st.Telefon.UstawPole(HostTelefonu::Godzina, "23:50");
        st.Telefon.UstawPole(HostTelefonu::Powod, "awaria");
        st.Telefon.UstawPole(HostTelefonu::Tor, "2");
    };
    wypelnij();
    st.Predkosc.UstawPozycje(9);
    std::vector<int> pozycje{9};
    bool zapisany = false;
    for (int i = 0; i < 20000 && !zapisany; ++i) {
        st.Krok(10);
        if (st.Predkosc.Pozycja() != pozycje.back()) pozycje.push_back(st.Predkosc.Pozycja());
        zapisany = fs::exists(folder / "pn0000.sav");
        if (!zapisany) { EXPECT_TRUE(st.SRK1.Czas() > 6.5 || st.SRK1.Czas() < 30 * SekundaMenu); }
    }
    ASSERT_TRUE(zapisany);
    EXPECT_EQ(pozycje, (std::vector<int>{9, 5, 4, 2, 1, 2}));
    EXPECT_EQ(st.Predkosc.Pozycja(), 2);
    EXPECT_EQ(st.Ustawienia.Tryb.CzasPlikuStartowego, -1.0);
    ASSERT_FALSE(st.Komunikaty.Komunikaty.empty());
    EXPECT_EQ(st.Komunikaty.Komunikaty.back().Tytul, "Tworzenie pliku startowego");
    EXPECT_EQ(st.Komunikaty.Komunikaty.back().Tekst, "Zapisano stan do pliku pn0000.sav.");
    wypelnij();
    st.WczytajStan((folder / "pn0000.sav").string(), true);
    EXPECT_EQ(st.Telefon.Pola, (std::array<std::string, 4>{"", "00:00", "", ""}));
    // One file per run.
    fs::remove(folder / "pn0000.sav");
    for (int i = 0; i < 200; ++i) st.Krok(10);
    EXPECT_FALSE(fs::exists(folder / "pn0000.sav"));
}

TEST_F(StateFileTest, AnErrorOfAPhaseWritesErrorSav) {
    Uruchom("ZapisujCo=0\n");
    st.OnFaza = [](const std::string& f) {
        if (f == "USRK") throw std::runtime_error("wstrzyknięty");
    };
    st.Krok(10);
    ASSERT_TRUE(fs::exists(folder / "error.sav"));
    EXPECT_TRUE(Zalogowano("[ERR] Zapisano stan do \"error.sav\""));
    ASSERT_FALSE(ui.requests.empty());
    EXPECT_NE(ui.requests.back().text.find("miejsce: USRK"), std::string::npos);
    EXPECT_NE(ui.requests.back().text.find(" Zapisano stan do pliku \"error.sav\"."), std::string::npos);

    // The file reads back: the state at the moment of the failure.
    st.OnFaza = nullptr;
    const double czas = st.SRK1.Czas();
    EXPECT_NO_THROW(st.WczytajStan((folder / "error.sav").string(), true));
    EXPECT_EQ(st.SRK1.Czas(), czas);
}

TEST_F(StateFileTest, SaveAsAddsTheExtensionAndAsksBeforeOverwriting) {
    Uruchom("");
    ui.answerFile((folder / "plan").string());
    EXPECT_TRUE(st.Zapiszstansymulacjijako1Click());
    EXPECT_TRUE(fs::exists(folder / "plan.sav"));
    ui.answerFile((folder / "plan.save.txt").string());
    EXPECT_TRUE(st.Zapiszstansymulacjijako1Click());
    EXPECT_TRUE(fs::exists(folder / "plan.save.txt"));
    // "Zapisz stan symulacji" writes to the last name without asking.
    fs::remove(folder / "plan.save.txt");
    st.Zapiszstansymulacji1Click();
    EXPECT_TRUE(fs::exists(folder / "plan.save.txt"));

    const auto przed = ui.requests.size();
    ui.answerFile((folder / "plan.sav").string());
    ui.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(st.Zapiszstansymulacjijako1Click());
    ASSERT_EQ(ui.requests.size(), przed + 2);
    EXPECT_EQ(ui.requests.back().title, "Zapis stanu");
    EXPECT_EQ(ui.requests.back().text, "Wybrany plik istnieje, nadpisać?");
    for (const auto& p : fs::directory_iterator(folder))
        EXPECT_EQ(p.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file was left";
}

// An overwrite declined leaves the name the dialog held before, as if the
// dialog had been cancelled: "Zapisz stan symulacji" then asks for a name
// (none held yet) or writes where the last save went, and the declined
// file stays byte for byte.
TEST_F(StateFileTest, ADeclinedOverwriteIsNotCarriedOutByTheNextSave) {
    Uruchom("");
    const fs::path wazny = folder / "wazny.sav", plan = folder / "plan.sav";
    std::ofstream(wazny) << "do zachowania";
    const auto odmow = [&] {
        ui.answerFile(wazny.string());
        ui.answer(MessageAnswer::Cancel);
        EXPECT_FALSE(st.Zapiszstansymulacjijako1Click());
    };
    const auto tresc = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };

    odmow();
    auto przed = ui.requests.size();
    st.Zapiszstansymulacji1Click();  // its dialog cancelled
    ASSERT_EQ(ui.requests.size(), przed + 1);
    EXPECT_EQ(ui.requests.back().kind, ScriptedUserInterface::Kind::SaveFile);
    EXPECT_EQ(tresc(wazny), "do zachowania");

    ui.answerFile(plan.string());
    ASSERT_TRUE(st.Zapiszstansymulacjijako1Click());
    fs::remove(plan);
    odmow();
    przed = ui.requests.size();
    st.Zapiszstansymulacji1Click();
    EXPECT_EQ(ui.requests.size(), przed) << "a held name is written without a question";
    EXPECT_TRUE(fs::exists(plan));
    EXPECT_EQ(tresc(wazny), "do zachowania");
    EXPECT_TRUE(ui.scriptUsedUp());
}

// A save the menu cannot write says why, in its box and in the log.
TEST_F(StateFileTest, ASaveThatFailsSaysWhy) {
    Uruchom("");
    const std::string plik = (folder / "brak/plan.sav").string();
    const std::string tekst = "Nie można zapisać pliku \"" + plik + "\": nie ma takiego pliku ani folderu.";
    ui.answerFile(plik);
    EXPECT_FALSE(st.Zapiszstansymulacjijako1Click());
    ASSERT_FALSE(ui.requests.empty());
    EXPECT_EQ(ui.requests.back().text, tekst);
    EXPECT_TRUE(Zalogowano("[ERR] " + tekst));
    st.Dziennik.Linie.clear();
    st.Zapiszstansymulacji1Click();
    EXPECT_EQ(ui.requests.back().text, tekst);
    EXPECT_TRUE(Zalogowano("[ERR] " + tekst));
}

// A state file kept elsewhere behind a link, private to its owner: saving
// to the link replaces the file it names, which stays private and loads
// back, and the link stays.
TEST_F(StateFileTest, ASaveThroughALinkKeepsTheLinkAndThePrivacy) {
    Uruchom("");
    fs::create_directories(folder / "zapisy");
    fs::create_directories(folder / "archiwum");
    const fs::path cel = folder / "archiwum/plan.sav", link = folder / "zapisy/plan.sav";
    std::ofstream(cel) << "stary";
    fs::permissions(cel, fs::perms(0600));
    fs::create_symlink("../archiwum/plan.sav", link);
    st.UstawCzasStartu(8 * GodzinaMenu);
    ui.answerFile(link.string());
    ui.answer(MessageAnswer::Ok);
    ASSERT_TRUE(st.Zapiszstansymulacjijako1Click());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(cel).permissions(), fs::perms(0600));
    st.UstawCzasStartu(9 * GodzinaMenu);
    st.WczytajStan(cel.string(), true);
    EXPECT_EQ(CzasNaTekst(st.SRK1.Czas()), "08:00");
}

// A state file the user may write in a folder he may not: the box and the
// log name the folder and what it lacks.
TEST_F(StateFileTest, ASaveIntoAFolderThatTakesNoFileNamesTheFolder) {
    Uruchom("");
    const fs::path zamkniety = folder / "zamkniety";
    fs::create_directories(zamkniety);
    std::ofstream(zamkniety / "plan.sav") << "stary";
    const TZamknietyFolder zamkniecie(zamkniety);
    if (!zamkniecie.Zamkniety()) GTEST_SKIP() << "rights are not enforced for this user (root)";
    const std::string tekst = "Nie można zapisać pliku \"" + (zamkniety / "plan.sav").string() +
                              "\": brak uprawnień do zapisu w folderze \"" + zamkniety.string() + "\".";
    ui.answerFile((zamkniety / "plan.sav").string());
    ui.answer(MessageAnswer::Ok);
    EXPECT_FALSE(st.Zapiszstansymulacjijako1Click());
    EXPECT_EQ(ui.requests.back().text, tekst);
    EXPECT_TRUE(Zalogowano("[ERR] " + tekst));
}

// Saves killed half way in an earlier run left their temporary files
// beside the autosaves, the start files, error.sav and the settings, also
// of a name too long to keep in a temporary name, and beside the file an
// autosave's link names: start-up removes them, and only them: not one
// still being written, nor a user's file that only looks like a long name's.
TEST_F(StateFileTest, StartUpRemovesWhatKilledSavesLeft) {
    const std::string martwy = ".tmp" + std::to_string(ZakonczonyProces()) + "-0";
    fs::create_directories(folder / "autozapis");
    fs::create_directories(folder / "archiwum");
    fs::create_symlink("../archiwum/stan0800.sav", folder / "autozapis/stan0800.sav");
    const std::string dlugi = RdzenTymczasowego(folder / (std::string(240, 'd') + ".sav"));
    ASSERT_EQ(dlugi.find(".sav"), std::string::npos);
    const std::vector<fs::path> porzucone = {folder / "autozapis" / ("stan0715.sav" + martwy),
                                             folder / ("error.sav" + martwy), folder / ("pn0600.sav" + martwy),
                                             fs::path(ini.string() + martwy), folder / (dlugi + martwy),
                                             folder / "archiwum" / ("stan0800.sav" + martwy)};
    const fs::path pisany = folder / "autozapis" / ("stan0730.sav" + martwy);
    const std::vector<fs::path> inne = {pisany, folder / ("notatki.txt" + martwy),
                                        folder / ("notatki~0123abcd" + martwy),
                                        folder / (dlugi.substr(0, dlugi.size() - 8) + "0123ABCD" + martwy)};
    for (const auto& p : porzucone) std::ofstream(p) << "x";
    for (const auto& p : inne) std::ofstream(p) << "x";
    const TTrzymanyWInnymProcesie zapis(pisany);
    ASSERT_TRUE(zapis.Trzymany());
    Uruchom("");
    for (const auto& p : porzucone) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& p : inne) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST_F(StateFileTest, StartStatesAskToSaveFirstAndKeepTheUsersSettings) {
    Uruchom("");
    st.UstawCzasStartu(6 * GodzinaMenu);
    const auto start = st.ObrazStanu();
    opcje.StanWbudowany = [&](const std::string& n) -> std::optional<std::vector<std::uint8_t>> {
        if (n == "START1") return start;
        return std::nullopt;
    };
    ASSERT_TRUE(st.Uruchom(opcje));
    st.Komunikaty.Komunikaty.clear();
    EXPECT_TRUE(st.JestStanStartowy(1));
    EXPECT_FALSE(st.JestStanStartowy(2));
    st.Ustawienia.W.Nazwisko = "Inny";
    st.OdliczaniePoZapisie = 0;

    // Yes, then the save dialog given up: nothing happens at all.
    ui.answer(MessageAnswer::Yes);
    ui.answerFile(std::nullopt);
    st.Rozpocznijod(1);
    EXPECT_EQ(st.SRK1.Czas(), 0.0);
    // Cancel: nothing either.
    ui.answer(MessageAnswer::Cancel);
    st.Rozpocznijod(1);
    EXPECT_EQ(st.SRK1.Czas(), 0.0);
    // No: loaded at once, the user's surname stays.
    ui.answer(MessageAnswer::No);
    st.Rozpocznijod(1);
    EXPECT_EQ(st.SRK1.Czas(), 6 * GodzinaMenu);
    EXPECT_EQ(st.Ustawienia.W.Nazwisko, "Inny");
    EXPECT_EQ(ui.requests.at(0).title, "Wybór godziny rozpoczęcia");
    EXPECT_EQ(ui.requests.at(0).text, "Czy chcesz zapisać stan symulacji?");
    // Within a minute after the load it does not ask.
    const auto pytania = ui.requests.size();
    st.Rozpocznijod(1);
    EXPECT_EQ(ui.requests.size(), pytania);
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(StateFileTest, ClosingWithYesAndNoFileSavedStaysOpen) {
    Uruchom("");
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::Yes);
    ui.answerFile(std::nullopt);
    EXPECT_FALSE(st.FormClose());
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::Yes);
    ui.answerFile((folder / "koniec.sav").string());
    EXPECT_TRUE(st.FormClose());
    EXPECT_TRUE(fs::exists(folder / "koniec.sav"));
}

TEST_F(StateFileTest, LoadingAFileTakesItsSettingsAndStopsWhenSavedStopped) {
    Uruchom("ZapisujCo=5\n");
    st.Predkosc.UstawPozycje(0);
    st.Ustawienia.W.Nazwisko = "Zapisany";
    ui.answerFile((folder / "a.sav").string());
    ASSERT_TRUE(st.Zapiszstansymulacjijako1Click());
    st.Predkosc.UstawPozycje(4);
    st.Ustawienia.W.Nazwisko = "Inny";
    st.Komunikaty.PokazywanieKomunikatow = true;
    std::ofstream(folder / "a.sav", std::ios::app) << "";  // unchanged
    ui.answerFile((folder / "a.sav").string());
    st.Wczytajstansymulacji1Click();
    EXPECT_EQ(st.Predkosc.Pozycja(), 0);
    EXPECT_EQ(st.SRK1.Tempo, 0.0f);
    EXPECT_EQ(st.Ustawienia.W.Nazwisko, "Zapisany");
    EXPECT_TRUE(st.Komunikaty.PokazywanieKomunikatow) << "the notice guard of the file is not taken";
    EXPECT_TRUE(Zalogowano("[APP] Wczytano stan symulacji "));

    ui.answerFile((folder / "brak.sav").string());
    st.Wczytajstansymulacji1Click();
    EXPECT_EQ(ui.requests.back().text, "Nie znaleziono pliku.");
    // A name there but not to be looked at is no missing file: it says why.
    const fs::path petla = folder / "petla.sav";
    fs::create_symlink(petla, petla);
    ui.answerFile(petla.string());
    st.Wczytajstansymulacji1Click();
    EXPECT_EQ(ui.requests.back().text,
              "Nie można odczytać pliku \"" + petla.string() + "\": za dużo dowiązań symbolicznych w ścieżce.");
}

}  // namespace
}  // namespace nemb
