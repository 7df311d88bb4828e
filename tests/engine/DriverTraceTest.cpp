// Golden srk-run trace of the driver fixture: a start after a signal clears,
// a dark signal reported; and the driver commands' errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SrkRun.h"
#include "SignalFixture.h"

using namespace nemb;

namespace {

std::string Plik(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

// Binary mode keeps line endings as stored, so the golden comparison is byte for byte. A file that
// cannot be opened yields an empty string, not an error of its own.
std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(DriverTrace, GoldenTrace) {
    std::ostringstream out, err;
    const int kod = srkrun::UruchomPliki(Plik("drivers_line.txt"), Plik("drivers.script"), out, err);
    // The error stream is printed on failure, so a rejected command in the script shows its own
    // message.
    EXPECT_EQ(kod, 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(Plik("drivers.expected")));
}

TEST(DriverTrace, CommandErrors) {
    const auto uklad = testing_signals::CzytajLinie(Plik("drivers_line.txt"));
    struct Przypadek { const char* polecenie; const char* tekst; };
    const Przypadek przypadki[] = {
        {"maszynista 1", "maszynista: nie ma pociągu 1"},
        {"SkanujDroge -1", "SkanujDroge: nie ma pociągu -1"},
        {"SkanujDroge 0 2", "SkanujDroge: kierunek 1 albo -1"},
    };
    for (const Przypadek& p : przypadki) {
        std::ostringstream out, err;
        // The first command creates train 0, so 1 and -1 name no train, while "SkanujDroge 0 2"
        // gets past that check and fails on its direction.
        EXPECT_EQ(srkrun::Uruchom(uklad, {"DodajPociag 1 SM42,4,1 1 400", p.polecenie}, out, err), 2)
            << p.polecenie;
        EXPECT_NE(err.str().find(p.tekst), std::string::npos) << err.str();
    }
}

}  // namespace
