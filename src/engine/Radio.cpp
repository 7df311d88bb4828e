// Radio exchanges with drivers: each call only arms a timer of the driver's
// train; the trains' second pass counts it down and fires his answer.
#include "engine/DriverOrders.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

// The manned, not derailed train a radio text names; nullptr for none.
TTrain* PociagRadia(TSRK& srk, const std::string& tekst) {
    return PociagDoPolecenia(srk, srk.ZnajdzPociagZMaszynista(tekst));
}

}  // namespace

void TSRK::WywolajMaszyniste(const std::string& tekst) {
    if (TTrain* p = PociagRadia(*this, tekst)) p->TimerZglosRadio = Timer16(4000 + los_.next(4000));
}

void TSRK::ZapowiedzRozkaz(const std::string& tekst) {
    // Counts up to -2, then waits for the train to stand and rests at -1.
    if (TTrain* p = PociagRadia(*this, tekst)) p->TimerZapowiedzi = -10000 - los_.next(5000);
}

void TSRK::JazdaNaSz(const std::string& tekst) {
    TTrain* p = PociagRadia(*this, tekst);
    if (!p) return;
    p->TimerPotwRadio = Timer16(4000 + los_.next(2000));
    // The leave follows the acknowledgement; the timer stops at 1.
    p->TimerSz = Timer16(p->TimerPotwRadio + 2000 + los_.next(1000));
}

void TSRK::PotwierdzRadio(const std::string& tekst) {
    if (TTrain* p = PociagRadia(*this, tekst)) p->TimerPotwRadio = Timer16(4000 + los_.next(4000));
}

void TSRK::RadioStop() {
    // Derailed trains are stopped and held too: the stop is for everybody.
    for (int n = 0; n < LiczbaPociagow(); ++n) {
        TTrain* p = PociagDoPolecenia(*this, n, true);
        if (!p || PociagPozaStrefa(n)) continue;
        p->OpoznienieReakcji = 3000 + los_.next(2000);
        p->PredkoscDocelowa = 0.0f;
        p->TimerPostoju = 45000;
        p->BlokadaRuszenia = 10000;
        // A moving driver reports once he stands; the timer counts only then.
        if (p->Predkosc != 0.0f) p->TimerZglosRadioStop = Timer16(1000 + los_.next(15000));
    }
}

}  // namespace nemb
