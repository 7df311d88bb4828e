// Driver pass speed: every manned train looks along the line (up to three
// walks per running direction over the layout's indexes) in every
// sub-step, and a step at full speed has 17 sub-steps: for the trains a
// station holds at once, 17 passes must leave most of a 10 ms tick free.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

// A double-track line of 2 x 141 tracks of 100 m, a switch every 20 tracks,
// signals and signs on every other track, both directions.
std::vector<std::string> Linia() {
    std::vector<std::string> l;
    auto x = [](double v) {
        std::string s = std::to_string(v);
        for (char& c : s)
            if (c == '.') c = ',';
        return s;
    };
    for (int tor = 0; tor < 2; ++tor) {
        const double y = tor * 10.0;
        for (int i = 0; i < 141; ++i) {
            const double a = i * 100.0;
            l.push_back("track " + x(a) + " " + x(y) + " " + x(a + 33.3333) + " " + x(y) + " " +
                        x(a + 66.6667) + " " + x(y) + " " + x(a + 100) + " " + x(y) + " " +
                        std::to_string(i % 47) + " -1 0 1");
        }
    }
    for (int i = 1; i <= 50; ++i) l.push_back("switch Z" + std::to_string(i) + " 14100 " +
                                              std::to_string(i * 20) +
                                              " 14110 0 14120 0 14130 0 14120 1 14130 3 0 -1 2000 -1 0 1");
    for (int i = 0; i < 282; i += 9)
        l.push_back("sign " + std::to_string(i) + " 0,3 " + std::to_string(i % 2) + " 2,5 5 80 0");
    for (int i = 0; i < 69; ++i)
        l.push_back("signall S" + std::to_string(i) + " " + std::to_string(i * 4) + " 0,9 " +
                    std::to_string(i % 2) + " 2,5 65535 1 zpcpb-p 100");
    l.push_back("boundary 0 -1 0");
    return l;
}

void KrokMaszynistow(benchmark::State& state) {
    ManualClock zegar;
    Random los(3);
    TSRK srk(zegar, los);
    srk.WczytajUklad(Linia());
    const int pociagi = static_cast<int>(state.range(0));
    for (int i = 0; i < pociagi; ++i) {
        // Half of them stand (and so look both ways), half run.
        const float v = i % 2 ? 80.0f : 0.0f;
        srk.DodajPociag(std::string("P").append(std::to_string(i)), "ET22,4,2,wagony,40,0", "", "", 3 + i * 13, 50.0f,
                        i % 4 >= 2, false, false, v, v, -1.0f);
    }
    for (auto _ : state) srk.KrokPociagi1(300);
    state.SetItemsProcessed(state.iterations() * pociagi);
}

BENCHMARK(KrokMaszynistow)->Arg(1)->Arg(10)->Arg(20);

}  // namespace
