// The telephone on the page "Łączność": the buttons reach the telephone, the
// fields pass the user's text, and the log shows the speaker in bold and a
// conversation's header in grey.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <unistd.h>

#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/ScriptedUserInterface.h"

namespace {

using namespace nemb;

// Gives each test its own settings file and scripted answers, while the application object is
// shared by the whole program.
class CommsPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            // Must come before the application is made, which is when Qt reads it; the final 0
            // keeps a value already in the environment.
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            // QApplication keeps referring to argc and argv, so they are static and outlive this
            // function.
            static int argc = 1;
            static char name[] = "test_app";
            static char* argv[] = {name, nullptr};
            new Aplikacja(argc, argv);
        }
    }
    CommsPageTest() {
        // The process id keeps test programs running side by side from sharing one settings file.
        opcje.Start.PlikUstawien = std::filesystem::path(::testing::TempDir()) /
                                   ("telefon-" + std::to_string(getpid()) + ".ini");
        // A file left by an earlier run with the same id would otherwise supply its settings.
        std::filesystem::remove(opcje.Start.PlikUstawien);
        opcje.Start.Ziarno = 1;
        opcje.Ui = &ui;
        opcje.Dzwiek = false;
    }
    ~CommsPageTest() override { std::filesystem::remove(opcje.Start.PlikUstawien); }
    ScriptedUserInterface ui;
    OpcjeOkna opcje;
};

// Follows one call from the incoming request to the log, checking after each step that page and
// telephone agree.
TEST_F(CommsPageTest, ButtonsAndFieldsTalkAndTheLogShowsWhoSpoke) {
    MainWindow w(opcje);
    w.stacja().Komunikaty.Komunikaty.clear();
    auto* strona = static_cast<CommsPage*>(w.zakladki()[MainWindow::Lacznosc]);
    HostTelefonu& tel = w.stacja().Telefon;
    w.stacja().Ustawienia.W.PotwTel = false;
    tel.PostRMowi(5, "TW", "Testowo Wschodnie", w.stacja().TelTestowoW, "Co wyjechało?", "", "", false, true, false);
    // The offset 5 is the same number that PostRMowi was given above, so this key belongs to the
    // calling line.
    tel.PulpitTelWcisn(HostTelefonu::PierwszyKlawiszLinii + 5);
    strona->przycisk(0)->click();
    EXPECT_EQ(strona->przycisk(0)->text(), "Koniec");

    QTest::keyClicks(strona->pole(HostTelefonu::Tor), "1");
    // Typing in the page must reach the telephone's own fields, not just the widget.
    EXPECT_EQ(tel.Pola[HostTelefonu::Tor], "1");
    QTest::keyClicks(strona->pole(HostTelefonu::Numer), "34101");
    EXPECT_EQ(tel.Pola[HostTelefonu::Numer], "34101");
    EXPECT_TRUE(tel.NumerRecznie);
    strona->przycisk(6)->click();  // "Odjazd"
    // Sending the report empties the track field, so the typed "1" must be gone.
    EXPECT_EQ(strona->pole(HostTelefonu::Tor)->text(), "");

    QTextDocument* d = strona->logTelefonu()->document();
    ASSERT_EQ(d->blockCount(), 4);
    EXPECT_EQ(d->findBlockByNumber(0).text(), "Rozmowa z: Testowo Wschodnie");
    EXPECT_EQ(d->findBlockByNumber(0).begin().fragment().charFormat().foreground().color(), QColor(128, 128, 128));
    // The last of the four blocks is the report just sent, built from the typed train and track
    // numbers.
    const QTextBlock tf = d->findBlockByNumber(3);
    EXPECT_EQ(tf.text(), "[00:00] TF: Pociąg 34101 odjechał po torze numer 1.");
    EXPECT_EQ(tf.begin().fragment().text(), "[00:00] TF:");
    EXPECT_EQ(tf.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The second fragment is the spoken text; it must differ in weight, or the whole line would be
    // bold.
    EXPECT_NE((++tf.begin()).fragment().charFormat().fontWeight(), QFont::Bold);

    // The answers are supplied before close, which may ask questions no user is there to answer.
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    w.close();
}

}  // namespace
