#include "common/CodePage.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace nemb {

namespace {

// The upper half of each one-byte code page as code points; 0 where the
// page has no character. The lower half is ASCII.
constexpr std::array<char16_t, 128> GornaCp1250 = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164,
    0x017D, 0x0179, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122, 0x0161, 0x203A,
    0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9,
    0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139,
    0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1,
    0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD,
    0x0163, 0x02D9};

constexpr std::array<char16_t, 128> GornaIso88592 = {
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B, 0x008C, 0x008D,
    0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, 0x0098, 0x0099, 0x009A, 0x009B,
    0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160,
    0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139,
    0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1,
    0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD,
    0x0163, 0x02D9};

// The end of the run of ASCII bytes from `i`: eight bytes at a time, as
// the texts are mostly ASCII and some are megabytes long.
std::size_t KoniecAscii(const unsigned char* p, std::size_t i, std::size_t n) {
    constexpr std::uint64_t Wysokie = 0x8080808080808080ull;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x;
        std::memcpy(&x, p + i, 8);
        if (x & Wysokie) break;
    }
    while (i < n && p[i] < 0x80) ++i;
    return i;
}

// Both directions of one code page, built once from its upper half.
class StronaKodowa {
public:
    explicit StronaKodowa(const std::array<char16_t, 128>& gorna) {
        char16_t najwiekszy = 0;
        for (char16_t c : gorna) najwiekszy = c > najwiekszy ? c : najwiekszy;
        bajt_.assign(static_cast<std::size_t>(najwiekszy) + 1, 0);
        for (std::size_t i = 0; i < 128; ++i) {
            const char16_t c = gorna[i];
            TUtf8& u = utf8_[i];
            if (c == 0) {
                // A byte the page leaves undefined reads as '?'.
                u = {{'?', 0, 0}, 1};
                continue;
            }
            bajt_[c] = static_cast<std::uint8_t>(0x80 + i);
            if (c < 0x800)
                u = {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
            else
                u = {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                      static_cast<char>(0x80 | (c & 0x3F))},
                     3};
        }
    }

    // The byte of a code point above ASCII; 0 when the page lacks it.
    std::uint8_t Bajt(std::uint32_t c) const { return c < bajt_.size() ? bajt_[c] : 0; }

    void DoUtf8(std::string_view in, std::string& out) const {
        out.reserve(out.size() + in.size() + in.size() / 2);
        const auto* p = reinterpret_cast<const unsigned char*>(in.data());
        std::size_t i = 0;
        while (i < in.size()) {
            const std::size_t j = KoniecAscii(p, i, in.size());
            out.append(in.data() + i, j - i);
            for (i = j; i < in.size() && static_cast<unsigned char>(in[i]) >= 0x80; ++i) {
                const TUtf8& u = utf8_[static_cast<unsigned char>(in[i]) - 0x80];
                out.append(u.b, u.n);
            }
        }
    }

    void ZUtf8(std::string_view in, std::string& out) const;

private:
    struct TUtf8 {
        char b[3];
        std::uint8_t n;
    };
    std::array<TUtf8, 128> utf8_{};
    std::vector<std::uint8_t> bajt_;
};

bool Ciag(unsigned char c) { return (c & 0xC0) == 0x80; }

// A character the page lacks and a broken sequence both become '?': the
// former is skipped whole, the latter only by its first byte.
void StronaKodowa::ZUtf8(std::string_view in, std::string& out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    out.reserve(out.size() + n);
    std::size_t i = 0;
    while (i < n) {
        const std::size_t j = KoniecAscii(p, i, n);
        out.append(in.data() + i, j - i);
        i = j;
        if (i == n) break;
        const unsigned char c = p[i];
        const std::size_t zostalo = n - i;
        // Only two- and three-byte characters can be on a one-byte page;
        // longer ones need no decoding to be refused.
        std::uint32_t kod = 0;
        if (c >= 0xC2 && c <= 0xDF && zostalo >= 2 && Ciag(p[i + 1])) {
            kod = (static_cast<std::uint32_t>(c & 0x1F) << 6) | (p[i + 1] & 0x3F);
        } else if (c >= 0xE0 && c <= 0xEF && zostalo >= 3 && Ciag(p[i + 1]) && Ciag(p[i + 2])) {
            kod = (static_cast<std::uint32_t>(c & 0x0F) << 12) | (static_cast<std::uint32_t>(p[i + 1] & 0x3F) << 6) |
                  (p[i + 2] & 0x3F);
            if (kod < 0x800) kod = 0;  // an overlong form
        } else if (c == 0xF3 && zostalo >= 4 && static_cast<unsigned char>(p[i + 1]) == 0xA0 &&
                   (p[i + 2] & 0xFE) == 0x80 && Ciag(p[i + 3])) {
            // The tag characters (U+E0000..U+E007F) are dropped silently, as
            // the system's converter always did.
            i += 4;
            continue;
        }
        if (const std::uint8_t b = Bajt(kod); b != 0) {
            out += static_cast<char>(b);
            i += kod < 0x800 ? 2 : 3;
            continue;
        }
        out += '?';
        std::size_t dl = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
        for (std::size_t k = 1; k < dl; ++k)
            if (k >= zostalo || !Ciag(p[i + k])) {
                dl = 1;
                break;
            }
        i += dl;
    }
}

const StronaKodowa& Cp1250() {
    static const StronaKodowa s(GornaCp1250);
    return s;
}

const StronaKodowa& Iso88592() {
    static const StronaKodowa s(GornaIso88592);
    return s;
}

}  // namespace

void utf8ToCp1250(std::string_view s, std::string& out) { Cp1250().ZUtf8(s, out); }

std::string utf8ToCp1250(std::string_view s) {
    std::string out;
    Cp1250().ZUtf8(s, out);
    return out;
}

std::string cp1250ToUtf8(std::string_view s) {
    std::string out;
    Cp1250().DoUtf8(s, out);
    return out;
}

std::string utf8ToIso88592(std::string_view s) {
    std::string out;
    Iso88592().ZUtf8(s, out);
    return out;
}

std::string iso88592ToUtf8(std::string_view s) {
    std::string out;
    Iso88592().DoUtf8(s, out);
    return out;
}

}  // namespace nemb
