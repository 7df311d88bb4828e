// The traction table and the tractive physics: what each kind of vehicle
// adds, the power and adhesion limits, the clamp on acceleration, and the
// dynamics debug line.
#include <gtest/gtest.h>

#include "engine/Traction.h"

using namespace nemb;

TEST(TractionTable, VehicleSharesByKindPointsAndState) {
    struct Przypadek {
        std::uint8_t rodzaj, punkty, stan;
        bool kontakt, defekt;
        float moc, mL, mS;
    };
    const Przypadek przypadki[] = {
        // Diesel: mass and power grow with the points up to 6.
        {1, 2, 2, false, false, 500, 20, 0},
        {1, 3, 2, false, false, 1000, 60, 0},
        {1, 4, 2, false, false, 1500, 100, 0},
        {1, 5, 2, false, false, 2000, 120, 0},
        {1, 6, 2, false, false, 2500, 120, 0},
        {1, 13, 2, false, false, 1000, 120, 0},
        // Electric: in an electric train, or with the catenary in reach.
        {2, 2, 3, true, false, 2000, 20, 0},
        {2, 4, 3, true, false, 3000, 100, 0},
        {2, 6, 3, true, false, 4000, 120, 0},
        {2, 13, 3, true, false, 1000, 120, 0},
        {2, 4, 2, true, false, 3000, 100, 0},
        {2, 4, 2, false, false, 0, 100, 0},
        // Pulled: wagons, and a diesel in an electric train.
        {0, 10, 2, true, false, 0, 0, 100},
        {0, 10, 3, true, false, 0, 0, 100},
        {1, 4, 3, true, false, 0, 0, 40},
        // A defective vehicle keeps a twentieth of its power.
        {1, 4, 2, false, true, 75, 100, 0},
        {2, 13, 3, true, true, 50, 120, 0},
    };
    for (const Przypadek& p : przypadki) {
        const TUdzialPojazdu u = UdzialPojazdu(p.rodzaj, p.punkty, p.stan, p.kontakt, p.defekt);
        const std::string opis = "rodzaj " + std::to_string(p.rodzaj) + " punkty " +
                                 std::to_string(p.punkty) + " stan " + std::to_string(p.stan);
        EXPECT_FLOAT_EQ(u.moc, p.moc) << opis;
        EXPECT_FLOAT_EQ(u.masaCiagnaca, p.mL) << opis;
        EXPECT_FLOAT_EQ(u.masaCiagniona, p.mS) << opis;
    }
}

TEST(TractionTable, PowerLimitAtSpeedAndAdhesionLimitWithClampAtStart) {
    // A four-point diesel with 16 wagon points at 36 km/h.
    TTrakcja t;
    t.P = 1500;
    t.mL = 100;
    t.mS = 160;
    SilyTrakcji(t, 36.0f, 20);
    EXPECT_NEAR(t.Ft, 136.36f, 0.01f);
    EXPECT_NEAR(t.Fo, 11.78f, 0.01f);
    EXPECT_NEAR(t.a, 0.477f, 0.001f);
    EXPECT_EQ(LiniaDynamiki(t), "P=1500 mL=100 mS=160 Ft=136,3636 Fo=11,7778 a=0,4773");

    // The same locomotive alone at 0.1 m/s: adhesion (294 kN) limits the
    // force, the acceleration of 2.89 m/s² is clamped to 1.0 and the force
    // shown is the one that gives it.
    TTrakcja s;
    s.P = 1500;
    s.mL = 100;
    SilyTrakcji(s, -0.36f, 4);
    EXPECT_FLOAT_EQ(s.a, 1.0f);
    EXPECT_NEAR(s.Ft, 103.0f, 0.01f);
    EXPECT_NEAR(s.Fo, 2.0f, 0.001f);

    // Resistance above the force gives no acceleration, not a negative one.
    TTrakcja u;
    u.P = 100;
    u.mL = 20;
    u.mS = 2000;
    SilyTrakcji(u, 100.0f, 200);
    EXPECT_EQ(u.a, 0.0f);
}

TEST(TractionTable, DebugLineRoundsToFourDecimalsAndFitsItsField) {
    TTrakcja t;
    t.P = 2500;
    t.mL = 120.00004f;
    t.mS = 0.5f;
    t.Ft = 0.00004f;
    t.Fo = 0.00016f;
    t.a = 1;
    EXPECT_EQ(LiniaDynamiki(t), "P=2500 mL=120 mS=0,5 Ft=0 Fo=0,0002 a=1");

    t.P = 123456.78125f;  // exactly a half ten-thousandth: to the even neighbour
    t.mL = 234567.89f;
    t.mS = 345678.91f;
    t.Ft = 456789.12f;
    t.Fo = 567891.23f;
    const std::string l = LiniaDynamiki(t);
    EXPECT_EQ(l.size(), 64u);
    EXPECT_EQ(l.rfind("P=123456,7812 mL=234567,8906", 0), 0u) << l;
}
