// The fault dialog over the whole window: its lists follow the fault
// control, and its buttons act on the selected rows; the keyboard mends
// nothing by chance and stays with the dialog.
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "OknoFixture.h"
#include "app/FaultDialog.h"
#include "app/QtUserInterface.h"

namespace nemb::test {
namespace {

class FaultDialogTest : public OknoTest {
protected:
    FaultDialogTest() : OknoTest("FaultDialogTest") {}
    FaultDialog& d() { return *okno_->usterki(); }
    // The dialog shown and holding the keyboard, as the menu leaves it.
    void otworz() {
        d().show();
        d().activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &d());
    }
    // A key where the keyboard is: the active window's focused widget, or the window.
    static void klawisz(Qt::Key k) {
        QWidget* w = QApplication::activeWindow();
        if (!w) return ADD_FAILURE() << "no window has the keyboard";
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, k);
    }
    QPushButton* przycisk(int grupa, const QString& tekst) {
        int n = 0;
        for (QPushButton* b : d().findChildren<QPushButton*>())
            if (b->text() == tekst && n++ == grupa) return b;
        return nullptr;
    }
};

TEST_F(FaultDialogTest, ButtonsActOnTheSelectedRowAndTheListsFollow) {
    KontrolaUsterek& k = st().Kontrola;
    d().show();
    d().sprawdzZmiany();
    FaultList* obwody = d().lista(1);
    ASSERT_GT(obwody->height(), obwody->wysokoscWiersza() * 40);

    // A click on the third row selects it; "Usterka" then breaks that circuit.
    QTest::mouseClick(obwody, Qt::LeftButton, {}, QPoint(10, obwody->wysokoscWiersza() * 2 + 1));
    EXPECT_EQ(k.Listy[1].Wybrany, 2);
    ASSERT_NE(przycisk(1, QStringLiteral("Usterka")), nullptr);
    przycisk(1, QStringLiteral("Usterka"))->click();
    EXPECT_TRUE(k.Listy[1].Usterka[2]);
    bool alarm = false;
    EXPECT_EQ(StanWiersza(k.Listy[1], 2, alarm), "usterka");
    ASSERT_TRUE(alarm);
    // On the chosen row the alarm reads white on red, never red on the
    // selection bar.
    {
        const QImage obraz = obwody->grab().toImage();
        const int h = obwody->wysokoscWiersza();
        int czerwone = 0, biale = 0;
        for (int y = 2 * h; y < 3 * h; ++y)
            for (int x = 72; x < obraz.width(); ++x) {
                const QColor c = obraz.pixelColor(x, y);
                czerwone += c == QColor(Qt::red);
                biale += c == QColor(Qt::white);
            }
        EXPECT_EQ(czerwone, 0);
        EXPECT_GT(biale, 0);
    }

    // A heading of list 4 is never selected.
    FaultList* inne = d().lista(3);
    QTest::mouseClick(inne, Qt::LeftButton, {}, QPoint(10, inne->wysokoscWiersza() + 1));
    EXPECT_EQ(k.Listy[3].Wybrany, 0);

    // "Napraw" reports it to the technician.
    przycisk(1, QStringLiteral("Napraw"))->click();
    EXPECT_EQ(k.KolejkaMontera.size(), 1u);
    ASSERT_NE(przycisk(0, QStringLiteral("Wył.")), nullptr);
    przycisk(0, QStringLiteral("Wył."))->click();
    EXPECT_TRUE(k.Listy[0].Bezpiecznik[0]);
}

// With faults repaired at once, a stray Enter would mend every fault: no
// button of the dialog answers it.
TEST_F(FaultDialogTest, EnterOnAFreshlyOpenedDialogMendsNothing) {
    KontrolaUsterek& k = st().Kontrola;
    st().Ustawienia.W.BezzwlUsuwUst = true;
    k.WywolajUsterke(2, 0);
    k.WywolajUsterke(3, 0);
    ASSERT_TRUE(k.Listy[1].Usterka[0]);
    ASSERT_TRUE(k.Listy[2].Usterka[0]);
    otworz();
    for (QPushButton* b : d().findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
    }
    klawisz(Qt::Key_Return);
    klawisz(Qt::Key_Enter);
    EXPECT_TRUE(k.Listy[1].Usterka[0]);
    EXPECT_TRUE(k.Listy[2].Usterka[0]);
    EXPECT_TRUE(st().Komunikaty.Komunikaty.empty());
}

// The notice that a fault was reported gives the keyboard back to the
// dialog, so Escape then closes it.
TEST_F(FaultDialogTest, EscapeAfterTheReportedNoticeClosesTheDialog) {
    KontrolaUsterek& k = st().Kontrola;
    k.WywolajUsterke(2, 0);
    otworz();
    k.Listy[1].Wybrany = 0;
    przycisk(1, QStringLiteral("Napraw"))->click();
    ASSERT_EQ(st().Komunikaty.Komunikaty.size(), 1u);
    EXPECT_EQ(st().Komunikaty.Komunikaty.front().Tytul, "Usterki");
    // The notice shown as the window's notice timer shows it, and taken
    // with Enter.
    QtUserInterface pytania(okno_.get());
    bool pokazany = false;
    std::function<void(int)> potwierdz = [&](int proby) {
        if (!QApplication::activeModalWidget() && proby > 0)
            return QTimer::singleShot(10, [&, proby] { potwierdz(proby - 1); });
        ASSERT_NE(QApplication::activeModalWidget(), nullptr);
        pokazany = true;
        QWidget* m = QApplication::activeModalWidget();
        QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_Return);
    };
    QTimer::singleShot(0, [&] { potwierdz(200); });
    st().Komunikaty.Pokaz(pytania, nullptr, nullptr);
    EXPECT_TRUE(pokazany);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &d());
    klawisz(Qt::Key_Escape);
    EXPECT_FALSE(d().isVisible());
}

}  // namespace
}  // namespace nemb::test
