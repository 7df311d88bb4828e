// Motion over the track graph: switches in plus and minus, trailing through,
// blades between their ends, circuits in order, sensors, boundary tracks,
// curves, derailers, and the same events at any simulation speed.
#include <gtest/gtest.h>

#include "TrainFixture.h"
#include "engine/Drives.h"

using namespace nemb;
using testy::Pociagi;

namespace {

using Zdarzenia = std::vector<std::string>;

std::vector<std::string> Uklad() { return testy::LinieFixtury("trains.txt"); }

// Two wagons (4 points, 15 m) on track 1, heading east at 40 km/h.
int Wagony(Pociagi& s, float pozycja = 60.0f, float v = 40.0f) {
    return s.Dodaj("W1", "wagon,2,0,wagon,2,0", 1, pozycja, false, v);
}

}  // namespace

TEST(Motion, OverTheSwitchInPlusAndInMinus) {
    struct Przypadek {
        float polozenie;
        std::uint8_t galaz;
        int tor;
        Zdarzenia obwody;
    };
    const Przypadek przypadki[] = {
        {0.0f, 2, 2, {"ZmianaIt 1 0", "ZmianaIt 0 1", "ZmianaIt 2 0", "ZmianaIt 1 1"}},
        {1.0f, 3, 3, {"ZmianaIt 1 0", "ZmianaIt 0 1", "ZmianaIt 3 0", "ZmianaIt 1 1"}},
    };
    for (const Przypadek& p : przypadki) {
        Pociagi s(Uklad());
        s.srk.Zwrotnice[0].Polozenie = p.polozenie;
        Wagony(s);
        s.zdarzenia.clear();
        // 40 km/h is 0.111 m per 10 ms: the head reaches the switch after 37 m.
        s.Jedz(0, 400);
        const TTrain& t = s.srk.Pociagi[0];
        EXPECT_EQ(t.Osie[0].Rodzaj, p.galaz);
        EXPECT_EQ(t.Osie[3].Rodzaj, OsNaTorze);
        s.Jedz(0, 1000);
        EXPECT_EQ(s.Tylko("ZmianaIt"), p.obwody);
        EXPECT_EQ(s.Ile("PrzejZw 0 +"), 4);
        for (const TAxle& os : t.Osie) {
            EXPECT_EQ(os.Rodzaj, OsNaTorze);
            EXPECT_EQ(os.Element, p.tor);
        }
        EXPECT_NEAR(t.Osie[0].Y, p.galaz == 3 ? 4.0f : 0.0f, 0.01f);
        EXPECT_EQ(t.Kierunek, 1);
    }
}

TEST(Motion, BladesBetweenTheirEndsDerailInMotionOnly) {
    Pociagi s(Uklad());
    s.srk.Zwrotnice[0].Polozenie = 0.4f;
    // Placing takes the straight branch whatever the blades.
    s.Dodaj("P", "wagon,2,0", 1, 99.0f, false);
    EXPECT_EQ(s.srk.Pociagi[0].Osie[0].Rodzaj, OsNaZwrotnicyProsto);
    Wagony(s, 20.0f);
    s.Jedz(1, 1000);
    const TTrain& t = s.srk.Pociagi[1];
    EXPECT_EQ(t.Osie[0].Rodzaj, OsPozaTorem);
    EXPECT_EQ(t.Osie[0].T, -1.0f);
    EXPECT_GT(t.Osie[0].X, 297.0f);  // ran on from the tip
    EXPECT_FALSE(s.Bylo("PrzejZw 0 +"));
}

TEST(Motion, TrailingThroughMovesTheBlades) {
    struct Przypadek {
        float polozenie;  // set against the train
        int tor;          // where the train starts, running west
        float koniec;     // where the blades end
        std::uint8_t kierunek;  // 255: the drive stands
        std::uint8_t sterowana;  // 0: worked by the crank
        bool nierozpruwalna;
        int stop, blok, uszkodzenie;
    };
    const Przypadek przypadki[] = {
        {1.0f, 2, 0.0f, 1, 1, true, 1, 1, 1},
        {0.0f, 3, 1.0f, 1, 1, true, 1, 1, 1},
        {0.0f, 3, 1.0f, 1, 0, true, 0, 1, 1},
        {1.0f, 2, 0.0f, 255, 1, false, 0, 0, 0},
    };
    for (const Przypadek& p : przypadki) {
        Pociagi s(Uklad());
        TSwitch& z = s.srk.Zwrotnice[0];
        z.Polozenie = p.polozenie;
        z.Kierunek = p.kierunek;
        z.Sterowana = p.sterowana;
        z.Spona = 1;
        z.Nierozpruwalna = p.nierozpruwalna;
        s.Dodaj("W", "wagon,2,0,wagon,2,0", p.tor, 30.0f, true, 30.0f);
        s.zdarzenia.clear();
        s.Jedz(0, 2000);
        const std::string przypadek = std::to_string(p.polozenie) + "/" + std::to_string(p.kierunek) +
                                      "/" + std::to_string(p.sterowana);
        EXPECT_EQ(s.Ile("StopZw 0"), p.stop) << przypadek;
        EXPECT_EQ(s.Ile("BlokZw 0"), p.blok) << przypadek;
        EXPECT_EQ(s.Ile("UszkodzenieZw 0"), p.uszkodzenie) << przypadek;
        EXPECT_EQ(z.Kierunek, napedy::Bezczynny) << przypadek;
        EXPECT_EQ(z.Spona, 0) << przypadek;
        EXPECT_EQ(z.Usterka3 != 0, p.nierozpruwalna) << przypadek;
        EXPECT_EQ(z.Polozenie, p.koniec) << przypadek;
        EXPECT_GT(s.Ile("RuchZw 0 " + std::to_string(p.koniec)), 0) << przypadek;
        // Every point left through the tip onto track 1.
        EXPECT_EQ(s.Ile("PrzejZw 0 -"), 4) << przypadek;
        for (const TAxle& os : s.srk.Pociagi[0].Osie) EXPECT_EQ(os.Element, 1) << przypadek;
    }
}

TEST(Motion, SensorOncePerAxleAndOncePerTrainAndDirection) {
    Pociagi s(Uklad());
    Wagony(s, 20.0f, 50.0f);
    s.Dodaj("W2", "wagon,2,0", 1, 5.0f, false, 50.0f);
    s.Jedz(0, 400);
    s.Jedz(1, 400);
    s.srk.Pociagi[0].Predkosc = -50.0f;
    s.Jedz(0, 400);
    s.srk.Pociagi[0].Predkosc = 50.0f;
    s.Jedz(0, 400);
    EXPECT_EQ(s.Tylko("Jazda"), (Zdarzenia{"Jazda 0 + W1", "Jazda 0 + W2", "Jazda 0 - W1",
                                           "Jazda 0 + W1"}));
    EXPECT_EQ(s.Ile("Czujnik 0 +"), 4 + 2 + 4);
    EXPECT_EQ(s.Ile("Czujnik 0 -"), 4);
    EXPECT_EQ(s.srk.Czujniki[0].OstatniNumer, "W1");
}

// Sensors and derailers are filed by track for the motion: one moved onto
// another track (announced) or one added (the table grew) acts where it lies
// now, and nothing is left acting where it lay when filed.
TEST(Motion, SensorsAndDerailersActWhereTheyLieNow) {
    Pociagi s(Uklad());
    Wagony(s, 20.0f, 50.0f);
    s.Jedz(0, 100);  // filed as loaded
    s.srk.Czujniki[0].Tor = 2;
    s.srk.Wykolejnice[0].Tor = 2;
    s.srk.Wykolejnice[0].T = 0.8f;
    s.srk.UkladZmieniony();
    TSensor nowy;
    nowy.Tor = 1;
    nowy.T = 0.75f;
    s.srk.Czujniki.push_back(nowy);
    s.zdarzenia.clear();
    // 20 s at 50 km/h: past the middle of track 2, short of its derailer.
    s.Jedz(0, 2000);
    EXPECT_EQ(s.Tylko("Jazda"), (Zdarzenia{"Jazda 1 + W1", "Jazda 0 + W1"}));
    EXPECT_EQ(s.Ile("Czujnik 1 +"), 4);
    EXPECT_EQ(s.Ile("Czujnik 0 +"), 4);
    EXPECT_FALSE(s.Bylo("PrzejWk 0 +"));
    s.Jedz(0, 600);
    EXPECT_TRUE(s.Bylo("PrzejWk 0 +"));
    EXPECT_EQ(s.srk.Pociagi[0].Osie[0].Rodzaj, OsPozaTorem);
}

// Joints are filed by element end: an end moved onto another (announced)
// joins there, and the joint it left is gone.
TEST(Motion, JointsFollowAnEndMovedInPlace) {
    Pociagi s(Uklad());
    s.srk.Wykolejnice[0].Polozenie = 1.0f;  // lifted: track 3 runs clear to its end
    s.Dodaj("A", "wagon,2,0", 3, 240.0f, false, 40.0f);
    s.Dodaj("B", "wagon,2,0", 2, 240.0f, false, 40.0f);
    s.srk.JazdaPociagu(0, 10);  // filed as loaded
    s.srk.Tory[4].P0 = s.srk.Tory[3].P3;
    s.srk.UkladZmieniony();
    // 44 m (without the exits pass, which would take A off the boundary
    // track): both heads run past the ends of their tracks, 22 m ahead.
    for (int k = 0; k < 400; ++k) {
        s.srk.JazdaPociagu(0, 10);
        s.srk.JazdaPociagu(1, 10);
    }
    const TAxle& a = s.srk.Pociagi[0].Osie[0];
    EXPECT_EQ(a.Rodzaj, OsNaTorze);
    EXPECT_EQ(a.Element, 4);
    EXPECT_EQ(s.srk.Pociagi[1].Osie[0].Rodzaj, OsPozaTorem);
}

TEST(Motion, BoundaryTrackRunsOnPastItsEnd) {
    Pociagi s(Uklad());
    s.Dodaj("B", "wagon,2,0", 4, 195.0f, false, 50.0f);
    for (int i = 0; i < 100; ++i) s.srk.JazdaPociagu(0, 10);
    const TAxle& os = s.srk.Pociagi[0].Osie[0];
    EXPECT_EQ(os.Rodzaj, OsNaTorze);
    EXPECT_EQ(os.Element, 4);
    EXPECT_GT(os.T, 1.0f);
    EXPECT_FALSE(s.Bylo("Wykolejenie 0"));
}

TEST(Motion, CurveDerailsOnlyAboveItsSafeSpeed) {
    // A quarter circle of about 100 m radius.
    const std::vector<std::string> luk = {"track 0 0 55,23 0 100 44,77 100 100 0 -1 0 1",
                                          "track 100 100 100 200 100 300 100 400 -1 -1 0 1"};
    Pociagi wolno(luk);
    const float R = wolno.srk.Tory[0].Promien;
    ASSERT_NEAR(R, 100.0f, 2.0f);
    wolno.Dodaj("1", "wagon,4,0", 0, 20.0f, false, 6.5f * std::sqrt(R));
    wolno.Jedz(0, 1500);  // 270 m: over the curve and onto the straight
    for (const TAxle& os : wolno.srk.Pociagi[0].Osie) EXPECT_EQ(os.Element, 1);
    for (const TAxle& os : wolno.srk.Pociagi[0].Osie) EXPECT_EQ(os.Rodzaj, OsNaTorze);

    // Fast enough to derail about once a second; the same seed derails the
    // same points at the same places.
    auto przejazd = [&](std::uint64_t ziarno) {
        Pociagi szybko(luk, ziarno);
        szybko.Dodaj("1", "wagon,4,0", 0, 20.0f, false, 20.0f * std::sqrt(R));
        szybko.Jedz(0, 300);
        std::vector<float> x;
        for (const TAxle& os : szybko.srk.Pociagi[0].Osie) x.push_back(os.PozaTorem() ? os.X : -1.0f);
        return x;
    };
    const std::vector<float> pierwszy = przejazd(7);
    EXPECT_GT(std::count_if(pierwszy.begin(), pierwszy.end(), [](float x) { return x >= 0; }), 0);
    EXPECT_EQ(przejazd(7), pierwszy);
}

// A run cut into parts acts as the whole sub-step: slopes gather the same
// acceleration, and a curve taken too fast derails with the same chance per
// second, however long the parts of the run.
TEST(Motion, CutRunsActAsTheWholeSubStep) {
    std::vector<std::string> uklad = Uklad();
    uklad.push_back("slope 1 1 10");
    const float a = 9.81f * std::sin(std::atan(0.01f));
    for (const float v : {10.0f, 100.0f, 200.0f}) {  // 300 ms: one, two and four parts
        Pociagi s(uklad);
        s.Dodaj("S", "wagon,2,0", 1, 50.0f, false, v);
        s.srk.JazdaPociagu(0, 300);
        EXPECT_NEAR(s.srk.Pociagi[0].PrzyspieszenieSpadku, a, 1e-5f) << v;
    }

    // At 20 sqrt(R) km/h a point derails with a chance of 0.3 in a 300 ms
    // sub-step run whole, and of 1 - 0.925^4 = 0.27 run in four parts of
    // 75 ms; were each part to draw for the whole 300 ms it would be 0.76.
    const std::vector<std::string> luk = {"track 0 0 55,23 0 100 44,77 100 100 0 -1 0 1"};
    int wykolejone = 0;
    const int proby = 1000;
    for (int ziarno = 1; ziarno <= proby; ++ziarno) {
        Pociagi s(luk, ziarno);
        const float R = s.srk.Tory[0].Promien;
        s.Dodaj("1", "wagon,2,0", 0, 40.0f, false, 20.0f * std::sqrt(R));
        s.srk.JazdaPociagu(0, 300);
        wykolejone += s.srk.Pociagi[0].Osie[0].PozaTorem();
    }
    EXPECT_GT(wykolejone, proby / 5);
    EXPECT_LT(wykolejone, proby * 35 / 100);
}

TEST(Motion, DerailerThrowsTheTrainOff) {
    Pociagi s(Uklad());
    s.srk.Zwrotnice[0].Polozenie = 1.0f;
    // Track 3's derailer lies on the rail (0.0), 11 m ahead: after 16.7 m
    // the first two axles have been thrown off.
    s.Dodaj("W", "wagon,2,0,wagon,2,0", 3, 120.0f, false, 20.0f);
    s.zdarzenia.clear();
    s.Jedz(0, 300);
    EXPECT_EQ(s.Ile("PrzejWk 0 +"), 2);
    const TTrain& t = s.srk.Pociagi[0];
    EXPECT_EQ(t.Osie[0].Rodzaj, OsPozaTorem);
    EXPECT_EQ(t.Osie[1].Rodzaj, OsPozaTorem);
    EXPECT_EQ(t.Osie[2].Rodzaj, OsNaTorze);
    EXPECT_EQ(s.srk.Obwody[3].LicznikOsi, 2);
    // Thrown sideways: off the line of the track.
    EXPECT_GT(std::fabs(t.Osie[0].Y - 4.0f), 0.1f);

    // Lifted off the rail it lets trains pass.
    Pociagi z(Uklad());
    z.srk.Wykolejnice[0].Polozenie = 1.0f;
    z.Dodaj("W", "wagon,2,0", 3, 120.0f, false, 20.0f);
    z.Jedz(0, 400);
    EXPECT_EQ(z.srk.Pociagi[0].Osie[0].Rodzaj, OsNaTorze);
    EXPECT_FALSE(z.Bylo("PrzejWk 0 +"));
}

// A single train at constant speed gives the same events in the same order
// whether the clock runs at 1x or at 100x, in 250 ms or 300 ms sub-steps.
// Sensor 1 lies 20 m before the switch's tip: the last point passes it 5 m
// of running before the first point reaches the tip, inside one 300 ms
// sub-step at 160 km/h (13.3 m), so the order holds only if the run is cut
// into parts no longer than the spacing of the points.
TEST(Motion, SameEventsAtAnySpeed) {
    struct Przebieg {
        float tempo;
        std::uint32_t takt;  // real ms per main step
    };
    std::vector<std::string> uklad = Uklad();
    uklad.push_back("sensor 1 0,79 0 1");
    const Zdarzenia oczekiwane = {
        "ZmianaIt 0 0", "Czujnik 0 +", "Jazda 0 + 160", "Czujnik 0 +", "Czujnik 0 +",
        "Czujnik 0 +", "Czujnik 1 +", "Jazda 1 + 160", "Czujnik 1 +", "Czujnik 1 +",
        "Czujnik 1 +", "PrzejZw 0 +", "ZmianaIt 1 0", "PrzejZw 0 +", "PrzejZw 0 +",
        "PrzejZw 0 +", "ZmianaIt 0 1", "ZmianaIt 2 0", "ZmianaIt 1 1", "ZmianaIt 2 1",
        "ZmianaNrSk 0 -1", "Przyjazd 1 160 wagon,2,0,wagon,2,0",
    };
    for (const Przebieg p : {Przebieg{1.0f, 10}, Przebieg{100.0f, 10}, Przebieg{100.0f, 3}}) {
        Pociagi s(uklad);
        s.Dodaj("160", "wagon,2,0,wagon,2,0", 0, 30.0f, true, 160.0f);
        s.zdarzenia.clear();
        s.srk.Tempo = p.tempo;
        for (int i = 0; i < 3000000 && s.srk.LiczbaPociagow() > 0; ++i) {
            s.zegar.advance(p.takt);
            s.srk.Krok();
            // Loose stock barely slows down: the run is at about 160 km/h.
            if (s.srk.LiczbaPociagow() > 0) {
                ASSERT_GT(s.srk.Pociagi[0].Predkosc, 159.0f);
            }
        }
        EXPECT_EQ(s.zdarzenia, oczekiwane) << "tempo " << p.tempo << ", takt " << p.takt;
    }
}

TEST(Motion, DefectsAreRepairedOutsideTheArea) {
    struct Przypadek {
        float zadana;
        std::int32_t reakcja;        // pending reaction, -1 none
        bool naprawiony;
        std::int32_t reakcjaPo;
        float docelowaPo;
        std::int32_t blokadaPo;
    };
    const Przypadek przypadki[] = {
        {0.0f, -1, true, 1, 40.0f, -15000},     // standing order: repaired and set going
        {30.0f, 500, true, -1, 0.0f, -15000},   // a stop pending: repaired, the stop dropped
        {30.0f, -1, false, -1, 0.0f, 0},        // running on: left as it is
    };
    for (const Przypadek& c : przypadki) {
        Pociagi s(Uklad());
        s.Dodaj("D", "SM42 (zdefekt.),4,1,wagon (zdefekt.),2,0", 2, 258.0f, false, 30.0f);
        TTrain& t = s.srk.Pociagi[0];
        t.PredkoscZadana = c.zadana;
        t.OpoznienieReakcji = c.reakcja;
        s.srk.JazdaPociagu(0, 10);
        EXPECT_EQ(TSRK::NazwaPojazdu(t.NazwyPojazdow[0]), "SM42 (zdefekt.)");
        // The head runs onto the hidden boundary track.
        for (int i = 0; i < 100; ++i) s.srk.JazdaPociagu(0, 10);
        EXPECT_EQ(TSRK::NazwaPojazdu(t.NazwyPojazdow[0]),
                  c.naprawiony ? "SM42" : "SM42 (zdefekt.)") << c.zadana << " " << c.reakcja;
        EXPECT_EQ(t.NazwyPojazdow[1], "wagon (zdefekt.)");  // wagons have no traction
        EXPECT_EQ(t.OpoznienieReakcji, c.reakcjaPo) << c.zadana << " " << c.reakcja;
        EXPECT_EQ(t.PredkoscDocelowa, c.docelowaPo) << c.zadana << " " << c.reakcja;
        EXPECT_EQ(t.BlokadaRuszenia, c.blokadaPo) << c.zadana << " " << c.reakcja;
    }
}

TEST(Motion, LongRunsAreCutIntoPartsOfFiveMetres) {
    std::vector<std::string> uklad = Uklad();
    uklad.push_back("eon 1");
    Pociagi s(uklad);
    std::vector<std::string> eon;
    s.srk.OnZmianaEON = [&](int, bool, bool, bool w1, bool w2) {
        eon.push_back(std::to_string(w1) + std::to_string(w2));
    };
    // 2 m before the middle of track 1; 100 km/h for 300 ms is 8.33 m, run
    // in two parts with the detector refreshed before each.
    s.Dodaj("E", "wagon,2,0", 1, 46.5f, false, 100.0f);
    s.srk.JazdaPociagu(0, 300);
    EXPECT_NEAR(s.srk.Pociagi[0].Osie[0].X, 254.83f, 0.01f);
    EXPECT_EQ(eon, (std::vector<std::string>{"01", "00"}));
}

TEST(Motion, ATrackWithoutLengthDoesNotHoldAPointForever) {
    // Track 0 has both ends at one point, which the search finds first again
    // and again; the point is let off the rails instead of going round.
    Pociagi s({"track 3 0 3 0 3 0 3 0 -1 -1 0 1", "track 0 0 1 0 2 0 3 0 0 -1 0 1"});
    s.Dodaj("1", "wagon,2,0", 1, 2.9f, true, -36.0f);
    s.srk.JazdaPociagu(0, 100);
    EXPECT_EQ(s.srk.Pociagi[0].Osie[0].Rodzaj, OsPozaTorem);
}
