/*
 * Checks how program settings travel from INI text to their effects and back to disk.
 * WczytajUstawienia fills a TUstawienia from a parsed file and leaves a field alone when its key
 * is missing or unreadable. ZastosujKluczeStartu then turns the start and save keys into day-based
 * times and may override other settings. The controller tests go through UstawieniaProgramu, which
 * passes levels to callbacks and moves values between its W fields, the dialog state and the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "shell/SettingsControl.h"

namespace nemb {
namespace {

TEST(Settings, MissingFileKeepsEveryDefault) {
    TUstawienia u;
    WczytajUstawienia(IniFile{}, u);
    TUstawienia d;
    EXPECT_EQ(u.Nazwisko, "Zwrotnicki");
    EXPECT_EQ(u.ZapisujCo, 15);
    EXPECT_TRUE(u.PotwTel);
    EXPECT_EQ(u.Glosnosc, 10);
    EXPECT_EQ(u.Usterki, 5);
    EXPECT_EQ(u.RuchDod, 5);
    EXPECT_EQ(u.Opoznienia, 5);
    EXPECT_TRUE(u.Logowanie);
    EXPECT_FALSE(u.BezzwlUsuwUst || u.BezTelKoniec || u.BezPowtTel || u.WylDzw || u.DebugTSRK);
    EXPECT_TRUE(u.Start.empty() && u.Zapis.empty() && u.Rozklad.empty());
}

// Out-of-range numbers are clamped to 0..10, while text that is no number, or one too big for an
// integer, leaves the field as it was. 256 and 300 must give 10; cut down to a byte first they
// would come out as 0 and 44.
TEST(Settings, LevelsAreLimitedAsIntegers) {
    struct Case {
        const char* value;
        int level;
    };
    const Case cases[] = {{"-1", 0}, {"256", 10}, {"300", 10}, {"7", 7}, {"0", 0}, {"x", 3}, {"99999999999", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TUstawienia u;
        // Preset to 3, not the default 5, so that a kept value can be told from a reset one.
        u.Usterki = u.Glosnosc = u.RuchDod = u.Opoznienia = 3;
        std::string v = c.value;
        WczytajUstawienia(IniFile::parse("[Ustawienia]\nUsterki=" + v + "\nGlosnosc=" + v + "\nRuchDod=" + v +
                                         "\nOpoznienia=" + v + "\n"),
                          u);
        EXPECT_EQ(u.Usterki, c.level);
        EXPECT_EQ(u.Glosnosc, c.level);
        EXPECT_EQ(u.RuchDod, c.level);
        EXPECT_EQ(u.Opoznienia, c.level);
    }
}

TEST(Settings, MalformedFileLoadsWithDefaults) {
    // Holds an unclosed section header, a key without a value and a value without a key, then two
    // values of the wrong type: 1.5 for an integer and a word for a flag. Both fields must stay at
    // their defaults.
    std::string text = "garbage without sections\n[Ustawienia\nNazwisko\n=5\n[Ustawienia]\nZapisujCo=1.5\nPotwTel=tak\n";
    text += "Nazwisko=" + std::string(200000, 'x') + "\n";
    // The explicit length 4 keeps the embedded NUL; without it the literal would end after the
    // first newline.
    text += std::string(100000, '[') + std::string("\n\0\xff\n", 4);
    // Comes last, so Logowanie turning false proves that parsing went on past the junk.
    text += "[Debugowanie]\nLogowanie=0\n";
    TUstawienia u;
    WczytajUstawienia(IniFile::parse(text), u);
    EXPECT_EQ(u.ZapisujCo, 15);
    EXPECT_TRUE(u.PotwTel);
    EXPECT_EQ(u.Nazwisko.size(), 200000u);
    EXPECT_FALSE(u.Logowanie);
}

// Days count from 1 in the text but from 0 in the result, and the time is a fraction of a day: "3
// 06:00" gives 2 + 6/24 = 2.25. A rejected key gives -1.
TEST(Settings, StartKeys) {
    struct Case {
        const char* start;
        double czasStartu;
        const char* trybTekst;
    };
    const double h6 = 0.25;
    const Case cases[] = {
        {"3 06:00", 2 + h6, "start od 3 06:00"},
        {"3-06:00:30", 2 + h6 + 30 / 86400.0, "start od 3-06:00:30"},
        {"1 6:00", 0 + h6, "start od 1 6:00"},
        {"3 6:00", 2 + h6, "start od 3 6:00"},
        {"2 25:00", 1.0, ""},  // a valid day with a bad time starts at midnight, unannounced
        {"7 xx:yy", 6.0, ""},
        {"3 6:0", -1.0, ""},   // five characters
        {"0 06:00", -1.0, ""},  // no day 0
        {"a 06:00", -1.0, ""},
        {"", -1.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        TUstawienia u;
        u.Start = c.start;
        TTrybStartu t = ZastosujKluczeStartu(u);
        EXPECT_NEAR(t.CzasStartu, c.czasStartu, 1e-12);
        EXPECT_EQ(t.TrybTekst, c.trybTekst);
        EXPECT_EQ(t.CzasPlikuStartowego, -1.0);
        // A start time alone forces nothing; that takes a save time as well.
        EXPECT_EQ(u.Usterki, 5);
    }
}

// With both keys accepted, the mode overrides whatever the user had set. The save moment is day 6,
// so 5 whole days, plus 18.5/24 for 18:30.
TEST(Settings, AcceptedStartFileModeForcesItsSettings) {
    TUstawienia u;
    u.Start = "6 18:00";
    u.Zapis = "6 18:30";
    // Raised beforehand, because they are off by default and their clearing would not show.
    u.BezTelKoniec = u.BezPowtTel = true;
    TTrybStartu t = ZastosujKluczeStartu(u);
    EXPECT_TRUE(t.TrybPlikuStartowego);
    EXPECT_NEAR(t.CzasPlikuStartowego, 5 + 18.5 / 24, 1e-12);
    EXPECT_EQ(t.TrybTekst, "start od 6 18:00, automatyczny zapis o 6 18:30");
    EXPECT_EQ(u.Usterki, 0);
    EXPECT_EQ(u.RuchDod, 10);
    EXPECT_EQ(u.Opoznienia, 0);
    EXPECT_FALSE(u.Logowanie);
    EXPECT_EQ(u.ZapisujCo, 0);
    EXPECT_FALSE(u.BezTelKoniec || u.BezPowtTel);

    TUstawienia v;
    v.Zapis = "2 99:99";  // day only: the save moment is midnight, nothing forced
    TTrybStartu w = ZastosujKluczeStartu(v);
    EXPECT_FALSE(w.TrybPlikuStartowego);
    EXPECT_EQ(w.CzasPlikuStartowego, 1.0);
    EXPECT_EQ(w.TrybTekst, "");
    EXPECT_EQ(v.Usterki, 5);
    EXPECT_TRUE(v.Logowanie);
}

// The expected points fit simple curves. The fault probability grows with the cube of the level,
// 0.0000002 * 5^3 = 0.000025; the percentage is 4 * v * v, so 5 gives 100; the volume is -10 * (10
// - v)^3, so 9 gives -10 and 0 gives -10000.
TEST(Settings, ApplierLaws) {
    EXPECT_FLOAT_EQ(PrUstDlaPoziomu(0), 0.0f);
    EXPECT_FLOAT_EQ(PrUstDlaPoziomu(5), 0.000025f);
    EXPECT_FLOAT_EQ(PrUstDlaPoziomu(10), 0.0002f);
    const int procent[] = {0, 4, 16, 36, 64, 100, 144, 196, 256, 324, 400};
    for (int v = 0; v <= 10; ++v) EXPECT_EQ(ProcentDlaPoziomu(v), procent[v]) << v;
    EXPECT_EQ(GlosnoscFali(10), 0);
    EXPECT_EQ(GlosnoscFali(5), -1250);
    EXPECT_EQ(GlosnoscFali(0), -10000);
    EXPECT_EQ(GlosnoscFali(9), -10);
}

// A settings controller wired to recording events.
struct Wired {
    UstawieniaProgramu s;
    bool uruchomiony = false;
    double tempo = 1.0;
    // Keeps the whole sequence of volumes sent, so tests can check order and count as well as the
    // last value.
    std::vector<std::int32_t> fale;
    // -1 lies outside the results expected here and so means that the callback has not run.
    float prUst = -1;
    std::int32_t prOp = -1, prDod = -1;
    std::vector<std::pair<TPoziom, int>> pokazane;
    // The callbacks capture this, so a copied or moved Wired would still report to the original
    // object.
    Wired() {
        s.OnUruchomiony = [this] { return uruchomiony; };
        s.OnTempo = [this] { return tempo; };
        s.OnGlosnoscFal = [this](std::int32_t v) { fale.push_back(v); };
        s.OnPrUst = [this](float v) { prUst = v; };
        s.OnPrOp = [this](std::int32_t v) { prOp = v; };
        s.OnPrDod = [this](std::int32_t v) { prDod = v; };
        s.OnPokazPoziom = [this](TPoziom p, int v) { pokazane.emplace_back(p, v); };
    }
};

TEST(SettingsControl, StartUpAppliesAllLevels) {
    Wired w;
    w.s.Wczytaj(IniFile::parse("[Ustawienia]\nGlosnosc=5\nUsterki=10\nRuchDod=0\nOpoznienia=2\n"));
    w.s.ZastosujWszystko();
    EXPECT_EQ(w.s.ZapamietanaGlosnosc, 5);
    // One element: loading and applying together send the volume only once.
    EXPECT_EQ(w.fale, std::vector<std::int32_t>{-1250});
    EXPECT_FLOAT_EQ(w.prUst, 0.0002f);
    EXPECT_EQ(w.prDod, 0);
    EXPECT_EQ(w.prOp, 16);
    EXPECT_TRUE(w.pokazane.empty());  // no dialog bars before start-up ends
}

// Tempo 0 mutes only while uruchomiony is true, hence 0, then -10000, then 0 again once the tempo
// is 2. The stored level stays 10 throughout, since muting changes just what is sent.
TEST(SettingsControl, StoppedSimulationIsSilentOnceRunning) {
    Wired w;
    w.tempo = 0.0;
    w.s.UstawGlosnosc(10);
    w.uruchomiony = true;
    w.s.UstawGlosnosc(10);
    w.tempo = 2.0;
    w.s.UstawGlosnosc(10);
    EXPECT_EQ(w.fale, (std::vector<std::int32_t>{0, -10000, 0}));
    EXPECT_EQ(w.s.W.Glosnosc, 10);
}

// The menu click toggles between 0 and the last remembered level, here 7 to 0 and back to 7.
TEST(SettingsControl, SoundMenuRemembersTheVolume) {
    Wired w;
    w.uruchomiony = true;
    w.s.UstawGlosnosc(7);
    EXPECT_TRUE(w.s.DzwiekZaznaczony());
    w.s.Dwik1Click();
    EXPECT_FALSE(w.s.DzwiekZaznaczony());
    EXPECT_EQ(w.s.W.Glosnosc, 0);
    EXPECT_EQ(w.fale.back(), -10000);
    w.s.Dwik1Click();
    EXPECT_EQ(w.s.W.Glosnosc, 7);
    EXPECT_TRUE(w.s.DzwiekZaznaczony());

    w.s.UstawPoziom(TPoziom::Glosnosc, 0);  // the volume bar at 0
    EXPECT_FALSE(w.s.DzwiekZaznaczony());
    EXPECT_EQ(w.pokazane.back(), std::make_pair(TPoziom::Glosnosc, 0));
    // The clamped 0 is what gets shown, not the -5 passed in.
    w.s.UstawPoziom(TPoziom::Usterki, -5);
    EXPECT_EQ(w.s.W.Usterki, 0);
    EXPECT_EQ(w.pokazane.back(), std::make_pair(TPoziom::Usterki, 0));
}

// An autosave interval of 0 means off: the box is unchecked, yet the dialog still offers 15
// minutes.
TEST(SettingsControl, DialogFillAndOk) {
    UstawieniaProgramu s;
    s.W.ZapisujCo = 0;
    s.W.Glosnosc = 4;
    TStanDialogu d = s.StanDialogu();
    EXPECT_FALSE(d.ZapisujStan);
    EXPECT_EQ(d.Minuty, "15");
    EXPECT_EQ(d.Glosnosc, 4);
    EXPECT_EQ(d.Nazwisko, "Zwrotnicki");

    d.Nazwisko = "Kowalski";
    d.PotwTel = false;
    d.BezPowtTel = true;
    d.ZapisujStan = true;
    d.Minuty = "30";
    s.ZatwierdzDialog(d);
    EXPECT_EQ(s.W.Nazwisko, "Kowalski");
    EXPECT_FALSE(s.W.PotwTel);
    EXPECT_TRUE(s.W.BezPowtTel);
    EXPECT_EQ(s.W.ZapisujCo, 30);
    EXPECT_EQ(s.ZapamietanaGlosnosc, 4);

    // Unreadable minutes switch autosave off instead of keeping the earlier 30.
    d.Minuty = "pół";
    s.ZatwierdzDialog(d);
    EXPECT_EQ(s.W.ZapisujCo, 0);
    d.Minuty = "30";
    // The unchecked box wins over a valid number of minutes.
    d.ZapisujStan = false;
    s.ZatwierdzDialog(d);
    EXPECT_EQ(s.W.ZapisujCo, 0);
}

TEST(SettingsControl, RememberWritesTheFileAndKeepsTheUsersKeys) {
    // The process id keeps parallel runs out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("nemb_settings_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = dir / "nemb.ini";
    {
        // The inner scope closes the stream, so the text is on disk before Wczytaj reads it.
        std::ofstream f(path);
        f << "[Debugowanie]\nStart=3 06:00\nZapis=bzdura\nRozklad=/tmp/r.txt\n[Moje]\nx=1\n";
    }
    UstawieniaProgramu s;
    // The debug flags are asked for through callbacks when saving, so the file gets Logowanie=0
    // although the loaded value was true.
    s.OnLogowanie = [] { return false; };
    s.OnDebugTSRK = [] { return true; };
    s.Wczytaj(path);
    s.UstawGlosnosc(3);
    TStanDialogu d = s.StanDialogu();
    d.Nazwisko = "Nowak";
    s.ZapamietajDialog(d, path);

    std::ifstream f(path);
    std::stringstream text;
    text << f.rdbuf();
    // Existing lines keep their text and place, even the unusable Zapis and the foreign section.
    // Missing debug keys join the end of their section, and a missing section goes to the end of
    // the file.
    EXPECT_EQ(text.str(),
              "[Debugowanie]\nStart=3 06:00\nZapis=bzdura\nRozklad=/tmp/r.txt\nLogowanie=0\nDebugTSRK=1\n"
              "[Moje]\nx=1\n"
              "[Ustawienia]\nNazwisko=Nowak\nZapisujCo=15\nBezzwlUsuwUst=0\nPotwTel=1\nBezTelKoniec=0\n"
              "BezPowtTel=0\nGlosnosc=3\nWylDzw=0\nUsterki=5\nRuchDod=5\nOpoznienia=5\n");

    UstawieniaProgramu again;
    again.Wczytaj(path);
    EXPECT_EQ(again.W.Nazwisko, "Nowak");
    EXPECT_EQ(again.W.Glosnosc, 3);
    EXPECT_TRUE(again.W.DebugTSRK);
    EXPECT_NEAR(again.Tryb.CzasStartu, 2.25, 1e-12);

    // With its directory gone the file cannot be created, so saving must throw.
    std::filesystem::remove_all(dir);
    EXPECT_THROW(s.ZapamietajDialog(d, dir / "nemb.ini"), std::runtime_error);
    EXPECT_EQ(s.W.Nazwisko, "Nowak");  // the fields were taken before the write failed
}

}  // namespace
}  // namespace nemb
