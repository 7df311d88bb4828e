#include "interlocking/Drogi.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/Geometry.h"
#include "engine/LookAheadIndex.h"
#include "engine/SpeedCodes.h"
#include "engine/Srk.h"

namespace nemb {

// Pairs whose paths meet but which the station works together on purpose.
const std::vector<TWyjatekKonfliktu> WyjatkiKonfliktow{};

namespace {

using warunki::TAlternatywa;
using warunki::TAtom;
using warunki::TTest;
using Wejscie = TIndeksDrogi::Wejscie;

// A vehicle on a point closer than this to a path (centre line to centre
// line, metres) stands within its clearance.
constexpr float ProgSkrajni = 3.2f;
// A walk that has not ended after this many elements has lost its way.
constexpr int NajwiecejElementow = 200;
constexpr int ProbkiElementu = 12;
// How far behind its start signal a route's own movement may stand.
constexpr float DlugoscPodejscia = 50.0f;

// A place on the graph: an element entered as a track (1) or a switch
// branch (2 straight, 3 diverging), the parameter and the direction.
struct TMiejsce {
    std::uint8_t rodzaj;
    std::uint16_t element;
    float t;
    bool wstecz;
};

int ObwodElementu(const TModelStacji& m, std::uint8_t rodzaj, std::uint16_t e) {
    return rodzaj == 1 ? m.Tory[e].Obwod : m.Zwrotnice[e].Obwod;
}

TPunkt Punkt(const TModelStacji& m, std::uint8_t rodzaj, std::uint16_t e, float t) {
    if (rodzaj == 1) {
        const TTrack& k = m.Tory[e];
        return PunktKrzywej(k.P0, k.P1, k.P2, k.P3, t);
    }
    const TSwitch& z = m.Zwrotnice[e];
    return rodzaj == 2 ? PunktKrzywej(z.P0, z.P1, z.P2, z.P3, t) : PunktKrzywej(z.P0, z.P1, z.P2b, z.P3b, t);
}

// Point units by their members (a slip's fourth record by its engine partner).
int JednostkaZwrotnicyWprost(int n) {
    for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j)
        for (int i = 0; i < Jednostki[j].Liczba; ++i)
            if (Jednostki[j].Elementy[i].rodzaj == TElementPola::Zwrotnica && Jednostki[j].Elementy[i].n == n) return j;
    return -1;
}
int JednostkaZwrotnicy(const TModelStacji& m, int n) {
    const int j = JednostkaZwrotnicyWprost(n);
    if (j >= 0 || n < 0 || n >= static_cast<int>(m.Zwrotnice.size())) return j;
    const int p = m.Zwrotnice[static_cast<std::size_t>(n)].Partner;
    if (p >= 0) return JednostkaZwrotnicyWprost(p);
    for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i)
        if (m.Zwrotnice[i].Partner == n) return JednostkaZwrotnicyWprost(static_cast<int>(i));
    return -1;
}
int JednostkaWykolejnicy(int n) {
    for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j)
        for (int i = 0; i < Jednostki[j].Liczba; ++i)
            if (Jednostki[j].Elementy[i].rodzaj == TElementPola::Wykolejnica && Jednostki[j].Elementy[i].n == n) return j;
    return -1;
}

void DodajPunkt(std::vector<TPunktDrogi>& v, TPunktDrogi p, std::string& uwagi) {
    for (const TPunktDrogi& q : v)
        if (q.Jednostka == p.Jednostka) {
            if (q.Plus != p.Plus)
                uwagi += "unit " + std::string(Jednostki[p.Jednostka].Nazwa) + " wanted both ways; ";
            return;
        }
    v.push_back(p);
}

void DodajObwod(std::vector<int>& v, int c) {
    if (c >= 0 && std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

// Sampled centre lines of every element, with their boxes, for the
// clearance test.
struct TProbki {
    std::array<TPunkt, ProbkiElementu + 1> punkty;
    float xmin, ymin, xmax, ymax;
};
TProbki Probkuj(const TModelStacji& m, std::uint8_t rodzaj, std::uint16_t e, float t0, float t1) {
    TProbki p{{}, 1e30f, 1e30f, -1e30f, -1e30f};
    for (int i = 0; i <= ProbkiElementu; ++i) {
        const TPunkt q = Punkt(m, rodzaj, e, t0 + (t1 - t0) * static_cast<float>(i) / ProbkiElementu);
        p.punkty[static_cast<std::size_t>(i)] = q;
        p.xmin = std::min(p.xmin, q.x);
        p.ymin = std::min(p.ymin, q.y);
        p.xmax = std::max(p.xmax, q.x);
        p.ymax = std::max(p.ymax, q.y);
    }
    return p;
}
// The boxes are further apart than the clearance on some axis.
bool DalekoRamki(const TProbki& a, const TProbki& b) {
    return a.xmin > b.xmax + ProgSkrajni || b.xmin > a.xmax + ProgSkrajni || a.ymin > b.ymax + ProgSkrajni ||
           b.ymin > a.ymax + ProgSkrajni;
}
bool Blisko(const TProbki& a, const TProbki& b) {
    if (DalekoRamki(a, b)) return false;
    for (const TPunkt& p : a.punkty)
        for (const TPunkt& q : b.punkty)
            if (Odleglosc(p, q) < ProgSkrajni) return true;
    return false;
}

class Wyprowadzenie {
public:
    Wyprowadzenie(const TModelStacji& m, const warunki::TWarunki& w) : m_(m), w_(w) {
        indeks_.Aktualizuj(m);
        for (std::size_t i = 0; i < m.SygnalyL.size(); ++i)
            if (m.SygnalyL[i].Tor < m.Tory.size()) sygnalyToru_[m.SygnalyL[i].Tor].push_back(static_cast<int>(i));
        for (const TGrupaPociagowa& g : GrupyPociagowe) pociagowe_.insert(g.Sygnal);
        for (const TGrupaManewrowa& g : GrupyManewrowe) manewrowe_.insert(g.Sygnal);
        for (std::size_t i = 0; i < m.Zwrotnice.size(); ++i)
            for (std::uint8_t r : {std::uint8_t{2}, std::uint8_t{3}})
                zwrotnice_.push_back({static_cast<std::uint16_t>(i), r, Probkuj(m, r, static_cast<std::uint16_t>(i), 0.0f, 1.0f)});
    }

    TDrogaPrzebiegu Idz(const TAlternatywa& a) {
        TDrogaPrzebiegu d;
        d.Manewrowa = a.Manewrowa;
        d.Grupa = a.Grupa;
        d.Numer = a.Numer;
        d.SygnalStartu = a.Manewrowa ? GrupyManewrowe[a.Grupa].Sygnal : GrupyPociagowe[a.Grupa].Sygnal;

        // What the row names.
        std::map<int, bool> zwrotnice, wykolejnice;
        for (int i = a.Zwrotnice.Od; i < a.Zwrotnice.Od + a.Zwrotnice.Ile; ++i) {
            const TAtom& t = w_.Atomy[i];
            const bool plus = t.Test == TTest::ZwPlus || t.Test == TTest::WkPlus;
            if (t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus) {
                zwrotnice[t.n] = plus;
                DodajPunkt(d.Punkty, {JednostkaZwrotnicy(m_, t.n), plus}, d.Uwagi);
            } else {
                wykolejnice[t.n] = plus;
                DodajPunkt(d.Punkty, {JednostkaWykolejnicy(t.n), plus}, d.Uwagi);
            }
        }
        std::set<int> wymienione;  // circuits the row itself speaks of
        auto obwodyZakresu = [&](warunki::TZakres z) {
            for (int i = z.Od; i < z.Od + z.Ile; ++i)
                if (w_.Atomy[i].Test == TTest::ItWolny) wymienione.insert(w_.Atomy[i].n);
        };
        obwodyZakresu(a.Obwody);
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
            const auto kl = w_.Klauzule[k];
            for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) obwodyZakresu(w_.Skladniki[s]);
        }

        const TSignalL& start = m_.SygnalyL.at(d.SygnalStartu);
        const int obwodStartu = ObwodElementu(m_, 1, start.Tor);
        TMarsz w{d, a.Manewrowa, zwrotnice};
        Krocz(w, {1, start.Tor, start.T, start.Zwrot}, 0);
        const std::vector<TProbki>& sciezka = w.sciezka;
        const std::set<int>& elementyDrogi = w.elementy;
        for (const TPunktDrogi& b : d.Biegnace) DodajPunkt(d.Punkty, b, d.Uwagi);
        d.NazwaStartu = start.Nazwa;
        d.NazwaKonca = d.SygnalKonca >= 0 ? m_.SygnalyL[d.SygnalKonca].Nazwa : "-";

        // Points within the clearance of the path that it does not run over.
        std::set<int> naDrodze;
        for (const TOdcinekDrogi& o : d.Odcinki) naDrodze.insert(o.Obwod);
        // What stands behind the start signal is the movement itself, or waits behind it.
        std::set<int> zaStartem;
        Podejscie({1, start.Tor, start.T, !start.Zwrot}, DlugoscPodejscia, zaStartem);
        // The box of the whole path: a branch far from it is far from each
        // of its stretches.
        TProbki calosc{{}, 1e30f, 1e30f, -1e30f, -1e30f};
        for (const TProbki& k : sciezka) {
            calosc.xmin = std::min(calosc.xmin, k.xmin);
            calosc.ymin = std::min(calosc.ymin, k.ymin);
            calosc.xmax = std::max(calosc.xmax, k.xmax);
            calosc.ymax = std::max(calosc.ymax, k.ymax);
        }
        for (const auto& z : zwrotnice_) {
            const int c = m_.Zwrotnice[z.element].Obwod;
            if (c < 0 || DalekoRamki(calosc, z.probki) || naDrodze.count(c) || c == obwodStartu ||
                zaStartem.count(c) || elementyDrogi.count(z.element))
                continue;
            for (const TProbki& k : sciezka)
                if (Blisko(k, z.probki)) {
                    DodajObwod(d.Nakladajace, c);
                    break;
                }
        }

        // What must be free beyond the row: every circuit walked but the one
        // the movement starts from (and, shunting, the one it goes into),
        // and every circuit fouling it, unless the row speaks of it.
        // A shunting movement may go into an occupied track: neither the
        // circuit its path ends on nor any beyond a fork need be free.
        std::set<int> cele(w.cele.begin(), w.cele.end());
        for (const TOdcinekDrogi& o : d.Odcinki)
            if (o.Obwod != obwodStartu && !o.ZaRozgalezieniem && !cele.count(o.Obwod) && !wymienione.count(o.Obwod))
                DodajObwod(d.Wolne, o.Obwod);
        for (int c : d.Nakladajace)
            if (!wymienione.count(c)) DodajObwod(d.Wolne, c);
        return d;
    }


    // One walk's state: the route's record, what its row names, the
    // stretches walked (for the clearance test), the switches walked, and
    // the circuits where a shunting movement may end.
    struct TMarsz {
        TDrogaPrzebiegu& d;
        bool manewrowa;
        const std::map<int, bool>& zwrotnice;
        std::vector<TProbki> sciezka;
        std::set<int> elementy;
        std::vector<int> cele;
        bool zakladka = false;
        int obwodKonca = -1;
    };

    void Zapisz(TMarsz& w, int c, bool wstecz, bool zaRozgalezieniem) {
        if (c < 0) return;
        for (const TOdcinekDrogi& o : w.d.Odcinki)
            if (o.Obwod == c) return;
        w.d.Odcinki.push_back({c, wstecz, w.zakladka, zaRozgalezieniem});
    }

    // The signal (or, shunting, the W5 sign) that ends the route ahead on
    // track p; -1 none. *t gets its place.
    int KoniecNaTorze(const TMarsz& w, const TMiejsce& p, float* t) const {
        int najblizszy = -1;
        float odl = 2.0f;
        const auto it = sygnalyToru_.find(p.element);
        if (it != sygnalyToru_.end())
            for (int s : it->second) {
                const TSignalL& sg = m_.SygnalyL[static_cast<std::size_t>(s)];
                if (s == w.d.SygnalStartu || sg.Zwrot != p.wstecz) continue;
                if (p.wstecz ? sg.T > p.t : sg.T < p.t) continue;
                if (!(pociagowe_.count(s) || (w.manewrowa && manewrowe_.count(s)))) continue;
                const float o = std::fabs(sg.T - p.t);
                if (o < odl) odl = o, najblizszy = s, *t = sg.T;
            }
        if (!w.manewrowa) return najblizszy;
        for (const TSign& z : m_.Wskazniki) {
            if (z.Tor != p.element || z.Kod != KodW5 || z.Zwrot != p.wstecz) continue;
            if (p.wstecz ? z.T > p.t : z.T < p.t) continue;
            const float o = std::fabs(z.T - p.t);
            if (o < odl) odl = o, najblizszy = -2, *t = z.T;
        }
        return najblizszy;
    }

    // Walks on from p. A shunting path forks at facing points its row
    // leaves open and goes down both branches; a train path ends there.
    void Krocz(TMarsz& w, TMiejsce p, int glebokosc) {
        TDrogaPrzebiegu& d = w.d;
        bool wKolei = false;  // a circuit has been met on this walk
        for (int krok = 0; krok <= NajwiecejElementow; ++krok) {
            const int c = ObwodElementu(m_, p.rodzaj, p.element);
            if (c < 0 && (wKolei || w.zakladka || glebokosc > 0 || !d.Odcinki.empty())) {
                if (!w.zakladka && !d.Odcinki.empty()) w.cele.push_back(d.Odcinki.back().Obwod);
                return;  // out of the station
            }
            if (c >= 0) wKolei = true;
            if (w.zakladka && c != w.obwodKonca) {
                Zapisz(w, c, p.wstecz, glebokosc > 0);
                return;
            }
            Zapisz(w, c, p.wstecz, glebokosc > 0);
            const float koniecT = p.wstecz ? 0.0f : 1.0f;
            if (p.rodzaj == 1 && !w.zakladka) {
                float tk = 0.0f;
                const int s = KoniecNaTorze(w, p, &tk);
                if (s != -1) {
                    if (glebokosc == 0) w.sciezka.push_back(Probkuj(m_, 1, p.element, std::min(p.t, tk), std::max(p.t, tk)));
                    if (s >= 0 && d.SygnalKonca < 0) d.SygnalKonca = s;
                    if (w.manewrowa) {
                        if (c >= 0) w.cele.push_back(c);
                        return;
                    }
                    w.zakladka = true;
                    w.obwodKonca = c;
                }
            }
            // Beyond a fork the movement's way is not known: only the path
            // up to it is kept clear of vehicles fouling it.
            if (glebokosc == 0)
                w.sciezka.push_back(Probkuj(m_, p.rodzaj, p.element, std::min(p.t, koniecT), std::max(p.t, koniecT)));
            if (p.rodzaj != 1) w.elementy.insert(p.element);

            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(p.rodzaj, p.element);
            const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(p.rodzaj, *o, p.wstecz);
            switch (s.wejscie) {
                case Wejscie::Brak:
                    if (!w.zakladka && c >= 0) w.cele.push_back(c);
                    return;
                case Wejscie::ToruP0: p = {1, s.element, 0.0f, false}; break;
                case Wejscie::ToruP3: p = {1, s.element, 1.0f, true}; break;
                case Wejscie::ZwrotnicyP0: {
                    auto it = w.zwrotnice.find(s.element);
                    if (it == w.zwrotnice.end()) it = w.zwrotnice.find(Partner(s.element));
                    if (it != w.zwrotnice.end()) {
                        p = {static_cast<std::uint8_t>(it->second ? 2 : 3), s.element, 0.0f, false};
                        const int j = JednostkaZwrotnicy(m_, s.element);
                        if (j >= 0 && !w.zakladka) DodajPunkt(d.Biegnace, {j, it->second}, d.Uwagi);
                        break;
                    }
                    // Facing points the row leaves open.
                    const int cz = ObwodElementu(m_, 2, s.element);
                    if (w.zakladka) {
                        Zapisz(w, cz, false, glebokosc > 0);
                        return;
                    }
                    if (!w.manewrowa || glebokosc >= 3) {
                        d.Uwagi += "ends at facing switch " + m_.Zwrotnice[s.element].Nazwa + " not in the row; ";
                        Zapisz(w, cz, false, glebokosc > 0);
                        w.cele.push_back(cz);
                        return;
                    }
                    // The movement goes on over whichever way they lie: both
                    // ways are its path, and the points stay where they are.
                    const int j = JednostkaZwrotnicy(m_, s.element);
                    if (j >= 0 && std::find(d.Rozgalezienia.begin(), d.Rozgalezienia.end(), j) == d.Rozgalezienia.end())
                        d.Rozgalezienia.push_back(j);
                    Krocz(w, {2, s.element, 0.0f, false}, glebokosc + 1);
                    Krocz(w, {3, s.element, 0.0f, false}, glebokosc + 1);
                    return;
                }
                case Wejscie::ZwrotnicyP3:
                case Wejscie::ZwrotnicyP3b: {
                    const bool plus = s.wejscie == Wejscie::ZwrotnicyP3;
                    auto it = w.zwrotnice.find(s.element);
                    if (it == w.zwrotnice.end()) it = w.zwrotnice.find(Partner(s.element));
                    if (it != w.zwrotnice.end() && it->second != plus && !w.zakladka)
                        d.Uwagi += "row wants " + m_.Zwrotnice[s.element].Nazwa + (it->second ? "+" : "-") +
                                   " but the path trails it " + (plus ? "+" : "-") + "; ";
                    p = {static_cast<std::uint8_t>(plus ? 2 : 3), s.element, 1.0f, true};
                    const int j = JednostkaZwrotnicy(m_, s.element);
                    if (j >= 0 && !w.zakladka && glebokosc == 0) DodajPunkt(d.Biegnace, {j, plus}, d.Uwagi);
                    // Beyond a fork a trailed point is held as it lies, like the fork's own.
                    if (j >= 0 && glebokosc > 0 &&
                        std::find(d.Rozgalezienia.begin(), d.Rozgalezienia.end(), j) == d.Rozgalezienia.end())
                        d.Rozgalezienia.push_back(j);
                    break;
                }
            }
        }
        d.Uwagi += "walk does not end; ";
    }

    // The circuits within `zostalo` metres of p walking as p does, every way.
    void Podejscie(TMiejsce p, float zostalo, std::set<int>& obwody) const {
        for (int krok = 0; krok < NajwiecejElementow && zostalo > 0.0f; ++krok) {
            const int c = ObwodElementu(m_, p.rodzaj, p.element);
            if (c >= 0) obwody.insert(c);
            const TIndeksDrogi::TOdcinek* o = indeks_.Odcinek(p.rodzaj, p.element);
            zostalo -= o->dlugosc * (p.wstecz ? p.t : 1.0f - p.t);
            if (zostalo <= 0.0f) return;
            const TIndeksDrogi::TSasiad& s = indeks_.Sasiad(p.rodzaj, *o, p.wstecz);
            switch (s.wejscie) {
                case Wejscie::Brak: return;
                case Wejscie::ToruP0: p = {1, s.element, 0.0f, false}; break;
                case Wejscie::ToruP3: p = {1, s.element, 1.0f, true}; break;
                case Wejscie::ZwrotnicyP0:
                    Podejscie({3, s.element, 0.0f, false}, zostalo, obwody);
                    p = {2, s.element, 0.0f, false};
                    break;
                case Wejscie::ZwrotnicyP3: p = {2, s.element, 1.0f, true}; break;
                case Wejscie::ZwrotnicyP3b: p = {3, s.element, 1.0f, true}; break;
            }
        }
    }

private:
    // The switch thrown together with n by the engine, -1 none.
    int Partner(int n) const {
        const int p = m_.Zwrotnice[static_cast<std::size_t>(n)].Partner;
        if (p >= 0) return p;
        for (std::size_t i = 0; i < m_.Zwrotnice.size(); ++i)
            if (m_.Zwrotnice[i].Partner == n) return static_cast<int>(i);
        return -1;
    }

    struct TZwrotnicaProbki {
        std::uint16_t element;
        std::uint8_t rodzaj;
        TProbki probki;
    };
    const TModelStacji& m_;
    const warunki::TWarunki& w_;
    TIndeksDrogi indeks_;
    std::map<int, std::vector<int>> sygnalyToru_;
    std::set<int> pociagowe_, manewrowe_;
    std::vector<TZwrotnicaProbki> zwrotnice_;
};

// One route ends at the signal where the other starts, and they share only
// the first one's end circuit and overlap, run the same way.
bool Nastepuje(const TDrogaPrzebiegu& x, const TDrogaPrzebiegu& y) {
    if (x.SygnalKonca < 0 || x.SygnalKonca != y.SygnalStartu) return false;
    // x's tail: its last circuit before the overlap, and the overlap.
    std::map<int, bool> ogon;
    for (std::size_t i = 0; i < x.Odcinki.size(); ++i) {
        const bool ostatniPrzed = !x.Odcinki[i].Zakladka &&
                                  (i + 1 == x.Odcinki.size() || x.Odcinki[i + 1].Zakladka);
        if (x.Odcinki[i].Zakladka || ostatniPrzed) ogon[x.Odcinki[i].Obwod] = x.Odcinki[i].Wstecz;
    }
    for (const TOdcinekDrogi& a : x.Odcinki)
        for (const TOdcinekDrogi& b : y.Odcinki)
            if (a.Obwod == b.Obwod && !ogon.count(a.Obwod)) return false;
    return true;
}

// A route's circuits and points as sets of bits, for the pairwise test:
// its path's circuits, the circuits fouling it, and the point units it
// wants in plus and in minus (a unit n as bit n + 1, so that "no unit", -1,
// has its bit too).
class TZbioryDrogi {
public:
    TZbioryDrogi(const TDrogaPrzebiegu& d, std::size_t slowa) : b_(4 * slowa, 0), n_(slowa) {
        for (const TOdcinekDrogi& o : d.Odcinki) Wstaw(Odcinki, o.Obwod);
        for (int c : d.Nakladajace) Wstaw(Nakladajace, c);
        for (const TPunktDrogi& p : d.Punkty) Wstaw(p.Plus ? Plus : Minus, p.Jednostka + 1);
    }
    enum Zbior { Odcinki, Nakladajace, Plus, Minus };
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

}  // namespace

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
    std::vector<TZbioryDrogi> zbiory;
    zbiory.reserve(n);
    const std::size_t slowa = SlowaZbiorow(t.Drogi);
    for (const TDrogaPrzebiegu& d : t.Drogi) zbiory.emplace_back(d, slowa);
    // Meeting and the exceptions go both ways: each pair is tested once.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const TDrogaPrzebiegu& x = t.Drogi[i];
            const TDrogaPrzebiegu& y = t.Drogi[j];
            if (x.Manewrowa == y.Manewrowa && x.Grupa == y.Grupa) continue;
            if (!Spotykaja(x, zbiory[i], y, zbiory[j])) continue;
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
    return t;
}

std::string TDrogi::Opis(int a) const {
    const TDrogaPrzebiegu& d = Drogi.at(static_cast<std::size_t>(a));
    std::ostringstream s;
    s << Nazwa(d) << ": from " << d.NazwaStartu << "#" << d.SygnalStartu << " to ";
    if (d.SygnalKonca >= 0) s << d.NazwaKonca << "#" << d.SygnalKonca;
    else s << "-";
    s << "\n  path:";
    for (const TOdcinekDrogi& o : d.Odcinki)
        s << " " << (o.Zakladka ? "(" : o.ZaRozgalezieniem ? "{" : "") << o.Obwod
          << (o.Zakladka ? ")" : o.ZaRozgalezieniem ? "}" : "");
    s << "\n  points:";
    for (const TPunktDrogi& p : d.Punkty) s << " " << Jednostki[p.Jednostka].Nazwa << (p.Plus ? "+" : "-");
    if (!d.Rozgalezienia.empty()) {
        s << "\n  held as they lie:";
        for (int j : d.Rozgalezienia) s << " " << Jednostki[j].Nazwa;
    }
    s << "\n  fouling:";
    for (int c : d.Nakladajace) s << " " << c;
    s << "\n  free beyond the row:";
    for (int c : d.Wolne) s << " " << c;
    s << "\n  conflicts:";
    for (int k : d.Konflikty) s << " " << Nazwa(Drogi[static_cast<std::size_t>(k)]);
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
