// The live view repaints on a tick only when the frame would show something
// new: the built-in station with a train, each kind of change on its own.
#include <QApplication>
#include <QImage>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "AplikacjaQt.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"
#include "view/qt/WidokTerenu.h"

namespace nemb {
namespace {

// The built-in station with a two-vehicle train standing west of (0, 0),
// and the live view over it.
struct Scena {
    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    TNawigacja nawigacja;
    WidokTerenu widok{srk, nawigacja};

    Scena() {
        srk.WczytajUklad(resourceLines("UTR"));
        TTrain t;
        t.Numer = "1234";
        t.NazwyPojazdow = {"EU07|1;2;3;4", "Wagon"};
        t.PunktyPojazdu = {4, 4};
        t.RodzajPojazdu = {RodzajElektryczny, RodzajWagon};
        t.TimeryRozprzegu = {0};
        t.Stan = StanElektryczny;
        for (int i = 0; i < 8; ++i) {
            TAxle o;
            o.Rodzaj = OsNaTorze;
            o.X = -5.0f * i;
            t.Osie.push_back(o);
        }
        srk.Pociagi.push_back(t);
        widok.resize(400, 300);
        nawigacja.cx = -10, nawigacja.cy = 0, nawigacja.skala = 6;
    }

    // One tick of the phase "widok", a screen refresh after the last: the
    // frames it painted.
    std::int64_t Takt() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::int64_t przed = widok.Klatki();
        widok.Odswiez();
        QApplication::processEvents();
        return widok.Klatki() - przed;
    }

    // Shows the view and lets the first frame settle.
    void Pokaz() {
        widok.show();
        QApplication::processEvents();
        Takt();
    }
};

class Odswiezanie : public testing_view::ZAplikacjaQt<> {};

struct Przypadek {
    const char* nazwa;
    // Where the view looks and the state the first frame shows.
    std::function<void(TSRK&, TNawigacja&)> przygotuj;
    std::function<void(TSRK&, TNawigacja&, WidokTerenu&)> zmien;
    bool odswiezyc;
};

// A light signal in the station's west throat.
template <class Srk>
auto J8(Srk& srk) -> decltype(&srk.SygnalyL[0]) {
    for (auto& s : srk.SygnalyL)
        if (s.Nazwa == "J8") return &s;
    return nullptr;
}

// Where a light signal stands.
TPunkt Sygnal(const TSRK& srk, const TSignalL& s) {
    float x = 0, y = 0, kat = 0;
    srk.PunktNaTorze(TAxle{s.Tor, s.T, s.Zwrot, OsNaTorze}, x, y, kat);
    return {x, y};
}

TEST_F(Odswiezanie, RepaintsOnlyWhatChanges) {
    {
        const Scena sc;
        ASSERT_FALSE(sc.srk.Zwrotnice.empty());
        ASSERT_NE(J8(sc.srk), nullptr);
    }
    auto naPociag = [](TSRK&, TNawigacja& n) { n.cx = -10, n.cy = 0; };
    auto naZwrotnice = [](TSRK& s, TNawigacja& n) { n.cx = s.Zwrotnice[0].P0.x, n.cy = s.Zwrotnice[0].P0.y; };
    auto naSygnal = [](TSRK& s, TNawigacja& n) {
        J8(s)->ZmianaKomory.fill(0);
        const TPunkt p = Sygnal(s, *J8(s));
        n.cx = p.x, n.cy = p.y;
    };
    // A track with a circuit, in the middle of the view; occupancy shows
    // in debug mode.
    auto naObwod = [](TSRK& s, TNawigacja& n) {
        s.Debugmode = true;
        for (const TTrack& t : s.Tory)
            if (t.Obwod >= 0 && t.Warstwa == 0) {
                n.cx = (t.P0.x + t.P3.x) / 2, n.cy = (t.P0.y + t.P3.y) / 2;
                return;
            }
    };
    auto obwod = [](TSRK& s) {
        for (const TTrack& t : s.Tory)
            if (t.Obwod >= 0 && t.Warstwa == 0) return t.Obwod;
        return std::int16_t{-1};
    };
    // A barrier of its own, at the centre.
    auto rogatka = [](TSRK& s, TNawigacja& n) {
        TBarrier r;
        r.Nazwa = "r1";
        r.X = r.Y = 5000;
        r.Dlugosc = 6;
        s.Rogatki.push_back(r);
        n.cx = n.cy = 5000;
    };
    auto blysk = [naSygnal](TSRK& s, TNawigacja& n) {
        naSygnal(s, n);
        J8(s)->KomoryWidoczne.fill(2);  // blinking red
        J8(s)->Faza = 0;
        s.UstawCzas(0.25 / 86400.0);  // 250 ms into the second: lit
    };
    const Przypadek przypadki[] = {
        {"nothing", naPociag, [](TSRK&, TNawigacja&, WidokTerenu&) {}, false},
        {"the clock, no lamp blinking", naPociag,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.UstawCzas(s.Czas() + 0.01 / 86400.0); }, false},
        {"the step rate outside debug mode", naPociag, [](TSRK&, TNawigacja&, WidokTerenu& w) { w.ustawFps(57); },
         false},
        {"a train moves", naPociag,
         [](TSRK& s, TNawigacja&, WidokTerenu&) {
             for (TAxle& o : s.Pociagi[0].Osie) o.X += 0.2f;
         },
         true},
        {"a train is renamed", naPociag, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Pociagi[0].Numer = "4321"; }, true},
        {"points move", naZwrotnice, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Zwrotnice[0].Polozenie = 0.5f; }, true},
        {"a signal's lamp", naSygnal,
         [](TSRK& s, TNawigacja&, WidokTerenu&) {
             J8(s)->KomoryWidoczne.fill(3);
         },
         true},
        {"a blinking lamp goes dark", blysk,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.UstawCzas(0.75 / 86400.0); }, true},
        {"a blinking lamp within its lit half", blysk,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.UstawCzas(0.3 / 86400.0); }, false},
        {"a barrier comes down", rogatka, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Rogatki.back().Polozenie = 0.5f; },
         true},
        {"a track circuit is occupied", naObwod,
         [obwod](TSRK& s, TNawigacja&, WidokTerenu&) {
             s.Obwody[static_cast<std::size_t>(obwod(s))].LicznikOsi = 2;
         },
         true},
        {"the view pans", naPociag, [](TSRK&, TNawigacja& n, WidokTerenu&) { n.cx += 0.5f; }, true},
        {"the view zooms", naPociag, [](TSRK&, TNawigacja& n, WidokTerenu&) { n.skala *= 1.1f; }, true},
        {"the view is resized", naPociag, [](TSRK&, TNawigacja&, WidokTerenu& w) { w.resize(420, 300); }, true},
        {"debug mode", naPociag, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Debugmode = true; }, true},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Scena sc;
        c.przygotuj(sc.srk, sc.nawigacja);
        sc.Pokaz();
        ASSERT_EQ(sc.Takt(), 0) << "an unchanged frame is not painted again";
        c.zmien(sc.srk, sc.nawigacja, sc.widok);
        EXPECT_EQ(sc.Takt() > 0, c.odswiezyc);
        // A changed frame is painted once more, to learn that nothing
        // moves any longer; then the view only looks.
        EXPECT_EQ(sc.Takt(), c.odswiezyc ? 1 : 0);
        EXPECT_EQ(sc.Takt(), 0);
    }
}

TEST_F(Odswiezanie, StepRateRepaintsInDebugMode) {
    Scena sc;
    sc.srk.Debugmode = true;
    sc.Pokaz();
    EXPECT_EQ(sc.Takt(), 0);
    sc.widok.ustawFps(57);
    EXPECT_EQ(sc.Takt(), 1);
}

// A moving train is painted on every tick without a look first; when it
// stops, one more frame shows that nothing changes, and the ticks after it
// only look. What the view shows then is what a fresh repaint of the same
// state puts there.
TEST_F(Odswiezanie, PaintsWhileMovingAndLooksWhenStill) {
    Scena sc;
    sc.Pokaz();
    const std::int64_t spojrzenia = sc.widok.Sprawdzenia();
    for (int t = 0; t < 4; ++t) {
        for (TAxle& o : sc.srk.Pociagi[0].Osie) o.X += 0.5f;
        EXPECT_EQ(sc.Takt(), 1) << t;
    }
    EXPECT_EQ(sc.widok.Sprawdzenia() - spojrzenia, 1) << "only the first move is looked for";
    EXPECT_EQ(sc.Takt(), 1);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(sc.Takt(), 0);
    EXPECT_EQ(sc.widok.Sprawdzenia() - spojrzenia, 4);
    const QImage pokazany = sc.widok.Obraz().convertToFormat(QImage::Format_RGB32);
    const QImage swiezy = sc.widok.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pokazany.size(), swiezy.size());
    EXPECT_TRUE(pokazany == swiezy);
}

}  // namespace
}  // namespace nemb
