// The table conversion against iconv, the way the state files were
// converted before: every byte, every two-byte sequence, the three- and
// four-byte sequences around every boundary, and random text.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/CodePage.h"

namespace {

using namespace nemb;

// The former conversion, kept as the reference; one descriptor a direction
// (it was opened for every text) keeps the test quick.
std::string PrzezIconv(std::string_view in, const char* to, const char* from, bool fromUtf8) {
    struct Otwarte {
        std::map<std::pair<std::string, std::string>, iconv_t> cd;
        ~Otwarte() {
            for (auto& [k, d] : cd)
                if (d != reinterpret_cast<iconv_t>(-1)) iconv_close(d);
        }
    };
    static Otwarte otwarte;
    iconv_t& cd = otwarte.cd[{to, from}];
    if (!cd) cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return "<no iconv>";
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
        *dst++ = '?';
        --dstLeft;
        std::size_t skip = 1;
        if (fromUtf8) {
            auto c = static_cast<unsigned char>(*src);
            std::size_t len = (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 1;
            for (std::size_t i = 1; i < len; ++i)
                if (i >= srcLeft || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
                    len = 1;
                    break;
                }
            skip = len;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(out.size() - dstLeft);
    return out;
}

// Inputs that reach every branch of a UTF-8 decoder, each between ASCII
// letters and alone (a sequence cut by the end of the text).
std::vector<std::string> Probki() {
    std::vector<std::string> p;
    for (int a = 0; a < 256; ++a) {
        p.push_back(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) p.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    const int drugie[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (int a = 0xE0; a < 0x100; ++a)
        for (int b : drugie)
            for (int c : drugie) {
                p.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
                p.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), '\x80'});
                p.push_back({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c), 'x'});
            }
    // Every three-byte character up to the last one a one-byte page holds.
    for (char32_t k = 0x800; k < 0x2200; ++k)
        p.push_back({static_cast<char>(0xE0 | (k >> 12)), static_cast<char>(0x80 | ((k >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (k & 0x3F))});
    // Four-byte characters around the tag characters, which are dropped.
    for (char32_t k = 0xDFFF0; k < 0xE0110; ++k)
        p.push_back({static_cast<char>(0xF0 | (k >> 18)), static_cast<char>(0x80 | ((k >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((k >> 6) & 0x3F)), static_cast<char>(0x80 | (k & 0x3F))});
    std::mt19937 los(5);
    const std::string litery[] = {"a", "ą", "Ż", "€", "™", "ß", "й", "中", "😀", "\xC3", "\xE2\x82", "\x80", "\xFF"};
    for (int i = 0; i < 2000; ++i) {
        std::string s;
        for (int n = 0; n < 12; ++n) s += litery[los() % std::size(litery)];
        p.push_back(s);
    }
    // ASCII is passed over eight bytes at a time: a character beyond it at
    // every place of such a word, and a broken one.
    for (int i = 0; i < 24; ++i)
        for (const char* z : {"ą", "\xC3", "\xF3\xA0\x81\x81"}) p.push_back(std::string(i, 'x') + z + std::string(9, 'y'));
    for (std::size_t i = 0, n = p.size(); i < n; ++i) p.push_back("a" + p[i] + "b");
    return p;
}

TEST(CodePage, SameBytesAsIconv) {
    const std::vector<std::string> probki = Probki();
    int rozne = 0;
    for (const std::string& s : probki) {
        const bool zle = utf8ToCp1250(s) != PrzezIconv(s, "CP1250", "UTF-8", true) ||
                         utf8ToIso88592(s) != PrzezIconv(s, "ISO-8859-2", "UTF-8", true);
        if (zle && ++rozne <= 5) ADD_FAILURE() << "differs from iconv for the bytes of \"" << s << "\"";
    }
    EXPECT_EQ(rozne, 0);

    std::string wszystkie;
    for (int b = 0; b < 256; ++b) wszystkie += static_cast<char>(b);
    EXPECT_EQ(cp1250ToUtf8(wszystkie), PrzezIconv(wszystkie, "UTF-8", "CP1250", false));
    EXPECT_EQ(iso88592ToUtf8(wszystkie), PrzezIconv(wszystkie, "UTF-8", "ISO-8859-2", false));

    // The appending form adds to what the buffer holds.
    std::string bufor = "x";
    utf8ToCp1250("ą?", bufor);
    EXPECT_EQ(bufor, "x\xB9?");
}

}  // namespace
