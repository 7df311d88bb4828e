/*
 * Steps the five line blocks in a fixed order and passes their indications on to the desk and the
 * interlocking. Four blocks share Kontrola, each with its own TLampyBlokady, while EAP2LKontrola1
 * does the same work with constants. Bell and converter slots are written before
 * PonowTrzymanePrzyciski is called.
 */
#include "line/HostBlokad.h"

#include "interlocking/Grupy.h"

namespace nemb {

HostBlokad::HostBlokad(TSRK& srk, TPulpit& pulpit, Zaleznosci& usrk, TBLC& blc1w, TBLC& blc1z, TBLC& blc2z,
                       TBLCOds& blc1l, TEapOds& eap2l)
    : SRK1(srk), Pulpit(pulpit), USRK(usrk), BLC1W(blc1w), BLC1Z(blc1z), BLC2Z(blc2z), BLC1L(blc1l), EAP2L(eap2l) {}

void HostBlokad::KrokBlokad(int dt) {
    BLC1W.Krok(dt);
    BLC1Z.Krok(dt);
    BLC2Z.Krok(dt);
    BLC1L.Krok(dt);
    EAP2L.Krok(dt);
}

void HostBlokad::Kontrola(const TLampyBlokady& l, const TKontrolaBlokady& k) {
    Pulpit.PokazBlokade(l.Po, l.Poz, l.Ko, l.Pwl, l.Pko, l.Dko, l.Skp, k.po, k.poz, k.ko, k.pwl, k.pko, k.dko, k.skp);
    USRK.AlarmyDzwonka[static_cast<std::size_t>(l.SlotDzwonka)] = (k.zpo || k.zpoz || k.zko) ? 1 : 0;
    USRK.FlagiPrzetw1[static_cast<std::size_t>(l.SlotPrzetw)] = k.pind ? 1 : 0;
    // A block without a counter has -1 here, as BLC1W does, and must not reach the desk's counter
    // calls.
    if (l.Licznik >= 0) {
        if (k.dko) Pulpit.LicznikStart(l.Licznik);
        else Pulpit.LicznikKrok(l.Licznik);
    }
    USRK.PonowTrzymanePrzyciski(-1);
}

void HostBlokad::EAP2LKontrola1(const TKontrolaEap& k) {
    // The ko lamp never blinks here; the cancellation (owbl) has no lamp.
    Pulpit.PokazBlokadeEap(EapPrz, EapPwl, EapOdj, -1, -1, EapKo, EapDko, EapSkp, k.przb, k.przc, k.przp, k.pwl,
                           k.odjb, k.odjc, k.odjp, k.wbl, k.poz, k.ko, false, k.dko, k.skp);
    USRK.AlarmyDzwonka[EapSlotDzwonka] = k.dzw ? 1 : 0;
    if (k.dko) Pulpit.LicznikStart(EapLicznik);
    else Pulpit.LicznikKrok(EapLicznik);
    USRK.PonowTrzymanePrzyciski(-1);
}

bool HostBlokad::TrasaUstawiona(std::string_view grupa) const {
    // The first group with this name decides; a name that is not in the table gives false, the
    // same as a route not set.
    for (const auto& g : GrupyPociagowe)
        if (g.Nazwa == grupa) return USRK.FlagaPrzebiegu(g.Start) != 0;
    return false;
}

bool HostBlokad::SzWyjazdowe() const {
    for (int n : {3, 4, 5, 6, 7, 8})
        if (SRK1.SprSz(n)) return true;
    return false;
}

}  // namespace nemb
