// Road signals and barriers of the level crossings.
#include "engine/Srk.h"

namespace nemb {

void TSRK::InicjujRogatke(int) {}
void TSRK::InicjujSygnalDrogowy(int) {}

// The lamp and boom passes come with the crossings' behaviour.
void TSRK::KrokSygnalyDrogowe(int) {}
void TSRK::KrokRogatki(int) {}

}  // namespace nemb
