// The automatic level crossing: its timing of lights, barriers and discs,
// axle counting in both directions, sensor faults and their categories,
// the self-check, the status report and the state block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/HostPrzejazdow.h"
#include "line/Ssp.h"

namespace nemb {
namespace {

// A crossing with every command recorded as "<time> <what> <n> <value>"
// and the field answering from plain flags.
struct Przejazd {
    explicit Przejazd(const TUstawieniaSSP& u) : k(u) {
        k.OnSterRg = [this](int n, bool z) { zapisz("Rg", n, z); };
        k.OnSterSD = [this](int n, bool z) { zapisz("SD", n, z); };
        k.OnSterToPP = [this](int t, int o) { zapisz("ToPP", t, o); };
        k.OnSterToPN = [this](int t, int o) { zapisz("ToPN", t, o); };
        k.OnUZK = [this](const TRaportUZK& r) { raporty.push_back(r); };
    }
    void zapisz(const char* co, int n, int v) {
        polecenia.push_back(std::to_string(czas) + " " + co + " " + std::to_string(n) + " " + std::to_string(v));
    }
    void Krok(int dt, int razy = 1) {
        for (int i = 0; i < razy; ++i) {
            czas += dt;
            k.Krok(dt);
        }
    }
    // Steps of 1 ms up to `t`.
    void Do(int t) {
        while (czas < t) Krok(1);
    }
    // Axles passing the sensors of `lista` in order, each sensor crossed by
    // every axle before the next sensor.
    void Osie(std::initializer_list<int> czujniki, int osie, float v) {
        for (int n : czujniki)
            for (int i = 0; i < osie; ++i) k.Czujnik(n, v);
    }
    std::vector<std::string> Od(std::size_t i) const { return {polecenia.begin() + i, polecenia.end()}; }

    TSSP k;
    int czas = 0;
    std::vector<std::string> polecenia;
    std::vector<TRaportUZK> raporty;
};

// Two axles, so that the road's section always has a neighbour occupied
// while it changes.
TEST(SspTest, KM72034ClosesAndOpensOnItsTimes) {
    Przejazd p(UstawieniaKM72034);
    p.k.OnSterToPP = p.k.OnSterToPN = nullptr;
    p.Krok(10);
    p.polecenia.clear();
    p.czas = 0;
    p.Osie({17}, 2, 5.0f);  // into track 2's first section
    EXPECT_TRUE(p.k.Ostrzeganie);
    EXPECT_EQ(p.polecenia, (std::vector<std::string>{"0 SD 10 1", "0 SD 11 1", "0 SD 12 1", "0 SD 13 1"}));
    p.Do(8000);
    EXPECT_EQ(p.polecenia.size(), 4u);
    p.Do(8001);
    EXPECT_EQ(p.Od(4), (std::vector<std::string>{"8001 Rg 6 1", "8001 Rg 7 1"}));
    EXPECT_TRUE(p.k.Zamyka());
    p.Do(16100);
    EXPECT_TRUE(p.k.Zamyka());
    p.Do(16101);
    EXPECT_TRUE(p.k.Zamkniety());

    // The axles run on over the road and leave its section: the warning
    // ends; the barriers open after 1001 ms, the lights go dark after 9101.
    const std::size_t i = p.polecenia.size();
    p.Osie({21, 19}, 2, 5.0f);
    EXPECT_FALSE(p.k.Ostrzeganie);
    const std::string k = std::to_string(p.czas);
    const std::string o = std::to_string(p.czas + 1001);
    const std::string z = std::to_string(p.czas + 9101);
    p.Do(p.czas + 1001);
    EXPECT_TRUE(p.k.Otwiera());
    p.Do(p.czas + 8100);
    // The lights are commanded on again when the approach reaches the road
    // (the bell stops) and when the warning ends.
    EXPECT_EQ(p.Od(i), (std::vector<std::string>{k + " SD 10 1", k + " SD 11 1", k + " SD 12 1", k + " SD 13 1",
                                                 k + " SD 10 1", k + " SD 11 1", k + " SD 12 1", k + " SD 13 1",
                                                 o + " Rg 6 0", o + " Rg 7 0", z + " SD 10 0", z + " SD 11 0",
                                                 z + " SD 12 0", z + " SD 13 0"}));
    EXPECT_FALSE(p.k.Ostrzega());
}

TEST(SspTest, KM72034ANewApproachWhileOpeningClosesAfresh) {
    Przejazd p(UstawieniaKM72034);
    p.k.OnSterToPP = p.k.OnSterToPN = nullptr;
    p.Osie({17, 21, 19, 23}, 2, 5.0f);
    ASSERT_EQ(p.k.lnzgsg, 9101);
    p.Do(5000);
    p.polecenia.clear();
    p.Osie({24}, 2, 5.0f);  // a train on track 1
    EXPECT_EQ(p.k.lnzgsg, 0);
    EXPECT_EQ(p.k.lnotwp, 0);
    p.Do(5000 + 8001);
    EXPECT_EQ(p.Od(4), (std::vector<std::string>{"13001 Rg 6 1", "13001 Rg 7 1"}));
    p.Do(5000 + 9101);
    EXPECT_EQ(p.polecenia.size(), 6u) << "the lights stay on";
}

// A four-axle train over all four sensors of one track, in each direction:
// the zone opens with the first axle, the approach ends when the road's
// section is entered, and the warning ends when the road's section is free.
TEST(SspTest, AxleCountingFollowsATrainInEachDirection) {
    struct Przypadek {
        const char* nazwa;
        std::initializer_list<int> czujniki;
        float v;
        bool kierP;
        int tor;  // index of the track record
    };
    for (const Przypadek& c : {Przypadek{"track 1 P", {24, 20, 22, 18}, 10.0f, true, 0},
                               Przypadek{"track 1 N", {18, 22, 20, 24}, -10.0f, false, 0},
                               Przypadek{"track 2 P", {17, 21, 19, 23}, 10.0f, true, 1},
                               Przypadek{"track 2 N", {23, 19, 21, 17}, -10.0f, false, 1}}) {
        SCOPED_TRACE(c.nazwa);
        Przejazd p(UstawieniaKM72034);
        const TSSPTor& t = p.k.Tory[c.tor];
        auto it = c.czujniki.begin();
        p.Osie({*it++}, 4, c.v);
        EXPECT_TRUE(p.k.Ostrzeganie);
        EXPECT_TRUE(t.Zbliz);
        EXPECT_EQ(c.kierP ? t.KierP : t.KierN, true);
        EXPECT_EQ(c.kierP ? t.KierN : t.KierP, false);
        // The disc for the train's direction turns white 3001 ms later.
        p.Do(3001);
        EXPECT_EQ(c.kierP ? t.ToPP : t.ToPN, 2);
        EXPECT_EQ(c.kierP ? t.ToPN : t.ToPP, 0);
        EXPECT_EQ(p.polecenia.back(),
                  std::string("3001 ") + (c.kierP ? "ToPP " : "ToPN ") + std::to_string(c.tor + 1) + " 2");
        p.Osie({*it++}, 4, c.v);
        EXPECT_FALSE(t.Zbliz);
        EXPECT_TRUE(t.Strefa);
        EXPECT_EQ(t.LOsi[1], 4);
        p.k.Czujnik(*it, c.v);
        EXPECT_TRUE(p.k.Ostrzeganie) << "three axles still on the road";
        p.Osie({*it++}, 3, c.v);
        EXPECT_FALSE(p.k.Ostrzeganie);
        p.Osie({*it++}, 4, c.v);
        EXPECT_FALSE(t.KierP || t.KierN || t.Strefa || t.Zbliz);
        EXPECT_EQ(t.LOsi, (std::array<std::int32_t, 3>{0, 0, 0}));
        EXPECT_EQ(t.UsterkaCz, (std::array<bool, 4>{}));
        p.Do(3600);
        EXPECT_EQ(p.polecenia.back(),
                  std::string("3501 ") + (c.kierP ? "ToPP " : "ToPN ") + std::to_string(c.tor + 1) + " 0")
            << "dark 500 ms after the approach ends at the road";
    }
}

// Sensor faults: which positions a miscount marks, their category and the
// entries reported in ustct.
TEST(SspTest, SensorFaultsSortIntoTheirCategories) {
    struct Przypadek {
        const char* nazwa;
        int tor, sekcja;
        const char* ustct;
        bool ust1, ust2, strefa;
    };
    for (const Przypadek& c : {Przypadek{"track 1 section 0", 0, 0, "24,20", true, true, true},
                               Przypadek{"track 2 section 1", 1, 1, "21,19", false, true, false},
                               Przypadek{"track 2 section 2", 1, 2, "19,23", true, true, true}}) {
        SCOPED_TRACE(c.nazwa);
        Przejazd p(UstawieniaKM72034);
        p.Krok(10);
        p.k.Tory[c.tor].LOsi[c.sekcja] = -1;
        p.Krok(10);
        EXPECT_EQ(p.k.Tory[c.tor].LOsi[c.sekcja], TSSP::ZlaLiczbaOsi);
        p.Krok(10);
        EXPECT_EQ(p.k.ListaCt, c.ustct);
        EXPECT_EQ(p.k.Ust1, c.ust1);
        EXPECT_EQ(p.k.Ust2, c.ust2);
        EXPECT_EQ(p.k.Tory[c.tor].Strefa, c.strefa);
        ASSERT_FALSE(p.raporty.empty());
        EXPECT_EQ(p.raporty.back().ustct, c.ustct);
        EXPECT_FALSE(p.raporty.back().it[c.tor][c.sekcja]);
        // Only the reset clears a locked count.
        p.Krok(10, 100);
        EXPECT_EQ(p.k.ListaCt, c.ustct);
        p.k.Zeruj();
        p.Krok(10);
        EXPECT_EQ(p.k.ListaCt, "");
        EXPECT_FALSE(p.k.Ust1 || p.k.Ust2);
    }
}

TEST(SspTest, AnAxleBackingOutMoreOftenThanItEnteredLocksTheZone) {
    Przejazd p(UstawieniaKM72034);
    p.k.Czujnik(24, 5.0f);
    p.k.Czujnik(24, -5.0f);
    EXPECT_FALSE(p.k.Ostrzeganie);
    p.k.Czujnik(24, -5.0f);
    EXPECT_TRUE(p.k.Ostrzeganie);
    p.Krok(10, 2000);
    EXPECT_TRUE(p.k.Ostrzeganie) << "the warning lasts until reset";
    p.k.Zeruj();
    p.Krok(10);
    EXPECT_FALSE(p.k.Ostrzeganie);
}

TEST(SspTest, TheRoadsSectionOccupiedWithoutAnApproachMarksItsSensors) {
    Przejazd p(UstawieniaKM72034);
    p.k.Tory[0].LOsi[1] = 2;
    p.Krok(10, 2);
    EXPECT_EQ(p.k.ListaCt, "20,22");
    EXPECT_FALSE(p.k.Ust1);
    EXPECT_TRUE(p.k.Ust2);
    EXPECT_FALSE(p.k.Tory[0].Strefa);
}

// Three sensors per track, direction from the pulse's sign (KM1044).
TEST(SspTest, SignedPulsesOnAThreeSensorCrossing) {
    Przejazd p(UstawieniaKM1044);
    p.k.Czujnik(25, 10.0f);
    EXPECT_TRUE(p.k.Ostrzeganie);
    EXPECT_TRUE(p.k.Dzwonek);
    p.k.Czujnik(25, 10.0f);  // the next axle within the hold: no new approach
    p.Do(5000);
    p.k.Czujnik(26, 10.0f);
    EXPECT_FALSE(p.k.Tory[0].Zbliz);
    EXPECT_FALSE(p.k.Dzwonek) << "the bell stops once the train is at the road";
    p.k.Czujnik(27, 10.0f);
    const std::size_t i = p.polecenia.size();
    p.Do(10000 - 1);
    EXPECT_TRUE(p.k.Ostrzeganie);
    p.Do(10000);
    EXPECT_FALSE(p.k.Ostrzeganie) << "the zone ends 5000 ms after the last axle at the road";
    p.Do(10001);
    EXPECT_EQ(p.Od(i), (std::vector<std::string>{"10000 SD 0 1", "10000 SD 1 1", "10001 SD 0 0", "10001 SD 1 0"}));

    // A train backing out over the first sensor ends its approach.
    Przejazd q(UstawieniaKM1044);
    q.k.Czujnik(25, 10.0f);
    q.k.Czujnik(25, -10.0f);
    EXPECT_FALSE(q.k.Tory[0].Strefa);
    q.Krok(1);
    EXPECT_FALSE(q.k.Ostrzeganie);
}

// Type 0 reads the direction from the sensor's position alone, type 1 from
// the pulse's sign.
TEST(SspTest, ThreeSensorCrossingsReadTheDirectionByTheirType) {
    struct Przypadek {
        int typ;
        int czujnik;
        float v;
        bool kierP, kierN;
    };
    for (const Przypadek& c : {Przypadek{0, 25, -1.0f, true, false}, Przypadek{1, 25, -1.0f, false, false},
                               Przypadek{0, 27, 1.0f, false, true}, Przypadek{1, 27, 1.0f, false, false},
                               Przypadek{1, 27, -1.0f, false, true}, Przypadek{2, 25, 1.0f, false, false}}) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + std::to_string(c.czujnik) + " " + std::to_string(c.v));
        TUstawieniaSSP u = UstawieniaKM1044;
        u.Typ = c.typ;
        Przejazd p(u);
        p.k.Czujnik(c.czujnik, c.v);
        EXPECT_EQ(p.k.Tory[0].KierP, c.kierP);
        EXPECT_EQ(p.k.Tory[0].KierN, c.kierN);
        EXPECT_EQ(p.k.Ostrzeganie, c.kierP || c.kierN);
    }
}

TEST(SspTest, SensorLookupPrefersTheApproachPositions) {
    // 5 is at position 0 of track 1 and position 2 of track 2; 7 at the
    // road of track 1 and position 0 of track 2.
    TUstawieniaSSP u = UstawieniaKM69708;
    u.Czujniki1 = "5,7,9";
    u.Czujniki2 = "7,8,5";
    Przejazd p(u);
    p.k.Czujnik(5, -1.0f);
    EXPECT_TRUE(p.k.Tory[1].KierN);
    EXPECT_FALSE(p.k.Tory[0].Strefa);
    Przejazd q(u);
    q.k.Czujnik(7, 1.0f);
    EXPECT_TRUE(q.k.Tory[1].KierP);
    EXPECT_EQ(q.k.Tory[0].lnCz[1], 0);
    // A list entry that is not the index as written never matches.
    u.Czujniki1 = " 5,7,9";
    u.Czujniki2 = "7,8,6";
    Przejazd r(u);
    r.k.Czujnik(5, 1.0f);
    EXPECT_FALSE(r.k.Ostrzeganie);
}

TEST(SspTest, SensorsOffTurnTheTracksDiscsOrange) {
    Przejazd p(UstawieniaKM72034);
    p.k.WylaczCzujniki(1);
    p.k.WylaczCzujniki(3);
    p.k.Czujnik(24, 5.0f);
    EXPECT_FALSE(p.k.Ostrzeganie);
    p.Do(3001);
    EXPECT_EQ(p.polecenia, (std::vector<std::string>{"3001 ToPP 1 1", "3001 ToPN 1 1"}));
    p.k.WlaczCzujniki(1);
    p.Do(3502);
    EXPECT_EQ(p.Od(2), (std::vector<std::string>{"3502 ToPP 1 0", "3502 ToPN 1 0"}));
}

TEST(SspTest, SynchronisedDiscsAllShowAnyApproach) {
    TUstawieniaSSP u = UstawieniaKM72034;
    u.ZsynchrToP = true;
    Przejazd p(u);
    p.k.Czujnik(17, 5.0f);
    p.Do(3001);
    EXPECT_EQ(p.polecenia.size(), 4u + 4u);
    for (const TSSPTor& t : p.k.Tory) EXPECT_EQ(t.ToPP + t.ToPN, 4);
}

TEST(SspTest, AnIdleCrossingReportsOnceWithItsIdleKey) {
    Przejazd p(UstawieniaKM72034);
    p.Krok(10, 500);
    ASSERT_EQ(p.raporty.size(), 1u);
    const TRaportUZK& r = p.raporty[0];
    EXPECT_FALSE(r.os || r.popos || r.zamyk || r.otwier || r.zmk || r.ust1 || r.ust2 || r.ustsys);
    for (const auto& tor : r.it)
        for (bool b : tor) EXPECT_TRUE(b);
    EXPECT_EQ(p.k.StanUZK, "0000000,,,,,,-1-1-1-1-1-1");

    // The system fault reaches the report on the very next step, both ways.
    p.k.UstawUsterke();
    p.Krok(0);
    ASSERT_EQ(p.raporty.size(), 2u);
    EXPECT_TRUE(p.raporty[1].ust1 && p.raporty[1].ustsys);
    p.k.KasujUsterke();
    p.Krok(10);
    ASSERT_EQ(p.raporty.size(), 3u);
    EXPECT_FALSE(p.raporty[2].ust1);
}

TEST(SspTest, ReportsCarryThePreviousWarningState) {
    Przejazd p(UstawieniaKM1044);
    p.Krok(10);
    p.k.Czujnik(25, 10.0f);
    p.Krok(10);  // the warning starts after the step's report
    ASSERT_EQ(p.raporty.size(), 2u);
    EXPECT_TRUE(p.raporty[1].os);
    EXPECT_FALSE(p.raporty[1].popos);
    p.k.Czujnik(26, 10.0f);
    p.Krok(5000);
    p.Krok(10, 2);  // the lights go dark a step after the zone ends
    EXPECT_FALSE(p.raporty.back().os);
    EXPECT_TRUE(p.raporty.back().popos);
}

// A crossing whose every road light, barrier and disc reports a fault, with
// lists long enough to fill their 32 characters: its status key runs past
// 128 characters.
struct PelenUsterek : Przejazd {
    static TUstawieniaSSP Ustawienia() {
        TUstawieniaSSP u = UstawieniaKM72034;
        u.SygnD = "10,11,12,13,14,15,16,17,18,19,20";
        u.RogatkiP = u.SygnD;
        return u;
    }
    PelenUsterek() : Przejazd(Ustawienia()) {
        auto tak = [](int) { return true; };
        k.OnSprUsterkaSDA = k.OnSprUsterkaSDB = k.OnSprUsterkaRg = tak;
        k.OnSprUsterkaToPb = k.OnSprUsterkaToPp = tak;
    }
};

// A change far in the key (here in the zone flags after long fault lists)
// is reported like any other.
TEST(SspTest, AChangeBeyondTheKeysFirst128CharactersIsReported) {
    PelenUsterek p;
    p.Krok(400, 3);
    ASSERT_GT(p.k.StanUZK.size(), 128u) << p.k.StanUZK;
    ASSERT_EQ(p.k.StanUZK.find("-1-1-1-1-1-1"), 125u) << p.k.StanUZK;  // track 2 from 131 on
    const std::size_t raporty = p.raporty.size();
    p.k.Tory[1].LOsi[2] = 1;
    p.Krok(0);
    ASSERT_EQ(p.raporty.size(), raporty + 1);
    EXPECT_FALSE(p.raporty.back().it[1][2]);
}

// The field check: once a second, a mismatch only after the grace time,
// the equipment's own faults at once.
TEST(SspTest, TheCheckRunsOnceASecondAndWaitsOutTheGraceTime) {
    Przejazd p(UstawieniaKM72034);
    int pytania = 0;
    bool swieci = false;
    p.k.OnSprSygnDrog = [&](int) {
        ++pytania;
        return swieci;
    };
    p.k.Krok(0);
    EXPECT_EQ(p.k.lnKontrola, 1000);
    for (int i = 0; i < 12; ++i) {
        p.Krok(5000);
        EXPECT_EQ(p.k.lnKontrola, i % 3 == 2 ? 1000 : 1000 - 400 * (i % 3 + 1)) << i;
    }
    EXPECT_EQ(pytania, 0) << "dark lights are no fault while idle";

    p.k.Czujnik(24, 5.0f);
    // The first check sees the dark lights; three seconds later the next
    // check registers them.
    p.Krok(10, 350);
    EXPECT_GT(pytania, 0);
    EXPECT_FALSE(p.k.UsterkaSD);
    p.Krok(10, 50);
    EXPECT_TRUE(p.k.UsterkaSD);
    EXPECT_EQ(p.k.ListaSDA, "10,11,12,13");
    EXPECT_EQ(p.k.ListaSDB, "10,11,12,13");
    EXPECT_TRUE(p.k.Ust1);
    swieci = true;
    p.Krok(10, 100);
    EXPECT_FALSE(p.k.UsterkaSD);
    EXPECT_EQ(p.k.lnKarencja(), TSSP::Karencja);

    // A lamp fault the signal reports itself is listed at the next check.
    Przejazd q(UstawieniaKM72034);
    q.k.OnSprUsterkaSDA = [](int n) { return n == 12; };
    q.Krok(10, 100);
    EXPECT_EQ(q.k.ListaSDA, "12");
    EXPECT_EQ(q.k.ListaSDB, "");
}

TEST(SspTest, BarrierFaultsByTheirDetection) {
    struct Przypadek {
        const char* nazwa;
        bool zamknieta;
        bool rgI, rgII;
    };
    for (const Przypadek& c : {Przypadek{"faulty but closed", true, false, true},
                               Przypadek{"faulty and not closed", false, true, false}}) {
        SCOPED_TRACE(c.nazwa);
        Przejazd p(UstawieniaKM72034);
        p.k.OnSprUsterkaRg = [](int n) { return n == 7; };
        p.k.OnSprRgZmk = [&](int) { return c.zamknieta; };
        p.Krok(10, 100);
        EXPECT_EQ(p.k.ListaRg, "7");
        EXPECT_EQ(p.k.UsterkaRgI, c.rgI);
        EXPECT_EQ(p.k.UsterkaRgII, c.rgII);
        EXPECT_EQ(p.k.Ust1, c.rgI);
    }
}

TEST(SspTest, AResetWithAFaultyBarrierReopensTheBarriers) {
    Przejazd p(UstawieniaKM72034);
    p.k.OnSprUsterkaRg = [](int) { return true; };
    p.Krok(10, 100);
    p.polecenia.clear();
    p.k.Zeruj();
    p.Krok(10);
    EXPECT_EQ(p.polecenia, (std::vector<std::string>{"1010 Rg 6 0", "1010 Rg 7 0"}));
}

// ---- State block ----

TEST(SspTest, AFreshBlockHoldsOnlyItsDefaults) {
    TSSP k(UstawieniaKM72034);
    ByteWriter w;
    k.ZapiszStan(w);
    ASSERT_EQ(w.size(), TSSP::RozmiarStanu);
    std::vector<std::uint8_t> oczekiwany(TSSP::RozmiarStanu, 0);
    for (std::size_t i = 365; i < 369; ++i) oczekiwany[i] = 0xff;  // lnKontrola -1
    oczekiwany[369 + 4] = 1;  // CzujnikiWl of both tracks
    oczekiwany[425 + 4] = 1;
    EXPECT_EQ(w.data(), oczekiwany);
}

TEST(SspTest, TheStateBlockRoundTripsAndRefusesAShortOne) {
    Przejazd p(UstawieniaKM72034);
    p.k.Czujnik(17, 5.0f);
    p.k.Tory[0].LOsi[1] = -1;
    p.Krok(10, 700);
    p.k.WylaczCzujniki(1);
    p.Krok(10);
    ByteWriter w;
    p.k.ZapiszStan(w);
    ASSERT_EQ(w.size(), TSSP::RozmiarStanu);

    Przejazd q(UstawieniaKM72034);
    ByteReader r(w.data());
    ASSERT_TRUE(q.k.WczytajStan(r));
    EXPECT_TRUE(r.atEnd());
    ByteWriter w2;
    q.k.ZapiszStan(w2);
    EXPECT_EQ(w2.data(), w.data());
    EXPECT_EQ(q.k.StanUZK, p.k.StanUZK);
    // The restored key: no report until something changes.
    q.Krok(1);
    EXPECT_TRUE(q.raporty.empty());

    // A block cut short changes nothing.
    const std::vector<std::uint8_t> krotki(w.data().begin(), w.data().end() - 1);
    TSSP s(UstawieniaKM72034);
    ByteReader rk(krotki);
    std::string powod;
    EXPECT_FALSE(s.WczytajStan(rk, &powod));
    EXPECT_FALSE(powod.empty());
    EXPECT_EQ(s.lnKontrola, -1);
    EXPECT_FALSE(s.Ostrzeganie);
}

TEST(SspTest, TheReaderRefusesValuesTheCrossingNeverWrites) {
    struct Przypadek {
        const char* nazwa;
        std::size_t gdzie;
        std::uint8_t bajt;
    };
    for (const Przypadek& c : {Przypadek{"a flag of 2", 0, 2}, Przypadek{"a negative timer", 341 + 3, 0x80},
                               Przypadek{"a disc state of 3", 369 + 20, 3},
                               Przypadek{"a negative axle count", 425 + 40 + 3, 0x80}}) {
        SCOPED_TRACE(c.nazwa);
        TSSP k(UstawieniaKM72034);
        ByteWriter w;
        k.ZapiszStan(w);
        std::vector<std::uint8_t> b = w.data();
        b[c.gdzie] = c.bajt;
        ByteReader r(b);
        EXPECT_FALSE(k.WczytajStan(r));
    }
}

TEST(SspTest, AKeyCutByTheBlockIsNotReportedAgainAfterLoading) {
    PelenUsterek p;
    p.Krok(400, 3);
    ASSERT_GT(p.k.StanUZK.size(), TSSP::DlugoscKlucza);
    ByteWriter w;
    p.k.ZapiszStan(w);

    PelenUsterek q;
    ByteReader r(w.data());
    ASSERT_TRUE(q.k.WczytajStan(r));
    q.Krok(10, 300);
    EXPECT_TRUE(q.raporty.empty());
    EXPECT_EQ(q.k.StanUZK, p.k.StanUZK);
}

}  // namespace
}  // namespace nemb
