#pragma once
// Pixel operations of the desk pictures: sprite cells in eight orientations,
// shading, masked blending of seals, anti-aliased lines and polygons.
#include <span>
#include <vector>

#include "desk/Raster.h"

namespace nemb {

// Every pixel but pure white: each component moved by `shade`, kept in
// 0..254 so that a shaded pixel never turns transparent.
void ZmienJasnosc(Raster& picture, int shade);
void OdbijPoziomo(Raster& picture);   // mirror left-right
void OdbijPionowo(Raster& picture);   // mirror top-bottom
void ObrocCwierc1(Raster& picture);   // a quarter turn clockwise (square pictures)
void ObrocCwierc3(Raster& picture);   // a quarter turn anticlockwise (square pictures)
// Orientation 0..7: none, clockwise, half turn, anticlockwise, mirror,
// mirror + clockwise, flip, mirror + anticlockwise. Others leave the picture.
void Orientuj(Raster& picture, int orientation);

// The size x size cell of `source` at (sx, sy), shaded and oriented, ready to
// be drawn with pure white transparent.
Raster PrzygotujWzor(int sx, int sy, int size, int orientation, int shade, bool losoweSz, const Raster& source);
// A prepared picture with its transparent pixels left out: drawn as runs of
// opaque pixels, so drawing it costs little more than copying them.
struct TWzor {
    struct Odcinek {
        int y, x, w;
    };
    Raster obraz;
    std::vector<Odcinek> odcinki;
};
TWzor ZrobWzor(Raster obraz, Rgb przezroczysty = kBialy);
// Draws the prepared picture with its top-left corner at (x, y), clipped.
void RysujWzor(const TWzor& wzor, Raster& target, int x, int y);

// Draws the size x size cell of `source` at (sx, sy) onto `target` at (x, y),
// shaded (when `shade` is not 0 and `losoweSz` is set) and oriented, with
// pure white transparent. Pixels outside either picture are skipped.
void RysujWzor(int sx, int sy, int x, int y, int size, int orientation, int shade, bool losoweSz,
               const Raster& source, Raster& target);

// One colour component of a picture blended through a mask value:
// round(s + (d - s) x a / 255), a = 0 the source, 255 the background.
int MieszajPlombe(int s, int d, int a);
// Blends the w x h rectangle of `source` at (sx, sy) over `target` at (x, y)
// through `mask` at (mx, my). Pixels outside any of the pictures are skipped.
void NalozPlombe(int sx, int sy, int x, int y, int mx, int my, int w, int h, const Raster& source,
                 Raster& target, const Raster& mask);

// Flood fill: the area of colour `obszar` connected (side by side) to (x, y)
// becomes `nowy`. Nothing happens when (x, y) is not of colour `obszar`.
void WypelnijObszar(Raster& picture, int x, int y, Rgb obszar, Rgb nowy);

// Anti-aliased line of the given width (rounded ends) from (x1, y1) to (x2, y2).
void LiniaAA(Rgb colour, Raster& picture, float x1, float y1, float x2, float y2, float width);
// Filled polygon through the points, rounded to whole pixels, with its edges
// smoothed by anti-aliased lines of `penWidth`.
void RysujWskazowke(std::span<const float> xs, std::span<const float> ys, Raster& picture, Rgb brush,
                    float penWidth = 1.0f);

}  // namespace nemb
