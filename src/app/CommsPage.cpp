#include "app/CommsPage.h"

#include <QImage>
#include <QPixmap>

CommsPage::CommsPage(const Nazwy& nazwy, QWidget* parent)
    : TabPage(nazwy, parent),
      telefon_(new QGroupBox(QStringLiteral("Łączność telefoniczna"), this)),
      radio_(new QGroupBox(QStringLiteral("Radiołączność pociągowa"), this)),
      klawisze_(przewijanyObszar("ScrollBox1", telefon_)) {
    telefon_->setObjectName("GroupBox1");
    radio_->setObjectName("GroupBox2");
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
    // A box of the same kind drawn alone: the radio's own may not be laid
    // out yet, and the panel must not be in the picture.
    QGroupBox wzor(radio_->title());
    wzor.setPalette(radio_->palette());
    wzor.setFont(radio_->font());
    wzor.resize(120, 120);
    return wzor.grab().toImage().pixelColor(60, 70);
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
    if (pulpitRadia_) {
        const int r2 = radio_->width() - 16;
        const int e2 = radio_->height() - 328;
        pulpitRadia_->move(r2 / 2 + 8 - pulpitRadia_->width() / 2, e2 + 29);
    }
}
