// station-run: the golden trace of the built-in station, and its commands
// against a started station.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "StationRun.h"

namespace nemb {
namespace {

std::string Dane(const std::string& nazwa) { return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa; }

std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// To refresh a trace after a deliberate change, run station-run on the
// script and review the difference.
class GoldenStationTraces : public testing::TestWithParam<const char*> {};

TEST_P(GoldenStationTraces, MatchTheStoredTrace) {
    const std::string s = GetParam();
    std::ostringstream out, err;
    EXPECT_EQ(stationrun::UruchomPlik(Dane(s + ".script"), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), Tresc(Dane(s + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(BuiltInStation, GoldenStationTraces,
                         testing::Values("station-startup",          // start-up, queries, a minute of ticks
                                         "route-a-train",            // points, route A, a train in, release
                                         "route-a-sz",               // Sz at A for 90 s
                                         "route-a-manual-release",   // 'za' in two stages
                                         "route-a-automatic",        // automatic route setting of A
                                         "shunting-tm3",             // a shunting movement releases Tm3
                                         "run-through",              // a switch run through, bell, repair
                                         "block-w-permission",       // BLC1W: entry, permission both ways, exit counter
                                         "block-z-arrival",          // BLC1Z: start block, a train in, end block
                                         "posts-queue",              // a post train appears and queues
                                         "block-w-departure",        // BLC1W: a train out to TestowoW, permission there and back
                                         "line-post-crossing",       // a line post closes its crossing for an announced train
                                         "line-post-departure-call", // the keeper told of a departure by telephone closes his crossing
                                         "crossing-km72034",         // KM72034: barriers down before a train, up after it
                                         "block-eap-request",        // EAP2L: the line asked of Wilamowice, cancelled, granted to it
                                         "posts-traffic",            // phrases and trains at the posts' line ends
                                         "phone-call",               // TestowoW rings and gets permission; the station rings DEDIDO
                                         "radio-call-and-alarm",     // a driver calls at a call point, is called back, alarm
                                         "crossing-erp5",            // ERP5: a system fault on the panel, its alarm, switch and reset
                                         "rasp-terminal",            // RASP-UZK: sensors off and on, a cancel, a reset
                                         "timetable-tz-to-tw",       // a timetable train from TestowoZ through to TestowoW
                                         "line-eap-departure",       // EAP2L: the line asked of Wilamowice, a train out past Tęcza, Wilamowice takes it
                                         "slip-minus-branch",        // a train over a double slip's minus branches
                                         "station-tools"),           // lamp kinds, blades, #n, queues, quiet posts, extra trains, orders
                         [](const auto& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (c == '-') c = '_';
                             return n;
                         });

// One started station for all the command cases: starting it is the slow part.
class StationRunCommands : public testing::Test {
protected:
    static void SetUpTestSuite() {
        out_ = new std::ostringstream;
        k_ = new stationrun::Kontekst(*out_);
        ASSERT_TRUE(k_->Uruchom());
    }
    static void TearDownTestSuite() {
        delete k_;
        delete out_;
    }
    // The lines a script line printed.
    static std::string Wykonaj(const std::string& linia) {
        out_->str("");
        stationrun::Wykonaj(*k_, linia);
        return out_->str();
    }
    static std::ostringstream* out_;
    static stationrun::Kontekst* k_;
};
std::ostringstream* StationRunCommands::out_ = nullptr;
stationrun::Kontekst* StationRunCommands::k_ = nullptr;

TEST_F(StationRunCommands, CommandsActAndQueriesPrintOneLineOfWords) {
    // Circuits go by the fault registry's names, which the interlocking's set-up enters.
    k_->st.Usterki.DodajUsterke(3, "It3", 16, -1, 0);
    struct Przypadek {
        std::vector<const char*> linie;  // run in order; the last one's output is checked
        const char* oczekiwane;          // a part of that output
    };
    const Przypadek przypadki[] = {
        {{"start 3 14:30", "clock"}, "clock day=\"Śr\" time=\"14:30:00\" speed=\"1x\""},
        {{"speed 100", "clock"}, "speed=\"100x\""},
        {{"speed 0.5", "advance 1000", "clock"}, "time=\"14:30:00\" speed=\"0,5x\""},
        {{"speed 1", "hold A", "button A"}, "button name=\"A\" n=21 pushed=1"},
        {{"letgo A", "button A"}, "pushed=0 pulled=0"},
        {{"pull 0 100", "button 0"}, "pushed=0 pulled=0"},
        {{"button piz1_2"}, "sealed=1"},
        {{"seal piz1_2", "button piz1_2"}, "sealed=0"},
        {{"circuit It3"}, "circuit name=\"It3\" n=16 free=1"},
        {{"circuit 16"}, "n=16 free=1"},
        {{"signal A"}, "signal name=\"A\" n=0 cmd="},
        {{"switch Wk2"}, "derailer name=\"Wk2\" n=1"},
        {{"route Tm3"}, "route name=\"Tm3\" Ustawiony=0 Zamkniety=0 Zajety=0"},
        {{"train 12345 0 \"SM42,4,1,wagony,10,0\" 40", "trains"}, "number=\"12345\" v=40 vset=40"},
        {{"drives"}, "drives group1=1 group2=1 ong1=0"},
        {{"drives oN", "drives"}, "drives group1=0 group2=0 ong1=1"},
        {{"drives wN", "drives"}, "drives group1=1 group2=1 ong1=0"},
        // Names taken by index, every kind of lamp, the second signal 'A'.
        {{"signal #54"}, "signal name=\"A\" n=54"},
        {{"circuit #16"}, "n=16 free=1"},
        {{"lamp IT3"}, "kind=\"group\""},
        {{"lamp 2knm"}, "kind=\"big\""},
        {{"lamp #g1"}, "lamp name=\"#g1\" n=1"},
        {{"switch #w1"}, "derailer name=\"Wk2\" n=1 set=\"plus\""},
        // The timetable's views: the register, the train list through a
        // number filter, the sheet's rows and remarks.
        {{"register"}, "register entries="},
        {{"register"}, "register-entry i=0 number="},
        {{"train-list number=34101"}, "train-row r=1 cells=\""},
        {{"train-list number=34101"}, "rows=1 "},
        {{"train-list number= kind=1 confirm=6"}, "confirm=6 kind=1 number=\"\""},
        {{"sheet"}, "sheet-row r=1 number="},
        {{"sheet"}, "sheet-remark n=1 text="},
        {{"queues all"}, "auto-route i=0 route="},
    };
    for (const Przypadek& p : przypadki) {
        std::string wynik;
        for (const char* l : p.linie) wynik = Wykonaj(l);
        EXPECT_NE(wynik.find(p.oczekiwane), std::string::npos) << p.linie.back() << "\n" << wynik;
        EXPECT_EQ(wynik.rfind("t=", 0), 0u) << wynik;
    }
}

TEST_F(StationRunCommands, BadLinesAreScriptErrors) {
    for (const char* l : {"nosuchcommand", "press no-such-button", "speed 3", "start 0 10:00", "start 1 25:00", "letgo A",
                          "circuit It99", "route Q", "signal Q9", "switch Q9", "train 1 9 SM42,4,1", "advance x",
                          "watch", "watch lamps nosuchkind", "shunt 99 A", "counter 999",
                          "farsignal Q9 40", "farsignal TW 60", "signal #999", "lamp #d999", "switch #w99",
                          "queues some", "train-list kind=9", "train-list color=1", "extra-train 6", "extra-train 1 from=xx",
                          "extra-train 1 colour=red", "quiet-posts maybe", "order-field Q Edit1 x", "order-field S Edit99 x",
                          "order-field S CheckBox9 2", "order-vehicle S 99", "run-to 8 00:00", "drives on"})
        EXPECT_THROW(Wykonaj(l), stationrun::BladSkryptu) << l;
    std::ostringstream out, err;
    EXPECT_EQ(stationrun::Uruchom({"route A", "", "# a comment", "route Q"}, out, err), 2);
    EXPECT_EQ(err.str(), "skrypt, wiersz 4: route: nie ma grupy „Q”\n");
}

// A page is written where the user names it, ".html" added; an existing
// file is kept, as the run's user never agrees to overwrite it; one that
// cannot be written is told with the reason.
TEST_F(StationRunCommands, ExportHtmlWritesThePageAndKeepsAnExistingFile) {
    const std::string plik = testing::TempDir() + "station-run-export";
    std::remove((plik + ".html").c_str());
    EXPECT_NE(Wykonaj("export-html " + plik).find("file=\"" + plik + ".html\" ok=1"), std::string::npos);
    const std::string strona = Tresc(plik + ".html");
    EXPECT_NE(strona.find("<table"), std::string::npos);
    const std::string drugi = Wykonaj("export-html " + plik + ".html");
    EXPECT_NE(drugi.find("Nadpisać?"), std::string::npos) << drugi;
    EXPECT_NE(drugi.find("ok=0"), std::string::npos) << drugi;
    std::remove((plik + ".html").c_str());
    // A page that cannot be written says why.
    const std::string brak = testing::TempDir() + "nie-ma-takiego/strona.html";
    const std::string trzeci = Wykonaj("export-html " + brak);
    EXPECT_NE(trzeci.find("Nie można zapisać pliku \"" + brak + "\": nie ma takiego pliku ani folderu."),
              std::string::npos)
        << trzeci;
    EXPECT_NE(trzeci.find("ok=0"), std::string::npos) << trzeci;
}

// run-to stops at the first tick at or after its moment, running to the
// same moment again runs nothing, and the end of the week is not passed.
TEST(StationRunTime, RunToStopsAtItsMoment) {
    std::ostringstream out, err;
    EXPECT_EQ(stationrun::Uruchom({"start 2 23:58", "run-to 3 00:00", "run-to 3 00:00", "clock", "start 7 23:58:30",
                                   "run-to 7 23:59", "clock"},
                                  out, err),
              0)
        << err.str();
    const std::string s = out.str();
    EXPECT_NE(s.find("clock day=\"Śr\" time=\"00:00:00\"\n"), std::string::npos) << s;
    EXPECT_NE(s.find("clock day=\"Śr\" time=\"00:00:00\" speed="), std::string::npos) << s;
    EXPECT_NE(s.find("clock day=\"Nd\" time=\"23:59:00\" speed="), std::string::npos) << s;
    EXPECT_EQ(s.find("day=\"Pn\""), std::string::npos) << s;
}

}  // namespace
}  // namespace nemb
