#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::OdswiezWskazania(bool zamkniecia) {}

}  // namespace nemb
