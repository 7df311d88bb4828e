#include "shell/SoundDevice.h"

#include <SDL.h>

namespace nemb {

namespace {
void pullSamples(void* mixer, Uint8* stream, int len) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(len) / sizeof(std::int16_t));
}
}  // namespace

TDXSound::~TDXSound() { Finalize(); }

bool TDXSound::Initialize() {
    Finalize();
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which nobody reads here: the program could no longer be stopped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        lastError_ = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = pullSamples;
    want.userdata = &mixer_;
    // No allowed changes: SDL converts our mono 16-bit stream to whatever
    // the hardware wants.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        lastError_ = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output_ = dev;
    initialized_ = true;
    ++generation_;
    lastError_.clear();
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

void TDXSound::InitializeWithoutOutput() {
    Finalize();
    initialized_ = true;
    ++generation_;
}

void TDXSound::Finalize() {
    if (output_ != 0) {
        // Closing waits for a running callback, so the mixer is free afterwards.
        SDL_CloseAudioDevice(output_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        output_ = 0;
    }
    if (initialized_) {
        mixer_.releaseAll();
        initialized_ = false;
        ++generation_;
    }
}

}  // namespace nemb
