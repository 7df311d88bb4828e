#include "interlocking/Zaleznosci.h"

namespace nemb {

void Zaleznosci::UstawSygnaly() {}
void Zaleznosci::SRK1KnSygnSw(int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb, bool ksz, bool kw24,
                              bool kwz, bool kvm, bool kv100, bool kv60, bool kv40) {}
int Zaleznosci::KodSygnalu(int s) const { return 0; }

}  // namespace nemb
