#pragma once
// A line of signals and signs for the driver tests, with the driver's
// reports written down as short texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SignalFixture.h"
#include "engine/Srk.h"

namespace nemb::testy_maszynistow {

class Maszynisci : public ::testing::Test {
public:
    enum { T0, T1, T2, T3, T4 };
    enum { C, A, B, Tm1, S10, ToP3 };

    ManualClock zegar;
    Random los{5};
    TSRK srk{zegar, los};
    std::vector<std::string> zdarzenia;

    void SetUp() override {
        srk.WczytajUklad(testing_signals::CzytajLinie(std::string(NEMB_TEST_DATA_DIR) +
                                                      "/drivers_line.txt"));
        srk.OnCiemny = [this](int n, const std::string& s) {
            zdarzenia.push_back("Ciemny " + std::to_string(n) + " " + s);
        };
        srk.OnGotow = [this](int n) { zdarzenia.push_back("Gotow " + std::to_string(n)); };
        srk.OnMoznaPodawacSz = [this](int n) {
            zdarzenia.push_back("MoznaPodawacSz " + std::to_string(n));
        };
    }

    // A locomotive (or the composition given) with its head `pozycja` m
    // along track `tor`, facing east unless `odwrotnie`, at speed v which is
    // also its set speed.
    int Pociag(int tor, float pozycja, float v = 0.0f, const std::string& sklad = "SM42,4,1",
               bool odwrotnie = false, const std::string& postoje = "") {
        return srk.DodajPociag("P" + std::to_string(srk.LiczbaPociagow()), sklad, postoje, "",
                               tor, pozycja, odwrotnie, false, false, v, v, -1.0f);
    }

    TTrain& P(int n) { return srk.Pociagi[static_cast<std::size_t>(n)]; }

    // The driver pass alone, for `ms` of simulated time.
    void Maszynista(int ms, int dt = 10) {
        for (int t = 0; t < ms; t += dt) srk.KrokPociagi1(dt);
    }

    // Main signal n: stop, or proceed at vmax (100 km/h) with the next signal
    // at vmax, or at 60.
    void Stoj(int n) {
        srk.UstawSygnal(n, true, false, false, false, false, false, false, false, false, false,
                        false);
    }
    void Wolna(int n, bool droga60 = false) {
        srk.UstawSygnal(n, true, !droga60, false, droga60, false, true, false, false, false,
                        false, false);
    }

    // The driver's debug line of the entry named `nazwa` in direction k, or
    // empty.
    std::string Linia(int n, const std::string& nazwa, int k = 1) {
        const std::string poczatek = "[o=" + std::to_string(k) + "] " + nazwa + " ";
        for (const std::string& l : P(n).DebugLinie)
            if (l.rfind(poczatek, 0) == 0) return l;
        return "";
    }

    std::vector<std::string> Zdarzenia() {
        std::vector<std::string> z;
        z.swap(zdarzenia);
        return z;
    }
};

}  // namespace nemb::testy_maszynistow
