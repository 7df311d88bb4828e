// Reliability of the interlocking under random operation: the built-in
// timetable worked by the automatic signaller while a random hand works the
// desk (a route, an exit, a point, a release, the automatic setting's
// buttons every minute or two), the safety watch checking every tick. Not a
// speed goal: its figures are the violations by kind, which must all be 0.
//
//  - BM_LosowaObsluga/<shunting 0|1>/<hours>/<runs>: that many runs, one
//    seed each, of that many simulated hours each, with train routes only
//    (0) or shunting routes too (1). Run n starts n times the hours after
//    Monday 00:00 (round the week), so consecutive runs cover the week's
//    timetable. Traffic under the random hand stalls after some hours (lines
//    locked, trains gone off as shunting movements), so many short runs
//    keep more trains moving than a few long ones.
// Counters: runs, simulated hours, hours with a train moving in the area,
// ticks checked, the hand's actions, and the violations by kind; each
// violation is printed to stderr with its seed and moment as it comes.
// NEMB_LOSOWE_ZIARNO sets the first seed (1 by default), so that runs in
// parallel processes cover different seeds; the start times follow the seed.
// NEMB_LOSOWE_BOKI=1 makes the watch also look for proceed aspects whose
// flank lies open ("safety-watch on flank").
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "Bezpieczenstwo.h"
#include "StationRun.h"

namespace {

using namespace nemb;

// The moment run `n` starts, as the script's "start" takes it.
std::string Start(int n, int godziny) {
    const long h = (static_cast<long>(n - 1) * godziny) % (7 * 24);
    return std::to_string(h / 24 + 1) + " " + std::to_string(h % 24) + ":00";
}

void BM_LosowaObsluga(benchmark::State& state) {
    const bool manewrowe = state.range(0) != 0;
    const int godzinyRunu = static_cast<int>(state.range(1));
    const int skrypty = static_cast<int>(state.range(2));
    const char* z = std::getenv("NEMB_LOSOWE_ZIARNO");
    const int pierwszy = z ? std::atoi(z) : 1;
    const char* b = std::getenv("NEMB_LOSOWE_BOKI");
    const std::string straz = b && std::atoi(b) != 0 ? "safety-watch on flank" : "safety-watch on";
    for (auto _ : state) {
        double godziny = 0.0, godzinyRuchu = 0.0;
        long ticki = 0, ruchy = 0;
        std::array<long, stationrun::StraznikBezpieczenstwa::LiczbaRodzajow> naruszenia{};
        for (int s = pierwszy; s < pierwszy + skrypty; ++s) {
            std::ostringstream out;
            stationrun::Kontekst k(out);
            if (!k.Uruchom()) {
                state.SkipWithError("start-up failed");
                return;
            }
            for (const std::string& l : {"seed " + std::to_string(s), "start " + Start(s, godzinyRunu),
                                         std::string("fault-level 0"), std::string("auto-signaller on"),
                                         "random-hand on " + std::to_string(s) + (manewrowe ? " shunting" : ""),
                                         straz})
                stationrun::Wykonaj(k, l);
            const double dni = godzinyRunu / 24.0;
            for (long tick = 0; k.Straznik->Czas() < dni; ++tick) {
                // The speed control back to the top once a second, as a ringing telephone may have held it at 1x.
                if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
                k.Przewin(10);
                // Violations are printed as they come; the rest of the trace is dropped.
                const std::string t = out.str();
                if (t.find("violation") != std::string::npos) {
                    std::istringstream linie(t);
                    for (std::string l; std::getline(linie, l);)
                        if (l.find(" violation ") != std::string::npos) std::cerr << "seed " << s << ": " << l << '\n';
                }
                out.str({});
            }
            godziny += k.Straznik->Czas() * 24.0;
            godzinyRuchu += k.Straznik->CzasRuchu() * 24.0;
            ticki += k.Straznik->Ticki();
            ruchy += k.Reka->Ruchy();
            for (std::size_t r = 0; r < naruszenia.size(); ++r) naruszenia[r] += k.Straznik->Naruszenia()[r];
        }
        state.counters["skrypty"] = skrypty;
        state.counters["godziny"] = godziny;
        state.counters["godziny_ruchu"] = godzinyRuchu;
        state.counters["ticki"] = static_cast<double>(ticki);
        state.counters["ruchy_reki"] = static_cast<double>(ruchy);
        for (std::size_t r = 0; r < naruszenia.size(); ++r)
            state.counters[stationrun::StraznikBezpieczenstwa::Nazwy[r]] = static_cast<double>(naruszenia[r]);
    }
}
// A week in 6-hour runs, each way.
BENCHMARK(BM_LosowaObsluga)->Args({0, 6, 28})->Args({1, 6, 28})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
