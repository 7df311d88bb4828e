// The debug pictures, recorded through the canvas: where the heading, the
// armatures and the lamps land and how they are coloured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/Blc.h"
#include "line/BlcOds.h"
#include "line/EapOds.h"

namespace nemb {
namespace {

struct Zapisujace : TPlotnoBlokady {
    struct Napis {
        int x, y;
        std::string t;
        bool gruby;
        Rgb kolor;
    };
    struct Odcinek {
        int x1, y1, x2, y2;
        Rgb kolor;
    };
    std::vector<Napis> napisy;
    std::vector<Odcinek> linie;
    bool gruby = false;
    Rgb kolor = kCzarny;

    void Pogrubienie(bool b) override { gruby = b; }
    void Kolor(Rgb k) override { kolor = k; }
    int SzerokoscTekstu(const std::string& t) override { return 7 * static_cast<int>(t.size()); }
    void Tekst(int x, int y, const std::string& t) override { napisy.push_back({x, y, t, gruby, kolor}); }
    void Prostokat(int, int, int, int) override {}
    void Linia(int x1, int y1, int x2, int y2) override { linie.push_back({x1, y1, x2, y2, kolor}); }

    const Napis* napis(int x, int y) const {
        for (const auto& n : napisy)
            if (n.x == x && n.y == y) return &n;
        return nullptr;
    }
    // The shaft of a downward arrow whose top is at (x, y).
    bool strzalkaWDol(int x, int y) const {
        for (const auto& l : linie)
            if (l.x1 == x && l.y1 == y + 2 && l.x2 == x && l.y2 == y + 10) return true;
        return false;
    }
};

TEST(RysunekBlokadyTest, TwoEndedBlockHeadingArmaturesAndLamps) {
    TBLC b(2.0f, false);
    b.Krok(0);
    b.Po1 = -0.5f;
    b.Pwl1 = PwlPelny;
    b.W2 = true;
    Zapisujace p;
    b.Rysuj(p, "TF", "TW", "1W");
    ASSERT_NE(p.napis(5, 5), nullptr);
    EXPECT_TRUE(p.napis(5, 5)->gruby);
    ASSERT_NE(p.napis(100 - 7, 5), nullptr);  // "1W", 14 wide
    EXPECT_EQ(p.napis(100 - 7, 5)->t, "1W");
    ASSERT_NE(p.napis(195 - 14, 5), nullptr);
    EXPECT_FALSE(p.napis(33, 50)->gruby);
    EXPECT_EQ(p.napis(33, 50)->t, "Poz");
    // Po1 half dropped, Poz1 picked up, Ko1 released.
    EXPECT_TRUE(p.strzalkaWDol(7, 30));
    EXPECT_TRUE(p.strzalkaWDol(32, 25));
    EXPECT_TRUE(p.strzalkaWDol(57, 35));
    // The Pwl lamp is lit while the counter is idle: not now at end 1, at end 2 yes.
    EXPECT_EQ(p.napis(55, 70)->kolor, kCzarny);
    EXPECT_EQ(p.napis(170, 70)->kolor, kCzerwony);
    EXPECT_EQ(p.napis(160, 85)->kolor, kCzerwony);  // W2
    EXPECT_EQ(p.kolor, kCzarny);
}

TEST(RysunekBlokadyTest, PostBlockPutsBothPostCountersBetweenTheSignals) {
    TBLCOds b;
    b.Krok(0);
    b.Pwl3 = PwlPelny;
    b.PmlOdstN = true;
    Zapisujace p;
    b.Rysuj(p, "TF", "Wi", "Te", "1L");
    EXPECT_EQ(p.napis(150 - 17, 5)->t, "1L Te");
    EXPECT_EQ(p.napis(295 - 14, 5)->t, "Wi");
    EXPECT_EQ(p.napis(129, 70)->kolor, kCzarny);    // Pwl3 counting
    EXPECT_EQ(p.napis(159, 70)->kolor, kCzerwony);  // Pwl4 idle
    EXPECT_EQ(p.napis(189, 70)->kolor, kCzerwony);  // the N signal cleared
    EXPECT_EQ(p.napis(248, 50)->t, "Poz");
    EXPECT_EQ(p.napisy.size(), 3u + 10u + 20u);
}

TEST(RysunekBlokadyTest, SemiAutomaticBlockShowsEveryFlagAsAnArrow) {
    TEapOds b;
    b.Krok(0);
    b.Przyj2 = true;
    b.PwlN = TEapOds::PwlTrzymany;
    b.Zp1 = 100;
    Zapisujace p;
    b.Rysuj(p, "TF", "Wi", "Te", "2L");
    EXPECT_EQ(p.napis(5, 5)->t, "TF");
    EXPECT_EQ(p.napis(150 - 17, 5)->t, "2L Te");
    EXPECT_EQ(p.napis(295 - 14, 5)->t, "Wi");
    EXPECT_EQ(p.napisy.size(), 3u + 14u + 14u + 26u);
    // "Dp" is up while the end does not receive: end 1 yes, end 2 no.
    EXPECT_EQ(p.napis(15, 40)->t, "Dp");
    EXPECT_EQ(p.napis(15, 40)->kolor, kCzerwony);
    EXPECT_EQ(p.napis(215, 40)->kolor, kCzarny);
    EXPECT_TRUE(p.strzalkaWDol(210, 40));
    EXPECT_EQ(p.napis(161, 70)->t, "P.");
    EXPECT_EQ(p.napis(161, 70)->kolor, kCzerwony);  // PwlN held
    EXPECT_EQ(p.napis(141, 70)->kolor, kCzarny);    // PwlP not
    EXPECT_EQ(p.napis(75, 55)->kolor, kCzerwony);   // Zp1 running
    EXPECT_FALSE(p.napis(75, 55)->gruby);
    EXPECT_EQ(p.kolor, kCzarny);
}

}  // namespace
}  // namespace nemb
