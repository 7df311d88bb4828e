// The automatic signaller and the equipment's faults: once a simulated
// minute it looks at the fault dialog's lists and reports to the technician
// every row that shows a fault it has not reported yet.
#include "AutoDyzurny.h"

#include <algorithm>

#include "StationRun.h"
#include "shell/KontrolaUsterek.h"

namespace nemb::stationrun {

void AutoDyzurny::ZglaszajUsterki() {
    if (!Proba("usterki", 60.0 / 86400.0)) return;
    KontrolaUsterek& kt = k_->st.Kontrola;
    kt.OdswiezUsterki();
    for (int l = 1; l <= static_cast<int>(kt.Listy.size()); ++l) {
        const TListaUSRK& lista = kt.Listy[static_cast<std::size_t>(l - 1)];
        for (int w = 0; w < static_cast<int>(lista.Usterka.size()); ++w) {
            // A row the technician has in his queue is reported already.
            const TZgloszenieUsterki z{l, w};
            if (!lista.Usterka[static_cast<std::size_t>(w)] ||
                std::find(kt.KolejkaMontera.begin(), kt.KolejkaMontera.end(), z) != kt.KolejkaMontera.end())
                continue;
            kt.ZglosUsterke(l, w);
            ++usterki_;
        }
    }
}

}  // namespace nemb::stationrun
