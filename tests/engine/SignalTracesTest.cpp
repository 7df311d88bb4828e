// Golden srk-run traces of the signals fixture: a signal clearing and
// returning to stop, lamp faults with Sz, a semaphore arm.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SrkRun.h"

namespace nemb {
namespace {

std::string Dane(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

// Binary mode keeps the line ends as they are in the file, so the comparison with the trace is
// exact to the byte.
std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class SignalTraces : public testing::TestWithParam<const char*> {};

TEST_P(SignalTraces, MatchTheGoldenTrace) {
    const std::string nazwa = std::string("signals-") + GetParam();
    std::ostringstream out, err;
    const int kod =
        srkrun::UruchomPliki(Dane("signals.txt"), Dane(nazwa + ".script"), out, err);
    EXPECT_EQ(kod, 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(Dane(nazwa + ".expected")));
}

// Each name selects a pair of files, such as signals-faults.script and signals-faults.expected,
// while the layout is common to the three.
INSTANTIATE_TEST_SUITE_P(Scripts, SignalTraces, testing::Values("clearing", "faults", "semaphore"));

// The layout loads, so code 2 comes from the script. Of the two flags joined by a plus, the
// message has to name the unknown one.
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
