// srk-run LAYOUT [SCRIPT]: runs the engine headless on a layout text file.
#include <iostream>

#include "SrkRun.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: srk-run LAYOUT [SCRIPT]\n";
        return 2;
    }
    return nemb::srkrun::UruchomPliki(argv[1], argc > 2 ? argv[2] : "", std::cout, std::cerr);
}
