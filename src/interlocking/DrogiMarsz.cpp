// The walk of a route's path over the layout: from its start signal over
// the points its row names and those it trails, to the signal that ends it
// and on through its overlap; a shunting path forks at facing points its
// row leaves open.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/SpeedCodes.h"
#include "interlocking/WyprowadzenieDrog.h"

namespace nemb::drogi {

// The pairing may be recorded on one switch of the pair only, so when n names no partner the whole
// list is searched for a switch that names n. Gives -1 for an uncoupled switch and for an n out of
// range.
int PartnerZwrotnicy(const TModelStacji& m, int n) {
    if (n < 0 || n >= static_cast<int>(m.Zwrotnice.size())) return -1;
    const int p = m.Zwrotnice[static_cast<std::size_t>(n)].Partner;
    if (p >= 0) return p;
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i)
        if (m.Zwrotnice[i].Partner == n) return static_cast<int>(i);
    return -1;
}

// Index in Jednostki of the first unit that lists this element, or -1 when none does. The kind
// must match as well as the number, since switches and derailers are numbered separately.
int JednostkaElementu(TElementPola::Rodzaj rodzaj, int n) {
    for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j)
        for (int i = 0; i < Jednostki[j].Liczba; ++i)
            if (Jednostki[j].Elementy[i].rodzaj == rodzaj && Jednostki[j].Elementy[i].n == n) return j;
    return -1;
}
// A unit may list just one switch of a coupled pair; the other is then found through its partner,
// so both give the same unit.
int JednostkaZwrotnicy(const TModelStacji& m, int n) {
    const int j = JednostkaElementu(TElementPola::Zwrotnica, n);
    if (j >= 0) return j;
    const int p = PartnerZwrotnicy(m, n);
    return p >= 0 ? JednostkaElementu(TElementPola::Zwrotnica, p) : -1;
}

// Keeps one position per unit. A unit already held the same way is not added twice and gives true;
// one held the other way gives false and leaves v as it was. With 5+ in v, adding 5- returns false
// and 5+ stays.
bool DodajPunkt(std::vector<TPunktDrogi>& v, TPunktDrogi p) {
    for (const TPunktDrogi& q : v)
        if (q.Jednostka == p.Jednostka) return q.Plus == p.Plus;
    v.push_back(p);
    return true;
}

// Keeps the list free of duplicates and of negative numbers, which stand for "no circuit", so
// callers pass what they found without checking it.
void DodajObwod(std::vector<int>& v, int c) {
    if (c >= 0 && std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

// p.Jednostka must be a real unit index: -1 would turn into a huge subscript.
std::string NazwaPunktu(const TPunktDrogi& p) {
    return std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) + (p.Plus ? "+" : "-");
}

Wyprowadzenie::Wyprowadzenie(const TModelStacji& m, const warunki::TWarunki& w) : m_(m), w_(w) {
    indeks_.Aktualizuj(m);
    // Signals whose track number lies outside the model are left out here, so a walk never meets
    // them as its end.
    for (std::size_t i = 0; i < m.SygnalyL.size(); ++i)
        if (m.SygnalyL[i].Tor < m.Tory.size()) sygnalyToru_[m.SygnalyL[i].Tor].push_back(static_cast<int>(i));
    for (const TGrupaPociagowa& g : GrupyPociagowe) pociagowe_.insert(g.Sygnal);
    for (const TGrupaManewrowa& g : GrupyManewrowe) manewrowe_.insert(g.Sygnal);
    for (std::size_t i = 0; i < m.Wykolejnice.size(); ++i) {
        const int j = JednostkaElementu(TElementPola::Wykolejnica, static_cast<int>(i));
        if (j >= 0) wykolejniceToru_[m.Wykolejnice[i].Tor].push_back(j);
    }
    // One entry is pushed for each switch in order, so nogi_ is indexed by switch number; no
    // switch may be skipped here.
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i) {
        const auto e = static_cast<std::uint16_t>(i);
        TNogi n;
        n.prosto = Kandydat(Linia(m, OsNaZwrotnicyProsto, e, 0.0f, 1.0f));
        n.bocznie = Kandydat(Linia(m, OsNaZwrotnicyBocznie, e, 0.0f, 1.0f));
        n.iglica = Kandydat(Linia(std::vector<TPunkt>{m.Zwrotnice[i].P0}));
        n.jednostka = JednostkaZwrotnicy(m, static_cast<int>(i));
        n.dalejProsto = Dalej({OsNaZwrotnicyProsto, e, 0.0f, false}, n.prosto);
        n.dalejBocznie = Dalej({OsNaZwrotnicyBocznie, e, 0.0f, false}, n.bocznie);
        nogi_.push_back(std::move(n));
    }
    // A second pass, so that nogi_ already holds the legs of all switches when ZaIglica is first
    // called.
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i) nogi_[i].zaIglica = ZaIglica(static_cast<std::uint16_t>(i));
}

// Derives one row's route: the row's points are put down first as demands, Krocz then walks from
// the start signal and leaves each finished branch in liscie_, and the branches that can lie are
// completed and summed up. The walk's state (manewrowa_, sygnalStartu_, zwrotniceRzedu_,
// zaStartem_, liscie_) is held in members and set afresh here, so calls on one object must not
// overlap.
TDrogaPrzebiegu Wyprowadzenie::Idz(const TAlternatywa& a) {
    TDrogaPrzebiegu d;
    d.Manewrowa = a.Manewrowa;
    d.Grupa = a.Grupa;
    d.Numer = a.Numer;
    d.SygnalStartu = a.Manewrowa ? GrupyManewrowe[a.Grupa].Sygnal : GrupyPociagowe[a.Grupa].Sygnal;
    manewrowa_ = a.Manewrowa;
    sygnalStartu_ = d.SygnalStartu;

    // What the row names.
    TMarsz poczatek;
    zwrotniceRzedu_.clear();
    for (int i = a.Zwrotnice.Od; i < a.Zwrotnice.Od + a.Zwrotnice.Ile; ++i) {
        const TAtom& t = w_.Atomy[i];
        const bool plus = t.Test == TTest::ZwPlus || t.Test == TTest::WkPlus;
        const bool zwrotnica = t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus;
        // Kept under the switch number the row uses; ZwrotnicaRzedu finds it from the coupled
        // switch too.
        if (zwrotnica) zwrotniceRzedu_[t.n] = plus;
        const int j = zwrotnica ? JednostkaZwrotnicy(m_, t.n) : JednostkaElementu(TElementPola::Wykolejnica, t.n);
        if (!DodajPunkt(poczatek.g.Punkty, {j, plus}))
            poczatek.uwagi += "unit " + std::string(Jednostki[j].Nazwa) + " wanted both ways; ";
    }
    std::set<int> wymienione;  // circuits the row itself speaks of
    auto obwodyZakresu = [&](warunki::TZakres z) {
        for (int i = z.Od; i < z.Od + z.Ile; ++i)
            if (w_.Atomy[i].Test == TTest::ItWolny) wymienione.insert(w_.Atomy[i].n);
    };
    obwodyZakresu(a.Obwody);
    oslonyRzedu_ = OslonyRzedu(a);
    // Dalsze is a range of clauses, each a range of components, each a range of atoms. A circuit
    // named in any alternative counts as spoken of, and UstalWolne then adds no demand of its own
    // for it.
    for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
        const auto kl = w_.Klauzule[k];
        for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) obwodyZakresu(w_.Skladniki[s]);
    }

    const TSignalL& start = m_.SygnalyL.at(static_cast<std::size_t>(d.SygnalStartu));
    d.NazwaStartu = start.Nazwa;
    obwodStartu_ = ObwodElementu(m_, OsNaTorze, start.Tor);
    // What stands behind the start signal is the movement itself, or waits behind it.
    zaStartem_.clear();
    // Walks against the signal's direction, hence the negated Zwrot.
    Podejscie({OsNaTorze, start.Tor, start.T, !start.Zwrot}, DlugoscPodejscia, zaStartem_);
    startZaSygnalem_ = StartZaSygnalem(start);

    liscie_.clear();
    Krocz(std::move(poczatek), {OsNaTorze, start.Tor, start.T, start.Zwrot});

    for (TMarsz& l : liscie_) {
        // Remarks are taken before the branch is judged, so a dropped branch still tells why it
        // was dropped.
        d.Uwagi += l.uwagi;
        if (!l.mozliwa) continue;
        Dokoncz(l, wymienione);
        d.Galezie.push_back(std::move(l.g));
    }
    if (d.Galezie.empty()) {
        d.Uwagi += "no branch can lie; ";
        return d;
    }
    Podsumuj(d);
    return d;
}

// The order matters: the outline is made once and serves both the fouling and the flank search,
// and UstalWolne comes last because it reads the branch's Cel and Nakladajace, which must be
// settled by then.
void Wyprowadzenie::Dokoncz(TMarsz& l, const std::set<int>& wymienione) {
    UstalKoniec(l);
    const TLinia calosc = Obrys(l);
    ZbierzNakladajace(l, calosc);
    ZbierzBoki(l, calosc);
    TrzymajZakladke(l);
    UstalWolne(l, wymienione);
}

// Whether circuit c, as an end of the branch, need not be proved free. For a train route being
// among the ends is enough. A shunting movement may run onto standing vehicles, but not where the
// branch has walked a switch in that same circuit: there the circuit must still be free.
bool Wyprowadzenie::WolnyKoniec(const TMarsz& l, int c) const {
    if (!Jest(l.cele, c)) return false;
    if (!manewrowa_) return true;
    return std::none_of(l.zwrotnice.begin(), l.zwrotnice.end(),
                        [&](std::uint16_t z) { return m_.Zwrotnice[z].Obwod == c; });
}

void Wyprowadzenie::UstalWolne(TMarsz& l, const std::set<int>& wymienione) const {
    TGalazDrogi& g = l.g;
    // True when the start circuit does not reach back behind the signal. The waiting movement then
    // stands outside it, so it is proved free and counted in Strefa like the others; otherwise the
    // movement itself would hold its own route at stop.
    const bool odStartu = !startZaSygnalem_;
    // Every circuit walked but the one the movement starts from and the end
    // circuit as above, and every circuit fouling it, unless the row speaks
    // of it.
    for (const TOdcinekDrogi& o : g.Odcinki) {
        const bool startowy = o.Obwod == obwodStartu_ && !odStartu;
        if (!startowy && !WolnyKoniec(l, o.Obwod) && !wymienione.count(o.Obwod)) DodajObwod(g.Wolne, o.Obwod);
    }
    for (int c : g.Nakladajace)
        if (!wymienione.count(c)) DodajObwod(g.Wolne, c);
    // A movement is inside the route while it stands on the way to its end.
    for (const TOdcinekDrogi& o : g.Odcinki)
        if (!o.Zakladka && o.Obwod != g.Cel && (o.Obwod != obwodStartu_ || odStartu)) DodajObwod(g.Strefa, o.Obwod);
}

// Whether the start signal's circuit also covers ground behind the signal. On a track 100 long
// with the signal at T 0.3 and Zwrot false, 100 * 0.3 = 30 lies behind it, which is over 1, so
// yes. At T 0.005 only 0.5 is left, and the neighbouring element's circuit decides instead.
bool Wyprowadzenie::StartZaSygnalem(const TSignalL& s) const {
    const bool wstecz = !s.Zwrot;  // walking away behind the signal
    const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(OsNaTorze), s.Tor);
    if (o->dlugosc * (wstecz ? s.T : 1.0f - s.T) > 1.0f) return true;
    const TIndeksDrogi::TSasiad& n = indeks_.Sasiad(Kod(OsNaTorze), *o, wstecz);
    switch (n.wejscie) {
        case Wejscie::Brak: return false;
        case Wejscie::ToruP0:
        case Wejscie::ToruP3: return m_.Tory[n.element].Obwod == obwodStartu_;
        default: return m_.Zwrotnice[n.element].Obwod == obwodStartu_;
    }
}

// Folds the branches into the route as a whole. Circuits and fouling circuits are gathered from
// all branches, while points and circuits to be free are taken only where every branch wants them;
// the rest stay in the branches' own lists. The end is that of the first branch ending at a
// signal.
void Wyprowadzenie::Podsumuj(TDrogaPrzebiegu& d) {
    for (const TGalazDrogi& g : d.Galezie)
        if (g.SygnalKonca >= 0 && d.SygnalKonca < 0) {
            d.SygnalKonca = g.SygnalKonca;
            d.NazwaKonca = g.NazwaKonca;
        }
    if (d.SygnalKonca < 0) d.NazwaKonca = "-";
    const auto wszedzie = [&](auto test) {
        return std::all_of(d.Galezie.begin(), d.Galezie.end(), test);
    };
    for (const TGalazDrogi& g : d.Galezie)
        for (const TOdcinekDrogi& o : g.Odcinki) {
            const auto it = std::find_if(d.Odcinki.begin(), d.Odcinki.end(),
                                         [&](const TOdcinekDrogi& x) { return x.Obwod == o.Obwod; });
            if (it != d.Odcinki.end()) continue;
            TOdcinekDrogi nowy = o;
            // Marks a circuit that at least one branch does not run over. With a single branch
            // nothing is marked.
            nowy.ZaRozgalezieniem = !wszedzie([&](const TGalazDrogi& h) {
                return std::any_of(h.Odcinki.begin(), h.Odcinki.end(),
                                   [&](const TOdcinekDrogi& x) { return x.Obwod == o.Obwod; });
            });
            d.Odcinki.push_back(nowy);
        }
    for (const TGalazDrogi& g : d.Galezie) {
        for (const TPunktDrogi& p : g.Punkty) {
            const bool wspolny = wszedzie([&](const TGalazDrogi& h) {
                return std::find(h.Punkty.begin(), h.Punkty.end(), p) != h.Punkty.end();
            });
            // With branches wanting {2+, 5+} and {2+}, 2+ becomes a point of the route and unit 5
            // goes once into Rozgalezienia.
            if (wspolny) DodajPunkt(d.Punkty, p);
            else if (!Jest(d.Rozgalezienia, p.Jednostka)) d.Rozgalezienia.push_back(p.Jednostka);
        }
        for (int c : g.Wolne)
            if (wszedzie([&](const TGalazDrogi& h) { return Jest(h.Wolne, c); })) DodajObwod(d.Wolne, c);
        for (int c : g.Nakladajace) DodajObwod(d.Nakladajace, c);
    }
}

// The first entry of a circuit stands. A circuit reached before the end signal therefore stays
// part of the path proper, though the overlap runs on through it.
void Wyprowadzenie::Zapisz(TMarsz& w, int c, bool wstecz) {
    if (c < 0) return;
    for (const TOdcinekDrogi& o : w.g.Odcinki)
        if (o.Obwod == c) return;
    w.g.Odcinki.push_back({c, wstecz, w.zakladka});
}

// The nearest end ahead of p on this one track, or Brak. Ends must face the way of the walk. A
// train signal ends either kind of route; shunting signals and W5 boards end shunting routes only.
// Going forward from t 0.2 with signals at 0.5 and 0.8, the one at 0.5 is taken.
TKoniecDrogi Wyprowadzenie::KoniecNaTorze(const TMiejsce& p) const {
    TKoniecDrogi k;
    float odl = 0.0f;
    const auto blizszy = [&](float t) { return k.rodzaj == TKoniecDrogi::Brak || std::fabs(t - p.t) < odl; };
    // Equality counts as ahead, so an end right at the point of entry is not missed. That is also
    // why the start signal must be skipped by number below: the walk begins exactly at it.
    const auto przed = [&](bool zwrot, float t) { return zwrot == p.wstecz && (p.wstecz ? t <= p.t : t >= p.t); };
    const auto it = sygnalyToru_.find(p.element);
    if (it != sygnalyToru_.end())
        for (int s : it->second) {
            const TSignalL& sg = m_.SygnalyL[static_cast<std::size_t>(s)];
            if (s == sygnalStartu_ || !przed(sg.Zwrot, sg.T)) continue;
            if (!(pociagowe_.count(s) || (manewrowa_ && manewrowe_.count(s)))) continue;
            if (blizszy(sg.T)) k = {TKoniecDrogi::Sygnal, s, sg.T}, odl = std::fabs(sg.T - p.t);
        }
    if (!manewrowa_) return k;
    for (const TSign& z : m_.Wskazniki) {
        if (z.Tor != p.element || z.Kod != KodW5 || !przed(z.Zwrot, z.T)) continue;
        // The comparison is strict, so a signal at the same spot as a board keeps its place as the
        // end.
        if (blizszy(z.T)) k = {TKoniecDrogi::W5, -1, z.T}, odl = std::fabs(z.T - p.t);
    }
    return k;
}

void Wyprowadzenie::Zakoncz(TMarsz&& w) { liscie_.push_back(std::move(w)); }

// Walks one branch by turns: Przyjmij takes in the element at p, Przejdz moves p to the next.
// Every way out goes through Zakoncz or, at a fork, through Rozwidl, which calls back here for
// each leg; so no branch is lost, even one that proves impossible. The step limit stops a walk
// that would not end.
void Wyprowadzenie::Krocz(TMarsz w, TMiejsce p) {
    bool wKolei = false;  // a circuit has been met on this walk
    for (int krok = 0; krok <= NajwiecejElementow; ++krok) {
        if (!Przyjmij(w, p, wKolei)) return Zakoncz(std::move(w));
        switch (Przejdz(w, p)) {
            case TDalej::Idz: break;
            case TDalej::Koniec: return Zakoncz(std::move(w));
            case TDalej::Rozwidlenie: return Rozwidl(std::move(w), p.element);
        }
    }
    w.uwagi += "walk does not end; ";
    Zakoncz(std::move(w));
}

// Takes the element at p into the branch; false means the walk is finished with it. The train
// route's end signal does not finish it but switches the walk into its overlap.
bool Wyprowadzenie::Przyjmij(TMarsz& w, const TMiejsce& p, bool& wKolei) {
    TGalazDrogi& g = w.g;
    const int c = ObwodElementu(m_, p.rodzaj, p.element);
    // Elements without a circuit are passed over only at the beginning, before any circuit has
    // been met. After a fork wKolei starts false again, but the circuits already recorded in g
    // still tell that the walk was inside the station.
    if (c < 0 && (wKolei || w.zakladka || !g.Odcinki.empty())) {
        if (!w.zakladka && !g.Odcinki.empty()) w.cele.push_back(g.Odcinki.back().Obwod);
        return false;  // out of the station
    }
    if (c >= 0) wKolei = true;
    // The direction is compared too: passing the same element the other way is not yet a loop.
    for (const TKrokDrogi& k : g.Kroki)
        if (k.Rodzaj == p.rodzaj && k.Element == p.element && k.Wstecz == p.wstecz) {
            w.uwagi += "the walk comes round to where it was; ";
            return false;
        }
    g.Kroki.push_back({p.rodzaj, p.element, p.wstecz});
    // The overlap goes on through the circuit beyond the end signal's,
    // for its points only: its stretches foul nothing more.
    const bool dalszy = w.zakladka && c != w.obwodKonca;
    // The overlap takes in one circuit beyond the end signal's. With the signal in circuit 4,
    // circuit 5 is accepted and remembered, and a following circuit 6 ends the walk.
    if (dalszy && !WZakladce(w, c)) return false;
    if (dalszy) w.obwodZakladki = c;
    // Must come before w.zakladka is set below, so that the end signal's own circuit is recorded
    // as path and not as overlap.
    Zapisz(w, c, p.wstecz);
    if (NaTorze(p) && !w.zakladka) {
        const TKoniecDrogi k = KoniecNaTorze(p);
        if (k.rodzaj != TKoniecDrogi::Brak) {
            if (k.rodzaj == TKoniecDrogi::Sygnal) {
                g.SygnalKonca = k.sygnal;
                g.NazwaKonca = m_.SygnalyL[static_cast<std::size_t>(k.sygnal)].Nazwa;
            } else {
                g.NazwaKonca = "W5";
            }
            // A shunting route has no overlap: its last stretch is cut at the end itself (k.t),
            // whereas a train route's goes on to the end of the element.
            if (manewrowa_) {
                w.linie.push_back(Odcinek(p.rodzaj, p.element, p.t, k.t));
                w.obwodyLinii.push_back(c);
                if (c >= 0) w.cele.push_back(c);
                return false;
            }
            w.zakladka = true;
            w.obwodKonca = c;
        }
    }
    if (!dalszy) {
        w.linie.push_back(Odcinek(p.rodzaj, p.element, p.t, p.wstecz ? 0.0f : 1.0f));
        // linie and obwodyLinii go in step, one circuit for each stretch; add to both or neither.
        w.obwodyLinii.push_back(c);
        if (!NaTorze(p)) w.zwrotnice.push_back(p.element);
    }
    return true;
}

// Moves p over the joint to the neighbour and gathers what a switch there demands; c is the
// circuit of the element being left. Entry by a leg is a trailing movement, entry at the toe is
// handled by Pod.
Wyprowadzenie::TDalej Wyprowadzenie::Przejdz(TMarsz& w, TMiejsce& p) {
    const int c = ObwodElementu(m_, p.rodzaj, p.element);
    const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
    const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
    switch (s.wejscie) {
        case Wejscie::Brak:
            if (!w.zakladka && c >= 0) w.cele.push_back(c);
            return TDalej::Koniec;
        case Wejscie::ToruP0:
        case Wejscie::ToruP3: Wejdz(s, p); return TDalej::Idz;
        case Wejscie::ZwrotnicyP0: return Pod(w, p, s.element);
        case Wejscie::ZwrotnicyP3:
        case Wejscie::ZwrotnicyP3b: {
            // Coming in by the straight leg needs the switch at plus, by the diverging leg at
            // minus.
            const bool plus = s.wejscie == Wejscie::ZwrotnicyP3;
            const auto it = ZwrotnicaRzedu(s.element);
            // Only a remark; the branch falls further down. The row's 7+ is among the points from
            // the start, so when the path trails it at minus, Dodaj meets the contradiction and
            // marks the branch impossible.
            if (it != zwrotniceRzedu_.end() && it->second != plus && !w.zakladka)
                w.uwagi += "row wants " + m_.Zwrotnice[s.element].Nazwa + (it->second ? "+" : "-") +
                           " but the path trails it " + (plus ? "+" : "-") + "; ";
            Wejdz(s, p);
            // A trailed point must lie for the movement, in the overlap too.
            const int j = JednostkaZwrotnicy(m_, s.element);
            if (j >= 0 && !w.zakladka) Dodaj(w, {j, plus});
            else if (j >= 0 && WZakladce(w, m_.Zwrotnice[s.element].Obwod)) DodajZakladke(w, {j, plus});
            return TDalej::Idz;
        }
    }
    return TDalej::Koniec;
}

// Facing points at e. Where the row names them, the path takes the leg it asks for. Where it does
// not, an overlap ends, a train route ends with a remark, and a shunting route forks.
Wyprowadzenie::TDalej Wyprowadzenie::Pod(TMarsz& w, TMiejsce& p, std::uint16_t e) {
    const int j = JednostkaZwrotnicy(m_, e);
    const int cz = ObwodElementu(m_, OsNaZwrotnicyProsto, e);
    const auto it = ZwrotnicaRzedu(e);
    if (it != zwrotniceRzedu_.end()) {
        p = {it->second ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, e, 0.0f, false};
        if (j >= 0 && !w.zakladka) Dodaj(w, {j, it->second});
        else if (j >= 0 && WZakladce(w, cz)) DodajZakladke(w, {j, it->second});
        return TDalej::Idz;
    }
    // Facing points the row leaves open: the overlap ends there, and
    // they stay as they lie.
    if (w.zakladka) {
        if (!WZakladce(w, cz)) return TDalej::Koniec;
        Zapisz(w, cz, false);
        // A unit the path itself demands is not listed as staying as it lies, since its position
        // is already fixed.
        if (j >= 0 && !Zawiera(w.g.Punkty, j) && !Jest(w.g.ZakladkaJakLeza, j)) w.g.ZakladkaJakLeza.push_back(j);
        // Whichever way they lie, a train running past the end signal
        // trails what lies beyond them in the overlap: a point it trails
        // alike on every way must lie for it, or be run through.
        for (const TPunktDrogi& q : WleczoneZaIglica(w, e))
            if (q.Jednostka != j) DodajZakladke(w, q);
        return TDalej::Koniec;
    }
    if (!manewrowa_) {
        w.uwagi += "ends at facing switch " + m_.Zwrotnice[e].Nazwa + " not in the row; ";
        Zapisz(w, cz, false);
        // Counted as an end, so the switch's circuit is treated by WolnyKoniec like that of any
        // other end.
        w.cele.push_back(cz);
        return TDalej::Koniec;
    }
    // Only the element matters to the fork; Rozwidl sets out on both legs itself.
    p = {OsNaZwrotnicyProsto, e, 0.0f, false};
    return TDalej::Rozwidlenie;
}

// Follows both legs of e through the overlap's circuits, forking again at each further facing
// switch, and gives the points common to all the ways. If one way trails 8+ and the other 8+ and
// 9-, the result is 8+; if they trail 8+ and 8-, it is empty.
std::vector<TPunktDrogi> Wyprowadzenie::WleczoneZaIglica(const TMarsz& w, std::uint16_t e) const {
    // The overlap's circuits: the end signal's and the one beyond it (the
    // facing points' own where the overlap has entered none yet).
    const int cz = ObwodElementu(m_, OsNaZwrotnicyProsto, e);
    const int zakladki = w.obwodZakladki >= 0 ? w.obwodZakladki : cz;
    const auto wZakladce = [&](int c) { return c >= 0 && (c == w.obwodKonca || c == zakladki); };
    // Every way from the toe up to where the overlap's circuits end, with
    // the points each trails.
    std::vector<std::vector<TPunktDrogi>> drogi;
    // A place still to be walked from, with the points trailed on the way there. Each way carries
    // its own list, so that forks do not mix theirs.
    struct TKrok {
        TMiejsce p;
        std::vector<TPunktDrogi> wleczone;
    };
    std::vector<TKrok> stos{{{OsNaZwrotnicyProsto, e, 0.0f, false}, {}}, {{OsNaZwrotnicyBocznie, e, 0.0f, false}, {}}};
    for (int krok = 0; !stos.empty() && krok < NajwiecejElementow; ++krok) {
        TKrok k = std::move(stos.back());
        stos.pop_back();
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(k.p.rodzaj), k.p.element);
        const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(k.p.rodzaj), *o, k.p.wstecz);
        TMiejsce q = k.p;
        if (s.wejscie == Wejscie::ZwrotnicyP0) {
            // Beyond the overlap's circuits the way is complete, and what it has trailed so far
            // counts.
            if (!wZakladce(ObwodElementu(m_, OsNaZwrotnicyProsto, s.element))) {
                drogi.push_back(std::move(k.wleczone));
                continue;
            }
            // The copy must be made before the list is moved into the second leg.
            stos.push_back({{OsNaZwrotnicyProsto, s.element, 0.0f, false}, k.wleczone});
            stos.push_back({{OsNaZwrotnicyBocznie, s.element, 0.0f, false}, std::move(k.wleczone)});
            continue;
        }
        if (!Wejdz(s, q) || !wZakladce(ObwodElementu(m_, q.rodzaj, q.element))) {
            drogi.push_back(std::move(k.wleczone));
            continue;
        }
        if (s.wejscie == Wejscie::ZwrotnicyP3 || s.wejscie == Wejscie::ZwrotnicyP3b) {
            const int j = JednostkaZwrotnicy(m_, s.element);
            if (j >= 0) k.wleczone.push_back({j, s.wejscie == Wejscie::ZwrotnicyP3});
        }
        stos.push_back({q, std::move(k.wleczone)});
    }
    // What every way trails alike; a unit one way trails otherwise than
    // another (or not at all) is left as it lies.
    std::vector<TPunktDrogi> wspolne;
    // front() below needs at least one way. Looking through the first way's points is then enough,
    // as a common point must be among them.
    if (drogi.empty()) return wspolne;
    for (const TPunktDrogi& p : drogi.front())
        if (std::all_of(drogi.begin(), drogi.end(), [&](const std::vector<TPunktDrogi>& d) {
                return std::find(d.begin(), d.end(), p) != d.end() &&
                       std::none_of(d.begin(), d.end(), [&](const TPunktDrogi& x) {
                           return x.Jednostka == p.Jednostka && x.Plus != p.Plus;
                       });
            }))
            DodajPunkt(wspolne, p);
    return wspolne;
}

// Each leg goes on with its own copy of the branch, so what is found on one never reaches the
// other. If the unit is already wanted at plus, the minus leg is still walked but marked
// impossible, and Idz drops it. Three open facing points in a row give up to eight branches.
void Wyprowadzenie::Rozwidl(TMarsz w, std::uint16_t e) {
    const int j = JednostkaZwrotnicy(m_, e);
    for (const bool plus : {true, false}) {
        TMarsz galaz = w;
        if (j >= 0) Dodaj(galaz, {j, plus});
        Krocz(std::move(galaz), {plus ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, e, 0.0f, false});
    }
}

// The row may name either switch of a coupled pair, and its position holds for both. Callers must
// compare the result with zwrotniceRzedu_.end() before reading it.
std::map<int, bool>::const_iterator Wyprowadzenie::ZwrotnicaRzedu(std::uint16_t e) const {
    auto it = zwrotniceRzedu_.find(e);
    if (it == zwrotniceRzedu_.end()) it = zwrotniceRzedu_.find(PartnerZwrotnicy(m_, e));
    return it;
}

// A unit wanted both ways does not stop the walk; it rules the branch out, and the flag is never
// set back here.
void Wyprowadzenie::Dodaj(TMarsz& w, TPunktDrogi p) {
    if (!DodajPunkt(w.g.Punkty, p)) w.mozliwa = false;
}

// While the overlap has entered no circuit beyond the end signal's (obwodZakladki below 0), any
// circuit may still become that one. An element without a circuit is never in the overlap.
bool Wyprowadzenie::WZakladce(const TMarsz& w, int c) {
    return c >= 0 && (c == w.obwodKonca || w.obwodZakladki < 0 || c == w.obwodZakladki);
}

// What the path demands of a unit goes before the overlap: such a unit is not listed again. A unit
// already in Zakladka keeps the position it was first given.
void Wyprowadzenie::DodajZakladke(TMarsz& w, TPunktDrogi p) {
    if (!Zawiera(w.g.Punkty, p.Jednostka)) DodajPunkt(w.g.Zakladka, p);
}

// Gathers the circuits within the distance zostalo of p. A circuit is entered before the length is
// taken off, so an element reached only in part counts too. With 300 left, a track 200 long walked
// forward from t 0.25 uses up 150 and leaves 150.
void Wyprowadzenie::Podejscie(TMiejsce p, float zostalo, std::set<int>& obwody) const {
    for (int krok = 0; krok < NajwiecejElementow && zostalo > 0.0f; ++krok) {
        const int c = ObwodElementu(m_, p.rodzaj, p.element);
        if (c >= 0) obwody.insert(c);
        const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
        zostalo -= o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
        if (zostalo <= 0.0f) return;
        const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
        if (Wejdz(s, p)) continue;
        if (s.wejscie != Wejscie::ZwrotnicyP0) return;
        // Facing points: both ways.
        Podejscie({OsNaZwrotnicyBocznie, s.element, 0.0f, false}, zostalo, obwody);
        p = {OsNaZwrotnicyProsto, s.element, 0.0f, false};
    }
}

// Number of the stretch in odcinki_, whose line is worked out only when first asked for. The size
// before the push is the new entry's index, so nothing else may add to odcinki_ without the
// register. The ends are compared exactly and in order: 0 to 1 and 1 to 0 are two stretches.
int Wyprowadzenie::Odcinek(TRodzajOsi r, std::uint16_t e, float t0, float t1) {
    const auto [it, nowy] = rejestr_.emplace(std::tuple{Kod(r), e, t0, t1}, static_cast<int>(odcinki_.size()));
    if (nowy) odcinki_.push_back(Linia(m_, r, e, t0, t1));
    return it->second;
}

}  // namespace nemb::drogi
