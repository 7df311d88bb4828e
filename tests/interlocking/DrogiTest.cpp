// The routes' paths over the built-in layout, as the interlocking derives
// them when it is built, against the reviewed text in data/route_paths.txt:
// a change to the layout or to a route row shows there as a difference.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fixture.h"

using namespace nemb;
using namespace nemb::test;

namespace {

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(StacjaTest, TheDerivedPathsAndConflictsAreTheReviewedOnes) {
    const TDrogi& d = st.USRK.Drogi;
    ASSERT_FALSE(d.Puste());
    const std::string teraz = d.Tekst();
    if (teraz != Tresc(std::string(NEMB_TEST_DATA_DIR) + "/route_paths.txt")) {
        const auto sciezka = std::filesystem::path(::testing::TempDir()) / "route_paths.txt";
        std::ofstream(sciezka, std::ios::binary) << teraz;
        ADD_FAILURE() << "the derived table differs from data/route_paths.txt; the new one is in " << sciezka;
    }
}

TEST_F(StacjaTest, EveryTrainRouteWalksToItsEndAndConflictsAreMutual) {
    const TDrogi& d = st.USRK.Drogi;
    for (std::size_t i = 0; i < d.Drogi.size(); ++i) {
        const TDrogaPrzebiegu& r = d.Drogi[i];
        if (!r.Manewrowa) {
            EXPECT_EQ(r.Uwagi, "") << TDrogi::Nazwa(r);
        }
        EXPECT_FALSE(r.Odcinki.empty()) << TDrogi::Nazwa(r);
        for (std::size_t j = 0; j < d.Drogi.size(); ++j)
            EXPECT_EQ(d.Konflikt(static_cast<int>(i), static_cast<int>(j)),
                      d.Konflikt(static_cast<int>(j), static_cast<int>(i)))
                << TDrogi::Nazwa(r) << " and " << TDrogi::Nazwa(d.Drogi[j]);
    }
}
