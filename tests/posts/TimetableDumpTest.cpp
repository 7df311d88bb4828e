// timetable-dump prints what the station reads from a timetable: a golden
// listing of a fixture that has a train of every kind. To refresh it after
// a deliberate change:
//   timetable-dump --utf8 tests/posts/data/dump.txt > tests/posts/data/dump.expected
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Zrzut.h"
#include "common/Resources.h"
#include "posts/Rozklad.h"

namespace nemb {
namespace {

std::string PlikZrzutu(const std::string& nazwa) {
    std::ifstream f(std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa, std::ios::binary);
    EXPECT_TRUE(f) << nazwa;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(TimetableDump, ListsWhatTheStationReads) {
    std::ostringstream out;
    timetabledump::Zrzut(splitLines(PlikZrzutu("dump.txt")), out);
    EXPECT_EQ(out.str(), PlikZrzutu("dump.expected"));
}

TEST(TimetableDump, ABadLineIsAnError) {
    std::ostringstream out;
    EXPECT_THROW(timetabledump::Zrzut({"1 2 3"}, out), BladRozkladu);
}

}  // namespace
}  // namespace nemb
