// Route evaluation speed: one full re-evaluation of every route group of the
// built-in station, as after a switch's detection changes.
#include <benchmark/benchmark.h>

#include <set>
#include <stdexcept>

#include "interlocking/Warunki.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

using namespace nemb;

namespace {

struct Wcisniete : warunki::TPrzyciskiPrzebiegow {
    std::set<int> n;
    void WszystkieStarty() {
        for (const auto& g : GrupyPociagowe) n.insert(g.Start);
        for (const auto& g : GrupyManewrowe) n.insert(g.Start);
    }
    bool Wcisniety(int b) const override { return n.count(b) != 0; }
    bool Wyciagniety(int) const override { return false; }
};

// The station as started, with an interlocking of its own over its field
// and desk whose routes are all free to be set.
struct Stanowisko {
    ScriptedUserInterface ui;
    Station st{ui};
    Zaleznosci z{st.SRK1, st.Pulpit, st.UslugiUSRK, st.BlokadyUSRK};

    Stanowisko() {
        TOpcjeStartu o;
        o.PlikUstawien = "/nonexistent/nemb.ini";
        o.Ziarno = 1;
        if (!st.Uruchom(o)) throw std::runtime_error("start-up failed");
        z.FlagiPrzebiegow.NpBLC2Z = z.FlagiPrzebiegow.NpBLCO1L = 1;
        z.FlagiPrzebiegow.NoEAPO2L = z.FlagiPrzebiegow.NoBLC1Z = 1;
        z.RogatkiZamkniete = 1;
    }
};

// Nothing set and no start held: only the buttons are read.
void BM_PrzebiegiBezczynne(benchmark::State& state) {
    Stanowisko s;
    Wcisniete p;
    for (auto _ : state) warunki::SprawdzPrzebiegi(s.z, p);
}
BENCHMARK(BM_PrzebiegiBezczynne)->Unit(benchmark::kMicrosecond);

// The routes that the points in plus allow are set and latched; each pass
// re-reads their conditions.
void BM_PrzebiegiUstawione(benchmark::State& state) {
    Stanowisko s;
    Wcisniete p;
    p.WszystkieStarty();
    warunki::SprawdzPrzebiegi(s.z, p);
    p.n.clear();
    for (auto _ : state) warunki::SprawdzPrzebiegi(s.z, p);
}
BENCHMARK(BM_PrzebiegiUstawione)->Unit(benchmark::kMicrosecond);

// Every start held: each group not set tries all its alternatives on every
// pass, the most work one evaluation can do.
void BM_PrzebiegiWszystkieStarty(benchmark::State& state) {
    Stanowisko s;
    Wcisniete p;
    p.WszystkieStarty();
    for (auto _ : state) warunki::SprawdzPrzebiegi(s.z, p);
}
BENCHMARK(BM_PrzebiegiWszystkieStarty)->Unit(benchmark::kMicrosecond);

// Through the interlocking's own entry, reading the desk's button queue.
void BM_SprawdzPrzebiegi(benchmark::State& state) {
    Stanowisko s;
    for (auto _ : state) s.z.SprawdzPrzebiegi();
}
BENCHMARK(BM_SprawdzPrzebiegi)->Unit(benchmark::kMicrosecond);

}  // namespace
