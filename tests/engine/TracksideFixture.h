/*
 * Builds a TSRK from layout lines with a manual clock and a seeded random source, and turns what
 * its callbacks report into data a test can compare. Equipment changes become texts in one list
 * and motion positions go to a second one, both in the order the engine reported them. A test
 * drives the engine sub-step by sub-step, then compares, searches or clears the lists. A helper
 * makes train records for equipment that reacts to axles.
 */
#pragma once
// An engine loaded from a few layout lines whose trackside events are
// recorded as short texts ("KnZw 0 1 0 0"), for the trackside tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Srk.h"

namespace nemb::testy {

// The callbacks hold a pointer to this object, so it has to stay where it was built; in a copy
// they would still write to the lists of the old one.
struct Stacja {
    explicit Stacja(const std::vector<std::string>& uklad, std::uint64_t ziarno = 1)
        : los(ziarno), srk(zegar, los) {
        srk.WczytajUklad(uklad);
        // Callbacks are attached after the layout is loaded, so nothing raised while loading is
        // recorded.
        auto b = [](bool v) { return v ? " 1" : " 0"; };
        auto z = [this](std::string s) { zdarzenia.push_back(std::move(s)); };
        srk.OnKnZw = [=](int n, bool pl, bool mi, bool bkn) {
            z("KnZw " + std::to_string(n) + b(pl) + b(mi) + b(bkn));
        };
        srk.OnKnZwM = [=](int n, bool pl, bool mi) { z("KnZwM " + std::to_string(n) + b(pl) + b(mi)); };
        // Positions stay out of zdarzenia, where they would upset tests that compare the whole
        // list.
        srk.OnRuchZw = [this](int n, float pol, bool) { ruchy.push_back({n, pol}); };
        srk.OnRozpZw = [=](int n) { z("RozpZw " + std::to_string(n)); };
        srk.OnBlokZw = [=](int n) { z("BlokZw " + std::to_string(n)); };
        srk.OnStopZw = [=](int n) { z("StopZw " + std::to_string(n)); };
        srk.OnPrzecZw = [=](int n) { z("PrzecZw " + std::to_string(n)); };
        srk.OnPrzekorbowanaZw = [=](int n) { z("PrzekorbowanaZw " + std::to_string(n)); };
        srk.OnKnWk = [=](int n, bool pl, bool mi, bool bkn) {
            z("KnWk " + std::to_string(n) + b(pl) + b(mi) + b(bkn));
        };
        srk.OnKnWkM = [=](int n, bool pl, bool mi) { z("KnWkM " + std::to_string(n) + b(pl) + b(mi)); };
        srk.OnRuchWk = [this](int n, float pol, bool) { ruchy.push_back({n, pol}); };
        srk.OnRozpWk = [=](int n) { z("RozpWk " + std::to_string(n)); };
        srk.OnStopWk = [=](int n) { z("StopWk " + std::to_string(n)); };
        srk.OnPrzekorbowanaWk = [=](int n) { z("PrzekorbowanaWk " + std::to_string(n)); };
        srk.OnZmianaPN = [=](int n, int i) { z("ZmianaPN " + std::to_string(n) + " " + std::to_string(i)); };
        srk.OnZmianaIt = [=](int n, bool w) { z("ZmianaIt " + std::to_string(n) + b(w)); };
        srk.OnZmianaEON = [=](int n, bool pw1, bool pw2, bool w1, bool w2) {
            z("ZmianaEON " + std::to_string(n) + b(pw1) + b(pw2) + b(w1) + b(w2));
        };
        srk.OnKnSygnDrogK1 = [=](int n, bool k) { z("KnSygnDrogK1 " + std::to_string(n) + b(k)); };
        srk.OnKnSygnDrogK2 = [=](int n, bool k) { z("KnSygnDrogK2 " + std::to_string(n) + b(k)); };
        srk.OnKnRg = [=](int n, bool otw, bool zamkn) { z("KnRg " + std::to_string(n) + b(otw) + b(zamkn)); };
        srk.OnRuchRg = [this](int n, float pol) { ruchy.push_back({n, pol}); };
        srk.OnBlokObr = [=](int n) { z("BlokObr " + std::to_string(n)); };
        srk.OnBlokPrzes = [=](int n) { z("BlokPrzes " + std::to_string(n)); };
        srk.OnRuchObr = [this](int n, float pol) { ruchy.push_back({n, pol}); };
        srk.OnRuchPrzes = [this](int n, float pol) { ruchy.push_back({n, pol}); };
    }

    // Runs `ile` sub-steps of `dt` ms each.
    void Podkroki(int ile, int dt = 10) {
        for (int i = 0; i < ile; ++i) srk.PodKrok(dt);
    }
    // Runs sub-steps until an event text appears; returns how many ran, or
    // -1 when it did not appear within `limit`.
    int Do(const std::string& zdarzenie, int dt = 10, int limit = 100000) {
        // The whole list is searched, so an event recorded before the call ends the run after one
        // sub-step; clear the list first to wait for a new one. The default limit covers 100000 x
        // 10 ms = 1000 s.
        for (int i = 1; i <= limit; ++i) {
            srk.PodKrok(dt);
            if (Bylo(zdarzenie)) return i;
        }
        return -1;
    }
    bool Bylo(const std::string& zdarzenie) const {
        return std::find(zdarzenia.begin(), zdarzenia.end(), zdarzenie) != zdarzenia.end();
    }
    int Ile(const std::string& zdarzenie) const {
        return static_cast<int>(std::count(zdarzenia.begin(), zdarzenia.end(), zdarzenie));
    }
    void Wyczysc() {
        zdarzenia.clear();
        ruchy.clear();
    }

    // The kind of equipment is not stored, so entries of different kinds with the same n cannot be
    // told apart.
    struct Ruch {
        int n;
        float pol;
    };

    // Members are built in this order: zegar and los must exist before srk, whose constructor
    // takes them.
    ManualClock zegar;
    Random los;
    TSRK srk;
    std::vector<std::string> zdarzenia;
    std::vector<Ruch> ruchy;
};

// A bare train record whose axle points stand on one track at the given
// positions; tests put it into the table themselves.
inline TTrain PociagNaTorze(const std::string& numer, std::uint16_t tor, std::initializer_list<float> t,
                            bool wykolejony = false) {
    // Fields not set here keep the defaults of TTrain. Positions are fractions of the track's
    // length, so 0.25 on a 200 m track is 50 m.
    TTrain p;
    p.Numer = numer;
    p.Wykolejony = wykolejony;
    for (float x : t) {
        TAxle os;
        os.Rodzaj = OsNaTorze;
        os.Element = tor;
        os.T = x;
        p.Osie.push_back(os);
    }
    return p;
}

}  // namespace nemb::testy
