// Headings of moving points: within a main step they are worked out only at
// its end, yet every point must end up exactly as if each sub-step had set
// them, derailed points included (they run on along the heading they had).
#include <gtest/gtest.h>

#include "TrainFixture.h"

using namespace nemb;
using testy::Pociagi;

namespace {

struct Scenariusz {
    const char* nazwa;
    std::vector<std::string> uklad;
    void (*przygotuj)(Pociagi&);
};

void ZgodnePunkty(const TSRK& a, const TSRK& b, const std::string& gdzie) {
    ASSERT_EQ(a.Pociagi.size(), b.Pociagi.size()) << gdzie;
    for (std::size_t n = 0; n < a.Pociagi.size(); ++n) {
        ASSERT_EQ(a.Pociagi[n].Osie.size(), b.Pociagi[n].Osie.size()) << gdzie;
        for (std::size_t i = 0; i < a.Pociagi[n].Osie.size(); ++i) {
            const TAxle& x = a.Pociagi[n].Osie[i];
            const TAxle& y = b.Pociagi[n].Osie[i];
            const std::string punkt = gdzie + ", train " + std::to_string(n) + ", point " + std::to_string(i);
            EXPECT_EQ(x.Rodzaj, y.Rodzaj) << punkt;
            EXPECT_EQ(x.Element, y.Element) << punkt;
            EXPECT_EQ(x.T, y.T) << punkt;
            EXPECT_EQ(x.Odwrotnie, y.Odwrotnie) << punkt;
            EXPECT_EQ(x.X, y.X) << punkt;
            EXPECT_EQ(x.Y, y.Y) << punkt;
            EXPECT_EQ(x.Kierunek, y.Kierunek) << punkt;
            EXPECT_EQ(x.KatRysunku, y.KatRysunku) << punkt;
            EXPECT_EQ(x.Warstwa, y.Warstwa) << punkt;
            EXPECT_FALSE(x.KierunekOdlozony) << punkt;
        }
    }
}

}  // namespace

// One engine runs main steps of four 250 ms sub-steps, the other the same
// sub-steps one by one: the points must agree bit for bit after every step.
TEST(MotionHeadings, AMainStepEndsAsItsSubStepsOneByOne) {
    const std::vector<std::string> uklad = testy::LinieFixtury("trains.txt");
    // A quarter circle of about 100 m radius, taken far too fast.
    const std::vector<std::string> luk = {"track 0 0 55,23 0 100 44,77 100 100 0 -1 0 1",
                                          "track 100 100 100 200 100 300 100 400 -1 -1 0 1"};
    const Scenariusz scenariusze[] = {
        {"over the switch and out", uklad,
         [](Pociagi& s) { s.Dodaj("1", "wagon,2,0,wagon,2,0", 1, 60.0f, false, 80.0f); }},
        {"blades between their ends", uklad,
         [](Pociagi& s) {
             s.srk.Zwrotnice[0].Polozenie = 0.4f;
             s.Dodaj("2", "wagon,2,0,wagon,2,0", 1, 60.0f, false, 40.0f);
         }},
        {"derailer", uklad,
         [](Pociagi& s) {
             s.srk.Zwrotnice[0].Polozenie = 1.0f;
             s.Dodaj("3", "wagon,2,0,wagon,2,0", 3, 120.0f, false, 30.0f);
         }},
        {"curve too fast", luk,
         [](Pociagi& s) { s.Dodaj("4", "wagon,4,0,wagon,4,0", 0, 20.0f, false, 200.0f); }},
        // Head-on: the contacts and the points thrown off go by the headings.
        {"collision on the curve", luk,
         [](Pociagi& s) {
             s.Dodaj("6", "wagon,2,0,wagon,2,0", 0, 30.0f, false, 50.0f);
             s.Dodaj("7", "wagon,2,0,wagon,2,0", 0, 140.0f, true, 50.0f);
         }},
        // Off the end of the curve, mid-move: the heading is that of where
        // the move began, not of the point past the end.
        {"off the end of a curve", {luk[0]},
         [](Pociagi& s) { s.Dodaj("5", "wagon,4,0,wagon,4,0", 0, 120.0f, false, 50.0f); }},
    };
    for (const Scenariusz& sc : scenariusze) {
        Pociagi krokami(sc.uklad, 7), podkrokami(sc.uklad, 7);
        sc.przygotuj(krokami);
        sc.przygotuj(podkrokami);
        krokami.srk.Tempo = 100.0f;
        bool wykolejony = false;
        for (int i = 0; i < 30; ++i) {
            krokami.zegar.advance(10);
            krokami.srk.Krok();
            for (int j = 0; j < 4; ++j) podkrokami.srk.PodKrok(250);
            ZgodnePunkty(krokami.srk, podkrokami.srk, std::string(sc.nazwa) + ", step " + std::to_string(i));
            for (const TTrain& p : krokami.srk.Pociagi)
                for (const TAxle& os : p.Osie) wykolejony = wykolejony || os.PozaTorem();
        }
        EXPECT_EQ(krokami.zdarzenia, podkrokami.zdarzenia) << sc.nazwa;
        // Each scenario but the first throws points off the rails.
        if (std::string(sc.nazwa) != "over the switch and out") {
            EXPECT_TRUE(wykolejony) << sc.nazwa;
        }
    }
}
