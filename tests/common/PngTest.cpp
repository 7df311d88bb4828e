#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include "common/Png.h"

using namespace nemb;

namespace {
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
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr));
    out.resize(size);
    return out;
}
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
    EXPECT_EQ(szary.rgb, (std::vector<std::uint8_t>{0, 0, 0, 200, 200, 200}));
    // Transparent pixels come out white; opaque ones keep their colour.
    auto alfa = decodePng(zapisz(PNG_FORMAT_RGBA, 2, 1, {10, 20, 30, 255, 10, 20, 30, 0}));
    EXPECT_EQ(alfa.rgb, (std::vector<std::uint8_t>{10, 20, 30, 255, 255, 255}));
}

TEST(Png, DamagedDataIsRefused) {
    std::vector<std::uint8_t> dobre = encodePng(obrazek());
    EXPECT_THROW(decodePng({}), PngError);
    EXPECT_THROW(decodePng(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}), PngError);
    std::vector<std::uint8_t> uciete(dobre.begin(), dobre.begin() + dobre.size() / 2);
    EXPECT_THROW(decodePng(uciete), PngError);
    PngImage zle = obrazek();
    zle.rgb.pop_back();
    EXPECT_THROW(encodePng(zle), PngError);
    EXPECT_THROW(readPngFile("/nonexistent/picture.png"), PngError);
}
