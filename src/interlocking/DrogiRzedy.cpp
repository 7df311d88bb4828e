// What the rows' further conditions say: the flank positions a row names
// (its guard of a leg, which the derived flank then leaves to it), and how
// a row speaks of another route locked.
#include <algorithm>
#include <span>

#include "interlocking/WyprowadzenieDrog.h"

namespace nemb::drogi {

// Walks the row's further conditions down through clauses and components to single atoms,
// gathering the switch and derailer positions they ask for. Alternatives within a clause are
// pooled, so the result lists positions named, not positions all required together.
std::vector<TPunktDrogi> Wyprowadzenie::OslonyRzedu(const TAlternatywa& a) const {
    std::vector<TPunktDrogi> wynik;
    for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
        const warunki::TZakres kl = w_.Klauzule[static_cast<std::size_t>(k)];
        for (int s = kl.Od; s < kl.Od + kl.Ile; ++s) {
            const warunki::TZakres sk = w_.Skladniki[static_cast<std::size_t>(s)];
            for (int i = sk.Od; i < sk.Od + sk.Ile; ++i) {
                const TAtom& t = w_.Atomy[static_cast<std::size_t>(i)];
                const bool zw = t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus;
                const bool wk = t.Test == TTest::WkPlus || t.Test == TTest::WkMinus;
                if (!zw && !wk) continue;
                const int j = zw ? JednostkaZwrotnicy(m_, t.n) : JednostkaElementu(TElementPola::Wykolejnica, t.n);
                // A negated test names the opposite position: ZwMinus with Wartosc false gives
                // plus, as ZwPlus with true does.
                const bool plus = (t.Test == TTest::ZwPlus || t.Test == TTest::WkPlus) == t.Wartosc;
                const TPunktDrogi p{j, plus};
                // An element belonging to no point unit has a negative j and is left out.
                if (j >= 0 && std::find(wynik.begin(), wynik.end(), p) == wynik.end()) wynik.push_back(p);
            }
        }
    }
    return wynik;
}

// Judges the row clause by clause: Milczy when no clause names y's lock, Zabrania at the first
// naming clause that y's own points cannot satisfy another way, Dopuszcza when every naming clause
// has such a way.
TZdanieRzedu ZdanieRzedu(const TModelStacji& m, const warunki::TWarunki& w, const TAlternatywa& a,
                         const TDrogaPrzebiegu& y) {
    // Train and shunting groups are numbered separately (3 is D3 in one, Gm in the other), so y's
    // kind must pick the test.
    const TTest zamkniety = y.Manewrowa ? TTest::MZamkniety : TTest::PZamkniety;
    const auto atomy = [&](warunki::TZakres sk) {
        return std::span(w.Atomy).subspan(sk.Od, sk.Ile);
    };
    const auto wymienia = [&](warunki::TZakres sk) {
        return std::ranges::any_of(atomy(sk), [&](const TAtom& t) { return t.Test == zamkniety && t.n == y.Grupa; });
    };
    // Every atom a point of y's in the position it asks.
    const auto trzyma = [&](warunki::TZakres sk) {
        return std::ranges::all_of(atomy(sk), [&](const TAtom& t) {
            // Any other kind of atom, a derailer's included, cannot be settled from y's points and
            // fails the component.
            if (t.Test != TTest::ZwPlus && t.Test != TTest::ZwMinus) return false;
            const TPunktDrogi p{JednostkaZwrotnicy(m, t.n), (t.Test == TTest::ZwPlus) == t.Wartosc};
            return std::find(y.Punkty.begin(), y.Punkty.end(), p) != y.Punkty.end();
        });
    };
    bool wymieniony = false;
    for (int k = a.Dalsze.Od; k < a.Dalsze.Od + a.Dalsze.Ile; ++k) {
        const auto skladniki = std::span(w.Skladniki).subspan(w.Klauzule[static_cast<std::size_t>(k)].Od,
                                                               w.Klauzule[static_cast<std::size_t>(k)].Ile);
        if (!std::ranges::any_of(skladniki, wymienia)) continue;
        wymieniony = true;
        // For a clause "y not locked, or switch plus", a y running over that switch in plus
        // passes; one running over it in minus is forbidden.
        if (!std::ranges::any_of(skladniki, [&](warunki::TZakres sk) { return !wymienia(sk) && trzyma(sk); }))
            return TZdanieRzedu::Zabrania;
    }
    return wymieniony ? TZdanieRzedu::Dopuszcza : TZdanieRzedu::Milczy;
}

}  // namespace nemb::drogi
