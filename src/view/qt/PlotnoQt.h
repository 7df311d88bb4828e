#pragma once
// The drawing surface over a QPainter on a picture or on a widget being
// painted: no antialiasing, so that the glyphs' pixel counts hold, and the
// box and line-end conventions of the surface mapped onto Qt's (Qt paints
// a 1-pixel outline one pixel beyond the box and paints a line's end point).
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "view/Plotno.h"

namespace nemb {

QColor KolorQt(TKolor k);
// The Qt font of a surface font.
QFont CzcionkaQt(const TCzcionka& c);

class PlotnoQt : public Plotno {
public:
    explicit PlotnoQt(QPaintDevice& cel);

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

// A surface of a given size that paints nothing and measures texts as
// PlotnoQt does: what a frame's digest is taken on. It keeps the widths of
// the current font's texts, which a live view asks for again on every tick.
class PlotnoMiarQt : public Plotno {
public:
    PlotnoMiarQt(int szerokosc, int wysokosc) : szer_(szerokosc), wys_(wysokosc) {}

    int Szerokosc() const override { return szer_; }
    int Wysokosc() const override { return wys_; }
    void Rozmiar(int szerokosc, int wysokosc) { szer_ = szerokosc, wys_ = wysokosc; }

    void WypelnijProstokat(int, int, int, int) override {}
    void Linia(int, int, int, int) override {}
    void Lamana(const std::vector<TPiksel>&) override {}
    void Wielokat(const std::vector<TPiksel>&) override {}
    void Elipsa(int, int, int, int) override {}
    void Prostokat(int, int, int, int) override {}
    int SzerokoscTekstu(const std::string& s) override;
    int WysokoscTekstu(const std::string& s) override;
    void Tekst(int, int, const std::string&) override {}

private:
    struct TMiaryCzcionki {
        TCzcionka czcionka;
        QFontMetrics miary;
        std::unordered_map<std::string, int> szerokosci;
    };
    TMiaryCzcionki& UstawCzcionke();
    int szer_, wys_;
    std::list<TMiaryCzcionki> czcionki_;  // the fonts met so far; a list keeps biezace_ valid
    TMiaryCzcionki* biezace_ = nullptr;
};

}  // namespace nemb
