#pragma once
// The train radio's part of the main window's state sections: its timers,
// the call points, the radio contacts and the announced orders, and its log
// (read into the section; written into the image from the radio itself).
#include "comms/HostRadia.h"
#include "shell/StateFileSections.h"

namespace nemb {

void RadioDoSekcji(const HostRadia& r, TSekcjeOkna& s);
// Takes a section read whole; the window is told once at the end.
void RadioZSekcji(HostRadia& r, const TSekcjeOkna& s);

}  // namespace nemb
