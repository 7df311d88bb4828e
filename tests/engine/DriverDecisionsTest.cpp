// The driver's reading of the line: delays, line stops, kilometres and the
// rules that turn the look-ahead into the entries he obeys, read through
// his debug lines ("[o=k] name s=code d=metres p1=w1 p2=w2").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "DriverFixture.h"

namespace nemb::testy_maszynistow {
namespace {

using Odczyt = Maszynisci;

TEST_F(Odczyt, StandingTrainLooksBothWaysAMovingOneOnlyAhead) {
    auto patrzy = [this](int n, int k) {
        const std::string o = "[o=" + std::to_string(k) + "]";
        for (const std::string& l : P(n).DebugLinie)
            if (l.rfind(o, 0) == 0) return true;
        return false;
    };
    const int stoi = Pociag(T1, 400.0f);
    Maszynista(10);
    EXPECT_EQ(Linia(stoi, "A", 1), "[o=1] A s=0 d=100 p1=0 p2=100");
    // Looking back from the rear end only the kilometre sign faces his way;
    // distances behind carry the minus sign.
    const auto& linie = P(stoi).DebugLinie;
    EXPECT_NE(std::find(linie.begin(), linie.end(), "[o=-1]  s=770 d=-1285 p1=12 p2=-1"),
              linie.end());

    srk.Pociagi.clear();
    const int jedzie = Pociag(T1, 200.0f, 30);
    const int cofa = Pociag(T0, 700.0f, -30);
    Maszynista(10);
    EXPECT_TRUE(patrzy(jedzie, 1));
    EXPECT_FALSE(patrzy(jedzie, -1));
    EXPECT_FALSE(patrzy(cofa, 1));
    EXPECT_TRUE(patrzy(cofa, -1));
}

// The drivers of one pass share the storage of their look-ahead and hand
// it to their trains' debug lines: each train's lines stay its own, read
// between passes or not, and go with a copy of the train.
TEST_F(Odczyt, EachTrainKeepsItsOwnLinesOverPasses) {
    const int a = Pociag(T1, 400.0f);
    const int b = Pociag(T0, 700.0f, 0.0f, "SM42,4,1", true);
    Maszynista(10);
    const std::vector<std::string> linieA(P(a).DebugLinie.begin(), P(a).DebugLinie.end());
    const std::vector<std::string> linieB(P(b).DebugLinie.begin(), P(b).DebugLinie.end());
    ASSERT_FALSE(linieA.empty());
    ASSERT_FALSE(linieB.empty());
    EXPECT_NE(linieA, linieB);
    EXPECT_EQ(Linia(a, "A"), "[o=1] A s=0 d=100 p1=0 p2=100");

    const TTrain kopia = P(a);
    for (int przebieg = 0; przebieg < 3; ++przebieg) {
        Maszynista(10);
        if (przebieg == 1) continue;  // one pass not read in between
        EXPECT_EQ(std::vector<std::string>(P(a).DebugLinie.begin(), P(a).DebugLinie.end()), linieA);
        EXPECT_EQ(std::vector<std::string>(P(b).DebugLinie.begin(), P(b).DebugLinie.end()), linieB);
    }
    EXPECT_EQ(std::vector<std::string>(kopia.DebugLinie.begin(), kopia.DebugLinie.end()), linieA);
    EXPECT_EQ(P(a).DebugLinie.size(), linieA.size());
}

TEST_F(Odczyt, ReactionDelaysHandTheTargetOver) {
    const int n = Pociag(T4, 100.0f);
    TTrain& p = P(n);
    p.PredkoscDocelowa = 15;
    p.OpoznienieReakcji = 25;
    Maszynista(20);
    EXPECT_EQ(p.PredkoscZadana, 0.0f);
    Maszynista(10);
    EXPECT_EQ(p.PredkoscZadana, 15.0f);
    EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
    EXPECT_EQ(p.OpoznienieReakcji, -1);

    // The second delay changes the set speed only if it still is the
    // condition speed.
    p.PredkoscWarunek = 15;
    p.PredkoscPo2 = 5;
    p.OpoznienieReakcji2 = 10;
    Maszynista(10);
    EXPECT_EQ(p.PredkoscZadana, 5.0f);
    EXPECT_EQ(p.OpoznienieReakcji2, -1);
    p.OpoznienieReakcji2 = 10;
    Maszynista(10);
    EXPECT_EQ(p.PredkoscZadana, 5.0f);
}

TEST_F(Odczyt, LineStopIsServedAfterItsWait) {
    // Stopped at a line stop running east at 40 km/h, for 0.01 min; signal A
    // ahead is clear but not for a train held at a stop.
    Wolna(A);
    const int n = Pociag(T1, 400.0f);
    P(n).PunktyZatrzymania = {{1.5f, 0.01f, 40.0f}, {2.5f, 1.0f, 0.0f}};
    Maszynista(590);
    EXPECT_EQ(P(n).PunktyZatrzymania.size(), 2u);
    EXPECT_EQ(Linia(n, "A"), "[o=1] A s=0 d=100 p1=0 p2=100");
    EXPECT_EQ(P(n).PredkoscDocelowa, 0.0f);
    Maszynista(10);
    EXPECT_EQ(P(n).PredkoscZadana, 40.0f);
    EXPECT_EQ(P(n).Kierunek, 1);
    ASSERT_EQ(P(n).PunktyZatrzymania.size(), 1u);
    EXPECT_EQ(P(n).PunktyZatrzymania[0].Km, 2.5f);
    EXPECT_EQ(Linia(n, "A"), "[o=1] A s=100 d=100 p1=0 p2=100");
}

TEST_F(Odczyt, W4CountsOnlyForTheTrainsStoppingThere) {
    // The W4 at x 2430 carries stop 1 and a placing of 250 m.
    struct Case { const char* postoje; float wartosc; const char* linia; };
    const Case cases[] = {
        {"1", 25001, "[o=1] wW4 s=400 d=150 p1=1 p2=0"},
        {"3,1", 25001, "[o=1] wW4 s=400 d=150 p1=1 p2=0"},
        {"", 25001, "[o=1] wW4 s=-1 d=150 p1=1 p2=0"},
        {"11", 25001, "[o=1] wW4 s=-1 d=150 p1=1 p2=0"},
        {"", 0, "[o=1] wW4 s=400 d=370 p1=0 p2=0"},  // stop 0: every train
        {"", 25000, "[o=1] wW4 s=400 d=150 p1=0 p2=0"},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        srk.Wskazniki[2].Wartosc1 = c.wartosc;
        const int n = Pociag(T2, 30.0f, 0.0f, "SM42,4,1", false, c.postoje);
        Maszynista(10);
        EXPECT_EQ(Linia(n, "wW4"), c.linia) << c.postoje << " " << c.wartosc;
    }
}

TEST_F(Odczyt, KilometreFromTheSignAhead) {
    // Kilometre 12.0 at x 100 of track 0, its flag towards the east.
    const int naWschod = Pociag(T0, 50.0f, 10);
    Maszynista(10);
    EXPECT_NEAR(P(naWschod).Kilometr, 11.95f, 1e-4);
    EXPECT_FALSE(P(naWschod).KilometrMalejaco);

    const int naZachod = Pociag(T0, 150.0f, 10, "SM42,4,1", true);
    Maszynista(10);
    EXPECT_NEAR(P(naZachod).Kilometr, 12.05f, 1e-4);
    EXPECT_TRUE(P(naZachod).KilometrMalejaco);

    // Running backwards the sign is seen from the rear end (x 150), and the
    // kilometre is given for a train of 5 m per point; it falls against the
    // order of the points, so it does not count as falling.
    const int tylem = Pociag(T0, 165.0f, -10);
    Maszynista(10);
    EXPECT_NEAR(P(tylem).Kilometr, 12.07f, 1e-4);
    EXPECT_FALSE(P(tylem).KilometrMalejaco);
}

TEST_F(Odczyt, KilometreReadingForgetsRestrictionsLeftBehind) {
    // The train reads kilometre 11.95 from the sign 50 m ahead.
    struct Case {
        const char* opis;
        TRestriction r;
        float zadana;
        bool manewr, zostaje;
    };
    const Case cases[] = {
        {"applied, both ends over 1 km away", {10.5f, 10.8f, 60, false, 1, 0}, 10, false, false},
        {"ahead, both ends over 1 km away", {13.0f, 13.5f, 60, false, 1, 0}, 10, false, false},
        {"one end within 1 km", {10.9f, 11.5f, 60, false, 1, 0}, 10, false, true},
        {"still applying", {10.5f, 10.8f, 60, false, 1, 1}, 10, false, true},
        {"never applied", {10.5f, 10.8f, 60, false, 0, 0}, 10, false, true},
        {"a stop, once the train is told to run", {12.5f, 12.5f, 0, true, 0, 0}, 10, false, false},
        {"a stop, while the set speed is 0", {12.5f, 12.5f, 0, true, 0, 0}, 0, false, true},
        {"a stop, while shunting", {12.5f, 12.5f, 0, true, 0, 0}, 10, true, true},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        const int n = srk.DodajPociag("1", "SM42,4,1", "", "", T0, 50.0f, false, false, c.manewr,
                                      10, c.zadana, -1.0f);
        P(n).Ograniczenia = {c.r};
        Maszynista(10);
        ASSERT_NEAR(P(n).Kilometr, 11.95f, 1e-4) << c.opis;
        EXPECT_EQ(P(n).Ograniczenia.size(), c.zostaje ? 1u : 0u) << c.opis;
    }
}

TEST_F(Odczyt, ReadingRules) {
    struct Case {
        const char* opis;
        std::function<void(Odczyt&, int)> przygotuj;
        const char* nazwa;
        const char* linia;
    };
    const Case cases[] = {
        {"a signal at stop", [](Odczyt&, int) {}, "A", "[o=1] A s=0 d=100 p1=0 p2=100"},
        {"permitted: passed at stop", [](Odczyt& t, int n) { t.P(n).SygnalyDozwolone = ",A,"; },
         "A", "[o=1] A s=-1 d=100 p1=0 p2=100"},
        {"permitted after an order S: 40 on Sz terms",
         [](Odczyt& t, int n) {
             t.P(n).SygnalyDozwolone = ",A,";
             t.P(n).PoRozkazieS = true;
         },
         "A", "[o=1] A s=40 d=100 p1=1 p2=100"},
        {"an announced order holds every proceed aspect",
         [](Odczyt& t, int n) {
             t.Wolna(A);
             t.P(n).TimerZapowiedzi = -1;
         },
         "A", "[o=1] A s=0 d=100 p1=0 p2=100"},
        {"departure wait at A",
         [](Odczyt& t, int n) {
             t.Wolna(A);
             t.P(n).CzekajNa = "B,A";
             t.P(n).Odjazd = 0.3f;
             t.srk.UstawCzas(7.25);
         },
         "A", "[o=1] A s=0 d=100 p1=0 p2=100"},
        {"departure time past",
         [](Odczyt& t, int n) {
             t.Wolna(A);
             t.P(n).CzekajNa = "A";
             t.P(n).Odjazd = 0.2f;
             t.srk.UstawCzas(7.25);
         },
         "A", "[o=1] A s=100 d=100 p1=0 p2=100"},
        {"proceed speeds never rise along the line",
         [](Odczyt& t, int) {
             t.Wolna(A, true);
             t.Wolna(B);
         },
         "B", "[o=1] B s=60 d=1130 p1=0 p2=100"},
        {"nothing beyond a stop",
         [](Odczyt& t, int) { t.Wolna(B); }, "B", "[o=1]  s=-1 d=0 p1=0 p2=100"},
        {"the signal named in 'Manewr za' reads as shunting allowed",
         [](Odczyt& t, int n) { t.P(n).ManewrZa = "a"; },
         "A", "[o=1] A s=820 d=100 p1=0 p2=100"},
        {"... but as a shunting limit while a train stands close behind it",
         [](Odczyt& t, int n) {
             t.P(n).ManewrZa = "A";
             t.P(n).TimerOgrSygnalu1 = 1000;
         },
         "A", "[o=1] A s=800 d=100 p1=0 p2=100"},
        {"a start hold reads a proceed aspect as stop",
         [](Odczyt& t, int n) {
             t.Wolna(A);
             t.P(n).BlokadaRuszenia = -15000;
         },
         "A", "[o=1] A s=0 d=100 p1=0 p2=100"},
        {"a start hold lets a permitted one through",
         [](Odczyt& t, int n) {
             t.Wolna(A);
             t.P(n).BlokadaRuszenia = -15000;
             t.P(n).SygnalyDozwolone = ",A,";
         },
         "A", "[o=1] A s=100 d=100 p1=0 p2=100"},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        Stoj(A);
        Stoj(B);
        const int n = Pociag(T1, 400.0f);
        c.przygotuj(*this, n);
        Maszynista(10);
        std::string linia = Linia(n, c.nazwa);
        if (linia.empty() && std::string(c.linia).find("]  s=") != std::string::npos) {
            // A struck-out entry has lost its name; find it by what is left.
            for (const std::string& l : P(n).DebugLinie)
                if (l.rfind(c.linia, 0) == 0) linia = l;
        }
        EXPECT_EQ(linia, c.linia) << c.opis;
    }
}

TEST_F(Odczyt, WhatCountsOnlyNear) {
    struct Case { const char* sklad; float pozycja, oddala; const char* linia; };
    // Rolling stock ahead of a locomotive running at 30 km/h on track 4.
    const Case cases[] = {
        {"wagony,4,0", 180, 0, "[o=1] TRN s=0 d=80 p1=0 p2=0"},
        {"wagony,4,0", 240, 0, "[o=1] TRN s=-1 d=140 p1=0 p2=0"},   // beyond 100 + |v| m
        {"wagony,4,0", 180, 30, "[o=1] TRN s=-1 d=80 p1=30 p2=0"},  // rolling away as fast
        {"wagony,4,0", 180, 28, "[o=1] TRN s=0 d=80 p1=28 p2=0"},
        {"wagony,4,0", 180, -5, "[o=1] TRN s=0 d=70 p1=-5 p2=0"},   // coming closer: 10 m nearer
        {"ET22,4,2", 240, 0, "[o=1] TRNA s=-1 d=140 p1=0 p2=0"},
    };
    for (const Case& c : cases) {
        srk.Pociagi.clear();
        const int n = Pociag(T4, 100.0f, 30);
        srk.DodajPociag("W", c.sklad, "", "", T4, c.pozycja, true, false, false, -c.oddala,
                        -c.oddala, -1.0f);
        Maszynista(10);
        std::string linia;
        for (const std::string& l : P(n).DebugLinie)
            if (l.rfind("[o=1] TRN", 0) == 0 && linia.empty()) linia = l;
        EXPECT_EQ(linia, c.linia) << c.sklad << " at " << c.pozycja;
    }

    // The catenary ends 40 m ahead, past the switch: only an electric train
    // minds it, and only within 50 m.
    srk.Pociagi.clear();
    const int spalinowy = Pociag(T1, 990.0f);
    const int elektryczny = Pociag(T1, 990.0f, 0.0f, "ET22,4,2");
    const int daleko = Pociag(T1, 970.0f, 0.0f, "ET22,4,2");
    Maszynista(10);
    EXPECT_EQ(Linia(spalinowy, "WE4"), "[o=1] WE4 s=-1 d=40 p1=0 p2=0");
    EXPECT_EQ(Linia(elektryczny, "WE4"), "[o=1] WE4 s=0 d=40 p1=0 p2=0");
    EXPECT_EQ(Linia(daleko, "WE4"), "[o=1] WE4 s=-1 d=60 p1=0 p2=0");
}

TEST_F(Odczyt, PassedSignalAtStopHoldsTheStandingTrain) {
    // The head stands 10 m past A, at stop; B ahead clears.
    const int n = Pociag(T1, 510.0f);
    Wolna(B);
    Maszynista(12000);
    EXPECT_EQ(Linia(n, "A"), "[o=1] A s=0 d=1 p1=0 p2=100");
    EXPECT_EQ(P(n).PredkoscZadana, 0.0f);

    // Permitted to pass it, the driver starts for B, over the switch at 40.
    P(n).SygnalyDozwolone = ",A,";
    Maszynista(12000);
    EXPECT_EQ(P(n).PredkoscZadana, 40.0f);
}

TEST_F(Odczyt, ShuntingMovementStopsAtItsFirstLimitAndTurnsIntoATrainOnAProceedAspect) {
    const int n = srk.DodajPociag("M", "SM42,4,1", "", "", T2, 700.0f, false, false, true, 0, 0,
                                  -1.0f);
    Maszynista(10);
    // Shunting signal Tm1 at stop (blue) is the horizon: the track's end
    // beyond it is not even listed.
    EXPECT_EQ(Linia(n, "Tm1"), "[o=1] Tm1 s=800 d=170 p1=0 p2=0");
    EXPECT_EQ(Linia(n, "ENDTR"), "");
    EXPECT_TRUE(P(n).Manewr);

    srk.Pociagi.clear();
    const int m = srk.DodajPociag("M", "SM42,4,1", "", "", T1, 400.0f, false, false, true, 0, 0,
                                  -1.0f);
    Wolna(A);
    Maszynista(10);
    EXPECT_FALSE(P(m).Manewr);
}

}  // namespace
}  // namespace nemb::testy_maszynistow
