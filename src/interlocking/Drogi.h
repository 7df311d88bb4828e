#pragma once
// The paths of the routes over the track layout, and what follows from them:
// which routes meet, which point units a set route holds, which circuits
// must be free before its signal may clear.
//
// The route tables say what the signal engineer wrote; this is what the
// layout says. Each alternative is walked once, when the interlocking is
// built: from its start signal, through the points its row names (in their
// positions) and the points it trails (in the position it runs over them),
// to the signal that ends it, and on through its overlap (the rest of the
// end signal's circuit and the next circuit). A shunting row may leave
// facing points open: its movement goes whichever way they lie, so its path
// has a branch for every way, each walked to its end, and the branch the
// points give is the one that must be whole.
//
// Two routes conflict when their paths meet: a common circuit, a circuit of
// one fouling the other, or a common point unit wanted in different
// positions. A following move is no conflict: one route ends at the signal
// where the other starts, and they share only the first one's end circuit
// and overlap, run the same way.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/Skrajnia.h"
#include "interlocking/Warunki.h"

namespace nemb {

struct TModelStacji;

class TDrogi {
public:
    // Walks every alternative of `w` over the layout `m`.
    static TDrogi Wyprowadz(const TModelStacji& m, const warunki::TWarunki& w);

    bool Puste() const { return Drogi.empty(); }
    // The two alternatives (indices in TWarunki::Alternatywy) meet.
    bool Konflikt(int a, int b) const {
        return Macierz[static_cast<std::size_t>(a) * Drogi.size() + static_cast<std::size_t>(b)] != 0;
    }
    // "A/3", "Tm5/2".
    static std::string Nazwa(const TDrogaPrzebiegu& d);
    // One alternative's path and conflicts, as `station-run` prints them.
    std::string Opis(int a) const;
    // The whole derived table, one block per alternative.
    std::string Tekst() const;

    std::vector<TDrogaPrzebiegu> Drogi;  // in the alternatives' order
private:
    std::vector<std::uint8_t> Macierz;
};

// A pair of routes whose paths meet but which may stand together.
struct TWyjatekKonfliktu {
    std::string_view Pierwsza, Druga;  // "G/2", unordered
    std::string_view Powod;
};
extern const std::vector<TWyjatekKonfliktu> WyjatkiKonfliktow;

}  // namespace nemb
