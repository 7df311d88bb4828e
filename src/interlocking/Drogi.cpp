#include "interlocking/Drogi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <set>
#include <span>
#include <sstream>

#include "engine/Geometry.h"
#include "engine/SpeedCodes.h"
#include "engine/Srk.h"
#include "interlocking/MiejsceNaTorach.h"

namespace nemb {

// Pairs whose paths meet but which the station works together on purpose.
const std::vector<TWyjatekKonfliktu> WyjatkiKonfliktow{};

namespace {

using warunki::TAlternatywa;
using warunki::TAtom;
using warunki::TTest;
using Wejscie = TIndeksDrogi::Wejscie;

// A walk that has not ended after this many elements has lost its way.
constexpr int NajwiecejElementow = 200;
// How far behind its start signal a route's own movement may stand.
constexpr float DlugoscPodejscia = 50.0f;
// How far beyond a point's leg a movement it leads away is followed, to see
// whether the leg leads into a path.
constexpr float DlugoscBoku = 50.0f;
// How far beyond a flank point's toe the elements that protect its leg in
// turn are looked for.
constexpr float DlugoscOslony = 400.0f;

using TMiejsce = TMiejsceNaTorach;

std::uint8_t Kod(TRodzajOsi r) { return static_cast<std::uint8_t>(r); }
bool NaTorze(const TMiejsce& p) { return p.rodzaj == OsNaTorze; }

int ObwodElementu(const TModelStacji& m, TRodzajOsi r, std::uint16_t e) {
    return r == OsNaTorze ? m.Tory[e].Obwod : m.Zwrotnice[e].Obwod;
}

// The switch thrown together with n by the engine, -1 none: the partner it
// names, or the one that names it.
int PartnerZwrotnicy(const TModelStacji& m, int n) {
    if (n < 0 || n >= static_cast<int>(m.Zwrotnice.size())) return -1;
    const int p = m.Zwrotnice[static_cast<std::size_t>(n)].Partner;
    if (p >= 0) return p;
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i)
        if (m.Zwrotnice[i].Partner == n) return static_cast<int>(i);
    return -1;
}

int JednostkaElementu(TElementPola::Rodzaj rodzaj, int n) {
    for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j)
        for (int i = 0; i < Jednostki[j].Liczba; ++i)
            if (Jednostki[j].Elementy[i].rodzaj == rodzaj && Jednostki[j].Elementy[i].n == n) return j;
    return -1;
}
// The unit of switch n (a slip's fourth record by its engine partner).
int JednostkaZwrotnicy(const TModelStacji& m, int n) {
    const int j = JednostkaElementu(TElementPola::Zwrotnica, n);
    if (j >= 0) return j;
    const int p = PartnerZwrotnicy(m, n);
    return p >= 0 ? JednostkaElementu(TElementPola::Zwrotnica, p) : -1;
}

// Adds p unless its unit is there already; false when it is there the other way.
bool DodajPunkt(std::vector<TPunktDrogi>& v, TPunktDrogi p) {
    for (const TPunktDrogi& q : v)
        if (q.Jednostka == p.Jednostka) return q.Plus == p.Plus;
    v.push_back(p);
    return true;
}
bool Zawiera(const std::vector<TPunktDrogi>& v, int jednostka) {
    return std::any_of(v.begin(), v.end(), [&](const TPunktDrogi& p) { return p.Jednostka == jednostka; });
}

void DodajObwod(std::vector<int>& v, int c) {
    if (c >= 0 && std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}
bool Jest(const std::vector<int>& v, int c) { return std::find(v.begin(), v.end(), c) != v.end(); }

std::string NazwaPunktu(const TPunktDrogi& p) {
    return std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) + (p.Plus ? "+" : "-");
}

// What ends a route ahead on a track.
struct TKoniecDrogi {
    enum Rodzaj { Brak, Sygnal, W5 } rodzaj = Brak;
    int sygnal = -1;
    float t = 0.0f;
};

// One branch being walked: the record so far and what the walk carries.
struct TMarsz {
    TGalazDrogi g;
    std::vector<int> linie;             // the stretches walked, for the clearance (in the registry)
    std::vector<int> obwodyLinii;       // the circuit of each
    std::vector<std::uint16_t> zwrotnice;  // switch elements walked
    std::vector<int> cele;              // circuits where a shunting movement may end
    bool zakladka = false;
    int obwodKonca = -1;
    int obwodZakladki = -1;             // the circuit beyond the end signal's
    bool mozliwa = true;                // its points can all lie at once
    std::string uwagi;
};

class Wyprowadzenie {
public:
    Wyprowadzenie(const TModelStacji& m, const warunki::TWarunki& w) : m_(m), w_(w) {
        indeks_.Aktualizuj(m);
        for (std::size_t i = 0; i < m.SygnalyL.size(); ++i)
            if (m.SygnalyL[i].Tor < m.Tory.size()) sygnalyToru_[m.SygnalyL[i].Tor].push_back(static_cast<int>(i));
        for (const TGrupaPociagowa& g : GrupyPociagowe) pociagowe_.insert(g.Sygnal);
        for (const TGrupaManewrowa& g : GrupyManewrowe) manewrowe_.insert(g.Sygnal);
        for (std::size_t i = 0; i < m.Wykolejnice.size(); ++i) {
            const int j = JednostkaElementu(TElementPola::Wykolejnica, static_cast<int>(i));
            if (j >= 0) wykolejniceToru_[m.Wykolejnice[i].Tor].push_back(j);
        }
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
        for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i) nogi_[i].zaIglica = ZaIglica(static_cast<std::uint16_t>(i));
    }

    TDrogaPrzebiegu Idz(const TAlternatywa& a) {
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
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
            const auto kl = w_.Klauzule[k];
            for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) obwodyZakresu(w_.Skladniki[s]);
        }

        const TSignalL& start = m_.SygnalyL.at(static_cast<std::size_t>(d.SygnalStartu));
        d.NazwaStartu = start.Nazwa;
        obwodStartu_ = ObwodElementu(m_, OsNaTorze, start.Tor);
        // What stands behind the start signal is the movement itself, or waits behind it.
        zaStartem_.clear();
        Podejscie({OsNaTorze, start.Tor, start.T, !start.Zwrot}, DlugoscPodejscia, zaStartem_);
        startZaSygnalem_ = StartZaSygnalem(start);

        liscie_.clear();
        Krocz(std::move(poczatek), {OsNaTorze, start.Tor, start.T, start.Zwrot});

        for (TMarsz& l : liscie_) {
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

private:
    // The branch walked to its end: its clearance, flank, what must be free
    // and where a movement is inside the route.
    void Dokoncz(TMarsz& l, const std::set<int>& wymienione) {
        TGalazDrogi& g = l.g;
        std::vector<int> naDrodze;
        for (const TOdcinekDrogi& o : g.Odcinki) naDrodze.push_back(o.Obwod);
        TLinia calosc;  // the box of the whole branch
        calosc.xmin = calosc.ymin = 1e30f;
        calosc.xmax = calosc.ymax = -1e30f;
        for (int o : l.linie) {
            const TLinia& k = odcinki_[static_cast<std::size_t>(o)];
            calosc.xmin = std::min(calosc.xmin, k.xmin);
            calosc.ymin = std::min(calosc.ymin, k.ymin);
            calosc.xmax = std::max(calosc.xmax, k.xmax);
            calosc.ymax = std::max(calosc.ymax, k.ymax);
        }
        // A shunting movement may go into its end circuit occupied, on sight,
        // only where it is plain track beyond the branch's last points: over
        // points of that circuit a vehicle standing there may foul the way.
        // A train route's last circuit is where it leaves the station: the
        // line's, answered for by the line block, not by this route.
        const auto wolnyKoniec = [&](int c) {
            if (!Jest(l.cele, c)) return false;
            if (!manewrowa_) return true;
            return std::none_of(l.zwrotnice.begin(), l.zwrotnice.end(),
                                [&](std::uint16_t z) { return m_.Zwrotnice[z].Obwod == c; });
        };
        auto blisko = [&](int kandydat) {
            if (Daleko(calosc, kandydaci_[static_cast<std::size_t>(kandydat)])) return false;
            return std::any_of(l.linie.begin(), l.linie.end(), [&](int o) { return Blisko(o, kandydat); });
        };
        // Flank protection guards the way ahead of the movement. The circuit
        // it stands on, reaching behind its signal, is occupied by it: a
        // movement led in there meets it first, so a leg is followed no
        // further than that circuit and is not measured against it.
        // A shunting movement goes into the plain track it ends on on sight,
        // as it would go in occupied: a movement led in there it meets on
        // sight too, so that track is not guarded by flank points either.
        const bool staNaStarcie = startZaSygnalem_;
        const auto strzezony = [&](int c) {
            return !(staNaStarcie && c == obwodStartu_) && !(manewrowa_ && c >= 0 && wolnyKoniec(c));
        };
        // The circuit it ends on: where the end signal stands, or the last
        // one walked; with the overlap's, where its train may still run once
        // the route is released behind it.
        if (!l.cele.empty()) g.Cel = l.cele.back();
        else if (l.obwodKonca >= 0) g.Cel = l.obwodKonca;
        DodajObwod(g.Koniec, g.Cel);
        for (const TOdcinekDrogi& o : g.Odcinki)
            if (o.Zakladka) DodajObwod(g.Koniec, o.Obwod);
        const auto wKoncu = [&](int c) { return Jest(g.Koniec, c); };
        const auto zawsze = [](int) { return true; };
        // The leg's lines come within the clearance of a stretch of the
        // branch whose circuit `gdzie` takes.
        const auto bliskoDalej = [&](const std::vector<int>& linie, const auto& gdzie) {
            for (int kandydat : linie) {
                // A leg that leads in where the movement is met anyway
                // leads no further.
                if (!strzezony(obwodyKandydatow_[static_cast<std::size_t>(kandydat)])) return false;
                if (Daleko(calosc, kandydaci_[static_cast<std::size_t>(kandydat)])) continue;
                for (std::size_t i = 0; i < l.linie.size(); ++i)
                    if (strzezony(l.obwodyLinii[i]) && gdzie(l.obwodyLinii[i]) && Blisko(l.linie[i], kandydat))
                        return true;
            }
            return false;
        };
        std::map<int, std::pair<bool, std::size_t>> boczne;  // unit -> position leading away, its switch
        std::set<int> niezgodne, konca;
        for (std::size_t i = 0; i < m_.Zwrotnice.size(); ++i) {
            const int c = m_.Zwrotnice[i].Obwod;
            if (std::find(l.zwrotnice.begin(), l.zwrotnice.end(), i) != l.zwrotnice.end()) continue;
            if (c == obwodStartu_ || zaStartem_.count(c)) continue;
            const TNogi& n = nogi_[i];
            // Points within the clearance of the path that it does not run over.
            if (c >= 0 && !Jest(naDrodze, c) && (blisko(n.prosto) || blisko(n.bocznie))) DodajObwod(g.Nakladajace, c);
            // A movement facing the points from beyond the clearance is led by
            // them into the path on one leg and away on the other: a flank
            // point, held leading away. Points whose toe is within the
            // clearance already foul the path themselves.
            const int j = n.jednostka;
            // Points the overlap runs over or ends at lie for it, and are held so.
            if (j < 0 || Zawiera(g.Punkty, j) || Zawiera(g.Zakladka, j) || Jest(g.ZakladkaJakLeza, j) ||
                blisko(n.iglica))
                continue;
            const bool plus = bliskoDalej(n.dalejProsto, zawsze), minus = bliskoDalej(n.dalejBocznie, zawsze);
            if (plus == minus) continue;
            const auto [it, nowa] = boczne.emplace(j, std::pair{!plus, i});
            if (!nowa && it->second.first != !plus) niezgodne.insert(j);
            if (bliskoDalej(plus ? n.dalejProsto : n.dalejBocznie, wKoncu)) konca.insert(j);
        }
        for (const auto& [j, bok] : boczne) {
            const TPunktDrogi p{j, bok.first};
            // A leg the row guards is left to the row.
            if (niezgodne.count(j) || std::find(oslonyRzedu_.begin(), oslonyRzedu_.end(), p) != oslonyRzedu_.end())
                continue;
            g.Boczne.push_back(p);
            if (konca.count(j)) g.BoczneKonca.push_back(p);
            std::vector<TPunktDrogi> dalej;
            for (const TPunktDrogi& q : nogi_[bok.second].zaIglica)
                if (q.Jednostka != j && !Zawiera(g.Punkty, q.Jednostka)) dalej.push_back(q);
            g.BoczneDalej.push_back(std::move(dalej));
        }

        // Every other point of the overlap's circuits, beyond the facing
        // points it ends at too, is held as it lies: a train running past
        // its end signal goes over whichever of them it meets.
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

        for (const TTrack& t : m_.Tory)
            if (g.Cel >= 0 && t.Obwod == g.Cel) g.DlugoscCelu += t.Dlugosc;
        for (const TSwitch& z : m_.Zwrotnice)
            if (g.Cel >= 0 && z.Obwod == g.Cel) g.DlugoscCelu += z.Dlugosc;
        const bool odStartu = !startZaSygnalem_;
        // What must be free beyond the row: every circuit walked but the one
        // the movement starts from and the end circuit as above, and every
        // circuit fouling it, unless the row speaks of it.
        for (const TOdcinekDrogi& o : g.Odcinki) {
            const bool startowy = o.Obwod == obwodStartu_ && !odStartu;
            if (!startowy && !wolnyKoniec(o.Obwod) && !wymienione.count(o.Obwod)) DodajObwod(g.Wolne, o.Obwod);
        }
        for (int c : g.Nakladajace)
            if (!wymienione.count(c)) DodajObwod(g.Wolne, c);
        // A movement is inside the route while it stands on the way to its end.
        for (const TOdcinekDrogi& o : g.Odcinki)
            if (!o.Zakladka && o.Obwod != g.Cel && (o.Obwod != obwodStartu_ || odStartu)) DodajObwod(g.Strefa, o.Obwod);
    }

    // The circuit the movement starts from reaches behind the signal: a
    // vehicle on it may be the movement itself. Else it lies wholly ahead.
    bool StartZaSygnalem(const TSignalL& s) const {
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

    // What every branch shares, for reading and for the conflicts.
    static void Podsumuj(TDrogaPrzebiegu& d) {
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
                if (wspolny) DodajPunkt(d.Punkty, p);
                else if (!Jest(d.Rozgalezienia, p.Jednostka)) d.Rozgalezienia.push_back(p.Jednostka);
            }
            for (int c : g.Wolne)
                if (wszedzie([&](const TGalazDrogi& h) { return Jest(h.Wolne, c); })) DodajObwod(d.Wolne, c);
            for (int c : g.Nakladajace) DodajObwod(d.Nakladajace, c);
        }
    }

    void Zapisz(TMarsz& w, int c, bool wstecz) {
        if (c < 0) return;
        for (const TOdcinekDrogi& o : w.g.Odcinki)
            if (o.Obwod == c) return;
        w.g.Odcinki.push_back({c, wstecz, w.zakladka});
    }

    // The signal (or, shunting, the W5 sign) that ends the route ahead on
    // track p, the nearest.
    TKoniecDrogi KoniecNaTorze(const TMiejsce& p) const {
        TKoniecDrogi k;
        float odl = 0.0f;
        const auto blizszy = [&](float t) { return k.rodzaj == TKoniecDrogi::Brak || std::fabs(t - p.t) < odl; };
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
            if (blizszy(z.T)) k = {TKoniecDrogi::W5, -1, z.T}, odl = std::fabs(z.T - p.t);
        }
        return k;
    }

    void Zakoncz(TMarsz&& w) { liscie_.push_back(std::move(w)); }

    // Walks on from p. A shunting path forks at facing points its row
    // leaves open and goes down both branches; a train path ends there.
    void Krocz(TMarsz w, TMiejsce p) {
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

    // The element at p taken into the branch: its circuit, the overlap, the
    // signal that ends the route ahead and the stretch walked. False where
    // the branch ends on it.
    bool Przyjmij(TMarsz& w, const TMiejsce& p, bool& wKolei) {
        TGalazDrogi& g = w.g;
        const int c = ObwodElementu(m_, p.rodzaj, p.element);
        if (c < 0 && (wKolei || w.zakladka || !g.Odcinki.empty())) {
            if (!w.zakladka && !g.Odcinki.empty()) w.cele.push_back(g.Odcinki.back().Obwod);
            return false;  // out of the station
        }
        if (c >= 0) wKolei = true;
        for (const TKrokDrogi& k : g.Kroki)
            if (k.Rodzaj == p.rodzaj && k.Element == p.element && k.Wstecz == p.wstecz) {
                w.uwagi += "the walk comes round to where it was; ";
                return false;
            }
        g.Kroki.push_back({p.rodzaj, p.element, p.wstecz});
        // The overlap goes on through the circuit beyond the end signal's,
        // for its points only: its stretches foul nothing more.
        const bool dalszy = w.zakladka && c != w.obwodKonca;
        if (dalszy && !WZakladce(w, c)) return false;
        if (dalszy) w.obwodZakladki = c;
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
            w.obwodyLinii.push_back(c);
            if (!NaTorze(p)) w.zwrotnice.push_back(p.element);
        }
        return true;
    }

    enum class TDalej { Idz, Koniec, Rozwidlenie };

    // The step from p onto the next element: over points the row names or
    // the movement trails, which the branch (or its overlap) then needs.
    // Rozwidlenie: facing points a shunting row leaves open, p their toe.
    TDalej Przejdz(TMarsz& w, TMiejsce& p) {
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
                const bool plus = s.wejscie == Wejscie::ZwrotnicyP3;
                const auto it = ZwrotnicaRzedu(s.element);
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

    // Facing switch e met: the way the row names; else the overlap, or a
    // train path, ends there, and a shunting path forks.
    TDalej Pod(TMarsz& w, TMiejsce& p, std::uint16_t e) {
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
            if (j >= 0 && !Zawiera(w.g.Punkty, j) && !Jest(w.g.ZakladkaJakLeza, j)) w.g.ZakladkaJakLeza.push_back(j);
            return TDalej::Koniec;
        }
        if (!manewrowa_) {
            w.uwagi += "ends at facing switch " + m_.Zwrotnice[e].Nazwa + " not in the row; ";
            Zapisz(w, cz, false);
            w.cele.push_back(cz);
            return TDalej::Koniec;
        }
        p = {OsNaZwrotnicyProsto, e, 0.0f, false};
        return TDalej::Rozwidlenie;
    }

    // The movement goes on whichever way facing switch e lies: a branch for
    // each way, the points held as they lie.
    void Rozwidl(TMarsz w, std::uint16_t e) {
        const int j = JednostkaZwrotnicy(m_, e);
        for (const bool plus : {true, false}) {
            TMarsz galaz = w;
            if (j >= 0) Dodaj(galaz, {j, plus});
            Krocz(std::move(galaz), {plus ? OsNaZwrotnicyProsto : OsNaZwrotnicyBocznie, e, 0.0f, false});
        }
    }

    // The row's position of switch e (or of its engine partner).
    std::map<int, bool>::const_iterator ZwrotnicaRzedu(std::uint16_t e) const {
        auto it = zwrotniceRzedu_.find(e);
        if (it == zwrotniceRzedu_.end()) it = zwrotniceRzedu_.find(PartnerZwrotnicy(m_, e));
        return it;
    }

    // A unit the branch needs; a branch that needs one both ways can never lie.
    static void Dodaj(TMarsz& w, TPunktDrogi p) {
        if (!DodajPunkt(w.g.Punkty, p)) w.mozliwa = false;
    }
    // Circuit c is the overlap's: the end signal's, or the one beyond it.
    static bool WZakladce(const TMarsz& w, int c) {
        return c >= 0 && (c == w.obwodKonca || w.obwodZakladki < 0 || c == w.obwodZakladki);
    }
    // A point of the overlap, unless the path has it already.
    static void DodajZakladke(TMarsz& w, TPunktDrogi p) {
        if (!Zawiera(w.g.Punkty, p.Jednostka)) DodajPunkt(w.g.Zakladka, p);
    }

    // The point positions the row's further conditions name, each a unit
    // in one position ("3_wk1-", "23cd-" of "O locked → 26ab_27cd- or
    // 23cd-", "22a-" of "23cd- and 22a-"): where the signal engineer
    // guarded a leg, against every movement or against a route locked, the
    // leg is his.
    std::vector<TPunktDrogi> OslonyRzedu(const TAlternatywa& a) const {
        std::vector<TPunktDrogi> wynik;
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
            const warunki::TZakres kl = w_.Klauzule[static_cast<std::size_t>(k)];
            for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) {
                const warunki::TZakres sk = w_.Skladniki[static_cast<std::size_t>(s)];
                for (int i = sk.Od; i < sk.Od + sk.Ile; ++i) {
                    const TAtom& t = w_.Atomy[static_cast<std::size_t>(i)];
                    const bool zw = t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus;
                    const bool wk = t.Test == TTest::WkPlus || t.Test == TTest::WkMinus;
                    if (!zw && !wk) continue;
                    const int j = zw ? JednostkaZwrotnicy(m_, t.n) : JednostkaElementu(TElementPola::Wykolejnica, t.n);
                    const bool plus = (t.Test == TTest::ZwPlus || t.Test == TTest::WkPlus) == t.Wartosc;
                    const TPunktDrogi p{j, plus};
                    if (j >= 0 && std::find(wynik.begin(), wynik.end(), p) == wynik.end()) wynik.push_back(p);
                }
            }
        }
        return wynik;
    }

    // The elements that protect the way in through switch e's toe, walking
    // out from it: points it meets at a leg (wanted on the other leg) and
    // derailers (wanted on), nearest first, up to facing points, the
    // station's edge or DlugoscOslony.
    std::vector<TPunktDrogi> ZaIglica(std::uint16_t e) const {
        std::vector<TPunktDrogi> v;
        const int wlasna = nogi_[e].jednostka;
        TMiejsce p{OsNaZwrotnicyProsto, e, 1.0f, true};
        float przebyte = 0.0f;
        for (int krok = 0; krok < NajwiecejElementow && przebyte < DlugoscOslony; ++krok) {
            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
            if (krok > 0) przebyte += o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
            const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
            if (!Wejdz(s, p)) return v;  // facing points or the track's end
            if (ObwodElementu(m_, p.rodzaj, p.element) < 0) return v;  // out of the station
            if (NaTorze(p)) {
                const auto it = wykolejniceToru_.find(p.element);
                if (it != wykolejniceToru_.end())
                    for (int j : it->second)
                        if (j != wlasna && !Zawiera(v, j)) v.push_back({j, true});
            } else {
                const int j = JednostkaZwrotnicy(m_, p.element);
                if (j >= 0 && j != wlasna && !Zawiera(v, j)) v.push_back({j, p.rodzaj != OsNaZwrotnicyProsto});
            }
        }
        return v;
    }

    // The circuits within `zostalo` metres of p walking as p does, every way.
    void Podejscie(TMiejsce p, float zostalo, std::set<int>& obwody) const {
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

    // A switch's two legs whole, its toe, and each leg with the track beyond
    // it as far as a flank movement is followed (lines in kandydaci_).
    struct TNogi {
        int prosto = -1, bocznie = -1, iglica = -1;
        int jednostka = -1;  // the point unit it belongs to
        std::vector<int> dalejProsto, dalejBocznie;
        std::vector<TPunktDrogi> zaIglica;  // what protects the way in through its toe, outwards
    };

    int Kandydat(TLinia l, int obwod = -1) {
        kandydaci_.push_back(std::move(l));
        obwodyKandydatow_.push_back(obwod);
        return static_cast<int>(kandydaci_.size()) - 1;
    }

    // A stretch walked, kept once however many paths walk it.
    int Odcinek(TRodzajOsi r, std::uint16_t e, float t0, float t1) {
        const auto [it, nowy] = rejestr_.emplace(std::tuple{Kod(r), e, t0, t1}, static_cast<int>(odcinki_.size()));
        if (nowy) odcinki_.push_back(Linia(m_, r, e, t0, t1));
        return it->second;
    }

    // Stretch o and candidate line k come within the clearance; each pair
    // measured once.
    bool Blisko(int o, int k) {
        if (bliskie_.size() < odcinki_.size()) bliskie_.resize(odcinki_.size());
        auto& wiersz = bliskie_[static_cast<std::size_t>(o)];
        if (wiersz.empty()) wiersz.assign(kandydaci_.size(), -1);
        std::int8_t& w = wiersz[static_cast<std::size_t>(k)];
        if (w < 0) w = WSkrajni(odcinki_[static_cast<std::size_t>(o)], kandydaci_[static_cast<std::size_t>(k)]) ? 1 : 0;
        return w != 0;
    }

    // The leg entered at p, and the track beyond it for DlugoscBoku metres,
    // up to the next facing points.
    std::vector<int> Dalej(TMiejsce p, int noga) {
        std::vector<int> linie{noga};
        float zostalo = DlugoscBoku;
        for (int krok = 0; krok < NajwiecejElementow && zostalo > 0.0f; ++krok) {
            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(Kod(p.rodzaj), p.element);
            if (krok > 0)
                linie.push_back(Kandydat(Linia(m_, p.rodzaj, p.element, p.t, p.wstecz ? 0.0f : 1.0f),
                                         ObwodElementu(m_, p.rodzaj, p.element)));
            zostalo -= o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
            const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(Kod(p.rodzaj), *o, p.wstecz);
            if (!Wejdz(s, p)) return linie;  // the track ends, or facing points
        }
        return linie;
    }
    const TModelStacji& m_;
    const warunki::TWarunki& w_;
    TIndeksDrogi indeks_;
    std::map<int, std::vector<int>> sygnalyToru_;
    std::map<int, std::vector<int>> wykolejniceToru_;  // track -> units of the derailers on it
    std::set<int> pociagowe_, manewrowe_;
    std::vector<TNogi> nogi_;  // per switch, its two legs whole
    std::vector<TLinia> kandydaci_;  // lines near which a path may pass: legs, toes, the track beyond
    std::vector<int> obwodyKandydatow_;  // the circuit of each line of the track beyond a leg, -1 else
    std::map<std::tuple<std::uint8_t, std::uint16_t, float, float>, int> rejestr_;
    std::vector<TLinia> odcinki_;  // the stretches paths walk
    std::vector<std::vector<std::int8_t>> bliskie_;  // stretch -> candidate -> near (-1 not yet measured)
    // The alternative being walked.
    bool manewrowa_ = false;
    int sygnalStartu_ = -1;
    std::map<int, bool> zwrotniceRzedu_;
    std::vector<TPunktDrogi> oslonyRzedu_;
    int obwodStartu_ = -1;
    bool startZaSygnalem_ = true;
    std::set<int> zaStartem_;
    std::vector<TMarsz> liscie_;
};

// The last circuit of branch x before its overlap, and the overlap.
std::set<int> Ogon(const TGalazDrogi& x) {
    std::set<int> ogon;
    for (std::size_t i = 0; i < x.Odcinki.size(); ++i) {
        const bool ostatniPrzed =
            !x.Odcinki[i].Zakladka && (i + 1 == x.Odcinki.size() || x.Odcinki[i + 1].Zakladka);
        if (x.Odcinki[i].Zakladka || ostatniPrzed) ogon.insert(x.Odcinki[i].Obwod);
    }
    return ogon;
}

// Branch y goes on where branch x ends: x ends at y's start signal, they
// share no circuit but x's tail, and every element both walk in it they
// walk the same way.
bool GalazNastepuje(const TGalazDrogi& x, const TGalazDrogi& y, int startY) {
    bool wspolne = false;
    for (const TOdcinekDrogi& a : x.Odcinki)
        for (const TOdcinekDrogi& b : y.Odcinki)
            wspolne = wspolne || a.Obwod == b.Obwod;
    if (!wspolne) return true;
    if (x.SygnalKonca < 0 || x.SygnalKonca != startY) return false;
    const std::set<int> ogon = Ogon(x);
    for (const TOdcinekDrogi& a : x.Odcinki)
        for (const TOdcinekDrogi& b : y.Odcinki)
            if (a.Obwod == b.Obwod && !ogon.count(a.Obwod)) return false;
    for (const TKrokDrogi& a : x.Kroki)
        for (const TKrokDrogi& b : y.Kroki)
            if (a.Element == b.Element && (a.Rodzaj == OsNaTorze) == (b.Rodzaj == OsNaTorze) &&
                a.Wstecz != b.Wstecz)
                return false;
    return true;
}

// One route goes on where the other ends, whichever branches they take.
bool Nastepuje(const TDrogaPrzebiegu& x, const TDrogaPrzebiegu& y) {
    for (const TGalazDrogi& a : x.Galezie)
        for (const TGalazDrogi& b : y.Galezie)
            if (!GalazNastepuje(a, b, y.SygnalStartu)) return false;
    return true;
}

// A route's circuits and points as sets of bits, for the pairwise test:
// its path's circuits, the circuits fouling it, and the point units it
// wants in plus and in minus (a unit n as bit n + 1, so that "no unit", -1,
// has its bit too).
class TZbioryDrogi {
public:
    // bezZakladki: the path without its overlap.
    TZbioryDrogi(const TDrogaPrzebiegu& d, std::size_t slowa, bool bezZakladki = false) : b_(5 * slowa, 0), n_(slowa) {
        for (const TOdcinekDrogi& o : d.Odcinki) {
            if (!(bezZakladki && o.Zakladka)) Wstaw(Odcinki, o.Obwod);
            if (o.Zakladka) Wstaw(Zakladki, o.Obwod);
        }
        for (int c : d.Nakladajace) Wstaw(Nakladajace, c);
        for (const TPunktDrogi& p : d.Punkty) Wstaw(p.Plus ? Plus : Minus, p.Jednostka + 1);
    }
    // Zakladki: the overlap's circuits alone.
    enum Zbior { Odcinki, Nakladajace, Plus, Minus, Zakladki };
    // Zbior a of this one and zbior b of `o` share a member.
    bool Wspolne(Zbior a, const TZbioryDrogi& o, Zbior b) const {
        const std::uint64_t* x = b_.data() + a * n_;
        const std::uint64_t* y = o.b_.data() + b * n_;
        for (std::size_t i = 0; i < n_; ++i)
            if (x[i] & y[i]) return true;
        return false;
    }

private:
    void Wstaw(Zbior z, int n) {
        const auto k = static_cast<std::size_t>(n);
        b_[z * n_ + k / 64] |= std::uint64_t{1} << (k % 64);
    }
    std::vector<std::uint64_t> b_;
    std::size_t n_;
};

// The words a set of bits needs for every circuit and unit the routes name.
std::size_t SlowaZbiorow(const std::vector<TDrogaPrzebiegu>& drogi) {
    int najwiekszy = 0;
    for (const TDrogaPrzebiegu& d : drogi) {
        for (const TOdcinekDrogi& o : d.Odcinki) najwiekszy = std::max(najwiekszy, o.Obwod);
        for (int c : d.Nakladajace) najwiekszy = std::max(najwiekszy, c);
        for (const TPunktDrogi& p : d.Punkty) najwiekszy = std::max(najwiekszy, p.Jednostka + 1);
    }
    return static_cast<std::size_t>(najwiekszy) / 64 + 1;
}

// The routes' paths meet: opposite positions of a unit, a circuit of one
// fouling the other's path, or a shared circuit where neither follows the other.
bool Spotykaja(const TDrogaPrzebiegu& x, const TZbioryDrogi& zx, const TDrogaPrzebiegu& y, const TZbioryDrogi& zy) {
    using Z = TZbioryDrogi;
    if (zx.Wspolne(Z::Plus, zy, Z::Minus) || zx.Wspolne(Z::Minus, zy, Z::Plus)) return true;
    if (zx.Wspolne(Z::Nakladajace, zy, Z::Odcinki) || zy.Wspolne(Z::Nakladajace, zx, Z::Odcinki)) return true;
    if (!zx.Wspolne(Z::Odcinki, zy, Z::Odcinki)) return false;
    return !Nastepuje(x, y) && !Nastepuje(y, x);
}

// What the row's further conditions say of route y locked ("O locked →
// 26ab_27cd- or 23cd-"): nothing, or whether y's own points answer them,
// each clause naming y's group having a term that y's points make hold.
enum class TZdanieRzedu { Milczy, Dopuszcza, Zabrania };
TZdanieRzedu ZdanieRzedu(const TModelStacji& m, const warunki::TWarunki& w, const TAlternatywa& a,
                         const TDrogaPrzebiegu& y) {
    const TTest zamkniety = y.Manewrowa ? TTest::MZamkniety : TTest::PZamkniety;
    const auto atomy = [&](warunki::TZakres sk) {
        return std::span(w.Atomy).subspan(sk.Od, sk.Ile);
    };
    const auto wymienia = [&](warunki::TZakres sk) {
        return std::ranges::any_of(atomy(sk), [&](const TAtom& t) { return t.Test == zamkniety && t.n == y.Grupa; });
    };
    // Every atom a point of y's in the position it asks.
    const auto trzyma = [&](warunki::TZakres sk) {
        return std::ranges::all_of(atomy(sk), [&](const TAtom& t) {
            if (t.Test != TTest::ZwPlus && t.Test != TTest::ZwMinus) return false;
            const TPunktDrogi p{JednostkaZwrotnicy(m, t.n), (t.Test == TTest::ZwPlus) == t.Wartosc};
            return std::find(y.Punkty.begin(), y.Punkty.end(), p) != y.Punkty.end();
        });
    };
    bool wymieniony = false;
    for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
        const auto skladniki = std::span(w.Skladniki).subspan(w.Klauzule[static_cast<std::size_t>(k)].Od,
                                                               w.Klauzule[static_cast<std::size_t>(k)].Ile);
        if (!std::ranges::any_of(skladniki, wymienia)) continue;
        wymieniony = true;
        if (!std::ranges::any_of(skladniki, [&](warunki::TZakres sk) { return !wymienia(sk) && trzyma(sk); }))
            return TZdanieRzedu::Zabrania;
    }
    return wymieniony ? TZdanieRzedu::Dopuszcza : TZdanieRzedu::Milczy;
}

std::string Lista(const std::vector<int>& v) {
    std::string s;
    for (int c : v) s += " " + std::to_string(c);
    return s;
}
std::string Lista(const std::vector<TPunktDrogi>& v) {
    std::string s;
    for (const TPunktDrogi& p : v) s += " " + NazwaPunktu(p);
    return s;
}
// Each flank point, with what protects its leg further out in brackets.
std::string Boczne(const TGalazDrogi& g) {
    std::string s;
    for (std::size_t i = 0; i < g.Boczne.size(); ++i) {
        s += " " + NazwaPunktu(g.Boczne[i]);
        if (i < g.BoczneDalej.size() && !g.BoczneDalej[i].empty()) s += " (then" + Lista(g.BoczneDalej[i]) + ")";
    }
    return s;
}
std::string Zakladka(const TGalazDrogi& g) {
    std::string s = Lista(g.Zakladka);
    for (int j : g.ZakladkaJakLeza) s += " " + std::string(Jednostki[static_cast<std::size_t>(j)].Nazwa) + " as it lies";
    return s;
}
std::string Sciezka(const std::vector<TOdcinekDrogi>& v) {
    std::string s;
    for (const TOdcinekDrogi& o : v) {
        const char* l = o.Zakladka ? "(" : o.ZaRozgalezieniem ? "{" : "";
        const char* p = o.Zakladka ? ")" : o.ZaRozgalezieniem ? "}" : "";
        s += " " + std::string(l) + std::to_string(o.Obwod) + p;
    }
    return s;
}

}  // namespace

bool TGalazDrogi::NaKoncu(int j) const {
    if (Jest(ZakladkaJakLeza, j) || Zawiera(Zakladka, j)) return true;
    for (std::size_t i = 0; i < Boczne.size(); ++i) {
        if (std::find(BoczneKonca.begin(), BoczneKonca.end(), Boczne[i]) == BoczneKonca.end()) continue;
        if (Boczne[i].Jednostka == j || (i < BoczneDalej.size() && Zawiera(BoczneDalej[i], j))) return true;
    }
    return false;
}

std::string TDrogi::Nazwa(const TDrogaPrzebiegu& d) {
    return std::string(d.Manewrowa ? GrupyManewrowe[d.Grupa].Nazwa : GrupyPociagowe[d.Grupa].Nazwa) + "/" +
           std::to_string(d.Numer);
}

TDrogi TDrogi::Wyprowadz(const TModelStacji& m, const warunki::TWarunki& w) {
    TDrogi t;
    Wyprowadzenie wy(m, w);
    for (const TAlternatywa& a : w.Alternatywy) t.Drogi.push_back(wy.Idz(a));
    const std::size_t n = t.Drogi.size();
    t.Macierz.assign(n * n, 0);
    std::vector<TZbioryDrogi> zbiory, bezZakladek;
    zbiory.reserve(n);
    bezZakladek.reserve(n);
    const std::size_t slowa = SlowaZbiorow(t.Drogi);
    for (const TDrogaPrzebiegu& d : t.Drogi) {
        zbiory.emplace_back(d, slowa);
        bezZakladek.emplace_back(d, slowa, true);
    }
    // Meeting and the exceptions go both ways: each pair is tested once.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const TDrogaPrzebiegu& x = t.Drogi[i];
            const TDrogaPrzebiegu& y = t.Drogi[j];
            if (x.Manewrowa == y.Manewrowa && x.Grupa == y.Grupa) continue;
            if (!Spotykaja(x, zbiory[i], y, zbiory[j])) continue;
            // Where one's overlap only fouls the other's path, rows that say
            // the two stand together ("O locked → 26ab_27cd- or 23cd-", the
            // other's points answering it), and neither saying otherwise,
            // are left to say it. An overlap that runs onto the other's
            // path is no such case: a train running past its end signal
            // would meet the other one head-on or in its flank.
            using Z = TZbioryDrogi;
            const bool naDrodze = zbiory[i].Wspolne(Z::Zakladki, bezZakladek[j], Z::Odcinki) ||
                                  zbiory[j].Wspolne(Z::Zakladki, bezZakladek[i], Z::Odcinki);
            if (!naDrodze && !Spotykaja(x, bezZakladek[i], y, bezZakladek[j])) {
                const TZdanieRzedu zx = ZdanieRzedu(m, w, w.Alternatywy[i], y);
                const TZdanieRzedu zy = ZdanieRzedu(m, w, w.Alternatywy[j], x);
                if (zx != TZdanieRzedu::Zabrania && zy != TZdanieRzedu::Zabrania &&
                    (zx == TZdanieRzedu::Dopuszcza || zy == TZdanieRzedu::Dopuszcza))
                    continue;
            }
            bool wyjatek = false;
            for (const TWyjatekKonfliktu& e : WyjatkiKonfliktow) {
                const std::string a = Nazwa(x), b = Nazwa(y);
                if ((e.Pierwsza == a && e.Druga == b) || (e.Pierwsza == b && e.Druga == a)) wyjatek = true;
            }
            if (wyjatek) continue;
            t.Macierz[i * n + j] = t.Macierz[j * n + i] = 1;
        }
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (t.Macierz[i * n + j]) t.Drogi[i].Konflikty.push_back(static_cast<int>(j));
    for (std::size_t i = 0; i < n; ++i) {
        TDrogaPrzebiegu& x = t.Drogi[i];
        if (x.Manewrowa) continue;
        std::vector<int> koniec;
        for (const TGalazDrogi& g : x.Galezie)
            for (int c : g.Koniec) DodajObwod(koniec, c);
        for (std::size_t j = 0; j < n; ++j) {
            const TDrogaPrzebiegu& y = t.Drogi[j];
            if (i == j) continue;
            const bool odKonca = std::any_of(x.Galezie.begin(), x.Galezie.end(), [&](const TGalazDrogi& g) {
                return g.SygnalKonca >= 0 && g.SygnalKonca == y.SygnalStartu;
            });
            if (odKonca && Nastepuje(x, y)) {
                if (!y.Manewrowa && y.Grupa != x.Grupa) x.Nastepne.push_back(static_cast<int>(j));
                continue;
            }
            const bool spotyka = std::any_of(y.Odcinki.begin(), y.Odcinki.end(),
                                             [&](const TOdcinekDrogi& o) { return Jest(koniec, o.Obwod); }) ||
                                 std::any_of(y.Nakladajace.begin(), y.Nakladajace.end(),
                                             [&](int c) { return Jest(koniec, c); });
            if (spotyka) x.KonfliktyKonca.push_back(static_cast<int>(j));
        }
    }
    return t;
}

std::string TDrogi::Opis(int a) const {
    const TDrogaPrzebiegu& d = Drogi.at(static_cast<std::size_t>(a));
    std::ostringstream s;
    s << Nazwa(d) << ": from " << d.NazwaStartu << "#" << d.SygnalStartu << " to ";
    if (d.SygnalKonca >= 0) s << d.NazwaKonca << "#" << d.SygnalKonca;
    else s << "-";
    s << "\n  path:" << Sciezka(d.Odcinki);
    s << "\n  points:" << Lista(d.Punkty);
    if (!d.Rozgalezienia.empty()) {
        s << "\n  held as they lie:";
        for (int j : d.Rozgalezienia) s << " " << Jednostki[j].Nazwa;
    }
    s << "\n  fouling:" << Lista(d.Nakladajace);
    s << "\n  free beyond the row:" << Lista(d.Wolne);
    if (d.Galezie.size() == 1) {
        s << "\n  flank:" << Boczne(d.Galezie.front());
        if (!d.Galezie.front().Zakladka.empty() || !d.Galezie.front().ZakladkaJakLeza.empty())
            s << "\n  overlap points:" << Zakladka(d.Galezie.front());
    } else {
        for (const TGalazDrogi& g : d.Galezie) {
            s << "\n  branch to " << (g.SygnalKonca >= 0 ? g.NazwaKonca + "#" + std::to_string(g.SygnalKonca) : g.NazwaKonca)
              << ":" << Sciezka(g.Odcinki) << "; points" << Lista(g.Punkty) << "; free" << Lista(g.Wolne);
            if (!g.Boczne.empty()) s << "; flank" << Boczne(g);
        }
    }
    s << "\n  conflicts:";
    for (int k : d.Konflikty) s << " " << Nazwa(Drogi[static_cast<std::size_t>(k)]);
    if (!d.Manewrowa) {
        // What is kept behind its train, and which routes may take it over.
        s << "\n  end:";
        for (const TGalazDrogi& g : d.Galezie) s << Lista(g.Koniec) << (g.BoczneKonca.empty() ? "" : ";") << Lista(g.BoczneKonca);
        s << "\n  onward:";
        for (int k : d.Nastepne) s << " " << Nazwa(Drogi[static_cast<std::size_t>(k)]);
    }
    if (!d.Uwagi.empty()) s << "\n  note: " << d.Uwagi;
    s << "\n";
    return s.str();
}

std::string TDrogi::Tekst() const {
    std::string out;
    for (std::size_t i = 0; i < Drogi.size(); ++i) out += Opis(static_cast<int>(i));
    return out;
}

}  // namespace nemb
