#pragma once
// A place on the layout as the interlocking's walks over the track index
// hold it, and their one step over an element's end onto the next.
#include <cstdint>

#include "engine/Elements.h"
#include "engine/LookAheadIndex.h"

namespace nemb {

struct TMiejsceNaTorach {
    TRodzajOsi rodzaj;
    std::uint16_t element;
    float t;
    bool wstecz;  // walking towards decreasing t
};

// The place exit s leads into where the way on is one: a track, or a switch
// entered at a leg's end. False for none and for facing points, where each
// walk takes its own way.
inline bool Wejdz(const TIndeksDrogi::TSasiad& s, TMiejsceNaTorach& p) {
    using Wejscie = TIndeksDrogi::Wejscie;
    switch (s.wejscie) {
        case Wejscie::ToruP0: p = {OsNaTorze, s.element, 0.0f, false}; return true;
        case Wejscie::ToruP3: p = {OsNaTorze, s.element, 1.0f, true}; return true;
        case Wejscie::ZwrotnicyP3: p = {OsNaZwrotnicyProsto, s.element, 1.0f, true}; return true;
        case Wejscie::ZwrotnicyP3b: p = {OsNaZwrotnicyBocznie, s.element, 1.0f, true}; return true;
        case Wejscie::Brak:
        case Wejscie::ZwrotnicyP0: return false;
    }
    return false;
}

}  // namespace nemb
