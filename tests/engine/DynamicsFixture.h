#pragma once
// Trains with their drivers' reports recorded, on a small electrified and
// unelectrified line, for the tests of the dynamics, start-up and driver
// timers. Sub-steps run only the second trains pass, so a set speed given
// by a test is not overridden by a driver.
#include <string>
#include <vector>

#include "TrainFixture.h"

namespace nemb::testy {

// Tracks running east along y = 0: 0 (x 0..1000, circuit 0, catenary);
// 1 (x 1000..2000) and 2 (x 2000..2300) both circuit 1 without catenary;
// 3 (x 2300..2600, circuit 2); 4 lies apart and hidden (circuit 3).
inline std::vector<std::string> LiniaDynamiki() {
    return {
        "track 0 0 333,3333 0 666,6667 0 1000 0 0 -1 0 1",
        "track 1000 0 1333,333 0 1666,667 0 2000 0 1 -1 0 0",
        "track 2000 0 2100 0 2200 0 2300 0 1 -1 0 0",
        "track 2300 0 2400 0 2500 0 2600 0 2 -1 0 0",
        "track 5000 0 5100 0 5200 0 5300 0 3 -1 -1 1",
    };
}

struct Dynamika : Pociagi {
    explicit Dynamika(const std::vector<std::string>& uklad = LiniaDynamiki(),
                      std::uint64_t ziarno = 1)
        : Pociagi(uklad, ziarno) {
        auto z = [this](std::string s) { zdarzenia.push_back(std::move(s)); };
        auto i = [](int v) { return " " + std::to_string(v); };
        srk.OnRozruch = [=, this](int n, bool e, float, float, bool& wygas, bool& defekt) {
            z("Rozruch" + i(n) + (e ? " e" : ""));
            wygas = odpowiedzWygas;
            defekt = odpowiedzDefekt;
        };
        srk.OnDefekt = [=](int n, bool s) { z("Defekt" + i(n) + (s ? " 1" : " 0")); };
        srk.OnKoniecSieci = [=](int n) { z("KoniecSieci" + i(n)); };
        srk.OnZglosWykol = [=](int n) { z("ZglosWykol" + i(n)); };
        srk.OnZglosRadio = [=](int n) { z("ZglosRadio" + i(n)); };
        srk.OnZglosRadioStop = [=](int n) { z("ZglosRadioStop" + i(n)); };
        srk.OnPotwRadio = [=](int n) { z("PotwRadio" + i(n)); };
        srk.OnPowtorzRadio = [=](int n, const std::string& t) { z("PowtorzRadio" + i(n) + " " + t); };
        srk.OnWygasl = [=](int n, const std::string& s) { z("Wygasl" + i(n) + " " + s); };
        srk.OnMoznaDyktowac = [=](int n) { z("MoznaDyktowac" + i(n)); };
    }

    // A manned train on track `tor`, its point 0 `pozycja` m from the
    // track's start, heading east; its crew ready and its standing time
    // served, so that only the gate under test holds it.
    int Gotowy(const std::string& sklad, int tor = 0, float pozycja = 300.0f, float v = 0.0f,
               float zadana = 0.0f) {
        const int n = srk.DodajPociag("1234", sklad, "", "", tor, pozycja, false, false, false, v,
                                      zadana, -1.0f);
        TTrain& p = srk.Pociagi[n];
        p.CzasTrybuPociagu = 1815000;
        p.CzasPostoju = 30000;
        return n;
    }

    // Sub-steps of the second trains pass only.
    void Kroki(int ile, int dt = 100) {
        for (int k = 0; k < ile; ++k) srk.KrokPociagi2(dt);
    }

    bool odpowiedzWygas = false;
    bool odpowiedzDefekt = false;
};

}  // namespace nemb::testy
