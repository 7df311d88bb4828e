// The crossing terminal RASP-UZK: its screen drawn with Qt and checked by
// the pixels that carry meaning, and its page in the window commanding
// KM72034 with the mouse and keys through the warning window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTest>

#include "OknoFixture.h"
#include "AplikacjaTestu.h"
#include "app/RaspPage.h"
#include "engine/Elements.h"
#include "line/RaspEkran.h"
#include "view/qt/PlotnoQt.h"

namespace nemb::test {
namespace {

QRgb Rgb(TKolor k) { return qRgb(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF); }

class RaspEkranTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ZapewnijAplikacje();
    }
    RaspEkranTest() {
        TPrzejazdRASP& p = s.Przejazdy[0];
        p.Nazwa = "linia 293 km 72.034";
        p.Etykieta = p.Opis = "km 72.034";
        p.DwaTory = p.SygnD34 = p.Napedy12 = true;
    }
    QImage Maluj(int w = SzerokoscEkranuRASP, int h = WysokoscEkranuRASP) {
        QImage obraz(w, h, QImage::Format_RGB32);
        PlotnoQt p(obraz);
        RysujEkranRASP(s, p, k);
        return obraz;
    }
    TStanRASP s;
    TKoloryPrzyciskuRASP k;
};

TEST_F(RaspEkranTest, TheLayoutsWidthsFollowThePicture) {
    EXPECT_EQ(PolaPrzegladuRASP(945).F, 91);
    EXPECT_EQ(PolaPrzegladuRASP(945).L, 137);
    EXPECT_EQ(StrefyRASP(945).Z, 231);
    EXPECT_EQ(StrefyRASP(945).M, 223);
}

TEST_F(RaspEkranTest, TheOverviewBlinksACategoryIFaultAndShowsCategoryIISteadily) {
    s.Wybrany = 0;
    TPrzejazdRASP& p = s.Przejazdy[0];
    p.UsterkaI = true;
    p.Ostrzeganie = true;
    // Fields j at x = L + 17 + j (F + 8), row 1 at y = 47.
    const auto pole = [](int j) { return QPoint(137 + 17 + j * 99 + 3, 50); };
    s.Odliczanie = 200;  // second half-second
    QImage o = Maluj();
    EXPECT_EQ(o.pixel(3, 3), Rgb(kolory_rasp::Tlo));
    EXPECT_EQ(o.pixel(pole(3)), Rgb(kolory_rasp::Czerwony));
    EXPECT_EQ(o.pixel(pole(1)), Rgb(kolory_rasp::Purpurowy));
    EXPECT_EQ(o.pixel(pole(0)), Rgb(kolory_rasp::Zielony));
    EXPECT_EQ(o.pixel(pole(6)), Rgb(k.Lico));
    EXPECT_EQ(o.pixel(20, 617 - 30), Rgb(kolory_rasp::Czerwony)) << "the crossing's tab";
    EXPECT_EQ(o.pixel(12, 47 + 65 + 3), Rgb(kolory_rasp::Tlo)) << "an empty slot's row";
    s.Odliczanie = 700;  // first half-second
    o = Maluj();
    EXPECT_EQ(o.pixel(pole(3)), Rgb(k.Lico));
    EXPECT_EQ(o.pixel(20, 617 - 30), Rgb(k.Lico));
    p.UsterkaI = false;
    p.UsterkaII = true;
    p.CzujnikiT1 = false;
    o = Maluj();
    EXPECT_EQ(o.pixel(pole(4)), Rgb(kolory_rasp::Czerwony));
    EXPECT_EQ(o.pixel(pole(6)), Rgb(kolory_rasp::Czerwony));
    EXPECT_EQ(o.pixel(20, 617 - 30), Rgb(kolory_rasp::Czerwony));
    // Local control blinks orange while its time runs.
    p.Lokalne = true;
    p.tLokalne = 30000;
    EXPECT_EQ(Maluj().pixel(pole(0)), Rgb(k.Lico));
    s.Odliczanie = 200;
    EXPECT_EQ(Maluj().pixel(pole(0)), Rgb(kolory_rasp::Pomaranczowy));
}

TEST_F(RaspEkranTest, TheCrossingScreenShowsZonesDrivesFaultsAndSelections) {
    TPrzejazdRASP& p = s.Przejazdy[0];
    p.Strefa1 = {false, true, false};
    p.Strefa2 = {true, false, false};  // counted from the right
    p.Rg[0] = {false, false};          // N1 moving
    p.Rg[1] = {false, true};           // N2 closed
    p.AwariaCz = true;
    p.WybWylT1 = true;
    s.Odliczanie = 200;
    const int c = 222 + 231 + 111;
    QImage o = Maluj();
    EXPECT_EQ(o.pixel(225, 323), qRgb(255, 255, 255));
    EXPECT_EQ(o.pixel(231 + 230, 323), Rgb(kolory_rasp::Czerwony));
    EXPECT_EQ(o.pixel(2 * 231 + 223 + 220, 276), Rgb(kolory_rasp::Czerwony)) << "track 2's right zone";
    EXPECT_EQ(o.pixel(230, 276), qRgb(255, 255, 255));
    // N1's housing hangs below its foot, N2's stands above it.
    EXPECT_EQ(o.pixel(c + 54 + 22, 365), Rgb(kolory_rasp::Purpurowy)) << "a moving drive blinks";
    EXPECT_EQ(o.pixel(c - 54 - 20, 260), Rgb(kolory_rasp::JasnySzary));
    EXPECT_EQ(o.pixel(150, 72), Rgb(kolory_rasp::Czerwony)) << "Awaria CZUJNIKÓW";
    EXPECT_EQ(o.pixel(30, 72), Rgb(k.Lico)) << "Awaria SYSTEMU";
    EXPECT_EQ(o.pixel(120, 310), Rgb(kolory_rasp::Niebieski)) << "T1 WYŁ. selected";
    EXPECT_EQ(o.pixel(32, 310), Rgb(kolory_rasp::Zielony)) << "T1 ZAŁ.: sensors on";
    s.Odliczanie = 700;
    o = Maluj();
    EXPECT_EQ(o.pixel(c + 54 + 22, 365), Rgb(kolory_rasp::JasnySzary));
    EXPECT_EQ(o.pixel(120, 310), Rgb(k.Lico));
    // A larger picture keeps the places but widens the zones.
    o = Maluj(1200, 700);
    EXPECT_EQ(o.pixel(1000, 700 - 12), Rgb(k.Lico)) << "the bottom strip";
    EXPECT_EQ(o.pixel(StrefyRASP(1200).Z + 230, 323), Rgb(kolory_rasp::Czerwony));
}

class RaspPageTest : public OknoTest {
protected:
    RaspPageTest() : OknoTest("rasp") {}
    RaspPage& Strona() { return *static_cast<RaspPage*>(okno_->zakladki()[MainWindow::RaspUzk]); }
    void Tik() { st().Krok(10); }
    // A key held for one tick.
    void Klawisz(Qt::Key k) {
        QTest::keyPress(okno_.get(), k);
        Tik();
        QTest::keyRelease(okno_.get(), k);
        Tik();
    }
    // Ctrl held and a right click on the command's button, a tick each.
    void Wybierz(TPolecenieRASP c) {
        const TObszarRASP& o = OpisPolecenia(c).obszar;
        QWidget* obraz = Strona().obrazWidget();
        QTest::keyPress(okno_.get(), Qt::Key_Control);
        QTest::mousePress(obraz, Qt::RightButton, Qt::ControlModifier, QPoint(o.x + 5, o.y + 5));
        Tik();
        QTest::mouseRelease(obraz, Qt::RightButton, Qt::ControlModifier, QPoint(o.x + 5, o.y + 5));
        QTest::keyRelease(okno_.get(), Qt::Key_Control);
        Tik();
    }
};

// Every line of the warning window stands whole on its picture, with room
// to spare at the right edge, and the picture whole in the window.
TEST_F(RaspPageTest, EveryWarningLineFitsItsWindow) {
    RaspUwaga& u = *Strona().uwaga();
    Strona().RysujUwage();
    const QImage& o = u.obraz();
    const QFontMetrics miary(CzcionkaQt(TCzcionka{"Arial", 10, StylPogrubiony, kolory_rasp::Czerwony}));
    for (std::size_t i = 0; i < UwagaRASP.size(); ++i) {
        const QString linia = QString::fromUtf8(UwagaRASP[i]);
        EXPECT_LE(10 + miary.horizontalAdvance(linia) + 6, o.width()) << UwagaRASP[i];
        // The rightmost red pixel of the line's band.
        int prawy = -1;
        for (int y = 10 + 20 * static_cast<int>(i); y < 30 + 20 * static_cast<int>(i); ++y)
            for (int x = 0; x < o.width(); ++x)
                if (o.pixel(x, y) == qRgb(255, 0, 0)) prawy = std::max(prawy, x);
        EXPECT_GT(prawy, 200) << UwagaRASP[i];
        EXPECT_LT(prawy, o.width() - 6) << UwagaRASP[i];
    }
    auto* obraz = u.findChild<QLabel*>("Image1");
    ASSERT_NE(obraz, nullptr);
    EXPECT_EQ(obraz->size(), o.size());
    EXPECT_EQ(u.width(), obraz->x() + obraz->width() + 8);
    for (QPushButton* b : {u.dalej(), u.anuluj()}) {
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 4, b->width());
        EXPECT_LE(b->geometry().right(), u.width() - 1);
    }
    // The buttons stand about the middle.
    EXPECT_NEAR(u.dalej()->x() + (u.anuluj()->geometry().right() - u.dalej()->x()) / 2.0, u.width() / 2.0, 1.0);
}

TEST_F(RaspPageTest, ThePageShowsTheTerminalAndCommandsKM72034) {
    okno_->strony()->setCurrentIndex(MainWindow::RaspUzk);
    Tik();
    EXPECT_EQ(Strona().obraz().pixel(3, 3), Rgb(kolory_rasp::Tlo)) << "painted once shown";
    EXPECT_TRUE(Strona().memo()->isVisibleTo(&Strona()));

    Wybierz(TPolecenieRASP::WylT1);
    Klawisz(Qt::Key_Return);
    EXPECT_FALSE(st().KM72034.Tory[0].CzujnikiWl);
    EXPECT_TRUE(Strona().memo()->toPlainText().endsWith("TOR 1: czujniki wyłączone"));

    // Switching the sensors back on asks first.
    Wybierz(TPolecenieRASP::ZalT1);
    ASSERT_TRUE(Strona().uwaga()->isVisible());
    int czerwone = 0;
    for (int y = 0; y < 81; ++y)
        for (int x = 0; x < 497; ++x) czerwone += Strona().uwaga()->obraz().pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(czerwone, 100) << "its warning text";
    // Its title keeps "UWAGA" in sight: the whole title takes well under
    // half the window's width, the rest is left to the title bar's buttons.
    const QString tytul = Strona().uwaga()->windowTitle();
    EXPECT_TRUE(tytul.contains("UWAGA"));
    EXPECT_LT(QFontMetrics(QApplication::font()).horizontalAdvance(tytul) * 2, Strona().uwaga()->width());
    Strona().uwaga()->dalej()->click();
    EXPECT_FALSE(Strona().uwaga()->isVisible());
    Tik();
    Klawisz(Qt::Key_Enter);
    EXPECT_TRUE(st().KM72034.Tory[0].CzujnikiWl);

    // On another page clicks and keys reach nothing.
    okno_->strony()->setCurrentIndex(MainWindow::PodgladTerenu);
    Wybierz(TPolecenieRASP::WylT2);
    Klawisz(Qt::Key_Return);
    EXPECT_TRUE(st().KM72034.Tory[1].CzujnikiWl);
}

// The page takes the keyboard when it comes up; a Ctrl held down before
// the window had the keyboard still counts with the click; the warning
// takes the keyboard when it opens, Escape closes it and Enter there never
// confirms.
TEST_F(RaspPageTest, ThePageAndTheWarningTakeTheKeyboard) {
    okno_->strony()->setCurrentIndex(MainWindow::RaspUzk);
    Tik();
    EXPECT_EQ(okno_->focusWidget(), Strona().obrazWidget());

    // The right click carries Ctrl, but no key press came.
    const TObszarRASP& o = OpisPolecenia(TPolecenieRASP::WylT1).obszar;
    QWidget* obraz = Strona().obrazWidget();
    QTest::mousePress(obraz, Qt::RightButton, Qt::ControlModifier, QPoint(o.x + 5, o.y + 5));
    Tik();
    QTest::mouseRelease(obraz, Qt::RightButton, Qt::ControlModifier, QPoint(o.x + 5, o.y + 5));
    Tik();
    EXPECT_TRUE(st().Rasp.Wejscie.LewyCtrl);
    QTest::mouseClick(obraz, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(st().Rasp.Wejscie.LewyCtrl) << "the mouse without Ctrl lets it go";
    Klawisz(Qt::Key_Return);
    EXPECT_FALSE(st().KM72034.Tory[0].CzujnikiWl);

    Wybierz(TPolecenieRASP::ZalT1);
    RaspUwaga* u = Strona().uwaga();
    ASSERT_TRUE(u->isVisible());
    EXPECT_EQ(u->focusWidget(), u->anuluj());
    EXPECT_TRUE(u->anuluj()->isDefault());
    QTest::keyClick(u->focusWidget(), Qt::Key_Return);
    // A button pressed by its key lets go a moment later.
    for (int i = 0; i < 100 && u->isVisible(); ++i) QTest::qWait(10);
    EXPECT_FALSE(u->isVisible());
    Tik();
    Klawisz(Qt::Key_Return);
    EXPECT_FALSE(st().KM72034.Tory[0].CzujnikiWl) << "Enter in the warning confirmed nothing";
    Wybierz(TPolecenieRASP::ZalT1);
    ASSERT_TRUE(u->isVisible());
    QTest::keyClick(u->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(u->isVisible());
}

}  // namespace
}  // namespace nemb::test
