// Golden srk-run traces: each row runs a script on a fixture layout and
// compares the whole output with the stored trace. To refresh a trace after a
// deliberate change, run srk-run on the pair and review the difference.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SrkRun.h"

namespace nemb {
namespace {

std::string Dane(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct Slad {
    const char* uklad;   // <uklad>.txt
    const char* skrypt;  // <skrypt>.script, compared with <skrypt>.expected
};

class GoldenTraces : public testing::TestWithParam<Slad> {};

TEST_P(GoldenTraces, MatchTheStoredTrace) {
    const Slad s = GetParam();
    std::ostringstream out, err;
    const int kod = srkrun::UruchomPliki(Dane(std::string(s.uklad) + ".txt"),
                                         Dane(std::string(s.skrypt) + ".script"), out, err);
    EXPECT_EQ(kod, 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(Dane(std::string(s.skrypt) + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenTraces,
                         testing::Values(Slad{"stacja", "stacja"},              // frame: sizes, clock, lock
                                         Slad{"trackside", "trackside"},        // switch throw, jam, barrier
                                         Slad{"signals", "signals-clearing"},   // clearing and back to stop
                                         Slad{"signals", "signals-faults"},     // lamp faults with Sz
                                         Slad{"signals", "signals-semaphore"},  // semaphore arm
                                         Slad{"trains", "trains"},              // enter, run, leave, derailer
                                         Slad{"drivers_line", "drivers"},       // start, dark signal
                                         Slad{"orders_linia", "orders"},        // commands, radio, orders
                                         Slad{"orders_linia", "orders-answers"},  // drivers answer
                                         Slad{"dynamics_line", "dynamics_run"},  // stop at red, start, restriction, leave
                                         Slad{"state_uklad", "state"},          // state block written and read
                                         Slad{"coupling_uklad", "coupling"}),   // join, split, collision, re-railing
                         [](const auto& info) {
                             std::string n = info.param.skrypt;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace nemb
