// A route set and released on the main desk with the mouse, as a signaller
// does it: real mouse events go to the window at the buttons' centres, the
// desk scrolled to them first, while the station's ticks run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QScrollArea>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "../interlocking/Fixture.h"
#include "OknoFixture.h"
#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "desk/qt/DeskWidget.h"
#include "interlocking/Grupy.h"
#include "shell/ScriptedUserInterface.h"

namespace {

using namespace nemb;
using test::LampaS;
using test::Przycisk;

class PrzebiegMyszaTest : public test::OknoTest {
protected:
    // The desk has to be scrolled.
    PrzebiegMyszaTest() : OknoTest("przebieg", MainWindow::NajmniejszeStrony + QSize(8, 46)) {
        okno_->strony()->setCurrentIndex(MainWindow::PulpitNastawczy);
        QApplication::processEvents();
        pudlo_ = okno_->findChild<QScrollArea*>("ScrollBox3");
        pulpit_ = qobject_cast<DeskWidget*>(pudlo_->widget());
        st().Komunikaty.Komunikaty.clear();
    }

    const TPrzebiegPociagowy& przebiegA() { return st().USRK.FlagiPrzebiegow.Pociagowe[gp::A]; }
    bool swieci(const char* lampa) {
        const TSLight& l = st().Pulpit.LampyS().at(LampaS(lampa));
        return l.state % 2 == 1 && !l.blinking;
    }

    // Every member of point unit j is detected in minus.
    bool wMinusie(const TJednostka& j) {
        for (int i = 0; i < j.Liczba; ++i) {
            const TElementPola& e = j.Elementy[static_cast<std::size_t>(i)];
            if (!(e.rodzaj == TElementPola::Zwrotnica ? st().SRK1.ZwKontrolaMinus(e.n) : st().SRK1.WkKontrolaMinus(e.n)))
                return false;
        }
        return true;
    }

    // The colour the window shows at the centre of a small lamp.
    QColor kolor(const char* lampa) {
        const TSLight& l = st().Pulpit.LampyS().at(LampaS(lampa));
        return pulpit_->grab().toImage().pixelColor(TPulpit::PunktPola(l.x), TPulpit::PunktPola(l.y));
    }

    // Where the window has the centre of desk button `nazwa`, the desk
    // scrolled to show it as the user would.
    QPoint srodek(const char* nazwa) {
        const TDeskButton& b = st().Pulpit.Przyciski().at(Przycisk(nazwa));
        const QPoint p(TPulpit::PunktPola(b.x) - 1, TPulpit::PunktPola(b.y) - 1);
        pudlo_->ensureVisible(p.x(), p.y(), 30, 30);
        QApplication::processEvents();
        return pulpit_->mapTo(okno_.get(), p);
    }
    // The station's ticks for `ms` of real time at 1x.
    void czekaj(int ms) {
        for (int t = 0; t < ms; t += 10) st().Krok(10);
    }
    // Waits at most `ms` for `warunek`; tells whether it came.
    bool czekajNa(const std::function<bool()>& warunek, int ms) {
        for (int t = 0; t < ms && !warunek(); t += 10) st().Krok(10);
        return warunek();
    }
    // Presses (left) or pulls (right) a button and holds it `ms`. The
    // window's own timer also steps the station when events are processed:
    // times checked here are lower bounds only.
    void trzymaj(const char* nazwa, Qt::MouseButton przycisk, int ms) {
        const QPoint p = srodek(nazwa);
        QTest::mouseMove(okno_->windowHandle(), p);
        QTest::mousePress(okno_->windowHandle(), przycisk, {}, p);
        czekaj(ms);
        QTest::mouseRelease(okno_->windowHandle(), przycisk, {}, p);
    }

    QScrollArea* pudlo_ = nullptr;
    DeskWidget* pulpit_ = nullptr;
};

// Automatic setting off: the points thrown with their buttons, route A set
// by its start button alone, locked, its signal cleared; then the release
// button puts the signal to stop and releases the route.
TEST_F(PrzebiegMyszaTest, RouteASetByItsStartButtonAndReleasedWithItsReleaseButton) {
    ASSERT_NE(pulpit_, nullptr);
    const QColor ciemna = kolor("Az");
    trzymaj("pn_w", Qt::RightButton, 400);
    ASSERT_TRUE(czekajNa([&] { return st().USRK.TrybPN == 0; }, 1000)) << "automatic setting switched off";

    // The route's points, and its flank point turned away from its path.
    for (int jednostka : {jz::j1_2, jz::j6_7, jz::j3_wk1}) {
        const TJednostka& j = Jednostki[static_cast<std::size_t>(jednostka)];
        trzymaj(std::string(j.Nazwa).c_str(), Qt::RightButton, 1000);
        EXPECT_TRUE(czekajNa([&] { return wMinusie(j); }, 20000)) << j.Nazwa << " reaches minus";
    }
    EXPECT_TRUE(swieci("Ac"));

    trzymaj("A", Qt::LeftButton, 400);
    EXPECT_TRUE(czekajNa([&] { return przebiegA().Zamkniety == 1; }, 1000));
    EXPECT_TRUE(czekajNa([&] { return swieci("Az") && !swieci("Ac"); }, 3000)) << "signal A clears on the desk";
    const QColor zielona = kolor("Az");
    EXPECT_NE(zielona, ciemna);
    EXPECT_GT(zielona.green(), zielona.red()) << "the window shows it";

    // A short pull of the release button only puts the signal to stop.
    trzymaj("za", Qt::RightButton, 150);
    // (The green lamp goes out once the signal's detection lets it go.)
    EXPECT_TRUE(czekajNa([&] { return swieci("Ac") && !swieci("Az"); }, 2000));
    EXPECT_EQ(przebiegA().Zamkniety, 1);
    // Held on, it releases the route, and the lock goes after it.
    trzymaj("za", Qt::RightButton, 1000);
    EXPECT_TRUE(czekajNa([&] { return przebiegA().Zamkniety == 0; }, 1000));
    czekaj(1000);
    EXPECT_TRUE(swieci("Ac"));
    EXPECT_FALSE(swieci("Az"));
    EXPECT_EQ(kolor("Az"), ciemna);
}

// Automatic setting on, as after start-up: the start button held with Shift
// and the end button pressed beside it; the automation throws the points and
// sets the route.
TEST_F(PrzebiegMyszaTest, RouteASetByItsStartAndEndButtonsWithAutomaticSettingOn) {
    ASSERT_NE(pulpit_, nullptr);
    ASSERT_EQ(st().USRK.TrybPN, 1);
    const QPoint a = srodek("A");
    QTest::mousePress(okno_->windowHandle(), Qt::LeftButton, {}, a);
    QTest::mouseRelease(okno_->windowHandle(), Qt::LeftButton, Qt::ShiftModifier, a);
    EXPECT_TRUE(st().Pulpit.Wcisniety(Przycisk("A"))) << "held with Shift";
    trzymaj("3_p", Qt::LeftButton, 500);
    EXPECT_FALSE(st().Pulpit.Wcisniety(Przycisk("A"))) << "the next click lets it go";
    EXPECT_TRUE(czekajNa([&] { return przebiegA().Zamkniety == 1; }, 30000));
    EXPECT_TRUE(wMinusie(Jednostki[jz::j1_2]));
    EXPECT_TRUE(wMinusie(Jednostki[jz::j6_7]));
    EXPECT_TRUE(czekajNa([&] { return swieci("Az") && !swieci("Ac"); }, 3000));
}

}  // namespace
