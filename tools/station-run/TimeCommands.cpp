// Script commands of time and chance: the speed control, the simulated
// moment, the passing of real time and the draws that follow.
#include "StationRun.h"
#include "shell/Settings.h"
#include "shell/TimeTexts.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia speed{
    "speed", "<factor 0..100>: move the speed control to the position of that factor (0, 0.5, 1, 2 ... 64, 100)",
    [](Kontekst& k, const Argumenty& a) {
        const double v = Liczba(a, 1);
        // Tries the positions from 0 up to Najwieksza and takes the first whose factor equals the
        // argument exactly. Nothing is rounded to a neighbour: a factor between two positions
        // falls through to the error.
        for (int p = 0; p <= TPredkosc::Najwieksza; ++p)
            if (static_cast<double>(TPredkosc::PredkoscPozycji(p)) == v) return k.st.Predkosc.UstawPozycje(p);
        throw BladSkryptu("speed: suwak nie ma położenia " + a[1]);
    }};

const RejestracjaPolecenia start{
    "start", "<day 1..7> <hh:mm[:ss]>: move the simulated clock there, as the setting Start does (1 Monday)",
    [](Kontekst& k, const Argumenty& a) {
        auto c = CzytajCzasKlucza(Slowo(a, 1) + " " + Slowo(a, 2));
        // A day without a time is refused as well, because the sum below needs both parts. That
        // sum is in days from Monday 00:00, so Wednesday 12:00 is 2 + 0.5 = 2.5.
        if (!c || !c->Godzina) throw BladSkryptu("start: „" + a[1] + " " + a[2] + "” nie jest dniem i godziną");
        k.st.UstawCzasStartu(c->Dzien + *c->Godzina);
    }};

const RejestracjaPolecenia advance{
    "advance", "<ms>: let that much real time pass in 10 ms ticks",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t ms = Calkowita(a, 1);
        // The check has to come before the cast to unsigned, which would turn -1 into 4294967295
        // ms, almost 50 days of real time.
        if (ms < 0) throw BladSkryptu("advance: ujemny czas");
        k.Przewin(static_cast<std::uint32_t>(ms));
    }};

const RejestracjaPolecenia clock{
    "clock", ": print the simulated day and time",
    [](Kontekst& k, const Argumenty&) {
        // Read once, so that the day and the time printed belong to the same moment.
        const double czas = k.st.SRK1.Czas();
        k.Wypisz("clock").Arg("day", DzienTygodnia(czas)).Arg("time", CzasZSekundami(czas))
            .Arg("speed", k.st.Predkosc.Tekst());
    }};

const RejestracjaPolecenia seed{
    "seed", "<n>: restart the station's one generator from seed n, so a trace keeps its draws when code elsewhere "
            "draws more or less before this point",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t n = Calkowita(a, 1);
        // A negative seed would wrap to a huge unsigned one in the cast, -1 to 2^64 - 1, so it is
        // refused instead.
        if (n < 0) throw BladSkryptu("seed: ujemne ziarno");
        k.st.Los.setSeed(static_cast<std::uint64_t>(n));
    }};

const RejestracjaPolecenia faultLevel{
    "fault-level", "<0..10>: the setting of how often equipment fails (0 never; 5 after start-up)",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t n = Calkowita(a, 1);
        // Both ends are allowed; a level outside them is an error and leaves the setting as it
        // was, not clamped.
        if (n < 0 || n > 10) throw BladSkryptu("fault-level: poziom 0..10, nie " + a[1]);
        k.st.Ustawienia.UstawUsterki(n);
    }};

}  // namespace

}  // namespace nemb::stationrun
