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
// end signal's circuit and the next circuit). Two routes conflict when
// their paths meet: a common circuit, or a common point unit wanted in
// different positions. A following move is no conflict: one route ends at
// the signal where the other starts, and they share only the first one's
// end circuit and overlap, run the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "interlocking/Warunki.h"

namespace nemb {

struct TModelStacji;

// One circuit along a path, in the order of travel.
struct TOdcinekDrogi {
    int Obwod;
    bool Wstecz;    // walked towards decreasing t on the element that entered it
    bool Zakladka;  // beyond the end signal
    bool ZaRozgalezieniem = false;  // a shunting path's, beyond facing points its row leaves open
};

// A point unit a path runs over (or a row names), in the position wanted.
struct TPunktDrogi {
    int Jednostka;  // index in Jednostki
    bool Plus;
};

struct TDrogaPrzebiegu {
    bool Manewrowa = false;
    int Grupa = 0;
    int Numer = 0;            // the alternative's number within its group
    int SygnalStartu = -1;    // light signal
    int SygnalKonca = -1;     // -1: the path leaves the station or ends on a track end
    std::string NazwaStartu, NazwaKonca;  // the signals' layout names ("-" none)
    std::vector<TOdcinekDrogi> Odcinki;
    std::vector<TPunktDrogi> Punkty;     // held while the route is set or locked
    std::vector<TPunktDrogi> Biegnace;   // the units the path itself runs over (subset of Punkty)
    std::vector<int> Rozgalezienia;      // units where a shunting path forks: held as they lie
    std::vector<int> Wolne;              // must be free for the route to stand, beyond what its row asks
    std::vector<int> Nakladajace;        // circuits where a vehicle fouls the path
    std::vector<int> Konflikty;          // indices (in the alternatives' order) of the routes it meets
    std::string Uwagi;                   // what the walk could not settle
};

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
