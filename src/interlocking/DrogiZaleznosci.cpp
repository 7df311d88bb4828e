// What the routes' paths forbid beyond the tables: a route does not stand
// while a route it meets is set or locked, or while the branch its points
// give is not whole (a point it runs over not detected as it runs, a circuit
// of it or fouling it occupied, a flank point lying towards it); a point the
// route holds does not move.
#include "interlocking/Zaleznosci.h"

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

bool Zaleznosci::DrogaDozwolona(int a) const {
    if (Drogi.Puste()) return true;
    const int b = GalazDrogi(a);
    if (b < 0) return false;
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    for (int c : g.Wolne)
        if (!SRK1.ItWolny(c)) return false;
    if (!PunktyLeza(g.Boczne)) return false;
    return !DrogaWKonflikcie(a);
}

bool Zaleznosci::JednostkaTrzymana(int j) const {
    const auto ma = [j](const std::vector<TPunktDrogi>& v) {
        for (const TPunktDrogi& p : v)
            if (p.Jednostka == j) return true;
        return false;
    };
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[a];
        bool naDrodze = ma(d.Punkty);
        for (const TGalazDrogi& g : d.Galezie) naDrodze = naDrodze || ma(g.Punkty) || ma(g.Boczne);
        for (int r : d.Rozgalezienia) naDrodze = naDrodze || r == j;
        if (!naDrodze || !AlternatywaWUzyciu(static_cast<int>(a))) continue;
        // The branch its points give, with its flank; the others lead
        // nowhere the movement can go. With no branch lying, every unit of
        // the path is held as it lies.
        const int b = GalazDrogi(static_cast<int>(a));
        if (b < 0) return true;
        const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(b)];
        if (ma(d.Punkty) || ma(g.Punkty) || ma(g.Boczne)) return true;
    }
    return false;
}

}  // namespace nemb
