#pragma once
// A drawing surface that paints nothing and records every call with the pen,
// brush and font in force, for tests of the glyphs' geometry. Texts measure
// 6 pixels a character and 13 pixels high.
#include <string>
#include <vector>

#include "view/Plotno.h"

namespace nemb {

enum class TRodzajWywolania { Prostokat, Linia, Lamana, Wielokat, Elipsa, Ramka, Tekst };

struct TWywolanie {
    TRodzajWywolania rodzaj;
    std::vector<TPiksel> punkty;  // the ends, the corners of the box, or the text's corner
    std::string tekst;
    TPioro pioro;
    TPedzel pedzel;
    TCzcionka czcionka;
};

class PlotnoZapis : public Plotno {
public:
    PlotnoZapis(int szerokosc, int wysokosc) : szer_(szerokosc), wys_(wysokosc) {}

    int Szerokosc() const override { return szer_; }
    int Wysokosc() const override { return wys_; }

    void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
    void Linia(int x1, int y1, int x2, int y2) override;
    void Lamana(const std::vector<TPiksel>& p) override;
    void Wielokat(const std::vector<TPiksel>& p) override;
    void Elipsa(int x1, int y1, int x2, int y2) override;
    void Prostokat(int x1, int y1, int x2, int y2) override;
    int SzerokoscTekstu(const std::string& s) override { return 6 * static_cast<int>(s.size()); }
    int WysokoscTekstu(const std::string&) override { return 13; }
    void Tekst(int x, int y, const std::string& s) override;

    std::vector<TWywolanie> wywolania;

    // The calls of one kind, in order.
    std::vector<TWywolanie> Tylko(TRodzajWywolania r) const;
    // The texts drawn, in order.
    std::vector<std::string> Teksty() const;

private:
    void Zapisz(TRodzajWywolania r, std::vector<TPiksel> p, std::string t = {});
    int szer_, wys_;
};

}  // namespace nemb
