// Drive groups: the power feeding the electric drives and the current they draw.
#include "common/Rounding.h"
#include "engine/Drives.h"
#include "engine/Srk.h"

namespace nemb {

using napedy::Bezczynny;

void TSRK::WlaczGrupeNapedow(int n) {
    if (n >= 0 && n < static_cast<int>(GrupyNapedow.size())) GrupyNapedow[n].Wlaczona = 1;
}

void TSRK::WylaczGrupeNapedow(int n) {
    if (n >= 0 && n < static_cast<int>(GrupyNapedow.size())) GrupyNapedow[n].Wlaczona = 0;
}

namespace {

// Current a running drive draws, as K / stroke time: a single drive or a
// coupled pair, in its inrush phase or running.
struct Pobor {
    int rozruchPojedyncza, pojedyncza, rozruchPara, para;
};
constexpr Pobor PoborZwrotnicy{20000, 6000, 26000, 10000};
constexpr Pobor PoborWykolejnicy{14000, 8000, 18000, 12000};
constexpr int PradZablokowanej = 12;

std::int32_t Prad(const Pobor& p, bool para, bool rozruch, std::int16_t czasPrzelozenia) {
    const int k = para ? (rozruch ? p.rozruchPara : p.para)
                       : (rozruch ? p.rozruchPojedyncza : p.pojedyncza);
    return static_cast<std::int32_t>(roundEven(static_cast<double>(k) / czasPrzelozenia));
}

}  // namespace

void TSRK::KrokGrupyNapedow(int) {
    if (GrupyNapedow.empty()) return;
    for (TDriveGroup& g : GrupyNapedow) {
        g.PradPoprzedni = g.Prad;
        g.Prad = 0;
    }
    const int liczba = static_cast<int>(GrupyNapedow.size());
    // Only a drive running by power on a group that is on draws current.
    auto pracuje = [&](std::int16_t naped, std::uint8_t kierunek, std::uint8_t korba) {
        return naped >= 0 && naped < liczba && GrupyNapedow[naped].Wlaczona &&
               kierunek != Bezczynny && !korba;
    };
    for (const TSwitch& z : Zwrotnice) {
        if (!pracuje(z.Naped, z.Kierunek, z.Korba)) continue;
        const bool para = z.Partner >= 0 && z.Partner < static_cast<int>(Zwrotnice.size());
        GrupyNapedow[z.Naped].Prad += z.Zablokowana
                                          ? PradZablokowanej
                                          : Prad(PoborZwrotnicy, para, z.Rozruch > 0, z.CzasPrzelozenia);
    }
    for (const TDerailer& w : Wykolejnice) {
        if (!pracuje(w.Naped, w.Kierunek, w.Korba)) continue;
        const bool para = w.Partner >= 0 && w.Partner < static_cast<int>(Wykolejnice.size());
        GrupyNapedow[w.Naped].Prad += Prad(PoborWykolejnicy, para, w.Rozruch > 0, w.CzasPrzelozenia);
    }
    for (int g = 0; g < liczba; ++g)
        if (GrupyNapedow[g].Prad != GrupyNapedow[g].PradPoprzedni && OnZmianaPN)
            OnZmianaPN(g, GrupyNapedow[g].Prad);
}

}  // namespace nemb
