// A neighbouring station's status panel: its title, the grid of track and
// list cells, what a track cell shows, and the lamps' colours on a picture.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include "PostRTestowy.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostR.h"
#include "view/qt/PlotnoQt.h"
#include "view/PlotnoZapis.h"

namespace nemb {
namespace {

// The corner of the first text drawn that equals t; (-1, -1) when none.
TPiksel Gdzie(const PlotnoZapis& z, const std::string& t) {
    for (const TWywolanie& w : z.Tylko(TRodzajWywolania::Tekst))
        if (w.tekst == t) return w.punkty[0];
    return {-1, -1};
}

TEST(PostRPanel, TitleCellsAndRows) {
    Random los{1};
    TPostR p{los};
    Konfiguruj(p, KonfiguracjePosterunkow[3]);  // DEDIDO: six entries, only [5] exists
    PlotnoZapis z(300, 600);
    p.RysujStan(z, "DEDIDO");
    const auto teksty = z.Tylko(TRodzajWywolania::Tekst);
    ASSERT_GE(teksty.size(), 2u);
    EXPECT_EQ(teksty[0].tekst, "DEDIDO");
    EXPECT_EQ(teksty[0].punkty[0], (TPiksel{5, 5}));
    EXPECT_TRUE(teksty[0].czcionka.styl & StylPogrubiony);
    EXPECT_EQ(teksty[1].tekst, " (" + p.Dyzurny() + ")") << "no call: no FKoniec";
    EXPECT_EQ(teksty[1].punkty[0], (TPiksel{5 + 6 * 6, 5}));
    EXPECT_FALSE(teksty[1].czcionka.styl & StylPogrubiony);

    // One track cell, then the lists; 300 pixels hold two cells a row.
    EXPECT_EQ(Gdzie(z, "tor 1 [5]"), (TPiksel{5, 22}));
    EXPECT_EQ(Gdzie(z, "zdarzenia"), (TPiksel{133, 22}));
    EXPECT_EQ(Gdzie(z, "odjazd"), (TPiksel{5, 252}));
    EXPECT_EQ(Gdzie(z, "przyjazd"), (TPiksel{133, 252}));
    EXPECT_EQ(Gdzie(z, "rozkład"), (TPiksel{5, 482}));
    EXPECT_EQ(Gdzie(z, "lods=1 "), (TPiksel{5, 40}));

    // An open call shows its timer; no expected train is one "-", and the
    // queue starts right under it.
    p.OtworzRozmowe();
    TTor& t = p.TablicaTorow()[5];
    TPoc q = test::Pociag("man1", 4, -90000, {5});
    q.asked = true;
    t.queue = {q};
    PlotnoZapis z2(640, 260);
    p.RysujStan(z2, "DEDIDO");
    EXPECT_EQ(z2.Tylko(TRodzajWywolania::Tekst)[1].tekst, " (" + p.Dyzurny() + ") FKoniec=-1");
    EXPECT_EQ(Gdzie(z2, "-"), (TPiksel{65, 20 + 120})) << "the line train first";
    int kreski = 0;
    for (const TWywolanie& w : z2.Tylko(TRodzajWywolania::Tekst)) kreski += w.tekst == "-" && w.punkty[0].x == 65;
    EXPECT_EQ(kreski, 4);
    EXPECT_EQ(Gdzie(z2, "man1 t=-1,5min"), (TPiksel{15, 20 + 210}));
}

TEST(PostRPanel, ATrackCellShowsItsStateAndItsLampsInColour) {
    Random los{1};
    TPostR p{los};
    Konfiguruj(p, KonfiguracjePosterunkow[0]);  // TestowoW: "1" [0] under block
    TTor& t = p.TablicaTorow()[0];
    t.ZMK = true;
    t.R2K = true;
    t.mode = 1;
    t.t = 41600;
    t.wyp = "5101";
    t.expected = {"a", "b"};
    t.lastMO = true;
    t.eonBusy = true;
    PlotnoZapis z(640, 260);
    p.RysujStan(z, "Testowo W.");
    EXPECT_EQ(Gdzie(z, "mode=1 t=42s"), (TPiksel{5, 55}));
    EXPECT_EQ(Gdzie(z, "wyp: 5101  fcno: "), (TPiksel{5, 85}));
    EXPECT_EQ(Gdzie(z, "b"), (TPiksel{65, 185})) << "the last expected first";
    EXPECT_EQ(Gdzie(z, "a"), (TPiksel{65, 200}));

    // Texts need the application's fonts.
    static int argc = 1;
    static char nazwa[] = "test_posts";
    static char* argv[] = {nazwa, nullptr};
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
    QImage obraz(640, 260, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    {
        PlotnoQt q(obraz);
        p.RysujStan(q, "Testowo W.");
    }
    auto kolor = [&](int x, int y) { return QColor(obraz.pixel(x, y)); };
    EXPECT_EQ(kolor(5 + 3, 20 + 105 + 3), QColor(Qt::yellow)) << "R2K";
    EXPECT_EQ(kolor(5 + 3, 20 + 120 + 3), QColor(192, 192, 192)) << "TZP off";
    EXPECT_EQ(kolor(5 + 3, 20 + 135 + 3), QColor(Qt::red)) << "ZMK";
    EXPECT_EQ(kolor(5 + 25, 20 + 174), QColor(Qt::red)) << "the detection point occupied";
    EXPECT_EQ(kolor(5 + 3, 20 + 164), QColor(Qt::green)) << "the block lets the post send";
    EXPECT_EQ(kolor(639, 259), QColor(Qt::white)) << "the canvas's brush is put back";
}

}  // namespace
}  // namespace nemb
