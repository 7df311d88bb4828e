#pragma once
// A sound as it is stored: the bytes of a RIFF WAVE file's "fmt " chunk and
// its sample data, with the reader and writer of the RIFF form.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace nemb {

class EWaveStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TWave {
    std::vector<std::uint8_t> Format;  // the "fmt " chunk as stored (WAVEFORMATEX)
    std::vector<std::uint8_t> Data;    // the "data" chunk

    // Fields of the format, 0 when the format is too short to hold them.
    std::uint16_t FormatTag() const { return u16(0); }
    std::uint16_t Channels() const { return u16(2); }
    std::uint32_t SamplesPerSec() const { return u32(4); }
    std::uint16_t BlockAlign() const { return u16(12); }
    std::uint16_t BitsPerSample() const { return u16(14); }
    bool IsPcm() const { return Format.size() >= 16 && FormatTag() == 1; }

    // A PCM format record (16 bytes) for the given layout.
    static std::vector<std::uint8_t> PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits);

private:
    std::uint16_t u16(std::size_t at) const {
        return at + 2 <= Format.size() ? static_cast<std::uint16_t>(Format[at] | Format[at + 1] << 8) : 0;
    }
    std::uint32_t u32(std::size_t at) const {
        return at + 4 <= Format.size() ? static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16
                                       : 0;
    }
};

// Reads a RIFF WAVE file: "RIFF", size, "WAVE", then chunks to the end (or to
// a chunk whose identifier is four zero bytes). "fmt " gives the format,
// "data" the samples, other chunks are skipped; a chunk of odd size is
// followed by a pad byte. Throws EWaveStreamError: "Wave is invalid" for
// anything but a RIFF WAVE header, and a message naming the chunk when a
// chunk claims more bytes than the file has.
TWave ReadWave(std::span<const std::uint8_t> riff);

// The complete RIFF WAVE file of a wave: header, "fmt ", "data". A wave with
// no format or no data gives no bytes at all.
std::vector<std::uint8_t> WriteWave(const TWave& wave);

}  // namespace nemb
