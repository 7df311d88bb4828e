#include "engine/LightSignalRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace nemb {
namespace {

// One character per chamber: '0'..'9' and 'a' for 10.
std::string Kody(const TKomory& k) {
    std::string s;
    for (auto c : k) s += c < 10 ? char('0' + c) : char('a' + c - 10);
    return s;
}

TKomory ZKodow(const std::string& s) {
    TKomory k{};
    for (std::size_t i = 0; i < s.size(); ++i) k[i] = s[i] <= '9' ? s[i] - '0' : s[i] - 'a' + 10;
    return k;
}

TEST(LampLayout, LettersTakeTheirChambers) {
    const TUkladLamp u = UkladLamp("zpcpb-p");
    EXPECT_EQ(u.Z, 0);
    EXPECT_EQ(u.P, 1);
    EXPECT_EQ(u.C, 2);
    EXPECT_EQ(u.P2, 3);
    EXPECT_EQ(u.B, 4);
    EXPECT_EQ(u.LP, 5);
    EXPECT_EQ(u.LZ, -1);
    EXPECT_EQ(u.W, -1);
    EXPECT_EQ(u.N, -1);

    const TUkladLamp w = UkladLamp("zzpppxc-zpw");
    EXPECT_EQ(w.Z, 0);  // the second green and the third orange never light
    EXPECT_EQ(w.P, 2);
    EXPECT_EQ(w.P2, 3);
    EXPECT_EQ(w.C, 6);
    EXPECT_EQ(w.LZ, 7);
    EXPECT_EQ(w.LP, 8);
    EXPECT_EQ(w.W, -1);  // would be a tenth chamber
}

struct AspectCase {
    const char* uklad;
    int typ;
    TPolecenieSygnalu p;
    const char* kody;
    int wskazanie;
};

void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.uklad << " type " << c.typ << " -> " << c.kody; }

class LampLayoutAspects : public testing::TestWithParam<AspectCase> {};

TEST_P(LampLayoutAspects, ShowTheExpectedLampsAndIndication) {
    const AspectCase& c = GetParam();
    const TKomory k = KomoryAspektu(UkladLamp(c.uklad), c.typ, c.p);
    EXPECT_EQ(Kody(k), c.kody);
    EXPECT_EQ(WskazanieKomor(c.typ, 120.0f, k).Wskazanie, c.wskazanie);
}

constexpr bool T = true;
INSTANTIATE_TEST_SUITE_P(
    Table, LampLayoutAspects,
    testing::Values(
        // The main signal "zpcpb-p": green, orange, red, lower orange, white, orange strip.
        AspectCase{"zpcpb-p", 1, {.Zapalony = T}, "001000000", 0},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .DrogaVmax = T, .NastepnyVmax = T}, "300000000", 120},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .DrogaVmax = T, .Nastepny100 = T}, "400000000", 120},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .DrogaVmax = T, .Nastepny60 = T}, "060000000", 120},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .DrogaVmax = T}, "050000000", 120},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Droga60 = T, .NastepnyVmax = T}, "300505000", 60},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Droga60 = T}, "050505000", 60},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Droga40 = T, .NastepnyVmax = T}, "300500000", 40},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Droga40 = T}, "050500000", 40},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Droga100 = T}, "001000000", 0},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Manewrowy = T}, "000080000", 820},
        AspectCase{"zpcpb-p", 1, {.Zapalony = T, .Sz = T}, "001090000", 40},
        AspectCase{"zpcpb-p", 1, {}, "000000000", 0},
        // Route at vmax on a signal with neither orange nor a usable green: stop.
        AspectCase{"zc", 1, {.Zapalony = T, .DrogaVmax = T}, "010000000", 0},
        // Neither red, orange nor white: no command lights anything.
        AspectCase{"zx", 1, {.Zapalony = T, .DrogaVmax = T, .NastepnyVmax = T, .Sz = T}, "000000000", 0},
        // Green strip for 100 km/h, orange strip for 60.
        AspectCase{"zpcp-zp", 1, {.Zapalony = T, .Droga100 = T, .NastepnyVmax = T}, "300530000", 100},
        AspectCase{"zpcp-zp", 1, {.Zapalony = T, .Droga100 = T, .Nastepny60 = T}, "060530000", 100},
        // No second orange: the speed aspect needs a fast next signal and a green.
        AspectCase{"zpc-p", 1, {.Zapalony = T, .Droga60 = T, .NastepnyVmax = T}, "350500000", 60},
        AspectCase{"zpc-p", 1, {.Zapalony = T, .Droga60 = T, .Nastepny60 = T}, "001000000", 0},
        AspectCase{"pc-p", 1, {.Zapalony = T, .Droga60 = T, .NastepnyVmax = T}, "010000000", 0},
        // W24 indicator with the aspect; types 10-17 report 400 at stop.
        AspectCase{"zcpb-w", 2, {.Zapalony = T, .Droga40 = T, .NastepnyVmax = T, .W24 = T}, "3050a0000", 40},
        AspectCase{"zcpb-w", 12, {.Zapalony = T}, "010000000", 400},
        // A red-only signal with white: Sz wins over shunting white.
        AspectCase{"cb", 1, {.Zapalony = T, .Manewrowy = T}, "080000000", 820},
        AspectCase{"cb", 1, {.Zapalony = T, .Sz = T}, "190000000", 40},
        // Distant signal and repeater (no indication for drivers).
        AspectCase{"zp", 32, {.Zapalony = T}, "050000000", 65535},
        AspectCase{"zp", 32, {.Zapalony = T, .Nastepny100 = T}, "400000000", 65535},
        AspectCase{"zp", 32, {.Zapalony = T, .Nastepny60 = T}, "060000000", 65535},
        AspectCase{"pzb", 42, {.Zapalony = T}, "508000000", 65535},
        AspectCase{"pzb", 42, {.Zapalony = T, .NastepnyVmax = T}, "038000000", 65535},
        // White-only repeaters keep their white; other white-only signals show Sz.
        AspectCase{"b", 42, {}, "800000000", 65535},
        AspectCase{"b", 1, {.Sz = T}, "900000000", 40},
        // Shunting signals.
        AspectCase{"nb", 51, {.Zapalony = T}, "700000000", 800},
        AspectCase{"nb", 51, {.Zapalony = T, .Manewrowy = T}, "080000000", 820},
        AspectCase{"n", 51, {.Zapalony = T, .Manewrowy = T}, "700000000", 800}));

TEST(LampFallbacks, DeadLampsFallBackByKind) {
    struct Case {
        const char* uklad;
        int typ;
        const char* zadane;
        const char* przepalone;
        bool szW24;
        const char* widoczne;
    };
    const std::vector<Case> cases = {
        // Main signal: a dead proceed lamp shows stop.
        {"zpcpb-p", 1, "300000000", "100000000", false, "001000000"},
        {"zpcpb-p", 1, "300505000", "000001000", false, "001000000"},
        {"zpcpb-p", 1, "000080000", "000010000", false, "001000000"},
        // A dead red or Sz lamp only goes dark.
        {"zpcpb-p", 1, "001090000", "001000000", false, "000090000"},
        {"zpcpb-p", 1, "001090000", "000010000", false, "001000000"},
        // Both the proceed lamp and the red are dead: nothing can light.
        {"zpcpb-p", 1, "300000000", "101000000", false, "000000000"},
        // Sz with W24: a dead W24 lamp darkens the Sz as well.
        {"zcpb-w", 1, "0109a0000", "000010000", true, "010000000"},
        {"zcpb-w", 1, "0109a0000", "000010000", false, "010900000"},
        // Distant signal: dead green shows steady orange.
        {"zp", 32, "400000000", "100000000", false, "050000000"},
        {"zp", 32, "050000000", "010000000", false, "000000000"},
        // Shunting: dead white shows blue.
        {"nb", 51, "080000000", "010000000", false, "700000000"},
        // Warning disc: no fallback.
        {"", 61, "880000000", "100000000", false, "080000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uklad) + " " + c.zadane + " / " + c.przepalone);
        EXPECT_EQ(Kody(KomoryPoUsterkach(UkladLamp(c.uklad), c.typ, ZKodow(c.zadane),
                                         ZKodow(c.przepalone), c.szW24)),
                  c.widoczne);
    }
}

TEST(SignalIndication, LettersGiveSpeeds) {
    struct Case {
        int typ;
        float vmax;
        const char* widoczne;
        int wskazanie;
        bool kvm, kv100, kv60, kv40, sz;
    };
    const std::vector<Case> cases = {
        {1, 100.4f, "300000000", 100, T, false, false, false, false},
        {11, 80.0f, "050030000", 80, T, false, false, false, false},   // "PZ" on types 10-19
        {2, 80.0f, "050030000", 40, false, false, false, T, false},    // "PZ" otherwise
        {2, 80.0f, "350300000", 100, false, T, false, false, false},   // "ZPZ"
        {1, 80.0f, "120000000", 0, false, false, false, false, false}, // "Cc"
        {12, 80.0f, "120000000", 0, false, false, false, false, false},
        {12, 80.0f, "100000000", 400, false, false, false, false, false},
        {1, 80.0f, "b00000000", 390, false, false, false, false, false},  // a "k" lamp
        {1, 80.0f, "190000000", 40, false, false, false, false, T},
        {1, -80.0f, "190000000", 20, false, false, false, false, T},
        // A negative vmax only slows the Sz; a proceed aspect reads its size.
        {1, -80.0f, "300000000", 80, T, false, false, false, false},
        {1, 80.0f, "180000000", 820, false, false, false, false, false},  // "CB"
        {101, 80.0f, "300000000", 65535, false, false, false, false, false},
        {61, 0.0f, "880000000", 65535, false, false, false, false, false},
        {61, 0.0f, "005500000", 380, false, false, false, false, false},
        {81, 0.0f, "080808000", 781, false, false, false, false, false},
        {81, 0.0f, "800800800", 782, false, false, false, false, false},
        {81, 0.0f, "000880800", 783, false, false, false, false, false},
        {81, 0.0f, "009990000", 784, false, false, false, false, false},
        {81, 0.0f, "008880000", 780, false, false, false, false, false},
        {82, 0.0f, "080808000", 65535, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + c.widoczne);
        const TWskazanieSygnalu w = WskazanieKomor(c.typ, c.vmax, ZKodow(c.widoczne));
        EXPECT_EQ(w.Wskazanie, c.wskazanie);
        EXPECT_EQ(w.Kvm, c.kvm);
        EXPECT_EQ(w.Kv100, c.kv100);
        EXPECT_EQ(w.Kv60, c.kv60);
        EXPECT_EQ(w.Kv40, c.kv40);
        EXPECT_EQ(w.SzWidoczny, c.sz);
    }
}

TEST(SignalDetection, LampContacts) {
    struct Case {
        int typ;
        const char* widoczne;
        const char* flagi;  // kcn ko kpz kp kz kb ksz kw24 kwz as 0/1
    };
    const std::vector<Case> cases = {
        {1, "010000000", "100000000"},
        {1, "300000000", "001010000"},
        {1, "050000000", "001100000"},
        {1, "300505000", "001000000"},
        {32, "050000000", "010100000"},  // a distant orange is "expect stop", not proceed
        {42, "508000000", "010001000"},
        {42, "038000000", "001001000"},
        {51, "700000000", "100000000"},
        {1, "010900000", "100000100"},
        {2, "3050a0000", "001000010"},
        {1, "c00000000", "000000001"},
        {61, "880000000", "000000000"},  // discs report through their own event
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.typ) + " " + c.widoczne);
        const TKontrolaKomor k = KontrolaKomor(c.typ, ZKodow(c.widoczne));
        const std::string flagi = {char('0' + k.kcn), char('0' + k.ko),  char('0' + k.kpz),
                                   char('0' + k.kp),  char('0' + k.kz),  char('0' + k.kb),
                                   char('0' + k.ksz), char('0' + k.kw24), char('0' + k.kwz)};
        EXPECT_EQ(flagi, c.flagi);
    }
}

TEST(LampDefects, ChamberCountByType) {
    EXPECT_EQ(LiczbaKomorUsterki(1, "zpcpb-p"), 6);
    EXPECT_EQ(LiczbaKomorUsterki(51, "nb"), 2);
    EXPECT_EQ(LiczbaKomorUsterki(61, ""), 4);
    EXPECT_EQ(LiczbaKomorUsterki(171, ""), 4);
    EXPECT_EQ(LiczbaKomorUsterki(81, ""), 7);
    EXPECT_EQ(LiczbaKomorUsterki(200, ""), 7);
}

}  // namespace
}  // namespace nemb
