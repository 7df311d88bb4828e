#pragma once
// The telephone's part of the main window's state sections: the lines with
// their queues, the read-back list, the phoned faults, the fields' flags,
// the trips asked for, the tone of two lines, the fields and the log.
#include "comms/HostTelefonu.h"
#include "shell/StateFileSections.h"

namespace nemb {

// All but the log: the writer takes it from the telephone, as a week's log
// is megabytes to copy on every autosave.
void TelefonDoSekcji(const HostTelefonu& t, TSekcjeOkna& s);
// Takes a section read whole; the window is told once at the end.
void TelefonZSekcji(HostTelefonu& t, const TSekcjeOkna& s);

}  // namespace nemb
