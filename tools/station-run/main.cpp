// station-run [SCRIPT]: the whole built-in station run headless.
#include <iostream>

#include "StationRun.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: station-run [SCRIPT]\n";
        return 2;
    }
    return nemb::stationrun::UruchomPlik(argc > 1 ? argv[1] : "", std::cout, std::cerr);
}
