// Script command for a neighbouring post's signals: until the posts join the
// station, a train leaving onto a line waits for ever at the neighbour's
// entry signal unless the script clears it as that post would.
#include <algorithm>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia farsignal{
    "farsignal", "<signal|#n> <stop|40>: set a neighbouring post's light signal to stop or to proceed at 40 km/h",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const std::string& wskazanie = Slowo(a, 2);
        const auto& sygnaly = k.st.SRK1.SygnalyL;
        const auto s = std::find_if(sygnaly.begin(), sygnaly.end(), [&](const auto& x) { return x.Nazwa == nazwa; });
        const int n = s != sygnaly.end() ? static_cast<int>(s - sygnaly.begin()) : Indeks(nazwa).value_or(-1);
        if (n < 0 || static_cast<std::size_t>(n) >= sygnaly.size())
            throw BladSkryptu("farsignal: nie ma sygnału „" + nazwa + "”");
        if (wskazanie != "stop" && wskazanie != "40")
            throw BladSkryptu("farsignal: nie ma wskazania „" + wskazanie + "”");
        // Lit, route at 40, next signal at stop: the aspect into a station.
        k.st.SRK1.UstawSterowanieSygnalu(n, true, false, false, false,
                                         wskazanie == "40", false, false, false, false, false, 1, -1);
        k.Wypisz("farsignal").Arg("name", sygnaly[static_cast<std::size_t>(n)].Nazwa).Arg("n", n).Arg("aspect", wskazanie);
    }};

}  // namespace

}  // namespace nemb::stationrun
