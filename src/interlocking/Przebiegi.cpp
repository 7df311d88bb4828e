#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::SprawdzPrzebiegi() {}
void Zaleznosci::UstawFlagePoZwloce(TFlaga flaga) {}
void Zaleznosci::KasujFlagePoZwloce(TFlaga flaga, std::int32_t czas, bool losowo) {}

}  // namespace nemb
