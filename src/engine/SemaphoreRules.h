#pragma once
#include <array>
#include <cstdint>

// Pure rules of semaphores: arm classes and motion, the lamps chosen by a
// lamp command, the drivers' indication and the lamp contacts. TSRK applies
// them to its records (Semaphores.cpp).

namespace nemb {

constexpr int LiczbaLampSemafora = 3;
using TLampySemafora = std::array<std::uint8_t, LiczbaLampSemafora>;

// Contact class of an arm position: 2, 1, 0 or -1.
int KlasaRamienia(float ramie);

// Three-position discs (types 12, 13, 112, 113) take commands 0 to 2;
// every other semaphore -1 to 1.
bool RamieTrzypolozeniowe(int typ);

// The stored arm command for a requested one; -2 means none.
int OgraniczPolecenieRamienia(int typ, int polecenie);

// Milliseconds per unit of arm travel in this sub-step. A time of 0 means the
// arm's own motion: slow when raised, falling back by its weight.
int CzasRuchuRamienia(float ramie, int polecenie, int czasRamienia);

// The arm one sub-step later, never past the command.
float RuchRamienia(int typ, float ramie, int polecenie, int czasRamienia, int dt);

// What a driver reads; SzWidoczny is the blinking white lamp shown.
std::uint16_t WskazanieRamienia(int typ, float ramie, float vmax, bool szWidoczny);

struct TPolecenieSemafora {
    bool Zapalony = false, Sz = false, Zielony = false, ZielonyMigajacy = false;
    bool PomaranczowyMigajacy = false, W24 = false;
};

// Lamp codes chosen by a lamp command for a lamp configuration (1 to 7).
TLampySemafora LampySemafora(int konfiguracja, const TPolecenieSemafora& p);

struct TKontrolaLampSemafora {
    bool ko = false, kpz = false, ksz = false, kw24 = false;
};
TKontrolaLampSemafora KontrolaLampSemafora(const TLampySemafora& widoczne);

}  // namespace nemb
