/*
 * Drives the shell's Qt dialogs and menu actions inside one process, with no person at the screen.
 * One QApplication serves the whole suite. Calls that block in a modal dialog are answered by a
 * timer callback queued before them, which runs in the dialog's own event loop. The settings tests
 * work on a fresh settings object and check both what the widgets show and what reaches the
 * settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/LineDialog.h"
#include "app/QtUserInterface.h"
#include "app/SettingsDialog.h"
#include "app/ShellActions.h"
#include "shell/ScriptedUserInterface.h"

// Fontconfig keeps a cache for the life of the process; it is not ours to free.

namespace {

using namespace nemb;

class ShellDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            // The last argument 0 keeps a platform already set in the environment. This has to
            // come before the QApplication, which reads the variable when it is constructed.
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            // QApplication keeps a reference to argc and the argv pointer, so both must live as
            // long as it does; hence static.
            static int argc = 1;
            static char name[] = "test_shell_qt";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
    }
    // Runs `f` on the modal dialog once it is up (a message box may wait
    // for its parent to be on the screen first).
    static void whenModal(std::function<void(QWidget*)> f, int tries = 200) {
        // Each try waits 10 ms and queues the next with one try fewer, so 200 tries give the
        // dialog about 2 s to appear. The lambda copies f because whenModal has returned by the
        // time it fires.
        QTimer::singleShot(10, [f, tries] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w && tries > 0) return whenModal(f, tries - 1);
            ASSERT_NE(w, nullptr);
            f(w);
        });
    }
};

TEST_F(ShellDialogs, LineDialogTakesEnterAsOk) {
    QtUserInterface ui;
    // Queued first, since askLine does not return until the dialog is closed.
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<LineDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nazwa sygnalizatora:"));
        EXPECT_EQ(d->edit()->text(), QStringLiteral("Tm1"));
        d->edit()->setText(QStringLiteral("Żuraw"));
        QTest::keyClick(d->edit(), Qt::Key_Return);
    });
    EXPECT_EQ(ui.askLine("Nazwa sygnalizatora:", "Tm1"), std::optional<std::string>("Żuraw"));

    // Cancelling must give nullopt, not the initial text "x".
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(ui.askLine(LineDialog::DefaultCaption, "x"), std::nullopt);
}

// The callback captures this, so a Wired must stay where it was built: a copy would still count
// into the original.
struct Wired {
    UstawieniaProgramu s;
    int fale = 0;
    std::int32_t ostatniaFala = 1;
    Wired() {
        s.OnGlosnoscFal = [this](std::int32_t v) {
            ++fale;
            ostatniaFala = v;
        };
    }
};

TEST_F(ShellDialogs, SettingsDialogAppliesBarsAtOnceAndFieldsOnOk) {
    Wired w;
    w.s.W.Glosnosc = 6;
    w.s.W.ZapisujCo = 0;
    SettingsDialog dialog(w.s, "/nonexistent/nemb.ini");
    dialog.pokaz();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.suwak(TPoziom::Glosnosc)->value(), 6);
    EXPECT_EQ(dialog.stan().Minuty, "15");
    EXPECT_EQ(w.fale, 0);  // filling applies nothing

    // Moving the bar from 6 to 5 reaches the settings and the wave volume callback at once, with
    // no OK pressed.
    dialog.suwak(TPoziom::Glosnosc)->setValue(5);
    EXPECT_EQ(w.s.W.Glosnosc, 5);
    EXPECT_EQ(w.ostatniaFala, -1250);
    dialog.pokazPoziom(TPoziom::Usterki, 9);  // shown, not applied again
    EXPECT_EQ(dialog.suwak(TPoziom::Usterki)->value(), 9);
    EXPECT_EQ(w.s.W.Usterki, 5);

    dialog.nazwisko()->setText(QStringLiteral("Kowalski"));
    auto buttons = dialog.findChildren<QPushButton*>();
    auto ok = std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->text() == "OK"; });
    ASSERT_NE(ok, buttons.end());
    (*ok)->click();
    EXPECT_EQ(w.s.W.Nazwisko, "Kowalski");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ShellDialogs, RememberReportsAFileThatCannotBeWritten) {
    Wired w;
    SettingsDialog dialog(w.s, "/nonexistent/folder/nemb.ini");
    dialog.pokaz();
    dialog.nazwisko()->setText(QStringLiteral("Nowak"));
    bool reported = false;
    // Runs inside click() below, while the message box is open, so the captured local is still
    // alive.
    whenModal([&](QWidget* box) {
        reported = true;
        static_cast<QDialog*>(box)->accept();
    });
    auto buttons = dialog.findChildren<QPushButton*>();
    auto save = std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->text() == "Zapamiętaj"; });
    ASSERT_NE(save, buttons.end());
    (*save)->click();
    EXPECT_TRUE(reported);
    EXPECT_EQ(w.s.W.Nazwisko, "Nowak");
    EXPECT_TRUE(dialog.isVisible());  // the dialog stays open
}

TEST_F(ShellDialogs, MenuActions) {
    Wired w;
    Random los(1);
    std::uint8_t poziom = 5;
    SzanseUsterek szanse(los, poziom);
    ScriptedUserInterface ui;
    QObject owner;
    SettingsDialog dialog(w.s, "/nonexistent/nemb.ini");
    bool debug = false;
    ShellActions a = utworzShellActions(&owner, w.s, dialog, szanse, ui, [&] { debug = true; });

    EXPECT_FALSE(a.obsluga->isEnabled());
    EXPECT_FALSE(a.oProgramie->isEnabled());
    EXPECT_TRUE(a.dzwiek->isChecked());
    // Switching sound off sets the volume to 0, and switching it on again sets 10.
    a.dzwiek->trigger();
    EXPECT_FALSE(a.dzwiek->isChecked());
    EXPECT_EQ(w.s.W.Glosnosc, 0);
    a.dzwiek->trigger();
    EXPECT_TRUE(a.dzwiek->isChecked());
    EXPECT_EQ(w.s.W.Glosnosc, 10);

    dialog.pokaz();
    // The menu tick follows the bar too: volume 0 set in the dialog unticks it.
    dialog.suwak(TPoziom::Glosnosc)->setValue(0);
    EXPECT_FALSE(a.dzwiek->isChecked());

    a.debugowanie->trigger();
    EXPECT_TRUE(debug);
    // The answer is queued before the trigger, which asks for it while it runs.
    ui.answer(MessageAnswer::Ok);
    a.symulujDefekt->trigger();
    EXPECT_TRUE(szanse.WymuszonyDefekt);
}

}  // namespace
