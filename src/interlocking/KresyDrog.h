#pragma once
// What the interlocking keeps of the train routes' ends beyond the
// route-state block: for a route in use whose train has come to its end
// circuit, how long it has been there and how long the circuits watched
// have stayed as they are; for a route released behind its train, the
// overlap and the flank it keeps until the train has stood. Only routes
// with something to count have an entry, so a step with no train near an
// end touches nothing. Stored in the state file with the rest of the
// interlocking's memory (StanZapis.cpp).
#include <cstdint>
#include <map>
#include <vector>

#include "interlocking/DrogaPrzebiegu.h"

namespace nemb {

struct TKres {
    std::int32_t wKresie = 0;    // ms since the train came to its end circuit
    std::int32_t bezZmian = 0;   // ms the circuits watched have stayed as they are
    std::vector<bool> zajete;    // those circuits occupied, in running order
    // Released behind its train, the overlap (and the flank guarding it)
    // is kept: the branch it took, the flank it took, and the time left of
    // a release by hand (-1 none).
    bool zachowana = false;
    int galaz = -1;
    TBokDrogi bok;
    std::int32_t reczne = -1;
    bool operator==(const TKres&) const = default;
};

class TKresyDrog {
public:
    // The interlocking sees no speed. A train is taken to stand once no
    // circuit watched has been freed or occupied for PostojUKresu and it
    // has had the time to run its whole end circuit at PredkoscWKresie.
    static constexpr std::int32_t PostojUKresu = 30000;
    static constexpr float PredkoscWKresie = 20.0f / 3.6f;  // m/s

    // Alternative a's entry, null none.
    const TKres* Kres(int a) const;
    // ... made when there is none.
    TKres& Daj(int a) { return kresy_[a]; }
    void Usun(int a) { kresy_.erase(a); }
    bool Zachowana(int a) const;
    // Entries by alternative, in order; what the step walks and the state file holds.
    const std::map<int, TKres>& Wszystkie() const { return kresy_; }
    std::map<int, TKres>& Wszystkie() { return kresy_; }
    void Wyczysc() { kresy_.clear(); }

    // One step of dt ms over the watched circuits, occupied as given; true
    // once the train has stood, over an end track `dlugosc` metres long.
    static bool Postal(TKres& k, std::vector<bool> zajete, float dlugosc, std::int32_t dt);
    // The time a train takes to run a track `dlugosc` metres long at
    // PredkoscWKresie, and not less than PostojUKresu.
    static std::int32_t CzasPrzejazdu(float dlugosc);

private:
    std::map<int, TKres> kresy_;
};

}  // namespace nemb
