// "Zapisz rozkład jazdy do pliku...": the save dialog and the overwrite question.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/EksportRozkladu.h"
#include "shell/ScriptedUserInterface.h"
#include "../shell/ZamknietyFolder.h"

namespace {

using nemb::MessageAnswer;
using nemb::ScriptedUserInterface;

// While it lives, no file of this process grows past `bajty` bytes: a write
// beyond fails as on a full disk (with EFBIG rather than the signal).
class PelnyDysk {
public:
    explicit PelnyDysk(rlim_t bajty) {
        ::getrlimit(RLIMIT_FSIZE, &bylo_);
        // The default action of this signal would end the test process.
        sygnal_ = std::signal(SIGXFSZ, SIG_IGN);
        // Copying the old limits keeps the hard limit as it was; only the soft one is lowered, so
        // the destructor can raise it again without special rights.
        rlimit r = bylo_;
        r.rlim_cur = bajty;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    // A copy would put the old limit back when it died, while the first object was still meant to
    // hold it down.
    PelnyDysk(const PelnyDysk&) = delete;
    PelnyDysk& operator=(const PelnyDysk&) = delete;
    ~PelnyDysk() {
        ::setrlimit(RLIMIT_FSIZE, &bylo_);
        // The limit is restored first, so no write can meet it with the default signal action back
        // in place.
        std::signal(SIGXFSZ, sygnal_);
    }

private:
    rlimit bylo_{};
    void (*sygnal_)(int) = SIG_DFL;
};

class EksportRozkladuTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so the file counts below see only its own files.
    // The single row numbered "1" is what the HTML check looks for.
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
    // Reads the raw bytes; a file that can't be opened gives an empty string rather than a
    // failure.
    static std::string tresc(const std::string& plik) {
        std::ifstream f(plik, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    // Takes its answers from ui_, so a test must queue the file, and then any overwrite answer,
    // before calling it.
    bool eksportuj() { return EksportujRozklad(ui_, pozycje_, tabelka_); }

    std::filesystem::path katalog_;
    std::vector<nemb::TRJItem> pozycje_;
    nemb::TTabelkaRozkladu tabelka_;
    ScriptedUserInterface ui_;
};

TEST_F(EksportRozkladuTest, CancelledDialogWritesNothing) {
    // An empty answer is the dialog cancelled. The single request checked below shows that neither
    // a question nor an error follows it.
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

TEST_F(EksportRozkladuTest, HtmlIsAddedWithTheFirstFilterToNamesWithoutHtm) {
    const struct {
        const char* wybrany;
        int filtr;  // 0: "*.html", 1: "*.*"
        const char* zapisany;
    } przypadki[] = {
        {"c.txt", 0, "c.txt.html"},
        {"d.Htm", 0, "d.Htm"},
        {"e.txt", 1, "e.txt"},
        {"bez", 1, "bez"},
        {"strony.htm/f", 0, "strony.htm/f.html"},
    };
    std::filesystem::create_directories(sciezka("strony.htm"));
    for (const auto& p : przypadki) {
        // No overwrite answer is queued, as the five saved names differ and none exists
        // beforehand.
        ui_.answerFile(sciezka(p.wybrany), p.filtr);
        EXPECT_TRUE(eksportuj()) << p.wybrany;
        EXPECT_TRUE(std::filesystem::exists(sciezka(p.zapisany))) << p.wybrany;
    }
    std::size_t plikow = 0;
    // Adds 1 for a regular file and 0 for the folder "strony.htm", so the sum must be 5.
    for (const auto& p : std::filesystem::recursive_directory_iterator(katalog_)) plikow += p.is_regular_file();
    EXPECT_EQ(plikow, std::size(przypadki)) << "no other file is written";
}

TEST_F(EksportRozkladuTest, ExistingFileIsOverwrittenOnlyAfterOk) {
    // The upper-case extension must be recognised too: with ".html" added, the existing file would
    // not be met and no question asked.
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
    // A search from the end limited to position 0 finds the text only at the very start of the
    // file.
    EXPECT_EQ(tresc(plik).rfind("<!DOCTYPE", 0), 0u);
}

// A disk that fills up while the page is written: the old page stays whole,
// a new name leaves no file, and the user is told why.
TEST_F(EksportRozkladuTest, ADiskFullHalfWayKeepsTheOldPage) {
    // Written before the limit is set, since 8000 bytes would not fit under the 512 allowed during
    // the export.
    const std::string stara(8000, 's');
    std::ofstream(sciezka("stara.html")) << stara;
    const auto naPelnyDysk = [this](const char* nazwa, bool nadpisz) {
        SCOPED_TRACE(nazwa);
        ui_.answerFile(sciezka(nazwa));
        if (nadpisz) ui_.answer(MessageAnswer::Ok);
        bool zapisano = true;
        {
            // The inner block lifts the limit before the checks run, as it would also cut off the
            // test's own output when that goes to a file.
            const PelnyDysk pelny(512);
            zapisano = eksportuj();
        }
        EXPECT_FALSE(zapisano);
        EXPECT_EQ(ui_.requests.back().icon, nemb::MessageIcon::Error);
        // Only the start of the message is compared; the reason after the colon is left open.
        EXPECT_EQ(ui_.requests.back().text.rfind("Nie można zapisać pliku \"" + sciezka(nazwa) + "\": ", 0), 0u)
            << ui_.requests.back().text;
    };
    naPelnyDysk("stara.html", true);
    naPelnyDysk("nowa.html", false);
    // Three answers were queued: two file names and one Ok. All being used shows that the question
    // came for the old page.
    EXPECT_TRUE(ui_.scriptUsedUp());
    EXPECT_EQ(tresc(sciezka("stara.html")), stara);
    // The one entry left is "stara.html", so neither "nowa.html" nor a temporary file remains.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(katalog_), {}), 1) << "a file was left behind";
}

// A page behind a link, relative and in another folder, the way a user
// keeps a page where a server serves it: the file it names is replaced and
// keeps its rights, the link stays; on a full disk that file keeps its old
// content and no temporary file stays beside it.
TEST_F(EksportRozkladuTest, ThroughALinkThePageItNamesIsReplacedOrKeptWhole) {
    namespace fs = std::filesystem;
    fs::create_directories(katalog_ / "strony");
    fs::create_directories(katalog_ / "www");
    const std::string stara(8000, 's');
    const fs::path cel = katalog_ / "www/rozklad.html", link = katalog_ / "strony/rozklad.html";
    std::ofstream(cel) << stara;
    // Rights of 0640 differ from the 0644 that a new file commonly gets, so a replacement that
    // didn't carry them over would show.
    fs::permissions(cel, fs::perms(0640));
    // A relative target is resolved from the link's own folder, "strony", not from the working
    // directory.
    fs::create_symlink("../www/rozklad.html", link);
    // Run after the failed export and again after the successful one, as the link, the rights and
    // the file count must hold in both cases.
    const auto sprawdzLink = [&] {
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), "../www/rozklad.html");
        EXPECT_EQ(fs::status(cel).permissions(), fs::perms(0640));
        EXPECT_EQ(std::distance(fs::directory_iterator(katalog_ / "www"), {}), 1) << "a file was left behind";
    };

    ui_.answerFile(link.string());
    // The link leads to an existing file, so the overwrite question comes here too.
    ui_.answer(MessageAnswer::Ok);
    {
        const PelnyDysk pelny(512);
        EXPECT_FALSE(eksportuj());
    }
    EXPECT_EQ(ui_.requests.back().icon, nemb::MessageIcon::Error);
    EXPECT_EQ(tresc(cel.string()), stara);
    sprawdzLink();

    ui_.answerFile(link.string());
    ui_.answer(MessageAnswer::Ok);
    EXPECT_TRUE(eksportuj());
    EXPECT_EQ(tresc(cel.string()).rfind("<!DOCTYPE", 0), 0u);
    sprawdzLink();
}

// A page the user may write in a folder he may not: the message sends him
// to the folder, not to the file.
TEST_F(EksportRozkladuTest, AFolderThatTakesNoFileIsNamed) {
    namespace fs = std::filesystem;
    const fs::path folder = katalog_ / "zamkniety";
    fs::create_directories(folder);
    std::ofstream(folder / "stary.html") << "stary";
    const nemb::TZamknietyFolder zamkniecie(folder);
    // Root may write despite the folder's rights, so the export would succeed and the expected
    // refusal never come.
    if (!zamkniecie.Zamkniety()) GTEST_SKIP() << "rights are not enforced for this user (root)";
    ui_.answerFile((folder / "stary.html").string());
    // The refusal comes only after the overwrite was agreed to, and the old text must still be
    // there afterwards.
    ui_.answer(MessageAnswer::Ok);
    EXPECT_FALSE(eksportuj());
    EXPECT_EQ(ui_.requests.back().text, "Nie można zapisać pliku \"" + (folder / "stary.html").string() +
                                            "\": brak uprawnień do zapisu w folderze \"" + folder.string() + "\".");
    EXPECT_EQ(tresc((folder / "stary.html").string()), "stary");
}

TEST_F(EksportRozkladuTest, UnwritableFileIsReported) {
    // The folder "brak" is never created. Two requests, the dialog and the error, mean that no
    // overwrite question was asked for a file that doesn't exist.
    ui_.answerFile(sciezka("brak/rozklad.html"));
    EXPECT_FALSE(eksportuj());
    ASSERT_EQ(ui_.requests.size(), 2u);
    EXPECT_EQ(ui_.requests[1].icon, nemb::MessageIcon::Error);
}

}  // namespace
