// The message a refused state file shows is Polish throughout: the reader's
// own words about where a block broke as much as the frame around them.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <sstream>

#include "StationRun.h"
#include "common/ByteStream.h"

namespace nemb {
namespace {

// English words the readers once put inside their messages.
const std::regex Angielskie(
    R"(\b(the|of|is|has|holds|bytes?|offset|left|block|count|records?|claims|string|field|not|does|exist|outside|)"
    R"(kind|vehicle|train|track|switch|state|section|desk|engine|timer|flag|ends|early|text|data|integer)\b)",
    std::regex::icase);

class KomunikatyOdczytu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(k.Uruchom());
        k.st.Dziennik.Logowanie = false;
        for (const char* l : {"train 101 0 SM42,4,1 60", "press 4_5", "advance 8000"}) stationrun::Wykonaj(k, l);
        obraz = k.st.ObrazStanu();
    }
    // The message of a refused image; empty when it was taken.
    std::string Odmowa(std::span<const std::uint8_t> b) {
        try {
            k.st.WczytajObrazStanu(b, "zly", true);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        k.st.WczytajObrazStanu(obraz, "z powrotem", true);
        return {};
    }
    std::ostringstream out;
    stationrun::Kontekst k{out};
    std::vector<std::uint8_t> obraz;
};

TEST_F(KomunikatyOdczytu, CutAndDamagedFilesAreRefusedInPolish) {
    int sprawdzone = 0;
    auto sprawdz = [&](const std::string& k1) {
        if (k1.empty()) return;
        ++sprawdzone;
        std::smatch m;
        EXPECT_FALSE(std::regex_search(k1, m, Angielskie)) << "\"" << m.str() << "\" in: " << k1;
    };
    // A cut ends every kind of block and section early somewhere.
    for (std::size_t n = 15; n < obraz.size(); n += 397) sprawdz(Odmowa({obraz.data(), n}));
    // Damaged bytes make the readers' checks of values speak.
    std::mt19937 los(11);
    for (int i = 0; i < 60; ++i) {
        auto b = obraz;
        b[los() % b.size()] ^= static_cast<std::uint8_t>(1 + los() % 255);
        sprawdz(Odmowa(b));
    }
    EXPECT_GT(sprawdzone, 80);
}

// A post's block written for another timetable says so in Polish.
TEST_F(KomunikatyOdczytu, APostsBlockOfAnotherTimetableIsRefusedInPolish) {
    ByteWriter w;
    k.st.TestowoZ.ZapiszStan(w);
    std::vector<std::uint8_t> blok = w.take();
    blok[0] ^= 1;  // the count of timetable trains
    ByteReader r(blok);
    std::string powod;
    ASSERT_FALSE(k.st.TestowoZ.SprawdzStan(r, &powod));
    EXPECT_EQ(powod.rfind("liczba pociągów rozkładowych w bloku: ", 0), 0u) << powod;
}

}  // namespace
}  // namespace nemb
