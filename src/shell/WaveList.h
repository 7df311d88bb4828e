#pragma once
// Named sounds bound to a sound device. A looped sound plays its one main
// buffer, restarted from the beginning by every Play; a one-shot sound plays
// on duplicate buffers, so quick repeats overlap instead of cutting off.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/SoundDevice.h"
#include "shell/Wave.h"

namespace nemb {

class TWaveCollectionItem {
public:
    TWaveCollectionItem(TDXSound& device, std::string name, TWave wave, bool looped);
    // A sound whose wave is read from `source` when it is first needed: its
    // first play, or the first look at Wave().
    TWaveCollectionItem(TDXSound& device, std::string name, std::function<TWave()> source, bool looped);
    ~TWaveCollectionItem();
    TWaveCollectionItem(const TWaveCollectionItem&) = delete;
    TWaveCollectionItem& operator=(const TWaveCollectionItem&) = delete;

    const std::string& Name() const { return name_; }
    const TWave& Wave() const;
    void SetWave(TWave wave);
    bool Looped() const { return looped_; }
    // A new value stops the sound first.
    void SetLooped(bool looped);
    // How many one-shot copies may sound at once (0 = no limit; negative
    // counts as 0); a new value frees the copies.
    int MaxPlayingCount() const { return maxPlayingCount_; }
    void SetMaxPlayingCount(int count);
    // Hundredths of a decibel, 0 full, -10000 silent. A looped sound takes
    // it at once; a one-shot sound at its next play.
    int Volume() const { return volume_; }
    void SetVolume(int volume);

    // Playable: the device is initialized. Otherwise Play and Stop do nothing.
    bool Initialized() const { return device_.Initialized(); }
    void Play();
    // Stops the main buffer and every copy at once.
    void Stop();
    // Whether any buffer of the sound is sounding.
    bool Playing() const;
    std::size_t DuplicateCount() const { return duplicates_.size(); }

private:
    // Makes the main buffer for the device's current generation when it is
    // missing; false when the wave cannot be played (no samples, a format
    // the mixer does not take).
    bool restore();
    void freeDuplicates();
    void freeBuffers();
    bool current() const { return generation_ == device_.Generation(); }

    TDXSound& device_;
    std::string name_;
    mutable std::function<TWave()> source_;  // until the wave is read
    mutable TWave wave_;
    bool looped_;
    int maxPlayingCount_ = 0;
    int volume_ = 0;
    SoundMixer::Samples samples_;  // the wave converted for the mixer, made once
    int main_ = 0;
    std::vector<int> duplicates_;
    std::uint64_t generation_ = 0;
};

class TDXWaveList {
public:
    explicit TDXWaveList(TDXSound& device) : device_(device) {}

    TWaveCollectionItem& Add(std::string name, TWave wave, bool looped);
    // A sound read when first needed.
    TWaveCollectionItem& Add(std::string name, std::function<TWave()> source, bool looped);
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at an index; nullptr outside the list.
    TWaveCollectionItem* Item(int index);
    const TWaveCollectionItem* Item(int index) const;
    // The index of the item with this name (ASCII case ignored), -1 when none.
    int IndexOf(std::string_view name) const;
    TDXSound& Device() { return device_; }

private:
    TDXSound& device_;
    std::vector<std::unique_ptr<TWaveCollectionItem>> items_;
};

}  // namespace nemb
