#pragma once
// What the routes onwards (DrogiDalej.h) see of the interlocking. Kept
// apart from them so that the interlocking, which offers this view, need
// not know the object that reads it.
#include <functional>
#include <vector>

#include "interlocking/DrogaPrzebiegu.h"
#include "interlocking/KresyDrog.h"

namespace nemb {

// All the routes onwards ask of the interlocking: beyond what the ends'
// counts ask, the train in a route, the flank a route would take now, what
// holds a point, the rows of the route tables, the ways kept free and the
// overlaps kept.
class TWidokDrogDalej : public TWidokKresow {
public:
    // Point p's unit detected as p lies.
    virtual bool PunktLezy(TPunktDrogi p) const = 0;
    // The train alternatives of group g in use.
    virtual std::vector<int> AlternatywyPociagoweWUzyciu(int grupa) const = 0;
    // A train has entered route a (in use): it has passed the signal.
    virtual bool PociagWDrodze(int a) const = 0;
    // Nothing stops a point at a's end from moving now.
    virtual bool RzutNaKoncuWolny(int a) const = 0;
    // The flank route a would take, were it set now.
    virtual TBokDrogi BokGdybyUstawiona(int a) const = 0;
    // Unit j, thrown to plus (or minus), is held by a route in use or an
    // overlap kept other than `pomin`, a point at its end as it needs it.
    virtual bool TrzymanaPoza(int j, bool plus, int pomin) const = 0;
    // Unit j's point button may not throw it now: a row of the
    // point-locking table holds (those of train group `pomin` not asked),
    // or one of its sections is occupied.
    virtual bool ZablokowanaPrzyPulpicie(int j, int pomin) const = 0;
    // Alternative n's row (circuits, exclusions, further conditions) can
    // be met: a circuit in `pomin` is not asked, and a point of a unit is
    // answered by `punkt` (may it be brought so?), not by its detection.
    virtual bool RzadMoznaSpelnic(int n, const std::function<bool(TPunktDrogi)>& punkt,
                                  const std::vector<int>& pomin) const = 0;
    // The ways points swung at routes' ends lead into, kept free.
    virtual const std::vector<std::vector<int>>& ZastrzezoneDrogi() const = 0;
    // The routes' ends counted and the overlaps kept behind trains.
    virtual const TKresyDrog& KresyDrog() const = 0;
    // While the automatic setting throws a point, the train alternatives of
    // the route it works on; null while the hand throws.
    virtual const std::vector<int>* RzutDla() const = 0;

protected:
    ~TWidokDrogDalej() = default;
};

}  // namespace nemb
