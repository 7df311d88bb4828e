// Eight simulated weeks of the built-in station with nobody at the desk:
// nobody answers the telephone, sets a route or reports a fault, so the
// neighbouring posts' trains wait in their queues for weeks and every timer
// that counts while something waits runs far past a normal week.
//
// Meant for a tree built with the sanitizers (-DNEMB_SANITIZE=ON), where any
// undefined behaviour (a signed overflow among them) stops the run at once:
//
//    build-test/bench/bench_osiem_tygodni
//
// A finished run reports the simulated days (dni = 56), the wall time per
// simulated week, the trains still queued at the posts and the longest
// queue wait in days (the 32-bit timer stops at its top, about 24.9 days).
// Progress goes to stderr once a simulated day. In a Release tree it only
// times the weeks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "StationRun.h"

namespace {

using namespace nemb;

constexpr double Dni = 56.0;

void BM_OsiemTygodniBezDyzurnego(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!k.Uruchom()) {
            state.SkipWithError("start-up failed");
            return;
        }
        for (const char* l : {"seed 1", "start 1 00:00"}) stationrun::Wykonaj(k, l);
        // The autosave would write the weeks' growing log every 15 minutes;
        // the week benchmark times it.
        k.st.Ustawienia.W.ZapisujCo = 0;

        const auto t0 = std::chrono::steady_clock::now();
        double poprzedni = k.st.SRK1.Czas(), uplynelo = 0.0;
        int zgloszonyDzien = 0;
        long tick = 0;
        while (uplynelo < Dni) {
            // A ringing telephone holds the speed at 1x; nobody answers it.
            if (tick++ % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            k.Przewin(10);
            out.str({});
            const double teraz = k.st.SRK1.Czas();
            uplynelo += teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
            poprzedni = teraz;
            if (static_cast<int>(uplynelo) > zgloszonyDzien) {
                zgloszonyDzien = static_cast<int>(uplynelo);
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                std::fprintf(stderr, "day %d of %.0f, %.0f s\n", zgloszonyDzien, Dni, s);
            }
        }
        const double sciana = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        int wKolejkach = 0;
        std::int32_t najdluzej = 0;
        for (TPostR* p : k.st.PosterunkiR())
            for (const TTor& t : p->TablicaTorow()) {
                wKolejkach += static_cast<int>(t.queue.size());
                for (const TPoc& q : t.queue) najdluzej = std::max(najdluzej, q.timer);
            }
        state.counters["dni"] = uplynelo;
        state.counters["s_na_tydzien"] = sciana / (uplynelo / 7.0);
        state.counters["w_kolejkach"] = wKolejkach;
        state.counters["najdluzej_dni"] = najdluzej / 86400000.0;
        state.counters["linie_logu"] = static_cast<double>(k.st.Dziennik.Linie.size());
    }
}
BENCHMARK(BM_OsiemTygodniBezDyzurnego)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
