// Two routes at once: for every ordered pair of alternatives of different
// groups, the first is set and locked, then the second is tried under every
// position of the points their further conditions name. A pair may stand
// together only when the paths the routes walk over the layout do not meet,
// or one route ends at the signal where the other starts (a following
// move, which may take over the flank guarding the first one's end), or
// the pair is a named exception, or they meet only where both overlaps
// run and a row says how the two stand together ("O locked → 26ab_27cd- or
// 23cd-"). The pairs allowed that walk a
// common circuit are compared with the reviewed list in
// data/allowed_route_pairs.txt.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "PrzebiegiFixture.h"

using namespace nemb;
using namespace nemb::test;
using warunki::TAlternatywa;
using warunki::TAtom;

namespace {

// What one alternative asks of the points: its cell (unit -> plus) and the
// units its further conditions name.
struct Punkty {
    std::map<int, bool> komorka;
    std::map<int, bool> boczne;  // its flank points, leading away, and its overlap's points
    std::set<int> koniec;        // units guarding its end, which a route onwards may take over
    std::set<int> dalsze;
    std::set<int> obwody;
};

}  // namespace

class ParyPrzebiegowTest : public PrzebiegiTest {
protected:
    ParyPrzebiegowTest() { z2.WyprowadzDrogi(); }

    // a's further conditions speak of b's group locked.
    bool Wymienia(const TAlternatywa& a, const TAlternatywa& b) const {
        const auto& w = W();
        const warunki::TTest zamkniety = b.Manewrowa ? warunki::TTest::MZamkniety : warunki::TTest::PZamkniety;
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k)
            for (int s = w.Klauzule[k].Od; s < w.Klauzule[k].Od + w.Klauzule[k].Ile; ++s)
                for (int i = w.Skladniki[s].Od; i < w.Skladniki[s].Od + w.Skladniki[s].Ile; ++i)
                    if (w.Atomy[i].Test == zamkniety && w.Atomy[i].n == b.Grupa) return true;
        return false;
    }

    // Puts every member of a point unit at rest in an end, commanded there
    // and detected, as a finished throw leaves it, without running the drive:
    // the thousands of positions below would take hours of drive time.
    void Wykryj(int j, bool plus) {
        for (int i = 0; i < Jednostki[j].Liczba; ++i) {
            const TElementPola& e = Jednostki[j].Elementy[i];
            if (e.rodzaj == TElementPola::Zwrotnica) {
                TSwitch& z = st.SRK1.Zwrotnice.at(e.n);
                z.Polozenie = plus ? 0.0f : 1.0f;
                z.NastPlus = plus;
                z.NastMinus = !plus;
                z.Kierunek = 255;
                z.ZwlokaKontroli = 0;
            } else {
                TDerailer& w = st.SRK1.Wykolejnice.at(e.n);
                const bool jeden = plus == w.Odwrotny;  // the end at position 1.0
                w.Polozenie = jeden ? 1.0f : 0.0f;
                w.Nast1 = jeden;
                w.Nast0 = !jeden;
                w.Kierunek = 255;
                w.ZwlokaKontroli = 0;
            }
        }
        ASSERT_TRUE(Wykryta(Jednostki[j], plus)) << Jednostki[j].Nazwa;
    }

    // For each branch of its path: the points its row names, those the
    // branch runs over or takes at a fork, its flank points, and the
    // circuits the path walks.
    std::vector<Punkty> Opisy(const TAlternatywa& a, const TDrogaPrzebiegu& d) const {
        std::vector<Punkty> wynik;
        for (const TGalazDrogi& g : d.Galezie) {
            Punkty p = Opis(a, d);
            for (const TPunktDrogi& q : g.Punkty) p.komorka[q.Jednostka] = q.Plus;
            // The overlap's points lie for it too, as its flank points do.
            for (const auto* v : {&g.Boczne, &g.Zakladka})
                for (const TPunktDrogi& q : *v) {
                    p.boczne.emplace(q.Jednostka, q.Plus);
                    if (g.NaKoncu(q.Jednostka)) p.koniec.insert(q.Jednostka);
                }
            wynik.push_back(std::move(p));
        }
        return wynik;
    }
    Punkty Opis(const TAlternatywa& a, const TDrogaPrzebiegu& d) const {
        Punkty p;
        for (int i = a.Zwrotnice.Od; i < a.Zwrotnice.Od + a.Zwrotnice.Ile; ++i)
            p.komorka[JednostkaElementu(Atom(i))] = Plus(Atom(i));
        for (const TOdcinekDrogi& o : d.Odcinki) p.obwody.insert(o.Obwod);
        for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
            const auto kl = W().Klauzule[k];
            for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) {
                const auto sk = W().Skladniki[s];
                for (int i = sk.Od; i < sk.Od + sk.Ile; ++i)
                    if (JestPunktem(Atom(i))) p.dalsze.insert(JednostkaElementu(Atom(i)));
            }
        }
        return p;
    }

    // The second can be set while the first is set and locked, under some
    // position of the points both leave open. The first, set alone, takes
    // its flank points; the second gives up those the first needs the other
    // way. A route onwards from the first one's end signal (`nastepna`) may
    // take over the flank guarding its end: those points are thrown for it
    // once the first is locked, and the first must stand on.
    bool Razem(const TAlternatywa& a1, const Punkty& p1, const TAlternatywa& a2, const Punkty& p2, bool nastepna) {
        std::map<int, bool> stale = p1.komorka;
        for (auto [j, plus] : p1.boczne) stale.emplace(j, plus);
        std::map<int, bool> przejete;
        for (auto [j, plus] : p2.komorka) {
            auto [it, nowy] = stale.emplace(j, plus);
            if (nowy || it->second == plus) continue;
            if (!nastepna || p1.komorka.count(j) || !p1.koniec.count(j)) return false;  // a point the other way
            przejete[j] = plus;
        }
        for (auto [j, plus] : p2.boczne) stale.emplace(j, plus);
        std::vector<int> wolne;
        for (const auto& d : {p1.dalsze, p2.dalsze})
            for (int j : d)
                if (!stale.count(j) && std::find(wolne.begin(), wolne.end(), j) == wolne.end()) wolne.push_back(j);
        for (auto [j, plus] : stale) Wykryj(j, plus);
        for (unsigned m = 0; m < (1u << wolne.size()); ++m) {
            for (std::size_t b = 0; b < wolne.size(); ++b) Wykryj(wolne[b], (m >> b) & 1u);
            Zeruj();
            if (!Nastaw(a1) || !warunki::Spelniona(z2, W(), a1)) continue;
            Zamknij(a1);
            for (auto [j, plus] : przejete) Wykryj(j, plus);
            if (!przejete.empty() && !Nastaw(a1)) continue;
            if (Nastaw(a2) && warunki::Spelniona(z2, W(), a2)) return true;
        }
        return false;
    }
};

TEST_F(ParyPrzebiegowTest, TwoRoutesStandTogetherOnlyWhenTheirPathsDoNotMeet) {
    const auto& alt = W().Alternatywy;
    const TDrogi& drogi = z2.Drogi;
    ASSERT_EQ(drogi.Drogi.size(), alt.size());
    std::vector<std::vector<Punkty>> opisy;
    for (std::size_t i = 0; i < alt.size(); ++i) opisy.push_back(Opisy(alt[i], drogi.Drogi[i]));
    // Under some branch of each.
    auto razem = [&](std::size_t i, std::size_t j) {
        const auto& n = drogi.Drogi[i].Nastepne;
        const bool nastepna = std::find(n.begin(), n.end(), static_cast<int>(j)) != n.end();
        for (const Punkty& pi : opisy[i])
            for (const Punkty& pj : opisy[j])
                if (Razem(alt[i], pi, alt[j], pj, nastepna)) return true;
        return false;
    };
    auto wyjatek = [&](const std::string& a, const std::string& b) -> std::string {
        for (const TWyjatekKonfliktu& e : WyjatkiKonfliktow)
            if ((e.Pierwsza == a && e.Druga == b) || (e.Pierwsza == b && e.Druga == a)) return std::string(e.Powod);
        return "";
    };

    std::vector<std::string> dozwolone;
    int rozlaczne = 0;
    for (std::size_t i = 0; i < alt.size(); ++i)
        for (std::size_t j = 0; j < alt.size(); ++j) {
            if (alt[i].Manewrowa == alt[j].Manewrowa && alt[i].Grupa == alt[j].Grupa) continue;
            if (!razem(i, j)) continue;
            const TDrogaPrzebiegu& x = drogi.Drogi[i];
            const TDrogaPrzebiegu& y = drogi.Drogi[j];
            std::string linia = Nazwa(alt[i]) + " then " + Nazwa(alt[j]);
            std::string wspolne;
            for (int c : opisy[i].front().obwody)
                if (opisy[j].front().obwody.count(c)) wspolne += (wspolne.empty() ? "" : ",") + std::to_string(c);
            if (wspolne.empty()) {
                ++rozlaczne;
                continue;
            }
            const std::string powod = wyjatek(Nazwa(alt[i]), Nazwa(alt[j]));
            // One of them, on some branch, ends where the other starts.
            const auto konczyU = [](const TDrogaPrzebiegu& a, const TDrogaPrzebiegu& b) {
                return std::any_of(a.Galezie.begin(), a.Galezie.end(), [&](const TGalazDrogi& g) {
                    return g.SygnalKonca >= 0 && g.SygnalKonca == b.SygnalStartu;
                });
            };
            const bool nastepuje = konczyU(x, y) || konczyU(y, x);
            // Every circuit they share lies in both overlaps (an overlap
            // running onto the other's path never stands with it), and a
            // row names the other.
            const auto wZakladce = [](const TDrogaPrzebiegu& a, int c) {
                return std::any_of(a.Odcinki.begin(), a.Odcinki.end(),
                                   [&](const TOdcinekDrogi& o) { return o.Zakladka && o.Obwod == c; });
            };
            bool zakladki = true;
            for (int c : opisy[i].front().obwody)
                if (opisy[j].front().obwody.count(c) && !(wZakladce(x, c) && wZakladce(y, c))) zakladki = false;
            const bool rzedy = zakladki && (Wymienia(alt[i], alt[j]) || Wymienia(alt[j], alt[i]));
            EXPECT_TRUE(nastepuje || !powod.empty() || rzedy) << linia << ": paths meet on " << wspolne;
            dozwolone.push_back(linia + " shares " + wspolne +
                                (nastepuje ? " (following)" : !powod.empty() ? " (exception)" : " (rows)"));
        }

    std::vector<std::string> oczekiwane;
    std::ifstream plik(std::string(NEMB_TEST_DATA_DIR) + "/allowed_route_pairs.txt");
    ASSERT_TRUE(plik) << "allowed_route_pairs.txt";
    const std::string licznik = "with no common circuit: ";
    int rozlaczneOczekiwane = -1;
    for (std::string l; std::getline(plik, l);) {
        if (l.rfind(licznik, 0) == 0) rozlaczneOczekiwane = std::stoi(l.substr(licznik.size()));
        else if (!l.empty() && l[0] != '#') oczekiwane.push_back(l);
    }
    EXPECT_EQ(rozlaczne, rozlaczneOczekiwane) << "pairs allowed with no common circuit";

    std::set<std::string> jest(dozwolone.begin(), dozwolone.end()), ma(oczekiwane.begin(), oczekiwane.end());
    for (const auto& l : dozwolone) EXPECT_TRUE(ma.count(l)) << "allowed but not listed: " << l;
    for (const auto& l : oczekiwane) EXPECT_TRUE(jest.count(l)) << "listed but refused: " << l;
    if (HasFailure()) {
        const auto sciezka = std::filesystem::path(::testing::TempDir()) / "allowed_route_pairs.txt";
        std::ofstream out(sciezka);
        out << licznik << rozlaczne << "\n";
        for (const auto& l : dozwolone) out << l << "\n";
        std::cout << "The pairs allowed now are in " << sciezka << "\n";
    }
}
