// Train dynamics: starting from a stand and the start-up attempt, the gates
// that keep a manned train standing, the caps on the set speed, torn
// couplings, loose stock, slopes and forced braking, restrictions, line
// stops, the end of the catenary and derailed trains.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DynamicsFixture.h"

using namespace nemb;
using testy::Dynamika;

TEST(Dynamics, StartFromStandThenOneStartUpAttemptPerNewAcceleration) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1", 0, 300.0f, 0.0f, 40.0f);
    const TTrain& p = s.srk.Pociagi[n];

    // The first sub-step starts at 0.7 m/s² without traction.
    s.Kroki(1);
    // 0.7 m/s² over the default 100 ms sub-step, times 3.6, gives 0.252 km/h.
    EXPECT_FLOAT_EQ(p.Predkosc, 0.252f);
    EXPECT_FALSE(p.TrakcjaWlaczona);
    EXPECT_EQ(s.Ile("Rozruch 0"), 0);
    s.Kroki(1);
    EXPECT_TRUE(p.TrakcjaWlaczona);
    EXPECT_EQ(s.Ile("Rozruch 0"), 1);
    ASSERT_FALSE(p.DebugLinie.empty());
    // rfind with position 0 matches only at the start of the line, so just the leading power and
    // masses are pinned and the rest may vary.
    EXPECT_EQ(p.DebugLinie.back().rfind("P=1500 mL=100 mS=0 ", 0), 0u) << p.DebugLinie.back();

    // Held at the set speed it applies no traction; the next acceleration
    // makes a new attempt.
    s.Kroki(300);
    // 300 sub-steps are 30 s, long enough to reach 40 km/h. The comparison is exact because the
    // speed must settle on the set value, not hover around it.
    EXPECT_EQ(p.Predkosc, 40.0f);
    EXPECT_FALSE(p.TrakcjaWlaczona);
    EXPECT_EQ(s.Ile("Rozruch 0"), 1);
    s.srk.Pociagi[n].PredkoscZadana = 50.0f;
    s.Kroki(2);
    EXPECT_EQ(s.Ile("Rozruch 0"), 2);
    EXPECT_GT(p.Predkosc, 40.0f);
}

// Gotowy() supplies a train that passes every gate, and each case then spoils one condition or
// switches to shunting. The "ready" case proves the baseline moves, so a standing train in another
// case is held by what that case changed.
TEST(Dynamics, GatesKeepAMannedTrainStanding) {
    struct Przypadek {
        const char* opis;
        std::function<void(TTrain&)> ustaw;
        bool rusza;
    };
    const Przypadek przypadki[] = {
        {"ready", [](TTrain&) {}, true},
        {"crew not ready", [](TTrain& p) { p.CzasTrybuPociagu = 0; }, false},
        {"reversing", [](TTrain& p) { p.RampaKierunku = -3000; }, false},
        {"changing mode", [](TTrain& p) { p.RampaManewru = 0; }, false},
        {"standing time not served", [](TTrain& p) { p.CzasPostoju = 0; }, false},
        {"number of a shunting movement", [](TTrain& p) { p.Numer = "Man 7"; }, false},
        {"staff at a coupling", [](TTrain& p) { p.TimeryRozprzegu[0] = -5000; }, false},
        {"renumbered lately", [](TTrain& p) { p.TimerPoZmianieNumeru = 5000; }, false},
        {"shunting, standing time not needed",
         [](TTrain& p) {
             // The ramp is set along with the flag because a ramp of 0, as in "changing mode",
             // holds the train by itself. With CzasPostoju at 0 an ordinary train stays put, so
             // moving here shows that shunting lifts that gate.
             p.Manewr = true;
             p.RampaManewru = 3000;
             p.CzasPostoju = 0;
         },
         true},
        {"shunting after a renumbering",
         [](TTrain& p) {
             // The standing time is left served here, so the renumbering timer is the only thing
             // holding the train: shunting does not lift that gate.
             p.Manewr = true;
             p.RampaManewru = 3000;
             p.TimerPoZmianieNumeru = 5000;
         },
         false},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1,wagon,2,0", 0, 300.0f, 0.0f, 40.0f);
        c.ustaw(s.srk.Pociagi[n]);
        s.Kroki(10);
        // Ten sub-steps make one second. Any non-zero speed counts as having started, since only
        // the gate matters here, not the acceleration.
        EXPECT_EQ(s.srk.Pociagi[n].Predkosc != 0.0f, c.rusza) << c.opis;
    }
}

// A cap lowers the size of the set speed and leaves its sign: -50 under a shunting limit of 20
// becomes -20. Running above a speed code also starts the stop timer: at 51 km/h against 40 it
// reads 60000, while at 30 km/h it stays 0.
TEST(Dynamics, CapsOnTheSetSpeed) {
    struct Przypadek {
        const char* opis;
        std::function<void(TTrain&)> ustaw;
        bool kod;  // the head stands on a track with speed code 40060
        float predkosc, zadana, wynik;
        std::uint16_t timerPostoju;
    };
    const auto nic = [](TTrain&) {};
    const Przypadek przypadki[] = {
        {"shunting limit keeps the sign", [](TTrain& p) { p.OgraniczenieManewru = 20.0f; }, false,
         -30, -50, -20, 0},
        {"order O", [](TTrain& p) { p.RozkazO = true; }, false, 30, 50, 20, 0},
        {"order S", [](TTrain& p) { p.RozkazS = true; }, false, 30, 50, 30, 0},
        {"speed code", nic, true, 30, 100, 40, 0},
        {"speed code overrun", nic, true, 51, 100, 40, 60000},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        if (c.kod) {
            // One number carries two speeds: 40060 is read as 40 and 60. The track holds an index
            // into this list, so 0 selects the first entry.
            s.srk.KodyPredkosci = {40060.0f};
            s.srk.Tory[0].KodPredkosci = 0;
        }
        const int n = s.Gotowy("SM42,4,1", 0, 300.0f, c.predkosc, c.zadana);
        TTrain& p = s.srk.Pociagi[n];
        p.Kierunek = c.predkosc > 0 ? 1 : -1;
        c.ustaw(p);
        // A 10 ms sub-step barely changes the speed, so the caps are judged at the speed given in
        // the case.
        s.Kroki(1, 10);
        EXPECT_FLOAT_EQ(p.PredkoscZadana, c.wynik) << c.opis;
        EXPECT_EQ(p.TimerPostoju, c.timerPostoju) << c.opis;
        if (c.kod) {
            EXPECT_EQ(p.KodPredkosci1, 40.0f);
            // A tolerance is needed because the second speed is split out of a float and may not
            // come back as exactly 60.
            EXPECT_NEAR(p.KodPredkosci2, 60.0f, 0.001f);
            EXPECT_EQ(p.BlokadaRuszenia, c.timerPostoju ? 10000 : 0) << c.opis;
        } else {
            // -1 marks that no speed code is in force.
            EXPECT_EQ(p.KodPredkosci1, -1.0f) << c.opis;
        }
    }

    // Running backwards the code is read at the last point: here on track 0
    // while the first point is on track 1.
    for (int tor : {0, 1}) {
        Dynamika s;
        s.srk.KodyPredkosci = {40060.0f};
        s.srk.Tory[tor].KodPredkosci = 0;
        const int n = s.Gotowy("SM42,4,1", 1, 10.0f, -30.0f, -100.0f);
        TTrain& p = s.srk.Pociagi[n];
        p.Kierunek = -1;
        p.RampaKierunku = -3000;
        // The case depends on the train straddling the joint: the last point must be on track 0.
        // Then the code on track 0 cuts -100 to -40, and the same code on track 1 has no effect.
        ASSERT_EQ(p.Osie.back().Element, 0);
        s.Kroki(1, 10);
        EXPECT_FLOAT_EQ(p.PredkoscZadana, tor == 0 ? -40.0f : -100.0f) << tor;
    }
}

TEST(Dynamics, PointsOutOfSpacingTearTheCouplingAndDerailNextSubStep) {
    Dynamika s;
    const int n = s.Dodaj("W", "wagon,2,0,wagon,2,0", 0, 300.0f, false, 10.0f);
    TTrain& p = s.srk.Pociagi[n];
    ASSERT_EQ(s.srk.Obwody[0].LicznikOsi, 4);
    // Points stand 5 m apart and the train heads east, so lowering X moves the last point further
    // back. Points 2 and 3 form the second wagon, and both leave the track although only one was
    // moved.
    p.Osie[3].X -= 0.2f;  // 5.2 m from point 2
    s.Kroki(1);
    EXPECT_EQ(p.Osie[0].Rodzaj, OsNaTorze);
    EXPECT_EQ(p.Osie[1].Rodzaj, OsNaTorze);
    EXPECT_EQ(p.Osie[2].Rodzaj, OsPozaTorem);
    EXPECT_EQ(p.Osie[3].Rodzaj, OsPozaTorem);
    // Points off the track no longer count in the circuit, so its axle counter falls from 4 to 2
    // at once, one sub-step before the train is marked derailed and reported.
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 2);
    EXPECT_FALSE(p.Wykolejony);
    EXPECT_EQ(s.Ile("Wykolejenie 0"), 0);
    s.Kroki(1);
    EXPECT_TRUE(p.Wykolejony);
    EXPECT_EQ(s.Ile("Wykolejenie 0"), 1);
}

TEST(Dynamics, LooseStockSlopesBrakesAndForcedBraking) {
    struct Przypadek {
        const char* opis;
        const char* sklad;
        bool zahamowany;
        float predkosc, zadana;
        std::function<void(TTrain&)> ustaw;
        float wynik;
    };
    // With a sub-step of 1 s the change in km/h is the acceleration times 3.6. Free wagons lose
    // 0.02 m/s² (0.072), a slope of 0.5 adds 1.8 to that (11.728), and a track brake of 1.0 takes
    // off 3.6 (6.328). Braked wagons, a forced stop and an arrived train lose 1.4 m/s² (5.04);
    // ordinary braking to the set speed loses 0.7 (2.52).
    const Przypadek przypadki[] = {
        {"unbraked wagons roll out", "wagon,2,0", false, 10, 0, [](TTrain&) {}, 9.928f},
        {"braked wagons", "wagon,2,0", true, 10, 0, [](TTrain&) {}, 4.96f},
        {"slope", "wagon,2,0", false, 10, 0, [](TTrain& p) { p.PrzyspieszenieSpadku = 0.5f; }, 11.728f},
        {"track brake", "wagon,2,0", false, 10, 0, [](TTrain& p) { p.OpoznienieHamulca = 1.0f; }, 6.328f},
        {"forced stop", "SM42,4,1", false, 50, 50, [](TTrain& p) { p.TimerPostoju = 5000; }, 44.96f},
        {"arrived, down to the set speed", "SM42,4,1", false, 30, 10,
         [](TTrain& p) { p.Dojechal = true; }, 24.96f},
        {"braking to the set speed", "SM42,4,1", false, 30, 20, [](TTrain&) {}, 27.48f},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.srk.DodajPociag("1", c.sklad, "", "", 0, 300.0f, false, c.zahamowany,
                                        false, c.predkosc, c.zadana, -1.0f);
        TTrain& p = s.srk.Pociagi[n];
        c.ustaw(p);
        s.Kroki(1, 1000);
        EXPECT_NEAR(p.Predkosc, c.wynik, 1e-4f) << c.opis;
        // Slope and track brake act for one sub-step and are then cleared, so whatever supplies
        // them must set them again before each one.
        EXPECT_EQ(p.PrzyspieszenieSpadku, 0.0f) << c.opis;
        EXPECT_EQ(p.OpoznienieHamulca, 0.0f) << c.opis;
    }
}

TEST(Dynamics, RestrictionsApplyFromTheBrakingPointUntilPassed) {
    // 20 points: the train is 0.1 km long. From 60 to 40 km/h the braking
    // distance is 110.2 m, so the braking point lies 120.2 m before KmOd.
    struct Przypadek {
        const char* opis;
        float kilometr, predkosc;
        bool malejaco;
        TRestriction r;
        bool dziala;
    };
    const TRestriction naprzod{13.0f, 13.2f, 40.0f, false};
    const TRestriction odwrotnie{13.0f, 13.2f, 40.0f, false};  // swapped when met from 13.2
    const TRestriction glowa{13.0f, 13.2f, 40.0f, true};
    // The braking point for rising kilometres is at 12.8798, between the first two cases. At 13.25
    // the rear is at 13.15, still inside, so the restriction holds unless the head counts. At
    // 13.31 the rear is at 13.21 and it ends. When it is met from 13.2 the braking point is at
    // 13.3202: running backwards from 13.4 the leading rear is at 13.3, past it, but from 13.43 it
    // is at 13.33, short of it.
    const Przypadek przypadki[] = {
        {"before the braking point", 12.87f, 60, false, naprzod, false},
        {"past the braking point", 12.89f, 60, false, naprzod, true},
        {"head beyond, rear inside", 13.25f, 60, false, naprzod, true},
        {"head beyond, head counts", 13.25f, 60, false, glowa, false},
        {"whole train beyond", 13.31f, 60, false, naprzod, false},
        {"falling kilometres", 13.31f, 60, true, odwrotnie, true},
        {"backwards, rear leading", 13.4f, -60, false, odwrotnie, true},
        {"backwards, rear before the braking point", 13.43f, -60, false, odwrotnie, false},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1,wagon,16,0", 0, 500.0f, c.predkosc, c.predkosc);
        TTrain& p = s.srk.Pociagi[n];
        p.Kilometr = c.kilometr;
        p.KilometrMalejaco = c.malejaco;
        // The direction ramp is put at the end that matches the sign of the speed, so the train is
        // not in the middle of reversing.
        p.RampaKierunku = c.predkosc > 0 ? 3000 : -3000;
        p.Ograniczenia = {c.r};
        s.Kroki(1, 10);
        const TRestriction& r = p.Ograniczenia[0];
        EXPECT_EQ(r.Stan2 == 1, c.dziala) << c.opis;
        EXPECT_EQ(r.Stan1 == 1, c.dziala) << c.opis;
        EXPECT_EQ(std::fabs(p.Predkosc) < 60.0f, c.dziala) << c.opis;
        // Ends are kept in the order the train meets them.
        EXPECT_EQ(r.KmOd < r.KmDo, (c.predkosc > 0) != c.malejaco) << c.opis;
    }

    // A stop restriction clears the set speed; at a stand nothing applies.
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1,wagon,16,0", 0, 500.0f, 60, 60);
    TTrain& p = s.srk.Pociagi[n];
    p.Kilometr = 13.0f;
    p.Ograniczenia = {{13.0f, 13.2f, 0.0f, true}};
    s.Kroki(1, 10);
    EXPECT_EQ(p.PredkoscZadana, 0.0f);
    p.Predkosc = 0.0f;
    p.PredkoscZadana = 20.0f;
    // Stan1 is cleared by hand so that a 0 after the sub-step shows it was not set again. Stan2 is
    // left alone, so the sub-step itself must leave it at 0.
    p.Ograniczenia[0].Stan1 = 0;
    s.Kroki(1, 10);
    EXPECT_EQ(p.Ograniczenia[0].Stan2, 0);
    EXPECT_EQ(p.Ograniczenia[0].Stan1, 0);
    EXPECT_EQ(p.PredkoscZadana, 20.0f);
}

TEST(Dynamics, LineStopTakenWithinBrakingDistanceAndNotOnceOverrun) {
    // From 60 km/h the braking distance is 198.4 m.
    struct Przypadek {
        const char* opis;
        TLineStop postoj;
        bool zatrzymuje;
        float predkoscPostoju, czas;
    };
    // The head is at 12.9, so a stop at 13.0 is 100 m ahead and is taken, while one at 13.2 is 300
    // m ahead and must wait. An overrun of 40 m is still accepted, one of 60 m is not. A negative
    // standing time marks the other direction: when taken, -2 becomes 2 and the sign passes to the
    // stored speed, -60. A kilometre of -100 marks a stop already served.
    const Przypadek przypadki[] = {
        {"ahead within braking distance", {13.0f, 2.0f, 0.0f}, true, 60.0f, 2.0f},
        {"given for the other direction", {13.0f, -2.0f, 0.0f}, true, -60.0f, 2.0f},
        {"ahead beyond braking distance", {13.2f, 2.0f, 0.0f}, false, 0.0f, 2.0f},
        {"40 m behind the head", {12.86f, 2.0f, 0.0f}, true, 60.0f, 2.0f},
        {"60 m behind the head", {12.84f, 2.0f, 0.0f}, false, 0.0f, 2.0f},
        {"served", {-100.0f, 2.0f, 0.0f}, false, 0.0f, 2.0f},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1", 0, 500.0f, 60.0f, 60.0f);
        TTrain& p = s.srk.Pociagi[n];
        p.Kilometr = 12.9f;
        // The reaction delay and target speed start at values other than those a taken stop
        // leaves, so the checks for -1 and 0 below prove they were reset.
        p.OpoznienieReakcji = 500;
        p.PredkoscDocelowa = 60.0f;
        p.PunktyZatrzymania = {c.postoj};
        s.Kroki(1, 10);
        const TLineStop& st = p.PunktyZatrzymania[0];
        EXPECT_EQ(p.PredkoscZadana == 0.0f, c.zatrzymuje) << c.opis;
        EXPECT_EQ(st.Predkosc, c.predkoscPostoju) << c.opis;
        EXPECT_EQ(st.Postoj, c.czas) << c.opis;
        if (c.zatrzymuje) {
            EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
            EXPECT_EQ(p.OpoznienieReakcji, -1);
            EXPECT_LT(p.Predkosc, 60.0f);
        }
    }
}

TEST(Dynamics, ElectricTrainOffTheCatenaryCoastsAndReportsOnce) {
    Dynamika s;
    // 36 km/h with its head 10 m before the end of the catenary.
    const int n = s.Gotowy("EU07,4,2", 0, 990.0f, 36.0f, 36.0f);
    TTrain& p = s.srk.Pociagi[n];
    // 36 km/h is 1 m per sub-step. After 20 the head is 10 m beyond the wire, but the last point,
    // 15 m behind it, is still 5 m short of the end, so nothing changes yet.
    s.Kroki(20);
    EXPECT_EQ(p.Predkosc, 36.0f);  // the last point still under the wire
    EXPECT_EQ(s.Ile("KoniecSieci 0"), 0);
    s.Kroki(20);
    EXPECT_EQ(s.Ile("KoniecSieci 0"), 1);
    const float v = p.Predkosc;
    s.Kroki(1);
    // Without the wire the train loses 0.7 m/s², 0.252 km/h per sub-step, although its set speed
    // is still 36.
    EXPECT_FLOAT_EQ(p.Predkosc, v - 0.252f);
    s.Kroki(50);
    EXPECT_EQ(s.Ile("KoniecSieci 0"), 1);

    // Again only after standing out the report's timer.
    p.Predkosc = 0.0f;
    p.PredkoscZadana = 0.0f;
    // Standing for nine sub-steps, 0.9 s, is too short for a new report; the ten further down, 1
    // s, are enough. The speed is set by hand because a report needs a moving train.
    s.Kroki(9);
    p.Predkosc = 10.0f;
    s.Kroki(1);
    EXPECT_EQ(s.Ile("KoniecSieci 0"), 1);
    p.Predkosc = 0.0f;
    s.Kroki(10);
    p.Predkosc = 10.0f;
    s.Kroki(1);
    EXPECT_EQ(s.Ile("KoniecSieci 0"), 2);
}

TEST(Dynamics, DerailedTrainSlowsToAStandAndForgetsItsSlopes) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1", 0, 300.0f, 50.0f, 50.0f);
    TTrain& p = s.srk.Pociagi[n];
    p.Wykolejony = true;
    p.PrzyspieszenieSpadku = 2.0f;
    s.Kroki(1, 1000);
    // The loss is 30.5 km/h in one second, leaving 19.5. The slope of 2.0 would have added 7.2, so
    // it is dropped without being applied.
    EXPECT_FLOAT_EQ(p.Predkosc, 50.0f - 5.0f * (3.6f + 2.5f));
    EXPECT_EQ(p.PredkoscZadana, 0.0f);
    EXPECT_EQ(p.PrzyspieszenieSpadku, 0.0f);
    EXPECT_FALSE(p.TrakcjaWlaczona);
    s.Kroki(1, 1000);
    // Another 30.5 would take 19.5 below zero; the speed must stop at 0 and not turn into backward
    // movement.
    EXPECT_EQ(p.Predkosc, 0.0f);
    EXPECT_EQ(s.Ile("Rozruch 0"), 0);
}
