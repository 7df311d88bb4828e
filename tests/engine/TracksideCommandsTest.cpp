// srk-run commands of the trackside equipment (their golden trace is one of
// the rows of GoldenTracesTest).
#include <gtest/gtest.h>

#include <sstream>

#include "SrkRun.h"

using namespace nemb;

TEST(TracksideTrace, FlagArgumentsAreChecked) {
    std::ostringstream out, err;
    int kod = srkrun::Uruchom({"track 0 0 10 0 20 0 30 0 0 -1 0 0"}, {"ItZajmij 0 2"}, out, err);
    EXPECT_EQ(kod, 2);
    EXPECT_NE(err.str().find("ItZajmij"), std::string::npos);
}
