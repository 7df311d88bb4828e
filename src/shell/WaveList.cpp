/*
 * Plays named sounds through numbered buffers of the device's mixer, where 0 stands for no buffer.
 * Making an item touches no buffer: the first successful Play converts the wave and makes the main
 * buffer, which a looped sound plays itself and a one-shot sound copies. The numbers belong to the
 * device generation that made them, so generations are compared before they are used, and
 * restore() starts afresh after a change.
 */
#include "shell/WaveList.h"

namespace nemb {

TWaveCollectionItem::TWaveCollectionItem(TDXSound& device, std::string name, TWave wave, bool looped)
    : device_(device), name_(std::move(name)), wave_(std::move(wave)), looped_(looped) {}

TWaveCollectionItem::TWaveCollectionItem(TDXSound& device, std::string name, std::function<TWave()> source,
                                         bool looped)
    : device_(device), name_(std::move(name)), source_(std::move(source)), looped_(looped) {}

// Uses the device, which must therefore outlive the item.
TWaveCollectionItem::~TWaveCollectionItem() { freeBuffers(); }

// Reads the source once and then drops it, along with whatever it captured. If the source throws,
// it is kept and the next call tries again.
const TWave& TWaveCollectionItem::Wave() const {
    if (source_) {
        wave_ = source_();
        source_ = nullptr;
    }
    return wave_;
}

// The buffers hold the old sound, so they are freed and the converted samples dropped; the next
// Play builds both from the new wave. An unread source is dropped too, or Wave() would overwrite
// the wave set here.
void TWaveCollectionItem::SetWave(TWave wave) {
    Stop();
    freeBuffers();
    source_ = nullptr;
    wave_ = std::move(wave);
    samples_.reset();
}

void TWaveCollectionItem::SetLooped(bool looped) {
    if (looped == looped_) return;
    Stop();
    looped_ = looped;
}

void TWaveCollectionItem::SetMaxPlayingCount(int count) {
    if (count < 0) count = 0;
    if (count == maxPlayingCount_) return;
    maxPlayingCount_ = count;
    // Copies still sounding are cut off, and the next Play starts with an empty list under the new
    // limit.
    freeDuplicates();
}

void TWaveCollectionItem::SetVolume(int volume) {
    volume_ = volume;
    // A sound not made yet takes the volume when it is first played.
    if (Initialized() && current() && main_ != 0) device_.Mixer().setVolume(main_, volume_);
}

bool TWaveCollectionItem::restore() {
    if (!current()) {
        // The device was made anew: the old buffers went with the old one.
        main_ = 0;
        // The numbers are only forgotten, not released, as the mixer that gave them out is gone.
        duplicates_.clear();
        generation_ = device_.Generation();
    }
    if (main_ != 0) return true;
    // The samples do not depend on the device's generation, so a device made anew costs a new
    // buffer but no second conversion. A failed conversion is tried again at the next Play.
    if (!samples_) samples_ = device_.Mixer().convert(Wave());
    if (!samples_) return false;
    main_ = device_.Mixer().createBuffer(samples_);
    device_.Mixer().setVolume(main_, volume_);
    return main_ != 0;
}

void TWaveCollectionItem::Play() {
    // The output closed by a silence opens here, before the sound starts.
    if (!device_.PrzygotujDoGrania() || !restore()) return;
    SoundMixer& m = device_.Mixer();
    if (looped_) {
        m.stop(main_);
        m.setPosition(main_, 0);
        m.play(main_, true);
        return;
    }
    int chosen = 0;
    // An idle copy is reused first, so the list grows only as far as the sound has overlapped
    // itself.
    for (int d : duplicates_) {
        if (!m.isPlaying(d)) {
            chosen = d;
            break;
        }
    }
    if (chosen == 0) {
        if (maxPlayingCount_ == 0 || maxPlayingCount_ > static_cast<int>(duplicates_.size())) {
            chosen = m.duplicateBuffer(main_);
            duplicates_.push_back(chosen);
        } else {
            // At the limit a sounding copy is restarted and moved to the back, so that copies take
            // turns: with a limit of 2 and copies 5 and 7 sounding, the next Play takes 5 and
            // leaves 7, 5.
            chosen = duplicates_.front();
            duplicates_.erase(duplicates_.begin());
            duplicates_.push_back(chosen);
        }
    }
    m.stop(chosen);
    m.setPosition(chosen, 0);
    // Set at every play, because SetVolume reaches the main buffer only.
    m.setVolume(chosen, volume_);
    m.play(chosen, false);
}

// The buffers are kept, so the next Play can use them again.
void TWaveCollectionItem::Stop() {
    if (!Initialized() || !current()) return;
    SoundMixer& m = device_.Mixer();
    if (main_ != 0) m.stop(main_);
    for (int d : duplicates_) m.stop(d);
}

bool TWaveCollectionItem::Playing() const {
    if (!Initialized() || !current()) return false;
    SoundMixer& m = device_.Mixer();
    if (main_ != 0 && m.isPlaying(main_)) return true;
    for (int d : duplicates_)
        if (m.isPlaying(d)) return true;
    return false;
}

// Releases the copies only to the generation that made them; the list is emptied in either case.
void TWaveCollectionItem::freeDuplicates() {
    if (Initialized() && current())
        for (int d : duplicates_) device_.Mixer().releaseBuffer(d);
    duplicates_.clear();
}

void TWaveCollectionItem::freeBuffers() {
    freeDuplicates();
    if (Initialized() && current() && main_ != 0) device_.Mixer().releaseBuffer(main_);
    // With 0 here, restore() makes a new main buffer at the next Play.
    main_ = 0;
}

TWaveCollectionItem& TDXWaveList::Add(std::string name, TWave wave, bool looped) {
    items_.push_back(std::make_unique<TWaveCollectionItem>(device_, std::move(name), std::move(wave), looped));
    // Each item has its own allocation, so this reference stays valid as the list grows.
    return *items_.back();
}

TWaveCollectionItem& TDXWaveList::Add(std::string name, std::function<TWave()> source, bool looped) {
    items_.push_back(std::make_unique<TWaveCollectionItem>(device_, std::move(name), std::move(source), looped));
    return *items_.back();
}

TWaveCollectionItem* TDXWaveList::Item(int index) {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

const TWaveCollectionItem* TDXWaveList::Item(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

// With duplicate names the first added wins. Only A to Z are folded, so other bytes, such as those
// of "Ś" in UTF-8, must match exactly.
int TDXWaveList::IndexOf(std::string_view name) const {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int i = 0; i < Count(); ++i) {
        const std::string& n = items_[static_cast<std::size_t>(i)]->Name();
        if (n.size() != name.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < n.size() && same; ++k) same = lower(n[k]) == lower(name[k]);
        if (same) return i;
    }
    return -1;
}

}  // namespace nemb
