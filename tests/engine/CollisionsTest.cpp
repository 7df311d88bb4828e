// Trains meeting: buffer contacts against collisions, layers, buffer-up
// orders, and the pass that splits derailed trains and limits switch blades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "TrainFixture.h"
#include "common/ByteStream.h"
#include "common/Random.h"

namespace nemb {
namespace {

using testy::LinieFixtury;

struct Sklady : testy::Pociagi {
    Sklady() : testy::Pociagi(LinieFixtury("coupling_uklad.txt")) {}
    TTrain& P(int n) { return srk.Pociagi[n]; }
};

constexpr int Dt = 100;

TEST(Collisions, StandingTrainsThatHaveNotMovedDoNotInteract) {
    Sklady s;
    s.Dodaj("1", "SM42,4,1", 0, 200, false);
    s.Dodaj("2", "Wagon,4,0", 0, 192, false);  // overlapping
    s.P(0).LicznikKrokow = s.P(1).LicznikKrokow = 0;
    s.srk.KrokKontaktySkladow(Dt);
    for (int n : {0, 1})
        for (const TAxle& os : s.P(n).Osie) EXPECT_NE(os.Rodzaj, OsPozaTorem);
    s.P(1).LicznikKrokow = 1;
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_EQ(s.P(0).Osie[2].Rodzaj, OsPozaTorem);  // a middle point hit
    EXPECT_EQ(s.P(0).LicznikKrokow, 20);
}

// The wagons' first point 1 m behind the locomotive's last: the two end
// points touch with equal headings.
TEST(Collisions, EndToEndTouchIsABufferContactUpToThirtyKmH) {
    const struct {
        float predkosc;
        bool zderzenie;
    } przypadki[] = {{30.0f, false}, {30.5f, true}, {10.0f, false}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.predkosc);
        Sklady s;
        s.Dodaj("1", "SM42,4,1", 0, 200, false);
        s.Dodaj("2", "Wagon,4,0", 0, 184, false, c.predkosc);
        s.srk.KrokKontaktySkladow(Dt);
        const TAxle &k = s.P(0).Osie.back(), &j = s.P(1).Osie.front();
        EXPECT_EQ(k.PozaTorem(), c.zderzenie);
        EXPECT_EQ(j.PozaTorem(), c.zderzenie);
        EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, c.zderzenie ? 6 : 8);
        if (c.zderzenie) continue;
        // Momentum shared by the numbers of points; pushed apart by half the
        // overlap each, at most 0.5 m in 100 ms.
        EXPECT_FLOAT_EQ(s.P(0).Predkosc, c.predkosc / 2);
        EXPECT_FLOAT_EQ(s.P(1).Predkosc, c.predkosc / 2);
        EXPECT_FLOAT_EQ(s.P(0).DrogaDodatkowa, 0.5f);
        EXPECT_FLOAT_EQ(s.P(1).DrogaDodatkowa, -0.5f);
    }
}

// Axles thrown off leave their circuits' counts.
int OsieNaObwodzie(TSRK& srk, int obwod) {
    int n = 0;
    for (const TTrain& p : srk.Pociagi)
        for (const TAxle& os : p.Osie)
            if (os.NaTorze() && srk.Tory[os.Element].Obwod == obwod) ++n;
    return n;
}

TEST(Collisions, ACollisionThrowsTheTouchingPointsOffAndExchangesMomentum) {
    Sklady s;
    s.Dodaj("1", "Wagon,2,0", 1, 100, false);        // points at 600 and 595
    s.Dodaj("2", "SM42,4,1", 1, 96, false, 40.0f);   // runs into it at 40 km/h
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_EQ(s.P(0).Osie[1].Rodzaj, OsPozaTorem);
    EXPECT_EQ(s.P(1).Osie[0].Rodzaj, OsPozaTorem);
    EXPECT_EQ(s.P(0).Osie[1].T, -1.0f);
    EXPECT_FALSE(s.P(0).Osie[1].Odwrotnie);
    // The wagon is driven forward, the locomotive slowed.
    EXPECT_GT(s.P(0).Predkosc, 0.0f);
    EXPECT_LT(s.P(1).Predkosc, 40.0f);
    EXPECT_EQ(s.srk.Obwody[1].LicznikOsi, OsieNaObwodzie(s.srk, 1));
}

TEST(Collisions, AnEndAgainstAMiddlePointIsACollisionAtAnySpeed) {
    Sklady s;
    s.Dodaj("1", "Wagon,4,0", 0, 300, false);  // points at 300, 295, 290, 285
    s.Dodaj("2", "SM42,4,1", 2, 101, false, 1.0f);  // on the bridge, heading north
    // Brought down to the line's layer just beside point 1 of the wagon.
    for (std::size_t i = 0; i < s.P(1).Osie.size(); ++i) {
        TAxle& os = s.P(1).Osie[i];
        os.Rodzaj = OsPozaTorem;
        os.Warstwa = 0;
        os.X = 295.0f;
        os.Y = 1.0f - 5.0f * i;
    }
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_EQ(s.P(0).Osie[1].Rodzaj, OsPozaTorem);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 3);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, OsieNaObwodzie(s.srk, 0));
}

TEST(Collisions, PointsOnDifferentLayersNeverTouch) {
    for (int warstwa : {1, 0}) {
        Sklady s;
        s.Dodaj("1", "SM42,4,1", 2, 100, false, 20.0f);  // on the bridge over x = 250
        s.Dodaj("2", "Wagon,4,0", 0, 255, false);        // under it
        for (TAxle& os : s.P(0).Osie) os.Warstwa = static_cast<std::int8_t>(warstwa);
        s.srk.KrokKontaktySkladow(Dt);
        bool zrzucone = false;
        for (const TAxle& os : s.P(1).Osie) zrzucone = zrzucone || os.PozaTorem();
        EXPECT_EQ(zrzucone, warstwa == 0) << warstwa;
    }
}

TEST(Collisions, LocomotiveTakesLooseWagonsAlong) {
    Sklady s;
    s.Dodaj("1", "SM42,4,1", 0, 200, false, 5.0f);
    s.Dodaj("2", "Wagon,4,0", 0, 219, false);  // its last point 4 m ahead
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_FLOAT_EQ(s.P(0).Predkosc, 2.5f);
    EXPECT_FLOAT_EQ(s.P(1).Predkosc, 2.5f);
    EXPECT_LT(s.P(0).DrogaDodatkowa, 0.0f);
    EXPECT_GT(s.P(1).DrogaDodatkowa, 0.0f);  // the wagons are pushed ahead
    // Within 1 km/h the loose wagons take the locomotive's speed exactly.
    s.P(0).Predkosc = 4.0f;
    s.P(1).Predkosc = 3.5f;
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_EQ(s.P(1).Predkosc, 4.0f);
    EXPECT_EQ(s.P(0).Predkosc, 4.0f);
}

TEST(Collisions, UnbrakedWagonsStopAgainstBrakedOnes) {
    Sklady s;
    s.Dodaj("1", "Wagon,4,0", 0, 200, false, 0.0f, true);  // braked, standing
    s.Dodaj("2", "Wagon,4,0", 0, 184, false, 0.8f);         // unbraked, rolling
    ASSERT_EQ(s.P(0).Stan, StanZahamowany);
    ASSERT_EQ(s.P(1).Stan, StanLuzny);
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_EQ(s.P(1).Predkosc, 0.0f);
    EXPECT_EQ(s.P(0).Predkosc, 0.0f);
}

TEST(Collisions, BufferUpOrderEndsAtTheFirstContact) {
    Sklady s;
    s.Dodaj("1", "Wagon,4,0", 0, 200, false);
    s.Dodaj("2", "SM42,4,1", 0, 184, false, 3.0f);
    s.P(1).Docisnij = true;
    s.P(1).PredkoscDocelowa = 3.0f;
    s.srk.KrokKontaktySkladow(Dt);
    EXPECT_FALSE(s.P(1).Docisnij);
    EXPECT_EQ(s.P(1).PredkoscZadana, 0.0f);
    EXPECT_EQ(s.P(1).PredkoscDocelowa, 0.0f);
    EXPECT_EQ(s.P(0).TimerPostoju, 5000);
    EXPECT_EQ(s.P(1).TimerPostoju, 0);
}

// ---- Derailed trains ----

TEST(Collisions, DerailedTrainFallsApartOneCouplingPerSubStep) {
    Sklady s;
    s.Dodaj("1", "Wagon,2,0,Wagon,2,0,Wagon,2,0,Wagon,2,0,Wagon,2,0", 0, 300, false);
    // Both neighbours of the couplings behind vehicles 1 and 3 are off.
    for (int p : {3, 4, 7, 8}) s.P(0).Osie[p].Rodzaj = OsPozaTorem;
    s.P(0).Wykolejony = true;
    s.srk.KrokWykolejoneSklady(Dt);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
    EXPECT_EQ(s.P(0).NazwyPojazdow.size(), 4u);
    EXPECT_EQ(s.P(1).NazwyPojazdow.size(), 1u);
    EXPECT_EQ(s.P(1).Stan, StanZahamowany);
    EXPECT_TRUE(s.P(1).Wykolejony);
    s.srk.KrokWykolejoneSklady(Dt);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 3);
    EXPECT_EQ(s.P(0).NazwyPojazdow.size(), 2u);
    EXPECT_EQ(s.P(2).NazwyPojazdow.size(), 2u);
    s.srk.KrokWykolejoneSklady(Dt);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 3);
}

TEST(Collisions, DerailedTrainsPassUpdatesCircuitsAndSwitchLimits) {
    Sklady s;
    s.Dodaj("1", "SM42,4,1", 1, 485, true);  // points at 485, 490, 495 and 500 on track 1
    s.Dodaj("2", "Wagon,4,0", 3, 5, false);  // 5 m onto the line beyond Z1
    // The wagon stands over Z1's straight branch: its points run back onto it.
    const TSwitch& z = s.srk.Zwrotnice[0];
    float najmniej = 1.0f;
    for (const TAxle& os : s.P(1).Osie)
        if (os.Rodzaj == OsNaZwrotnicyProsto) najmniej = std::min(najmniej, os.T);
    ASSERT_LT(najmniej, 1.0f);
    s.srk.Obwody[1].LicznikOsi = 0;  // as if its axles had just left
    s.zdarzenia.clear();
    s.srk.KrokWykolejoneSklady(Dt);
    EXPECT_EQ(s.Tylko("ZmianaIt"), std::vector<std::string>{"ZmianaIt 1 1"});
    EXPECT_EQ(z.GranicaMinus, najmniej);
    EXPECT_EQ(z.GranicaPlus, 1.0f);
}


// ---- What the pass remembers ----

std::vector<std::uint8_t> Stan(TSRK& srk) {
    ByteWriter w;
    srk.ZapiszStan(w);
    return w.take();
}

// A derailed pile and a buffered pair stand touching pass after pass,
// with a moving train by them; between passes speeds, headings (also to
// -0), positions and layers are changed at random, pairs drop out and
// trains leave the table. Each pass must leave the very state, events and
// random draws that a pass of an engine with nothing remembered leaves.
TEST(Collisions, APassWithWhatItRemembersEqualsAFreshOne) {
    Sklady s;
    s.Dodaj("1", "Wagon,4,0", 0, 300, false);       // points at 300 .. 285
    s.Dodaj("2", "SM42,4,1", 2, 101, false);        // thrown off beside point 1 of the wagon
    for (std::size_t i = 0; i < s.P(1).Osie.size(); ++i) {
        TAxle& os = s.P(1).Osie[i];
        os.Rodzaj = OsPozaTorem;
        os.Warstwa = 0;
        os.X = 295.0f;
        os.Y = 1.0f - 4.0f * static_cast<float>(i);
    }
    s.Dodaj("3", "SM42,4,1", 0, 100, false, 0.0f, true);  // buffered against the next
    s.Dodaj("4", "Wagon,4,0", 0, 84, false);
    s.Dodaj("5", "Wagon,4,0", 1, 120, false, 3.0f);
    s.Dodaj("6", "Wagon,2,0", 0, 291, false);  // across the pile
    Random zmiany(17);
    for (int przebieg = 0; przebieg < 300; ++przebieg) {
        SCOPED_TRACE(przebieg);
        if (przebieg == 100 || przebieg == 200) s.srk.UsunPociag(przebieg == 100 ? 3 : 0);
        const int liczba = s.srk.LiczbaPociagow();
        TTrain& p = s.P(zmiany.next(liczba));
        TAxle& os = p.Osie[static_cast<std::size_t>(zmiany.next(static_cast<int>(p.Osie.size())))];
        switch (zmiany.next(15)) {
            case 0: p.Predkosc = 0.0f; break;
            case 1: p.Predkosc = -0.0f; break;
            case 2: p.Predkosc = static_cast<float>(zmiany.next(9) - 4); break;
            case 3: os.Kierunek = zmiany.next(2) ? -0.0f : 0.0f; break;
            case 4: os.Kierunek = std::nextafter(os.Kierunek, 10.0f); break;
            case 5: os.X += 0.25f; break;
            case 6: os.Warstwa = static_cast<std::int8_t>(1 - os.Warstwa); break;
            case 7: p.LicznikKrokow = 0; break;
            case 8: p.LicznikKrokow = 20; break;
            default:  // most passes: all stand still
                for (TTrain& q : s.srk.Pociagi) q.Predkosc = 0.0f;
                break;
        }
        Sklady swiezy;
        swiezy.srk.Pociagi = s.srk.Pociagi;
        swiezy.srk.Obwody = s.srk.Obwody;
        swiezy.los = s.los;
        s.zdarzenia.clear();
        swiezy.zdarzenia.clear();
        s.srk.KrokKontaktySkladow(Dt);
        swiezy.srk.KrokKontaktySkladow(Dt);
        ASSERT_EQ(Stan(s.srk), Stan(swiezy.srk));
        ASSERT_EQ(s.zdarzenia, swiezy.zdarzenia);
        ASSERT_EQ(s.los.nextRaw(), swiezy.los.nextRaw());
    }
}

}  // namespace
}  // namespace nemb
