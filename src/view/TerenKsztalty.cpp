// The layout's drawing shapes: polygons, circles, polylines, drawn curves, texts.
#include <cmath>

#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

// Width -1 hides the outline, 0 gives one pixel, a positive width is metres;
// a line's negative width is one pixel too.
void TRysowanieTerenu::PioroSzerokosci(float szerokosc, bool linia) {
    p_.pioro.widoczne = linia || szerokosc != -1.0f;
    p_.pioro.szerokosc = szerokosc > 0 ? static_cast<int>(roundEven(szerokosc * s_)) : 1;
}

// Every shape leaves the pen solid and one pixel wide.
void TRysowanieTerenu::PrzywrocPioro() {
    p_.pioro.widoczne = true;
    p_.pioro.szerokosc = 1;
}

void TRysowanieTerenu::RysujWielokat(int i) {
    const TPolygon& w = srk_.Wielokaty[static_cast<std::size_t>(i)];
    p_.pioro.kolor = w.Kolor1;
    p_.pedzel = {w.Kolor2, true};
    PioroSzerokosci(w.Szerokosc);
    std::vector<TPiksel> p;
    p.reserve(w.Punkty.size());
    for (const TPunkt& q : w.Punkty) p.push_back(Ekran(q.x, q.y));
    p_.Wielokat(p);
    PrzywrocPioro();
}

void TRysowanieTerenu::RysujOkrag(int i) {
    const TCircle& o = srk_.Okregi[static_cast<std::size_t>(i)];
    p_.pioro.kolor = o.Kolor1;
    p_.pedzel = {o.Kolor2, true};
    PioroSzerokosci(o.Szerokosc);
    // The screen's y runs down: the circle's top edge is the world's y + r.
    p_.Elipsa(static_cast<int>(EkranX(o.X - o.R)), static_cast<int>(EkranY(o.Y + o.R)),
              static_cast<int>(EkranX(o.X + o.R)), static_cast<int>(EkranY(o.Y - o.R)));
    PrzywrocPioro();
}

// Polyline fields: width, dash phase (a fraction of the period), dash length.
void TRysowanieTerenu::RysujLamana(int i) {
    const TPolyline& l = srk_.Lamane[static_cast<std::size_t>(i)];
    const float szerokosc = l.Wartosc1, faza0 = l.Wartosc2, d = l.Wartosc3;
    p_.pioro.kolor = l.Kolor;
    PioroSzerokosci(szerokosc, true);
    if (d <= 0) {
        // A non-positive dash length draws solid as well as zero does.
        std::vector<TPiksel> p;
        p.reserve(l.Punkty.size());
        for (const TPunkt& q : l.Punkty) p.push_back(Ekran(q.x, q.y));
        p_.Lamana(p);
    } else {
        float faza = faza0;
        for (std::size_t j = 0; j + 1 < l.Punkty.size(); ++j) {
            const TPunkt &a = l.Punkty[j], &b = l.Punkty[j + 1];
            const float L = std::hypot(b.x - a.x, b.y - a.y);
            RysujLinie(a.x, a.y, b.x, b.y, d, L, faza);
            // The pattern runs on across the corner.
            const float reszta = L - 2 * d * std::floor(L / (2 * d)) - 2 * d * faza;
            faza = -reszta / (2 * d);
            if (faza < 0) faza += 1;
        }
    }
    PrzywrocPioro();
}

// Drawn-curve fields as a polyline's.
void TRysowanieTerenu::RysujKrzywaRysunku(int i) {
    const TBezierLine& b = srk_.Krzywe[static_cast<std::size_t>(i)];
    const float szerokosc = b.Wartosc1, faza = b.Wartosc2, d = b.Wartosc3;
    p_.pioro.kolor = b.Kolor;
    PioroSzerokosci(szerokosc, true);
    if (d != 0 && 2 * d >= 1 / s_)
        RysujKrzywa(b.P0, b.P1, b.P2, b.P3, d, b.Dlugosc, faza);
    else
        RysujKrzywaCiagla(b.P0, b.P1, b.P2, b.P3, 0.08f);
    PrzywrocPioro();
}

void TRysowanieTerenu::RysujTekst(int i) {
    const TText& t = srk_.Teksty[static_cast<std::size_t>(i)];
    const TCzcionka zapamietana = p_.czcionka;
    p_.pedzel.widoczny = false;
    p_.czcionka = {t.Czcionka, static_cast<int>(roundEven(t.Rozmiar)), t.Styl, t.Kolor};
    const int y = static_cast<int>(EkranY(t.Y)) - p_.WysokoscTekstu(t.Tekst) / 2;
    int x = static_cast<int>(EkranX(t.X));
    if (t.Wyrownanie == 1)
        x -= p_.SzerokoscTekstu(t.Tekst);
    else if (t.Wyrownanie != -1)
        x -= p_.SzerokoscTekstu(t.Tekst) / 2;
    p_.Tekst(x, y, t.Tekst);
    p_.pedzel.widoczny = true;
    p_.czcionka = {zapamietana.nazwa, zapamietana.rozmiar, 0, KolorCzarny};
    p_.pioro.kolor = KolorCzarny;
}

}  // namespace nemb
