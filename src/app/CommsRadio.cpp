/*
 * Builds the radio's text log, number field and command buttons inside a group box owned by the
 * page, and passes clicks and typing on to the radio or the written orders. The widgets exist from
 * construction but do nothing until pokaz and pokazRozkazy connect them. After that, odswiez
 * carries changes the other way, from the radio's log and number to the screen, while uloz places
 * everything from the log's width and height.
 */
#include "app/CommsRadio.h"

#include <QEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextCursor>

#include "app/DopasujNapis.h"

namespace {

// CommsPage::ulozObszar counts on these margins: the log ends at e2 + 18, and the page puts the
// desk panel at e2 + 29, 11 px lower.
constexpr int Lewo = 8;
constexpr int Gora = 18;

// The buttons' places below the log: column (0 left, 1 right) and the top
// beyond the log's height; the written orders' three buttons fill the gaps
// (MiejscaRozkazow).
struct Miejsce {
    int kolumna;
    int gora;
};
// Entry i places the button captioned from PoleceniaRadiowe[i], whose click sends command value i,
// so the three orders must agree.
constexpr std::array<Miejsce, nemb::LiczbaPolecenRadiowych> Miejsca{{
    {1, 127},  // Button27 "Wywołaj"
    {0, 151},  // Button28
    {1, 151},  // Button29
    {0, 175},  // Button30
    {1, 175},  // Button31
    {0, 199},  // Button32
    {0, 247},  // Button36
    {1, 247},  // Button37
    {0, 271},  // Button38
    {1, 271},  // Button39
    {0, 295},  // Button46
    {1, 295},  // Button47
}};
// Button33..Button35, the written orders "O", "S" and "N", in the gaps.
constexpr std::array<Miejsce, 3> MiejscaRozkazow{{{1, 199}, {0, 223}, {1, 223}}};
constexpr std::array<const char*, 3> NapisyRozkazow{"Rozkaz „O”...", "Rozkaz „S”...", "Rozkaz „N”..."};

}  // namespace

WidokRadia::WidokRadia(QGroupBox* grupa)
    : QObject(grupa), log_(new QTextEdit(grupa)), etykieta_(new QLabel(QStringLiteral("numer:"), grupa)),
      numer_(new QLineEdit(grupa)) {
    log_->setObjectName("RichEdit2");
    log_->setReadOnly(true);
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    etykieta_->setObjectName("Label20");
    numer_->setObjectName("Edit5");
    for (std::size_t i = 0; i < przyciski_.size(); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(nemb::PoleceniaRadiowe[i].Napis), grupa);
        b->setObjectName(nemb::PoleceniaRadiowe[i].Przycisk);
        przyciski_[i] = b;
    }
    for (std::size_t i = 0; i < rozkazy_.size(); ++i) {
        rozkazy_[i] = new QPushButton(QString::fromUtf8(NapisyRozkazow[i]), grupa);
        rozkazy_[i]->setObjectName(QStringLiteral("Button%1").arg(33 + static_cast<int>(i)));
    }
}

void WidokRadia::pokazRozkazy(nemb::HostRozkazow& rozkazy) {
    for (std::size_t i = 0; i < rozkazy_.size(); ++i)
        connect(rozkazy_[i], &QPushButton::clicked, this,
                [&rozkazy, i] { rozkazy.RozkazPrzezRadio(static_cast<nemb::TRodzajRozkazu>(i)); });
}

// To be called once: connections add up, so after a second call one click would send its command
// twice.
void WidokRadia::pokaz(nemb::HostRadia& radio) {
    radio_ = &radio;
    for (std::size_t i = 0; i < przyciski_.size(); ++i)
        connect(przyciski_[i], &QPushButton::clicked, this,
                [this, i] { radio_->Polecenie(static_cast<nemb::TPolecenieRadiowe>(i)); });
    connect(numer_, &QLineEdit::textEdited, this, [this](const QString& t) { radio_->UstawNumer(t.toStdString()); });
    numer_->installEventFilter(this);
    connect(log_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        QAction* wyczysc = menu.addAction(QStringLiteral("Wyczyść okno rozmowy"));
        if (menu.exec(log_->viewport()->mapToGlobal(p)) == wyczysc) radio_->Wyczyoknorozmowyradio1Click();
    });
    // The record of what was appended restarts together with the emptied box, so the two agree
    // when odswiez first fills it.
    dopisywany_ = {0, radio.Log.Wersja()};
    log_->clear();
    odswiez();
}

bool WidokRadia::eventFilter(QObject* o, QEvent* e) {
    if (radio_ && o == numer_) {
        if (e->type() == QEvent::FocusIn) radio_->FokusNumeru = true;
        if (e->type() == QEvent::FocusOut) radio_->FokusNumeru = false;
    }
    // The focus is only noted; the event still reaches the field.
    return QObject::eventFilter(o, e);
}

void WidokRadia::dopiszLog() {
    const nemb::HostRadia& r = *radio_;
    dopisywany_.dopisz(log_, r.Log, [](QTextCursor& c, const nemb::TLiniaRadia& l, std::size_t i) {
        QTextCharFormat zwykly;
        zwykly.setForeground(l.Alarm ? Qt::red : Qt::black);
        QTextCharFormat gruby = zwykly;
        gruby.setFontWeight(QFont::Bold);
        // An empty document already has one block, which the first line takes; a break there would
        // leave a blank line on top.
        if (i > 0) c.insertBlock(QTextBlockFormat(), zwykly);
        c.insertText(QString::fromStdString(l.Pogrubione), gruby);
        c.insertText(QString::fromStdString(l.Zwykle), zwykly);
    });
}

void WidokRadia::odswiez() {
    if (!radio_) return;
    dopiszLog();
    const QString t = QString::fromStdString(radio_->Edit5);
    // Setting equal text would still throw the cursor to the end while the user types. setText
    // does not emit textEdited, so nothing echoes back to the radio.
    if (numer_->text() != t) numer_->setText(t);
}

// The columns overlap by one pixel and end level with the log: for r2 = 300 lewa is 150, the left
// buttons cover 8 to 157, and the right ones start at 157, 151 wide, ending at 307.
void WidokRadia::uloz(int r2, int e2) {
    log_->setGeometry(Lewo, Gora, r2, e2);
    // Tops count from the group's top by the log's height, as the panel's does.
    const int lewa = (r2 + 1) / 2;
    etykieta_->move(Lewo, e2 + 130);
    // The field stops where the right column begins: with lewa = 150 it starts at 51 and is 106
    // wide, so Button27 follows at 157.
    numer_->setGeometry(Lewo + 43, e2 + 127, lewa - 44, 21);
    for (std::size_t i = 0; i < przyciski_.size(); ++i) {
        const Miejsce& m = Miejsca[i];
        przyciski_[i]->setGeometry(m.kolumna ? Lewo + lewa - 1 : Lewo, e2 + m.gora, m.kolumna ? r2 + 1 - lewa : lewa, 25);
        DopasujNapis(przyciski_[i]);
    }
    for (std::size_t i = 0; i < rozkazy_.size(); ++i) {
        const Miejsce& m = MiejscaRozkazow[i];
        rozkazy_[i]->setGeometry(m.kolumna ? Lewo + lewa - 1 : Lewo, e2 + m.gora, m.kolumna ? r2 + 1 - lewa : lewa, 25);
        DopasujNapis(rozkazy_[i]);
    }
}
