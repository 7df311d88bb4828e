/*
 * Drawing routines that change a Raster in place and keep no state between calls. Pattern cells
 * are cut from a source, optionally shaded, turned, and stamped with white as the see-through
 * colour; a TWzor instead stores the runs of visible pixels beforehand, so stamping it needs no
 * colour tests. Seals are blended through a mask, areas are flood filled by row runs, and a
 * pointer is a hard-edged polygon fill followed by smoothed outlines from LiniaAA.
 */
#include "desk/Rysowanie.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/Rounding.h"

namespace nemb {

void ZmienJasnosc(Raster& picture, int shade) {
    for (int y = 0; y < picture.height(); ++y) {
        std::uint8_t* p = picture.row(y);
        for (int x = 0; x < picture.width(); ++x, p += 3) {
            // White means see-through when a pattern is stamped, so it is left as it is. The cap
            // of 254 keeps other pixels from turning into it: a grey of 250 with shade 20 ends at
            // 254.
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + shade, 0, 254));
        }
    }
}

namespace {
// Moves every pixel to where `to(x, y, n)` says, working on a copy.
template <class F>
void przestaw(Raster& picture, F to) {
    // Targets may be pixels not yet read, hence the copy. `to` must stay inside the picture, since
    // setPixel does no bounds check.
    const Raster src = picture;
    const int w = src.width(), h = src.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto [tx, ty] = to(x, y, w, h);
            picture.setPixel(tx, ty, src.pixel(x, y));
        }
}
}  // namespace

void OdbijPoziomo(Raster& p) {
    przestaw(p, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; });
}
void OdbijPionowo(Raster& p) {
    przestaw(p, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; });
}
void ObrocCwierc1(Raster& p) {
    // Turning in place needs a square: with width 2 and height 4, row 3 would land at x = 2 - 1 -
    // 3 = -2.
    if (p.width() != p.height()) return;
    // The top left corner goes to the top right, a clockwise quarter turn; ObrocCwierc3 is its
    // inverse.
    przestaw(p, [](int x, int y, int n, int) { return std::pair{n - 1 - y, x}; });
}
void ObrocCwierc3(Raster& p) {
    if (p.width() != p.height()) return;
    przestaw(p, [](int x, int y, int n, int) { return std::pair{y, n - 1 - x}; });
}

void Orientuj(Raster& p, int orientation) {
    switch (orientation) {
        case 1: ObrocCwierc1(p); break;
        // The two mirrorings together make a half turn, which works for non-square pictures too.
        case 2: OdbijPoziomo(p); OdbijPionowo(p); break;
        case 3: ObrocCwierc3(p); break;
        case 4: OdbijPoziomo(p); break;
        case 5: OdbijPoziomo(p); ObrocCwierc1(p); break;
        // Order matters: mirroring before the clockwise turn flips across the rising diagonal,
        // while turning first would give the result of case 7, a swap of x and y.
        case 6: OdbijPionowo(p); break;
        case 7: OdbijPoziomo(p); ObrocCwierc3(p); break;
        // Orientation 0 and any unknown value leave the picture unchanged.
        default: break;
    }
}

Raster PrzygotujWzor(int sx, int sy, int size, int orientation, int shade, bool losoweSz, const Raster& source) {
    // Parts of the cell outside the source become white, so RysujWzor leaves the target untouched
    // there.
    Raster cell = source.region(sx, sy, std::max(size, 0), std::max(size, 0), kBialy);
    if (shade != 0 && losoweSz) ZmienJasnosc(cell, shade);
    Orientuj(cell, orientation);
    return cell;
}

void RysujWzor(int sx, int sy, int x, int y, int size, int orientation, int shade, bool losoweSz,
               const Raster& source, Raster& target) {
    if (size <= 0) return;
    target.drawKeyed(PrzygotujWzor(sx, sy, size, orientation, shade, losoweSz, source), 0, 0, size, size, x, y, kBialy);
}

TWzor ZrobWzor(Raster obraz, Rgb k) {
    TWzor w;
    for (int y = 0; y < obraz.height(); ++y) {
        const std::uint8_t* p = obraz.row(y);
        int x = 0;
        while (x < obraz.width()) {
            auto jasny = [&](int i) { return p[3 * i] == k.r && p[3 * i + 1] == k.g && p[3 * i + 2] == k.b; };
            while (x < obraz.width() && jasny(x)) ++x;
            // A run starts at the first pixel differing from k: a row k k A B k C gives runs at 2
            // with length 2 and at 5 with length 1. Trailing key pixels leave x equal to `od`, and
            // nothing is stored.
            const int od = x;
            while (x < obraz.width() && !jasny(x)) ++x;
            if (x > od) w.odcinki.push_back({y, od, x - od});
        }
    }
    // The picture is moved only after the scan, which reads its rows through p.
    w.obraz = std::move(obraz);
    return w;
}

void RysujWzor(const TWzor& wzor, Raster& target, int x, int y) {
    for (const TWzor::Odcinek& o : wzor.odcinki) {
        const int ty = y + o.y;
        if (ty < 0 || ty >= target.height()) continue;
        // Clipping on the left shifts the source as well: x = -3 with a run at 1 of length 5
        // starts at -2, so 3 pixels are copied from source column 3 to column 0.
        int od = x + o.x, w = o.w, sx = o.x;
        if (od < 0) {
            w += od;
            sx -= od;
            od = 0;
        }
        w = std::min(w, target.width() - od);
        if (w <= 0) continue;
        std::memcpy(target.row(ty) + od * 3, wzor.obraz.row(o.y) + sx * 3, static_cast<std::size_t>(w) * 3);
    }
}

int MieszajPlombe(int s, int d, int a) {
    // round(s + (d - s) a / 255) = round((s (255 - a) + d a) / 255) in whole
    // numbers; 255 being odd, the quotient never ends in exactly one half.
    const int licznik = s * (255 - a) + d * a;
    // a weighs the target: 0 gives s and 255 gives d. For s = 10, d = 20, a = 128 the numerator is
    // 3830, and (3830 + 127) / 255 gives 15.
    if (licznik >= 0) return (licznik + 127) / 255;
    // Integer division cuts towards zero, so adding 127 would round negative values wrongly. Byte
    // inputs never get here.
    return static_cast<int>(roundEven(licznik / 255.0));
}

void NalozPlombe(int sx, int sy, int x, int y, int mx, int my, int w, int h, const Raster& source,
                 Raster& target, const Raster& mask) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!source.contains(sx + i, sy + j) || !target.contains(x + i, y + j) ||
                !mask.contains(mx + i, my + j))
                continue;
            // Each channel has its own weight from the mask: black there puts the source pixel in,
            // white keeps the target.
            Rgb s = source.pixel(sx + i, sy + j), d = target.pixel(x + i, y + j), a = mask.pixel(mx + i, my + j);
            target.setPixel(x + i, y + j,
                            {static_cast<std::uint8_t>(MieszajPlombe(s.r, d.r, a.r)),
                             static_cast<std::uint8_t>(MieszajPlombe(s.g, d.g, a.g)),
                             static_cast<std::uint8_t>(MieszajPlombe(s.b, d.b, a.b))});
        }
}

void WypelnijObszar(Raster& picture, int x, int y, Rgb obszar, Rgb nowy) {
    // Equal colours must stop here, because filled pixels would still match `obszar` and the stack
    // would never run empty.
    if (!picture.contains(x, y) || picture.pixel(x, y) != obszar || obszar == nowy) return;
    std::vector<std::pair<int, int>> stos{{x, y}};
    while (!stos.empty()) {
        auto [sx, sy] = stos.back();
        stos.pop_back();
        // The same run can be pushed from more than one neighbour; by the second time it has been
        // recoloured and is skipped.
        if (picture.pixel(sx, sy) != obszar) continue;
        // Fill the run of the row, then look for runs above and below it.
        int l = sx, r = sx;
        while (l > 0 && picture.pixel(l - 1, sy) == obszar) --l;
        while (r + 1 < picture.width() && picture.pixel(r + 1, sy) == obszar) ++r;
        for (int i = l; i <= r; ++i) picture.setPixel(i, sy, nowy);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= picture.height()) continue;
            bool wRunie = false;
            for (int i = l; i <= r; ++i) {
                const bool tak = picture.pixel(i, ny) == obszar;
                // One seed per run is enough, since popping it widens it both ways. Looking just
                // at columns l to r means the fill does not leak through diagonal contacts.
                if (tak && !wRunie) stos.emplace_back(i, ny);
                wRunie = tak;
            }
        }
    }
}

namespace {
int clampToInt(double v, int lo, int hi) {
    // The negated test catches NaN, whose conversion to int would be undefined, as would that of a
    // value out of range.
    if (!(v >= lo)) return lo;  // also NaN
    if (v > hi) return hi;
    return static_cast<int>(v);
}
}  // namespace

// Walks along the longer axis of the line and, at each step, visits a short span of pixels across
// it, blending each by its distance from the segment.
void LiniaAA(Rgb colour, Raster& picture, float fx1, float fy1, float fx2, float fy2, float width) {
    const int W = picture.width(), H = picture.height();
    double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
    // Full colour reaches hw from the axis and fades out over one more pixel: width 3 gives hw =
    // 1, solid to distance 1 and gone at 2. The sign of the width is ignored.
    const double hw = (std::fabs(static_cast<double>(width)) - 1.0) / 2.0;
    if ((x1 < -hw && x2 < -hw) || (x1 > W + hw && x2 > W + hw) || (y1 < -hw && y2 < -hw) ||
        (y1 > H + hw && y2 > H + hw))
        return;
    // Ties count as steep, so equal y values in that branch mean a line of no length, which is
    // dropped. Both later divisions therefore have a nonzero divisor.
    const bool steep = std::fabs(x2 - x1) <= std::fabs(y2 - y1);
    if (steep) {
        if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
        if (y1 == y2) return;
    } else if (x1 > x2) {
        std::swap(x1, x2), std::swap(y1, y2);
    }
    const double L = std::hypot(x2 - x1, y2 - y1);
    const double angle = std::atan2(y2 - y1, x2 - x1);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // Half the span visited across the line, 2 pixels for width 3. Pixels beyond it stay untouched
    // even where the fade would still reach them; the minimum of 0.5 serves widths below 1.
    const double m = std::max(1.5 * hw + 0.5, 0.5);

    auto paint = [&](int X, int Y) {
        if (!picture.contains(X, Y)) return;
        const double rx = X - x1, ry = Y - y1;
        // dC is the distance from the endless line, dS and dE the distances along it from the two
        // ends. A pixel past an end is measured from that end point instead, which rounds the
        // line's ends.
        const double dC = std::fabs(-rx * uy + ry * ux);
        const double dS = std::fabs(rx * ux + ry * uy);
        const double dE = std::fabs((X - x2) * ux + (Y - y2) * uy);
        double d;
        if (dE > L && dS < dE)
            d = std::hypot(rx, ry);
        else if (dS > L && dE < dS)
            d = std::hypot(X - x2, Y - y2);
        else
            d = dC;
        // t is the share of the old pixel kept: d = 1.25 with hw = 1 gives 0.25, so black over 200
        // leaves 50.
        const double t = std::clamp(d - hw, 0.0, 1.0);
        std::uint8_t* p = picture.row(Y) + X * 3;
        const std::uint8_t c[3] = {colour.r, colour.g, colour.b};
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(roundEven(p[k] * t + c[k] * (1.0 - t)));
    };

    if (!steep) {
        const int from = clampToInt(std::floor(x1 - hw), -1, W), to = clampToInt(std::ceil(x2 + hw), -1, W);
        for (int X = std::max(from, 0); X <= std::min(to, W - 1); ++X) {
            const double yc = y1 + (X - x1) * (y2 - y1) / (x2 - x1);
            // Clamped before rounding so that a steeply extrapolated or distant value stays in a
            // small range; the loop then trims it to the picture.
            const int a = clampToInt(static_cast<double>(roundEven(std::clamp(yc - m, -2.0, H + 2.0))), -2, H + 2);
            const int b = clampToInt(static_cast<double>(roundEven(std::clamp(yc + m, -2.0, H + 2.0))), -2, H + 2);
            for (int Y = std::max(a, 0); Y <= std::min(b, H - 1); ++Y) paint(X, Y);
        }
    } else {
        // The same walk with the axes exchanged; stepping by rows keeps a steep line free of gaps.
        const int from = clampToInt(std::floor(y1 - hw), -1, H), to = clampToInt(std::ceil(y2 + hw), -1, H);
        for (int Y = std::max(from, 0); Y <= std::min(to, H - 1); ++Y) {
            const double xc = x1 + (Y - y1) * (x2 - x1) / (y2 - y1);
            const int a = clampToInt(static_cast<double>(roundEven(std::clamp(xc - m, -2.0, W + 2.0))), -2, W + 2);
            const int b = clampToInt(static_cast<double>(roundEven(std::clamp(xc + m, -2.0, W + 2.0))), -2, W + 2);
            for (int X = std::max(a, 0); X <= std::min(b, W - 1); ++X) paint(X, Y);
        }
    }
}

void RysujWskazowke(std::span<const float> xs, std::span<const float> ys, Raster& picture, Rgb brush,
                    float penWidth) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return;
    std::vector<double> px(n), py(n);
    // Fill and outline both use these rounded corners, so their edges agree.
    for (std::size_t i = 0; i < n; ++i) {
        px[i] = static_cast<double>(roundEven(xs[i]));
        py[i] = static_cast<double>(roundEven(ys[i]));
    }
    // Even-odd fill sampled at pixel centres: a polygon with whole-pixel
    // corners covers its left and top edges but not its right and bottom ones.
    const double top = *std::min_element(py.begin(), py.end()), bottom = *std::max_element(py.begin(), py.end());
    std::vector<double> cross;
    for (int Y = std::max(0, static_cast<int>(top)); Y < std::min<double>(picture.height(), bottom); ++Y) {
        const double cy = Y + 0.5;
        cross.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            // Corners are whole numbers and cy ends in a half, so no corner lies on the sampled
            // line. A horizontal edge fails the test, which also keeps the divisor from being
            // zero.
            if ((py[i] <= cy) != (py[j] <= cy)) cross.push_back(px[i] + (cy - py[i]) * (px[j] - px[i]) / (py[j] - py[i]));
        }
        std::sort(cross.begin(), cross.end());
        // Sorted crossings are taken in pairs, entering and leaving the shape, so where the
        // outline crosses itself an area enclosed twice stays unfilled.
        for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
            // Crossings at 2.0 and 5.0 fill pixels 2 to 4, those whose centres lie between them.
            const int a = std::max(0, static_cast<int>(std::ceil(cross[k] - 0.5)));
            const int b = std::min(picture.width() - 1, static_cast<int>(std::ceil(cross[k + 1] - 0.5)) - 1);
            for (int X = a; X <= b; ++X) picture.setPixel(X, Y, brush);
        }
    }
    // The modulo closes the outline from the last corner to the first. Drawn after the fill, it
    // also covers the right and bottom edges that the fill leaves out; a single point draws
    // nothing.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        LiniaAA(brush, picture, static_cast<float>(px[i]), static_cast<float>(py[i]), static_cast<float>(px[j]),
                static_cast<float>(py[j]), penWidth);
    }
}

}  // namespace nemb
