// Look-ahead speed on the station's own layout: one walk from many positions,
// the drivers' pass with a growing number of trains (the cost per train must
// stay flat), and the whole engine over a simulated hour at full tempo.
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/LookAhead.h"
#include "engine/Srk.h"

// Allocations are counted so that the drivers' pass can show it makes none
// once it runs in its steady state.
namespace {
std::uint64_t alokacje = 0;
}
// GCC takes the replaced pair for a mismatch once it sees malloc inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++alokacje;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace nemb;

namespace {

// The station with trains entered at its boundaries, a wave of one per
// boundary at a time, each wave given two simulated minutes to run in
// before the next; then they run on at full tempo.
struct Stacja {
    ManualClock zegar;
    Random los{11};
    TSRK srk{zegar, los};

    explicit Stacja(int pociagi) {
        srk.WczytajUklad(resourceLines("UTR"));
        srk.Tempo = 100.0f;
        for (int i = 0; i < pociagi; ++i) {
            const int granica = i % static_cast<int>(srk.Granice.size());
            srk.WjazdPociagu(std::to_string(1000 + i), "EU07,4,2,wagony,12,0", "", "", "", false,
                             false, true, false, granica, 60.0f, 60.0f, -1.0f);
            if (granica + 1 == static_cast<int>(srk.Granice.size()) || i + 1 == pociagi)
                Przewin(120);
        }
    }
    // Simulated seconds: at tempo 100 one 10 ms tick is one simulated second.
    void Przewin(int sekundy) {
        for (int i = 0; i < sekundy; ++i) {
            zegar.advance(10);
            srk.Krok();
        }
    }
};

// Every track and switch branch at three points, both ways: the driver's
// main look-ahead of 2000 m from each.
void BM_SkanujDroge(benchmark::State& state) {
    Stacja s(static_cast<int>(state.range(0)));
    struct Pozycja {
        std::uint8_t rodzaj;
        std::uint16_t element;
        float t;
        bool wstecz;
    };
    std::vector<Pozycja> pozycje;
    for (std::size_t i = 0; i < s.srk.Tory.size(); ++i)
        for (float t : {0.0f, 0.5f, 1.0f})
            for (bool w : {false, true}) pozycje.push_back({1, static_cast<std::uint16_t>(i), t, w});
    for (std::size_t i = 0; i < s.srk.Zwrotnice.size(); ++i)
        for (std::uint8_t r : {2, 3})
            for (float t : {0.0f, 0.5f, 1.0f})
                for (bool w : {false, true}) pozycje.push_back({r, static_cast<std::uint16_t>(i), t, w});
    TSigRec r;
    std::size_t wpisy = 0;
    for (auto _ : state) {
        for (const Pozycja& p : pozycje) {
            r.Wyczysc();
            s.srk.SkanujDroge(r, p.rodzaj, 0.0f, 2000.0f, p.t, p.element, p.wstecz, false, false,
                              false);
            wpisy += r.Rozmiar();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pozycje.size()));
    state.counters["wpisy/przejscie"] =
        static_cast<double>(wpisy) / static_cast<double>(state.iterations() * pozycje.size());
}
BENCHMARK(BM_SkanujDroge)->Arg(0)->Arg(5)->Arg(20)->Arg(40);

// One drivers' pass; items are trains, so the time per item is the cost of
// one driver.
void BM_KrokMaszynistowStacja(benchmark::State& state) {
    const int pociagi = static_cast<int>(state.range(0));
    Stacja s(pociagi);
    for (int i = 0; i < 3; ++i) s.srk.KrokPociagi1(60);  // storage grows to its steady size
    const std::uint64_t przed = alokacje;
    for (auto _ : state) s.srk.KrokPociagi1(60);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.srk.Pociagi.size()));
    state.counters["pociagi"] = static_cast<double>(s.srk.Pociagi.size());
    // More trains in view make longer lists for each driver to weigh: the
    // entries he weighed per train and pass (his debug lines).
    std::size_t wpisy = 0;
    for (const TTrain& p : s.srk.Pociagi) wpisy += p.DebugLinie.size();
    state.counters["wpisy/pociag"] =
        static_cast<double>(wpisy) / static_cast<double>(s.srk.Pociagi.size());
    state.counters["alokacje/przebieg"] =
        static_cast<double>(alokacje - przed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KrokMaszynistowStacja)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40);

// The whole engine over one simulated hour at tempo 100, events unhandled;
// "symulowane_s" per second of wall time is the figure to watch, and
// "us/pociag/krok" the cost of one train in one tick, which should not
// grow with the number of trains.
void BM_GodzinaNaStacji(benchmark::State& state) {
    const int pociagi = static_cast<int>(state.range(0));
    double sekundy = 0.0, pociagoKroki = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        Stacja s(pociagi);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        s.Przewin(3600);
        sekundy += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        pociagoKroki += 3600.0 * static_cast<double>(s.srk.Pociagi.size());
        benchmark::DoNotOptimize(s.srk.Pociagi.data());
    }
    state.counters["symulowane_s"] =
        benchmark::Counter(3600.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    if (pociagoKroki > 0.0) state.counters["us/pociag/krok"] = sekundy * 1e6 / pociagoKroki;
}
BENCHMARK(BM_GodzinaNaStacji)->Arg(5)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
