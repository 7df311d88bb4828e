// Trains leaving over the area's boundaries and entering from the
// neighbouring posts.
#include <gtest/gtest.h>

#include "common/Resources.h"
#include "TrainFixture.h"

using namespace nemb;
using testy::Pociagi;

namespace {

using Zdarzenia = std::vector<std::string>;

std::vector<std::string> UkladGranic() { return testy::LinieFixtury("trains.txt"); }

// The fixture with the east boundary leading into a further area, exit 7.
std::vector<std::string> UkladZWyjsciem() {
    std::vector<std::string> u = UkladGranic();
    // Only a line equal to this text is changed. If the fixture file writes the boundary
    // differently, the layout comes back as it was and trains leave with a plain Przyjazd instead
    // of a PrzyjazdMulti.
    for (std::string& l : u)
        if (l == "boundary 4 -1 0") l = "boundary 4 7 0";
    return u;
}

}  // namespace

// 40 km/h is 11.1 m/s, so 180 sub-steps of 10 ms move the train 20 m. GranicaWyjazdu stays -1
// while the tail is still on track 2. The 1000 sub-steps after that are only an upper limit, as
// Jedz stops once the train is gone.
TEST(TrainBoundaries, LeavesWhenTheWholeTrainIsOnTheBoundaryTrack) {
    Pociagi s(UkladGranic());
    s.Dodaj("12345", "SM42|5;1;2;3,4,1,wagony,4,0", 2, 250.0f, false, 40.0f);
    s.zdarzenia.clear();
    // After 20 m the head is on the boundary track, the tail still on track 2.
    s.Jedz(0, 180);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 1);
    EXPECT_EQ(s.srk.Pociagi[0].Osie[0].Element, 4);
    EXPECT_EQ(s.srk.Pociagi[0].GranicaWyjazdu, -1);
    s.Jedz(0, 1000);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 0);
    EXPECT_EQ(s.zdarzenia, (Zdarzenia{"ZmianaIt 2 1", "ZmianaNrSk 0 -1",
                                      "Przyjazd 1 12345 SM42|5;1;2;3,4,1,wagony,4,0"}));
}

// A negative speed takes the train out over boundary 0 with its last vehicle in front, so the
// report turns the list round: the wagons come before the SM42, each with its own settings.
TEST(TrainBoundaries, RunningBackwardsListsTheVehiclesFromTheLast) {
    Pociagi s(UkladGranic());
    s.Dodaj("7", "SM42|5;1;2;3,4,1,wagony,6,0", 1, 45.0f, false, -40.0f);
    s.Jedz(0, 5000);
    EXPECT_EQ(s.Tylko("Przyjazd"), Zdarzenia{"Przyjazd 0 7 wagony,6,0,SM42|5;1;2;3,4,1"});
}

// Standing wholly on the boundary track is not enough, the speed must also point out of the area.
// On track 4 that is a positive speed, so 0 and -20 leave the mark at -1 while 5 sets it to
// boundary 1.
TEST(TrainBoundaries, NotMarked) {
    Pociagi s(UkladGranic());
    // Standing wholly on the boundary track, and moving back into the station.
    s.Dodaj("A", "wagon,4,0", 4, 100.0f, false, 0.0f);
    s.Dodaj("B", "wagon,4,0", 4, 150.0f, false, -20.0f);
    for (int n = 0; n < 2; ++n) s.srk.TestWyjazdu(n);
    EXPECT_EQ(s.srk.Pociagi[0].GranicaWyjazdu, -1);
    EXPECT_EQ(s.srk.Pociagi[1].GranicaWyjazdu, -1);
    s.srk.Pociagi[0].Predkosc = 5.0f;
    s.srk.TestWyjazdu(0);
    EXPECT_EQ(s.srk.Pociagi[0].GranicaWyjazdu, 1);
}

// The last train of the table fills the slot of a removed one, and ZmianaNrSk gives the old and
// the new index, -1 for gone. A leaves slot 0 and D moves from 3 to 0; C is by then the last, so
// nothing moves into slot 2. B on track 1 runs into the station and is not marked.
TEST(TrainBoundaries, TwoTrainsLeavingInOneSubStep) {
    Pociagi s(UkladGranic());
    s.Dodaj("A", "wagon,2,0", 4, 100.0f, false, 20.0f);
    s.Dodaj("B", "wagon,2,0", 1, 50.0f, false, 20.0f);
    s.Dodaj("C", "wagon,2,0", 4, 150.0f, false, 20.0f);
    s.Dodaj("D", "wagon,2,0", 1, 20.0f, false, 20.0f);
    for (int n = 0; n < 4; ++n) s.srk.TestWyjazdu(n);
    s.srk.Pociagi[3].GranicaWyjazdu = 9;  // no such boundary: removed unreported
    s.zdarzenia.clear();
    s.srk.KrokWyjazdy(10);
    // D moves into A's slot and is not looked at again in this sub-step.
    EXPECT_EQ(s.zdarzenia, (Zdarzenia{"ZmianaNrSk 0 -1", "ZmianaNrSk 3 0", "Przyjazd 1 A wagon,2,0",
                                      "ZmianaNrSk 2 -1", "Przyjazd 1 C wagon,2,0"}));
    ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
    EXPECT_EQ(s.srk.NumerPociagu(0), "D");
    s.zdarzenia.clear();
    s.srk.KrokWyjazdy(10);
    // D now goes from slot 0 without a Przyjazd, as its boundary 9 does not exist, and B moves
    // from 1 to 0.
    EXPECT_EQ(s.zdarzenia, (Zdarzenia{"ZmianaNrSk 0 -1", "ZmianaNrSk 1 0"}));
    EXPECT_EQ(s.srk.NumerPociagu(0), "B");
}

// B is marked as well, but it lands in slot 0, which the pass has already handled. Its exit is put
// off by one sub-step, not lost.
TEST(TrainBoundaries, LastTrainMovedIntoTheSlotLeavesInTheNextSubStep) {
    Pociagi s(UkladGranic());
    s.Dodaj("A", "wagon,2,0", 4, 100.0f, false, 20.0f);
    s.Dodaj("B", "wagon,2,0", 4, 150.0f, false, 20.0f);
    for (int n = 0; n < 2; ++n) s.srk.TestWyjazdu(n);
    s.zdarzenia.clear();
    s.srk.KrokWyjazdy(10);
    EXPECT_EQ(s.zdarzenia, (Zdarzenia{"ZmianaNrSk 0 -1", "ZmianaNrSk 1 0", "Przyjazd 1 A wagon,2,0"}));
    s.srk.KrokWyjazdy(10);
    EXPECT_EQ(s.zdarzenia.back(), "Przyjazd 1 B wagon,2,0");
    EXPECT_EQ(s.srk.LiczbaPociagow(), 0);
}

TEST(TrainBoundaries, DescriptionRecordIntoAFurtherArea) {
    Pociagi s(UkladZWyjsciem());
    s.Dodaj("N 1", "wag on_x,2,0", 4, 12.5f, false, 36.0f);
    // This refers to a record in the table, which goes when KrokWyjazdy removes the train, so it
    // is used only before that.
    TTrain& t = s.srk.Pociagi[0];
    t.TimerWjazdu = 5;
    t.Ograniczenia.push_back({1.5f, 2.0f, 40.0f, true, 1, 0});
    t.PunktyZatrzymania.push_back({3.25f, -2.0f, 0.0f});
    t.ZnacznikiTrasy = 0x80000001u;
    t.SygnalyDozwolone = ",S1,";
    // Marked as soon as its head is on the track, with the head's position.
    s.srk.TestWyjazdu(0);
    EXPECT_EQ(t.GranicaWyjazdu, 1);
    EXPECT_FLOAT_EQ(t.PozycjaWyjazdu, 12.5f);
    s.zdarzenia.clear();
    s.srk.KrokWyjazdy(10);
    // Fields are split at spaces, so a space in a name becomes _ and a real _ in the vehicle's
    // name gets a backslash. Decimals use a comma, and the route marks are written unsigned:
    // 0x80000001 is 2147483649. The restriction, the stop point and the vehicle each follow their
    // count.
    const std::string tresc =
        "pc1 N_1 7 12,5 0 36 36 0 -1 0 2147483649 0 0 0 0 0 0 0 0 1 0 0 0 0 none ,S1, none 0 0 0 "
        "-1 0 0 1 1,5 2 40 1 1 1 3,25 -2 0 1 2 0 wag_on\\_x";
    int suma = 0;
    for (unsigned char c : tresc) suma += c;
    while (suma > 1000) suma -= 1000;
    char kontrola[16];
    std::snprintf(kontrola, sizeof kontrola, "%03d", suma);
    EXPECT_EQ(s.zdarzenia, (Zdarzenia{"ZmianaNrSk 0 -1", "PrzyjazdMulti 1 " + tresc + " " +
                                                             kontrola + " pc5"}));
}

TEST(TrainBoundaries, CheckNumberHasThreeDigits) {
    Pociagi s(UkladZWyjsciem());
    s.Dodaj("N", "a,2,0", 4, 10.0f, false, 1.0f);
    // The record ends in a space, three digits and " pc5", 8 characters in all. The sum covers
    // what stands before them, and the last 7 characters start with the digits.
    const std::string opis = s.srk.OpisPociagu(0, 7);
    const std::string bez = opis.substr(0, opis.size() - 8);
    int suma = 0;
    for (unsigned char c : bez) suma += c;
    while (suma > 1000) suma -= 1000;
    ASSERT_LT(suma, 1000);
    const std::string koncowka = opis.substr(opis.size() - 7);
    EXPECT_EQ(koncowka.substr(3), " pc5");
    EXPECT_EQ(std::stoi(koncowka.substr(0, 3)), suma);
}

// A refused entry returns -1 and adds no train; the fixture's boundaries are 0 and 1. An accepted
// one has its speed held to 90 in either direction (-100 becomes -90, 60 stays), while
// PredkoscZadana keeps the 100 asked for.
TEST(TrainBoundaries, EnteringAtABoundary) {
    Pociagi s(UkladGranic());
    EXPECT_EQ(s.srk.WjazdPociagu("1", "SM42,4,1", "", "", "", false, false, false, false, -1, 50,
                                 50, -1),
              -1);
    EXPECT_EQ(s.srk.WjazdPociagu("1", "SM42,4,1", "", "", "", false, false, false, false, 2, 50,
                                 50, -1),
              -1);
    EXPECT_TRUE(s.srk.Pociagi.empty());

    struct Przypadek {
        float v;
        float oczekiwana;
    };
    for (const Przypadek p : {Przypadek{100.0f, 90.0f}, Przypadek{-100.0f, -90.0f},
                              Przypadek{60.0f, 60.0f}}) {
        Pociagi w(UkladGranic());
        const int n = w.srk.WjazdPociagu("2", "SM42,4,1", "1,3", "S1", "", false, true, true, true,
                                         0, p.v, 100.0f, 0.5f);
        ASSERT_EQ(n, 0);
        const TTrain& t = w.srk.Pociagi[0];
        EXPECT_EQ(t.Predkosc, p.oczekiwana);
        EXPECT_EQ(t.PredkoscZadana, 100.0f);
        EXPECT_TRUE(t.Wjechal);
        EXPECT_TRUE(t.Manewr);
        EXPECT_FALSE(t.RozkazS);  // no order without restrictions or SBL
        EXPECT_EQ(t.Postoje, "1,3");
        EXPECT_EQ(t.CzekajNa, "S1");
        EXPECT_EQ(t.Odjazd, 0.5f);
        // Point 0 nearest the station, the others further out.
        EXPECT_FLOAT_EQ(t.Osie[0].X, 170.0f);
        EXPECT_FLOAT_EQ(t.Osie[3].X, 155.0f);
        EXPECT_TRUE(t.Osie[0].Odwrotnie);
    }
}

TEST(TrainBoundaries, EnteringWithAnOrderS) {
    Pociagi s(UkladGranic());
    // The order is split at semicolons; the empty entry and the one starting with x are dropped,
    // which leaves two. A negative speed is stored as its amount with Flaga set, so -20 becomes 20
    // and true.
    const int n = s.srk.WjazdPociagu("3", "SM42|5;10;20;30,4,1,wagony,10,0", "", "",
                                     "1,5 2 40;;3 3,5 -20;x 1 2", true, true, false, false, 0,
                                     40, 40, -1);
    const TTrain& t = s.srk.Pociagi[n];
    EXPECT_FALSE(t.Wjechal);
    EXPECT_TRUE(t.RozkazS);
    EXPECT_EQ(t.SygnalyDozwolone, ",SBL,");
    ASSERT_EQ(t.Ograniczenia.size(), 2u);
    EXPECT_FLOAT_EQ(t.Ograniczenia[0].KmOd, 1.5f);
    EXPECT_FLOAT_EQ(t.Ograniczenia[0].Predkosc, 40.0f);
    EXPECT_FALSE(t.Ograniczenia[0].Flaga);
    EXPECT_FLOAT_EQ(t.Ograniczenia[1].KmDo, 3.5f);
    EXPECT_FLOAT_EQ(t.Ograniczenia[1].Predkosc, 20.0f);
    EXPECT_TRUE(t.Ograniczenia[1].Flaga);
    EXPECT_EQ(t.NazwyPojazdow[0], "SM42|5;10;21;30");  // the driver's next order S

    // Loose stock takes no order.
    const int m = s.srk.WjazdPociagu("4", "wagony,4,0", "", "", "1 2 3", true, true, false,
                                     false, 1, 10, 10, -1);
    EXPECT_TRUE(s.srk.Pociagi[m].SygnalyDozwolone.empty());
    EXPECT_TRUE(s.srk.Pociagi[m].Ograniczenia.empty());
}

// On the built-in station: a train entered at each boundary runs into the
// station, and sent back it leaves over the same boundary, reported with its
// vehicles in running order.
TEST(TrainBoundaries, EveryBoundaryOfTheStationInAndOut) {
    for (int b = 0; b < 6; ++b) {
        Pociagi s(resourceLines("UTR"));
        ASSERT_EQ(s.srk.Granice.size(), 6u);
        const int tor = s.srk.Granice[b].Tor;
        const int n = s.srk.WjazdPociagu("W" + std::to_string(b), "a,2,0,b,2,0", "", "", "", false,
                                         false, true, false, b, 30.0f, 30.0f, -1.0f);
        ASSERT_EQ(n, 0);
        s.srk.Tempo = 1.0f;
        auto krok = [&](int ile) {
            for (int i = 0; i < ile && s.srk.LiczbaPociagow() > 0; ++i) {
                s.zegar.advance(100);
                s.srk.Krok();
            }
        };
        krok(100);  // 10 s, about 83 m
        ASSERT_EQ(s.srk.LiczbaPociagow(), 1) << b;
        const TTrain& t = s.srk.Pociagi[0];
        EXPECT_FALSE(t.Wykolejony) << b;
        for (const TAxle& os : t.Osie) {
            EXPECT_NE(os.Rodzaj, OsPozaTorem) << b;
            // Element is a track number only while NaTorze() holds, so the two are tested
            // together.
            EXPECT_FALSE(os.NaTorze() && os.Element == tor) << b;
        }
        // Both the actual and the wanted speed are turned round. 600 steps of 100 ms give 60 s, or
        // 500 m at 30 km/h, ample for the 83 m back and the length of the train.
        s.srk.Pociagi[0].Predkosc = s.srk.Pociagi[0].PredkoscZadana = -30.0f;
        s.zdarzenia.clear();
        krok(600);
        EXPECT_EQ(s.srk.LiczbaPociagow(), 0) << b;
        EXPECT_EQ(s.Tylko("Przyjazd"),
                  Zdarzenia{"Przyjazd " + std::to_string(b) + " W" + std::to_string(b) + " b,2,0,a,2,0"});
        EXPECT_TRUE(s.Tylko("Wykolejenie").empty()) << b;
    }
}
