/*
 * Puts the crossing's widget 8 pixels inside the page; null passes through.
 */
#include "app/ExtraDevicesPage.h"

nemb::DeskWidget* ExtraDevicesPage::pokazPrzejazd(nemb::TPulpit& pulpit) {
    nemb::DeskWidget* w = widokPulpitu(pulpit, this);
    if (w) w->move(8, 8);
    return w;
}
