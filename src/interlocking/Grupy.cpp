/*
 * Tells whether a desk button number starts a train or shunting route, using a lookup table filled
 * from both group arrays on the first call and only read afterwards.
 */
#include "interlocking/Grupy.h"

#include <algorithm>
#include <vector>

namespace nemb {

bool JestPrzyciskiemStartu(int n) {
    // Asked for buttons on every tick: the groups' starts as a table, made once.
    struct TStarty {
        int od = 0;
        std::vector<bool> jest;
        TStarty() {
            int najmn = 0, najw = -1;
            const auto obejmij = [&](int s) {
                // The upper end below the lower means no start seen yet, so the first one sets
                // both; with no groups the table size comes to 0.
                if (najw < najmn) najmn = najw = s;
                najmn = std::min(najmn, s);
                najw = std::max(najw, s);
            };
            for (const auto& g : GrupyPociagowe) obejmij(g.Start);
            for (const auto& g : GrupyManewrowe) obejmij(g.Start);
            od = najmn;
            jest.assign(static_cast<std::size_t>(std::max(0, najw - najmn + 1)), false);
            for (const auto& g : GrupyPociagowe) jest[static_cast<std::size_t>(g.Start - od)] = true;
            for (const auto& g : GrupyManewrowe) jest[static_cast<std::size_t>(g.Start - od)] = true;
        }
    };
    static const TStarty starty;
    // Shifted by the lowest start; numbers outside the table give false.
    const long i = static_cast<long>(n) - starty.od;
    return i >= 0 && i < static_cast<long>(starty.jest.size()) && starty.jest[static_cast<std::size_t>(i)];
}

}  // namespace nemb
