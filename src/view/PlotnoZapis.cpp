/*
 * Appends each drawing call to a list together with copies of the pen, brush and font, so later
 * state changes leave earlier entries as they were. The two queries filter that list and return
 * copies in call order.
 */
#include "view/PlotnoZapis.h"

namespace nemb {

void PlotnoZapis::Zapisz(TRodzajWywolania r, std::vector<TPiksel> p, std::string t) {
    wywolania.push_back({r, std::move(p), std::move(t), pioro, pedzel, czcionka});
}

void PlotnoZapis::WypelnijProstokat(int x1, int y1, int x2, int y2) {
    // A filled box is recorded as kind Prostokat, while the method Prostokat records kind Ramka;
    // queries through Tylko must use the kind, not the method's name.
    Zapisz(TRodzajWywolania::Prostokat, {{x1, y1}, {x2, y2}});
}
void PlotnoZapis::Linia(int x1, int y1, int x2, int y2) { Zapisz(TRodzajWywolania::Linia, {{x1, y1}, {x2, y2}}); }
void PlotnoZapis::Lamana(const std::vector<TPiksel>& p) { Zapisz(TRodzajWywolania::Lamana, p); }
void PlotnoZapis::Wielokat(const std::vector<TPiksel>& p) { Zapisz(TRodzajWywolania::Wielokat, p); }
void PlotnoZapis::Elipsa(int x1, int y1, int x2, int y2) { Zapisz(TRodzajWywolania::Elipsa, {{x1, y1}, {x2, y2}}); }
void PlotnoZapis::Prostokat(int x1, int y1, int x2, int y2) { Zapisz(TRodzajWywolania::Ramka, {{x1, y1}, {x2, y2}}); }
void PlotnoZapis::Tekst(int x, int y, const std::string& s) { Zapisz(TRodzajWywolania::Tekst, {{x, y}}, s); }

// A kind that was never drawn gives an empty list.
std::vector<TWywolanie> PlotnoZapis::Tylko(TRodzajWywolania r) const {
    std::vector<TWywolanie> w;
    for (const TWywolanie& x : wywolania)
        if (x.rodzaj == r) w.push_back(x);
    return w;
}

std::vector<std::string> PlotnoZapis::Teksty() const {
    std::vector<std::string> t;
    for (const TWywolanie& x : wywolania)
        if (x.rodzaj == TRodzajWywolania::Tekst) t.push_back(x.tekst);
    return t;
}

}  // namespace nemb
