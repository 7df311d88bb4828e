// Preloaded into a Qt program (LD_PRELOAD), it reports when the program's
// first frame went to the screen and ends the program there: the wall time
// since NEMB_T0 (nanoseconds since the epoch, as `date +%s%N` prints it just
// before the program is run) and the process's CPU time, every thread
// counted. The first frame is the first flush of a window's backing store,
// after the first paint; the program itself is not changed.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

class QRegion;
class QWindow;
class QPoint;

// Only the member wrapped here: the program's calls reach it by its name.
class QBackingStore {
public:
    void flush(const QRegion& region, QWindow* window, const QPoint& offset);
};

namespace {

double msZegara(clockid_t zegar) {
    timespec t{};
    clock_gettime(zegar, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto qt =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!qt) {
        std::fprintf(stderr, "pierwsza_klatka: Qt's QBackingStore::flush not found\n");
        _exit(3);
    }
    qt(this, region, window, offset);
    const double teraz = msZegara(CLOCK_REALTIME), cpu = msZegara(CLOCK_PROCESS_CPUTIME_ID);
    const char* t0 = std::getenv("NEMB_T0");
    if (t0 && *t0)
        std::fprintf(stderr, "pierwsza_klatka od_exec_ms=%.1f cpu_ms=%.1f\n", teraz - std::strtod(t0, nullptr) / 1e6,
                     cpu);
    else
        std::fprintf(stderr, "pierwsza_klatka cpu_ms=%.1f\n", cpu);
    std::fflush(stderr);
    _exit(0);
}
