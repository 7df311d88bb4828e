#pragma once
// What keeps a point unit from being thrown now, and whose it is: the one
// answer both the throw and the log's line read, so that the verdict and
// its reason cannot part.
#include <cstdint>

namespace nemb {

struct TOdmowaRzutu {
    enum class TPowod : std::uint8_t {
        Brak,            // it may go
        Odcinek,         // its own section occupied, 'piz' not pulled: the desk shows it
        Zamyka,          // a locked route's row of the point-locking table
        Trzyma,          // on the way, overlap or flank of a route in use
        Zakladka,        // in an overlap kept behind a train until it has stood
        Dojedzie,        // going where its route wants it, a train could reach it before it is over
        Rzad,            // a set route's table row relies on it lying so
        Wraca,           // still on its way over in a route's field
        DrogaDalej,      // on the way beyond a route's end signal, held as it lies
        Pole,            // thrown, it would leave a route's field not free
        Rozprucie,       // a train running past a route's end signal would run it through
    };
    TPowod Powod = TPowod::Brak;
    // The route (alternative) it is held for, -1 none; for Zamyka, -1 where
    // the row's group has more than one route in use, named by Grupa.
    int Przebieg = -1;
    int Grupa = -1;

    explicit operator bool() const { return Powod != TPowod::Brak; }
};

}  // namespace nemb
