// "Zapisz rozkład jazdy do pliku...": the save dialog and the overwrite question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/EksportRozkladu.h"
#include "shell/ScriptedUserInterface.h"

namespace {

using nemb::MessageAnswer;
using nemb::ScriptedUserInterface;

class EksportRozkladuTest : public ::testing::Test {
protected:
    void SetUp() override {
        katalog_ = std::filesystem::temp_directory_path() /
                   ("eksport-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(katalog_);
        nemb::TRJItem r;
        r.NaTabelce = true;
        r.Numer = "1";
        pozycje_.push_back(r);
    }
    void TearDown() override { std::filesystem::remove_all(katalog_); }
    std::string sciezka(const char* nazwa) const { return (katalog_ / nazwa).string(); }
    static std::string tresc(const std::string& plik) {
        std::ifstream f(plik, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    bool eksportuj() { return EksportujRozklad(ui_, pozycje_, tabelka_); }

    std::filesystem::path katalog_;
    std::vector<nemb::TRJItem> pozycje_;
    nemb::TTabelkaRozkladu tabelka_;
    ScriptedUserInterface ui_;
};

TEST_F(EksportRozkladuTest, CancelledDialogWritesNothing) {
    ui_.answerFile(std::nullopt);
    EXPECT_FALSE(eksportuj());
    ASSERT_EQ(ui_.requests.size(), 1u);
    EXPECT_EQ(ui_.requests[0].kind, ScriptedUserInterface::Kind::SaveFile);
    EXPECT_TRUE(std::filesystem::is_empty(katalog_));
}

TEST_F(EksportRozkladuTest, NameWithoutExtensionGetsHtml) {
    ui_.answerFile(sciezka("rozklad"));
    EXPECT_TRUE(eksportuj());
    EXPECT_EQ(ui_.requests.size(), 1u) << "a new file is not asked about";
    EXPECT_NE(tresc(sciezka("rozklad.html")).find("<td>1</td>"), std::string::npos);
}

TEST_F(EksportRozkladuTest, NameWithAnExtensionOrSavedWithAllFilesIsKept) {
    ui_.answerFile(sciezka("c.txt"));
    EXPECT_TRUE(eksportuj());
    ui_.answerFile(sciezka("bez"), 1);  // "*.*"
    EXPECT_TRUE(eksportuj());
    EXPECT_TRUE(std::filesystem::exists(sciezka("c.txt")));
    EXPECT_TRUE(std::filesystem::exists(sciezka("bez")));
    EXPECT_FALSE(std::filesystem::exists(sciezka("c.txt.html")));
    EXPECT_FALSE(std::filesystem::exists(sciezka("bez.html")));
}

TEST_F(EksportRozkladuTest, ExistingFileIsOverwrittenOnlyAfterOk) {
    const std::string plik = sciezka("R.HTM");
    std::ofstream(plik) << "stary";
    ui_.answerFile(plik);
    ui_.answer(MessageAnswer::Cancel);
    EXPECT_FALSE(eksportuj());
    ASSERT_EQ(ui_.requests.size(), 2u);
    EXPECT_EQ(ui_.requests[1].title, "Eksport rozkładu");
    EXPECT_EQ(ui_.requests[1].text, "Wybrany plik istnieje. Nadpisać?");
    EXPECT_EQ(ui_.requests[1].buttons, nemb::MessageButtons::OkCancel);
    EXPECT_EQ(ui_.requests[1].icon, nemb::MessageIcon::Question);
    EXPECT_EQ(tresc(plik), "stary");

    ui_.answerFile(plik);
    ui_.answer(MessageAnswer::Ok);
    EXPECT_TRUE(eksportuj());
    EXPECT_EQ(tresc(plik).rfind("<!DOCTYPE", 0), 0u);
}

TEST_F(EksportRozkladuTest, UnwritableFileIsReported) {
    ui_.answerFile(sciezka("brak/rozklad.html"));
    EXPECT_FALSE(eksportuj());
    ASSERT_EQ(ui_.requests.size(), 2u);
    EXPECT_EQ(ui_.requests[1].icon, nemb::MessageIcon::Error);
}

}  // namespace
