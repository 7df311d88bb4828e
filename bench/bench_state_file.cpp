// Saving and loading the state file of the whole built-in station: with
// trains on the move and a long log (each well under 20 ms), and as it
// stands at Sunday 23:45 of the week the automatic signaller runs (the
// week's log and telephone log whole, some 3 MB: what an autosave at the
// end of the week builds on its tick, and what writing it to the disk
// costs behind the tick).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "AutoDyzurny.h"
#include "StationRun.h"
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

// The week from Monday 00:00 with the signaller, as bench_tydzien runs it,
// stopped at Sunday 23:45; built once, some half a minute.
const std::vector<std::uint8_t>& Niedziela() {
    static const std::vector<std::uint8_t> obraz = [] {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!k.Uruchom()) return std::vector<std::uint8_t>{};
        for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on"})
            stationrun::Wykonaj(k, l);
        k.st.Ustawienia.W.ZapisujCo = 0;
        constexpr double Koniec = 6.0 + 23.75 / 24.0;
        double poprzedni = k.st.SRK1.Czas(), uplynelo = 0.0;
        for (long tick = 0; uplynelo < Koniec; ++tick) {
            if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            k.Przewin(10);
            out.str({});
            const double teraz = k.st.SRK1.Czas();
            uplynelo += teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
            poprzedni = teraz;
        }
        return k.st.ObrazStanu();
    }();
    return obraz;
}

// The fixture, or (argument 1) the station loaded with Sunday's state.
void Przygotuj(benchmark::State& state, Stacja& s) {
    if (state.range(0) == 0) return;
    if (Niedziela().empty()) return state.SkipWithError("the week did not start");
    s.st.WczytajObrazStanu(Niedziela(), "bench", true);
}

void BM_ZapisStanu(benchmark::State& state) {
    Stacja s;
    Przygotuj(state, s);
    // The autosave builds into the buffer of the save before.
    std::vector<std::uint8_t> obraz;
    for (auto _ : state) {
        s.st.ObrazStanu(obraz);
        benchmark::DoNotOptimize(obraz.data());
    }
    state.counters["bajty"] = static_cast<double>(obraz.size());
}
BENCHMARK(BM_ZapisStanu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WczytanieStanu(benchmark::State& state) {
    Stacja s;
    Przygotuj(state, s);
    const auto obraz = s.st.ObrazStanu();
    for (auto _ : state) s.st.WczytajObrazStanu(obraz, "bench", true);
}
BENCHMARK(BM_WczytanieStanu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Writing Sunday's file to the disk, flushed, as the writer behind the tick does.
void BM_ZapisPlikuNiedzieli(benchmark::State& state) {
    if (Niedziela().empty()) return state.SkipWithError("the week did not start");
    const std::filesystem::path plik =
        std::filesystem::temp_directory_path() / ("nemb-bench-" + std::to_string(getpid()) + ".sav");
    for (auto _ : state) ZapiszPlikBezpiecznie(plik, Niedziela());
    std::filesystem::remove(plik);
}
BENCHMARK(BM_ZapisPlikuNiedzieli)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
