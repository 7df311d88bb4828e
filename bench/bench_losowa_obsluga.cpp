// Reliability of the interlocking under random operation: the built-in
// timetable worked by the automatic signaller while a random hand works the
// desk (a route, a point, a release, the automatic setting's buttons every
// minute or two), the safety watch checking every tick. Not a speed goal:
// its figures are the violations by kind, which must all be 0.
//
//  - BM_LosowaObsluga/<shunting 0|1>/<days>/<scripts>: that many runs (one
//    seed each), every one from Monday 00:00 for that many simulated days,
//    with train routes only (0) or shunting routes too (1).
// NEMB_LOSOWE_ZIARNO sets the first seed (1 by default), so that runs in
// parallel processes cover different seeds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "Bezpieczenstwo.h"
#include "StationRun.h"

namespace {

using namespace nemb;

void BM_LosowaObsluga(benchmark::State& state) {
    const bool manewrowe = state.range(0) != 0;
    const double dni = static_cast<double>(state.range(1));
    const int skrypty = static_cast<int>(state.range(2));
    const char* z = std::getenv("NEMB_LOSOWE_ZIARNO");
    const int pierwszy = z ? std::atoi(z) : 1;
    for (auto _ : state) {
        double godziny = 0.0;
        long ticki = 0, ruchy = 0;
        std::array<long, stationrun::StraznikBezpieczenstwa::LiczbaRodzajow> naruszenia{};
        for (int s = pierwszy; s < pierwszy + skrypty; ++s) {
            std::ostringstream out;
            stationrun::Kontekst k(out);
            if (!k.Uruchom()) {
                state.SkipWithError("start-up failed");
                return;
            }
            for (const std::string& l : {std::string("seed ") + std::to_string(s), std::string("start 1 00:00"),
                                         std::string("fault-level 0"), std::string("auto-signaller on"),
                                         "random-hand on " + std::to_string(s) + (manewrowe ? " shunting" : ""),
                                         std::string("safety-watch on")})
                stationrun::Wykonaj(k, l);
            double poprzedni = k.st.SRK1.Czas(), uplynelo = 0.0;
            for (long tick = 0; uplynelo < dni; ++tick) {
                // The speed control back to the top once a second, as a ringing telephone may have held it at 1x.
                if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
                k.Przewin(10);
                const double teraz = k.st.SRK1.Czas();
                uplynelo += teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
                poprzedni = teraz;
                // Violations are printed as they come; the rest of the trace is dropped.
                const std::string t = out.str();
                if (t.find("violation") != std::string::npos) {
                    std::istringstream linie(t);
                    for (std::string l; std::getline(linie, l);)
                        if (l.find(" violation ") != std::string::npos)
                            std::cerr << "seed " << s << " day " << uplynelo << ": " << l << '\n';
                }
                out.str({});
            }
            godziny += uplynelo * 24.0;
            ticki += k.Straznik->Ticki();
            ruchy += k.Reka->Ruchy();
            for (std::size_t r = 0; r < naruszenia.size(); ++r) naruszenia[r] += k.Straznik->Naruszenia()[r];
        }
        state.counters["skrypty"] = skrypty;
        state.counters["godziny"] = godziny;
        state.counters["ticki"] = static_cast<double>(ticki);
        state.counters["ruchy_reki"] = static_cast<double>(ruchy);
        for (std::size_t r = 0; r < naruszenia.size(); ++r)
            state.counters[stationrun::StraznikBezpieczenstwa::Nazwy[r]] = static_cast<double>(naruszenia[r]);
    }
}
BENCHMARK(BM_LosowaObsluga)->Args({0, 7, 1})->Args({1, 7, 1})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
