/*
 * Turns the lines of a desk layout into typed records, in line order. One reader is refilled for
 * each line; the keyword picks a branch that states how many tokens it needs and then reads them
 * by position. Two things carry over from line to line: whether the current label section is
 * switched on, and the running count of big lamps, from which each lamp's shade follows. The shade
 * and seal functions depend on their index alone, so the same layout gets the same shades at every
 * load. The records are only returned: applying them to a desk is the caller's step.
 */
#include "desk/UkladPulpitu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>

#include "common/NumberText.h"
#include "common/Rounding.h"

namespace nemb {

// Infinities and NaN count as unreadable too, so the clamping and rounding of a gauge's radius
// gets a finite number.
double CzytajLiczbeUkladu(std::string_view s) {
    auto v = parseNumber(s);
    return v && std::isfinite(*v) ? *v : 0.0;
}

namespace {

// A fixed wavy pattern over k. The steps a, b and c each stay within 0.2..0.8 and d within
// -0.2..0.2, so the sum less 0.5 lies in -0.5..0.5 and the result is a whole number in -45..45.
// The folding in both callers relies on that range.
double wzorOdcienia(double k) {
    const double a = (std::sin(k - 10) / 2 + 0.5) * 0.6 + 0.2;
    const double b = (std::cos((k - 13) / 2.642) * 0.2 + a) * 0.6 + 0.2;
    const double sn = std::sin((k - 11) * 2.12);
    const double c = (std::cos(sn * sn * ((k - 8) * 3.132)) * 0.2 + b) * 0.6 + 0.2;
    const double d = std::sin((k - 16) * 1.8) * 0.2;
    return static_cast<double>(roundEven((std::cos((k - 8) * 7.3) * d + c - 0.5) * 90));
}

}  // namespace

int LosowyOdcien(int k) {
    int s = static_cast<int>(wzorOdcienia(k));
    // Values beyond 20 either way are folded back at the bound, not cut off there: 27 becomes 13
    // and -45 becomes 5. One fold is enough because the pattern stays within 45 of zero.
    if (s < -20) s = -40 - s;
    if (s > 20) s = 40 - s;
    return s;
}

// Samples the lamps' pattern at a scaled index and folds it at 15. The multiplication is done
// unsigned because signed overflow is undefined: k = 60000 gives 2310900000, which becomes
// -1984067296. The sign is dropped before the remainder, so -13 gives picture 3 and no result is
// negative.
int LosowaPlomba(int k) {
    // The product wraps like 32-bit integer arithmetic.
    const auto m = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) * 38515u);
    int s = static_cast<int>(wzorOdcienia(m));
    if (s < -15) s = -30 - s;
    if (s > 15) s = 30 - s;
    return std::abs(s) % 5;
}

namespace {

// A real token, as the gauges read it.
double rzecz(const WierszUkladu& w, std::size_t i) { return CzytajLiczbeUkladu(w.Tok(i)); }

constexpr std::int64_t kMaxBok = 16384;     // largest picture side an element may ask for
constexpr std::int64_t kMaxWiersz = 100000;  // largest sheet row of a lamp

// Reads the five tokens of one lamp starting at token i, for a single lamp and for a group member
// alike. The caller must have checked that the tokens are there.
TDLight czytajLampeD(const WierszUkladu& w, std::size_t i, int& licznikOdcieni) {
    TDLight d;
    d.x = w.Calkowita(i);
    d.y = w.Calkowita(i + 1);
    d.row = w.Calkowita(i + 2, 0, kMaxWiersz);
    d.alt = w.Tok(i + 3) == "1";
    d.orientation = w.Calkowita(i + 4, 0, 7);
    // Counted before use, so the first lamp gets 1. Group members count one by one, while lamps in
    // skipped sections do not count at all.
    d.shade = LosowyOdcien(++licznikOdcieni);
    return d;
}

// The area of the desk picture a gauge or an animation takes: tokens 1 to 4.
template <class E>
void czytajObszar(const WierszUkladu& w, E& e) {
    e.x = w.Calkowita(1);
    e.y = w.Calkowita(2);
    e.w = w.Calkowita(3, 0, kMaxBok);
    e.h = w.Calkowita(4, 0, kMaxBok);
}

}  // namespace

std::vector<TElementUkladu> CzytajUkladPulpitu(const std::vector<std::string>& lines, std::string_view label) {
    std::vector<TElementUkladu> out;
    // With no label asked for, everything loads and the label lines are passed over.
    bool wlaczone = label.empty();
    int licznikOdcieni = 0;
    WierszUkladu w("Układ pulpitu", SeparatoryUkladuPulpitu);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        w.Czytaj(static_cast<int>(n) + 1, lines[n]);
        const std::string_view kw = w.Slowo();
        if (kw == "label") {
            if (!label.empty()) {
                w.Wymagaj(2);
                // A section runs to the next label line, so another name switches loading off
                // again; a label that occurs twice loads both of its sections.
                wlaczone = w.Tok(1) == label;
            }
            continue;
        }
        if (!wlaczone) continue;

        if (kw == "button") {
            // The count includes the keyword, which is token 0: seven tokens are the keyword and
            // six values.
            w.Wymagaj(7);
            TDeskButton b;
            b.x = static_cast<std::int16_t>(w.Calkowita(1, INT16_MIN, INT16_MAX));
            b.y = static_cast<std::int16_t>(w.Calkowita(2, INT16_MIN, INT16_MAX));
            b.kind = static_cast<std::uint16_t>(w.Calkowita(3, PrzyciskWcisnijWyciagnij, PrzyciskPrzesuwny));
            b.r = static_cast<std::uint16_t>(w.Calkowita(4, 0, UINT16_MAX));
            b.h = static_cast<std::uint16_t>(w.Calkowita(5, 0, UINT16_MAX));
            b.pushed = w.Tok(6) == "1";
            // A two-position button starts either pushed or pulled; one of another kind is not
            // marked as pulled even when it is not pushed.
            b.pulled = b.dwuPolozeniowy() && !b.pushed;
            b.sealed = b.plombowany();
            out.emplace_back(b);
        } else if (kw == "slight") {
            w.Wymagaj(6);
            TSLight s;
            s.x = w.Calkowita(1);
            s.y = w.Calkowita(2);
            s.row = w.Calkowita(3, 0, kMaxWiersz);
            const std::int32_t c = w.Calkowita(4, 0, 1000000);
            s.orientation = w.Calkowita(5, 0, 7);
            // Codes 0 to 6 are stored doubled, so 3 gives state 6. Codes from 7 up make a
            // two-colour lamp in state 0, and among them only 8 sets litIs11.
            if (c < 7) {
                s.state = 2 * c;
            } else {
                s.state = 0;
                s.twoColour = true;
                s.litIs11 = c == 8;
            }
            out.emplace_back(s);
        } else if (kw == "counter") {
            w.Wymagaj(5);
            TDeskCounter c;
            c.x = w.Calkowita(1);
            c.y = w.Calkowita(2);
            c.style = w.Calkowita(3);
            c.value = w.Calkowita(4, 0, std::numeric_limits<std::int32_t>::max());
            out.emplace_back(c);
        } else if (kw == "dlight") {
            w.Wymagaj(6);
            out.emplace_back(czytajLampeD(w, 1, licznikOdcieni));
        } else if (kw == "dlightgroup") {
            w.Wymagaj(2);
            const std::int32_t count = w.Calkowita(1, 0, 100000);
            // The count had to be read before the full length could be demanded: 3 lamps need 2 +
            // 15 = 17 tokens, and the second of them starts at token 7.
            w.Wymagaj(2 + 5 * static_cast<std::size_t>(count));
            TDLightGroup g;
            for (std::int32_t i = 0; i < count; ++i)
                g.members.push_back(czytajLampeD(w, 2 + 5 * static_cast<std::size_t>(i), licznikOdcieni));
            out.emplace_back(std::move(g));
        } else if (kw == "gauge") {
            w.Wymagaj(15);
            TGauge g;
            czytajObszar(w, g);
            g.cx = w.Calkowita(5);
            g.cy = w.Calkowita(6);
            // Clamped before rounding, so the result fits 32 bits whatever number the text holds.
            g.r = static_cast<std::int32_t>(roundEven(std::clamp(rzecz(w, 7), -1e6, 1e6)));
            g.width = static_cast<float>(rzecz(w, 8));
            g.colour = w.Calkowita(9);
            g.a0 = static_cast<float>(rzecz(w, 10) * std::numbers::pi / 180.0);
            g.a1 = static_cast<float>(rzecz(w, 11) * std::numbers::pi / 180.0);
            g.lag = static_cast<float>(rzecz(w, 12));
            g.coverX = w.Calkowita(13);
            g.coverY = w.Calkowita(14);
            g.value = -1;
            g.target = 0;
            out.emplace_back(g);
        } else if (kw == "animation") {
            w.Wymagaj(10);
            TDeskAnimation a;
            czytajObszar(w, a);
            a.sx = w.Calkowita(5);
            a.sy = w.Calkowita(6);
            a.frames = w.Calkowita(7, 1, 1000000);
            a.layout = w.Calkowita(8, 0, std::numeric_limits<std::int32_t>::max());
            // The frame count is at least 1, so the upper bound is not below 0, as std::clamp
            // requires. With 4 frames a starting frame of 9 becomes 3.
            a.frame = std::clamp(w.Calkowita(9), 0, a.frames - 1);
            a.previousFrame = a.frame;
            out.emplace_back(a);
        } else if (kw == "lever") {
            w.Wymagaj(5);
            TLever l;
            l.x = w.Calkowita(1);
            l.y = w.Calkowita(2);
            l.w = w.Calkowita(3, 0, std::numeric_limits<std::int32_t>::max());
            l.h = w.Calkowita(4, 0, std::numeric_limits<std::int32_t>::max());
            out.emplace_back(l);
        }
        // Any other keyword (or one commented out with "//") is not ours: skipped.
    }
    return out;
}

}  // namespace nemb
