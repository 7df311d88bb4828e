// Buttons and levers under the mouse: press, pull, release, hold, slide.
#include <algorithm>
#include <cmath>

#include "desk/Pulpit.h"

namespace nemb {

namespace {
bool wDzwigni(const TLever& l, int x, int y) {
    return static_cast<std::int64_t>(l.x) <= x && x <= static_cast<std::int64_t>(l.x) + l.w &&
           static_cast<std::int64_t>(l.y) <= y && y <= static_cast<std::int64_t>(l.y) + l.h;
}
float ulamek(int v, int od, int dl) {
    if (dl <= 0) return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(v - od) / dl), 0.0f, 1.0f);
}
}  // namespace

// ---- Queries ---------------------------------------------------------------------

bool TPulpit::Wcisniety(int n) const { return n >= 0 && n < static_cast<int>(przyciski_.size()) && przyciski_[n].pushed; }

bool TPulpit::Wyciagniety(int n) const {
    return n >= 0 && n < static_cast<int>(przyciski_.size()) && przyciski_[n].pulled;
}

bool TPulpit::CosTrzymane() const {
    return std::any_of(przyciski_.begin(), przyciski_.end(),
                       [](const TDeskButton& b) { return b.trzymany(); });
}

namespace {
bool trafiony(const TDeskButton& b, int px, int py, int x, int y, int margines) {
    if (b.h == 0) {
        const double r = b.r + margines;
        return std::hypot(static_cast<double>(x + 1) - px, static_cast<double>(y + 1) - py) < r;
    }
    const int pw = b.r / 2 + margines, ph = b.h / 2 + margines;
    return px - pw <= x && x <= px + pw && py - ph <= y && y <= py + ph;
}
}  // namespace

bool TPulpit::NadPrzyciskiem(int n, int x, int y) const {
    if (n < 0 || n >= static_cast<int>(przyciski_.size()) || TabliczkaW(x, y) != -1) return false;
    return trafiony(przyciski_[n], punktyPrzyciskow_[n].first, punktyPrzyciskow_[n].second, x, y, 0);
}

bool TPulpit::BliskoPrzycisku(int n, int x, int y) const {
    if (n < 0 || n >= static_cast<int>(przyciski_.size()) || TabliczkaW(x, y) != -1) return false;
    return trafiony(przyciski_[n], punktyPrzyciskow_[n].first, punktyPrzyciskow_[n].second, x, y, 5);
}

bool TPulpit::ElementW(int x, int y) const {
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i)
        if (BliskoPrzycisku(i, x, y)) return true;
    return std::any_of(dzwignie_.begin(), dzwignie_.end(), [&](const TLever& l) { return wDzwigni(l, x, y); });
}

bool TPulpit::PrzyciskDoKapturka(int& x, int& y) const {
    bool jest = false;
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
        const TDeskButton& b = przyciski_[i];
        if (b.h != 0 || b.r != 5 || b.przesuwny() || !NadPrzyciskiem(i, x, y)) continue;
        x = punktyPrzyciskow_[i].first;
        y = punktyPrzyciskow_[i].second;
        jest = true;
    }
    return jest;
}

// ---- Entry points --------------------------------------------------------------------

void TPulpit::MouseDown(TMouseButton button, int x, int y, TKlawisze keys) {
    if (button == TMouseButton::mbLeft)
        WcisnijW(x, y, keys);
    else if (button == TMouseButton::mbRight)
        WyciagnijW(x, y, keys);
    if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void TPulpit::MouseUp(TMouseButton button, int x, int y, TKlawisze keys) {
    if (button == TMouseButton::mbLeft)
        PuscLewyW(x, y, keys);
    else if (button == TMouseButton::mbRight)
        PuscPrawyW(x, y, keys);
    if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void TPulpit::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(*this);
}

std::vector<int> TPulpit::WRece() const {
    std::vector<int> wynik;
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
        const TDeskButton& b = przyciski_[static_cast<std::size_t>(i)];
        if (!b.held && !b.dwuPolozeniowy() && (b.pushed || b.pulled)) wynik.push_back(i);
    }
    return wynik;
}

void TPulpit::MouseLeave() {
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) puscNietrzymany(i);
    kursor_ = TKursor::crDefault;
    if (OnMouseLeave) OnMouseLeave(*this);
}

void TPulpit::MouseMove(int x, int y, bool left, bool right, bool middle, TKlawisze keys) {
    const bool tylkoLewy = left && !right && !middle && !keys.shift && !keys.ctrl;
    if (tylkoLewy) dzwignieW(x, y);
    bool nadCzyms = std::any_of(dzwignie_.begin(), dzwignie_.end(), [&](const TLever& l) { return wDzwigni(l, x, y); });
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
        if (NadPrzyciskiem(i, x, y)) {
            nadCzyms = true;
            // Sliding along a row of slide buttons presses each one in turn.
            if (przyciski_[i].przesuwny() && !przyciski_[i].pushed && tylkoLewy) {
                przyciski_[i].pushed = true;
                if (OnWcisn) OnWcisn(*this, i);
            }
            continue;
        }
        // Sliding off a pressed button lets it go at once.
        puscNietrzymany(i);
    }
    if (!nadCzyms)
        kursor_ = TKursor::crDefault;
    else if (kursor_ == TKursor::crDefault)
        kursor_ = TKursor::crHandPoint;
    if (OnMouseMove) OnMouseMove(*this, x, y);
}

// ---- Press, pull, release -----------------------------------------------------------

void TPulpit::dzwignieW(int x, int y) {
    for (int i = 0; i < static_cast<int>(dzwignie_.size()); ++i) {
        const TLever l = dzwignie_[i];
        if (!wDzwigni(l, x, y)) continue;
        const float fx = ulamek(x, l.x, l.w), fy = ulamek(y, l.y, l.h);
        if (OnDzwignia) OnDzwignia(*this, i, fx, fy, (fx - 0.5f) * 2, (fy - 0.5f) * 2);
    }
}

// A held button lets go of its hold: its hand picture is wiped.
void TPulpit::zdejmijTrzymanie(int n) {
    przyciski_[n].held = false;
    przywrocTloPrzycisku(n);
    OdswiezWokol(przyciski_[n].x, przyciski_[n].y);
}

void TPulpit::zerwijPlombe(int n) {
    TDeskButton& b = przyciski_[n];
    b.sealed = false;
    if (b.h == 0 && b.r == 5) {
        przywrocTloPrzycisku(n);
        OdswiezWokol(b.x, b.y);
    }
}

// A button neither held nor of two positions goes back to rest, reported
// for each way it was out.
void TPulpit::puscNietrzymany(int n) {
    if (przyciski_[n].held || dwuPolozeniowy(n)) return;
    if (przyciski_[n].pushed) {
        przyciski_[n].pushed = false;
        if (OnZwoln) OnZwoln(*this, n);
    }
    if (n < static_cast<int>(przyciski_.size()) && przyciski_[n].pulled) {
        przyciski_[n].pulled = false;
        if (OnZwoln) OnZwoln(*this, n);
    }
}

void TPulpit::WcisnijW(int x, int y, TKlawisze keys) {
    dzwignieW(x, y);
    ruszPrzyciskiW(x, y, keys, true);
}

void TPulpit::WyciagnijW(int x, int y, TKlawisze keys) {
    if (keys.k)
        odmaluj();
    else
        ruszPrzyciskiW(x, y, keys, false);
}

// Pushes in (wcisnij) or pulls out every button under the point, not only
// the first: overlapping buttons are worked together. A button out the other
// way comes back first; a sealed one needs Ctrl, and the move breaks its seal.
void TPulpit::ruszPrzyciskiW(int x, int y, TKlawisze keys, bool wcisnij) {
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
        if (!NadPrzyciskiem(i, x, y)) continue;
        TDeskButton& b = przyciski_[i];
        if (!(wcisnij ? b.wciskany() : b.wyciagany())) continue;
        if (b.dwuPolozeniowy() && (wcisnij ? b.pushed : b.pulled)) continue;
        if (b.sealed && !keys.ctrl) continue;
        if (b.held) zdejmijTrzymanie(i);
        bool& przeciwnie = wcisnij ? przyciski_[i].pulled : przyciski_[i].pushed;
        if (przeciwnie) {
            przeciwnie = false;
            if (!dwuPolozeniowy(i) && OnZwoln) OnZwoln(*this, i);
        }
        if (i >= static_cast<int>(przyciski_.size())) break;
        (wcisnij ? przyciski_[i].pushed : przyciski_[i].pulled) = true;
        kursor_ = wcisnij ? TKursor::crPush : TKursor::crPull;
        const auto& zdarzenie = wcisnij ? OnWcisn : OnWyc;
        if (zdarzenie) zdarzenie(*this, i);
        if (i < static_cast<int>(przyciski_.size()) && przyciski_[i].sealed) zerwijPlombe(i);
    }
    odmaluj();
}

// Releasing the left button lets a pushed button out, the right one a pulled
// button in; a button held with Shift keeps its state under a hand picture.
void TPulpit::PuscLewyW(int x, int y, TKlawisze keys) { puscPrzyciskW(x, y, keys, true); }
void TPulpit::PuscPrawyW(int x, int y, TKlawisze keys) { puscPrzyciskW(x, y, keys, false); }

void TPulpit::puscPrzyciskW(int x, int y, TKlawisze keys, bool wcisniety) {
    // A pushed-in button is held by a hand pulling it; a pulled-out one by a
    // hand pushing it.
    const Raster& dlon = wcisniety ? dlonPull_ : dlonPush_;
    const int dy = wcisniety ? 1 : 2;
    for (int i = 0; i < static_cast<int>(przyciski_.size()); ++i) {
        TDeskButton& b = przyciski_[i];
        bool& stan = wcisniety ? b.pushed : b.pulled;
        if (stan && NadPrzyciskiem(i, x, y)) {
            kursor_ = TKursor::crHandPoint;
            if (dwuPolozeniowy(i)) continue;
            if (DwaNaraz && keys.shift && !CosTrzymane() && !b.przesuwny()) {
                // Kept in place, with a hand over it, while another button is worked.
                b.held = true;
                const auto [px, py] = punktyPrzyciskow_[i];
                tlo_.drawKeyed(dlon, 0, 0, dlon.width(), dlon.height(), px - 12, py - dy, kCzerwony);
                zmieniono(px - 12, py - dy, dlon.width(), dlon.height());
                continue;
            }
            stan = false;
            if (b.held) zdejmijTrzymanie(i);
            if (OnZwoln) OnZwoln(*this, i);
        } else if (b.trzymany() && !keys.shift) {
            b.pushed = b.pulled = false;
            if (OnZwoln) OnZwoln(*this, i);
            if (i < static_cast<int>(przyciski_.size())) zdejmijTrzymanie(i);
        }
    }
    odmaluj();
}

}  // namespace nemb
