// Script commands of the train dynamics: a train's speeds, modes and crew
// state, its set speed given directly, and the host's answer to start-up
// queries.
#include <memory>
#include <ostream>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// Accepts exactly 0 or 1. Any other integer, such as 2 or -1, raises BladSkryptu naming the
// command and the argument.
bool Flaga(Kontekst& k, const Argumenty& a, std::size_t i) {
    const int v = k.Calkowita(a, i);
    if (v != 0 && v != 1) throw BladSkryptu(a[0] + ": " + a[i] + " zamiast 0 albo 1");
    return v == 1;
}

const RejestracjaPolecenia dynamika{
    "dynamika",
    "<n>: train n's speeds, line kilometre, crew readiness, direction and shunting ramps, "
    "standing time, traction flag, forced-stop timer and vehicle names",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        const TTrain& p = k.srk.Pociagi[n];
        // Kept in a local because the vehicle list is added later. The line is printed when l is
        // destroyed at the end of the command.
        LiniaZdarzenia l = k.Zdarzenie("Dynamika");
        l.Arg("n", n)
            .Arg("v", p.Predkosc)
            .Arg("vz", p.PredkoscZadana)
            .Arg("km", p.Kilometr)
            .Arg("zaloga", static_cast<int>(p.CzasTrybuPociagu))
            .Arg("rk", static_cast<int>(p.RampaKierunku))
            .Arg("rm", static_cast<int>(p.RampaManewru))
            .Arg("postoj", static_cast<int>(p.CzasPostoju))
            .Arg("trakcja", p.TrakcjaWlaczona)
            .Arg("timerPostoju", static_cast<int>(p.TimerPostoju));
        std::string nazwy;
        // The comma goes in only once nazwy holds text, so A and B give "A,B" and a train without
        // names gives an empty text.
        for (const std::string& s : p.NazwyPojazdow) nazwy += (nazwy.empty() ? "" : ",") + s;
        l.Arg("pojazdy", nazwy);
    }};

const RejestracjaPolecenia zadana{
    "Zadana", "<n> <km/h>: set only the set speed of train n (its driver may change it)",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        k.srk.Pociagi[n].PredkoscZadana = static_cast<float>(k.Liczba(a, 2));
    }};

// The host's answer stands until changed; the event is printed with it.
const RejestracjaPolecenia rozruch{
    "Rozruch",
    "<wygas 0|1> <defekt 0|1>: how the host answers the following start-up queries "
    "(OnRozruch is printed with the answer)",
    [](Kontekst& k, const Argumenty& a) {
        const bool wygas = Flaga(k, a, 1);
        const bool defekt = Flaga(k, a, 2);
        // This replaces the printer bound in zdarzeniaSilnika, since a std::function holds one
        // target, so the handler has to print the event itself. The flags are captured by value
        // because the handler outlives this call.
        k.srk.OnRozruch = [&k, wygas, defekt](int n, bool e, float f, float m, bool& w, bool& d) {
            // w and d are references through which the engine gets its answer. They are set before
            // the line is built, so it shows the answer.
            w = wygas;
            d = defekt;
            k.Zdarzenie("OnRozruch")
                .Arg("n", n)
                .Arg("e", e)
                .Arg("f", f)
                .Arg("m", m)
                .Arg("wygas", w)
                .Arg("defekt", d);
        };
    }};

}  // namespace

}  // namespace nemb::srkrun
