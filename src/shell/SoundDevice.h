#pragma once
// The sound device: the mixer and, when the system has one, an audio output
// that plays what the mixer makes. Without an audio output the device stays
// uninitialized and every sound is silent; nothing else changes.
#include <cstdint>
#include <string>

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

    bool Initialized() const { return initialized_; }
    bool HasOutput() const { return output_ != 0; }
    const std::string& LastError() const { return lastError_; }
    SoundMixer& Mixer() { return mixer_; }
    // Changes at every initialization and finalization: buffers made under
    // another generation no longer exist.
    std::uint64_t Generation() const { return generation_; }

private:
    SoundMixer mixer_{Rate};
    bool initialized_ = false;
    std::uint32_t output_ = 0;  // SDL audio device, 0 = none
    std::uint64_t generation_ = 0;
    std::string lastError_;
};

}  // namespace nemb
