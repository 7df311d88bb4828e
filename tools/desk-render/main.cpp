// desk-render: loads a desk and writes its picture as PNG, so a desk can be
// looked at without the whole program.
//
//   desk-render LAYOUT [ROLE=PICTURE ...] [lamps] -o OUT.png
//   desk-render NAME [lamps] -o OUT.png        (a built-in desk: PULPIT, KTE, RADIO, ERP5)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/Png.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "desk/PulpityWbudowane.h"

using namespace nemb;

namespace {

const char* kUzycie =
    "usage: desk-render LAYOUT [ROLE=PICTURE ...] [options] -o OUT.png\n"
    "       desk-render NAME [options] -o OUT.png\n"
    "\n"
    "LAYOUT   a desk layout text file; NAME a built-in desk (PULPIT, KTE, RADIO, ERP5)\n"
    "ROLE     tlo (desk picture), dodatki (plates, frames, covers), kn (small lamps\n"
    "         and digits), sz (big lamps), plomby (seals), bhandpush, bhandpull;\n"
    "         PICTURE is a PNG file. Seals and hands default to the built-in ones.\n"
    "options:\n"
    "  --label TEXT     load only the lines of this label\n"
    "  -s LIST          light small lamps (LIST: 3,5,10-14)\n"
    "  -d LIST:STATE    light big lamps in STATE (1..4)\n"
    "  -g LIST:STATE    light lamp groups in STATE\n"
    "  -w N:VALUE       move gauge N to VALUE (0..1)\n"
    "  -f N:FRAME       show animation N in FRAME\n";

// Ends the program with status 2. It never returns, so callers need no return value after it, and
// std::exit does not destroy the locals of the functions still running.
[[noreturn]] void blad(const std::string& tekst) {
    std::cerr << "desk-render: " << tekst << "\n";
    std::exit(2);
}

// Splits at the last colon, so "3,5:2" gives "3,5" and "2". Neither half is checked here; an empty
// one is passed on to whoever parses it.
std::pair<std::string, std::string> para(const std::string& tekst, const char* opcja) {
    auto dwukropek = tekst.rfind(':');
    if (dwukropek == std::string::npos) blad(std::string(opcja) + " needs LIST:VALUE, got \"" + tekst + "\"");
    return {tekst.substr(0, dwukropek), tekst.substr(dwukropek + 1)};
}

// Binary mode keeps the bytes as they are in the file, which PNG data needs; the same reader
// serves layout texts, whose lines are cut afterwards.
std::string zawartosc(const std::string& plik) {
    std::ifstream in(plik, std::ios::binary);
    if (!in) blad("cannot open " + plik);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> wiersze(const std::string& plik) { return splitLines(zawartosc(plik)); }

Raster plikPng(const std::string& plik) {
    const std::string b = zawartosc(plik);
    try {
        return Raster::zPng(std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()));
    } catch (const std::exception& e) {
        // The decoder knows only bytes, so the file name is put in front of its message here.
        blad(plik + ": " + e.what());
    }
}

// The whole text must be used up: for "12a" stoi reads 12 and stops after 2 of 3 characters, so
// the text is refused. Text that is no number and a number too large for int both throw kinds of
// logic_error, and they end in the same message.
int liczba(const std::string& tekst) {
    try {
        std::size_t ile = 0;
        const int v = std::stoi(tekst, &ile);
        if (ile == tekst.size()) return v;
    } catch (const std::logic_error&) {
    }
    blad("\"" + tekst + "\" is not a whole number");
}

// Works as liczba does, with stof, so forms such as "0.5" and "5e-1" both pass, and "0.5x" is
// refused.
float rzeczywista(const std::string& tekst) {
    try {
        std::size_t ile = 0;
        const float v = std::stof(tekst, &ile);
        if (ile == tekst.size()) return v;
    } catch (const std::logic_error&) {
    }
    blad("\"" + tekst + "\" is not a number");
}

// Numbers come out in the order written and duplicates stay: "3,5,10-12" gives 3, 5, 10, 11, 12.
// Empty text gives an empty list, while an empty piece, as in "3,,5", ends the program in liczba.
std::vector<int> lista(const std::string& tekst) {
    std::vector<int> out;
    std::stringstream ss(tekst);
    std::string kawalek;
    while (std::getline(ss, kawalek, ',')) {
        // The search starts at the second character so that a leading minus is a sign: "-3" is one
        // number and "-3-5" runs from -3 to 5.
        auto kreska = kawalek.find('-', 1);
        if (kreska == std::string::npos) {
            out.push_back(liczba(kawalek));
        } else {
            const int a = liczba(kawalek.substr(0, kreska)), b = liczba(kawalek.substr(kreska + 1));
            // A falling range such as "5-3" is refused, and the cap stops a mistyped bound from
            // filling memory.
            if (b < a || b - a > 100000) blad("bad range \"" + kawalek + "\"");
            for (int i = a; i <= b; ++i) out.push_back(i);
        }
    }
    return out;
}

}  // namespace

// Reads all the arguments first, then loads the desk, carries out the lamp, gauge and animation
// orders, runs one step and writes the picture. Status is 0 on success or when help is asked for,
// and 2 for no arguments or an error.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "-h" || args[0] == "--help") {
        std::cout << kUzycie;
        return args.empty() ? 2 : 0;
    }
    std::string uklad, wyjscie, label;
    std::map<std::string, std::string> obrazy;
    // Orders wait here, in command-line order, until the desk is loaded, so options may stand
    // before the layout name.
    std::vector<std::pair<char, std::string>> polecenia;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it again as an argument. The value
        // may itself begin with a minus.
        auto wartosc = [&]() -> std::string {
            if (i + 1 >= args.size()) blad(a + " needs a value");
            return args[++i];
        };
        if (a == "-o") {
            wyjscie = wartosc();
        } else if (a == "--label") {
            label = wartosc();
        } else if (a == "-s" || a == "-d" || a == "-g" || a == "-w" || a == "-f") {
            polecenia.emplace_back(a[1], wartosc());
        } else if (auto rowna = a.find('='); rowna != std::string::npos && !uklad.empty()) {
            // Only after the layout is known does "=" mark a picture; before that, such an
            // argument is taken as the layout name. A role given twice keeps its last file.
            obrazy[a.substr(0, rowna)] = a.substr(rowna + 1);
        } else if (uklad.empty() && (a.empty() || a[0] != '-')) {
            uklad = a;
        } else {
            blad("unexpected argument \"" + a + "\"\n" + kUzycie);
        }
    }
    if (uklad.empty() || wyjscie.empty()) blad(std::string("a layout and -o OUT.png are needed\n") + kUzycie);

    // The seed is fixed, so the random sequence is the same in every run.
    Random los(1);
    TPulpit pulpit(los);
    try {
        const TPulpitWbudowany* wbudowany = PulpitWbudowany(uklad);
        // A built-in desk is loaded whole only when neither pictures nor a label are given.
        // Otherwise the desk is put together from parts below, even under a built-in name.
        if (wbudowany && obrazy.empty() && label.empty()) {
            ZaladujPulpitWbudowany(pulpit, *wbudowany);
        } else {
            for (const auto& [rola, plik] : obrazy) {
                // The file is decoded before the role is looked at, so an unreadable picture is
                // reported ahead of an unknown role.
                Raster r = plikPng(plik);
                if (rola == "tlo") pulpit.SetTlo(std::move(r));
                else if (rola == "dodatki") pulpit.SetDodatki(std::move(r));
                else if (rola == "kn") pulpit.SetPodswKn(std::move(r));
                else if (rola == "sz") pulpit.SetPodswSz(std::move(r));
                else if (rola == "plomby") pulpit.SetPlomby(std::move(r));
                else if (rola == "bhandpush") pulpit.SetDlonPush(std::move(r));
                else if (rola == "bhandpull") pulpit.SetDlonPull(std::move(r));
                else blad("unknown picture role \"" + rola + "\"");
            }
            // This also stops a built-in name used with --label alone, since that way round the
            // desk picture has to come from the command line.
            if (!obrazy.count("tlo")) blad("a desk picture is needed: tlo=FILE.png");
            // A picture given by the user wins; the built-in one is used only when it exists, and
            // without either the desk is left as it is.
            if (!obrazy.count("plomby") && findResource("pictures/PLOMBY")) pulpit.SetPlomby(obrazWbudowany("pictures/PLOMBY"));
            if (!obrazy.count("bhandpush") && findResource("pictures/BHANDPUSH"))
                pulpit.SetDlonPush(obrazWbudowany("pictures/BHANDPUSH"));
            if (!obrazy.count("bhandpull") && findResource("pictures/BHANDPULL"))
                pulpit.SetDlonPull(obrazWbudowany("pictures/BHANDPULL"));
            // A file that can be opened under a built-in name goes before the built-in layout; the
            // stream is opened here only to find that out.
            pulpit.WczytajUklad(wbudowany && !std::ifstream(uklad) ? resourceLines(uklad) : wiersze(uklad), label);
        }
        // Lamps set before the first step come on at once, as after a load.
        for (const auto& [rodzaj, tekst] : polecenia) {
            switch (rodzaj) {
                case 's':
                    for (int n : lista(tekst)) pulpit.ZapalS(n);
                    break;
                case 'd':
                case 'g': {
                    auto [l, s] = para(tekst, rodzaj == 'd' ? "-d" : "-g");
                    // The one state goes to every number in the list: "3,5:2" sets 3 and 5 to
                    // state 2.
                    for (int n : lista(l)) rodzaj == 'd' ? pulpit.ZapalD(n, liczba(s)) : pulpit.ZapalG(n, liczba(s));
                    break;
                }
                case 'w': {
                    auto [l, v] = para(tekst, "-w");
                    for (int n : lista(l)) pulpit.UstawWskaznik(n, rzeczywista(v));
                    break;
                }
                case 'f': {
                    auto [l, k] = para(tekst, "-f");
                    for (int n : lista(l)) pulpit.AnimacjaKlatka(n, liczba(k));
                    break;
                }
            }
        }
        // The picture is taken after this step, so the orders above have to be given before it.
        pulpit.Krok(0, 0.0);
        std::vector<std::uint8_t> png = pulpit.Obraz().doPng();
        std::ofstream out(wyjscie, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // A file that failed to open leaves the stream in a failed state and write then does
        // nothing, so this one check covers both failures.
        if (!out) blad("cannot write " + wyjscie);
    } catch (const std::exception& e) {
        blad(e.what());
    }
    return 0;
}
