#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::AkcjaWcisniecia(std::int32_t n, std::int32_t wpis) {}

}  // namespace nemb
