/*
 * Builds a small desk from layout lines, calls the desk's indication methods with sets of flags,
 * and checks which lamps and lamp groups light, in which state, and whether they blink. Each check
 * reads the lamps back as a short text, so an expected picture fits in one string. In the table of
 * switch cases every row gets a new desk. The later checks reuse one desk, so there a call must
 * also undo what the call before it left on the lamps.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace nemb;

namespace {
// Big lamps 0, 1 (position lamps), groups 0, 1, 2 (section, plus, minus),
// small lamps 0, 1, 2; switched at once.
struct BiurkoWskazan : fx::Pulpit {
    // The order of the lines gives the indices used below: the first dlight is big lamp 0, the
    // first slight is small lamp 0.
    BiurkoWskazan()
        : fx::Pulpit({"dlight 1 1 0 0 0 'L1'", "dlight 2 1 0 0 0 'L2'", "dlightgroup 1 3 1 0 0 0 'gA'",
                      "dlightgroup 1 4 1 0 0 0 'gB'", "dlightgroup 1 5 1 0 0 0 'gC'", "slight 1 1 3 1 0 'a'",
                      "slight 2 1 3 1 0 'b'", "slight 4 1 3 1 0 'c'"}) {
        p.OpSz = 0;
        p.Krok(0, 0);
    }
    // A lamp's condition: "" dark, "2" steady in state 2, "~2" blinking in state 2.
    std::string D(int n) const { return opis(p.LampyD()[n].blinking, p.LampyD()[n].blinkState, p.LampyD()[n].state); }
    std::string G(int n) const { return opis(p.GrupyD()[n].blinking, p.GrupyD()[n].blinkState, p.GrupyD()[n].state); }
    std::string S(int n) const {
        const TSLight& l = p.LampyS()[n];
        return l.blinking ? "~" : l.state % 2 ? "on" : "";
    }
    // Blinking is tested first, so a blinking lamp reports blinkState and its steady state is
    // ignored: blinkState 1 gives "~1" whatever s holds.
    static std::string opis(bool migaj, int b, int s) {
        if (migaj) return "~" + std::to_string(b);
        return s == 0 ? "" : std::to_string(s);
    }
};
}  // namespace

TEST(Wskazania, Switch) {
    struct Case {
        bool plus, minus, steady, free, locked, runThrough, moving;
        const char *l1, *l2, *gA, *gB, *gC;
    };
    // Free and unlocked in plus lights only the plus lamp, in state 4; occupied, lamp, section and
    // plus branch all show 2. With both or neither position reported, the position lamps and
    // branches stay dark, but an occupied section still shows 2.
    for (auto c : {Case{true, false, true, true, false, false, false, "4", "", "", "", ""},
                   Case{true, false, true, false, false, false, false, "2", "", "2", "2", ""},
                   Case{false, true, true, true, true, false, false, "", "1", "1", "", "1"},
                   Case{false, false, true, true, false, false, false, "", "", "", "", ""},
                   Case{true, true, true, false, false, false, false, "", "", "2", "", ""},
                   Case{true, false, true, true, false, true, false, "~2", "~2", "~2", "~2", "~2"},
                   Case{true, false, true, true, false, false, true, "~1", "~1", "", "", ""}}) {
        BiurkoWskazan d;
        d.p.PokazZwrotnice(0, 1, 2, 0, 1, c.plus, c.minus, c.steady, c.free, c.locked, c.runThrough, c.moving, false);
        EXPECT_EQ(d.D(0), c.l1);
        EXPECT_EQ(d.D(1), c.l2);
        EXPECT_EQ(d.G(0), c.gA);
        EXPECT_EQ(d.G(1), c.gB);
        EXPECT_EQ(d.G(2), c.gC);
    }
    // Small position lamps: trailing only darkens them.
    BiurkoWskazan d;
    // An index of -1 leaves that group out. The last flag sends 0 and 1 to the small lamps instead
    // of the big ones.
    d.p.PokazZwrotnice(-1, -1, -1, 0, 1, true, false, true, true, false, false, false, true);
    EXPECT_EQ(d.S(0), "on");
    d.p.PokazZwrotnice(-1, -1, -1, 0, 1, true, false, true, true, false, true, false, true);
    EXPECT_EQ(d.S(0), "");
    EXPECT_EQ(d.S(1), "");
    // Trailed switches blink together, from phase 0.
    d.p.PokazZwrotnice(0, -1, -1, 0, -1, true, false, true, true, false, true, false, false);
    EXPECT_EQ(d.p.LampyD()[0].phase, 0);
    EXPECT_EQ(d.p.GrupyD()[0].phase, 0);
}

TEST(Wskazania, SectionSignalAndBlocks) {
    BiurkoWskazan d;
    d.p.PokazOdcinek(0, false, true);
    EXPECT_EQ(d.G(0), "2");
    // Occupied wins over locked: the same locked section goes from 2 to 1 once it is free, and
    // goes dark when unlocked too.
    d.p.PokazOdcinek(0, true, true);
    EXPECT_EQ(d.G(0), "1");
    d.p.PokazOdcinek(0, true, false);
    EXPECT_EQ(d.G(0), "");

    d.p.PokazSygnal(0, 1, 2, 814, true, false, true, true);
    EXPECT_EQ(d.S(0), "on");
    EXPECT_EQ(d.S(1), "");
    EXPECT_EQ(d.S(2), "~");
    EXPECT_EQ(d.p.LampyS()[2].phase, 814);
    // Only the last flag makes the third lamp blink; without it the lamp that was blinking turns
    // steady.
    d.p.PokazSygnal(0, 1, 2, 814, false, true, true, false);
    EXPECT_EQ(d.S(2), "on");

    d.p.PokazBlokade(0, 1, -1, -1, 0, 1, 2, false, false, false, false, false, false, false);
    EXPECT_EQ(d.D(0), "1");
    EXPECT_EQ(d.D(1), "1");
    EXPECT_EQ(d.S(0), "");
    d.p.PokazBlokade(-1, -1, 0, 1, 0, 1, 2, false, false, true, true, true, false, true);
    EXPECT_EQ(d.D(0), "2");
    EXPECT_EQ(d.D(1), "2");
    EXPECT_EQ(d.S(0), "on");
    EXPECT_EQ(d.S(1), "");
    EXPECT_EQ(d.S(2), "on");

    d.p.PokazBlokadeEap(0, -1, 1, 0, 1, 2, -1, -1, true, false, true, false, true, true, false, true, false, true,
                        true, false, false);
    EXPECT_EQ(d.D(0), "~1");
    EXPECT_EQ(d.D(1), "2");
    EXPECT_EQ(d.S(0), "on");
    EXPECT_EQ(d.S(1), "");
    EXPECT_EQ(d.S(2), "~");
    // Lamp 0 was blinking from the call above, so an empty result shows that the blinking was
    // ended as well.
    d.p.PokazBlokadeEap(0, 1, -1, -1, -1, 2, -1, -1, false, false, false, true, false, false, false, false, false, true,
                        false, false, false);
    EXPECT_EQ(d.D(0), "");
    EXPECT_EQ(d.D(1), "2");
    EXPECT_EQ(d.S(2), "on");
}
