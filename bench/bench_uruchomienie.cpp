// The station's start-up without a window: the whole of Uruchom with the
// options the window gives, and the reading steps within it on their own
// (the built-in texts cut into lines, the track layout, the timetable and
// the posts' lines, the routes' paths).
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "interlocking/Drogi.h"
#include "interlocking/Warunki.h"
#include "posts/Rozklad.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

using namespace nemb;

namespace {

TOpcjeStartu OpcjeOkna() {
    TOpcjeStartu o;
    o.PlikUstawien = "/nonexistent/nemb.ini";
    o.Ziarno = 1;
    // The window's face colours (a usual style's grey).
    o.KolorPrzycisku = {239, 239, 239};
    o.KolorOkna = {239, 239, 239};
    return o;
}

void BM_UruchomienieStacji(benchmark::State& state) {
    ScriptedUserInterface ui;
    for (auto _ : state) {
        auto st = std::make_unique<Station>(ui);
        if (!st->Uruchom(OpcjeOkna())) return state.SkipWithError("start-up failed");
        state.PauseTiming();
        st.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UruchomienieStacji)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LinieZasobow(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* n : {"UTR", "ROZKLAD", "PULPIT", "KTE", "RADIO", "ERP5"})
            benchmark::DoNotOptimize(resourceLines(n));
    }
}
BENCHMARK(BM_LinieZasobow)->Unit(benchmark::kMicrosecond);

void BM_UkladTorow(benchmark::State& state) {
    const std::vector<std::string> linie = resourceLines("UTR");
    for (auto _ : state) {
        ManualClock zegar(0);
        Random los(1);
        auto srk = std::make_unique<TSRK>(zegar, los);
        srk->WczytajUklad(linie);
        state.PauseTiming();
        srk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UkladTorow)->Unit(benchmark::kMicrosecond);

// The station's timetable and what each neighbouring post reads of its lines.
void BM_Rozklad(benchmark::State& state) {
    ScriptedUserInterface ui;
    Station st(ui);
    const std::vector<std::string> linie = resourceLines("ROZKLAD");
    for (auto _ : state) {
        TRozkladStacji r = CzytajRozklad(linie);
        const auto posterunki = st.PosterunkiR();
        for (std::size_t i = 0; i < posterunki.size(); ++i)
            benchmark::DoNotOptimize(posterunki[i]->CzytajRozklad(r.Posterunki[i].Linie));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_Rozklad)->Unit(benchmark::kMicrosecond);

void BM_DrogiPrzebiegow(benchmark::State& state) {
    ScriptedUserInterface ui;
    Station st(ui);
    if (!st.Uruchom(OpcjeOkna())) return state.SkipWithError("start-up failed");
    for (auto _ : state) benchmark::DoNotOptimize(TDrogi::Wyprowadz(st.SRK1, warunki::Warunki()));
}
BENCHMARK(BM_DrogiPrzebiegow)->Unit(benchmark::kMicrosecond);

}  // namespace
