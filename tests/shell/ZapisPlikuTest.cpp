// Files written so that a failure never harms the file they replace, in the
// foreground and behind the caller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/ZapisPliku.h"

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
