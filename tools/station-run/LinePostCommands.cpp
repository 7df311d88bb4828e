// Script commands for the line toward Wilamowice: a train put straight onto
// a track of the layout, as if it had come from elsewhere in the station.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia trainOn{
    "train-on",
    "<number> <track> <metres> <0|1 reversed> <composition> [km/h = 0]: a manned train put onto a track of the "
    "layout, its head that far from the track's first control point",
    [](Kontekst& k, const Argumenty& a) {
        const float v = a.size() > 6 ? static_cast<float>(Liczba(a, 6)) : 0.0f;
        const int n = k.st.SRK1.DodajPociag(Slowo(a, 1), Slowo(a, 5), "", "", Calkowita(a, 2),
                                            static_cast<float>(Liczba(a, 3)), Calkowita(a, 4) != 0, v == 0.0f,
                                            false, v, v, -1.0f);
        if (n < 0) throw BladSkryptu("train-on: nie ma toru " + a[2]);
        k.Wypisz("train").Arg("n", n).Arg("number", k.st.SRK1.Pociagi[static_cast<std::size_t>(n)].Numer);
    }};

}  // namespace

}  // namespace nemb::stationrun
