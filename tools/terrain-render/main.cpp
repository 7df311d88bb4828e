// terrain-render: draws the built-in station's field as the terrain view
// shows it and writes a PNG, so the view can be looked at without the
// program. A track layout, when given, replaces the station's own; a
// station-run script, when given, runs next (it can let trains in and let
// time pass).
//
//   terrain-render [options] -o OUT.png
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "StationRun.h"
#include "common/NumberText.h"
#include "view/qt/PlotnoQt.h"
#include "view/RysowanieTerenu.h"
#include "view/qt/WidokTerenu.h"

using namespace nemb;

namespace {

// The defaults are written out here as text, apart from the values main starts with, so a change
// to one needs the same change to the other.
const char* kUzycie =
    "usage: terrain-render [options] -o OUT.png\n"
    "options:\n"
    "  -x X, -y Y       world point at the picture's centre, metres (default -37.5 -24.8)\n"
    "  -s SCALE         pixels per metre, 0.05..100 (default 5)\n"
    "  --size WxH       picture size in pixels (default 784x486)\n"
    "  -t DAYS          simulated moment: days since Monday 00:00, 0 <= DAYS < 7,\n"
    "                   set after the script (blinking lamps follow it)\n"
    "  --layout FILE    a track layout drawn instead of the built-in station's\n"
    "  --script FILE    a station-run script run first (trains, routes, time)\n"
    "  --debug          the engine's debug mode: indices, circuits, hidden tracks\n";

// Ends the program with status 2. Being noreturn, it lets callers go on as if their check had
// passed, as liczba does when it dereferences v.
[[noreturn]] void blad(const std::string& tekst) {
    std::cerr << "terrain-render: " << tekst << "\n" << kUzycie;
    std::exit(2);
}

// Both limits are themselves allowed. A half-open range needs a further check by the caller, as -t
// does for 7.
double liczba(const std::string& tekst, double od, double doo) {
    const std::optional<double> v = parseNumber(tekst);
    if (!v || *v < od || *v > doo) blad("\"" + tekst + "\" is not a number in " + formatNumber(od, 2, '.') + ".." +
                                        formatNumber(doo, 2, '.'));
    return *v;
}

}  // namespace

// The arguments are read in full before the station starts, so their order does not matter and a
// repeated option keeps its last value. The exit status is 2 for bad arguments, layout or script,
// and 1 when the station does not start or the picture cannot be written.
int main(int argc, char** argv) {
    float cx = WidokTerenu::PoczatkowyX, cy = WidokTerenu::PoczatkowyY, skala = WidokTerenu::PoczatkowaSkala;
    int szer = 784, wys = 486;
    std::optional<double> czas;
    std::string skrypt, uklad, wyjscie;
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Moves i on to the value, so the loop does not take it for an option. That is what lets a
        // negative number follow -x or -y.
        auto nastepny = [&]() -> std::string {
            if (i + 1 >= argc) blad(a + " needs a value");
            return argv[++i];
        };
        if (a == "-x")
            cx = static_cast<float>(liczba(nastepny(), -1e6, 1e6));
        else if (a == "-y")
            cy = static_cast<float>(liczba(nastepny(), -1e6, 1e6));
        else if (a == "-s")
            skala = static_cast<float>(liczba(nastepny(), 0.05, 100));
        else if (a == "-t") {
            czas = liczba(nastepny(), 0, 7);
            if (*czas >= 7) blad("DAYS must be below 7");
        } else if (a == "--size") {
            const std::string r = nastepny();
            // Splits at the first x: 784x486 gives "784" and "486". A second x would land in the
            // height and fail there as a number. Fractions pass the range check and are cut off by
            // the cast.
            const auto x = r.find('x');
            if (x == std::string::npos) blad("--size needs WxH");
            szer = static_cast<int>(liczba(r.substr(0, x), 1, 8000));
            wys = static_cast<int>(liczba(r.substr(x + 1), 1, 8000));
        } else if (a == "--layout")
            uklad = nastepny();
        else if (a == "--script")
            skrypt = nastepny();
        else if (a == "--debug")
            debug = true;
        else if (a == "-o")
            wyjscie = nastepny();
        else
            blad("unknown argument \"" + a + "\"");
    }
    if (wyjscie.empty()) blad("no output file (-o)");

    // Fonts need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is told of the program name alone, so it does not interpret this tool's options.
    // QGuiApplication keeps a reference to the count, hence a variable that lives as long as app.
    int qargc = 1;
    QGuiApplication app(qargc, argv);

    // The script's printout is of no use here; its errors are.
    std::ostream nic(nullptr);
    // A stream without a buffer discards whatever is written to it.
    stationrun::Kontekst k(nic);
    if (!k.Uruchom()) {
        std::cerr << "terrain-render: the station did not start\n";
        return 1;
    }
    if (!uklad.empty()) {
        try {
            // Comes after the start, which sets up the built-in layout, and before the script, so
            // that the script's trains run on the layout that will be drawn.
            k.st.SRK1.WczytajUklad(skrypt::CzytajPlik(uklad));
        } catch (const std::exception& e) {
            std::cerr << "terrain-render: " << e.what() << '\n';
            return 2;
        }
    }
    if (!skrypt.empty()) {
        std::vector<std::string> wiersze;
        try {
            wiersze = skrypt::CzytajPlik(skrypt);
        } catch (const std::exception& e) {
            std::cerr << "terrain-render: " << e.what() << '\n';
            return 2;
        }
        // A failing script ends the run without a picture.
        if (!stationrun::WykonajSkrypt(k, wiersze, std::cerr)) return 2;
    }
    TSRK& srk = k.st.SRK1;
    // Set after the script, whose commands may move the clock; otherwise the picture would show
    // the script's last moment and not the one asked for.
    if (czas) srk.UstawCzas(*czas);
    srk.Debugmode = debug;

    QImage obraz(szer, wys, QImage::Format_RGB32);
    {
        // The inner block destroys the canvas before the image is saved, so no painting is still
        // open on it then.
        PlotnoQt plotno(obraz);
        TRysowanieTerenu(srk, plotno, cx, cy, skala).RysujTeren();
    }
    // The format is given explicitly, so the file is a PNG whatever its name ends in.
    if (!obraz.save(QString::fromStdString(wyjscie), "PNG")) {
        std::cerr << "terrain-render: cannot write " << wyjscie << '\n';
        return 1;
    }
    return 0;
}
