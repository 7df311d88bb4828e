// The window's start-up, from the application object to the first paint of
// the window on screen, and the memory of loading the start state
// "06:00 (Pn)" from the menu. One start per process: run the program anew
// for each sample (QT_QPA_PLATFORM=offscreen, or xcb under a display;
// SDL_AUDIODRIVER=dummy on a machine without sound).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QPushButton>
#include <QElapsedTimer>
#include <QEvent>
#include <QTabWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/Aplikacja.h"
#include "app/MainWindow.h"
#include "shell/ScriptedUserInterface.h"

namespace {

// The process's peak resident memory in MB (VmHWM), or -1.
double SzczytMB() {
    std::ifstream f("/proc/self/status");
    for (std::string linia; std::getline(f, linia);)
        if (linia.rfind("VmHWM:", 0) == 0) return std::stod(linia.substr(6)) / 1024.0;
    return -1;
}

double MsMiedzy(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The whole process's CPU time so far, every thread, in ms.
double CzasProcesuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Wall time from the moment given in NEMB_T0 (ns since the epoch, as
// `date +%s%N` prints it just before the program is run) to now; -1
// without it. It covers what the process does before main: loading and
// linking the libraries.
double OdUruchomieniaMs() {
    const char* t0 = std::getenv("NEMB_T0");
    if (!t0 || !*t0) return -1;
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    const double teraz = static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    return teraz - std::strtod(t0, nullptr) / 1e6;
}

// Starts the peak anew from the memory in use now.
void ZerujSzczyt() { std::ofstream("/proc/self/clear_refs") << "5"; }

class Malowanie : public QObject {
public:
    bool bylo = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) bylo = true;
        return QObject::eventFilter(o, e);
    }
};

struct Start {
    ~Start() {
        zamknij();
        if (!ini.empty()) std::filesystem::remove(ini);
    }
    // The window and the application go while Qt's own globals still live:
    // destroyed among the program's statics at exit, the window's last
    // accessibility event found them gone and the program crashed.
    void zamknij() {
        okno.reset();
        app.reset();
    }
    nemb::ScriptedUserInterface ui;
    std::filesystem::path ini;
    std::unique_ptr<Aplikacja> app;
    std::unique_ptr<MainWindow> okno;
};

Start& start() {
    static Start s;
    return s;
}

void BM_StartOkna(benchmark::State& stan) {
    static int argc = 1;
    static char nazwa[] = "bench_start";
    static char* argv[] = {nazwa, nullptr};
    Start& s = start();
    s.ini = std::filesystem::temp_directory_path() / ("bench_start-" + std::to_string(getpid()) + ".ini");
    std::ofstream(s.ini) << "[Ustawienia]\nNazwisko=Nastawniczy\nUsterki=0\n";
    for (auto _ : stan) {
        if (s.okno) {
            stan.SkipWithError("one start per process");
            break;
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CzasProcesuMs();
        s.app = std::make_unique<Aplikacja>(argc, argv);
        const auto t1 = std::chrono::steady_clock::now();
        OpcjeOkna o;
        o.Start.PlikUstawien = s.ini;
        o.Start.Ziarno = 1;
        o.Ui = &s.ui;
        s.okno = std::make_unique<MainWindow>(o);
        const auto t2 = std::chrono::steady_clock::now();
        Malowanie m;
        s.okno->strony()->installEventFilter(&m);
        s.okno->show();
        while (!(m.bylo && s.okno->windowHandle() && s.okno->windowHandle()->isExposed()))
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        s.okno->strony()->removeEventFilter(&m);
        const auto t3 = std::chrono::steady_clock::now();
        stan.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
        stan.counters["aplikacja_ms"] = MsMiedzy(t0, t1);
        stan.counters["okno_ms"] = MsMiedzy(t1, t2);
        stan.counters["malowanie_ms"] = MsMiedzy(t2, t3);
        // The process's CPU, all threads: before the application object
        // (loading the libraries) and to the first paint.
        stan.counters["cpu_przed_ms"] = c0;
        stan.counters["cpu_ms"] = CzasProcesuMs();
        if (const double odExec = OdUruchomieniaMs(); odExec >= 0) stan.counters["od_exec_ms"] = odExec;
    }
    stan.counters["szczyt_MB"] = SzczytMB();
    // What waits for the first paint (opening the audio output): outside
    // the start-up's time and before the next benchmark's.
    if (s.okno) {
        const auto t4 = std::chrono::steady_clock::now();
        while (s.okno->stacja().Dzwiek.CzekaNaOtwarcie() && MsMiedzy(t4, std::chrono::steady_clock::now()) < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        stan.counters["po_malowaniu_ms"] = MsMiedzy(t4, std::chrono::steady_clock::now());
    }
}
BENCHMARK(BM_StartOkna)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Loading "06:00 (Pn)" from the menu with the terrain page shown, as after
// start-up; the peak counts from the memory in use before.
void BM_Rozpocznij0600Pn(benchmark::State& stan) {
    Start& s = start();
    if (!s.okno) {
        stan.SkipWithError("the window did not start");
        return;
    }
    auto* akcja = s.okno->findChild<QAction*>(QStringLiteral("Rozpocznijod1"));
    if (!akcja || !akcja->isEnabled()) {
        stan.SkipWithError("no start state 1");
        return;
    }
    double przed = 0, szczyt = 0, po = 0;
    for (auto _ : stan) {
        QApplication::processEvents();
        ZerujSzczyt();
        przed = SzczytMB();
        // Saved a moment ago: no question first. A loaded state starts the count anew.
        s.okno->stacja().OdliczaniePoZapisie = 1;
        akcja->trigger();
        QApplication::processEvents();
        szczyt = SzczytMB();
    }
    if (s.okno->stacja().OdliczaniePoZapisie <= 1) stan.SkipWithError("the state was not loaded");
    ZerujSzczyt();
    po = SzczytMB();
    stan.counters["przed_MB"] = przed;
    stan.counters["szczyt_MB"] = szczyt;
    stan.counters["po_MB"] = po;
}
BENCHMARK(BM_Rozpocznij0600Pn)->Iterations(1)->Unit(benchmark::kMillisecond);

// Then the timetable sheet shown for the first time, to its first paint.
void BM_PokazTabelke(benchmark::State& stan) {
    Start& s = start();
    if (!s.okno) {
        stan.SkipWithError("the window did not start");
        return;
    }
    double szczyt = 0;
    for (auto _ : stan) {
        QApplication::processEvents();
        ZerujSzczyt();
        QWidget* strona = s.okno->zakladki()[MainWindow::RozkladJazdy];
        // The page makes its controls as it is first shown.
        s.okno->strony()->setCurrentWidget(strona);
        auto* przycisk = strona->findChild<QPushButton*>(QStringLiteral("Button40"));
        auto* obraz = strona->findChild<QWidget*>(QStringLiteral("Image2"));
        if (!przycisk || !obraz) {
            stan.SkipWithError("the timetable page has no sheet");
            break;
        }
        Malowanie m;
        obraz->installEventFilter(&m);
        przycisk->click();
        while (!m.bylo) QApplication::processEvents(QEventLoop::AllEvents, 5);
        szczyt = SzczytMB();
    }
    stan.counters["szczyt_MB"] = szczyt;
}
BENCHMARK(BM_PokazTabelke)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    start().zamknij();
    return 0;
}
