// The clearance between stretches of track on a small layout of its own: a
// straight track 100 m long and a switch beside it whose diverging leg ends
// just inside or just outside the clearance. The nearest point of the leg
// lies between points a coarse sampling of the track would compare, so only
// a measure of the whole line finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Srk.h"
#include "interlocking/Skrajnia.h"

namespace nemb {
namespace {

TModelStacji Uklad(float koniecNogi) {
    TModelStacji m;
    TTrack tor;
    tor.P0 = {0.0f, 0.0f}, tor.P1 = {33.3f, 0.0f}, tor.P2 = {66.7f, 0.0f}, tor.P3 = {100.0f, 0.0f};
    m.Tory.push_back(tor);
    // The switch's toe 10 m off the track; its straight leg runs on parallel
    // to it, its diverging leg bends towards it and ends at x = 40.
    TSwitch z;
    z.P0 = {10.0f, 10.0f}, z.P1 = {20.0f, 10.0f};
    z.P2 = {30.0f, 10.0f}, z.P3 = {40.0f, 10.0f};
    z.P2b = {30.0f, koniecNogi + 2.0f}, z.P3b = {40.0f, koniecNogi};
    m.Zwrotnice.push_back(z);
    return m;
}

TEST(Skrajnia, ABranchJustInsideTheClearanceFoulsTheTrackAndOneJustOutsideDoesNot) {
    struct Przypadek {
        float koniecNogi;  // metres from the track's centre line
        bool wSkrajni;
    };
    for (const Przypadek p : {Przypadek{3.1f, true}, Przypadek{3.3f, false}, Przypadek{0.0f, true}}) {
        SCOPED_TRACE(p.koniecNogi);
        const TModelStacji m = Uklad(p.koniecNogi);
        const TLinia tor = Linia(m, OsNaTorze, 0, 0.0f, 1.0f);
        const TLinia bocznie = Linia(m, OsNaZwrotnicyBocznie, 0, 0.0f, 1.0f);
        const TLinia prosto = Linia(m, OsNaZwrotnicyProsto, 0, 0.0f, 1.0f);
        EXPECT_NEAR(OdlegloscLinii(tor, bocznie), p.koniecNogi, 0.01f);
        EXPECT_EQ(WSkrajni(tor, bocznie), p.wSkrajni);
        EXPECT_EQ(WSkrajni(bocznie, tor), p.wSkrajni) << "both ways";
        EXPECT_FALSE(WSkrajni(tor, prosto)) << "the straight leg keeps 10 m off";
        if (p.koniecNogi < 3.0f) continue;
        // A part of the track short of the leg's end is out of reach.
        EXPECT_FALSE(WSkrajni(Linia(m, OsNaTorze, 0, 0.0f, 0.3f), bocznie));
        // Twelve points along the track, as the clearance was once sampled,
        // come no nearer than 3.5 m to the leg's end.
        float najblizej = 1e9f;
        for (int i = 0; i <= 12; ++i)
            najblizej = std::min(najblizej, OdlegloscLinii(Linia({TPunkt{100.0f * i / 12, 0.0f}}), bocznie));
        EXPECT_GT(najblizej, ProgSkrajni);
    }
}

// A curved track that bulges towards the straight one and comes within
// 3.15 m of it for a few metres only. Chords of a few metres cut across the
// bulge (5 m chords keep 3.26 m off, 20 m chords 4.1 m), so only a fine
// cutting of the curve finds it within the clearance.
TEST(Skrajnia, ACurveBulgingIntoTheClearanceForAFewMetresIsFound) {
    TModelStacji m = Uklad(10.0f);
    TTrack luk;
    luk.P0 = {40.0f, 12.0f}, luk.P1 = {46.667f, 0.2f}, luk.P2 = {53.333f, 0.2f}, luk.P3 = {60.0f, 12.0f};
    m.Tory.push_back(luk);
    const TLinia tor = Linia(m, OsNaTorze, 0, 0.0f, 1.0f);
    const TLinia l = Linia(m, OsNaTorze, 1, 0.0f, 1.0f);
    EXPECT_NEAR(OdlegloscLinii(tor, l), 3.15f, 0.01f);
    EXPECT_TRUE(WSkrajni(tor, l));
    EXPECT_TRUE(WSkrajni(l, tor));
}

TEST(Skrajnia, AStretchIsCutIntoChordsNoLongerThanItsStep) {
    const TModelStacji m = Uklad(3.1f);
    for (const TRodzajOsi r : {OsNaTorze, OsNaZwrotnicyBocznie}) {
        const TLinia l = Linia(m, r, 0, 1.0f, 0.0f);
        ASSERT_GE(l.punkty.size(), 2u);
        for (std::size_t i = 0; i + 1 < l.punkty.size(); ++i) {
            const float dx = l.punkty[i + 1].x - l.punkty[i].x, dy = l.punkty[i + 1].y - l.punkty[i].y;
            EXPECT_LE(std::sqrt(dx * dx + dy * dy), KrokLinii + 1e-4f);
        }
    }
}

}  // namespace
}  // namespace nemb
