// The field beside and beyond every train route, swept on the built-in
// station: each route set with a point at its end found lying the other way
// (for a route onwards, or given up to a route set), and a vehicle put on
// each circuit of the legs open into its way and of the way beyond its end,
// standing or moving, before the route is asked for and after its signal
// cleared. Before, the route waits; after, its signal goes to stop at once;
// and the watch sees nothing amiss either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

// Where an engine stands alone on circuit c of the built-in station: its
// track and metres, found once on a station of its own.
struct TMiejsce {
    int tor = -1;
    int metry = 0;
    const char* wstecz = " 0";
};

TMiejsce MiejsceNa(int c) {
    static std::map<int, TMiejsce> znane;
    const auto it = znane.find(c);
    if (it != znane.end()) return it->second;
    StacjaZaleznosci s;
    TMiejsce m;
    if (s.PojazdTylkoNa(c)) {
        const TTrain& p = s.k.st.SRK1.Pociagi.back();
        // Put down again where it stands now, by its track and metres.
        const TAxle& os = p.Osie.front();
        if (os.Rodzaj == OsNaTorze) {
            m.tor = os.Element;
            m.metry = static_cast<int>(os.T * s.k.st.SRK1.Tory[os.Element].Dlugosc);
        }
    }
    return znane[c] = m;
}

// The routes in from line L (T and W) need the line's crossing closed.
bool ZPrzejazdem(const TDrogaPrzebiegu& d) { return !d.Manewrowa && (d.Grupa == gp::T || d.Grupa == gp::W); }

struct TPrzypadek {
    std::string droga;
    std::vector<TPunktDrogi> punkty;  // laid before it is asked for, in order
    std::optional<TPunktDrogi> rzut;  // thrown at its end once it is clear
    int obwod;                        // where the vehicle stands
};

// Laid so that route d stands with its end unit u lying (or later swung)
// as route onwards `dalej` wants it (none: -1), the points beyond laid for
// that route: its branch's first, d's own over them.
std::vector<TPunktDrogi> Uklad(const TDrogi& drogi, const TDrogaPrzebiegu& d, int dalej) {
    const TGalazDrogi& g = d.Galezie.front();
    std::vector<TPunktDrogi> punkty;
    const auto dodaj = [&](const TPunktDrogi& q) {
        const auto it = std::find_if(punkty.begin(), punkty.end(), [&](const TPunktDrogi& r) { return r.Jednostka == q.Jednostka; });
        if (it == punkty.end()) punkty.push_back(q);
        else *it = q;
    };
    if (dalej >= 0)
        for (const TPunktDrogi& q : drogi.Drogi[static_cast<std::size_t>(dalej)].Galezie.front().Punkty) dodaj(q);
    for (const auto* v : {&g.Punkty, &g.Zakladka, &g.Boczne})
        for (const TPunktDrogi& q : *v) dodaj(q);
    return punkty;
}

// The cases: each train route with a unit at its end (in its overlap, held
// as it lies beyond it, or a flank point on a leg into it) lying the other
// way than the route found or wants it: found so as it is set, or swung so
// once it is clear, the points beyond laid for each route onwards that
// wants it so; and each circuit of its field then.
std::vector<TPrzypadek> Przypadki() {
    std::vector<TPrzypadek> wynik;
    std::set<std::pair<std::string, int>> byly;
    StacjaZaleznosci wzor;
    const TDrogi& drogi = wzor.k.st.USRK.Drogi;
    for (const TDrogaPrzebiegu& d : drogi.Drogi) {
        if (d.Manewrowa) continue;
        const std::string nazwa = TDrogi::Nazwa(d);
        const bool zPrzejazdem = ZPrzejazdem(d);
        const TGalazDrogi& g = d.Galezie.front();
        std::vector<int> konca = g.ZakladkaJakLeza;
        for (const auto* v : {&g.Zakladka, &g.BoczneKonca})
            for (const TPunktDrogi& p : *v) konca.push_back(p.Jednostka);
        std::set<std::vector<std::pair<int, bool>>> uklady;
        for (const int j : konca)
            for (const bool plus : {true, false}) {
                const TPunktDrogi inaczej{j, plus};
                // The routes onwards that want it so, their points beyond
                // laid unless d's own path wants them otherwise.
                std::vector<int> dalej{-1};
                for (int n : d.Nastepne) {
                    const auto& np = drogi.Drogi[static_cast<std::size_t>(n)].Galezie.front().Punkty;
                    const bool sprzeczne = std::any_of(np.begin(), np.end(), [&](const TPunktDrogi& q) {
                        return std::find(g.Punkty.begin(), g.Punkty.end(), TPunktDrogi{q.Jednostka, !q.Plus}) != g.Punkty.end();
                    });
                    if (!sprzeczne && std::find(np.begin(), np.end(), inaczej) != np.end()) dalej.push_back(n);
                }
                // Found so only where the route wants it one way; held as
                // it lies, it is found either way.
                const bool chce = !drogi::Jest(g.ZakladkaJakLeza, j);
                for (int n : dalej)
                    for (const bool przed : {true, false}) {
                        if (przed && !chce) continue;
                        std::vector<TPunktDrogi> punkty = Uklad(drogi, d, n);
                        if (przed) {
                            std::erase_if(punkty, [&](const TPunktDrogi& q) { return q.Jednostka == j; });
                            punkty.push_back(inaczej);
                        }
                        std::vector<std::pair<int, bool>> klucz;
                        for (const TPunktDrogi& q : punkty) klucz.emplace_back(q.Jednostka, q.Plus);
                        std::sort(klucz.begin(), klucz.end());
                        klucz.emplace_back(przed ? -1 : j, plus);
                        if (!uklady.insert(klucz).second) continue;
                        StacjaZaleznosci s;
                        if (zPrzejazdem) s.ZamknijPrzejazd();
                        s.Poloz(punkty);
                        s.Start(nazwa);
                        if (!s.Zezwala(nazwa)) continue;
                        if (!przed) s.Poloz({inaczej});
                        if (!s.Zezwala(nazwa) || !s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(j)], plus)) continue;
                        const Zaleznosci::TOslonaPola& o = s.k.st.USRK.OslonaPola(s.Droga(nazwa));
                        std::set<int> obwody(o.Nogi.begin(), o.Nogi.end());
                        obwody.insert(o.Dalej.Obwody.begin(), o.Dalej.Obwody.end());
                        for (const TOdcinekDrogi& x : d.Odcinki) obwody.erase(x.Obwod);
                        for (int c : obwody)
                            if (byly.insert({nazwa, c}).second)
                                wynik.push_back({nazwa, punkty, przed ? std::nullopt : std::optional{inaczej}, c});
                    }
            }
    }
    return wynik;
}

TEST(PoleDrogi, AVehicleOnARoutesFieldKeepsOrPutsItsSignalAtStop) {
    const std::vector<TPrzypadek> przypadki = Przypadki();
    // The sweep reaches the cases the rules are for: W/1 with its end flank
    // 26a/27c found in plus, A/4 with 22a/26c swung to minus.
    const auto jest = [&](const std::string& droga) {
        return std::any_of(przypadki.begin(), przypadki.end(), [&](const TPrzypadek& p) { return p.droga == droga; });
    };
    EXPECT_TRUE(jest("W/1"));
    EXPECT_TRUE(jest("A/4"));
    for (const TPrzypadek& p : przypadki) {
        const TMiejsce m = MiejsceNa(p.obwod);
        if (m.tor < 0) continue;  // no plain track on that circuit
        for (const int etap : {0, 1, 2}) {  // before; after, standing; after, moving
            std::string uklad;
            for (const TPunktDrogi& q : p.punkty)
                uklad += " " + std::string(Jednostki[static_cast<std::size_t>(q.Jednostka)].Nazwa) + (q.Plus ? "+" : "-");
            if (p.rzut)
                uklad += ", then " + std::string(Jednostki[static_cast<std::size_t>(p.rzut->Jednostka)].Nazwa) +
                         (p.rzut->Plus ? "+" : "-");
            SCOPED_TRACE(p.droga + " over" + uklad + ", a vehicle on circuit " + std::to_string(p.obwod) +
                         (etap == 0 ? " before" : etap == 1 ? " after, standing" : " after, moving"));
            StacjaZaleznosci s;
            if (ZPrzejazdem(s.Opis(p.droga))) s.ZamknijPrzejazd();
            const std::string pojazd = "train-on 99001 " + std::to_string(m.tor) + " " + std::to_string(m.metry) +
                                       m.wstecz + " SM42,4,1" + (etap == 2 ? " 10" : "");
            if (etap == 0 && !p.rzut) {
                s.Wykonaj(pojazd);
                s.Wykonaj("advance 500");
            }
            s.Poloz(p.punkty);
            s.Start(p.droga);
            // Watched from the moment the vehicle comes (the watch costs
            // more than the station it watches).
            if (etap == 0 && !p.rzut) {
                s.Wykonaj("safety-watch on");
                EXPECT_FALSE(s.Zezwala(p.droga));
            } else if (etap == 0) {
                // Swung with the vehicle there: the point stays, or the
                // signal goes to stop.
                if (!s.Zezwala(p.droga)) continue;
                s.Wykonaj("safety-watch on");
                s.Wykonaj(pojazd);
                s.Wykonaj("advance 500");
                s.Poloz({*p.rzut});
                EXPECT_FALSE(s.Zezwala(p.droga) &&
                             s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.rzut->Jednostka)], p.rzut->Plus));
            } else {
                if (p.rzut) s.Poloz({*p.rzut});
                if (!s.Zezwala(p.droga)) continue;  // the rest of the station has changed since
                s.Wykonaj("safety-watch on");
                s.Wykonaj(pojazd);
                s.Wykonaj("advance 100");
                EXPECT_FALSE(s.Zezwala(p.droga));
            }
            s.Wykonaj("advance 2000");
            // What the aspect is answerable for; the engine's own run
            // through points or past signals is its driver's.
            using R = stationrun::StraznikBezpieczenstwa;
            for (const R::Rodzaj r : {R::SygnalBezDrogi, R::SygnalyWKonflikcie, R::PojazdWSkrajni, R::ZwrotnicaPodSygnalem})
                EXPECT_EQ(s.k.Straznik->Naruszenia()[r], 0) << R::Nazwy[r];
        }
    }
}

}  // namespace
}  // namespace nemb
