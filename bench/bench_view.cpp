// One frame of the terrain view: the whole built-in station at the view's
// starting centre and scale, with 20 trains of two vehicles in sight,
// drawn through QPainter into the view's image; the same frame's digest,
// which the live view takes to learn whether to repaint; the digest of the
// drawn state, which it takes on a tick to learn whether to look; the
// live view at 1x, idle and with its trains moving, as the CPU it costs;
// and one click's hit test there, which a right click waits for.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"
#include "view/PlotnoOdcisk.h"
#include "view/qt/PlotnoQt.h"
#include "view/RysowanieTerenu.h"
#include "view/StanTerenu.h"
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

// The station's layout with 20 trains standing in sight, as every
// benchmark here draws it.
struct StacjaZPociagami {
    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    StacjaZPociagami() {
        srk.WczytajUklad(resourceLines("UTR"));
        PostawPociagi(srk, 20);
    }
};

// Fonts and widgets need one Qt application for the whole program. It is
// never destroyed: at exit Qt's own statics may already be gone.
void Aplikacja() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nazwa[] = "bench_view";
    static char* argv[] = {nazwa, nullptr};
    [[maybe_unused]] static QApplication* app = new QApplication(argc, argv);
}

double CzasProcesu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_KlatkaTerenu(benchmark::State& state) {
    Aplikacja();
    StacjaZPociagami stacja;
    TSRK& srk = stacja.srk;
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

void BM_OdciskTerenu(benchmark::State& state) {
    Aplikacja();
    StacjaZPociagami stacja;
    TSRK& srk = stacja.srk;
    PlotnoMiarQt miary(784, 486);
    for (auto _ : state) {
        PlotnoOdcisk odcisk(miary);
        TRysowanieTerenu(srk, odcisk, WidokTerenu::PoczatkowyX, WidokTerenu::PoczatkowyY, WidokTerenu::PoczatkowaSkala)
            .RysujTeren();
        benchmark::DoNotOptimize(odcisk.Odcisk());
    }
}
BENCHMARK(BM_OdciskTerenu)->Unit(benchmark::kMicrosecond);

void BM_StanTerenu(benchmark::State& state) {
    StacjaZPociagami stacja;
    TSRK& srk = stacja.srk;
    for (auto _ : state) benchmark::DoNotOptimize(OdciskStanuTerenu(srk));
}
BENCHMARK(BM_StanTerenu)->Unit(benchmark::kMicrosecond);

// The shown view over 20 trains, told to refresh on a tick every 10 ms of
// real time for 3 s, as the station's phase "widok" does at 1x; with
// argument 1 every train moves 60 km/h along its track. Counters: the
// process's CPU over the run as a percentage of one core, and the frames
// painted a second.
void BM_WidokNaZywo(benchmark::State& state) {
    Aplikacja();
    const bool ruch = state.range(0) != 0;
    StacjaZPociagami stacja;
    TSRK& srk = stacja.srk;
    TNawigacja nawigacja;
    WidokTerenu widok(srk, nawigacja);
    widok.resize(784, 486);
    widok.show();
    QApplication::processEvents();
    constexpr int Takty = 300;
    const float krok = 60.0f / 3.6f * 0.010f;
    double cpu = 0, klatki = 0;
    for (auto _ : state) {
        const std::int64_t przed = widok.Klatki();
        const double start = CzasProcesu();
        auto termin = std::chrono::steady_clock::now();
        for (int t = 0; t < Takty; ++t) {
            if (ruch)
                for (TTrain& p : srk.Pociagi)
                    for (TAxle& o : p.Osie) o.X += krok * std::cos(o.KatRysunku), o.Y += krok * std::sin(o.KatRysunku);
            widok.Odswiez();
            QApplication::processEvents();
            termin += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(termin);
        }
        cpu += CzasProcesu() - start;
        klatki += static_cast<double>(widok.Klatki() - przed);
    }
    const double sekundy = static_cast<double>(state.iterations()) * Takty * 0.010;
    state.counters["cpu_pct"] = 100.0 * cpu / sekundy;
    state.counters["klatki_na_s"] = klatki / sekundy;
}
BENCHMARK(BM_WidokNaZywo)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TrafienieTerenu(benchmark::State& state) {
    StacjaZPociagami stacja;
    TSRK& srk = stacja.srk;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZnajdzElementy(srk, WidokTerenu::PoczatkowyX + 3.0f, WidokTerenu::PoczatkowyY + 1.0f));
}
BENCHMARK(BM_TrafienieTerenu)->Unit(benchmark::kMicrosecond);

}  // namespace
