#pragma once
// The drawing surface over a QPainter on a QImage: no antialiasing, so that
// the glyphs' pixel counts hold, and the box and line-end conventions of
// the surface mapped onto Qt's (Qt paints a 1-pixel outline one pixel
// beyond the box and paints a line's end point).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>

#include "view/Plotno.h"

namespace nemb {

QColor KolorQt(TKolor k);

class PlotnoQt : public Plotno {
public:
    explicit PlotnoQt(QImage& obraz);

    int Szerokosc() const override { return szer_; }
    int Wysokosc() const override { return wys_; }

    void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
    void Linia(int x1, int y1, int x2, int y2) override;
    void Lamana(const std::vector<TPiksel>& p) override;
    void Wielokat(const std::vector<TPiksel>& p) override;
    void Elipsa(int x1, int y1, int x2, int y2) override;
    void Prostokat(int x1, int y1, int x2, int y2) override;
    int SzerokoscTekstu(const std::string& s) override;
    int WysokoscTekstu(const std::string& s) override;
    void Tekst(int x, int y, const std::string& s) override;

private:
    void UstawPioro();
    void UstawPedzel();
    void UstawCzcionke();
    // The pen for an outline of a box; none when the pen is hidden.
    QPainter p_;
    int szer_, wys_;
    std::optional<TPioro> pioroQt_;
    std::optional<TPedzel> pedzelQt_;
    std::optional<TCzcionka> czcionkaQt_;
    QFont font_;
    std::optional<QFontMetrics> miary_;
};

}  // namespace nemb
