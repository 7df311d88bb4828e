/*
 * Paints a frame of the terrain layer by layer, converting world metres to view pixels and
 * clipping lines to the view. Signals are first drawn one by one on an outline surface, which
 * fixes where their names will go; the frame then draws everything in order and other labels steer
 * clear of those reserved places. The lists of signals and placed labels belong to one frame and
 * are rebuilt at its start, so the search for signals has to precede the first layer. The
 * surface's pen, brush and font are shared state that the drawing methods change as they go.
 */
#include "view/RysowanieTerenu.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "common/Rounding.h"

namespace nemb {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The millisecond within the second, and within the minute, of a simulated time in days.
// A hair added so that a moment given in whole milliseconds is not floored
// to the one before by the days' binary fraction.
std::int64_t MsDnia(double czas) { return static_cast<std::int64_t>(std::floor(czas * 86400000.0 + 1e-4)); }

}  // namespace

TKolor KolorKomory(int kod, int faza, int fazaBiala, int ciemna, double czas) {
    // Anything outside codes 1 to 14 shows as a dark lamp, as does a lamp marked dark.
    if (ciemna != 0 || kod <= 0 || kod > 14) return KolorZgaszony;
    auto miga = [&](int p, TKolor k) {
        const int m = static_cast<int>(MsDnia(czas) % 1000);
        // Lit for half a second after phase p, the second test covering the part that wraps into
        // the next second. With p = 700 it is lit at 701..999 and again at 0..199.
        return ((p < m && m < p + 500) || (p - 1000 < m && m < p - 500)) ? k : KolorZgaszony;
    };
    switch (kod) {
        case 1: return KolorCzerwony;
        case 2: return miga(faza, KolorCzerwony);
        case 3: return 0x80FF00;
        case 4: return miga(faza, 0x80FF00);
        case 5: return 0x00A0FF;
        case 6: return miga(faza, 0x00A0FF);
        case 7: return 0xFF8000;
        case 8:
        case 14: return KolorBialy;
        case 9: return miga(fazaBiala, KolorBialy);
        // These values pass through in place of a colour; RysujKomore recognises 11, 12 and 13 and
        // draws a bar for them.
        default: return kod;  // 10..13: symbols
    }
}

TKolor KolorSD(int faza, int blyski, double czas) {
    // The flash count is per minute: 60 gives a period of 1000 ms, lit for its first 500. A count
    // of zero, or a negative one, leaves the lamp dark.
    const std::int64_t okres = blyski != 0 ? roundEven(60000.0 / blyski) : 0;
    if (okres <= 0) return KolorZgaszony;
    const std::int64_t t = (faza + MsDnia(czas) % 60000) % okres;
    return t < okres / 2 ? KolorCzerwony : KolorZgaszony;
}

int LiczbaOdcinkow(float s, float cieciwa, float k) {
    // The count grows with the root of the scale and stops growing at scale 100. At scale 25 a
    // chord of 40 m with k = 0.08 gives 5 * 40 * 0.08 = 16 pieces.
    return static_cast<int>(std::ceil(std::min(std::sqrt(static_cast<double>(s)), 10.0) * cieciwa * k));
}

std::string LiczbaDoCzterech(float v) {
    std::string t = formatNumber(v, 4, ',');
    // Zeros are cut only behind a comma, so 100 keeps its own. "2,5000" becomes "2,5" and "3,0000"
    // becomes "3"; the comma stops the loop before the whole part.
    if (t.find(',') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == ',') t.pop_back();
    }
    if (t == "-0") t = "0";
    return t;
}

TRysowanieTerenu::TRysowanieTerenu(const TSRK& srk, Plotno& p, float cx, float cy, float s)
    : srk_(srk), p_(p), cx_(cx), cy_(cy), s_(s), w_(p.Szerokosc()), h_(p.Wysokosc()) {}

void TRysowanieTerenu::RysujTeren() {
    // Labels of the previous frame must not push this frame's labels aside.
    etykiety_.clear();
    p_.pedzel = {KolorBialy, true};
    p_.WypelnijProstokat(0, 0, w_, h_);
    // The labels' font whatever the surface drew before: the signals'
    // names are measured in it before the frame.
    p_.czcionka = {"Arial", 8, 0, KolorCzarny};
    // Layers below zero are drawn only in debug mode.
    const int od = srk_.Debugmode ? -10 : 0;
    ZnajdzSygnaly(od);
    // Later drawing covers earlier, so a higher layer lies on top, and within a layer the order of
    // these loops decides: ground shapes first, then tracks and their equipment, signals, and
    // trains last.
    for (int L = od; L <= srk_.NajwyzszaWarstwa; ++L) {
        for (std::size_t i = 0; i < srk_.Wielokaty.size(); ++i)
            if (srk_.Wielokaty[i].Warstwa == L && WWidoku(srk_.Wielokaty[i].Ramka, 5)) RysujWielokat(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Okregi.size(); ++i)
            if (srk_.Okregi[i].Warstwa == L) RysujOkrag(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Lamane.size(); ++i) {
            const TPolyline& l = srk_.Lamane[i];
            // Lines with a negative Wartosc1 appear only from 38 / 13, about 2.9 pixels per metre.
            if (l.Warstwa == L && WWidoku(l.Ramka, 5) && (l.Wartosc1 >= 0 || s_ >= 38.0f / 13.0f))
                RysujLamana(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.Krzywe.size(); ++i) {
            const TBezierLine& b = srk_.Krzywe[i];
            if (b.Warstwa == L && WWidoku(b.Ramka, 5) && (b.Wartosc1 >= 0 || s_ >= 38.0f / 13.0f))
                RysujKrzywaRysunku(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.Teksty.size(); ++i) {
            const TText& t = srk_.Teksty[i];
            // Small texts need a closer view: size 10 shows from scale 9 - 4 = 5, sizes up to 5
            // from scale 14, and sizes from 22.5 up at any scale.
            if (t.Warstwa == L && std::hypot(t.X - cx_, t.Y - cy_) < 1.5f * w_ / s_ &&
                s_ >= 90.0f / std::max(t.Rozmiar, 5.0f) - 4.0f)
                RysujTekst(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.Tory.size(); ++i)
            if (srk_.Tory[i].Warstwa == L && WWidoku(srk_.Tory[i].Ramka, 5)) RysujTor(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Zwrotnice.size(); ++i) {
            const TSwitch& z = srk_.Zwrotnice[i];
            if (z.Warstwa == L && WZasiegu(z.P0.x, z.P0.y, 20)) RysujZwrotnice(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.Wykolejnice.size(); ++i)
            if (WarstwaToru(srk_.Wykolejnice[i].Tor) == L) RysujWykolejnice(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Czujniki.size(); ++i) {
            const TSensor& c = srk_.Czujniki[i];
            // The index is tested first, as the layer is read from the track it points to.
            if (c.Tor >= srk_.Tory.size() || srk_.Tory[c.Tor].Warstwa != L) continue;
            float x, y, kat;
            srk_.PunktNaTorze(TAxle{c.Tor, c.T, c.Zwrot, OsNaTorze}, x, y, kat);
            if (WZasiegu(x, y, 20)) RysujCzujnik(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.Wskazniki.size(); ++i)
            if (WarstwaToru(srk_.Wskazniki[i].Tor) == L) RysujWskaznik(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Bramy.size(); ++i) {
            const TGantry& b = srk_.Bramy[i];
            // The layer is Typ taken as a signed byte, so 255 stands for layer -1.
            if (static_cast<std::int8_t>(b.Typ) == L && WZasiegu(b.X, b.Y, 50))
                RysujBrame(static_cast<int>(i));
        }
        for (std::size_t i = 0; i < srk_.SygnalyM.size(); ++i)
            if (WarstwaSemafora(srk_.SygnalyM[i]) == L) RysujSemafor(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.SygnalyL.size(); ++i)
            if (WarstwaSygnaluL(srk_.SygnalyL[i]) == L) RysujSygnalL(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.SygnalyDrogowe.size(); ++i)
            if (srk_.SygnalyDrogowe[i].Warstwa == L) RysujSygnalDrogowy(static_cast<int>(i));
        for (std::size_t i = 0; i < srk_.Rogatki.size(); ++i)
            if (srk_.Rogatki[i].Warstwa == L) RysujRogatke(static_cast<int>(i));
        RysujPociagi(L);
    }
    p_.pedzel.kolor = KolorBialy;
}

std::int64_t TRysowanieTerenu::EkranX(float x) const {
    // Computed in double and kept in 64 bits, because points far outside a close view give large
    // coordinates that are clipped only later. With a width of 800, centre -37.5 and scale 5, x =
    // -17.5 lands on 400 + 100 = 500.
    return roundEven(w_ / 2.0 + (static_cast<double>(x) - cx_) * s_);
}

std::int64_t TRysowanieTerenu::EkranY(float y) const {
    return roundEven(h_ / 2.0 - (static_cast<double>(y) - cy_) * s_);
}

// The offset (u, v) is turned by angle a around (x0, y0) before scaling. At a = 0, u points down
// the screen and v to the right.
std::int64_t TRysowanieTerenu::EkranXObr(float u, float v, float x0, float y0, float a) const {
    return EkranX(static_cast<float>(x0 + u * std::sin(a) + v * std::cos(a)));
}

std::int64_t TRysowanieTerenu::EkranYObr(float u, float v, float x0, float y0, float a) const {
    return EkranY(static_cast<float>(y0 - u * std::cos(a) + v * std::sin(a)));
}

TPiksel TRysowanieTerenu::Ekran(float x, float y) const {
    return {static_cast<int>(EkranX(x)), static_cast<int>(EkranY(y))};
}

bool TRysowanieTerenu::WWidoku(const TRamka& r, int m) const {
    // Half the view in metres; the margin m is in metres too, so its size in pixels grows with the
    // scale.
    const float pw = w_ / (2 * s_), ph = h_ / (2 * s_);
    return cx_ + pw >= r.xmin - m && cx_ - pw <= r.xmax + m && cy_ - ph <= r.ymax + m && cy_ + ph >= r.ymin - m;
}

bool TRysowanieTerenu::WZasiegu(float x, float y, float m) const {
    // The longer side of the view exceeds half its diagonal, so no point in view is left out: 1000
    // by 600 at scale 5 reaches 200 m, while the corners are about 117 m away. Close up, m takes
    // over as the lower limit, for objects that extend beyond their anchor point.
    const float r = std::max(std::max(w_, h_) / s_, m);
    return std::hypot(x - cx_, y - cy_) < r;
}

void TRysowanieTerenu::RysujOdcinek(float x1, float y1, float x2, float y2) {
    const float r = 5000.0f / s_;
    // Both ends have to lie within 5000 pixels of the view's centre, or the segment is dropped.
    if (std::hypot(x1 - cx_, y1 - cy_) >= r || std::hypot(x2 - cx_, y2 - cy_) >= r) return;
    RysujOdcinekEkranu(EkranX(x1), EkranY(y1), EkranX(x2), EkranY(y2));
}

void TRysowanieTerenu::RysujOdcinekEkranu(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const std::int64_t W = w_, H = h_;
    // Both ends beyond the same edge: nothing can cross the view.
    if ((x1 < 0 && x2 < 0) || (x1 > W && x2 > W) || (y1 < 0 && y2 < 0) || (y1 > H && y2 > H)) return;
    // Moves end a along the segment to a = brzeg on its axis; b is its other coordinate.
    auto przytnij = [](std::int64_t& a, std::int64_t& b, std::int64_t a2, std::int64_t b2, std::int64_t brzeg) {
        if (a == a2) return;
        // b has to be worked out before a is overwritten. From (-100, 0) towards (100, 200),
        // cutting at x = 0 adds 200 * 100 / 200 and gives (0, 100).
        b = roundEven(b + static_cast<double>(b2 - b) * static_cast<double>(a - brzeg) / static_cast<double>(a - a2));
        a = brzeg;
    };
    auto pionowo = [&](std::int64_t& x, std::int64_t& y, std::int64_t xo, std::int64_t yo) {
        if (x < 0)
            przytnij(x, y, xo, yo, 0);
        else if (x > W)
            przytnij(x, y, xo, yo, W);
    };
    auto poziomo = [&](std::int64_t& x, std::int64_t& y, std::int64_t xo, std::int64_t yo) {
        if (y < 0)
            przytnij(y, x, yo, xo, 0);
        else if (y > H)
            przytnij(y, x, yo, xo, H);
    };
    pionowo(x1, y1, x2, y2);
    pionowo(x2, y2, x1, y1);
    poziomo(x1, y1, x2, y2);
    poziomo(x2, y2, x1, y1);
    // A segment that passes a corner outside the view has both ends clipped to the same point, and
    // is dropped here.
    if (x1 == x2 && y1 == y2) return;
    p_.Linia(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

namespace {

// The dashes of length d along a line of length L from phase p, as pairs of
// fractions of the length, each handed to `kreska`.
template <class F>
void Kreski(float d, float L, float p, F kreska) {
    // A dash and a gap together take 2d, and p is the phase as a fraction of that. Above one half
    // the first dash starts before the line and only its tail shows: d = 1, L = 5, p = 0.75 gives
    // 0..0.1, 0.3..0.5 and 0.7..0.9. Both d and L must be positive, or the loop would not reach
    // its end.
    const float f = p > 0.5f ? p - 1 : p;
    for (int j = 0;; ++j) {
        const float t1 = std::max(2 * d * (j + f) / L, 0.0f);
        if (t1 >= 1) break;
        kreska(t1, std::min((2 * d * (j + f) + d) / L, 1.0f));
    }
}

}  // namespace

void TRysowanieTerenu::RysujLinie(float x1, float y1, float x2, float y2, float d, float L, float p) {
    if (d <= 0 || L <= 0) {
        // A non-positive dash has no pattern to follow: the line is solid.
        RysujOdcinek(x1, y1, x2, y2);
        return;
    }
    Kreski(d, L, p, [&](float t1, float t2) {
        RysujOdcinek(x1 + (x2 - x1) * t1, y1 + (y2 - y1) * t1, x1 + (x2 - x1) * t2, y1 + (y2 - y1) * t2);
    });
}

void TRysowanieTerenu::RysujKrzywa(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3, float d,
                                   float L, float p) {
    if (d <= 0 || L <= 0) {
        RysujKrzywaCiagla(p0, p1, p2, p3, 0.08f);
        return;
    }
    Kreski(d, L, p, [&](float t1, float t2) {
        // A dash is a straight chord between two curve points. The fractions are used as the
        // Bezier parameter, so dashes are equally long only where the curve runs evenly.
        RysujOdcinek(Bezier(p0.x, p1.x, p2.x, p3.x, t1), Bezier(p0.y, p1.y, p2.y, p3.y, t1),
                     Bezier(p0.x, p1.x, p2.x, p3.x, t2), Bezier(p0.y, p1.y, p2.y, p3.y, t2));
    });
}

void TRysowanieTerenu::RysujKrzywaCiagla(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3,
                                         float k) {
    RysujKrzywaCiaglaN(p0, p1, p2, p3, LiczbaOdcinkow(s_, std::hypot(p3.x - p0.x, p3.y - p0.y), k));
}

void TRysowanieTerenu::RysujKrzywaCiaglaN(const TPunkt& p0, const TPunkt& p1, const TPunkt& p2, const TPunkt& p3,
                                          int n) {
    float xa = p0.x, ya = p0.y;
    for (int i = 0; i < n; ++i) {
        // The last piece ends at t = 1, the curve's own end, and each piece starts where the one
        // before stopped, leaving no gaps. With n = 0 nothing is drawn.
        const float t = static_cast<float>(i + 1) / n;
        const float xb = Bezier(p0.x, p1.x, p2.x, p3.x, t), yb = Bezier(p0.y, p1.y, p2.y, p3.y, t);
        RysujOdcinek(xa, ya, xb, yb);
        xa = xb, ya = yb;
    }
}

void TRysowanieTerenu::RysujKomore(int x, int y, float r, float kat, TKolor kolor) {
    if (kolor < 11 || kolor > 13) {
        p_.pedzel = {kolor, true};
        // The right and bottom edges are excluded, hence the added one: r = 4 covers x - 4 to x +
        // 4, nine pixels across.
        p_.Elipsa(x - static_cast<int>(roundEven(r)), y - static_cast<int>(roundEven(r)),
                  x + static_cast<int>(std::floor(r)) + 1, y + static_cast<int>(std::floor(r)) + 1);
        return;
    }
    // Turns the 24 corners, 15 degrees apart, so that corners 0 to 3 centre on 0, 45 or -45
    // degrees: a level bar or one of the two diagonals, before kat is added.
    const double k = kolor == 11 ? -1.5 : kolor == 12 ? 1.5 : -4.5;
    std::vector<TPiksel> q(24);
    for (int i = 0; i < 24; ++i) {
        const double a = (i + k) * 2 * Pi / 24 + kat;
        q[i] = {static_cast<int>(std::ceil(x - 1 + (r - 0.5) * std::cos(a))),
                static_cast<int>(std::ceil(y - 1 - (r - 0.5) * std::sin(a)))};
    }
    // The dark disc and the white bar are filled without a pen, and the outline is drawn last with
    // no brush, so the bar cannot cover it. Pen and brush are made visible again for the caller.
    p_.pioro.widoczne = false;
    p_.pedzel = {KolorZgaszony, true};
    p_.Wielokat(q);
    p_.pedzel.kolor = KolorBialy;
    // Corners 0 to 3 and the opposite 12 to 15 bound a bar across the whole disc.
    p_.Wielokat({q[0], q[1], q[2], q[3], q[12], q[13], q[14], q[15]});
    p_.pioro.widoczne = true;
    p_.pedzel.widoczny = false;
    p_.Wielokat(q);
    p_.pedzel.widoczny = true;
}

void TRysowanieTerenu::Etykieta(float x, float y, const std::string& tekst) {
    p_.pedzel = {KolorBialy, true};
    const TPiksel e = Ekran(x, y);
    PostawEtykiete(e.x - p_.SzerokoscTekstu(tekst) / 2, e.y - 6, tekst);
}

void TRysowanieTerenu::PostawEtykiete(int x, int y, const std::string& tekst) {
    const int w = p_.SzerokoscTekstu(tekst), h = p_.WysokoscTekstu(tekst);
    // Down one height, up one, down two ... up four; then the same half a
    // width to the left and to the right.
    auto miejsce = [&](int n) {
        // Places come in three columns of nine. With a text 13 high, n = 1 is 14 pixels down, n =
        // 2 is 14 up, n = 3 is 28 down and n = 8 is 56 up.
        const int k = n % 9, dy = (k % 2 == 1 ? 1 : -1) * ((k + 1) / 2) * (h + 1);
        const int dx = n < 9 ? 0 : n < 18 ? -(w / 2 + 2) : w / 2 + 2;
        return TProstokatEkranu{x + dx, y + dy, x + dx + w, y + dy + h};
    };
    // The first place clear of everything, else the first that hides no
    // signal; where every one does, the label stays where it belongs.
    TProstokatEkranu r = miejsce(0);
    bool znalezione = false;
    for (const bool etykiety : {true, false})
        for (int n = 0; n < 27 && !znalezione; ++n)
            if (Wolne(miejsce(n), etykiety)) {
                r = miejsce(n);
                znalezione = true;
            }
    // Kept even when the label had to overlap something, so that later labels still avoid it.
    etykiety_.push_back(r);
    p_.Tekst(r.x1, r.y1, tekst);
}

bool TRysowanieTerenu::Wolne(const TProstokatEkranu& r, bool etykiety) const {
    if (etykiety)
        for (const TProstokatEkranu& e : etykiety_)
            if (Nakladaja(e, r)) return false;
    // Signals and their names block a place in both passes, including those the frame has not
    // drawn yet.
    for (const TSygnalKlatki& s : sygnaly_)
        if ((s.maNazwe && Nakladaja(s.miejsceNazwy, r)) || s.obrys.Zakrywa(r)) return false;
    return true;
}

void TRysowanieTerenu::ZnajdzSygnaly(int od) {
    sygnaly_.clear();
    // -1 marks a signal with no entry, such as one that leaves no outline.
    indeksyM_.assign(srk_.SygnalyM.size(), -1);
    indeksyL_.assign(srk_.SygnalyL.size(), -1);
    // Each signal drawn alone on an outline, as the frame will draw it.
    const TCzcionka czcionka = p_.czcionka;
    PlotnoObrysu obrys(p_);
    obrys.czcionka = czcionka;
    // This helper has no signal list of its own, so NazwaSygnalu falls back in it to the ordinary
    // label place, which becomes the starting point for the search below.
    TRysowanieTerenu r(srk_, obrys, cx_, cy_, s_);
    auto dodaj = [&](std::vector<int>& indeksy, std::size_t i, const std::string& nazwa) {
        if (obrys.obrys.Pusty()) return;
        // The outline is moved out, so Wyczysc must run before the next signal is drawn. The last
        // text drawn is taken as the signal's name.
        TSygnalKlatki k{nazwa, std::move(obrys.obrys), !obrys.teksty.empty(), {}};
        if (k.maNazwe) k.miejsceNazwy = obrys.teksty.back();
        indeksy[i] = static_cast<int>(sygnaly_.size());
        sygnaly_.push_back(std::move(k));
    };
    // Goes through layers and kinds in the same order as the frame, so the order of entries is the
    // order of drawing.
    for (int L = od; L <= srk_.NajwyzszaWarstwa; ++L) {
        for (std::size_t i = 0; i < srk_.SygnalyM.size(); ++i)
            if (WarstwaSemafora(srk_.SygnalyM[i]) == L) {
                obrys.Wyczysc();
                // Without this the names of signals drawn earlier would push this one from its
                // ordinary place.
                r.etykiety_.clear();
                r.RysujSemafor(static_cast<int>(i));
                dodaj(indeksyM_, i, srk_.SygnalyM[i].Nazwa);
            }
        for (std::size_t i = 0; i < srk_.SygnalyL.size(); ++i)
            if (WarstwaSygnaluL(srk_.SygnalyL[i]) == L) {
                obrys.Wyczysc();
                r.etykiety_.clear();
                r.RysujSygnalL(static_cast<int>(i));
                dodaj(indeksyL_, i, srk_.SygnalyL[i].Nazwa);
            }
    }
    // Measuring on the outline surface has changed the real surface's font.
    p_.czcionka = czcionka;

    // The names in the order drawn. A place suits a name when no signal of
    // another name is as near to it as its own; it is clear when it covers
    // no signal and no name placed before.
    for (std::size_t k = 0; k < sygnaly_.size(); ++k) {
        TSygnalKlatki& s = sygnaly_[k];
        if (!s.maNazwe) continue;
        auto pasuje = [&](const TProstokatEkranu& m, bool wolne) {
            if (wolne && s.obrys.Zakrywa(m)) return false;
            const double wlasny = s.obrys.Odleglosc(m);
            for (std::size_t j = 0; j < sygnaly_.size(); ++j) {
                const TSygnalKlatki& o = sygnaly_[j];
                if (j == k) continue;
                // Only names with a lower index have their final place, so only those count;
                // signals themselves count whatever their index.
                if (wolne && ((j < k && o.maNazwe && Nakladaja(o.miejsceNazwy, m)) || o.obrys.Zakrywa(m))) return false;
                // The gap to the frame is never more than the gap to the outline, so it rules out
                // distant signals cheaply before the exact distance. Signals sharing the name may
                // be nearer, as the label is right for them too.
                if (o.nazwa != s.nazwa && Odstep(o.obrys.ramka, m) <= wlasny && o.obrys.Odleglosc(m) <= wlasny)
                    return false;
            }
            return true;
        };
        const TProstokatEkranu wlasne = s.miejsceNazwy;
        const int h = wlasne.y2 - wlasne.y1;
        // Down one height, up one, down two ..., as other labels go.
        auto miejsce = [&](int n) {
            const int dy = (n % 2 == 1 ? 1 : -1) * ((n + 1) / 2) * (h + 1);
            return TProstokatEkranu{wlasne.x1, wlasne.y1 + dy, wlasne.x2, wlasne.y2 + dy};
        };
        bool znalezione = false;
        // The second pass allows overlaps but still insists on the nearest signal. If that fails
        // too, the name keeps its ordinary place.
        for (const bool wolne : {true, false})
            for (int n = 0; n <= 8 && !znalezione; ++n)
                if (pasuje(miejsce(n), wolne)) {
                    s.miejsceNazwy = miejsce(n);
                    znalezione = true;
                }
    }
}

void TRysowanieTerenu::NazwaSygnalu(const std::vector<int>& indeksy, int i, TPiksel kotwica, float h,
                                    const std::string& tekst) {
    // An index outside the list counts as no entry, and the name is then placed like an ordinary
    // label.
    const int k = i >= 0 && static_cast<std::size_t>(i) < indeksy.size() ? indeksy[static_cast<std::size_t>(i)] : -1;
    if (k < 0 || !sygnaly_[static_cast<std::size_t>(k)].maNazwe) {
        EtykietaZaPunktem(kotwica, h, tekst);
        return;
    }
    const TProstokatEkranu& m = sygnaly_[static_cast<std::size_t>(k)].miejsceNazwy;
    p_.pedzel = {KolorBialy, true};
    // The place was settled before the frame, so it is used without another search, only noted for
    // the labels that follow.
    etykiety_.push_back(m);
    p_.Tekst(m.x1, m.y1, tekst);
}

}  // namespace nemb
