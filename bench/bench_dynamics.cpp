// Train speed: one 1000 ms main step (100x, four sub-steps) with 20 manned
// trains of 10 vehicles each running round a ring line, drivers, dynamics
// and motion included. Goal: under 200 us, so that 100x takes a few per
// cent of one core.
// Release, medians: 479 us per main step (drivers 186, pass 3 262) before
// headings were put off to the end of the step and the look-ahead, debug
// lines and contact checks were trimmed; 254 us after (drivers 93; pass 3
// alone 267, as it computes headings at once when run outside a main step).
// Measured again after the later engine work: 150 us
// (drivers 53, pass 3 alone 145), also with other builds loading the machine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

constexpr int Boki = 72;            // 5 degrees per joint: couplings stay 5 m apart
constexpr int Pociagi = 20;
// Heads 2500 m apart, beyond the drivers' look-ahead, so no train brakes
// for the one ahead: a ring of 50 km.
constexpr float OdstepPociagow = 2500.0f;
constexpr double Promien = Pociagi * OdstepPociagow / (2.0 * std::numbers::pi);

std::string Liczba(double v) {
    std::string s = std::to_string(v);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// A ring of straight tracks, each its own circuit, running anticlockwise.
std::vector<std::string> Uklad() {
    std::vector<std::string> l;
    auto punkt = [](int i) {
        const double k = 2.0 * std::numbers::pi * (i % Boki) / Boki;
        return std::pair{Promien * std::cos(k), Promien * std::sin(k)};
    };
    for (int i = 0; i < Boki; ++i) {
        const auto [x0, y0] = punkt(i);
        const auto [x3, y3] = punkt(i + 1);
        std::string t = "track";
        for (int j = 0; j < 4; ++j)
            t.append(" ").append(Liczba(x0 + (x3 - x0) * j / 3.0)).append(" ").append(Liczba(y0 + (y3 - y0) * j / 3.0));
        l.push_back(t + " " + std::to_string(i) + " -1 0 1");
    }
    return l;
}

// The ring with its trains, run until they hold their speed.
struct Pierscien {
    Pierscien() : los(5), srk(zegar, los) {
        srk.WczytajUklad(Uklad());
        srk.OnZmianaIt = [this](int, bool) { ++zmiany; };
        // A diesel and nine wagons: 40 points, 200 m.
        const std::string sklad = "SM42,4,1,wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0,"
                                  "wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0";
        const float bok = srk.DlugoscToru(0);
        for (int i = 0; i < Pociagi; ++i) {
            const float m = i * OdstepPociagow + 250.0f;
            const int tor = static_cast<int>(m / bok);
            srk.DodajPociag(std::to_string(1000 + i), sklad, "", "", tor, m - tor * bok, false,
                            false, false, 60.0f, 60.0f, -1.0f);
        }
        srk.Tempo = 100.0f;
        for (int i = 0; i < 50; ++i) Krok();
    }
    // One main step: 10 ms of real time at 100x, four sub-steps of 250 ms.
    void Krok() {
        zegar.advance(10);
        srk.Krok();
    }
    void Liczniki(benchmark::State& state) const {
        double v = 0.0;
        int wykolejone = 0;
        for (const TTrain& p : srk.Pociagi) {
            v += std::fabs(p.Predkosc);
            wykolejone += p.Wykolejony;
        }
        state.counters["trains"] = static_cast<double>(srk.LiczbaPociagow());
        state.counters["mean_kmh"] = v / srk.LiczbaPociagow();
        state.counters["derailed"] = wykolejone;
    }

    ManualClock zegar;
    Random los;
    TSRK srk;
    long zmiany = 0;
};

void BM_KrokGlowny20Pociagow(benchmark::State& state) {
    Pierscien r;
    for (auto _ : state) r.Krok();
    benchmark::DoNotOptimize(r.zmiany);
    r.Liczniki(state);
}

// The share of the two train passes in that step: the drivers (pass 1),
// and timers, dynamics and motion (pass 3), each over four sub-steps.
void BM_Przebieg1Maszynisci(benchmark::State& state) {
    Pierscien r;
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) r.srk.KrokPociagi1(250);
    r.Liczniki(state);
}

void BM_Przebieg3DynamikaIRuch(benchmark::State& state) {
    Pierscien r;
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) {
            // The drivers' pass empties the debug lines at each sub-step.
            for (TTrain& p : r.srk.Pociagi) p.DebugLinie.clear();
            r.srk.KrokPociagi2(250);
        }
    benchmark::DoNotOptimize(r.zmiany);
    r.Liczniki(state);
}

// Pass 3 for trains at a stand: timers and modes only, behind the gate.
void BM_Przebieg3Postoj(benchmark::State& state) {
    Pierscien r;
    for (TTrain& p : r.srk.Pociagi) p.Predkosc = p.PredkoscZadana = 0.0f;
    for (int i = 0; i < 30; ++i) r.srk.KrokPociagi2(250);
    for (auto _ : state)
        for (int i = 0; i < 4; ++i) r.srk.KrokPociagi2(250);
    r.Liczniki(state);
}

}  // namespace

BENCHMARK(BM_KrokGlowny20Pociagow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Przebieg1Maszynisci)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Przebieg3DynamikaIRuch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Przebieg3Postoj)->Unit(benchmark::kMicrosecond);
