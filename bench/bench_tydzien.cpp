// A whole simulated week of the built-in station at the top speed, with the
// automatic signaller doing the duty officer's part:
//
//  - BM_TydzienZDyzurnym/<minutes>: simulated seconds per wall second, and
//    the cost of one 10 ms tick at the top speed with the week's traffic
//    (mean, 99th percentile and the worst of the week, with when it came),
//    with the autosave every 15 simulated minutes as after start-up, and
//    without it (0): a save writes the whole state, the week's log with it,
//    so the saves grow through the week (the ticks that saved are counted
//    apart: median, worst, how many over 5 ms, in wall time, which holds
//    any wait for the writer, and in the thread's CPU time);
//  - BM_TydzienZapisOdczyt: the week twice, once with a save and a load at
//    five random moments: every save, load, save must give the same bytes
//    and both runs the same trace (zgodne = 1);
//  - BM_TydzienUsterki10: the week at fault level 10, the signaller
//    reporting every fault to the technician: at the end nothing is left
//    faulty or queued, no route stays locked.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TydzienStacji.h"
#include "common/TimeTexts.h"
#include "shell/KontrolaUsterek.h"

namespace {

using namespace nemb;
using bench::StartTygodnia;
using bench::Tydzien;

double CzasWatkuUsTygodnia() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

int Wyjechaly(const stationrun::Kontekst& k) {
    int n = 0;
    for (const auto& p : k.Dyzurny->Pociagi()) n += p.Wyjazd >= 0;
    return n;
}

void BM_TydzienZDyzurnym(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!StartTygodnia(k, 0)) {
            state.SkipWithError("start-up failed");
            return;
        }
        k.st.Ustawienia.W.ZapisujCo = static_cast<std::int32_t>(state.range(0));
        Tydzien tydzien(k);
        std::vector<double> ticki;
        ticki.reserve(2'000'000);
        std::vector<double> zapisy, zapisyCpu;  // the ticks that saved
        int zapisyBezCpu = 0;
        double najdluzszy = 0.0, kiedyNajdluzszy = 0.0;
        state.ResumeTiming();

        const auto t0 = std::chrono::steady_clock::now();
        while (tydzien.Trwa()) {
            const std::int32_t minuta = k.st.OstatniaMinutaZapisu;
            // The thread's clock is a system call: read only on the ticks
            // that may save, those of the minute before a save's minute or
            // in it. A save on any other tick is counted (it should not be).
            const std::int32_t co = k.st.Ustawienia.W.ZapisujCo;
            const int m = MinutaGodziny(k.st.SRK1.Czas());
            const bool mozeZapisac = co > 0 && ((m + 1) % co == 0 || (m % co == 0 && m != minuta));
            const auto a = std::chrono::steady_clock::now();
            const double cpu = mozeZapisac ? CzasWatkuUsTygodnia() : 0.0;
            tydzien.Tyknij();
            ticki.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
            if (k.st.OstatniaMinutaZapisu != minuta) {
                zapisy.push_back(ticki.back());
                if (mozeZapisac) zapisyCpu.push_back(CzasWatkuUsTygodnia() - cpu);
                else ++zapisyBezCpu;
            }
            if (ticki.back() > najdluzszy) {
                najdluzszy = ticki.back();
                kiedyNajdluzszy = tydzien.Uplynelo();
            }
            out.str({});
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
        if (!zapisy.empty()) {
            std::sort(zapisy.begin(), zapisy.end());
            state.counters["zapisy"] = static_cast<double>(zapisy.size());
            state.counters["zapis_us_mediana"] = zapisy[zapisy.size() / 2];
            state.counters["zapis_us_max"] = zapisy.back();
            state.counters["zapisy_ponad_5ms"] =
                static_cast<double>(zapisy.end() - std::upper_bound(zapisy.begin(), zapisy.end(), 5000.0));
            state.counters["zapisy_bez_cpu"] = zapisyBezCpu;
            std::sort(zapisyCpu.begin(), zapisyCpu.end());
            if (!zapisyCpu.empty()) {
                state.counters["zapis_cpu_us_mediana"] = zapisyCpu[zapisyCpu.size() / 2];
                state.counters["zapis_cpu_us_max"] = zapisyCpu.back();
                state.counters["zapisy_cpu_ponad_5ms"] = static_cast<double>(
                    zapisyCpu.end() - std::upper_bound(zapisyCpu.begin(), zapisyCpu.end(), 5000.0));
            }
        }
        state.counters["pociagi"] = static_cast<double>(k.Dyzurny->Pociagi().size());
        state.counters["wyjechaly"] = Wyjechaly(k);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TydzienZDyzurnym)->Arg(15)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

void BM_TydzienZapisOdczyt(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream outA, outB;
        stationrun::Kontekst a(outA), b(outB);
        if (!StartTygodnia(a, 0) || !StartTygodnia(b, 0)) {
            state.SkipWithError("start-up failed");
            return;
        }
        std::mt19937 los(7);
        std::vector<double> chwile;
        for (int i = 0; i < 5; ++i) chwile.push_back(std::uniform_real_distribution<double>(0.0, 7.0)(los));
        std::sort(chwile.begin(), chwile.end());

        Tydzien ta(a), tb(b);
        bool zgodne = true;
        std::size_t nastepna = 0;
        while (ta.Trwa()) {
            ta.Tyknij();
            tb.Tyknij();
            if (nastepna < chwile.size() && ta.Uplynelo() >= chwile[nastepna]) {
                const stationrun::TPrzeladowanie p = stationrun::PrzeladujStan(a);
                zgodne = zgodne && p.znowu == p.obraz;
                ++nastepna;
            }
        }
        zgodne = zgodne && outA.str() == outB.str() && a.st.ObrazStanu() == b.st.ObrazStanu();
        state.counters["zgodne"] = zgodne;
        state.counters["wczytania"] = static_cast<double>(nastepna);
        state.counters["wyjechaly"] = Wyjechaly(a);
    }
}
BENCHMARK(BM_TydzienZapisOdczyt)->Unit(benchmark::kSecond)->Iterations(1);

void BM_TydzienUsterki10(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!StartTygodnia(k, 10)) {
            state.SkipWithError("start-up failed");
            return;
        }
        Tydzien tydzien(k);
        while (tydzien.Trwa()) {
            tydzien.Tyknij();
            out.str({});
        }
        // No new faults, a few hours for the technician's queue to run dry.
        k.st.Ustawienia.UstawUsterki(0);
        for (int i = 0; i < 4 * 3600 && !k.st.Kontrola.KolejkaMontera.empty(); ++i) tydzien.Tyknij();
        k.st.Kontrola.OdswiezUsterki();
        int usterkiNaKoniec = 0;
        std::string pozostale;
        for (const TListaUSRK& l : k.st.Kontrola.Listy)
            for (std::size_t w = 0; w < l.Usterka.size(); ++w)
                if (l.Usterka[w]) {
                    ++usterkiNaKoniec;
                    pozostale += (pozostale.empty() ? "" : ", ") + l.Nazwy[w];
                }
        if (!pozostale.empty()) state.SetLabel("faulty at the end: " + pozostale);
        int zamkniete = 0;
        for (const TPrzebiegPociagowy& p : k.st.USRK.FlagiPrzebiegow.Pociagowe) zamkniete += p.Zamkniety != 0;
        state.counters["zgloszone"] = k.Dyzurny->Usterki();
        state.counters["usterki_na_koniec"] = usterkiNaKoniec;
        state.counters["w_kolejce_montera"] = static_cast<double>(k.st.Kontrola.KolejkaMontera.size());
        state.counters["zamkniete_przebiegi"] = zamkniete;
        state.counters["wyjechaly"] = Wyjechaly(k);
    }
}
BENCHMARK(BM_TydzienUsterki10)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
