// What the routes' paths forbid beyond the tables: a route does not stand
// while a route it meets is set or locked, or while the branch its points
// give is not whole (a point it runs over not detected as it runs, a circuit
// of it or fouling it occupied, a flank or overlap point lying otherwise); a
// point the route holds does not move.
#include "interlocking/Zaleznosci.h"

#include <algorithm>
#include <optional>

#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/DaneZaleznosci.h"
#include "interlocking/DrogiDalej.h"
#include "interlocking/WyprowadzenieDrog.h"

namespace nemb {

namespace {

using drogi::Jest;
using drogi::Zawiera;

bool GrupaWUzyciu(const TFlagiPrzebiegow& f, bool manewrowa, int g) {
    if (manewrowa) return f.Manewrowe[g].Ustawiony != 0 || f.Manewrowe[g].Zamkniety != 0;
    return f.Pociagowe[g].Ustawiony != 0 || f.Pociagowe[g].Zamkniety != 0;
}

// Unit j is anywhere on route d's path, overlap or flank, on any branch.
bool DotyczyJednostki(const TDrogaPrzebiegu& d, int j) {
    if (Zawiera(d.Punkty, j) || Jest(d.Rozgalezienia, j)) return true;
    for (const TGalazDrogi& g : d.Galezie) {
        if (Zawiera(g.Punkty, j) || Zawiera(g.Boczne, j) || Zawiera(g.Zakladka, j) || Jest(g.ZakladkaJakLeza, j))
            return true;
        for (const auto& dalej : g.BoczneDalej)
            if (Zawiera(dalej, j)) return true;
    }
    return false;
}

}  // namespace

void Zaleznosci::WyprowadzDrogi() {
    Drogi = {};
    pole_.reset();
    ZmianaZastrzezen();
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

TPowodDrogi Zaleznosci::Konflikt(int a) const {
    using TPowod = TPowodDrogi::TPowod;
    if (Drogi.Puste()) return {};
    for (int k : Drogi.Drogi[static_cast<std::size_t>(a)].Konflikty)
        if (AlternatywaWUzyciu(k)) return {.Powod = TPowod::Przebieg, .Przebieg = k};
    // An overlap kept behind a train, and the way a swung overlap or end
    // flank leads into, are kept free as if their route were set; a route
    // already set is never taken for them (one that stood beside the route
    // whose overlap is kept stands on once that route is released).
    if (AlternatywaWUzyciu(a)) return {};
    if (const int k = kresy_.KtoraSpotyka(Drogi, a); k >= 0) return {.Powod = TPowod::Zachowana, .Przebieg = k};
    if (NaOslonie(a)) return {.Powod = TPowod::NaPolu};
    for (const std::vector<int>& r : Zastrzezenia())
        if (!Jest(r, a) && std::any_of(r.begin(), r.end(), [&](int b) { return Drogi.Konflikt(a, b); }))
            return {.Powod = TPowod::Zastrzezona};
    return {};
}

const std::vector<std::vector<int>>& Zaleznosci::Zastrzezenia() const {
    if (!zastrzezenia_) zastrzezenia_ = TDrogiDalej(*this).Zastrzezenia();
    return *zastrzezenia_;
}

bool Zaleznosci::ZablokowanaPrzyPulpicie(int j, int pomin) const {
    const TZwrotnicaPulpitu* z = ZwrotnicaPulpitu(Jednostki[static_cast<std::size_t>(j)].Przycisk);
    return z && (ZwrotnicaZablokowana(*z, FlagiPrzebiegow, SRK1, pomin) || !OdcinkiWolne(*z, SRK1));
}

bool Zaleznosci::RzadMoznaSpelnic(int n, const std::function<bool(TPunktDrogi)>& punkt,
                                  const std::vector<int>& pomin) const {
    // An atom on a switch or derailer of a unit asks after the unit; one
    // on an element of no unit is read as it is detected.
    const auto atom = [&](warunki::TAtom t) {
        const bool zw = t.Test == warunki::TTest::ZwPlus || t.Test == warunki::TTest::ZwMinus;
        const int j = drogi::JednostkaElementu(zw ? TElementPola::Zwrotnica : TElementPola::Wykolejnica, t.n);
        if (j < 0) return warunki::Spelniony(*this, t);
        const bool plus = t.Test == warunki::TTest::ZwPlus || t.Test == warunki::TTest::WkPlus;
        return punkt({j, plus == t.Wartosc});
    };
    return warunki::MoznaSpelnic(*this, WarunkiPrzebiegow, WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(n)],
                                 atom, pomin);
}

TPowodDrogi Zaleznosci::PowodDrogi(int a) const {
    using TPowod = TPowodDrogi::TPowod;
    const auto punkt = [](TPowod powod, int j, bool plus) {
        return TPowodDrogi{.Powod = powod, .Jednostka = j, .Plus = plus};
    };
    if (Drogi.Puste()) return {};
    const int b = GalazDrogi(a);
    if (b < 0) {
        // The first point of its way that lies otherwise.
        for (const TPunktDrogi& p : Drogi.Drogi[static_cast<std::size_t>(a)].Galezie.front().Punkty)
            if (!Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus))
                return punkt(TPowod::Zwrotnice, p.Jednostka, p.Plus);
        return {.Powod = TPowod::Zwrotnice};
    }
    const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(a)].Galezie[static_cast<std::size_t>(b)];
    for (int c : g.Wolne)
        if (!SRK1.ItWolny(c)) return {.Powod = TPowod::Obwod, .Obwod = c};
    // The flank and the overlap's points lie for it; those at its end may
    // lie the other way for a route onwards that takes them over, and, once
    // it is set (its signal may have cleared), be on their way there, or
    // back, for no longer than their stroke takes: a route is never set
    // over a point still moving, and a point that does not come over puts
    // its signal to stop.
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    const bool ustawiona = !d.Manewrowa && FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(d.Grupa)].Ustawiony != 0;
    const auto idzie = [&](int j) { return ustawiona && g.NaKoncu(j) ? rzuty_.Cel(SRK1, j) : -1; };
    // Setting it, a route onwards counts that could be set now; once it is
    // set, one whose way stays free: a vehicle coming onto it puts the
    // signal to stop, as on the route's own overlap.
    using TPytanie = TDrogiDalej::TPytanie;
    const TPytanie jak = ustawiona ? TPytanie::Trwanie : TPytanie::Ustawienie;
    const auto dlaNastepnej = [&](int j, bool plus, bool bokiem = false) {
        return g.NaKoncu(j) && TDrogiDalej(*this).Dla(a, {j, plus}, jak, bokiem);
    };
    // `bokiem`: p is a flank point, which leads where the points beyond it lie.
    // On its way over it lies both ways until it is there: each position
    // must do for the route as it would lying still, the one it leaves too
    // (going back from a route onwards, that route's way, with what stands
    // there, is open until it is over).
    const auto lezy = [&](const TPunktDrogi& p, bool bokiem) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(p.Jednostka)];
        if (Wykryta(u, p.Plus)) return true;
        if (Wykryta(u, !p.Plus)) return dlaNastepnej(p.Jednostka, !p.Plus, bokiem);
        if (idzie(p.Jednostka) < 0) return false;
        return dlaNastepnej(p.Jednostka, !p.Plus, bokiem);
    };
    const TBokDrogi bok = BokDrogi(a);
    for (const TPunktDrogi& p : bok.Wymagane)
        if (!lezy(p, true)) return punkt(TPowod::Bok, p.Jednostka, p.Plus);
    for (const TPunktDrogi& p : g.Zakladka)
        if (!lezy(p, false)) return punkt(TPowod::Zakladka, p.Jednostka, p.Plus);
    // Facing points it ends at, and the points beyond, lie where they lay
    // when it came into use, or are on their way back there; lying or
    // going elsewhere, for a route onwards.
    for (int j : g.ZakladkaJakLeza) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
        const auto lezal = [&](bool plus) {
            return std::none_of(bok.ZakladkaJakLezala.begin(), bok.ZakladkaJakLezala.end(),
                                [&](const TPunktDrogi& p) { return p.Jednostka == j && p.Plus != plus; });
        };
        // For the line, where it lay: the position it does not lie in now.
        const auto inaczej = [&](bool plus) { return punkt(TPowod::JakLezala, j, !plus); };
        bool wykryta = false;
        for (const bool plus : {true, false})
            if (Wykryta(u, plus)) {
                wykryta = true;
                if (!lezal(plus) && !dlaNastepnej(j, plus)) return inaczej(plus);
            }
        if (wykryta) continue;
        // On its way over: both positions, as above.
        if (idzie(j) < 0) return inaczej(rzuty_.Cel(SRK1, j) == 1);
        for (const bool plus : {true, false})
            if (!lezal(plus) && !dlaNastepnej(j, plus)) return inaczej(plus);
    }
    // The field beside and beyond it, as the points lie, is free.
    if (!OslonaDozwolona(a)) return {.Powod = TPowod::Pole};
    return Konflikt(a);
}

TOdmowaRzutu::TPowod Zaleznosci::TrzymanaPrzezDroge(int a, int j, bool plus, bool scisle) const {
    using TPowod = TOdmowaRzutu::TPowod;
    const auto trzyma = [](bool t) { return t ? TPowod::Trzyma : TPowod::Brak; };
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    // The branch its points give, its overlap and the flank it took; the
    // other branches lead nowhere the movement can go. With no branch
    // lying, every unit of the path is held as it lies.
    const int b = GalazDrogi(a);
    if (b < 0) return TPowod::Trzyma;
    const TGalazDrogi& g = d.Galezie[static_cast<std::size_t>(b)];
    if (Zawiera(d.Punkty, j) || Zawiera(g.Punkty, j)) return TPowod::Trzyma;
    // A train that has stood in its end circuit behind a signal at stop
    // needs neither overlap nor flank any more: a following route from
    // that signal may take them over while the route stays locked under it.
    if (PociagUKresu(a)) return TPowod::Brak;
    // What it wants of j beyond its path: a position, or, for the facing
    // points its overlap ends at and those beyond, that it stays as it lies.
    const TBokDrogi bok = BokDrogi(a);
    std::optional<bool> chce;
    for (const TPunktDrogi& p : g.Zakladka)
        if (p.Jednostka == j) chce = p.Plus;
    for (const TPunktDrogi& p : bok.Wymagane)
        if (p.Jednostka == j) chce = p.Plus;
    // Where the overlap's facing points lay when it came into use is where
    // they go back to.
    for (const TPunktDrogi& p : bok.ZakladkaJakLezala)
        if (p.Jednostka == j) chce = p.Plus;
    // A flank point at its end given up to another route goes back away
    // from the path as one it holds does.
    for (const TPunktDrogi& p : bok.JakLeza)
        if (p.Jednostka == j && g.NaKoncu(j) && !scisle) chce = p.Plus;
    const bool jakLeza = Jest(g.ZakladkaJakLeza, j);
    if (g.NaKoncu(j) && (chce || jakLeza) && !scisle) {
        // At its end a point goes back to lie for this train route whenever
        // no train could reach it before it is there (the side it leaves
        // stays open meanwhile: PoleZaleznosci.cpp); over to a route onwards
        // that wants it so only while no train could reach it at all.
        if (chce && *chce == plus) {
            if (d.Manewrowa || Wykryta(Jednostki[static_cast<std::size_t>(j)], plus)) return TPowod::Brak;
            return PociagDosiegnie(j) ? TPowod::Dojedzie : TPowod::Brak;
        }
        return trzyma(!TDrogiDalej(*this).Dla(a, {j, plus}, TDrogiDalej::TPytanie::Rzut));
    }
    // The rest of its flank stays away from the path.
    if ((chce && *chce != plus) || jakLeza) return TPowod::Trzyma;
    // A point given up is held as it lies only while the route it was given
    // up to needs it so.
    for (const TPunktDrogi& p : bok.JakLeza)
        if (p.Jednostka == j && PotrzebnaInaczej(a, p)) return TPowod::Trzyma;
    return TPowod::Brak;
}

TOdmowaRzutu Zaleznosci::TrzymanieJednostki(int j, bool plus) const {
    if (TOdmowaRzutu o = KtoTrzyma(j, plus, -1, false)) return o;
    // A route set stands on its row as well as on its path: a point one of
    // its row's further conditions relies on does not move from under it.
    if (const int a = warunki::RzadPolegajacy(*this, j, plus); a >= 0)
        return {TOdmowaRzutu::TPowod::Rzad, a};
    return OslonaTrzymajaca(j, plus);
}

std::string Zaleznosci::NazwaPrzebiegu(int a) const {
    const warunki::TAlternatywa& t = WarunkiPrzebiegow.Alternatywy[static_cast<std::size_t>(a)];
    const auto g = static_cast<std::size_t>(t.Grupa);
    // The signaller reads the automatic setting's lines ("przebieg 3
    // nastawiono") beside these: one route, one name.
    if (!t.Manewrowa)
        for (std::size_t i = 0; i < PrzebiegiPN.size(); ++i)
            if (PrzebiegiPN[i].Start == GrupyPociagowe[g].Start && Jest(AlternatywyTrasyPN(i), a))
                return std::to_string(i);
    return std::string(t.Manewrowa ? GrupyManewrowe[g].Nazwa : GrupyPociagowe[g].Nazwa) + "/" + std::to_string(t.Numer);
}

std::string Zaleznosci::NazwaZwrotnicy(int j, bool plus) {
    std::string nazwa(Jednostki[static_cast<std::size_t>(j)].Nazwa);
    std::replace(nazwa.begin(), nazwa.end(), '_', '/');
    return nazwa + (plus ? "+" : "-");
}

std::string Zaleznosci::TekstPowodu(const TPowodDrogi& p) const {
    using TPowod = TPowodDrogi::TPowod;
    const auto zwrotnica = [&] { return p.Jednostka >= 0 ? NazwaZwrotnicy(p.Jednostka, p.Plus) : std::string("drogi"); };
    const auto przebieg = [&] { return p.Przebieg >= 0 ? NazwaPrzebiegu(p.Przebieg) : std::string(); };
    switch (p.Powod) {
        case TPowod::Brak: return "";
        case TPowod::Tablica: return "nie spełnia warunków tablicy przebiegów";
        case TPowod::Zwrotnice: return "nie leży zwrotnica " + zwrotnica();
        case TPowod::Obwod: {
            for (const TUrzadzenieStacji& u : UrzadzeniaStacji)
                if (u.Rodzaj == 3 && u.Element == p.Obwod) return "zajęty odcinek " + std::string(u.Nazwa);
            return "zajęty odcinek " + std::to_string(p.Obwod);
        }
        case TPowod::Bok: return "nie leży zwrotnica " + zwrotnica() + " osłony bocznej";
        case TPowod::Zakladka: return "nie leży zwrotnica " + zwrotnica() + " zakładki";
        case TPowod::JakLezala: return "zwrotnica zakładki nie leży jak przy nastawieniu (" + zwrotnica() + ")";
        case TPowod::Pole: return "pole przebiegu nie jest wolne";
        case TPowod::Przebieg: return "spotyka przebieg " + przebieg();
        case TPowod::Zachowana: return "spotyka zakładkę przebiegu " + przebieg() + " zachowaną do zatrzymania pociągu";
        case TPowod::NaPolu: return "wjechałby na pole nastawionego przebiegu";
        case TPowod::Zastrzezona: return "spotyka drogę, w którą prowadzi zwrotnica przełożona na końcu przebiegu";
    }
    return "";
}

std::string Zaleznosci::TekstOdmowy(const TOdmowaRzutu& o) const {
    using TPowod = TOdmowaRzutu::TPowod;
    const std::string nazwa = o.Przebieg >= 0 ? NazwaPrzebiegu(o.Przebieg)
                              : o.Grupa >= 0  ? std::string(GrupyPociagowe[static_cast<std::size_t>(o.Grupa)].Nazwa)
                                              : std::string();
    switch (o.Powod) {
        case TPowod::Brak:
        case TPowod::Odcinek: return "";
        case TPowod::Zamyka: return "zamyka ją przebieg " + nazwa;
        case TPowod::Trzyma: return "trzyma ją przebieg " + nazwa;
        case TPowod::Zakladka: return "trzyma ją zakładka przebiegu " + nazwa + " do zatrzymania pociągu";
        case TPowod::Dojedzie:
            return "wraca do położenia przebiegu " + nazwa + ", lecz pociąg zdążyłby na nią wjechać, nim się przestawi";
        case TPowod::Rzad: return "polega na niej warunek nastawionego przebiegu " + nazwa;
        case TPowod::Wraca: return "jeszcze się przestawia w polu przebiegu " + nazwa;
        case TPowod::DrogaDalej: return "leży na drodze za sygnałem końca przebiegu " + nazwa;
        case TPowod::Pole: return "pole przebiegu " + nazwa + " nie byłoby wolne";
        case TPowod::Rozprucie: return "pociąg, który minąłby koniec przebiegu " + nazwa + ", rozprułby zwrotnicę";
    }
    return "";
}

TOdmowaRzutu Zaleznosci::KtoTrzyma(int j, bool plus, int pomin, bool scisle) const {
    for (std::size_t a = 0; a < Drogi.Drogi.size(); ++a) {
        const int i = static_cast<int>(a);
        if (i == pomin || !DotyczyJednostki(Drogi.Drogi[a], j)) continue;
        if (AlternatywaWUzyciu(i)) {
            if (const TOdmowaRzutu::TPowod p = TrzymanaPrzezDroge(i, j, plus, scisle); p != TOdmowaRzutu::TPowod::Brak)
                return {p, i};
        } else if (kresy_.Trzyma(*this, i, j)) {
            return {TOdmowaRzutu::TPowod::Zakladka, i};
        }
    }
    return {};
}

}  // namespace nemb
