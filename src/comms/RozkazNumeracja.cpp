/*
 * Keeps a running number and a blank serial for three kinds of order. Losuj draws both at random,
 * and Przyjety moves one kind on by writing through the references that Nr and Seria return.
 */
#include "comms/RozkazNumeracja.h"

#include <cmath>

#include "common/Random.h"
#include "common/Rounding.h"

namespace nemb {

std::string SeriaNaTekst(std::int32_t seria) {
    std::string s = std::to_string(seria);
    if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
    return s;
}

std::int32_t& TNumeracjaRozkazow::Nr(TRodzajRozkazu r) {
    return r == TRodzajRozkazu::O ? NrRozkazuO : r == TRodzajRozkazu::S ? NrRozkazuS : NrRozkazuN;
}

std::int32_t& TNumeracjaRozkazow::Seria(TRodzajRozkazu r) {
    return r == TRodzajRozkazu::O ? SeriaO : r == TRodzajRozkazu::S ? SeriaS : SeriaN;
}

namespace {
// Density falling linearly from 0 to `zakres`.
std::int64_t Malejaco(Random& los, int probki, double zakres) {
    // The square root turns an even draw into one that favours small results: 810000 of 1000000
    // gives 1 - 0.9 = 0.1 of zakres, and a draw of 0 gives all of it.
    return roundEven((1.0 - std::sqrt(los.next(probki) / static_cast<double>(probki))) * zakres);
}
}  // namespace

void TNumeracjaRozkazow::Losuj(Random& los) {
    NrRozkazuO = los.next(299) + 1;
    NrRozkazuS = los.next(299) + 1;
    NrRozkazuN = los.next(299) + 1;
    SeriaO = static_cast<std::int32_t>(Malejaco(los, 1000000, 999999) + 1);
    SeriaS = static_cast<std::int32_t>(Malejaco(los, 1000000, 999999) + 1);
    SeriaN = static_cast<std::int32_t>(Malejaco(los, 1000000, 999999) + 1);
}

void TNumeracjaRozkazow::Przyjety(TRodzajRozkazu r, Random& los) {
    ++Nr(r);
    std::int32_t& s = Seria(r);
    ++s;
    // Serial 1299 steps to 1300, so it is redrawn: a draw of 25 starts the new block at 2501.
    if (s % 100 == 0) s = static_cast<std::int32_t>(Malejaco(los, 100000, 10000) * 100 + 1);
}

}  // namespace nemb
