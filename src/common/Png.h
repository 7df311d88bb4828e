#pragma once
// PNG pictures to and from plain 8-bit RGB rasters. Every picture the program
// reads (desk backgrounds, lamp sheets, seals) passes through here, so the
// rest of the code sees only rows of R, G, B bytes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <vector>

namespace nemb {

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rows from the top, three bytes per pixel in R, G, B order, no padding.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Where a picture's bytes come from. Pictures built into the program cannot
// have been damaged on the way, so the zlib checksum of their pixel data, a
// pass over every decoded byte, may go unchecked; chunk checksums never do.
enum class PngZrodlo : std::uint8_t { Plik, Wbudowany };

// Any PNG colour type and bit depth becomes 8-bit RGB; pixels with an alpha
// channel are composed over white, which the desk pictures treat as empty.
// Throws PngError for data that is not a readable PNG.
PngImage decodePng(std::span<const std::uint8_t> bytes);
// The same into a buffer that `bufor` gives for the picture's width and
// height (width x height x 3 bytes); it needs no clearing, every byte is written.
void decodePngDo(std::span<const std::uint8_t> bytes, const std::function<std::uint8_t*(int width, int height)>& bufor,
                 PngZrodlo zrodlo = PngZrodlo::Plik);
// The same with the alpha channel kept: four bytes per pixel, R, G, B, A,
// not premultiplied.
void decodePngRgbaDo(std::span<const std::uint8_t> bytes,
                     const std::function<std::uint8_t*(int width, int height)>& bufor);
// Throws PngError when the image's size and pixel buffer disagree.
std::vector<std::uint8_t> encodePng(const PngImage& image);

PngImage readPngFile(const std::filesystem::path& path);
void writePngFile(const std::filesystem::path& path, const PngImage& image);

}  // namespace nemb
