// Switches, derailers and drive groups.
#include "engine/Srk.h"

namespace nemb {

void TSRK::InicjujZwrotnice(int) {}
void TSRK::InicjujWykolejnice(int) {}

// The drive passes come with the drives' behaviour.
void TSRK::KrokGraniceZwrotnic(int) {}
void TSRK::KrokKontrolaZwrotnic(int) {}
void TSRK::KrokKontrolaWykolejnic(int) {}
void TSRK::KrokTimeryZwrotnic(int) {}
void TSRK::KrokTimeryWykolejnic(int) {}
void TSRK::KrokNapedyZwrotnic(int) {}
void TSRK::KrokNapedyWykolejnic(int) {}
void TSRK::KrokGrupyNapedow(int) {}

}  // namespace nemb
