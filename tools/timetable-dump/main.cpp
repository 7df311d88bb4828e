// timetable-dump [--utf8] [FILE]: what the station reads from a timetable
// text. FILE is read in code page 1250, as the program reads an external
// timetable (--utf8: as UTF-8, as data/ROZKLAD.txt is kept); without FILE
// the built-in timetable is read.
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Zrzut.h"
#include "common/Resources.h"
#include "posts/Rozklad.h"

int main(int argc, char** argv) {
    bool utf8 = false;
    const char* plik = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--utf8") == 0) utf8 = true;
        else if (!plik && argv[i][0] != '-') plik = argv[i];
        else {
            std::cerr << "usage: timetable-dump [--utf8] [FILE]\n";
            return 2;
        }
    }
    std::vector<std::string> linie;
    if (!plik) {
        linie = nemb::resourceLines("ROZKLAD");
    } else if (utf8) {
        std::ifstream f(plik, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        if (!f) {
            std::cerr << "cannot read " << plik << '\n';
            return 1;
        }
        linie = nemb::splitLines(s.str());
    } else if (auto l = nemb::WczytajPlikRozkladu(plik)) {
        linie = std::move(*l);
    } else {
        std::cerr << "cannot read " << plik << '\n';
        return 1;
    }
    try {
        nemb::timetabledump::Zrzut(linie, std::cout);
    } catch (const nemb::BladRozkladu& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
