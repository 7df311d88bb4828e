// Every train route of the station, walked over the loaded track graph with
// its point positions the way the engine moves a train: from the route's
// signal in the direction the signal faces, through the ends that coincide
// (tracks first, then switches by index), entering a switch at its tip by
// its blade position. The walk must reach the route's destination circuit,
// trail no switch set against it, and pass only circuits the route table
// names (apart from the table's own slips, marked in the route file).
#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StationFixture.h"

using namespace nemb;

namespace {

struct Przebieg {
    std::string nazwa;
    int alternatywa = 0;
    std::vector<std::string> zwrotnice;  // units with + or -
    int cel = -1;
    std::set<int> dozwolone;             // free=, cond= and tables=
};

std::vector<std::string> Podziel(const std::string& s, char c) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string x;
    while (std::getline(ss, x, c))
        if (!x.empty()) out.push_back(x);
    return out;
}

void Wczytaj(std::map<std::string, std::vector<std::string>>& jednostki, std::vector<Przebieg>& przebiegi) {
    std::ifstream f(std::string(NEMB_TEST_DATA_DIR) + "/train_routes.txt");
    ASSERT_TRUE(f) << "train_routes.txt";
    std::string linia;
    while (std::getline(f, linia)) {
        linia = linia.substr(0, linia.find('#'));
        std::stringstream ss(linia);
        std::string slowo;
        if (!(ss >> slowo)) continue;
        if (slowo == "unit") {
            std::string nazwa, czlon;
            ss >> nazwa;
            while (ss >> czlon) jednostki[nazwa].push_back(czlon);
        } else if (slowo == "route") {
            Przebieg p;
            ss >> p.nazwa >> p.alternatywa;
            std::string t;
            while (ss >> t) {
                const auto rowne = t.find('=');
                const std::string k = t.substr(0, rowne), v = t.substr(rowne + 1);
                if (k == "points")
                    p.zwrotnice = Podziel(v, ',');
                else if (k == "dest")
                    p.cel = std::stoi(v);
                else
                    for (const auto& x : Podziel(v, ',')) p.dozwolone.insert(std::stoi(x));
            }
            przebiegi.push_back(p);
        }
    }
}

const std::map<std::string, int> sygnalPrzebiegu = {
    {"A", 0},   {"B", 22},  {"C", 23},  {"D3", 3},  {"E", 4},   {"F", 5},   {"G", 6},
    {"H6", 7},  {"H8", 8},  {"J8", 32}, {"J6", 33}, {"K", 34},  {"L", 35},  {"M", 36},
    {"N3", 37}, {"O", 38},  {"P", 39},  {"R", 40},  {"S", 41},  {"T", 42},  {"W", 43},
};

}  // namespace

class RouteWalk : public StationLayout {
protected:
    struct Wynik {
        std::vector<int> obwody;
        std::vector<std::string> przeciw;
        bool dotarl = false;
    };

    // Follows the graph from a signal; polozenie: 0 plus, 1 minus per switch.
    Wynik Idz(int sygnal, const std::vector<float>& polozenie, int cel) const {
        const auto& s = srk.SygnalyL[sygnal];
        Wynik w;
        int rodzaj = 1, element = s.Tor;  // 1 track, 2 straight branch, 3 diverging branch
        bool naprzod = !s.Zwrot;
        for (int krok = 0; krok < 80; ++krok) {
            TPunkt wyjscie;
            int opuszczony;  // the end left, as Koniec::koniec
            if (rodzaj == 1) {
                wyjscie = naprzod ? srk.Tory[element].P3 : srk.Tory[element].P0;
                opuszczony = naprzod ? 3 : 0;
            } else {
                const auto& z = srk.Zwrotnice[element];
                if (naprzod) {
                    wyjscie = rodzaj == 2 ? z.P3 : z.P3b;
                    opuszczony = rodzaj == 2 ? 3 : 5;
                } else {
                    wyjscie = z.P0;
                    opuszczony = 0;
                    if ((polozenie[element] == 0.0f) != (rodzaj == 2)) w.przeciw.push_back(z.Nazwa);
                }
            }
            const Koniec* nastepny = nullptr;
            for (const auto& k : konce) {  // tracks come before switches, each by index
                if (!Rowne(k.p, wyjscie)) continue;
                const bool tenSam = k.element == element && k.koniec == opuszczony &&
                                    (k.rodzaj == Koniec::Tor) == (rodzaj == 1);
                if (tenSam) continue;
                nastepny = &k;
                break;
            }
            if (!nastepny) return w;
            element = nastepny->element;
            int obwod;
            if (nastepny->rodzaj == Koniec::Tor) {
                rodzaj = 1;
                naprzod = nastepny->koniec == 0;
                obwod = srk.Tory[element].Obwod;
            } else {
                if (nastepny->koniec == 0) {
                    rodzaj = polozenie[element] == 0.0f ? 2 : 3;
                    naprzod = true;
                } else {
                    rodzaj = nastepny->koniec == 3 ? 2 : 3;
                    naprzod = false;
                }
                obwod = srk.Zwrotnice[element].Obwod;
            }
            // The signal stands just outside its route: the approach it stands
            // on is not part of the walk.
            const bool podejscie = w.obwody.empty() && obwod == srk.Tory[s.Tor].Obwod;
            if (obwod >= 0 && !podejscie && (w.obwody.empty() || w.obwody.back() != obwod)) w.obwody.push_back(obwod);
            if (obwod == cel) {
                w.dotarl = true;
                return w;
            }
        }
        return w;
    }
};

TEST_F(RouteWalk, EveryTrainRouteReachesItsDestination) {
    std::map<std::string, std::vector<std::string>> jednostki;
    std::vector<Przebieg> przebiegi;
    Wczytaj(jednostki, przebiegi);
    ASSERT_EQ(przebiegi.size(), 72u);
    for (const auto& p : przebiegi) {
        SCOPED_TRACE("route " + p.nazwa + " alternative " + std::to_string(p.alternatywa));
        std::vector<float> polozenie(srk.Zwrotnice.size(), 0.0f);
        for (const auto& z : p.zwrotnice) {
            const float v = z.back() == '+' ? 0.0f : 1.0f;
            const auto it = jednostki.find(z.substr(0, z.size() - 1));
            ASSERT_NE(it, jednostki.end()) << z;
            for (const auto& czlon : it->second)
                if (czlon.rfind("sw", 0) == 0) polozenie[std::stoi(czlon.substr(2))] = v;
        }
        // the partner of a slip half follows its leading member
        for (std::size_t i = 0; i < srk.Zwrotnice.size(); ++i) {
            const int partner = srk.Zwrotnice[i].Partner;
            if (partner >= 0 && partner < static_cast<int>(i)) polozenie[i] = polozenie[partner];
        }
        const Wynik w = Idz(sygnalPrzebiegu.at(p.nazwa), polozenie, p.cel);
        std::string trasa;
        for (int o : w.obwody) trasa += std::to_string(o) + " ";
        EXPECT_TRUE(w.dotarl) << "passes " << trasa;
        EXPECT_TRUE(w.przeciw.empty()) << "trails " << w.przeciw.front() << " against its blades";
        for (int o : w.obwody) EXPECT_TRUE(p.dozwolone.count(o)) << "circuit " << o << " on " << trasa;
    }
}

// A route walked with a point of its path thrown the other way goes
// elsewhere: the walk does see the blades.
TEST_F(RouteWalk, AThrownPointLeadsElsewhere) {
    std::vector<float> polozenie(srk.Zwrotnice.size(), 0.0f);
    polozenie[0] = polozenie[1] = 1.0f;                   // 1_2-
    polozenie[5] = polozenie[6] = 1.0f;                   // 6_7-
    EXPECT_TRUE(Idz(0, polozenie, 15).dotarl);            // A to 1a over 51+
    polozenie[12] = 1.0f;                                 // 51-
    const Wynik w = Idz(0, polozenie, 16);
    EXPECT_TRUE(w.dotarl);                                // onto track 3 instead
    EXPECT_EQ(std::count(w.obwody.begin(), w.obwody.end(), 15), 0);
}

// The sidings: from each siding's shunting signal, with the points of its
// shunting route, a movement runs over the circuits of those points.
TEST_F(RouteWalk, SidingSignalsLeadOverTheirPoints) {
    std::map<std::string, std::vector<std::string>> jednostki;
    std::vector<Przebieg> przebiegi;
    Wczytaj(jednostki, przebiegi);
    struct Boczny { int sygnal; std::vector<std::string> zwrotnice; std::vector<int> obwody; };
    const Boczny boczne[] = {
        {14, {"11_wk2-"}, {3, 18}},                       // Tm11, behind switch 11
        {44, {"21_wk11-"}, {31, 34}},                     // Tm21, behind switch 21
        {45, {"25_wk12-"}, {34, 31}},                     // Tm26, behind switch 25
        {46, {"28ab_30+", "wk13-"}, {38, 27}},            // Tm25, behind slip 28
        {47, {"27ab_29cd-", "29ab+"}, {29, 30}},          // Tm24, slip 29 ab plus
        {48, {"27ab_29cd-", "29ab-"}, {29, 30}},          // Tm23, slip 29 ab minus
        {19, {"3_wk1-"}, {2, 46, 6}},                     // Tm9 into the factory siding
    };
    for (const auto& b : boczne) {
        SCOPED_TRACE(srk.SygnalyL[b.sygnal].Nazwa);
        std::vector<float> polozenie(srk.Zwrotnice.size(), 0.0f);
        for (const auto& z : b.zwrotnice) {
            const auto it = jednostki.find(z.substr(0, z.size() - 1));
            ASSERT_NE(it, jednostki.end()) << z;
            for (const auto& czlon : it->second)
                if (czlon.rfind("sw", 0) == 0) polozenie[std::stoi(czlon.substr(2))] = z.back() == '+' ? 0.0f : 1.0f;
        }
        for (std::size_t i = 0; i < srk.Zwrotnice.size(); ++i) {
            const int partner = srk.Zwrotnice[i].Partner;
            if (partner >= 0 && partner < static_cast<int>(i)) polozenie[i] = polozenie[partner];
        }
        const Wynik w = Idz(b.sygnal, polozenie, b.obwody.back());
        EXPECT_TRUE(w.dotarl);
        EXPECT_EQ(w.obwody, b.obwody);
    }
}
