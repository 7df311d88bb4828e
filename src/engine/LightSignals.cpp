// Colour-light signals.
#include "engine/Srk.h"

namespace nemb {

void TSRK::InicjujSygnalL(int) {}

// The lamp pass comes with the signals' behaviour.
void TSRK::KrokSygnalySwietlne(int) {}

}  // namespace nemb
