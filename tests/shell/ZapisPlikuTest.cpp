// Files written so that a failure never harms the file they replace, in the
// foreground and behind the caller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "TrzymanyPlik.h"
#include "ZakonczonyProces.h"
#include "common/TextHelpers.h"
#include "common/ZapisPliku.h"
#include "shell/ZapisWTle.h"

namespace nemb {
namespace {

namespace fs = std::filesystem;

class ZapisPliku : public ::testing::Test {
protected:
    ZapisPliku() {
        folder = fs::path(::testing::TempDir()) /
                 ("zapis-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~ZapisPliku() override { fs::remove_all(folder); }
    static std::vector<std::uint8_t> Tresc(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Pliki() const {
        std::vector<std::string> n;
        for (const auto& p : fs::directory_iterator(folder)) n.push_back(p.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    fs::path folder;
};

TEST_F(ZapisPliku, ReplacesTheFileWholeOrNotAtAll) {
    const std::vector<std::uint8_t> stare{1, 2, 3}, nowe{4, 5};
    ZapiszPlikBezpiecznie(folder / "a.sav", stare);
    ZapiszPlikBezpiecznie(folder / "a.sav", nowe);
    EXPECT_EQ(Tresc(folder / "a.sav"), nowe);

    // The temporary file cannot replace the target (a folder holds its
    // place), or cannot be made (no such folder): nothing is left behind,
    // the message names the target and says why.
    fs::create_directories(folder / "b.sav/x");
    const struct {
        fs::path plik;
        const char* powod;
    } bledy[] = {{folder / "b.sav", "to jest folder, a nie plik"},
                 {folder / "brak/c.sav", "nie ma takiego pliku ani folderu"}};
    for (const auto& b : bledy) {
        try {
            ZapiszPlikBezpiecznie(b.plik, nowe);
            ADD_FAILURE() << "no error: " << b.plik;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + b.plik.string() + "\": " + b.powod + ".");
        }
    }
    // Nor can the temporary file be made: the old file stays as it was.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(folder.c_str(), W_OK) != 0) {  // not as root
        EXPECT_THROW(ZapiszPlikBezpiecznie(folder / "a.sav", stare), std::runtime_error);
        EXPECT_EQ(Tresc(folder / "a.sav"), nowe);
    }
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"a.sav", "b.sav"}));
}

// Saves killed half way leave their temporary files. A save removes those
// of its own file that no write holds, whatever process id their names
// carry, and nothing else: not one another process holds (its id may mean
// nothing here: another pid namespace, another machine), not one this
// process holds (another thread's write), not another file's, not a name
// of any other form, not a folder or a link.
TEST_F(ZapisPliku, ASaveRemovesTheTemporaryFilesNobodyHolds) {
    const std::string martwy = std::to_string(ZakonczonyProces()), zywy = std::to_string(::getppid());
    const std::vector<std::string> porzucone = {"a.sav.tmp" + martwy + "-0", "a.sav.tmp" + zywy + "-17",
                                                "a.sav.tmp1-3"};
    const std::vector<std::string> inne = {
        "b.sav.tmp" + martwy + "-0",
        "xa.sav.tmp" + martwy + "-0",
        "a.sav.tmp" + martwy,
        "a.sav.tmp" + martwy + "-",
        "a.sav.tmp" + martwy + "-1x",
        "a.sav.tmp" + martwy + "-1.bak",
        "a.sav.tmp-1",
        "a.sav.tmp0x-1",
        "cel",
    };
    for (const auto& n : porzucone) std::ofstream(folder / n) << "x";
    for (const auto& n : inne) std::ofstream(folder / n) << "x";
    fs::create_directories(folder / ("a.sav.tmp" + martwy + "-5"));
    fs::create_symlink(folder / "cel", folder / ("a.sav.tmp" + martwy + "-6"));
    const TTrzymanyWInnymProcesie innego(folder / ("a.sav.tmp" + martwy + "-7"));
    const TTrzymanyPlik wlasny(folder / ("a.sav.tmp" + std::to_string(::getpid()) + "-8"));
    ASSERT_TRUE(innego.Trzymany());
    ASSERT_TRUE(wlasny.Trzymany());
    ZapiszPlikBezpiecznie(folder / "a.sav", {1});

    std::vector<std::string> zostaja = inne;
    for (const char* n : {"-5", "-6", "-7"}) zostaja.push_back("a.sav.tmp" + martwy + n);
    zostaja.push_back("a.sav.tmp" + std::to_string(::getpid()) + "-8");
    zostaja.push_back("a.sav");
    std::sort(zostaja.begin(), zostaja.end());
    EXPECT_EQ(Pliki(), zostaja);

    // By the folder, for the targets a test accepts.
    UsunPorzuconeTymczasowe(folder, [](std::string_view cel) { return cel.ends_with(".sav"); });
    for (const std::string& n : {"b.sav.tmp" + martwy + "-0", "xa.sav.tmp" + martwy + "-0"})
        EXPECT_FALSE(fs::exists(folder / n)) << n;
    EXPECT_EQ(Pliki().size(), zostaja.size() - 2);
    // A folder that is not there is no error.
    UsunPorzuconeTymczasowe(folder / "brak", [](std::string_view) { return true; });
}

// Two processes saving one file over and over, each cleaning before it
// writes: no save loses its temporary file to the other's clean-up, and
// what stays is one save whole.
TEST_F(ZapisPliku, TwoProcessesSavingOneFileNeverBreakEachOther) {
    constexpr int Ile = 60;
    const fs::path plik = folder / "wspolny.sav";
    const std::vector<std::uint8_t> dziecka(200'000, 1), rodzica(150'000, 2);
    const pid_t dziecko = ::fork();
    if (dziecko == 0) {
        int bledy = 0;
        for (int i = 0; i < Ile; ++i) bledy += ZapiszPlik(plik, dziecka.data(), dziecka.size()) != 0;
        ::_exit(bledy);
    }
    ASSERT_GT(dziecko, 0);
    for (int i = 0; i < Ile; ++i) EXPECT_EQ(ZapiszPlik(plik, rodzica.data(), rodzica.size()), 0) << i;
    int status = -1;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other's failed saves: " << WEXITSTATUS(status);
    const std::vector<std::uint8_t> t = Tresc(plik);
    EXPECT_TRUE(t == dziecka || t == rodzica);
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"wspolny.sav"}));
}

// A name as long as the system allows is saved: its temporary names take
// its start and a hash in its place, stay within the limit, whole letters,
// its own, and are cleaned as any other.
TEST_F(ZapisPliku, TheLongestNamesAreSavedAndTheirTemporaryFilesCleaned) {
    const auto litery = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "ż";
        return t;
    };
    for (const std::string& nazwa : {litery(123) + ".sav", litery(125) + "a.sav"}) {
        SCOPED_TRACE(nazwa.size());
        const fs::path plik = folder / nazwa;
        ZapiszPlikBezpiecznie(plik, {1, 2});
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{1, 2}));
        const std::string rdzen = RdzenTymczasowego(plik);
        EXPECT_LE(rdzen.size() + std::string(".tmp4294967295-4294967295").size(), 255u);
        EXPECT_TRUE(JestUtf8(rdzen));
        const std::string obcy = RdzenTymczasowego(folder / (litery(123) + ".bak"));
        EXPECT_NE(obcy, rdzen);
        std::ofstream(folder / (rdzen + ".tmp1-0")) << "x";
        std::ofstream(folder / (obcy + ".tmp1-0")) << "x";
        {
            const TTrzymanyPlik trzymany(folder / (rdzen + ".tmp1-1"));
            ZapiszPlikBezpiecznie(plik, {3});
        }
        EXPECT_EQ(Tresc(plik), (std::vector<std::uint8_t>{3}));
        EXPECT_FALSE(fs::exists(folder / (rdzen + ".tmp1-0")));
        EXPECT_TRUE(fs::exists(folder / (rdzen + ".tmp1-1")));
        EXPECT_TRUE(fs::exists(folder / (obcy + ".tmp1-0")));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // One byte more is the system's own refusal, in words.
    try {
        ZapiszPlikBezpiecznie(folder / (litery(126) + ".sav"), {1});
        ADD_FAILURE() << "a name of 256 bytes was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(": nazwa pliku jest za długa."), std::string::npos) << e.what();
    }
    EXPECT_TRUE(Pliki().empty());
}

// A clean-up that picks the targets by their names knows a long name's
// temporary files by the form of their shortened names, however many bytes
// of a letter the cut dropped, and nothing else by it.
TEST_F(ZapisPliku, ALongNamesTemporaryIsKnownByItsForm) {
    std::set<std::size_t> dlugosci;
    for (int litery = 0; litery < 4; ++litery) {
        std::string nazwa(static_cast<std::size_t>(litery), 'a');
        while (nazwa.size() < 240) nazwa += "😀";
        const std::string rdzen = RdzenTymczasowego(folder / (nazwa + ".sav"));
        EXPECT_TRUE(RdzenDlugiejNazwy(rdzen, folder)) << rdzen.size();
        dlugosci.insert(rdzen.size());
    }
    EXPECT_EQ(dlugosci.size(), 4u) << "each cut drops a different number of bytes";

    const std::string dlugi = RdzenTymczasowego(folder / (std::string(240, 'd') + ".sav"));
    for (const std::string& inny : {std::string("a.sav"), std::string("notatki~0123abcd"), "d" + dlugi,
                                    dlugi.substr(4), dlugi.substr(0, dlugi.size() - 8) + "0123ABCD",
                                    dlugi.substr(0, dlugi.size() - 9) + "-0123abcd"})
        EXPECT_FALSE(RdzenDlugiejNazwy(inny, folder)) << inny;
}

// After a restart of the system an earlier process may have had this
// process's id, or a process in another pid namespace has it now: its
// temporary files, still written, take the first numbers this process
// would give its own, and a save goes on to a free one.
TEST_F(ZapisPliku, TemporaryNamesTakenUnderThisProcessIdAreSkipped) {
    const std::string wlasny = "e.sav.tmp" + std::to_string(::getpid()) + "-";
    std::vector<std::unique_ptr<TTrzymanyPlik>> trzymane;
    for (int n = 0; n < 50; ++n) trzymane.push_back(std::make_unique<TTrzymanyPlik>(folder / (wlasny + std::to_string(n))));
    ZapiszPlikBezpiecznie(folder / "e.sav", {1});
    EXPECT_EQ(Tresc(folder / "e.sav"), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(Pliki().size(), 51u);
}

TEST_F(ZapisPliku, BehindTheCallerInOrderWaitedForAtTheEnd) {
    const std::vector<std::uint8_t> duzy(3'000'000, 7);
    {
        TZapisWTle z;
        EXPECT_TRUE(z.WolnyBufor().empty());
        z.Zlec(folder / "1.sav", duzy);
        z.Zlec(folder / "brak/2.sav", {1});
        z.Zlec(folder / "1.sav", {2});  // after the first: the last bytes stay
        const std::vector<std::string> bledy = z.Czekaj();
        ASSERT_EQ(bledy.size(), 1u);
        EXPECT_NE(bledy[0].find("brak/2.sav"), std::string::npos);
        EXPECT_TRUE(z.Czekaj().empty()) << "each error is given once";
        EXPECT_EQ(Tresc(folder / "1.sav"), (std::vector<std::uint8_t>{2}));
        // A written file's buffer comes back emptied for the next one.
        const std::vector<std::uint8_t> b = z.WolnyBufor();
        EXPECT_TRUE(b.empty());
        EXPECT_GE(b.capacity(), 1u);
        for (int i = 0; i < 5; ++i) z.Zlec(folder / (std::to_string(i) + ".sav"), duzy);
    }  // the files still queued are written before the writer goes
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tresc(folder / (std::to_string(i) + ".sav")), duzy) << i;
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"0.sav", "1.sav", "2.sav", "3.sav", "4.sav"}));
}

// Saves as the autosave makes them, each built into the buffer the writer
// gives and queued at once, faster than the disk takes them: every buffer
// after the first comes sized for the last file, none is lost or mixed
// with another, and the files are all there once the writer is gone.
TEST_F(ZapisPliku, BuffersReadyForEachSaveAndNothingLost) {
    constexpr int Ile = 4 * static_cast<int>(TZapisWTle::MaksOczekujacych);
    constexpr std::size_t Rozmiar = 300'000;
    {
        TZapisWTle z;
        for (int i = 0; i < Ile; ++i) {
            std::vector<std::uint8_t> b = z.WolnyBufor();
            EXPECT_TRUE(b.empty()) << i;
            if (i > 0) {
                EXPECT_GE(b.capacity(), Rozmiar) << i;
            }
            b.assign(Rozmiar, static_cast<std::uint8_t>(i));
            z.Zlec(folder / (std::to_string(i) + ".sav"), std::move(b));
        }
    }
    for (int i = 0; i < Ile; ++i)
        EXPECT_EQ(Tresc(folder / (std::to_string(i) + ".sav")),
                  std::vector<std::uint8_t>(Rozmiar, static_cast<std::uint8_t>(i)))
            << i;
    EXPECT_EQ(Pliki().size(), static_cast<std::size_t>(Ile)) << "no temporary file left";
}

// A buffer left free while the files grew is made ready for the larger
// file too, not only the one that held it: no save grows one on its tick.
TEST_F(ZapisPliku, FreeBuffersFollowTheGrowingFiles) {
    TZapisWTle z;
    std::vector<std::uint8_t> b = z.WolnyBufor();
    b.assign(1000, 1);
    z.Zlec(folder / "maly.sav", std::move(b));
    z.Czekaj();
    b = z.WolnyBufor();
    b.assign(1'000'000, 2);
    z.Zlec(folder / "duzy.sav", std::move(b));
    EXPECT_TRUE(z.Czekaj().empty());
    for (int i = 0; i < 2; ++i) EXPECT_GE(z.WolnyBufor().capacity(), 1'000'000u) << i;
}

}  // namespace
}  // namespace nemb
