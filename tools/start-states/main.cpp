// start-states DIR: makes the four built-in start states and writes them as
// DIR/START1.sav .. DIR/START4.sav (DIR is the source tree's data/).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "StanyStartowe.h"

// Builds the start states one after another and stores the returned bytes under DIR. The first
// exception ends the loop with status 1 and leaves files already written in place, while a wrong
// argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: start-states DIR   (writes DIR/START1.sav .. DIR/START4.sav)\n";
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path cel = argv[1];
    // The process id keeps simultaneous runs from sharing a scratch folder.
    const fs::path roboczy = fs::temp_directory_path() / ("nemb-start-states-" + std::to_string(getpid()));
    int wynik = 0;
    try {
        for (const auto& s : nemb::startstates::StanyStartowe) {
            const auto bajty = nemb::startstates::ZrobStanStartowy(s, roboczy, std::cout);
            std::ofstream f(cel / (std::string(s.nazwa) + ".sav"), std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
            if (!f) throw std::runtime_error("cannot write " + (cel / s.nazwa).string() + ".sav");
        }
    } catch (const std::exception& e) {
        std::cerr << "start-states: " << e.what() << '\n';
        wynik = 1;
    }
    std::error_code ec;
    // Reached after a failure too. The error_code overload reports problems without throwing, so a
    // failed clean-up does not change the exit status.
    fs::remove_all(roboczy, ec);
    return wynik;
}
