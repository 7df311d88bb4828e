// A log's lines: an append keeps the version, by which the readers know
// they may add only the new lines; every other change raises it. The lines
// stay where they are as the log grows, so no append moves a week of them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/LinieLogu.h"

namespace nemb {
namespace {

// Each case starts from a fresh log of two lines, applies one change and compares both the version
// and the lines left.
TEST(LinieLogu, AnAppendKeepsTheVersionEveryOtherChangeRaisesIt) {
    using Log = TLinieLogu<std::string>;
    const struct {
        const char* nazwa;
        std::function<void(Log&)> zmiana;
        bool podnosi;
        std::vector<std::string> potem;
    } przypadki[] = {
        {"append", [](Log& l) { l.push_back("c"); }, false, {"a", "b", "c"}},
        {"last line taken off", [](Log& l) { l.pop_back(); }, true, {"a"}},
        {"emptied", [](Log& l) { l.clear(); }, true, {}},
        {"cut", [](Log& l) { l.resize(1); }, true, {"a"}},
        {"replaced by a vector", [](Log& l) { l = std::vector<std::string>{"x", "y"}; }, true, {"x", "y"}},
        {"replaced by a list", [](Log& l) { l = {"x"}; }, true, {"x"}},
        {"replaced by a copy of a log of the same version",
         [](Log& l) {
             // Built the same way as the log under test, so both may hold the same version. If the
             // assignment just copied it, the number would not move and a reader would keep the
             // old lines.
             const Log inny{"x", "y"};
             l = inny;
         },
         true,
         {"x", "y"}},
        {"replaced by a log moved in",
         [](Log& l) {
             Log inny{"x", "y", "z"};
             l = std::move(inny);
         },
         true,
         {"x", "y", "z"}},
        {"moved out",
         [](Log& l) {
             // The lines go to the new log, and the one left behind must be empty with a raised
             // version, or its readers would go on showing lines it no longer has.
             const Log nowy(std::move(l));
             EXPECT_EQ(nowy.size(), 2u);
         },
         true,
         {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Log log(std::vector<std::string>{"a", "b"});
        const std::uint32_t wersja = log.Wersja();
        p.zmiana(log);
        // Only a difference is checked, not by how much the version grows.
        EXPECT_EQ(log.Wersja() != wersja, p.podnosi);
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.end()), p.potem);
        // An assertion, since the loop below indexes both sides by the log's size.
        ASSERT_EQ(log.size(), p.potem.size());
        for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i], p.potem[i]) << i;
    }
}

TEST(LinieLogu, LinesStayWhereTheyAreAsTheLogGrows) {
    TLinieLogu<std::string> log;
    for (int i = 0; i < 1000; ++i) log.push_back("linia " + std::to_string(i));
    // Addresses are taken after 1000 lines and compared after 99,000 more. A plain vector would
    // have moved its strings when it outgrew its capacity, leaving these pointers dangling.
    const std::string* pierwsza = &log[0];
    const std::string* ostatnia = &log.back();
    for (int i = 1000; i < 100'000; ++i) log.push_back("linia " + std::to_string(i));
    EXPECT_EQ(&log[0], pierwsza);
    EXPECT_EQ(&log[999], ostatnia);
    EXPECT_EQ(log[999], "linia 999");
    EXPECT_EQ(log.back(), "linia 99999");
}

}  // namespace
}  // namespace nemb
