#include "common/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace nemb {

namespace {
// Pictures larger than this are refused before any buffer is made for them.
constexpr std::uint32_t maxSide = 16384;
}  // namespace

namespace {
// Reads the picture into the buffer `bufor` gives, as `format` lays out its
// pixels; pixels with an alpha channel are composed over `tlo` when the
// format has none.
void dekodujPng(std::span<const std::uint8_t> bytes, std::uint32_t format, const png_color* tlo,
                const std::function<std::uint8_t*(int width, int height)>& bufor) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        throw PngError(std::string("not a readable PNG picture: ") + img.message);
    if (img.width == 0 || img.height == 0 || img.width > maxSide || img.height > maxSide) {
        png_image_free(&img);
        throw PngError("PNG picture of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                       " pixels is refused");
    }
    img.format = format;
    std::uint8_t* cel = nullptr;
    try {
        cel = bufor(static_cast<int>(img.width), static_cast<int>(img.height));
    } catch (...) {
        png_image_free(&img);
        throw;
    }
    if (!png_image_finish_read(&img, tlo, cel, 0, nullptr))
        throw PngError(std::string("damaged PNG picture: ") + img.message);
}
}  // namespace

void decodePngDo(std::span<const std::uint8_t> bytes, const std::function<std::uint8_t*(int width, int height)>& bufor) {
    const png_color white{255, 255, 255};
    dekodujPng(bytes, PNG_FORMAT_RGB, &white, bufor);
}

void decodePngRgbaDo(std::span<const std::uint8_t> bytes,
                     const std::function<std::uint8_t*(int width, int height)>& bufor) {
    dekodujPng(bytes, PNG_FORMAT_RGBA, nullptr, bufor);
}

PngImage decodePng(std::span<const std::uint8_t> bytes) {
    PngImage out;
    decodePngDo(bytes, [&out](int w, int h) {
        out.width = w;
        out.height = h;
        out.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
        return out.rgb.data();
    });
    return out;
}

std::vector<std::uint8_t> encodePng(const PngImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        throw PngError("picture size and pixel data disagree");
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgb.data(), 0, nullptr))
        throw PngError(std::string("cannot encode PNG: ") + img.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgb.data(), 0, nullptr))
        throw PngError(std::string("cannot encode PNG: ") + img.message);
    out.resize(size);
    return out;
}

PngImage readPngFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PngError("cannot open " + path.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return decodePng(bytes);
    } catch (const PngError& e) {
        throw PngError(path.string() + ": " + e.what());
    }
}

void writePngFile(const std::filesystem::path& path, const PngImage& image) {
    std::vector<std::uint8_t> bytes = encodePng(image);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PngError("cannot write " + path.string());
}

}  // namespace nemb
