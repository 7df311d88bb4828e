#include "shell/RichText.h"

#include "common/CodePage.h"

namespace nemb {

namespace {

constexpr std::string_view Poczatek = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs16 ";
constexpr std::string_view Pogrubienie = "\\b ";
constexpr std::string_view KoniecPogrubienia = "\\b0 ";
constexpr std::string_view KoniecAkapitu = "\\par\n";

// `cp` is the caller's scratch buffer, reused from line to line.
void Dopisz(std::string& out, const std::string& utf8, std::string& cp) {
    static constexpr char Hex[] = "0123456789abcdef";
    cp.clear();
    utf8ToCp1250(utf8, cp);
    for (char c : cp) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            const char e[2] = {'\\', c};
            out.append(e, 2);
        } else if (b < 0x20 || b >= 0x80) {
            const char e[4] = {'\\', '\'', Hex[b >> 4], Hex[b & 15]};
            out.append(e, 4);
        } else {
            out += c;
        }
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

std::string ZapiszRtf(const std::vector<TLiniaLogu>& linie) {
    // Most text is ASCII: a little over its size saves regrowing a
    // megabyte string line by line.
    std::size_t rozmiar = Poczatek.size() + 1;
    for (const TLiniaLogu& l : linie)
        rozmiar += Pogrubienie.size() + KoniecPogrubienia.size() + KoniecAkapitu.size() + l.Pogrubione.size() +
                   l.Zwykle.size() + 16;
    std::string out;
    out.reserve(rozmiar);
    out += Poczatek;
    std::string cp;
    for (const TLiniaLogu& l : linie) {
        out += Pogrubienie;
        Dopisz(out, l.Pogrubione, cp);
        out += KoniecPogrubienia;
        Dopisz(out, l.Zwykle, cp);
        out += KoniecAkapitu;
    }
    out += '}';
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
