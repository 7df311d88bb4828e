// The worst tick of the standard week (the built-in station from Monday
// 00:00 with the automatic signaller, at the top speed), in the simulation
// thread's CPU time, so that a stall that comes once a week at a fixed
// moment shows as a figure: at 100x every tick should stay under 2 ms.
//
//  - BM_TydzienNajgorszyTick/<minutes>: with the autosave every 15
//    simulated minutes as after start-up, and without it (0). Reports the
//    worst tick in ms, when it came (days from Monday, and in the label the
//    day and time), how many ticks took over 1 ms and over 2 ms, and what
//    the worst tick allocated: how many times, how many bytes, the largest
//    block. A container doubling its room shows as one large block; what a
//    step costs varies from run to run and machine to machine, so the
//    week's largest block is reported too, with when it came and what its
//    tick took, and so shows such a step whatever its cost on the day.
//  - BM_PoWczytaniuNajgorszyTick: the week run to Sunday 22:00 and saved,
//    the file loaded with the signaller on by this program run again, a
//    process that has not run the week (as the user's, started to load the
//    file: its memory is all new to it, which a station started beside the
//    week's would not show), both run on to 22:16. Reports the worst tick
//    after the load and its autosave's tick, against the run that never
//    stopped: its worst tick and its autosave's tick (the steady Sunday
//    autosave), and the first to the last; the page faults of the worst
//    tick after the load and of the steady autosave (a buffer grown on the
//    tick shows there), and the load's own time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "TydzienStacji.h"
#include "common/TimeTexts.h"

namespace {

// What the simulation thread allocated, counted by the replaced operator
// new below; the state file's writer thread keeps counts of its own.
struct Alokacje {
    std::size_t ile = 0, bajtow = 0, najwieksza = 0;
};
thread_local Alokacje alokacje;

}  // namespace

void* operator new(std::size_t n) {
    alokacje.ile += 1;
    alokacje.bajtow += n;
    alokacje.najwieksza = std::max(alokacje.najwieksza, n);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// GCC takes the free() of what its own new gave for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

using namespace nemb;

double CzasWatkuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_TydzienNajgorszyTick(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!bench::StartTygodnia(k, 0)) {
            state.SkipWithError("start-up failed");
            return;
        }
        k.st.Ustawienia.W.ZapisujCo = static_cast<std::int32_t>(state.range(0));
        bench::Tydzien tydzien(k);
        double najgorszy = 0.0, kiedy = 0.0, czasStacji = 0.0;
        Alokacje wNajgorszym;
        double msBloku = 0.0, kiedyBlok = 0.0, czasBloku = 0.0;
        std::size_t najwiekszyBlok = 0;
        long ponad1ms = 0, ponad2ms = 0;
        while (tydzien.Trwa()) {
            const double czas = k.st.SRK1.Czas(), uplynelo = tydzien.Uplynelo();
            alokacje = {};
            const double a = CzasWatkuMs();
            tydzien.Tyknij();
            const double ms = CzasWatkuMs() - a;
            ponad1ms += ms > 1.0;
            ponad2ms += ms > 2.0;
            if (ms > najgorszy) {
                najgorszy = ms;
                kiedy = uplynelo;
                czasStacji = czas;
                wNajgorszym = alokacje;
            }
            if (alokacje.najwieksza > najwiekszyBlok) {
                najwiekszyBlok = alokacje.najwieksza;
                msBloku = ms;
                kiedyBlok = uplynelo;
                czasBloku = czas;
            }
            out.str({});
        }
        state.counters["najgorszy_tick_ms"] = najgorszy;
        state.counters["najgorszy_dni"] = kiedy;  // days from Monday 00:00
        state.counters["ticki_ponad_1ms"] = static_cast<double>(ponad1ms);
        state.counters["ticki_ponad_2ms"] = static_cast<double>(ponad2ms);
        state.counters["alokacje_najgorszego"] = static_cast<double>(wNajgorszym.ile);
        state.counters["bajty_najgorszego"] = static_cast<double>(wNajgorszym.bajtow);
        state.counters["najwiekszy_blok_B"] = static_cast<double>(wNajgorszym.najwieksza);
        state.counters["blok_tygodnia_B"] = static_cast<double>(najwiekszyBlok);
        state.counters["blok_tygodnia_dni"] = kiedyBlok;
        state.counters["blok_tygodnia_tick_ms"] = msBloku;
        char etykieta[128];
        std::snprintf(etykieta, sizeof etykieta, "worst tick at %s %s, largest block at %s %s",
                      DzienTygodnia(czasStacji).c_str(), CzasZSekundami(czasStacji).c_str(),
                      DzienTygodnia(czasBloku).c_str(), CzasZSekundami(czasBloku).c_str());
        state.SetLabel(etykieta);
    }
}
BENCHMARK(BM_TydzienNajgorszyTick)->Arg(15)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

long BledyStronWatku() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt + r.ru_majflt;
}

// The worst tick of a run up to a moment and the page faults it took, and
// the autosave's tick in it.
struct Odcinek {
    double najgorszy = 0.0, czasNajgorszego = 0.0, zapis = 0.0;
    long bledyStron = 0, bledyStronZapisu = 0;
};
Odcinek Przebieg(stationrun::Kontekst& k, std::ostringstream& out, bench::Tydzien& tydzien, double doDnia) {
    Odcinek o;
    while (tydzien.Uplynelo() < doDnia) {
        const double czas = k.st.SRK1.Czas();
        const std::int32_t minuta = k.st.OstatniaMinutaZapisu;
        const long bledy = BledyStronWatku();
        const double a = CzasWatkuMs();
        tydzien.Tyknij();
        const double ms = CzasWatkuMs() - a;
        const long strony = BledyStronWatku() - bledy;
        if (k.st.OstatniaMinutaZapisu != minuta && ms > o.zapis) {
            o.zapis = ms;
            o.bledyStronZapisu = strony;
        }
        if (ms > o.najgorszy) {
            o.najgorszy = ms;
            o.czasNajgorszego = czas;
            o.bledyStron = strony;
        }
        out.str({});
    }
    return o;
}

constexpr double Wczytanie = 6.0 + 22.0 / 24.0, Koniec = 16.0 / 1440.0;  // days from Monday, from the load

// The argument that makes this program the process that loads the file.
constexpr const char* ArgumentPoWczytaniu = "--po-wczytaniu";

// What the process that loaded the file reports, one line on its output.
struct PoWczytaniu {
    Odcinek odcinek;
    double wczytanie = 0.0;
};

// The process that loads the file: started as the program starts, the file
// loaded with the signaller on and run on to 22:16.
int PoWczytaniuWTymProcesie(const char* plik) {
    std::ostringstream out;
    stationrun::Kontekst po(out);
    if (!po.Uruchom()) return 1;
    stationrun::Wykonaj(po, "seed 1");
    const double a = CzasWatkuMs();
    stationrun::Wykonaj(po, std::string("load ") + plik);
    const double wczytanie = CzasWatkuMs() - a;
    stationrun::Wykonaj(po, "auto-signaller on");
    po.st.Ustawienia.W.ZapisujCo = 15;
    bench::Tydzien tydzien(po);
    const Odcinek o = Przebieg(po, out, tydzien, Koniec);
    std::printf("%.17g %.17g %.17g %ld %ld %.17g\n", o.najgorszy, o.czasNajgorszego, o.zapis, o.bledyStron,
                o.bledyStronZapisu, wczytanie);
    return 0;
}

// This program run again to load `plik`; nothing when it failed.
std::optional<PoWczytaniu> PoWczytaniuWNowymProcesie(const std::filesystem::path& plik) {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    int rura[2];
    if (ec || ::pipe2(rura, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_adddup2(&akcje, rura[1], STDOUT_FILENO);
    std::string a0 = program.string(), a1 = ArgumentPoWczytaniu, a2 = plik.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), nullptr};
    pid_t pid = -1;
    const int blad = ::posix_spawn(&pid, a0.c_str(), &akcje, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&akcje);
    ::close(rura[1]);
    std::string wyjscie;
    char kawalek[256];
    for (ssize_t n; (n = ::read(rura[0], kawalek, sizeof kawalek)) != 0;) {
        if (n > 0) wyjscie.append(kawalek, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(rura[0]);
    int status = -1;
    if (blad != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    PoWczytaniu w;
    std::istringstream s(wyjscie);
    Odcinek& o = w.odcinek;
    if (!(s >> o.najgorszy >> o.czasNajgorszego >> o.zapis >> o.bledyStron >> o.bledyStronZapisu >> w.wczytanie))
        return std::nullopt;
    return w;
}

void BM_PoWczytaniuNajgorszyTick(benchmark::State& state) {
    const std::filesystem::path plik =
        std::filesystem::temp_directory_path() / ("nemb-bench-niedziela-" + std::to_string(::getpid()) + ".sav");
    for (auto _ : state) {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        if (!bench::StartTygodnia(k, 0)) {
            state.SkipWithError("start-up failed");
            return;
        }
        k.st.Ustawienia.W.ZapisujCo = 15;
        bench::Tydzien tydzien(k);
        while (tydzien.Uplynelo() < Wczytanie) {
            tydzien.Tyknij();
            out.str({});
        }
        k.st.ZapiszStan(plik);

        // One process at a time: the loading one does not share the CPU
        // with the week's.
        const std::optional<PoWczytaniu> po = PoWczytaniuWNowymProcesie(plik);
        std::filesystem::remove(plik);
        if (!po) {
            state.SkipWithError("the process that loads the file failed");
            return;
        }
        const Odcinek bezPrzerwy = Przebieg(k, out, tydzien, Wczytanie + Koniec);
        const Odcinek& poWczytaniu = po->odcinek;
        const double wczytanie = po->wczytanie;

        state.counters["po_wczytaniu_najgorszy_ms"] = poWczytaniu.najgorszy;
        state.counters["po_wczytaniu_zapis_ms"] = poWczytaniu.zapis;
        state.counters["bez_przerwy_najgorszy_ms"] = bezPrzerwy.najgorszy;
        state.counters["po_wczytaniu_najgorszy_strony"] = static_cast<double>(poWczytaniu.bledyStron);
        state.counters["bez_przerwy_zapis_ms"] = bezPrzerwy.zapis;
        state.counters["bez_przerwy_zapis_strony"] = static_cast<double>(bezPrzerwy.bledyStronZapisu);
        // Meant to stay under 2: no tick after the load dearer than twice
        // the steady autosave.
        state.counters["po_wczytaniu_do_zapisu"] = poWczytaniu.najgorszy / bezPrzerwy.zapis;
        state.counters["wczytanie_ms"] = wczytanie;
        char etykieta[128];
        std::snprintf(etykieta, sizeof etykieta, "worst after the load at %s %s, without it at %s %s",
                      DzienTygodnia(poWczytaniu.czasNajgorszego).c_str(),
                      CzasZSekundami(poWczytaniu.czasNajgorszego).c_str(),
                      DzienTygodnia(bezPrzerwy.czasNajgorszego).c_str(),
                      CzasZSekundami(bezPrzerwy.czasNajgorszego).c_str());
        state.SetLabel(etykieta);
    }
}
BENCHMARK(BM_PoWczytaniuNajgorszyTick)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], ArgumentPoWczytaniu) == 0) return PoWczytaniuWTymProcesie(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
