#pragma once
#include <QScrollArea>

#include "app/TabPage.h"
#include "desk/qt/DeskWidget.h"

// "Pulpit nastawczy": the main desk in its scroll box. A scroll of the desk
// by the user gives the box the keyboard, so the keys scroll on; a scroll
// that a resize causes does not.
class DeskPage : public TabPage {
    Q_OBJECT
public:
    explicit DeskPage(const Nazwy& nazwy, QWidget* parent = nullptr);

    // Shows the desk; nothing when the program lacks its picture.
    nemb::DeskWidget* pokazPulpit(nemb::TPulpit& pulpit);
    // The page's part of the phase "widok".
    void pokazWidok();

private:
    QScrollArea* pulpit_;  // ScrollBox3
    // The last seen horizontal scroll position of the desk's scroll box.
    int pozycja_ = 0;
};
