/*
 * Checks the number and trimming helpers and the log through plain calls. The helpers get short
 * texts, and their results are compared with fixed values. The log takes its clock, its started
 * flag and its listener as callbacks, so a test sets the time and sees which lines are passed on.
 * Line layout and the filter are tried without a Log object.
 */
#include <gtest/gtest.h>

#include "shell/Log.h"
#include "shell/TextHelpers.h"

namespace nemb {
namespace {

TEST(TextHelpers, NumbersReadWithEitherMark) {
    struct Case {
        const char* text;
        float value;  // with the default -7
    };
    const Case cases[] = {
        {"1,5", 1.5f}, {"1.5", 1.5f}, {"-1", -1.0f}, {"0", 0.0f}, {"12", 12.0f}, {"2e3", 2000.0f},
        {"1.000,5", -7.0f},  // two marks once both are the same
        {"", -7.0f},         {"abc", -7.0f}, {"1,5x", -7.0f}, {"1e60", -7.0f},  // beyond a Single
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(CzytajLiczbeDomyslnie(c.text, -7.0f), c.value);
        // The default -7 doubles as the mark of unreadable text, so a case whose text really reads
        // as -7 would fail here.
        EXPECT_EQ(JestLiczba(c.text), c.value != -7.0f);
    }
    // Without a default, unreadable text gives 0, just as a written 0 does.
    EXPECT_FLOAT_EQ(CzytajLiczbe("1.000,5"), 0.0f);
    EXPECT_FLOAT_EQ(CzytajLiczbe("3,25"), 3.25f);
}

TEST(TextHelpers, TrimsBlanksAndTabsOnly) {
    EXPECT_EQ(Przytnij(" \t a b\t \t"), "a b");
    EXPECT_EQ(Przytnij(" \t \t "), "");
    EXPECT_EQ(Przytnij("\n x \n"), "\n x \n");
    EXPECT_EQ(Przytnij(""), "");
}

TEST(Log, LineShowsTimeOfDayWithThreeDigitMilliseconds) {
    // Tuesday 06:05:03.070
    double t = 1.0 + (6 * 3600 + 5 * 60 + 3.070) / 86400.0;
    EXPECT_EQ(Log::LiniaLogu(t, "TSRK", "tekst"), "06:05:03.070: [TSRK] tekst");
    EXPECT_EQ(Log::LiniaLogu(0.0, "ERR", ""), "00:00:00.000: [ERR] ");
    // One millisecond before midnight must not round up into the next day; the 6 whole days drop
    // out.
    EXPECT_EQ(Log::LiniaLogu(6.0 + 86399.999 / 86400.0, "APP", "x"), "23:59:59.999: [APP] x");
}

TEST(Log, LinesBeforeStartUpOnlyAskForARebuild) {
    Log log;
    double czas = 0.5;
    bool uruchomiony = false;
    std::vector<std::string> pokazane;
    log.OnCzas = [&] { return czas; };
    log.OnUruchomiony = [&] { return uruchomiony; };
    log.OnNowaLinia = [&](const std::string& l) { pokazane.push_back(l); };

    log.Loguj("APP", "start");
    EXPECT_TRUE(log.OdbudujLog);
    EXPECT_TRUE(pokazane.empty());

    uruchomiony = true;
    log.Loguj("PN", "trasa");
    // The early line was stored though not passed on; half a day on the clock gives 12:00:00.
    ASSERT_EQ(log.Linie.size(), 2u);
    EXPECT_EQ(log.Linie[1], "12:00:00.000: [PN] trasa");
    EXPECT_EQ(pokazane, std::vector<std::string>{log.Linie[1]});
}

TEST(Log, SwitchedOffChangesNothing) {
    Log log;
    log.Logowanie = false;
    bool zawolano = false;
    log.OnNowaLinia = [&](const std::string&) { zawolano = true; };
    log.Loguj("ERR", "x");
    EXPECT_TRUE(log.Linie.empty());
    EXPECT_FALSE(log.OdbudujLog);
    EXPECT_FALSE(zawolano);
}

TEST(Log, FilterIgnoresCaseIncludingPolishLetters) {
    const std::string linia = "10:00:00.000: [SEPE] Pociąg ŁÓDŹ potwierdzony";
    EXPECT_TRUE(Log::PasujeDoFiltra(linia, ""));
    EXPECT_TRUE(Log::PasujeDoFiltra(linia, "sepe"));
    // Polish letters take two bytes in UTF-8, so folding case for ASCII alone would miss this
    // match.
    EXPECT_TRUE(Log::PasujeDoFiltra(linia, "łódź"));
    EXPECT_TRUE(Log::PasujeDoFiltra(linia, "POCIĄG"));
    EXPECT_FALSE(Log::PasujeDoFiltra(linia, "tsrk"));
}

}  // namespace
}  // namespace nemb
