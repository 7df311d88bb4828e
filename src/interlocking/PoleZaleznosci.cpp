// The field beside and beyond the train routes in use, as the points lie:
// where a train that runs past a route's end signal would go, and along
// which legs a movement could come into a route's way where a flank element
// does not lie away. While a route is in use (until it is released behind
// its train, or its train has stood at its end) nothing may stand there,
// no route in use or overlap kept may meet it, no route is set onto it,
// and no throw may change it so that it no longer holds.
#include <algorithm>

#include "interlocking/DrogiDalej.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

using drogi::Jest;

bool MaObwod(const std::vector<TOdcinekDrogi>& v, int c) {
    return std::any_of(v.begin(), v.end(), [c](const TOdcinekDrogi& o) { return o.Obwod == c; });
}

bool Spotyka(const std::vector<TOdcinekDrogi>& droga, const std::vector<int>& obwody) {
    return std::any_of(obwody.begin(), obwody.end(), [&](int c) { return MaObwod(droga, c); });
}

// Route y wants one of the flank points a gave up as it lies: the point was
// given up to it, and it runs where that point leads away from a's leg.
bool WziolOddany(const TDrogaPrzebiegu& y, const TBokDrogi& bok) {
    return std::any_of(bok.JakLeza.begin(), bok.JakLeza.end(), [&](const TPunktDrogi& p) {
        const TPunktDrogi inaczej{p.Jednostka, !p.Plus};
        return std::any_of(y.Galezie.begin(), y.Galezie.end(), [&](const TGalazDrogi& g) {
            return std::find(g.Punkty.begin(), g.Punkty.end(), inaczej) != g.Punkty.end();
        });
    });
}

}  // namespace

std::optional<Zaleznosci::TChroniona> Zaleznosci::Chroniona(int a) const {
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    if (d.Manewrowa) return std::nullopt;
    std::vector<int> dalej = NastepneWUzyciu(a);
    if (AlternatywaWUzyciu(a)) {
        if (PociagUKresu(a)) return std::nullopt;
        // A point of its way that has lost detection (or is run through)
        // leaves it locked: its field stays guarded, walked both ways there.
        const int b = std::max(GalazDrogi(a), 0);
        return TChroniona{a, &d.Galezie[static_cast<std::size_t>(b)], BokDrogi(a), false, std::move(dalej)};
    }
    // A kept overlap is let go once a route onwards is set over it.
    const TKres* k = kresy_.Kres(a);
    if (!k || !k->zachowana || !dalej.empty()) return std::nullopt;
    return TChroniona{a, &d.Galezie[static_cast<std::size_t>(k->galaz)], k->bok, true, {}};
}

std::vector<Zaleznosci::TChroniona> Zaleznosci::Chronione() const {
    std::vector<TChroniona> wynik;
    if (Drogi.Puste()) return wynik;
    for (int grupa = 0; grupa < LiczbaGrupPociagowych; ++grupa) {
        const TPrzebiegPociagowy& f = FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(grupa)];
        if (f.Ustawiony == 0 && f.Zamkniety == 0) continue;
        for (int a : AlternatywyGrupyWUzyciu(false, grupa))
            if (auto c = Chroniona(a)) wynik.push_back(std::move(*c));
    }
    for (const auto& [a, k] : kresy_.Wszystkie())
        if (k.zachowana && !AlternatywaWUzyciu(a))
            if (auto c = Chroniona(a)) wynik.push_back(std::move(*c));
    return wynik;
}

std::vector<int> Zaleznosci::NastepneWUzyciu(int a) const {
    std::vector<int> dalej;
    for (int n : Drogi.Drogi[static_cast<std::size_t>(a)].Nastepne)
        if (AlternatywaWUzyciu(n) && GalazDrogi(n) >= 0) dalej.push_back(n);
    return dalej;
}

bool Zaleznosci::TrzymanyDalej(const TChroniona& c, int obwod) const {
    return std::any_of(c.dalej.begin(), c.dalej.end(), [&](int n) {
        if (MaObwod(Drogi.Drogi[static_cast<std::size_t>(n)].Odcinki, obwod)) return true;
        const TOslonaPola& on = OslonaPola(n);
        return Jest(on.Nogi, obwod) || Jest(on.NogiDalej, obwod) || Jest(on.Dalej.Obwody, obwod);
    });
}

bool Zaleznosci::TrzymanaDalej(const TChroniona& c, int j) const {
    return std::any_of(c.dalej.begin(), c.dalej.end(), [&](int n) {
        const TGalazDrogi& g = Drogi.Drogi[static_cast<std::size_t>(n)].Galezie[static_cast<std::size_t>(GalazDrogi(n))];
        const TBokDrogi bok = BokDrogi(n);
        return drogi::Zawiera(g.Punkty, j) || drogi::Zawiera(g.Zakladka, j) || drogi::Zawiera(bok.Wymagane, j);
    });
}

Zaleznosci::TOslonaPola Zaleznosci::WyznaczOslone(const TChroniona& c, const TPoleDrogi::TPolozenia& lezenie) const {
    if (!pole_) pole_ = std::make_unique<TPoleDrogi>(SRK1);
    TOslonaPola o;
    const TGalazDrogi& g = *c.g;
    const auto dotknij = [&](const std::vector<int>& v) {
        for (int j : v)
            if (!Jest(o.Jednostki, j)) o.Jednostki.push_back(j);
    };
    // The leg out from switch z's toe, where z does not lie away from the
    // way (it leads into it straight when prostoKuDrodze).
    const auto noga = [&](int z, bool prostoKuDrodze, std::vector<int>& nogi) {
        if (!pole_->LezyNa(z, prostoKuDrodze, lezenie)) return;
        const TSladPola n = pole_->Noga(z, prostoKuDrodze, lezenie);
        for (int obwod : n.Obwody)
            if (!Jest(nogi, obwod)) nogi.push_back(obwod);
        dotknij(n.Jednostki);
    };
    for (std::size_t i = 0; i < g.Boczne.size() && i < g.ZwrotniceBoczne.size(); ++i) {
        const bool naKoncu = std::find(g.BoczneKonca.begin(), g.BoczneKonca.end(), g.Boczne[i]) != g.BoczneKonca.end();
        if (!naKoncu && c.tylkoKoniec) continue;
        dotknij({g.Boczne[i].Jednostka});
        // Lying away only, it guards its leg.
        std::vector<int> nogi;
        for (const int z : g.ZwrotniceBoczne[i]) noga(z, !g.Boczne[i].Plus, nogi);
        // A leg at the end whose point a route onwards set over it holds:
        // where that route's own locking holds the leg (its way, overlap and
        // field), it keeps other routes off, and only what stands there
        // still counts; the rest of the leg stays this route's to guard.
        const bool dalej = naKoncu && TrzymanaDalej(c, g.Boczne[i].Jednostka);
        for (int obwod : nogi) {
            std::vector<int>& v = dalej && TrzymanyDalej(c, obwod) ? o.NogiDalej : o.Nogi;
            if (!Jest(v, obwod)) v.push_back(obwod);
        }
    }
    // Where a route onwards is set over the end, the way beyond as the
    // points lie is its path: its own locking holds it.
    if (c.dalej.empty()) {
        o.Dalej = pole_->ZaKoncem(g, c.bok.ZakladkaJakLezala, lezenie);
        dotknij(o.Dalej.Jednostki);
    }
    // Where that way runs on along a route onwards, as its points lie, the
    // flank points of that route that do not lie away open sides into it.
    if (!o.Dalej.Obwody.empty()) {
        const auto lezy = [&](const TPunktDrogi& p) {
            const TLezenie l = p.Jednostka < static_cast<int>(lezenie.size()) ? lezenie[static_cast<std::size_t>(p.Jednostka)]
                                                                             : TLezenie::JakLeza;
            if (l == TLezenie::JakLeza) return Wykryta(Jednostki[static_cast<std::size_t>(p.Jednostka)], p.Plus);
            return l == (p.Plus ? TLezenie::Plus : TLezenie::Minus);
        };
        for (int n : Drogi.Drogi[static_cast<std::size_t>(c.a)].Nastepne) {
            const TGalazDrogi& gn = Drogi.Drogi[static_cast<std::size_t>(n)].Galezie.front();
            if (!std::all_of(gn.Punkty.begin(), gn.Punkty.end(), lezy)) continue;
            for (std::size_t i = 0; i < gn.Boczne.size() && i < gn.ZwrotniceBoczne.size(); ++i)
                for (const int z : gn.ZwrotniceBoczne[i]) noga(z, !gn.Boczne[i].Plus, o.Nogi);
        }
    }
    return o;
}

std::optional<Zaleznosci::TChroniona> Zaleznosci::DoOslony(int a) const {
    if (auto c = Chroniona(a)) return c;
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    const int b = GalazDrogi(a);
    if (d.Manewrowa || b < 0 || AlternatywaWUzyciu(a)) return std::nullopt;
    // Being set: as it would stand.
    return TChroniona{a, &d.Galezie[static_cast<std::size_t>(b)], BokDrogi(a), false, NastepneWUzyciu(a)};
}

Zaleznosci::TLezenieTeraz Zaleznosci::LezenieTeraz(const TChroniona& c) const {
    // A point on its way over lies neither way yet: a movement may be led
    // either way over it until it is over, so the walks for what may stand
    // or come onto the field go both ways there, as they do over one
    // detected in neither position, whoever threw it and whatever route
    // onwards wants it. Only the walk for the route's own train running
    // past its end signal takes a point swung for a route onwards that
    // counts while the route stands (TDrogiDalej: one in use, or one whose
    // way stays free) where it goes: it went over only while no train could
    // reach it before it is over, and that train has the whole route to run
    // first. Walked both ways there, a facing unit that the way also trails
    // would read as run through in the half of the walk it does not lead.
    const auto wlasny = [&](TPunktDrogi p) {
        const auto ma = [&](const std::vector<TPunktDrogi>& v) { return std::find(v.begin(), v.end(), p) != v.end(); };
        return ma(c.g->Punkty) || ma(c.g->Zakladka) || ma(c.g->Boczne) || ma(c.bok.Wymagane);
    };
    TLezenieTeraz l;
    l.pojazdy.assign(Jednostki.size(), TLezenie::JakLeza);
    l.pociag = l.pojazdy;
    for (std::size_t j = 0; j < Jednostki.size(); ++j) {
        const int cel = rzuty_.Cel(SRK1, static_cast<int>(j));
        if (cel < 0 || Wykryta(Jednostki[j], cel == 1)) continue;
        const TPunktDrogi p{static_cast<int>(j), cel == 1};
        l.pojazdy[j] = TLezenie::Obie;
        const bool dlaNastepnej = !wlasny(p) && TDrogiDalej(*this).Dla(c.a, p, TDrogiDalej::TPytanie::Trwanie);
        l.pociag[j] = dlaNastepnej ? (p.Plus ? TLezenie::Plus : TLezenie::Minus) : TLezenie::Obie;
    }
    return l;
}

Zaleznosci::TOslonaPola Zaleznosci::WyznaczOslone(const TChroniona& c, const TLezenieTeraz& l) const {
    TOslonaPola o = WyznaczOslone(c, l.pojazdy);
    if (l.pociag == l.pojazdy) return o;
    // Whether the route's own train, overrunning the end signal, would run
    // a point through is read off the walk that takes a swing for a route
    // onwards where it goes; what it meets, of both.
    const TOslonaPola p = WyznaczOslone(c, l.pociag);
    o.Dalej.Niecala = p.Dalej.Niecala;
    o.Dalej.NiecalaZakladka = p.Dalej.NiecalaZakladka;
    o.Dalej.Przeciw = p.Dalej.Przeciw;
    for (int j : p.Jednostki)
        if (!Jest(o.Jednostki, j)) o.Jednostki.push_back(j);
    return o;
}

const Zaleznosci::TOslonaPola& Zaleznosci::OslonaPola(int a) const {
    const auto it = oslony_.find(a);
    if (it != oslony_.end()) return it->second;
    const auto c = DoOslony(a);
    return oslony_.emplace(a, c ? WyznaczOslone(*c, LezenieTeraz(*c)) : TOslonaPola{}).first->second;
}

Zaleznosci::TOslonaPola Zaleznosci::OslonaPoRzucie(int a, int j, bool plus, bool* wolna) const {
    const auto c = DoOslony(a);
    if (!c) return {};
    TLezenieTeraz lezenie = LezenieTeraz(*c);
    const TLezenie po = plus ? TLezenie::Plus : TLezenie::Minus;
    lezenie.pojazdy[static_cast<std::size_t>(j)] = po;
    lezenie.pociag[static_cast<std::size_t>(j)] = po;
    TOslonaPola o = WyznaczOslone(*c, lezenie);
    if (wolna) *wolna = OslonaWolna(*c, o);
    return o;
}

bool Zaleznosci::OslonaDozwolona(int a) const {
    const auto c = DoOslony(a);
    return !c || OslonaWolna(*c, OslonaPola(a));
}

bool Zaleznosci::OslonaWolna(const TChroniona& c, const TOslonaPola& o) const {
    const int a = c.a;
    const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(a)];
    // A train running past its end signal would run a point through: in
    // the overlap, or where the way leaves it over a point swung.
    if (o.Dalej.Niecala || o.Dalej.NiecalaZakladka) return false;
    if (o.Nogi.empty() && o.NogiDalej.empty() && o.Dalej.Obwody.empty()) return true;
    const TBokDrogi& bok = c.bok;
    // A vehicle on the way of a route a flank point was given up to runs
    // there on that route's locked points, not onto the leg: where every
    // axle it has on the leg stands on that way's own track. One on a
    // route onwards runs ahead along it, where a train running past a's end
    // signal would follow it.
    std::vector<const TGalazDrogi*> oddane;
    if (!bok.JakLeza.empty())
        for (std::size_t k = 0; k < Drogi.Drogi.size(); ++k) {
            const int i = static_cast<int>(k);
            if (i == a || Jest(d.Nastepne, i) || !WziolOddany(Drogi.Drogi[k], bok) || !AlternatywaWUzyciu(i)) continue;
            const int b = GalazDrogi(i);
            if (b >= 0) oddane.push_back(&Drogi.Drogi[k].Galezie[static_cast<std::size_t>(b)]);
        }
    const auto stoi = [&](int c) { return !MaObwod(d.Odcinki, c) && !SRK1.ItWolny(c); };
    const auto stoiNaNodze = [&](int c) {
        return stoi(c) && std::none_of(oddane.begin(), oddane.end(), [&](const TGalazDrogi* g) { return NaDrodze(c, *g); });
    };
    if (std::any_of(o.Nogi.begin(), o.Nogi.end(), stoiNaNodze) ||
        std::any_of(o.NogiDalej.begin(), o.NogiDalej.end(), stoiNaNodze) ||
        std::any_of(o.Dalej.Obwody.begin(), o.Dalej.Obwody.end(), stoi))
        return false;
    for (std::size_t k = 0; k < Drogi.Drogi.size(); ++k) {
        const int i = static_cast<int>(k);
        if (i == a || !AlternatywaWUzyciu(i)) continue;
        // A route onwards set over a's end: its own locking holds its way.
        if (Jest(d.Nastepne, i) && GalazDrogi(i) >= 0) continue;
        const TDrogaPrzebiegu& y = Drogi.Drogi[k];
        if (Spotyka(y.Odcinki, o.Dalej.Obwody) || (!WziolOddany(y, bok) && Spotyka(y.Odcinki, o.Nogi))) return false;
    }
    for (const auto& [b, k] : kresy_.Wszystkie()) {
        if (!k.zachowana || b == a || AlternatywaWUzyciu(b)) continue;
        const std::vector<int>& koniec = Drogi.Drogi[static_cast<std::size_t>(b)].Galezie[static_cast<std::size_t>(k.galaz)].Koniec;
        const auto kept = [&](int c) { return Jest(koniec, c); };
        if (std::any_of(o.Nogi.begin(), o.Nogi.end(), kept) ||
            std::any_of(o.Dalej.Obwody.begin(), o.Dalej.Obwody.end(), kept))
            return false;
    }
    return true;
}

bool Zaleznosci::NaDrodze(int c, const TGalazDrogi& g) const {
    // Circuit c occupied by axles only, every one of them on a stretch the
    // way walks: a circuit occupied with no axle on it (a fault) may hide
    // anything.
    bool jest = false;
    for (const TTrain& t : SRK1.Pociagi)
        for (const TAxle& x : t.Osie) {
            if (!RodzajNaZwrotnicy(x.Rodzaj) && x.Rodzaj != OsNaTorze) continue;
            const int obwod = x.Rodzaj == OsNaTorze ? SRK1.Tory[x.Element].Obwod : SRK1.Zwrotnice[x.Element].Obwod;
            if (obwod != c) continue;
            const bool naDrodze = std::any_of(g.Kroki.begin(), g.Kroki.end(), [&](const TKrokDrogi& k) {
                return k.Element == x.Element && k.Rodzaj == x.Rodzaj;
            });
            if (!naDrodze) return false;
            jest = true;
        }
    return jest;
}

bool Zaleznosci::NaOslonie(int b) const {
    const TDrogaPrzebiegu& y = Drogi.Drogi[static_cast<std::size_t>(b)];
    for (const TChroniona& c : Chronione()) {
        if (c.a == b) continue;
        const TDrogaPrzebiegu& d = Drogi.Drogi[static_cast<std::size_t>(c.a)];
        if (Jest(d.Nastepne, b)) continue;
        const TOslonaPola& o = OslonaPola(c.a);
        if (Spotyka(y.Odcinki, o.Dalej.Obwody) || (!WziolOddany(y, c.bok) && Spotyka(y.Odcinki, o.Nogi))) return true;
    }
    return false;
}

TOdmowaRzutu Zaleznosci::OslonaTrzymajaca(int j, bool plus) const {
    using TPowod = TOdmowaRzutu::TPowod;
    const auto przez = [](int a, TPowod p) { return TOdmowaRzutu{p, a}; };
    // A unit on its way over goes on to its end before it is thrown back:
    // its members go one after another, and those not yet started would
    // still go the first way, leaving the unit lying neither way under the
    // aspect.
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    const int cel = rzuty_.Cel(SRK1, j);
    const bool wracalaby = cel >= 0 && cel != (plus ? 1 : 0) && !Wykryta(u, true) && !Wykryta(u, false);
    for (const TChroniona& c : Chronione()) {
        const TOslonaPola& o = OslonaPola(c.a);
        if (wracalaby && (Jest(o.Jednostki, j) || c.g->NaKoncu(j))) return przez(c.a, TPowod::Wraca);
        // The points on the way beyond the end stay as they lie; those at
        // the end itself go over, or back, as the route's own rules say.
        const auto lezy = [&](bool p) {
            return std::find(o.Dalej.Punkty.begin(), o.Dalej.Punkty.end(), TPunktDrogi{j, p}) != o.Dalej.Punkty.end();
        };
        // A point further on goes over as one at the end does: towards a
        // route onwards that could be set now, whose way it leads into
        // together with the points swung already, judged below as the field
        // would then lie.
        if (lezy(!plus) && !c.g->NaKoncu(j) && !TDrogiDalej(*this).Dla(c.a, {j, plus}, TDrogiDalej::TPytanie::Rzut))
            return przez(c.a, TPowod::DrogaDalej);
        if (!Jest(o.Jednostki, j)) continue;
        // Thrown, the field as it would then lie: the point goes over only
        // while nothing could reach it before it is there, and no point the
        // way past the end signal trails, however far, comes to lie against
        // it (one found so as the route was set stays the accepted overrun).
        bool wolna = true;
        const TOslonaPola po = OslonaPoRzucie(c.a, j, plus, &wolna);
        if (!wolna) return przez(c.a, TPowod::Pole);
        // Thrown to where the route itself wants it (its flank point going
        // back away from its way), it is the route's own.
        const TPunktDrogi rzut{j, plus};
        const auto chce = [&](const std::vector<TPunktDrogi>& v) { return std::find(v.begin(), v.end(), rzut) != v.end(); };
        if (chce(c.g->Punkty) || chce(c.g->Zakladka) || chce(c.g->Boczne) || chce(c.bok.Wymagane)) continue;
        for (const TPunktDrogi& p : po.Dalej.Przeciw)
            if (std::find(o.Dalej.Przeciw.begin(), o.Dalej.Przeciw.end(), p) == o.Dalej.Przeciw.end()) return przez(c.a, TPowod::Rozprucie);
    }
    return {};
}

}  // namespace nemb
