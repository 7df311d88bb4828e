#pragma once
// An engine loaded from a layout whose train events are recorded as short
// texts ("ZmianaIt 0 0", "Przyjazd 1 12345 ET22,4,2"), for the train tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Srk.h"

namespace nemb::testy {

inline std::string DanePociagow(const std::string& nazwa) {
    return std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa;
}

// The lines of a fixture file.
inline std::vector<std::string> LinieFixtury(const std::string& nazwa) {
    std::ifstream f(DanePociagow(nazwa));
    std::vector<std::string> linie;
    for (std::string l; std::getline(f, l);)
        if (!l.empty()) linie.push_back(l);
    return linie;
}

struct Pociagi {
    explicit Pociagi(const std::vector<std::string>& uklad, std::uint64_t ziarno = 1)
        : los(ziarno), srk(zegar, los) {
        srk.WczytajUklad(uklad);
        auto z = [this](std::string s) { zdarzenia.push_back(std::move(s)); };
        auto i = [](auto v) { return " " + std::to_string(v); };
        auto b = [](bool v) { return std::string(v ? " 1" : " 0"); };
        // Speeds only by their sign: the direction is what the tests compare.
        auto znak = [](float v) { return std::string(v > 0 ? " +" : v < 0 ? " -" : " 0"); };
        srk.OnZmianaIt = [=](int n, bool w) { z("ZmianaIt" + i(n) + b(w)); };
        srk.OnZmianaNrSk = [=](int a, int c) { z("ZmianaNrSk" + i(a) + i(c)); };
        srk.OnPrzyjazd = [=](int n, const std::string& num, const std::string& sett) {
            z("Przyjazd" + i(n) + " " + num + " " + sett);
        };
        srk.OnPrzyjazdMulti = [=](int n, const std::string& p) { z("PrzyjazdMulti" + i(n) + " " + p); };
        srk.OnWykolejenie = [=](int n) { z("Wykolejenie" + i(n)); };
        srk.OnCzujnik = [=](int n, float v) { z("Czujnik" + i(n) + znak(v)); };
        srk.OnJazda = [=](int n, float v, const std::string& num) { z("Jazda" + i(n) + znak(v) + " " + num); };
        srk.OnPrzejZw = [=](int n, float v) { z("PrzejZw" + i(n) + znak(v)); };
        srk.OnRuchZw = [=](int n, float pol, bool rz) {
            if (rz) z("RuchZw" + i(n) + " " + std::to_string(pol));
        };
        srk.OnStopZw = [=](int n) { z("StopZw" + i(n)); };
        srk.OnBlokZw = [=](int n) { z("BlokZw" + i(n)); };
        srk.OnUszkodzenieZw = [=](int n) { z("UszkodzenieZw" + i(n)); };
        srk.OnPrzejWk = [=](int n, float v) { z("PrzejWk" + i(n) + znak(v)); };
        srk.OnRuchWk = [=](int n, float, bool rz) {
            if (rz) z("RuchWk" + i(n));
        };
        srk.OnCiemny = [=](int n, const std::string& sem) { z("Ciemny" + i(n) + " " + sem); };
    }

    // Creates a train; the composition must be valid.
    int Dodaj(const std::string& numer, const std::string& sklad, int tor, float pozycja,
              bool odwrotnie, float predkosc = 0.0f, bool zahamowany = false, bool manewr = false) {
        return srk.DodajPociag(numer, sklad, "", "", tor, pozycja, odwrotnie, zahamowany, manewr,
                               predkosc, predkosc, -1.0f);
    }
    // Motion of train n over `ile` sub-steps of dt ms, with its leave test
    // and the exits pass, without the drivers and the dynamics.
    void Jedz(int n, int ile, int dt = 10) {
        for (int k = 0; k < ile && srk.PociagIstnieje(n); ++k) {
            srk.JazdaPociagu(n, dt);
            srk.TestWyjazdu(n);
            srk.KrokWyjazdy(dt);
        }
    }
    bool Bylo(const std::string& zdarzenie) const {
        return std::find(zdarzenia.begin(), zdarzenia.end(), zdarzenie) != zdarzenia.end();
    }
    int Ile(const std::string& zdarzenie) const {
        return static_cast<int>(std::count(zdarzenia.begin(), zdarzenia.end(), zdarzenie));
    }
    // Events that begin with a prefix, in order.
    std::vector<std::string> Tylko(const std::string& przedrostek) const {
        std::vector<std::string> w;
        for (const std::string& s : zdarzenia)
            if (s.rfind(przedrostek, 0) == 0) w.push_back(s);
        return w;
    }

    ManualClock zegar;
    Random los;
    TSRK srk;
    std::vector<std::string> zdarzenia;
};

// Distance between two axle points in metres.
inline float Odstep(const TAxle& a, const TAxle& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

}  // namespace nemb::testy
