// The context menus in the window: a right click on a standing train opens
// its popup with the entries the train allows; one on bare desk hangs a
// plate; the wheel scrolls the desk by its own step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "OknoFixture.h"
#include "app/MainWindow.h"
#include "desk/qt/DeskWidget.h"

namespace {

using namespace nemb;

class MenuKontekstoweTest : public test::OknoTest {
protected:
    MenuKontekstoweTest() : OknoTest("menu") {
        okno_->strony()->setCurrentIndex(MainWindow::PodgladTerenu);
        st().Predkosc.Stop();  // nothing moves under the test
        st().Komunikaty.Komunikaty.clear();
        QApplication::processEvents();
    }
};

TEST_F(MenuKontekstoweTest, ARightClickOnAStandingTrainOpensItsPopup) {
    TSRK& srk = st().SRK1;
    int tor = 0;
    while (tor < static_cast<int>(srk.Tory.size()) && (srk.Tory[tor].Warstwa < 0 || srk.Tory[tor].Dlugosc < 200)) ++tor;
    ASSERT_LT(tor, static_cast<int>(srk.Tory.size()));
    const int n = srk.DodajPociag("T1", "SM42,4,1,Wagon,4,0", "", "", tor, 60.0f, false, false, true, 0, 0, -1);
    ASSERT_GE(n, 0);
    ASSERT_FALSE(srk.PociagPozaStrefa(n));
    // The view centred on the coupling between the engine and its wagon.
    const TAxle &a = srk.Pociagi[n].Osie.at(3), &b = srk.Pociagi[n].Osie.at(4);
    st().Widok.Sledzenie = false;
    st().Widok.Nawigacja.cx = (a.X + b.X) / 2;
    st().Widok.Nawigacja.cy = (a.Y + b.Y) / 2;
    st().Widok.Nawigacja.skala = 10;

    auto* strona = qobject_cast<TerrainPage*>(okno_->zakladki()[MainWindow::PodgladTerenu]);
    ASSERT_NE(strona, nullptr);
    WidokTerenu* widok = strona->widok();
    const QPoint srodek(widok->width() / 2, widok->height() / 2);
    QTest::mouseClick(widok, Qt::RightButton, {}, srodek);
    QApplication::processEvents();

    QMenu* menu = strona->menuPojazdu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(strona->menuZwrotnicy()->isVisible());
    EXPECT_EQ(strona->entryPojazdu(MenuPojazdu::Nazwa)->text(), QStringLiteral("T1"));
    EXPECT_EQ(strona->entryPojazdu(MenuPojazdu::RozkazS)->text(), QString::fromUtf8("Rozkaz pisemny „S”..."));
    // Standing and manned: every command and the uncoupling; nothing to couple to.
    for (int i : {MenuPojazdu::Nazwa, MenuPojazdu::Rozlacz, MenuPojazdu::RozlaczOdhamowane, MenuPojazdu::Rd1,
                  MenuPojazdu::Rm6, MenuPojazdu::ManewrZaW5, MenuPojazdu::RozkazO, MenuPojazdu::RozkazN,
                  MenuPojazdu::OdwolajPolecenia})
        EXPECT_TRUE(strona->entryPojazdu(i)->isEnabled()) << i;
    for (int i : {MenuPojazdu::Polacz, MenuPojazdu::ZahamujOdprzeg})
        EXPECT_FALSE(strona->entryPojazdu(i)->isEnabled()) << i;
    EXPECT_EQ(st().Widok.WybranyPociag, n);

    // "Rozłącz": the staff uncouple the wagon.
    strona->entryPojazdu(MenuPojazdu::Rozlacz)->trigger();
    menu->hide();
    EXPECT_GT(srk.Pociagi.at(static_cast<std::size_t>(n)).TimeryRozprzegu.at(0), 0);
    EXPECT_EQ(st().Widok.WybranyPociag, -1);

    // The keyboard's menu key, the pointer away from the view: the same
    // popup about the view's centre.
    QCursor::setPos(0, 0);
    QContextMenuEvent klawisz(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(widok, &klawisz);
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(st().Widok.WybranyPociag, n);
    menu->hide();
}

TEST_F(MenuKontekstoweTest, ARightClickOnBareDeskHangsAPlateAndTheWheelScrollsSixPixels) {
    okno_->resize(MainWindow::NajmniejszeStrony + QSize(8, 46));  // the desk has to be scrolled
    okno_->strony()->setCurrentIndex(MainWindow::PulpitNastawczy);
    QApplication::processEvents();
    auto* strona = qobject_cast<DeskPage*>(okno_->zakladki()[MainWindow::PulpitNastawczy]);
    auto* pudlo = okno_->findChild<QScrollArea*>("ScrollBox3");
    auto* pulpit = qobject_cast<DeskWidget*>(pudlo->widget());
    ASSERT_NE(pulpit, nullptr);
    // A point of the desk's background with no button near.
    QPoint p;
    for (int y = 5; y < 200 && p.isNull(); y += 7)
        for (int x = 5; x < 300 && p.isNull(); x += 7)
            if (!st().Pulpit.ElementW(x, y)) p = QPoint(x, y);
    ASSERT_FALSE(p.isNull());
    QTest::mouseClick(pulpit, Qt::RightButton, {}, p);
    QApplication::processEvents();
    ASSERT_TRUE(strona->menuTabliczek()->isVisible());
    EXPECT_TRUE(strona->dodaj()->isEnabled());
    EXPECT_FALSE(strona->kapturek()->isEnabled());
    EXPECT_FALSE(strona->usun()->isEnabled());
    strona->tabliczki()->actions().at(1)->trigger();  // "Tor zamknięty"
    strona->menuTabliczek()->hide();
    ASSERT_EQ(st().Pulpit.Tabliczki().size(), 1u);
    EXPECT_EQ(st().Pulpit.Tabliczki()[0].sx, 95);

    QScrollBar* pion = pudlo->verticalScrollBar();
    ASSERT_GT(pion->maximum(), 0);
    pion->setValue(0);
    QWheelEvent kolko(QPointF(10, 10), pulpit->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pulpit, &kolko);
    EXPECT_EQ(pion->value(), 6);
}

}  // namespace
