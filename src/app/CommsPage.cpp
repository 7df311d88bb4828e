#include "app/CommsPage.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextCursor>
#include <algorithm>

#include "app/CommsRadio.h"
#include "app/DopasujNapis.h"
#include "app/StylAplikacji.h"
#include "comms/HostTelefonu.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The phrase buttons by action, with their object names.
struct OpisPrzycisku {
    const char* nazwa;
    const char* napis;
};
constexpr OpisPrzycisku Przyciski[20] = {
    {"Button11", "Słucham"},           {"Button12", "Przyjąłem"},   {"Button13", "Żądanie poz."},
    {"Button14", "Żądanie poz. szl. ..."}, {"Button15", "Danie poz."}, {"Button16", "Stój"},
    {"Button17", "Odjazd"},            {"Button18", "Przyjazd"},    {"Button19", "Zatrzymać"},
    {"Button20", "Zatrzymany"},        {"Button21", "Wstrzymanie wypr."}, {"Button22", "Odwołaj"},
    {"Button23", "Zapowiadanie tel."}, {"Button24", "Odwołaj"},     {"Button25", "Ruch dwukierunkowy"},
    {"Button26", "Odwołaj"},           {"Button44", "Usterka SSP"}, {"Button45", "Odwołaj"},
    {"Button49", "Zamknij"},           {"Button50", "Otwórz"},
};
constexpr const char* Etykiety[4][2] = {{"Label16", "numer:"}, {"Label17", "godz.:"}, {"Label18", "powód:"}, {"Label19", "tor:"}};

// The log's left edge: right of the key panel's scroll box.
constexpr int LewoLogu = 285;
constexpr int GoraLogu = 18;

}  // namespace

CommsPage::CommsPage(const Nazwy& nazwy, QWidget* parent)
    : TabPage(nazwy, parent),
      telefon_(new QGroupBox(QStringLiteral("Łączność telefoniczna"), this)),
      radio_(new QGroupBox(QStringLiteral("Radiołączność pociągowa"), this)),
      klawisze_(przewijanyObszar("ScrollBox1", telefon_)),
      log_(new QTextEdit(telefon_)),
      widokRadia_(new WidokRadia(radio_)) {
    telefon_->setObjectName("GroupBox1");
    radio_->setObjectName("GroupBox2");
    log_->setObjectName("RichEdit1");
    log_->setReadOnly(true);
    log_->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int i = 0; i < 4; ++i) {
        etykiety_[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(Etykiety[i][1]), telefon_);
        etykiety_[static_cast<std::size_t>(i)]->setObjectName(Etykiety[i][0]);
        auto* e = new QLineEdit(telefon_);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        pola_[static_cast<std::size_t>(i)] = e;
    }
    for (int i = 0; i < 20; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(Przyciski[i].napis), telefon_);
        b->setObjectName(Przyciski[i].nazwa);
        przyciski_[static_cast<std::size_t>(i)] = b;
    }
}

nemb::DeskWidget* CommsPage::pokazKlawisze(nemb::TPulpit& pulpit) {
    nemb::DeskWidget* w = widokPulpitu(pulpit, klawisze_);
    if (w) klawisze_->setWidget(w);
    return w;
}

nemb::DeskWidget* CommsPage::pokazRadio(nemb::TPulpit& pulpit) {
    nemb::DeskWidget* w = widokPulpitu(pulpit, radio_);
    pulpitRadia_ = w;
    ulozObszar();
    return w;
}

QColor CommsPage::kolorTla() const {
    // The application's style knows it without drawing a box (which would
    // read the frame's picture through Qt's image readers).
    if (const auto* styl = dynamic_cast<const StylAplikacji*>(radio_->style())) {
        QStyleOption o;
        o.initFrom(radio_);
        o.state &= ~QStyle::State_Active;
        const QPalette::ColorGroup grupa = o.state & QStyle::State_Enabled ? QPalette::Inactive : QPalette::Disabled;
        if (const QColor kolor = styl->wnetrzeRamkiGrupy(o.palette.color(grupa, QPalette::Window)); kolor.isValid())
            return kolor;
    }
    return kolorTlaRysowany();
}

QColor CommsPage::kolorTlaRysowany() const {
    // The style draws a box of the same kind alone, over the window's
    // background, as the box paints itself: the radio's own may not be laid
    // out yet, and the panel must not be in the picture. Drawing the style
    // alone spares making and grabbing a widget.
    QStyleOptionGroupBox o;
    o.initFrom(radio_);
    o.state &= ~QStyle::State_Active;  // as a box not in a shown window
    o.palette.setCurrentColorGroup(o.state & QStyle::State_Enabled ? QPalette::Inactive : QPalette::Disabled);
    o.rect = QRect(0, 0, 120, 120);
    o.text = radio_->title();
    o.lineWidth = 1;
    o.midLineWidth = 0;
    o.textAlignment = Qt::AlignLeft;
    o.subControls = QStyle::SC_GroupBoxFrame | (o.text.isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    o.activeSubControls = QStyle::SC_None;
    o.features = QStyleOptionFrame::None;
    o.textColor = o.palette.color(QPalette::WindowText);
    QImage obraz(120, 120, QImage::Format_RGB32);
    obraz.fill(o.palette.color(QPalette::Window));
    QPainter p(&obraz);
    p.setFont(radio_->font());
    radio_->style()->drawComplexControl(QStyle::CC_GroupBox, &o, &p, nullptr);
    p.end();
    return obraz.pixelColor(60, 70);
}

void CommsPage::pokazTelefon(nemb::HostTelefonu& telefon) {
    tel_ = &telefon;
    for (int i = 0; i < 20; ++i)
        connect(przyciski_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { tel_->TelefonAkcja(i); });
    for (int i = 0; i < 4; ++i)
        connect(pola_[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            tel_->UstawPole(static_cast<nemb::HostTelefonu::Pole>(i), t.toStdString());
        });
    pola_[0]->installEventFilter(this);
    pola_[1]->installEventFilter(this);
    connect(log_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu menu;
        QAction* wyczysc = menu.addAction(QStringLiteral("Wyczyść okno rozmowy"));
        if (menu.exec(log_->viewport()->mapToGlobal(p)) == wyczysc) tel_->Wyczyoknorozmowytel1Click();
    });
    dopisywany_ = {0, telefon.Log.Wersja()};
    log_->clear();
    odswiezTelefon();
}

void CommsPage::pokazRadioTelefon(nemb::HostRadia& radio) { widokRadia_->pokaz(radio); }
void CommsPage::pokazRozkazy(nemb::HostRozkazow& rozkazy) { widokRadia_->pokazRozkazy(rozkazy); }

void CommsPage::odswiezRadio() { widokRadia_->odswiez(); }

bool CommsPage::eventFilter(QObject* o, QEvent* e) {
    if (tel_) {
        if (o == pola_[0]) {
            if (e->type() == QEvent::KeyPress) tel_->Edit1KeyDown();
            if (e->type() == QEvent::ContextMenu) tel_->Edit1ContextPopup();
            if (e->type() == QEvent::FocusIn) tel_->FokusNumeru = true;
            if (e->type() == QEvent::FocusOut) tel_->FokusNumeru = false;
        } else if (o == pola_[1]) {
            if (e->type() == QEvent::FocusIn) tel_->FokusCzasu = true;
            if (e->type() == QEvent::FocusOut) tel_->FokusCzasu = false;
        }
    }
    return TabPage::eventFilter(o, e);
}

void CommsPage::dopiszLog() {
    const nemb::HostTelefonu& t = *tel_;
    QTextCharFormat zwykly;
    zwykly.setForeground(Qt::black);
    QTextCharFormat gruby = zwykly;
    gruby.setFontWeight(QFont::Bold);
    QTextCharFormat szary = zwykly;
    szary.setForeground(QColor(128, 128, 128));
    dopisywany_.dopisz(log_, t.Log, [&](QTextCursor& c, const nemb::TLiniaRozmowy& l, std::size_t i) {
        if (!log_->document()->isEmpty() || i > 0) c.insertBlock(QTextBlockFormat(), zwykly);
        if (l.Naglowek()) {
            c.insertText(q(l.Zwykle), szary);
            return;
        }
        c.insertText(q(l.Pogrubione), gruby);
        c.insertText(q(l.Zwykle), zwykly);
    });
}

void CommsPage::odswiezTelefon() {
    if (!tel_) return;
    dopiszLog();
    for (std::size_t i = 0; i < 4; ++i) {
        const QString t = q(tel_->Pola[i]);
        if (pola_[i]->text() != t) pola_[i]->setText(t);
    }
    const QString napis = q(tel_->NapisPrzycisku11());
    if (przyciski_[0]->text() != napis) {
        przyciski_[0]->setText(napis);
        DopasujNapis(przyciski_[0]);
    }
}

void CommsPage::ulozObszar() {
    // The telephone and the radio share the page's width: the telephone
    // takes (width + 260) / 2, the radio the rest up to 6 px from the edge.
    const int g = (width() + 260) / 2;
    const int h = height() - 45;
    telefon_->setGeometry(4, 4, g, h);
    radio_->setGeometry(g + 11, 4, g - 277, h);
    // The telephone keys stand in their scroll box at the group's left; the
    // radio panel is centred under the radio's log, which ends 328 px above
    // the group's bottom.
    klawisze_->setGeometry(8, 18, 272, h - 24);
    widokRadia_->uloz(radio_->width() - 16, radio_->height() - 328);
    if (pulpitRadia_) {
        const int r2 = radio_->width() - 16;
        const int e2 = radio_->height() - 328;
        pulpitRadia_->move(r2 / 2 + 8 - pulpitRadia_->width() / 2, e2 + 29);
    }
    // The conversation log with its fields and the phrase buttons below it,
    // two columns overlapping by one pixel.
    const int r = g - 293;
    const int e = h - 328;
    log_->setGeometry(LewoLogu, GoraLogu, r, e);
    const int gora = GoraLogu + e;
    etykiety_[0]->move(LewoLogu, gora + 8);
    etykiety_[2]->move(LewoLogu, gora + 32);
    etykiety_[1]->move(LewoLogu + r - 74, gora + 8);
    etykiety_[3]->move(LewoLogu + r - 74, gora + 32);
    // The fields start 40 px in, or past their captions where the font
    // makes those wider; their right ends stay.
    const int podpisy = std::max(etykiety_[0]->sizeHint().width(), etykiety_[2]->sizeHint().width()) + 3;
    const int lewoPol = LewoLogu + std::max(40, podpisy);
    const int prawoPol = LewoLogu + 40 + r - 123;
    pola_[0]->setGeometry(lewoPol, gora + 5, prawoPol - lewoPol, 21);
    pola_[2]->setGeometry(lewoPol, gora + 29, prawoPol - lewoPol, 21);
    pola_[1]->setGeometry(LewoLogu + r - 42, gora + 5, 42, 21);
    pola_[3]->setGeometry(LewoLogu + r - 42, gora + 29, 42, 21);
    const int lewa = (r + 1) / 2;
    for (int i = 0; i < 20; ++i) {
        const int wiersz = i / 2;
        const bool prawa = i % 2 == 1;
        przyciski_[static_cast<std::size_t>(i)]->setGeometry(prawa ? LewoLogu + lewa - 1 : LewoLogu, gora + 61 + 24 * wiersz,
                                                            prawa ? r + 1 - lewa : lewa, 25);
        DopasujNapis(przyciski_[static_cast<std::size_t>(i)]);
    }
}
