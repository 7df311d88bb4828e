// Switching lamps, counters, animations and gauges.
#include <algorithm>
#include <cmath>
#include <limits>

#include "desk/Pulpit.h"

namespace nemb {

namespace {
// True when n is not a valid index. The size is cast to int so a negative n compares as negative.
// The switching methods here call it first, and some call it again after a fault roll.
template <class V>
bool poza(const V& v, int n) {
    return n < 0 || n >= static_cast<int>(v.size());
}
// Out-of-range requests are pulled in, not refused: -3 becomes 0, which is dark, and 9 becomes 4.
int stan04(int s) { return std::clamp(s, 0, 4); }
bool nieparzysty(int s) { return s % 2 != 0; }
}  // namespace

// ---- Small lamps ---------------------------------------------------------------

void TPulpit::ZapalS(int n) {
    if (poza(lampyS_, n)) return;
    TSLight& l = lampyS_[n];
    // A blinking lamp passes even when its state is odd, so this call also turns blinking into
    // steady light.
    if (nieparzysty(l.state) && !l.blinking) return;
    // The picture before the change; the lamp is redrawn only if the new one differs.
    const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
    if (!nieparzysty(l.state)) l.state += 1;
    // Only a lamp coming from 0 jumps to 11. Switching off later leaves 10, and 10 + 1 gives 11
    // again.
    if (l.litIs11 && l.state == 1) l.state = 11;
    l.blinking = false;
    if (losujUsterke()) UsterkaS(n, 1);
    if (poza(lampyS_, n)) return;  // a fault handler may have reloaded the desk
    // Fetched afresh, because a reload would leave the reference l dangling.
    const TSLight& m = lampyS_[n];
    if (WidokSLight(m.state, m.faultMask, m.twoColour) != przed) {
        rysujLampeSZPlombami(m);
        brudny_ = true;
    }
}

void TPulpit::ZgasS(int n) {
    if (poza(lampyS_, n)) return;
    TSLight& l = lampyS_[n];
    // A two-colour lamp goes on even when its state is even, since it must end at exactly 0, not
    // one column lower.
    if (!nieparzysty(l.state) && !l.twoColour && !l.blinking) return;
    const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
    if (l.twoColour)
        l.state = 0;
    else if (nieparzysty(l.state))
        l.state -= 1;
    l.blinking = false;
    if (WidokSLight(l.state, l.faultMask, l.twoColour) != przed) {
        rysujLampeSZPlombami(l);
        brudny_ = true;
    }
}

void TPulpit::MigajS(int n, int phase) {
    if (poza(lampyS_, n)) return;
    TSLight& l = lampyS_[n];
    // The state itself stays as it is; Krok alternates it from blinkState. From state 2 the lit
    // half is 3 and the dark half 2.
    int lit = nieparzysty(l.state) ? l.state : l.state + 1;
    if (l.litIs11 && lit == 1) lit = 11;
    l.blinkState = lit;
    // A lamp already blinking keeps its phase, so repeated calls do not disturb its rhythm.
    if (!l.blinking) l.phase = fazaStartu(phase);
    l.blinking = true;
    if (losujUsterke()) UsterkaS(n, 1);
}

// ---- Big lamps -------------------------------------------------------------------

void TPulpit::ZapalD(int n, int s) {
    if (poza(lampyD_, n)) return;
    s = stan04(s);
    TDLight& l = lampyD_[n];
    // During a relay gap state is 0, so a repeated request for the same lit state gets past this
    // test and starts the gap anew.
    if (s == l.state && !l.blinking && l.delayLeft == 0) return;
    if (l.row >= 12) return;
    const int przed = WidokDLight(l.state, l.faultMask);
    if (OpSz > 0 && !zapowiedz_) {
        // A relay lamp goes dark for a moment before it shows its new state.
        l.pendingState = s;
        // Krok counts delayLeft down and then copies pendingState into state. With OpSz 100 and
        // ticks of 40 it runs 60, 20, 0, and the lamp lights on the third tick.
        l.state = 0;
        l.delayLeft = OpSz;
    } else {
        l.state = s;
        l.pendingState = 0;
        l.delayLeft = 0;
    }
    l.blinking = false;
    if (losujUsterke()) UsterkaD(n, s);
    if (poza(lampyD_, n)) return;
    const TDLight& m = lampyD_[n];
    const int po = WidokDLight(m.state, m.faultMask);
    if (po != przed) {
        rysujLampeDZPlombami(m, po);
        brudny_ = true;
    }
}

void TPulpit::ZgasD(int n) {
    if (poza(lampyD_, n)) return;
    TDLight& l = lampyD_[n];
    if (l.state == 0 && !l.blinking && l.delayLeft == 0) return;
    const int przed = WidokDLight(l.state, l.faultMask);
    // Clearing the pending state and the delay also cancels a running gap; otherwise Krok would
    // light the lamp after it was switched off.
    l.state = l.pendingState = l.delayLeft = 0;
    l.blinking = false;
    if (przed != 0) {
        rysujLampeDZPlombami(l, 0);
        brudny_ = true;
    }
}

void TPulpit::MigajD(int n, int s, int phase) {
    if (poza(lampyD_, n)) return;
    s = stan04(s);
    TDLight& l = lampyD_[n];
    if (s == 0 || l.row >= 12) return;
    // A gap left running would end in Krok overwriting the blinking state with pendingState.
    l.pendingState = l.delayLeft = 0;
    l.blinkState = s;
    if (!l.blinking) l.phase = fazaStartu(phase);
    l.blinking = true;
    if (losujUsterke()) UsterkaD(n, s);
}

// ---- Lamp groups ------------------------------------------------------------------

void TPulpit::ZapalG(int n, int s) {
    if (poza(grupy_, n)) return;
    s = stan04(s);
    TDLightGroup& g = grupy_[n];
    if (s == g.state && !g.blinking && g.delayLeft == 0) return;
    const int przed = g.state;
    if (OpSz > 0 && !zapowiedz_) {
        g.pendingState = s;
        g.state = 0;
        g.delayLeft = OpSz;
    } else {
        g.state = s;
        g.pendingState = 0;
        g.delayLeft = 0;
    }
    g.blinking = false;
    // Both bounds are tested on each pass, since a fault handler may replace the groups during the
    // loop.
    for (int i = 0; !poza(grupy_, n) && i < static_cast<int>(grupy_[n].members.size()); ++i) {
        // Copied before the fault roll, so that a bulb burning out now counts as a change of
        // picture.
        const std::uint8_t maska = grupy_[n].members[i].faultMask;
        if (losujUsterke()) UsterkaG(n, i, s);
        if (poza(grupy_, n) || i >= static_cast<int>(grupy_[n].members.size())) break;
        const TDLightGroup& h = grupy_[n];
        const TDLight& m = h.members[i];
        const int po = WidokDLight(h.state, m.faultMask);
        if (po != WidokDLight(przed, maska)) {
            rysujLampeDZPlombami(m, po);
            brudny_ = true;
        }
    }
}

void TPulpit::ZgasG(int n) {
    if (poza(grupy_, n)) return;
    TDLightGroup& g = grupy_[n];
    if (g.state == 0 && !g.blinking && g.delayLeft == 0) return;
    const int przed = g.state;
    g.state = g.pendingState = g.delayLeft = 0;
    g.blinking = false;
    // Members share the group's state but not its faults, so each is compared by its own mask.
    for (const TDLight& m : g.members)
        if (WidokDLight(przed, m.faultMask) != 0) {
            rysujLampeDZPlombami(m, 0);
            brudny_ = true;
        }
}

void TPulpit::MigajG(int n, int s, int phase) {
    if (poza(grupy_, n)) return;
    s = stan04(s);
    if (s == 0) return;
    TDLightGroup& g = grupy_[n];
    g.pendingState = g.delayLeft = 0;
    g.blinkState = s;
    if (!g.blinking) g.phase = fazaStartu(phase);
    g.blinking = true;
    // The fault roll is made once for each member, not once for the group.
    for (int i = 0; !poza(grupy_, n) && i < static_cast<int>(grupy_[n].members.size()); ++i)
        if (losujUsterke()) UsterkaG(n, i, s);
}

// ---- Counters, animations, gauges ---------------------------------------------------

void TPulpit::LicznikStart(int n) {
    if (poza(liczniki_, n) || liczniki_[n].rolling) return;
    liczniki_[n].rolling = true;
    RysujLicznik(n);
}

void TPulpit::LicznikKrok(int n) {
    if (poza(liczniki_, n) || !liczniki_[n].rolling) return;
    TDeskCounter& c = liczniki_[n];
    c.rolling = false;
    // Wraps to 0 at 2147483647, as adding 1 there would be signed overflow.
    c.value = c.value == std::numeric_limits<std::int32_t>::max() ? 0 : c.value + 1;
    RysujLicznik(n);
}

void TPulpit::AnimacjaKlatka(int n, int k) {
    if (poza(animacje_, n)) return;
    TDeskAnimation& a = animacje_[n];
    if (k == a.frame && a.mode == 0) return;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 4
    // frames k = 9 gives 3; with none it gives 0.
    a.frame = std::clamp(k, 0, std::max(a.frames - 1, 0));
    a.mode = 0;
    // A faulty animation still records its frame but is not drawn.
    if (!a.faulty) {
        rysujKlatke(a, a.frame);
        brudny_ = true;
    }
}

void TPulpit::AnimacjaMigaj(int n, bool fast, int phase) {
    if (poza(animacje_, n)) return;
    animacje_[n].mode = fast ? 2 : 1;
    animacje_[n].phase = fazaStartu(phase);
}

void TPulpit::UstawWskaznik(int n, float v) {
    if (poza(wskazniki_, n)) return;
    // Only the target moves; Krok swings the needle. NaN must be caught here, because clamp lets
    // it through and it never equals the shown value.
    wskazniki_[n].target = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace nemb
