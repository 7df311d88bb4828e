/*
 * Checks the shared helpers for field and line splitting, rounding, numbers in text, code pages,
 * binary streams, random numbers and resources, mostly by comparing a call with a fixed expected
 * value. The tests share no objects, but one of them changes the process-wide C locale and has to
 * put it back. The stream tests write with a ByteWriter and read the same bytes back with a
 * ByteReader, so both sides must agree on order and field widths.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <string>

#include "common/ByteStream.h"
#include "common/CodePage.h"
#include "common/NumberText.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "common/Rounding.h"
#include "common/TextHelpers.h"

using namespace nemb;

TEST(TextHelpers, FieldsKeepEmptiesAndBlanks) {
    using V = std::vector<std::string>;
    // The number of fields is the number of separators plus one: ";a ;" has two, hence three
    // fields, and an empty text still gives one empty field. Blanks are part of the field.
    EXPECT_EQ(PodzielPola("1,2", ','), (V{"1", "2"}));
    EXPECT_EQ(PodzielPola(";a ;", ';'), (V{"", "a ", ""}));
    EXPECT_EQ(PodzielPola("", ','), (V{""}));
}

TEST(Rounding, HalvesGoToEven) {
    struct Case { double in; std::int64_t out; };
    // Only an exact half looks at parity: 150.5 goes down to 150 and 151.5 up to 152. 2.5001 is
    // past the half, so it goes to 3 although 2 is even.
    for (auto c : {Case{150.5, 150}, {151.5, 152}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2},
                   {2.4999, 2}, {2.5001, 3}, {294.117647, 294}, {-2.6, -3}}) {
        EXPECT_EQ(roundEven(c.in), c.out) << c.in;
    }
    // Beyond the range: its ends, and 0 for NaN, never undefined.
    EXPECT_EQ(roundEven(4.2e36), INT64_MAX);
    // INT64_MIN is about -9.2e18, so a plain cast of -4.2e36 would be undefined behaviour in C++.
    EXPECT_EQ(roundEven(-4.2e36), INT64_MIN);
    EXPECT_EQ(roundEven(std::nan("")), 0);
}

TEST(NumberText, EitherDecimalMark) {
    EXPECT_DOUBLE_EQ(*parseNumber("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(*parseNumber("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(*parseNumber(" -12,25 "), -12.25);
    EXPECT_DOUBLE_EQ(*parseNumber("+3"), 3.0);
    EXPECT_DOUBLE_EQ(*parseNumber("1e3"), 1000.0);
    // The whole text has to be a finite number: a trailing letter, a second decimal mark or a lone
    // mark refuses all of it, and so do the words for NaN and infinity.
    for (const char* bad : {"", "abc", "1,2,3", "1.2.3", "1x", "nan", "inf", ","}) {
        EXPECT_FALSE(parseNumber(bad)) << bad;
    }
    EXPECT_EQ(*parseInteger("-42"), -42);
    EXPECT_FALSE(parseInteger("1,5"));
    EXPECT_FALSE(parseInteger("99999999999"));
    // 1.25 is exact in binary, so this is a true tie and goes to the even digit, 1,2 and not 1,3.
    // The comma is the default mark.
    EXPECT_EQ(formatNumber(1.25, 1), "1,2");
    EXPECT_EQ(formatNumber(3.0, 2, '.'), "3.00");
}

TEST(NumberText, IndependentOfTheCLocale) {
    // The Qt application takes the C locale from the environment; numbers in
    // texts must not follow it.
    std::string dawny = std::setlocale(LC_NUMERIC, nullptr);
    // A successful try leaves that locale set, which is the state the checks below need.
    auto przecinkowy = [] {
        for (const char* l : {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_NUMERIC, l)) return true;
        return false;
    };
    if (!przecinkowy()) {
        // Machines rarely have one generated; compile the Polish locale into
        // a folder of our own when the locale sources are there.
        const std::string katalog = ::testing::TempDir() + "nemb-locale";
        const std::string polecenie = "mkdir -p '" + katalog + "' && localedef -i pl_PL -f UTF-8 '" +
                                      katalog + "/pl_PL.UTF-8' >/dev/null 2>&1";
        if (std::system(polecenie.c_str()) == 0) setenv("LOCPATH", katalog.c_str(), 1);
    }
    // Tried again because the folder named in LOCPATH is looked at only when a locale is being
    // loaded.
    if (!przecinkowy()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    EXPECT_EQ(formatNumber(3.0, 2, '.'), "3.00");
    EXPECT_EQ(formatNumber(-1.25, 1, '.'), "-1.2");
    EXPECT_DOUBLE_EQ(*parseNumber("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(*parseNumber("2,5"), 2.5);
    // The locale belongs to the whole process, so later tests would otherwise run with a decimal
    // comma.
    std::setlocale(LC_NUMERIC, dawny.c_str());
}

TEST(CodePage, PolishLettersRoundTrip) {
    const std::string text = "Zażółć gęślą jaźń ĄĘŚĆŻŹŃÓŁ";
    std::string cp = utf8ToCp1250(text);
    // 24 letters and 3 spaces.
    EXPECT_EQ(cp.size(), 27u);  // one byte a letter
    EXPECT_EQ(static_cast<unsigned char>(utf8ToCp1250("ą")[0]), 0xB9);
    EXPECT_EQ(static_cast<unsigned char>(utf8ToIso88592("ą")[0]), 0xB1);
    EXPECT_EQ(cp1250ToUtf8(cp), text);
    EXPECT_EQ(iso88592ToUtf8(utf8ToIso88592(text)), text);
    // The literal is split because b is a hexadecimal digit and would be taken into the \x80
    // escape.
    EXPECT_EQ(utf8ToCp1250("a€b"), "a\x80" "b");
    EXPECT_EQ(utf8ToCp1250("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK letter has no place in 1250
    EXPECT_EQ(utf8ToCp1250("a\xFF" "b"), "a?b");          // invalid UTF-8
}

TEST(ByteStream, RoundTripOfEveryKind) {
    ByteWriter w;
    w.u8(200); w.i16(-2); w.u16(65535); w.i32(-70000); w.u32(4000000000u); w.i64(-5);
    w.f32(1.5f); w.f64(-0.25); w.boolean(true);
    w.shortString("abc", 8); w.longString("Tęcza");
    ByteReader r(w.data());
    // The stream carries no type marks, so the reads repeat the order of the writes, with the same
    // width of 8 for the short string. atEnd then shows that no read took too few bytes.
    EXPECT_EQ(r.u8(), 200); EXPECT_EQ(r.i16(), -2); EXPECT_EQ(r.u16(), 65535);
    EXPECT_EQ(r.i32(), -70000); EXPECT_EQ(r.u32(), 4000000000u); EXPECT_EQ(r.i64(), -5);
    EXPECT_EQ(r.f32(), 1.5f); EXPECT_EQ(r.f64(), -0.25); EXPECT_TRUE(r.boolean());
    EXPECT_EQ(r.shortString(8), "abc"); EXPECT_EQ(r.longString(), "Tęcza");
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteStream, LittleEndianAndZeroPadding) {
    ByteWriter w;
    w.u32(0x01020304);
    w.shortString("ab", 4);
    // The short string takes a length byte and then its full width: 2, 'a', 'b' and two zeros for
    // width 4.
    std::vector<std::uint8_t> expect{4, 3, 2, 1, 2, 'a', 'b', 0, 0};
    EXPECT_EQ(w.data(), expect);
    EXPECT_THROW(w.shortString("too long", 4), StreamError);
}

TEST(ByteStream, RefusesToReadPastTheEnd) {
    std::vector<std::uint8_t> three{1, 2, 3};
    ByteReader r(three);
    EXPECT_THROW(r.u32(), StreamError);
    EXPECT_EQ(r.offset(), 0u);  // a refused read consumes nothing
    // The length reads as 0x7FFFFFFF with one byte left, so it must be checked against the rest
    // before it is used.
    std::vector<std::uint8_t> longLen{0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    ByteReader r2(longLen);
    EXPECT_THROW(r2.longString(), StreamError);
    std::vector<std::uint8_t> badShort{9, 'a', 'b'};
    ByteReader r3(badShort);
    EXPECT_THROW(r3.shortString(4), StreamError);
    ByteReader r4(three);
    // 1000 items of at least 4 bytes need 4000 bytes and 3 are left; 3 items of 1 byte just fit.
    EXPECT_THROW(r4.checkedCount(1000, 4, "pociągów"), StreamError);
    EXPECT_EQ(r4.checkedCount(3, 1, "bajtów"), 3u);
    // The message reaches the user inside the refusal of a state file.
    std::vector<std::uint8_t> cut{5, 'a', 'b'};
    // The length byte is already read, hence position 1. The room is checked for the full width of
    // 64, not for the 5 bytes the text claims.
    ByteReader r5(cut);
    try {
        r5.shortString(64);
        ADD_FAILURE();
    } catch (const StreamError& e) {
        EXPECT_STREQ(e.what(), "blok kończy się za wcześnie: pole napisu (64 B) na pozycji 1, zostało 2 B");
    }
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.next(10);
        EXPECT_EQ(x, b.next(10));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 10);
        differs |= x != c.next(10);
    }
    EXPECT_TRUE(differs);
    // An empty range gives 0.
    EXPECT_EQ(a.next(0), 0);
    double d = a.nextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
}

TEST(Resources, LinesAndMissingNames) {
    struct Przypadek {
        std::string_view tekst;
        std::vector<std::string> linie;
    };
    // CR LF counts as one end, a lone CR or LF as one each, so "a\r\r\nb" has an empty line in the
    // middle. An end closes its line and opens no further one: "a\n" is one line, and an empty
    // text has none.
    const Przypadek przypadki[] = {
        {"a\r\nb\n\nc", {"a", "b", "", "c"}},
        {"a\rb\r\n\r\nc\r", {"a", "b", "", "c"}},
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"\n\n", {"", ""}},
        {"\r\n", {""}},
        {"a\r\r\nb", {"a", "", "b"}},
        // One kind of end after many of the other, either way round.
        {"a\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\rb\rc\nd\r\n", {"a", "b", "c", "d"}},
    };
    for (const auto& p : przypadki) EXPECT_EQ(splitLines(p.tekst), p.linie) << testing::PrintToString(p.tekst);
    EXPECT_FALSE(findResource("no-such-resource"));
    EXPECT_THROW(resource("no-such-resource"), std::runtime_error);
}
