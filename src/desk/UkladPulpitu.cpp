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

TBladUkladu::TBladUkladu(int wiersz, std::string slowo, const std::string& opis)
    : std::runtime_error("desk layout, line " + std::to_string(wiersz) +
                         (slowo.empty() ? std::string() : " (\"" + slowo + "\")") + ": " + opis),
      wiersz_(wiersz),
      slowo_(std::move(slowo)) {}

std::vector<std::string> PodzielWiersz(std::string_view line) {
    std::vector<std::string> tokens;
    std::string cur;
    char quote = 0;
    for (char ch : line) {
        if (quote) {
            cur += ch;
            if (ch == quote) quote = 0;
            continue;
        }
        if (ch == ' ') {
            if (!cur.empty()) tokens.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        if (ch == '\'' || ch == '"') quote = ch;
        cur += ch;
    }
    if (!cur.empty()) tokens.push_back(std::move(cur));
    return tokens;
}

double CzytajLiczbeUkladu(std::string_view s) {
    auto v = parseNumber(s);
    return v && std::isfinite(*v) ? *v : 0.0;
}

namespace {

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
    if (s < -20) s = -40 - s;
    if (s > 20) s = 40 - s;
    return s;
}

int LosowaPlomba(int k) {
    // The product wraps like 32-bit integer arithmetic.
    const auto m = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) * 38515u);
    int s = static_cast<int>(wzorOdcienia(m));
    if (s < -15) s = -30 - s;
    if (s > 15) s = 30 - s;
    return std::abs(s) % 5;
}

namespace {

// Reads the tokens of one line and reports what is wrong with them.
class Wiersz {
public:
    Wiersz(int nr, std::vector<std::string> t) : nr_(nr), t_(std::move(t)) {}

    const std::string& slowo() const { return t_[0]; }
    std::size_t ile() const { return t_.size(); }
    const std::string& tekst(std::size_t i) const { return t_[i]; }

    [[noreturn]] void blad(const std::string& opis) const { throw TBladUkladu(nr_, t_[0], opis); }

    void wymagaj(std::size_t n) const {
        if (t_.size() < n)
            blad("needs " + std::to_string(n - 1) + " values after the keyword, has " + std::to_string(t_.size() - 1));
    }

    std::int32_t calk(std::size_t i, std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                      std::int64_t hi = std::numeric_limits<std::int32_t>::max()) const {
        const std::string& s = t_[i];
        std::optional<std::int64_t> v;
        if (!s.empty() && (s[0] == '$' || (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')))) {
            // Hexadecimal, as colours are often written.
            const std::size_t from = s[0] == '$' ? 1 : 2;
            std::int64_t acc = 0;
            bool ok = from < s.size() && s.size() - from <= 8;
            for (std::size_t j = from; ok && j < s.size(); ++j) {
                const char c = s[j];
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) ok = false;
                acc = acc * 16 + d;
            }
            if (ok) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(acc));
        } else if (auto p = parseInteger(s)) {
            v = *p;
        }
        if (!v) blad("value " + std::to_string(i) + " \"" + s + "\" is not an integer");
        if (*v < lo || *v > hi)
            blad("value " + std::to_string(i) + " (" + s + ") is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return static_cast<std::int32_t>(*v);
    }

    double rzecz(std::size_t i) const { return CzytajLiczbeUkladu(t_[i]); }

private:
    int nr_;
    std::vector<std::string> t_;
};

constexpr std::int64_t kMaxBok = 16384;     // largest picture side an element may ask for
constexpr std::int64_t kMaxWiersz = 100000;  // largest sheet row of a lamp

TDLight czytajLampeD(const Wiersz& w, std::size_t i, int& licznikOdcieni) {
    TDLight d;
    d.x = w.calk(i);
    d.y = w.calk(i + 1);
    d.row = w.calk(i + 2, 0, kMaxWiersz);
    d.alt = w.tekst(i + 3) == "1";
    d.orientation = w.calk(i + 4, 0, 7);
    d.shade = LosowyOdcien(++licznikOdcieni);
    return d;
}

}  // namespace

std::vector<TElementUkladu> CzytajUkladPulpitu(const std::vector<std::string>& lines, std::string_view label) {
    std::vector<TElementUkladu> out;
    bool wlaczone = label.empty();
    int licznikOdcieni = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const int nr = static_cast<int>(n) + 1;
        std::vector<std::string> tokens = PodzielWiersz(lines[n]);
        if (tokens.empty()) throw TBladUkladu(nr, "", "empty line");
        Wiersz w(nr, std::move(tokens));
        const std::string& kw = w.slowo();
        if (kw == "label") {
            if (!label.empty()) {
                w.wymagaj(2);
                wlaczone = w.tekst(1) == label;
            }
            continue;
        }
        if (!wlaczone) continue;

        if (kw == "button") {
            w.wymagaj(7);
            TDeskButton b;
            b.x = static_cast<std::int16_t>(w.calk(1, INT16_MIN, INT16_MAX));
            b.y = static_cast<std::int16_t>(w.calk(2, INT16_MIN, INT16_MAX));
            b.kind = static_cast<std::uint16_t>(w.calk(3, PrzyciskWcisnijWyciagnij, PrzyciskPrzesuwny));
            b.r = static_cast<std::uint16_t>(w.calk(4, 0, UINT16_MAX));
            b.h = static_cast<std::uint16_t>(w.calk(5, 0, UINT16_MAX));
            b.pushed = w.tekst(6) == "1";
            b.pulled = b.dwuPolozeniowy() && !b.pushed;
            b.sealed = b.plombowany();
            out.emplace_back(b);
        } else if (kw == "slight") {
            w.wymagaj(6);
            TSLight s;
            s.x = w.calk(1);
            s.y = w.calk(2);
            s.row = w.calk(3, 0, kMaxWiersz);
            const std::int32_t c = w.calk(4, 0, 1000000);
            s.orientation = w.calk(5, 0, 7);
            if (c < 7) {
                s.state = 2 * c;
            } else {
                s.state = 0;
                s.twoColour = true;
                s.litIs11 = c == 8;
            }
            out.emplace_back(s);
        } else if (kw == "counter") {
            w.wymagaj(5);
            TDeskCounter c;
            c.x = w.calk(1);
            c.y = w.calk(2);
            c.style = w.calk(3);
            c.value = w.calk(4, 0, std::numeric_limits<std::int32_t>::max());
            out.emplace_back(c);
        } else if (kw == "dlight") {
            w.wymagaj(6);
            out.emplace_back(czytajLampeD(w, 1, licznikOdcieni));
        } else if (kw == "dlightgroup") {
            w.wymagaj(2);
            const std::int32_t count = w.calk(1, 0, 100000);
            w.wymagaj(2 + 5 * static_cast<std::size_t>(count));
            TDLightGroup g;
            for (std::int32_t i = 0; i < count; ++i)
                g.members.push_back(czytajLampeD(w, 2 + 5 * static_cast<std::size_t>(i), licznikOdcieni));
            out.emplace_back(std::move(g));
        } else if (kw == "gauge") {
            w.wymagaj(15);
            TGauge g;
            g.x = w.calk(1);
            g.y = w.calk(2);
            g.w = w.calk(3, 0, kMaxBok);
            g.h = w.calk(4, 0, kMaxBok);
            g.cx = w.calk(5);
            g.cy = w.calk(6);
            g.r = static_cast<std::int32_t>(roundEven(std::clamp(w.rzecz(7), -1e6, 1e6)));
            g.width = static_cast<float>(w.rzecz(8));
            g.colour = w.calk(9);
            g.a0 = static_cast<float>(w.rzecz(10) * std::numbers::pi / 180.0);
            g.a1 = static_cast<float>(w.rzecz(11) * std::numbers::pi / 180.0);
            g.lag = static_cast<float>(w.rzecz(12));
            g.coverX = w.calk(13);
            g.coverY = w.calk(14);
            g.value = -1;
            g.target = 0;
            out.emplace_back(g);
        } else if (kw == "animation") {
            w.wymagaj(10);
            TDeskAnimation a;
            a.x = w.calk(1);
            a.y = w.calk(2);
            a.w = w.calk(3, 0, kMaxBok);
            a.h = w.calk(4, 0, kMaxBok);
            a.sx = w.calk(5);
            a.sy = w.calk(6);
            a.frames = w.calk(7, 1, 1000000);
            a.layout = w.calk(8, 0, std::numeric_limits<std::int32_t>::max());
            a.frame = std::clamp(w.calk(9), 0, a.frames - 1);
            a.previousFrame = a.frame;
            out.emplace_back(a);
        } else if (kw == "lever") {
            w.wymagaj(5);
            TLever l;
            l.x = w.calk(1);
            l.y = w.calk(2);
            l.w = w.calk(3, 0, std::numeric_limits<std::int32_t>::max());
            l.h = w.calk(4, 0, std::numeric_limits<std::int32_t>::max());
            out.emplace_back(l);
        }
        // Any other keyword (or one commented out with "//") is not ours: skipped.
    }
    return out;
}

}  // namespace nemb
