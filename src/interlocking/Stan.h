#pragma once
// The interlocking's records: the route-state block, the held-button and
// delayed-change entries, and the automatic route-setting tables. Every byte
// of the route groups, the passed bytes and the enable flags is 0 or 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nemb {

// One train-route group, 4 bytes in the state file in this order.
struct TPrzebiegPociagowy {
    std::uint8_t Ustawiony = 0;         // the setting condition holds: the route is set
    std::uint8_t Zamkniety = 0;         // locked (500 ms after setting)
    std::uint8_t PociagWPrzebiegu = 0;  // the locked route has been entered
    std::uint8_t Wykorzystany = 0;      // used: keeps the signal at stop while still locked
};

// One shunting-route group, 3 bytes in the state file in this order.
struct TPrzebiegManewrowy {
    std::uint8_t Ustawiony = 0;
    std::uint8_t Zamkniety = 0;
    std::uint8_t Zajety = 0;  // the locked route is occupied by the movement
};

inline constexpr int LiczbaGrupPociagowych = 22;
inline constexpr int LiczbaGrupManewrowych = 29;

// The route-state block: 296 bytes in the state file, at the offsets below.
struct TFlagiPrzebiegow {
    std::array<TPrzebiegPociagowy, LiczbaGrupPociagowych> Pociagowe{};   // offset 0, 4 bytes each
    std::array<TPrzebiegManewrowy, LiczbaGrupManewrowych> Manewrowe{};   // offset 88, 3 bytes each
    std::array<std::int32_t, LiczbaGrupPociagowych> CzasySz{};          // offset 175, ms of Sz left
    std::array<std::uint8_t, LiczbaGrupManewrowych> NiePrzejechane{};   // offset 263, by passed byte
    std::uint8_t NpBLC2Z = 0;   // 292: standing enable of button 'BLC2Z_np'
    std::uint8_t NpBLCO1L = 0;  // 293: standing enable of button 'BLCO1L_np'
    std::uint8_t NoEAPO2L = 0;  // 294: one-shot enable of button 'EAPO2L_no'
    std::uint8_t NoBLC1Z = 0;   // 295: one-shot enable of button 'BLC1Z_no'
};

// Offsets of the block's fields in the state file.
namespace OffsetFlag {
inline constexpr int Pociagowe = 0;
inline constexpr int Manewrowe = 88;
inline constexpr int CzasySz = 175;
inline constexpr int NiePrzejechane = 263;
inline constexpr int NpBLC2Z = 292;
inline constexpr int NpBLCO1L = 293;
inline constexpr int NoEAPO2L = 294;
inline constexpr int NoBLC1Z = 295;
inline constexpr int Rozmiar = 296;
}  // namespace OffsetFlag

// A byte of the route-state block named by its offset in the state file.
// The delay lists keep offsets, never addresses, so a stored list can only
// name a byte of the block. The Sz timers (175..262) are no flag bytes.
using TFlaga = std::int32_t;
inline constexpr TFlaga FlagaZamknietyP(int grupa) { return OffsetFlag::Pociagowe + 4 * grupa + 1; }
inline constexpr TFlaga FlagaZamknietyM(int grupa) { return OffsetFlag::Manewrowe + 3 * grupa + 1; }
bool JestFlaga(TFlaga f);  // the offset names a flag byte of the block
// The byte at offset f; throws std::out_of_range for an offset that names no flag byte.
std::uint8_t& Bajt(TFlagiPrzebiegow& b, TFlaga f);
std::uint8_t Bajt(const TFlagiPrzebiegow& b, TFlaga f);

// A desk button held pressed or pulled (the held queue) or waiting for its
// release action (the release queue). 12 bytes stored: two reserved zeros.
struct TTrzymanyPrzycisk {
    std::int32_t Przycisk = 0;
    // > 0: hold time still to run; 0: the action ran, the entry rests;
    // < 0: re-armed, counts as held, the action runs again at 0.
    std::int32_t Czas = 0;
    std::uint8_t Wyciagniety = 0;  // a pull, 0 a press
    std::uint8_t Wykonany = 0;     // first stage done, the timer runs toward the second
};

// A route-state byte to be set or cleared when its time has run. 8 bytes stored.
struct TZwlokaFlagi {
    TFlaga Flaga = 0;
    std::int32_t Czas = 0;
};

// A route released by hand is cleared this long after the second stage, ms;
// one that a train on its approach could no longer stop for, after the
// timed release (sooner, once the train has stopped in front of the signal).
inline constexpr std::int32_t ZwlokaZwolnienia = 500;
inline constexpr std::int32_t ZwolnienieCzasowePociagowe = 120000;
inline constexpr std::int32_t ZwolnienieCzasoweManewrowe = 30000;

// One route of the automatic route setting.
struct TPrzebieg {
    std::uint8_t Wybrany = 0;
    std::uint8_t Aktywny = 0;
    std::uint8_t StartPodany = 0;
    std::int32_t Start = 0;   // start button
    std::int32_t Koniec = 0;  // end button
    std::vector<std::string> Zwrotnice;  // point commands in the order to be given ("11/Wk2+")
    std::size_t Wlasne = static_cast<std::size_t>(-1);  // how many of them are its own; the rest are flank points
};

struct TPrzebiegZlozony {
    std::int32_t Start1 = 0, Koniec1 = 0, Start2 = 0, Koniec2 = 0;
};

struct TPrzebiegZlozony3 {
    std::int32_t Start1 = 0, Koniec1 = 0, Start2 = 0, Koniec2 = 0, Start3 = 0, Koniec3 = 0;
};

}  // namespace nemb
