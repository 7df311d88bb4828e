// The debug window over the whole window: "Ustaw" twice, the log filter and
// its live lines, the layout, the module pictures and their saving, the
// terrain view's click, the menu's bell switch, and the dialogs that come
// up in front of it.
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <filesystem>

#include "OknoFixture.h"
#include "app/DebugWindow.h"
#include "app/QtUserInterface.h"
#include "app/TerrainPage.h"

namespace nemb::test {
namespace {

class DebugWindowTest : public OknoTest {
protected:
    DebugWindowTest() : OknoTest("DebugWindowTest") {}
    DebugWindow& d() { return *okno_->debug(); }
    void kliknij(const QString& tekst) {
        for (QPushButton* b : d().findChildren<QPushButton*>())
            if (b->text() == tekst) return b->click();
        FAIL() << tekst.toStdString();
    }
};

TEST_F(DebugWindowTest, UstawTwiceRefusesTheTakenNumber) {
    d().pokaz();
    const int przed = st().SRK1.LiczbaPociagow();
    kliknij(QStringLiteral("Ustaw"));
    EXPECT_EQ(st().SRK1.LiczbaPociagow(), przed + 1);
    const std::size_t pytan = ui_.requests.size();
    kliknij(QStringLiteral("Ustaw"));
    EXPECT_EQ(st().SRK1.LiczbaPociagow(), przed + 1);
    ASSERT_EQ(ui_.requests.size(), pytan + 1);
    EXPECT_EQ(ui_.requests.back().text, "Nazwa 123 jest już zajęta.");
}

TEST_F(DebugWindowTest, FilterNarrowsTheLog) {
    st().Dziennik.Linie = {"a [SEPE] x", "b [TSRK] y"};
    d().pokaz();
    EXPECT_EQ(d().log()->toPlainText(), QStringLiteral("a [SEPE] x\nb [TSRK] y"));
    d().filtr()->setText(QStringLiteral("tsrk"));
    EXPECT_EQ(d().log()->toPlainText(), QStringLiteral("b [TSRK] y"));
}

TEST_F(DebugWindowTest, NewLinesAppearUnderTheFilterAndALoadedLogIsShownAnew) {
    d().pokaz();
    d().filtr()->setText(QStringLiteral("ala"));
    st().Loguj("APP", "Ala ma kota");
    st().Loguj("APP", "kot");
    const QString memo = d().log()->toPlainText();
    EXPECT_TRUE(memo.endsWith(QStringLiteral("[APP] Ala ma kota"))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("kot\n"))) << memo.toStdString();

    // A state file's log and debug mode are shown at the next tick.
    st().Dziennik.Linie = {"a [APP] ala", "b [APP] ola"};
    st().Dziennik.OdbudujLog = true;
    st().SRK1.Debugmode = true;
    st().Krok(10);
    EXPECT_EQ(d().log()->toPlainText(), QStringLiteral("a [APP] ala"));
    bool debug = false;
    for (QCheckBox* b : d().findChildren<QCheckBox*>())
        if (b->text() == QStringLiteral("TSRK debug")) debug = b->isChecked();
    EXPECT_TRUE(debug);
}

TEST_F(DebugWindowTest, TheGroupsFollowTheWindowsSize) {
    EXPECT_EQ(d().minimumSize(), QSize(548, 447));
    d().pokaz();
    EXPECT_EQ(d().size(), QSize(663, 471));
    for (const QSize r : {QSize(663, 471), QSize(800, 600)}) {
        d().resize(r);
        const int w = d().width(), h = d().height();
        EXPECT_EQ(d().logowanie()->width(), w - 216);
        EXPECT_EQ(d().log()->width(), w - 328);
        EXPECT_EQ(d().moduly()->size(), QSize(w - 16, h - 152));
        EXPECT_EQ(d().przewijanie()->size(), QSize(w - 136, h - 176));
        EXPECT_LE(d().log()->geometry().right(), d().logowanie()->width() - 1);
        EXPECT_LE(d().przewijanie()->geometry().right(), d().moduly()->width() - 1);
        EXPECT_LE(d().moduly()->geometry().bottom(), h - 1);
    }
}

// "Blokada TW" fills the left half only, "SSP" both; the picture is saved
// as a bitmap and cleared when the window closes.
TEST_F(DebugWindowTest, TheChosenModulesPictureIsDrawnSavedAndClearedOnClose) {
    d().pokaz();
    const QPalette p = d().palette();
    const QColor tlo = p.color(QPalette::Button), jasny = p.color(QPalette::Light);
    auto narysowano = [&](int x0, int x1, int y0, int y1) {
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (d().obraz().pixelColor(x, y) != tlo && d().obraz().pixelColor(x, y) != jasny) return true;
        return false;
    };
    d().modul(8)->setChecked(true);  // "Blokada TW"
    ASSERT_EQ(d().modul(8)->text(), QStringLiteral("Blokada TW"));
    st().Krok(10);
    const QImage& o = d().obraz();
    const QSize widok = d().przewijanie()->viewport()->size();
    EXPECT_EQ(o.size(), QSize(std::max(400, widok.width()), std::max(120, widok.height())));
    const int pol = o.width() / 2;
    EXPECT_EQ(o.pixelColor(0, 0), jasny) << "the part's raised frame";
    EXPECT_TRUE(narysowano(2, pol - 2, 2, o.height() - 2));
    EXPECT_FALSE(narysowano(pol, o.width(), 0, o.height())) << "the right half stays empty";

    d().modul(9)->setChecked(true);  // "SSP"
    st().Krok(10);
    EXPECT_EQ(d().obraz().pixelColor(pol, 0), jasny);
    EXPECT_TRUE(narysowano(pol + 2, o.width() - 2, 2, o.height() - 2));

    const auto plik = std::filesystem::path(::testing::TempDir()) / ("stan-" + std::to_string(getpid()) + ".bmp");
    d().plik()->setText(QString::fromStdString(plik.string()));
    d().zrzut()->click();
    const QImage zapisany(QString::fromStdString(plik.string()), "BMP");
    EXPECT_EQ(zapisany.size(), o.size());
    EXPECT_EQ(zapisany.pixelColor(pol, 0), jasny);
    std::filesystem::remove(plik);
    d().plik()->setText(QStringLiteral("/nie/ma/takiego/katalogu/stan.bmp"));
    d().zrzut()->click();
    EXPECT_EQ(ui_.requests.back().text, "Nie można utworzyć pliku /nie/ma/takiego/katalogu/stan.bmp.");

    d().close();
    EXPECT_FALSE(narysowano(0, o.width(), 0, o.height()));
    EXPECT_NE(d().obraz().pixelColor(0, 0), jasny);
    st().Krok(10);
    EXPECT_NE(d().obraz().pixelColor(0, 0), jasny) << "not drawn while closed";

    // A neighbouring station's picture is as wide as its module.
    d().pokaz();
    d().modul(0)->setChecked(true);
    st().Krok(10);
    EXPECT_EQ(d().obraz().width(), std::max(768, widok.width()));
    EXPECT_TRUE(narysowano(2, 760, 2, 250));
}

TEST_F(DebugWindowTest, APressInTheTerrainViewFillsTnAndDWhileShown) {
    auto* teren = okno_->findChild<TerrainPage*>();
    ASSERT_NE(teren, nullptr);
    teren->show();
    TAxle punkt;
    punkt.Element = 7;
    punkt.T = 0.37f;
    punkt.Rodzaj = OsNaTorze;
    TNawigacja& n = teren->widok()->nawigacja();
    st().SRK1.PolozenieNaTorze(punkt, n.cx, n.cy);
    const QPoint srodek(teren->widok()->width() / 2, teren->widok()->height() / 2);

    QTest::mouseClick(teren->widok(), Qt::LeftButton, {}, srodek);
    EXPECT_EQ(d().tor()->text(), QStringLiteral("0")) << "the window is hidden";
    d().pokaz();
    QTest::mouseClick(teren->widok(), Qt::LeftButton, {}, srodek);
    EXPECT_EQ(d().tor()->text(), QStringLiteral("7"));
    EXPECT_FALSE(d().odleglosc()->text().isEmpty());
    EXPECT_NE(d().odleglosc()->text(), QStringLiteral("0"));
}

TEST_F(DebugWindowTest, WylaczDzwonekTogglesTheBellSetting) {
    QAction* a = okno_->dzwonek();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), QString::fromUtf8("Wyłącz dzwonek"));
    EXPECT_FALSE(a->isChecked());
    a->trigger();
    EXPECT_TRUE(st().Ustawienia.W.WylDzw);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(st().UslugiUSRK.DzwonekWylaczony());
    a->trigger();
    EXPECT_FALSE(st().Ustawienia.W.WylDzw);
    EXPECT_FALSE(a->isChecked());
}

// The window stays above the main window only: the load dialog and the
// fault question opened while it shows come up in front of it with the
// keyboard, so they are neither hidden behind it nor left without keys.
TEST_F(DebugWindowTest, DialogsOpenedWhileItShowsComeUpInFrontWithTheKeyboard) {
    d().pokaz();
    QApplication::processEvents();
    ASSERT_NE(d().windowHandle(), nullptr);
    EXPECT_EQ(d().windowHandle()->transientParent(), okno_->windowHandle());
    QtUserInterface pytania(okno_.get());
    int otwarte = 0;
    const auto wPrzodzie = [&](QWidget* w) {
        ++otwarte;
        SCOPED_TRACE(w->windowTitle().toStdString());
        // A window kept above all others would cover the dialog.
        const auto naWierzchu = [](const QWidget* o) { return o->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (t == w || !t->isVisible()) continue;
            EXPECT_FALSE(naWierzchu(t) && !naWierzchu(w)) << t->windowTitle().toStdString();
        }
        // The window system hands the keyboard over a moment after the dialog shows.
        EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000));
        EXPECT_TRUE(QApplication::focusWidget() && QApplication::focusWidget()->window() == w);
        EXPECT_TRUE(d().isVisible());
        static_cast<QDialog*>(w)->reject();
    };
    // As "Wczytaj stan symulacji..." asks for its file.
    GdyModalny(wPrzodzie);
    EXPECT_FALSE(pytania.openFileName("Wczytaj stan symulacji", "Stan symulacji (*.sav)"));
    GdyModalny(wPrzodzie);
    st().Kontrola.Generujlosowusterk1Click(pytania);
    EXPECT_EQ(otwarte, 2);
}

}  // namespace
}  // namespace nemb::test
