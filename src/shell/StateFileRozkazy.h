#pragma once
// The written orders' parts of the main window's state sections: the
// numbers and serials, and the archive.
#include "comms/HostRozkazow.h"
#include "shell/StateFileSections.h"

namespace nemb {

void RozkazyDoSekcji(const HostRozkazow& h, TSekcjeOkna& s);
// Takes sections read whole.
void RozkazyZSekcji(HostRozkazow& h, const TSekcjeOkna& s);

}  // namespace nemb
