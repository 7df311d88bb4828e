// The relay block's debug picture drawn with Qt: the lamps' arrows come out
// red when lit and black when not.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "AplikacjaTestu.h"
#include "app/Aplikacja.h"
#include "app/PlotnoBlokady.h"
#include "line/Blc.h"

namespace nemb {
namespace {

bool Czerwony(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

TEST(PlotnoBlokadyTest, LitLampsAreRedAndUnlitBlack) {
    // The one application of the test program, as the window's tests make it.
    test::ZapewnijAplikacje();
    TBLC b(2.0f, false);
    b.Krok(0);
    b.W1 = true;
    const QImage obraz = ObrazBlokady([&b](TPlotnoBlokady& p) { b.Rysuj(p, "TF", "TW", "1W"); });
    // The lamp arrows' shafts: lit "W" at (40, 85) points up, unlit "Z" at (60, 85) down.
    EXPECT_TRUE(Czerwony(obraz.pixel(40, 90)));
    EXPECT_EQ(obraz.pixel(60, 90), qRgb(0, 0, 0));
    // The frame and the armature of the picked-up Po1 (its shaft at x = 7).
    EXPECT_EQ(obraz.pixel(0, 100), qRgb(0, 0, 0));
    EXPECT_EQ(obraz.pixel(7, 30), qRgb(0, 0, 0));
    EXPECT_EQ(obraz.pixel(300, 200), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace nemb
