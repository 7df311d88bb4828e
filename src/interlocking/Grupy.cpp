#include "interlocking/Grupy.h"

namespace nemb {

bool JestPrzyciskiemStartu(int n) {
    for (const auto& g : GrupyPociagowe)
        if (g.Start == n) return true;
    for (const auto& g : GrupyManewrowe)
        if (g.Start == n) return true;
    return false;
}

}  // namespace nemb
