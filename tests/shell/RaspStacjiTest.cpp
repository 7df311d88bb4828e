// The station's crossing terminal on the built-in layout: set up at start-up
// for KM72034, commanding it from the tick, fed by the engine's road-signal
// and disc indications, and carried whole by the state file.
#include <gtest/gtest.h>

#include <algorithm>

#include "StationFixture.h"

namespace nemb {
namespace {

class RaspStacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");
        ASSERT_TRUE(UruchomBezKomunikatow());
        st.Krok(10);
    }
    TPrzejazdRASP& P() { return st.Rasp.Stan.Przejazdy[0]; }
    // Ctrl + right click on a command's button, then Enter, on the page shown.
    void Nadaj(TPolecenieRASP c) {
        const TObszarRASP& o = OpisPolecenia(c).obszar;
        TWejscieRASP& w = st.Rasp.Wejscie;
        w = {};
        w.x = o.x + 2, w.y = o.y + 2;
        w.Prawy = w.LewyCtrl = true;
        st.Krok(10);
        w = {};
        w.Enter = true;
        st.Krok(10);
        w = {};
        st.Krok(10);
    }
};

TEST_F(RaspStacji, StartUpConfiguresCrossingOneAndTheTickCommandsKM72034) {
    EXPECT_EQ(P().Nazwa, "linia 293 km 72.034");
    EXPECT_EQ(P().ToP, "65,11,67,66");
    EXPECT_EQ(st.Rasp.Stan.DzwUsterkaI, 12);
    EXPECT_EQ(st.Rasp.Stan.DzwOstrzeganie, 14);
    EXPECT_FALSE(st.Rasp.Stan.Przejazdy[1].Skonfigurowany());
    st.Rasp.StronaPokazana = true;
    Nadaj(TPolecenieRASP::WylT2);
    EXPECT_FALSE(st.KM72034.Tory[1].CzujnikiWl);
    EXPECT_TRUE(st.KM72034.Tory[0].CzujnikiWl);
    EXPECT_EQ(st.Rasp.RASPZdarzenia[0].size(), 3u);
    // On another page the same input does nothing.
    st.Rasp.StronaPokazana = false;
    Nadaj(TPolecenieRASP::WylT1);
    EXPECT_TRUE(st.KM72034.Tory[0].CzujnikiWl);
}

TEST_F(RaspStacji, TheEnginesRoadSignalAndDiscIndicationsReachTheTerminal) {
    st.SRK1.OnKnSygnDrogK1(12, true);
    st.SRK1.OnKnSygnDrogK2(12, true);
    st.SRK1.OnKnSygnToP(67, true, false);
    EXPECT_TRUE(P().SD[2].K1 && P().SD[2].K2);
    EXPECT_TRUE(P().TarczaToP[2].Pomar);
    // The crossing's warning lights its road signals in the field, and the
    // terminal sees them.
    st.KM72034.Czujnik(24, 10.0f);
    int swiecace = 0;
    for (int i = 0; i < 200; ++i) {
        st.Krok(10);
        bool k1 = false, k2 = false;
        st.SRK1.KontrolaSD(10, k1, k2);
        ASSERT_EQ(P().SD[0].K1, k1) << i;
        ASSERT_EQ(P().SD[0].K2, k2) << i;
        swiecace += k1 || k2;
    }
    EXPECT_GT(swiecace, 0);
}

TEST_F(RaspStacji, TheStateFileCarriesTheRecordTheConfirmationAndTheLogs) {
    st.Rasp.Stan.Wybrany = 0;
    P().tAlarmI = 5000;
    P().Lokalne = true;
    st.Rasp.RASPDopisz(1, "zdarzenie", 'Z');
    st.Rasp.RASPDopisz(8, "ósmy", 'P');
    st.Rasp.RASPPotwierdzenie = true;
    const std::vector<std::uint8_t> obraz = st.ObrazStanu();

    ScriptedUserInterface ui2;
    Station drugi{ui2};
    opcje.Zasob = nullptr;
    ASSERT_TRUE(drugi.Uruchom(opcje));
    drugi.Krok(10);
    drugi.WczytajObrazStanu(obraz, "test", true);
    EXPECT_EQ(drugi.Rasp.Stan.Zapisz(), st.Rasp.Stan.Zapisz());
    EXPECT_TRUE(drugi.Rasp.RASPPotwierdzenie);
    EXPECT_EQ(drugi.Rasp.RASPZdarzenia, st.Rasp.RASPZdarzenia);

    // A damaged record refuses the whole file and changes nothing.
    drugi.Rasp.RASPDopisz(1, "po wczytaniu", 'Z');
    const auto przed = drugi.Rasp.RASPZdarzenia;
    std::vector<std::uint8_t> zly = obraz;
    const std::vector<std::uint8_t> rekord = st.Rasp.Stan.Zapisz();
    const auto gdzie = std::search(zly.begin(), zly.end(), rekord.begin(), rekord.end());
    ASSERT_NE(gdzie, zly.end());
    *gdzie = 42;  // the crossing shown
    try {
        drugi.WczytajObrazStanu(zly, "zły", true);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("usterki, przyciski (pokazany przejazd: 42"), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(drugi.Rasp.RASPZdarzenia, przed);
}

}  // namespace
}  // namespace nemb
