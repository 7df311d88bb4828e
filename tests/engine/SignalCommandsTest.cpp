// srk-run commands of the signals (their golden traces are rows of
// GoldenTracesTest).
#include <gtest/gtest.h>

#include <sstream>

#include "SrkRun.h"

namespace nemb {
namespace {

TEST(SignalCommands, BadAspectFlagIsReported) {
    std::ostringstream out, err;
    const int kod = srkrun::Uruchom({"track 0 0 10 0 20 0 30 0 0 -1 0 1",
                                     "signall A 0 0,5 0 2 65535 1 zpc 100"},
                                    {"UstawSterowanieSygnalu 0 Zapalony+Zielony"}, out, err);
    EXPECT_EQ(kod, 2);
    EXPECT_NE(err.str().find("nieznana flaga aspektu „Zielony”"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace nemb
