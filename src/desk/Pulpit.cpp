/*
 * Keeps a desk's picture and its element lists in step: it holds the clean background, rebuilds
 * everything from a layout, composes hung plates and tells a view what to repaint. The picture
 * tlo_ is drawn on directly, so a layout load first restores the clean background, then draws the
 * elements in layout order, and only at the end saves the cells under the buttons and applies
 * seals. Plates stay out of tlo_ and are added to a copy in Obraz. Drawing notes its rectangles
 * through zmieniono until ZmianyDoPokazania takes them. Blinking and bulb faults rest on the time
 * and random helpers at the end.
 */
#include "desk/Pulpit.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "common/Random.h"
#include "common/Rounding.h"
#include "desk/Rysowanie.h"
#include "desk/UkladPulpitu.h"

namespace nemb {

namespace {
// Grid values far outside any picture are held here so that the pixel
// arithmetic around them cannot overflow.
constexpr std::int64_t kGranica = 100000000;
// Clamps while the value is still 64-bit; narrowing first could already have changed it.
int wGranicach(std::int64_t v) { return static_cast<int>(std::clamp(v, -kGranica, kGranica)); }
}  // namespace

TPulpit::TPulpit(Random& los) : los_(los) {}

void TPulpit::SetTlo(Raster tlo) {
    // Forgets an earlier source; otherwise the next layout load would bring that old picture back
    // instead of this one.
    zrodloTla_ = nullptr;
    ustawTlo(std::move(tlo));
}

void TPulpit::SetTloZeZrodla(std::function<Raster()> zrodlo) {
    // The source is called before anything is stored, so if it throws the desk keeps its previous
    // picture. It must be stored before ustawTlo, which checks for it when deciding whether to
    // keep a copy.
    Raster tlo = zrodlo();
    zrodloTla_ = std::move(zrodlo);
    ustawTlo(std::move(tlo));
}

void TPulpit::ustawTlo(Raster tlo) {
    // Recorded changes belong to the previous picture and must not be replayed over the new one.
    zmianyTla_.clear();
    tlo_ = std::move(tlo);
    // Without a layout nothing draws over the picture before the next
    // WczytajUklad, so the clean copy is taken there: one copy of the
    // picture instead of two. A picture with a source needs none.
    czysteWTle_ = przyciski_.empty() && lampyS_.empty() && liczniki_.empty() && lampyD_.empty() &&
                  grupy_.empty() && wskazniki_.empty() && animacje_.empty() && dzwignie_.empty() &&
                  tabliczki_.empty();
    tloCzyste_ = czysteWTle_ || zrodloTla_ ? Raster() : tlo_;
    zmienionoWszystko();
    brudny_ = true;
}

Raster TPulpit::czysteTlo() const {
    // A kept copy already contains its later changes, whereas a picture made anew has them
    // replayed in the order they were made.
    if (!zrodloTla_) return tloCzyste_;
    Raster r = zrodloTla_();
    for (const auto& zmiana : zmianyTla_) zmiana(r);
    return r;
}

void TPulpit::ZmienTlo(const std::function<void(Raster&)>& zmiana) {
    // Three cases: with a source the change is recorded for replay; with a separate clean copy it
    // is applied there too; while tlo_ is itself the clean background, the single application
    // below is enough and tloCzyste_ is still empty.
    if (zrodloTla_)
        zmianyTla_.push_back(zmiana);
    else if (!czysteWTle_)
        zmiana(tloCzyste_);
    zmiana(tlo_);
    zmienionoWszystko();
    brudny_ = true;
}

void TPulpit::WczytajObrazyStale() {
    // The same three for every desk: decoded once.
    struct Stale {
        Raster plomby = obrazWbudowany("pictures/PLOMBY");
        Raster push = obrazWbudowany("pictures/BHANDPUSH");
        Raster pull = obrazWbudowany("pictures/BHANDPULL");
    };
    static const Stale stale;
    plomby_ = stale.plomby;
    // These runs are derived from the seal sheet, so they go whenever the sheet is replaced.
    odcinkiPlomb_.clear();
    dlonPush_ = stale.push;
    dlonPull_ = stale.pull;
}

// A negative value is a pixel position given directly: -120 means pixel 120. Otherwise three fine
// steps make one 38-pixel module: 7 gives 2 * 38 + 10 + 10 = 96. The 64-bit copy allows even the
// smallest int to be negated.
int TPulpit::PunktPola(int v) {
    const std::int64_t w = v;
    if (w < 0) return wGranicach(-w);
    return wGranicach((w / 3) * 38 + 10 + (w % 3) * 10);
}

// Follows the same rule for negative values; module 2 starts at pixel 2 * 38 + 1 = 77.
int TPulpit::PunktModulu(int v) {
    const std::int64_t w = v;
    if (w < 0) return wGranicach(-w);
    return wGranicach(w * 38 + 1);
}

void TPulpit::WczytajUklad(const std::vector<std::string>& lines, std::string_view label) {
    // Read everything first: a bad line throws before the desk is touched.
    std::vector<TElementUkladu> elementy = CzytajUkladPulpitu(lines, label);

    // On the first load after a picture was set, tlo_ is still clean and must be copied before
    // anything is drawn on it. Later loads find it drawn over and restore it instead.
    if (czysteWTle_) {
        if (!zrodloTla_) tloCzyste_ = tlo_;
        czysteWTle_ = false;
    } else {
        tlo_ = czysteTlo();
    }
    zmienionoWszystko();
    // Keeps bulbs from burning out until the first step after the load; losujUsterke checks it.
    zapowiedz_ = true;
    przyciski_.clear();
    lampyS_.clear();
    liczniki_.clear();
    lampyD_.clear();
    grupy_.clear();
    wskazniki_.clear();
    animacje_.clear();
    dzwignie_.clear();
    tabliczki_.clear();
    // Must be empty before the gauges are read, since each takes its strip offset from the current
    // width.
    tloWskaznikow_ = Raster();
    tloPrzyciskow_ = Raster();

    for (auto& e : elementy) {
        std::visit(
            [this](auto& el) {
                using T = std::decay_t<decltype(el)>;
                if constexpr (std::is_same_v<T, TDeskButton>) {
                    // Buttons are only stored here; their cells and seals wait for
                    // zrobTloPrzyciskow, after the other elements are drawn.
                    przyciski_.push_back(el);
                } else if constexpr (std::is_same_v<T, TSLight>) {
                    lampyS_.push_back(el);
                    rysujLampeS(lampyS_.back());
                } else if constexpr (std::is_same_v<T, TDeskCounter>) {
                    liczniki_.push_back(el);
                    // The counter is drawn by index, so it has to be in the list already.
                    RysujLicznik(static_cast<int>(liczniki_.size()) - 1);
                } else if constexpr (std::is_same_v<T, TDLight>) {
                    lampyD_.push_back(el);
                    rysujLampeD(lampyD_.back(), 0);
                } else if constexpr (std::is_same_v<T, TDLightGroup>) {
                    grupy_.push_back(std::move(el));
                    for (const TDLight& m : grupy_.back().members) rysujLampeD(m, 0);
                } else if constexpr (std::is_same_v<T, TGauge>) {
                    // Keep the background under the needle so that each step can
                    // restore it before drawing the needle anew.
                    el.stripOffset = tloWskaznikow_.width();
                    Raster pas(tloWskaznikow_.width() + el.w, std::max(tloWskaznikow_.height(), el.h));
                    pas.draw(tloWskaznikow_, 0, 0, tloWskaznikow_.width(), tloWskaznikow_.height(), 0, 0);
                    pas.draw(tlo_, el.x, el.y, el.w, el.h, el.stripOffset, 0);
                    tloWskaznikow_ = std::move(pas);
                    wskazniki_.push_back(el);
                } else if constexpr (std::is_same_v<T, TDeskAnimation>) {
                    animacje_.push_back(el);
                    rysujKlatke(animacje_.back(), animacje_.back().frame);
                } else if constexpr (std::is_same_v<T, TLever>) {
                    dzwignie_.push_back(el);
                }
            },
            e);
    }
    // Has to come last: the saved cells must include the lamps and other elements drawn around the
    // buttons.
    zrobTloPrzyciskow();
    brudny_ = true;
}

// Samples the centre and four diagonal neighbours where the seal will lie. One point outside the
// picture, or with green of 170 or more, is enough to call the background not dark.
bool TPulpit::ciemneTlo(int px, int py) const {
    const int pts[5][2] = {{px - 1, py + 19}, {px - 3, py + 17}, {px - 3, py + 21}, {px + 1, py + 17}, {px + 1, py + 21}};
    for (auto& p : pts)
        if (!tlo_.contains(p[0], p[1]) || tlo_.pixel(p[0], p[1]).g >= 170) return false;
    return true;
}

void TPulpit::zrobTloPrzyciskow() {
    const int n = static_cast<int>(przyciski_.size());
    punktyPrzyciskow_.clear();
    przyciskiNaPlomby_.clear();
    for (int i = 0; i < n; ++i) {
        const TDeskButton& b = przyciski_[i];
        punktyPrzyciskow_.emplace_back(PunktPola(b.x), PunktPola(b.y));
        if (b.h == 0 && b.r == 5) przyciskiNaPlomby_.push_back(i);
    }
    // Sorting by pixel row lets a search stop at the rows near a change; the button index travels
    // along as the second value.
    plombyWgY_.clear();
    for (int i : przyciskiNaPlomby_) plombyWgY_.emplace_back(punktyPrzyciskow_[i].second, i);
    std::sort(plombyWgY_.begin(), plombyWgY_.end());
    plombyCale_.assign(n, Raster());
    // Minus one marks each button's intact seal picture as not made yet, so none survives from an
    // earlier layout.
    plombyCaleP_.assign(n, -1);
    if (n == 0) return;
    // Cells of 25 x 31 pixels stand twenty to a row: 23 buttons need 500 x 62, and button 23 of a
    // larger desk would sit at column 3 of row 1, pixel (75, 31). With no buttons the raster stays
    // empty.
    tloPrzyciskow_ = Raster(std::min(25 * n, 500), (n + 19) / 20 * 31);
    int licznik = n % 5 + 1;
    for (int i = 0; i < n; ++i) {
        TDeskButton& b = przyciski_[i];
        const int px = PunktPola(b.x), py = PunktPola(b.y);
        // The cell keeps what lies under the button before its own seal, so a
        // broken seal or a removed hand can be wiped by copying it back.
        tloPrzyciskow_.draw(tlo_, px - 13, py - 7, 25, 31, (i % 20) * 25, (i / 20) * 31);
        if (b.sealed && b.h == 0 && b.r == 5) {
            int p = LosowaPlomba(licznik);
            ++licznik;
            // On a dark background only pictures 2 and 4 are used: 0 and 1 become 2, a 2 goes to 4
            // or 2 by the parity of the counter already advanced, and higher ones become 4.
            if (ciemneTlo(px, py)) {
                if (p < 2)
                    p = 2;
                else if (p == 2)
                    p = licznik % 2 == 1 ? 4 : 2;
                else
                    p = 4;
            }
            b.sealPicture = static_cast<std::uint16_t>(p);
            // The sheet holds the seals in its left 125 pixels and their masks in the right 125,
            // so picture 4 is read at 100 and its mask at 225.
            NalozPlombe(25 * p, 0, px - 13, py - 7, 25 * p + 125, 0, 25, 31, plomby_, tlo_, plomby_);
            zmieniono(px - 13, py - 7, 25, 31);
        } else {
            b.sealPicture = 0;
        }
    }
}

// ---- Plates -----------------------------------------------------------------

void TPulpit::DodajTabliczke(int x, int y, int w, int h, int sx, int sy, int dx, int dy) {
    tabliczki_.push_back({x, y, w, h, sx, sy, dx, dy});
    zmienionoWszystko();
    brudny_ = true;
}

void TPulpit::UsunTabliczke(int n) {
    if (n < 0 || n >= static_cast<int>(tabliczki_.size())) return;
    // Plates after n move down by one, so indices obtained earlier from TabliczkaW no longer hold.
    tabliczki_.erase(tabliczki_.begin() + n);
    zmienionoWszystko();
    brudny_ = true;
}

namespace {
// Both far edges count as inside: a plate at x 10 with width 20 is hit from 10 to 30. The sums are
// 64-bit so that large coordinates cannot overflow.
bool wTabliczce(const TPlate& t, int x, int y) {
    return static_cast<std::int64_t>(t.x) <= x && x <= static_cast<std::int64_t>(t.x) + t.w &&
           static_cast<std::int64_t>(t.y) <= y && y <= static_cast<std::int64_t>(t.y) + t.h;
}
}  // namespace

int TPulpit::TabliczkaW(int x, int y) const {
    // Searches from the last plate because Obraz draws them in list order, so the last one lies on
    // top.
    for (int i = static_cast<int>(tabliczki_.size()) - 1; i >= 0; --i)
        if (wTabliczce(tabliczki_[i], x, y)) return i;
    return -1;
}

int TPulpit::RodzajTabliczkiW(int x, int y) const {
    int r = 0;
    for (const TPlate& t : tabliczki_) {
        if (!wTabliczce(t, x, y)) continue;
        // A plate outranks caps and settles the answer at once, while a cap must wait for the rest
        // of the list.
        if (!t.kapturek()) return 2;
        r = 1;
    }
    return r;
}

Raster TPulpit::Obraz() const {
    // Works on a copy so that plates never enter tlo_, and removing one needs no repair of the
    // desk picture.
    Raster kopia = tlo_;
    for (const TPlate& t : tabliczki_) {
        kopia.drawKeyed(dodatki_, t.sx, t.sy, t.w, t.h, t.x, t.y, kNiebieski);
        // A zero in either string offset marks a plate that hangs without strings.
        if (t.dx == 0 || t.dy == 0) continue;
        // The plate hangs on two strings from the knob of the nearest button
        // just above its top centre; the last such button wins.
        const double cx = t.x + t.w / 2 + 1, cy = t.y - 19;
        bool jest = false;
        int lx = 0, ly = 0, rx = 0;
        for (const TDeskButton& b : przyciski_) {
            if (b.przesuwny()) continue;
            const int bx = PunktPola(b.x), by = PunktPola(b.y);
            if (std::hypot(bx - cx, by - cy) >= 20.0) continue;
            const int rodzaj = RodzajTabliczkiW(bx, by);
            // A button under a plate cannot carry the strings; one under a cap can, with the
            // radius taken one larger. For radius 5 the strings start 3 pixels to each side, or 4
            // with a cap.
            if (rodzaj >= 2) continue;
            const int k = static_cast<int>(rodzaj == 1 ? roundEven((b.r + 1) * 0.6) : roundEven(b.r * 0.6));
            lx = bx - 1 - k;
            rx = bx - 1 + k;
            ly = by - 1 - k;
            jest = true;
        }
        if (!jest) continue;
        LiniaAA(kCzarny, kopia, static_cast<float>(t.x + t.dx), static_cast<float>(t.y + t.dy), static_cast<float>(lx),
                static_cast<float>(ly), 0.5f);
        LiniaAA(kCzarny, kopia, static_cast<float>(t.x + t.w - t.dx - 1), static_cast<float>(t.y + t.dy),
                static_cast<float>(rx), static_cast<float>(ly), 0.5f);
    }
    return kopia;
}

// ---- Changed areas ----------------------------------------------------------

void TPulpit::zmieniono(int x, int y, int w, int h) {
    // The far edges are computed before x and y are clamped; the other order would widen areas
    // that start outside. With x -5 and width 25 the result is 0 to 20, not 0 to 25.
    int x2 = std::min(x + w, tlo_.width()), y2 = std::min(y + h, tlo_.height());
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x2 <= x || y2 <= y) return;
    TProstokat r{x, y, x2 - x, y2 - y};
    // An area already covered by a noted one adds nothing to repaint.
    for (const TProstokat& z : zmiany_)
        if (z.x <= r.x && z.y <= r.y && z.x + z.w >= r.x + r.w && z.y + z.h >= r.y + r.h) return;
    // Many scattered changes are cheaper to show as one area.
    constexpr std::size_t kMaxProstokatow = 64;
    // When the list is full, the new area and all the noted ones merge into one bounding
    // rectangle, which restarts the list.
    if (zmiany_.size() >= kMaxProstokatow) {
        for (const TProstokat& z : zmiany_) {
            const int ax = std::min(r.x, z.x), ay = std::min(r.y, z.y);
            r = {ax, ay, std::max(r.x + r.w, z.x + z.w) - ax, std::max(r.y + r.h, z.y + z.h) - ay};
        }
        zmiany_.clear();
    }
    zmiany_.push_back(r);
}

void TPulpit::zmienionoWszystko() {
    // One rectangle covering the picture replaces the finer ones; an empty picture notes none.
    zmiany_.clear();
    if (!tlo_.empty()) zmiany_.push_back({0, 0, tlo_.width(), tlo_.height()});
}

std::vector<TProstokat> TPulpit::ZmianyDoPokazania() {
    std::vector<TProstokat> z;
    // Swapping with an empty list hands the areas over and clears them in one step, so each is
    // reported once.
    z.swap(zmiany_);
    return z;
}

void TPulpit::odmaluj() {
    if (OnPaint) OnPaint(*this);
}

// ---- Time ---------------------------------------------------------------------

int TPulpit::milisekunda() const {
    // The millisecond of the time of day, as a date-time value rounds it.
    double cale;
    const double ulamek = std::fabs(std::modf(czas_, &cale));
    // A time that is not a number ends here, before the conversion to an integer, which would be
    // undefined for it.
    if (!std::isfinite(ulamek)) return 0;
    return static_cast<int>(roundEven(ulamek * 86400000.0) % 1000);
}

// A phase of -1 means starting from now. With slow blinking FazaMigania then answers false for the
// first 500 ms and true after that.
int TPulpit::fazaStartu(int phase) const { return phase == -1 ? milisekunda() + 500 : phase; }

bool TPulpit::FazaMigania(int p, bool fast) const {
    int ms = milisekunda();
    if (fast) {
        // Doubling the millisecond and folding it back gives two full cycles per second: 700
        // becomes 1400, then 400.
        ms *= 2;
        if (ms > 1000) ms -= 1000;
    }
    const std::int64_t P = p;
    // Two windows describe one half-second because it may wrap past the full second: phase 600 is
    // true from 601 to 999 and again from 0 to 99. The 64-bit copy keeps the sums from overflowing
    // for extreme phases.
    return (P - 1000 < ms && ms < P - 500) || (P < ms && ms < P + 500);
}

bool TPulpit::losujUsterke() {
    // One draw per test, also while the announce flag keeps bulbs safe, so
    // that the generator's sequence does not depend on it.
    const bool wypadlo = los_.next(1000000) < 1000000.0 * static_cast<double>(PrUst);
    return wypadlo && !zapowiedz_;
}

}  // namespace nemb
