/*
 * Creates, decodes, encodes, fills and copies pictures held as packed three-byte pixels. Rectangle
 * copies first pass through clip, which trims them to both pictures, and then work row by row on
 * raw bytes. draw and region lean on each other: region draws into a new picture, and draw cuts a
 * region when source and target are the same object. Large pixel buffers come from a different
 * allocator than small ones, and the byte count decides which one is used.
 */
#include "desk/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <stdexcept>
#include <string>

#include "common/Png.h"
#include "common/Resources.h"

namespace nemb {

Raster::Raster(int width, int height, Rgb fill) {
    // Checked before the resize, because a negative size converted to std::size_t would become an
    // enormous one.
    if (width < 0 || height < 0) throw std::invalid_argument("negative picture size");
    w_ = width;
    h_ = height;
    px_.resize(static_cast<std::size_t>(w_) * h_ * 3);
    this->fill(fill);
}

namespace {
// From this size on a picture's pixels ask for huge pages.
constexpr std::size_t kDuzaStrona = std::size_t{2} << 20;
}  // namespace

void* PrzydzielPamiecRastra(std::size_t bajty) {
    if (bajty >= kDuzaStrona) {
        // aligned_alloc wants a size that is a multiple of the alignment, so 3 MiB is rounded up
        // to 4 MiB.
        const std::size_t calosc = (bajty + kDuzaStrona - 1) / kDuzaStrona * kDuzaStrona;
        if (void* p = std::aligned_alloc(kDuzaStrona, calosc)) {
            // Only advice: without huge pages the system gives ordinary ones.
            madvise(p, calosc, MADV_HUGEPAGE);
            return p;
        }
        throw std::bad_alloc();
    }
    return ::operator new(bajty);
}

// `bajty` must equal the size asked for at allocation, as it alone tells whether the block came
// from aligned_alloc or operator new.
void ZwolnijPamiecRastra(void* p, std::size_t bajty) noexcept {
    if (bajty >= kDuzaStrona)
        std::free(p);
    else
        ::operator delete(p);
}

Raster Raster::zPng(std::span<const std::uint8_t> bytes) { return zPng(bytes, PngZrodlo::Plik); }

Raster Raster::zPng(std::span<const std::uint8_t> bytes, PngZrodlo zrodlo) {
    Raster r;
    // The size becomes known during decoding, so the callback sets it and hands out the picture's
    // own buffer, which avoids a second copy.
    decodePngDo(
        bytes,
        [&r](int w, int h) {
            r.w_ = w;
            r.h_ = h;
            r.px_.resize(static_cast<std::size_t>(w) * h * 3);
            return r.px_.data();
        },
        zrodlo);
    return r;
}

std::vector<std::uint8_t> Raster::doPng() const {
    PngImage img;
    img.width = w_;
    img.height = h_;
    img.rgb.assign(px_.begin(), px_.end());
    return encodePng(img);
}

void Raster::fill(Rgb c) {
    const std::size_t n = px_.size();
    if (n == 0) return;
    std::uint8_t* p = px_.data();
    // A grey, white above all, is one byte over and over.
    if (c.r == c.g && c.g == c.b) {
        std::memset(p, c.r, n);
        return;
    }
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
    // The filled part doubles each time: for 15 bytes it grows 3, 6, 12, 15. k never exceeds
    // `gotowe`, so source and destination do not overlap.
    for (std::size_t gotowe = 3; gotowe < n;) {
        const std::size_t k = std::min(gotowe, n - gotowe);
        std::memcpy(p + gotowe, p, k);
        gotowe += k;
    }
}

namespace {
// Narrows a copy of a w x h rectangle so that both ends lie inside their pictures.
bool clip(int sw, int sh, int dw, int dh, int& sx, int& sy, int& w, int& h, int& x, int& y) {
    // Cutting the left or top of one end moves the other end too: sx = -2, w = 5, x = 0 becomes sx
    // = 0, w = 3, x = 2.
    if (sx < 0) { w += sx; x -= sx; sx = 0; }
    if (sy < 0) { h += sy; y -= sy; sy = 0; }
    if (x < 0) { w += x; sx -= x; x = 0; }
    if (y < 0) { h += y; sy -= y; y = 0; }
    w = std::min({w, sw - sx, dw - x});
    h = std::min({h, sh - sy, dh - y});
    return w > 0 && h > 0;
}
}  // namespace

void Raster::draw(const Raster& src, int sx, int sy, int w, int h, int x, int y) {
    if (!clip(src.w_, src.h_, w_, h_, sx, sy, w, h, x, y)) return;
    // Overlapping ranges are not allowed in memcpy, so a picture drawn onto itself goes through a
    // copy. The nested call sees a different source and cannot recurse again.
    if (&src == this) {
        Raster copy = src.region(sx, sy, w, h);
        draw(copy, 0, 0, w, h, x, y);
        return;
    }
    for (int j = 0; j < h; ++j)
        std::memcpy(row(y + j) + x * 3, src.row(sy + j) + sx * 3, static_cast<std::size_t>(w) * 3);
}

void Raster::drawKeyed(const Raster& src, int sx, int sy, int w, int h, int x, int y, Rgb key) {
    if (!clip(src.w_, src.h_, w_, h_, sx, sy, w, h, x, y)) return;
    // Working in place could read pixels this same call had already overwritten.
    if (&src == this) {
        Raster copy = src.region(sx, sy, w, h);
        drawKeyed(copy, 0, 0, w, h, x, y, key);
        return;
    }
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* s = src.row(sy + j) + sx * 3;
        std::uint8_t* d = row(y + j) + x * 3;
        for (int i = 0; i < w; ++i, s += 3, d += 3) {
            if (s[0] == key.r && s[1] == key.g && s[2] == key.b) continue;
            d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
    }
}

Raster Raster::region(int x, int y, int w, int h, Rgb outside) const {
    // A negative size gives an empty picture instead of the constructor's exception.
    Raster r(std::max(w, 0), std::max(h, 0), outside);
    r.draw(*this, x, y, w, h, 0, 0);
    return r;
}

Raster obrazWbudowany(std::string_view name) {
    try {
        return Raster::zPng(resource(name), PngZrodlo::Wbudowany);
    } catch (const std::exception& e) {
        // Any decoding or lookup exception leaves as runtime_error, so callers cannot catch
        // PngError from here.
        throw std::runtime_error("picture \"" + std::string(name) + "\": " + e.what());
    }
}

}  // namespace nemb
