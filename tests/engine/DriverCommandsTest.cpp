// Errors of the srk-run driver commands.
#include <gtest/gtest.h>

#include <sstream>

#include "SrkRun.h"
#include "SignalFixture.h"

using namespace nemb;

namespace {

// Runs a two-command script through srkrun::Uruchom and checks that a faulty second command ends
// it with code 2 and a message naming the fault.
std::string Plik(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

TEST(DriverCommands, Errors) {
    const auto uklad = testing_signals::CzytajLinie(Plik("drivers_line.txt"));
    struct Przypadek { const char* polecenie; const char* tekst; };
    const Przypadek przypadki[] = {
        {"maszynista 1", "maszynista: nie ma pociągu 1"},
        {"SkanujDroge -1", "SkanujDroge: nie ma pociągu -1"},
        {"SkanujDroge 0 2", "SkanujDroge: kierunek 1 albo -1"},
    };
    for (const Przypadek& p : przypadki) {
        std::ostringstream out, err;
        // The first command adds train 0, so "SkanujDroge 0 2" fails on its direction alone, while
        // "maszynista 1" asks for the index just past it.
        EXPECT_EQ(srkrun::Uruchom(uklad, {"DodajPociag 1 SM42,4,1 1 400", p.polecenie}, out, err), 2)
            << p.polecenie;
        EXPECT_NE(err.str().find(p.tekst), std::string::npos) << err.str();
    }
}

}  // namespace
