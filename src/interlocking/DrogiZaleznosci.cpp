// What the routes' paths forbid beyond the tables: a route does not stand
// while a route it meets is set or locked, or while a circuit of its path
// (or one fouling it) is occupied, or while a point it runs over is not
// detected as it runs; a point on the path of a set or locked route does not
// move.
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

bool Zaleznosci::AlternatywaWUzyciu(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (!GrupaWUzyciu(FlagiPrzebiegow, d.Manewrowa, d.Grupa)) return false;
    const auto lezy = [this](const TDrogaPrzebiegu& x) {
        for (const TPunktDrogi& p : x.Punkty)
            if (!Wykryta(Jednostki[p.Jednostka], p.Plus)) return false;
        return true;
    };
    if (lezy(d)) return true;
    // Points that lie for no alternative (moving, lost detection): every one counts.
    const auto& zakres = d.Manewrowa ? WarunkiPrzebiegow.Manewrowe[d.Grupa] : WarunkiPrzebiegow.Pociagowe[d.Grupa];
    for (int i = zakres.Od; i < zakres.Od + zakres.Ile; ++i)
        if (lezy(Drogi.Drogi[static_cast<std::size_t>(i)])) return false;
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
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    for (const TPunktDrogi& p : d.Biegnace)
        if (!Wykryta(Jednostki[p.Jednostka], p.Plus)) return false;
    for (int c : d.Wolne)
        if (!SRK1.ItWolny(c)) return false;
    return !DrogaWKonflikcie(a);
}

bool Zaleznosci::JednostkaTrzymana(int j) const {
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const TDrogaPrzebiegu& d = Drogi.Drogi[a];
        bool naDrodze = false;
        for (const TPunktDrogi& p : d.Punkty) naDrodze = naDrodze || p.Jednostka == j;
        for (int r : d.Rozgalezienia) naDrodze = naDrodze || r == j;
        if (naDrodze && AlternatywaWUzyciu(static_cast<int>(a))) return true;
    }
    return false;
}

}  // namespace nemb
