#include "common/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace nemb {

namespace {
// Pictures larger than this are refused before any buffer is made for them.
constexpr std::uint32_t maxSide = 16384;
// The gamma a picture in sRGB states (1 / 2.2, in libpng's fixed point).
constexpr png_fixed_point kGammaSrgbPng = 45455;

void sprawdzRozmiarPng(std::uint32_t w, std::uint32_t h) {
    if (w == 0 || h == 0 || w > maxSide || h > maxSide)
        throw PngError("PNG picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is refused");
}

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
    img.format = format;
    std::uint8_t* cel = nullptr;
    try {
        sprawdzRozmiarPng(img.width, img.height);
        cel = bufor(static_cast<int>(img.width), static_cast<int>(img.height));
    } catch (...) {
        png_image_free(&img);
        throw;
    }
    if (!png_image_finish_read(&img, tlo, cel, 0, nullptr))
        throw PngError(std::string("damaged PNG picture: ") + img.message);
}

// One read through libpng's row interface. Only plain data lives here, as
// libpng leaves its functions by longjmp.
struct PngCzytnikRzedow {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* dane = nullptr;
    std::size_t zostalo = 0;
    char blad[256] = {};
};

void pngCzytnikRzedowDane(png_structp png, png_bytep cel, std::size_t n) {
    auto* c = static_cast<PngCzytnikRzedow*>(png_get_io_ptr(png));
    if (n > c->zostalo) png_error(png, "read beyond end of data");
    std::memcpy(cel, c->dane, n);
    c->dane += n;
    c->zostalo -= n;
}

[[noreturn]] void pngCzytnikRzedowBlad(png_structp png, png_const_charp komunikat) {
    auto* c = static_cast<PngCzytnikRzedow*>(png_get_error_ptr(png));
    std::snprintf(c->blad, sizeof c->blad, "%s", komunikat);
    png_longjmp(png, 1);
}

void pngCzytnikRzedowOstrzezenie(png_structp, png_const_charp) {}

// These two hold nothing with a destructor: a libpng error comes back to
// their setjmp. Each gives false, with the message kept, when libpng gave up.
bool pngCzytnikRzedowNaglowek(PngCzytnikRzedow& c, bool bezSumyZlib) {
    if (setjmp(png_jmpbuf(c.png))) return false;
    png_set_benign_errors(c.png, 1);
    if (bezSumyZlib) png_set_option(c.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(c.png, &c, pngCzytnikRzedowDane);
    png_read_info(c.png, c.info);
    return true;
}

bool pngCzytnikRzedowWiersze(PngCzytnikRzedow& c, std::uint8_t* cel, std::size_t dlugosc, png_uint_32 wiersze) {
    if (setjmp(png_jmpbuf(c.png))) return false;
    for (png_uint_32 y = 0; y < wiersze; ++y) png_read_row(c.png, cel + y * dlugosc, nullptr);
    return true;
}

// 8-bit RGB without transparency, interlace or a gamma other than sRGB's is
// what the general path would leave as it stands: its rows are read straight
// into the buffer, without that path's set-up. Gives false, having asked
// `bufor` for nothing, for any other picture and for a header libpng
// refuses; the general path then reads it and reports as it always has.
bool dekodujPngRgbWprost(std::span<const std::uint8_t> bytes, bool bezSumyZlib,
                         const std::function<std::uint8_t*(int width, int height)>& bufor) {
    PngCzytnikRzedow c;
    c.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &c, pngCzytnikRzedowBlad, pngCzytnikRzedowOstrzezenie);
    if (!c.png) return false;
    struct Zwolnij {
        PngCzytnikRzedow& c;
        ~Zwolnij() { png_destroy_read_struct(&c.png, c.info ? &c.info : nullptr, nullptr); }
    } zwolnij{c};
    c.info = png_create_info_struct(c.png);
    if (!c.info) return false;
    c.dane = bytes.data();
    c.zostalo = bytes.size();
    if (!pngCzytnikRzedowNaglowek(c, bezSumyZlib)) return false;
    if (png_get_bit_depth(c.png, c.info) != 8 || png_get_color_type(c.png, c.info) != PNG_COLOR_TYPE_RGB ||
        png_get_interlace_type(c.png, c.info) != PNG_INTERLACE_NONE || png_get_valid(c.png, c.info, PNG_INFO_tRNS))
        return false;
    if (png_get_valid(c.png, c.info, PNG_INFO_gAMA)) {
        png_fixed_point gamma = 0;
        png_get_gAMA_fixed(c.png, c.info, &gamma);
        if (gamma != kGammaSrgbPng) return false;
    }
    const png_uint_32 w = png_get_image_width(c.png, c.info), h = png_get_image_height(c.png, c.info);
    sprawdzRozmiarPng(w, h);
    std::uint8_t* cel = bufor(static_cast<int>(w), static_cast<int>(h));
    if (!pngCzytnikRzedowWiersze(c, cel, std::size_t{w} * 3, h))
        throw PngError(std::string("damaged PNG picture: ") + c.blad);
    return true;
}
}  // namespace

void decodePngDo(std::span<const std::uint8_t> bytes, const std::function<std::uint8_t*(int width, int height)>& bufor,
                 PngZrodlo zrodlo) {
    if (dekodujPngRgbWprost(bytes, zrodlo == PngZrodlo::Wbudowany, bufor)) return;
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
