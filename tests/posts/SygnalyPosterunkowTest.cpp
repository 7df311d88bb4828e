// The aspects of the posts' signals that stand in the station's layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"
#include "posts/SygnalyPosterunkow.h"

namespace nemb {
namespace {

// Follows a post's signal from the choice of its code to the lamps. KodSygnaluPosterunku picks the
// train's own code or the post's default, FlagiKoduSygnalu turns a code into speed flags, and
// UstawSygnalPosterunku commands the signal and its repeaters in a loaded layout. The first two
// are checked on plain values, the last by reading the signals back from TSRK.
TEST(SygnalyPosterunkow, AspectCodesSetTheirFlags) {
    struct Case {
        const char* kod;
        TFlagiSygnalu flagi;
    };
    constexpr bool T = true, F = false;
    // The first four flags give the speed past this signal (unlimited, 100, 60, 40), the last
    // three the speed at the next (unlimited, 100, 60). None of the last three set means towards
    // stop: s11a is 60 now and 100 next, s13a is 60 to stop. Letter case does not matter.
    const Case cases[] = {
        {"s2", {T, F, F, F, T, F, F}},   {"s3", {T, F, F, F, F, T, F}},   {"s4", {T, F, F, F, F, F, T}},
        {"s5", {T, F, F, F, F, F, F}},   {"s6", {F, T, F, F, T, F, F}},   {"s7", {F, T, F, F, F, T, F}},
        {"s8", {F, T, F, F, F, F, T}},   {"s9", {F, T, F, F, F, F, F}},   {"s10", {F, F, F, T, T, F, F}},
        {"s10a", {F, F, T, F, T, F, F}}, {"s11", {F, F, F, T, F, T, F}},  {"s11a", {F, F, T, F, F, T, F}},
        {"s12", {F, F, F, T, F, F, T}},  {"s12a", {F, F, T, F, F, F, T}}, {"s13", {F, F, F, T, F, F, F}},
        {"s13a", {F, F, T, F, F, F, F}}, {"S13A", {F, F, T, F, F, F, F}}, {"S3", {T, F, F, F, F, T, F}},
        // Anything else runs at 40 towards stop.
        {"sr3", {F, F, F, T, F, F, F}},  {"s1", {F, F, F, T, F, F, F}},   {"none", {F, F, F, T, F, F, F}},
        {"", {F, F, F, T, F, F, F}},     {"s14", {F, F, F, T, F, F, F}},
    };
    for (const Case& c : cases) EXPECT_EQ(FlagiKoduSygnalu(c.kod), c.flagi) << c.kod;
}

TEST(SygnalyPosterunkow, TrainsCodeWhenThePostsListHoldsIt) {
    std::vector<TParamPoc> p(4);
    p[0].Numer = "100";
    p[0].KodSygnalu = "S3";
    p[1].Numer = "200";
    p[1].KodSygnalu = "Sr3";
    p[2].Numer = "300";
    p[2].KodSygnalu = "S10";
    p[3].Numer = "300";
    p[3].KodSygnalu = "S11";
    const char* tw = "S3,S4,S5,S10,S11,S12,S13,S10a,S11a,S12a,S13a";
    // The arguments are the default code, the codes this post can show and the train's number. The
    // train's code wins only if the list holds it, and it comes back in the train's own spelling.
    EXPECT_EQ(KodSygnaluPosterunku(p, "S13a", tw, "100"), "S3");
    EXPECT_EQ(KodSygnaluPosterunku(p, "S13", "S1,S12,S13", "100"), "S13") << "not in this post's list";
    EXPECT_EQ(KodSygnaluPosterunku(p, "S13a", "s3,SR3", "200"), "Sr3") << "compared in any case";
    EXPECT_EQ(KodSygnaluPosterunku(p, "S13a", tw, "300"), "S11") << "the last line wins";
    EXPECT_EQ(KodSygnaluPosterunku(p, "S13a", tw, "999"), "S13a");
    EXPECT_EQ(KodSygnaluPosterunku(p, "S2", "S3", ""), "S2") << "no train";
    EXPECT_EQ(KodSygnaluPosterunku(p, "S5", "S3", "10"), "S5") << "the number must match exactly";
}

TEST(SygnalyPosterunkow, PostSignalAndItsRepeatersAreCommanded) {
    ManualClock zegar;
    Random los;
    TSRK srk{zegar, los};
    srk.WczytajUklad({"track 0 0 100 0 200 0 300 0 0 -1 0 1", "signall S1 0 0,2 0 2,5 65535 1 zpcpb-p 100",
                      "signall R1 0 0,4 0 2,5 65535 1 zpcpb-p 100", "signall R2 0 0,6 0 2,5 65535 1 zpcpb-p 100"});
    // The signals are reached by index below, in the order of the layout's lines: S1 is 0, R1 is
    // 1, R2 is 2.
    ASSERT_EQ(srk.SygnalyL.size(), 3u);
    std::vector<TParamPoc> p(1);
    p[0].Numer = "100";
    p[0].KodSygnalu = "S3";
    auto flagi = [&](int n) {
        const TSignalL& s = srk.SygnalyL[n];
        return std::vector<bool>{s.Zapalony,   s.DrogaVmax,    s.Droga100,    s.Droga60,   s.Droga40,
                                 s.NastepnyVmax, s.Nastepny100, s.Nastepny60, s.Manewrowy, s.W24};
    };

    const std::vector<bool> przed = flagi(1);
    // After the signal's index come four repeater places, where -1 means none; the empty first
    // place does not keep R2 in the second from being set.
    UstawSygnalPosterunku(srk, p, 0, -1, 2, -1, -1, true, "S13a", "S3,S4", "100");
    EXPECT_EQ(flagi(0), (std::vector<bool>{1, 1, 0, 0, 0, 0, 1, 0, 0, 0})) << "S3";
    EXPECT_EQ(flagi(2), (std::vector<bool>{1, 1, 0, 0, 0, 1, 0, 0, 0, 0})) << "repeats unlimited";
    EXPECT_EQ(flagi(1), przed) << "not a repeater here";

    // S3 is not in this list, so S13a applies: 60 now, stop next. A repeater announces the speed
    // past the post's signal as its next speed, hence Nastepny60.
    UstawSygnalPosterunku(srk, p, 0, 1, 2, -1, -1, true, "S13a", "S4", "100");
    EXPECT_EQ(flagi(0), (std::vector<bool>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0})) << "the default S13a";
    EXPECT_EQ(flagi(1), (std::vector<bool>{1, 1, 0, 0, 0, 0, 0, 1, 0, 0})) << "repeats 60 or 40 alike";

    // With false the signal is only lit, with no speed flag, even though the list would allow the
    // train's S3.
    UstawSygnalPosterunku(srk, p, 0, 1, -1, -1, -1, false, "S13a", "S3", "100");
    EXPECT_EQ(flagi(0), (std::vector<bool>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "stop";
    EXPECT_EQ(flagi(1), (std::vector<bool>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0})) << "repeats stop";
}

}  // namespace
}  // namespace nemb
