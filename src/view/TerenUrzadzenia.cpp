// Derailers, lineside signs, road signals and barriers of the terrain view.
#include <algorithm>
#include <cmath>

#include "common/Rounding.h"
#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

constexpr double Pi = 3.14159265358979323846;

struct TWektor {
    double x, y;
};
TWektor E(double a) { return {std::cos(a), std::sin(a)}; }

}  // namespace

// Takes (u, v) in an element's own frame, placed at (x0, y0) with angle a, to a pixel; the casts
// drop the fraction. LiniaObr and WielokatObr both come through here, so equal corners land on
// equal pixels.
TPiksel TRysowanieTerenu::Obr(float u, float v, float x0, float y0, float a) const {
    return {static_cast<int>(EkranXObr(u, v, x0, y0, a)), static_cast<int>(EkranYObr(u, v, x0, y0, a))};
}

void TRysowanieTerenu::LiniaObr(float u1, float v1, float u2, float v2, float x0, float y0, float a) {
    const TPiksel p1 = Obr(u1, v1, x0, y0, a), p2 = Obr(u2, v2, x0, y0, a);
    p_.Linia(p1.x, p1.y, p2.x, p2.y);
}

void TRysowanieTerenu::WielokatObr(std::initializer_list<TPunkt> punkty, float x0, float y0, float a) {
    std::vector<TPiksel> w;
    w.reserve(punkty.size());
    for (const TPunkt& q : punkty) w.push_back(Obr(q.x, q.y, x0, y0, a));
    p_.Wielokat(w);
}

void TRysowanieTerenu::EtykietaZaPunktem(TPiksel kotwica, float h, const std::string& tekst) {
    const int w = p_.SzerokoscTekstu(tekst);
    // The bracket equals the squared cosine of h, so the text's width counts in full for a level
    // heading and not at all for an upright one. With w = 60, h = 0 gives d = 35 and a right edge
    // 5 pixels left of the anchor; an upright h gives d = 11 and a y 5 pixels below it.
    const double d = (std::cos(2.0 * h) / 2 + 0.5) * (w / 2.0 - 6) + 11;
    p_.pedzel = {KolorBialy, true};
    PostawEtykiete(kotwica.x - w / 2 - static_cast<int>(roundEven(std::cos(h) * d)),
                   kotwica.y - 6 + static_cast<int>(roundEven(std::sin(h) * d)), tekst);
}

int TRysowanieTerenu::WarstwaToru(std::uint16_t tor) const {
    // A track the table does not hold puts its element in no pass.
    return tor < srk_.Tory.size() ? srk_.Tory[tor].Warstwa : 1000;
}

// A pair, Strona above 1, is drawn once, by the member whose index is below its partner's; the
// other returns before drawing. The glyph comes first, because the label is placed around the box
// it fills.
void TRysowanieTerenu::RysujWykolejnice(int n) {
    const auto& tab = srk_.Wykolejnice;
    const TDerailer& w = tab[static_cast<std::size_t>(n)];
    float x, y, h;
    srk_.PunktNaTorze(TAxle{w.Tor, w.T, w.Zwrot, OsNaTorze}, x, y, h);
    if (!WZasiegu(x, y, 20)) return;
    const bool para = w.Strona > 1;
    if (para && n < w.Partner && static_cast<std::size_t>(w.Partner) < tab.size()) {
        const TDerailer& d = tab[static_cast<std::size_t>(w.Partner)];
        float x2, y2, h2;
        srk_.PunktNaTorze(TAxle{d.Tor, d.T, d.Zwrot, OsNaTorze}, x2, y2, h2);
        // At any position but 1 the pair stands midway between its members. At 1 it stands at one
        // of them: the partner for Strona 2, this one for Strona 3.
        if (w.Polozenie != 1.0f) {
            x = (x + x2) / 2, y = (y + y2) / 2;
            // Averages the headings as vectors, since a plain mean fails at the wrap: 3.0 and -3.0
            // would give 0, while this gives pi.
            h = static_cast<float>(std::atan2(std::sin(h) + std::sin(h2), std::cos(h) + std::cos(h2)));
        } else if (w.Strona == 2) {
            x = x2, y = y2, h = h2;
        }
    }
    if (para && n >= w.Partner) return;

    // The glyph's box on the screen, which its own label keeps clear of.
    TProstokatEkranu glif{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    // The box starts inverted, so x1 <= x2 later tells whether a glyph was drawn. Points that skip
    // this call are not kept clear of the label.
    auto obejmij = [&glif](TPiksel q) {
        glif = {std::min(glif.x1, q.x), std::min(glif.y1, q.y), std::max(glif.x2, q.x), std::max(glif.y2, q.y)};
    };
    // An even Strona lies to the right of the heading, an odd one to the left: 0 and 1 are single,
    // 2 and 3 pairs. Larger values get a label but no glyph.
    if (w.Strona <= 3) {
        const bool prawa = (w.Strona & 1) == 0;
        const TWektor S = E(prawa ? h - Pi / 2 : h + Pi / 2), F = E(h);
        const double kier = prawa ? h - Pi / 4 : h + Pi / 4;
        const bool wzdluz = w.Polozenie == 1.0f;
        auto przes = [&](double s, double f) { return TWektor{x + s * S.x + f * F.x, y + s * S.y + f * F.y}; };
        // The block, 3.926 m by 0.767 m, along the track beside it or across it at the point.
        const double a = 1.3778915147323654;
        const TWektor c = wzdluz ? przes(0.8, 0) : TWektor{x, y};
        // b is the direction of the block's short side, so a quarter turn lays the long side along
        // the track. The corners are 2 m from the centre at b - a and b + a: 2 cos a is about 0.38
        // and 2 sin a about 1.96, half of each side.
        const double b = wzdluz ? h + Pi / 2 : h;
        std::vector<TPiksel> blok;
        // These signs and angles walk round the outline in order; another order could make it
        // cross itself.
        for (const auto& [znak, k] : {std::pair{1.0, b - a}, {1.0, b + a}, {-1.0, b - a}, {-1.0, b + a}}) {
            const TWektor e = E(k);
            blok.push_back(Ekran(static_cast<float>(c.x + znak * 2 * e.x), static_cast<float>(c.y + znak * 2 * e.y)));
        }
        for (const TPiksel& q : blok) obejmij(q);
        p_.pedzel = {KolorCzarny, true};
        p_.Wielokat(blok);
        // The shaft runs from 3 m behind q to 3 m ahead, along the diagonal between the heading
        // and the derailer's side. The barbs end 2 m from q, 0.15 rad to either side.
        auto strzalka = [&](TWektor q) {
            const TWektor d = E(kier), l = E(kier + 0.15), r = E(kier - 0.15);
            const TPiksel grot = Ekran(static_cast<float>(q.x + 3 * d.x), static_cast<float>(q.y + 3 * d.y));
            const TPiksel ogon = Ekran(static_cast<float>(q.x - 3 * d.x), static_cast<float>(q.y - 3 * d.y));
            const TPiksel p1 = Ekran(static_cast<float>(q.x + 2 * l.x), static_cast<float>(q.y + 2 * l.y));
            const TPiksel p2 = Ekran(static_cast<float>(q.x + 2 * r.x), static_cast<float>(q.y + 2 * r.y));
            for (const TPiksel& q : {grot, ogon, p1, p2}) obejmij(q);
            p_.Linia(grot.x, grot.y, ogon.x, ogon.y);
            p_.Linia(grot.x, grot.y, p1.x, p1.y);
            p_.Linia(grot.x, grot.y, p2.x, p2.y);
        };
        if (!para) {
            strzalka(wzdluz ? przes(0.8, 0) : TWektor{x, y});
        } else if (wzdluz) {
            // The two centres average to the block's own, (0.8, 0), and their offset is at right
            // angles to kier, so the arrows run parallel about 0.71 m apart. The pair below does
            // the same about (0, 0).
            strzalka(przes(0.55, 0.25));
            strzalka(przes(1.05, -0.25));
        } else {
            strzalka(przes(-0.25, 0.25));
            strzalka(przes(0.25, -0.25));
        }
    }
    p_.pedzel = {KolorBialy, true};

    if (s_ > 5.0f || srk_.Debugmode) {
        std::string t = srk_.Debugmode ? "[" + std::to_string(n) + "] " : "";
        // Odwrotny swaps the signs: position 0 reads (+) without it and (-) with it. Anything
        // between the ends reads (...).
        const bool plus = w.Odwrotny ? w.Polozenie == 1.0f : w.Polozenie == 0.0f;
        const bool minus = w.Odwrotny ? w.Polozenie == 0.0f : w.Polozenie == 1.0f;
        t += w.Nazwa + (plus ? " (+)" : minus ? " (-)" : " (...)");
        const TPiksel e = Ekran(x, y);
        const int lewo = e.x - p_.SzerokoscTekstu(t) / 2;
        int gora = e.y + 4;
        // 4 pixels under the point, or under the glyph where a large scale
        // makes the glyph reach lower.
        if (glif.x1 <= glif.x2 && lewo <= glif.x2 && lewo + p_.SzerokoscTekstu(t) >= glif.x1)
            gora = std::max(gora, glif.y2 + 2);
        // The glyph's box joins etykiety_ only while its label is being placed. The erase takes
        // the last entry but one, which relies on PostawEtykiete having appended exactly one box
        // after it.
        if (glif.x1 <= glif.x2) etykiety_.push_back(glif);
        PostawEtykiete(lewo, gora, t);
        if (glif.x1 <= glif.x2) etykiety_.erase(etykiety_.end() - 2);
    }
}

void TRysowanieTerenu::RysujWskaznik(int n) {
    const TSign& z = srk_.Wskazniki[static_cast<std::size_t>(n)];
    float x, y, h;
    srk_.PunktNaTorze(TAxle{z.Tor, z.T, z.Zwrot, OsNaTorze}, x, y, h);
    if (!WZasiegu(x, y, 20)) return;
    // Type 8 stays on the track; the others move Przesuniecie metres to the right of the heading,
    // or to the left if it is negative. The range test above uses the point before this shift.
    if (z.Typ != 8) {
        x += static_cast<float>(z.Przesuniecie * std::cos(h - Pi / 2));
        y += static_cast<float>(z.Przesuniecie * std::sin(h - Pi / 2));
    }
    const int typ = z.Typ;
    // Only the boards and the D1 disc are shown outside debug mode, and the label is debug's alone.
    if (typ > 2 && !srk_.Debugmode) return;
    auto L = [&](float u1, float v1, float u2, float v2) { LiniaObr(u1, v1, u2, v2, x, y, h); };
    auto W = [&](std::initializer_list<TPunkt> q) { WielokatObr(q, x, y, h); };
    // The half disc board: a flat edge at 4.8 under a semicircle about (0, 5).
    auto polkole = [&](float r, bool zCieciwa) {
        // Seventeen points run from angle 0 to pi, with k = 8 at the top, 5 + r. zCieciwa adds a
        // corner at 4.8 before and after them, so the outline closes along the lower edge; without
        // it the outline closes straight across at 5.
        std::vector<TPiksel> q;
        if (zCieciwa) q.push_back(Obr(1.0f, 4.8f, x, y, h));
        for (int k = 0; k <= 16; ++k) {
            const double a = 2 * Pi * k / 32;
            q.push_back(Obr(static_cast<float>(r * std::cos(a)), static_cast<float>(5.0 + r * std::sin(a)), x, y, h));
        }
        if (zCieciwa) q.push_back(Obr(-1.0f, 4.8f, x, y, h));
        p_.Wielokat(q);
    };
    // The post and empty 2 m frame shared by types 5 to 7, which add the strokes of a V, a P and
    // an M.
    auto kwadrat = [&] {
        L(-0.5f, 0, 0.5f, 0);
        L(0, 0, 0, 2.0f);
        L(-1.0f, 2.0f, 1.0f, 2.0f);
        L(-1.0f, 2.0f, -1.0f, 4.0f);
        L(1.0f, 2.0f, 1.0f, 4.0f);
        L(-1.0f, 4.0f, 1.0f, 4.0f);
    };
    // The debug-only types are dotted. The pen is shared, so the flag has to be cleared after the
    // switch or later lines would be dotted too.
    if (typ > 2) p_.pioro.kropki = true;
    switch (typ) {
        case 0:
        case 3:
            L(-0.5f, 0, 0.5f, 0);
            L(0, 0, 0, 4.3f);
            // Type 3 is the same outline without the black fill. For type 0 the brush must be
            // white again before the cross, which would otherwise vanish into the board.
            if (typ == 0) p_.pedzel = {KolorCzarny, true};
            W({{-0.9f, 4.3f}, {-0.9f, 5.7f}, {0.9f, 5.7f}, {0.9f, 4.3f}});
            if (typ == 0) p_.pedzel = {KolorBialy, true};
            W({{-0.7f, 4.88f}, {-0.7f, 5.12f}, {-0.12f, 5.12f}, {-0.12f, 5.5f}, {0.12f, 5.5f}, {0.12f, 5.12f},
               {0.7f, 5.12f}, {0.7f, 4.88f}, {0.12f, 4.88f}, {0.12f, 4.5f}, {-0.12f, 4.5f}, {-0.12f, 4.88f}});
            break;
        case 1:
        case 4:
            L(-0.5f, 0, 0.5f, 0);
            L(0, 0, 0, 4.8f);
            polkole(1.0f, true);
            // Type 1 thickens the inner rim to 0.1 m at the current scale, 3 pixels at scale 30.
            // The width goes back to 1 so that nothing drawn later inherits it.
            if (typ == 1) p_.pioro.szerokosc = static_cast<int>(roundEven(0.1 * s_));
            polkole(0.8f, false);
            p_.pioro.szerokosc = 1;
            break;
        case 2:
            W({{-1.25f, -0.7f}, {-1.25f, 0.7f}, {1.25f, 0.7f}, {1.25f, -0.7f}});
            p_.pedzel = {KolorCzerwony, true};
            W({{-1.1f, -0.55f}, {-1.1f, 0.55f}, {1.1f, 0.55f}, {1.1f, -0.55f}});
            p_.pedzel = {KolorBialy, true};
            break;
        case 5:
            kwadrat();
            L(-0.5f, 3.5f, 0, 2.5f);
            L(0.5f, 3.5f, 0, 2.5f);
            break;
        case 6:
            kwadrat();
            L(-0.4f, 2.5f, -0.4f, 3.5f);
            L(-0.4f, 3.0f, 0.4f, 3.0f);
            L(-0.4f, 3.5f, 0.4f, 3.5f);
            L(0.4f, 3.5f, 0.4f, 3.0f);
            break;
        case 7:
            kwadrat();
            L(-0.5f, 2.5f, -0.5f, 3.5f);
            L(0.5f, 2.5f, 0.5f, 3.5f);
            L(0, 2.5f, -0.5f, 3.5f);
            L(0, 2.5f, 0.5f, 3.5f);
            break;
        case 8:
            L(-1.5f, 0, 1.5f, 0);
            L(1.5f, 0, 2.207f, 0.707f);
            L(1.5f, 0, 2.207f, -0.707f);
            L(-1.5f, 0, -2.207f, 0.707f);
            L(-1.5f, 0, -2.207f, -0.707f);
            break;
        case 9:
            L(-1.0f, 0, 1.0f, 0);
            L(-0.5f, 0, -0.5f, 2.0f);
            L(0.5f, 0, 0.5f, 2.0f);
            L(-0.5f, 2.0f, 0.5f, 2.0f);
            L(-0.25f, 1.75f, -0.25f, 1.25f);
            L(-0.25f, 1.5f, 0.25f, 1.75f);
            L(-0.25f, 1.5f, 0.25f, 1.25f);
            L(-0.25f, 0.25f, -0.25f, 0.75f);
            L(-0.25f, 0.75f, 0, 0.5f);
            L(0.25f, 0.75f, 0, 0.5f);
            L(0.25f, 0.25f, 0.25f, 0.75f);
            break;
    }
    p_.pioro.kropki = false;
    if (srk_.Debugmode)
        EtykietaZaPunktem(Ekran(x, y), h,
                          "[" + std::to_string(n) + "] p1=" + LiczbaDoCzterech(z.Wartosc1) +
                              " p2=" + LiczbaDoCzterech(z.Wartosc2));
}

std::string TRysowanieTerenu::NazwaZIndeksem(int n, const std::string& nazwa) const {
    return srk_.Debugmode ? "[" + std::to_string(n) + "] " + nazwa : nazwa;
}

void TRysowanieTerenu::RysujSygnalDrogowy(int n) {
    const TSignalR& sd = srk_.SygnalyDrogowe[static_cast<std::size_t>(n)];
    if (!WZasiegu(sd.X, sd.Y, 20)) return;
    const float x = sd.X, y = sd.Y, h = sd.Kat;
    auto L = [&](float u1, float v1, float u2, float v2) { LiniaObr(u1, v1, u2, v2, x, y, h); };
    // Read once, so that the signal's lamps all blink by the same instant.
    const double czas = srk_.Czas();
    auto lampa = [&](float u, float v, bool zapalona, int faza) {
        const TPiksel c = Obr(u, v, x, y, h);
        const double r = 0.6 * s_;
        p_.pedzel = {zapalona ? KolorSD(faza, sd.Blyski, czas) : KolorZgaszony, true};
        p_.Elipsa(c.x - static_cast<int>(roundEven(r)), c.y - static_cast<int>(roundEven(r)),
                  c.x + static_cast<int>(std::floor(r)) + 1, c.y + static_cast<int>(std::floor(r)) + 1);
    };
    const bool lit1 = sd.K1 != 0, lit2 = sd.K2 != 0, on1 = sd.Grupa1 != 0, on2 = sd.Grupa2 != 0;
    // The test also keeps the index within the five post heights; a type above 4 gets only its
    // label.
    if (sd.Typ <= 4) {
        static constexpr float gora[5] = {4.0f, 4.6f, 4.0f, 4.0f, 6.0f};
        L(-0.5f, 0, 0.5f, 0);
        L(0, 0, 0, gora[sd.Typ]);
    }
    switch (sd.Typ) {
        case 0:
            lampa(0, 4.6f, lit1, sd.Faza1);
            break;
        case 1:
            lampa(-0.6f, 4.6f, lit1, sd.Faza1);
            lampa(0.6f, 4.6f, lit2, sd.Faza2);
            break;
        case 2:
        // Types 2 and 3 mirror each other: the side lamp hangs on an arm 1.4 m to the left or
        // right. Grupa1 switches it, but it shares Faza1 with the main lamp.
        case 3: {
            const float b = sd.Typ == 2 ? -1.4f : 1.4f;
            L(0, 3.3f, b, 3.3f);
            L(b, 3.3f, b, 4.0f);
            lampa(0, 4.6f, lit1, sd.Faza1);
            lampa(b, 4.6f, on1, sd.Faza1);
            break;
        }
        case 4:
            lampa(-0.6f, 4.6f, lit1, sd.Faza1);
            lampa(-0.6f, 6.0f, on1, sd.Faza1);
            lampa(0.6f, 4.6f, lit2, sd.Faza2);
            lampa(0.6f, 6.0f, on2, sd.Faza2);
            break;
    }
    p_.pioro.kolor = KolorCzarny;
    p_.pedzel = {KolorBialy, true};
    if (s_ > 5.0f || srk_.Debugmode) EtykietaZaPunktem(Ekran(x, y), h, NazwaZIndeksem(n, sd.Nazwa));
}

void TRysowanieTerenu::RysujRogatke(int n) {
    const TBarrier& r = srk_.Rogatki[static_cast<std::size_t>(n)];
    if (!WZasiegu(r.X, r.Y, 20)) return;
    const float x = r.X, y = r.Y, h = r.Kat;
    auto L = [&](float u1, float v1, float u2, float v2) { LiniaObr(u1, v1, u2, v2, x, y, h); };
    L(-0.6f, 0, 0.6f, 0);
    L(-0.6f, 0, -0.6f, 2.0f);
    L(0.6f, 0, 0.6f, 2.0f);
    L(0.6f, 2.0f, -0.6f, 2.0f);
    p_.pioro.szerokosc = static_cast<int>(roundEven(0.15 * s_));
    const double p = r.Polozenie, l = std::fabs(r.Dlugosc);
    // p = 0 stands the arm upright; p = 1 lays it level to the right, or to the left for a
    // negative Dlugosc, whose sign only picks the side. With length 4 and p = 0.5, t is 45 degrees
    // and the tip is at about (2.83, 4.33).
    const double t = r.Dlugosc < 0 ? Pi * p / 2 + 1.5708 : 1.5708 - Pi * p / 2;
    L(0, 1.5f, static_cast<float>(l * std::cos(t)), static_cast<float>(1.5 + l * std::sin(t)));
    p_.pioro.szerokosc = 1;
    p_.pioro.kolor = KolorCzarny;
    p_.pedzel = {KolorBialy, true};
    if (s_ > 5.0f || srk_.Debugmode) EtykietaZaPunktem(Ekran(x, y), h, NazwaZIndeksem(n, r.Nazwa));
}

}  // namespace nemb
