// The built-in start states START1..START4: each committed one loads into
// the program as it is now and runs on; the tool that makes them still
// makes one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "StanyStartowe.h"
#include "common/Resources.h"
#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"
#include "shell/TimeTexts.h"

namespace nemb {
namespace {

constexpr const char* JakOdnowic =
    "; remake the start states with `cmake --build build-test --target start-states-data` and commit data/START*.sav";

// The moments of the start menu's four entries, in days since Monday 00:00.
constexpr double Momenty[4] = {0.25, 0.75, 5.25, 5.75};

// A started station as the program starts it: built-in data, default settings.
struct Program {
    Program() {
        TOpcjeStartu o;
        o.PlikUstawien = "/nonexistent-nemb/nemb.ini";
        o.Ziarno = 1;
        o.FolderZapisow = ::testing::TempDir();
        ok = st.Uruchom(o);
        st.Komunikaty.Komunikaty.clear();
    }
    ScriptedUserInterface ui;
    Station st{ui};
    bool ok = false;
};

class StanStartowy : public testing::TestWithParam<int> {};

TEST_P(StanStartowy, LoadsFromTheStartMenuAndRunsOn) {
    const int n = GetParam();
    const std::string nazwa = "START" + std::to_string(n);
    ASSERT_TRUE(findResource(nazwa)) << "data/" << nazwa << ".sav is missing" << JakOdnowic;
    Program p;
    ASSERT_TRUE(p.ok);
    ASSERT_TRUE(p.st.JestStanStartowy(n));
    p.st.Ustawienia.W.Nazwisko = "Nastawniczy";
    const std::size_t parametry = p.st.ParametryPociagow.size(), wiersze = p.st.PozycjeRozkladu.size();

    // Within a minute of start-up the menu loads without asking.
    p.st.Rozpocznijod(n);
    ASSERT_TRUE(p.ui.requests.empty()) << p.ui.requests.front().text << JakOdnowic;
    ASSERT_FALSE(p.st.SRK1.PetlaZablokowana()) << nazwa << JakOdnowic;
    EXPECT_NEAR(p.st.SRK1.Czas(), Momenty[n - 1], 1.0 / 86400.0) << CzasZSekundami(p.st.SRK1.Czas());
    EXPECT_EQ(p.st.Ustawienia.W.Nazwisko, "Nastawniczy") << "a start state keeps the user's settings";
    // The timetable's tables take the file's counts without a word: a state
    // made with another timetable is stale.
    EXPECT_EQ(p.st.ParametryPociagow.size(), parametry) << nazwa << JakOdnowic;
    EXPECT_EQ(p.st.PozycjeRozkladu.size(), wiersze) << nazwa << JakOdnowic;

    // Ten simulated minutes at the top speed: no error stops the station.
    for (int i = 0; i < 600; ++i) {
        p.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        p.st.Krok(10);
        p.st.Timer1Timer();
        ASSERT_FALSE(p.st.SRK1.PetlaZablokowana()) << "after " << i << " s: " << p.st.Dziennik.Linie.back();
    }
    EXPECT_GT(p.st.SRK1.Czas(), Momenty[n - 1] + 9.0 / 1440.0);
}

INSTANTIATE_TEST_SUITE_P(Wbudowane, StanStartowy, testing::Values(1, 2, 3, 4));

// The tool makes a state of the same moment that the program loads.
TEST(NarzedzieStanowStartowych, MakesAStateThatLoads) {
    const auto& s = startstates::StanyStartowe[0];
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("start-states-" + std::to_string(getpid()));
    std::ostringstream raport;
    const std::vector<std::uint8_t> obraz = startstates::ZrobStanStartowy(s, folder, raport);
    std::filesystem::remove_all(folder);
    EXPECT_NE(raport.str().find("made from pn0600.sav"), std::string::npos) << raport.str();

    Program p;
    ASSERT_TRUE(p.ok);
    p.st.WczytajObrazStanu(obraz, s.nazwa, false);
    EXPECT_NEAR(p.st.SRK1.Czas(), Momenty[0], 1.0 / 86400.0);
}

}  // namespace
}  // namespace nemb
