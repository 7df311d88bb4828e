#pragma once
// The window's three order blanks, joined to the station's written orders.
#include <array>

#include "app/OknoRozkazu.h"

namespace nemb {
class Station;
}

// Creates the blanks as children of `rodzic`, kept for the whole run, and
// lets the station's orders show them. The station must drop the link
// (`UslugiRozkazy.Blankiet`) before the blanks go.
std::array<OknoRozkazu*, 3> PodlaczBlankiety(QWidget* rodzic, nemb::Station& st);
