// One frame of the terrain view: the whole built-in station at the view's
// starting centre and scale, with 20 trains of two vehicles in sight,
// drawn through QPainter into the view's image.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"
#include "view/PlotnoQt.h"
#include "view/RysowanieTerenu.h"
#include "view/WidokTerenu.h"

using namespace nemb;

namespace {

// 20 trains on the first tracks that run through the view, each of an
// electric locomotive and a wagon, 4 axle points apiece, 5 m apart.
void PostawPociagi(TSRK& srk, int ile) {
    const float cx = WidokTerenu::PoczatkowyX, cy = WidokTerenu::PoczatkowyY;
    for (std::size_t tor = 0; tor < srk.Tory.size() && ile > 0; ++tor) {
        const TTrack& t = srk.Tory[tor];
        if (t.Warstwa != 0 || t.Dlugosc < 40 || std::hypot(t.P0.x - cx, t.P0.y - cy) > 150) continue;
        TTrain p;
        p.Numer = std::to_string(1000 + ile);
        p.NazwyPojazdow = {"EU07|1;2;3;4", "Wagon"};
        p.PunktyPojazdu = {4, 4};
        p.RodzajPojazdu = {RodzajElektryczny, RodzajWagon};
        p.TimeryRozprzegu = {0};
        p.Stan = StanElektryczny;
        p.CzasTrybuPociagu = 20000;
        for (int i = 0; i < 8; ++i) {
            TAxle o;
            o.Element = static_cast<std::uint16_t>(tor);
            o.T = 0.9f - i * 5.0f / t.Dlugosc;
            o.Rodzaj = OsNaTorze;
            srk.PunktNaTorze(o, o.X, o.Y, o.Kierunek);
            o.KatRysunku = o.Kierunek;
            p.Osie.push_back(o);
        }
        srk.Pociagi.push_back(std::move(p));
        --ile;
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

}  // namespace
