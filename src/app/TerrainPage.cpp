#include "app/TerrainPage.h"

TerrainPage::TerrainPage(const Nazwy& nazwy, QWidget* parent)
    : TabPage(nazwy, parent), krok_(new QPushButton(QStringLiteral("Krok"), this)) {
    // The terrain view draws into this area.
    auto* teren = new QWidget(this);
    teren->setObjectName("PaintBox1");
    wypelnij(teren);
    krok_->setObjectName("Button60");
    krok_->resize(46, 25);
    krok_->hide();
    dodajDoWiersza(krok_, 356, 7);
}

void TerrainPage::pokazWidok(bool debug) {
    if (krok_->isHidden() == debug) krok_->setVisible(debug);
}
