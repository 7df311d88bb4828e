// The second half of the post's step: each line track in turn watches its
// block, shows its signals and routes, asks for or announces the post's
// departures, sets the exit route, hands the train to the station and
// notices when the line is released behind it.
#include <algorithm>
#include <cstdlib>

#include "common/Liczniki.h"
#include "common/TimeTexts.h"
#include "posts/PostR.h"
#include "posts/Rozklad.h"

namespace nemb {

namespace {

constexpr std::int32_t MinutaTorow = 60000;
// Post time runs in days, so milliseconds are divided by this before they are added to czas_.
constexpr double MsDobyTorow = 86400000.0;
constexpr std::size_t NajwiecejZwolnionych = 8;

bool MaFaze(std::int32_t mode, std::initializer_list<std::int32_t> fazy) {
    return std::find(fazy.begin(), fazy.end(), mode) != fazy.end();
}

}  // namespace

void TPostR::krokTorow(double, double t1, std::int32_t dt) {
    for (std::size_t n = 0; n < tory_t_.size(); ++n)
        if (tory_t_[n].exists) krokToru(static_cast<int>(n), t1, dt);
}

// The line counts as free with no kilometre trip out or announced and no train expected. A train
// still on the line bars the next one, except where lods is negative, the track is not worked by
// telephone and SprMO holds; there a second may follow the first.
bool TPostR::liniaWolna(int n) {
    const TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (!t.kmTrip.empty() || !t.kmAnnounced.empty() || !t.expected.empty()) return false;
    return t.lineTrain.empty() || (t.lods < 0 && !telefoniczny(t) && SprMO(n));
}

// The order matters. The block is sampled before the signals and the line watch use it, and
// requests come before exits, so a departure announced now can get its exit in this same step. A
// phase change made further down shows in the signals on the next step, because the callbacks have
// already run.
void TPostR::krokToru(int n, double t1, std::int32_t dt) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (t.mode == 0) t.spareFlag = false;

    // One announced departure is enough to hold back further requests on this track and to let
    // podajWyjazd run.
    bool odjazdTrwa = false;
    for (TPoc& q : t.queue) {
        q.timer = DodajDoCzasu(q.timer, dt);
        odjazdTrwa = odjazdTrwa || q.announced;
    }

    if (t.askTimer > 0) {
        // The clamp makes the timer meet 0 once, and 0 afterwards means that no question is
        // pending. On a closed track it runs out without a call.
        t.askTimer = std::max(0, t.askTimer - dt);
        if (t.askTimer == 0 && !t.ZMK && OnTelCoZ) {
            PosterunekMowi(true);
            OnTelCoZ(t.lineTrain);
        }
    }

    // A closed or held track gives its trains back to the waiting list; a
    // departure already agreed is called off by telephone.
    if (t.ZMK || t.WWP)
        for (std::size_t j = t.queue.size(); j-- > 0;) {
            // Walking down from the end lets the last entry fill the gap, since whatever is moved
            // into place j has already been looked at. The copy into odjazd_ must come before the
            // move, which overwrites q.
            TPoc& q = t.queue[j];
            // Trains with zmkOk stay, so a closed track can still have departures; the two
            // departure steps let them past their line checks by testing ZMK.
            if (q.zmkOk) continue;
            Loguj("Tor " + t.name + " [" + std::to_string(n) + "] zamknięty, przesunięto " + q.number +
                  " do kolejki oczekujących");
            if ((q.asked && q.announced) || q.reported) {
                if (q.reported) ZglosZatrzymanie(q.number);
                DodajZdarzenie(ZdZatrzymanyZam, 6000 + los_->next(1000), q.number);
            }
            // With these flags cleared the train starts afresh, as if nothing had been asked or
            // said about it.
            q.announced = q.asked = q.reported = q.wblSent = q.nmpSent = false;
            odjazd_.push_back(q);
            if (j + 1 != t.queue.size()) q = std::move(t.queue.back());
            t.queue.pop_back();
        }

    // Block sampling: any change on an idle track has it looked at again soon.
    bool poprzedniSZ = false;
    if (t.bl) {
        // The line watch below needs the change in SZ, so the old value is kept before lastSZ is
        // overwritten.
        poprzedniSZ = t.lastSZ;
        const bool mw = SprMW(n), mo = SprMO(n), mk = SprMK(n), sz = SprSZ(n, dt);
        // After a change an idle track rests for 8 s plus the draw (a draw of 3 gives 11 s),
        // because both departure steps want t.t at 0. A longer rest already running is kept. A
        // change of MO does not count where wblOnDemand is set.
        if (t.mode == 0 && (mw != t.lastMW || (mo != t.lastMO && !t.wblOnDemand) || mk != t.lastMK || sz != t.lastSZ))
            t.t = std::max(t.t, (los_->next(5) + 8) * 1000);
        t.lastMW = mw;
        t.lastMO = mo;
        t.lastMK = mk;
        t.lastSZ = sz;
    }

    // Signals and routes as the station sees them; each is reported on change.
    t.semWj = t.mode == 9;
    // The route outlasts the signal: in phase 10 the entry signal is back at stop with the route
    // still set, and phase 4 does the same for the exit.
    t.utwWj = MaFaze(t.mode, {9, 10});
    t.semWyj = MaFaze(t.mode, {1, 2}) && t.wantSemWyj;
    t.utwWyj = MaFaze(t.mode, {1, 2, 4}) && t.wantUtwWyj;
    // Once back at stop the exit signal stays so for this departure.
    if (!(t.utwWyj && t.semWyj && !((t.bl && !SprMO(n)) || t.eonBusy))) t.wantSemWyj = false;
    if (!t.utwWyj) t.wantUtwWyj = false;
    // The number of the first expected train goes out only with a clearing signal, and is empty
    // when none is expected.
    if (t.semWj != t.lastSemWj && OnSemWj) OnSemWj(n, t.semWj && !t.expected.empty() ? t.expected.front() : "", t.semWj);
    if (t.semWyj != t.lastSemWyj && OnSemWyj) OnSemWyj(n, t.semWyj);
    if (t.utwWj != t.lastUtwWj && OnUtwWj) OnUtwWj(n, t.utwWj);
    if (t.utwWyj != t.lastUtwWyj && OnUtwWyj) OnUtwWyj(n, t.utwWyj);
    t.lastSemWj = t.semWj;
    t.lastSemWyj = t.semWyj;
    t.lastUtwWj = t.utwWj;
    t.lastUtwWyj = t.utwWyj;

    // The line watch.
    if (t.bl) {
        if (!poprzedniSZ && t.lastSZ) {
            // An occupied line is queried only when no known train explains it: none announced,
            // expected, out on the line or named in wyp for its exit.
            if ((!t.ZMK || t.lods >= 0) && t.kmAnnounced.empty() && t.expected.empty() && t.kmTrip.empty() &&
                t.lineTrain.empty() && t.wyp.empty())
                DodajZdarzenie(ZdLiniaZajeta, 10000, std::to_string(n));
        } else if (poprzedniSZ && !t.lastSZ && t.mode != 4 && !t.lineTrain.empty() && !telefoniczny(t) && !t.ZMK) {
            // SZ falling outside phase 4 is taken as the train having cleared the line. Telephone
            // working and a closed track are left out of this.
            Loguj("Potwierdzenie zwolnienia toru przez " + t.lineTrain + " na podstawie wskazań blokady liniowej");
            if (t.lods > 0) {
                t.releasedNo = t.lineTrain;
                t.releasedTime = CzasNaTekst(t1);
            }
            t.released.push_back(t.lineTrain);
            // The oldest number goes first: a ninth entry pushes out the first.
            if (t.released.size() > NajwiecejZwolnionych) t.released.erase(t.released.begin());
            t.lineTrain.clear();
            // Otherwise the post would still ask about a train whose release it already knows.
            t.askTimer = 0;
        }
    }

    if (t.mode == 9 && !testWjazdu(n)) t.mode = 10;

    // odjazdTrwa goes in by reference and may come back true, which opens podajWyjazd in this
    // step.
    zadaniaOdjazdu(n, odjazdTrwa);
    if (odjazdTrwa) podajWyjazd(n);

    if (t.t > 0) {
        // A phase is called once, when its timer reaches 0, and has to set t.t again if it wants
        // another turn.
        t.t = std::max(0, t.t - dt);
        if (t.t == 0) fazaToru(n, t1);
    }

    krokPozwolenia(n, dt);

    if (t.departWait > 0) t.departWait = t.lastMO ? 0 : std::max(0, t.departWait - dt);

    // Sent trains are only marked until here, so that references and indexes into the queue hold
    // through the steps above.
    t.queue.erase(std::remove_if(t.queue.begin(), t.queue.end(), [](const TPoc& q) { return q.mark; }),
                  t.queue.end());
}

void TPostR::zadajLinii(int n) {
    const TTor& t = tory_t_[static_cast<std::size_t>(n)];
    if (!t.bl || SprMO(n)) return;
    const std::string s1 = std::to_string(n);
    // With a negative lods the second request comes later the larger its size: lods -2 and a draw
    // of 4 give 4 + 10 + 13 = 27 s.
    if (t.lods < 0) {
        DodajZdarzenie(ZdBLZwbl, (los_->next(2) + 2) * 1000, s1);
        if (!t.wblOnDemand) DodajZdarzenie(ZdBLWbl, (los_->next(10) + std::abs(t.lods) * 5 + 13) * 1000, s1);
    } else if (!t.wblOnDemand) {
        DodajZdarzenie(ZdBLWbl, (los_->next(10) + 20) * 1000, s1);
    }
}

// Starts at most one departure: the post either announces it itself, which sets odjazdTrwa, or
// asks for permission, which fills fcno. Either one stops the rest of the queue.
void TPostR::zadaniaOdjazdu(int n, bool& odjazdTrwa) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    for (std::size_t j = 0; j < t.queue.size(); ++j) {
        TPoc& q = t.queue[j];
        // The timer is negative until the departure is due. With WyprzZPoz at 5 a train is taken
        // up once its timer is above -300000, five minutes ahead.
        if (!t.fcno.empty() || q.timer <= -WyprzZPoz * MinutaTorow || q.asked || q.announced || q.mark) continue;
        if (t.mode != 0 || t.modep != 0 || t.t != 0 || odjazdTrwa) continue;
        if (!t.ZMK && !(MoznaWyprawic(n, q.priority, q.timer) && liniaWolna(n))) continue;
        if (!(t.ZMK || SprMW(n) || SprMO(n) || telefoniczny(t) || !t.bl)) continue;

        bool jestKn = false;
        for (const TTor& k : tory_t_) jestKn = jestKn || (k.exists && k.kn && !k.ZMK);
        // An arrival report still owed rules this out, because the report is passed on along with
        // a telephone request.
        const bool samZapowiada = t.kw && !t.R2K && jestKn && !q.doKm && t.arrivalNo.empty() && !ZZPoz &&
                                  !(ZZPozT && (q.priority == 2 || q.priority == 3)) && !t.ZMK;
        if (samZapowiada) {
            // The post announces the departure itself.
            q.announced = true;
            if (t.lodsZero) {
                // The planned time is the time left plus 30 s: a timer of -120000 gives 150 s from
                // now. An overdue train counts as having no time left.
                const std::string plan = CzasNaTekst(czas_ + (std::max(0, -q.timer) + 30000) / MsDobyTorow);
                // d adds up along the call, since each event's delay counts from now and not from
                // the event before.
                std::int32_t d = (los_->next(5) + 1) * 1000;
                DodajZdarzenie(ZdDzwoni, d);
                d += 8000 + los_->next(1000);
                DodajZdarzenie(ZdPrzedstawia, d);
                d += 3000 + los_->next(1000);
                DodajZdarzenie(ZdOdjazdSn, d, q.number, t.name, plan);
                d += 8000 + los_->next(1000);
                DodajZdarzenie(ZdKoniecSn, d);
                DodajZdarzenie(ZdOdjedzie, d + 6000 + los_->next(1000), q.number, t.name, plan);
                // The call is made before departure here, so wyjazdPociagu must not make it again.
                q.reported = true;
            }
            odjazdTrwa = true;
            zadajLinii(n);
        } else {
            // The post asks permission by telephone; a report still owed goes first.
            t.fcno = q.number;
            if (OnTelZPoz) {
                // Only one owed report is given per request, the arrival first, and it is cleared
                // so that it is told once.
                if (!t.arrivalNo.empty() && OnTelPrzyjazd) {
                    PosterunekMowi(true);
                    OnTelPrzyjazd(t.arrivalNo, t.arrivalTime, t.name);
                    t.arrivalNo.clear();
                    t.arrivalTime.clear();
                } else if (!t.releasedNo.empty() && t.lods > 1 && OnTelPrzejazd) {
                    PosterunekMowi(true);
                    OnTelPrzejazd(t.releasedNo, t.releasedTime);
                    t.releasedNo.clear();
                    t.releasedTime.clear();
                }
                // The track is named only if another entry in the table lacks kn or has R2K. The
                // text is the kilometre flag followed by the name: a kilometre trip on track "2"
                // gives "12".
                bool nazwij = false;
                for (std::size_t k = 0; k < tory_t_.size(); ++k)
                    if (static_cast<int>(k) != n && (!tory_t_[k].kn || tory_t_[k].R2K)) nazwij = true;
                DodajZdarzenie(ZdZapytajPozwolenia, 5000 + los_->next(2000), q.number,
                               std::string(q.doKm && !t.ZMK ? "1" : "0") + (nazwij ? t.name : ""));
            }
            q.asked = true;
        }
    }
}

void TPostR::podajWyjazd(int n) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    for (std::size_t j = 0; j < t.queue.size(); ++j) {
        TPoc& q = t.queue[j];
        // The exit may be set from 30 s before the departure is due.
        if (!q.announced || q.timer <= -30000 || q.mark) continue;
        if (t.mode != 0 || t.modep != 0 || t.t != 0 || t.departWait != 0) continue;
        if (!t.ZMK && !(MoznaWyprawic(n, q.priority, q.timer) && liniaWolna(n))) continue;
        const bool mo = SprMO(n);
        if (t.bl && !t.ZMK && !telefoniczny(t) && !mo) {
            // The block does not let the train go yet.
            if (SprMW(n) && t.wblOnDemand && !q.wblSent) {
                DodajZdarzenie(ZdBLWbl, 1, std::to_string(n));
                q.wblSent = true;
            } else if ((!t.kn || !t.oneWayBlock) && q.timer > 10000 && !q.nmpSent) {
                // Queued once per train, and only when it is more than 10 s late; podajWyjazd
                // removes it again if the exit is set first.
                DodajZdarzenie(ZdNieMoznaWyprawic, (los_->next(11) + 50) * 1000, std::to_string(n), q.number);
                q.nmpSent = true;
            }
            continue;
        }
        Loguj("Podano wyjazd dla " + q.number);
        // The phase starts even if the signal may not clear, as for a kilometre trip; the train
        // then leaves with the exit signal at stop.
        t.wantSemWyj = !((!mo && t.bl) || t.eonBusy || q.doKm);
        t.wantUtwWyj = t.wantSemWyj;
        t.mode = 1;
        t.t = (los_->next(21) + 40) * 1000;
        // Later phases find the train by this number, not by its place in the queue, which can
        // change between steps.
        t.wyp = q.number;
        t.szl = q.doKm;
        const std::string s1 = std::to_string(n);
        usunZdarzenia([&](const TZdarzenieTel& z) { return z.kind == ZdNieMoznaWyprawic && z.s1 == s1; });
    }
}

void TPostR::fazaToru(int n, double t1) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    switch (t.mode) {
        case 1: wyjazdPociagu(n, t1); break;
        case 2:
            Loguj("Odwołano nastawiony przebieg wyjazdowy");
            t.mode = 3;
            t.t = (los_->next(11) + 20) * 1000;
            break;
        case 3: odwolanieWyjazdu(n); break;
        case 4:
            // Only a post configured with a departure time-out times this phase.
            koniecOdjazdu(t);
            break;
        case 7: case 8: case 11: case 12: fazaWjazdu(n); break;
        default: break;
    }
}

void TPostR::wyjazdPociagu(int n, double t1) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    const std::string s1 = std::to_string(n);
    for (std::size_t j = 0; j < t.queue.size() && t.mode == 1; ++j) {
        TPoc& q = t.queue[j];
        if (q.number != t.wyp || q.mark) continue;
        if (OnWyjazd) {
            std::string ogr;
            // An empty list covers all tracks. The added commas make names match whole: "2" is
            // sought as ",2," and is not found in ",1,12,".
            for (const TOgrSSP& o : ograniczenia_)
                if (o.tracks.empty() || o.tracks == "," || ("," + o.tracks + ",").find("," + t.name + ",") != std::string::npos)
                    ogr += (ogr.empty() ? "" : ";") + o.text;
            // The time handed on is a time of day, as the timetable writes it.
            const float odj2 = static_cast<float>(CzasRozkladu(q.odj).value_or(-1.0));
            OnWyjazd(n, q.speed, q.number, q.consist, q.stops, q.wait4, ogr, t.bl && t.lods < 0 && t.TZP,
                     t.kn && (t.oneWayBlock || !t.bl), odj2);
        }
        q.mark = true;
        t.mode = 4;
        // With CzasOdjazdu at 0 no timer runs, and phase 4 lasts until ZmianaEON or
        // PociagMinalKoniec ends it.
        if (CzasOdjazdu > 0) t.t = CzasOdjazdu;

        std::int32_t d = (los_->next(3) + 3) * 1000;
        if (!q.reported) {
            DodajZdarzenie(ZdDzwoni, d);
            d += 8000 + los_->next(1000);
            DodajZdarzenie(ZdPrzedstawia, d);
            d += 3000 + los_->next(1000);
            DodajZdarzenie(t.szl ? ZdOdjazdKmSn : ZdOdjazdSn, d, t.wyp, t.name);
            d += 8000 + los_->next(1000);
            DodajZdarzenie(ZdKoniecSn, d);
            d += 6000 + los_->next(1000);
        } else {
            d += 5000;
        }
        if (OnBLPo && !t.szl && t.bl) DodajZdarzenie(ZdBLPo, d, s1);

        // The departure is given as 10 s before the end of this step.
        const std::string godz = CzasNaTekst(t1 - 10.0 / 86400.0);
        if (!q.reported) {
            d += (los_->next(6) + 10) * 1000;
            if (OnTelOdjazd) {
                const bool zwykly = !t.TZP && !t.szl && t.bl && !(t.R2K && t.oneWayBlock) &&
                                    (t.kw || !t.oneWayBlock) && !t.ZMK;
                if (zwykly) {
                    // A train sent after a telephone request is not reported again.
                    if (!q.asked) DodajZdarzenie(ZdOdjazd, d, q.number, t.name);
                } else {
                    DodajZdarzenie(t.szl && !t.ZMK ? ZdOdjazdKm : ZdOdjazd, d, q.number, t.name, godz);
                }
            }
        }
        q.reported = true;
        t.lastDepNo = t.wyp;
        t.lastDepTime = godz;
        if (t.szl) {
            t.kmTrip = t.wyp;
            Loguj("Wypuszczono " + t.wyp + " do kilometra");
        } else {
            t.lineTrain = t.wyp;
            Loguj("Wypuszczono " + t.wyp);
            // With CzasPrzej at 6 and a draw of 120 the question comes after 17 minutes and 120 s,
            // so 19 minutes.
            if (!t.ZMK) t.askTimer = los_->next(600) * 1000 + (CzasPrzej * 2 + 5) * MinutaTorow;
        }
        t.wyp.clear();
    }
    if (t.mode != 4) {
        // The train is gone from the queue: the exit is dropped.
        t.mode = 0;
        t.t = 10000;
        t.wyp.clear();
        t.szl = false;
    }
}

// The train keeps its place in the queue but loses its announcement, and the station is told that
// it is held.
void TPostR::odwolanieWyjazdu(int n) {
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    for (TPoc& q : t.queue) {
        if (t.wyp.empty() || q.number != t.wyp) continue;
        if (q.reported) ZglosZatrzymanie(q.number);
        t.wyp.clear();
        q.announced = q.reported = q.wblSent = q.nmpSent = false;
        if (OnTelZatrzymany && !q.number.empty()) {
            PosterunekMowi(true);
            OnTelZatrzymany(q.number);
        }
    }
    t.mode = 0;
    t.t = 10000;
    t.wyp.clear();
    t.szl = false;
    DodajZdarzenie(ZdBLoWbl, (los_->next(2) + 9) * 1000, std::to_string(n));
}

// Shared by the time-out, the detection point and the train's passing. The 10 s rest keeps the
// next departure from starting at once.
void TPostR::koniecOdjazdu(TTor& t) {
    t.mode = 0;
    t.t = 10000;
    t.szl = false;
}

// The last event fills each gap, so the order of the list is not kept.
void TPostR::usunZdarzenia(const std::function<bool(const TZdarzenieTel&)>& ktore) {
    for (std::size_t i = zdarzenia_.size(); i-- > 0;)
        if (ktore(zdarzenia_[i])) {
            if (i + 1 != zdarzenia_.size()) zdarzenia_[i] = std::move(zdarzenia_.back());
            zdarzenia_.pop_back();
        }
}

}  // namespace nemb
