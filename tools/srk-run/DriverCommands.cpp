// Script commands of the drivers: what a train's driver sees ahead of him,
// and what he last decided.
#include <algorithm>
#include <ostream>

#include "SrkRun.h"
#include "engine/LookAhead.h"
#include "engine/SpeedCodes.h"

namespace nemb::srkrun {

namespace {

// Runs a fresh scan into a local record and prints one event per entry, so an empty result prints
// nothing.
const RejestracjaPolecenia skanujDroge{
    "SkanujDroge",
    "<n> [k = 1]: the look-ahead of train n's driver from its head, k = 1 towards point 0's "
    "side, -1 the other way (entries in walk order: name, code, distance, two values)",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        const int kier = a.size() > 2 ? k.Calkowita(a, 2) : 1;
        // The direction picks the end of the train and the sense of the walk below, so no other
        // value has a meaning.
        if (kier != 1 && kier != -1) throw BladSkryptu(a[0] + ": kierunek 1 albo -1");
        const TTrain& p = k.srk.Pociagi[n];
        // The walk starts at the outermost point on the chosen side; the train must have at least
        // one.
        const TAxle& glowa = kier == 1 ? p.Osie.front() : p.Osie.back();
        // The flag is turned round for the last point, because looking out from that end is the
        // opposite direction along the same train.
        const bool wstecz = kier == 1 ? glowa.Odwrotnie : !glowa.Odwrotnie;
        TSigRec r;
        // The reach is the braking distance at the present speed plus 200, but at least 2000: a
        // distance of 1700 still gives 2000, one of 2100 gives 2300.
        k.srk.SkanujDroge(r, glowa.Rodzaj, 0.0f,
                          std::max(2000.0f, DrogaHamowania(p.Predkosc, 0.0f) + 200.0f), glowa.T,
                          glowa.Element, wstecz, false, false, false);
        for (std::size_t i = 0; i < r.Rozmiar(); ++i) {
            k.Zdarzenie("Wpis")
                .Arg("nazwa", r.Nazwa(i))
                .Arg("kod", static_cast<int>(r[i].Kod))
                .Arg("d", r[i].Odleglosc)
                .Arg("w1", r[i].Wartosc1)
                .Arg("w2", r[i].Wartosc2);
        }
    }};

// Prints stored fields without scanning again, so it shows what the engine last left in the train.
const RejestracjaPolecenia maszynista{
    "maszynista",
    "<n>: train n's speed, set speed, target speed with its reaction delay, start hold and "
    "driver flags, then the entries its driver obeyed in the last sub-step",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        const TTrain& p = k.srk.Pociagi[n];
        k.Zdarzenie("Maszynista")
            .Arg("n", n)
            .Arg("v", p.Predkosc)
            .Arg("vz", p.PredkoscZadana)
            .Arg("vd", p.PredkoscDocelowa)
            .Arg("opoznienie", static_cast<int>(p.OpoznienieReakcji))
            .Arg("blokada", static_cast<int>(p.BlokadaRuszenia))
            .Arg("manewr", p.Manewr)
            .Arg("dojechal", p.Dojechal)
            .Arg("nakazRd1", p.NakazRd1)
            .Arg("zgodaSBL", p.ZgodaSBL)
            .Arg("dojazdDoW4", p.DojazdDoW4)
            .Arg("odjechal", p.Odjechal)
            .Arg("km", p.Kilometr);
        // One event for each stored line, in order; with no lines only the summary event appears.
        for (const std::string& l : p.DebugLinie) k.Zdarzenie("Widok").Arg("linia", l);
    }};

}  // namespace

}  // namespace nemb::srkrun
