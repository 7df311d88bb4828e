// The flank a route takes against what is set: on each leg leading into its
// path, the nearest element lying away is required and held; one that a
// route in use needs the other way is given up and the next one out taken;
// a given-up element is held as it lies only while that route needs it so,
// and protects its leg again once it is thrown away from the path.
#include "interlocking/Zaleznosci.h"

#include <algorithm>

namespace nemb {

bool Zaleznosci::PotrzebnaInaczej(int a, TPunktDrogi p) const {
    const TPunktDrogi odwrotny{p.Jednostka, !p.Plus};
    const auto ma = [&](const std::vector<TPunktDrogi>& v) {
        return std::find(v.begin(), v.end(), odwrotny) != v.end();
    };
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    for (std::size_t k = 0; k < Drogi.Drogi.size(); ++k) {
        const TDrogaPrzebiegu& y = Drogi.Drogi[k];
        if ((y.Manewrowa == d.Manewrowa && y.Grupa == d.Grupa) || !AlternatywaWUzyciu(static_cast<int>(k))) continue;
        const int b = GalazDrogi(static_cast<int>(k));
        if (b < 0) {
            for (const TGalazDrogi& g : y.Galezie)
                if (ma(g.Punkty)) return true;
            continue;
        }
        const TGalazDrogi& g = y.Galezie[static_cast<std::size_t>(b)];
        if (ma(g.Punkty) || ma(g.Zakladka)) return true;
        // Its flank as it took it; one not decided yet as it would first take it.
        const bool ustalony = k < boki_.size() && boki_[k].Ustalony;
        if (ma(ustalony ? boki_[k].Wymagane : g.Boczne)) return true;
    }
    return false;
}

TBokDrogi Zaleznosci::WyznaczBok(int a, bool jakLeza, int galaz) const {
    TBokDrogi w;
    w.Ustalony = true;
    const int b = galaz >= 0 ? galaz : GalazDrogi(a);
    if (b < 0) return w;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    for (int j : g.ZakladkaJakLeza)
        for (const bool plus : {true, false})
            if (Wykryta(Jednostki[static_cast<std::size_t>(j)], plus)) w.ZakladkaJakLezala.push_back({j, plus});
    for (std::size_t i = 0; i < g.Boczne.size(); ++i) {
        // Outwards along the leg: the first element lying away protects it;
        // one that a route in use needs towards the path is given up, held
        // as it lies, and the next one out is looked at; any other is
        // required, and the route waits for it to lie away.
        for (const TPunktDrogi& p : g.Noga(i)) {
            if (!Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus) && (jakLeza || PotrzebnaInaczej(a, p))) {
                w.JakLeza.push_back(p);
                continue;
            }
            w.Wymagane.push_back(p);
            break;
        }
    }
    return w;
}

void Zaleznosci::PrzywrocBok(int a, TBokDrogi& b) const {
    const int n = GalazDrogi(a);
    if (n < 0 || b.JakLeza.empty()) return;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(n)];
    const auto usun = [](std::vector<TPunktDrogi>& v, const TPunktDrogi& p) {
        v.erase(std::remove(v.begin(), v.end(), p), v.end());
    };
    for (std::size_t i = 0; i < g.Boczne.size(); ++i) {
        const std::vector<TPunktDrogi> noga = g.Noga(i);
        // The first element given up on this leg that lies away now takes
        // the leg back; the elements beyond it are let go.
        auto wraca = noga.end();
        for (auto it = noga.begin(); it != noga.end(); ++it) {
            const bool oddany = std::find(b.JakLeza.begin(), b.JakLeza.end(), *it) != b.JakLeza.end();
            if (!oddany) break;
            if (Wykryta(Jednostki[static_cast<std::size_t>(it->Jednostka)], it->Plus)) {
                wraca = it;
                break;
            }
        }
        if (wraca == noga.end()) continue;
        usun(b.JakLeza, *wraca);
        b.Wymagane.push_back(*wraca);
        for (auto it = std::next(wraca); it != noga.end(); ++it) {
            usun(b.JakLeza, *it);
            usun(b.Wymagane, *it);
        }
    }
}

TBokDrogi Zaleznosci::BokDrogi(int a) const {
    if (boki_.size() != Drogi.Drogi.size()) boki_.assign(Drogi.Drogi.size(), {});
    TBokDrogi& b = boki_[static_cast<std::size_t>(a)];
    // Decided when the route comes into use and kept while it is: a route
    // that gave its flank point up keeps the flank it took further out when
    // the other one is released, until the point is thrown back away from
    // its path.
    if (AlternatywaWUzyciu(a)) {
        // With its points lying for no alternative there is nothing to decide yet.
        if (!b.Ustalony && GalazDrogi(a) >= 0) b = WyznaczBok(a);
        PrzywrocBok(a, b);
        return b;
    }
    b = WyznaczBok(a);
    b.Ustalony = false;
    return b;
}

void Zaleznosci::UstalBokiWUzyciu() {
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a)
        if ((a >= boki_.size() || !boki_[a].Ustalony) && AlternatywaWUzyciu(static_cast<int>(a)))
            BokDrogi(static_cast<int>(a));
}

void Zaleznosci::UstalBokiPoWczytaniu() {
    // The state saved holds no record of which flank points a route gave
    // up: a route in use stood with them as they lie, so they are taken
    // so, not asked for afresh against routes released since.
    boki_.assign(Drogi.Drogi.size(), {});
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a)
        if (AlternatywaWUzyciu(static_cast<int>(a)) && GalazDrogi(static_cast<int>(a)) >= 0)
            boki_[a] = WyznaczBok(static_cast<int>(a), true);
}

}  // namespace nemb
