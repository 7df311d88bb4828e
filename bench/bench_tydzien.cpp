// A whole simulated week of the built-in station at the top speed, with the
// automatic signaller doing the duty officer's part: simulated seconds per
// wall second, and the cost of one 10 ms tick at the top speed with the
// week's traffic (mean, 99th percentile and the worst of the week).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"

namespace {

using namespace nemb;

void BM_TydzienZDyzurnym(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!k.Uruchom()) {
            state.SkipWithError("start-up failed");
            return;
        }
        for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on"})
            stationrun::Wykonaj(k, l);
        double uplynelo = 0.0, poprzedni = k.st.SRK1.Czas();
        std::vector<double> ticki;
        double najdluzszy = 0.0, kiedyNajdluzszy = 0.0;
        ticki.reserve(700'000);
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        for (int tick = 0; uplynelo < 7.0; ++tick) {
            // As station-run's run-to: the control goes back to the top once
            // a second, as a ringing telephone may have held it at 1x.
            if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            const auto a = std::chrono::steady_clock::now();
            k.Przewin(10);
            ticki.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
            if (ticki.back() > najdluzszy) {
                najdluzszy = ticki.back();
                kiedyNajdluzszy = k.st.SRK1.Czas();
            }
            out.str({});
            // The clock goes round the week.
            const double teraz = k.st.SRK1.Czas();
            uplynelo += teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
            poprzedni = teraz;
        }
        const double sciana = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        state.PauseTiming();
        std::sort(ticki.begin(), ticki.end());
        double suma = 0.0;
        for (double t : ticki) suma += t;
        state.counters["symulowane_s/s"] = 7.0 * 86400.0 / sciana;
        state.counters["tick_us_sredni"] = suma / static_cast<double>(ticki.size());
        state.counters["tick_us_p99"] = ticki[ticki.size() * 99 / 100];
        state.counters["tick_us_max"] = ticki.back();
        state.counters["tick_max_dni"] = kiedyNajdluzszy;  // when the slowest tick came, days from Monday
        int wyjechaly = 0;
        for (const auto& p : k.Dyzurny->Pociagi()) wyjechaly += p.Wyjazd >= 0;
        state.counters["pociagi"] = static_cast<double>(k.Dyzurny->Pociagi().size());
        state.counters["wyjechaly"] = wyjechaly;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TydzienZDyzurnym)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
