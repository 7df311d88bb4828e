// The view's fields, following and the train list, and the engine's reports
// about trains; the popups and their entries are in AkcjePola.cpp.
#include "view/HostWidoku.h"

#include <algorithm>
#include <cmath>

#include "common/Rounding.h"

namespace nemb {

HostWidoku::HostWidoku(TSRK& srk, const std::vector<TParamPoc>& parametry) : srk_(srk), parametry_(parametry) {}

void HostWidoku::UstawStan(float cx, float cy, float skala, bool sledzenie, const std::string& tekst) {
    Nawigacja.cx = cx;
    Nawigacja.cy = cy;
    // NaN fails every comparison and would stay: it gets the start scale.
    Nawigacja.skala = skala >= TNawigacja::NajmniejszaSkala
                          ? std::min(skala, TNawigacja::NajwiekszaSkala)
                          : (skala < TNawigacja::NajmniejszaSkala ? TNawigacja::NajmniejszaSkala
                                                                  : TNawigacja::PoczatkowaSkala);
    Sledzenie = sledzenie;
    TekstSledzenia = tekst;
}

void HostWidoku::PaintBox1MouseDown() { WybranyPociag = -1; }

void HostWidoku::Button41Click() {
    Nawigacja.Centruj();
    Sledzenie = false;
}

void HostWidoku::ComboBox1Change(const std::string& tekst) {
    TekstSledzenia = tekst;
    BlokadaListy = BlokadaListyPoDotyku;
    if (srk_.ZnajdzPociag(tekst) >= 0) Sledzenie = true;
}

void HostWidoku::KrokWidoku(int dt) {
    if (BlokadaListy > 0) BlokadaListy = std::max(0, BlokadaListy - dt);
    // A train that starts or stops under its open popup frees or greys
    // the entries that need it standing.
    if (WybranyPociag >= 0) {
        const bool jedzie = srk_.PredkoscPociagu(WybranyPociag) != 0.0f;
        if (jedzie != RuchPrzyMenu) {
            RuchPrzyMenu = jedzie;
            UstawZaleznePostoju(!jedzie);
        }
    }
}

void HostWidoku::Sledz() {
    if (!Sledzenie) {
        OpisPredkosci.clear();
        return;
    }
    // A train that left the area, or is not found, only stops the view.
    const int n = srk_.ZnajdzPociag(TekstSledzenia);
    if (srk_.PociagPozaStrefa(n)) {
        OpisPredkosci.clear();
        return;
    }
    srk_.PozycjaPociagu(Nawigacja.cx, Nawigacja.cy, n, 2);
    OpisPredkosci = "v = " + std::to_string(roundEven(std::fabs(srk_.PredkoscPociagu(n)))) + " km/h";
}

std::string HostWidoku::ListaPociagow() const {
    std::string lista;
    for (int i = 0; i < srk_.LiczbaPociagow(); ++i)
        if (!srk_.PociagPozaStrefa(i)) lista += srk_.NumerPociagu(i) + "\r\n";
    return lista;
}

void HostWidoku::SRK1ZmianaNrSk(int z, int na) {
    if (WybranyPociag == z) WybranyPociag = na;
    if (WybranyPociag == -1) WylaczMenuPojazdu();
    for (const TParamPoc& p : parametry_)
        if (p.IndeksPociagu == z) p.IndeksPociagu = na;
}

void HostWidoku::SRK1Rozlacz(int n) {
    if (n != WybranyPociag) return;
    WybranyPociag = -1;
    WylaczMenuPojazdu();
}

}  // namespace nemb
