// The main window under the offscreen platform: its pages, the speed control
// shown on every page, and the layout rules at the smallest window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AplikacjaTestu.h"
#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "desk/qt/DeskWidget.h"
#include "interlocking/TabliceReakcji.h"
#include "shell/ScriptedUserInterface.h"
#include "../shell/ZdarzeniaStacji.h"

namespace {

using namespace nemb;

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        nemb::test::ZapewnijAplikacje();
    }
    MainWindowTest() {
        // One file per test and process: tests run side by side.
        opcje.Start.PlikUstawien =
            std::filesystem::path(::testing::TempDir()) /
            (std::string("okno-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
             std::to_string(getpid()) + ".ini");
        std::filesystem::remove(opcje.Start.PlikUstawien);
        opcje.Start.Ziarno = 1;
        opcje.Ui = &ui;
        opcje.Dzwiek = false;
    }
    ~MainWindowTest() override { std::filesystem::remove(opcje.Start.PlikUstawien); }
    ScriptedUserInterface ui;
    OpcjeOkna opcje;
};

TEST_F(MainWindowTest, EightPagesInTabOrderEachWithItsBottomRow) {
    MainWindow w(opcje);
    const QStringList oczekiwane = {"Podgląd terenu", "Pulpit nastawczy", "(rezerwa 1)", "Łączność",
                                    "Rozkład jazdy", "(rezerwa 2)", "Urządzenia dodatkowe", "RASP-UZK"};
    ASSERT_EQ(w.strony()->count(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.strony()->tabText(i), oczekiwane[i]);
        TabPage* s = w.zakladki()[static_cast<std::size_t>(i)];
        EXPECT_EQ(w.strony()->widget(i), s);
        EXPECT_EQ(s->predkosc()->text(), "1x");
        EXPECT_EQ(s->suwak()->value(), 2);
    }
    EXPECT_EQ(w.strony()->widget(0)->findChild<QSlider*>("TrackBar1"), w.zakladki()[0]->suwak());
    EXPECT_TRUE(w.stacja().Uruchomiony);
    EXPECT_EQ(w.strony()->minimumSize(), MainWindow::NajmniejszeStrony);
    EXPECT_GE(w.minimumSizeHint().height(), MainWindow::NajmniejszeStrony.height() + 15) << "and the menu above";
}

TEST_F(MainWindowTest, TheAudioOutputOpensAfterTheFirstPaint) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    opcje.Dzwiek = true;
    MainWindow w(opcje);
    EXPECT_FALSE(w.stacja().Dzwiek.DXSound1.Initialized()) << "not before the window is shown";
    EXPECT_TRUE(w.stacja().Dzwiek.CzekaNaOtwarcie());
    w.show();
    QTRY_VERIFY_WITH_TIMEOUT(w.stacja().Dzwiek.DXSound1.HasOutput(), 5000);
    EXPECT_FALSE(w.stacja().Dzwiek.CzekaNaOtwarcie());
}

TEST_F(MainWindowTest, MirrorsFollowTheMasterAndTheEngineGetsTheSpeed) {
    MainWindow w(opcje);
    auto& z = w.zakladki();
    z[MainWindow::Lacznosc]->suwak()->setValue(5);  // a mirror
    for (TabPage* s : z) {
        EXPECT_EQ(s->suwak()->value(), 5) << s->objectName().toStdString();
        EXPECT_EQ(s->predkosc()->text(), "8x");
    }
    EXPECT_EQ(w.stacja().SRK1.Tempo, 8.0f);

    QTest::mouseClick(z[MainWindow::RaspUzk]->stop(), Qt::LeftButton);
    for (TabPage* s : z) EXPECT_EQ(s->suwak()->value(), 0);
    EXPECT_EQ(w.stacja().SRK1.Tempo, 0.0f);
    QTest::mouseClick(z[MainWindow::PodgladTerenu]->jedenX(), Qt::LeftButton);
    EXPECT_EQ(z[MainWindow::RozkladJazdy]->suwak()->value(), 2);

    z[MainWindow::PodgladTerenu]->suwak()->setValue(1);
    EXPECT_EQ(z[MainWindow::Rezerwa2]->predkosc()->text(), "0,5x");
    w.pauza()->trigger();
    EXPECT_TRUE(w.pauza()->isChecked());
    EXPECT_EQ(z[MainWindow::PulpitNastawczy]->suwak()->value(), 0);
    w.pauza()->trigger();
    EXPECT_FALSE(w.pauza()->isChecked());
    EXPECT_EQ(z[MainWindow::PulpitNastawczy]->suwak()->value(), 1);
}

TEST_F(MainWindowTest, ClockLabelsFollowTheTickOnEveryPage) {
    MainWindow w(opcje);
    w.stacja().Predkosc.UstawPozycje(9);
    w.stacja().Krok(5000);
    for (TabPage* s : w.zakladki()) {
        EXPECT_EQ(s->dzien()->text(), "Pn");
        EXPECT_EQ(s->zegar()->text(), "00:00:05");
    }
}

// A standing clock is stepped 20 times a second, which still answers the
// user, and a running one 100 times, at 1x in pairs of steps 50 times a
// second; the first step after the clock starts counts no more than a
// running step, however long the standing one was.
TEST_F(MainWindowTest, AStandingClockIsSteppedLessOftenAndStartsWithARunningStep) {
    MainWindow w(opcje);
    Station& st = w.stacja();
    int kroki = 0;
    st.OnWidok = [&kroki, pokaz = st.OnWidok] {
        ++kroki;
        pokaz();
    };
    st.Predkosc.UstawPozycje(TPredkosc::Normalna + 1);
    EXPECT_EQ(w.okresTaktu(), MainWindow::Takt);
    st.Predkosc.JedenRaz();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktBudzenia);
    st.Predkosc.Stop();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktPostoju);
    st.Predkosc.UstawPozycje(TPredkosc::Normalna - 1);
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktBudzenia);
    st.Predkosc.Stop();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktPostoju);
    QTest::qWait(300);
    EXPECT_GE(kroki, 2) << "the standing clock is still stepped";
    EXPECT_LE(kroki, 8);

    st.Predkosc.JedenRaz();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktBudzenia);
    const double przed = st.SRK1.Czas();
    usleep(120000);
    const int k = kroki;
    while (kroki == k) QCoreApplication::processEvents();
    EXPECT_NEAR((st.SRK1.Czas() - przed) * 86400000.0, MainWindow::Takt, 0.01);

    w.pauza()->trigger();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktPostoju);
    w.pauza()->trigger();
    EXPECT_EQ(w.okresTaktu(), MainWindow::TaktBudzenia);
}

// A wake runs the 10 ms steps due since the last, at most a period's;
// at the faster speeds' period one step takes whatever time passed.
TEST(MainWindowTakt, AWakeRunsTheStepsDue) {
    struct Przypadek {
        std::uint32_t uplynelo;
        int okres, kroki;
    };
    for (const Przypadek& p : {Przypadek{20, MainWindow::TaktBudzenia, 2}, {21, MainWindow::TaktBudzenia, 2},
                               {16, MainWindow::TaktBudzenia, 2}, {14, MainWindow::TaktBudzenia, 1},
                               {3, MainWindow::TaktBudzenia, 1}, {0, MainWindow::TaktBudzenia, 1},
                               {500, MainWindow::TaktBudzenia, 2}, {10, MainWindow::Takt, 1},
                               {40, MainWindow::Takt, 1}})
        EXPECT_EQ(MainWindow::krokiBudzenia(p.uplynelo, p.okres), p.kroki) << p.uplynelo << " ms, " << p.okres;
}

// The labels are written when the shown time changes, not on every tick:
// a tick within the same second leaves them as they stand, and the next
// second reaches every page.
TEST_F(MainWindowTest, ClockLabelsAreWrittenOnlyWhenTheShownTimeChanges) {
    MainWindow w(opcje);
    Station& st = w.stacja();
    int widoki = 0;
    st.OnWidok = [&widoki, pokaz = st.OnWidok] {
        ++widoki;
        pokaz();
    };
    st.Predkosc.UstawPozycje(9);
    st.Krok(5000);
    st.Predkosc.UstawPozycje(TPredkosc::Normalna);
    const std::string sekunda = st.TekstZegara;
    // A text no tick writes: it stays while the shown time stands.
    for (TabPage* s : w.zakladki()) {
        s->dzien()->setText("-");
        s->zegar()->setText("-");
    }
    widoki = 0;
    st.Krok(10);
    ASSERT_GT(widoki, 0);
    ASSERT_EQ(st.TekstZegara, sekunda);
    for (TabPage* s : w.zakladki()) {
        EXPECT_EQ(s->dzien()->text(), "-") << s->objectName().toStdString();
        EXPECT_EQ(s->zegar()->text(), "-") << s->objectName().toStdString();
    }
    for (int i = 0; i < 200 && st.TekstZegara == sekunda; ++i) st.Krok(10);
    ASSERT_NE(st.TekstZegara, sekunda);
    for (TabPage* s : w.zakladki()) {
        EXPECT_EQ(s->dzien()->text(), "Pn") << s->objectName().toStdString();
        EXPECT_EQ(s->zegar()->text(), QString::fromStdString(st.TekstZegara)) << s->objectName().toStdString();
    }
}

TEST_F(MainWindowTest, MainDeskShowsInItsScrollBox) {
    MainWindow w(opcje);
    auto* pudlo = w.zakladki()[MainWindow::PulpitNastawczy]->findChild<QScrollArea*>("ScrollBox3");
    ASSERT_NE(pudlo, nullptr);
    auto* pulpit = qobject_cast<DeskWidget*>(pudlo->widget());
    ASSERT_NE(pulpit, nullptr);
    EXPECT_EQ(&pulpit->desk(), &w.stacja().Pulpit);
    EXPECT_EQ(pulpit->size(), QSize(w.stacja().Pulpit.Tlo().width(), w.stacja().Pulpit.Tlo().height()));
    EXPECT_NE(w.zakladki()[MainWindow::Lacznosc]->findChild<DeskWidget*>(), nullptr);
}

// "wN" and "oN" in the desk page's bottom row switch the point drives'
// feed, groups 1 and 2 together, and lamp 'ong1' shows it off.
TEST_F(MainWindowTest, DeskPageButtonsSwitchThePointDrives) {
    MainWindow w(opcje);
    w.show();
    w.strony()->setCurrentIndex(MainWindow::PulpitNastawczy);
    QApplication::processEvents();
    TabPage* s = w.zakladki()[MainWindow::PulpitNastawczy];
    auto* wN = s->findChild<QPushButton*>("Button43");
    auto* oN = s->findChild<QPushButton*>("Button48");
    ASSERT_TRUE(wN && oN);
    EXPECT_EQ(wN->text(), "wN");
    EXPECT_EQ(oN->text(), "oN");
    EXPECT_EQ(wN->pos(), QPoint(s->width() - 104, s->height() - 40 + 7));
    EXPECT_EQ(oN->pos(), QPoint(s->width() - 56, s->height() - 40 + 7));
    EXPECT_TRUE(wN->isVisible());

    nemb::Station& st = w.stacja();
    const int ong1 = nemb::LampaOng1;
    QTest::mouseClick(oN, Qt::LeftButton);
    EXPECT_FALSE(st.SRK1.GrupaNapedowWlaczona(1));
    EXPECT_FALSE(st.SRK1.GrupaNapedowWlaczona(2));
    EXPECT_EQ(st.Pulpit.LampyS()[static_cast<std::size_t>(ong1)].state % 2, 1);
    QTest::mouseClick(wN, Qt::LeftButton);
    EXPECT_TRUE(st.SRK1.GrupaNapedowWlaczona(1));
    EXPECT_TRUE(st.SRK1.GrupaNapedowWlaczona(2));
    EXPECT_EQ(st.Pulpit.LampyS()[static_cast<std::size_t>(ong1)].state % 2, 0);
    w.stacja().Timer1Timer();
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    EXPECT_TRUE(w.close());
}

TEST_F(MainWindowTest, LayoutAtTheSmallestWindow) {
    MainWindow w(opcje);
    w.resize(w.minimumSizeHint());
    w.show();
    QApplication::processEvents();
    // A page is laid out as it is shown.
    for (int i = 7; i >= 0; --i) {
        w.strony()->setCurrentIndex(i);
        QApplication::processEvents();
        TabPage* s = w.zakladki()[static_cast<std::size_t>(i)];
        EXPECT_EQ(s->size(), w.zakladki()[0]->size());
        const int b = s->height() - 40;
        EXPECT_EQ(s->suwak()->y(), b + 7);
        EXPECT_EQ(s->predkosc()->y(), b + 15);
        EXPECT_EQ(s->jedenX()->x(), 308);
    }
    TabPage* l = w.zakladki()[MainWindow::Lacznosc];
    auto* telefon = l->findChild<QGroupBox*>("GroupBox1");
    auto* radio = l->findChild<QGroupBox*>("GroupBox2");
    ASSERT_TRUE(telefon && radio);
    EXPECT_EQ(telefon->width(), (l->width() + 260) / 2);
    EXPECT_EQ(radio->x(), telefon->width() + 11);
    EXPECT_LE(l->width() - (radio->x() + radio->width()), 7);
    EXPECT_GE(l->width() - (radio->x() + radio->width()), 6);
    // The telephone's log and its two button columns, overlapping by a pixel.
    auto* log = telefon->findChild<QWidget*>("RichEdit1");
    auto* b11 = telefon->findChild<QWidget*>("Button11");
    auto* b12 = telefon->findChild<QWidget*>("Button12");
    auto* b50 = telefon->findChild<QWidget*>("Button50");
    ASSERT_TRUE(log && b11 && b12 && b50);
    EXPECT_EQ(log->width(), telefon->width() - 293);
    EXPECT_EQ(log->height(), telefon->height() - 328);
    EXPECT_EQ(b12->x(), b11->x() + b11->width() - 1);
    EXPECT_EQ(b11->width() + b12->width(), log->width() + 1);
    EXPECT_EQ(b50->y(), log->y() + log->height() + 277);
    EXPECT_LE(b50->y() + b50->height(), telefon->height());
    auto* pulpit = w.zakladki()[MainWindow::PulpitNastawczy]->findChild<QWidget*>("ScrollBox3");
    ASSERT_NE(pulpit, nullptr);
    EXPECT_EQ(pulpit->height(), w.zakladki()[MainWindow::PulpitNastawczy]->height() - 40);
    EXPECT_EQ(w.strony()->size(), MainWindow::NajmniejszeStrony);
    w.stacja().Timer1Timer();  // the notices of start-up go to the scripted user, not a real box
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);  // leave without saving
    EXPECT_TRUE(w.close());
}

// Nothing is clipped at the smallest window: every caption of a button,
// check box and label of every page fits the widget that shows it, and the
// page's own controls stand within the page. The terrain view follows a
// train at 100 km/h, so that its speed is shown too.
TEST_F(MainWindowTest, EveryCaptionFitsAtTheSmallestWindow) {
    MainWindow w(opcje);
    w.resize(w.minimumSizeHint());
    w.show();
    QApplication::processEvents();
    Station& st = w.stacja();
    st.Predkosc.Stop();
    int tor = 0;
    while (tor < static_cast<int>(st.SRK1.Tory.size()) && st.SRK1.Tory[tor].Warstwa < 0) ++tor;
    const int n = st.SRK1.DodajPociag("T1", "SM42,4,1", "", "", tor, 10.0f, false, false, true, 0, 0, -1);
    ASSERT_GE(n, 0);
    st.SRK1.Pociagi[n].Predkosc = 100.0f;
    st.Widok.ComboBox1Change("T1");
    auto* teren = qobject_cast<TerrainPage*>(w.zakladki()[MainWindow::PodgladTerenu]);
    ASSERT_NE(teren, nullptr);
    for (int i = 0; i < 8; ++i) {
        w.strony()->setCurrentIndex(i);
        QApplication::processEvents();
        if (i == MainWindow::PodgladTerenu) {
            teren->pokazWidok(false, 60);
            EXPECT_EQ(teren->predkoscPociagu()->text(), QStringLiteral("v = 100 km/h"));
            // The list still holds a six-digit train number whole.
            EXPECT_LE(teren->pociagi()->fontMetrics().horizontalAdvance(QStringLiteral("601011")) + 4,
                      teren->pociagi()->lineEdit()->width());
        }
        TabPage* s = w.zakladki()[static_cast<std::size_t>(i)];
        for (QWidget* k : s->findChildren<QWidget*>()) {
            if (!k->isVisible()) continue;
            if (k->parentWidget() == s) {
                EXPECT_LE(k->geometry().right(), s->width() - 1) << "page " << i << ": " << k->objectName().toStdString();
            }
            QString tekst;
            int potrzeba = 0;
            if (auto* b = qobject_cast<QPushButton*>(k)) {
                tekst = b->text().remove('&');
                potrzeba = b->fontMetrics().horizontalAdvance(tekst) + 4;
            } else if (qobject_cast<QCheckBox*>(k) || qobject_cast<QRadioButton*>(k)) {
                tekst = static_cast<QAbstractButton*>(k)->text();
                potrzeba = k->sizeHint().width();
            } else if (auto* l = qobject_cast<QLabel*>(k); l && !l->wordWrap() && l->pixmap().isNull()) {
                tekst = l->text();
                potrzeba = l->fontMetrics().horizontalAdvance(tekst);
            }
            if (tekst.isEmpty()) continue;
            EXPECT_LE(potrzeba, k->width()) << "page " << i << ": \"" << tekst.toStdString() << "\" ("
                                            << k->objectName().toStdString() << ")";
        }
    }
    w.stacja().Timer1Timer();
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    EXPECT_TRUE(w.close());
}

// Every speed's label stays clear of the "Stop" button beside it.
TEST_F(MainWindowTest, SpeedLabelClearsTheStopButton) {
    MainWindow w(opcje);
    w.resize(w.minimumSizeHint());
    w.show();
    QApplication::processEvents();
    TabPage* s = w.zakladki()[0];
    const int miejsce = s->stop()->x() - s->predkosc()->x();
    for (int p = 0; p <= TPredkosc::Najwieksza; ++p) {
        const QString t = QString::fromStdString(TPredkosc::TekstPredkosci(TPredkosc::PredkoscPozycji(p)));
        EXPECT_LT(s->predkosc()->fontMetrics().horizontalAdvance(t), miejsce) << t.toStdString();
    }
    EXPECT_GE(s->predkosc()->x(), s->suwak()->x() + s->suwak()->width());
    w.stacja().Komunikaty.Komunikaty.clear();
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    w.close();
}

// The radio panel's surround is drawn in the colour of the box around it,
// its rounded corners too.
TEST_F(MainWindowTest, RadioPanelSurroundTakesTheColourAroundIt) {
    MainWindow w(opcje);
    w.resize(w.minimumSizeHint());
    w.show();
    w.strony()->setCurrentIndex(MainWindow::Lacznosc);
    QApplication::processEvents();
    auto* radio = w.findChild<QGroupBox*>("GroupBox2");
    ASSERT_NE(radio, nullptr);
    auto* panel = radio->findChild<DeskWidget*>();
    ASSERT_NE(panel, nullptr);
    const QImage img = radio->grab().toImage();
    const QPoint o = panel->pos();
    const QColor obok = img.pixelColor(o + QPoint(-3, panel->height() / 2));
    EXPECT_EQ(img.pixelColor(o), obok);
    EXPECT_EQ(img.pixelColor(o + QPoint(panel->width() - 1, panel->height() - 1)), obok);
    for (int y = 0; y < panel->height(); ++y)
        for (int x = 0; x < panel->width(); ++x) {
            const bool rog = (x < 12 || x >= panel->width() - 12) && (y < 12 || y >= panel->height() - 12);
            if (!rog) continue;
            const QColor c = img.pixelColor(o + QPoint(x, y));
            ASSERT_LT(c.green() - c.red(), 8) << x << "," << y;
        }
    w.stacja().Komunikaty.Komunikaty.clear();
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    w.close();
}

// The window binds the station's events for it and none of the
// components': those stay as the station's wiring bound them.
TEST_F(MainWindowTest, BindsOnlyTheStationsEventsForTheWindow) {
    Station bez(ui);
    MainWindow w(opcje);
    for (const auto& z : test::ZdarzeniaStacji()) {
        const std::string nazwa = std::string(z.obiekt) + "." + z.nazwa;
        if (z.kto == test::Wiazanie::Okno) EXPECT_NE(z.cel(w.stacja()), typeid(void)) << nazwa;
        else EXPECT_EQ(z.cel(w.stacja()), z.cel(bez)) << nazwa;
    }
    w.stacja().Komunikaty.Komunikaty.clear();
    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    w.close();
}

TEST_F(MainWindowTest, SoundMenuShowsTheVolumeReadAtStartUp) {
    for (auto [glosnosc, zaznaczony] : {std::pair{"0", false}, {"4", true}}) {
        std::ofstream(opcje.Start.PlikUstawien) << "[Ustawienia]\nGlosnosc=" << glosnosc << "\n";
        MainWindow w(opcje);
        EXPECT_EQ(w.dzwiek()->isChecked(), zaznaczony) << glosnosc;
        // A level set while the program runs shows too.
        w.stacja().Ustawienia.UstawGlosnosc(zaznaczony ? 0 : 7);
        EXPECT_EQ(w.dzwiek()->isChecked(), !zaznaczony) << glosnosc;
    }
}

// A scroll of the desk by the user gives its box the keyboard at the next
// tick; a scroll caused by resizing the window does not.
TEST_F(MainWindowTest, OnlyTheUsersScrollingOfTheDeskTakesTheKeyboard) {
    for (bool naStronie : {true, false}) {
        SCOPED_TRACE(naStronie ? "resized on the desk's page" : "resized on another page");
        MainWindow w(opcje);
        w.resize(w.minimumSizeHint());
        w.show();
        QApplication::setActiveWindow(&w);
        w.strony()->setCurrentIndex(MainWindow::PulpitNastawczy);
        QApplication::processEvents();
        auto* pudlo = w.findChild<QScrollArea*>("ScrollBox3");
        QScrollBar* pasek = pudlo->horizontalScrollBar();
        ASSERT_GT(pasek->maximum(), 0);

        pasek->setValue(pasek->maximum());
        w.stacja().Krok(10);
        EXPECT_TRUE(pudlo->hasFocus());

        w.strony()->tabBar()->setFocus();
        if (!naStronie) w.strony()->setCurrentIndex(MainWindow::PodgladTerenu);
        const int przed = pasek->value();
        w.resize(3000, 1000);
        QApplication::processEvents();
        w.strony()->setCurrentIndex(MainWindow::PulpitNastawczy);
        QApplication::processEvents();
        ASSERT_NE(pasek->value(), przed) << "the larger window scrolls the desk back";
        w.stacja().Krok(10);
        EXPECT_FALSE(pudlo->hasFocus());
        w.stacja().Komunikaty.Komunikaty.clear();
        ui.answer(MessageAnswer::Ok);
        ui.answer(MessageAnswer::No);
        w.close();
    }
}

// An error that leaves an event handler reaches the user, and the events
// after it are still handled.
TEST_F(MainWindowTest, ErrorLeavingAnEventHandlerIsShownAndTheProgramGoesOn) {
    auto* app = dynamic_cast<Aplikacja*>(QApplication::instance());
    ASSERT_NE(app, nullptr);
    std::vector<std::string> bledy;
    auto pokaz = app->OnBlad;
    app->OnBlad = [&](const std::string& tekst) { bledy.push_back(tekst); };
    QTimer zegar;
    int razy = 0;
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        if (++razy == 1) throw std::runtime_error("zła wartość");
    });
    zegar.start(0);
    while (razy < 3) QApplication::processEvents();
    app->OnBlad = pokaz;
    EXPECT_EQ(bledy, std::vector<std::string>{"zła wartość"});
}

// Qt's own texts are Polish once the application is set up: the standard
// buttons of a question and the file dialog's labels.
TEST_F(MainWindowTest, QtsOwnButtonsAndFileDialogSpeakPolish) {
    QMessageBox pytanie(QMessageBox::Question, "t", "?", QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(pytanie.button(QMessageBox::Yes)->text().remove('&'), "Tak");
    EXPECT_EQ(pytanie.button(QMessageBox::No)->text().remove('&'), "Nie");
    EXPECT_EQ(pytanie.button(QMessageBox::Cancel)->text().remove('&'), "Anuluj");
    QDialogButtonBox przyciski(QDialogButtonBox::Ok | QDialogButtonBox::Save);
    EXPECT_EQ(przyciski.button(QDialogButtonBox::Save)->text().remove('&'), "Zachowaj");

    QFileDialog plik(nullptr, "Zapisz");
    plik.setOption(QFileDialog::DontUseNativeDialog);
    plik.setAcceptMode(QFileDialog::AcceptSave);
    const auto* szukaj = plik.findChild<QLabel*>("lookInLabel");
    const auto* nazwa = plik.findChild<QLabel*>("fileNameLabel");
    ASSERT_NE(szukaj, nullptr);
    ASSERT_NE(nazwa, nullptr);
    EXPECT_FALSE(szukaj->text().isEmpty());
    EXPECT_NE(szukaj->text(), "Look in:");
    EXPECT_NE(nazwa->text(), "File name:");
    EXPECT_NE(plik.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->text().remove('&'), "Save");
}

// The telephone on the page "Łączność": the buttons reach the telephone, the
// fields pass the user's text, and the log shows the speaker in bold and a
// conversation's header in grey.
TEST_F(MainWindowTest, RadioSurroundColourIsTheInsideOfAGroupBoxAsDrawn) {
    MainWindow w(opcje);
    auto* strona = static_cast<CommsPage*>(w.zakladki()[MainWindow::Lacznosc]);
    auto* radio = strona->findChild<QGroupBox*>("GroupBox2");
    ASSERT_NE(radio, nullptr);
    // What a box of the same kind shows inside, drawn as a widget of its own.
    auto wzor = [&] {
        QGroupBox b(radio->title());
        b.setPalette(radio->palette());
        b.setFont(radio->font());
        b.resize(120, 120);
        return b.grab().toImage().pixelColor(60, 70);
    };
    EXPECT_EQ(strona->kolorTla(), wzor());
}

TEST_F(MainWindowTest, TelephoneButtonsAndFieldsTalkAndTheLogShowsWhoSpoke) {
    MainWindow w(opcje);
    w.stacja().Komunikaty.Komunikaty.clear();
    auto* strona = static_cast<CommsPage*>(w.zakladki()[MainWindow::Lacznosc]);
    HostTelefonu& tel = w.stacja().Telefon;
    w.stacja().Ustawienia.W.PotwTel = false;
    tel.PostRMowi(5, "TW", "Testowo Wschodnie", w.stacja().TelTestowoW, "Co wyjechało?", "", "", false, true, false);
    tel.PulpitTelWcisn(HostTelefonu::PierwszyKlawiszLinii + 5);
    strona->przycisk(0)->click();
    EXPECT_EQ(strona->przycisk(0)->text(), "Koniec");

    QTest::keyClicks(strona->pole(HostTelefonu::Tor), "1");
    EXPECT_EQ(tel.Pola[HostTelefonu::Tor], "1");
    QTest::keyClicks(strona->pole(HostTelefonu::Numer), "34101");
    EXPECT_EQ(tel.Pola[HostTelefonu::Numer], "34101");
    EXPECT_TRUE(tel.NumerRecznie);
    strona->przycisk(6)->click();  // "Odjazd"
    EXPECT_EQ(strona->pole(HostTelefonu::Tor)->text(), "");

    QTextDocument* d = strona->logTelefonu()->document();
    ASSERT_EQ(d->blockCount(), 4);
    EXPECT_EQ(d->findBlockByNumber(0).text(), "Rozmowa z: Testowo Wschodnie");
    EXPECT_EQ(d->findBlockByNumber(0).begin().fragment().charFormat().foreground().color(), QColor(128, 128, 128));
    const QTextBlock tf = d->findBlockByNumber(3);
    EXPECT_EQ(tf.text(), "[00:00] TF: Pociąg 34101 odjechał po torze numer 1.");
    EXPECT_EQ(tf.begin().fragment().text(), "[00:00] TF:");
    EXPECT_EQ(tf.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE((++tf.begin()).fragment().charFormat().fontWeight(), QFont::Bold);

    ui.answer(MessageAnswer::Ok);
    ui.answer(MessageAnswer::No);
    w.close();
}

}  // namespace
