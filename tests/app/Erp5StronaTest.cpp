// The page "Urządzenia dodatkowe" in the window: the crossing panel shows
// its surround in the window's colour, and a click on its reset button
// resets the crossing at km 69.708.
#include <gtest/gtest.h>

#include <QTest>

#include "OknoFixture.h"
#include "desk/qt/DeskWidget.h"

namespace nemb {
namespace {

class Erp5Strona : public test::OknoTest {
protected:
    Erp5Strona() : OknoTest("erp5") {}
    DeskWidget* panel() {
        for (DeskWidget* w : okno_->zakladki()[MainWindow::UrzadzeniaDodatkowe]->findChildren<DeskWidget*>())
            if (&w->desk() == &st().erp5p) return w;
        return nullptr;
    }
};

TEST_F(Erp5Strona, TheResetButtonOnThePageResetsTheCrossing) {
    DeskWidget* w = panel();
    ASSERT_NE(w, nullptr);
    // The panel's corners show the page around it.
    okno_->zakladki()[MainWindow::UrzadzeniaDodatkowe]->show();
    const QImage strona = okno_->zakladki()[MainWindow::UrzadzeniaDodatkowe]->grab().toImage();
    const QImage obraz = w->grab().toImage();
    const QColor wokol = strona.pixelColor(w->pos() - QPoint(4, 4));
    for (QPoint rog : {QPoint(1, 1), QPoint(121, 1), QPoint(1, 230), QPoint(121, 230)})
        EXPECT_EQ(obraz.pixelColor(rog), wokol) << rog.x() << "," << rog.y();

    st().KM69708.UstawUsterke();
    st().KM69708.Tory[0].Strefa = true;
    for (int i = 0; i < 3; ++i) st().Krok(10);
    ASSERT_TRUE(st().Przejazdy.ERP5.Stan.Usterka);
    st().Przejazdy.ERP5.Stan.Los = 0;
    // The button's centre, found over the panel's picture.
    QPoint srodek(-1, -1);
    for (int y = 0; y < 232 && srodek.x() < 0; ++y)
        for (int x = 0; x < 123 && srodek.x() < 0; ++x)
            if (st().erp5p.NadPrzyciskiem(TPanelERP5::PrzyciskW, x, y)) srodek = {x + 2, y + 2};
    ASSERT_GE(srodek.x(), 0);
    QTest::mousePress(w, Qt::LeftButton, {}, srodek);
    QTest::mouseRelease(w, Qt::LeftButton, {}, srodek);
    EXPECT_FALSE(st().KM69708.Tory[0].Strefa);
    EXPECT_FALSE(st().KM69708.Usterka());
}

}  // namespace
}  // namespace nemb
