#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Pure rules of colour-light signals: the lamp-layout grammar, the commanded
// aspect turned into lamp codes, the fallbacks of burnt-out lamps, the lamp
// letters and the indication read by drivers. TSRK applies them to its
// records (LightSignals.cpp); they are kept apart so they can be checked
// table by table.

namespace nemb {

constexpr int LiczbaKomorSygnalu = 9;
using TKomory = std::array<std::uint8_t, LiczbaKomorSygnalu>;

// Lamp codes of a chamber.
constexpr std::uint8_t KodCiemny = 0;
constexpr std::uint8_t KodCzerwony = 1;
constexpr std::uint8_t KodCzerwonyMig = 2;
constexpr std::uint8_t KodZielony = 3;
constexpr std::uint8_t KodZielonyMig = 4;
constexpr std::uint8_t KodPomaranczowy = 5;
constexpr std::uint8_t KodPomaranczowyMig = 6;
constexpr std::uint8_t KodNiebieski = 7;
constexpr std::uint8_t KodBialy = 8;
constexpr std::uint8_t KodBialyMig = 9;
constexpr std::uint8_t KodW24 = 10;
constexpr std::uint8_t KodNieustalony = 255;  // shown code before the first evaluation

// The chamber of each lamp a layout names; -1 when the layout has none.
struct TUkladLamp {
    int Z = -1;   // proceed green (first upper 'z')
    int P = -1;   // upper orange (first upper 'p')
    int P2 = -1;  // lower orange of the speed aspect (second upper 'p')
    int C = -1;   // red (first upper 'c')
    int B = -1;   // white (first upper 'b')
    int N = -1;   // blue (first upper 'n')
    int LZ = -1;  // green speed strip, 100 km/h (lower 'z')
    int LP = -1;  // orange speed strip, 60 km/h (lower 'p')
    int W = -1;   // W24 indicator (lower 'w')
};

// Reads a lamp layout such as "zpcpb-p". Lamps that would fall beyond the
// ninth chamber are treated as absent.
TUkladLamp UkladLamp(std::string_view komory);

// Kinds of colour-light signal by their type byte; they choose the lamp
// fallback, the detection event and parts of the indication.
enum class TRodzajSygnalu { Glowny, Ostrzegawczy, Manewrowy, ToP, Bialy7, Inny };
TRodzajSygnalu RodzajSygnalu(int typ);

// Types without a lamp layout report no lamp detection (only speeds).
bool BezKontroliKomor(int typ);

// Distant signals and repeaters; 40-49 and 140-149 keep their white lit.
bool JestPowtarzaczem(int typ);

// The logical aspect commanded to a signal.
struct TPolecenieSygnalu {
    bool Zapalony = false;
    bool DrogaVmax = false, Droga100 = false, Droga60 = false, Droga40 = false;
    bool NastepnyVmax = false, Nastepny100 = false, Nastepny60 = false;
    bool Manewrowy = false;
    bool Sz = false;
    bool W24 = false;
};

// Lamp codes for an aspect. Layouts longer than 10 characters get no aspect
// from commands (the caller leaves their chambers as they are).
TKomory KomoryAspektu(const TUkladLamp& uklad, int typ, const TPolecenieSygnalu& p);

// A commanded code that needs a lamp which keeps a main signal off stop.
bool KodZezwalajacy(std::uint8_t kod);

// Shown codes from commanded codes and burnt-out lamps, with the fallback
// aspect of the signal's kind (a dead proceed lamp shows stop).
TKomory KomoryPoUsterkach(const TUkladLamp& uklad, int typ, const TKomory& zadane,
                          const TKomory& przepalone, bool szW24);

// Lamp letters in chamber order: 1 "C", 2 "c", 3 "Z", 4 "z", 5 "P", 6 "p",
// 7 "N", 8 "B", 9 "b". For the drivers' reading 9 and 10 give no letter and
// 11 to 14 give "k".
std::string LiteryKomor(const TKomory& komory, bool dlaMaszynisty);

// What a driver reads from the shown lamps.
struct TWskazanieSygnalu {
    std::uint16_t Wskazanie = 65535;
    bool UstawiaFlagi = false;  // the speed flags and SzWidoczny below apply
    bool SzWidoczny = false;
    bool Kvm = false, Kv100 = false, Kv60 = false, Kv40 = false;
};
TWskazanieSygnalu WskazanieKomor(int typ, float vmax, const TKomory& widoczne);

// Raw lamp detection of shown codes (before the holds).
struct TKontrolaKomor {
    bool kcn = false, ko = false, kpz = false, kp = false, kz = false;
    bool kb = false, ksz = false, kw24 = false, kwz = false;
};
TKontrolaKomor KontrolaKomor(int typ, const TKomory& widoczne);

// Blink phase of an aspect that begins now: the millisecond of the simulated
// time (days) within its second, plus 500.
int FazaZZegara(double czas);

// Number of chambers that can carry a lamp defect.
int LiczbaKomorUsterki(int typ, std::string_view komory);

}  // namespace nemb
