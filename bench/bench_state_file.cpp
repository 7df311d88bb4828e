// Saving and loading the state file of the whole built-in station, with
// trains on the move and a long log: each well under 20 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

using namespace nemb;

namespace {

struct Stacja {
    Stacja() : st(ui) {
        TOpcjeStartu o;
        o.Ziarno = 1;
        o.FolderZapisow = "/nonexistent-nemb-bench";
        st.Uruchom(o);
        st.Komunikaty.Komunikaty.clear();
        for (int b = 0; b < 6; ++b)
            st.SRK1.WjazdPociagu(std::to_string(100 + b), "SM42,4,1,wagony,20,0", "", "", "", false, false, false,
                                 false, b, 60, 60, -1.0f);
        for (int i = 0; i < 2000; ++i) st.Krok(10);
        // A day's worth of log lines.
        for (int i = 0; i < 5000; ++i) st.Loguj("TSRK", "Pociąg " + std::to_string(i) + " minął semafor");
    }
    ScriptedUserInterface ui;
    Station st;
};

void BM_ZapisStanu(benchmark::State& state) {
    Stacja s;
    for (auto _ : state) benchmark::DoNotOptimize(s.st.ObrazStanu());
}
BENCHMARK(BM_ZapisStanu)->Unit(benchmark::kMillisecond);

void BM_WczytanieStanu(benchmark::State& state) {
    Stacja s;
    const auto obraz = s.st.ObrazStanu();
    for (auto _ : state) s.st.WczytajObrazStanu(obraz, "bench", true);
}
BENCHMARK(BM_WczytanieStanu)->Unit(benchmark::kMillisecond);

}  // namespace
