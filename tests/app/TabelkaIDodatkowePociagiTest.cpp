// The timetable sheet's picture in its scroll box, the timetable commands of
// the menu and the extra trains' dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "OknoFixture.h"
#include "app/ExtraTrainDialogs.h"
#include "app/TimetablePage.h"
#include "posts/RysunekTabelki.h"

namespace nemb::test {
namespace {

// Covers the timetable sheet from its layout to its pixels, and the dialogs that add extra trains
// to the timetable. The sheet is prepared from the rows, laid out for the scroll box's width and
// painted by a widget, whose picture is compared with one drawn here from the same layout. The
// dialogs get their check as a function and report refusals through ui_, where the tests read them
// back. The last test goes the whole way from a menu command through its dialog to the appended
// rows.
class TabelkaIDodatkowePociagi : public OknoTest {
protected:
    TabelkaIDodatkowePociagi() : OknoTest("tabelka-dodatkowe") {}
    TimetablePage* strona() { return static_cast<TimetablePage*>(okno_->zakladki()[MainWindow::RozkladJazdy]); }
    // The enumerator serves as the index, so the table has to keep the order of TPociagDodatkowy.
    const TPolecenieDodatkowe& polecenie(TPociagDodatkowy r) {
        return PoleceniaDodatkowe()[static_cast<std::size_t>(r)];
    }
};

TEST_F(TabelkaIDodatkowePociagi, SheetIsDrawnAsWideAsTheScrollBoxAndTheMenuHoldsTheCommands) {
    // The page makes its controls when first shown, so Button40 can be found only after this.
    okno_->zakladki()[MainWindow::RozkladJazdy]->show();
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);
    const QPixmap obraz = strona()->obrazTabelki()->grab();
    ASSERT_FALSE(obraz.isNull());
    EXPECT_EQ(obraz.height(), st().Tabelka.Wysokosc);
    EXPECT_EQ(obraz.width(), std::max(st().Tabelka.SzerTabelki, strona()->tabelka()->viewport()->width()));
    // The header's cells on black lines: background inside a cell, black
    // between. The first cell, 59 px wide and 24 high, centres its title
    // "rodz." in both directions: its top left corner stays clear of the
    // text in any font.
    const QImage p = obraz.toImage();
    EXPECT_EQ(p.pixelColor(2, 1), QColor(255, 250, 240));
    EXPECT_EQ(p.pixelColor(59, 12), QColor(Qt::black));

    for (const char* nazwa : {"Zapiszrozkadjazdydopliku1", "Przylijlokomotyw1", "Przylijlokomotywspalinow1",
                              "Przylijdrezyn1", "Przylijpocigsieciowy1", "Uruchomienienieplanowegopocigu1"})
        EXPECT_NE(okno_->findChild<QAction*>(nazwa), nullptr) << nazwa;
}

// The sheet as it was drawn whole into one picture, before only the part
// in sight was painted.
QImage CalaTabelka(const TRysunekTabelki& r) {
    // A QImage with a zero side is null and cannot be painted on, hence at least 1 by 1.
    QImage obraz(std::max(1, r.Szerokosc), std::max(1, r.Wysokosc), QImage::Format_RGB32);
    // The grid's lines are never drawn: they are the black left between the background rectangles.
    obraz.fill(Qt::black);
    QPainter p(&obraz);
    for (const TProstokatTabelki& t : r.Tla) p.fillRect(t.X, t.Y, t.W, t.H, QColor(255, 250, 240));
    const QFont czcionka = TimetablePage::czcionkaTabelki();
    p.setFont(czcionka);
    const QFontMetrics miary(czcionka);
    for (const TNapisTabelki& n : r.Napisy) {
        // Red sits in the lowest byte, the reverse of QRgb: 0x0000FF gives (255, 0, 0).
        const auto k = static_cast<std::uint32_t>(n.Kolor);
        p.setPen(QColor(static_cast<int>(k & 0xFFu), static_cast<int>((k >> 8) & 0xFFu),
                        static_cast<int>((k >> 16) & 0xFFu)));
        // drawText() takes the baseline while n.Y is the text's top, so the ascent is added: a top
        // at 100 with an ascent of 12 puts the baseline at 112.
        p.drawText(QPoint(n.X, n.Y + miary.ascent()), QString::fromStdString(n.Tekst));
    }
    return obraz;
}

TEST_F(TabelkaIDodatkowePociagi, TheSheetPaintsInSightWhatTheWholePictureHeld) {
    // A small sheet: the station's first rows and their remarks.
    std::vector<TRJItem> wiersze;
    for (const TRJItem& w : st().PozycjeRozkladu)
        if (w.NaTabelce && wiersze.size() < 40) wiersze.push_back(w);
    const QFontMetrics miary(TimetablePage::czcionkaTabelki());
    // The function holds miary by reference, so miary has to outlive its last use in RysujTabelke
    // below. The length is passed on because a string_view need not end in a null character.
    const SzerokoscTekstu szerokosc = [&miary](std::string_view t) {
        return miary.horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    };
    const TTabelkaRozkladu tabelka = PrzygotujTabelke(wiersze, szerokosc);
    ASSERT_FALSE(tabelka.UwagiTabelki.empty()) << "the remarks under the table are drawn too";

    QScrollArea pole;
    pole.resize(420, 230);
    // The scroll area takes ownership in setWidget() and deletes the widget with itself.
    auto* obraz = new ObrazTabelki;
    pole.setWidget(obraz);
    pole.show();
    // Both layouts, the widget's and the reference picture's, get this one value. Reading the
    // width again after ustaw() could give another number, as scroll bars may have appeared by
    // then.
    const int szerokoscPola = pole.viewport()->width();
    // The widget is handed addresses, not copies. The rows and the table are declared before the
    // scroll area and so are destroyed after it.
    obraz->ustaw(&wiersze, &tabelka, szerokoscPola);
    ASSERT_TRUE(obraz->ulozona());
    const QImage cala = CalaTabelka(RysujTabelke(wiersze, tabelka, szerokoscPola, szerokosc, miary.height()));
    ASSERT_EQ(obraz->size(), cala.size());
    ASSERT_GT(cala.height(), 3 * pole.viewport()->height());

    // In sight: the top, rows cut at both edges in the middle, the remarks
    // at the bottom; and a strip left and right in the middle.
    const QSize pokaz = pole.viewport()->size();
    // The greatest vertical scroll position: a sheet 900 px high in a view of 200 px scrolls to
    // 700 at most.
    const int dol = cala.height() - pokaz.height();
    for (const QPoint gdzie : {QPoint(0, 0), QPoint(37, cala.height() / 2 + 13), QPoint(0, dol),
                               QPoint(cala.width() - pokaz.width(), dol / 3)}) {
        pole.horizontalScrollBar()->setValue(gdzie.x());
        pole.verticalScrollBar()->setValue(gdzie.y());
        // Scrolling moves the widget to negative coordinates: scrolled by (37, 500) it stands at
        // (-37, -500), so the negated position is the top left corner of the part in sight.
        const QRect widac(-obraz->pos(), pokaz);
        // The scroll bar cuts x to its range: if only 12 px are hidden sideways, 37 becomes 12.
        // The y positions lie within the range, so they are expected unchanged.
        ASSERT_EQ(widac.topLeft(), QPoint(std::min(gdzie.x(), cala.width() - pokaz.width()), gdzie.y()));
        // Only this rectangle is painted. The conversion gives both pictures the same format, so
        // that pixel() values can be compared directly.
        const QImage czesc = obraz->grab(widac).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage wzor = cala.copy(widac);
        ASSERT_EQ(czesc.size(), wzor.size());
        int rozne = 0;
        for (int y = 0; y < wzor.height(); ++y)
            for (int x = 0; x < wzor.width(); ++x) rozne += czesc.pixel(x, y) != wzor.pixel(x, y);
        EXPECT_EQ(rozne, 0) << "at " << widac.x() << "," << widac.y();
    }
}

TEST_F(TabelkaIDodatkowePociagi, ALoadedStateIsLaidOutOnTheSheetOnlyWhenItIsShown) {
    auto* start = okno_->findChild<QAction*>(QStringLiteral("Rozpocznijod1"));
    ASSERT_NE(start, nullptr);
    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);
    EXPECT_TRUE(strona()->obrazTabelki()->ulozona());

    // The page is left before loading, so that the new state arrives while the sheet is out of
    // sight.
    okno_->strony()->setCurrentIndex(MainWindow::PodgladTerenu);
    st().OdliczaniePoZapisie = 1;  // saved a moment ago: no question
    start->trigger();
    strona()->pokazWidok();  // the tick: the state chooses the page's view
    EXPECT_FALSE(strona()->obrazTabelki()->ulozona()) << "the sheet is hidden";
    EXPECT_TRUE(strona()->obrazTabelki()->rysunek().Napisy.empty()) << "nor is the old layout kept";

    okno_->strony()->setCurrentIndex(MainWindow::RozkladJazdy);
    // Pressed again because pokazWidok() may have moved the page to the view the loaded state
    // holds.
    QTest::mouseClick(strona()->findChild<QPushButton*>("Button40"), Qt::LeftButton);
    EXPECT_TRUE(strona()->obrazTabelki()->ulozona());
    EXPECT_EQ(strona()->obrazTabelki()->height(), st().Tabelka.Wysokosc);
    EXPECT_FALSE(strona()->obrazTabelki()->rysunek().Napisy.empty());
}

TEST_F(TabelkaIDodatkowePociagi, ArrivalDialogStaysOpenUntilItsContentsPass) {
    const TPolecenieDodatkowe& p = polecenie(TPociagDodatkowy::Drezyna);
    DialogPrzyjazdu d(
        p, [this](const TFormularzPrzyjazdu& f) {
            return SprawdzPrzyjazd(f, st().PozycjeRozkladu, st().ParametryPociagow, nullptr);
        },
        ui_);
    EXPECT_EQ(d.findChild<QComboBox*>("ComboBox3"), nullptr) << "a fixed category";
    EXPECT_EQ(d.findChild<QLabel*>("Label2")->text(), QStringLiteral("ZXSz nr."));
    EXPECT_TRUE(d.powrot()->isChecked());
    d.proponuj("602511", "12:00", "602512", "14:00");
    // An hour without minutes must be refused; the other fields keep good values, so the message
    // can only concern this one.
    d.godzinaPowrotu()->setText("14");
    EXPECT_FALSE(d.zatwierdz());
    ASSERT_FALSE(ui_.requests.empty());
    EXPECT_EQ(ui_.requests.back().title, "Ustalenie rozkładu jazdy");
    EXPECT_EQ(ui_.requests.back().text, "Wprowadź poprawną godzinę.");
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.powrot()->setChecked(false);
    EXPECT_TRUE(d.zatwierdz()) << "the return's time is not read without a return";
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const TFormularzPrzyjazdu f = d.formularz();
    EXPECT_EQ(f.KategoriaPrzyjazdu, "ZXSz");
    EXPECT_EQ(f.NumerPrzyjazdu, "602511");
    EXPECT_FALSE(f.Powrot);
}

TEST_F(TabelkaIDodatkowePociagi, DepartureDialogRefusesANumberInUse) {
    ASSERT_FALSE(st().PozycjeRozkladu.empty());
    // A number taken from the first row is certain to be in use, whatever timetable the station
    // loaded.
    const std::string zajety = st().PozycjeRozkladu.front().Numer;
    const TPolecenieDodatkowe& p = polecenie(TPociagDodatkowy::Nieplanowy);
    DialogOdjazdu d(
        p, [this](const TFormularzOdjazdu& f) { return SprawdzOdjazd(f, st().PozycjeRozkladu, st().ParametryPociagow); },
        ui_);
    EXPECT_EQ(d.kategoria()->text(), QStringLiteral("LMEc"));
    d.proponuj(zajety, "11:00");
    EXPECT_FALSE(d.zatwierdz());
    EXPECT_EQ(ui_.requests.back().text, "Numer " + zajety + " jest już zajęty.");
    d.proponuj(ProponowanyNumer(p.PierwszyNumer, st().PozycjeRozkladu, st().ParametryPociagow, nullptr), "11:00");
    EXPECT_TRUE(d.zatwierdz());
    EXPECT_EQ(d.formularz().Relacja, "Ślemień");
}

TEST_F(TabelkaIDodatkowePociagi, MenuCommandsAppendOneOffRowsOnlyWhenAccepted) {
    const std::size_t wiersze = st().PozycjeRozkladu.size(), parametry = st().ParametryPociagow.size();
    auto wykonaj = [this](const char* akcja, bool ok) {
        // trigger() comes back only after the modal dialog has closed, so the answer is queued
        // first and runs inside the dialog's own event loop. ok is captured by value because the
        // inner function runs later.
        QTimer::singleShot(0, [ok] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            // With ok false both conditions fail, whichever dialog is open, and the last branch
            // cancels it.
            if (auto* d = qobject_cast<DialogPrzyjazdu*>(w); d && ok) d->zatwierdz();
            else if (auto* o = qobject_cast<DialogOdjazdu*>(w); o && ok) o->zatwierdz();
            else static_cast<QDialog*>(w)->reject();
        });
        okno_->findChild<QAction*>(akcja)->trigger();
    };
    wykonaj("Przylijdrezyn1", false);
    EXPECT_EQ(st().PozycjeRozkladu.size(), wiersze) << "cancelled: nothing appended";
    wykonaj("Przylijdrezyn1", true);
    // An accepted arrival with its return appends two rows but, as the next check shows, one set
    // of parameters.
    ASSERT_EQ(st().PozycjeRozkladu.size(), wiersze + 2);
    EXPECT_EQ(st().ParametryPociagow.size(), parametry + 1);
    const TRJItem& przyjazd = st().PozycjeRozkladu[wiersze];
    EXPECT_EQ(przyjazd.KategoriaPelna, "ZXSz");
    EXPECT_EQ(przyjazd.KodSkad, "tw");
    EXPECT_TRUE(przyjazd.Jednorazowy);
    // The proposals move on to numbers still free.
    wykonaj("Przylijdrezyn1", true);
    ASSERT_EQ(st().PozycjeRozkladu.size(), wiersze + 4);
    EXPECT_NE(st().PozycjeRozkladu[wiersze + 2].Numer, przyjazd.Numer);
    wykonaj("Uruchomienienieplanowegopocigu1", true);
    // A departure has no return: four rows from the two accepted arrivals and one more make five.
    ASSERT_EQ(st().PozycjeRozkladu.size(), wiersze + 5);
    EXPECT_EQ(st().PozycjeRozkladu.back().KategoriaPelna, "LMEc");
    EXPECT_EQ(st().PozycjeRozkladu.back().Dokad, "Ślemień");
}

}  // namespace
}  // namespace nemb::test
