#include "interlocking/KresyDrog.h"

#include <algorithm>
#include <utility>

namespace nemb {

const TKres* TKresyDrog::Kres(int a) const {
    const auto it = kresy_.find(a);
    return it == kresy_.end() ? nullptr : &it->second;
}

bool TKresyDrog::Zachowana(int a) const {
    const TKres* k = Kres(a);
    return k && k->zachowana;
}

std::int32_t TKresyDrog::CzasPrzejazdu(float dlugosc) {
    return std::max(PostojUKresu, static_cast<std::int32_t>(1000.0f * dlugosc / PredkoscWKresie));
}

bool TKresyDrog::Postal(TKres& k, std::vector<bool> zajete, float dlugosc, std::int32_t dt) {
    // A train whose tail still frees circuits, or whose head still occupies
    // new ones, is running. Counted up to a day; beyond that it stands anyway.
    k.wKresie = std::min(86400000, k.wKresie + dt);
    if (zajete != k.zajete) {
        k.zajete = std::move(zajete);
        k.bezZmian = 0;
    } else {
        k.bezZmian = std::min(PostojUKresu, k.bezZmian + dt);
    }
    return k.bezZmian >= PostojUKresu && k.wKresie >= CzasPrzejazdu(dlugosc);
}

}  // namespace nemb
