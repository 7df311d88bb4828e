// The post's dialogue event queue and its call timer: what it says or does
// some seconds after the station's phrase, its own calls, and when it hangs up.
#include <algorithm>
#include <cstdint>

#include "common/LayoutLine.h"
#include "common/TimeTexts.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

// The kinds that keep the post on the line while they are due within 15 s.
bool Rozmowne(std::int32_t k) {
    // A kind that is not listed here falls to the default and does not delay the hang-up.
    switch (k) {
        case ZdOdbierz: case ZdZrozumial: case ZdJakiNr: case ZdJakiTor: case ZdZatrzymany: case ZdStoj:
        case ZdZBlok: case ZdNieMoznaWyprawic: case ZdZapytajPozwolenia: case ZdOdjedzie: case ZdOdjedzieKm:
        case ZdOdjazd: case ZdOdjazdKm: case ZdNieMoznaBD: case 34: case ZdZatrzymanyZam:
            return true;
        default:
            return false;
    }
}

// In milliseconds, and also the limit for the track timers in krokRozmowy; the comparisons are
// strict, so 14999 keeps the line and 15000 does not.
constexpr std::int32_t NaMlodszeZdarzenieR = 15000;

}  // namespace

// Queues an event or restarts the same one already waiting, so a repeated request moves the time
// instead of acting twice. Events are the same when kind and all texts agree; for ZdJakiNr s1 is
// ignored and the newer one replaces the old.
void TPostR::DodajZdarzenie(std::int32_t kind, std::int32_t delay, const std::string& s1, const std::string& s2,
                            const std::string& s3) {
    // The texts take their stored form before the search, because the queue holds that form and a
    // raw text might not match its own entry.
    const std::string a = PrzytnijNapis(s1, DlNapisu128), b = PrzytnijNapis(s2, DlNapisu128),
                      c = PrzytnijNapis(s3, DlNapisu128);
    for (TZdarzenieTel& z : zdarzenia_)
        if (z.kind == kind && z.s2 == b && z.s3 == c && (kind == ZdJakiNr || z.s1 == a)) {
            z.s1 = a;
            z.timer = delay;
            return;
        }
    // A new event starts with at least 1, since krokZdarzen takes a timer of 0 as the sign of a
    // finished event.
    zdarzenia_.push_back({kind, std::max(1, delay), a, b, c});
}

// Starts the hang-up countdown only when the post was waiting for an answer; in other states the
// call is left as it is.
void TPostR::UzbrojKoniecRozmowy() {
    if (koniec_ == RozmowaCzekaNaFraze) koniec_ = 4000 + los_->next(1000);
}

// koniec_ is the state of the call: BrakRozmowy means none, 0 a call with no countdown,
// RozmowaCzekaNaFraze a countdown held until UzbrojKoniecRozmowy, and a positive value the
// milliseconds left. With b false a running countdown goes on.
void TPostR::PosterunekMowi(bool b) {
    if (koniec_ == BrakRozmowy)
        koniec_ = 0;
    else if (b && koniec_ > 0)
        koniec_ = RozmowaCzekaNaFraze;
}

// Drops a held or running hang-up, but does not open a call itself: that happens when ZdOdbierz
// falls due and PosterunekMowi runs.
void TPostR::Wywolanie() {
    if (koniec_ == RozmowaCzekaNaFraze || koniec_ > 0) koniec_ = 0;
    DodajZdarzenie(ZdOdbierz, 4000 + los_->next(2000));
}

void TPostR::Przedstawienie() {
    UzbrojKoniecRozmowy();
    for (TTor& t : tory_t_)
        if (t.exists && t.modep == 2) t.tp = (los_->next(3) + 8) * 1000;
}

// Shortens the wait, yet krokRozmowy can still lengthen it while something remains to be said.
void TPostR::KoniecRozmowy() {
    if (koniec_ != BrakRozmowy) koniec_ = 3000 + los_->next(1000);
}

// If the departure of this train is still queued, the stop is reported just after it in the same
// call. Otherwise the post makes a whole call of its own: ring, introduction, report, end.
void TPostR::ZglosZatrzymanie(const std::string& numer) {
    const TZdarzenieTel* ostatni = nullptr;
    for (const TZdarzenieTel& z : zdarzenia_)
        if ((z.kind == ZdOdjazdSn || z.kind == ZdOdjazdKmSn) && z.s1 == numer) ostatni = &z;
    if (ostatni) {
        // The timer is read through ostatni before DodajZdarzenie runs; the pointer must not be
        // used afterwards, as the append may move the queue.
        DodajZdarzenie(ZdZatrzymanySn, ostatni->timer + 1000 + los_->next(1000), numer);
        return;
    }
    // d is a running sum, which keeps the four events in order: with every draw 0 they fall at
    // 4000, 12000, 15000 and 23000 ms.
    std::int32_t d = 4000 + los_->next(1000);
    DodajZdarzenie(ZdDzwoni, d);
    d += 8000 + los_->next(1000);
    DodajZdarzenie(ZdPrzedstawia, d);
    d += 3000 + los_->next(1000);
    DodajZdarzenie(ZdZatrzymanySn, d, numer);
    DodajZdarzenie(ZdKoniecSn, d + 8000 + los_->next(1000));
}

// Counts down to the hang-up. Anything still to be said soon starts the countdown afresh, so the
// post hangs up only after at least 4 s with nothing pending.
void TPostR::krokRozmowy(std::int32_t dt) {
    if (koniec_ <= 0) return;
    bool zajety = !std::none_of(zdarzenia_.begin(), zdarzenia_.end(), [](const TZdarzenieTel& z) {
        return Rozmowne(z.kind) && z.timer < NaMlodszeZdarzenieR;
    });
    for (const TTor& t : tory_t_) {
        if (!t.exists) continue;
        // A timer of 0 in askTimer means no question is pending, while t and tp count even at 0
        // because mode and modep already tell that they are in use.
        zajety = zajety || (t.askTimer > 0 && t.askTimer < NaMlodszeZdarzenieR && !t.ZMK) || !t.fcno.empty() ||
                 (t.mode == 3 && t.t < NaMlodszeZdarzenieR) || (t.modep == 1 && t.tp < NaMlodszeZdarzenieR);
    }
    if (zajety) {
        koniec_ = 4000 + los_->next(1000);
        return;
    }
    koniec_ = std::max(0, koniec_ - dt);
    if (koniec_ == 0) {
        // The state is cleared before the handler is called, so a handler that comes back into the
        // post finds no call open.
        koniec_ = BrakRozmowy;
        if (OnTelKoniec) OnTelKoniec();
    }
}

// Gives -1 both for a text that is no number and for a number without a track; the callers then
// skip the track's part.
int TPostR::torZdarzenia(const std::string& s1) const {
    const auto n = CzytajCalkowita(s1);
    return n && JestTor(*n) ? *n : -1;
}

// Raises the timer of a track in mode 0 and never shortens it: with a draw of 4, 3000 becomes
// 12000 but 20000 stays.
void TPostR::szturchnij(TTor& t) {
    if (t.mode == 0) t.t = std::max(t.t, (los_->next(5) + 8) * 1000);
}

// Counts every timer down by dt and carries out those that reach 0. The walk goes from the end, so
// the event moved into a freed place has either been counted already or was appended during this
// step.
void TPostR::krokZdarzen(double t1, std::int32_t dt) {
    // Hand-over re-checks are served one after another: only those with the
    // smallest timer at the step's start count down.
    std::int32_t najblizszePrzekazanie = INT32_MAX;
    for (const TZdarzenieTel& z : zdarzenia_)
        if (z.kind == ZdPrzekazanie) najblizszePrzekazanie = std::min(najblizszePrzekazanie, z.timer);
    // Events appended by the actions are first counted in the next step.
    for (std::size_t i = zdarzenia_.size(); i-- > 0;) {
        if (i >= zdarzenia_.size()) continue;
        TZdarzenieTel& z = zdarzenia_[i];
        // Equal smallest timers run together. With hand-overs at 3000 and 5000, the second keeps
        // its 5000 until the first is gone, so it comes about 8000 ms from now.
        if (z.kind == ZdPrzekazanie && z.timer > najblizszePrzekazanie) continue;
        z.timer = std::max(0, z.timer - dt);
        if (z.timer != 0) continue;
        // The action works on a copy, because an append inside it may reallocate the queue and
        // leave z dangling.
        TZdarzenieTel kopia = z;
        wykonajZdarzenie(kopia, t1);
        // The action may have appended events: the event is found again by its
        // place. A handler of the station that answered at once may have
        // removed events; what is gone is not looked for.
        if (i >= zdarzenia_.size()) continue;
        TZdarzenieTel& po = zdarzenia_[i];
        // The action set a new timer on its copy to be tried again later, as dwukierunkowyBL does;
        // it is carried back to the queue.
        if (kopia.timer != 0) {
            po.timer = kopia.timer;
            continue;
        }
        // A timer other than 0 here means that the action queued the same event again and
        // DodajZdarzenie restarted this entry, so it must stay.
        if (po.timer == 0) {
            po = std::move(zdarzenia_.back());
            zdarzenia_.pop_back();
        }
    }
}

// Carries out one due event. s1 is a track number for some kinds and a train number for others, so
// tor is used only in the branches that expect a track.
void TPostR::wykonajZdarzenie(TZdarzenieTel& z, double t1) {
    const int n = torZdarzenia(z.s1);
    TTor* tor = n >= 0 ? &tory_t_[static_cast<std::size_t>(n)] : nullptr;
    auto blok = [&](const std::function<void(int)>& e) {
        if (tor && e) e(n);
    };
    // Opens the call or holds its hang-up before the handler speaks; with no handler set, the
    // call's state is not touched.
    auto mowi = [&](const auto& e, auto&&... a) {
        if (!e) return;
        PosterunekMowi(true);
        e(a...);
    };
    const std::string godz = z.s3.empty() ? CzasNaTekst(t1) : z.s3;
    switch (z.kind) {
        case ZdOdbierz: mowi(OnTelZglos); break;
        case ZdZrozumial:
            if (OnTelZrozum) {
                // False, because an acknowledgement expects no answer and must not hold a
                // countdown already running.
                PosterunekMowi(false);
                OnTelZrozum();
            }
            break;
        case ZdBLPo: blok(OnBLPo); break;
        case ZdJakiNr: mowi(OnTelJakiNr); break;
        case ZdJakiTor: mowi(OnTelJakiTor); break;
        case ZdZatrzymany: mowi(OnTelZatrzymany, z.s1); break;
        case ZdStoj:
            if (z.s3 == "1")
                mowi(OnTelZatrzymac, z.s1, z.s2);
            else
                mowi(OnTelStoj, z.s1, z.s2);
            break;
        case ZdBLZwbl: blok(OnBLZwbl); break;
        case ZdBLoWbl: blok(OnBLoWbl); break;
        case ZdCoWyjechalo: zapytajCoWyjechalo(z); break;
        case ZdPrzekazanie:
            if (!z.s1.empty()) {
                // The first character of s1 is a flag and the rest a number: "s12" gives 12 and
                // true, an unreadable rest gives -1.
                const int nt = CzytajCalkowita(z.s1.substr(1)).value_or(-1);
                PrzekazaniePociagu(z.s2, nt, z.s1[0] == 's');
            }
            break;
        case ZdZBlok: mowi(OnTelZBlok, z.s1); break;
        case ZdBLWbl: blok(OnBLWbl); break;
        case ZdBLAZK: blok(OnBLAZK); break;
        case ZdLiniaZajeta:
            // The question is queued 110 s or more ahead; a draw of 10 makes it 120 s.
            if (tor && tor->lastSZ) DodajZdarzenie(ZdCoWyjechalo, (los_->next(21) + 110) * 1000, z.s1);
            break;
        case ZdNieMoznaWyprawic:
            if (tor && !tor->lastMO) mowi(OnTelNMPWyj, z.s2);
            break;
        case ZdZapowiadanie:
            if (tor) {
                tor->TZP = z.s2 == "wpr";
                szturchnij(*tor);
            }
            break;
        case ZdDwukierunkowy:
            if (tor) {
                tor->R2K = z.s2 == "wpr";
                szturchnij(*tor);
                // Trains announced but neither asked about nor reported lose their marks and are
                // taken up anew under the new setting.
                if (tor->R2K && tor->mode == 0)
                    for (TPoc& q : tor->queue)
                        if (q.announced && !q.asked && !q.reported)
                            q.announced = q.reported = q.wblSent = q.nmpSent = false;
            }
            break;
        case ZdZamkniecie:
        case ZdWstrzymanie:
            if (tor) {
                bool& flaga = z.kind == ZdZamkniecie ? tor->ZMK : tor->WWP;
                flaga = z.s2 == "wpr";
                // Lifting the restriction sends trains waiting on other tracks, whose first choice
                // is this one, back to odjazd_ with their marks cleared, so that a track can be
                // chosen again.
                if (!flaga)
                    for (std::size_t k = 0; k < tory_t_.size(); ++k) {
                        if (static_cast<int>(k) == n || !tory_t_[k].exists) continue;
                        std::vector<TPoc>& q = tory_t_[k].queue;
                        for (std::size_t j = q.size(); j-- > 0;)
                            if (!q[j].tracks.empty() && q[j].tracks.front() == n && !q[j].asked && !q[j].reported) {
                                q[j].announced = q[j].asked = q[j].reported = q[j].wblSent = q[j].nmpSent = false;
                                odjazd_.push_back(q[j]);
                                q.erase(q.begin() + static_cast<std::ptrdiff_t>(j));
                            }
                    }
                szturchnij(*tor);
            }
            break;
        case ZdDwukierunkowyBL: dwukierunkowyBL(z); break;
        case ZdZapytajPozwolenia:
            if (OnTelZPoz) {
                int istniejace = 0;
                for (const TTor& t : tory_t_) istniejace += t.exists ? 1 : 0;
                const bool dokm = !z.s2.empty() && z.s2[0] == '1';
                // s2 is a flag character followed by the track's name; the name is left out when
                // the post has a single track.
                const std::string torNazwa = istniejace == 1 || z.s2.empty() ? "" : z.s2.substr(1);
                mowi(OnTelZPoz, z.s1, torNazwa, dokm);
            }
            break;
        case ZdOdjazdSn:
        case ZdOdjazdKmSn:
            if (OnTelOdjazdSn) OnTelOdjazdSn(z.s1, z.kind == ZdOdjazdKmSn, godz, z.s2);
            break;
        case ZdDzwoni:
            if (OnDzwSn) OnDzwSn();
            break;
        case ZdOdjedzie:
        case ZdOdjedzieKm: mowi(OnTelOdjedzie, z.s1, z.kind == ZdOdjedzieKm, godz, z.s2); break;
        case ZdPorzucWjazd:
            // An s2 of "1" overrides a non-empty expected, but never a non-empty kmTrip or a mode
            // outside 7..10.
            if (tor && (tor->expected.empty() || z.s2 == "1") && tor->kmTrip.empty() && tor->mode >= 7 &&
                tor->mode <= 10) {
                tor->mode = 0;
                tor->t = (los_->next(4) + 7) * 1000;
            }
            break;
        case ZdOdjazd:
        case ZdOdjazdKm: mowi(OnTelOdjazd, z.s1, z.kind == ZdOdjazdKm, z.s3, z.s2); break;
        case ZdNieMoznaBD: mowi(OnTelNMWypBD, z.s1, z.s2); break;
        case ZdPrzedstawia:
            if (OnTelPrzedstSn) OnTelPrzedstSn();
            break;
        case ZdKoniecSn:
            if (OnTelKoniecSn) OnTelKoniecSn();
            break;
        case ZdZatrzymanyZam: mowi(OnTelZatrzymany, z.s1); break;
        case ZdZatrzymanySn: mowi(OnTelZatrzymanySn, z.s1); break;
        default: break;
    }
}

// Asks only if no marker from an earlier question is queued and the track shows no train that
// would explain the matter.
void TPostR::zapytajCoWyjechalo(const TZdarzenieTel& z) {
    if (!OnTelCoWyjechalo) return;
    for (const TZdarzenieTel& y : zdarzenia_)
        if (y.kind == ZdZnacznikPytania) return;
    const int n = torZdarzenia(z.s1);
    if (n >= 0) {
        const TTor& t = tory_t_[static_cast<std::size_t>(n)];
        if (!t.kmAnnounced.empty() || !t.expected.empty() || !t.kmTrip.empty() || !t.lineTrain.empty()) return;
    }
    if (ochlodzenie_ == 0) {
        PosterunekMowi(true);
        OnTelCoWyjechalo();
        ochlodzenie_ = 30000;
    }
    // The marker has no action of its own; it blocks further questions until it expires, and is
    // set even when ochlodzenie_ kept this one silent.
    DodajZdarzenie(ZdZnacznikPytania, 30000);
}

void TPostR::dwukierunkowyBL(TZdarzenieTel& z) {
    const int n = torZdarzenia(z.s1);
    if (n < 0) return;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    const bool wlacz = z.s2 == "wpr1" || z.s2 == "wpr2";
    if (z.s2.rfind("odw", 0) == 0 && (!t.kmTrip.empty() || !t.kmAnnounced.empty() || !t.expected.empty())) {
        // Switching off waits while trains are still on or announced for the track; krokZdarzen
        // copies these 10 s back to the queued event.
        z.timer = 10000;
        return;
    }
    t.R2K = wlacz;
    szturchnij(t);
    if (wlacz && t.mode == 0)
        for (TPoc& q : t.queue)
            if (q.announced && !q.asked && !q.reported) q.announced = q.reported = q.wblSent = q.nmpSent = false;
    if (OnUstawR2K) {
        // The fourth character carries the choice: "wpr2" and "odw2" give true, "wpr1" gives
        // false.
        const bool dwutor = z.s2.size() >= 4 && z.s2[3] == '2';
        if (wlacz)
            OnUstawR2K(t.name, true, dwutor, t.lastDepNo, t.lastDepTime);
        else
            OnUstawR2K(t.name, false, dwutor, "", "");
    }
}

}  // namespace nemb
