// The derived table: every alternative walked over the layout
// (WyprowadzenieDrog.h), then which pairs meet, which routes go on from
// each one's end signal and which meet its end, and the text `route-path`
// prints.
#include "interlocking/Drogi.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>

#include "interlocking/WyprowadzenieDrog.h"

namespace nemb {

// Pairs whose paths meet but which the station works together on purpose.
const std::vector<TWyjatekKonfliktu> WyjatkiKonfliktow{};

namespace {

using drogi::DodajObwod;
using drogi::DodajPunkt;
using drogi::Jest;
using drogi::NazwaPunktu;
using drogi::TZdanieRzedu;
using warunki::TAlternatywa;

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

std::string TDrogi::Nazwa(const TDrogaPrzebiegu& d) {
    return std::string(d.Manewrowa ? GrupyManewrowe[d.Grupa].Nazwa : GrupyPociagowe[d.Grupa].Nazwa) + "/" +
           std::to_string(d.Numer);
}

TDrogi TDrogi::Wyprowadz(const TModelStacji& m, const warunki::TWarunki& w) {
    TDrogi t;
    drogi::Wyprowadzenie wy(m, w);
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
                const TZdanieRzedu zx = drogi::ZdanieRzedu(m, w, w.Alternatywy[i], y);
                const TZdanieRzedu zy = drogi::ZdanieRzedu(m, w, w.Alternatywy[j], x);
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

