// The desk's plates and caps menu: what a right click offers where, and
// where plates and caps land.
#include <gtest/gtest.h>

#include "../desk/Fixtures.h"
#include "view/MenuTabliczek.h"

namespace nemb {
namespace {

using M = TMenuTabliczek;

struct Menu {
    fx::Pulpit d{{"button 1 1 0 5 0 0 'a'", "button 7 1 0 11 15 0 'rect'"}};
    M m;
    // A right click at (x, y): whether the menu opens.
    bool Prawy(int x, int y, bool k = false) {
        m.PulpitMouseDown(d.p, x, y);
        return m.PulpitMouseUp(d.p, true, x, y, k);
    }
    std::array<bool, M::Liczba> W() const { return m.Wlaczone; }
};

constexpr std::array<bool, M::Liczba> TylkoDodaj{true, false, false}, TylkoKapturek{false, true, false},
    TylkoUsun{false, false, true};

TEST(MenuTabliczek, PlatesOnBareDeskAndOverlappingOnesTakenOffLastFirst) {
    Menu t;
    ASSERT_TRUE(t.Prawy(200, 200));
    EXPECT_EQ(t.W(), TylkoDodaj);
    t.m.DodajTabliczke(t.d.p, 3);
    ASSERT_EQ(t.d.p.Tabliczki().size(), 1u);
    const TPlate& a = t.d.p.Tabliczki()[0];
    EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h, a.sx, a.sy, a.dx, a.dy),
              std::make_tuple(152, 174, 95, 52, 285, 0, 12, 8));  // centred on the click
    // A second one overlapping the first.
    ASSERT_TRUE(t.Prawy(230, 200));
    t.m.DodajTabliczke(t.d.p, 0);
    ASSERT_TRUE(t.Prawy(220, 200));
    EXPECT_EQ(t.W(), TylkoUsun);
    EXPECT_EQ(t.m.Tabliczka, 1);
    t.m.Usutabliczk1Click(t.d.p);
    ASSERT_EQ(t.d.p.Tabliczki().size(), 1u);
    EXPECT_EQ(t.d.p.Tabliczki()[0].sx, 285);
    // Only the right button opens it.
    t.m.PulpitMouseDown(t.d.p, 200, 200);
    EXPECT_FALSE(t.m.PulpitMouseUp(t.d.p, false, 200, 200, false));
}

TEST(MenuTabliczek, CapsOnlyOnRoundButtonsWithKAndCentredOnThem) {
    Menu t;
    const int x = TPulpit::PunktPola(1), y = TPulpit::PunktPola(1);
    EXPECT_FALSE(t.Prawy(x + 2, y + 1));          // without K nothing
    ASSERT_TRUE(t.Prawy(x + 2, y + 1, true));
    EXPECT_EQ(t.W(), TylkoKapturek);
    EXPECT_EQ(std::make_pair(t.m.X, t.m.Y), std::make_pair(x, y));
    t.m.Nakapturek1Click(t.d.p, t.d.los);
    ASSERT_EQ(t.d.p.Tabliczki().size(), 1u);
    const TPlate& c = t.d.p.Tabliczki()[0];
    EXPECT_EQ(std::tie(c.x, c.y, c.w, c.h, c.sx, c.dx, c.dy), std::make_tuple(x - 6, y - 6, 11, 11, 855, 0, 0));
    EXPECT_EQ(c.sy % 11, 0);
    EXPECT_LT(c.sy, 44);
    // A rectangular button takes no cap.
    EXPECT_FALSE(t.Prawy(TPulpit::PunktPola(7), TPulpit::PunktPola(1), true));
}

TEST(MenuTabliczek, OneWheelNotchScrollsSixPixels) {
    EXPECT_EQ(M::PrzewinKolkiem(100, -120), 106);  // towards the user: down
    EXPECT_EQ(M::PrzewinKolkiem(100, 120), 94);
    EXPECT_EQ(M::PrzewinKolkiem(100, -30), 101);   // div goes towards zero
}

}  // namespace
}  // namespace nemb
