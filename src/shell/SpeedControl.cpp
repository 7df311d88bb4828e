/*
 * Maps the master position to a speed factor and its label, and carries moves and pauses to the
 * two callbacks. Moves, pauses included, go through UstawPozycje, which fires OnTempo before
 * OnZmiana.
 */
#include "shell/SpeedControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace nemb {

float TPredkosc::PredkoscPozycji(int p) {
    p = std::clamp(p, 0, Najwieksza);
    if (p == 0) return 0.0f;
    // Doubles from 0.5 at position 1 to 64 at 8; position 9 would give 128 and is capped at 100.
    return std::min(std::ldexp(1.0f, p - 2), 100.0f);
}

std::string TPredkosc::TekstPredkosci(float s) {
    char bufor[48];
    std::snprintf(bufor, sizeof bufor, "%.4f", static_cast<double>(s));
    std::string t(bufor);
    // Trailing zeros of the fraction go, and the point with them.
    while (!t.empty() && t.back() == '0') t.pop_back();
    if (!t.empty() && t.back() == '.') t.pop_back();
    std::replace(t.begin(), t.end(), '.', ',');
    if (t == "-0") t = "0";
    return t + "x";
}

void TPredkosc::UstawPozycje(int p) {
    p = std::clamp(p, 0, Najwieksza);
    if (p == pozycja_) return;
    pozycja_ = p;
    float s = Predkosc();
    // Any move away from a stop ends a pause.
    if (s != 0.0f && PozycjaPauzy != 0) {
        PozycjaPauzy = 0;
        pauza_ = false;
    }
    if (OnTempo) OnTempo(s);
    zmieniono();
}

void TPredkosc::Pauza() {
    if (PozycjaPauzy == 0 && pozycja_ != 0) {
        // Stored before the move to 0, so the callbacks already see the pause.
        PozycjaPauzy = pozycja_;
        pauza_ = true;
        UstawPozycje(0);
    } else {
        pauza_ = false;
        // Returning to a nonzero position also clears PozycjaPauzy there.
        UstawPozycje(PozycjaPauzy);
    }
    zmieniono();
}

void TPredkosc::UstawPoczatkowa(int p) { pozycja_ = std::clamp(p, 0, Najwieksza); }

void TPredkosc::zmieniono() {
    if (OnZmiana) OnZmiana();
}

}  // namespace nemb
