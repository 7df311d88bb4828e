/*
 * Gives a test an engine with no layout loaded by the fixture and an 800 by 486 surface that
 * records drawing calls instead of showing them. A test adds tracks and trains from a few numbers,
 * calls a drawer made by Rys, then reads the calls back through Linie and Konce. The drawer works
 * on the fixture's own engine and surface, so a test can change a table entry and draw again.
 */
#pragma once
// An empty engine whose tables a test fills, drawn on the recording surface.
#include <gtest/gtest.h>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Geometry.h"
#include "engine/Srk.h"
#include "view/PlotnoZapis.h"
#include "view/RysowanieTerenu.h"

namespace nemb::testing_view {

class TerenFixture : public ::testing::Test {
protected:
    // The clock and the random source stand before the engine because members are built in this
    // order and srk is given both.
    ManualClock zegar;
    Random los{1};
    TSRK srk{zegar, los};
    PlotnoZapis p{800, 486};

    // The frame at centre (0, 0) unless told otherwise.
    TRysowanieTerenu Rys(float s, float cx = 0, float cy = 0) { return TRysowanieTerenu(srk, p, cx, cy, s); }

    TTrack& DodajTor(TPunkt a, TPunkt b, std::int8_t warstwa = 0) {
        TTrack t;
        t.P0 = a;
        t.P3 = b;
        // Inner points at the thirds make the curve a straight line with even spacing: from (0, 0)
        // to (30, 0) they are x = 10 and 20, and t = 0.5 lies at x = 15.
        t.P1 = {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3};
        t.P2 = {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3};
        t.Warstwa = warstwa;
        t.Siec = true;
        for (const TPunkt& q : {a, b}) PoszerzRamke(t.Ramka, q.x, q.y);
        PrzeliczTor(t);
        srk.Tory.push_back(t);
        return srk.Tory.back();
    }

    // A train of vehicles with `punkty` axle points each, standing on the x
    // axis from x = 0 westwards, heading east.
    TTrain& DodajPociag(const std::vector<std::uint8_t>& punkty, const std::vector<std::uint8_t>& rodzaje) {
        TTrain t;
        t.Numer = "1234";
        int n = 0;
        for (std::size_t v = 0; v < punkty.size(); ++v) {
            t.PunktyPojazdu.push_back(punkty[v]);
            t.RodzajPojazdu.push_back(rodzaje[v]);
            t.NazwyPojazdow.push_back(rodzaje[v] == RodzajWagon ? "Wagon" : "EN57[vm=90]|1;2;3;4");
            // n runs on across the vehicles: {2, 2} puts points at 0, -5, -10 and -15.
            for (int i = 0; i < punkty[v]; ++i, ++n) {
                TAxle o;
                o.Rodzaj = OsNaTorze;
                o.X = -5.0f * n;
                o.KatRysunku = o.Kierunek = 0;
                t.Osie.push_back(o);
            }
        }
        // One timer for each gap between vehicles. The test for an empty train keeps the unsigned
        // size() - 1 from wrapping round.
        t.TimeryRozprzegu.assign(punkty.empty() ? 0 : punkty.size() - 1, 0);
        t.Stan = StanZMaszynista;
        t.CzasTrybuPociagu = 10000;
        t.RampaManewru = -3000;
        t.RampaKierunku = 3000;
        srk.Pociagi.push_back(t);
        return srk.Pociagi.back();
    }

    std::vector<TWywolanie> Linie() const { return p.Tylko(TRodzajWywolania::Linia); }
};

inline std::pair<TPiksel, TPiksel> Konce(const TWywolanie& w) { return {w.punkty.at(0), w.punkty.at(1)}; }

}  // namespace nemb::testing_view
