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
    // While the walk keeps to g's own way it ends where g's overlap does;
    // where it leaves it, over a point lying or going otherwise, it goes on
    // to the next main signal facing it, a track's end, the station's edge
    // or DlugoscDalej metres. What lies beyond g's own way is returned.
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

    static constexpr float DlugoscDalej = 1500.0f;
    static constexpr float DlugoscNogi = 1000.0f;
    // A guard this close to where the walk entered its circuit stands at
    // the circuit's joint.
    static constexpr float PrzyStyku = 5.0f;

private:
    struct TLegi {
        bool prosto, bocznie;
    };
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
