// What a desk button does once it has been held pressed for its hold time,
// and again on every re-arm of its held entry.
#include <algorithm>
#include <vector>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

using namespace gp;
using pz::Mi;
using pz::Pl;

// 'BLC1Z_no' is refused while one of these exit routes is set with its
// points as listed: the permission would go to a route that has already
// been set without it.
struct TTrasaWyjazdu {
    int Grupa;
    std::vector<TPolozenieZwrotnicy> Polozenia;
};
const std::vector<TTrasaWyjazdu> OdmowaBLC1Z{
    {D3, {Pl(5), Pl(6)}},
    {E, {Pl(5), Pl(6)}},
    {F, {Mi(4), Mi(3)}},
    {G, {Mi(4), Mi(3), Pl(5), Pl(6), Mi(7), Mi(9), Pl(8)}},
    {H6, {Mi(4), Mi(3), Pl(5), Pl(6), Mi(7), Mi(9), Mi(8), Pl(13)}},
    {H8, {Mi(4), Mi(3), Pl(5), Pl(6), Mi(7), Mi(9), Mi(8), Mi(13)}},
};
// The signals of those exits (D3, E, F, G, H6, H8).
constexpr int SygnalyWyjazduBLC1Z[] = {3, 4, 5, 6, 7, 8};
constexpr int SygnalR = 40;

}  // namespace

bool OdmowaZezwoleniaBLC1Z(const Zaleznosci& z) {
    for (int s : SygnalyWyjazduBLC1Z)
        if (z.SRK1.SprSzPotw(s)) return true;
    return std::any_of(OdmowaBLC1Z.begin(), OdmowaBLC1Z.end(), [&](const TTrasaWyjazdu& t) {
        return z.FlagiPrzebiegow.Pociagowe[t.Grupa].Ustawiony != 0 && PolozeniaWykryte(z.SRK1, t.Polozenia);
    });
}

void Zaleznosci::AkcjaWcisniecia(std::int32_t n, std::int32_t wpis) {
    UsunZwolnienia(*this, n);
    // A held start button sets its route here: its entry has just reached 0.
    SprawdzPrzebiegi();

    if (const TZwrotnicaPulpitu* z = ZwrotnicaPulpitu(n)) PrzestawJednostke(*this, *z, wpis, true);

    // Sz buttons cut a substitute signal short; the step ends it.
    for (int k = 0; k < LiczbaGrupPociagowych; ++k) {
        const TGrupaPociagowa& g = GrupyPociagowe[k];
        if (g.PrzyciskSz == n && SRK1.SprSz(g.Sygnal)) FlagiPrzebiegow.CzasySz[k] = 1;
    }

    switch (n) {
        case ZezwolenieNpBLC2Z.Przycisk:
            ZabierzZezwolenie(*this, ZezwolenieNpBLC2Z);
            SprawdzPrzebiegi();
            break;
        case ZezwolenieNpBLCO1L.Przycisk:
            ZabierzZezwolenie(*this, ZezwolenieNpBLCO1L);
            SprawdzPrzebiegi();
            break;
        case ZezwolenieNoEAPO2L.Przycisk:
            if (!SRK1.SprSzPotw(SygnalR) && FlagiPrzebiegow.Pociagowe[R].Ustawiony == 0)
                DajZezwolenie(*this, ZezwolenieNoEAPO2L);
            break;
        case ZezwolenieNoBLC1Z.Przycisk:
            if (!OdmowaZezwoleniaBLC1Z(*this)) DajZezwolenie(*this, ZezwolenieNoBLC1Z);
            break;
        case 62:  // 'BLC1Z_ko'
            Blokady.WcisnijKo1(TBlokada::BLC1Z);
            break;
        case 135:  // 'BLCO1L_ko'
            Blokady.WcisnijKo1(TBlokada::BLC1L);
            break;
        case 126:  // 'EAPO2L_wbl': the line is asked of Wilamowice on track 4
            if (Blokady.WcisnijWbl1(TBlokada::EAP2L)) Blokady.PrzyjmijWbl(4);
            break;
        case 127:  // 'EAPO2L_poz'
            Blokady.NadajPoz1(TBlokada::EAP2L);
            break;
        case 128:  // 'EAPO2L_ko'
            Blokady.BlokujKo1(TBlokada::EAP2L);
            break;
        case 219:  // 'pn_w'
            if (TrybPN == 0) {
                TrybPN = 1;
                Pulpit.ZapalS(200);
                Pulpit.ZapalS(201);
            }
            break;
        default:
            break;
    }
}

}  // namespace nemb
