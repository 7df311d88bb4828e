#pragma once
// What the interlocking keeps of the train routes' ends beyond the
// route-state block, and the life of it: for a route in use whose train
// has come to its end circuit, how long it has been there and how long the
// circuits watched have stayed as they are; for a route released behind
// its train, the overlap and the flank it keeps until the train has stood,
// a route onwards takes them over, or the signaller frees them by hand.
// Only routes with something to count have an entry, so a step with no
// train near an end touches nothing. Stored in the state file with the
// rest of the interlocking's memory (StanZapis.cpp).
#include <cstdint>
#include <map>
#include <vector>

#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/Stan.h"

namespace nemb {

class TDrogi;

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

// What the counts ask of the interlocking: its routes and their state,
// and what the field shows.
class TWidokKresow {
public:
    virtual const TDrogi& DrogiPrzebiegow() const = 0;
    virtual const TPrzebiegPociagowy& GrupaPociagowa(int grupa) const = 0;
    virtual bool AlternatywaWUzyciu(int a) const = 0;
    virtual int GalazDrogi(int a) const = 0;
    // The train has come to route a's end circuit, its signal at stop ...
    virtual bool PociagDojechal(int a) const = 0;
    // ... and has stood there.
    virtual bool PociagUKresu(int a) const = 0;
    virtual TBokDrogi BokDrogi(int a) const = 0;
    // A moving train could no longer stop in front of light signal s.
    virtual bool PociagNaDobiegu(int sygnal) const = 0;
    virtual bool ObwodWolny(int obwod) const = 0;

protected:
    ~TWidokKresow() = default;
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
    bool Zachowana(int a) const;
    // An overlap kept meets route n; ... the route that keeps it, -1 none.
    bool Spotyka(const TDrogi& drogi, int n) const { return KtoraSpotyka(drogi, n) >= 0; }
    int KtoraSpotyka(const TDrogi& drogi, int n) const;
    // Entries by alternative, in order; what the state file holds.
    const std::map<int, TKres>& Wszystkie() const { return kresy_; }
    void Wyczysc() { kresy_.clear(); }

    // Train group g's lock is about to drop: a train still in the end
    // circuit or overlap of its route keeps them.
    void Zachowaj(const TWidokKresow& z, int grupa);
    // The release button of train group g pulled while its route is no
    // longer locked: the overlap kept behind it is freed, after the timed
    // release if a train may still run into it.
    void ZwolnijRecznie(const TWidokKresow& z, int grupa);
    // Unit j is held by released alternative a's overlap, or by a flank
    // point guarding it.
    bool Trzyma(const TWidokKresow& z, int a, int j) const;
    // One step of dt ms: the routes in use whose train has come to its end
    // circuit, and the overlaps kept. True when what they hold changed
    // without a field event: a train came to stand at its end, or a kept
    // overlap was freed; the routes waiting on them are to be asked again.
    bool Odlicz(const TWidokKresow& z, std::int32_t dt);

    // One step of dt ms over the watched circuits, occupied as given; true
    // once the train has stood, over an end track `dlugosc` metres long.
    static bool Postal(TKres& k, std::vector<bool> zajete, float dlugosc, std::int32_t dt);
    // The time a train takes to run a track `dlugosc` metres long at
    // PredkoscWKresie, and not less than PostojUKresu.
    static std::int32_t CzasPrzejazdu(float dlugosc);

private:
    // A kept overlap's step: false once it is to be freed.
    bool OdliczZakladke(const TWidokKresow& z, int a, TKres& k, std::int32_t dt) const;
    std::map<int, TKres> kresy_;
};

}  // namespace nemb
