#pragma once
// The program's own mixer: sound buffers that play once or looped at their
// own volume, summed into one mono 16-bit stream. The audio device pulls the
// stream from another thread, so every operation is guarded; tests call
// mix() themselves and look at what comes out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "shell/Wave.h"

namespace nemb {

class SoundMixer {
public:
    // Mono samples in [-1, 1] at the mixer's rate, shared by a buffer and its duplicates.
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit SoundMixer(int rate = 44100) : rate_(rate) {}
    int rate() const { return rate_; }

    // The sample rates a wave may have, in Hz.
    static constexpr std::uint32_t MinimalnaCzestotliwosc = 100, MaksymalnaCzestotliwosc = 200000;
    // The wave's samples at the mixer's rate (channels averaged, linear
    // interpolation between rates); nothing for a format other than 8- or
    // 16-bit PCM with one or two channels at a rate above, or for a wave
    // without samples.
    Samples convert(const TWave& wave) const;

    // A stopped buffer at position 0 and full volume; 0 for no samples.
    int createBuffer(Samples samples);
    // A second buffer over the same samples, stopped, position 0, full volume.
    int duplicateBuffer(int id);
    void releaseBuffer(int id);
    void releaseAll();

    // Operations on a buffer; an unknown id is ignored.
    void play(int id, bool looping);  // from the current position
    void stop(int id);                // keeps the position
    void setPosition(int id, std::size_t frame);
    void setVolume(int id, int hundredthsOfDb);
    bool isPlaying(int id) const;
    std::size_t bufferCount() const;
    std::size_t playingCount() const;
    // Samples mixed in a row with nothing playing, since the last sound
    // ended or was started.
    std::size_t silentFrames() const;

    // Adds every playing buffer into `frames` output samples (the output
    // is written, not accumulated). A one-shot buffer stops at its end, a
    // looping one wraps to its start.
    void mix(std::int16_t* out, std::size_t frames);

    // Linear gain of a volume in hundredths of a decibel: 0 is 1.0,
    // -10000 and below is silence, above 0 counts as 0.
    static float gainOf(int hundredthsOfDb);

private:
    struct Buffer {
        Samples samples;
        std::size_t position = 0;
        bool playing = false;
        bool looping = false;
        float gain = 1.0f;
    };
    Buffer* find(int id);
    const Buffer* find(int id) const;

    int rate_;
    mutable std::mutex mutex_;
    std::map<int, Buffer> buffers_;
    int nextId_ = 1;
    std::vector<float> accumulator_;
    std::size_t silentFrames_ = 0;
};

}  // namespace nemb
