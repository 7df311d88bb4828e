#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::AkcjaWyciagniecia(std::int32_t n, std::int32_t wpis) {}
void Zaleznosci::AkcjaZwolnienia(std::int32_t n) {}

}  // namespace nemb
