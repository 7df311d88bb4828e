/*
 * Checks the rules of semaphores as plain functions, without an engine or a clock, so a result
 * depends on the arguments alone. The arm tests cover the contact class of a position, the
 * limiting of a command by kind, the travel time and the position after one sub-step. Two further
 * tests turn arm and lamps into the indication for drivers and a lamp command into chamber codes.
 * The last one reads such codes back as contacts, so both lamp tests must use the same codes.
 */
#include "engine/SemaphoreRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nemb {
namespace {

std::string Kody(const TLampySemafora& l) {
    std::string s;
    for (auto c : l) s += c < 10 ? char('0' + c) : char('a' + c - 10);
    return s;
}

// A limit belongs to the class nearer to zero: 1.2 is still 1 and 1.21 is 2, while -0.2 is still
// 0.
TEST(SemaphoreArm, ContactClasses) {
    EXPECT_EQ(KlasaRamienia(2.0f), 2);
    EXPECT_EQ(KlasaRamienia(1.21f), 2);
    EXPECT_EQ(KlasaRamienia(1.2f), 1);
    EXPECT_EQ(KlasaRamienia(0.21f), 1);
    EXPECT_EQ(KlasaRamienia(0.2f), 0);
    EXPECT_EQ(KlasaRamienia(-0.2f), 0);
    EXPECT_EQ(KlasaRamienia(-0.21f), -1);
}

// Kind 3 accepts -1 as a position; kind 12 does not and turns it into -2, the value of an arm
// without a command. A command that is too high falls to the highest position of the kind, 1 or 2.
TEST(SemaphoreArm, CommandsAreLimitedByKind) {
    EXPECT_EQ(OgraniczPolecenieRamienia(3, 2), 1);
    EXPECT_EQ(OgraniczPolecenieRamienia(3, -1), -1);
    EXPECT_EQ(OgraniczPolecenieRamienia(3, -7), -2);
    EXPECT_EQ(OgraniczPolecenieRamienia(12, 2), 2);
    EXPECT_EQ(OgraniczPolecenieRamienia(12, 5), 2);
    EXPECT_EQ(OgraniczPolecenieRamienia(12, -1), -2);
    EXPECT_EQ(OgraniczPolecenieRamienia(113, 0), 0);
}

// Times are per unit of travel. A time of 0 asks for the natural motion, and a negative one counts
// by its size. In the motion checks 0.9 + 300/1500 would be 1.1 and stops at 1.0, while 1.5 -
// 100/1000 gives 1.4.
TEST(SemaphoreArm, NaturalMotionRisesSlowlyAndFallsByWeight) {
    EXPECT_EQ(CzasRuchuRamienia(0.0f, 1, 0), 1500);
    EXPECT_EQ(CzasRuchuRamienia(1.0f, 0, 0), 600);
    EXPECT_EQ(CzasRuchuRamienia(0.5f, 0, 0), 400);
    EXPECT_EQ(CzasRuchuRamienia(1.0f, 0, 1500), 1500);
    EXPECT_EQ(CzasRuchuRamienia(1.0f, 0, -800), 800);

    // Never past the command, whichever side it starts from.
    EXPECT_FLOAT_EQ(RuchRamienia(3, 0.9f, 1, 0, 300), 1.0f);
    EXPECT_FLOAT_EQ(RuchRamienia(3, 0.1f, 0, 0, 300), 0.0f);
    EXPECT_FLOAT_EQ(RuchRamienia(3, -0.1f, 0, 1000, 50), -0.05f);
    EXPECT_FLOAT_EQ(RuchRamienia(12, 1.5f, 1, 1000, 100), 1.4f);
    EXPECT_FLOAT_EQ(RuchRamienia(12, 0.5f, 2, 1000, 100), 0.6f);
}

// An arm halfway between 0 and 1 gives 0. For the kind 3 arm at 1.0 the lit Sz lamp turns 100 into
// 40.
TEST(SemaphoreIndication, ByArmAndLamps) {
    EXPECT_EQ(WskazanieRamienia(3, 1.0f, 100.0f, false), 100);
    EXPECT_EQ(WskazanieRamienia(3, 1.0f, 100.0f, true), 40);
    EXPECT_EQ(WskazanieRamienia(3, 0.0f, -100.0f, true), 20);
    EXPECT_EQ(WskazanieRamienia(3, 1.0f, -100.0f, false), 100);  // negative vmax slows only the Sz
    EXPECT_EQ(WskazanieRamienia(3, 0.5f, 100.0f, false), 0);
    EXPECT_EQ(WskazanieRamienia(3, -0.6f, 100.0f, false), 40);
    EXPECT_EQ(WskazanieRamienia(10, 0.5f, 0.0f, false), 0);
    EXPECT_EQ(WskazanieRamienia(10, 0.6f, 0.0f, false), 820);
    EXPECT_EQ(WskazanieRamienia(11, 0.0f, 0.0f, false), 800);
    EXPECT_EQ(WskazanieRamienia(12, 2.0f, 0.0f, false), 782);
    EXPECT_EQ(WskazanieRamienia(12, 1.0f, 0.0f, false), 781);
    EXPECT_EQ(WskazanieRamienia(12, 0.0f, 0.0f, false), 780);
    EXPECT_EQ(WskazanieRamienia(6, 1.0f, 100.0f, false), 65535);
}

// Configurations 1 and 5 light W24 without Zapalony, and in 5 the same holds for Sz. Fields left
// out of an initializer keep their defaults. Configuration 8 lights nothing even when commanded.
TEST(SemaphoreLamps, ConfigurationsLightTheirLamps) {
    struct Case {
        int konfiguracja;
        TPolecenieSemafora p;
        const char* lampy;
    };
    const bool T = true;
    const std::vector<Case> cases = {
        {1, {.W24 = T}, "a00"},
        {2, {.Zapalony = T}, "500"},
        {2, {.Zapalony = T, .PomaranczowyMigajacy = T}, "600"},
        {3, {.Zapalony = T, .Zielony = T}, "300"},
        {3, {.Zapalony = T, .ZielonyMigajacy = T}, "400"},
        {3, {.Zapalony = T}, "050"},
        {4, {.Zapalony = T, .Sz = T}, "900"},
        {4, {.Zapalony = T}, "000"},
        {5, {.Sz = T, .W24 = T}, "9a0"},
        {6, {.Zapalony = T, .Sz = T}, "950"},
        {7, {.Zapalony = T, .Sz = T, .Zielony = T}, "930"},
        {7, {.Zapalony = T}, "005"},
        {8, {.Zapalony = T, .Sz = T}, "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.konfiguracja);
        EXPECT_EQ(Kody(LampySemafora(c.konfiguracja, c.p)), c.lampy);
    }
}

// Contacts add up: codes 9 and 5 close ksz and ko together, 9 and 3 close ksz and kpz. Code 10
// closes kw24 alone.
TEST(SemaphoreLamps, Contacts) {
    struct Case {
        TLampySemafora l;
        bool ko, kpz, ksz, kw24;
    };
    const std::vector<Case> cases = {
        {{10, 0, 0}, false, false, false, true},
        {{5, 0, 0}, true, false, false, false},
        {{9, 5, 0}, true, false, true, false},
        {{9, 0, 0}, false, false, true, false},
        {{9, 3, 0}, false, true, true, false},
        {{0, 0, 0}, false, false, false, false},
    };
    for (const Case& c : cases) {
        const TKontrolaLampSemafora k = KontrolaLampSemafora(c.l);
        EXPECT_EQ(k.ko, c.ko);
        EXPECT_EQ(k.kpz, c.kpz);
        EXPECT_EQ(k.ksz, c.ksz);
        EXPECT_EQ(k.kw24, c.kw24);
    }
}

}  // namespace
}  // namespace nemb
