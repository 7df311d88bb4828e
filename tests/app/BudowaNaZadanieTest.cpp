// What the window makes only when it is first needed (the timetable page's
// controls, the fault dialog) must show, made late, what it would show had
// it been made at start-up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "AplikacjaTestu.h"
#include "OknoFixture.h"
#include "app/Aplikacja.h"
#include "app/FaultDialog.h"
#include "app/MainWindow.h"
#include "app/TimetablePage.h"
#include "shell/ScriptedUserInterface.h"

namespace nemb::test {
namespace {

struct OknoZeStanem {
    explicit OknoZeStanem(const std::string& nazwa) {
        ini = PlikUstawienOkna(nazwa);
        okno = OknoNaStacji(ini, ui);
        okno->resize(1024, 768);
        okno->show();
        QApplication::processEvents();
    }
    ~OknoZeStanem() {
        okno->stacja().Komunikaty.Komunikaty.clear();
        ui.answer(MessageAnswer::Ok);
        ui.answer(MessageAnswer::No);
        okno->close();
        okno.reset();
        std::filesystem::remove(ini);
    }
    TimetablePage* strona() { return static_cast<TimetablePage*>(okno->zakladki()[MainWindow::RozkladJazdy]); }
    void pokaz(int i) {
        okno->strony()->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Loads "06:00 (Pn)" from the menu and lets the station run a few ticks.
    void wczytajStan() {
        auto* akcja = okno->findChild<QAction*>(QStringLiteral("Rozpocznijod1"));
        ASSERT_NE(akcja, nullptr);
        okno->stacja().OdliczaniePoZapisie = 1;  // saved a moment ago: no question
        akcja->trigger();
        for (int i = 0; i < 3; ++i) okno->stacja().Krok(10);
        okno->stacja().OnWidok();
    }

    ScriptedUserInterface ui;
    std::filesystem::path ini;
    std::unique_ptr<MainWindow> okno;
};

// What the page shows: every cell of the list, the filters, the number
// field, the description and which of the list and the sheet is in sight.
std::vector<QString> Tresc(TimetablePage& s) {
    std::vector<QString> t;
    const QAbstractItemModel* m = s.siatka()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int k = 0; k < m->columnCount(); ++k) t.push_back(m->data(m->index(r, k)).toString());
    for (auto* r : s.findChildren<QRadioButton*>()) t.push_back(r->objectName() + (r->isChecked() ? "+" : "-"));
    for (auto* e : s.findChildren<QLineEdit*>()) t.push_back(e->objectName() + "=" + e->text());
    for (auto* c : s.findChildren<QCheckBox*>()) t.push_back(c->text() + (c->isChecked() ? "+" : "-"));
    t.push_back(s.siatka()->isVisibleTo(&s) ? "lista" : "tabelka");
    return t;
}

TEST(StronaRozkladu, MadeWhenFirstShownItShowsWhatAPageMadeAtStartShows) {
    ZapewnijAplikacje();
    OknoZeStanem wczesna("rozklad-wczesna");
    OknoZeStanem pozna("rozklad-pozna");
    // The window opens on the terrain; the timetable page waits.
    EXPECT_EQ(pozna.okno->strony()->currentIndex(), MainWindow::PodgladTerenu);
    EXPECT_EQ(pozna.okno->strony()->tabText(MainWindow::RozkladJazdy), "Rozkład jazdy");
    EXPECT_FALSE(pozna.strona()->zbudowana());

    wczesna.pokaz(MainWindow::RozkladJazdy);
    ASSERT_TRUE(wczesna.strona()->zbudowana());
    wczesna.pokaz(MainWindow::PodgladTerenu);
    wczesna.wczytajStan();
    pozna.wczytajStan();
    EXPECT_FALSE(pozna.strona()->zbudowana());

    wczesna.pokaz(MainWindow::RozkladJazdy);
    pozna.pokaz(MainWindow::RozkladJazdy);
    ASSERT_TRUE(pozna.strona()->zbudowana());
    EXPECT_EQ(pozna.strona()->obszar(), wczesna.strona()->obszar());
    EXPECT_EQ(Tresc(*pozna.strona()), Tresc(*wczesna.strona()));
    EXPECT_GT(pozna.strona()->siatka()->model()->rowCount(), 1);

    // The sheet: the same picture.
    for (OknoZeStanem* o : {&wczesna, &pozna}) {
        QTest::mouseClick(o->strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);
        QApplication::processEvents();
    }
    const QImage a = wczesna.strona()->obrazTabelki()->grab().toImage();
    const QImage b = pozna.strona()->obrazTabelki()->grab().toImage();
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(b, a);
    EXPECT_EQ(pozna.strona()->tabelka()->viewport()->width(), wczesna.strona()->tabelka()->viewport()->width());
}

// Faults drawn while the dialog does not exist yet are in its lists when
// it is first asked for, as in a dialog made at start-up.
TEST(OknoUsterek, MadeWhenFirstAskedForItShowsTheFaultsDrawnBefore) {
    ZapewnijAplikacje();
    OknoZeStanem wczesna("usterki-wczesna");
    OknoZeStanem pozna("usterki-pozna");
    FaultDialog* wczesny = wczesna.okno->usterki();
    ASSERT_EQ(pozna.okno->findChild<FaultDialog*>(), nullptr) << "not made at start-up";
    for (OknoZeStanem* o : {&wczesna, &pozna}) {
        // A fault in the third row of each list, as its "Usterka" button makes it.
        for (int i = 1; i <= 4; ++i) o->okno->stacja().Kontrola.WywolajUsterke(i, 2);
        ASSERT_GT(o->okno->stacja().Kontrola.Zmiany, 0u);
    }
    wczesny->sprawdzZmiany();  // what its timer does
    FaultDialog* pozny = pozna.okno->usterki();
    ASSERT_EQ(pozna.okno->usterki(), pozny) << "made once";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pozny->lista(i)->size(), wczesny->lista(i)->size()) << i;
        EXPECT_EQ(pozny->lista(i)->grab().toImage(), wczesny->lista(i)->grab().toImage()) << i;
    }
}

}  // namespace
}  // namespace nemb::test
