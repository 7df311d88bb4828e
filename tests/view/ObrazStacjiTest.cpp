// The whole built-in station drawn through QPainter, checked by a few
// pixels the model fixes.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <memory>

#include "AplikacjaQt.h"
#include "TerenFixture.h"
#include "common/Resources.h"
#include "view/qt/PlotnoQt.h"
#include "view/qt/WidokTerenu.h"

namespace nemb::testing_view {
namespace {

QRgb Rgb(TKolor k) { return KolorQt(k).rgb(); }

class ObrazStacji : public ZAplikacjaQt<TerenFixture> {};

TEST_F(ObrazStacji, WholeStation) {
    srk.WczytajUklad(resourceLines("UTR"));
    const float cx = -37.5f, cy = -24.8f, s = 5.0f;
    QImage obraz(784, 486, QImage::Format_RGB32);
    {
        PlotnoQt plotno(obraz);
        TRysowanieTerenu(srk, plotno, cx, cy, s).RysujTeren();
    }
    PlotnoZapis miary(784, 486);
    TRysowanieTerenu r(srk, miary, cx, cy, s);
    auto piksel = [&](float x, float y) {
        return obraz.pixel(static_cast<int>(r.EkranX(x)), static_cast<int>(r.EkranY(y)));
    };

    // Every electrified straight track of layer 0 wholly on the picture is
    // black at its middle, and the others grey, unless something of a
    // later kind covers that pixel.
    int tory = 0, trafione = 0;
    for (const TTrack& t : srk.Tory) {
        if (t.Warstwa != 0 || t.Promien != 0 || t.P0.y != t.P3.y) continue;
        const float x = (t.P0.x + t.P3.x) / 2;
        const std::int64_t X = r.EkranX(x), Y = r.EkranY(t.P0.y);
        if (X < 10 || X > 774 || Y < 10 || Y > 476) continue;
        ++tory;
        trafione += piksel(x, t.P0.y) == Rgb(t.Siec ? KolorCzarny : KolorBezSieci);
    }
    EXPECT_GE(tory, 3);
    EXPECT_GE(trafione, tory - 1);

    // Four-cornered polygons (buildings) wholly in the picture show their
    // fill at their middle, unless a later one covers it.
    int wielokaty = 0, wypelnione = 0;
    for (const TPolygon& w : srk.Wielokaty) {
        if (w.Warstwa != 0 || w.Punkty.size() != 4) continue;
        float x = 0, y = 0;
        bool cale = true;
        for (const TPunkt& q : w.Punkty) {
            x += q.x / 4, y += q.y / 4;
            const std::int64_t X = r.EkranX(q.x), Y = r.EkranY(q.y);
            cale = cale && X >= 0 && X < 784 && Y >= 0 && Y < 486;
        }
        if (!cale) continue;
        ++wielokaty;
        wypelnione += piksel(x, y) == Rgb(w.Kolor2);
    }
    EXPECT_GE(wielokaty, 2);
    EXPECT_GE(wypelnione, wielokaty - 1);

    // The background is white where nothing is drawn.
    EXPECT_EQ(obraz.pixel(0, 0), Rgb(KolorBialy));
}

// Wherever the view looks, the labels of the switches, derailers and
// signals stand clear of one another, however close their elements are
// (the switches of the double slips in the east throat).
TEST_F(ObrazStacji, LabelsNeverCoverOneAnother) {
    srk.WczytajUklad(resourceLines("UTR"));
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (const TSwitch& z : srk.Zwrotnice) {
        xmin = std::min(xmin, z.P0.x), xmax = std::max(xmax, z.P0.x);
        ymin = std::min(ymin, z.P0.y), ymax = std::max(ymax, z.P0.y);
    }
    const float s = 8.0f;
    int etykiety = 0;
    for (float cx = xmin; cx <= xmax + 50; cx += 50)
        for (float cy = ymin - 30; cy <= ymax + 30; cy += 30) {
            PlotnoZapis p(800, 486);
            TRysowanieTerenu(srk, p, cx, cy, s).RysujTeren();
            std::vector<TWywolanie> t;
            for (const TWywolanie& w : p.Tylko(TRodzajWywolania::Tekst))
                if (w.pedzel.widoczny && w.pedzel.kolor == KolorBialy) t.push_back(w);
            etykiety += static_cast<int>(t.size());
            for (std::size_t i = 0; i < t.size(); ++i)
                for (std::size_t j = i + 1; j < t.size(); ++j) {
                    const TPiksel a = t[i].punkty[0], b = t[j].punkty[0];
                    const int wa = 6 * static_cast<int>(t[i].tekst.size()), wb = 6 * static_cast<int>(t[j].tekst.size());
                    const bool nakladaja = a.x < b.x + wb && b.x < a.x + wa && a.y < b.y + 13 && b.y < a.y + 13;
                    EXPECT_FALSE(nakladaja) << "\"" << t[i].tekst << "\" and \"" << t[j].tekst << "\" at " << cx << ", "
                                            << cy;
                }
        }
    EXPECT_GT(etykiety, 100);
}

TEST_F(ObrazStacji, LiveViewRepaintsOnceForManyTicks) {
    DodajTor({-100, 0}, {100, 0});
    TNawigacja nawigacja;
    WidokTerenu widok(srk, nawigacja);
    widok.resize(200, 100);
    nawigacja.cx = nawigacja.cy = 0;
    widok.Odswiez();  // not shown: nothing to do
    widok.show();
    QApplication::processEvents();
    const std::int64_t przed = widok.Klatki();
    for (int i = 0; i < 10; ++i) widok.Odswiez();
    QApplication::processEvents();
    EXPECT_LE(widok.Klatki() - przed, 1);
    const QImage obraz = widok.grab().toImage();
    EXPECT_EQ(obraz.pixel(100, 50), Rgb(KolorCzarny));  // the track across the middle
    EXPECT_EQ(obraz.pixel(100, 20), Rgb(KolorBialy));
}

TEST_F(ObrazStacji, CircleIsFilledAndOutlined) {
    TCircle o;
    o.X = 0, o.Y = 10, o.R = 5;
    o.Kolor1 = KolorCzarny;
    o.Kolor2 = 0x0000FF;  // red
    srk.Okregi.push_back(o);
    QImage obraz(200, 200, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    PlotnoZapis miary(200, 200);
    TRysowanieTerenu r(srk, miary, 0, 10, 5);
    {
        PlotnoQt plotno(obraz);
        TRysowanieTerenu(srk, plotno, 0, 10, 5).RysujTeren();
    }
    const int x = static_cast<int>(r.EkranX(0)), y = static_cast<int>(r.EkranY(10));
    EXPECT_EQ(obraz.pixel(x, y), Rgb(0x0000FF)) << "the centre";
    const int gora = static_cast<int>(r.EkranY(15));
    int czarne = 0;
    for (int j = gora - 1; j <= gora + 1; ++j) czarne += obraz.pixel(x, j) == Rgb(KolorCzarny);
    EXPECT_GE(czarne, 1) << "the top of the outline";
    EXPECT_EQ(obraz.pixel(x, static_cast<int>(r.EkranY(17))), Rgb(0xFFFFFF)) << "outside";
}

}  // namespace
}  // namespace nemb::testing_view
