#pragma once
// A digest of what a terrain frame outside debug mode shows that can change
// while the program runs: the trains, points, derailers, signals' arms and
// lamps as lit at this moment, road signals, barriers, the tracks that
// turntables and traversers move and the signs the user places; of the rest
// of the layout only the tables' sizes. Two moments with the same digest
// draw the same frame at the same centre, scale and size, so a live view
// can leave its picture alone without drawing anything. It costs a pass
// over the element tables, far less than a frame. Whatever the drawing
// (the Teren*.cpp files) reads that may change must be added here too.
// Debug mode shows timers and counters that change all the time: it is
// left out, and a view in debug mode draws to learn.
#include <cstdint>

#include "engine/Srk.h"

namespace nemb {

std::uint64_t OdciskStanuTerenu(const TSRK& srk);

}  // namespace nemb
