#pragma once
// The routes onwards from a train route's end signal, as they bear on a
// point at its end (in its overlap, or a flank point guarding its end) that
// lies, or goes, otherwise than the route needs it: the point may go over,
// or be taken as lying for a route onwards, only for one that could be set
// now; the way it then leads into is the route's overlap, kept free as if
// that route onwards were set and proved free while the signal shows
// proceed; and that is never had at the cost of a route already set.
//
// A method object over the interlocking's view (WidokDrogDalej.h), made
// where it is asked.
#include <vector>

#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/WidokDrogDalej.h"

namespace nemb {

class TDrogiDalej {
public:
    explicit TDrogiDalej(const TWidokDrogDalej& w) : w_(w) {}

    // What a point at a's end lying (or going) otherwise than a needs is
    // asked for: to be thrown so now (which no train on a's approach may
    // see), taken so as a is being set, or kept so while a stands.
    enum class TPytanie { Rzut, Ustawienie, Trwanie };
    // Unit p lying (or going) so serves a train route onwards from a's end
    // signal: one in use that wants it so, or, while a's train has not yet
    // entered a, one that wants it so and counts: for a throw or a's
    // setting one that could be set now (Mozliwa), while a stands one whose
    // way stays free (Wolna).
    // `bokiem`: p is a's flank, and leads where the points beyond it lie:
    // taken so as a is set only for a route onwards whose points lie for it.
    bool Dla(int a, TPunktDrogi p, TPytanie jak, bool bokiem = false) const;
    // The ways kept free: for each route in use (or keeping its overlap)
    // with a point at its end lying, or going, otherwise than it needs, and
    // no route onwards set over it, the routes onwards that want the point
    // so and count (Wolna); when none does any more, those that meet
    // nothing in use. (A flank point given up to another route leaves its
    // leg open; the field walks guard that leg: PoleZaleznosci.cpp.)
    std::vector<std::vector<int>> Zastrzezenia() const;

private:
    // Route n's path, as derived from the layout.
    const TDrogaPrzebiegu& Droga(int n) const;
    // Route onwards n, not in use, meets no route in use but a, nor an
    // overlap kept; `pojazdy`: and nothing stands on its way (a's own
    // circuits aside, where a's train runs).
    bool Wolna(int a, int n, bool pojazdy) const;
    // Route n meets a route in use but a, or an overlap kept.
    bool Spotyka(int a, int n) const;
    // Nothing stands on n's way, its overlap or where it is fouled (a's own
    // circuits aside).
    bool NicNieStoi(int a, int n) const;
    // The points of n's path lie for it, p's unit aside.
    bool PunktyLeza(int n, TPunktDrogi p) const;
    // ... and everything n's own setting asks holds, the position of p and
    // n's start aside: its row's circuits, exclusions and further
    // conditions, no way kept free for another swing met, and each of its
    // points, flank and overlap points lying for it or free to be thrown
    // there.
    bool Mozliwa(int a, int n, TPunktDrogi p) const;
    // Unit q could not be brought to its position now for a reason other
    // than route a: a route in use, an overlap kept, the point-locking
    // table or an occupied section holds it.
    bool TrzymanaInaczej(int a, TPunktDrogi q) const;

    const TWidokDrogDalej& w_;
};

}  // namespace nemb
