// Turntables and traversers: one track turned about its middle or shifted
// sideways towards a target, with a smooth speed profile.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Geometry.h"
#include "engine/Srk.h"

namespace nemb {

namespace {

constexpr float StopnieNaRadian = 57.2958f;
constexpr float PromienSklejenia = 0.01f;  // m: ends closer than this snap together

// Speed profile of one kind of moving track: ramp up at a constant rate to a
// limit, then brake along a square-root curve into the target.
struct Profil {
    float przyspieszenie;  // per ms of the sub-step
    float vmax;
    float hamowanie;       // factor of sqrt(remaining distance)
    float skala;           // units of the position per unit of the step
};
constexpr Profil ProfilObrotnicy{5e-8f, 1e-4f, 4e-5f, StopnieNaRadian};
constexpr Profil ProfilPrzesuwnicy{5e-7f, 0.001f, 8e-4f, 1.0f};

// Advances the position towards the target; returns the step in the motion's
// own units (radians or metres). The speed is 0 exactly when it arrived.
float KrokRuchu(const Profil& p, float& pozycja, float cel, float& predkosc, int dt) {
    float krok;
    if (cel <= pozycja) {
        predkosc = std::max(std::max(predkosc - p.przyspieszenie * dt, -p.vmax),
                            -p.hamowanie * std::sqrt(pozycja - cel));
        krok = dt * predkosc;
        if (pozycja + p.skala * krok <= cel) {
            krok = (cel - pozycja) / p.skala;
            predkosc = 0.0f;
        }
    } else {
        predkosc = std::min(std::min(predkosc + p.przyspieszenie * dt, p.vmax),
                            p.hamowanie * std::sqrt(cel - pozycja));
        krok = dt * predkosc;
        if (pozycja + p.skala * krok >= cel) {
            krok = (cel - pozycja) / p.skala;
            predkosc = 0.0f;
        }
    }
    // Land exactly, whatever the rounding of the step.
    pozycja = predkosc == 0.0f ? cel : pozycja + p.skala * krok;
    return krok;
}

bool Blisko(const TPunkt& a, const TPunkt& b) {
    return std::fabs(a.x - b.x) < PromienSklejenia && std::fabs(a.y - b.y) < PromienSklejenia;
}

// The moved track's ends take the ends of the tracks and switches they meet.
void SklejKonce(TModelStacji& m, TTrack& tor) {
    for (const TTrack& j : m.Tory) {
        if (Blisko(tor.P0, j.P0))
            tor.P0 = j.P0;
        else if (Blisko(tor.P0, j.P3))
            tor.P0 = j.P3;
        else if (Blisko(tor.P3, j.P0))
            tor.P3 = j.P0;
        else if (Blisko(tor.P3, j.P3))
            tor.P3 = j.P3;
    }
    for (const TSwitch& z : m.Zwrotnice) {
        if (Blisko(tor.P0, z.P0))
            tor.P0 = z.P0;
        else if (Blisko(tor.P3, z.P0))
            tor.P3 = z.P0;
    }
}

// Drawing angle: the heading, made exact near the half turns.
float KatRysunku(float kat) {
    constexpr float pi = std::numbers::pi_v<float>;
    for (float k : {-pi, 0.0f, pi, 2.0f * pi})
        if (std::fabs(kat - k) < 0.001f) return k;
    return kat;
}

}  // namespace

// Axles standing on a moved track follow it: their world position and heading
// are taken anew from the track, as a placing move over zero distance does.
static void UlozOsieNaTorze(TSRK& s, std::uint16_t tor) {
    for (TTrain& p : s.Pociagi) {
        bool naTorze = false;
        for (TAxle& os : p.Osie) {
            if (!os.NaTorze() || os.Element != tor) continue;
            naTorze = true;
            s.PunktNaTorze(os, os.X, os.Y, os.Kierunek);
            os.Warstwa = s.Tory[tor].Warstwa;
            os.KatRysunku = KatRysunku(os.Kierunek);
            os.KierunekOdlozony = false;
        }
        if (naTorze) p.LicznikKrokow = 30;
    }
}

// A derailed vehicle on the track holds the motion where it is, once per axle.
static int Zablokuj(const TSRK& s, std::uint16_t tor) {
    int osie = 0;
    for (const TTrain& p : s.Pociagi) {
        if (!p.Wykolejony) continue;
        for (const TAxle& os : p.Osie)
            if (os.NaTorze() && os.Element == tor) ++osie;
    }
    return osie;
}

void TSRK::KrokObrotnice(int dt) {
    for (std::size_t i = 0; i < Obrotnice.size(); ++i) {
        TTurntable& ob = Obrotnice[i];
        if (ob.Kat == ob.KatZadany || ob.Tor >= Tory.size()) continue;
        for (int k = Zablokuj(*this, ob.Tor); k > 0; --k) {
            ob.KatZadany = ob.Kat;
            if (OnBlokObr) OnBlokObr(static_cast<int>(i));
        }
        const float krok = KrokRuchu(ProfilObrotnicy, ob.Kat, ob.KatZadany, ob.PredkoscKatowa, dt);
        TTrack& t = Tory[ob.Tor];
        const TPunkt srodek{(t.P1.x + t.P2.x) / 2.0f, (t.P1.y + t.P2.y) / 2.0f};
        for (TPunkt* p : {&t.P0, &t.P1, &t.P2, &t.P3}) {
            const float dx = p->x - srodek.x;
            const float dy = p->y - srodek.y;
            p->x = srodek.x + ObrotX(dx, dy, krok);
            p->y = srodek.y + ObrotY(dx, dy, krok);
        }
        if (ob.PredkoscKatowa == 0.0f) SklejKonce(*this, t);
        UkladZmieniony();
        if (OnRuchObr) OnRuchObr(static_cast<int>(i), ob.Kat);
        UlozOsieNaTorze(*this, ob.Tor);
    }
}

void TSRK::KrokPrzesuwnice(int dt) {
    for (std::size_t i = 0; i < Przesuwnice.size(); ++i) {
        TTraverser& pr = Przesuwnice[i];
        if (pr.Przesuniecie == pr.PrzesuniecieZadane || pr.Tor >= Tory.size()) continue;
        for (int k = Zablokuj(*this, pr.Tor); k > 0; --k) {
            pr.PrzesuniecieZadane = pr.Przesuniecie;
            if (OnBlokPrzes) OnBlokPrzes(static_cast<int>(i));
        }
        const float krok =
            KrokRuchu(ProfilPrzesuwnicy, pr.Przesuniecie, pr.PrzesuniecieZadane, pr.Predkosc, dt);
        TTrack& t = Tory[pr.Tor];
        // Positive offsets move the track to the right of its P1-P2 direction.
        const float kat = std::atan2(t.P2.y - t.P1.y, t.P2.x - t.P1.x) -
                          std::numbers::pi_v<float> / 2.0f;
        const float dx = krok * std::cos(kat);
        const float dy = krok * std::sin(kat);
        for (TPunkt* p : {&t.P0, &t.P1, &t.P2, &t.P3}) {
            p->x += dx;
            p->y += dy;
        }
        if (pr.Predkosc == 0.0f) SklejKonce(*this, t);
        UkladZmieniony();
        if (OnRuchPrzes) OnRuchPrzes(static_cast<int>(i), pr.Przesuniecie);
        UlozOsieNaTorze(*this, pr.Tor);
    }
}

}  // namespace nemb
