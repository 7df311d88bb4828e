/*
 * Shows the faults of four device lists and passes the user's commands to the fault control. The
 * control owns the data: `FaultList` only paints its list and writes the chosen row back into
 * `Wybrany`, and the buttons read that row at the moment of the click. Changes come back by
 * polling, as a timer compares the control's change counter with the last one seen and refreshes
 * all four lists when it differs. The dialog's size is worked out once, in the constructor, after
 * its contents are complete. Both classes hold references, so the control must outlive them.
 */
#include "app/FaultDialog.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/MiejsceNaEkranie.h"

namespace {

// A colon anywhere in the name makes the row a heading, which cannot be selected.
bool Naglowek(const std::string& n) { return n.find(':') != std::string::npos; }

const QColor AlarmNaZaznaczeniu(176, 0, 0);

}  // namespace

FaultList::FaultList(nemb::TListaUSRK& lista, QWidget* parent) : QWidget(parent), lista_(lista) {
    // Without tracking, move events come only while a button is held, which is all that dragging
    // the selection needs.
    setMouseTracking(false);
    odswiez();
}

// Painting, hit testing and the widget's height all use this one value; they must agree, or a
// click would pick a different row from the one drawn.
int FaultList::wysokoscWiersza() const { return QFontMetrics(font()).boundingRect(QStringLiteral("ABC")).height(); }

void FaultList::odswiez() {
    // At least one pixel high, even when the list is empty.
    setFixedHeight(std::max(1, wysokoscWiersza() * static_cast<int>(lista_.Nazwy.size())));
    update();
}

void FaultList::wybierz(int y) {
    const int h = wysokoscWiersza();
    if (przewijanie_) {
        // Past the visible part the list scrolls by one row.
        QScrollBar* pasek = przewijanie_->verticalScrollBar();
        // `y` counts from the top of the whole list, not of the visible part. Scrolled by 64, a
        // drag to y = 60 gives -4, so the list moves up one row.
        const int widoczne = y - pasek->value();
        if (widoczne < 0) pasek->setValue(pasek->value() - h);
        else if (widoczne > przewijanie_->viewport()->height()) pasek->setValue(pasek->value() + h);
    }
    // Division rounds toward zero, so y = -5 would otherwise land on row 0; a zero row height
    // would divide by zero.
    if (y < 0 || h <= 0) return;
    // With rows 16 high, y = 40 gives row 2. A heading or the space past the last row leaves the
    // earlier selection in place.
    const int w = y / h;
    if (w >= static_cast<int>(lista_.Nazwy.size()) || Naglowek(lista_.Nazwy[w])) return;
    lista_.Wybrany = w;
    update();
}

void FaultList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int h = wysokoscWiersza();
    for (int w = 0; w < static_cast<int>(lista_.Nazwy.size()); ++w) {
        const QRect r(0, w * h, width(), h);
        const bool wybrany = w == lista_.Wybrany;
        p.fillRect(r, palette().color(wybrany ? QPalette::Highlight : QPalette::Base));
        const QColor zwykly = palette().color(wybrany ? QPalette::HighlightedText : QPalette::Text);
        p.setPen(zwykly);
        p.drawText(QRect(2, w * h, 70, h), Qt::AlignVCenter, QString::fromStdString(lista_.Nazwy[w]));
        bool alarm = false;
        const std::string stan = nemb::StanWiersza(lista_, w, alarm);
        // A row without a state word shows its name alone.
        if (stan.empty()) continue;
        const QRect pole(72, w * h, width() - 72, h);
        if (alarm && wybrany) {
            // Red text would vanish on the selection bar: on the chosen row
            // the alarm stands white on red instead.
            p.fillRect(pole, AlarmNaZaznaczeniu);
            p.setPen(Qt::white);
        } else {
            p.setPen(alarm ? QColor(Qt::red) : zwykly);
        }
        p.drawText(pole, Qt::AlignVCenter, QString::fromStdString(stan));
    }
}

void FaultList::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) wybierz(static_cast<int>(e->position().y()));
}

void FaultList::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) wybierz(static_cast<int>(e->position().y()));
}

FaultDialog::FaultDialog(nemb::KontrolaUsterek& kontrola, QWidget* parent) : QDialog(parent), kontrola_(kontrola) {
    setWindowTitle(QStringLiteral("Usterki"));
    setModal(false);
    auto* uklad = new QVBoxLayout(this);
    // The four lists side by side; on a screen too small for them they
    // scroll, the buttons below them stay in sight.
    auto* tresc = new QWidget;
    auto* siatka = new QGridLayout(tresc);
    siatka->setContentsMargins(0, 0, 0, 0);
    przewijanie_ = new QScrollArea(this);
    przewijanie_->setFrameShape(QFrame::NoFrame);
    przewijanie_->setWidgetResizable(true);
    uklad->addWidget(przewijanie_);
    const char* tytuly[] = {"Napędy zwrotnicowe/Wk", "Obwody torowe", "Sygnalizatory przytorowe", "Inne urządzenia"};
    for (int i = 0; i < 4; ++i) {
        // The control's methods number the lists from 1, while `Listy` and `listy_` count from 0.
        const int nr = i + 1;
        auto* grupa = new QGroupBox(QString::fromUtf8(tytuly[i]), tresc);
        auto* g = new QVBoxLayout(grupa);
        auto* przewijanie = new QScrollArea(grupa);
        listy_[i] = new FaultList(kontrola_.Listy[i]);
        listy_[i]->ustawPrzewijanie(przewijanie);
        // The scroll area takes ownership of the list, which is why it was created without a
        // parent.
        przewijanie->setWidget(listy_[i]);
        przewijanie->setWidgetResizable(true);
        przewijanie->setMinimumSize(170, 200);
        g->addWidget(przewijanie);
        auto* przyciski = new QHBoxLayout;
        auto* usterka = new QPushButton(QStringLiteral("Usterka"), grupa);
        auto* napraw = new QPushButton(QStringLiteral("Napraw"), grupa);
        przyciski->addWidget(usterka);
        przyciski->addWidget(napraw);
        g->addLayout(przyciski);
        connect(usterka, &QPushButton::clicked, this, [this, nr] { kontrola_.WywolajUsterke(nr, wybrany(nr)); });
        connect(napraw, &QPushButton::clicked, this, [this, nr] {
            const int w = wybrany(nr);
            const auto& l = kontrola_.Listy[nr - 1];
            // Only a row that now holds a fault is reported. The bounds are tested first because
            // there may be no selection, and the index must fit `Usterka`, a separate container
            // from the names.
            if (w >= 0 && w < static_cast<int>(l.Usterka.size()) && l.Usterka[w]) kontrola_.ZglosUsterke(nr, w);
        });
        if (nr == 1 || nr == 2) {
            auto* wiersz = new QHBoxLayout;
            wiersz->addWidget(new QLabel(nr == 1 ? QStringLiteral("bezpiecznik nastawczy:")
                                                 : QStringLiteral("symulacja zajętosci:"),
                                         grupa));
            auto* wl = new QPushButton(nr == 1 ? QStringLiteral("Wł.") : QStringLiteral("Zaj."), grupa);
            auto* wyl = new QPushButton(nr == 1 ? QStringLiteral("Wył.") : QStringLiteral("Zwl."), grupa);
            wiersz->addWidget(wl);
            wiersz->addWidget(wyl);
            g->addLayout(wiersz);
            if (nr == 1) {
                // The flag is inverted here: "Wł." sends false and "Wył." sends true, whereas for
                // the occupancy below true means occupied.
                connect(wl, &QPushButton::clicked, this, [this] { kontrola_.UstawBezpiecznik(wybrany(1), false); });
                connect(wyl, &QPushButton::clicked, this, [this] { kontrola_.UstawBezpiecznik(wybrany(1), true); });
            } else {
                connect(wl, &QPushButton::clicked, this, [this] { kontrola_.SymulujZajetosc(wybrany(2), true); });
                connect(wyl, &QPushButton::clicked, this, [this] { kontrola_.SymulujZajetosc(wybrany(2), false); });
            }
        }
        siatka->addWidget(grupa, 0, i);
    }
    auto* dol = new QHBoxLayout;
    auto* wszystkie = new QPushButton(QStringLiteral("Napraw wszystkie"), this);
    auto* losowa = new QPushButton(QStringLiteral("Losowa usterka"), this);
    auto* zamknij = new QPushButton(QStringLiteral("Zamknij"), this);
    dol->addWidget(wszystkie);
    dol->addWidget(losowa);
    dol->addStretch();
    dol->addWidget(zamknij);
    uklad->addLayout(dol);
    connect(wszystkie, &QPushButton::clicked, this, [this] { kontrola_.NaprawWszystkie(); });
    connect(losowa, &QPushButton::clicked, this, [this] { kontrola_.LosowaUsterka(); });
    connect(zamknij, &QPushButton::clicked, this, &QDialog::close);
    // Set only now, with the four groups in place, because the next call takes the size hint of
    // the finished contents.
    przewijanie_->setWidget(tresc);
    dopasujDoEkranu(dol->sizeHint().height() + uklad->spacing());
    // No button answers Enter: a default one would take a stray press, and
    // with faults repaired at once "Napraw wszystkie" would mend them all.
    // Space presses the focused button, Escape closes the dialog.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    // The lists change from the tick as well (the technician, random faults).
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &FaultDialog::sprawdzZmiany);
    timer_->start(200);
}

// Decides which scroll bars are needed before fixing the size. With 800 x 600 free, a bar of 16
// and contents of 810 x 590, the width forces a horizontal bar; 590 + 16 = 606 no longer fits, so
// a vertical one follows and the box becomes 800 x 600. Contents that fit get their own size and
// no bars.
void FaultDialog::dopasujDoEkranu(int dol) {
    const QSize tresc = przewijanie_->widget()->sizeHint();
    const QSize naj = NajwiekszeWnetrze(this);
    const QMargins m = layout()->contentsMargins();
    const int maxW = naj.width() - m.left() - m.right();
    const int maxH = naj.height() - m.top() - m.bottom() - dol;
    const int pasek = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, przewijanie_);
    // A scroll bar in one direction takes room in the other.
    bool pionowy = tresc.height() > maxH;
    const bool poziomy = tresc.width() + (pionowy ? pasek : 0) > maxW;
    pionowy = pionowy || tresc.height() + (poziomy ? pasek : 0) > maxH;
    przewijanie_->setFixedSize(std::min(maxW, tresc.width() + (pionowy ? pasek : 0)),
                               std::min(maxH, tresc.height() + (poziomy ? pasek : 0)));
    // Must come after the scroll box is fixed, as the dialog's size hint is derived from it.
    setFixedSize(sizeHint());
}

void FaultDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centred when first opened; later where the user left it, on the screen.
    UmiescNaEkranie(this, !pokazany_);
    pokazany_ = true;
}

// Takes the list's number from 1 to 4 and returns the control's own selection, without checking
// either.
int FaultDialog::wybrany(int lista) const { return kontrola_.Listy[lista - 1].Wybrany; }

// Cheap when nothing changed, so it can run five times a second. The counter is stored before the
// refresh, and a single difference covers any number of changes since the last look.
void FaultDialog::sprawdzZmiany() {
    if (kontrola_.Zmiany == zmiany_) return;
    zmiany_ = kontrola_.Zmiany;
    for (FaultList* l : listy_) l->odswiez();
}
