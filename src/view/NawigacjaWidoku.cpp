/*
 * Keeps the view's centre and scale in step with the mouse. Each move is measured from the
 * previous one, so the stored pointer position is refreshed on every call.
 */
#include "view/NawigacjaWidoku.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace nemb {

void TNawigacja::RuchMyszy(int x, int y, bool lewy, bool prawy) {
    const int dx = x - ostatniX, dy = y - ostatniY;
    bool przesuniety = false;
    if (lewy && std::abs(dx) < Skok && std::abs(dy) < Skok) {
        przesuniety = true;
        if (pominRuch) {
            pominRuch = false;
        } else {
            cx -= static_cast<float>(dx) / skala;
            cy += static_cast<float>(dy) / skala;
        }
    }
    // From scale 5, 20 pixels up gives 5 * 100 / 80 = 6.25; from 100 pixels up the divisor would
    // be zero or less, so the scale goes straight to its maximum.
    if (!przesuniety && prawy && std::abs(dy) < Skok) {
        if (pominRuch) {
            pominRuch = false;
        } else {
            // Each pixel up zooms in by about one per cent, each pixel down out.
            if (dy + 100 <= 0)
                skala = NajwiekszaSkala;
            else
                skala = std::min(std::max(skala * 100.0f / static_cast<float>(dy + 100), NajmniejszaSkala),
                                 NajwiekszaSkala);
            if (dy != 0) zoom = true;
        }
    }
    ostatniX = x;
    ostatniY = y;
}

void TNawigacja::Kolko(int kat, int x, int y, int w, int h) {
    if (kat == 0) return;
    float wx = 0, wy = 0;
    // Must be read at the old scale. The centre is then solved back from the clamped scale, so the
    // point stays under the pointer even at the limits.
    DoSwiata(x, y, w, h, wx, wy);
    const float czynnik = std::pow(KrokKolka, static_cast<float>(kat) / Zabek);
    skala = std::min(std::max(skala * czynnik, NajmniejszaSkala), NajwiekszaSkala);
    cx = wx - static_cast<float>(x - w / 2) / skala;
    cy = wy - static_cast<float>(h / 2 - y) / skala;
}

void TNawigacja::Centruj() {
    cx = PoczatkowyX;
    cy = PoczatkowyY;
    skala = PoczatkowaSkala;
}

void TNawigacja::DoSwiata(int x, int y, int w, int h, float& wx, float& wy) const {
    wx = static_cast<float>(x - w / 2) / skala + cx;
    wy = static_cast<float>(h / 2 - y) / skala + cy;
}

}  // namespace nemb
