#pragma once
#include <QScrollArea>

#include "app/TabPage.h"

// A page whose main area is one scroll box ("(rezerwa 1)" until its
// contents come).
class ScrollPage : public TabPage {
public:
    ScrollPage(const Nazwy& nazwy, const char* nazwaObszaru, QWidget* parent = nullptr)
        : TabPage(nazwy, parent), obszar_(przewijanyObszar(nazwaObszaru, this)) {
        wypelnij(obszar_);
    }
    QScrollArea* obszarPrzewijany() const { return obszar_; }

private:
    QScrollArea* obszar_;
};
