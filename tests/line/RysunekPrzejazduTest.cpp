// The crossing's debug picture, recorded through the canvas: its texts, the
// lamps flashing with the check, the direction chevrons and the section
// boxes of each track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line/HostPrzejazdow.h"
#include "line/Ssp.h"

namespace nemb {
namespace {

// Records a crossing's picture so that the tests can look up texts and shapes by position. Each
// text keeps the bold flag and colour, and each shape the brush, in force when it was drawn, so
// later changes of the canvas state leave the record alone. The tests bring a TSSP into a known
// state, draw it once with Rysuj and then query the record. Pulses and steps must come before
// Rysuj, as the picture shows the timers and counts of that moment.
struct ZapisujacePrzejazd : TPlotnoPrzejazdu {
    struct Napis {
        int x, y;
        std::string t;
        bool gruby;
        Rgb kolor;
    };
    struct Ksztalt {
        char rodzaj;  // 'e' ellipse, 'p' polygon, 'r' rectangle
        std::vector<std::pair<int, int>> punkty;
        Rgb pedzel;
    };
    std::vector<Napis> napisy;
    std::vector<Ksztalt> ksztalty;
    bool gruby = false;
    Rgb kolor = kCzarny;
    Rgb pedzel = kBialy;

    void Pogrubienie(bool b) override { gruby = b; }
    void Kolor(Rgb k) override { kolor = k; }
    // Seven units per byte, so the measure does not depend on an installed font: "72.034" is 42
    // wide.
    int SzerokoscTekstu(const std::string& t) override { return 7 * static_cast<int>(t.size()); }
    void Tekst(int x, int y, const std::string& t) override { napisy.push_back({x, y, t, gruby, kolor}); }
    void Prostokat(int x1, int y1, int x2, int y2) override { ksztalty.push_back({'r', {{x1, y1}, {x2, y2}}, pedzel}); }
    void Linia(int, int, int, int) override {}
    void Pedzel(Rgb k) override { pedzel = k; }
    Rgb KolorPedzla() const override { return pedzel; }
    void Elipsa(int x1, int y1, int x2, int y2) override { ksztalty.push_back({'e', {{x1, y1}, {x2, y2}}, pedzel}); }
    void Wielokat(const std::vector<std::pair<int, int>>& p) override { ksztalty.push_back({'p', p, pedzel}); }

    // Returns the first text recorded at exactly (x, y), or null when there is none. The pointer
    // reaches into napisy and holds only until the next text is recorded.
    const Napis* napis(int x, int y) const {
        for (const auto& n : napisy)
            if (n.x == x && n.y == y) return &n;
        return nullptr;
    }
    std::string tekst(int x, int y) const { return napis(x, y) ? napis(x, y)->t : "<none>"; }
    // The fill of the shape whose first point is (x, y).
    const Ksztalt* ksztalt(char r, int x, int y) const {
        for (const auto& k : ksztalty)
            if (k.rodzaj == r && k.punkty.front() == std::make_pair(x, y)) return &k;
        return nullptr;
    }
};

TEST(RysunekPrzejazduTest, AWarningCrossingWithALockedCount) {
    TSSP k(UstawieniaKM72034);
    k.Czujnik(17, 5.0f);
    k.Czujnik(17, 5.0f);
    // Locks section 0 of track 2 by hand and marks positions 0 and 1, the sensors 17 and 21 that
    // the fault line must then list.
    k.Tory[1].LOsi[0] = TSSP::ZlaLiczbaOsi;
    k.Tory[1].UsterkaCz[0] = k.Tory[1].UsterkaCz[1] = true;
    // A step of 0 ms brings the check timer from -1 to 1000, inside the flash, without using up
    // any of the closing time, which still reads 8.
    k.Krok(0);
    k.WylaczCzujniki(1);
    ASSERT_GT(k.lnKontrola, 500);
    ZapisujacePrzejazd p;
    p.pedzel = kNiebieski;
    k.Rysuj(p, "72.034");

    ASSERT_NE(p.napis(5, 5), nullptr);
    EXPECT_EQ(p.napis(5, 5)->t, "72.034");
    EXPECT_TRUE(p.napis(5, 5)->gruby);
    EXPECT_EQ(p.tekst(77, 5), "ostrzeganie, -> zmk.");
    EXPECT_FALSE(p.napis(77, 5)->gruby);
    ASSERT_NE(p.napis(5, 20), nullptr);
    EXPECT_EQ(p.napis(5, 20)->t, "usterka kat. 1usterka kat. 2, ct: 17,21");
    EXPECT_EQ(p.napis(5, 20)->kolor, kCzerwony);
    EXPECT_EQ(p.tekst(5, 35), "lnzmkp=8");
    EXPECT_EQ(p.tekst(5, 50), "lnzmkl=0");
    EXPECT_EQ(p.tekst(65, 35), "lnotwp=0");
    EXPECT_EQ(p.tekst(125, 35), "lnzgsg=0");
    EXPECT_EQ(p.tekst(125, 50), "dzw");
    EXPECT_EQ(p.tekst(5, 80), "tor 2");
    EXPECT_EQ(p.tekst(5, 95), "tor 1");
    // The counts run from section 2 down to section 0, so the locked section 0 comes last.
    EXPECT_EQ(p.tekst(120, 80), "l.osi: 0,0,ust.");
    EXPECT_EQ(p.tekst(120, 95), "l.osi: 0,0,0");

    EXPECT_EQ(p.ksztalt('e', 65, 8)->pedzel, kCzerwony) << "the warning lamp in its flash";
    EXPECT_EQ(p.ksztalt('e', 35, 83)->pedzel, kCzerwony) << "track 2's zone";
    EXPECT_EQ(p.ksztalt('e', 35, 98)->pedzel, kSrebrny) << "track 1's zone";
    // Track 2 runs the other way on the picture: its P train points left.
    EXPECT_EQ(p.ksztalt('p', 63, 82)->pedzel, kBialy);
    EXPECT_EQ(p.ksztalt('p', 48, 82)->pedzel, kSrebrny);
    // Track 2's boxes show sections 2, 1, 0; track 1's sensors are off.
    EXPECT_EQ(p.ksztalt('r', 74, 85)->pedzel, kSrebrny);
    EXPECT_EQ(p.ksztalt('r', 102, 85)->pedzel, kCzerwony);
    EXPECT_EQ(p.ksztalt('r', 102, 85)->punkty.back(), std::make_pair(112, 89));
    for (int x : {74, 88, 102}) EXPECT_EQ(p.ksztalt('r', x, 100)->pedzel, kZolty);
    EXPECT_EQ(p.pedzel, kNiebieski) << "the brush is given back";
}

TEST(RysunekPrzejazduTest, AnIdleSingleTrackCrossingOutsideItsFlash) {
    TSSP k(UstawieniaKM1044);
    // The first step sets the check timer to 1000 and the next two leave 200. One step takes off
    // at most 400, so a single long one would not do.
    k.Krok(10);
    k.Krok(400);
    k.Krok(400);
    ASSERT_LE(k.lnKontrola, 500);
    k.Czujnik(25, 5.0f);
    ZapisujacePrzejazd p;
    k.Rysuj(p, "10.44");
    EXPECT_EQ(p.tekst(77, 5), "ostrzeganie");
    EXPECT_EQ(p.napis(5, 20), nullptr);
    EXPECT_EQ(p.napis(5, 80), nullptr) << "one track only";
    EXPECT_EQ(p.napis(120, 95), nullptr) << "no axle counts without axle counting";
    EXPECT_EQ(p.ksztalt('e', 65, 8)->pedzel, kSrebrny) << "outside the flash";
    EXPECT_EQ(p.ksztalt('p', 48, 97)->pedzel, kBialy);
    EXPECT_EQ(p.ksztalt('e', 35, 83), nullptr);
}

TEST(RysunekPrzejazduTest, TimersInTenthsOfASecond) {
    TSSP k(UstawieniaKM72034);
    k.Czujnik(17, 5.0f);
    k.Czujnik(17, 5.0f);
    k.Krok(16101);
    // Both axles enter the road's section and then leave it, which ends the warning. No step
    // follows, so the opening timers are drawn at their full start values.
    k.Czujnik(21, 5.0f);
    k.Czujnik(21, 5.0f);
    k.Czujnik(19, 5.0f);
    k.Czujnik(19, 5.0f);
    ZapisujacePrzejazd p;
    k.Rysuj(p, "72.034");
    EXPECT_EQ(p.tekst(77, 5), "ostrzeganie, -> otw.");
    EXPECT_EQ(p.tekst(65, 35), "lnotwp=1");
    // 9101 ms is shown as 9,1, while 1001 ms above gives a plain 1: a zero tenth is left out.
    EXPECT_EQ(p.tekst(125, 35), "lnzgsg=9,1");
    EXPECT_EQ(p.napis(125, 50), nullptr);
}

}  // namespace
}  // namespace nemb
