/*
 * Loads a station of light signals and semaphores and turns what the engine reports about them
 * into short texts that tests can compare. SetUp installs the handlers first and loads the layout
 * last. A test then gives commands to srk, lets time pass with Przewin and takes the texts with
 * Zdarzenia. Przewin hands the length of each sub-step straight to PodKrok, so the clock object
 * need not be moved.
 */
#pragma once
// A small station with signals of every kind, loaded into an engine whose
// signal and semaphore events are written down as short texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

namespace nemb::testing_signals {

// A missing file fails the test but does not stop it, and the list is then empty. A carriage
// return at the end of a line is dropped, so files with either kind of line end read alike.
inline std::vector<std::string> CzytajLinie(const std::string& plik) {
    std::ifstream in(plik);
    EXPECT_TRUE(in) << plik;
    std::vector<std::string> linie;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linie.push_back(l);
    }
    return linie;
}

// Codes as one character per chamber: '0'..'9', 'a' for 10 and so on.
template <class Tablica>
std::string Kody(const Tablica& k) {
    std::string s;
    // 255 must be tested before the letters, or it would become some arbitrary character. Codes 9,
    // 10 and 255 give "9a-".
    for (auto c : k) s += c < 10 ? char('0' + c) : c == 255 ? '-' : char('a' + c - 10);
    return s;
}

class SignalFixture : public ::testing::Test {
protected:
    // Light signals and semaphores of the fixture by index.
    enum { A, B, ToA, PA, Tm1, ToP1, Q, W, K, Dlugi };
    // Semaphores have a table of their own, so their indices start at 0 again. The order of the
    // names must match the rows of signals.txt.
    enum { S1, D1, T6 };

    // The clock and the generator must stand before srk: members are built in the order of
    // declaration, and srk is built from these two.
    ManualClock zegar;
    Random los{7};
    TSRK srk{zegar, los};
    std::vector<std::string> zdarzenia;

    void SetUp() override {
        srk.OnKnSygnSw = [this](int n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb,
                                bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60,
                                bool kv40) {
            std::string s = "Sw " + std::to_string(n) + ":";
            // Both arrays hold the 13 flags in the same order, so an index names its flag. Only
            // flags that are set are written; with none set the text ends at the colon.
            const bool f[] = {kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40};
            const char* nazwy[] = {"kcn", "ko",   "kpz", "kp",    "kz",   "kb",  "ksz",
                                   "kw24", "kwz", "kvm", "kv100", "kv60", "kv40"};
            for (int i = 0; i < 13; ++i)
                if (f[i]) s += std::string(" ") + nazwy[i];
            zdarzenia.push_back(s);
        };
        srk.OnKnSygnToP = [this](int n, bool osp1, bool osp2) {
            zdarzenia.push_back("ToP " + std::to_string(n) + ": " + std::to_string(osp1) +
                                std::to_string(osp2));
        };
        srk.OnKnSygnTr = [this](int n, bool k1, bool k2, bool k3, bool k4, bool k5, bool k6,
                                bool k7, bool k3p, bool k4p, bool k5p) {
            std::string s = "Tr " + std::to_string(n) + ": ";
            for (bool b : {k1, k2, k3, k4, k5, k6, k7, k3p, k4p, k5p}) s += b ? '1' : '0';
            zdarzenia.push_back(s);
        };
        srk.OnKnSygnKsS = [this](int n, bool ko, bool kpz, bool ksz, bool kw24) {
            zdarzenia.push_back("KsS " + std::to_string(n) + ": " + std::to_string(ko) +
                                std::to_string(kpz) + std::to_string(ksz) + std::to_string(kw24));
        };
        srk.OnStykRam = [this](int n, int styk) {
            zdarzenia.push_back("Styk " + std::to_string(n) + ": " + std::to_string(styk));
        };
        srk.WczytajUklad(CzytajLinie(std::string(NEMB_TEST_DATA_DIR) + "/signals.txt"));
    }

    // Runs sub-steps of dt ms for `ms` of simulated time.
    void Przewin(int ms, int dt = 10) {
        // Time is rounded up to whole sub-steps: 25 ms with dt 10 runs three of them.
        for (int t = 0; t < ms; t += dt) srk.PodKrok(dt);
    }

    std::string Widoczne(int n) const { return Kody(srk.SygnalyL[n].KomoryWidoczne); }

    // Hands over the texts gathered since the last call and leaves the list empty, so each check
    // sees new events only.
    std::vector<std::string> Zdarzenia() {
        std::vector<std::string> z;
        z.swap(zdarzenia);
        return z;
    }
};

}  // namespace nemb::testing_signals
