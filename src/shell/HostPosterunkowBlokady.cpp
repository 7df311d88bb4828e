// The neighbouring stations work their ends (end 2) of the line blocks. A
// faulty block is never operated: the post phones the fault once instead.
#include "comms/HostTelefonu.h"
#include "comms/UslugiTelefonu.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "posts/PostR.h"
#include "shell/HostPosterunkow.h"

namespace nemb {

void HostPosterunkow::awariaBlokady(Post p, int n, bool warunek) {
    if (!telefon_.DodajZgloszonaAwarieBlokady(n)) return;
    // Under telephone announcing the block is not used.
    const TPostR& pr = post(p);
    if (pr.CzyZapowiadanieTel(pr.NazwaToru(n))) return;
    if (!warunek) return;
    mow(p, "awrbl", {});
}

void HostPosterunkow::BLPo(Post p, int n) {
    if (p == TZ && n == 2) {
        if (blc1z_.Uszkodzona()) return awariaBlokady(p, n);
        blc1z_.BlokujPo2();
        telefon_.UsunZgloszonaAwarieBlokady(n);
    } else if (p == Wi && n == 3) {
        blc1l_.BlokujPo2();
    }
}

void HostPosterunkow::BLKo(Post p, int n) {
    if (p == TZ && n == 1) {
        if (blc2z_.Uszkodzona()) return awariaBlokady(p, n);
        // A released end block holds the speed at 1x at most, for the signaller to see it.
        if (blc2z_.BlokujKo2()) uslugi_.OgraniczPredkosc();
        telefon_.UsunZgloszonaAwarieBlokady(n);
        uslugi_.Loguj("TZ", "Zwolnienie blokady tor nr 2");
    } else if (p == Wi && n == 3) {
        if (blc1l_.Uszkodzona()) return awariaBlokady(p, n);
        // Released only when the relays let it: nothing to report otherwise.
        if (!blc1l_.BlokujKo2()) return;
        telefon_.UsunZgloszonaAwarieBlokady(n);
        uslugi_.Loguj("Wi", "Zwolnienie blokady tor nr 1");
    } else if (p == Wi && n == 4) {
        if (eap2l_.Uszkodzona()) return awariaBlokady(p, n);
        if (eap2l_.BlokujKo2()) uslugi_.OgraniczPredkosc();
        telefon_.UsunZgloszonaAwarieBlokady(n);
        uslugi_.Loguj("Wi", "Zwolnienie blokady tor nr 2");
    }
}

void HostPosterunkow::BLPoz(Post p, int n) {
    if (p == TW) {
        // Permission goes back only over a free end of the line.
        if (!wolneTW()) return;
        if (blc1w_.Uszkodzona()) return awariaBlokady(p, n, blc1w_.MoznaWyprawic2());
        blc1w_.NadajPoz2();
        telefon_.UsunZgloszonaAwarieBlokady(n);
    } else if (p == Wi && n == 3) {
        blc1l_.NadajPoz2();
    } else if (p == Wi && n == 4) {
        eap2l_.NadajPoz2();
    }
}

void HostPosterunkow::BLWbl(Post p, int n) {
    if (p == Wi && n == 4) eap2l_.WcisnijWbl2();
}

void HostPosterunkow::BLoWbl(Post p, int n) {
    if (p == Wi && n == 4) eap2l_.WyciagnijWbl2();
}

}  // namespace nemb
