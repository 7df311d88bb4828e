// Category codes: the carrier's letters and the carrier's name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "posts/Przewoznicy.h"

namespace nemb {
namespace {

TEST(Przewoznicy, CategoryCodesSplitIntoCategoryAndCarrier) {
    struct Case {
        const char *kod, *kategoria, *przewoznik;
    };
    // In "ZXSze" the two-letter "ze" has to be tried before "z", since matching "z" first would
    // leave "ZXSe" as the category.
    const Case cases[] = {
        {"TMEc", "TME", "PKP CARGO - towarowe"},
        {"ROSkm", "ROS", "Koleje Mazowieckie"},  // before "k" and "m"
        {"MPEi", "MPE", "PKP INTERCITY"},
        {"ROJr", "ROJ", "PKP P. Regionalne"},
        {"ZXSz", "ZXS", "UN - PKP PLK"},
        {"ZXSze", "ZXS", "UN - PKP ENERGETYKA"},
        {"LMSct", "LMS", "CEMET S.A."},
        {"TME", "TME", ""},
        {"", "", ""},
        // No two-letter code: the earlier one-letter row ("i" before "r") wins.
        {"ROJri", "ROJr", "PKP INTERCITY"},
        // Only the first occurrence goes.
        {"cTMEc", "TMEc", "PKP CARGO - towarowe"},
        {"TMEx", "TME", "KP „Kotlarnia” S.A."},
    };
    for (const Case& c : cases) {
        // The "?" marks make the cases that expect empty text fail if the call leaves either
        // output unwritten, as "TME" has no carrier.
        std::string kategoria = "?", przewoznik = "?";
        NazwaPrzewoznika(c.kod, kategoria, przewoznik);
        EXPECT_EQ(kategoria, c.kategoria) << c.kod;
        EXPECT_EQ(przewoznik, c.przewoznik) << c.kod;
    }
}

TEST(Przewoznicy, TableHoldsTheTwoLetterCodesFirst) {
    const auto t = Przewoznicy();
    // A fatal check, so the fixed indexes up to 57 below are not read from a shorter table.
    ASSERT_EQ(t.size(), 58u);
    std::set<std::string> kody;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Rows 0 to 34 hold two letters and rows 35 to 57 one, so a short code cannot match inside
        // a longer one first.
        EXPECT_EQ(std::string(t[i].Kod).size(), i < 35 ? 2u : 1u) << t[i].Kod;
        // insert() returns false in second for a code already seen.
        EXPECT_TRUE(kody.insert(t[i].Kod).second) << t[i].Kod;
        EXPECT_FALSE(std::string(t[i].Nazwa).empty()) << t[i].Kod;
    }
    EXPECT_STREQ(t[0].Kod, "ap");
    EXPECT_STREQ(t[35].Kod, "i");
    EXPECT_STREQ(t[57].Kod, "z");
}

}  // namespace
}  // namespace nemb
