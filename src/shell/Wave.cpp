/*
 * Converts between the bytes of a RIFF WAVE file and a TWave. Reading walks the chunks and copies
 * the two it knows; writing lays out the same two in a fixed order, so other chunks of a file do
 * not survive a round trip. Sizes are checked before they are used, and failures are thrown as
 * EWaveStreamError.
 */
#include "shell/Wave.h"

#include <cstring>
#include <string>

#include "common/ByteStream.h"

namespace nemb {

std::vector<std::uint8_t> TWave::PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    ByteWriter w;
    // Bytes of one sample frame: 2 channels of 16 bits give 4, and a rate of 44100 then gives
    // 176400 bytes a second.
    std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    w.u16(1);
    w.u16(channels);
    w.u32(rate);
    w.u32(rate * align);
    w.u16(align);
    w.u16(bits);
    return w.take();
}

namespace {
// Put together byte by byte, so neither the machine's byte order nor the alignment of `p` matters.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
// The name goes into an error message, so bytes outside printable ASCII become '?'.
std::string chunkName(const std::uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        char c = static_cast<char>(p[i]);
        s += (c >= 32 && c < 127) ? c : '?';
    }
    return s;
}
}  // namespace

TWave ReadWave(std::span<const std::uint8_t> riff) {
    // The size stored at offset 4 is not compared with the real one; the span's length alone
    // bounds the reading.
    if (riff.size() < 12 || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw EWaveStreamError("Wave is invalid");
    TWave wave;
    std::size_t pos = 12;
    // A tail shorter than a chunk header ends the chunks, as a zero header does.
    while (riff.size() - pos >= 8) {
        const std::uint8_t* header = riff.data() + pos;
        if (le32(header) == 0) break;
        std::uint32_t size = le32(header + 4);
        pos += 8;
        // `pos` never passes the end, so this subtraction cannot wrap, and the subspan below stays
        // inside the file.
        if (size > riff.size() - pos)
            throw EWaveStreamError("Wave is invalid: the chunk \"" + chunkName(header) + "\" claims " +
                                   std::to_string(size) + " bytes, but only " + std::to_string(riff.size() - pos) +
                                   " are left");
        auto body = riff.subspan(pos, size);
        // A repeated chunk replaces the earlier one; a missing one leaves its vector empty without
        // an error.
        if (std::memcmp(header, "fmt ", 4) == 0) {
            wave.Format.assign(body.begin(), body.end());
        } else if (std::memcmp(header, "data", 4) == 0) {
            wave.Data.assign(body.begin(), body.end());
        }
        pos += size;
        // The pad byte after an odd chunk; a file may end without it.
        if (size % 2 == 1 && pos < riff.size()) ++pos;
    }
    return wave;
}

std::vector<std::uint8_t> WriteWave(const TWave& wave) {
    if (wave.Format.empty() || wave.Data.empty()) return {};
    ByteWriter w;
    std::size_t padF = wave.Format.size() % 2, padD = wave.Data.size() % 2;
    // Pad bytes count here but not in a chunk's own size: a format of 16 bytes and 5 of data give
    // 4+8+16+0+8+5+1 = 42, in a file of 50 bytes.
    std::size_t riffSize = 4 + 8 + wave.Format.size() + padF + 8 + wave.Data.size() + padD;
    // Checked before anything is narrowed to 32 bits; both chunk sizes are smaller than this sum,
    // so they fit too.
    if (riffSize > 0xFFFFFFFFu) throw EWaveStreamError("Wave is too large for a RIFF file");
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("RIFF"), 4));
    w.u32(static_cast<std::uint32_t>(riffSize));
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("WAVEfmt "), 8));
    w.u32(static_cast<std::uint32_t>(wave.Format.size()));
    w.bytes(wave.Format);
    w.zeros(padF);
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("data"), 4));
    w.u32(static_cast<std::uint32_t>(wave.Data.size()));
    w.bytes(wave.Data);
    w.zeros(padD);
    return w.take();
}

}  // namespace nemb
