#pragma once
// The small drawing surface the terrain view draws on: a pen, a brush and a
// font as state, and the few calls the view makes. Coordinates are pixels,
// y down. Boxes exclude their right and bottom edges and a line leaves its
// end point unpainted: pixel sizes of the glyphs count on both.
#include <cstdint>
#include <string>
#include <vector>

namespace nemb {

// A colour as the layout stores it: 0x00BBGGRR.
using TKolor = std::int32_t;

struct TPiksel {
    int x = 0;
    int y = 0;
    bool operator==(const TPiksel&) const = default;
};

struct TPioro {
    TKolor kolor = 0;
    int szerokosc = 1;
    bool widoczne = true;  // false: no outline
    bool kropki = false;   // dotted
    bool operator==(const TPioro&) const = default;
};

struct TPedzel {
    TKolor kolor = 0xFFFFFF;
    bool widoczny = true;  // false: nothing filled, texts stand on nothing
    bool operator==(const TPedzel&) const = default;
};

struct TCzcionka {
    std::string nazwa = "Arial";
    int rozmiar = 8;  // points
    std::uint8_t styl = 0;  // StylPogrubiony | StylKursywa | ...
    TKolor kolor = 0;
    bool operator==(const TCzcionka&) const = default;
};

class Plotno {
public:
    virtual ~Plotno() = default;

    virtual int Szerokosc() const = 0;
    virtual int Wysokosc() const = 0;

    TPioro pioro;
    TPedzel pedzel;
    TCzcionka czcionka;

    // Fills the box with the brush, no outline.
    virtual void WypelnijProstokat(int x1, int y1, int x2, int y2) = 0;
    virtual void Linia(int x1, int y1, int x2, int y2) = 0;
    virtual void Lamana(const std::vector<TPiksel>& p) = 0;
    // Filled with the brush and outlined with the pen.
    virtual void Wielokat(const std::vector<TPiksel>& p) = 0;
    virtual void Elipsa(int x1, int y1, int x2, int y2) = 0;
    virtual void Prostokat(int x1, int y1, int x2, int y2) = 0;
    virtual int SzerokoscTekstu(const std::string& s) = 0;
    virtual int WysokoscTekstu(const std::string& s) = 0;
    // The text's top-left corner at (x, y), on the brush when it is visible.
    virtual void Tekst(int x, int y, const std::string& s) = 0;
};

}  // namespace nemb
