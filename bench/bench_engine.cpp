// Engine speed: loading a station-sized layout, one idle main step, and the
// trains' contact pass with a growing number of trains on the station.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

std::string Liczba(double v) {
    std::string s = std::to_string(v);
    for (char& c : s)
        if (c == '.') c = ',';  // the shipped text uses the decimal comma
    return s;
}

// About 1200 lines with the mix of keywords of the station's own layout:
// tracks in rows joined end to end, switches, signals and many shapes.
std::vector<std::string> GenerujUklad() {
    std::vector<std::string> l;
    Random los(7);
    auto punkt = [&](double x, double y) { return Liczba(x) + " " + Liczba(y); };
    const int wRzedzie = 40;
    for (int i = 0; i < 283; ++i) {
        double x = (i % wRzedzie) * 30.0, y = (i / wRzedzie) * 8.0;
        double wygiecie = (i % 3 == 0) ? 1.5 : 0.0;
        l.push_back("track " + punkt(x, y) + " " + punkt(x + 10, y + wygiecie) + " " +
                    punkt(x + 20, y + wygiecie) + " " + punkt(x + 30, y) + " " +
                    std::to_string(i % 47) + " -1 0 1");
    }
    for (int i = 0; i < 50; ++i) {
        double x = (i % 10) * 120.0 + 1300, y = (i / 10) * 8.0;
        l.push_back("switch " + std::to_string(i + 1) + " " + punkt(x, y) + " " + punkt(x + 11, y) +
                    " " + punkt(x + 22, y) + " " + punkt(x + 33, y) + " " + punkt(x + 22, y + 1) +
                    " " + punkt(x + 33, y + 4) + " " + std::to_string(i % 47) + " -1 2000 " +
                    std::to_string(1 + i % 2) + " 0 1");
    }
    for (int i = 0; i < 30; ++i) l.push_back("sign " + std::to_string(i) + " 0,5 0 2,5 5 40 0");
    for (int i = 0; i < 69; ++i)
        l.push_back("signall S" + std::to_string(i) + " " + std::to_string(i) + " 0,9 " +
                    std::to_string(i % 2) + " 2,5 65535 1 zpcpb-p 100");
    for (int i = 0; i < 3; ++i) l.push_back("signalm M" + std::to_string(i) + " 5 0,2 1 2 65535 3 4 100");
    for (int i = 0; i < 4; ++i) l.push_back("derailer W" + std::to_string(i) + " 7 0,5 0 1 0 -1 2000 2");
    for (int i = 0; i < 30; ++i) l.push_back("sensor " + std::to_string(i * 3) + " 0,5 0 1");
    for (int i = 0; i < 6; ++i) l.push_back("boundary " + std::to_string(i * 40) + " -1 0");
    for (int i = 0; i < 9; ++i) l.push_back("eon " + std::to_string(200 + i));
    for (int i = 0; i < 24; ++i) l.push_back("bezier 0 0 10 5 20 5 30 0 255 1 2 3 0");
    for (int i = 0; i < 403; ++i) {
        int n = 4 + los.next(6);
        std::string s = "polygon " + std::to_string(n);
        for (int k = 0; k < n; ++k) {
            s += ' ';
            s += punkt(los.next(1000) / 10.0, los.next(500) / 10.0);
        }
        l.push_back(s + " 0 12632256 1 0");
    }
    for (int i = 0; i < 113; ++i) {
        std::string s = "polyline 3";
        for (int k = 0; k < 3; ++k) {
            s += ' ';
            s += punkt(los.next(1000) / 10.0, los.next(500) / 10.0);
        }
        l.push_back(s + " 0 1 0 0 0");
    }
    for (int i = 0; i < 132; ++i) {
        std::string s = "text Tor_";
        s += std::to_string(i);
        s += " 10 20 0 Arial 8 0000 0 1";
        l.push_back(s);
    }
    for (int i = 0; i < 8; ++i) l.push_back("barrier R" + std::to_string(i) + " 60 5 1,57 6 8000 0");
    for (int i = 0; i < 14; ++i) l.push_back("signalr SD" + std::to_string(i) + " 60 -5 0 1 0");
    return l;
}

void BM_WczytajUklad(benchmark::State& state) {
    const std::vector<std::string> linie = GenerujUklad();
    ManualClock zegar;
    Random los;
    TSRK srk(zegar, los);
    for (auto _ : state) {
        srk.WczytajUklad(linie);
        benchmark::DoNotOptimize(srk.Tory.data());
    }
    state.counters["lines"] = static_cast<double>(linie.size());
}
BENCHMARK(BM_WczytajUklad)->Unit(benchmark::kMillisecond);

// The station's own layout, as start-up loads it.
void BM_WczytajUkladUTR(benchmark::State& state) {
    const std::vector<std::string> linie = resourceLines("UTR");
    ManualClock zegar;
    Random los;
    TSRK srk(zegar, los);
    for (auto _ : state) {
        srk.WczytajUklad(linie);
        benchmark::DoNotOptimize(srk.Tory.data());
    }
    state.counters["lines"] = static_cast<double>(linie.size());
}
BENCHMARK(BM_WczytajUkladUTR)->Unit(benchmark::kMillisecond);

void BM_KrokBezczynny(benchmark::State& state) {
    ManualClock zegar;
    Random los;
    TSRK srk(zegar, los);
    srk.WczytajUklad(GenerujUklad());
    srk.Tempo = 1.0f;
    for (auto _ : state) {
        zegar.advance(10);
        srk.Krok();
    }
}
BENCHMARK(BM_KrokBezczynny);

// The station with trains entered at its boundaries, a wave of one per
// boundary given two simulated minutes to run in before the next: they
// queue at the signals, run and stand on the platform tracks side by side.
// Then the contact pass alone, as one sub-step calls it; items are trains,
// so the time per item should not grow with their number.
void BM_KontaktySkladow(benchmark::State& state) {
    const int pociagi = static_cast<int>(state.range(0));
    ManualClock zegar;
    Random los(11);
    TSRK srk(zegar, los);
    srk.WczytajUklad(resourceLines("UTR"));
    srk.Tempo = 100.0f;
    auto przewin = [&](int sekundy) {
        for (int i = 0; i < sekundy; ++i) {
            zegar.advance(10);
            srk.Krok();
        }
    };
    for (int i = 0; i < pociagi; ++i) {
        const int granica = i % static_cast<int>(srk.Granice.size());
        srk.WjazdPociagu(std::to_string(1000 + i), "EU07,4,2,wagony,12,0", "", "", "", false, false,
                         true, false, granica, 60.0f, 60.0f, -1.0f);
        if (granica + 1 == static_cast<int>(srk.Granice.size()) || i + 1 == pociagi) przewin(120);
    }
    // Every train counted as moving lately, as in a busy sub-step.
    for (TTrain& p : srk.Pociagi) p.LicznikKrokow = 20;
    for (auto _ : state) srk.KrokKontaktySkladow(60);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(srk.Pociagi.size()));
    state.counters["pociagi"] = static_cast<double>(srk.Pociagi.size());
}
BENCHMARK(BM_KontaktySkladow)->Arg(5)->Arg(20)->Arg(40);

}  // namespace
