/*
 * Checks the PNG reader and writer against libpng's simplified interface and against pictures
 * damaged on purpose. The helpers write a picture, then add, remove or alter its chunks byte by
 * byte; the tests decode the result and compare pixels or the error. Most decoding cases run for
 * both values of PngZrodlo, because the source of the bytes decides whether the zlib checksum
 * counts. Expected pixels come from the general reader, not from stored copies.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <zlib.h>

#include <cstring>
#include <new>
#include <string>

#include "common/Png.h"
#include "common/Resources.h"

using namespace nemb;

namespace {
// 3 by 2 pixels of 3 bytes, so 18 bytes, row after row without padding.
PngImage obrazek() {
    PngImage img;
    img.width = 3;
    img.height = 2;
    img.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 1, 2, 3, 255, 255, 255, 0, 0, 0};
    return img;
}

// Another colour type, written straight through libpng.
std::vector<std::uint8_t> zapisz(std::uint32_t format, int w, int h, const std::vector<std::uint8_t>& px) {
    png_image img;
    // The simplified interface needs the structure zeroed before use, its opaque pointer above
    // all; the version is then filled in.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = format;
    png_alloc_size_t size = 0;
    // With no memory given, the call only works out the size; the second one writes.
    png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr));
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

// What libpng's simplified reader makes of the bytes: RGB, composed over white.
PngImage pngOgolnymCzytnikiem(const std::vector<std::uint8_t>& bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) << img.message;
    // Set after the header is read, which fills in the picture's own format, and before
    // PNG_IMAGE_SIZE, which counts the bytes from it.
    img.format = PNG_FORMAT_RGB;
    PngImage out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgb.resize(PNG_IMAGE_SIZE(img));
    // The background for transparent pixels, since the RGB output has no alpha.
    const png_color bialy{255, 255, 255};
    EXPECT_TRUE(png_image_finish_read(&img, &bialy, out.rgb.data(), 0, nullptr)) << img.message;
    return out;
}

// Decodes into a buffer of stray bytes, so that a byte left unwritten shows.
PngImage pngDoBufora(const std::vector<std::uint8_t>& bytes, PngZrodlo zrodlo) {
    PngImage out;
    // The decoder asks for the buffer once it knows the size, and writes the pixels where the
    // returned pointer shows.
    decodePngDo(
        bytes,
        [&out](int w, int h) {
            out.width = w;
            out.height = h;
            out.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0xA5);
            return out.rgb.data();
        },
        zrodlo);
    return out;
}

void pngPrzeliczCrc(std::vector<std::uint8_t>& png, std::size_t poczatekChunku, std::size_t dlugosc) {
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC. The CRC covers type and data
    // but not the length, so it starts 4 bytes in and spans the data plus 4; it is stored highest
    // byte first.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + poczatekChunku + 4, dlugosc + 4));
    for (int i = 0; i < 4; ++i) png[poczatekChunku + 8 + dlugosc + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

// The bytes with a chunk put right after the header chunk.
std::vector<std::uint8_t> pngZChunkiem(std::vector<std::uint8_t> png, const char* typ, std::vector<std::uint8_t> dane) {
    // The 12 extra bytes are length, type and CRC; the CRC stays zero until it is worked out
    // below.
    std::vector<std::uint8_t> chunk(12 + dane.size());
    for (int i = 0; i < 4; ++i) chunk[i] = static_cast<std::uint8_t>(dane.size() >> (24 - 8 * i));
    std::memcpy(chunk.data() + 4, typ, 4);
    std::copy(dane.begin(), dane.end(), chunk.begin() + 8);
    // 33 is the 8-byte signature plus the header chunk, 12 + 13 bytes.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());
    pngPrzeliczCrc(png, 33, dane.size());
    return png;
}

std::vector<std::uint8_t> pngBezChunku(std::vector<std::uint8_t> png, const char* typ) {
    // Starts after the signature. After an erase the position stays, because the next chunk has
    // slid into it; otherwise the step is the whole chunk, 12 + n.
    for (std::size_t i = 8; i + 12 <= png.size();) {
        const std::size_t n = (std::size_t{png[i]} << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
        if (std::memcmp(png.data() + i + 4, typ, 4) == 0)
            png.erase(png.begin() + static_cast<std::ptrdiff_t>(i), png.begin() + static_cast<std::ptrdiff_t>(i + 12 + n));
        else
            i += 12 + n;
    }
    return png;
}

// Where the (single) image data chunk starts and how long its data is.
std::pair<std::size_t, std::size_t> pngChunkDanych(const std::vector<std::uint8_t>& png) {
    // Walks from chunk to chunk by their lengths, so the letters IDAT inside other data cannot be
    // mistaken for a chunk type.
    for (std::size_t i = 8; i + 12 <= png.size();) {
        const std::size_t n = (std::size_t{png[i]} << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3];
        if (std::memcmp(png.data() + i + 4, "IDAT", 4) == 0) return {i, n};
        i += 12 + n;
    }
    ADD_FAILURE() << "no image data";
    return {0, 0};
}

// The longest side these tests expect to be accepted; the refused pictures are one pixel longer,
// and their messages spell out 16385.
constexpr int kPngMaxBokTestu = 16384;
constexpr PngZrodlo kPngObaZrodla[] = {PngZrodlo::Plik, PngZrodlo::Wbudowany};
}  // namespace

TEST(Png, RoundTripKeepsEveryPixel) {
    const PngImage a = obrazek();
    const PngImage b = decodePng(encodePng(a));
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.rgb, a.rgb);
}

TEST(Png, OtherColourTypesBecomeRgb) {
    auto szary = decodePng(zapisz(PNG_FORMAT_GRAY, 2, 1, {0, 200}));
    // The one grey sample is repeated in all three channels.
    EXPECT_EQ(szary.rgb, (std::vector<std::uint8_t>{0, 0, 0, 200, 200, 200}));
    // Transparent pixels come out white; opaque ones keep their colour.
    auto alfa = decodePng(zapisz(PNG_FORMAT_RGBA, 2, 1, {10, 20, 30, 255, 10, 20, 30, 0}));
    EXPECT_EQ(alfa.rgb, (std::vector<std::uint8_t>{10, 20, 30, 255, 255, 255}));
}

// The built-in pictures, read row by row straight into the buffer, come out
// as libpng's general reader gives them, byte for byte.
TEST(Png, BuiltInPicturesDecodeAsTheGeneralReaderGivesThem) {
    int obrazy = 0;
    for (const std::string& nazwa : resourceNames()) {
        // True only for names that begin with the prefix.
        if (nazwa.rfind("pictures/", 0) != 0) continue;
        SCOPED_TRACE(nazwa);
        ++obrazy;
        const Bytes b = resource(nazwa);
        const std::vector<std::uint8_t> bajty(b.begin(), b.end());
        // Decoded once a picture, as the pattern for both sources.
        const PngImage wzor = pngOgolnymCzytnikiem(bajty);
        for (PngZrodlo z : kPngObaZrodla) {
            const PngImage img = pngDoBufora(bajty, z);
            ASSERT_EQ(img.width, wzor.width);
            ASSERT_EQ(img.height, wzor.height);
            // Compared inside EXPECT_TRUE so that a failure does not print whole pictures.
            EXPECT_TRUE(img.rgb == wzor.rgb);
        }
    }
    // Without this the test would pass with no picture checked, for instance after the prefix
    // changed.
    EXPECT_GE(obrazy, 10);
}

// Pictures whose pixels the general reader changes (a gamma of their own, a
// transparent colour, 16 bits) keep its conversion.
TEST(Png, PicturesThatNeedConvertingKeepTheGeneralConversion) {
    const std::vector<std::uint8_t> px = {10, 20, 30, 200, 100, 50, 0, 128, 255, 7, 7, 7};
    // The writer states sRGB, which would outweigh a gamma of the picture's own.
    const std::vector<std::uint8_t> rgb = pngBezChunku(zapisz(PNG_FORMAT_RGB, 2, 2, px), "sRGB");
    // Two bytes a sample, so 24 bytes for the same 2 by 2 picture.
    const std::vector<std::uint8_t> px16(px.size() * 2, 0x80);
    // A gAMA value is the gamma times 100000: 0x186A0 is 1.0 and 0xB18F is 0.45455. The tRNS
    // colour 200, 100, 50 is the second pixel of px, so that pixel turns white.
    const struct {
        const char* opis;
        std::vector<std::uint8_t> bajty;
        bool zmienia;
    } przypadki[] = {
        {"gamma 1.0", pngZChunkiem(rgb, "gAMA", {0, 1, 0x86, 0xA0}), true},
        {"transparent colour", pngZChunkiem(rgb, "tRNS", {0, 200, 0, 100, 0, 50}), true},
        {"no colour space", rgb, false},
        {"sRGB", pngZChunkiem(rgb, "sRGB", {0}), false},
        {"sRGB gamma", pngZChunkiem(rgb, "gAMA", {0, 0, 0xB1, 0x8F}), false},
        {"16 bits", zapisz(PNG_FORMAT_LINEAR_RGB, 2, 2, px16), false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        const PngImage wzor = pngOgolnymCzytnikiem(p.bajty);
        if (p.zmienia) {
            // Shows that the case really needs converting; if the pixels came out unchanged, a
            // reader without any conversion would pass too. False only means that this is not
            // checked.
            EXPECT_NE(wzor.rgb, px);
        }
        for (PngZrodlo z : kPngObaZrodla) EXPECT_EQ(pngDoBufora(p.bajty, z).rgb, wzor.rgb);
    }
}

TEST(Png, DamagedDataIsRefused) {
    std::vector<std::uint8_t> dobre = encodePng(obrazek());
    EXPECT_THROW(decodePng({}), PngError);
    EXPECT_THROW(decodePng(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}), PngError);
    // Half of the file, so it has no closing chunk.
    std::vector<std::uint8_t> uciete(dobre.begin(), dobre.begin() + dobre.size() / 2);
    EXPECT_THROW(decodePng(uciete), PngError);
    PngImage zle = obrazek();
    // 17 bytes for a picture that needs 18: the encoder has to compare the buffer with the sides
    // before reading rows from it.
    zle.rgb.pop_back();
    EXPECT_THROW(encodePng(zle), PngError);
    EXPECT_THROW(readPngFile("/nonexistent/picture.png"), PngError);
}

// Built-in pictures skip only the zlib checksum of their pixel data: a
// wrong one is refused in a file; a damaged chunk, cut data and an oversize
// picture are refused wherever the bytes come from.
TEST(Png, ChecksumsAndSizeLimits) {
    const std::vector<std::uint8_t> dobre = encodePng(obrazek());
    const auto [idat, n] = pngChunkDanych(dobre);

    std::vector<std::uint8_t> zlaSumaZlib = dobre;
    // The last byte of the chunk's data is the end of the zlib checksum.
    zlaSumaZlib[idat + 8 + n - 1] ^= 1;
    // The chunk's CRC must fit again, or the picture would be refused for that and the zlib
    // checksum never tested.
    pngPrzeliczCrc(zlaSumaZlib, idat, n);
    EXPECT_THROW(pngDoBufora(zlaSumaZlib, PngZrodlo::Plik), PngError);
    EXPECT_EQ(pngDoBufora(zlaSumaZlib, PngZrodlo::Wbudowany).rgb, obrazek().rgb);

    std::vector<std::uint8_t> zlyChunk = dobre;
    // The first byte after the data belongs to the chunk's CRC, so here the pixel data itself is
    // intact.
    zlyChunk[idat + 8 + n] ^= 1;
    std::vector<std::uint8_t> uciete(dobre.begin(), dobre.begin() + static_cast<std::ptrdiff_t>(idat + 8 + n / 2));
    PngImage szeroki{kPngMaxBokTestu + 1, 1, std::vector<std::uint8_t>((kPngMaxBokTestu + 1) * 3, 9)};
    // Takes the same bytes, since 1 by 16385 pixels need as many as 16385 by 1.
    PngImage wysoki{1, kPngMaxBokTestu + 1, szeroki.rgb};
    const struct {
        const char* opis;
        std::vector<std::uint8_t> bajty;
        const char* komunikat;
    } zle[] = {
        {"chunk checksum", zlyChunk, "CRC"},
        {"cut in the pixel data", uciete, "damaged PNG picture"},
        {"too wide", encodePng(szeroki), "16385x1 pixels is refused"},
        {"too high", encodePng(wysoki), "1x16385 pixels is refused"},
    };
    for (const auto& p : zle)
        for (PngZrodlo z : kPngObaZrodla) {
            SCOPED_TRACE(std::string(p.opis) + (z == PngZrodlo::Plik ? " in a file" : " built in"));
            bool bufor = false;
            try {
                decodePngDo(
                    p.bajty,
                    [&bufor](int w, int h) {
                        bufor = true;
                        // Static so that the memory outlives the callback: the decoder goes on
                        // writing through the returned pointer.
                        static std::vector<std::uint8_t> miejsce;
                        miejsce.resize(static_cast<std::size_t>(w) * h * 3);
                        return miejsce.data();
                    },
                    z);
                ADD_FAILURE() << "accepted";
            } catch (const PngError& e) {
                // The message is checked too, so that a picture refused for some other reason does
                // not pass.
                EXPECT_NE(std::string(e.what()).find(p.komunikat), std::string::npos) << e.what();
            }
            // For the two oversize pictures the refusal must come before the buffer is asked for,
            // so that a header alone cannot bring about a huge allocation. The other cases may
            // fail after it.
            if (std::string(p.opis).rfind("too", 0) == 0) {
                EXPECT_FALSE(bufor);
            }
        }

    // A buffer that cannot be had stops the reading, leaving nothing behind.
    EXPECT_THROW(decodePngDo(dobre, [](int, int) -> std::uint8_t* { throw std::bad_alloc(); }), std::bad_alloc);
}
