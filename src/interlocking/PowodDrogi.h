#pragma once
// Why a route may not be set, or keep its aspect, beyond its table row:
// the one answer the route's evaluation and the log's line both read.
#include <cstdint>

namespace nemb {

struct TPowodDrogi {
    enum class TPowod : std::uint8_t {
        Brak,        // it may stand
        Tablica,     // its table row does not hold
        Zwrotnice,   // no branch of it: a point of its way does not lie for it (Jednostka, Plus)
        Obwod,       // a circuit of it, or fouling it, occupied (Obwod)
        Bok,         // a flank point does not lie away from it (Jednostka, Plus)
        Zakladka,    // a point of its overlap does not lie for it (Jednostka, Plus)
        JakLezala,   // a facing point its overlap ends at lies elsewhere than it lay (Jednostka, Plus)
        Pole,        // something stands on its field, or a route in use meets it
        Przebieg,    // it meets a route set or locked (Przebieg)
        Zachowana,   // it meets an overlap kept behind a train (Przebieg)
        NaPolu,      // it would run onto the field a route in use proves
        Zastrzezona, // it meets the way a point swung at a route's end leads into
    };
    TPowod Powod = TPowod::Brak;
    int Jednostka = -1;
    bool Plus = false;
    int Obwod = -1;
    int Przebieg = -1;

    explicit operator bool() const { return Powod != TPowod::Brak; }
};

}  // namespace nemb
