#pragma once
// The sound device: the mixer and, when the system has one, an audio output
// that plays what the mixer makes. Without an audio output the device stays
// uninitialized and every sound is silent; nothing else changes.
//
// The output is closed after a stretch in which nothing sounded and opened
// again for the next sound: an open output converts and plays silence all
// the time, which costs the processor even with nothing to hear. The
// buffers stay with the mixer meanwhile.
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "shell/SoundMixer.h"

namespace nemb {

class TDXSound {
public:
    static constexpr int Rate = 44100;

    TDXSound() = default;
    ~TDXSound();
    TDXSound(const TDXSound&) = delete;
    TDXSound& operator=(const TDXSound&) = delete;

    // Opens the default audio output (through SDL, whose library is loaded
    // at the first opening). False, with the reason in LastError(), when
    // there is none: the program then runs silently.
    bool Initialize();
    // A device with no output: the mixer runs and whoever holds the device
    // pulls the samples (tests; headless runs).
    void InitializeWithoutOutput();
    // Closes the output and drops every buffer.
    void Finalize();

    // Closes the output once nothing has sounded for the silence set below
    // (the mixer counts the silent samples it gave the output); the owner
    // calls it from time to time on its own thread.
    void ZamknijPoCiszy();
    // Before a sound starts: opens the output again when the silence closed
    // it. False when it stays closed (the reopening failed, now or less than
    // a retry interval ago): the sound is then not started, as without an
    // output. True also for a device without output.
    bool PrzygotujDoGrania();
    // Output closed by the silence, to be opened for the next sound.
    bool Uspiony() const { return uspiony_; }
    // How long a silence closes the output, and how soon a failed reopening
    // is tried again (tests shorten them).
    void UstawCzasy(std::chrono::milliseconds cisza, std::chrono::milliseconds ponowienie);

    bool Initialized() const { return initialized_; }
    bool HasOutput() const { return output_ != 0; }
    const std::string& LastError() const { return lastError_; }
    SoundMixer& Mixer() { return mixer_; }
    // Changes at every initialization and finalization: buffers made under
    // another generation no longer exist.
    std::uint64_t Generation() const { return generation_; }

private:
    bool otworzWyjscie();
    void zamknijWyjscie();
    // Waits for an output being closed in the background.
    void dokonczZamykanie();

    SoundMixer mixer_{Rate};
    bool initialized_ = false;
    bool uspiony_ = false;
    std::size_t ramkiCiszy_ = 10 * static_cast<std::size_t>(Rate);  // 10 s
    std::chrono::milliseconds ponowienie_{5000};
    std::chrono::steady_clock::time_point nieudanePonowienie_{};
    bool bylNieudany_ = false;
    // Closes the output after a silence: closing waits for the output's
    // thread (tens of ms), which the owner's thread would feel as a stall.
    // SDL is called by one thread at a time: the owner joins it first.
    std::thread zamykanie_;
    std::uint32_t output_ = 0;  // SDL audio device, 0 = none
    std::uint64_t generation_ = 0;
    std::string lastError_;
};

}  // namespace nemb
