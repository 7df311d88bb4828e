#pragma once
#include "app/TabPage.h"
#include "desk/qt/DeskWidget.h"

// "Urządzenia dodatkowe": the local panel of the level crossing.
class ExtraDevicesPage : public TabPage {
    Q_OBJECT
public:
    using TabPage::TabPage;

    // Shows the crossing's panel at the page's top left; nothing when the
    // program lacks its picture.
    nemb::DeskWidget* pokazPrzejazd(nemb::TPulpit& pulpit);
};
