// The built-in track layout "UTR" read by the engine's loader: the element
// counts, the names and circuits the interlocking addresses by index, the
// drives, and the boundary tracks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"

#include "StationFixture.h"

using namespace nemb;

TEST_F(StationLayout, LoadsWithoutMessagesAndReportsEveryCircuitFree) {
    EXPECT_TRUE(log.empty()) << log.front();
    ASSERT_EQ(srk.Obwody.size(), 47u);
    std::set<int> reported;
    for (auto [n, wolny] : obwody) {
        EXPECT_TRUE(wolny);
        EXPECT_TRUE(reported.insert(n).second) << "circuit " << n << " reported twice";
    }
    EXPECT_EQ(reported.size(), 47u);
}

TEST_F(StationLayout, ElementCounts) {
    EXPECT_EQ(srk.Tory.size(), 283u);
    EXPECT_EQ(srk.Zwrotnice.size(), 50u);
    EXPECT_EQ(srk.Wykolejnice.size(), 4u);
    EXPECT_EQ(srk.Wskazniki.size(), 30u);
    EXPECT_EQ(srk.SygnalyL.size(), 69u);
    EXPECT_EQ(srk.SygnalyM.size(), 3u);
    EXPECT_EQ(srk.Czujniki.size(), 30u);
    EXPECT_EQ(srk.Granice.size(), 6u);
    EXPECT_EQ(srk.Eony.size(), 9u);
    EXPECT_EQ(srk.Rogatki.size(), 8u);
    EXPECT_EQ(srk.SygnalyDrogowe.size(), 14u);
    EXPECT_TRUE(srk.Bramy.empty());
    EXPECT_TRUE(srk.Spadki.empty());
    EXPECT_TRUE(srk.Hamulce.empty());
    EXPECT_TRUE(srk.Radary.empty());
    EXPECT_TRUE(srk.CzujnikiZajetosci.empty());
    EXPECT_TRUE(srk.Obrotnice.empty());
    EXPECT_TRUE(srk.Przesuwnice.empty());
    EXPECT_TRUE(srk.Okregi.empty());
    // only drive groups 1 and 2 are ever switched on
    EXPECT_EQ(srk.GrupyNapedow.size(), 3u);
    // every track circuit is used by some track or switch
    std::set<int> uzyte;
    for (const auto& t : srk.Tory)
        if (t.Obwod >= 0) uzyte.insert(t.Obwod);
    for (const auto& z : srk.Zwrotnice)
        if (z.Obwod >= 0) uzyte.insert(z.Obwod);
    EXPECT_EQ(uzyte.size(), 47u);
}

TEST_F(StationLayout, SwitchNamesCircuitsPartnersAndDrives) {
    struct Z { const char* nazwa; int obwod; int partner; };
    // circuit -1: a hand-worked point of the factory siding
    const Z tabela[50] = {
        {"1", 0, -1},    {"2", 1, -1},    {"3", 2, -1},    {"5", 8, -1},    {"4", 7, -1},
        {"6", 9, -1},    {"7", 10, -1},   {"8", 11, -1},   {"9a", 12, 10},  {"9c", 12, 11},
        {"9b", 12, 8},   {"9d", 12, 9},   {"51", 14, -1},  {"10", 18, -1},  {"11", 3, -1},
        {"12a", -1, 17}, {"12c", -1, -1}, {"12b", -1, 15}, {"12d", -1, -1}, {"13", -1, -1},
        {"22a", 27, 22}, {"22c", 27, 23}, {"22b", 27, 20}, {"22d", 27, 21}, {"26a", 32, 26},
        {"26c", 32, 27}, {"26b", 32, 24}, {"26d", 32, 25}, {"24", 33, -1},  {"23a", 35, 31},
        {"23c", 35, 32}, {"23b", 35, 29}, {"23d", 35, 30}, {"27a", 30, 35}, {"27c", 30, 36},
        {"27b", 30, 33}, {"27d", 30, 34}, {"30", 37, -1},  {"28a", 38, 40}, {"28c", 38, 41},
        {"28b", 38, 38}, {"28d", 38, 39}, {"25", 34, -1},  {"21", 31, -1},  {"29a", 29, 46},
        {"29c", 29, 47}, {"29b", 29, 44}, {"29d", 29, 45}, {"14", -1, -1},  {"101", 46, -1},
    };
    ASSERT_EQ(srk.Zwrotnice.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const auto& z = srk.Zwrotnice[i];
        SCOPED_TRACE("switch " + std::to_string(i));
        EXPECT_EQ(z.Nazwa, tabela[i].nazwa);
        EXPECT_EQ(z.Obwod, tabela[i].obwod);
        EXPECT_EQ(z.Partner, tabela[i].partner);
        EXPECT_EQ(z.CzasPrzelozenia, 2000);
        if (tabela[i].obwod >= 0) {
            EXPECT_TRUE(z.Naped == 1 || z.Naped == 2) << "drive " << z.Naped;
        } else {
            EXPECT_EQ(z.Naped, -2) << "a factory point is worked by hand";
        }
    }
    const char* wykolejnice[4] = {"Wk13", "Wk2", "Wk11", "Wk12"};
    for (int i = 0; i < 4; ++i) {
        const auto& w = srk.Wykolejnice[i];
        EXPECT_EQ(w.Nazwa, wykolejnice[i]);
        EXPECT_TRUE(w.Naped == 1 || w.Naped == 2);
        EXPECT_EQ(w.CzasPrzelozenia, 2000);
        EXPECT_FALSE(w.Odwrotny) << "plus must be on the rail";
        EXPECT_EQ(w.Partner, -1);
    }
}

TEST_F(StationLayout, SignalNames) {
    // Light signals the interlocking, the posts and the written orders
    // name; the posts' own signals (1, 10, 21, 31, 50, 51, 58-63, 65-68)
    // and the ToP disc 11 keep free names.
    const std::pair<int, const char*> nazwy[] = {
        {0, "A"},     {2, "ToA"},    {3, "D3"},     {4, "E"},     {5, "F"},     {6, "G"},
        {7, "H6"},    {8, "H8"},     {9, "ISpA"},   {12, "Tm2"},  {13, "Tm3"},  {14, "Tm11"},
        {15, "Tm5"},  {16, "Tm6"},   {17, "Tm7"},   {18, "Tm8"},  {19, "Tm9"},  {20, "Tm4"},
        {22, "B"},    {23, "C"},     {24, "ISpB"},  {25, "ToC"},  {26, "IISpB"}, {27, "ISpC"},
        {28, "IISpC"}, {29, "IIISpC"}, {30, "ToB"}, {32, "J8"},   {33, "J6"},   {34, "K"},
        {35, "L"},    {36, "M"},     {37, "N3"},    {38, "O"},    {39, "P"},    {40, "R"},
        {41, "S"},    {42, "T"},     {43, "W"},     {44, "Tm21"}, {45, "Tm26"}, {46, "Tm25"},
        {47, "Tm24"}, {48, "Tm23"},  {49, "Tm22"},  {52, "ToT"},  {53, "ToW"},  {54, "A"},
        {55, "B"},    {56, "C"},     {57, "D"},     {64, "Y"},
    };
    for (auto [i, nazwa] : nazwy) EXPECT_EQ(srk.SygnalyL[i].Nazwa, nazwa) << "light signal " << i;
    // the signal families and mountings the layout is known to use
    std::set<int> typy;
    for (const auto& s : srk.SygnalyL) typy.insert(s.Typ);
    EXPECT_EQ(typy, (std::set<int>{1, 2, 3, 32, 33, 42, 43, 51, 57, 61, 62}));
    // shunting signals: drivers keep train mode only past names with "Tm"
    for (const auto& s : srk.SygnalyL)
        if (s.Typ >= 50 && s.Typ < 60) {
            EXPECT_NE(s.Nazwa.find("Tm"), std::string::npos) << s.Nazwa;
            EXPECT_EQ(s.Komory, "nb");
        }
    // the crossing warning discs of KM72034 carry its crossing number
    for (int i : {11, 65, 66, 67}) {
        EXPECT_TRUE(srk.SygnalyL[i].Typ == 61 || srk.SygnalyL[i].Typ == 62) << i;
        EXPECT_EQ(srk.SygnalyL[i].Komory, "");
    }
    // Testowo Zachodnie's entry semaphore: two arms with an Sz lamp, vmax 100
    EXPECT_EQ(srk.SygnalyM[1].Typ, 3);
    EXPECT_EQ(srk.SygnalyM[1].Wartosc1, 4.0f);
    EXPECT_EQ(srk.SygnalyM[1].Wartosc2, 100.0f);
    std::multiset<int> tarcze{srk.SygnalyM[0].Typ, srk.SygnalyM[2].Typ};
    EXPECT_EQ(tarcze, (std::multiset<int>{6, 7}));
}

// Each signal shows every aspect the interlocking and the posts command: the
// lamp layouts carry the lamps those aspects light.
TEST_F(StationLayout, LampLayoutsHoldTheCommandedLamps) {
    auto ma = [&](int i, const std::string& lampy) {
        const std::string& k = srk.SygnalyL[i].Komory;
        const std::string gora = k.substr(0, k.find('-'));
        const std::string dol = k.find('-') == std::string::npos ? "" : k.substr(k.find('-') + 1);
        for (std::size_t j = 0; j < lampy.size(); ++j) {
            char c = lampy[j];
            if (c == 'Z' || c == 'P' || c == 'W') {
                if (dol.find(static_cast<char>(c == 'W' ? 'w' : c - 'A' + 'a')) == std::string::npos) return false;
            } else if (c == '2') {
                if (std::count(gora.begin(), gora.end(), 'p') < 2) return false;
            } else if (gora.find(c) == std::string::npos) {
                return false;
            }
        }
        return true;
    };
    // z green, p orange, 2 second orange, c red, b white;
    // Z green 100 strip, P orange 60 strip, W the W24 indicator
    const std::pair<int, const char*> potrzeby[] = {
        {0, "zpc2bP"},  {22, "zpc2bP"}, {23, "zpc2b"},  {3, "zpcbW"},   {4, "zpcbPW"}, {5, "zpcbPW"},
        {6, "zpc2bW"},  {7, "zpc2bW"},  {8, "zpc2bW"},  {32, "zpc2b"},  {33, "zpc2b"}, {34, "zpc2b"},
        {35, "zpc2bZ"}, {36, "zpc2bZ"}, {37, "zpc2b"},  {38, "zpc2bZ"}, {39, "zpc2bZ"}, {40, "zcbW"},
        {41, "zcb"},    {42, "zpc2bZ"}, {43, "zpc2bZ"}, {64, "cb"},     {31, "cb"},    {1, "zpc2P"},
        {61, "zpc2"},   {60, "pc2"},    {54, "zc2"},    {55, "zc2"},    {56, "zc2"},   {57, "zc2"},
        {68, "2Z"},
    };
    for (auto [i, lampy] : potrzeby)
        EXPECT_TRUE(ma(i, lampy)) << srk.SygnalyL[i].Nazwa << " (" << i << ") has " << srk.SygnalyL[i].Komory;
    // Tecza's block signals: the blocks ask for "green detected", one green lamp
    for (int i = 54; i <= 57; ++i) {
        const std::string& k = srk.SygnalyL[i].Komory;
        EXPECT_EQ(std::count(k.begin(), k.end(), 'z'), 1) << k;
    }
    // distant signals and repeaters: an orange and a green lamp
    for (int i : {2, 9, 24, 25, 26, 27, 28, 29, 30, 52, 53})
        EXPECT_TRUE(ma(i, "zp")) << srk.SygnalyL[i].Nazwa;
}

TEST_F(StationLayout, RoadEquipment) {
    for (const auto& r : srk.Rogatki) EXPECT_EQ(r.CzasRuchu, 8000);
    for (const auto& s : srk.SygnalyDrogowe) EXPECT_EQ(s.Typ, 1);
}

// A boundary track is 200 m long, has no circuit, starts (t = 0) at the end
// of another track and ends free; all but the factory's lie hidden.
TEST_F(StationLayout, BoundaryTracks) {
    const int tory[6] = {217, 220, 221, 260, 261, 270};
    ASSERT_EQ(srk.Granice.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("boundary " + std::to_string(i));
        const auto& g = srk.Granice[i];
        EXPECT_EQ(g.Tor, tory[i]);
        EXPECT_EQ(g.Numer, -1);
        const auto& t = srk.Tory[g.Tor];
        EXPECT_EQ(t.Wyposazenie, WyposazenieGranica);
        EXPECT_NEAR(t.Dlugosc, 200.0f, 0.05f);
        EXPECT_EQ(t.Obwod, -1);
        if (i < 5) {
            EXPECT_EQ(t.Warstwa, -1);
        } else {
            EXPECT_GE(t.Warstwa, 0);
        }
        int poczatek = 0, koniec = 0, koncowTorow = 0;
        for (const auto& k : konce) {
            if (k.element == g.Tor && k.rodzaj == Koniec::Tor) continue;
            if (Rowne(k.p, t.P0)) {
                ++poczatek;
                if (k.rodzaj == Koniec::Tor && k.koniec == 3) ++koncowTorow;
            }
            if (Rowne(k.p, t.P3)) ++koniec;
        }
        EXPECT_EQ(poczatek, 1) << "its start joins exactly one other end";
        EXPECT_EQ(koncowTorow, 1) << "that end is the last point of a track";
        EXPECT_EQ(koniec, 0) << "its end is the free edge of the layout";
    }
    // detection points and boundaries need tracks of their own
    for (const auto& e : srk.Eony) {
        EXPECT_EQ(srk.Tory[e.Tor].Wyposazenie, WyposazenieEON);
        for (const auto& g : srk.Granice) EXPECT_NE(e.Tor, g.Tor);
    }
}

// Three or more element ends in one point would make the engine's join
// search depend on index order; every switch end must lead somewhere.
TEST_F(StationLayout, EveryJoinPairsTwoEnds) {
    for (std::size_t i = 0; i < konce.size(); ++i) {
        int ile = 0;
        for (std::size_t j = 0; j < konce.size(); ++j)
            if (Rowne(konce[i].p, konce[j].p)) ++ile;
        EXPECT_LE(ile, 2) << "element " << konce[i].element << " end " << konce[i].koniec;
        if (konce[i].rodzaj == Koniec::Zwrotnica) {
            EXPECT_EQ(ile, 2) << "switch " << srk.Zwrotnice[konce[i].element].Nazwa << " end "
                              << konce[i].koniec << " joins nothing";
        }
    }
}

// Arriving trains are confirmed only inside the station zone: the platform
// stops (W4) on 1b and 2b lie within 250 m of (350, -10).
TEST_F(StationLayout, PlatformStopsInsideTheStationZone) {
    int w4 = 0;
    for (const auto& z : srk.Wskazniki) {
        if (z.Typ != 0 && z.Typ != 3) continue;
        ++w4;
        TAxle poz;
        poz.Element = z.Tor;
        poz.T = z.T;
        poz.Rodzaj = OsNaTorze;
        float x, y, kat;
        srk.PunktNaTorze(poz, x, y, kat);
        EXPECT_LT(std::hypot(x - 350.0f, y + 10.0f), 250.0f);
        const int obwod = srk.Tory[z.Tor].Obwod;
        EXPECT_TRUE(obwod == 28 || obwod == 39) << "a W4 off the platform tracks";
    }
    EXPECT_EQ(w4, 4);
}

namespace {

struct Krzywa {
    TPunkt p[4];
    int obwod;
    float xmin, ymin, xmax, ymax;  // box of the control points, which holds the curve
};

Krzywa Utworz(TPunkt a, TPunkt b, TPunkt c, TPunkt d, int obwod) {
    Krzywa k{{a, b, c, d}, obwod, a.x, a.y, a.x, a.y};
    for (const auto& q : k.p) {
        k.xmin = std::min(k.xmin, q.x);
        k.ymin = std::min(k.ymin, q.y);
        k.xmax = std::max(k.xmax, q.x);
        k.ymax = std::max(k.ymax, q.y);
    }
    return k;
}

TPunkt Punkt(const Krzywa& k, double t) {
    const double u = 1 - t, a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    return {static_cast<float>(a * k.p[0].x + b * k.p[1].x + c * k.p[2].x + d * k.p[3].x),
            static_cast<float>(a * k.p[0].y + b * k.p[1].y + c * k.p[2].y + d * k.p[3].y)};
}

// Curve points about every half metre.
std::vector<TPunkt> Probki(const Krzywa& k) {
    const float cieciwa = std::hypot(k.p[3].x - k.p[0].x, k.p[3].y - k.p[0].y);
    const int n = std::max(8, static_cast<int>(cieciwa * 2.2f));
    std::vector<TPunkt> out;
    for (int i = 0; i <= n; ++i) out.push_back(Punkt(k, static_cast<double>(i) / n));
    return out;
}

bool WspolnyKoniec(const Krzywa& a, const Krzywa& b) {
    for (const TPunkt& x : {a.p[0], a.p[3]})
        for (const TPunkt& y : {b.p[0], b.p[3]})
            if (Rowne(x, y)) return true;
    return false;
}

}  // namespace

// Vehicles are 3 m wide to the engine (two 1.5 m half-widths touch), so a
// train standing anywhere on a station track, or in front of a signal at its
// end, must keep clear of the other routes: every point of a track of such a
// circuit lies at least 3.4 m from every element of another circuit that it
// is not joined to. The circuits therefore change at the fouling points of
// the points, not at their ends.
TEST_F(StationLayout, StandingTrainsClearTheOtherRoutes) {
    const std::set<int> postojowe{4,  5,  6,  13, 15, 16, 17, 19, 20, 21, 22, 23,
                                  24, 25, 26, 28, 36, 39, 40, 41, 42, 43, 44, 45};
    std::vector<Krzywa> inne;
    for (const auto& t : srk.Tory)
        if (t.Obwod >= 0) inne.push_back(Utworz(t.P0, t.P1, t.P2, t.P3, t.Obwod));
    for (const auto& z : srk.Zwrotnice)
        if (z.Obwod >= 0) {
            inne.push_back(Utworz(z.P0, z.P1, z.P2, z.P3, z.Obwod));
            inne.push_back(Utworz(z.P0, z.P1, z.P2b, z.P3b, z.Obwod));
        }
    constexpr float odstep = 3.4f;
    int sprawdzone = 0;
    for (int i = 0; i < static_cast<int>(srk.Tory.size()); ++i) {
        const auto& t = srk.Tory[i];
        if (!postojowe.count(t.Obwod)) continue;
        ++sprawdzone;
        const Krzywa tor = Utworz(t.P0, t.P1, t.P2, t.P3, t.Obwod);
        const auto punkty = Probki(tor);
        for (const auto& k : inne) {
            if (k.obwod == tor.obwod || WspolnyKoniec(tor, k)) continue;
            if (k.xmin > tor.xmax + odstep || k.xmax < tor.xmin - odstep || k.ymin > tor.ymax + odstep ||
                k.ymax < tor.ymin - odstep)
                continue;
            float najblizej = 1e9f;
            for (const auto& q : Probki(k))
                for (const auto& p : punkty) najblizej = std::min(najblizej, std::hypot(p.x - q.x, p.y - q.y));
            EXPECT_GE(najblizej, odstep) << "track " << i << " (circuit " << t.Obwod << ") fouls circuit "
                                         << k.obwod;
        }
    }
    EXPECT_GT(sprawdzone, 40);
}
