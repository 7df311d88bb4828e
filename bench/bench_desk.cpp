// The desk step with many lamps changing, and a full picture for the view,
// on a desk the size of the main desk with as many elements.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>

#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "desk/qt/DeskWidget.h"

using namespace nemb;

namespace {

// Tiles the sheet with cells of side cell, a filled disc in each. With cell 13, cx and cy run from
// -6 to 6 and the radius is 5, so a one-pixel rim is left around the disc.
Raster arkusz(int w, int h, int cell) {
    Raster r(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = x % cell - cell / 2, cy = y % cell - cell / 2;
            // The cast to a byte wraps the colours, so red at x = 37 is 259 - 256 = 3 and
            // neighbouring discs differ.
            if (cx * cx + cy * cy <= (cell / 2 - 1) * (cell / 2 - 1))
                r.setPixel(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3), 90});
        }
    return r;
}

// 221 buttons (64 sealed), 203 small lamps, 76 big lamps, 57 groups of 2-3
// members, 35 counters and 2 gauges spread over 46 x 16 modules.
template <class... T>
std::string wiersz(const T&... czesci) {
    // Puts a space after each part and ends the line with an empty quoted field: "counter", 0, 15,
    // 0, 0 gives "counter 0 15 0 0 ''".
    std::ostringstream o;
    ((o << czesci << ' '), ...);
    return o.str() + "''";
}

std::vector<std::string> uklad() {
    std::vector<std::string> l;
    for (int i = 0; i < 221; ++i)
        l.push_back(wiersz("button", (i % 46) * 3 + 1, (i / 46) * 3 + 1, i % 4 == 0 ? 5 : 0, 5, 0, 0));
    // Offset by one from the buttons on both axes, so no small lamp gets a button's coordinates.
    for (int i = 0; i < 203; ++i)
        l.push_back(wiersz("slight", (i % 46) * 3 + 2, (i / 46) * 3 + 2, 3, i % 6, i % 8));
    for (int i = 0; i < 76; ++i) l.push_back(wiersz("dlight", i % 46, 10 + i / 46, i % 7, 0, i % 8));
    for (int i = 0; i < 57; ++i) {
        // Groups alternate between two and three members but start three cells apart, so no cell
        // is used twice. Cells wrap at 46: group 15 takes (45,12), (0,13) and (1,13).
        const int n = 2 + i % 2;
        std::ostringstream o;
        o << "dlightgroup " << n;
        for (int m = 0; m < n; ++m) o << ' ' << (i * 3 + m) % 46 << ' ' << 12 + (i * 3 + m) / 46 << " 1 0 0";
        l.push_back(o.str() + " ''");
    }
    for (int i = 0; i < 35; ++i) l.push_back(wiersz("counter", i, 15, 0, i * 37));
    l.push_back("gauge 764 60 67 67 51 51 35 2 0 180 90 1 -1 -1 'V'");
    l.push_back("gauge 670 59 67 67 51 51 35 2 0 180 90 1 -1 -1 'A'");
    return l;
}

struct Pulpit {
    // Must stay above p, which is constructed from it: members are initialised in the order of
    // their declaration.
    Random los{1};
    TPulpit p{los};
    Pulpit() {
        Raster tlo(1749, 609, {96, 112, 104});
        p.SetTlo(tlo);
        p.SetPodswKn(arkusz(185, 117, 13));
        p.SetPodswSz(arkusz(185, 555, 37));
        Raster plomby(250, 31, {180, 160, 40});
        // Only the right half is striped, 12 black and 13 white pixels in every 25; the left half
        // keeps the plain fill.
        for (int y = 0; y < 31; ++y)
            for (int x = 125; x < 250; ++x) plomby.setPixel(x, y, x % 25 < 12 ? Rgb{0, 0, 0} : kBialy);
        p.SetPlomby(plomby);
        p.SetDodatki(Raster(1017, 52, {200, 30, 30}));
        p.WczytajUklad(uklad());
        // The first step after loading is taken here, outside the timed loops.
        p.Krok(10, 0);
    }
};

// The picture's digest, for comparing what two builds draw.
std::string Skrot(const Raster& r) {
    // 64-bit FNV-1a over three bytes per pixel, row by row; the unsigned product wraps by
    // definition, and the result depends on byte order.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width() * 3; ++x) h = (h ^ r.row(y)[x]) * 0x100000001b3ull;
    std::ostringstream o;
    o << "obraz=" << std::hex << h;
    return o.str();
}

// Flips the same 30 small lamps, 10 big lamps and 10 groups on every pass, lit on even passes and
// out on odd ones. The highest indexes, 174, 63 and 45, stay below the 203, 76 and 57 that the
// layout creates.
void BM_KrokZ50Lampami(benchmark::State& state) {
    Pulpit d;
    long t = 0;
    int tura = 0;
    for (auto _ : state) {
        const bool zapal = (tura++ % 2) == 0;
        for (int i = 0; i < 30; ++i) zapal ? d.p.ZapalS(i * 6) : d.p.ZgasS(i * 6);
        for (int i = 0; i < 10; ++i) zapal ? d.p.ZapalD(i * 7, 2) : d.p.ZgasD(i * 7);
        for (int i = 0; i < 10; ++i) zapal ? d.p.ZapalG(i * 5, 1) : d.p.ZgasG(i * 5);
        t += 40;
        // The second argument is the time as a fraction of a day, from milliseconds: 40 ms is
        // about 4.6e-7.
        d.p.Krok(40, t / 86400000.0);
        benchmark::DoNotOptimize(d.p.ZmianyDoPokazania());
        // Taken at a fixed pass, the 1001st, with the lamps lit, so the digest doesn't depend on
        // how many iterations the library chooses. Shorter runs get no label.
        if (tura == 1001) state.SetLabel(Skrot(d.p.Tlo()));
    }
}
BENCHMARK(BM_KrokZ50Lampami)->Unit(benchmark::kMicrosecond);

// The baseline for the step above: time moves on but no lamp is switched.
void BM_KrokBezZmian(benchmark::State& state) {
    Pulpit d;
    long t = 0;
    for (auto _ : state) {
        t += 10;
        d.p.Krok(10, t / 86400000.0);
    }
}
BENCHMARK(BM_KrokBezZmian)->Unit(benchmark::kMicrosecond);

void BM_PelnyObraz(benchmark::State& state) {
    Pulpit d;
    // Plates start 120 apart and are 95 wide, so they don't overlap.
    for (int i = 0; i < state.range(0); ++i) d.p.DodajTabliczke(100 + 120 * i, 300, 95, 52, 95 * i, 0, 10, 5);
    for (auto _ : state) benchmark::DoNotOptimize(d.p.Obraz());
}
// The difference between the two runs is the cost of four plates.
BENCHMARK(BM_PelnyObraz)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole desk painted by the widget, as after an expose of the window.
void BM_PelneOdmalowanieWidgetu(benchmark::State& state) {
    // Has to come before the QApplication, which picks its platform plugin when constructed; a
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because the library calls this function several times while a process may hold only
    // one QApplication, and because that object keeps references to argc and argv for its whole
    // life.
    static int argc = 1;
    static char nazwa[] = "bench_desk";
    static char* argv[] = {nazwa, nullptr};
    static QApplication app(argc, argv);
    Pulpit d;
    for (int i = 0; i < state.range(0); ++i) d.p.DodajTabliczke(100 + 120 * i, 300, 95, 52, 95 * i, 0, 10, 5);
    DeskWidget w(d.p);
    QImage obraz(w.size(), QImage::Format_RGB32);
    // Painting goes straight into the image, so the widget is never shown.
    for (auto _ : state) w.render(&obraz);
}
BENCHMARK(BM_PelneOdmalowanieWidgetu)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

// Decoding the built-in pictures as the desks take them: every one (0) or
// the main desk's background alone (1).
void BM_ObrazyPulpitow(benchmark::State& state) {
    // Names are gathered before the loop, so only the decoding is timed.
    std::vector<std::string> nazwy;
    if (state.range(0) == 1)
        nazwy.push_back("pictures/PULPIT");
    else
        for (const std::string& n : resourceNames())
            if (n.rfind("pictures/", 0) == 0) nazwy.push_back(n);
    for (auto _ : state)
        for (const std::string& n : nazwy) {
            const Raster r = obrazWbudowany(n);
            benchmark::DoNotOptimize(r.data());
        }
}
// With 0 the time is the sum over all the pictures, not the time per picture.
BENCHMARK(BM_ObrazyPulpitow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
