// The station starts with its interlocking in place, and the test helpers
// find what the tables address.
#include "Fixture.h"

using namespace nemb;
using namespace nemb::test;

TEST_F(StacjaTest, TablesNameTheDeskAndFieldElementsTheyMean) {
    for (const auto& g : GrupyPociagowe) {
        EXPECT_EQ(Przycisk(g.Nazwa), g.Start) << g.Nazwa;
        EXPECT_EQ(st.SRK1.SygnalyL.at(g.Sygnal).Nazwa, g.Nazwa);
    }
    for (const auto& g : GrupyManewrowe) EXPECT_EQ(Przycisk(g.Nazwa), g.Start) << g.Nazwa;
    for (const auto& j : Jednostki) EXPECT_EQ(Przycisk(j.Nazwa), j.Przycisk) << j.Nazwa;
}

TEST_F(StacjaTest, PressingAButtonPushesItInUntilLetGo) {
    const int a = Przycisk("A");
    Wcisnij(a);
    EXPECT_TRUE(st.Pulpit.Wcisniety(a));
    PuscLewy(a);
    EXPECT_FALSE(st.Pulpit.Wcisniety(a));
}
