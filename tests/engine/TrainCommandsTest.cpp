// srk-run commands of the trains (their golden trace is one of the rows of
// GoldenTracesTest).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "SrkRun.h"
#include "TrainFixture.h"

using namespace nemb;

// Each command is a script of its own on the same layout lines, so no case depends on another and
// train 3 does not exist. A bad command has to return 2, and its text is searched as a part of the
// message, so the wording around it may change.
TEST(TrainCommands, Errors) {
    const std::vector<std::string> uklad = testy::LinieFixtury("trains.txt");
    struct Przypadek {
        const char* polecenie;
        const char* tekst;
    };
    const Przypadek przypadki[] = {
        {"DodajPociag X wagony,4 1 10", "skład, pojazd 1 („wagony”): brak rodzaju pojazdu"},
        {"DodajPociag X wagony,4,0 1 10 oq", "DodajPociag: znaczniki „oq” spoza „ohm”"},
        {"Predkosc 3 10", "Predkosc: nie ma pociągu 3"},
        {"WjazdPociagu X wagony,4,0 0", "WjazdPociagu: brak argumentu nr 4"},
    };
    for (const Przypadek& p : przypadki) {
        std::ostringstream out, err;
        EXPECT_EQ(srkrun::Uruchom(uklad, {p.polecenie}, out, err), 2) << p.polecenie;
        EXPECT_NE(err.str().find(p.tekst), std::string::npos) << err.str();
    }
}
