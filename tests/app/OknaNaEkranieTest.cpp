// Every dialog of the window at the smallest screen the program runs on
// (800 × 600, the part of the screen the dialogs are given): its frame, with a common title bar,
// lies on the screen and its buttons inside it; the blanks keep their
// keyboard as in any other field, open with it where the wheel changes
// nothing, and the wheel scrolls them; a message box leaves its title room
// and breaks a long file name, and what is selected in it is its text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "OknoFixture.h"
#include "app/CrossingDialogs.h"
#include "app/DebugWindow.h"
#include "app/ExtraTrainDialogs.h"
#include "app/FaultDialog.h"
#include "app/LineDialog.h"
#include "app/MiejsceNaEkranie.h"
#include "app/OknoArchiwum.h"
#include "app/OknoRozkazu.h"
#include "app/QtUserInterface.h"
#include "app/RaspPage.h"
#include "app/SettingsDialog.h"
#include "view/qt/ZmianaNazwy.h"

namespace nemb::test {
namespace {

// A title bar and border as a window manager draws them, which the
// offscreen platform leaves out.
const QMargins Ramka(4, 30, 4, 4);
const QRect Ekran(0, 0, 800, 600);

class OknaNaEkranieTest : public OknoTest {
protected:
    OknaNaEkranieTest() : OknoTest("okna-na-ekranie") {}
    void SetUp() override {
        const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
        if (!ekran.contains(Ekran)) GTEST_SKIP() << "needs a screen of 800 x 600 at least";
        OgraniczEkran(Ekran);
    }
    void TearDown() override { OgraniczEkran({}); }
    // The window and its visible buttons lie on the screen with their frame.
    static void NaEkranie(QWidget* w, const std::string& nazwa) {
        SCOPED_TRACE(nazwa);
        ASSERT_TRUE(w->isVisible());
        const QRect ramka = w->geometry().marginsAdded(Ramka);
        EXPECT_TRUE(Ekran.contains(ramka)) << ramka.x() << "," << ramka.y() << " " << ramka.width() << "x"
                                           << ramka.height();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || qobject_cast<QAbstractButton*>(b)->text().isEmpty()) continue;
            // Inside the window, or inside a scrolled part that the user can bring into sight.
            const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
            bool przewijany = false;
            for (QWidget* p = b->parentWidget(); p && p != w; p = p->parentWidget())
                przewijany = przewijany || qobject_cast<QScrollArea*>(p);
            if (!przewijany) {
                EXPECT_TRUE(w->rect().contains(r)) << b->text().toStdString();
            }
        }
    }
};

TEST_F(OknaNaEkranieTest, EveryDialogFitsTheSmallestScreen) {
    FaultDialog* usterki = okno_->usterki();
    usterki->show();
    QApplication::processEvents();
    NaEkranie(usterki, "Usterki");
    usterki->close();

    for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
        OknoRozkazu* o = okno_->blankiet(r);
        bool byl = false;
        QTimer::singleShot(0, o, [&] {
            byl = true;
            NaEkranie(o, "blankiet " + std::to_string(static_cast<int>(r)));
            if (o->ograniczenia()) {
                o->ograniczenia()->click();
                NaEkranie(o, "blankiet rozwinięty " + std::to_string(static_cast<int>(r)));
            }
            o->anuluj()->click();
        });
        o->pokaz({});
        EXPECT_TRUE(byl);
    }

    okno_->debug()->show();
    QApplication::processEvents();
    NaEkranie(okno_->debug(), "Debugowanie");
    okno_->debug()->close();

    auto* ustawienia = okno_->findChild<SettingsDialog*>();
    ASSERT_NE(ustawienia, nullptr);
    ustawienia->pokaz();
    NaEkranie(ustawienia, "Ustawienia");
    ustawienia->close();

    auto* archiwum = okno_->findChild<OknoArchiwum*>();
    ASSERT_NE(archiwum, nullptr);
    QTimer::singleShot(0, archiwum, [&] {
        NaEkranie(archiwum, "archiwum");
        archiwum->zamknij()->click();
    });
    archiwum->otworz();

    auto* rasp = static_cast<RaspPage*>(okno_->zakladki()[MainWindow::RaspUzk]);
    rasp->PokazUwage();
    NaEkranie(rasp->uwaga(), "UWAGA");
    rasp->uwaga()->close();

    const auto sprawdz = [](QDialog& d, const std::string& nazwa) {
        d.show();
        QApplication::processEvents();
        NaEkranie(&d, nazwa);
        d.close();
    };
    Form9 przejazd(okno_.get());
    sprawdz(przejazd, "przejazd");
    LineDialog linia(okno_.get());
    sprawdz(linia, "linia");
    ZmianaNazwy nazwa(okno_.get());
    sprawdz(nazwa, "nazwa");
    for (const TPolecenieDodatkowe& p : PoleceniaDodatkowe()) {
        if (p.Rodzaj == TPociagDodatkowy::Nieplanowy) {
            DialogOdjazdu d(p, [](const TFormularzOdjazdu&) { return std::optional<std::string>(); }, ui_, okno_.get());
            sprawdz(d, p.Menu);
        } else {
            DialogPrzyjazdu d(p, [](const TFormularzPrzyjazdu&) { return std::optional<std::string>(); }, ui_,
                              okno_.get());
            sprawdz(d, p.Menu);
        }
    }

    // A message box with a long text (an error report).
    QtUserInterface pytania(okno_.get());
    GdyModalny([](QWidget* w) {
        NaEkranie(w, "komunikat");
        static_cast<QDialog*>(w)->reject();
    });
    std::string tekst;
    for (int i = 0; i < 20; ++i) tekst += "Nie można odczytać pliku stanu. ";
    pytania.ask("Błąd", tekst, MessageButtons::OkCancel, MessageIcon::Error);
}

// The form above the foot scrolls where the screen is lower than the blank,
// and the fold keeps its 104 px in the blank's own height.
TEST_F(OknaNaEkranieTest, ABlankTallerThanTheScreenScrollsAboveItsButtons) {
    OknoRozkazu* o = okno_->blankiet(TRodzajRozkazu::N);
    QTimer::singleShot(0, o, [&] {
        EXPECT_EQ(o->wysokoscBlankietu(), 601);
        EXPECT_LE(o->height(), 600 - 34);
        QScrollBar* pasek = o->przewijanie()->verticalScrollBar();
        EXPECT_GT(pasek->maximum(), 0);
        // Tab to the last field brings it into sight.
        auto* memo = qobject_cast<QPlainTextEdit*>(o->kontrolka("Memo1"));
        memo->setFocus();
        QApplication::processEvents();
        const QRect r(memo->mapTo(o->przewijanie()->viewport(), QPoint(0, 0)), memo->size());
        EXPECT_TRUE(o->przewijanie()->viewport()->rect().intersects(r));
        o->ograniczenia()->click();
        EXPECT_EQ(o->wysokoscBlankietu(), 705);
        o->anuluj()->click();
    });
    o->pokaz({});
}

// Tab leaves the free text as it leaves every field; Enter in the typed
// combo after "na" gives the order at the first press.
TEST_F(OknaNaEkranieTest, TheBlanksKeyboardMovesOnAndEnterGivesTheOrderAtOnce) {
    for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
        SCOPED_TRACE(static_cast<int>(r));
        OknoRozkazu* o = okno_->blankiet(r);
        QTimer::singleShot(0, o, [&] {
            auto* memo = qobject_cast<QPlainTextEdit*>(o->kontrolka("Memo1"));
            ASSERT_NE(memo, nullptr);
            memo->setFocus();
            QTest::keyClicks(memo, "a");
            QTest::keyClick(memo, Qt::Key_Tab);
            EXPECT_EQ(memo->toPlainText(), "a");
            EXPECT_NE(o->focusWidget(), memo);
            o->anuluj()->click();
        });
        o->pokaz({});
    }
    OknoRozkazu* n = okno_->blankiet(TRodzajRozkazu::N);
    for (const char* nazwa : {"ComboBox1", "ComboBox2"}) {
        SCOPED_TRACE(nazwa);
        QTimer::singleShot(0, n, [&] {
            auto* c = qobject_cast<QComboBox*>(n->kontrolka(nazwa));
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->isEditable());
            c->lineEdit()->setFocus();
            // A letter typed is completed to an item, and Enter then gives the order.
            QTest::keyClicks(c->lineEdit(), "s");
            QTest::keyClick(c->lineEdit(), Qt::Key_Return);
            if (n->isVisible()) {
                ADD_FAILURE() << "one Enter was not enough";
                n->anuluj()->click();
            }
        });
        EXPECT_TRUE(n->pokaz({}));
    }
}

// A short confirmation's title stands whole in its title bar.
TEST_F(OknaNaEkranieTest, AShortMessageLeavesItsTitleRoom) {
    QtUserInterface pytania(okno_.get());
    const QString tytul = QStringLiteral("Potwierdzenie poprawności telefonogramu");
    GdyModalny([&](QWidget* w) {
        QFont f = w->font();
        f.setBold(true);
        EXPECT_GE(w->width(), QFontMetrics(f).horizontalAdvance(tytul) + MiejsceNaPrzyciskiTytulu);
        static_cast<QDialog*>(w)->reject();
    });
    pytania.ask(tytul.toStdString(), "Odjazd 1234", MessageButtons::YesNo, MessageIcon::Question);
}

// One notch of the wheel over the middle of `w`, as the window system gives
// it: to the widget under the pointer, passed on to its parents.
void KrokKolka(QWidget* w, int kat) {
    const QPoint srodek = w->rect().center();
    QWidget* cel = w->childAt(srodek) ? w->childAt(srodek) : w;
    const QPointF p = cel->mapFrom(w, srodek);
    QWheelEvent e(p, cel->mapToGlobal(p), QPoint(), QPoint(0, kat), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // Straight to notify, as QTest sends its keys: sendEvent would make the
    // event one the application sent itself, which goes to no parent.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(cel, &e);
}

// The wheel over a combo of a blank that scrolls turns the form and leaves
// the combo's choice as it was, unless the combo has the keyboard.
TEST_F(OknaNaEkranieTest, TheWheelOverAComboOfAScrolledBlankScrollsTheForm) {
    for (TRodzajRozkazu r : {TRodzajRozkazu::S, TRodzajRozkazu::N}) {
        SCOPED_TRACE(static_cast<int>(r));
        OknoRozkazu* o = okno_->blankiet(r);
        bool byl = false;
        QTimer::singleShot(0, o, [&] {
            byl = true;
            o->activateWindow();
            // Unfolded, either blank is taller than the screen.
            o->ograniczenia()->click();
            QApplication::processEvents();
            QScrollBar* pasek = o->przewijanie()->verticalScrollBar();
            ASSERT_GT(pasek->maximum(), 0);
            const QList<QComboBox*> combo = o->findChildren<QComboBox*>();
            ASSERT_EQ(combo.size(), r == TRodzajRozkazu::N ? 3 : 1);
            for (QComboBox* c : combo) {
                SCOPED_TRACE(c->objectName().toStdString());
                o->kontrolka("Edit1")->setFocus();
                ASSERT_TRUE(o->kontrolka("Edit1")->hasFocus());
                const int przed = c->currentIndex();
                ASSERT_LT(przed + 1, c->count());
                // The form scrolled so that the combo is in sight near its top.
                o->przewijanie()->ensureWidgetVisible(c, 0, 0);
                pasek->setValue(std::max(0, pasek->value() - 10));
                const int poczatek = pasek->value();
                ASSERT_LT(poczatek, pasek->maximum());
                for (int i = 0; i < 10; ++i) KrokKolka(c, -120);
                EXPECT_EQ(c->currentIndex(), przed);
                EXPECT_GT(pasek->value(), poczatek);
                EXPECT_TRUE(o->kontrolka("Edit1")->hasFocus()) << "the wheel gives no focus";
                // With the keyboard the combo takes the wheel and the form stands.
                o->przewijanie()->ensureWidgetVisible(c, 0, 0);
                c->setFocus();
                const int wartosc = pasek->value();
                KrokKolka(c, -120);
                EXPECT_EQ(c->currentIndex(), przed + 1);
                EXPECT_EQ(pasek->value(), wartosc);
                c->setCurrentIndex(przed);
            }
            o->anuluj()->click();
        });
        o->pokaz({});
        EXPECT_TRUE(byl);
    }
}

// Every field's value, to see that nothing changed.
std::string Wartosci(const OknoRozkazu* o) {
    QStringList w;
    for (const QWidget* k : o->findChildren<QWidget*>()) {
        if (auto* c = qobject_cast<const QComboBox*>(k)) w << c->currentText();
        else if (auto* b = qobject_cast<const QAbstractButton*>(k); b && b->isCheckable()) w << QString::number(b->isChecked());
        else if (auto* e = qobject_cast<const QLineEdit*>(k)) w << e->text();
        else if (auto* m = qobject_cast<const QPlainTextEdit*>(k)) w << m->toPlainText();
    }
    return w.join(QLatin1Char('|')).toStdString();
}

// A blank opened at a standing train, as its popup opens it: the keyboard
// stands in a field the wheel cannot turn, which shows it has the keyboard,
// and ten notches of the wheel over any field change nothing; so again at
// the next opening.
TEST_F(OknaNaEkranieTest, RightAfterABlankOpensTheWheelOverItsFieldsChangesNothing) {
    const int pociag = st().SRK1.DodajPociag("12345", "SM42,4,1", "", "", 0, 50.0f, false, false, false, 0, 0, -1.0f);
    ASSERT_GE(pociag, 0);
    for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N, TRodzajRozkazu::S}) {
        SCOPED_TRACE(static_cast<int>(r));
        OknoRozkazu* o = okno_->blankiet(r);
        bool byl = false;
        QTimer::singleShot(0, o, [&] {
            byl = true;
            EXPECT_TRUE(QTest::qWaitFor([o] { return QApplication::activeWindow() == o; }, 2000));
            QWidget* fokus = QApplication::focusWidget();
            if (!fokus || !o->isAncestorOf(fokus)) {
                ADD_FAILURE() << "no field of the blank has the keyboard";
                o->anuluj()->click();
                return;
            }
            const std::string przed = Wartosci(o);
            for (const int kat : {-120, 120}) {
                for (QWidget* k : o->findChildren<QWidget*>()) {
                    if (!k->isVisibleTo(o) || !(qobject_cast<QComboBox*>(k) || qobject_cast<QAbstractButton*>(k) ||
                                                qobject_cast<QLineEdit*>(k) || qobject_cast<QPlainTextEdit*>(k)))
                        continue;
                    for (int i = 0; i < 10; ++i) KrokKolka(k, kat);
                }
                EXPECT_EQ(Wartosci(o), przed) << kat;
            }
            EXPECT_EQ(QApplication::focusWidget(), fokus);
            // The field is drawn otherwise once the keyboard has left it.
            const QImage z = fokus->grab().toImage();
            o->anuluj()->setFocus();
            EXPECT_TRUE(fokus->grab().toImage() != z) << fokus->objectName().toStdString();
            // A combo clicked now has the keyboard no more at the next opening.
            if (auto* c = o->findChild<QComboBox*>()) c->setFocus(Qt::MouseFocusReason);
            o->anuluj()->click();
        });
        int wybrany = pociag;
        st().Rozkazy.RozkazPrzyPojezdzie(r, wybrany);
        EXPECT_TRUE(byl);
    }
}

// An error about a file with a 250-byte name.
const std::string BladDlugiejNazwy =
    "Nie można zapisać pliku \"/home/dyzurny/" + std::string(246, 'a') + ".sav\": brak miejsca na dysku.";

// The box stays on the screen, the name breaks where it does not fit and
// the reason after it is in sight.
TEST_F(OknaNaEkranieTest, ALongFileNameInAnErrorBoxBreaksAndKeepsTheReasonInSight) {
    const std::string& tekst = BladDlugiejNazwy;
    QtUserInterface pytania(okno_.get());
    bool byl = false;
    GdyModalny([&](QWidget* w) {
        byl = true;
        NaEkranie(w, "błąd");
        auto* t = w->findChild<QTextEdit*>(QStringLiteral("TekstOkienka"));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->isVisible());
        // Nothing of the text is lost, nor anything added.
        EXPECT_EQ(t->toPlainText().toStdString(), tekst);
        // Every line fits the text's width and all of them its height, and
        // the text lies inside the box.
        int linie = 0;
        for (QTextBlock b = t->document()->begin(); b.isValid(); b = b.next())
            for (int i = 0; i < b.layout()->lineCount(); ++i, ++linie)
                EXPECT_LE(b.layout()->lineAt(i).naturalTextWidth(), t->viewport()->width()) << linie;
        EXPECT_GT(linie, 2);
        EXPECT_LE(t->document()->size().height(), t->viewport()->height());
        EXPECT_TRUE(w->rect().contains(QRect(t->mapTo(w, QPoint(0, 0)), t->size())));
        static_cast<QDialog*>(w)->reject();
    });
    pytania.ask(NazwaStacji, tekst, MessageButtons::Ok, MessageIcon::Error);
    EXPECT_TRUE(byl);
}

// A drag of the mouse over the whole text of that box selects the text as
// written, and so does the primary selection where the platform keeps one;
// Ctrl+C copies the same.
TEST_F(OknaNaEkranieTest, WhatIsSelectedInABoxIsItsTextAsWritten) {
    const QString tekst = QString::fromStdString(BladDlugiejNazwy);
    QtUserInterface pytania(okno_.get());
    bool byl = false;
    GdyModalny([&](QWidget* w) {
        byl = true;
        // The box's text as the user sees it: Qt's label, or a text field in its place.
        QWidget* t = nullptr;
        for (QWidget* k : w->findChildren<QWidget*>())
            if (k->isVisible() && (k->objectName() == QStringLiteral("qt_msgbox_label") || qobject_cast<QTextEdit*>(k)))
                t = k;
        ASSERT_NE(t, nullptr);
        auto* pole = qobject_cast<QTextEdit*>(t);
        QWidget* mysz = pole ? pole->viewport() : t;
        const QPoint koniec(mysz->width() - 1, mysz->height() - 1);
        // From the first corner (QTest takes a null point for the middle).
        QTest::mousePress(mysz, Qt::LeftButton, {}, QPoint(1, 1));
        QTest::mouseMove(mysz, koniec);
        QTest::mouseRelease(mysz, Qt::LeftButton, {}, koniec);
        const QString zaznaczone = pole ? pole->textCursor().selectedText() : static_cast<QLabel*>(t)->selectedText();
        EXPECT_EQ(zaznaczone.toStdString(), tekst.toStdString());
        QClipboard* schowek = QGuiApplication::clipboard();
        if (schowek->supportsSelection()) {
            EXPECT_EQ(schowek->text(QClipboard::Selection).toStdString(), tekst.toStdString());
        }
        QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(schowek->text().toStdString(), tekst.toStdString());
        static_cast<QDialog*>(w)->reject();
    });
    pytania.ask(NazwaStacji, tekst.toStdString(), MessageButtons::Ok, MessageIcon::Error);
    EXPECT_TRUE(byl);
}

}  // namespace
}  // namespace nemb::test
