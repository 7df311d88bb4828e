#include "shell/SoundDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace nemb {

namespace {
void pullSamples(void* mixer, Uint8* stream, int len) {
    static_cast<SoundMixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                         static_cast<std::size_t>(len) / sizeof(std::int16_t));
}

// SDL is loaded when the audio output is first opened, not with the
// program: its library brings some thirty others (the sound servers'
// clients, their codecs, Wayland) that the window does not need to appear.
struct BibliotekaSdlDzwieku {
    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    std::string blad;  // why it could not be loaded; empty when it was
};

const BibliotekaSdlDzwieku& sdlDzwieku() {
    static const BibliotekaSdlDzwieku biblioteka = [] {
        BibliotekaSdlDzwieku b;
        // Never closed: SDL's threads and handlers live in it.
        void* h = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char* e = dlerror();
            b.blad = e ? e : "libSDL2-2.0.so.0";
            return b;
        }
        auto wez = [&](auto& funkcja, const char* nazwa) {
            funkcja = reinterpret_cast<std::remove_reference_t<decltype(funkcja)>>(dlsym(h, nazwa));
            if (!funkcja && b.blad.empty()) b.blad = std::string("SDL without ") + nazwa;
        };
        wez(b.SetHint, "SDL_SetHint");
        wez(b.InitSubSystem, "SDL_InitSubSystem");
        wez(b.QuitSubSystem, "SDL_QuitSubSystem");
        wez(b.GetError, "SDL_GetError");
        wez(b.OpenAudioDevice, "SDL_OpenAudioDevice");
        wez(b.PauseAudioDevice, "SDL_PauseAudioDevice");
        wez(b.CloseAudioDevice, "SDL_CloseAudioDevice");
        return b;
    }();
    return biblioteka;
}
}  // namespace

TDXSound::~TDXSound() { Finalize(); }

bool TDXSound::Initialize() {
    Finalize();
    if (!otworzWyjscie()) return false;
    initialized_ = true;
    ++generation_;
    return true;
}

bool TDXSound::otworzWyjscie() {
    dokonczZamykanie();
    const BibliotekaSdlDzwieku& sdl = sdlDzwieku();
    if (!sdl.blad.empty()) {
        lastError_ = "no audio: " + sdl.blad;
        return false;
    }
    // SDL would otherwise take SIGINT and SIGTERM for its own event queue,
    // which nobody reads here: the program could no longer be stopped.
    sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
        lastError_ = std::string("no audio: ") + sdl.GetError();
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
    SDL_AudioDeviceID dev = sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        lastError_ = std::string("no audio device: ") + sdl.GetError();
        sdl.QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    output_ = dev;
    lastError_.clear();
    sdl.PauseAudioDevice(dev, 0);
    return true;
}

void TDXSound::dokonczZamykanie() {
    if (zamykanie_.joinable()) zamykanie_.join();
}

void TDXSound::zamknijWyjscie() {
    dokonczZamykanie();
    if (output_ == 0) return;
    // Closing waits for a running callback, so the mixer is free afterwards.
    sdlDzwieku().CloseAudioDevice(output_);
    sdlDzwieku().QuitSubSystem(SDL_INIT_AUDIO);
    output_ = 0;
}

void TDXSound::InitializeWithoutOutput() {
    Finalize();
    initialized_ = true;
    ++generation_;
}

void TDXSound::Finalize() {
    zamknijWyjscie();
    uspiony_ = false;
    bylNieudany_ = false;
    if (initialized_) {
        mixer_.releaseAll();
        initialized_ = false;
        ++generation_;
    }
}

void TDXSound::UstawCzasy(std::chrono::milliseconds cisza, std::chrono::milliseconds ponowienie) {
    ramkiCiszy_ = static_cast<std::size_t>(cisza.count()) * Rate / 1000;
    ponowienie_ = ponowienie;
}

void TDXSound::ZamknijPoCiszy() {
    // Sounds are started on the owner's thread, so none starts between
    // the look and the closing.
    if (output_ == 0 || mixer_.silentFrames() < ramkiCiszy_) return;
    dokonczZamykanie();
    // The output's callback may run until the closing ends: the mixer
    // guards itself, and nothing plays.
    zamykanie_ = std::thread([wyjscie = output_] {
        sdlDzwieku().CloseAudioDevice(wyjscie);
        sdlDzwieku().QuitSubSystem(SDL_INIT_AUDIO);
    });
    output_ = 0;
    uspiony_ = true;
    bylNieudany_ = false;
}

bool TDXSound::PrzygotujDoGrania() {
    if (!initialized_) return false;
    if (!uspiony_) return true;
    const auto teraz = std::chrono::steady_clock::now();
    // A failed reopening is not tried again at every sound.
    if (bylNieudany_ && teraz - nieudanePonowienie_ < ponowienie_) return false;
    if (!otworzWyjscie()) {
        bylNieudany_ = true;
        nieudanePonowienie_ = teraz;
        return false;
    }
    uspiony_ = false;
    bylNieudany_ = false;
    return true;
}

}  // namespace nemb
