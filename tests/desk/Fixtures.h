#pragma once
// Small generated pictures for the desk tests: every sheet cell has its own
// colour and a marker in its top-left pixel, so a test can tell which cell
// (and which corner of it) landed where.
#include <string>
#include <vector>

#include "common/Random.h"
#include "desk/Pulpit.h"
#include "desk/Raster.h"

namespace nemb::fx {

inline constexpr Rgb kZnacznik{1, 2, 3};
inline constexpr Rgb kJasne{200, 200, 200};
inline constexpr Rgb kCiemne{40, 40, 40};

inline Rgb kolorKn(int s, int r) { return {static_cast<std::uint8_t>(10 + 10 * s), static_cast<std::uint8_t>(10 + 20 * r), 120}; }
inline Rgb kolorSz(int c, int r) { return {static_cast<std::uint8_t>(20 + 40 * c), static_cast<std::uint8_t>(10 + 15 * r), 100}; }
// Digit sheet pixel (x, y) is coloured (x, y, 77): the source of any drum pixel can be read back.
inline Rgb kolorCyfry(int x, int y) { return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77}; }
inline Rgb kolorPlomby(int p) { return {static_cast<std::uint8_t>(50 + 40 * p), 60, 70}; }
inline constexpr Rgb kDlon{0, 100, 0};

inline void prostokat(Raster& r, int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (r.contains(i, j)) r.setPixel(i, j, c);
}

inline Raster arkuszKn() {
    Raster r(185, 117);
    for (int row = 0; row < 9; ++row)
        for (int s = 0; s < 14; ++s) {
            prostokat(r, 13 * s, 13 * row, 13, 13, kolorKn(s, row));
            r.setPixel(13 * s, 13 * row, kZnacznik);
        }
    for (int y = 107; y < 117; ++y)
        for (int x = 144; x < 185; ++x) r.setPixel(x, y, kolorCyfry(x, y));
    return r;
}

inline Raster arkuszSz() {
    Raster r(185, 555);
    for (int row = 0; row < 15; ++row)
        for (int c = 0; c < 5; ++c) {
            prostokat(r, 37 * c, 37 * row, 37, 37, kolorSz(c, row));
            r.setPixel(37 * c, 37 * row, kZnacznik);
        }
    return r;
}

// Seal p is solid; its mask covers the left 12 columns and leaves the rest.
inline Raster arkuszPlomb() {
    Raster r(250, 31);
    for (int p = 0; p < 5; ++p) {
        prostokat(r, 25 * p, 0, 25, 31, kolorPlomby(p));
        prostokat(r, 125 + 25 * p, 0, 12, 31, {0, 0, 0});
        prostokat(r, 125 + 25 * p + 12, 0, 13, 31, {255, 255, 255});
    }
    return r;
}

inline Raster dlon() {
    Raster r(17, 23, kCzerwony);
    prostokat(r, 5, 5, 3, 3, kDlon);
    return r;
}

// A desk with every sheet set and a light background of the given size.
inline void ustawObrazy(TPulpit& p, int w = 400, int h = 300) {
    p.SetTlo(Raster(w, h, kJasne));
    p.SetPodswKn(arkuszKn());
    p.SetPodswSz(arkuszSz());
    p.SetPlomby(arkuszPlomb());
    p.SetDlonPush(dlon());
    p.SetDlonPull(dlon());
}

struct Pulpit {
    Random los{7};
    TPulpit p{los};
    explicit Pulpit(const std::vector<std::string>& uklad = {}, int w = 400, int h = 300) {
        ustawObrazy(p, w, h);
        if (!uklad.empty()) p.WczytajUklad(uklad);
    }
};

}  // namespace nemb::fx
