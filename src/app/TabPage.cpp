#include "app/TabPage.h"

#include <QFont>

TabPage::TabPage(const Nazwy& nazwy, QWidget* parent)
    : QWidget(parent),
      dzien_(new QLabel(QStringLiteral("Pn"), this)),
      zegar_(new QLabel(QStringLiteral("00:00:00"), this)),
      suwak_(new QSlider(Qt::Horizontal, this)),
      predkosc_(new QLabel(QStringLiteral("1x"), this)),
      stop_(new QPushButton(QStringLiteral("Stop"), this)),
      jedenX_(new QPushButton(QStringLiteral("1x"), this)) {
    dzien_->setObjectName(nazwy.dzien);
    zegar_->setObjectName(nazwy.zegar);
    suwak_->setObjectName(nazwy.suwak);
    predkosc_->setObjectName(nazwy.predkosc);
    stop_->setObjectName(nazwy.stop);
    jedenX_->setObjectName(nazwy.jedenX);

    QFont duza = dzien_->font();
    duza.setPixelSize(18);
    duza.setBold(true);
    dzien_->setFont(duza);
    zegar_->setFont(duza);
    dzien_->resize(38, 24);
    zegar_->resize(94, 24);

    suwak_->setRange(0, 9);
    suwak_->setPageStep(1);
    suwak_->setTickPosition(QSlider::TicksBelow);
    suwak_->setTickInterval(1);
    suwak_->setValue(2);
    suwak_->resize(84, 28);
    suwak_->setFocusPolicy(Qt::NoFocus);
    predkosc_->resize(30, 16);
    stop_->resize(46, 25);
    jedenX_->resize(46, 25);
}

void TabPage::resizeEvent(QResizeEvent*) {
    const int b = obszar();
    dzien_->move(8, b + 7);
    zegar_->move(48, b + 7);
    suwak_->move(144, b + 7);
    predkosc_->move(230, b + 15);
    stop_->move(260, b + 7);
    jedenX_->move(308, b + 7);
    for (QWidget* w : wypelniajace_) w->setGeometry(0, 0, width(), b);
    for (const auto& r : wiersz_) r.w->move(r.lewo, b + r.odGory);
    if (uloz) uloz(*this);
}
