// The live view repaints on a tick only when the frame would show something
// new: the built-in station with a train, each kind of change on its own.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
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

// A light signal in the station's west throat. A station without it fails
// the test here rather than at a null pointer in one of the changes.
template <class Srk>
auto J8(Srk& srk) -> decltype(&srk.SygnalyL[0]) {
    for (auto& s : srk.SygnalyL)
        if (s.Nazwa == "J8") return &s;
    throw std::logic_error("the station has no signal J8");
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
        ASSERT_NO_THROW(J8(sc.srk));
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
    // A layer-0 track of the station with the view at its middle, close
    // enough for labels; elements of the test's own stand on it.
    auto torWidoku = [](const TSRK& s) {
        for (std::size_t i = 0; i < s.Tory.size(); ++i)
            if (s.Tory[i].Warstwa == 0 && s.Tory[i].Obwod >= 0 && s.Tory[i].Dlugosc > 20)
                return static_cast<std::uint16_t>(i);
        return std::uint16_t{0};
    };
    auto naTor = [torWidoku](TSRK& s, TNawigacja& n) {
        const TTrack& t = s.Tory[torWidoku(s)];
        n.cx = (t.P0.x + t.P3.x) / 2, n.cy = (t.P0.y + t.P3.y) / 2, n.skala = 8;
    };
    auto semafor = [naTor, torWidoku](TSRK& s, TNawigacja& n) {
        naTor(s, n);
        TSignalM m;
        m.Nazwa = "A";
        m.Tor = torWidoku(s);
        m.T = s.Tory[m.Tor].Dlugosc / 2;
        m.Przesuniecie = 3;
        s.SygnalyM.push_back(m);
    };
    auto wykolejnica = [naTor, torWidoku](TSRK& s, TNawigacja& n) {
        naTor(s, n);
        TDerailer w;
        w.Nazwa = "Wk1";
        w.Tor = torWidoku(s);
        w.T = s.Tory[w.Tor].Dlugosc / 2;
        s.Wykolejnice.push_back(w);
    };
    // A road signal of its own flashing red at the centre, lit 250 ms into the second.
    auto sygnalDrogowy = [](TSRK& s, TNawigacja& n) {
        TSignalR r;
        r.Nazwa = "sd1";
        r.X = r.Y = 5000;
        r.K1 = 1;
        s.SygnalyDrogowe.push_back(r);
        n.cx = n.cy = 5000;
        s.UstawCzas(0.25 / 86400.0);
    };
    // The track turns on a turntable.
    auto obrotnica = [naTor, torWidoku](TSRK& s, TNawigacja& n) {
        naTor(s, n);
        s.Obrotnice.push_back(TTurntable{torWidoku(s), 0, 0, 0});
    };
    // The train with its lamps lit as a train runs, head first.
    auto pociagJedzie = [naPociag](TSRK& s, TNawigacja& n) {
        naPociag(s, n);
        TTrain& p = s.Pociagi[0];
        p.CzasTrybuPociagu = 10000, p.RampaManewru = -3000, p.RampaKierunku = 3000;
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
        {"a semaphore's arm rises", semafor, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.SygnalyM.back().Ramie = 0.5f; },
         true},
        {"a derailer moves", wykolejnica,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Wykolejnice.back().Polozenie = 1.0f; }, true},
        {"a D1 disc is placed", naTor,
         [torWidoku](TSRK& s, TNawigacja&, WidokTerenu&) {
             TSign z;
             z.Tor = torWidoku(s);
             z.T = s.Tory[z.Tor].Dlugosc / 2;
             z.Typ = TypZnakuD1;
             s.Wskazniki.push_back(z);
         },
         true},
        {"a road signal's flash goes dark", sygnalDrogowy,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.UstawCzas(0.75 / 86400.0); }, true},
        {"a turntable turns its track", obrotnica,
         [torWidoku](TSRK& s, TNawigacja&, WidokTerenu&) {
             TTrack& t = s.Tory[torWidoku(s)];
             for (TPunkt* p : {&t.P1, &t.P2}) p->y += 1.0f;
         },
         true},
        {"a train's lamps light", naPociag,
         [](TSRK& s, TNawigacja&, WidokTerenu&) {
             TTrain& p = s.Pociagi[0];
             p.CzasTrybuPociagu = 10000, p.RampaManewru = -3000, p.RampaKierunku = 3000;
         },
         true},
        {"a train's lamps turn round", pociagJedzie,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Pociagi[0].RampaKierunku = -3000; }, true},
        {"a train starts uncoupling", naPociag,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Pociagi[0].TimeryRozprzegu[0] = 500; }, true},
        {"a train derails", naPociag, [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Pociagi[0].Wykolejony = true; },
         true},
        {"a train's timers run", naPociag,
         [](TSRK& s, TNawigacja&, WidokTerenu&) { s.Pociagi[0].CzasTrybuPociagu += 10; }, false},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Scena sc;
        c.przygotuj(sc.srk, sc.nawigacja);
        sc.Pokaz();
        ASSERT_EQ(sc.Takt(), 0) << "an unchanged frame is not painted again";
        const std::int64_t spojrzenia = sc.widok.Sprawdzenia();
        c.zmien(sc.srk, sc.nawigacja, sc.widok);
        EXPECT_EQ(sc.Takt() > 0, c.odswiezyc);
        // Outside debug mode the state a frame is drawn from shows that
        // nothing changed after it, and a change that draws nothing new
        // is found without drawing; debug mode paints once more to learn.
        const bool debug = sc.srk.Debugmode;
        EXPECT_EQ(sc.Takt(), c.odswiezyc && debug ? 1 : 0);
        EXPECT_EQ(sc.Takt(), 0);
        if (!debug && !c.odswiezyc) {
            EXPECT_EQ(sc.widok.Sprawdzenia(), spojrzenia) << "looked for nothing";
        }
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
// stops, the ticks after it neither paint nor look. What the view shows
// then is what a fresh repaint of the same state puts there.
TEST_F(Odswiezanie, PaintsWhileMovingAndRestsWhenStill) {
    Scena sc;
    sc.Pokaz();
    const std::int64_t spojrzenia = sc.widok.Sprawdzenia();
    for (int t = 0; t < 4; ++t) {
        for (TAxle& o : sc.srk.Pociagi[0].Osie) o.X += 0.5f;
        EXPECT_EQ(sc.Takt(), 1) << t;
    }
    for (int t = 0; t < 3; ++t) EXPECT_EQ(sc.Takt(), 0);
    EXPECT_EQ(sc.widok.Sprawdzenia(), spojrzenia) << "the first frame differed from none before it";
    // What the window's buffer holds, against a fresh repaint of the view.
    const QImage pokazany =
        sc.widok.screen()->grabWindow(sc.widok.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage swiezy = sc.widok.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(pokazany.size(), swiezy.size());
    EXPECT_TRUE(pokazany == swiezy);
}

}  // namespace
}  // namespace nemb
