// Driver timers and train modes: crew readiness and departure times across
// midnight, the direction and shunting ramps with the search for the signal
// a train waits at, coupling work, standing time, the timers with their
// radio reports, derailment reports and their hold-off, order S taking
// effect, order announcements and the substitute-signal timer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "DynamicsFixture.h"

using namespace nemb;
using testy::Dynamika;

namespace {

// Sub-steps of 300 ms until `warunek` holds; -1 when it does not within `max`.
int KrokiDo(Dynamika& s, const std::function<bool()>& warunek, int max = 100000) {
    // The condition is tested before each sub-step, so the result is the number of sub-steps made,
    // 0 when it holds at once. It is not tested again after the last one: a condition met only by
    // sub-step `max` still gives -1.
    for (int k = 0; k < max; ++k) {
        if (warunek()) return k;
        s.Kroki(1, 300);
    }
    return -1;
}

// Picks the radio and driver reports out of the recorded events. They come grouped by kind in the
// order of the list below, not in the order they were made, so a case expecting two kinds must
// list them that way.
std::vector<std::string> Zgloszenia(const Dynamika& s) {
    std::vector<std::string> w;
    for (const char* r : {"ZglosRadio ", "ZglosRadioStop", "PotwRadio", "PowtorzRadio", "Wygasl",
                          "Defekt", "MoznaDyktowac", "ZglosWykol"})
        for (const std::string& z : s.Tylko(r)) w.push_back(z);
    return w;
}

}  // namespace

TEST(DriverTimers, CrewGetsReadyInAboutFourteenSecondsAndDriftsOffWhenIdle) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1");
    TTrain& p = s.srk.Pociagi[n];
    p.CzasTrybuPociagu = 0;
    p.PredkoscDocelowa = 10.0f;  // busy: a command waits
    const int gotowa = KrokiDo(s, [&] { return p.CzasTrybuPociagu >= 15000; });
    // A search that ran out gives -1, here -300 ms, and fails this lower bound, so the result
    // needs no check of its own.
    EXPECT_GE(gotowa * 300, 12500);
    EXPECT_LE(gotowa * 300, 15000);
    s.Kroki(1, 300);
    // Reaching 15000 means ready; the next sub-step adds half an hour on top: 15000 + 1800000 ms.
    EXPECT_EQ(p.CzasTrybuPociagu, 1815000);

    p.PredkoscDocelowa = 0.0f;
    // Idle, the counter has 1800000 to lose and must do it in 1550000 to 1750000 ms, so it falls a
    // little faster than the time passes.
    const int bezczynna = KrokiDo(s, [&] { return p.CzasTrybuPociagu < 15000; });
    EXPECT_GE(bezczynna * 300, 1550000);
    EXPECT_LE(bezczynna * 300, 1750000);
    // The result is dropped on purpose: had the search run out, the checks below would fail. The
    // twenty sub-steps after it show that an idle crew does not start getting ready again.
    KrokiDo(s, [&] { return p.CzasTrybuPociagu < 2000; });
    for (int k = 0; k < 20; ++k) {
        s.Kroki(1, 300);
        EXPECT_LT(p.CzasTrybuPociagu, 2000);
    }
}

TEST(DriverTimers, DepartureNearCountsAcrossMidnight) {
    const float odjazd = 0.998611f;  // 23:58
    struct Przypadek {
        double czas;
        bool blisko;
    };
    // The day's number does not count, only its fraction. Against 23:58, 0.99306 is 23:50, 8
    // minutes early and near; 0.99 is over 12 minutes early and not. 1.00556 is 00:08 of the next
    // day, 10 minutes late and still near; 1.0076 is almost 13 minutes late and not.
    const Przypadek przypadki[] = {
        {0.998611, true},  {0.99306, true},  {0.99, false},  {1.00556, true},
        {1.0076, false},   {6.995, true},    {6.99, false},  {0.002, true},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1");
        TTrain& p = s.srk.Pociagi[n];
        p.LicznikKrokow = 0;
        // Already above the 15000 of a ready crew and with no command waiting, so a jump to
        // 1815000 in the single sub-step can come only from the departure time.
        p.CzasTrybuPociagu = 20000;
        p.Odjazd = odjazd;
        s.srk.UstawCzas(c.czas);
        s.Kroki(1, 300);
        EXPECT_EQ(p.CzasTrybuPociagu == 1815000, c.blisko) << c.czas;
    }
}

TEST(DriverTimers, ReversalTakesLongerForALocomotiveWithoutTheCabTag) {
    struct Przypadek {
        const char* sklad;
        // Untagged: 7 x 300 brings 3000 down to 900; 300 div 7 is 42, and 46 x 42 = 1932 leads on
        // to -1032, the first value beyond -1000; 7 more of 300 would pass -3000 and are cut off
        // there. Tagged: 6000 / 300 = 20.
        int kroki;  // of 300 ms from +3000 to -3000
    };
    // Untagged 4-point diesel: 7 sub-steps to below 1000, 46 of 300 div 7
    // through the middle, 7 to -3000. A tagged one: 300 per sub-step.
    for (const Przypadek& c : {Przypadek{"SM42,4,1,wagon,2,0", 60},
                              Przypadek{"SM42[1k],4,1,wagon,2,0", 20},
                              Przypadek{"EN57[-1k],13,2", 20}}) {
        Dynamika s;
        // The train stands but its set speed is -10; this wish to run backwards is what drives the
        // ramp from +3000 to the other end.
        const int n = s.Gotowy(c.sklad, 0, 300.0f, 0.0f, -10.0f);
        const TTrain& p = s.srk.Pociagi[n];
        int k = 0;
        for (; k < 100 && p.RampaKierunku != -3000; ++k) {
            // It may not move while the ramp is between its ends.
            EXPECT_EQ(p.Predkosc, 0.0f) << c.sklad;
            s.Kroki(1, 300);
        }
        EXPECT_EQ(k, c.kroki) << c.sklad;
        // The loop ends right after the sub-step that brought the ramp to -3000, so the train must
        // start moving in that same sub-step.
        EXPECT_LT(p.Predkosc, 0.0f) << c.sklad;
    }
}

TEST(DriverTimers, ShuntingRampFollowsTheModeAndTurnsToATrainAtItsDeparture) {
    const auto uklad = testy::LinieFixtury("dynamics_line.txt");
    struct Przypadek {
        const char* opis;
        bool manewr, odwrotnie;
        // Negative leaves the departure time unset. 0.002 is just under 3 minutes and counts as
        // near for the change to a train; 0.004, almost 6 minutes, does not.
        double doOdjazdu;  // days
        const char* czekajNa;
        int rampaManewru, rampaKierunku;
    };
    const Przypadek przypadki[] = {
        {"shunting", true, false, -1, "A", 3000, 3000},
        {"train", false, false, -1, "A", -3000, 3000},
        {"at its signal near departure", true, false, 0.002, "A", -3000, 3000},
        {"waits at another signal", true, false, 0.002, "B,C", 3000, 3000},
        {"departure not yet near", true, false, 0.004, "A", 3000, 3000},
        {"signal behind the rear: reverses", true, true, 0.002, "X,A", -3000, -3000},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s(uklad);
        // Point 0, or the last point, 10 m before signal A (x 1100).
        const int n = s.srk.DodajPociag("MAN 1", "SM42[1k],4,1", "", c.czekajNa, 1,
                                        c.odwrotnie ? 775.0f : 790.0f, c.odwrotnie, false,
                                        !c.manewr, 0.0f, 0.0f, -1.0f);
        TTrain& p = s.srk.Pociagi[n];
        // Set by hand after the train is added, so that the case alone decides the mode it starts
        // in.
        p.Manewr = c.manewr;
        s.srk.UstawCzas(1.5);  // Tuesday noon
        // The clock holds days and a fraction, the departure time only the fraction of a day: noon
        // is 0.5 here although the clock says 1.5.
        if (c.doOdjazdu >= 0) p.Odjazd = static_cast<float>(0.5 + c.doOdjazdu);
        // 9 s of simulated time: the direction ramp of this tagged locomotive needs 20 sub-steps
        // from end to end, so the 30 leave it time to settle.
        s.Kroki(30, 300);
        EXPECT_EQ(p.RampaManewru, c.rampaManewru) << c.opis;
        EXPECT_EQ(p.RampaKierunku, c.rampaKierunku) << c.opis;
    }
}

TEST(DriverTimers, StandingTimeGrowsWithTheTrainsLength) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1,wagon,16,0", 0, 300.0f, 10.0f, 10.0f);
    TTrain& p = s.srk.Pociagi[n];
    s.Kroki(1, 300);
    EXPECT_EQ(p.CzasPostoju, 0);
    p.Predkosc = 0.0f;
    p.PredkoscZadana = 0.0f;
    // Ceil(300 / 1.72) per sub-step: 172 sub-steps, 51.6 s, for 20 points.
    s.Kroki(171, 300);
    // 300 / 1.72 rounded up is 175 per sub-step: 171 x 175 = 29925, just short. One more would
    // make 30100, which is cut to 30000 and stays there.
    EXPECT_LT(p.CzasPostoju, 30000);
    s.Kroki(1, 300);
    EXPECT_EQ(p.CzasPostoju, 30000);
    s.Kroki(5, 300);
    EXPECT_EQ(p.CzasPostoju, 30000);
}

TEST(DriverTimers, TimersFireTheirReportsOnce) {
    struct Przypadek {
        const char* opis;
        const char* sklad;
        std::function<void(TTrain&)> ustaw;
        std::vector<std::string> zgloszenia;
        // Looked at after the first second only, when the timers of 1000 ms have just run out; the
        // second after it checks the reports alone.
        std::function<bool(const TTrain&)> potem;
    };
    const auto nic = [](const TTrain&) { return true; };
    const Przypadek przypadki[] = {
        {"call answered", "SM42,4,1", [](TTrain& p) { p.TimerZglosRadio = 1000; },
         {"ZglosRadio 0"}, nic},
        {"acknowledgement answers the call too", "SM42,4,1",
         [](TTrain& p) {
             p.TimerPotwRadio = 1000;
             // Far too long to run out within the test, so finding it at 0 proves that the
             // acknowledgement cleared it.
             p.TimerZglosRadio = 60000;
         },
         {"PotwRadio 0"}, [](const TTrain& p) { return p.TimerZglosRadio == 0; }},
        {"read-back", "SM42,4,1",
         [](TTrain& p) {
             p.TimerPowtorz = 1000;
             p.TekstRozkazu = "Rozkaz S";
         },
         {"PowtorzRadio 0 Rozkaz S"}, [](const TTrain& p) { return p.TekstRozkazu.empty(); }},
        {"signal gone out", "SM42,4,1",
         [](TTrain& p) {
             p.TimerWygasl = 1000;
             p.SygnalWygasly = "A";
         },
         {"Wygasl 0 A"}, [](const TTrain& p) { return p.SygnalWygasly.empty(); }},
        {"defect, working vehicle left", "SM42,4,1", [](TTrain& p) { p.TimerDefekt = 1000; },
         {"Defekt 0 1"}, nic},
        {"radio stop while standing", "SM42,4,1", [](TTrain& p) { p.TimerZglosRadioStop = 1000; },
         {"ZglosRadioStop 0"}, nic},
        {"loose wagons: no report, the call is cleared", "wagon,2,0",
         [](TTrain& p) {
             p.TimerPotwRadio = 1000;
             p.TimerZglosRadio = 60000;
         },
         {}, [](const TTrain& p) { return p.TimerZglosRadio == 0; }},
        {"derailed: no acknowledgement", "SM42,4,1",
         [](TTrain& p) {
             p.Wykolejony = true;
             p.TimerPotwRadio = 1000;
             // Ends at 4000 after the first second: for a derailed train the call is neither
             // cleared nor stopped, it just goes on counting down.
             p.TimerZglosRadio = 5000;
         },
         {}, [](const TTrain& p) { return p.TimerZglosRadio == 4000; }},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        const int n = s.Gotowy(c.sklad);
        c.ustaw(s.srk.Pociagi[n]);
        s.zdarzenia.clear();
        // Ten sub-steps of 100 ms use up a timer of 1000 exactly. The same again below shows that
        // nothing is reported twice.
        s.Kroki(10, 100);
        EXPECT_EQ(Zgloszenia(s), c.zgloszenia) << c.opis;
        EXPECT_TRUE(c.potem(s.srk.Pociagi[n])) << c.opis;
        s.Kroki(10, 100);
        EXPECT_EQ(Zgloszenia(s), c.zgloszenia) << c.opis;
    }

    // The radio stop is reported only once the train stands.
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1", 0, 300.0f, 10.0f, 10.0f);
    TTrain& p = s.srk.Pociagi[n];
    p.TimerZglosRadioStop = 1000;
    // Twice the timer's length while running: the report is held back, not lost, and comes once
    // the train stands.
    s.Kroki(20, 100);
    EXPECT_TRUE(s.Tylko("ZglosRadioStop").empty());
    p.Predkosc = 0.0f;
    p.PredkoscZadana = 0.0f;
    s.Kroki(10, 100);
    EXPECT_EQ(s.Tylko("ZglosRadioStop"), std::vector<std::string>{"ZglosRadioStop 0"});
}

TEST(DriverTimers, DerailmentIsReportedWhileStandingAndOnlyOnceInTenSeconds) {
    Dynamika s;
    const int a = s.Gotowy("SM42,4,1", 0, 300.0f);
    const int b = s.Gotowy("SM42,4,1", 1, 300.0f);
    // A point off the track is noticed in the next sub-step.
    s.srk.Pociagi[a].Osie[3].Rodzaj = OsPozaTorem;
    s.Kroki(1, 100);
    const TTrain& p = s.srk.Pociagi[a];
    EXPECT_TRUE(p.Wykolejony);
    EXPECT_GE(p.TimerZglosWykol, 10000);
    EXPECT_LT(p.TimerZglosWykol, 20000);
    EXPECT_EQ(s.Tylko("Wykolejenie"), std::vector<std::string>{"Wykolejenie 0"});

    // Both timers run out within the next second, a's first. Its report sets the hold-off, and
    // b's, due 300 ms later, falls into it and is dropped.
    s.srk.Pociagi[a].TimerZglosWykol = 300;
    // Setting the flag directly skips the noticing of a derailment, so b adds no "Wykolejenie"
    // event and the count at the end stays at 1.
    s.srk.Pociagi[b].Wykolejony = true;
    s.srk.Pociagi[b].TimerZglosWykol = 600;
    s.Kroki(10, 100);
    EXPECT_EQ(s.Tylko("ZglosWykol"), std::vector<std::string>{"ZglosWykol 0"});
    // Still the full value 700 ms after the report: these sub-steps do not count the hold-off
    // down, so the test has to end it by hand.
    EXPECT_EQ(s.srk.WstrzymanieRadia, 10000);
    // The dropped report is not made later either.
    s.srk.WstrzymanieRadia = 0;
    s.Kroki(10, 100);
    EXPECT_EQ(s.Tylko("ZglosWykol").size(), 1u);
    EXPECT_EQ(s.Tylko("Wykolejenie").size(), 1u);
}

TEST(DriverTimers, OrderSTakesEffectWithOneCommaFramedList) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1");
    TTrain& p = s.srk.Pociagi[n];
    p.Manewr = true;
    p.TimerRozkazuS = 500;
    p.TimerZglosRadio = 9000;
    p.SygnalyDozwolone = ",S1,";
    // The order separates its signals by a blank. Merging must turn that into a comma and must not
    // double the framing commas where the two lists meet.
    p.SygnalyRozkazu = ",S2 S3,";
    s.Kroki(5, 100);
    EXPECT_EQ(p.SygnalyDozwolone, ",S1,S2,S3,");
    EXPECT_TRUE(p.SygnalyRozkazu.empty());
    EXPECT_FALSE(p.Manewr);
    EXPECT_TRUE(p.PoRozkazieS);
    // A negative start hold runs up towards 0. It is read in the sub-step that set it, so it still
    // has its full length.
    EXPECT_EQ(p.BlokadaRuszenia, -15000);
    EXPECT_EQ(p.TimerZglosRadio, 0);

    // Waiting for the hand signal it stops at -1.
    p.TimerRozkazuS = -5000;
    // 10 s, twice what the count from -5000 needs, so the timer is seen to wait at -1 and not to
    // run on to 0.
    s.Kroki(100, 100);
    EXPECT_EQ(p.TimerRozkazuS, -1);
}

TEST(DriverTimers, OrderAnnouncementWaitsForTheTrainToStand) {
    // One train on each side of the limit: the slower type must stand before the order can be
    // dictated, the faster one is ready for it while running.
    for (float vmax : {120.0f, 140.0f}) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1", 0, 300.0f, 30.0f, 30.0f);
        TTrain& p = s.srk.Pociagi[n];
        p.Vmax = vmax;
        // 40 sub-steps of 300 ms would bring it exactly to 0, so both -1 and -2 are places where
        // the count is held. -2 waits for the train to stand; the step from there to -1 makes the
        // report.
        p.TimerZapowiedzi = -12000;
        s.Kroki(40, 300);
        if (vmax > 130.0f) {
            EXPECT_EQ(p.TimerZapowiedzi, -1);
            EXPECT_EQ(s.Ile("MoznaDyktowac 0"), 1);
            continue;
        }
        EXPECT_EQ(p.TimerZapowiedzi, -2);
        EXPECT_EQ(s.Ile("MoznaDyktowac 0"), 0);
        p.Predkosc = 0.0f;
        p.PredkoscZadana = 0.0f;
        s.Kroki(3, 300);
        EXPECT_EQ(p.TimerZapowiedzi, -1);
        EXPECT_EQ(s.Ile("MoznaDyktowac 0"), 1);
    }
}

TEST(DriverTimers, SubstituteSignalTimerStopsAtOneAndNeverRunsForShunting) {
    // "man" in the train number marks a shunting movement whatever the case of its letters, and
    // its timer stays untouched.
    for (const char* numer : {"1234", "mAn 5"}) {
        Dynamika s;
        const int n = s.Gotowy("SM42,4,1");
        TTrain& p = s.srk.Pociagi[n];
        p.Numer = numer;
        p.TimerSz = 5000;
        s.Kroki(30, 300);
        // 9000 ms pass, yet the timer stops at 1: that value means ready, and the driver pass
        // itself turns it to 0 when it reports that the signal may be given.
        EXPECT_EQ(p.TimerSz, std::string(numer) == "1234" ? 1 : 5000) << numer;
    }
}

TEST(DriverTimers, StartTimerEndsInAnOrderToProceed) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1");
    TTrain& p = s.srk.Pociagi[n];
    p.TimerStartu = 1000;
    s.Kroki(9, 100);
    EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
    s.Kroki(1, 100);
    // Only the size is checked, as the sign of a speed gives the direction of running. The order
    // sets the target speed; the reaction delay still has to pass before it becomes the set speed.
    EXPECT_EQ(std::fabs(p.PredkoscDocelowa), 40.0f);
    EXPECT_GT(p.OpoznienieReakcji, 0);
    EXPECT_EQ(p.TimerPotwRadio, 0);  // no acknowledgement by radio
}

TEST(DriverTimers, CouplingDoneMakesTheDriverWait) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1,wagon,2,0");
    TTrain& p = s.srk.Pociagi[n];
    // A negative value is coupling work in progress and counts up: -250, -150, -50, then 0 without
    // overshooting. Reaching 0 is what starts the driver's wait.
    p.TimeryRozprzegu[0] = -250;
    s.Kroki(1, 100);
    EXPECT_EQ(p.TimeryRozprzegu[0], -150);
    EXPECT_EQ(p.TimerPoZmianieNumeru, 0);
    s.Kroki(2, 100);
    EXPECT_EQ(p.TimeryRozprzegu[0], 0);
    // 8000..14999 ms, already counted down in its own sub-step.
    EXPECT_GE(p.TimerPoZmianieNumeru, 7900);
    EXPECT_LT(p.TimerPoZmianieNumeru, 14900);
}

TEST(DriverTimers, UncouplingTimerSplitsBrakedAndTheNewPartWaitsForTheNextSubStep) {
    Dynamika s;
    const int n = s.Gotowy("SM42,4,1,wagon,2,0,wagon,2,0");
    // Both couplings are due in the same sub-step. The first splits off all the wagons, and the
    // second timer goes with them as the new train's only one.
    s.srk.Pociagi[n].TimeryRozprzegu = {50, 50};
    s.Kroki(1, 100);
    // Stops the test here if there was no split, since the lines below reach for train 1.
    ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
    EXPECT_EQ(s.srk.Pociagi[0].NazwyPojazdow.size(), 1u);
    // The detached wagons are braked and keep their own coupling's timer
    // untouched until the pass reaches them in the next sub-step.
    EXPECT_EQ(s.srk.Pociagi[1].Stan, StanZahamowany);
    EXPECT_EQ(s.srk.Pociagi[1].TimeryRozprzegu, std::vector<std::int16_t>{50});
    s.Kroki(1, 100);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 3);
    EXPECT_EQ(s.srk.Pociagi[2].Stan, StanZahamowany);
}
