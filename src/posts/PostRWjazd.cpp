// The post's side of the station's trains coming towards it: learning of
// the train, checking it against what the post expects, the entry route
// and signal, the arrival and its report; the permission the post gives
// for the station's train; and the small entry points by which the
// station reports the detection point, its line request and the end of a
// departure on a line end without a detection point.
#include <algorithm>
#include <cstdlib>

#include "common/LayoutLine.h"
#include "common/TimeTexts.h"
#include "posts/PostR.h"

namespace nemb {

// A track the post does not have counts as having its signal cleared.
bool TPostR::SemWjPodany(int n) const { return JestTor(n) ? tory_t_[static_cast<std::size_t>(n)].semWj : true; }

// Only a change from busy to free ends the departure, so a "free" that comes before the train has
// reached the detection point does nothing. The old state must therefore be tested before it is
// overwritten.
void TPostR::ZmianaEON(int n, bool free) {
    if (!JestTor(n)) return;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (t.mode == 4 && t.eonBusy && free) koniecOdjazdu(t);
    t.eonBusy = !free;
}

void TPostR::PociagMinalKoniec(int n, const std::string& numer) {
    if (!JestTor(n)) return;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    // The number is compared with lastDepNo because wyp is already empty in phase 4.
    if (t.mode == 4 && !t.lastDepNo.empty() && RowneBezWielkosci(UsunBiale(numer), t.lastDepNo)) koniecOdjazdu(t);
}

void TPostR::PrzyjmijPociag(const std::string& numer, int nt) {
    const std::string nr = UsunBiale(numer);
    // This part does not depend on the track: the arrival is noted whenever a timetable train
    // waits for that number, even if nt is not a track of the post.
    if (std::any_of(rozklad_.begin(), rozklad_.end(), [&](const TPoc& p) { return RowneBezWielkosci(p.waitFor, nr); })) {
        TPoc r;
        r.number = PrzytnijNapis(nr, DlNapisu64);
        r.waitFor.clear();
        r.dayIdx = 0;
        przyjete_.push_back(std::move(r));
    }
    if (!JestTor(nt)) return;
    TTor& t = tory_t_[static_cast<std::size_t>(nt)];
    // Phase 10 counts too, since the entry signal may have fallen back before the train came in.
    if (t.mode == 9 || t.mode == 10) {
        t.mode = 11;
        t.t = (los_->next(6) + 5) * 1000;
    }
}

void TPostR::ZblizaSiePociag(const std::string& numer, int n) {
    Loguj("Zbliżanie się pociągu " + numer + " " + std::to_string(n));
    PrzekazaniePociagu(numer, n, true);
}

// Takes in a train coming from the station: it is left alone if already known as the announced
// kilometre trip, put off if the track is in use for something else, or else started on its entry
// in phase 7 or 8.
void TPostR::PrzekazaniePociagu(const std::string& numer, int n, bool approaching) {
    const std::string nr = UsunBiale(numer);
    if (!JestTor(n)) return;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (RowneBezWielkosci(nr, t.kmAnnounced)) return;
    if (!t.kmAnnounced.empty() && t.expected.empty() && t.kmTrip.empty()) return;
    if (t.kmTrip.empty() && t.expected.empty())
        DodajZdarzenie(ZdCoWyjechalo, (los_->next(3) + 2) * 1000, std::to_string(n));
    const std::string first = t.expected.empty() ? "" : t.expected.front();

    // Exit phases 1 to 3 conflict with any train. In the entry phases another number conflicts at
    // once when lods is negative, but otherwise only when more than one train is expected.
    const bool konflikt = (t.mode >= 1 && t.mode <= 3) ||
                          (t.mode > 6 && ((t.lods < 0 && nr != first) ||
                                          (t.lods >= 0 && t.expected.size() > 1 && nr != first)));
    if (konflikt) {
        // Re-checked later, one re-check after another.
        int c = 0;
        bool zero = false;
        for (const TZdarzenieTel& z : zdarzenia_)
            if (z.kind == ZdPrzekazanie) {
                c += z.timer > 0;
                zero = zero || z.timer == 0;
            }
        if (zero) c = 0;
        // Later re-checks are spread out: two already waiting give 20 + 10 = 30 s.
        const int d = c == 0 ? los_->next(11) + 10 : 20 + 5 * c;
        // The leading letter keeps the approaching flag for the re-check, with the track's index
        // after it: "s3" or "n3".
        DodajZdarzenie(ZdPrzekazanie, d * 1000, (approaching ? "s" : "n") + std::to_string(n), nr);
        // Only a freshly set exit is called off; phases 2 and 3 are already on that way, and
        // restarting their timer would delay it.
        if (t.mode == 1) {
            t.mode = 2;
            t.t = (los_->next(6) + 5) * 1000;
        }
        return;
    }
    // In the later entry phases the train is already being dealt with.
    if (t.mode != 0 && t.mode != 7) return;
    if (t.waitsForMK && t.kmTrip.empty() && t.bl && !t.lastMK && !telefoniczny(t) && !t.TZP && !t.ZMK) {
        if (approaching) DodajZdarzenie(ZdZBlok, (los_->next(6) + 10) * 1000, t.name);
        t.mode = 7;
        t.t = (los_->next(11) + 10) * 1000;
    } else {
        t.mode = 8;
        t.t = (los_->next(6) + 5) * 1000;
    }
}

// Asked before the entry signal clears and again on each step while it shows. Without a block
// answer, or with 0 under telephone, closed or two-way working on a one-way block, the detection
// point alone decides.
bool TPostR::testWjazdu(int n) {
    const TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (!t.bl || !OnSprMP) return !t.eonBusy;
    if ((t.TZP || t.ZMK || (t.R2K && t.oneWayBlock)) && OnSprMP(n) == 0) return !t.eonBusy;
    if (OnSprMP(n) == -1) return !t.eonBusy;
    // With a block that answers, a cleared signal stays so while the block
    // allows it, even once the train is on the detection point.
    if (t.mode == 8) return !t.eonBusy && OnSprMP(n) == 1;
    return OnSprMP(n) == 1;
}

void TPostR::fazaWjazdu(int n) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    switch (t.mode) {
        case 7:
            if (!t.lastMK && !t.TZP && !t.ZMK && !(t.R2K && t.oneWayBlock)) {
                // Phase 7 looks again every 10 s until MK shows or a change in the track's working
                // makes it needless.
                t.t = 10000;
            } else {
                t.mode = 8;
                t.t = (los_->next(6) + 5) * 1000;
            }
            break;
        case 8:
            if (!testWjazdu(n)) {
                t.t = (los_->next(6) + 5) * 1000;
                break;
            }
            // No timer is set, so phase 9 ends through testWjazdu in krokToru or through
            // PrzyjmijPociag.
            t.mode = 9;
            Loguj("Podano wjazd dla " + (!t.kmTrip.empty()         ? t.kmTrip
                                         : !t.expected.empty()    ? t.expected.front()
                                                                   : std::string("nieznanego pociągu")));
            break;
        case 11:
            // With a negative lods the phase goes on even when the train is not known.
            if (t.expected.empty() && t.kmTrip.empty() && t.lods >= 0) {
                // The post waits to learn what has arrived.
                t.t = 5000;
                break;
            }
            if (t.szl)
                DodajZdarzenie(ZdBLoWbl, 1, std::to_string(n));
            else if (OnBLKo)
                OnBLKo(n);
            t.mode = 12;
            t.t = (los_->next(6) + 10) * 1000;
            break;
        case 12: zgloszeniePrzyjazdu(n); break;
        default: break;
    }
}

void TPostR::zgloszeniePrzyjazdu(int n) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    const std::string godz = CzasNaTekst(czas_ - 10.0 / 86400.0);
    if (!t.expected.empty()) {
        const std::string first = t.expected.front();
        // Kept for zadaniaOdjazdu, which passes the report on with the next request for
        // permission.
        if (std::abs(t.lods) > 1) {
            t.arrivalNo = first;
            t.arrivalTime = godz;
        }
        bool pytal = false;
        if (t.expected.size() == 1)
            for (TPoc& q : t.queue) {
                pytal = q.asked;
                q.asked = false;
            }
        if (OnTelPrzyjazd && (telefoniczny(t) || t.ZMK || !t.bl || (t.oneWayBlock && t.kn) || pytal)) {
            PosterunekMowi(true);
            OnTelPrzyjazd(first, godz, t.name);
        }
        Loguj("Przyjęto " + first);
        t.expected.erase(t.expected.begin());
        if (!t.kmTrip.empty()) Loguj("Usunięto z listy " + t.kmTrip);
        t.kmTrip.clear();
        t.szl = false;
        t.mode = 0;
        t.t = (los_->next(3) + 5) * 1000;
    } else if (!t.kmTrip.empty()) {
        // The post's own kilometre trip has come back.
        if (OnTelPrzyjazd) {
            PosterunekMowi(true);
            OnTelPrzyjazd(t.kmTrip, godz, t.name);
        }
        Loguj("Przyjęto " + t.kmTrip);
        t.kmTrip.clear();
        t.szl = true;
        t.mode = 0;
        t.t = (los_->next(3) + 5) * 1000;
    } else {
        // The phase stays at 12 and comes round again in 5 s, by when the question may have
        // brought the number.
        t.t = 5000;
        DodajZdarzenie(ZdCoWyjechalo, (los_->next(3) + 2) * 1000, std::to_string(n));
    }
}

void TPostR::PrzyjmijWbl(int n) {
    if (!JestTor(n)) return;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    // In modep 1 the spoken permission is still to come, so the request is only remembered and
    // krokPozwolenia picks it up afterwards. Otherwise the block answers after a delay: lods -10
    // and a draw of 1 give 12 + 1 = 13 s.
    if (t.modep != 1) {
        t.modep = 2;
        t.tp = (std::max(9, std::abs(t.lods) + 2) + los_->next(3)) * 1000;
    } else {
        t.wbl = true;
    }
    if (t.kmAnnounced.empty() && t.expected.empty() && !t.kn)
        DodajZdarzenie(ZdJakiNr, (los_->next(30) + 60) * 1000, t.name);
}

void TPostR::PrzyjmijOWbl(int n) {
    if (!JestTor(n)) return;
    const std::string nazwa = tory_t_[static_cast<std::size_t>(n)].name;
    if (!SprMW(n) && !SprMO(n)) DodajZdarzenie(ZdBLoWbl, (los_->next(3) + 9) * 1000, std::to_string(n));
    // PrzyjmijWbl files this question under the track's name, not its index, so it is matched by
    // name.
    usunZdarzenia([&](const TZdarzenieTel& z) { return z.kind == ZdJakiNr && z.s1 == nazwa; });
}

// Permission takes two turns of the timer: modep 1 speaks it, modep 2 gives it on the block.
void TPostR::krokPozwolenia(int n, std::int32_t dt) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (t.tp <= 0) return;
    t.tp = std::max(0, t.tp - dt);
    if (t.tp != 0) return;
    if (t.modep == 1) {
        // The way is clear, said by telephone; the block follows.
        if (OnTelDPoz) {
            PosterunekMowi(true);
            OnTelDPoz(t.poz, t.name);
        }
        t.modep = 2;
        if (t.wbl) {
            t.wbl = false;
            t.tp = (std::max(9, std::abs(t.lods) + 2) + los_->next(3)) * 1000;
        } else {
            t.tp = (los_->next(11) + 10) * 1000;
        }
    } else if (t.modep == 2) {
        if (OnBLPoz) OnBLPoz(n);
        const std::string poz = t.poz;
        // With lodsZero the permitted train is handed over at once, without waiting for word that
        // it is approaching.
        if (t.lodsZero && !poz.empty()) PrzekazaniePociagu(poz, n, false);
        t.poz.clear();
        // Back at 0, which the departure steps need before they use the track.
        t.modep = 0;
        t.tp = 0;
    }
}

}  // namespace nemb
