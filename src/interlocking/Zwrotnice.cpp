#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::SRK1KnZw(int n, bool pl, bool mi, bool bkn) {}
void Zaleznosci::SRK1KnWk(int n, bool pl, bool mi, bool bkn) {}
void Zaleznosci::SRK1KnZwM(int n, bool pl, bool mi) {}
void Zaleznosci::SRK1KnWkM(int n, bool pl, bool mi) {}
void Zaleznosci::SRK1PrzecZw(int n) {}
void Zaleznosci::SRK1StopZw(int n) {}
void Zaleznosci::SRK1StopWk(int n) {}
void Zaleznosci::SRK1PrzejZw(int n, float v) {}
void Zaleznosci::SRK1ZmianaPN(int n, int i) {}
void Zaleznosci::SRK1KnRg(int n, bool otw, bool zamkn) {}
void Zaleznosci::PulpitUsterka() {}
void Zaleznosci::Button43Click() {}
void Zaleznosci::Button48Click() {}
void Zaleznosci::SprawdzRozprucie(int n) {}

}  // namespace nemb
