// Composite indications: every lamp of one field object set in one call.
#include "desk/Pulpit.h"

namespace nemb {

// The group gA shows the state of the whole object, while L1 with gB follow `plus` and L2 with gC
// follow `minus`. Each lamp gets exactly one call, picked by the first condition that holds, so
// the order of the branches is their priority.
void TPulpit::PokazZwrotnice(int gA, int gB, int gC, int L1, int L2, bool plus, bool minus, bool steady, bool free,
                             bool locked, bool runThrough, bool moving, bool small) {
    // Contradictory, moving or run-through positions count as no position. With both flags
    // cleared, the branches below that need a position cannot be reached, leaving blinking or
    // dark.
    if ((plus && minus) || moving || runThrough) plus = minus = false;
    // Small lamps have no blinking branch here, so during a movement or after a run-through both
    // are dark.
    if (small) {
        plus ? ZapalS(L1) : ZgasS(L1);
        minus ? ZapalS(L2) : ZgasS(L2);
    } else {
        // With p and `locked` true but `free` false the lamp gets state 2, as occupation is tested
        // before locking; `steady` counts only when neither applies.
        for (auto [L, p] : {std::pair{L1, plus}, std::pair{L2, minus}}) {
            if (runThrough)
                MigajD(L, 2, 0);
            else if (moving)
                MigajD(L, 1, 0);
            else if (p && !free)
                ZapalD(L, 2);
            else if (p && locked)
                ZapalD(L, 1);
            else if (p && steady)
                ZapalD(L, 4);
            else
                ZgasD(L);
        }
    }
    // Position is not consulted, so occupation stays visible on gA even while `moving` has
    // darkened gB and gC.
    if (runThrough)
        MigajG(gA, 2, 0);
    else if (!free)
        ZapalG(gA, 2);
    else if (locked)
        ZapalG(gA, 1);
    else
        ZgasG(gA);
    for (auto [g, p] : {std::pair{gB, plus}, std::pair{gC, minus}}) {
        if (runThrough)
            MigajG(g, 2, 0);
        else if (p && !free)
            ZapalG(g, 2);
        else if (p && locked)
            ZapalG(g, 1);
        else
            ZgasG(g);
    }
}

// Occupation hides locking: with `free` false the group takes state 2 whatever `locked` says.
void TPulpit::PokazOdcinek(int g, bool free, bool locked) {
    if (!free)
        ZapalG(g, 2);
    else if (locked)
        ZapalG(g, 1);
    else
        ZgasG(g);
}

void TPulpit::PokazSygnal(int a, int b, int c, int phase, bool fa, bool fb, bool cSteady, bool cBlink) {
    fa ? ZapalS(a) : ZgasS(a);
    fb ? ZapalS(b) : ZgasS(b);
    // Blinking wins when both c flags are set, and `phase` matters to this lamp alone.
    if (cBlink)
        MigajS(c, phase);
    else if (cSteady)
        ZapalS(c);
    else
        ZgasS(c);
}

void TPulpit::PokazBlokade(int d1, int d2, int d3, int d4, int s1, int s2, int s3, bool f1, bool f2, bool f3, bool f4,
                           bool f5, bool f6, bool f7) {
    // The first three lamps are never put out here, they switch between states 1 and 2; d4 is
    // either 2 or dark.
    ZapalD(d1, f1 ? 2 : 1);
    ZapalD(d2, f2 ? 2 : 1);
    ZapalD(d3, f3 ? 2 : 1);
    f4 ? ZapalD(d4, 2) : ZgasD(d4);
    f5 ? ZapalS(s1) : ZgasS(s1);
    f6 ? ZapalS(s2) : ZgasS(s2);
    f7 ? ZapalS(s3) : ZgasS(s3);
}

void TPulpit::PokazBlokadeEap(int d1, int d2, int d3, int s1, int s2, int s3, int s4, int s5, bool e1, bool e2,
                              bool e3, bool e4, bool e5, bool e6, bool e7, bool e8, bool e9, bool e10, bool e11,
                              bool e12, bool e13) {
    // A lamp shown in a state, blinking from phase 0 or steady.
    auto pokaz = [this](int d, int s, bool migaj) { migaj ? MigajD(d, s, 0) : ZapalD(d, s); };
    // e2 outranks e1, and e3 merely chooses blinking over steady, so it has no effect when both
    // are false.
    if (e2)
        pokaz(d1, 2, e3);
    else if (e1)
        pokaz(d1, 1, e3);
    else
        ZgasD(d1);
    if (e6)
        pokaz(d3, 2, e7);
    else if (e5)
        pokaz(d3, 1, e7);
    else
        ZgasD(d3);
    e4 ? ZapalD(d2, 2) : ZgasD(d2);
    e8 ? ZapalS(s1) : ZgasS(s1);
    e9 ? ZapalS(s2) : ZgasS(s2);
    if (e11)
        MigajS(s3, 0);
    else if (e10)
        ZapalS(s3);
    else
        ZgasS(s3);
    e12 ? ZapalS(s4) : ZgasS(s4);
    e13 ? ZapalS(s5) : ZgasS(s5);
}

}  // namespace nemb
