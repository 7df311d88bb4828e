// The state digest the live view trusts outside debug mode: over runs of
// the whole station, every change a frame shows changes the digest too.
#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AplikacjaQt.h"
#include "StationRun.h"
#include "view/PlotnoOdcisk.h"
#include "view/RysowanieTerenu.h"
#include "view/StanTerenu.h"
#include "view/qt/PlotnoQt.h"

namespace nemb {
namespace {

class StanTerenu : public testing_view::ZAplikacjaQt<> {};

struct Widok {
    float cx, cy, s;
    int w, h;
};

std::uint64_t OdciskRamki(const TSRK& srk, const Widok& v) {
    PlotnoMiarQt miary(v.w, v.h);
    PlotnoOdcisk odcisk(miary);
    TRysowanieTerenu(srk, odcisk, v.cx, v.cy, v.s).RysujTeren();
    return odcisk.Odcisk();
}

// Looks at the station every fourth tick of a script's run: the whole
// station small, and its middle close enough for the labels. Returns how
// often a frame changed.
int Sprawdz(const std::vector<std::string>& skrypt) {
    std::ostream nic(nullptr);
    stationrun::Kontekst k(nic);
    EXPECT_TRUE(k.Uruchom());
    const TSRK& srk = k.st.SRK1;
    const std::vector<Widok> widoki = {{330, -100, 0.15f, 1960, 700}, {150, 0, 5.5f, 1960, 500}};
    std::vector<std::uint64_t> ramki;
    for (const Widok& v : widoki) ramki.push_back(OdciskRamki(srk, v));
    std::uint64_t stan = OdciskStanuTerenu(srk);
    int zmiany = 0, takty = 0;
    k.PoKroku = [&] {
        if (++takty % 4 != 0) return;
        const std::uint64_t nowyStan = OdciskStanuTerenu(srk);
        for (std::size_t i = 0; i < widoki.size(); ++i) {
            const std::uint64_t r = OdciskRamki(srk, widoki[i]);
            if (r == ramki[i]) continue;
            ++zmiany;
            EXPECT_NE(nowyStan, stan) << "view " << i << " changed at " << k.Czas() << " ms with the digest standing";
            ramki[i] = r;
        }
        stan = nowyStan;
    };
    EXPECT_TRUE(stationrun::WykonajSkrypt(k, skrypt, std::cerr));
    return zmiany;
}

// No train about: the points of a route move and its signals clear.
TEST_F(StanTerenu, ARouteSetWithoutTrains) {
    EXPECT_GT(Sprawdz({"hold A", "hold 3_p", "advance 12000", "letgo 3_p", "letgo A", "advance 3000"}), 5)
        << "the run shows too little to tell";
}

// Two trains come in at 8x and the automatic signaller sets their routes.
TEST_F(StanTerenu, TrainsRunningIn) {
    EXPECT_GT(Sprawdz({"auto-signaller on", "train 1001 0 EU07,4,2,Wagon,4,0,Wagon,4,0 60", "train 2002 1 SM42,4,1 40",
                       "speed 8", "advance 15000"}),
              50)
        << "the run shows too little to tell";
}

}  // namespace
}  // namespace nemb
