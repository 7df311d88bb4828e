#pragma once
// The built-in layout loaded by the engine, and the end points of its tracks
// and switches as the motion joins them (exact equality after welding).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"

struct Koniec {
    enum Rodzaj { Tor, Zwrotnica } rodzaj;
    int element;
    int koniec;  // track: 0 first point, 3 last; switch: 0 tip, 3 straight end, 5 diverging end
    nemb::TPunkt p;
};

inline bool Rowne(const nemb::TPunkt& a, const nemb::TPunkt& b) { return a.x == b.x && a.y == b.y; }

class StationLayout : public ::testing::Test {
protected:
    StationLayout() : srk(zegar, los) {
        srk.OnZmianaIt = [this](int n, bool w) { obwody.emplace_back(n, w); };
        srk.OnLog = [this](const std::string& m) { log.push_back(m); };
        srk.WczytajUklad(nemb::resourceLines("UTR"));
        for (int i = 0; i < static_cast<int>(srk.Tory.size()); ++i) {
            konce.push_back({Koniec::Tor, i, 0, srk.Tory[i].P0});
            konce.push_back({Koniec::Tor, i, 3, srk.Tory[i].P3});
        }
        for (int i = 0; i < static_cast<int>(srk.Zwrotnice.size()); ++i) {
            konce.push_back({Koniec::Zwrotnica, i, 0, srk.Zwrotnice[i].P0});
            konce.push_back({Koniec::Zwrotnica, i, 3, srk.Zwrotnice[i].P3});
            konce.push_back({Koniec::Zwrotnica, i, 5, srk.Zwrotnice[i].P3b});
        }
    }
    nemb::ManualClock zegar;
    nemb::Random los;
    nemb::TSRK srk;
    std::vector<std::pair<int, bool>> obwody;
    std::vector<std::string> log;
    std::vector<Koniec> konce;
};
