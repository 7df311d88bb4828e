#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::PulpitWcisn(int n) {}
void Zaleznosci::PulpitWyc(int n) {}
void Zaleznosci::PulpitZwoln(int n) {}
std::int32_t Zaleznosci::CzasTrzymaniaPrzycisku(std::int32_t n, bool wyciagniety, bool zwolnienie) const { return 1; }
bool Zaleznosci::PrzyciskWcisniety(std::int32_t n) const { return false; }
bool Zaleznosci::PrzyciskWyciagniety(std::int32_t n) const { return false; }
void Zaleznosci::PonowTrzymanePrzyciski(std::int32_t n) {}
void Zaleznosci::StarzejTrzymane(std::int32_t dt) {}
void Zaleznosci::StarzejZwolnione(std::int32_t dt) {}

}  // namespace nemb
