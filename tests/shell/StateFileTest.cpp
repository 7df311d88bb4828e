// State files of the whole built-in station: the round trip, refusal of
// damaged files without any change, the menus' questions, the autosave,
// the start-file mode and error.sav.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "StationRun.h"
#include "common/ByteStream.h"
#include "common/CodePage.h"
#include "posts/DodatkowePociagi.h"
#include "shell/RichText.h"
#include "shell/StateFileLogi.h"
#include "shell/StateFileSections.h"
#include "shell/TimeTexts.h"

namespace nemb {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Plik(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Zapisz(const fs::path& p, const std::vector<std::uint8_t>& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A folder of its own per test.
fs::path Folder() {
    fs::path f = fs::path(::testing::TempDir()) /
                 ("stan-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
    fs::remove_all(f);
    fs::create_directories(f);
    return f;
}

// The built-in station started as the program starts it, with trains on
// their way, points thrown and a route set: everything a file must carry.
class StanStacji : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(k.Uruchom());
        k.st.Komunikaty.Komunikaty.clear();
        k.st.Dziennik.Logowanie = false;  // the load's own log line would differ
        for (const char* l : {"train 101 0 SM42,4,1 60", "train 202 3 SM42,4,1,wagony,10,0 40", "press 4_5", "press 8_9cd",
                              "advance 8000", "hold A", "advance 3000", "letgo A", "advance 20000"})
            stationrun::Wykonaj(k, l);
    }
    std::ostringstream out;
    stationrun::Kontekst k{out};
    fs::path folder = Folder();
};

TEST_F(StanStacji, SaveLoadSaveGivesTheSameBytesAndTheSameFuture) {
    ASSERT_GE(k.st.SRK1.LiczbaPociagow(), 2);
    const auto obraz = k.st.ObrazStanu();

    // A second station, started apart, takes the file over.
    std::ostringstream out2;
    stationrun::Kontekst k2{out2};
    ASSERT_TRUE(k2.Uruchom());
    // Its first tick, as in the program: the crossing terminal's warning
    // window gets its text then, and a load keeps that of this run.
    k2.Przewin(10);
    k2.st.Komunikaty.Komunikaty.clear();
    k2.st.WczytajObrazStanu(obraz, "test", true);
    EXPECT_EQ(k2.st.ObrazStanu(), obraz);
    EXPECT_EQ(k2.st.SRK1.LiczbaPociagow(), k.st.SRK1.LiczbaPociagow());

    // Both run on alike: the same events, the same state at the end.
    k.st.WczytajObrazStanu(obraz, "test", true);  // the same side effects of a load on both
    k.st.Los.setSeed(7);
    k2.st.Los.setSeed(7);
    const std::size_t log1 = k.st.Dziennik.Linie.size(), log2 = k2.st.Dziennik.Linie.size();
    k.st.Dziennik.Logowanie = k2.st.Dziennik.Logowanie = true;
    for (int i = 0; i < 60; ++i) {
        for (int j = 0; j < 100; ++j) {
            k.st.Krok(10);
            k2.st.Krok(10);
        }
        ASSERT_EQ(k.st.ObrazStanu(), k2.st.ObrazStanu()) << "after " << i + 1 << " s";
    }
    const std::vector<std::string> zdarzenia1(k.st.Dziennik.Linie.begin() + static_cast<long>(log1),
                                              k.st.Dziennik.Linie.end());
    const std::vector<std::string> zdarzenia2(k2.st.Dziennik.Linie.begin() + static_cast<long>(log2),
                                              k2.st.Dziennik.Linie.end());
    EXPECT_EQ(zdarzenia1, zdarzenia2);
    EXPECT_NE(k.st.ObrazStanu(), obraz) << "the trains ran on";
}

// The timetable's train parameters, which follow the engine's trains,
// travel with the file; the rows stay as start-up read them.
TEST_F(StanStacji, TrainParametersTravelWithTheFile) {
    ASSERT_FALSE(k.st.ParametryPociagow.empty());
    const TParamPoc& p = k.st.ParametryPociagow.back();
    p.IndeksPociagu = 1;
    p.Znaleziony = true;
    p.Odliczanie = 1234;
    const auto obraz = k.st.ObrazStanu();

    std::ostringstream out2;
    stationrun::Kontekst k2{out2};
    ASSERT_TRUE(k2.Uruchom());
    k2.st.WczytajObrazStanu(obraz, "test", true);
    ASSERT_EQ(k2.st.ParametryPociagow.size(), k.st.ParametryPociagow.size());
    const TParamPoc& q = k2.st.ParametryPociagow.back();
    EXPECT_EQ(q.Numer, p.Numer);
    EXPECT_EQ(q.IndeksPociagu, 1);
    EXPECT_TRUE(q.Znaleziony);
    EXPECT_EQ(q.Odliczanie, 1234);
    EXPECT_EQ(k2.st.PozycjeRozkladu.size(), k.st.PozycjeRozkladu.size());
}

// Extra trains are rows of this run only: the file carries them whole, so
// that a fresh program has them and the register's entries still find them.
TEST_F(StanStacji, ExtraTrainsTravelWithTheFile) {
    const std::size_t wiersze = k.st.PozycjeRozkladu.size();
    auto loguj = [](const std::string&) {};
    const double zegar = k.st.SRK1.Czas();
    const auto& polecenia = PoleceniaDodatkowe();
    DodajPrzyjazd(polecenia[static_cast<std::size_t>(TPociagDodatkowy::LokomotywaElektryczna)],
                  {1, "LTEc", "993021", ProponowanaGodzina(zegar, 1), false, true, 2, "LPEc", "993022",
                   ProponowanaGodzina(zegar, 3)},
                  zegar, k.st.PozycjeRozkladu, k.st.ParametryPociagow, loguj);
    DodajOdjazd(polecenia[static_cast<std::size_t>(TPociagDodatkowy::Nieplanowy)],
                {1, "LME", "993014", ProponowanaGodzina(zegar, 2), "Wilamowice"}, zegar, k.st.PozycjeRozkladu, loguj);
    ASSERT_EQ(k.st.PozycjeRozkladu.size(), wiersze + 3);
    // The register enters them at its next scan, within three minutes.
    stationrun::Wykonaj(k, "advance 180000");
    ASSERT_TRUE(k.st.PozycjeRozkladu[wiersze].Wpisany);
    const fs::path plik = folder / "dodatkowe.sav";
    k.st.ZapiszStan(plik);

    // A fresh program with an extra train of its own, not in the file's run.
    std::ostringstream out2;
    stationrun::Kontekst k2{out2};
    ASSERT_TRUE(k2.Uruchom());
    DodajOdjazd(polecenia[static_cast<std::size_t>(TPociagDodatkowy::Nieplanowy)],
                {0, "LME", "993016", "12:00", "Zbyszki"}, zegar, k2.st.PozycjeRozkladu, loguj);
    k2.st.WczytajStan(plik.string(), true);
    ASSERT_EQ(k2.st.PozycjeRozkladu.size(), wiersze + 3);
    for (std::size_t i = 0; i < k.st.PozycjeRozkladu.size(); ++i)
        EXPECT_TRUE(k2.st.PozycjeRozkladu[i] == k.st.PozycjeRozkladu[i]) << "row " << i;
    EXPECT_EQ(k2.st.PozycjeRozkladu[wiersze + 2].Numer, "993014");

    // A file without extra trains takes this run's away again.
    std::ostringstream out3;
    stationrun::Kontekst k3{out3};
    ASSERT_TRUE(k3.Uruchom());
    const fs::path bez = folder / "bez.sav";
    k3.st.ZapiszStan(bez);
    k2.st.WczytajStan(bez.string(), true);
    EXPECT_EQ(k2.st.PozycjeRozkladu.size(), wiersze);
}

// The train list's filters are the user's: a file the user chose brings its
// own, a built-in start state leaves them.
TEST_F(StanStacji, OnlyAChosenFileSetsTheTrainListFilters) {
    TWykazPociagow& w = k.st.Sepe.Wykaz;
    w.FiltrRodzaju = 3, w.FiltrPotwierdzenia = 8, w.FiltrNumeru = "34101";
    const fs::path plik = folder / "filtry.sav";
    k.st.ZapiszStan(plik);
    w.FiltrRodzaju = 2, w.FiltrPotwierdzenia = 7, w.FiltrNumeru = "1";
    ASSERT_TRUE(k.st.JestStanStartowy(1));
    k.st.WczytajStan("START1", false);
    EXPECT_EQ(w.FiltrRodzaju, 2);
    EXPECT_EQ(w.FiltrPotwierdzenia, 7);
    EXPECT_EQ(w.FiltrNumeru, "1");
    k.st.WczytajStan(plik.string(), true);
    EXPECT_EQ(w.FiltrRodzaju, 3);
    EXPECT_EQ(w.FiltrPotwierdzenia, 8);
    EXPECT_EQ(w.FiltrNumeru, "34101");
}

// Every cut of the file and a set of random damages are refused; the
// station is then byte for byte as before and its engine is not locked.
TEST_F(StanStacji, DamagedFilesAreRefusedWithNothingChanged) {
    const auto obraz = k.st.ObrazStanu();
    k.st.Predkosc.UstawPozycje(0);
    stationrun::Wykonaj(k, "press 1_2");
    const auto przed = k.st.ObrazStanu();
    ASSERT_NE(przed, obraz);

    auto odmowa = [&](std::span<const std::uint8_t> b) {
        try {
            k.st.WczytajObrazStanu(b, "zly", true);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // Every cut within the header and the shell's own sections (the last
    // part of the file), every 47th byte in between: the engine's and the
    // desks' own tests cut their blocks everywhere, and each cut here costs
    // a whole read of the blocks before it.
    const std::size_t ogon = 1500;
    std::size_t zmierzone = 0;
    for (std::size_t n = 0; n < obraz.size(); n += (n > 20 && n + ogon < obraz.size() ? 47 : 1)) {
        const std::string k1 = odmowa({obraz.data(), n});
        ASSERT_FALSE(k1.empty()) << "a file cut at " << n << " was taken";
        ++zmierzone;
    }
    EXPECT_GT(zmierzone, ogon);
    EXPECT_EQ(k.st.ObrazStanu(), przed);
    EXPECT_FALSE(k.st.SRK1.PetlaZablokowana());

    std::mt19937 los(5);
    int odrzucone = 0;
    for (int i = 0; i < 300; ++i) {
        auto b = obraz;
        for (int j = 0; j < 4; ++j) b[los() % b.size()] ^= static_cast<std::uint8_t>(1 + los() % 255);
        if (!odmowa(b).empty()) {
            ++odrzucone;
            ASSERT_EQ(k.st.ObrazStanu(), przed) << "damage " << i;
        } else {
            k.st.WczytajObrazStanu(przed, "z powrotem", true);
        }
    }
    EXPECT_GT(odrzucone, 0);
}

TEST_F(StanStacji, MessagesNameTheBlockOrSection) {
    auto obraz = k.st.ObrazStanu();
    // The interlocking's memory and what its automatic setting has said,
    // each with its opening header, before the closing one.
    ByteWriter w;
    PiszTekst(w, Zaleznosci::NaglowekPamieci);
    k.st.USRK.ZapiszPamiec(w);
    const std::size_t pamiec = w.take().size();
    PiszTekst(w, Zaleznosci::NaglowekKomunikatow);
    k.st.USRK.ZapiszKomunikaty(w);
    const std::size_t komunikaty = w.take().size();
    struct Przypadek {
        std::function<void(std::vector<std::uint8_t>&)> zepsuj;
        const char* poczatek;
    };
    const Przypadek przypadki[] = {
        {[](auto& b) { b[5] = 'X'; }, "Nieprawidłowy plik."},
        {[](auto& b) { b[14] ^= 1; }, "Wystąpił błąd podczas odczytu stanu: TSRK ("},
        {[](auto& b) { b.resize(b.size() - 3); }, "Wystąpił błąd podczas odczytu stanu: niewłaściwa struktura pliku"},
        {[](auto& b) { b.resize(b.size() - 20); }, "Wystąpił błąd podczas odczytu stanu: USRK - komunikaty PN (sekcja \""},
        {[&](auto& b) { b.resize(b.size() - 14 - komunikaty - 20); },
         "Wystąpił błąd podczas odczytu stanu: USRK - pamięć (sekcja \""},
        {[&](auto& b) { b.resize(b.size() - 14 - komunikaty - pamiec - 5); },
         "Wystąpił błąd podczas odczytu stanu: USRK - indywidualne (sekcja \""},
    };
    for (const auto& p : przypadki) {
        auto b = obraz;
        p.zepsuj(b);
        try {
            k.st.WczytajObrazStanu(b, "zly", true);
            ADD_FAILURE() << p.poczatek;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(p.poczatek, 0), 0u) << e.what();
        }
    }
}

// What cannot be a state file is refused before it is read whole, in
// Polish with the reason and logged, and the station stays as it was: a
// missing file, one that cannot be opened (a loop of links), a folder, a
// foreign file (its header, seen at once) and a file larger than any state
// file (both sparse, so a reader that read them whole would take a gigabyte).
TEST_F(StanStacji, MissingUnreadableFoldersForeignAndHugeFilesAreRefusedAtOnce) {
    const auto przed = k.st.ObrazStanu();
    const fs::path katalog = folder / "katalog.sav", obcy = folder / "zera.sav", duzy = folder / "duzy.sav";
    const fs::path brak = folder / "brak.sav", petla = folder / "petla.sav";
    fs::create_symlink(petla, petla);
    fs::create_directory(katalog);
    std::ofstream(obcy).close();
    fs::resize_file(obcy, std::uintmax_t{1} << 30);
    Zapisz(duzy, std::vector<std::uint8_t>(przed.begin(), przed.begin() + 14));
    fs::resize_file(duzy, std::uintmax_t{3} << 30);
    const struct {
        fs::path plik;
        std::string komunikat;
    } przypadki[] = {
        {brak, "Nie można odczytać pliku \"" + brak.string() + "\": nie ma takiego pliku ani folderu."},
        {petla, "Nie można odczytać pliku \"" + petla.string() + "\": za dużo dowiązań symbolicznych w ścieżce."},
        {katalog, "Nie można odczytać pliku \"" + katalog.string() + "\": to jest folder, a nie plik."},
        {obcy, "Nieprawidłowy plik."},
        {duzy, "Nieprawidłowy plik \"" + duzy.string() +
                   "\": ma więcej niż 2147483647 bajtów, a tyle plik stanu mieć nie może."},
    };
    for (const auto& p : przypadki) {
        k.st.Dziennik.Logowanie = true;
        try {
            k.st.WczytajStan(p.plik.string(), true);
            ADD_FAILURE() << p.plik << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), p.komunikat);
        }
        const auto& log = k.st.Dziennik.Linie;
        ASSERT_GE(log.size(), 2u);
        EXPECT_NE(log[log.size() - 2].find("[APP] Wczytano stan symulacji " + p.plik.string()), std::string::npos);
        EXPECT_NE(log.back().find("[ERR] " + p.komunikat), std::string::npos) << log.back();
        k.st.Dziennik.Linie.resize(log.size() - 2);
        k.st.Dziennik.Logowanie = false;
        EXPECT_EQ(k.st.ObrazStanu(), przed) << p.plik;
    }
}

TEST_F(StanStacji, StationRunSavesAndLoads) {
    const std::string plik = (folder / "run.sav").string();
    out.str("");
    stationrun::Wykonaj(k, "save " + plik);
    EXPECT_NE(out.str().find("save file=\"" + plik + "\""), std::string::npos) << out.str();
    EXPECT_EQ(Plik(plik), k.st.ObrazStanu());
    out.str("");
    stationrun::Wykonaj(k, "load " + plik);
    EXPECT_NE(out.str().find("load file=\"" + plik + "\" ok=1"), std::string::npos) << out.str();
    auto b = Plik(plik);
    b.resize(b.size() / 2);
    Zapisz(folder / "pol.sav", b);
    out.str("");
    stationrun::Wykonaj(k, "load " + (folder / "pol.sav").string());
    EXPECT_NE(out.str().find("ok=0 message=\"Wystąpił błąd podczas odczytu stanu: "), std::string::npos) << out.str();
}

TEST(StanPliku, FileStartsWithItsHeaderAndEndsWithTheTrailer) {
    std::ostringstream out;
    stationrun::Kontekst k{out};
    ASSERT_TRUE(k.Uruchom());
    const auto b = k.st.ObrazStanu();
    const std::vector<std::uint8_t> naglowek{10, 0, 0, 0, 'n', 'e', 'm', 'b', '_', 't', 'f', '_', '1', '1'};
    ASSERT_GT(b.size(), 28u);
    EXPECT_TRUE(std::equal(naglowek.begin(), naglowek.end(), b.begin()));
    EXPECT_TRUE(std::equal(naglowek.begin(), naglowek.end(), b.end() - 14));
}

// The shell's own sections of the file, field by field: read back, each
// gives what was written; the notice guard is kept out of the station.
TEST(SekcjeOkna, EverySectionReadsBackWhatWasWritten) {
    TSekcjeOkna s;
    s.Ustawienia.Nazwisko = "Żółć";
    s.Ustawienia.ZapisujCo = 7;
    s.Log = {"a", "ą"};
    s.Lacznosc.Linie[3].Kolejka.push_back({"kto", "tekst", 1, "101", "x", 0});
    s.Lacznosc.Komunikaty.push_back({"T", "t"});
    s.Archiwum.O.emplace_back();
    s.Archiwum.O[0].Wiersze[9].Pola[3] = "9";
    s.Archiwum.S.emplace_back();
    s.Archiwum.N.emplace_back();
    s.Rozklad.Pozycje.resize(2);
    s.Rozklad.Pozycje[1].Jednorazowy = 1;
    s.Rozklad.Pozycje[1].Dane = std::make_shared<TRJItemDane>();
    s.Rozklad.Pozycje[1].Dane->Teksty[20] = "z";
    s.Usterki.RASPZdarzenia[7] = {"r"};
    s.LogTelefonu = {{"[06:00] TW:", " tekst {z} \\ ą"}};
    ByteWriter w;
    ZapiszLacznosc(w, s.Lacznosc);
    ZapiszArchiwum(w, s.Archiwum);
    ZapiszRozklad(w, s.Rozklad);
    ZapiszRASP(w, s.Usterki);
    ZapiszFormularze(w, s);
    ZapiszUstawienia(w, s.Ustawienia);
    ZapiszDebuglog(w, s);
    const auto b = w.take();

    TSekcjeOkna t;
    ByteReader r(b);
    CzytajLacznosc(r, t.Lacznosc);
    CzytajArchiwum(r, t.Archiwum);
    CzytajRozklad(r, t.Rozklad);
    CzytajRASP(r, t.Usterki);
    CzytajFormularze(r, t);
    CzytajUstawienia(r, t.Ustawienia);
    CzytajDebuglog(r, t);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(t.Ustawienia.Nazwisko, "Żółć");
    EXPECT_EQ(t.Log, s.Log);
    EXPECT_EQ(t.Lacznosc.Linie[3].Kolejka.at(0).Pociag, "101");
    EXPECT_EQ(t.Archiwum.O.at(0).Wiersze[9].Pola[3], "9");
    ASSERT_TRUE(t.Rozklad.Pozycje.at(1).Dane);
    EXPECT_EQ(t.Rozklad.Pozycje[1].Dane->Teksty[20], "z");
    EXPECT_FALSE(t.Rozklad.Pozycje[0].Dane);
    EXPECT_EQ(t.Usterki.RASPZdarzenia[7], s.Usterki.RASPZdarzenia[7]);
    EXPECT_EQ(t.LogTelefonu, s.LogTelefonu);

    // A count beyond the bytes left is refused before anything is made.
    ByteWriter z;
    z.i32(2'000'000'000);
    ByteReader rz(z.data());
    TSekcjaArchiwum a;
    EXPECT_THROW(CzytajArchiwum(rz, a), StreamError);
}

TEST(RichText, WritesAndReadsOnlyItsOwnForm) {
    const std::vector<TLiniaLogu> linie{{"[06:00] Testowo W.:", " Pociąg 101 {odjechał} \\ o 06:00"}, {"", ""}};
    const std::string rtf = ZapiszRtf(linie);
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_EQ(CzytajRtf(rtf), linie);
    EXPECT_TRUE(CzytajRtf(ZapiszRtf({})).empty());
    for (const char* obcy : {"", "{\\rtf1}", "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 \\i x\\par\n}"})
        EXPECT_THROW(CzytajRtf(obcy), BladRtf) << obcy;
    std::string cut = rtf;
    cut.pop_back();
    EXPECT_THROW(CzytajRtf(cut), BladRtf);
}

// The writer as it was (one escape at a time through snprintf), as the
// reference the state files' bytes are held to.
std::string RtfJakDawniej(const std::vector<TLiniaLogu>& linie) {
    auto dopisz = [](std::string& out, const std::string& utf8) {
        for (char c : utf8ToCp1250(utf8)) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (b < 0x20 || b >= 0x80) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\'%02x", b);
                out += hex;
            } else {
                out += c;
            }
        }
    };
    std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 ";
    for (const TLiniaLogu& l : linie) {
        out += "\\b ";
        dopisz(out, l.Pogrubione);
        out += "\\b0 ";
        dopisz(out, l.Zwykle);
        out += "\\par\n";
    }
    return out + '}';
}

TEST(RichText, SameBytesAsTheFormerWriter) {
    std::vector<TLiniaLogu> linie{{"[06:00] Testowo W.:", " Pociąg 101 {odjechał} \\ o 06:00 \t€™中\xFF"}};
    std::string wszystkie;
    for (int b = 1; b < 256; ++b) wszystkie += static_cast<char>(b);
    linie.push_back({wszystkie, "ŻÓŁĆ żółć"});
    EXPECT_EQ(ZapiszRtf(linie), RtfJakDawniej(linie));
}

// The edits and both logs as the section was written before: each of the
// seven texts whole, converted and then written. The image is now written
// from the telephone's own log, piece by piece.
TEST(SekcjeOkna, FormsGiveTheSameBytesAsTheFormerWriter) {
    std::string wszystkie;
    for (int b = 1; b < 256; ++b) wszystkie += static_cast<char>(b);
    TSekcjeOkna s;
    s.Pola = {"101", "Żółć", "", "{x}\\", "\t"};
    s.LogTelefonu = {{"[06:00] Testowo W.:", " Pociąg 101 {odjechał} \\ o 06:00 \t€™中😀\xFF"},
                     {"", "Rozmowa z Wilamowicami"},
                     {"", ""},
                     {wszystkie, std::string(40, 'x') + "ą" + std::string(7, 'y') + "\xE2\x82"}};
    s.LogRadia = {{"[06:01] Radio:", " zażółć gęślą jaźń"}};
    ByteWriter dawniej;
    for (const std::string& p : s.Pola) PiszTekst(dawniej, p);
    PiszTekst(dawniej, RtfJakDawniej(s.LogTelefonu));
    PiszTekst(dawniej, RtfJakDawniej(s.LogRadia));

    ByteWriter zSekcji;
    ZapiszFormularze(zSekcji, s);
    EXPECT_EQ(zSekcji.data(), dawniej.data());
    // From the telephone's and the radio's own logs, kept converted between
    // images: whole at once, and grown line by line from an empty log.
    TLinieLogu<TLiniaRozmowy> telefon;
    for (const TLiniaLogu& l : s.LogTelefonu) telefon.push_back({l.Pogrubione, l.Zwykle});
    TLinieLogu<TLiniaRadia> radio;
    for (const TLiniaLogu& l : s.LogRadia) radio.push_back({l.Pogrubione, l.Zwykle, false});
    auto zLogow = [&](TLogiZapisu& logi, const TLinieLogu<TLiniaRozmowy>& t, const TLinieLogu<TLiniaRadia>& r) {
        ByteWriter w;
        for (const std::string& p : s.Pola) PiszTekst(w, p);
        logi.Telefon(w, t);
        logi.Radio(w, r);
        return w.take();
    };
    TLogiZapisu odRazu;
    EXPECT_EQ(zLogow(odRazu, telefon, radio), dawniej.data());
    TLogiZapisu poKolei;
    TLinieLogu<TLiniaRozmowy> rosnacy;
    for (const TLiniaRozmowy& l : telefon) {
        zLogow(poKolei, rosnacy, {});
        rosnacy.push_back(l);
    }
    EXPECT_EQ(zLogow(poKolei, rosnacy, radio), dawniej.data());
}

// The logs kept converted between images: whatever happened to a log since
// the image before, the next lists its lines as a writer from scratch does.
TEST(SekcjeOkna, KeptLogsFollowEveryChangeOfTheLogs) {
    TLinieLogu<std::string> linie;
    TLinieLogu<TLiniaRozmowy> telefon;
    TLogiZapisu logi;
    auto zLogow = [&] {
        ByteWriter w;
        ZapiszDebuglog(w, TSekcjeOkna{}, logi, linie);
        logi.Telefon(w, telefon);
        return w.take();
    };
    auto odNowa = [&] {
        TSekcjeOkna s;
        s.Log.assign(linie.begin(), linie.end());
        for (const TLiniaRozmowy& l : telefon) s.LogTelefonu.push_back({l.Pogrubione, l.Zwykle});
        ByteWriter w, formularze;
        ZapiszDebuglog(w, s);
        ZapiszFormularze(formularze, s);
        // Of the forms only the telephone's log: after the five edits, before
        // the radio's empty one.
        ByteReader r(formularze.data());
        for (int i = 0; i < 5; ++i) CzytajTekst(r);
        const auto rtf = r.bytes(r.remaining() - 4 - TPisarzRtf::Poczatek().size() - TPisarzRtf::Koniec().size());
        std::vector<std::uint8_t> b = w.take();
        b.insert(b.end(), rtf.begin(), rtf.end());
        return b;
    };
    auto dopisz = [&](int ile, const std::string& tekst) {
        for (int i = 0; i < ile; ++i) {
            linie.push_back("00:00:01.000: [TSRK] " + tekst + std::to_string(i));
            telefon.push_back({"[06:00] " + tekst + ":", " Żółć {" + std::to_string(i) + "}"});
        }
    };
    const std::vector<std::pair<const char*, std::function<void()>>> kroki = {
        {"empty", [] {}},
        {"lines appended", [&] { dopisz(2, "a"); }},
        {"nothing new", [] {}},
        {"the last line replaced",
         [&] {
             linie.pop_back();
             telefon.pop_back();
             dopisz(1, "b");
         }},
        {"emptied and refilled past the lines kept",
         [&] {
             linie.clear();
             telefon.clear();
             dopisz(5, "c");
         }},
        {"replaced by as many lines",
         [&] {
             linie = std::vector<std::string>(5, "d");
             telefon = std::vector<TLiniaRozmowy>(5, {"[07:00] d:", " e"});
         }},
        // Only the version tells this change: as many lines or more, the
        // last of those kept as it was.
        {"a line before the end kept changed, a line appended",
         [&] {
             std::vector<std::string> l(linie.begin(), linie.end());
             l.front() = "x";
             linie = l;
             std::vector<TLiniaRozmowy> t(telefon.begin(), telefon.end());
             t.front().Zwykle = " y";
             telefon = t;
             dopisz(1, "e");
         }},
        {"the telephone's log alone replaced", [&] { telefon = std::vector<TLiniaRozmowy>(5, {"[08:00] f:", " g"}); }},
        // A load converts the logs it brought before the next image.
        {"replaced and made ready as a load does",
         [&] {
             linie = std::vector<std::string>(3, "h");
             telefon = std::vector<TLiniaRozmowy>(3, {"[09:00] h:", " i"});
             logi.Przygotuj(linie, telefon, {});
         }},
        {"lines appended after the load", [&] { dopisz(2, "j"); }},
        {"a long log, over several blocks", [&] { dopisz(30000, "ą"); }},
        {"emptied",
         [&] {
             linie.clear();
             telefon.clear();
         }},
    };
    for (const auto& [nazwa, krok] : kroki) {
        krok();
        EXPECT_EQ(zLogow(), odNowa()) << nazwa;
    }
}

}  // namespace
}  // namespace nemb
