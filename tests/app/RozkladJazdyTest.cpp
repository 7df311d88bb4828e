// "Rozkład jazdy" over a started station: the register fills at the first
// ticks and the train list shows it through its filters; the register
// travels with the state file; a renamed train reaches the register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "OknoFixture.h"
#include "app/TimetablePage.h"

namespace nemb::test {
namespace {

// Follows the trains' register from the station's first scan to the page that lists it. The
// constructor runs the ticks that fill the register, so each test starts with data in place. The
// tests then work from either end: they press the page's buttons and type in its filter, or change
// the register and the list's filter directly, and compare the two sides.
class RozkladJazdy : public OknoTest {
protected:
    RozkladJazdy() : OknoTest("rozklad-jazdy") {
        // The first two ticks scan the register.
        st().Krok(10);
        st().Krok(10);
    }
    TimetablePage* strona() {
        return static_cast<TimetablePage*>(okno_->zakladki()[MainWindow::RozkladJazdy]);
    }
    // Counts the model's rows with the header row among them, so an empty list gives 1, not 0.
    int wiersze() { return strona()->siatka()->model()->rowCount(); }
};

TEST_F(RozkladJazdy, TheRegisterFillsAndTheListFollowsItsFilters) {
    const TRejestrSepe& rej = st().Sepe.Rejestr;
    ASSERT_FALSE(rej.RejestrSepe.empty());
    EXPECT_EQ(rej.OdliczanieSepe, TRejestrSepe::OkresSkanu);
    // Neighbours are compared and equal values allowed: the register runs from the greatest
    // WiekRzecz down to the least.
    for (std::size_t i = 1; i < rej.RejestrSepe.size(); ++i)
        EXPECT_GE(rej.RejestrSepe[i - 1].WiekRzecz, rej.RejestrSepe[i].WiekRzecz);

    const TWykazPociagow& wykaz = st().Sepe.Wykaz;
    ASSERT_FALSE(wykaz.Wiersze.empty());
    EXPECT_EQ(wiersze(), static_cast<int>(wykaz.Wiersze.size()) + 1);
    EXPECT_GE(wykaz.BiezacyWiersz, 1);
    EXPECT_TRUE(strona()->siatka()->isVisibleTo(strona()));

    // The page is laid out as it is shown: the clicks below land on its buttons.
    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);
    QApplication::processEvents();
    auto* numer = strona()->findChild<QLineEdit*>("Edit7");
    ASSERT_NE(numer, nullptr);
    // No tick runs before the checks, so the list has to be filtered again as soon as the text
    // changes.
    numer->setText("nie ma takiego");
    EXPECT_EQ(wiersze(), 1) << "only the header row";
    EXPECT_EQ(wykaz.BiezacyWiersz, 0);
    QTest::mouseClick(strona()->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(wiersze(), static_cast<int>(wykaz.Wiersze.size()) + 1);
    // The equality above would also hold for a list left empty (1 == 0 + 1), so this is what
    // proves that the rows came back.
    EXPECT_GT(wiersze(), 1);

    QTest::mouseClick(strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);
    EXPECT_FALSE(strona()->widokWykazu());
    EXPECT_FALSE(strona()->siatka()->isVisibleTo(strona()));
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button59"), Qt::LeftButton);
    EXPECT_TRUE(strona()->siatka()->isVisibleTo(strona()));
}

// The column titles stay in sight however far the list is scrolled.
TEST_F(RozkladJazdy, TheListsHeaderStaysWhileTheRowsScroll) {
    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);
    QApplication::processEvents();
    QTableView* siatka = strona()->siatka();
    ASSERT_TRUE(siatka->isVisible());
    ASSERT_GT(wiersze(), 20);
    siatka->scrollToBottom();
    QApplication::processEvents();
    ASSERT_GT(siatka->verticalScrollBar()->value(), 0);
    // rowAt(0) is the row at the view's top edge. With row 0 hidden an unscrolled list gives 1, so
    // anything greater proves scrolling.
    EXPECT_GT(siatka->rowAt(0), 1) << "the rows scrolled";
    QHeaderView* naglowek = siatka->horizontalHeader();
    ASSERT_TRUE(naglowek->isVisibleTo(siatka));
    EXPECT_TRUE(siatka->isRowHidden(0)) << "the header row is not a row of the grid";

    const QImage obraz = siatka->grab().toImage();
    // The header's geometry is in the grid's coordinates, the same as the grabbed picture's.
    // sectionPosition() ignores sideways scrolling, so the list must stand at its left edge here;
    // 3 px keep the sample off the cell's border.
    const QPoint k = naglowek->geometry().topLeft() + QPoint(naglowek->sectionPosition(1) + 3, 3);
    EXPECT_EQ(obraz.pixelColor(k), QColor(128, 0, 128)) << "the title cell of column K";
    const QPoint numer = naglowek->geometry().topLeft() + QPoint(naglowek->sectionPosition(7) + 3, 3);
    EXPECT_EQ(obraz.pixelColor(numer), QColor(128, 0, 0)) << "the title cell of column Numer";
}

// At the smallest window the description's fields are as tall as their
// font needs (descenders too), and the pane stays within the page.
TEST_F(RozkladJazdy, TheDescriptionsFieldsAreTallEnoughForTheirTextAtTheSmallestWindow) {
    okno_->resize(okno_->minimumSizeHint());
    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);
    QApplication::processEvents();
    ASSERT_EQ(okno_->strony()->size(), MainWindow::NajmniejszeStrony);
    ASSERT_TRUE(strona()->siatka()->isVisible());
    int pola = 0;
    for (QLineEdit* e : strona()->findChildren<QLineEdit*>()) {
        if (!e->isVisible() || e->objectName() == "Edit7") continue;
        ++pola;
        EXPECT_GE(e->height(), e->sizeHint().height()) << pola;
        // The mapped point lies just below the field's last pixel row, so a field ending exactly
        // at obszar() still passes.
        EXPECT_LE(e->mapTo(strona(), QPoint(0, e->height())).y(), strona()->obszar()) << pola;
    }
    // Without this count the loop would also pass if no field were visible.
    EXPECT_EQ(pola, 11);
    for (QCheckBox* b : strona()->findChildren<QCheckBox*>())
        if (b->isVisible()) {
            EXPECT_LE(b->mapTo(strona(), QPoint(0, b->height())).y(), strona()->obszar()) << b->text().toStdString();
        }
    for (QLabel* l : strona()->findChildren<QLabel*>())
        if (l->isVisible()) {
            EXPECT_GE(l->height(), l->fontMetrics().height()) << l->text().toStdString();
        }
}

TEST_F(RozkladJazdy, TheRegisterTravelsWithTheStateFileAndABuiltInStateKeepsTheTouchedEntries) {
    TRejestrSepe& rej = st().Sepe.Rejestr;
    ASSERT_GE(rej.RejestrSepe.size(), 2u);
    rej.RejestrSepe[1].Zmieniony = 1;
    rej.OdliczanieSepe = 12345;
    st().Sepe.Wykaz.FiltrRodzaju = 5;
    st().Sepe.Wykaz.Wypelnij();  // the entries' list marks follow the filter, as after loading
    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);  // the page makes its controls when first shown
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);  // the sheet
    const auto zapisane = rej.Zapisz();
    const std::vector<std::uint8_t> obraz = st().ObrazStanu();

    // Each value checked after loading is first spoiled here, the view too; otherwise the checks
    // would pass even if loading restored nothing.
    rej.RejestrSepe.clear();
    rej.OdliczanieSepe = 1;
    st().Sepe.Wykaz.FiltrRodzaju = 1;
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button59"), Qt::LeftButton);
    st().WczytajObrazStanu(obraz, "test", true);
    strona()->pokazWidok();
    EXPECT_FALSE(strona()->widokWykazu()) << "the view chosen last comes back";
    EXPECT_TRUE(strona()->tabelka()->isVisibleTo(strona()));
    EXPECT_TRUE(strona()->findChild<QRadioButton*>("RadioButton5")->isChecked());
    EXPECT_EQ(rej.Zapisz(), zapisane);
    EXPECT_EQ(rej.OdliczanieSepe, 12345);
    EXPECT_EQ(st().Sepe.Wykaz.FiltrRodzaju, 5);

    // The same image loaded with false as the last argument: of the saved entries only number 1,
    // the one with Zmieniony set, survives and becomes entry 0. The countdown becomes 1 instead of
    // the saved 12345, and a new scan is asked for.
    st().WczytajObrazStanu(obraz, "START1", false);
    ASSERT_EQ(rej.RejestrSepe.size(), 1u);
    EXPECT_EQ(rej.RejestrSepe[0].Pozycja, WpisSepe::Wczytaj(zapisane[1]).Pozycja);
    EXPECT_EQ(rej.OdliczanieSepe, 1);
    EXPECT_TRUE(rej.PonownySkanSepe);
}

TEST_F(RozkladJazdy, ARenamedTrainIsReportedRunning) {
    TRejestrSepe& rej = st().Sepe.Rejestr;
    ASSERT_FALSE(rej.RejestrSepe.empty());
    const std::string numer = rej.Wiersz(rej.RejestrSepe[0]).Numer;
    // The last argument arrives in KursujeNowe. Setting 0 and then 1 means that at least one of
    // the two checks needs a real change, whatever the entry held before.
    st().Widok.OnUstawKursowanie(numer, -1, 0);
    EXPECT_EQ(rej.RejestrSepe[0].KursujeNowe, 0);
    EXPECT_GT(rej.RejestrSepe[0].OdliczanieZmiany, 0);
    st().Widok.OnUstawKursowanie(numer, -1, 1);
    EXPECT_EQ(rej.RejestrSepe[0].KursujeNowe, 1);
}

}  // namespace
}  // namespace nemb::test
