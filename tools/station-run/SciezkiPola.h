#pragma once
// Walks over the engine's track graph as the points lie now, and distances
// between vehicles and the ways walked. The safety watch judges the
// interlocking by them, so nothing here reads the interlocking: only the
// engine's tracks, switches, what stands on the tracks and the trains.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Elements.h"
#include "engine/LookAheadIndex.h"

namespace nemb {
class TSRK;
}

namespace nemb::stationrun {

// A place on the graph: a track or a switch's branch (TRodzajOsi), its
// element and parameter.
struct TMiejsce {
    std::uint8_t rodzaj = OsNaTorze;
    std::uint16_t element = 0;
    float t = 0.0f;
};

// The part of one element a walk went over, from t0 to t1 in its order.
struct TKawalek {
    std::uint8_t rodzaj = OsNaTorze;
    std::uint16_t element = 0;
    float t0 = 0.0f, t1 = 0.0f;
    float od = 0.0f;       // metres from the walk's start to t0
    float dlugosc = 0.0f;  // metres of the part
    bool NaZwrotnicy() const { return RodzajNaZwrotnicy(rodzaj); }
    // The axle lies on this part (its ends included).
    bool Zawiera(const TAxle& os) const;
};

// An item standing on a track, met by a walk.
struct TPrzedmiotDrogi {
    TIndeksDrogi::Rodzaj rodzaj;
    std::uint32_t indeks;  // in its table
    bool naprzeciw;        // it faces the walk: a signal or sign meant for movements walking so
    float odleglosc;       // metres from the walk's start
};

// One way a walk went. Blades standing between their ends fork the walk
// down both branches, as a wheel may still take either.
struct TGalaz {
    std::vector<TKawalek> kawalki;
    std::optional<TPrzedmiotDrogi> koniec;  // the item the caller asked to end the walk at
};

class SciezkiPola {
public:
    explicit SciezkiPola(const TSRK& c) : c_(&c) {}

    // Says whether an item ends the walk there; items within a centimetre
    // of the start are not offered (a signal's own mast, its neighbours on
    // the same spot).
    using Koniec = std::function<bool(const TPrzedmiotDrogi&)>;
    // Walks from `start` towards decreasing t (wstecz) or increasing t for
    // at most `limit` metres, entering switches from their tip by the branch
    // the blades lie for and from either heel whatever they lie for, up to a
    // track's end, the area's edge, the limit or an item `koniec` accepts;
    // with `wObwodach`, also up to the first element no track circuit covers.
    std::vector<TGalaz> Idz(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec = {},
                            bool wObwodach = false);
    // The same walked against a movement coming the other way, as a flank
    // leg is followed out from a way: a switch entered at its toe is walked
    // down both legs (the movement trails it from either), one entered by a
    // leg only where its blades lie, or may lie, for that leg (else the walk
    // ends there: the movement would be led elsewhere).
    std::vector<TGalaz> IdzPodPrad(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec = {},
                                   bool wObwodach = false);

    // Walks as if the switches lay as `polozenia` says (per switch, 0 plus
    // end .. 1 minus end); null: as they lie.
    void UstawPolozenia(const std::vector<float>* polozenia) { polozenia_ = polozenia; }

    // The part's centre line as points at most `krok` metres apart.
    void Probki(const TKawalek& k, float krok, std::vector<TPunkt>& punkty) const;
    // Where an axle on the track stands.
    TPunkt Punkt(const TAxle& os) const;

    // The direction in t an axle of a train moving at `predkosc` goes:
    // true towards decreasing t.
    static bool JedzieWstecz(const TAxle& os, float predkosc) { return (predkosc > 0.0f) == os.Odwrotnie; }

private:
    std::vector<TGalaz> Przejdz(const TMiejsce& start, bool wstecz, float limit, const Koniec& koniec, bool wObwodach,
                                bool podPrad);
    float PolozenieZwrotnicy(std::uint16_t z) const;

    const TSRK* c_;
    TIndeksDrogi indeks_;
    const std::vector<float>* polozenia_ = nullptr;
};

// Distances in the plane.
float OdlegloscOdOdcinka(const TPunkt& p, const TPunkt& a, const TPunkt& b);
float OdlegloscOdcinkow(const TPunkt& a, const TPunkt& b, const TPunkt& c, const TPunkt& d);

}  // namespace nemb::stationrun
