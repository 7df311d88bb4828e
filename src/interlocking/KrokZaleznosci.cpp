#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::KrokZaleznosci(std::int32_t dt) {}
void Zaleznosci::PrzestawZwrotnicePoNazwie(const std::string& polecenie) {}
bool Zaleznosci::ZwrotnicaWPolozeniu(const std::string& polecenie) const { return false; }

}  // namespace nemb
