// The driver's starts, braking and reports. Without the dynamics the train
// keeps its speed, so these tests read the driver's decisions: the set speed,
// the target speed with its reaction delay, the flags and the events.
#include <gtest/gtest.h>

#include "DriverFixture.h"
#include "engine/SpeedCodes.h"

namespace nemb::testy_maszynistow {
namespace {

using Decyzje = Maszynisci;

TEST_F(Decyzje, BrakingBeforeASignalAtStopKeepsTheMargin) {
    struct Case { float v, d; bool hamuje, dojechal; };
    // The braking point lies DH(v, 0) + M before the signal: M is 10 m above
    // 7.5 km/h, 6.5 m at it and 3 m below; "come to the place" 5 m later.
    const Case cases[] = {
        {90, 456.0f, true, false},  {90, 457.0f, false, false}, {90, 450.0f, true, true},
        {7.5f, 9.4f, true, false},  {7.5f, 9.8f, false, false}, {7.5f, 4.5f, true, true},
        {5, 4.2f, true, false},     {5, 4.6f, false, false},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        const int n = Pociag(T1, 500.0f - c.d, c.v);
        Maszynista(10);
        EXPECT_EQ(P(n).PredkoscZadana, c.hamuje ? 0.0f : c.v) << c.v << " km/h at " << c.d << " m";
        EXPECT_EQ(P(n).Dojechal, c.dojechal) << c.v << " km/h at " << c.d << " m";
        if (c.hamuje) {
            EXPECT_EQ(P(n).OpoznienieReakcji, -1);
            EXPECT_EQ(P(n).PredkoscDocelowa, 0.0f);
        }
    }
}

TEST_F(Decyzje, SpeedSignBrakesOnlyFasterTrainsAndTheStrictestEntryWins) {
    Wolna(C);
    struct Case { float v, d, zadana; };
    // Sign 80 at x 600: DH(100, 80) + 5 = 203.4 m.
    const Case cases[] = {{100, 203.0f, 80}, {100, 204.0f, 100}, {80, 10.0f, 80}, {60, 10.0f, 60}};
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        const int n = Pociag(T0, 600.0f - c.d, c.v);
        Maszynista(10);
        EXPECT_EQ(P(n).PredkoscZadana, c.zadana) << c.v << " km/h at " << c.d << " m";
    }

    // With signal C at stop 150 m beyond the sign both call for braking:
    // the stop has the last word.
    Stoj(C);
    srk.Pociagi.clear();
    const int n = Pociag(T0, 450.0f, 100);
    Maszynista(10);
    EXPECT_EQ(P(n).PredkoscZadana, 0.0f);
}

TEST_F(Decyzje, StandingTrainStartsOnAProceedAspectAfterItsReactionDelay) {
    const int n = Pociag(T1, 400.0f);
    for (int i = 0; i < 2000; ++i) srk.PodKrok(10);
    EXPECT_EQ(P(n).PredkoscZadana, 0.0f);
    EXPECT_EQ(P(n).PredkoscDocelowa, 0.0f);

    Wolna(A);
    int czas = 0;
    while (P(n).PredkoscZadana == 0.0f && czas < 20000) {
        srk.PodKrok(10);
        czas += 10;
    }
    EXPECT_GE(czas, 8000);
    EXPECT_LE(czas, 10000);
    EXPECT_EQ(P(n).PredkoscZadana, 100.0f);
    EXPECT_TRUE(P(n).NakazRd1);

    // Past A, with switch Z1 between the train and signal B: at 40 at most.
    const int m = Pociag(T1, 900.0f);
    Wolna(B);
    Maszynista(10);
    EXPECT_EQ(P(m).PredkoscDocelowa, 40.0f);
    EXPECT_GE(P(m).OpoznienieReakcji, 8000 - 10);
    EXPECT_LT(P(m).OpoznienieReakcji, 10000);
}

TEST_F(Decyzje, TrainClosingUpBehindTheSignalHoldsTheStart) {
    Wolna(A);
    // A locomotive stands 60 m past A: the aspect is not for this driver.
    Pociag(T1, 580.0f);
    const int n = Pociag(T1, 400.0f);
    Maszynista(10);
    EXPECT_EQ(P(n).TimerOgrSygnalu2, 30000);
    EXPECT_EQ(P(n).PredkoscDocelowa, 0.0f);
    EXPECT_EQ(Linia(n, "A"), "[o=1] A s=0 d=100 p1=0 p2=100");
}

TEST_F(Decyzje, DarkSignalIsReportedOnceWhileMoving) {
    // The red lamp of A burns out: the signal goes dark.
    srk.UszkodzZarowke(A, 2);
    const int stoi = Pociag(T1, 480.0f);
    Maszynista(100);
    EXPECT_TRUE(Zdarzenia().empty()) << "a standing train reports nothing";

    const int n = Pociag(T1, 480.0f, 20);
    Maszynista(100);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Ciemny " + std::to_string(n) + " A"});
    EXPECT_EQ(P(n).SygnalCiemny, "A");
    EXPECT_EQ(P(stoi).SygnalCiemny, "");

    // A signal simply dark, without a lamp defect, is nothing to report.
    srk.NaprawSygnal(A);
    srk.UstawSygnal(A, false, false, false, false, false, false, false, false, false, false,
                    false);
    P(n).SygnalCiemny.clear();
    Maszynista(100);
    EXPECT_TRUE(Zdarzenia().empty());
}

TEST_F(Decyzje, SubstituteSignalReadinessThenStartAt40) {
    const int n = Pociag(T1, 400.0f);
    P(n).TimerSz = 1;  // told 'Jazda na Sz' and ready
    Maszynista(10);
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"MoznaPodawacSz " + std::to_string(n)});
    EXPECT_EQ(P(n).TimerSz, 0);
    Maszynista(100);
    EXPECT_TRUE(Zdarzenia().empty());

    srk.UstawSz(A, true, false, -1);
    srk.KrokSygnalySwietlne(10);
    ASSERT_EQ(srk.SygnalyL[A].Wskazanie, 40);
    Maszynista(10);
    EXPECT_EQ(P(n).PredkoscDocelowa, 40.0f);
    Maszynista(10000);
    EXPECT_EQ(P(n).PredkoscZadana, 40.0f);

    // Waiting for its departure time at A, the driver is not ready yet.
    const int m = Pociag(T1, 300.0f);
    P(m).TimerSz = 1;
    P(m).CzekajNa = "A";
    P(m).Odjazd = 0.5f;
    srk.UstawCzas(0.25);
    srk.UstawSz(A, false, false, -1);
    srk.KrokSygnalySwietlne(10);
    Maszynista(10);
    EXPECT_TRUE(Zdarzenia().empty());
    EXPECT_EQ(P(m).TimerSz, 1);
}

TEST_F(Decyzje, DepartureReportBeforeTheStartButNeverForShunting) {
    // Standing 370 m before a W4 of stop 1 placed 250 m ahead of it: the
    // train of 20 m stops 220 m before the sign, 150 m from here.
    const int n = Pociag(T2, 30.0f, 0.0f, "SM42,4,1", false, "1");
    Maszynista(10);
    EXPECT_EQ(Linia(n, "wW4"), "[o=1] wW4 s=400 d=150 p1=1 p2=0");
    EXPECT_TRUE(P(n).Odjechal);
    EXPECT_TRUE(Zdarzenia().empty());

    Wolna(B);
    Maszynista(10);
    ASSERT_NE(P(n).PredkoscDocelowa, 0.0f);
    const int doStartu = P(n).OpoznienieReakcji;
    int czas = 0;
    while (zdarzenia.empty() && czas < 20000) {
        Maszynista(10);
        czas += 10;
    }
    EXPECT_EQ(Zdarzenia(), std::vector<std::string>{"Gotow " + std::to_string(n)});
    // Reported once the delay has less than 2 s to run.
    EXPECT_LT(doStartu - czas, 2000);
    EXPECT_GE(doStartu - czas, 1990);
    EXPECT_EQ(P(n).PredkoscZadana, 0.0f);

    // A shunting movement starting on a shunting signal does not report.
    srk.Pociagi.clear();
    srk.UstawSygnal(Tm1, true, false, false, false, false, false, false, false, true, false,
                    false);
    ASSERT_EQ(srk.SygnalyL[Tm1].Wskazanie, KodManewrDozwolony);
    const int m = srk.DodajPociag("M", "SM42,4,1", "1", "", T2, 600.0f, false, false, true, 0,
                                  0, -1.0f);
    P(m).Odjechal = true;
    Maszynista(10);
    EXPECT_EQ(P(m).PredkoscDocelowa, 20.0f);
    EXPECT_GE(P(m).OpoznienieReakcji, 3000 - 10);
    EXPECT_LT(P(m).OpoznienieReakcji, 5000);
    Maszynista(5000);
    EXPECT_EQ(P(m).PredkoscZadana, 20.0f);
    EXPECT_FALSE(P(m).Odjechal);
    EXPECT_TRUE(Zdarzenia().empty());
}

TEST_F(Decyzje, StandingBeforeABlockSignalAtStopThePermissionToPassIt) {
    // On the diverging track, 100 m before block signal S10, dark (stop).
    srk.Zwrotnice[0].Polozenie = 1.0f;
    const int n = Pociag(T3, 400.0f);
    P(n).Kierunek = 1;  // it came running east
    Maszynista(10);
    EXPECT_TRUE(P(n).ZgodaSBL);
    int czas = 0;
    while (P(n).PredkoscZadana == 0.0f && czas < 20000) {
        Maszynista(10);
        czas += 10;
    }
    EXPECT_GE(czas, 10000);
    EXPECT_LE(czas, 12000);
    EXPECT_EQ(P(n).PredkoscZadana, 20.0f);
    EXPECT_EQ(P(n).OgraniczenieManewru, 20.0f);

    // Not with a train seen beyond it.
    srk.Pociagi.clear();
    Pociag(T3, 900.0f);
    const int m = Pociag(T3, 400.0f);
    P(m).Kierunek = 1;
    Maszynista(15000);
    EXPECT_TRUE(P(m).ZgodaSBL);
    EXPECT_EQ(P(m).PredkoscZadana, 0.0f);
    EXPECT_EQ(P(m).PredkoscDocelowa, 0.0f);
}

TEST_F(Decyzje, CrossingSignSlowsOnlyForAnAnnouncedCrossing) {
    struct Case { float pozycja; std::uint32_t znaczniki; float zadana; };
    // Crossing sign 3 at x 500 and crossing sign 0 at x 800 of track 4; at
    // 50 km/h the driver slows 20 m plus DH(50, 20) = 115.7 m before them.
    const Case cases[] = {
        {450, 0, 50},
        {450, 1u << 2, 20},
        {450, 1u << 3, 50},
        {750, 0, 20},  // crossing 0 counts as announced always
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        const int n = Pociag(T4, c.pozycja, 50);
        P(n).ZnacznikiTrasy = c.znaczniki;
        Maszynista(10);
        EXPECT_EQ(P(n).PredkoscZadana, c.zadana) << c.pozycja << " " << c.znaczniki;
    }

    // Passing its warning disc, which shows the crossing unprotected, marks it.
    srk.Pociagi.clear();
    const int n = Pociag(T4, 190.0f, 50);
    Maszynista(10);
    EXPECT_EQ(P(n).ZnacznikiTrasy, 1u << 2);
    // A crossing number no mark stands for marks nothing.
    for (float numer : {0.0f, 33.0f, 40.0f, -3.0f, 1000.0f}) {
        srk.SygnalyL[ToP3].UkladKomor = numer;
        P(n).ZnacznikiTrasy = 0;
        Maszynista(10);
        EXPECT_EQ(P(n).ZnacznikiTrasy, 0u) << numer;
    }
}


TEST_F(Decyzje, SignalDroppingToStopAheadIsWatchedUntilItClearsAgain) {
    // The first proceed signal ahead of a running train is the one watched.
    Wolna(A);
    const int n = Pociag(T1, 400.0f, 30);
    Maszynista(10);
    EXPECT_EQ(P(n).SygnalWygasly, "A");
    EXPECT_EQ(P(n).TimerWygasl, 0);

    // It drops to stop 100 m ahead: the report is armed for 5000 to 7999 ms (the
    // trains' second pass counts it down) and is not armed again.
    Stoj(A);
    Maszynista(10);
    const int uzbrojony = P(n).TimerWygasl;
    EXPECT_GE(uzbrojony, 5000);
    EXPECT_LT(uzbrojony, 8000);
    Maszynista(100);
    EXPECT_EQ(P(n).TimerWygasl, uzbrojony);
    EXPECT_EQ(P(n).SygnalWygasly, "A");

    // It clears again in time: nothing to report.
    Wolna(A);
    Maszynista(10);
    EXPECT_EQ(P(n).TimerWygasl, 0);
    EXPECT_EQ(P(n).SygnalWygasly, "A");

    // A signal that a written order covers is not watched.
    srk.Pociagi.clear();
    const int m = Pociag(T1, 400.0f, 30);
    P(m).SygnalyRozkazu = ",A,";
    Maszynista(10);
    EXPECT_EQ(P(m).SygnalWygasly, "");
}

TEST_F(Decyzje, StartHoldRunsDownOnlyWhileNothingElseHoldsTheTrain) {
    struct Case {
        const char* opis;
        int blokada;
        float v, zadana;
        std::uint16_t postoj;
        bool aWolny;
        int potem;
    };
    // 100 ms of driver passes; signal A ahead at stop unless said.
    const Case cases[] = {
        {"standing, nothing else", 5000, 0, 0, 0, false, 4900},
        {"standing, held by the standing timer", 5000, 0, 0, 1000, false, 5000},
        {"moving", 5000, 10, 10, 0, false, 5000},
        {"a proceed aspect refused", 5000, 0, 0, 0, true, 5000},
        {"negative, standing", -5000, 0, 0, 0, false, -4900},
        {"negative, told to go, over a second left", -5000, 0, 10, 0, false, -4900},
        {"negative, told to go, waits for the train to move", -800, 0, 10, 0, false, -800},
        {"negative, moving", -800, 10, 10, 0, false, -700},
        {"negative, ends at 0", -50, 10, 10, 0, false, 0},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        if (c.aWolny) Wolna(A);
        else Stoj(A);
        const int n = Pociag(T1, 100.0f, c.v);
        P(n).PredkoscZadana = c.zadana;
        P(n).BlokadaRuszenia = c.blokada;
        P(n).TimerPostoju = c.postoj;
        Maszynista(100);
        EXPECT_EQ(P(n).BlokadaRuszenia, c.potem) << c.opis;
    }
}

TEST_F(Decyzje, RunningTrainSlowsForTheSignStopsBeforeTheRedSignalAndGoesWhenItClears) {
    // Whole sub-steps, the dynamics included. An electric train runs east
    // at 100 km/h past speed sign 80 (x 600) and signal C (x 750), clear,
    // towards signal A (x 1500) at stop.
    Wolna(C);
    Stoj(A);
    const int n = Pociag(T0, 150.0f, 100, "ET22,4,2");
    auto czolo = [&] { return P(n).Osie.front().X; };
    float vNaZnaku = -1.0f, zadanaNaZnaku = -1.0f;
    int czas = 0;
    while (P(n).Predkosc != 0.0f && czas < 120000) {
        const float przed = czolo();
        srk.PodKrok(10);
        czas += 10;
        if (przed < 600.0f && czolo() >= 600.0f) {
            vNaZnaku = P(n).Predkosc;
            zadanaNaZnaku = P(n).PredkoscZadana;
        }
    }
    ASSERT_EQ(P(n).Predkosc, 0.0f) << "still running after " << czas << " ms";
    EXPECT_EQ(zadanaNaZnaku, 80.0f);
    EXPECT_GT(vNaZnaku, 70.0f);
    EXPECT_LE(vNaZnaku, 80.0f);
    // Stopped short of A, and not far short.
    EXPECT_LT(czolo(), 1500.0f);
    EXPECT_GT(czolo(), 1480.0f);

    // It keeps standing while A shows stop.
    const float postoj = czolo();
    for (int i = 0; i < 3000; ++i) srk.PodKrok(10);
    EXPECT_EQ(P(n).Predkosc, 0.0f);
    EXPECT_EQ(czolo(), postoj);

    // A clears: the driver takes it after 8000 to 9999 ms and sets off.
    Wolna(A);
    czas = 0;
    while (P(n).PredkoscZadana == 0.0f && czas < 20000) {
        srk.PodKrok(10);
        czas += 10;
    }
    EXPECT_GE(czas, 8000);
    EXPECT_LE(czas, 10000);
    for (int i = 0; i < 3000 && czolo() < 1510.0f; ++i) srk.PodKrok(10);
    EXPECT_GT(czolo(), 1510.0f) << "the train passes A";
}

}  // namespace
}  // namespace nemb::testy_maszynistow

namespace nemb::testy_maszynistow {
namespace {

// A handler called by one driver may change the train table; the drivers
// after him look at the table as the handler left it.
TEST_F(Maszynisci, DriversAfterAHandlerSeeTheTrainsItLeft) {
    const int a = Pociag(T1, 200.0f);
    const int b = Pociag(T0, 300.0f);
    Pociag(T0, 500.0f, 0.0f, "wagony,4,0");
    auto widziWagony = [&] {
        for (const std::string& l : P(b).DebugLinie)
            if (l.find("] TRN ") != std::string::npos) return true;
        return false;
    };
    Maszynista(10);
    ASSERT_TRUE(widziWagony());

    // Driver a reports his departure; the handler takes the wagons away.
    P(a).PredkoscDocelowa = 20.0f;
    P(a).OpoznienieReakcji = 1500;
    P(a).Odjechal = true;
    srk.OnGotow = [&](int n) {
        zdarzenia.push_back("Gotow " + std::to_string(n));
        srk.UsunPociag(2);
    };
    Maszynista(10);
    ASSERT_EQ(Zdarzenia(), std::vector<std::string>{"Gotow 0"});
    EXPECT_FALSE(widziWagony());
}

}  // namespace
}  // namespace nemb::testy_maszynistow
