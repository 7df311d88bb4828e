// The station's side of the neighbouring stations: the trains they hand
// over enter at the speeds of their lines, and their queries read the line
// blocks at the station's end.
#include "StationFixture.h"

namespace nemb {
namespace {

class PosterunkiStacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");  // the built-in layout, with its boundaries
        ASSERT_TRUE(UruchomBezKomunikatow());
    }
    const TTrain& Wjedz(TPostR& post, int nt, int vwyj, const std::string& numer, bool unsbl = false) {
        post.OnWyjazd(nt, vwyj, numer, "EU07,4,2,Wagon,4,0", "", "", "", unsbl, true, 0.5f);
        const int n = st.SRK1.ZnajdzPociag(numer);
        EXPECT_GE(n, 0) << numer;
        return st.SRK1.Pociagi.at(n);
    }
};

TEST_F(PosterunkiStacji, HandedOverTrainsEnterAtTheirLinesSpeeds) {
    struct Przypadek {
        TPostR* post;
        int nt, vwyj;
        const char* numer;
        float v, vzad;
        bool manewr, wjechal;
    };
    const Przypadek przypadki[] = {
        {&st.TestowoW, 0, 70, "1001", 70, 80, false, true},
        {&st.Wilamowice, 3, 70, "1003", 120, 120, false, true},
        // TestowoZ's own block would not let it send: the train comes slower.
        {&st.TestowoZ, 2, 40, "1002", 50, 60, false, true},
        // DEDIDO always sends a shunting movement, never marked as entered.
        {&st.DEDIDO, 5, 70, "1004", 20, 20, true, false},
    };
    for (const Przypadek& p : przypadki) {
        ASSERT_FALSE(st.TestowoZ.OnSprMO(2)) << "BLC1Z at rest";
        const TTrain& t = Wjedz(*p.post, p.nt, p.vwyj, p.numer);
        EXPECT_FLOAT_EQ(std::fabs(t.Predkosc), std::min(p.v, t.Vmax)) << p.numer;
        EXPECT_FLOAT_EQ(t.PredkoscZadana, p.vzad) << p.numer;
        EXPECT_EQ(t.Manewr, p.manewr) << p.numer;
        EXPECT_EQ(t.Wjechal, p.wjechal) << p.numer;
    }
}

TEST_F(PosterunkiStacji, QueriesReadTheBlocksAndTheLinesEnd) {
    for (int i = 0; i < 10; ++i) st.Krok(10);  // the detection points read their sections
    // At rest the line to TestowoW is free: no answer on the entry point, and
    // "occupied" is always the negation of "may send".
    EXPECT_EQ(st.TestowoW.OnSprMP(0), -1);
    EXPECT_NE(st.TestowoW.OnSprSZ(0), st.TestowoW.OnSprMW(0));
    // Tracks that are not the post's answer no.
    EXPECT_FALSE(st.Wilamowice.OnSprMO(0));
    EXPECT_EQ(st.Wilamowice.OnSprMP(0), 0);
    EXPECT_TRUE(st.Wilamowice.OnSprMK(0));
    EXPECT_FALSE(st.TestowoZ.OnSprMO(1));
    EXPECT_EQ(st.TestowoZ.OnSprMP(2), 0);
    EXPECT_FALSE(st.DEDIDO.OnSprMO) << "DEDIDO keeps its defaults";
}

}  // namespace
}  // namespace nemb
