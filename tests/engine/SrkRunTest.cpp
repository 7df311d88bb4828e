// The headless runner: golden trace of the fixture station and script errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SrkRun.h"

using namespace nemb;

namespace {

std::string DaneSrk(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

struct Wynik {
    int kod;
    std::string out, err;
};

// Runs a layout and a script held in memory, and returns both output streams as text for the tests
// to search.
Wynik Uruchom(const std::vector<std::string>& uklad, const std::vector<std::string>& skrypt) {
    std::ostringstream out, err;
    int kod = srkrun::Uruchom(uklad, skrypt, out, err);
    return {kod, out.str(), err.str()};
}

// The track names circuit 3, which makes the circuit table four long, from 0 to 3.
const std::vector<std::string> tor = {"track 0 0 10 0 20 0 30 0 3 -1 0 1"};

}  // namespace

TEST(SrkRun, LayoutAloneGivesSizesAndTheInitialRefresh) {
    Wynik w = Uruchom(tor, {});
    EXPECT_EQ(w.kod, 0);
    // rfind limited to position 0 finds the text only at the very start, so this asks whether the
    // first line begins with it.
    EXPECT_EQ(w.out.substr(0, w.out.find('\n')).rfind("tables Tory=1 Zwrotnice=0 ", 0), 0u);
    EXPECT_NE(w.out.find("Obwody=4 "), std::string::npos);
    EXPECT_NE(w.out.find("\nt=0 OnZmianaIt n=3 wolny=1\n"), std::string::npos);
}

// Tempo 2 turns 10 ms of the clock into 20 ms of station time: 20 / 86400000 = 2.31e-07 days.
// After @30 sets the time to 1.5, the step at 40 adds the same amount. The mute hides the step at
// 50, and the one at 60 is printed again.
TEST(SrkRun, TimedCommandsAndEventFilter) {
    Wynik w = Uruchom(tor, {"Tempo 2", "@30 UstawCzas 1,5", "advance 10", "mute OnTimer",
                            "advance 10", "unmute OnTimer", "advance 10"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("t=10 OnTimer dt=20 dtr=10 czas=2.3148148148148148e-07\n"), std::string::npos);
    EXPECT_NE(w.out.find("t=40 OnTimer dt=20 dtr=10 czas=1.5000002314814815\n"), std::string::npos);
    EXPECT_EQ(w.out.find("t=50 "), std::string::npos);
    EXPECT_NE(w.out.find("t=60 OnTimer"), std::string::npos);
}

TEST(SrkRun, ErrorsNameTheLine) {
    struct Case { std::vector<std::string> uklad, skrypt; int kod; const char* tekst; };
    // A bad layout gives code 1, a bad script code 2. Lines are counted from 1 in each input
    // separately. In the last case the clock already stands at 100 when the command for 50 is
    // read.
    const Case cases[] = {
        {{"track 0 0 10 0 20 0 30 0 zero -1 0 1"}, {}, 1, "wiersz 1 (track)"},
        {tor, {"Tempo 1", "jedz 5"}, 2, "skrypt, wiersz 2: nieznane polecenie „jedz”"},
        {tor, {"advance"}, 2, "skrypt, wiersz 1: advance: brak argumentu nr 1"},
        {tor, {"Tempo szybko"}, 2, "„szybko” nie jest liczbą"},
        {tor, {"advance 100", "@50 Tempo 1"}, 2, "skrypt, wiersz 2: czas @50 już minął (t=100)"},
    };
    for (const auto& c : cases) {
        Wynik w = Uruchom(c.uklad, c.skrypt);
        EXPECT_EQ(w.kod, c.kod) << c.tekst;
        EXPECT_NE(w.err.find(c.tekst), std::string::npos) << w.err;
    }
    std::ostringstream out, err;
    EXPECT_EQ(srkrun::UruchomPliki(DaneSrk("nie-ma-takiego.txt"), "", out, err), 1);
    EXPECT_NE(err.str().find("nie-ma-takiego.txt"), std::string::npos);
}

TEST(SrkRun, CommandsRegisteredElsewhereAreFound) {
    // Constructing this object registers the command, so it must exist before the script runs.
    // Argument 1 is the first word after the command's name.
    static const srkrun::RejestracjaPolecenia test{
        "testowe", ": prints its argument",
        [](srkrun::Kontekst& k, const srkrun::Argumenty& a) {
            k.Zdarzenie("Testowe").Arg("x", k.Calkowita(a, 1));
        }};
    Wynik w = Uruchom(tor, {"advance 20", "testowe 7"});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("\nt=20 Testowe x=7\n"), std::string::npos);
}
