// The order blanks: filled in on screen and handed over at a standing train,
// read back into the archive; the rows of "S" fold by 104 px and stay read;
// the permission combo takes no typed text.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "OknoFixture.h"
#include "app/MiejsceNaEkranie.h"
#include "app/OknoArchiwum.h"
#include "app/OknoRozkazu.h"

namespace {

class OknoRozkazuTest : public nemb::test::OknoTest {
protected:
    OknoRozkazuTest() : OknoTest("rozkazy") {}
    OknoRozkazu* blankiet(nemb::TRodzajRozkazu r) {
        OknoRozkazu* o = okno_->blankiet(r);
        EXPECT_EQ(o->property("rodzaj").toInt(), static_cast<int>(r));
        EXPECT_EQ(o, okno_->blankiet(r)) << "made once";
        return o;
    }
    template <class T>
    T* k(OknoRozkazu* o, const char* nazwa) {
        return qobject_cast<T*>(o->kontrolka(nazwa));
    }
};

TEST_F(OknoRozkazuTest, AFilledBlankSIsHandedOverAtAStandingTrainAndArchived) {
    using nemb::TRodzajRozkazu;
    nemb::Station& s = st();
    const int n = s.SRK1.DodajPociag("12345", "SM42,4,1", "", "", 0, 50.0f, false, false, false, 0, 0, -1.0f);
    ASSERT_GE(n, 0);
    EXPECT_TRUE(okno_->findChildren<OknoRozkazu*>().isEmpty()) << "no blank is made before it is needed";
    OknoRozkazu* o = blankiet(TRodzajRozkazu::S);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->zwiniete()) << "a blank opens folded";
    const int wysokosc = o->wysokoscBlankietu();
    QTimer::singleShot(0, o, [&] {
        EXPECT_TRUE(o->isVisible());
        k<QLineEdit>(o, "Edit1")->setText("F");
        k<QCheckBox>(o, "CheckBox9")->setChecked(true);
        o->ograniczenia()->click();
        EXPECT_EQ(o->wysokoscBlankietu(), wysokosc + 104);
        k<QLineEdit>(o, "Edit5")->setText("1,5");
        k<QLineEdit>(o, "Edit7")->setText("40");
        k<QCheckBox>(o, "CheckBox6")->setChecked(true);
        o->ograniczenia()->click();
        EXPECT_EQ(o->wysokoscBlankietu(), wysokosc);
        auto* c = k<QComboBox>(o, "ComboBox1");
        EXPECT_FALSE(c->isEditable()) << "only its two items are chosen, nothing is typed";
        EXPECT_EQ(c->currentText(), QString::fromUtf8("sygn. „Nakaz jazdy”"));
        c->setCurrentIndex(nemb::TylkoTegoRozkazu);
        o->ok()->click();
    });
    int wybrany = n;
    const int numer = s.Rozkazy.Numery.NrRozkazuS;
    s.Rozkazy.RozkazPrzyPojezdzie(TRodzajRozkazu::S, wybrany);
    EXPECT_EQ(o->windowTitle(), QString::fromUtf8("Rozkaz pisemny „S” nr ") + QString::number(numer));
    ASSERT_EQ(s.Rozkazy.ArchiwumS.size(), 1u);
    const nemb::TBlankietS& b = s.Rozkazy.ArchiwumS[0].Blankiet;
    EXPECT_EQ(b.Edit1, "F");
    EXPECT_TRUE(b.CheckBox9);
    EXPECT_EQ(b.ComboBox1.ItemIndex, nemb::TylkoTegoRozkazu);
    EXPECT_EQ(b.Wiersze[0].od, "1,5");
    EXPECT_TRUE(b.Wiersze[0].czola);
    EXPECT_EQ(s.Rozkazy.Numery.NrRozkazuS, numer + 1);
    EXPECT_EQ(s.Rozkazy.BlankietS, nemb::TBlankietS{});

    // Cancelled: nothing handed over, and the next opening shows an empty blank.
    QTimer::singleShot(0, o, [&] {
        EXPECT_TRUE(k<QLineEdit>(o, "Edit1")->text().isEmpty());
        k<QLineEdit>(o, "Edit1")->setText("G");
        o->anuluj()->click();
    });
    wybrany = n;
    s.Rozkazy.RozkazPrzyPojezdzie(TRodzajRozkazu::S, wybrany);
    EXPECT_EQ(s.Rozkazy.ArchiwumS.size(), 1u);

    // The archive shows it again, read-only and unfolded, then empties on request.
    auto* a = okno_->findChild<OknoArchiwum*>();
    ASSERT_NE(a, nullptr);
    QTimer::singleShot(0, a, [&] {
        ASSERT_EQ(a->lista()->count(), 1);
        EXPECT_TRUE(a->lista()->item(0)->text().startsWith("R-305/"));
        // The first row stands chosen, so "Pokaż" works at once; the line
        // and the title are whole.
        EXPECT_EQ(a->lista()->currentRow(), 0);
        EXPECT_TRUE(a->pokazPrzycisk()->isEnabled());
        EXPECT_LE(a->lista()->fontMetrics().horizontalAdvance(a->lista()->item(0)->text()),
                  a->lista()->viewport()->width() - 8);
        EXPECT_LE(a->fontMetrics().horizontalAdvance(a->windowTitle()) + 120, a->width());
        QTimer::singleShot(0, o, [&] {
            EXPECT_EQ(o->ok()->text(), QString::fromUtf8("Zamknij"));
            EXPECT_FALSE(o->anuluj()->isVisible());
            EXPECT_FALSE(o->zwiniete()) << "filled rows are shown";
            auto* e = k<QLineEdit>(o, "Edit1");
            EXPECT_EQ(e->text(), "F");
            EXPECT_TRUE(e->isReadOnly());
            EXPECT_EQ(k<QComboBox>(o, "ComboBox1")->currentIndex(), nemb::TylkoTegoRozkazu);
            o->ok()->click();
        });
        a->pokazPrzycisk()->click();
    });
    a->otworz();
    EXPECT_EQ(o->ok()->text(), QString::fromUtf8("OK"));
    EXPECT_EQ(s.Rozkazy.BlankietS, nemb::TBlankietS{});
    ui_.answer(nemb::MessageAnswer::Ok);
    QTimer::singleShot(0, a, [&] {
        a->wyczysc()->click();
        EXPECT_EQ(a->lista()->count(), 0);
        EXPECT_FALSE(a->pokazPrzycisk()->isEnabled()) << "nothing to show";
        a->zamknij()->click();
    });
    a->otworz();
    EXPECT_EQ(s.Rozkazy.LicznikRozkazow, 0);
    EXPECT_EQ(ui_.requests.back().text, "Czy na pewno chcesz wyczyścić archiwum rozkazów pisemnych?");
}

// The restriction rows' button toggles "S" between 521 and 625 px and "N"
// between 601 and 705 px; both open folded. A screen lower than that takes
// the window's height down, never the foot's.
TEST_F(OknoRozkazuTest, TheBlanksFoldBetweenTheirTwoHeights) {
    using nemb::TRodzajRozkazu;
    struct {
        TRodzajRozkazu rodzaj;
        int zwiniete, rozwiniete;
    } const przypadki[] = {{TRodzajRozkazu::S, 521, 625}, {TRodzajRozkazu::N, 601, 705}};
    for (const auto& p : przypadki) {
        OknoRozkazu* o = blankiet(p.rodzaj);
        ASSERT_NE(o, nullptr);
        SCOPED_TRACE(static_cast<int>(p.rodzaj));
        EXPECT_TRUE(o->zwiniete());
        const int najwyzej = NajwiekszeWnetrze(o).height();
        EXPECT_EQ(o->wysokoscBlankietu(), p.zwiniete);
        EXPECT_EQ(o->height(), std::min(p.zwiniete, najwyzej));
        o->ograniczenia()->click();
        EXPECT_EQ(o->wysokoscBlankietu(), p.rozwiniete);
        EXPECT_EQ(o->height(), std::min(p.rozwiniete, najwyzej));
        EXPECT_EQ(o->ograniczenia()->text(), QString::fromUtf8("Ograniczenia <<"));
        // Everything stays inside the window, the strip at its foot.
        for (QWidget* w : o->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden()) {
                EXPECT_LE(w->geometry().bottom(), o->height() - 1) << w->objectName().toStdString();
            }
        EXPECT_EQ(o->kontrolka("Image1")->geometry().bottom(), o->height() - 1);
        o->ograniczenia()->click();
        EXPECT_EQ(o->wysokoscBlankietu(), p.zwiniete);
        EXPECT_EQ(o->kontrolka("Image1")->geometry().bottom(), o->height() - 1);
    }
}

// Enter gives the order, as "OK" does, wherever the focus stands in the
// blank except in the memo, where it starts a new line; it never unfolds
// the restriction rows.
TEST_F(OknoRozkazuTest, EnterGivesTheOrderAndUnfoldsNothing) {
    using nemb::TRodzajRozkazu;
    for (TRodzajRozkazu r : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
        OknoRozkazu* o = blankiet(r);
        ASSERT_NE(o, nullptr);
        SCOPED_TRACE(static_cast<int>(r));
        EXPECT_TRUE(o->ok()->isDefault());
        const int wysokosc = o->height();
        // Where the blank opens with the focus (the first control in the
        // tab order), then in its first edit, its first combo and check box,
        // and on the fold's button.
        const std::vector<std::function<QWidget*()>> miejsca = {
            [o] {
                QWidget* w = o;
                do w = w->nextInFocusChain();
                while (w != o && !(w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)));
                return w == o ? nullptr : w;
            },
            [o] { return static_cast<QWidget*>(o->findChildren<QLineEdit*>().value(0)); },
            [o] { return static_cast<QWidget*>(o->findChildren<QComboBox*>().value(0)); },
            [o] { return static_cast<QWidget*>(o->findChildren<QCheckBox*>().value(0)); },
            [o] { return static_cast<QWidget*>(o->ograniczenia()); },
        };
        for (std::size_t m = 0; m < miejsca.size(); ++m) {
            SCOPED_TRACE(m);
            bool wcisniety = false;
            QTimer::singleShot(0, o, [&] {
                QWidget* w = miejsca[m]();
                if (w) {
                    w->setFocus();
                    wcisniety = true;
                    QTest::keyClick(w, Qt::Key_Return);
                }
                if (o->isVisible()) o->anuluj()->click();
            });
            const bool dane = o->pokaz({});
            EXPECT_TRUE(wcisniety || (r == TRodzajRozkazu::O && (m == 2 || m == 4))) << "\"O\" has no combo nor fold";
            EXPECT_EQ(dane, wcisniety);
            EXPECT_TRUE(!o->ograniczenia() || o->zwiniete());
            EXPECT_EQ(o->height(), wysokosc);
        }
        // In the memo Enter is a new line.
        QTimer::singleShot(0, o, [&] {
            auto* memo = k<QPlainTextEdit>(o, "Memo1");
            memo->setFocus();
            QTest::keyClicks(memo, "a");
            QTest::keyClick(memo, Qt::Key_Return);
            EXPECT_TRUE(o->isVisible());
            EXPECT_EQ(memo->toPlainText(), "a\n");
            o->anuluj()->click();
        });
        EXPECT_FALSE(o->pokaz({}));
    }
}

TEST_F(OknoRozkazuTest, TheStripCarriesTheKindsColourAndTheSerial) {
    using nemb::TRodzajRozkazu;
    OknoRozkazu* o = blankiet(TRodzajRozkazu::N);
    ASSERT_NE(o, nullptr);
    QTimer::singleShot(0, o, [&] { o->anuluj()->click(); });
    nemb::TNaglowekBlankietu n;
    n.Seria = "000017";
    o->pokaz(n);
    const QImage& p = o->pasek();
    EXPECT_EQ(p.size(), QSize(o->width(), 17));
    EXPECT_EQ(p.pixelColor(100, 16), QColor(Qt::red));
    EXPECT_EQ(p.pixelColor(130, 16), QColor(Qt::white));
    bool seria = false;
    for (int x = 204; x < p.width(); ++x)
        for (int y = 0; y < 17; ++y) seria = seria || p.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(seria);
    EXPECT_EQ(blankiet(TRodzajRozkazu::O)->pasek().pixelColor(200, 16), QColor(Qt::yellow));
}

}  // namespace

namespace {

// The radio's order buttons: the first press of "Rozkaz „S”..." for the
// train in the number field announces the order to its driver.
TEST_F(OknoRozkazuTest, TheRadiosOrderButtonAnnouncesTheOrder) {
    nemb::Station& s = st();
    s.Radio.UstawNumer("34811");
    auto* b = okno_->findChild<QPushButton*>("Button34");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromUtf8("Rozkaz „S”..."));
    b->click();
    ASSERT_EQ(s.Radio.ZapowiedzianeS.size(), 1u);
    EXPECT_EQ(s.Radio.ZapowiedzianeS[0].Numer, "34811");
    EXPECT_TRUE(s.Radio.ZapowiedzianeO.empty());
}

// The captions of "S" and "N", also those of their check boxes, are whole
// and stand clear of the fields beside them.
TEST_F(OknoRozkazuTest, BlankCaptionsFitAndKeepClearOfTheirFields) {
    for (nemb::TRodzajRozkazu r : {nemb::TRodzajRozkazu::S, nemb::TRodzajRozkazu::N}) {
        OknoRozkazu* o = blankiet(r);
        ASSERT_NE(o, nullptr);
        const QList<QWidget*> pola = o->findChildren<QWidget*>();
        for (QLabel* l : o->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            const int szer = l->fontMetrics().horizontalAdvance(l->text());
            EXPECT_LE(szer, l->width()) << l->text().toStdString();
            // The text's right end keeps 3 px from any field on its line.
            const QRect tekst(l->x(), l->y(), szer + 3, l->height());
            for (QWidget* p : pola) {
                if (p == l || qobject_cast<QLabel*>(p) || p->parentWidget() != l->parentWidget() || p->isHidden())
                    continue;
                EXPECT_FALSE(tekst.intersects(p->geometry()))
                    << l->text().toStdString() << " touches " << p->objectName().toStdString();
            }
        }
        // A check box's or radio button's caption ends inside the button.
        for (QAbstractButton* b : o->findChildren<QAbstractButton*>()) {
            const bool box = qobject_cast<QCheckBox*>(b);
            if (b->text().isEmpty() || (!box && !qobject_cast<QRadioButton*>(b))) continue;
            QStyleOptionButton opcje;
            opcje.initFrom(b);
            opcje.text = b->text();
            const QRect tresc = b->style()->subElementRect(
                box ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opcje, b);
            EXPECT_LE(tresc.x() + b->fontMetrics().horizontalAdvance(b->text()), b->width()) << b->text().toStdString();
        }
    }
}

}  // namespace
