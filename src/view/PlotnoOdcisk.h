#pragma once
// A drawing surface that passes every call on to another one and keeps a
// 64-bit digest of the calls, each with the pen, brush and font it was made
// with. A frame's pixels follow from its calls and the surface's size, so
// two frames with the same digest look the same: a live view can tell that
// a new frame would show nothing new without painting it. Texts are
// measured by the surface passed to, so the labels stand as they would.
#include <cstdint>

#include "view/Plotno.h"

namespace nemb {

class PlotnoOdcisk : public Plotno {
public:
    explicit PlotnoOdcisk(Plotno& cel);

    int Szerokosc() const override { return cel_.Szerokosc(); }
    int Wysokosc() const override { return cel_.Wysokosc(); }

    void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
    void Linia(int x1, int y1, int x2, int y2) override;
    void Lamana(const std::vector<TPiksel>& p) override;
    void Wielokat(const std::vector<TPiksel>& p) override;
    void Elipsa(int x1, int y1, int x2, int y2) override;
    void Prostokat(int x1, int y1, int x2, int y2) override;
    int SzerokoscTekstu(const std::string& s) override;
    int WysokoscTekstu(const std::string& s) override;
    void Tekst(int x, int y, const std::string& s) override;

    // The digest of the size and the calls so far.
    std::uint64_t Odcisk() const { return h_; }

private:
    enum Wywolanie : std::uint64_t { Wypelnienie = 1, Odcinek, Lamanej, Wielokata, Elipsy, Ramki, Tekstu };
    void Dodaj(std::uint64_t v);
    void Dodaj(const std::string& s);
    // Hands the pen and brush (and the font) on and adds them to the digest.
    void Stan(Wywolanie w, bool zCzcionka = false);
    void Punkty(const std::vector<TPiksel>& p);
    void Czcionka();

    Plotno& cel_;
    std::uint64_t h_ = 0;
};

}  // namespace nemb
