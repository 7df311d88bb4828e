// Track-circuit reactions: the line blocks' passage reports, the train in a
// locked route, the release of train and shunting routes behind the
// movement, and the random occupation fault.
#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "Nagrywanie.h"
#include "interlocking/TabliceReakcji.h"

using namespace nemb;
using namespace nemb::test;

namespace {

// The release tables: every group's paths numbered from 1 in table order,
// groups in the block's order, every circuit one of the layout's.
template <std::size_t N>
void SprawdzNumeracje(const std::array<TSciezka, N>& t, int liczbaObwodow) {
    int grupa = -1, sciezka = 0;
    for (const TSciezka& p : t) {
        ASSERT_GE(p.Grupa, grupa);
        sciezka = p.Grupa == grupa ? sciezka + 1 : 1;
        grupa = p.Grupa;
        EXPECT_EQ(p.Sciezka, sciezka) << "group " << p.Grupa;
        EXPECT_LT(p.Obwod, liczbaObwodow);
        EXPECT_LT(p.ObwodNastepny, liczbaObwodow);
        EXPECT_GE(std::min(p.Obwod, p.ObwodNastepny), 0);
    }
}

}  // namespace

TEST_F(StacjaReakcji, ReleaseTablesAndEntrySectionsNameTheLayoutsCircuits) {
    const int obwody = static_cast<int>(st.SRK1.Obwody.size());
    SprawdzNumeracje(ZwolnieniaPociagowe, obwody);
    SprawdzNumeracje(ZwolnieniaManewrowe, obwody);
    EXPECT_EQ(ZwolnieniaPociagowe.back().Grupa, gp::W);
    EXPECT_EQ(ZwolnieniaManewrowe.back().Grupa, gm::Tm26);
    // Each entry signal stands on the line, just outside its entry section:
    // a train passes the signal before it takes the section.
    const std::array<const char*, 5> sygnaly{"C", "B", "A", "T", "W"};
    for (std::size_t i = 0; i < sygnaly.size(); ++i) {
        const auto& s = st.SRK1.SygnalyL.at(Sygnal(sygnaly[i]));
        EXPECT_NE(st.SRK1.Tory.at(s.Tor).Obwod, OdcinkiWjazdowe[i].Obwod) << sygnaly[i];
        EXPECT_LT(OdcinkiWjazdowe[i].Obwod, obwody);
        EXPECT_LT(OdcinkiWjazdowe[i].ObwodWewnetrzny, obwody);
    }
}

// Each train release row is the path of its group's alternative of the same
// number: the points it names are that route's, and its two circuits follow
// one another on the route's path, the train moving from the one into the
// other (B/4's runs 12, then 21, as A/4's).
//
// And a row matches by its points alone: every row of a group whose points
// can be detected while one of its alternatives is set must name that
// alternative's own circuits, or a vehicle standing further on (on track 2a
// while P runs in over 26ab_27cd plus) would release the route in front of
// its own train. Shunting rows that match off their own path are covered by
// the movement still inside the route (RuchWDrodze), which holds the release.
TEST_F(StacjaReakcji, EveryReleaseRowThatCanMatchAnAlternativeNamesItsOwnCircuits) {
    const TDrogi& drogi = st.USRK.Drogi;
    ASSERT_FALSE(drogi.Puste());
    const auto wlasny = [&](const auto& tablica, const TDrogaPrzebiegu& d) -> const TSciezka* {
        for (const TSciezka& p : tablica)
            if (p.Grupa == d.Grupa && p.Sciezka == d.Numer) return &p;
        return nullptr;
    };
    for (const TSciezka& p : ZwolnieniaPociagowe) {
        const auto d = std::find_if(drogi.Drogi.begin(), drogi.Drogi.end(), [&](const TDrogaPrzebiegu& r) {
            return !r.Manewrowa && r.Grupa == p.Grupa && r.Numer == p.Sciezka;
        });
        ASSERT_NE(d, drogi.Drogi.end()) << "group " << p.Grupa << " row " << p.Sciezka;
        const TGalazDrogi& g = d->Galezie.front();
        for (const TPolozenieJednostki& j : p.Punkty)
            if (j.j >= 0) {
                EXPECT_NE(std::find(g.Punkty.begin(), g.Punkty.end(), TPunktDrogi{j.j, j.plus}), g.Punkty.end())
                    << TDrogi::Nazwa(*d) << ": " << Jednostki[static_cast<std::size_t>(j.j)].Nazwa;
            }
        bool poSobie = false;
        for (std::size_t i = 0; i + 1 < g.Odcinki.size(); ++i)
            poSobie = poSobie || (g.Odcinki[i].Obwod == p.Obwod && g.Odcinki[i + 1].Obwod == p.ObwodNastepny);
        EXPECT_TRUE(poSobie) << TDrogi::Nazwa(*d) << ": " << p.Obwod << ", then " << p.ObwodNastepny;
    }
    // A train route's every matching row names its own release circuits. A
    // shunting route's names two circuits in a row of the branch its points
    // give (or one circuit twice: released by hand only); those listed here
    // match off their path, and the movement still inside the route
    // (RuchWDrodze) holds the release until it is through.
    const std::set<std::string> wRuchu{"Lm/1", "Tm5/1", "Tm5/2", "Tm5/3", "Tm5/4"};
    std::set<std::string> pozaDroga;
    for (const TDrogaPrzebiegu& d : drogi.Drogi) {
        const std::string nazwa = TDrogi::Nazwa(d);
        for (const TGalazDrogi& g : d.Galezie) {
            const auto sprawdz = [&](const TSciezka& p) {
                if (p.Grupa != d.Grupa) return;
                // Detected with this branch set: no unit of the row lies
                // otherwise on it.
                const bool moze = std::all_of(p.Punkty.begin(), p.Punkty.end(), [&](const TPolozenieJednostki& j) {
                    return j.j < 0 ||
                           std::find(g.Punkty.begin(), g.Punkty.end(), TPunktDrogi{j.j, !j.plus}) == g.Punkty.end();
                });
                if (!moze) return;
                if (!d.Manewrowa) {
                    const TSciezka* own = wlasny(ZwolnieniaPociagowe, d);
                    EXPECT_TRUE(own && p.Obwod == own->Obwod && p.ObwodNastepny == own->ObwodNastepny)
                        << nazwa << " is matched by row " << p.Sciezka << " (" << p.Obwod << ", then "
                        << p.ObwodNastepny << ")";
                    return;
                }
                bool naDrodze = false;
                for (std::size_t i = 0; i < g.Odcinki.size(); ++i)
                    naDrodze = naDrodze ||
                               (g.Odcinki[i].Obwod == p.Obwod &&
                                (p.ObwodNastepny == p.Obwod ||
                                 (i + 1 < g.Odcinki.size() && g.Odcinki[i + 1].Obwod == p.ObwodNastepny)));
                if (naDrodze) return;
                pozaDroga.insert(nazwa);
                EXPECT_TRUE(wRuchu.count(nazwa)) << nazwa << " (branch to " << g.NazwaKonca << ") is matched by row "
                                                 << p.Sciezka << " (" << p.Obwod << ", then " << p.ObwodNastepny
                                                 << ")";
            };
            for (const TSciezka& p : d.Manewrowa ? std::span<const TSciezka>(ZwolnieniaManewrowe)
                                                 : std::span<const TSciezka>(ZwolnieniaPociagowe))
                sprawdz(p);
        }
    }
    // Each exception is still needed, and the movement inside does hold it.
    EXPECT_EQ(pozaDroga, wRuchu);
}

TEST_F(StacjaNagrywana, EntrySectionsReportTheTrainToTheirLineBlock) {
    using W = std::vector<std::string>;
    for (const TOdcinekWjazdowy& o : OdcinkiWjazdowe) {
        SCOPED_TRACE(o.Obwod);
        const std::string zajecie = std::string("ZajecieOdcinka1 ") + NazwaBlokady(o.Blokada);
        const std::string zwolnienie = std::string("ZwolnienieOdcinka1 ") + NazwaBlokady(o.Blokada);
        blokady.wywolania.clear();
        st.SRK1.ItZajmij(o.Obwod, true);
        EXPECT_EQ(blokady.wywolania, (W{zajecie}));
        // Left towards the line: nothing passed into the station.
        st.SRK1.ItZajmij(o.Obwod, false);
        EXPECT_EQ(blokady.wywolania, (W{zajecie}));
        // Moved on into the inner circuit.
        st.SRK1.ItZajmij(o.Obwod, true);
        st.SRK1.ItZajmij(o.ObwodWewnetrzny, true);
        st.SRK1.ItZajmij(o.Obwod, false);
        EXPECT_EQ(blokady.wywolania, (W{zajecie, zajecie, zwolnienie}));
        st.SRK1.ItZajmij(o.ObwodWewnetrzny, false);
    }
    blokady.wywolania.clear();
    zn.SRK1ZmianaIt(-1, false);
    EXPECT_TRUE(blokady.wywolania.empty());
}

TEST_F(StacjaReakcji, ALockedTrainRouteHasTheTrainWhileItsReleaseCircuitIsOccupied) {
    // Route A over its path 1: 1_2-, 6_7-, 51+, release circuit 14.
    UstawJednostke(Jednostki[jz::j1_2], false);
    UstawJednostke(Jednostki[jz::j6_7], false);
    TPrzebiegPociagowy& a = z.FlagiPrzebiegow.Pociagowe[gp::A];

    st.SRK1.ItZajmij(14, true);
    EXPECT_EQ(a.PociagWPrzebiegu, 0) << "not locked";
    st.SRK1.ItZajmij(14, false);

    a.Zamkniety = 1;
    st.SRK1.ItZajmij(14, true);
    EXPECT_EQ(a.PociagWPrzebiegu, 1);
    EXPECT_EQ(a.Wykorzystany, 1);
    // Backed out without reaching circuit 15: no release, still used.
    st.SRK1.ItZajmij(14, false);
    EXPECT_EQ(a.PociagWPrzebiegu, 0);
    EXPECT_EQ(a.Wykorzystany, 1);
    EXPECT_EQ(a.Zamkniety, 1);
    EXPECT_TRUE(z.FlagiDoWyzerowania.empty());

    // With the lock gone the used mark falls at the next run.
    a.Zamkniety = 0;
    z.SRK1ZmianaIt(-1, false);
    EXPECT_EQ(a.Wykorzystany, 0);
}

TEST_F(StacjaReakcji, TrainRoutesAreReleasedWhenTheTrainMovesFromTheReleaseCircuitIntoTheNext) {
    if (!KasowanieDziala(z)) GTEST_SKIP() << "delayed clear not in place";
    struct Przypadek {
        int grupa;
        std::vector<std::pair<int, bool>> punkty;  // unit, plus
        int zwolnienia, nastepny;
    };
    const std::vector<Przypadek> przypadki{
        {gp::A, {{jz::j1_2, false}, {jz::j6_7, false}, {jz::j51, true}}, 14, 15},
        {gp::A, {{jz::j1_2, true}, {jz::j9ab, false}, {jz::j10, false}}, 3, 13},
        {gp::D3, {{jz::j1_2, false}, {jz::j6_7, false}}, 0, 23},
        {gp::J8, {}, 37, 39},
        {gp::P, {{jz::j28ab_30, false}, {jz::j28cd, false}}, 31, 13},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(GrupyPociagowe[c.grupa].Nazwa);
        for (auto [j, plus] : c.punkty) UstawJednostke(Jednostki[j], plus);
        TPrzebiegPociagowy& p = z.FlagiPrzebiegow.Pociagowe[c.grupa];
        p = {};
        p.Zamkniety = 1;
        z.FlagiDoWyzerowania.clear();

        st.SRK1.ItZajmij(c.zwolnienia, true);
        ASSERT_EQ(p.PociagWPrzebiegu, 1);
        st.SRK1.ItZajmij(c.nastepny, true);
        st.SRK1.ItZajmij(c.zwolnienia, false);
        ASSERT_EQ(z.FlagiDoWyzerowania.size(), 1u);
        EXPECT_EQ(z.FlagiDoWyzerowania[0].Flaga, FlagaZamknietyP(c.grupa));
        EXPECT_EQ(z.FlagiDoWyzerowania[0].Czas, 200);
        EXPECT_EQ(p.PociagWPrzebiegu, 0);

        st.SRK1.ItZajmij(c.nastepny, false);
        p = {};
        z.FlagiDoWyzerowania.clear();
    }
}

// Shunting route D3m (51-, first circuit 14, next 10) locked, not yet passed.
class ManewrowaD3m : public StacjaReakcji {
protected:
    void SetUp() override {
        UstawJednostke(Jednostki[jz::j51], false);
        m.Zamkniety = 1;
        nie = 1;
    }
    // The movement goes from 14 on into 10 and stands there.
    void Przejedz() {
        st.SRK1.ItZajmij(14, true);
        st.SRK1.ItZajmij(10, true);
        st.SRK1.ItZajmij(14, false);
    }
    TPrzebiegManewrowy& m = z.FlagiPrzebiegow.Manewrowe[gm::D3m];
    std::uint8_t& nie = z.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[gm::D3m].Przejechanie];
};

TEST_F(ManewrowaD3m, PassedWhenTheMovementLeavesItsFirstCircuitForTheNext) {
    // Backing out without touching 10 passes nothing.
    st.SRK1.ItZajmij(14, true);
    EXPECT_EQ(m.Zajety, 1);
    st.SRK1.ItZajmij(14, false);
    EXPECT_EQ(m.Zajety, 0);
    EXPECT_EQ(nie, 1);

    Przejedz();
    EXPECT_EQ(nie, 0);
    EXPECT_EQ(m.Zajety, 0);
    st.SRK1.ItZajmij(10, false);

    // Gm's first and next circuit are one: never passed by the movement.
    UstawJednostke(Jednostki[jz::j9ab], true);
    TPrzebiegManewrowy& g = z.FlagiPrzebiegow.Manewrowe[gm::Gm];
    std::uint8_t& nieG = z.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[gm::Gm].Przejechanie];
    g.Zamkniety = 1;
    nieG = 1;
    st.SRK1.ItZajmij(12, true);
    EXPECT_EQ(g.Zajety, 1);
    st.SRK1.ItZajmij(12, false);
    EXPECT_EQ(nieG, 1);
}

TEST_F(ManewrowaD3m, ReleasedOnceBothItsCircuitsAreFreeAfterThePassage) {
    if (!KasowanieDziala(z)) GTEST_SKIP() << "delayed clear not in place";
    // Not passed yet: both circuits free releases nothing.
    st.SRK1.ItZajmij(14, true);
    st.SRK1.ItZajmij(14, false);
    EXPECT_TRUE(z.FlagiDoWyzerowania.empty());

    Przejedz();
    EXPECT_TRUE(z.FlagiDoWyzerowania.empty()) << "the movement still stands on 10";
    st.SRK1.ItZajmij(10, false);
    ASSERT_FALSE(z.FlagiDoWyzerowania.empty());
    EXPECT_EQ(z.FlagiDoWyzerowania.back().Flaga, FlagaZamknietyM(gm::D3m));
    EXPECT_EQ(z.FlagiDoWyzerowania.back().Czas, 200);
}

TEST_F(StacjaNagrywana, ARegisteredCircuitMayFailOccupied) {
    uslugi.zarejestrowane = {{3, 14}};
    uslugi.odpowiedzi = {true};
    st.SRK1.ItZajmij(15, true);  // not registered: nothing drawn
    EXPECT_TRUE(uslugi.losowania.empty());

    st.SRK1.ItZajmij(14, true);
    EXPECT_EQ(uslugi.losowania, std::vector<float>{0.0001f});
    EXPECT_TRUE(st.SRK1.ItUsterka(14));
    EXPECT_EQ(uslugi.odswiezenia, 1);
    st.SRK1.ItZajmij(14, false);
    EXPECT_FALSE(st.SRK1.ItWolny(14));
}
