// Track circuits, EON detectors and trackside sensors.
#include "engine/Srk.h"

namespace nemb {

void TSRK::AktualizujIt(int n) {
    if (n < 0 || n >= static_cast<int>(Obwody.size())) return;
    TTrackCircuit& o = Obwody[n];
    if (o.Wolny && o.LicznikOsi != 0) {
        o.Wolny = false;
        if (OnZmianaIt) OnZmianaIt(n, false);
    } else if (!o.Wolny && o.LicznikOsi == 0) {
        o.Wolny = true;
        if (OnZmianaIt) OnZmianaIt(n, true);
    }
}

// The sensing passes come with the detectors' behaviour.
void TSRK::KrokHamulce(int) {}
void TSRK::KrokRadary(int) {}
void TSRK::KrokCzujnikiZajetosci(int) {}
void TSRK::KrokMigotanieIt(int) {}
void TSRK::KrokEON(int) {}

}  // namespace nemb
