// The automatic signaller of the headless runs takes the night's first
// through trains across the station: it answers the neighbours' calls, sets
// the entry and exit routes through the automatic route setting, works the
// line blocks and announces the departures to the crossing keeper.
#include <gtest/gtest.h>

#include <sstream>

#include "AutoDyzurny.h"
#include "StationRun.h"

namespace nemb {
namespace {

TEST(AutoDyzurny, PrzeprowadzaNocnePociagiPrzezStacje) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    for (const char* l : {"seed 1", "start 1 00:00", "auto-signaller on", "run-to 1 03:40"}) stationrun::Wykonaj(k, l);

    // Entries from Wilamowice (route W) and TestowoZ (route C), exits to
    // TestowoZ on track 2 and to Wilamowice on line L track 1.
    const auto& pociagi = k.Dyzurny->Pociagi();
    for (const char* numer : {"44902", "44101", "44102", "44903", "44904"}) {
        ASSERT_TRUE(pociagi.count(numer)) << numer << " never came";
        EXPECT_GE(pociagi.at(numer).Wyjazd, 0.0) << numer << " is still in the area";
        EXPECT_LT(pociagi.at(numer).Postoj, 10.0 / 1440.0) << numer << " waited in " << pociagi.at(numer).Gdzie;
    }
    EXPECT_GT(k.Dyzurny->Rozmowy(), 5);
    const std::string wypisane = out.str();
    EXPECT_EQ(wypisane.find("wykolej"), std::string::npos);
    EXPECT_EQ(wypisane.find("zbyt długi czas oczekiwania"), std::string::npos);
}

}  // namespace
}  // namespace nemb
