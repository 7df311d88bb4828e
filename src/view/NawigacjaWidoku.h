#pragma once
// Where the terrain view looks and how the mouse moves it: the centre and
// the scale, a drag with the left button pans, a drag with the right button
// or the wheel zooms. Pixels are the view's, y down; the world is metres, y up.
namespace nemb {

struct TNawigacja {
    // The view's centre and scale when the program starts and after "Centruj widok".
    static constexpr float PoczatkowyX = -37.5f;
    static constexpr float PoczatkowyY = -24.8f;
    static constexpr float PoczatkowaSkala = 5.0f;
    static constexpr float NajmniejszaSkala = 0.05f;
    static constexpr float NajwiekszaSkala = 100.0f;
    // A move of this many pixels or more between two events is a jump, not a drag.
    static constexpr int Skok = 200;
    // One notch of the wheel.
    static constexpr int Zabek = 120;
    // The factor one notch zooms by.
    static constexpr float KrokKolka = 1.25f;

    float cx = PoczatkowyX;
    float cy = PoczatkowyY;
    float skala = PoczatkowaSkala;  // pixels per metre
    int ostatniX = 0, ostatniY = 0;  // the mouse at the previous move event
    // A right-button drag has zoomed since the last button release: that
    // release opens no popup.
    bool zoom = false;
    // A popup has just been shown: the next drag step only takes the mouse
    // position, so that the way back from the popup moves nothing.
    bool pominRuch = false;

    // A mouse move to (x, y) with the buttons as they are.
    void RuchMyszy(int x, int y, bool lewy, bool prawy);
    // The wheel turned by `kat` eighths of a degree (120 a notch, positive
    // away from the user) with the pointer at (x, y) in a view w by h: the
    // scale changes by KrokKolka a notch and the world point under the
    // pointer stays under it.
    void Kolko(int kat, int x, int y, int w, int h);
    void Centruj();
    // The world point under a pixel of a view w by h.
    void DoSwiata(int x, int y, int w, int h, float& wx, float& wy) const;
};

}  // namespace nemb
