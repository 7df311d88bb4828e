// Turntables and traversers.
#include "engine/Srk.h"

namespace nemb {

// The motion passes come with the turntables' behaviour.
void TSRK::KrokObrotnice(int) {}
void TSRK::KrokPrzesuwnice(int) {}

}  // namespace nemb
