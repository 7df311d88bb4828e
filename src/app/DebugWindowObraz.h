#pragma once
// The debug window's module pictures drawn with Qt: the canvases of the
// line posts and of the blocks and crossings over a QPainter, and one
// module laid out on its image, part by part.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "app/PlotnoBlokady.h"
#include "line/RysunekPrzejazdu.h"
#include "posts/PostD.h"
#include "shell/Debugowanie.h"

namespace nemb {

// The blocks' canvas with a brush: the blocks leave it at the background,
// so their boxes stand on it; the crossings fill their shapes with it.
class PlotnoPrzejazduQt : public TPlotnoPrzejazdu {
public:
    PlotnoPrzejazduQt(QPainter& p, QColor tlo);
    void Pogrubienie(bool b) override { blok_.Pogrubienie(b); }
    void Kolor(Rgb k) override { blok_.Kolor(k); }
    int SzerokoscTekstu(const std::string& t) override { return blok_.SzerokoscTekstu(t); }
    void Tekst(int x, int y, const std::string& t) override { blok_.Tekst(x, y, t); }
    void Prostokat(int x1, int y1, int x2, int y2) override { blok_.Prostokat(x1, y1, x2, y2); }
    void Linia(int x1, int y1, int x2, int y2) override { blok_.Linia(x1, y1, x2, y2); }
    void Pedzel(Rgb k) override;
    Rgb KolorPedzla() const override { return pedzel_; }
    void Elipsa(int x1, int y1, int x2, int y2) override;
    void Wielokat(const std::vector<std::pair<int, int>>& punkty) override;

private:
    QPainter& p_;
    PlotnoBlokadyQt blok_;
    Rgb pedzel_;
};

// The line posts' canvas: black text and black outlines.
class PlotnoPostuDQt : public TPlotnoPostuD {
public:
    PlotnoPostuDQt(QPainter& p, int szerokosc);
    int Szerokosc() const override { return szer_; }
    void Pogrubienie(bool b) override { blok_.Pogrubienie(b); }
    int SzerokoscTekstu(const std::string& t) override { return blok_.SzerokoscTekstu(t); }
    void Tekst(int x, int y, const std::string& t) override { blok_.Tekst(x, y, t); }
    void Pedzel(Rgb k) override;
    void Prostokat(int x1, int y1, int x2, int y2) override { blok_.Prostokat(x1, y1, x2, y2); }
    void Wielokat(std::span<const Punkt> p) override;
    void Elipsa(int x1, int y1, int x2, int y2) override;

private:
    QPainter& p_;
    PlotnoBlokadyQt blok_;
    int szer_;
};

// Draws every part of the module on the image, each on its own bitmap in
// the button face with a raised frame, copied to its place.
void RysujModul(QImage& obraz, const TModulDebugowania& m, const QPalette& paleta);

}  // namespace nemb
