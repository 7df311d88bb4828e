#pragma once
// Every random failure of the simulation is one test here: a base chance
// scaled steeply by the user's fault level, so that level 5 gives the base
// chance, level 10 eight times it and level 0 none at all.
#include <cstdint>

#include "common/Random.h"

namespace nemb {

class UserInterface;

class SzanseUsterek {
public:
    // `poziom` is the fault level setting (0..10), read at every test.
    SzanseUsterek(Random& los, const std::uint8_t& poziom) : los_(los), poziom_(poziom) {}

    // The next start-up attempt of a train gets a traction defect; kept in
    // the state file until a start takes it.
    bool WymuszonyDefekt = false;

    // One random test with the base chance p. Level 0 draws no number.
    bool LosujZdarzenie(float p);

    // The answer to the engine's start-up query (train n, electric e): f is
    // the tractive force in kN, m the train's mass in t; sets whether the
    // locomotive gets a defect and whether the traction current fails.
    // Consumes a forced defect.
    void SRK1Rozruch(int n, bool e, float f, float m, bool& wygas, bool& defekt);

    // Menu "Symuluj defekt pojazdu trakcyjnego": asks, and on OK forces the
    // next start-up's defect.
    void Symulujdefektpojazdutrakcyjnego1Click(UserInterface& ui);

private:
    Random& los_;
    const std::uint8_t& poziom_;
};

}  // namespace nemb
