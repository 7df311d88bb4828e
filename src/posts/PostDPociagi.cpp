// The line post's two train lists: trains announced by telephone, seen
// approaching by the engine, corrected, and passing the post's detection point.
#include <algorithm>

#include "common/Rounding.h"
#include "engine/TrainComposition.h"
#include "posts/PostD.h"

namespace nemb {

namespace {

// The last train of the list matching `pasuje`; -1 when none.
template <class F>
int Ostatni(const std::vector<TPociagD>& l, F pasuje) {
    // The test runs before the decrement, so index 0 is still visited and an empty list goes
    // straight to -1. A plain i >= 0 test would hold forever for an unsigned index.
    for (std::size_t i = l.size(); i-- > 0;)
        if (pasuje(l[i])) return static_cast<int>(i);
    return -1;
}

template <class F>
int Pierwszy(const std::vector<TPociagD>& l, F pasuje) {
    for (std::size_t i = 0; i < l.size(); ++i)
        if (pasuje(l[i])) return static_cast<int>(i);
    return -1;
}

}  // namespace

void TPostD::DodajPociagP(const std::string& numer, const std::string& tor, float minuty, bool mow) {
    dodajPociag(true, numer, tor, minuty, mow);
}

void TPostD::DodajPociagN(const std::string& numer, const std::string& tor, float minuty, bool mow) {
    dodajPociag(false, numer, tor, minuty, mow);
}

// Adds a train to one direction's list, or updates the entry already there. approach is a
// countdown in ms while positive; at 0 the train holds a crossing request, which has to be given
// back when the entry is erased; -2 marks a train that has passed and waits for its arrival to be
// confirmed.
void TPostD::dodajPociag(bool kierP, const std::string& numer0, const std::string& tor0, float minuty, bool mow) {
    UzbrojKoniecRozmowy();
    const std::string numer = TPostR::UsunBiale(numer0);
    std::string tor = TPostR::UsunBiale(tor0);
    nieznany_ = 0;
    UsunNieznane();
    std::vector<TPociagD>& lista = kierP ? listaP_ : listaN_;
    std::vector<TPociagD>& druga = kierP ? listaN_ : listaP_;

    // The train was listed the other way round.
    const int z =
        Ostatni(druga, [&](const TPociagD& p) { return RowneBezWielkosci(p.number, numer) && p.approach >= 0; });
    // The search skipped entries at -2, so a train that has already passed stays in the other
    // list. One at 0 gives its crossing request back before it is erased.
    if (z >= 0) {
        if (druga[static_cast<std::size_t>(z)].approach == 0) zwolnijPrzejazdy();
        Loguj("Korekta kierunku " + druga[static_cast<std::size_t>(z)].number);
        druga.erase(druga.begin() + z);
    }

    const std::string& domyslny = kierP ? DomyslnyTorP : DomyslnyTorN;
    if (tor.empty()) {
        if (!domyslny.empty())
            tor = domyslny;
        else if (tory_t_.size() == 1)
            tor = tory_t_[0].name;
    }
    const int t = IndeksToru(tor);
    // A train without a track is accepted only where odstepowy_ and WymogPodaniaToru are both off;
    // zblizaSie later lets such a train match on any track.
    if (t < 0 && (odstepowy_ || WymogPodaniaToru)) {
        if (mow) DodajZdarzenie(ZdDJakiTor, losOdpowiedzi());
        return;
    }

    int i = Pierwszy(lista, [&](const TPociagD& p) { return p.number == numer; });
    if (i < 0) {
        Loguj(kierP ? "Dodawanie pociągu " + numer + " do listy P" : "Dodawanie " + numer + " do listy N");
        // approach starts at 1 so that the test for a positive countdown below holds and the real
        // time is worked out for a new train too.
        lista.push_back({PrzytnijNapis(numer, DlNapisu64), -1, 1, 0, 0, false});
        ZapamietajNumer(numer);
        i = static_cast<int>(lista.size()) - 1;
    }
    TPociagD& p = lista[static_cast<std::size_t>(i)];
    p.track = t;
    // A repeated announcement restarts the countdown, but a train at 0 or -2 keeps its state. With
    // a direction delay of 2.5 and minuty 3 the result is 5.5 * 60000 = 330000 ms; the floor of 1
    // keeps a zero or negative sum from being read as one of those states.
    if (p.approach > 0) {
        const double op = (kierP ? OpoznienieP : OpoznienieN) + static_cast<double>(minuty);
        p.approach = std::max<std::int32_t>(1, static_cast<std::int32_t>(roundEven(op * 60000.0)));
    }
    p.query = p.approach + 1080000 + los_->next(300000);
    if (mow) DodajZdarzenie(ZdDZrozumial, losOdpowiedzi());
}

void TPostD::ZblizaSiePociagP(const std::string& numer, std::int32_t t) { zblizaSie(true, numer, t); }
void TPostD::ZblizaSiePociagN(const std::string& numer, std::int32_t t) { zblizaSie(false, numer, t); }

// Finds the entry for an approaching train in three tries: by number, then a placeholder with the
// unknown number, then the single train listed on exactly this track. Whichever is found takes
// over the number reported here, so a wrongly announced number is corrected.
void TPostD::zblizaSie(bool kierP, const std::string& numer0, std::int32_t t) {
    const std::string numer = TPostR::UsunBiale(numer0);
    Loguj("Zbliżanie się pociągu " + numer);
    std::vector<TPociagD>& lista = kierP ? listaP_ : listaN_;
    auto naTorze = [&](const TPociagD& p) { return p.track == t || p.track == -1; };
    bool znany = true;
    int i = Pierwszy(lista, [&](const TPociagD& p) { return RowneBezWielkosci(p.number, numer) && naTorze(p); });
    if (i < 0) i = Pierwszy(lista, [&](const TPociagD& p) { return p.number == NieznanyPociag && naTorze(p); });
    // This match rests on the track alone, so znany becomes false and the entry's drop and query
    // times are left as they were.
    if (i < 0 && std::count_if(lista.begin(), lista.end(), [&](const TPociagD& p) { return p.track == t; }) == 1) {
        i = Pierwszy(lista, [&](const TPociagD& p) { return p.track == t; });
        znany = false;
    }
    if (i >= 0) {
        TPociagD& p = lista[static_cast<std::size_t>(i)];
        // Only shortens the countdown: 330000 becomes 1000, while 0 and -2 stay, so a train
        // already holding a crossing request does not ask for a second one.
        p.approach = std::min(p.approach, 1000);
        p.number = PrzytnijNapis(numer, DlNapisu64);
        ZapamietajNumer(numer);
        if (znany) {
            p.drop = 0;
            p.query = 400000 + los_->next(300000);
        }
        return;
    }
    if (t == -1 && odstepowy_) return;
    // A train nobody announced still closes the crossings a second later; on
    // a crossing post it is given up if it never passes.
    lista.push_back({PrzytnijNapis(numer, DlNapisu64), t, 1000, odstepowy_ ? 0 : 600000, 0, false});
    ZapamietajNumer(numer);
}

void TPostD::KorektaToru(const std::string& numer0, std::int32_t t) {
    // Only listaN_ is corrected. Entries already on track t are passed over, so repeating the call
    // for a single entry changes nothing and logs nothing.
    if (t < 0) return;
    const std::string numer = TPostR::UsunBiale(numer0);
    const int i =
        Pierwszy(listaN_, [&](const TPociagD& p) { return RowneBezWielkosci(p.number, numer) && p.track != t; });
    if (i < 0) return;
    listaN_[static_cast<std::size_t>(i)].track = t;
    Loguj("Korekta toru dla " + numer);
}

// Handles one change of a detection point: it stops the train's timers, updates track occupancy
// and signals, releases a crossing request, and finally reports the passing. kierunek 1 limits the
// work to direction P and -1 to direction N; with another value the halves alone decide.
void TPostD::PociagPrzejechal(std::int32_t k, std::int32_t t, std::int32_t kierunek, bool pw1, bool pw2, bool w1,
                              bool w2, const std::string& numer0) {
    const std::string numer = TPostR::UsunBiale(numer0);
    for (auto* l : {&listaP_, &listaN_})
        for (TPociagD& p : *l)
            if (p.number == numer) {
                p.drop = 0;
                // At -2 query holds the time przejechal set for the arrival confirmation, so it
                // must survive further changes of the point.
                if (p.approach != -2) p.query = 0;
            }

    const bool glowny = k == NumGl && odstepowy_;
    if (glowny && jestTor(t)) {
        TTorD& tor = tory_t_[static_cast<std::size_t>(t)];
        if (kierunek != -1) tor.occP = !(w1 && w2);
        if (kierunek != 1) tor.occN = !(w1 && w2);
        if (!(w1 && w2) && tor.sem) {
            // A P train runs from half 1 to half 2, so its signal returns to stop once half 2 is
            // occupied; for N the halves swap. The handler is called while stan still shows the
            // clear signal.
            if (tor.stan == SemDP && !w2 && kierunek != -1) {
                if (OnSemOdsP) OnSemOdsP(t, false);
                tor.stan = SemDStoj;
            }
            if (tor.stan == SemDN && !w1 && kierunek != 1) {
                if (OnSemOdsN) OnSemOdsN(t, false);
                tor.stan = SemDStoj;
            }
        }
    }

    // The point freed after a movement through it: the crossing loses one request.
    // pw1, pw2, w1, w2 are the halves' free states before and after.
    const bool zwolnionyP = pw1 && !pw2 && kierunek != -1;
    // Before the change only the half on the leaving side was still occupied: half 2 for P, half 1
    // for N. Together with w1 and w2 both true this means the whole train has cleared the point.
    const bool zwolnionyN = !pw1 && pw2 && kierunek != 1;
    const bool zPrzejazdem = k >= 0 && static_cast<std::size_t>(k) < przejazdy_.size();
    if (w1 && w2 && (zwolnionyP || zwolnionyN) && zPrzejazdem) {
        auto znany = [&](const TPociagD& p) { return RowneBezWielkosci(p.number, numer); };
        // At the main point with neither OnSterRg nor OnSterSD bound, only a train found in one of
        // the lists releases a request; at other points any movement does.
        if (k != NumGl || OnSterRg || OnSterSD || std::any_of(listaP_.begin(), listaP_.end(), znany) ||
            std::any_of(listaN_.begin(), listaN_.end(), znany)) {
            TPrzejazdD& c = przejazdy_[static_cast<std::size_t>(k)];
            // A count of exactly ZamknietyStale is a standing closure with no train on top, so it
            // is left alone; one more than that drops back to it and the crossing stays closed.
            if (c.requests != ZamknietyStale) c.requests = std::max(0, c.requests - 1);
        }
    }

    if (k != NumGl) return;
    // Half 1 (P) or half 2 (N) has just become free while the other is occupied.
    if (!pw1 && w1 && !w2 && kierunek != -1)
        przejechal(true, t, numer);
    else if (!pw2 && w2 && !w1 && kierunek != 1)
        przejechal(false, t, numer);
}

void TPostD::przejechal(bool kierP, std::int32_t t, const std::string& numer) {
    std::vector<TPociagD>& lista = kierP ? listaP_ : listaN_;
    int i = Ostatni(lista, [&](const TPociagD& p) { return RowneBezWielkosci(p.number, numer); });
    // The number may differ from the announced one. With a crossing handler bound, the choice
    // falls in turn on the only train listed, the last one on this track at 0, and the last one
    // whose track does not contradict t.
    if (i < 0 && (OnSterRg || OnSterSD)) {
        if (lista.size() == 1) i = 0;
        if (i < 0) i = Ostatni(lista, [&](const TPociagD& p) { return p.track == t && p.approach == 0; });
        if (i < 0) i = Ostatni(lista, [&](const TPociagD& p) { return t == -1 || p.track == t || p.track == -1; });
    }
    if (i < 0) return;
    TPociagD& p = lista[static_cast<std::size_t>(i)];
    if (t == -1 && p.track >= 0) t = p.track;
    const TOnTelPrzejechal& e = kierP ? OnTelPrzejechalP : OnTelPrzejechalN;
    const std::int32_t skp = kierP ? ZdDSkpP : ZdDSkpN;
    // A copy, because the telephone handler called through mowi may change the list and leave p
    // dangling; the later search relies on this name.
    const std::string nazwa = p.number;
    if (t == -1 || !jestTor(t)) {
        mowi(true, e, numer, std::string());
        DodajZdarzenie(skp, (5 + los_->next(6)) * 1000, numer, "");
        Loguj(nazwa + " przejechał");
        lista.erase(lista.begin() + i);
        return;
    }
    const TTorD& tor = tory_t_[static_cast<std::size_t>(t)];
    // On a block post a track without a signal of its own gets neither the telephone report nor
    // the event; its train is just removed from the list.
    if (!(odstepowy_ && !tor.sem)) {
        mowi(true, e, numer, tor.name);
        DodajZdarzenie(skp, (5 + los_->next(6)) * 1000, numer, tor.name);
    }
    Loguj(nazwa + " przejechał");
    // The handler may have changed the list: the train is found again.
    i = Ostatni(lista, [&](const TPociagD& q) { return q.number == nazwa; });
    if (i < 0) return;
    if (tor.sem) {
        TPociagD& q = lista[static_cast<std::size_t>(i)];
        // The train now runs the other part of the line, so the opposite direction's delay counts.
        // With a delay of 4 the wait is (2 * 4 + 5) * 60000 = 780000 ms plus a random part under
        // ten minutes; a negative delay counts as 0.
        const double r = std::max(0.0, static_cast<double>(kierP ? OpoznienieN : OpoznienieP));
        q.approach = -2;
        q.query = static_cast<std::int32_t>((2 * roundEven(r) + 5) * 60000 + los_->next(600) * 1000);
        DodajZdarzenie(ZdDBLPoKo, 10000, std::to_string(t) + (kierP ? "p" : "n"));
    } else {
        lista.erase(lista.begin() + i);
    }
}

// Works once for each time usunNieznane_ is set. An entry goes only if it has both the placeholder
// number and the unnamed mark, so one that zblizaSie has since given a number stays. Walking from
// the back keeps the remaining indices valid after an erase.
void TPostD::UsunNieznane() {
    if (!usunNieznane_) return;
    for (auto* l : {&listaP_, &listaN_})
        for (std::size_t i = l->size(); i-- > 0;) {
            const TPociagD& p = (*l)[i];
            if (p.number != NieznanyPociag || !p.unnamed) continue;
            if (p.approach == 0) zwolnijPrzejazdy();
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(i));
        }
    usunNieznane_ = false;
}

}  // namespace nemb
