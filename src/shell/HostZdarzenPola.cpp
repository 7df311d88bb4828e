#include "shell/HostZdarzenPola.h"

#include <string>

#include "common/Random.h"
#include "desk/Pulpit.h"
#include "engine/Srk.h"
#include "interlocking/Uslugi.h"
#include "interlocking/Zaleznosci.h"
#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"
#include "line/HostRASP.h"
#include "posts/PostD.h"
#include "posts/PostR.h"

namespace nemb {

void HostZdarzenPola::SRK1ZmianaEON(int n, bool pw1, bool pw2, bool w1, bool w2) {
    // At a line's far end a train enters when half 1 is taken and has come
    // in whole when half 1 frees with half 2 still taken.
    const bool wjazd = pw1 && !w1;
    const bool wjechal = !wjazd && w1 && !pw1 && !w2;
    auto koniecLinii = [&](TPostR& post, int tor, auto& blokada, const char* zrodlo, const std::string& eon) {
        post.ZmianaEON(tor, w1 && w2);
        if (wjazd) {
            blokada.ZajecieOdcinka2();
            uslugi_.Loguj(zrodlo, eon + "-ZIt2");
        } else if (wjechal) {
            blokada.ZwolnienieOdcinka2();
            uslugi_.Loguj(zrodlo, eon + "-Stw2");
        }
    };
    auto postLiniowy = [&](TPostD& post, int punkt) {
        post.PociagPrzejechal(0, punkt, 0, pw1, pw2, w1, w2, srk_.NumerPociaguEON(n));
    };
    // At Tęcza the block of the track learns of either direction; the first
    // test that holds acts.
    auto odstep = [&](auto& blokada, const std::string& eon) {
        if (pw1 && !w1) {
            blokada.ZajecieOdcinkaOdstP();
            uslugi_.Loguj("Tecza", eon + "-Zit3");
        } else if (pw2 && !w2) {
            blokada.ZajecieOdcinkaOdstN();
            uslugi_.Loguj("Tecza", eon + "-Zit4");
        } else if (w1 && !pw1 && !w2) {
            blokada.ZwolnienieOdcinkaOdstP();
            uslugi_.Loguj("Tecza", eon + "-Stw3");
        } else if (w2 && !pw2 && !w1) {
            blokada.ZwolnienieOdcinkaOdstN();
            uslugi_.Loguj("Tecza", eon + "-Stw4");
        }
    };
    switch (n) {
        case 0: koniecLinii(posty_.testowoW, 0, blokady_.blc1w, "TW", "Eon1"); break;
        case 3: koniecLinii(posty_.testowoZ, 1, blokady_.blc2z, "TZ", "Eon2"); break;
        case 4: koniecLinii(posty_.testowoZ, 2, blokady_.blc1z, "TZ", "Eon1"); break;
        case 7: koniecLinii(posty_.wilamowice, 3, blokady_.blc1l, "Wi", "Eon1"); break;
        case 8: koniecLinii(posty_.wilamowice, 4, blokady_.eap2l, "Wi", "Eon2"); break;
        case 1: postLiniowy(posty_.skptw, 0); break;
        case 2: postLiniowy(posty_.skptw, 1); break;
        case 6:
            postLiniowy(posty_.tecza, 0);
            odstep(blokady_.blc1l, "Eon1");
            break;
        case 5:
            postLiniowy(posty_.tecza, 1);
            odstep(blokady_.eap2l, "Eon2");
            break;
        default: break;
    }
    // A faulty half reads occupied from now on.
    if (uslugi_.JestUsterka(RodzajEON, n) && uslugi_.LosujZdarzenie(SzansaUsterkiEON)) {
        if (los_.next(2) == 0) srk_.UstawUsterkeEON1(n, true);
        else srk_.UstawUsterkeEON2(n, true);
        uslugi_.OdswiezUsterki();
    }
}

void HostZdarzenPola::SRK1KnRg(int n, bool otw, bool zamkn) {
    // KM72034 is the terminal's crossing 1.
    rasp_.RASPRogatki(1, n, otw, zamkn);
    for (int k = 0; k < LiczbaRogatekSKP; ++k) {
        if (srk_.RgZamknieta(PierwszaRogatkaSKP + k)) pulpit_.ZapalS(PierwszaLampaRogatek + k);
        else pulpit_.ZgasS(PierwszaLampaRogatek + k);
    }
    // The all-closed flag, held buttons re-armed and the routes evaluated again.
    usrk_.SRK1KnRg(n, otw, zamkn);
    if (uslugi_.JestUsterka(RodzajRogatki, n) && uslugi_.LosujZdarzenie(SzansaUsterkiRogatki)) {
        if (los_.next(2) == 0) srk_.UszkodzRg1(n);
        else srk_.UszkodzRg2(n);
        uslugi_.OdswiezUsterki();
    }
}

}  // namespace nemb
