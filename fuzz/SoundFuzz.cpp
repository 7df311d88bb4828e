// Fuzz target of the sound reader. Whatever the bytes, reading a WAVE file
// must either refuse it with EWaveStreamError or give a wave that writes
// back to a file reading the same, and that the mixer converts, or refuses,
// without fault.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "shell/SoundMixer.h"
#include "shell/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    using namespace nemb;
    TWave w;
    try {
        w = ReadWave(std::span(dane, rozmiar));
    } catch (const EWaveStreamError&) {
        return 0;
    }
    const std::vector<std::uint8_t> plik = WriteWave(w);
    if (!plik.empty()) {
        const TWave z = ReadWave(plik);
        if (z.Format != w.Format || z.Data != w.Data) std::abort();
    }
    static const SoundMixer mikser;
    if (const SoundMixer::Samples s = mikser.convert(w)) {
        for (float v : *s)
            if (!(v >= -1.0f && v <= 1.0f)) std::abort();
    }
    return 0;
}
