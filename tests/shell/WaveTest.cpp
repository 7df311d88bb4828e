/*
 * Checks reading and writing of RIFF wave data, then the built-in sounds. Two helpers assemble
 * files byte by byte, so a test can leave out a pad, put in an end marker or claim a false length.
 * ReadWave turns the bytes into a format and data, or throws EWaveStreamError. WriteWave is tried
 * by reading its output back, and the sounds in the resources go through the same reader.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/ByteStream.h"
#include "common/Resources.h"
#include "shell/Sounds.h"
#include "shell/Wave.h"

namespace nemb {
namespace {

// The size field counts the body without its pad byte: 5 bytes are written as size 5 and then take
// up 6. The id must have four characters, hence the trailing blank in "fmt " and "cue ".
void chunk(ByteWriter& w, const char* id, const std::vector<std::uint8_t>& body, bool pad = true) {
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(id), 4));
    w.u32(static_cast<std::uint32_t>(body.size()));
    w.bytes(body);
    if (pad && body.size() % 2) w.u8(0);
}

// The chunks are built first because the size before them must be known; it counts the four bytes
// of "WAVE" too, but not the first eight.
std::vector<std::uint8_t> riff(const std::function<void(ByteWriter&)>& chunks) {
    ByteWriter body;
    chunks(body);
    ByteWriter w;
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("RIFF"), 4));
    w.u32(static_cast<std::uint32_t>(body.size() + 4));
    w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("WAVE"), 4));
    w.bytes(body.data());
    return w.take();
}

const std::vector<std::uint8_t> kFormat = TWave::PcmFormat(1, 22050, 16);
const std::vector<std::uint8_t> kData = {1, 2, 3, 4, 5, 6};

TEST(Wave, ExtraChunksAndOddPadsAreSkipped) {
    auto bytes = riff([](ByteWriter& w) {
        chunk(w, "LIST", {'I', 'N', 'F', 'O', 'x'});  // odd: a pad byte follows
        chunk(w, "fmt ", kFormat);
        chunk(w, "fact", {0, 0, 0});
        chunk(w, "data", kData);
        chunk(w, "cue ", {9, 9});
    });
    // Were a pad not skipped, the next chunk id would be read one byte too early and "fmt " or
    // "data" missed.
    TWave wave = ReadWave(bytes);
    EXPECT_EQ(wave.Format, kFormat);
    EXPECT_EQ(wave.Data, kData);
    EXPECT_EQ(wave.SamplesPerSec(), 22050u);
    EXPECT_EQ(wave.BitsPerSample(), 16);
    EXPECT_TRUE(wave.IsPcm());
}

TEST(Wave, ZeroChunkOrShortTailEndsTheChunks) {
    auto bytes = riff([](ByteWriter& w) {
        chunk(w, "fmt ", kFormat);
        chunk(w, "data", kData);
        // Eight zeros read as a chunk header with an empty id and size 0.
        w.zeros(8);
        chunk(w, "data", {7, 7});  // after the end marker: not read
    });
    EXPECT_EQ(ReadWave(bytes).Data, kData);

    auto odd = riff([](ByteWriter& w) {
        chunk(w, "fmt ", kFormat);
        chunk(w, "data", {1, 2, 3}, /*pad=*/false);  // last chunk without its pad byte
    });
    EXPECT_EQ(ReadWave(odd).Data, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(Wave, BadFilesAreRefusedWithClearErrors) {
    std::vector<std::uint8_t> notWave = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '};
    try {
        ReadWave(notWave);
        FAIL();
    } catch (const EWaveStreamError& e) {
        EXPECT_STREQ(e.what(), "Wave is invalid");
    }
    EXPECT_THROW(ReadWave(std::vector<std::uint8_t>{'R', 'I', 'F'}), EWaveStreamError);

    auto tooLong = riff([](ByteWriter& w) {
        chunk(w, "fmt ", kFormat);
        w.bytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("data"), 4));
        // The header claims 1000 bytes while 10 follow; the outer RIFF size still fits the real
        // length, so the fault lies in this chunk alone.
        w.u32(1000);
        w.zeros(10);
    });
    try {
        ReadWave(tooLong);
        FAIL();
    } catch (const EWaveStreamError& e) {
        EXPECT_NE(std::string(e.what()).find("\"data\" claims 1000 bytes, but only 10"), std::string::npos)
            << e.what();
    }
}

TEST(Wave, WriteAndReadBack) {
    TWave wave{kFormat, {1, 2, 3}};
    auto bytes = WriteWave(wave);
    TWave back = ReadWave(bytes);
    EXPECT_EQ(back.Format, wave.Format);
    EXPECT_EQ(back.Data, wave.Data);
    // RIFF header, format header and body, data header, three data bytes and their pad: 48 in all.
    EXPECT_EQ(bytes.size(), 12u + 8 + 16 + 8 + 3 + 1);
    // The low byte of the little-endian RIFF size, here 40; comparing one byte is enough only
    // while the size stays below 256.
    EXPECT_EQ(bytes[4], bytes.size() - 8);
    // With no data or no format, nothing is written, not even a header.
    EXPECT_TRUE(WriteWave(TWave{kFormat, {}}).empty());
    EXPECT_TRUE(WriteWave(TWave{{}, kData}).empty());
}

TEST(Wave, BuiltInSoundsHaveTheirFormats) {
    struct Expected {
        const char* name;
        bool looped;
        std::uint32_t rate;
        std::size_t bytes;
    };
    const Expected table[] = {
        {"zew1", true, 44100, 44100},     {"zew2", true, 44100, 44100},    {"zew3", true, 44100, 44100},
        {"alarm", true, 44100, 70560},    {"trzask", false, 44100, 8758},  {"kte1", true, 44100, 251370},
        {"kte2", true, 44100, 44100},     {"dzw", true, 44100, 136270},    {"przerywacz", true, 44100, 18000},
        {"erp1", false, 44100, 12416},    {"erp2", false, 44100, 13536},   {"erpdzw", true, 44100, 131072},
        {"rasp1", true, 44100, 88200},    {"rasp2", true, 44100, 176400},  {"rasp3", false, 22050, 1360},
    };
    // The table follows the order of SpisDzwiekow; stopping here on unequal lengths keeps table[i]
    // within bounds.
    ASSERT_EQ(std::size(table), SpisDzwiekow.size());
    for (std::size_t i = 0; i < SpisDzwiekow.size(); ++i) {
        const auto& e = table[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(SpisDzwiekow[i].Nazwa, e.name);
        EXPECT_EQ(SpisDzwiekow[i].Petla, e.looped);
        TWave w = ReadWave(resource(std::string("sounds/") + e.name));
        EXPECT_TRUE(w.IsPcm());
        EXPECT_EQ(w.Channels(), 1);
        EXPECT_EQ(w.BitsPerSample(), 16);
        EXPECT_EQ(w.SamplesPerSec(), e.rate);
        // Bytes, not samples: at 16 bits mono, 44100 bytes at 44100 Hz last half a second.
        EXPECT_EQ(w.Data.size(), e.bytes);
    }
}

}  // namespace
}  // namespace nemb
