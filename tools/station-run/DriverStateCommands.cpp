// Script command printing what a driver holds: his modes, orders, set and
// target speeds, holds, and the entries he weighed in the last sub-step.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// Only reads the train's record, through a const reference, and changes nothing in the simulation.
const RejestracjaPolecenia driver{
    "driver", "<train index>: (none when no such train) the driver's modes, orders, speeds, holds and last look-ahead",
    [](Kontekst& k, const Argumenty& a) {
        const TSRK& c = k.st.SRK1;
        const int n = Calkowita(a, 1);
        // A missing train is an answer, not a script error: the line says none=true and the script
        // runs on. With 4 trains, indexes 0 to 3 are printed and 4 gives none.
        if (n < 0 || n >= c.LiczbaPociagow()) {
            k.Wypisz("driver").Arg("n", n).Arg("none", true);
            return;
        }
        const TTrain& p = c.Pociagi[static_cast<std::size_t>(n)];
        // "n" is the index the script asked with and "number" the train's own number; the two are
        // not interchangeable in other commands.
        k.Wypisz("driver")
            .Arg("n", n)
            .Arg("number", p.Numer)
            .Arg("v", p.Predkosc)
            .Arg("vset", p.PredkoscZadana)
            .Arg("vtarget", p.PredkoscDocelowa)
            .Arg("delay", static_cast<int>(p.OpoznienieReakcji))
            .Arg("cap", p.OgraniczenieManewru)
            .Arg("dir", static_cast<int>(p.Kierunek))
            .Arg("shunting", p.Manewr)
            .Arg("shuntPast", p.ManewrZa)
            .Arg("permit", p.ZgodaSygnal)
            .Arg("allowed", p.SygnalyDozwolone)
            .Arg("hold", static_cast<int>(p.BlokadaRuszenia))
            .Arg("awayFromMe", p.KierunekOdMnie)
            .Arg("rd1", p.NakazRd1)
            .Arg("toMe", p.DoMnie)
            .Arg("sbl", p.ZgodaSBL);
        // One "look" line follows for each stored entry, in stored order, and none when the list
        // is empty.
        for (const std::string& linia : p.DebugLinie) k.Wypisz("look").Arg("line", linia);
    }};

}  // namespace

}  // namespace nemb::stationrun
