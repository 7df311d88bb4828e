// The built-in desks' geometry: buttons that one click could push together,
// a button's saved background reaching off the picture, or a counter or
// gauge under a button's saved background (restoring the button would wipe
// the count or the needle) are faults of the data.
#include <gtest/gtest.h>

#include <map>

#include "Wbudowane.h"

namespace nemb {
namespace {

using wb::Zaladowany;

// A rectangle in pixels that holds its left and top edge but not x + w or y + h. All three tests
// keep to this, so one 25 wide at x = 0 ends at 24, and another starting at 25 touches it without
// overlapping.
struct Prostokat {
    int x, y, w, h;
    bool wewnatrz(int szer, int wys) const { return x >= 0 && y >= 0 && x + w <= szer && y + h <= wys; }
    bool zachodzi(const Prostokat& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool zawiera(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The 25 x 31 rectangle the desk saves under a button (and where its seal goes).
Prostokat komorka(const TDeskButton& b) {
    // The cell isn't centred on the button. For a button at (100, 100) it covers x 87 to 111 and y
    // 93 to 123, reaching much further down than up because the seal hangs there.
    return {TPulpit::PunktPola(b.x) - 13, TPulpit::PunktPola(b.y) - 7, 25, 31};
}

// Where a counter's drums are drawn, by style.
Prostokat bebny(const TDeskCounter& c) {
    // Counters are placed with PunktModulu but buttons with PunktPola, so their layout coordinates
    // can't be compared until both are turned into pixels.
    const int px = TPulpit::PunktModulu(c.x), py = TPulpit::PunktModulu(c.y);
    if (c.style >= 4) return {px + 6, py + 9, 25, 7};
    if (c.style == 3) return {px + 8, py + 15, 20, 7};
    if (c.style == 2) return {px + 8, py + 11, 21, 15};
    return {px + 8, py + (c.style == 1 ? 15 : 13), 21, 7};
}

TEST(RozmieszczeniePulpitow, NoPointLiesOnTwoButtons) {
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        Zaladowany p(nazwa);
        // Maps each point to the first button that it hit. A button tries each point once, so a
        // failed emplace means that another button owns it already.
        std::map<std::pair<int, int>, int> wlasciciel;
        for (int n = 0; n < static_cast<int>(p->Przyciski().size()); ++n) {
            const TDeskButton& b = p->Przyciski()[n];
            const int px = TPulpit::PunktPola(b.x), py = TPulpit::PunktPola(b.y);
            // Searches two pixels beyond the button's size on every side; an h of 0 means that r
            // serves for the height too. With r = 5 and h = 0 that is 15 x 15 points, and
            // NadPrzyciskiem decides which of them count.
            const int zx = b.r + 2, zy = (b.h ? b.h : b.r) + 2;
            int trafione = 0;
            for (int y = py - zy; y <= py + zy; ++y)
                for (int x = px - zx; x <= px + zx; ++x) {
                    if (!p->NadPrzyciskiem(n, x, y)) continue;
                    ++trafione;
                    auto [it, nowy] = wlasciciel.emplace(std::make_pair(x, y), n);
                    EXPECT_TRUE(nowy) << "buttons " << it->second << " and " << n << " share the point " << x << ","
                                      << y;
                }
            // Without this a button that no point hits would pass, having nothing to share.
            EXPECT_GT(trafione, 0) << "button " << n << " cannot be hit";
        }
    }
}

TEST(RozmieszczeniePulpitow, ButtonCellsLieInsideThePictureAndClearOfCountersAndGauges) {
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        Zaladowany p(nazwa);
        const int W = p->Tlo().width(), H = p->Tlo().height();
        for (int n = 0; n < static_cast<int>(p->Przyciski().size()); ++n) {
            const Prostokat k = komorka(p->Przyciski()[n]);
            EXPECT_TRUE(k.wewnatrz(W, H)) << "button " << n;
            for (std::size_t c = 0; c < p->Liczniki().size(); ++c)
                EXPECT_FALSE(k.zachodzi(bebny(p->Liczniki()[c]))) << "button " << n << " over counter " << c;
            for (std::size_t g = 0; g < p->Wskazniki().size(); ++g) {
                const TGauge& w = p->Wskazniki()[g];
                EXPECT_FALSE(k.zachodzi({w.x, w.y, w.w, w.h})) << "button " << n << " over gauge " << g;
            }
        }
    }
}

TEST(RozmieszczeniePulpitow, NoSealHangsOverAnotherButton) {
    Zaladowany p("PULPIT");
    const auto& przyciski = p->Przyciski();
    for (std::size_t s = 0; s < przyciski.size(); ++s) {
        if (!przyciski[s].sealed) continue;
        const Prostokat plomba = komorka(przyciski[s]);
        for (std::size_t n = 0; n < przyciski.size(); ++n) {
            // A seal covers its own button's knob, so that pair is left out.
            if (n == s) continue;
            // With a sealed button at (100, 100), a knob at (100, 128) has its top point at y =
            // 123, still in the cell, and fails; one pixel lower it is clear.
            const int px = TPulpit::PunktPola(przyciski[n].x), py = TPulpit::PunktPola(przyciski[n].y);
            // the knob: the centre and the four points of its rim
            for (auto [dx, dy] : {std::pair{0, 0}, {-5, 0}, {5, 0}, {0, -5}, {0, 5}})
                EXPECT_FALSE(plomba.zawiera(px + dx, py + dy)) << "seal of " << s << " over button " << n;
        }
    }
}

TEST(RozmieszczeniePulpitow, EveryElementLiesInsideItsPictures) {
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        Zaladowany p(nazwa);
        const int W = p->Tlo().width(), H = p->Tlo().height();
        for (std::size_t i = 0; i < p->LampyS().size(); ++i) {
            const TSLight& l = p->LampyS()[i];
            // The 13 x 13 lamp starts 7 pixels left of and above its point, so 7 is the smallest
            // coordinate that fits.
            EXPECT_TRUE(Prostokat({TPulpit::PunktPola(l.x) - 7, TPulpit::PunktPola(l.y) - 7, 13, 13}).wewnatrz(W, H))
                << "small lamp " << i;
        }
        auto duza = [&](const TDLight& l) {
            return Prostokat{TPulpit::PunktModulu(l.x), TPulpit::PunktModulu(l.y), 37, 37}.wewnatrz(W, H);
        };
        for (std::size_t i = 0; i < p->LampyD().size(); ++i) EXPECT_TRUE(duza(p->LampyD()[i])) << "big lamp " << i;
        for (std::size_t i = 0; i < p->GrupyD().size(); ++i)
            for (const TDLight& m : p->GrupyD()[i].members) EXPECT_TRUE(duza(m)) << "group " << i;
        for (std::size_t i = 0; i < p->Liczniki().size(); ++i)
            EXPECT_TRUE(bebny(p->Liczniki()[i]).wewnatrz(W, H)) << "counter " << i;
        for (const TGauge& g : p->Wskazniki()) EXPECT_TRUE(Prostokat({g.x, g.y, g.w, g.h}).wewnatrz(W, H));
        const Raster& dodatki = p->Dodatki();
        for (std::size_t i = 0; i < p->Animacje().size(); ++i) {
            const TDeskAnimation& a = p->Animacje()[i];
            EXPECT_TRUE(Prostokat({a.x, a.y, a.w, a.h}).wewnatrz(W, H)) << "animation " << i;
            for (int k = 0; k < a.frames; ++k) {
                // Layout 1 stacks the frames downwards, otherwise they lie side by side: frame 1
                // of a 20-pixel-wide animation then starts at sx + 20.
                const Prostokat klatka{a.layout == 1 ? a.sx : a.sx + k * a.w, a.layout == 1 ? a.sy + k * a.h : a.sy,
                                       a.w, a.h};
                // Must stay an ASSERT, since the scan below reads these pixels from the sheet.
                ASSERT_TRUE(klatka.wewnatrz(dodatki.width(), dodatki.height())) << "animation " << i << " frame " << k;
                bool narysowana = false;
                // White is left transparent when a frame is drawn, so a frame of nothing but white
                // would show nothing. One pixel of another colour is enough, and the scan stops
                // after the row that has it.
                for (int y = klatka.y; y < klatka.y + klatka.h && !narysowana; ++y)
                    for (int x = klatka.x; x < klatka.x + klatka.w; ++x)
                        if (dodatki.pixel(x, y) != kBialy) narysowana = true;
                EXPECT_TRUE(narysowana) << "animation " << i << " frame " << k << " is empty";
            }
        }
    }
}

}  // namespace
}  // namespace nemb
