#pragma once
// The station's sounds: the device, the 15 named sounds built into the
// program ("sounds/<name>"), starting and stopping them by index, and the
// playing marks that the state file keeps.
#include <array>
#include <cstdint>

#include "shell/SoundDevice.h"
#include "shell/WaveList.h"

namespace nemb {

struct TOpisDzwieku {
    const char* Nazwa;
    bool Petla;  // looped
};

// By index: radio call tones, alarm, relay crackle, telephone key panel,
// station bell, interrupter, local crossing panel, crossing terminal.
inline constexpr std::array<TOpisDzwieku, 15> SpisDzwiekow{{
    {"zew1", true},   {"zew2", true},  {"zew3", true},       {"alarm", true}, {"trzask", false},
    {"kte1", true},   {"kte2", true},  {"dzw", true},        {"przerywacz", true}, {"erp1", false},
    {"erp2", false},  {"erpdzw", true}, {"rasp1", true},     {"rasp2", true}, {"rasp3", false},
}};

class Dzwieki {
public:
    // Lists the 15 built-in sounds, each read when first played; the
    // device stays silent until Inicjuj.
    Dzwieki();

    // Opens the audio output; false (and silence) when there is none.
    bool Inicjuj() {
        otworzPozniej_ = false;
        return DXSound1.Initialize();
    }
    // Asks for the audio output without opening it yet, so that opening it
    // does not delay the window: it opens at OtworzZamowione, or before the
    // first sound played if that comes first, so no sound is lost.
    void InicjujPozniej() { otworzPozniej_ = true; }
    // Opens the output asked for by InicjujPozniej; false when none was
    // asked for or there is none.
    bool OtworzZamowione() { return otworzPozniej_ && Inicjuj(); }
    bool CzekaNaOtwarcie() const { return otworzPozniej_; }

    // Plays sound i; a looped sound gets its playing mark. An index outside
    // the list does nothing.
    void GrajDzwiek(int i);
    // Stops sound i at once and clears its mark.
    void ZatrzymajDzwiek(int i);
    // Every sound's volume, in hundredths of a decibel.
    void UstawGlosnosc(std::int32_t glosnosc);

    TDXSound DXSound1;  // declared first: the sounds' buffers live in it
    TDXWaveList DXWaveList1{DXSound1};
    // One mark per sound index (0..14 used): set when a looped sound starts,
    // cleared when a sound is stopped.
    std::array<std::uint8_t, 40> Grane{};

private:
    bool otworzPozniej_ = false;
};

}  // namespace nemb
