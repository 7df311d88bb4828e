// Start-up attempts: the defect mark and its report, names kept whole in
// their field, trains outside the area, and the one-shot flicker of the
// circuit next to an electric locomotive.
#include <gtest/gtest.h>

#include "DynamicsFixture.h"
#include "engine/TrainComposition.h"

using namespace nemb;
using testy::Dynamika;

namespace {

int Oznaczone(const TTrain& p) {
    int n = 0;
    for (const std::string& nazwa : p.NazwyPojazdow)
        if (nazwa.find("(zdefekt.)") != std::string::npos) ++n;
    return n;
}

}  // namespace

TEST(StartupDefects, MarkedLocomotiveIsReportedLater) {
    struct Przypadek {
        const char* sklad;
        bool sprawny;  // a powered vehicle is left without the mark
    };
    for (const Przypadek& c : {Przypadek{"SM42,4,1,wagon,2,0", false},
                              Przypadek{"SM42,4,1,SM42,4,1", true}}) {
        Dynamika s;
        s.odpowiedzDefekt = true;
        const int n = s.Gotowy(c.sklad);
        s.srk.ProbaRozruchu(n, false, 100.0f, 120.0f);
        const TTrain& p = s.srk.Pociagi[n];
        EXPECT_EQ(s.Tylko("Rozruch"), std::vector<std::string>{"Rozruch 0"});
        EXPECT_EQ(Oznaczone(p), 1) << c.sklad;
        EXPECT_GE(p.TimerDefekt, 10000);
        EXPECT_LT(p.TimerDefekt, 20000);
        // Left without a working drive, the driver is told to stop.
        EXPECT_EQ(p.BlokadaRuszenia, c.sprawny ? 0 : 1000) << c.sklad;
        const int czas = p.TimerDefekt;
        s.Kroki((czas - 1) / 100);
        EXPECT_TRUE(s.Tylko("Defekt").empty());
        s.Kroki(1);
        EXPECT_EQ(s.Tylko("Defekt"),
                  std::vector<std::string>{std::string("Defekt 0 ") + (c.sprawny ? "1" : "0")});
    }
}

TEST(StartupDefects, DefectDrawnForAMarkedVehicleIsLost) {
    Dynamika s;
    s.odpowiedzDefekt = true;
    const int n = s.Gotowy("SM42,4,1");
    s.srk.ProbaRozruchu(n, false, 100.0f, 120.0f);
    const std::string nazwa = s.srk.Pociagi[n].NazwyPojazdow[0];
    s.srk.Pociagi[n].TimerDefekt = 0;
    s.srk.ProbaRozruchu(n, false, 100.0f, 120.0f);
    EXPECT_EQ(s.srk.Pociagi[n].NazwyPojazdow[0], nazwa);
    EXPECT_EQ(s.srk.Pociagi[n].TimerDefekt, 0);
}

TEST(StartupDefects, MarkGoesBeforeTagsAndSuffixWhichSurviveTheCut) {
    struct Przypadek {
        std::string rdzen;  // the name before its tags
        std::string tagi;
    };
    const Przypadek przypadki[] = {
        {"EN57", "[vm=90]"},
        {"ET22", ""},
        {std::string(60, 'X'), ""},
        {std::string(50, 'Y'), "[vm=70]"},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        s.odpowiedzDefekt = true;
        const int n = s.Gotowy(c.rdzen + c.tagi + ",4,2");
        const std::string przed = s.srk.Pociagi[n].NazwyPojazdow[0];
        const std::string przyrostek = przed.substr(TSRK::NazwaPojazdu(przed).size());
        ASSERT_FALSE(przyrostek.empty()) << przed;
        s.srk.ProbaRozruchu(n, true, 100.0f, 120.0f);
        // The base name gives way to the mark, the tags and the suffix.
        const std::size_t miejsce = 64 - 11 - c.tagi.size() - przyrostek.size();
        const std::string oczekiwana =
            c.rdzen.substr(0, miejsce) + " (zdefekt.)" + c.tagi + przyrostek;
        EXPECT_EQ(s.srk.Pociagi[n].NazwyPojazdow[0], oczekiwana);
    }
    // Characters are counted, not bytes.
    EXPECT_EQ(NazwaWPolu("Łódź" + std::string(62, 'a') + "|1;2;3;4"),
              "Łódź" + std::string(52, 'a') + "|1;2;3;4");
    // A tail that cannot fit is cut like any text.
    const std::string ogon = "[" + std::string(70, 't') + "]";
    EXPECT_EQ(NazwaWPolu("abc" + ogon), ("abc" + ogon).substr(0, 64));
}

TEST(StartupDefects, NoQueryForATrainOutsideTheArea) {
    Dynamika s;
    s.odpowiedzDefekt = true;
    const int n = s.Gotowy("SM42,4,1", 4, 100.0f);
    ASSERT_TRUE(s.srk.PociagPozaStrefa(n));
    s.srk.ProbaRozruchu(n, false, 100.0f, 120.0f);
    EXPECT_TRUE(s.Tylko("Rozruch").empty());
    EXPECT_EQ(Oznaczone(s.srk.Pociagi[n]), 0);
}

TEST(StartupDefects, ElectricStartFlickersTheNextCircuitOnce) {
    struct Przypadek {
        const char* opis;
        const char* sklad;
        int tor;
        float pozycja;
        bool elektryczny;
        int obwod;  // the circuit that flickers; -1 none
    };
    const Przypadek przypadki[] = {
        {"end half of track 0: track 1", "EU07,4,2", 0, 990.0f, true, 1},
        {"start half of track 1: track 0", "EU07,4,2", 1, 100.0f, true, 0},
        {"track 2 shares the circuit: on to track 3", "EU07,4,2", 1, 990.0f, true, 2},
        {"diesel train", "SM42,4,1", 0, 990.0f, false, -1},
        // Only the electric vehicle's points count: the diesel ahead stands
        // on track 1, the electric one still on track 0's end.
        {"electric vehicle behind a diesel", "SM42,4,1,EU07,4,2", 0, 1010.0f, true, 1},
    };
    for (const Przypadek& c : przypadki) {
        Dynamika s;
        s.odpowiedzWygas = true;
        const int n = s.Gotowy(c.sklad, c.tor, c.pozycja);
        s.srk.ProbaRozruchu(n, c.elektryczny, 100.0f, 120.0f);
        for (int i = 0; i < static_cast<int>(s.srk.Obwody.size()); ++i) {
            const TTrackCircuit& o = s.srk.Obwody[i];
            if (i == c.obwod) {
                EXPECT_GE(o.Migotanie, 1000) << c.opis;
                EXPECT_LT(o.Migotanie, 5000) << c.opis;
                EXPECT_TRUE(o.Jednorazowe) << c.opis;
            } else {
                EXPECT_EQ(o.Migotanie, 0) << c.opis << ", circuit " << i;
            }
        }
    }

    // A flicker already running is left alone.
    Dynamika s;
    s.odpowiedzWygas = true;
    const int n = s.Gotowy("EU07,4,2", 0, 990.0f);
    s.srk.Obwody[1].Migotanie = 300;
    s.srk.ProbaRozruchu(n, true, 100.0f, 120.0f);
    EXPECT_EQ(s.srk.Obwody[1].Migotanie, 300);
    EXPECT_FALSE(s.srk.Obwody[1].Jednorazowe);
}
