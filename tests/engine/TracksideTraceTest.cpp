// Golden srk-run trace of the trackside fixture: a full switch throw, a
// coupled pair, a jammed and overloaded drive, a barrier closing under its
// road signal, and a forced track circuit.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SrkRun.h"

using namespace nemb;

namespace {

std::string Dane(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(TracksideTrace, GoldenTrace) {
    std::ostringstream out, err;
    int kod = srkrun::UruchomPliki(Dane("trackside.txt"), Dane("trackside.script"), out, err);
    EXPECT_EQ(kod, 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(Dane("trackside.expected")));
}

TEST(TracksideTrace, FlagArgumentsAreChecked) {
    std::ostringstream out, err;
    int kod = srkrun::Uruchom({"track 0 0 10 0 20 0 30 0 0 -1 0 0"}, {"ItZajmij 0 2"}, out, err);
    EXPECT_EQ(kod, 2);
    EXPECT_NE(err.str().find("ItZajmij"), std::string::npos);
}
