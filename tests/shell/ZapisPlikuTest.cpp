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
    // place): nothing is left behind, the message names the target.
    fs::create_directories(folder / "b.sav/x");
    try {
        ZapiszPlikBezpiecznie(folder / "b.sav", nowe);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Nie można zapisać pliku \"" + (folder / "b.sav").string() + "\".");
    }
    // Nor can the temporary file be made: the old file stays as it was.
    fs::create_directories(folder / "a.sav.tmp/x");
    EXPECT_THROW(ZapiszPlikBezpiecznie(folder / "a.sav", stare), std::runtime_error);
    EXPECT_EQ(Tresc(folder / "a.sav"), nowe);
    fs::remove_all(folder / "a.sav.tmp");
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"a.sav", "b.sav"}));
}

TEST_F(ZapisPliku, BehindTheCallerWaitsAndReportsInOrder) {
    const std::vector<std::uint8_t> duzy(3'000'000, 7);
    {
        TZapisWTle z;
        EXPECT_EQ(z.Zlec(folder / "1.sav", duzy), std::nullopt);
        // The next file waits for the one before.
        EXPECT_EQ(z.Zlec(folder / "brak/2.sav", {1}), std::nullopt);
        // The failure is kept until asked for, past the buffer's return.
        std::vector<std::uint8_t> bufor = z.WolnyBufor();
        EXPECT_TRUE(bufor.empty());
        const auto blad = z.Czekaj();
        ASSERT_TRUE(blad.has_value());
        EXPECT_NE(blad->find("brak/2.sav"), std::string::npos);
        EXPECT_EQ(z.Czekaj(), std::nullopt);
        EXPECT_EQ(z.Zlec(folder / "3.sav", {3}), std::nullopt);
    }  // the last file is finished before its writer goes
    EXPECT_EQ(Tresc(folder / "1.sav"), duzy);
    EXPECT_EQ(Tresc(folder / "3.sav"), (std::vector<std::uint8_t>{3}));
    EXPECT_EQ(Pliki(), (std::vector<std::string>{"1.sav", "3.sav"}));
}

}  // namespace
}  // namespace nemb
