#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::SRK1ZmianaIt(int n, bool wolny) {}

}  // namespace nemb
