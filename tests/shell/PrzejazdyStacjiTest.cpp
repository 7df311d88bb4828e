// The station's side of the level crossings on the built-in layout: the
// engine's sensor pulses reach every crossing, the road lights they command
// light in the field, and KM72034's discs and barriers map to the engine's
// elements.
#include <gtest/gtest.h>

#include "StationFixture.h"

namespace nemb {
namespace {

class PrzejazdyStacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");
        ASSERT_TRUE(UruchomBezKomunikatow());
        st.Krok(10);
    }
    bool Swieci(int sd) const { return st.Przejazdy.SprSygnDrog(sd); }
};

TEST_F(PrzejazdyStacji, APulseWarnsOnlyTheCrossingThatListsTheSensor) {
    struct Przypadek {
        int czujnik;
        TSSP Station::*przejazd;
        std::vector<int> swiatla;
    };
    for (const Przypadek& c : {Przypadek{25, &Station::KM1044, {0, 1}}, Przypadek{12, &Station::KM69708, {8, 9}},
                               Przypadek{15, &Station::KM69708, {8, 9}}}) {
        SCOPED_TRACE(c.czujnik);
        st.SRK1.OnCzujnik(c.czujnik, 10.0f);
        for (TSSP* k : {&st.KM1044, &st.KM69708, &st.KM72034}) EXPECT_EQ(k->Ostrzeganie, k == &(st.*c.przejazd));
        for (int i = 0; i < 50; ++i) st.Krok(10);
        for (int sd : c.swiatla) EXPECT_TRUE(Swieci(sd)) << sd;
        // A reset clears the zone: the warning ends and the lights go dark.
        (st.*c.przejazd).Zeruj();
        for (int i = 0; i < 100; ++i) st.Krok(10);
        EXPECT_FALSE((st.*c.przejazd).Ostrzega());
        for (int sd : c.swiatla) EXPECT_FALSE(Swieci(sd)) << sd;
    }
}

TEST_F(PrzejazdyStacji, KM72034sDiscsAndBarriersAreTheEnginesElements) {
    // Discs by number: 1 and 2 for direction P on tracks 1 and 2, 3 and 4
    // for direction N.
    st.SRK1.UszkodzZarowke(66, 0);
    st.SRK1.UszkodzZarowke(67, 2);
    EXPECT_TRUE(st.Przejazdy.KM72034SprUsterkaToPb(4));
    EXPECT_TRUE(st.Przejazdy.KM72034SprUsterkaToPp(3));
    for (int n : {0, 1, 2, 3, 5}) EXPECT_FALSE(st.Przejazdy.KM72034SprUsterkaToPb(n)) << n;
    for (int n : {0, 1, 2, 4, 5}) EXPECT_FALSE(st.Przejazdy.KM72034SprUsterkaToPp(n)) << n;

    const auto komory = [&](int n) { return st.SRK1.SygnalyL[static_cast<std::size_t>(n)].KomoryZadane; };
    const auto przed = komory(65);
    st.Przejazdy.KM72034SterToPP(3, 1);
    EXPECT_EQ(komory(65), przed) << "a third track has no disc";
    st.Przejazdy.KM72034SterToPP(1, 2);
    st.Przejazdy.KM72034SterToPN(2, 1);
    EXPECT_NE(komory(65), przed);
    EXPECT_NE(komory(66), przed);

    st.Przejazdy.KM72034SterRg(6, true);
    for (int i = 0; i < 1000; ++i) st.Krok(10);
    EXPECT_TRUE(st.Przejazdy.KM72034SprRgZmk(6));
    EXPECT_FALSE(st.Przejazdy.KM72034SprRgOtw(6));
    EXPECT_TRUE(st.Przejazdy.KM72034SprRgOtw(7));
}

}  // namespace
}  // namespace nemb
