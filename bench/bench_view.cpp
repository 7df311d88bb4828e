// One frame of the terrain view: the whole built-in station at the view's
// starting centre and scale, with 20 trains of two vehicles in sight,
// drawn through QPainter into the view's image; and one click's hit test
// there, which a right click waits for.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"
#include "view/qt/PlotnoQt.h"
#include "view/RysowanieTerenu.h"
#include "view/TrafienieTerenu.h"
#include "view/qt/WidokTerenu.h"

using namespace nemb;

namespace {

// Trains from the starts of the tracks in sight, each an electric
// locomotive and a wagon, 4 axle points apiece, 5 m apart along the
// track's chord (the drawing needs no more than the points); a track
// takes a further train 40 m on when there are more trains than tracks.
void PostawPociagi(TSRK& srk, int ile) {
    const float cx = WidokTerenu::PoczatkowyX, cy = WidokTerenu::PoczatkowyY;
    std::vector<const TTrack*> tory;
    for (const TTrack& t : srk.Tory)
        if (t.Warstwa == 0 && std::hypot(t.P0.x - cx, t.P0.y - cy) < 80 && t.Dlugosc >= 1) tory.push_back(&t);
    for (int k = 0; k < ile && !tory.empty(); ++k) {
        const TTrack& t = *tory[static_cast<std::size_t>(k) % tory.size()];
        const float od = 40.0f * static_cast<float>(static_cast<std::size_t>(k) / tory.size());
        TTrain p;
        p.Numer = std::to_string(1000 + k);
        p.NazwyPojazdow = {"EU07|1;2;3;4", "Wagon"};
        p.PunktyPojazdu = {4, 4};
        p.RodzajPojazdu = {RodzajElektryczny, RodzajWagon};
        p.TimeryRozprzegu = {0};
        p.Stan = StanElektryczny;
        p.CzasTrybuPociagu = 20000;
        const float kat = std::atan2(t.P3.y - t.P0.y, t.P3.x - t.P0.x);
        for (int i = 0; i < 8; ++i) {
            TAxle o;
            o.Rodzaj = OsNaTorze;
            o.X = t.P0.x - (od + 5.0f * i) * std::cos(kat);
            o.Y = t.P0.y - (od + 5.0f * i) * std::sin(kat);
            o.Kierunek = o.KatRysunku = kat;
            p.Osie.push_back(o);
        }
        srk.Pociagi.push_back(std::move(p));
    }
}

void BM_KlatkaTerenu(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazwa[] = "bench_view";
    static char* argv[] = {nazwa, nullptr};
    static QGuiApplication app(argc, argv);
    ManualClock zegar;
    Random los(1);
    TSRK srk(zegar, los);
    srk.WczytajUklad(resourceLines("UTR"));
    PostawPociagi(srk, 20);
    if (srk.Pociagi.size() != 20) state.SkipWithError("not enough tracks in sight for 20 trains");
    QImage obraz(784, 486, QImage::Format_RGB32);
    for (auto _ : state) {
        PlotnoQt plotno(obraz);
        TRysowanieTerenu(srk, plotno, WidokTerenu::PoczatkowyX, WidokTerenu::PoczatkowyY, WidokTerenu::PoczatkowaSkala)
            .RysujTeren();
        benchmark::DoNotOptimize(obraz.constBits());
    }
}
BENCHMARK(BM_KlatkaTerenu)->Unit(benchmark::kMillisecond);

void BM_TrafienieTerenu(benchmark::State& state) {
    ManualClock zegar;
    Random los(1);
    TSRK srk(zegar, los);
    srk.WczytajUklad(resourceLines("UTR"));
    PostawPociagi(srk, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(ZnajdzElementy(srk, WidokTerenu::PoczatkowyX + 3.0f, WidokTerenu::PoczatkowyY + 1.0f));
}
BENCHMARK(BM_TrafienieTerenu)->Unit(benchmark::kMicrosecond);

}  // namespace
