/*
 * Translates a state-file offset into the route-state byte it names, by arithmetic on the stored
 * layout; reading and writing share one lookup, which checks the offset first.
 */
#include "interlocking/Stan.h"

#include <stdexcept>
#include <string>

namespace nemb {

bool JestFlaga(TFlaga f) {
    return (f >= 0 && f < OffsetFlag::CzasySz) || (f >= OffsetFlag::NiePrzejechane && f < OffsetFlag::Rozmiar);
}

std::uint8_t& Bajt(TFlagiPrzebiegow& b, TFlaga f) {
    // Must come first: below, a negative offset would index before the array and one past 295
    // would fall through to NoBLC1Z.
    if (!JestFlaga(f)) throw std::out_of_range("bajt " + std::to_string(f) + " nie jest flagą przebiegu");
    if (f < OffsetFlag::Manewrowe) {
        TPrzebiegPociagowy& p = b.Pociagowe[f / 4];
        switch (f % 4) {
            case 0: return p.Ustawiony;
            case 1: return p.Zamkniety;
            case 2: return p.PociagWPrzebiegu;
            default: return p.Wykorzystany;
        }
    }
    if (f < OffsetFlag::CzasySz) {
        // Offset 93 gives o = 5: group 1, field 2, its Zajety.
        const int o = f - OffsetFlag::Manewrowe;
        TPrzebiegManewrowy& m = b.Manewrowe[o / 3];
        switch (o % 3) {
            case 0: return m.Ustawiony;
            case 1: return m.Zamkniety;
            default: return m.Zajety;
        }
    }
    // The timers were refused above, so f is at least 263 here.
    if (f < OffsetFlag::NpBLC2Z) return b.NiePrzejechane[f - OffsetFlag::NiePrzejechane];
    switch (f) {
        case OffsetFlag::NpBLC2Z: return b.NpBLC2Z;
        case OffsetFlag::NpBLCO1L: return b.NpBLCO1L;
        case OffsetFlag::NoEAPO2L: return b.NoEAPO2L;
        default: return b.NoBLC1Z;
    }
}

// The cast only shares the lookup; the byte is copied out, never written.
std::uint8_t Bajt(const TFlagiPrzebiegow& b, TFlaga f) { return Bajt(const_cast<TFlagiPrzebiegow&>(b), f); }

}  // namespace nemb
