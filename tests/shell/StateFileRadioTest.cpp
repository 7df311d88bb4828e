// The train radio's state in a state file: timers, call points, contacts,
// announced orders, the number field and the log (its alarm line red again).
#include <gtest/gtest.h>

#include <sstream>

#include "StationRun.h"

namespace nemb {
namespace {

TEST(StanRadia, TheRadioTravelsWithTheFile) {
    std::ostringstream out;
    stationrun::Kontekst k{out};
    ASSERT_TRUE(k.Uruchom());
    HostRadia& r = k.st.Radio;
    r.MowRadio("TF", "34811 do Testowa Fabrycznego.", false);
    r.MowRadio("", "ALARM", false);
    r.MowRadio("34811", "ALARM", true);  // a driver's word is never the red line
    r.Log.push_back({});
    r.NadawanieTF = 11;
    r.OdbiorPociagu = 22;
    r.Zew = -33;
    r.ZewPociagu = 10600;
    r.CzasZew = 2500;
    r.Alarm = 1;
    r.AktywnoscRadia = 55;
    r.PunktyWywolania[3].Pociag = "ŁÓDŹ 12345678901234567";  // cut to 16 letters
    r.PunktyWywolania[3].Czas = -1234;
    r.KontaktyRadiowe = {{"34811", 1000}, {"EU07-123", 5}};
    r.ZapowiedzianeN = {{"1234", 77}};
    r.Edit5 = "34811";
    const auto obraz = k.st.ObrazStanu();

    std::ostringstream out2;
    stationrun::Kontekst k2{out2};
    ASSERT_TRUE(k2.Uruchom());
    int zmiany = 0;
    k2.st.Radio.OnZmiana = [&] { ++zmiany; };
    k2.st.WczytajObrazStanu(obraz, "test", true);
    const HostRadia& q = k2.st.Radio;
    EXPECT_EQ(zmiany, 1);
    EXPECT_EQ(std::vector({q.NadawanieTF, q.OdbiorPociagu, q.Zew, q.ZewPociagu, q.CzasZew, q.Alarm, q.AktywnoscRadia}),
              std::vector({11, 22, -33, 10600, 2500, 1, 55}));
    r.PunktyWywolania[3].Pociag = "ŁÓDŹ 12345678901";
    // The approaches' names come back whole, though the record keeps 16 letters.
    EXPECT_EQ(r.PunktyWywolania[4].Nazwa, "po jedynce z Tęczy");
    EXPECT_EQ(q.PunktyWywolania, r.PunktyWywolania);
    EXPECT_EQ(q.KontaktyRadiowe, r.KontaktyRadiowe);
    EXPECT_EQ(q.ZapowiedzianeN, r.ZapowiedzianeN);
    EXPECT_EQ(q.Edit5, "34811");
    EXPECT_EQ(q.Log, r.Log);
    ASSERT_EQ(q.Log.size(), 4u);
    EXPECT_TRUE(q.Log[1].Alarm);
}

}  // namespace
}  // namespace nemb
