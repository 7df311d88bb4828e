// Semaphores.
#include "engine/Srk.h"

namespace nemb {

void TSRK::InicjujSemafor(int) {}

// The lamp and arm passes come with the semaphores' behaviour.
void TSRK::KrokSemafory1(int) {}
void TSRK::KrokSemafory2(int) {}

}  // namespace nemb
