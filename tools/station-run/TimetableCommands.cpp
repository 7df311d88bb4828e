// Script commands for running the timetable over long stretches: the
// neighbouring stations' reports on their timetable trains, and running
// until a moment of the simulated week at the top speed.
#include "StationRun.h"
#include "common/TimeTexts.h"
#include "shell/Settings.h"

namespace nemb::stationrun {

namespace {

constexpr std::array<const char*, 4> KodyPostow = {"tw", "tz", "wi", "tm"};

// The posts' reports are chained to whatever the station binds, so that
// watching never changes the run.
const RejestracjaPolecenia timetableWatch{
    "timetable-watch",
    ": print every report of the neighbouring stations on their timetable trains from now on: "
    "post-run (taken up, runs or not), post-departure (handed to the station at a boundary)",
    [](Kontekst& k, const Argumenty&) {
        const std::array<TPostR*, 4> posty = k.st.PosterunkiR();
        for (std::size_t i = 0; i < posty.size(); ++i) {
            const std::string kod = KodyPostow[i];
            auto kurs = posty[i]->OnKursowanie;
            posty[i]->OnKursowanie = [&k, kurs, kod](const std::string& n, std::int32_t d, bool kursuje) {
                if (kurs) kurs(n, d, kursuje);
                k.Wypisz("post-run").Arg("post", kod).Arg("number", n).Arg("day", static_cast<int>(d))
                    .Arg("runs", kursuje);
            };
            auto wyjazd = posty[i]->OnWyjazd;
            posty[i]->OnWyjazd = [&k, wyjazd, kod](int nt, std::int32_t vwyj, const std::string& numer,
                                                   const std::string& zestaw, const std::string& stops,
                                                   const std::string& wait4, const std::string& ogr, bool unsbl,
                                                   bool pc2, float odj2) {
                if (wyjazd) wyjazd(nt, vwyj, numer, zestaw, stops, wait4, ogr, unsbl, pc2, odj2);
                k.Wypisz("post-departure").Arg("post", kod).Arg("number", numer).Arg("boundary", nt)
                    .Arg("clock", CzasZSekundami(k.st.SRK1.Czas()));
            };
        }
    }};

// Runs real time tick by tick, putting the speed control back to the top
// once a second (a ringing telephone may have held it at 1x), and stops at
// the first tick at or after the moment: the next time the week reaches it,
// at most a week ahead. Elapsed time is summed, so the week's wrap from
// Sunday to Monday is neither missed nor taken for arrival.
const RejestracjaPolecenia runTo{
    "run-to", "<day 1..7> <hh:mm[:ss]>: run at the top speed, stopping at the first tick at or after that moment",
    [](Kontekst& k, const Argumenty& a) {
        auto c = CzytajCzasKlucza(Slowo(a, 1) + " " + Slowo(a, 2));
        if (!c || !c->Godzina || c->Dzien + *c->Godzina >= 7.0)
            throw BladSkryptu("run-to: „" + a[1] + " " + a[2] + "” nie jest dniem i godziną");
        // Half a millisecond absorbs the rounding of the summed ticks. A
        // moment passed less than a top-speed tick ago was reached by the
        // last stop: running to it again runs nothing, not a whole week.
        constexpr double Tolerancja = 0.5 / 86400000.0, Tick = 1.0 / 86400.0;
        double zostalo = c->Dzien + *c->Godzina - k.st.SRK1.Czas();
        if (zostalo < -Tick) zostalo += 7.0;
        for (std::uint32_t tick = 0; zostalo > Tolerancja; ++tick) {
            const double poprzedni = k.st.SRK1.Czas();
            if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            k.Przewin(10);
            const double teraz = k.st.SRK1.Czas();
            zostalo -= teraz >= poprzedni ? teraz - poprzedni : teraz + 7.0 - poprzedni;
        }
        k.Wypisz("clock").Arg("day", DzienTygodnia(k.st.SRK1.Czas())).Arg("time", CzasZSekundami(k.st.SRK1.Czas()));
    }};

}  // namespace

}  // namespace nemb::stationrun
