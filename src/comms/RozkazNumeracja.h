#pragma once
// Order numbers and blank serials: drawn at start-up, advanced only when the
// engine accepts an order.
#include <cstdint>
#include <string>

#include "comms/RozkazBlanki.h"

namespace nemb {

class Random;

// The serial as printed on the strip: at least six digits, zero-padded.
std::string SeriaNaTekst(std::int32_t seria);

struct TNumeracjaRozkazow {
    std::int32_t NrRozkazuO = 1, NrRozkazuS = 1, NrRozkazuN = 1;
    std::int32_t SeriaO = 1, SeriaS = 1, SeriaN = 1;

    std::int32_t& Nr(TRodzajRozkazu r);
    std::int32_t& Seria(TRodzajRozkazu r);
    std::int32_t Nr(TRodzajRozkazu r) const { return const_cast<TNumeracjaRozkazow*>(this)->Nr(r); }
    std::int32_t Seria(TRodzajRozkazu r) const { return const_cast<TNumeracjaRozkazow*>(this)->Seria(r); }
    // Start-up: numbers 1..299, serials favouring small values (O, S, N in turn).
    void Losuj(Random& los);
    // The order of kind `r` was accepted: the next number, the next serial,
    // and a fresh block of blanks instead of a serial ending in 00.
    void Przyjety(TRodzajRozkazu r, Random& los);
};

}  // namespace nemb
