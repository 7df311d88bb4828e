// The post's status panel for the debug view: a grid of 128-pixel cells,
// one per line track with its phases, timers, block answers and trains,
// then the event queue, the waiting and received lists and a window of the
// timetable. It only reads the post.
#include <cmath>
#include <cstdlib>

#include "common/NumberText.h"
#include "common/Rounding.h"
#include "common/TimeTexts.h"
#include "engine/Elements.h"
#include "posts/PostR.h"
#include "view/Plotno.h"

namespace nemb {

namespace {

// The named colours, 0x00BBGGRR.
constexpr TKolor KolorCzarny = 0x000000;
constexpr TKolor KolorZolty = 0x00FFFF;
constexpr TKolor KolorSrebrny = 0xC0C0C0;
constexpr TKolor KolorCzerwony = 0x0000FF;
constexpr TKolor KolorLimonkowy = 0x00FF00;
constexpr TKolor KolorBialy = 0xFFFFFF;
constexpr TKolor KolorSzary = 0x808080;
constexpr TKolor KolorNiebieski = 0xFF0000;

constexpr int SzerKomorki = 128;
constexpr int WysWiersza = 230;
constexpr int LiniaPanelu = 15;

std::string LubMyslnik(const std::string& s) { return s.empty() ? "-" : s; }

// Minutes of a timer in ms, with up to two decimals.
std::string Minuty(std::int32_t ms) {
    std::string s = formatNumber(std::round(ms / 600.0) / 100.0, 2);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == ',') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Sekundy(std::int32_t ms) { return std::to_string(roundEven(ms / 1000.0)); }

// Lays the cells out left to right, a new row when the next one would not fit.
struct Siatka {
    Plotno& p;
    int k = 0;
    int y0 = 20;
    int x() const { return SzerKomorki * k + 5; }
    void nastepna() {
        if (p.Szerokosc() < (k + 2) * SzerKomorki) {
            k = 0;
            y0 += WysWiersza;
        } else {
            ++k;
        }
    }
    // A list line at y fits while its top plus 17 lies above the bottom.
    bool miesci(int y) const { return y + 17 < p.Wysokosc(); }
};

// The shapes fill with their colour; the canvas's own brush is put back after each.
void Kolko(Plotno& p, int x, int y, TKolor k) {
    const TPedzel przed = p.pedzel;
    p.pedzel = {k, true};
    p.Elipsa(x, y, x + 7, y + 7);
    p.pedzel = przed;
}

void Skrzynka(Plotno& p, int x1, int y1, int x2, int y2, TKolor k) {
    const TPedzel przed = p.pedzel;
    p.pedzel = {k, true};
    p.Prostokat(x1, y1, x2, y2);
    p.pedzel = przed;
}

void Strzalka(Plotno& p, int x, int y, bool wGore, TKolor k) {
    const TPedzel przed = p.pedzel;
    p.pedzel = {k, true};
    if (wGore)
        p.Wielokat({{x + 4, y}, {x + 8, y + 8}, {x, y + 8}});
    else
        p.Wielokat({{x, y}, {x + 8, y}, {x + 4, y + 8}});
    p.pedzel = przed;
}

void Lampka(Plotno& p, int x, int y, const std::string& napis, TKolor k) {
    Kolko(p, x, y, k);
    p.Tekst(x + 10, y - 3, napis);
}

}  // namespace

void TPostR::RysujStan(Plotno& p, const std::string& title) const {
    p.pioro = {KolorCzarny, 1, true, false};
    p.czcionka.kolor = KolorCzarny;
    p.czcionka.styl = StylPogrubiony;
    p.Tekst(5, 5, title);
    const int za = 5 + p.SzerokoscTekstu(title);
    p.czcionka.styl = 0;
    p.Tekst(za, 5, " (" + Dyzurny() + ")" + (koniec_ != BrakRozmowy ? " FKoniec=" + std::to_string(koniec_) : ""));

    Siatka s{p};
    for (std::size_t i = 0; i < tory_t_.size(); ++i) {
        const TTor& t = tory_t_[i];
        if (!t.exists) continue;
        const int x = s.x(), y0 = s.y0;
        p.Tekst(x, y0 + 2, "tor " + t.name + " [" + std::to_string(i) + "]");
        p.Tekst(x, y0 + 20, "lods=" + std::to_string(t.lods) + " " + (t.kw ? "kw " : "") + (t.kn ? "kn " : "") +
                                (t.bl ? "bl" : ""));
        p.Tekst(x, y0 + 35, "mode=" + std::to_string(t.mode) + " t=" + Sekundy(t.t) + "s");
        p.Tekst(x, y0 + 50, "modep=" + std::to_string(t.modep) + " tp=" + Sekundy(t.tp) + "s");
        p.Tekst(x, y0 + 65, "wyp: " + t.wyp + " " + (t.szl ? "szl" : "") + " fcno: " + t.fcno);
        p.Tekst(x, y0 + 80, "poz: " + t.poz + " " + (t.wbl ? "wbl" : ""));
        Lampka(p, x, y0 + 105, "R2K", t.R2K ? KolorZolty : KolorSrebrny);
        Lampka(p, x, y0 + 120, "TZP", t.TZP ? KolorZolty : KolorSrebrny);
        Lampka(p, x, y0 + 135, "ZMK", t.ZMK ? KolorCzerwony : t.WWP ? KolorZolty : KolorSrebrny);

        // The line between the station (above) and the post (below).
        p.Tekst(x + 45, y0 + 105, "USER");
        p.Tekst(x + 45, y0 + 180, "AI");
        p.Linia(x + 50, y0 + 119, x + 50, y0 + 179);
        p.Linia(x + 46, y0 + 119, x + 55, y0 + 119);
        p.Linia(x + 46, y0 + 179, x + 55, y0 + 179);
        p.Tekst(x + 60, y0 + 120, LubMyslnik(t.lineTrain));
        p.Tekst(x + 60, y0 + 135, LubMyslnik(t.kmAnnounced));
        p.Tekst(x + 60, y0 + 150, LubMyslnik(t.kmTrip));
        if (t.expected.empty()) {
            p.Tekst(x + 60, y0 + 165, "-");
        } else {
            int y = y0 + 165;
            for (std::size_t j = t.expected.size(); j-- > 0; y += LiniaPanelu)
                if (s.miesci(y)) p.Tekst(x + 60, y, t.expected[j]);
        }

        // The block's answers at the post's end, its detection point, then
        // the entry signal and route and the exit route and signal.
        Strzalka(p, x - 1, y0 + 158, true, t.lastMO ? KolorLimonkowy : t.lastMW ? KolorZolty : KolorSrebrny);
        Skrzynka(p, x + 9, y0 + 158, x + 18, y0 + 167, t.lastSZ ? KolorCzerwony : KolorSrebrny);
        Strzalka(p, x + 28, y0 + 158, false, t.lastMK ? KolorBialy : KolorSrebrny);
        Skrzynka(p, x + 20, y0 + 170, x + 30, y0 + 178, t.eonBusy ? KolorCzerwony : KolorSrebrny);
        Kolko(p, x - 1, y0 + 182, t.semWj ? KolorLimonkowy : KolorSrebrny);
        Kolko(p, x + 9, y0 + 182, t.utwWj ? KolorZolty : KolorSrebrny);
        Kolko(p, x + 19, y0 + 182, t.utwWyj ? KolorZolty : KolorSrebrny);
        Kolko(p, x + 29, y0 + 182, t.semWyj ? KolorLimonkowy : KolorSrebrny);

        const std::size_t r0 = t.expected.empty() ? 0 : t.expected.size() - 1;
        for (std::size_t j = 0; j < t.queue.size(); ++j) {
            const int y = y0 + 210 + static_cast<int>(r0 + j) * LiniaPanelu;
            if (!s.miesci(y)) break;
            const TPoc& q = t.queue[j];
            Kolko(p, x, y, q.announced ? KolorLimonkowy : q.asked ? KolorZolty : KolorSrebrny);
            p.Tekst(x + 10, y, q.number + " t=" + Minuty(q.timer) + "min");
        }
        s.nastepna();
    }

    auto lista = [&](const std::string& naglowek, const std::vector<std::pair<std::string, TKolor>>& linie) {
        p.czcionka.kolor = KolorCzarny;
        p.Tekst(s.x(), s.y0 + 2, naglowek);
        int y = s.y0 + 20;
        for (const auto& [tekst, kolor] : linie) {
            if (!s.miesci(y)) break;
            p.czcionka.kolor = kolor;
            p.Tekst(s.x(), y, tekst);
            y += LiniaPanelu;
        }
        p.czcionka.kolor = KolorCzarny;
        s.nastepna();
    };

    std::vector<std::pair<std::string, TKolor>> linie;
    for (const TZdarzenieTel& z : zdarzenia_)
        linie.push_back({"m=" + std::to_string(z.kind) + " t=" + std::to_string(z.timer / 1000) + "s n=" + z.s1 +
                             " bd=" + z.s2,
                         KolorCzarny});
    lista("zdarzenia", linie);
    linie.clear();
    for (const TPoc& a : odjazd_)
        linie.push_back({a.number + " tor=" + (a.tracks.empty() ? "-" : std::to_string(a.tracks.front())) +
                             " obieg=" + a.waitFor + " t=" + Minuty(a.timer) + "min",
                         KolorCzarny});
    lista("odjazd", linie);
    linie.clear();
    for (const TPoc& r : przyjete_) linie.push_back({r.number + " t=" + Minuty(r.timer) + "min", KolorCzarny});
    lista("przyjazd", linie);

    // The timetable from six trains before the one nearest to now.
    linie.clear();
    const double teraz = czas_ - std::floor(czas_);
    std::size_t najblizszy = 0;
    double najlepszy = 1440.0;
    for (std::size_t i = 0; i < rozklad_.size(); ++i) {
        const double odl = std::abs(rozklad_[i].appear - teraz) * 1440.0;
        if (odl < najlepszy) {
            najblizszy = i;
            najlepszy = std::floor(odl);
        }
    }
    for (std::size_t i = najblizszy >= 6 ? najblizszy - 6 : 0; i < rozklad_.size(); ++i) {
        const TPoc& r = rozklad_[i];
        const double o = r.appear + (CzasPrzej + 5 - r.earlyMax) / 1440.0;
        const TKolor k = o < teraz ? KolorSzary : r.appear < teraz ? KolorNiebieski : KolorCzarny;
        linie.push_back({r.number + " o=" + CzasNaTekst(o) + "/" + CzasNaTekst(r.appear), k});
    }
    lista("rozkład", linie);
}

}  // namespace nemb
