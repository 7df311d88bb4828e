#pragma once
// The window's three order blanks, joined to the station's written orders.
#include <functional>

#include "app/OknoRozkazu.h"

namespace nemb {
class Station;
}

// The blank of a kind, made if it was not yet.
using Blankiety = std::function<OknoRozkazu*(nemb::TRodzajRozkazu rodzaj)>;

// Lets the station's orders show the blanks. Each blank is made as a child
// of `rodzic` when it is first needed, not when the window starts, and is
// kept for the whole run. The station must drop the link
// (`UslugiRozkazy.Blankiet`) before the blanks go.
Blankiety PodlaczBlankiety(QWidget* rodzic, nemb::Station& st);
