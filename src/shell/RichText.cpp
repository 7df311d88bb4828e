#include "shell/RichText.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "common/CodePage.h"

namespace nemb {

namespace {

constexpr std::string_view Poczatek = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 ";
constexpr std::string_view Pogrubienie = "\\b ";
constexpr std::string_view KoniecPogrubienia = "\\b0 ";
constexpr std::string_view KoniecAkapitu = "\\par\n";

// The bytes RTF cannot take as they are: its specials, the control
// bytes and everything beyond ASCII.
constexpr std::array<bool, 256> Ucieczka = [] {
    std::array<bool, 256> u{};
    for (int b = 0; b < 256; ++b) u[b] = b < 0x20 || b >= 0x80 || b == '\\' || b == '{' || b == '}';
    return u;
}();

// The first such byte from `p` on, eight bytes at a time where none is.
const char* DoUcieczki(const char* p, const char* k) {
    constexpr std::uint64_t Jedynki = 0x0101010101010101ull, Wysokie = 0x8080808080808080ull;
    auto zero = [](std::uint64_t v) { return (v - Jedynki) & ~v & Wysokie; };
    for (; k - p >= 8; p += 8) {
        std::uint64_t x;
        std::memcpy(&x, p, 8);
        const std::uint64_t u = (x & Wysokie) | ((x - 0x20 * Jedynki) & ~x & Wysokie) | zero(x ^ ('\\' * Jedynki)) |
                                zero(x ^ ('{' * Jedynki)) | zero(x ^ ('}' * Jedynki));
        if (u) break;
    }
    while (p < k && !Ucieczka[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

// The text in code page 1250 with those bytes escaped, the rest copied in
// runs. A character beyond ASCII never spans an ASCII byte, so each run of
// such bytes is converted on its own, as the whole text would convert it.
void Dopisz(std::string& out, std::string_view utf8, std::string& cp) {
    static constexpr char Hex[] = "0123456789abcdef";
    auto hex = [&](unsigned char b) {
        const char e[4] = {'\\', '\'', Hex[b >> 4], Hex[b & 15]};
        out.append(e, 4);
    };
    const char* p = utf8.data();
    const char* const k = p + utf8.size();
    while (p < k) {
        const char* q = DoUcieczki(p, k);
        out.append(p, static_cast<std::size_t>(q - p));
        if (q == k) break;
        const auto b = static_cast<unsigned char>(*q);
        if (b < 0x80) {
            if (b < 0x20) {
                hex(b);
            } else {
                const char e[2] = {'\\', *q};
                out.append(e, 2);
            }
            p = q + 1;
            continue;
        }
        p = q;
        while (p < k && static_cast<unsigned char>(*p) >= 0x80) ++p;
        cp.clear();
        utf8ToCp1250({q, static_cast<std::size_t>(p - q)}, cp);
        // What the page lacks became '?', which goes as it is.
        for (char c : cp)
            if (c == '?')
                out += c;
            else
                hex(static_cast<unsigned char>(c));
    }
}

int Cyfra(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    bool Zjedz(std::string_view t) {
        if (s_.substr(p_, t.size()) != t) return false;
        p_ += t.size();
        return true;
    }
    void Wymagaj(std::string_view t) {
        if (!Zjedz(t)) throw BladRtf("tekst RTF: brak \"" + std::string(t) + "\" na pozycji " + std::to_string(p_));
    }
    // Text up to (not including) the next control word, unescaped, as UTF-8.
    std::string Tekst() {
        std::string cp;
        while (p_ < s_.size()) {
            const char c = s_[p_];
            if (c == '{' || c == '}' || c == '\n' || c == '\r') break;
            if (c != '\\') {
                if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
                    throw BladRtf("tekst RTF: bajt sterujący lub spoza ASCII na pozycji " + std::to_string(p_));
                cp += c;
                ++p_;
                continue;
            }
            if (p_ + 1 >= s_.size()) throw BladRtf("tekst RTF: samotny ukośnik na końcu");
            const char n = s_[p_ + 1];
            if (n == '\\' || n == '{' || n == '}') {
                cp += n;
                p_ += 2;
            } else if (n == '\'') {
                const int h = p_ + 3 < s_.size() ? Cyfra(s_[p_ + 2]) : -1;
                const int l = p_ + 3 < s_.size() ? Cyfra(s_[p_ + 3]) : -1;
                if (h < 0 || l < 0) throw BladRtf("tekst RTF: błędna sekwencja na pozycji " + std::to_string(p_));
                cp += static_cast<char>(h * 16 + l);
                p_ += 4;
            } else {
                break;  // a control word ends the text
            }
        }
        return cp1250ToUtf8(cp);
    }
    bool Koniec() const { return p_ == s_.size(); }

private:
    std::string_view s_;
    std::size_t p_ = 0;
};

}  // namespace

std::string_view TPisarzRtf::Poczatek() { return nemb::Poczatek; }

std::string_view TPisarzRtf::Linia(std::string_view pogrubione, std::string_view zwykle) {
    linia_.clear();
    linia_ += Pogrubienie;
    Dopisz(linia_, pogrubione, cp_);
    linia_ += KoniecPogrubienia;
    Dopisz(linia_, zwykle, cp_);
    linia_ += KoniecAkapitu;
    return linia_;
}

std::string_view TPisarzRtf::Koniec() { return "}"; }

std::string ZapiszRtf(const std::vector<TLiniaLogu>& linie) {
    // Most text is ASCII: a little over its size saves regrowing a
    // megabyte string line by line.
    std::size_t rozmiar = Poczatek.size() + 1;
    for (const TLiniaLogu& l : linie)
        rozmiar += Pogrubienie.size() + KoniecPogrubienia.size() + KoniecAkapitu.size() + l.Pogrubione.size() +
                   l.Zwykle.size() + 16;
    std::string out;
    out.reserve(rozmiar);
    TPisarzRtf p;
    out += p.Poczatek();
    for (const TLiniaLogu& l : linie) out += p.Linia(l.Pogrubione, l.Zwykle);
    out += p.Koniec();
    return out;
}

std::vector<TLiniaLogu> CzytajRtf(std::string_view rtf) {
    std::vector<TLiniaLogu> linie;
    Parser p(rtf);
    p.Wymagaj(Poczatek);
    while (!p.Zjedz("}")) {
        TLiniaLogu l;
        p.Wymagaj(Pogrubienie);
        l.Pogrubione = p.Tekst();
        p.Wymagaj(KoniecPogrubienia);
        l.Zwykle = p.Tekst();
        p.Wymagaj(KoniecAkapitu);
        linie.push_back(std::move(l));
    }
    if (!p.Koniec()) throw BladRtf("tekst RTF: bajty po jego końcu");
    return linie;
}

}  // namespace nemb
