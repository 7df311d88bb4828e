// Golden srk-run trace of the trains fixture: a train entering, running over
// a switch and leaving; wagons pushed over the diverging branch onto a
// derailer. And the train commands' errors.
#include <gtest/gtest.h>

#include <sstream>

#include "SrkRun.h"
#include "TrainFixture.h"

using namespace nemb;

namespace {

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

TEST(TrainTrace, GoldenTrace) {
    std::ostringstream out, err;
    int kod = srkrun::UruchomPliki(testy::DanePociagow("trains.txt"),
                                   testy::DanePociagow("trains.script"), out, err);
    EXPECT_EQ(kod, 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(testy::DanePociagow("trains.expected")));
}

TEST(TrainTrace, CommandErrors) {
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
