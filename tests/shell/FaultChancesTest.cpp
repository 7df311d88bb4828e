/*
 * Checks the random events of SzanseUsterek and the defects it hands to vehicle starts. Where a
 * twin generator appears, it shares the seed of the one inside the object and draws the numbers
 * the object should draw, so a test can check both the outcome and how many numbers were used up.
 * The level is passed as a variable that the object goes on reading, so it has to outlive the
 * object.
 */
#include <gtest/gtest.h>

#include "shell/FaultChances.h"
#include "shell/ScriptedUserInterface.h"

namespace nemb {
namespace {

// Each test result checked against the rule r < 1e9 * p * (L/5)^3 with a twin
// of the generator drawing the same numbers.
TEST(FaultChances, ScaledByTheFaultLevel) {
    struct Case {
        int level;
        float p;
    };
    // The factor is 1 at level 5, 8 at level 10 and 0.008 at level 1. So 0.1 at level 10 gives a
    // threshold of 8e8, while 5e-8 at level 1 gives 0.4, where hardly any draw succeeds.
    const Case cases[] = {{5, 0.5f}, {10, 0.1f}, {1, 0.9f}, {1, 5e-8f}, {10, 5e-8f}, {5, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " p " << c.p);
        Random los(42), twin(42);
        std::uint8_t level = static_cast<std::uint8_t>(c.level);
        SzanseUsterek s(los, level);
        const double s3 = (c.level / 5.0) * (c.level / 5.0) * (c.level / 5.0);
        // The product is narrowed to float before the scaling, so its rounding is part of the
        // expected threshold.
        const double threshold = 1e9 * static_cast<float>(c.p * s3);
        int hits = 0;
        for (int i = 0; i < 2000; ++i) {
            bool expected = twin.next(1'000'000'000) < threshold;
            // One draw of the twin stands for one call; a call that drew more or fewer numbers
            // would shift the two sequences apart.
            ASSERT_EQ(s.LosujZdarzenie(c.p), expected);
            hits += expected;
        }
        if (c.p == 0.0f) {
            EXPECT_EQ(hits, 0);
        }
    }
}

TEST(FaultChances, LevelZeroNeverSucceedsAndDrawsNothing) {
    Random los(7), twin(7);
    std::uint8_t level = 0;
    SzanseUsterek s(los, level);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(s.LosujZdarzenie(1.0f));
    // Equal raw numbers show that the hundred calls left the generator where it started.
    EXPECT_EQ(los.nextRaw(), twin.nextRaw());
}

TEST(FaultChances, CertainEventsAtLevelFive) {
    Random los(3);
    std::uint8_t level = 5;
    SzanseUsterek s(los, level);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(s.LosujZdarzenie(1.0f));
    level = 0;  // the level is read at every test
    EXPECT_FALSE(s.LosujZdarzenie(1.0f));
}

TEST(FaultChances, ForcedDefectGoesToTheNextStartOnly) {
    Random los(11), twin(11);
    std::uint8_t level = 0;
    SzanseUsterek s(los, level);
    ScriptedUserInterface ui;
    ui.answer(MessageAnswer::Ok);
    s.Symulujdefektpojazdutrakcyjnego1Click(ui);
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].title, "Potwierdzenie");
    EXPECT_EQ(ui.requests[0].text, "Zasymulować defekt pojazdu trakcyjnego?");
    EXPECT_EQ(ui.requests[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(ui.requests[0].icon, MessageIcon::Question);
    EXPECT_TRUE(s.WymuszonyDefekt);

    // Starting wygas at true shows that the call writes false into it and does not just leave it
    // alone.
    bool wygas = true, defekt = false;
    s.SRK1Rozruch(0, true, 300, 600, wygas, defekt);
    EXPECT_TRUE(defekt);
    EXPECT_FALSE(wygas);  // level 0: never
    EXPECT_FALSE(s.WymuszonyDefekt);
    s.SRK1Rozruch(0, true, 300, 600, wygas, defekt);
    EXPECT_FALSE(defekt);

    s.Symulujdefektpojazdutrakcyjnego1Click(ui);  // unscripted: the user cancels
    EXPECT_FALSE(s.WymuszonyDefekt);
    // At level 0 neither the starts nor the menu took a number from the generator.
    EXPECT_EQ(los.nextRaw(), twin.nextRaw());
}

TEST(FaultChances, StartUpChancesFollowForceAndMass) {
    // f = 300 kN, m = 600 t: x = 600, defect 0.001 and current failure 0.015.
    Random los(5), twin(5);
    // Level 5 makes the factor 1, so the chances apply unscaled.
    std::uint8_t level = 5;
    SzanseUsterek s(los, level);
    s.WymuszonyDefekt = true;
    for (int i = 0; i < 500; ++i) {
        bool wygas = false, defekt = false;
        // Read before the call, because the start clears the flag; only the first pass is forced.
        bool forced = s.WymuszonyDefekt;
        s.SRK1Rozruch(0, true, 300, 600, wygas, defekt);
        // Both tests are drawn every time, the forced defect too.
        bool expectDefekt = twin.next(1'000'000'000) < 1e9 * static_cast<float>(600.0 / 600000.0);
        // Drawn second, as in the call; the other order would compare each result with the wrong
        // number.
        bool expectWygas = twin.next(1'000'000'000) < 1e9 * static_cast<float>(600.0 / 40000.0);
        ASSERT_EQ(defekt, expectDefekt || forced);
        ASSERT_EQ(wygas, expectWygas);
    }
}

}  // namespace
}  // namespace nemb
