// The desk's per-tick step: gauges, alternating animations, blinking, the
// repaint, the relay gap of big lamps and the first report after a load.
#include <algorithm>
#include <cmath>

#include "desk/Pulpit.h"

namespace nemb {

void TPulpit::Krok(int dt, double czas) {
    dt = std::max(dt, 0);
    czas_ = czas;

    // Gauges swing towards their targets.
    for (TGauge& g : wskazniki_) {
        if (g.value == g.target) continue;
        double v = g.value;
        const double t = g.target;
        if (g.lag <= 0) {
            v = t;
        } else {
            if (std::fabs(v - t) < 0.01) v = t;
            if (v == -1) v = t;
            const double krok = static_cast<double>(dt) / (50.0 * g.lag);
            if (v < t)
                v = std::min(v + (t - v) * krok, t);
            else if (v > t)
                v = std::max(v + (t - v) * krok, t);
        }
        g.value = static_cast<float>(v);
        rysujWskaznik(g);
    }

    // Alternating animations.
    for (TDeskAnimation& a : animacje_) {
        if (a.mode == 0 || a.frames <= 1) continue;
        a.previousFrame = a.frame;
        a.frame = FazaMigania(a.phase, a.mode == 2) ? 1 : 0;
        if (a.frame != a.previousFrame && !a.faulty) {
            rysujKlatke(a, a.frame);
            brudny_ = true;
        }
    }

    // Blinking small lamps.
    for (TSLight& l : lampyS_) {
        if (!l.blinking) continue;
        const int przed = WidokSLight(l.state, l.faultMask, l.twoColour);
        if (FazaMigania(l.phase, false))
            l.state = l.blinkState;
        else
            l.state = l.twoColour ? 0 : l.blinkState - 1;
        if (WidokSLight(l.state, l.faultMask, l.twoColour) != przed) {
            rysujLampeSZPlombami(l);
            brudny_ = true;
        }
    }

    // Blinking big lamps and groups.
    for (TDLight& l : lampyD_) {
        if (!l.blinking) continue;
        const int przed = WidokDLight(l.state, l.faultMask);
        l.state = FazaMigania(l.phase, false) ? l.blinkState : 0;
        const int po = WidokDLight(l.state, l.faultMask);
        if (po != przed) {
            rysujLampeDZPlombami(l, po);
            brudny_ = true;
        }
    }
    for (TDLightGroup& g : grupy_) {
        if (!g.blinking) continue;
        const int przed = g.state;
        g.state = FazaMigania(g.phase, false) ? g.blinkState : 0;
        for (const TDLight& m : g.members) {
            const int po = WidokDLight(g.state, m.faultMask);
            if (po != WidokDLight(przed, m.faultMask)) {
                rysujLampeDZPlombami(m, po);
                brudny_ = true;
            }
        }
    }

    if (brudny_) {
        RysujDlonie();
        odmaluj();
        brudny_ = false;
    }

    // The relay gap runs out: lamps come on, shown by the next repaint.
    for (TDLight& l : lampyD_) {
        if (l.delayLeft <= 0) continue;
        l.delayLeft = std::max(0, l.delayLeft - dt);
        if (l.delayLeft > 0) continue;
        const int przed = WidokDLight(l.state, l.faultMask);
        l.state = l.pendingState;
        l.pendingState = 0;
        const int po = WidokDLight(l.state, l.faultMask);
        if (po != przed) rysujLampeDZPlombami(l, po);
        brudny_ = true;
    }
    for (TDLightGroup& g : grupy_) {
        if (g.delayLeft <= 0) continue;
        g.delayLeft = std::max(0, g.delayLeft - dt);
        if (g.delayLeft > 0) continue;
        const int przed = g.state;
        g.state = g.pendingState;
        g.pendingState = 0;
        for (const TDLight& m : g.members) {
            const int po = WidokDLight(g.state, m.faultMask);
            if (po != WidokDLight(przed, m.faultMask)) rysujLampeDZPlombami(m, po);
        }
        brudny_ = true;
    }

    // After a load the host learns where the two-position buttons stand. Its
    // handlers run while the announce flag still keeps lamps instant and safe.
    if (zapowiedz_) {
        for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
            const TDeskButton& b = przyciski_[i];
            if (!b.dwuPolozeniowy()) continue;
            if (b.pushed) {
                if (OnWcisn) OnWcisn(*this, i);
            } else if (OnWyc) {
                OnWyc(*this, i);
            }
        }
        zapowiedz_ = false;
    }
}

}  // namespace nemb
