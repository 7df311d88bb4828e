// What the routes' paths forbid beyond the tables: a route does not stand
// while a route it meets is set or locked, or while the branch its points
// give is not whole (a point it runs over not detected as it runs, a circuit
// of it or fouling it occupied, a flank point lying towards it); a point the
// route holds does not move.
#include "interlocking/Zaleznosci.h"

#include <algorithm>

namespace nemb {

namespace {

bool GrupaWUzyciu(const TFlagiPrzebiegow& f, bool manewrowa, int g) {
    if (manewrowa) return f.Manewrowe[g].Ustawiony != 0 || f.Manewrowe[g].Zamkniety != 0;
    return f.Pociagowe[g].Ustawiony != 0 || f.Pociagowe[g].Zamkniety != 0;
}

}  // namespace

void Zaleznosci::WyprowadzDrogi() {
    Drogi = {};
    // A layout without the station's signals (a test's own) has no paths to walk.
    for (const TGrupaPociagowa& g : GrupyPociagowe)
        if (g.Sygnal >= static_cast<int>(SRK1.SygnalyL.size())) return;
    for (const TGrupaManewrowa& g : GrupyManewrowe)
        if (g.Sygnal >= static_cast<int>(SRK1.SygnalyL.size())) return;
    Drogi = TDrogi::Wyprowadz(SRK1, WarunkiPrzebiegow);
}

bool Zaleznosci::PunktyLeza(const std::vector<TPunktDrogi>& punkty) const {
    for (const TPunktDrogi& p : punkty)
        if (!Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus)) return false;
    return true;
}

int Zaleznosci::GalazDrogi(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    for (std::size_t b = 0; b < d.Galezie.size(); ++b)
        if (PunktyLeza(d.Galezie[b].Punkty)) return static_cast<int>(b);
    return -1;
}

bool Zaleznosci::AlternatywaWUzyciu(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (!GrupaWUzyciu(FlagiPrzebiegow, d.Manewrowa, d.Grupa)) return false;
    if (PunktyLeza(d.Punkty)) return true;
    // Points that lie for no alternative (moving, lost detection): every one counts.
    const auto& zakres = d.Manewrowa ? WarunkiPrzebiegow.Manewrowe[d.Grupa] : WarunkiPrzebiegow.Pociagowe[d.Grupa];
    for (int i = zakres.Od; i < zakres.Od + zakres.Ile; ++i)
        if (PunktyLeza(Drogi.Drogi[static_cast<std::size_t>(i)].Punkty)) return false;
    return true;
}

bool Zaleznosci::DrogaWKonflikcie(int a) const {
    if (Drogi.Puste()) return false;
    for (int k : Drogi.Drogi[static_cast<std::size_t>(a)].Konflikty)
        if (AlternatywaWUzyciu(k)) return true;
    return false;
}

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

TBokDrogi Zaleznosci::WyznaczBok(int a, bool jakLeza) const {
    TBokDrogi w;
    w.Ustalony = true;
    const int b = GalazDrogi(a);
    if (b < 0) return w;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    for (std::size_t i = 0; i < g.Boczne.size(); ++i) {
        // Outwards along the leg: the first element lying away protects it;
        // one that a route in use needs towards the path is given up, held
        // as it lies, and the next one out is looked at; any other is
        // required, and the route waits for it to lie away.
        std::vector<TPunktDrogi> noga{g.Boczne[i]};
        if (i < g.BoczneDalej.size()) noga.insert(noga.end(), g.BoczneDalej[i].begin(), g.BoczneDalej[i].end());
        for (const TPunktDrogi& p : noga) {
            if (!Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus) && (jakLeza || PotrzebnaInaczej(a, p))) {
                w.JakLeza.push_back(p.Jednostka);
                continue;
            }
            w.Wymagane.push_back(p);
            break;
        }
    }
    return w;
}

TBokDrogi Zaleznosci::BokDrogi(int a) const {
    if (boki_.size() != Drogi.Drogi.size()) boki_.assign(Drogi.Drogi.size(), {});
    TBokDrogi& b = boki_[static_cast<std::size_t>(a)];
    // Decided when the route comes into use and kept while it is: a route
    // that gave its flank point up keeps the flank it took further out when
    // the other one is released.
    if (AlternatywaWUzyciu(a)) {
        // With its points lying for no alternative there is nothing to decide yet.
        if (!b.Ustalony && GalazDrogi(a) >= 0) b = WyznaczBok(a);
        return b;
    }
    b = WyznaczBok(a);
    b.Ustalony = false;
    return b;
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

bool Zaleznosci::PociagDojechal(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (d.Manewrowa) return false;
    const TPrzebiegPociagowy& p = FlagiPrzebiegow.Pociagowe[d.Grupa];
    const int b = GalazDrogi(a);
    if (p.Ustawiony != 0 || p.Wykorzystany == 0 || b < 0) return false;
    const int cel = d.Galezie[static_cast<std::size_t>(b)].Cel;
    return cel >= 0 && !SRK1.ItWolny(cel);
}

bool Zaleznosci::PociagUKresu(int a) const {
    const auto i = static_cast<std::size_t>(a);
    if (i >= kresy_.size() || kresy_[i].bezZmian < PostojUKresu) return false;
    const int b = GalazDrogi(a);
    if (b < 0) return false;
    const float dlugosc = Drogi.Drogi[i].Galezie[static_cast<std::size_t>(b)].DlugoscCelu;
    return kresy_[i].wKresie >= std::max(PostojUKresu, static_cast<std::int32_t>(1000.0f * dlugosc / PredkoscWKresie));
}

void Zaleznosci::OdliczKresy(std::int32_t dt) {
    kresy_.resize(Drogi.Drogi.size());
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        TKres& k = kresy_[a];
        const int i = static_cast<int>(a);
        if (Drogi.Drogi[a].Manewrowa || !AlternatywaWUzyciu(i) || !PociagDojechal(i)) {
            k = {};
            continue;
        }
        // A train whose tail still frees circuits of its route is running.
        const TGalazDrogi& g = Drogi.Drogi[a].Galezie[static_cast<std::size_t>(GalazDrogi(i))];
        std::vector<bool> zajete;
        zajete.reserve(g.Odcinki.size());
        for (const TOdcinekDrogi& o : g.Odcinki) zajete.push_back(!SRK1.ItWolny(o.Obwod));
        // Counted up to a day; beyond that the train stands anyway.
        k.wKresie = std::min(86400000, k.wKresie + dt);
        if (zajete != k.zajete) {
            k.zajete = std::move(zajete);
            k.bezZmian = 0;
            continue;
        }
        k.bezZmian = std::min(PostojUKresu, k.bezZmian + dt);
    }
}

bool Zaleznosci::DrogaDozwolona(int a) const {
    if (Drogi.Puste()) return true;
    const int b = GalazDrogi(a);
    if (b < 0) return false;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    for (int c : g.Wolne)
        if (!SRK1.ItWolny(c)) return false;
    if (!PunktyLeza(BokDrogi(a).Wymagane)) return false;
    // The overlap's points lie as it runs over them, or at least lie.
    if (!PunktyLeza(g.Zakladka)) return false;
    for (int j : g.ZakladkaJakLeza) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
        if (!Wykryta(u, true) && !Wykryta(u, false)) return false;
    }
    return !DrogaWKonflikcie(a);
}

bool Zaleznosci::JednostkaTrzymana(int j) const {
    const auto ma = [j](const std::vector<TPunktDrogi>& v) {
        for (const TPunktDrogi& p : v)
            if (p.Jednostka == j) return true;
        return false;
    };
    const auto jest = [j](const std::vector<int>& v) { return std::find(v.begin(), v.end(), j) != v.end(); };
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[a];
        bool naDrodze = ma(d.Punkty) || jest(d.Rozgalezienia);
        for (const TGalazDrogi& g : d.Galezie) {
            naDrodze = naDrodze || ma(g.Punkty) || ma(g.Boczne) || ma(g.Zakladka) || jest(g.ZakladkaJakLeza);
            for (const auto& dalej : g.BoczneDalej) naDrodze = naDrodze || ma(dalej);
        }
        if (!naDrodze || !AlternatywaWUzyciu(static_cast<int>(a))) continue;
        // The branch its points give, its overlap and the flank it took; the
        // other branches lead nowhere the movement can go. With no branch
        // lying, every unit of the path is held as it lies.
        const int b = GalazDrogi(static_cast<int>(a));
        if (b < 0) return true;
        const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(b)];
        if (ma(d.Punkty) || ma(g.Punkty)) return true;
        // A train that has stood in its end circuit behind a signal at stop
        // needs neither overlap nor flank any more: a following route from
        // that signal may take them over while the route stays locked under it.
        if (PociagUKresu(static_cast<int>(a))) continue;
        if (ma(g.Zakladka) || jest(g.ZakladkaJakLeza)) return true;
        const TBokDrogi bok = BokDrogi(static_cast<int>(a));
        if (ma(bok.Wymagane) || jest(bok.JakLeza)) return true;
    }
    return false;
}

}  // namespace nemb
