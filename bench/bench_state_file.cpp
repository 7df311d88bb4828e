// Saving and loading the state file of the whole built-in station: with
// trains on the move and a long log (each well under 20 ms), and as it
// stands at Sunday 23:45 of the week the automatic signaller runs (the
// week's log and telephone log whole, some 3 MB: what an autosave at the
// end of the week builds on its tick, and what writing it to the disk
// costs behind the tick); and every autosave tick of that week.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/ZapisPliku.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"
#include "shell/TimeTexts.h"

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

// The week with the autosave every 15 minutes, as the program runs it after
// start-up: the thread CPU of each tick that saved (building the image on
// the tick; the file is written behind it), the median and the worst by day
// from Monday and of the week, how many went over 5 ms, and how many waited
// for the writer (a voluntary context switch on the tick). With
// NEMB_ZAPISY_TYGODNIA naming a file, it lists every autosave file as
// written (day, name, size, FNV-1a), for comparing two builds' files byte
// for byte; with NEMB_ZAPISY_SZCZEGOLY, each save tick's thread CPU, wall
// time, page faults and context switches, one line each. NEMB_ZAPISY_BEZ
// runs the week without saving and measures the same ticks (the first of
// each quarter hour): what the simulation alone costs on them.
double CzasWatkuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

std::uint64_t Fnv1a(const std::vector<char>& b) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : b) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

struct TLicznikiWatku {
    long minflt, majflt, nvcsw, nivcsw;
};
TLicznikiWatku LicznikiWatku() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return {r.ru_minflt, r.ru_majflt, r.ru_nvcsw, r.ru_nivcsw};
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_AutozapisyTygodnia(benchmark::State& state) {
    const char* lista = std::getenv("NEMB_ZAPISY_TYGODNIA");
    std::ofstream spis;
    if (lista) spis.open(lista);
    const char* szczegoly = std::getenv("NEMB_ZAPISY_SZCZEGOLY");
    std::ofstream opis;
    if (szczegoly) opis.open(szczegoly);
    for (auto _ : state) {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!k.Uruchom()) return state.SkipWithError("the week did not start");
        for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on"})
            stationrun::Wykonaj(k, l);
        const bool bez = std::getenv("NEMB_ZAPISY_BEZ") != nullptr;
        k.st.Ustawienia.W.ZapisujCo = bez ? 0 : 15;
        int ostatniaKwadrans = -1;
        std::array<double, 7> najgorszy{};
        std::array<std::vector<double>, 7> dnia;
        std::vector<double> zapisy;
        int czekaly = 0;
        double poprzedni = k.st.SRK1.Czas(), uplynelo = 0.0;
        for (long tick = 0; uplynelo < 7.0; ++tick) {
            if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            const std::int32_t minuta = k.st.OstatniaMinutaZapisu;
            const double dzien = uplynelo;
            const TLicznikiWatku la = LicznikiWatku();
            const auto sa = std::chrono::steady_clock::now();
            const double a = CzasWatkuUs();
            k.Przewin(10);
            const double cpu = CzasWatkuUs() - a;
            const double sciana = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sa).count();
            const TLicznikiWatku lb = LicznikiWatku();
            out.str({});
            const double teraz = k.st.SRK1.Czas();
            uplynelo += teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
            poprzedni = teraz;
            if (bez) {
                const int m = MinutaGodziny(teraz);
                if (m % 15 != 0 || m == ostatniaKwadrans) continue;
                ostatniaKwadrans = m;
            } else if (k.st.OstatniaMinutaZapisu == minuta) continue;
            zapisy.push_back(cpu);
            const int d = std::min(6, static_cast<int>(dzien));
            najgorszy[d] = std::max(najgorszy[d], cpu);
            dnia[d].push_back(cpu);
            czekaly += lb.nvcsw > la.nvcsw;
            if (opis.is_open())
                opis << d << ' ' << CzasNaTekst(teraz).substr(0, 5) << " cpu_us " << cpu << " wall_us " << sciana
                     << " minflt " << lb.minflt - la.minflt << " majflt " << lb.majflt - la.majflt << " nvcsw "
                     << lb.nvcsw - la.nvcsw << " nivcsw " << lb.nivcsw - la.nivcsw << '\n';
            if (!spis.is_open()) continue;
            state.PauseTiming();
            k.st.DokonczZapis();
            const std::string hhmm = CzasNaTekst(teraz);
            const std::string nazwa = "stan" + hhmm.substr(0, 2) + hhmm.substr(3, 2) + ".sav";
            std::ifstream f(k.st.FolderZapisow() / "autozapis" / nazwa, std::ios::binary);
            const std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            spis << static_cast<int>(dzien) << ' ' << nazwa << ' ' << b.size() << ' ' << std::hex << Fnv1a(b)
                 << std::dec << '\n';
            state.ResumeTiming();
        }
        k.st.DokonczZapis();
        static constexpr const char* Dni[] = {"pn", "wt", "sr", "cz", "pt", "so", "nd"};
        for (int d = 0; d < 7; ++d) {
            state.counters[std::string("max_us_") + Dni[d]] = najgorszy[d];
            state.counters[std::string("med_us_") + Dni[d]] = Mediana(dnia[d]);
        }
        state.counters["czekaly"] = czekaly;
        std::sort(zapisy.begin(), zapisy.end());
        state.counters["zapisy"] = static_cast<double>(zapisy.size());
        if (!zapisy.empty()) {
            state.counters["mediana_us"] = zapisy[zapisy.size() / 2];
            state.counters["max_us"] = zapisy.back();
        }
        state.counters["ponad_5ms"] =
            static_cast<double>(zapisy.end() - std::upper_bound(zapisy.begin(), zapisy.end(), 5000.0));
    }
}
BENCHMARK(BM_AutozapisyTygodnia)->Unit(benchmark::kSecond)->Iterations(1);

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
