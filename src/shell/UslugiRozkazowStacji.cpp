/*
 * Answers the written orders from the station's current state and passes blanks to a replaceable
 * function.
 */
#include "shell/UslugiRozkazowStacji.h"

#include "shell/Station.h"

namespace nemb {

std::string UslugiRozkazowStacji::CzasTekst() const { return st_.CzasTekst(); }
std::string UslugiRozkazowStacji::NazwiskoDyzurnego() const { return st_.Ustawienia.W.Nazwisko; }
bool UslugiRozkazowStacji::PokazBlankiet(TRodzajRozkazu r, const TNaglowekBlankietu& n) {
    // Tested first, because calling an empty std::function throws.
    return Blankiet && Blankiet(r, n);
}

}  // namespace nemb
