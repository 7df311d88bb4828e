/*
 * Works out the state of one semaphore from values passed in, keeping nothing between calls. An
 * arm request is first clamped to what the type accepts; in each sub-step the accepted command
 * gives a travel time, the time gives a step length, and the arm moves by that step without
 * passing the command. On the lamp side a command becomes up to three codes according to the
 * configuration, and the codes really shown are spelled as letters from which the contacts are
 * read.
 */
#include "engine/SemaphoreRules.h"

#include "common/Rounding.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace nemb {

int KlasaRamienia(float ramie) {
    // The bounds are not midway between positions: 0.2 is still class 0 and 1.2 still class 1,
    // while an arm at 0.5 is already class 1.
    if (ramie > 1.2f) return 2;
    if (ramie > 0.2f) return 1;
    if (ramie >= -0.2f) return 0;
    return -1;
}

bool RamieTrzypolozeniowe(int typ) { return typ == 12 || typ == 13 || typ == 112 || typ == 113; }

int OgraniczPolecenieRamienia(int typ, int polecenie) {
    if (RamieTrzypolozeniowe(typ)) {
        // -1 lies inside the clamp range below and would pass as a real command, so for these
        // types it becomes none.
        if (polecenie == -1) return -2;
        return std::clamp(polecenie, -2, 2);
    }
    return std::clamp(polecenie, -2, 1);
}

int CzasRuchuRamienia(float ramie, int polecenie, int czasRamienia) {
    // A negative time would drive the arm away from its command for ever.
    if (czasRamienia != 0) return std::abs(czasRamienia);
    const double cel = std::abs(polecenie), teraz = std::fabs(static_cast<double>(ramie));
    // Uses distances from 0, so -1 to 0 counts as falling too. From 1 to 0 the time is 400 + 200 =
    // 600 ms per unit, from 0.5 it is 400: the arm speeds up as it falls. The result is at least
    // 200, so RuchRamienia never divides by zero.
    if (cel < teraz) return static_cast<int>(roundEven((teraz - cel) * 400.0)) + 200;
    return 1500;
}

float RuchRamienia(int typ, float ramie, int polecenie, int czasRamienia, int dt) {
    const double krok = static_cast<double>(dt) / CzasRuchuRamienia(ramie, polecenie, czasRamienia);
    const double cel = polecenie;
    double r = ramie;
    // Which way the arm may approach its command.
    int kierunek;  // -1 from above, 1 from below, 0 either way
    // With a fixed direction, an arm already beyond its command lands on it in one step: command
    // -1 at -1.2 gives max(-1, ...) = -1.
    if (RamieTrzypolozeniowe(typ)) kierunek = polecenie == 0 ? -1 : polecenie == 2 ? 1 : 0;
    else kierunek = polecenie == -1 ? -1 : polecenie == 1 ? 1 : 0;
    if (kierunek == 0) kierunek = r > cel ? -1 : 1;
    // The limit returns the command itself, which the arrival test in KrokSemafory2 needs.
    if (kierunek < 0) r = std::max(cel, r - krok);
    else r = std::min(cel, r + krok);
    return static_cast<float>(r);
}

std::uint16_t WskazanieRamienia(int typ, float ramie, float vmax, bool szWidoczny) {
    if (typ >= 0 && typ <= 5) {
        if (szWidoczny) return vmax < 0 ? 20 : 40;
        if (ramie > 0.5f) {
            // A negative vmax only marks the slower substitute signal.
            const std::int64_t v = roundEven(std::fabs(static_cast<double>(vmax)));
            return static_cast<std::uint16_t>(std::min<std::int64_t>(v, 65535));
        }
        if (ramie >= -0.5f) return 0;
        return 40;
    }
    switch (typ) {
        case 10: return ramie <= 0.5f ? 0 : 820;
        case 11: return ramie <= 0.5f ? 800 : 820;
        case 12: return ramie > 1.5f ? 782 : ramie <= 0.5f ? 780 : 781;
        default: return 65535;
    }
}

TLampySemafora LampySemafora(int konfiguracja, const TPolecenieSemafora& p) {
    TLampySemafora l{};
    auto pomaranczowy = [&](int lampa) {
        if (p.PomaranczowyMigajacy) l[lampa] = 6;
        else if (p.Zapalony) l[lampa] = 5;
    };
    // The first match wins: steady green, flashing green, then orange, where flashing beats
    // steady.
    auto zielonyAlboPomaranczowy = [&](int zielona, int pom) {
        if (p.Zielony) l[zielona] = 3;
        else if (p.ZielonyMigajacy) l[zielona] = 4;
        else pomaranczowy(pom);
    };
    switch (konfiguracja) {
        case 1:
            if (p.W24) l[0] = 10;
            break;
        case 2:
            pomaranczowy(0);
            break;
        case 3:
            zielonyAlboPomaranczowy(0, 1);
            break;
        case 4:
            if (p.Sz) l[0] = 9;
            break;
        case 5:
            if (p.Sz) l[0] = 9;
            if (p.W24) l[1] = 10;
            break;
        case 6:
            if (p.Sz) l[0] = 9;
            pomaranczowy(1);
            break;
        case 7:
            if (p.Sz) l[0] = 9;
            zielonyAlboPomaranczowy(1, 2);
            break;
        default:
            break;
    }
    return l;
}

TKontrolaLampSemafora KontrolaLampSemafora(const TLampySemafora& widoczne) {
    // Indexed by lamp code. Code 0 adds no letter, so a dark chamber leaves no gap: {9, 0, 5}
    // reads as "bP".
    static const char litery[] = " CcZzPpNBbW";
    std::string s;
    for (std::uint8_t k : widoczne)
        if (k >= 1 && k <= 10) s += litery[k];
    TKontrolaLampSemafora r;
    r.ko = s == "P" || s == "bP";
    r.kpz = !s.empty() && s != "b" && s != "bP" && s != "P" && s != "W";
    r.ksz = !s.empty() && s[0] == 'b';
    r.kw24 = s.find('W') != std::string::npos;
    return r;
}

}  // namespace nemb
