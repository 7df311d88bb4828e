#pragma once
// The field beside and beyond a route, walked over the track as the points
// lie (or as they would lie after a throw): the way a train that runs past
// the route's end signal takes, and the legs along which a movement could
// come into the route's way where a flank element does not lie away. What
// the tables and the derived paths say of the route is what the signal
// engineer planned; this is where a train would actually go now.
//
// Nothing here reads the interlocking's state: only the engine's tracks,
// switches, derailers and signals, and the route's derived path.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "engine/LookAheadIndex.h"
#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/MiejsceNaTorach.h"

namespace nemb {

class TSRK;

// Where each point unit lies for a walk: as detected (`JakLeza`), in one
// position, or both ways (moving, or detected in neither position).
enum class TLezenie : std::int8_t { JakLeza, Minus, Plus, Obie };

// What a walk found: the circuits it met and the point units it went over,
// each in the position it was walked (both where it was walked both ways),
// each once, in the order met; and every unit whose position decided where
// it went (its own way's and the guards' among them): a throw of any
// other leaves the walk as it is.
struct TSladPola {
    std::vector<int> Obwody;
    std::vector<TPunktDrogi> Punkty;
    std::vector<int> Jednostki;
    // The way past a route's end signal trails a point that does not lie,
    // for certain, for it: beyond the route's own overlap, or (as the
    // overlap found it) within it.
    bool Niecala = false;
    bool NiecalaZakladka = false;
    // Every point the way trails that does not lie, for certain, for it,
    // in the position it would have to lie: within the overlap, beyond it
    // where the way leaves the route's own, and in the circuit next to the
    // overlap's end as the points lie. A throw adds none: where one lies so
    // beyond the overlap as the route is set, the train overrunning that far
    // is the accepted risk; one thrown so under the aspect would be a
    // run-through made by the interlocking.
    std::vector<TPunktDrogi> Przeciw;
    bool operator==(const TSladPola&) const = default;
};

class TPoleDrogi {
public:
    explicit TPoleDrogi(const TSRK& srk);

    // Per unit (index in Jednostki), how a walk takes it; empty: every unit
    // as detected.
    using TPolozenia = std::vector<TLezenie>;

    // The way beyond branch g's end signal: walked from the signal as the
    // points lie (`lezenie`), and as g wants them (its path and overlap
    // points, the facing points its overlap ends at as they lay, `zastane`).
    // Where the walk leaves g's own way, over a point lying or going
    // otherwise, it goes on to the next main signal facing it, a track's
    // end, the station's edge or DlugoscDalej metres, and what lies there is
    // returned: circuits, points and units. Past the end of g's overlap it
    // goes on over the circuit next to it, for the points it trails there
    // (Przeciw) and the units that decide where it goes: what stands there
    // is not the route's to keep free.
    TSladPola ZaKoncem(const TGalazDrogi& g, const std::vector<TPunktDrogi>& zastane,
                       const TPolozenia& lezenie) const;

    // The leg a movement could come in along through flank switch z, which
    // does not lie away from g's way (`prostoKuDrodze`: its straight leg
    // leads in): walked out from z's toe, against the movement, over every
    // way one could come (trailing points from both their legs), up to the
    // first element that guards it: points lying away, a derailer on, a
    // light signal at stop that the movement would have to pass, a track's
    // end, the station's edge or DlugoscNogi metres. z's own circuit is
    // the leg's first.
    TSladPola Noga(int z, bool prostoKuDrodze, const TPolozenia& lezenie) const;

    // Switch z lies, or may lie, for its straight leg (or its diverging one).
    bool LezyNa(int z, bool prosto, const TPolozenia& lezenie) const {
        const TLegi l = Legi(z, lezenie);
        return prosto ? l.prosto : l.bocznie;
    }
    // The unit switch z belongs to (a slip's fourth record by its partner), -1 none.
    int JednostkaZwrotnicy(int z) const { return jednostki_[static_cast<std::size_t>(z)]; }

    // Far enough never to bind in the built-in station: no leg there
    // enters a circuit more than about 110 m out (the longest runs from
    // slip 26 over 24 into slip 23), and the way beyond ends at a signal
    // or the station's edge first. They keep a walk on another layout
    // finite.
    static constexpr float DlugoscDalej = 1500.0f;
    static constexpr float DlugoscNogi = 1000.0f;
    // A guard this close to where the walk entered its circuit stands at
    // the circuit's joint.
    static constexpr float PrzyStyku = 5.0f;

private:
    struct TLegi {
        bool prosto, bocznie;
    };
    // Where a walk past the end signal is: on the route's own way, off it
    // over a point lying otherwise, or in the circuit next to the overlap's
    // end (obwodOgona).
    enum class TCzesc : std::uint8_t { Wlasna, Poza, Ogon };
    // One place being walked, how far from the start, and where.
    struct TKrok {
        TMiejsceNaTorach p;
        float przebyte;
        TCzesc czesc;
        int obwodOgona = -1;
    };
    // The places of the route's own way past its end signal, and those
    // where it leaves its end circuit and overlap.
    struct TWlasnaDroga {
        std::set<long> miejsca, wyjscia;
    };
    // Where a walk goes on from p over its exit n: onto the next element,
    // or at facing points onto each leg they lie (or may lie) for.
    std::vector<TMiejsceNaTorach> Nastepne(const TMiejsceNaTorach& p, const TIndeksDrogi::TSasiad& n,
                                           const TPolozenia& lezenie) const;
    TWlasnaDroga WlasnaDroga(const TGalazDrogi& g, const TMiejsceNaTorach& start, const TPolozenia& chce) const;
    // The way a train running past the end signal takes as the points lie.
    void Wybieg(const TMiejsceNaTorach& start, const TWlasnaDroga& wlasna, const TPolozenia& lezenie,
                TSladPola& wynik) const;
    // The point entered by a leg at n: its unit noted, and a point not
    // lying for the way recorded as the part of the way it is on says.
    void Wlecz(TSladPola& s, const TIndeksDrogi::TSasiad& n, TCzesc czesc, const TPolozenia& lezenie) const;
    TLegi Legi(int z, const TPolozenia& lezenie) const;
    TLezenie Lezenie(int jednostka, const TPolozenia& lezenie) const;
    // A light signal that starts a train route stands on the part of
    // track p walked up to t (p's own place aside), facing the walk.
    bool GlownyNaprzeciw(const TMiejsceNaTorach& p, float t) const;
    // Where, on the part of track p walked up to t, the nearest guard
    // stands: a derailer on, or a light signal at stop facing a movement
    // that walks against the walk. Every derailer there is noted in s, for
    // its throw would change the walk.
    std::optional<float> Straz(const TMiejsceNaTorach& p, float t, TSladPola& s) const;
    int Obwod(const TMiejsceNaTorach& p) const;
    // The place's circuit, and a switch's unit in the position walked.
    void Zapisz(TSladPola& s, const TMiejsceNaTorach& p, bool zJednostka) const;
    void Dotknij(TSladPola& s, int z) const;

    const TSRK& srk_;
    mutable TIndeksDrogi indeks_;
    std::vector<int> jednostki_;   // per switch
    std::vector<int> jednostkiWk_;  // per derailer
    std::vector<char> glowne_;     // per light signal: it starts a train route
};

}  // namespace nemb
