#pragma once
// A drawing surface that paints nothing and keeps the outline of what is
// drawn on it: each line as a segment, every other shape as its box, and
// the box of each text apart. The terrain view draws its signals on it
// before a frame, so that the frame's labels can keep clear of them. Texts
// are measured by the surface passed to, so they stand as they would there.
#include <vector>

#include "view/Plotno.h"

namespace nemb {

// A box of screen pixels; its right and bottom edges excluded.
struct TProstokatEkranu {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const TProstokatEkranu&) const = default;
};

// Whether two boxes share a pixel.
bool Nakladaja(const TProstokatEkranu& a, const TProstokatEkranu& b);
// Pixels between the centres of two boxes' nearest pixels; 0 where they share one.
double Odstep(const TProstokatEkranu& a, const TProstokatEkranu& b);

// The outline of a drawing.
struct TObrys {
    struct TOdcinek {
        TPiksel a, b;
        int szerokosc;  // the pen's, in pixels
    };
    std::vector<TOdcinek> odcinki;
    std::vector<TProstokatEkranu> pola;
    TProstokatEkranu ramka;  // the box of it all

    void Dodaj(const TOdcinek& o);
    void Dodaj(const TProstokatEkranu& r);
    bool Pusty() const { return odcinki.empty() && pola.empty(); }
    // The box shares a pixel with the drawing.
    bool Zakrywa(const TProstokatEkranu& r) const;
    // Pixels from the box to the nearest part of the drawing; 0 where they meet.
    double Odleglosc(const TProstokatEkranu& r) const;

private:
    void Poszerz(const TProstokatEkranu& r);
};

class PlotnoObrysu : public Plotno {
public:
    explicit PlotnoObrysu(Plotno& miary) : miary_(miary) {}

    int Szerokosc() const override { return miary_.Szerokosc(); }
    int Wysokosc() const override { return miary_.Wysokosc(); }

    void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
    void Linia(int x1, int y1, int x2, int y2) override;
    void Lamana(const std::vector<TPiksel>& p) override;
    void Wielokat(const std::vector<TPiksel>& p) override;
    void Elipsa(int x1, int y1, int x2, int y2) override;
    void Prostokat(int x1, int y1, int x2, int y2) override;
    int SzerokoscTekstu(const std::string& s) override;
    int WysokoscTekstu(const std::string& s) override;
    void Tekst(int x, int y, const std::string& s) override;

    // Starts a new drawing.
    void Wyczysc();

    TObrys obrys;                          // the drawing, texts left out
    std::vector<TProstokatEkranu> teksty;  // the texts' boxes

private:
    void Pole(const std::vector<TPiksel>& p);
    Plotno& miary_;
};

}  // namespace nemb
