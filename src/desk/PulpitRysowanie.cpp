// Drawing of the desk's elements into its picture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "desk/Pulpit.h"
#include "desk/Rysowanie.h"

namespace nemb {

namespace {
// Cell positions are products of sheet indices and sizes; states read from
// a file may be anything, so keep them inside a range that cannot overflow.
int komorka(std::int64_t index, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(index * size, -1000000000, 1000000000));
}
}  // namespace

// Patterns are prepared once and then reused from a cache. The key holds the sheet's address, not
// its pixels, so a change to the pixels alone would still bring back the old pattern.
void TPulpit::rysujWzor(const Raster& arkusz, int sx, int sy, int x, int y, int size, int orientation, int shade) {
    // Must come before the key is built: with shades off, all shades of a picture then share one
    // entry.
    if (!LosoweSz) shade = 0;
    auto klucz = std::make_tuple(&arkusz, sx, sy, size, orientation, shade);
    auto it = wzory_.find(klucz);
    if (it == wzory_.end()) {
        if (wzory_.size() >= 4096) wzory_.clear();
        it = wzory_.emplace(klucz, ZrobWzor(PrzygotujWzor(sx, sy, size, orientation, shade, true, arkusz))).first;
    }
    RysujWzor(it->second, tlo_, x, y);
}

// Paints over any seal lying there; the caller either refreshes the seals itself, as OdswiezWokol
// does at its end, or calls rysujLampeSZPlombami.
void TPulpit::rysujLampeS(const TSLight& l) {
    const int v = WidokSLight(l.state, l.faultMask, l.twoColour);
    const int px = PunktPola(l.x), py = PunktPola(l.y);
    rysujWzor(podswKn_, komorka(v, 13), komorka(l.row, 13), px - 7, py - 7, 13, l.orientation, 0);
    zmieniono(px - 7, py - 7, 13, 13);
}

void TPulpit::rysujLampeSZPlombami(const TSLight& l) {
    rysujLampeS(l);
    OdswiezPlomby(PunktPola(l.x) - 7, PunktPola(l.y) - 7, 0);
}

// The view `s` comes from the caller because a lamp in a group follows the group's state, not its
// own.
void TPulpit::rysujLampeD(const TDLight& l, int s) {
    const int px = PunktModulu(l.x), py = PunktModulu(l.y);
    if (l.row < 13) {
        const int kolumna = l.row < 12 && l.alt && s == 1 ? 3 : s;
        const int odcien = l.row == 12 || s == 0 ? 0 : l.shade;
        rysujWzor(podswSz_, komorka(kolumna, 37), komorka(l.row, 37), px, py, 37, l.orientation, odcien);
    } else if (l.row <= 17) {
        // Two-state pictures, two to a sheet row.
        static constexpr int wiersz[] = {444, 481, 481, 518, 518};  // types 13..17
        // In view 1, type 13 is cut from x = 37 + 74 = 111 and y = 444, type 14 from x = 37 and y
        // = 481.
        static constexpr int przesun[] = {74, 0, 74, 0, 74};
        rysujWzor(podswSz_, komorka(s, 37) + przesun[l.row - 13], wiersz[l.row - 13], px, py, 37, l.orientation, 0);
    } else {
        return;
    }
    zmieniono(px, py, 37, 37);
}

void TPulpit::rysujLampeDZPlombami(const TDLight& l, int s) {
    rysujLampeD(l, s);
    OdswiezPlomby(PunktModulu(l.x), PunktModulu(l.y), 0);
}

// Splits the value into six digits, lowest first, and draws as many drums as the style has. A
// strip of four shows only the lowest four digits: 12345 reads 2345.
void TPulpit::RysujLicznik(int n) {
    if (n < 0 || n >= static_cast<int>(liczniki_.size())) return;
    const TDeskCounter& c = liczniki_[n];
    const int px = PunktModulu(c.x), py = PunktModulu(c.y);

    int cyfra[6];
    bool obrot[6];
    std::int64_t v = c.value;
    bool dziewiatki = true;  // every lower drum shows 9
    for (int i = 0; i < 6; ++i) {
        // In C++ the remainder of a negative number is not positive, so ten is added: -3 % 10 is
        // -3 and becomes 7.
        cyfra[i] = static_cast<int>(((v % 10) + 10) % 10);
        v /= 10;
        // Taken before this digit updates the flag, so a rolling 1299 turns the drums showing 9, 9
        // and 2 but not the 1.
        obrot[i] = c.rolling && dziewiatki;
        dziewiatki = dziewiatki && cyfra[i] == 9;
    }

    // One row of drums, the highest order on the left, as a strip of the given
    // height cut from the digit pictures from row `odWiersza` down.
    auto pasek = [&](int bebny, int skok, int przesuniecie, int odWiersza, int wysokosc, int x, int y) {
        // Five drums at step 4 take 4 * 4 + 5 = 21 pixels; the digits are 5 wide, so at that step
        // a drum covers the last column of the one to its left.
        Raster p((bebny - 1) * skok + 5, wysokosc);
        for (int j = 0; j < bebny; ++j) {
            const int rzad = bebny - 1 - j;
            const int d = (cyfra[rzad] + przesuniecie + 10) % 10;
            p.draw(podswKn_, 144 + 4 * d, (obrot[rzad] ? 107 : 110) + odWiersza, 5, wysokosc, j * skok, 0);
        }
        tlo_.draw(p, 0, 0, p.width(), p.height(), x, y);
        zmieniono(x, y, p.width(), p.height());
    };

    if (c.style == 0) {
        pasek(5, 4, 0, 0, 7, px + 8, py + 13);
    } else if (c.style == 1) {
        pasek(5, 4, 0, 0, 7, px + 8, py + 15);
    } else if (c.style == 3) {
        pasek(4, 5, 0, 0, 7, px + 8, py + 15);
    } else if (c.style >= 4) {
        pasek(6, 4, 0, 0, 7, px + 6, py + 9);
    } else {
        // The drum window with its neighbours: the following digits above, the
        // preceding ones below.
        pasek(5, 4, 0, 0, 7, px + 8, py + 15);
        // The neighbours take rows 11 to 15 and 21 to 25 and so share one row each with the middle
        // strip (15 to 21); drawn after it, they win there. Above go the bottom five rows of the
        // next digit, below the top five of the preceding one.
        pasek(5, 4, 1, 2, 5, px + 8, py + 11);
        pasek(5, 4, -1, 0, 5, px + 8, py + 21);
    }
    brudny_ = true;
}

// Frames lie side by side for layout 0 and one below another for layout 1; another value is the
// number of columns. With layout 3, frame 7 is in column 1, row 2, counted from 0.
void TPulpit::rysujKlatke(const TDeskAnimation& a, int k) {
    std::int64_t fx = a.sx, fy = a.sy;
    if (a.layout == 0)
        fx += static_cast<std::int64_t>(k) * a.w;
    else if (a.layout == 1)
        fy += static_cast<std::int64_t>(k) * a.h;
    else {
        fx += static_cast<std::int64_t>(k % a.layout) * a.w;
        fy += static_cast<std::int64_t>(k / a.layout) * a.h;
    }
    const int sx = static_cast<int>(std::clamp<std::int64_t>(fx, -1000000000, 1000000000));
    const int sy = static_cast<int>(std::clamp<std::int64_t>(fy, -1000000000, 1000000000));
    tlo_.drawKeyed(dodatki_, sx, sy, a.w, a.h, a.x, a.y, kBialy);
    zmieniono(a.x, a.y, a.w, a.h);
}

// The order matters: the background strip wipes the old needle, the new one is drawn, and the
// cover picture goes over it. `value` is used as it stands, so the mark -1 must be replaced by a
// real position before the call.
void TPulpit::rysujWskaznik(TGauge& g) {
    tlo_.draw(tloWskaznikow_, g.stripOffset, 0, g.w, g.h, g.x, g.y);
    // Value 0 gives angle a0 and value 1 gives a1, in radians: from 3 to 1, a value of 0.25 stands
    // at 2.5.
    const double kat = g.a0 + (static_cast<double>(g.a1) - g.a0) * g.value;
    const double x0 = static_cast<double>(g.x) + g.cx, y0 = static_cast<double>(g.y) + g.cy;
    const double c = std::cos(kat), s = std::sin(kat);
    auto px = [&](double q) { return static_cast<float>(x0 + q * c); };
    auto py = [&](double q) { return static_cast<float>(y0 - q * s); };
    const Rgb kolor = kolorZWartosci(g.colour);
    if (g.width > 0) {
        LiniaAA(kolor, tlo_, static_cast<float>(x0), static_cast<float>(y0), px(g.r), py(g.r), g.width);
    } else {
        // A width of 0 or less asks for an arrowhead. The shaft ends at r - 6 and the head runs
        // from r - 8 to r - 2, so they overlap and leave no gap.
        LiniaAA(kolor, tlo_, static_cast<float>(x0), static_cast<float>(y0), px(g.r - 6), py(g.r - 6), std::fabs(g.width));
        const double p0x = x0 + (g.r - 8) * c, p0y = y0 - (g.r - 8) * s;
        const float xs[4] = {static_cast<float>(p0x), static_cast<float>(p0x + 3 * std::cos(kat - 0.5)), px(g.r - 2),
                             static_cast<float>(p0x + 3 * std::cos(kat + 0.5))};
        const float ys[4] = {static_cast<float>(p0y), static_cast<float>(p0y - 3 * std::sin(kat - 0.5)), py(g.r - 2),
                             static_cast<float>(p0y - 3 * std::sin(kat + 0.5))};
        RysujWskazowke(xs, ys, tlo_, kolor, 1.0f);
    }
    if (g.coverX != -1) tlo_.drawKeyed(dodatki_, g.coverX, g.coverY, g.w, g.h, g.x, g.y, kBialy);
    zmieniono(g.x, g.y, g.w, g.h);
    // A needle may reach beyond its rectangle.
    const int zasieg = std::abs(g.r) + static_cast<int>(std::fabs(g.width)) + 3;
    // With r = 20 and width -2 the reach is 25, a square of 51 pixels; the 3 spare pixels take up
    // the dropped fractions.
    zmieniono(static_cast<int>(x0) - zasieg, static_cast<int>(y0) - zasieg, 2 * zasieg + 1, 2 * zasieg + 1);
    brudny_ = true;
}

// Gives the finished look of button n's seal on a clean background, made anew only when its
// picture number changes. RysujPlombe compares the desk with it to find what has been painted
// over.
const Raster& TPulpit::plombaCala(int n) {
    const int p = przyciski_[n].sealPicture;
    if (plombyCaleP_[n] != p) {
        // The seal blended over the button's clean cell of the cache.
        Raster r = tloPrzyciskow_.region((n % 20) * 25, (n / 20) * 31, 25, 31);
        NalozPlombe(25 * p, 0, 0, 0, 25 * p + 125, 0, 25, 31, plomby_, r, plomby_);
        plombyCale_[n] = std::move(r);
        plombyCaleP_[n] = p;
    }
    return plombyCale_[n];
}

// Finds the visible runs of seal picture p once and keeps them. p must not be negative, as the
// cast would make it a huge index; the returned reference holds until a higher p makes the outer
// list grow.
const std::vector<TPulpit::TOdcinekPlomby>& TPulpit::odcinkiPlomby(int p) {
    if (static_cast<std::size_t>(p) >= odcinkiPlomb_.size()) odcinkiPlomb_.resize(static_cast<std::size_t>(p) + 1);
    std::vector<TOdcinekPlomby>& o = odcinkiPlomb_[static_cast<std::size_t>(p)];
    if (!o.empty()) return o;
    const int m = 25 * p + 125;
    const int w = std::min(25, plomby_.width() - m), h = std::min(31, plomby_.height());
    for (int j = 0; j < h; ++j) {
        const std::uint8_t* a = plomby_.row(j) + m * 3;
        for (int i = 0; i < w;) {
            // The mask's first (blue) component at 255 leaves the desk.
            if (a[i * 3 + 2] == 255) {
                ++i;
                continue;
            }
            const int i0 = i;
            while (i < w && a[i * 3 + 2] != 255) ++i;
            // The end is not included: visible columns 4, 5 and 6 are stored as 4 and 7.
            o.push_back({j, i0, i});
        }
    }
    // A seal with no visible pixel: one empty run, so it is not looked for again.
    if (o.empty()) o.push_back({0, 0, 0});
    return o;
}

void TPulpit::RysujPlombe(int n) {
    if (n < 0 || n >= static_cast<int>(przyciski_.size())) return;
    const int p = przyciski_[n].sealPicture;
    const int x = punktyPrzyciskow_[n].first - 13, y = punktyPrzyciskow_[n].second - 7;
    // The part of the 25 x 31 rectangle that lies inside the desk and the sheet.
    const int i0 = std::max(0, -x), j0 = std::max(0, -y);
    const int i1 = std::min({25, tlo_.width() - x, plomby_.width() - (25 * p + 125)});
    const int j1 = std::min({31, tlo_.height() - y, plomby_.height()});
    // Checked before the two caches are used, so a seal wholly outside the desk or its sheet costs
    // nothing.
    if (p < 0 || i0 >= i1 || j0 >= j1) return;
    const Raster& cala = plombaCala(n);
    for (const TOdcinekPlomby& o : odcinkiPlomby(p)) {
        const int a0 = std::max(o.i0, i0), a1 = std::min(o.i1, i1);
        if (o.j < j0 || o.j >= j1 || a0 >= a1) continue;
        std::uint8_t* t = tlo_.row(y + o.j) + (x + a0) * 3;
        const std::uint8_t* e = cala.row(o.j) + a0 * 3;
        // Where the seal is still intact, leave it: blending it twice would darken it.
        if (std::memcmp(t, e, static_cast<std::size_t>(a1 - a0) * 3) == 0) continue;
        const std::uint8_t* s = plomby_.row(o.j) + (25 * p + a0) * 3;
        const std::uint8_t* a = plomby_.row(o.j) + (25 * p + 125 + a0) * 3;
        for (int i = a0; i < a1; ++i, t += 3, s += 3, a += 3, e += 3) {
            // Tested again pixel by pixel, since a lamp may have covered only part of the run.
            if (t[0] == e[0] && t[1] == e[1] && t[2] == e[2]) continue;
            for (int k = 0; k < 3; ++k) t[k] = static_cast<std::uint8_t>(MieszajPlombe(s[k], t[k], a[k]));
        }
    }
    zmieniono(x, y, 25, 31);
}

// With margin 0 the limits fit a 37-pixel square whose corner is (x, y), the size of a large lamp.
// A seal starts 13 pixels left of its button's point and 7 above it, hence 37 + 13 = 50 and 37 + 7
// = 44.
void TPulpit::OdswiezPlomby(int x, int y, int margin) {
    // The sealed buttons whose seal may cover the point, in the order of
    // the buttons, as overlapping seals are drawn one over another.
    std::vector<int>& blisko = plombyWPoblizu_;
    blisko.clear();
    auto od = std::lower_bound(plombyWgY_.begin(), plombyWgY_.end(), std::pair<int, int>{y - 24 - margin, -1});
    for (; od != plombyWgY_.end() && od->first - y <= 44 + margin; ++od) {
        const int i = od->second;
        const int bx = punktyPrzyciskow_[i].first;
        if (przyciski_[i].sealed && bx - x <= 50 + margin && x - bx <= 12 + margin) blisko.push_back(i);
    }
    std::sort(blisko.begin(), blisko.end());
    for (int i : blisko) RysujPlombe(i);
}

// Repairs what a wiped button cell took with it. The lamps come first and the seals last, as seals
// lie on top. The margin of 100 also takes in seals over the redrawn lamps, which start under 60
// pixels away and are up to 37 wide.
void TPulpit::OdswiezWokol(int x, int y) {
    const int px = PunktPola(x), py = PunktPola(y);
    auto blisko = [&](int lx, int ly, double d) { return std::hypot(double(lx) - px, double(ly) - py) < d; };
    for (const TSLight& l : lampyS_)
        if (blisko(PunktPola(l.x), PunktPola(l.y), 30)) rysujLampeS(l);
    for (const TDLight& l : lampyD_)
        if (blisko(PunktModulu(l.x), PunktModulu(l.y), 60)) rysujLampeD(l, WidokDLight(l.state, l.faultMask));
    for (const TDLightGroup& g : grupy_)
        for (const TDLight& m : g.members)
            if (blisko(PunktModulu(m.x), PunktModulu(m.y), 60)) rysujLampeD(m, WidokDLight(g.state, m.faultMask));
    OdswiezPlomby(px, py, 100);
}

// Only adds hands and never wipes one; that is left to przywrocTloPrzycisku. A held button that is
// neither pushed nor pulled gets no hand.
void TPulpit::RysujDlonie() {
    for (const TDeskButton& b : przyciski_) {
        if (!b.held) continue;
        const int px = PunktPola(b.x), py = PunktPola(b.y);
        if (b.pushed) {
            tlo_.drawKeyed(dlonPull_, 0, 0, dlonPull_.width(), dlonPull_.height(), px - 12, py - 1, kCzerwony);
            zmieniono(px - 12, py - 1, dlonPull_.width(), dlonPull_.height());
        } else if (b.pulled) {
            tlo_.drawKeyed(dlonPush_, 0, 0, dlonPush_.width(), dlonPush_.height(), px - 12, py - 2, kCzerwony);
            zmieniono(px - 12, py - 2, dlonPush_.width(), dlonPush_.height());
        }
    }
    brudny_ = true;
}

// Puts back the clean 25 x 31 cell, stored 20 to a row: button 23 is at (75, 31). Lamps and seals
// reaching into it are lost, so OdswiezWokol has to follow.
void TPulpit::przywrocTloPrzycisku(int n) {
    const TDeskButton& b = przyciski_[n];
    const int x = PunktPola(b.x) - 13, y = PunktPola(b.y) - 7;
    tlo_.draw(tloPrzyciskow_, (n % 20) * 25, (n / 20) * 31, 25, 31, x, y);
    zmieniono(x, y, 25, 31);
}

}  // namespace nemb
