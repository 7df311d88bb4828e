// A route's end and overlap: the circuit it ends on and its length, the
// overlap's circuits, and the points in them held as they lie; what of its
// end a route onwards may take over.
#include <algorithm>

#include "interlocking/WyprowadzenieDrog.h"

namespace nemb::drogi {

void Wyprowadzenie::UstalKoniec(TMarsz& l) const {
    TGalazDrogi& g = l.g;
    // Where the end signal stands, or the last circuit walked.
    if (!l.cele.empty()) g.Cel = l.cele.back();
    else if (l.obwodKonca >= 0) g.Cel = l.obwodKonca;
    DodajObwod(g.Koniec, g.Cel);
    for (const TOdcinekDrogi& o : g.Odcinki)
        if (o.Zakladka) DodajObwod(g.Koniec, o.Obwod);
    for (const TTrack& t : m_.Tory)
        if (g.Cel >= 0 && t.Obwod == g.Cel) g.DlugoscCelu += t.Dlugosc;
    for (const TSwitch& z : m_.Zwrotnice)
        if (g.Cel >= 0 && z.Obwod == g.Cel) g.DlugoscCelu += z.Dlugosc;
}

void Wyprowadzenie::TrzymajZakladke(TMarsz& l) const {
    TGalazDrogi& g = l.g;
    // Beyond the facing points it ends at too: a train running past its end
    // signal goes over whichever of them it meets.
    for (const TSwitch& z : m_.Zwrotnice) {
        const int j = JednostkaZwrotnicy(m_, static_cast<int>(&z - m_.Zwrotnice.data()));
        const bool wZakladce = std::any_of(g.Odcinki.begin(), g.Odcinki.end(), [&](const TOdcinekDrogi& o) {
            return o.Zakladka && o.Obwod == z.Obwod;
        });
        if (j < 0 || !wZakladce || Zawiera(g.Punkty, j) || Zawiera(g.Zakladka, j) || Zawiera(g.Boczne, j) ||
            Jest(g.ZakladkaJakLeza, j))
            continue;
        g.ZakladkaJakLeza.push_back(j);
    }
}

}  // namespace nemb::drogi

namespace nemb {

std::vector<TPunktDrogi> TGalazDrogi::Noga(std::size_t i) const {
    std::vector<TPunktDrogi> noga{Boczne.at(i)};
    if (i < BoczneDalej.size()) noga.insert(noga.end(), BoczneDalej[i].begin(), BoczneDalej[i].end());
    return noga;
}

bool TGalazDrogi::NaKoncu(int j) const {
    if (drogi::Jest(ZakladkaJakLeza, j) || drogi::Zawiera(Zakladka, j)) return true;
    for (std::size_t i = 0; i < Boczne.size(); ++i)
        if (std::find(BoczneKonca.begin(), BoczneKonca.end(), Boczne[i]) != BoczneKonca.end() &&
            drogi::Zawiera(Noga(i), j))
            return true;
    return false;
}

}  // namespace nemb
