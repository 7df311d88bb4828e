#include "app/DeskPage.h"

#include <QScrollBar>
#include <algorithm>

DeskPage::DeskPage(const Nazwy& nazwy, QWidget* parent)
    : TabPage(nazwy, parent), pulpit_(przewijanyObszar("ScrollBox3", this)) {
    wypelnij(pulpit_);
    // A resize that scrolls the desk is not the user's scrolling: the
    // position a new range leaves is taken as seen. (The scroll box takes
    // its new size only when its page is shown, so the page's own resize
    // comes too early for this.)
    QScrollBar* pasek = pulpit_->horizontalScrollBar();
    connect(pasek, &QScrollBar::rangeChanged, this,
            [this, pasek](int od, int doK) { pozycja_ = std::clamp(pasek->value(), od, doK); });
}

nemb::DeskWidget* DeskPage::pokazPulpit(nemb::TPulpit& pulpit) {
    nemb::DeskWidget* w = widokPulpitu(pulpit, pulpit_);
    if (w) pulpit_->setWidget(w);
    return w;
}

void DeskPage::pokazWidok() {
    const int pozycja = pulpit_->horizontalScrollBar()->value();
    if (pozycja != pozycja_) {
        if (!pulpit_->hasFocus()) pulpit_->setFocus();
        pozycja_ = pozycja;
    }
}
