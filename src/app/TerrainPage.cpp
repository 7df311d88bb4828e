#include "app/TerrainPage.h"

TerrainPage::TerrainPage(const Nazwy& nazwy, const nemb::TSRK& srk, QWidget* parent)
    : TabPage(nazwy, parent),
      widok_(new nemb::WidokTerenu(srk, this)),
      krok_(new QPushButton(QStringLiteral("Krok"), this)) {
    widok_->setObjectName("PaintBox1");
    wypelnij(widok_);
    krok_->setObjectName("Button60");
    krok_->resize(46, 25);
    krok_->hide();
    dodajDoWiersza(krok_, 356, 7);
}

void TerrainPage::pokazWidok(bool debug) {
    if (krok_->isHidden() == debug) krok_->setVisible(debug);
    widok_->Odswiez();
}
