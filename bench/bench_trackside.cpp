// Trackside speed: one sub-step with the station's 50 switches, 8 barriers
// and 14 road signals all working at once. Goal: well under 50 us.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

std::vector<std::string> Uklad() {
    std::vector<std::string> l;
    for (int i = 0; i < 47; ++i) {
        const std::string x = std::to_string(i * 30);
        l.push_back("track " + x + " 0 " + std::to_string(i * 30 + 10) + " 0 " +
                    std::to_string(i * 30 + 20) + " 0 " + std::to_string(i * 30 + 30) + " 0 " +
                    std::to_string(i) + " -1 0 1");
    }
    for (int i = 0; i < 50; ++i) {
        const std::string x = std::to_string(2000 + i * 40), y = std::to_string(i % 5 * 8);
        // Switches 40..49 are five coupled pairs.
        const int partner = i >= 40 ? (i % 2 == 0 ? i + 1 : i - 1) : -1;
        l.push_back("switch Z" + std::to_string(i) + " " + x + " " + y + " " + x + ",5 " + y + " " + x +
                    ",7 " + y + " " + x + ",9 " + y + " " + x + ",7 " + y + ",1 " + x + ",9 " + y +
                    ",4 " + std::to_string(i % 47) + " " + std::to_string(partner) + " 2000 " +
                    std::to_string(1 + i % 2) + " 0 1");
    }
    for (int i = 0; i < 8; ++i) l.push_back("barrier R" + std::to_string(i) + " 60 5 1,57 6 8000 0");
    for (int i = 0; i < 14; ++i) l.push_back("signalr SD" + std::to_string(i) + " 60 -5 0 1 0");
    return l;
}

void BM_PodkrokUrzadzenWRuchu(benchmark::State& state) {
    ManualClock zegar;
    Random los(3);
    TSRK srk(zegar, los);
    srk.WczytajUklad(Uklad());
    // Handlers that do a little, as the host's do.
    long zdarzenia = 0, ruchyZw = 0, ruchyRg = 0;
    srk.OnRuchZw = [&](int, float, bool) { ++ruchyZw; };
    srk.OnKnZw = [&](int, bool, bool, bool) { ++zdarzenia; };
    srk.OnKnZwM = [&](int, bool, bool) { ++zdarzenia; };
    srk.OnZmianaPN = [&](int, int) { ++zdarzenia; };
    srk.OnRuchRg = [&](int, float) { ++ruchyRg; };
    srk.OnKnRg = [&](int, bool, bool) { ++zdarzenia; };
    srk.OnKnSygnDrogK1 = [&](int, bool) { ++zdarzenia; };
    srk.OnKnSygnDrogK2 = [&](int, bool) { ++zdarzenia; };
    srk.WlaczGrupeNapedow(1);
    srk.WlaczGrupeNapedow(2);

    // Blades and booms are first run to the middle of their travel; then
    // every 80 sub-steps (before any of them reaches an end) all are
    // commanded the other way, so every sub-step measured moves all 50
    // switches and 8 barriers. The road signals' groups switch at the same
    // time.
    long krok = 0;
    bool wStrone = true;
    auto przestaw = [&] {
        for (int i = 0; i < 50; ++i) wStrone ? srk.ZwMinus(i) : srk.ZwPlus(i);
        for (int i = 0; i < 8; ++i) wStrone ? srk.ZamknijRg(i) : srk.OtworzRg(i);
        for (int i = 0; i < 14; ++i) srk.SterSD(i, true, wStrone, true);
        wStrone = !wStrone;
    };
    przestaw();
    for (int i = 0; i < 100; ++i) srk.PodKrok(10);
    przestaw();
    ruchyZw = ruchyRg = 0;
    for (auto _ : state) {
        if (++krok % 80 == 0) przestaw();
        srk.PodKrok(10);
    }
    benchmark::DoNotOptimize(zdarzenia);
    // Shows that every measured sub-step moved every drive (45: five of the
    // 50 switches follow their pair's leading member) and every boom.
    const double n = static_cast<double>(state.iterations());
    state.counters["napedy"] = static_cast<double>(ruchyZw) / n;
    state.counters["rogatki"] = static_cast<double>(ruchyRg) / n;
}
BENCHMARK(BM_PodkrokUrzadzenWRuchu);

}  // namespace
