// A day of the built-in timetable with the automatic signaller of the
// headless runs doing the duty officer's part: it answers the neighbours'
// calls, sets the routes, works the line blocks and announces departures.
// Every train of the day that comes in goes out again or is renumbered;
// only the factory siding's and track 22's trips, which need shunting,
// are left to a person.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"

namespace nemb {
namespace {

constexpr double Minuta = 1.0 / 1440.0;

TEST(AutoDyzurny, PoniedzialekPrzechodziPrzezStacje) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on", "run-to 2 00:00"})
        stationrun::Wykonaj(k, l);

    const std::vector<stationrun::AutoDyzurny::TPociag> pociagi = k.Dyzurny->Pociagi();
    int wyjechaly = 0;
    for (const auto& p : pociagi) {
        SCOPED_TRACE(p.Numer);
        if (p.Manewrowy) continue;  // the siding's and track 22's trips
        // Still in the area only if it came in the last half hour.
        if (p.Wyjazd < 0) EXPECT_GT(p.Wjazd, 1.0 - 30 * Minuta) << "stuck since " << p.Wjazd;
        else ++wyjechaly;
        EXPECT_LT(p.Postoj, 30 * Minuta) << "waited in " << p.Gdzie;
    }
    EXPECT_GT(wyjechaly, 100);

    // The posts give up only the factory's own trips, which wait for the
    // ones the signaller could not shunt in.
    std::istringstream wiersze(out.str());
    for (std::string w; std::getline(wiersze, w);) {
        if (w.find("zbyt długi czas oczekiwania") != std::string::npos) {
            EXPECT_NE(w.find("[TM]"), std::string::npos) << w;
        }
        EXPECT_EQ(w.find("wykolej"), std::string::npos) << w;
    }
}

int Przebiegi(const std::string& wyjscie) {
    const std::size_t p = wyjscie.rfind("auto-report ");
    const std::size_t r = wyjscie.find(" routes=", p);
    return p == std::string::npos || r == std::string::npos ? -1 : std::stoi(wyjscie.substr(r + 8));
}

// A state saved at Monday 06:00, loaded into a fresh station: the signaller
// switched on after the load takes the station as it finds it. Loaded again
// under the running signaller (the clock back at 06:00), it forgets what it
// knew of the later hours and sets routes again.
TEST(AutoDyzurny, PodejmujeWczytanaStacje) {
    // The process's own name: runs of the suite side by side must not load
    // or remove one another's file.
    const std::string plik = testing::TempDir() + "auto-dyzurny-0600-" + std::to_string(getpid()) + ".sav";
    {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        ASSERT_TRUE(k.Uruchom());
        for (const char* l : {"seed 1", "start 1 06:00", "fault-level 0"}) stationrun::Wykonaj(k, l);
        stationrun::Wykonaj(k, "save " + plik);
    }
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    stationrun::Wykonaj(k, "load " + plik);
    ASSERT_NE(out.str().find("ok=1"), std::string::npos) << out.str();
    for (const char* l : {"fault-level 0", "auto-signaller on", "run-to 1 09:00", "auto-report"})
        stationrun::Wykonaj(k, l);
    const int poLoadzie = Przebiegi(out.str());
    EXPECT_GT(poLoadzie, 20);

    const std::size_t przed = out.str().size();
    stationrun::Wykonaj(k, "load " + plik);
    // Without the load the clock would run on to next Monday.
    ASSERT_NE(out.str().find("ok=1", przed), std::string::npos) << out.str().substr(przed);
    for (const char* l : {"run-to 1 07:00", "auto-report"}) stationrun::Wykonaj(k, l);
    EXPECT_GT(Przebiegi(out.str()), poLoadzie + 5);
    std::remove(plik.c_str());
}

}  // namespace
}  // namespace nemb
