/*
 * Turns PCM waves into mono float samples at the mixer's rate and sums the playing buffers into
 * 16-bit output. Samples from convert go to createBuffer, whose id the control methods take; mix
 * then reads each playing buffer and moves its position on. Those methods and mix share the buffer
 * map and the silence counter under one mutex, while convert and gainOf touch neither and run
 * without it.
 */
#include "shell/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace nemb {

SoundMixer::Samples SoundMixer::convert(const TWave& wave) const {
    if (!wave.IsPcm()) return nullptr;
    const int channels = wave.Channels();
    const int bits = wave.BitsPerSample();
    const std::uint32_t sourceRate = wave.SamplesPerSec();
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16)) return nullptr;
    // Rates a sound buffer takes; a rate of a few hertz would blow a short
    // wave up into gigabytes at the mixer's rate.
    if (sourceRate < MinimalnaCzestotliwosc || sourceRate > MaksymalnaCzestotliwosc) return nullptr;
    const std::size_t frameBytes = static_cast<std::size_t>(channels * bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo, at 4 bytes a frame,
    // give 2 frames.
    const std::size_t frames = wave.Data.size() / frameBytes;
    if (frames == 0) return nullptr;

    std::vector<float> mono(frames);
    const std::uint8_t* d = wave.Data.data();
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const std::uint8_t* p = d + f * frameBytes + static_cast<std::size_t>(c * bits / 8);
            // 8-bit PCM is unsigned around 128, 16-bit is signed with the low byte first: bytes 00
            // 80 make -32768, so -1.0.
            if (bits == 8)
                sum += (static_cast<int>(p[0]) - 128) / 128.0f;
            else
                sum += static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
        }
        mono[f] = sum / static_cast<float>(channels);
    }
    if (sourceRate == static_cast<std::uint32_t>(rate_)) return std::make_shared<const std::vector<float>>(std::move(mono));

    const double step = static_cast<double>(sourceRate) / rate_;
    // 100 frames at 22050 Hz for a 44100 Hz mixer give a step of 0.5 and 200 output samples.
    const auto outFrames = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step));
    std::vector<float> out(std::max<std::size_t>(outFrames, 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double x = static_cast<double>(i) * step;
        auto a = static_cast<std::size_t>(x);
        // The last source frame has no successor to interpolate towards, so it is held: in that
        // example i = 199 gives x = 99.5 and a = 99.
        if (a >= frames - 1) {
            out[i] = mono[frames - 1];
            continue;
        }
        auto t = static_cast<float>(x - static_cast<double>(a));
        out[i] = mono[a] + (mono[a + 1] - mono[a]) * t;
    }
    return std::make_shared<const std::vector<float>>(std::move(out));
}

float SoundMixer::gainOf(int v) {
    if (v <= -10000) return 0.0f;
    if (v >= 0) return 1.0f;
    // Hundredths of a decibel over 20 dB per decade: -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, v / 2000.0));
}

// The caller must hold the mutex, and use the pointer only while holding it: releaseBuffer may
// erase the entry afterwards.
SoundMixer::Buffer* SoundMixer::find(int id) {
    auto it = buffers_.find(id);
    return it == buffers_.end() ? nullptr : &it->second;
}
const SoundMixer::Buffer* SoundMixer::find(int id) const {
    auto it = buffers_.find(id);
    return it == buffers_.end() ? nullptr : &it->second;
}

int SoundMixer::createBuffer(Samples samples) {
    // No buffer may be empty: a looping one would never advance the loop in mix, which would then
    // spin with the mutex held.
    if (!samples || samples->empty()) return 0;
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    buffers_[id].samples = std::move(samples);
    return id;
}

int SoundMixer::duplicateBuffer(int id) {
    std::lock_guard lock(mutex_);
    const Buffer* b = find(id);
    if (!b) return 0;
    int copy = nextId_++;
    // Inserting into a std::map moves no other entry, so b is still valid here.
    buffers_[copy].samples = b->samples;
    return copy;
}

void SoundMixer::releaseBuffer(int id) {
    std::lock_guard lock(mutex_);
    buffers_.erase(id);
}

void SoundMixer::releaseAll() {
    std::lock_guard lock(mutex_);
    buffers_.clear();
}

void SoundMixer::play(int id, bool looping) {
    std::lock_guard lock(mutex_);
    if (Buffer* b = find(id)) {
        // A one-shot that ran out rests at its end; playing it again starts from the beginning.
        if (b->position >= b->samples->size()) b->position = 0;
        b->playing = true;
        b->looping = looping;
        // Cleared here and not only in the next mix, so a silence check made in between does not
        // see the old count.
        silentFrames_ = 0;
    }
}

void SoundMixer::stop(int id) {
    std::lock_guard lock(mutex_);
    if (Buffer* b = find(id)) b->playing = false;
}

void SoundMixer::setPosition(int id, std::size_t frame) {
    std::lock_guard lock(mutex_);
    // The end itself is allowed, but nothing past it: mix subtracts the position from the size,
    // which is unsigned and would wrap.
    if (Buffer* b = find(id)) b->position = std::min(frame, b->samples->size());
}

void SoundMixer::setVolume(int id, int v) {
    std::lock_guard lock(mutex_);
    if (Buffer* b = find(id)) b->gain = gainOf(v);
}

bool SoundMixer::isPlaying(int id) const {
    std::lock_guard lock(mutex_);
    const Buffer* b = find(id);
    return b && b->playing;
}

std::size_t SoundMixer::bufferCount() const {
    std::lock_guard lock(mutex_);
    return buffers_.size();
}

std::size_t SoundMixer::silentFrames() const {
    std::lock_guard lock(mutex_);
    return silentFrames_;
}

std::size_t SoundMixer::playingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(buffers_.begin(), buffers_.end(), [](const auto& kv) { return kv.second.playing; }));
}

void SoundMixer::mix(std::int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // The output asks for samples all the time; with nothing playing it
    // gets silence without the mixing pass.
    if (std::none_of(buffers_.begin(), buffers_.end(), [](const auto& kv) { return kv.second.playing; })) {
        std::fill_n(out, frames, std::int16_t{0});
        silentFrames_ += frames;
        return;
    }
    silentFrames_ = 0;
    accumulator_.assign(frames, 0.0f);
    for (auto& [id, b] : buffers_) {
        if (!b.playing) continue;
        const std::vector<float>& s = *b.samples;
        std::size_t i = 0;
        while (i < frames && b.playing) {
            // Each turn copies up to the end of the output or of the sound. A loop of 100 samples
            // at position 90 fills 256 frames in runs of 10, 100, 100 and 46.
            std::size_t n = std::min(frames - i, s.size() - b.position);
            for (std::size_t k = 0; k < n; ++k) accumulator_[i + k] += s[b.position + k] * b.gain;
            i += n;
            b.position += n;
            if (b.position >= s.size()) {
                if (b.looping)
                    b.position = 0;
                else
                    b.playing = false;
            }
        }
    }
    // Overlapping sounds are clipped, not scaled down: a sum of 1.6 becomes 32767.
    for (std::size_t i = 0; i < frames; ++i) {
        // Rounded half away from zero, as lround does, without its call
        // for every sample: a float plus a half is exact in a double.
        const double v = static_cast<double>(std::clamp(accumulator_[i], -1.0f, 1.0f) * 32767.0f);
        out[i] = static_cast<std::int16_t>(v >= 0.0 ? v + 0.5 : v - 0.5);
    }
}

}  // namespace nemb
