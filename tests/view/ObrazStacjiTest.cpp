// The whole built-in station drawn through QPainter, checked by a few
// pixels the model fixes.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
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

// A recording surface that measures texts as the window does.
class ZapisZMiarami : public PlotnoZapis {
public:
    using PlotnoZapis::PlotnoZapis;
    int SzerokoscTekstu(const std::string& s) override {
        miary_.czcionka = czcionka;
        return miary_.SzerokoscTekstu(s);
    }
    int WysokoscTekstu(const std::string& s) override {
        miary_.czcionka = czcionka;
        return miary_.WysokoscTekstu(s);
    }

private:
    PlotnoMiarQt miary_{1, 1};
};

struct TProstokat {
    int x1, y1, x2, y2;  // right and bottom excluded
};

// A signal's picture as drawn: its lines as segments with their pens'
// widths, the rest as boxes.
struct TOdcinekObrazu {
    TPiksel a, b;
    int szerokosc;
};
struct TObrazSygnalu {
    std::string nazwa;
    std::vector<TOdcinekObrazu> odcinki;
    std::vector<TProstokat> pola;
};

double Odleglosc(const TProstokat& r, TPiksel p) {
    const double dx = std::max({r.x1 - p.x, 0, p.x - (r.x2 - 1)});
    const double dy = std::max({r.y1 - p.y, 0, p.y - (r.y2 - 1)});
    return std::hypot(dx, dy);
}

// Distance from the box to the segment; 0 where they meet.
double Odleglosc(const TProstokat& r, TPiksel a, TPiksel b) {
    const int n = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    double d = 1e9;
    for (int k = 0; k <= n; ++k)
        d = std::min(d, Odleglosc(r, {a.x + (b.x - a.x) * k / n, a.y + (b.y - a.y) * k / n}));
    return d;
}

double Odleglosc(const TProstokat& r, const TObrazSygnalu& s) {
    double d = 1e9;
    for (const TOdcinekObrazu& o : s.odcinki) d = std::min(d, std::max(0.0, Odleglosc(r, o.a, o.b) - o.szerokosc / 2));
    for (const TProstokat& q : s.pola) {
        const int dx = std::max({q.x1 - r.x2 + 1, 0, r.x1 - q.x2 + 1});
        const int dy = std::max({q.y1 - r.y2 + 1, 0, r.y1 - q.y2 + 1});
        d = std::min(d, std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
    }
    return d;
}

// Over the whole built-in station and the scales at which labels show, as
// the window measures texts: no label stands over a signal's picture but
// the signal's own name, and every signal's name stands nearer a signal of
// that name than any other signal (the name of L was pushed beside K).
TEST_F(ObrazStacji, LabelsKeepClearOfSignalsAndNamesStayByTheirSignals) {
    srk.WczytajUklad(resourceLines("UTR"));
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    for (const TSignalL& l : srk.SygnalyL) {
        float x, y, h;
        srk.PunktNaTorze(TAxle{l.Tor, l.T, l.Zwrot, OsNaTorze}, x, y, h);
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    int nazwy = 0, inne = 0;
    // One frame of W x H centred on (cx, cy) at scale s.
    auto klatka = [&](float cx, float cy, float s, int W, int H) {
        // Each signal drawn alone: its picture.
        std::vector<TObrazSygnalu> sygnaly;
        auto obraz = [&](const std::string& nazwa, auto rysuj) {
            ZapisZMiarami p(W, H);
            TRysowanieTerenu r(srk, p, cx, cy, s);
            rysuj(r);
            TObrazSygnalu o{nazwa, {}, {}};
            for (const TWywolanie& w : p.wywolania) {
                const int pioro = w.pioro.widoczne ? w.pioro.szerokosc : 0;
                const int e = pioro > 1 ? pioro / 2 : 0;
                switch (w.rodzaj) {
                    case TRodzajWywolania::Linia:
                    case TRodzajWywolania::Lamana:
                        for (std::size_t k = 1; pioro > 0 && k < w.punkty.size(); ++k)
                            o.odcinki.push_back({w.punkty[k - 1], w.punkty[k], pioro});
                        break;
                    case TRodzajWywolania::Wielokat: {
                        // Corners, each a pixel of the outline.
                        TProstokat q{w.punkty[0].x, w.punkty[0].y, w.punkty[0].x + 1, w.punkty[0].y + 1};
                        for (const TPiksel& t : w.punkty)
                            q = {std::min(q.x1, t.x), std::min(q.y1, t.y), std::max(q.x2, t.x + 1),
                                 std::max(q.y2, t.y + 1)};
                        o.pola.push_back({q.x1 - e, q.y1 - e, q.x2 + e, q.y2 + e});
                        break;
                    }
                    case TRodzajWywolania::Tekst: break;
                    default:  // a box, its right and bottom edges excluded
                        o.pola.push_back({w.punkty[0].x - e, w.punkty[0].y - e, w.punkty[1].x + e,
                                          w.punkty[1].y + e});
                }
            }
            if (!o.odcinki.empty() || !o.pola.empty()) sygnaly.push_back(std::move(o));
        };
        for (std::size_t i = 0; i < srk.SygnalyM.size(); ++i)
            obraz(srk.SygnalyM[i].Nazwa, [i](TRysowanieTerenu& r) { r.RysujSemafor(static_cast<int>(i)); });
        for (std::size_t i = 0; i < srk.SygnalyL.size(); ++i)
            obraz(srk.SygnalyL[i].Nazwa, [i](TRysowanieTerenu& r) { r.RysujSygnalL(static_cast<int>(i)); });

        ZapisZMiarami p(W, H);
        TRysowanieTerenu(srk, p, cx, cy, s).RysujTeren();
        for (const TWywolanie& w : p.Tylko(TRodzajWywolania::Tekst)) {
            if (!w.pedzel.widoczny || w.pedzel.kolor != KolorBialy) continue;
            p.czcionka = w.czcionka;
            const TPiksel a = w.punkty[0];
            const TProstokat r{a.x, a.y, a.x + p.SzerokoscTekstu(w.tekst), a.y + p.WysokoscTekstu(w.tekst)};
            if (r.x2 <= 0 || r.x1 >= W || r.y2 <= 0 || r.y1 >= H) continue;
            const auto miejsce = [&] {
                return "\"" + w.tekst + "\" at " + std::to_string(cx) + ", " + std::to_string(cy) +
                       " scale " + std::to_string(s);
            };
            const TObrazSygnalu* najblizszy = nullptr;
            double d = 1e9;
            for (const TObrazSygnalu& o : sygnaly) {
                const double x = Odleglosc(r, o);
                if (x < d) d = x, najblizszy = &o;
                if (o.nazwa != w.tekst) {
                    EXPECT_GT(x, 0.0) << miejsce() << " covers signal " << o.nazwa;
                }
            }
            const bool nazwa = std::any_of(sygnaly.begin(), sygnaly.end(),
                                           [&](const TObrazSygnalu& o) { return o.nazwa == w.tekst; });
            if (!nazwa) {
                ++inne;
                continue;
            }
            ++nazwy;
            ASSERT_NE(najblizszy, nullptr);
            EXPECT_EQ(najblizszy->nazwa, w.tekst) << miejsce() << " stands nearest signal " << najblizszy->nazwa;
        }
    };
    const int W = 800, H = 486;
    for (const float s : {3.5f, 5.0f, 6.5f, 8.0f, 10.0f, 13.0f}) {
        const float krokX = 0.8f * W / s, krokY = 0.8f * H / s;
        for (float cx = xmin; cx <= xmax + krokX / 2; cx += krokX)
            for (float cy = ymin; cy <= ymax + krokY / 2; cy += krokY) klatka(cx, cy, s, W, H);
    }
    // Where the name of L stood beside K and "23d (+)" over L.
    for (const float s : {5.0f, 8.0f}) klatka(70, -9, s, 500, 300);
    EXPECT_GT(nazwy, 200);
    EXPECT_GT(inne, 200);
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
