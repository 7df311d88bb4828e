// What the signaller tells the post about trains: asking and giving
// permission, holding and stopping trains, departures and arrivals. Each
// phrase changes what the post knows about the line and queues its spoken
// answer, 3 to 5 s later.
#include <algorithm>

#include "common/TimeTexts.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

// Milliseconds in a day. czas_ counts in days, so a delay in ms is divided by this before it is
// added: 30000 / 86400000 moves the clock 30 s on.
constexpr double MsDoby = 86400000.0;

// Manewr accepts only the bare word, in any case. ZawieraManewr also accepts the per-track form
// built further down, such as "manewr2".
bool Manewr(const std::string& numer) { return RowneBezWielkosci(numer, "manewr"); }
bool ZawieraManewr(const std::string& s) { return MaleAscii(s).find("manewr") != std::string::npos; }

// Compares exactly, unlike the RowneBezWielkosci lookups, so case matters here.
bool NaLiscie(const std::vector<std::string>& lista, const std::string& numer) {
    return std::find(lista.begin(), lista.end(), numer) != lista.end();
}

}  // namespace

void TPostR::zrozumial() { DodajZdarzenie(ZdZrozumial, 3000 + los_->next(1000)); }
void TPostR::jakiNumer() { DodajZdarzenie(ZdJakiNr, 3000 + los_->next(2000)); }
void TPostR::jakiTor() { DodajZdarzenie(ZdJakiTor, 3000 + los_->next(2000)); }

int TPostR::istniejaceTory() const {
    return static_cast<int>(std::count_if(tory_t_.begin(), tory_t_.end(), [](const TTor& t) { return t.exists; }));
}

// Gives an index into tory_t_, or -1 when nothing fits. Both the name and the condition must hold
// for a named track. If two tracks fit and no name was given, the answer is -1 and the callers ask
// which track is meant.
int TPostR::wybierzTor(const std::string& tor, const std::function<bool(const TTor&)>& warunek) const {
    int wybrany = -1;
    for (std::size_t k = 0; k < tory_t_.size(); ++k) {
        const TTor& t = tory_t_[k];
        if (!t.exists || !warunek(t)) continue;
        if (!tor.empty()) {
            if (RowneBezWielkosci(t.name, tor)) wybrany = static_cast<int>(k);
        } else {
            // Unnamed: only when it is the one track that fits.
            if (wybrany != -1) return -1;
            wybrany = static_cast<int>(k);
        }
    }
    return wybrany;
}

// True when the number belongs to a train the post itself is sending, either still in odjazd_ or
// queued on an existing track. Such a number cannot also be a train coming towards the post, so
// callers answer it by asking for the number again.
bool TPostR::wlasnyPociag(const std::string& numer) const {
    auto jest = [&](const std::vector<TPoc>& l) {
        return std::any_of(l.begin(), l.end(), [&](const TPoc& p) { return RowneBezWielkosci(p.number, numer); });
    };
    if (jest(odjazd_)) return true;
    return std::any_of(tory_t_.begin(), tory_t_.end(), [&](const TTor& t) { return t.exists && jest(t.queue); });
}

// Drops the pending events tied to handing over this train on track n. n must be a valid track
// index, since its name is looked up for the comparison.
void TPostR::usunPrzekazanie(const std::string& numer, int n) {
    // Re-checks carry the train in s2, start-block requests the track's name in s1.
    const std::string nazwa = NazwaToru(n);
    usunZdarzenia([&](const TZdarzenieTel& z) {
        return (z.kind == ZdPrzekazanie && RowneBezWielkosci(z.s2, numer)) || (z.kind == ZdZBlok && z.s1 == nazwa);
    });
}

void TPostR::zgloszenieRuchu() {
    UzbrojKoniecRozmowy();
    // A train reported towards the post answers its questions about the line.
    usunZdarzenia([](const TZdarzenieTel& z) {
        return z.kind == ZdJakiNr || z.kind == ZdCoWyjechalo || z.kind == ZdZnacznikPytania;
    });
}

// A named track is taken whatever its flags. Without a name, tracks with kw are left out, and so
// are those with ZMK unless the post has just one track. With two plain tracks the result is -1;
// with one plain and one ZMK track it is the plain one.
int TPostR::torKuPosterunkowi(const std::string& tor) const {
    const bool jedenTor = istniejaceTory() == 1;
    return wybierzTor(tor, [&](const TTor& t) { return !tor.empty() || (!t.kw && (!t.ZMK || jedenTor)); });
}

// Handles a request to send a train towards the post. A refusal queues ZdStoj with the number of
// the train in the way. An acceptance records the train and starts the poz/modep/tp countdown,
// with no spoken answer queued here.
void TPostR::ZadaniePozwolenia(const std::string& numerWe, const std::string& torWe, bool dokm) {
    zgloszenieRuchu();
    std::string numer = UsunBiale(numerWe);
    const std::string tor = UsunBiale(torWe);
    if (wlasnyPociag(numer)) return jakiNumer();
    const int n = torKuPosterunkowi(tor);
    if (n < 0) return jakiTor();
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    // The track name is appended so that shunting on two tracks stays distinguishable: "manewr" on
    // track "2" is stored as "manewr2".
    if (Manewr(numer)) numer = "manewr" + t.name;
    t.fcno.clear();

    // A repeated request for a train already recorded gets past several of the refusals below and
    // is not stored a second time.
    const bool zapowiedziany = NaLiscie(t.expected, numer) || t.kmAnnounced == numer;
    // At least one train is allowed even when lods is zero or negative: -1 gives 1, 3 gives 3.
    const auto maxPoc = static_cast<std::size_t>(std::max(t.lods, 1));
    // A train of the post's own already announced on this track blocks the request, whatever ZMK
    // says.
    bool odmowa = std::any_of(t.queue.begin(), t.queue.end(), [](const TPoc& q) { return q.announced; });
    if (!t.ZMK) {
        // Despite its name, true when neither number contains "rob". A new train to the kilometre
        // may therefore join one already announced only if at least one of the two contains it.
        const bool robocze = MaleAscii(t.kmAnnounced).find("rob") == std::string::npos &&
                             MaleAscii(numer).find("rob") == std::string::npos;
        // An occupied line refuses even a train already recorded. The limit on expected trains
        // applies for lods >= 0 or telephone working, and mode 12 allows one more: with maxPoc 1
        // and one train expected, 1 - 1 < 1 lets a second in, while with two expected it is
        // refused. The subtraction cannot wrap, because the size was first checked to be at least
        // maxPoc.
        odmowa = odmowa || (t.mode >= 1 && t.mode <= 6 && !zapowiedziany) || !t.lineTrain.empty() ||
                 !t.kmTrip.empty() || (!t.kmAnnounced.empty() && !zapowiedziany && (!dokm || robocze)) ||
                 (t.expected.size() >= maxPoc && !zapowiedziany && (t.lods >= 0 || telefoniczny(t)) &&
                  !(t.mode == 12 && t.expected.size() - 1 < maxPoc));
    }
    if (odmowa) {
        // The reason is picked by precedence: train on the line, announced kilometre train,
        // kilometre trip, then the first expected train, and last the post's own announced train.
        // It stays empty when t.mode alone caused the refusal.
        std::string powod = !t.lineTrain.empty()     ? t.lineTrain
                            : !t.kmAnnounced.empty() ? t.kmAnnounced
                            : !t.kmTrip.empty()      ? t.kmTrip
                                                     : "";
        if (powod.empty() && t.expected.empty()) {
            for (const TPoc& q : t.queue)
                if (q.announced) powod = q.number;
        } else if (powod.empty()) {
            powod = t.expected.front();
        }
        DodajZdarzenie(ZdStoj, 3000 + los_->next(2000), numer, powod);
        return;
    }
    if (dokm && t.kmAnnounced.empty()) {
        t.kmAnnounced = PrzytnijNapis(numer, DlNapisu64);
        Loguj("Zgłoszono " + numer + " po torze " + t.name + " do kilometra");
    } else if (!dokm && !zapowiedziany) {
        t.expected.push_back(PrzytnijNapis(numer, DlNapisu64));
        Loguj("Zgłoszono " + numer + " po torze " + t.name);
    }
    // poz, modep and tp belong together; the methods that withdraw or end the announcement reset
    // all three. tp comes to 4, 5 or 6 s.
    t.poz = PrzytnijNapis(numer, DlNapisu64);
    t.modep = 1;
    t.tp = (los_->next(3) + 4) * 1000;
    // Falls 2 s before tp runs out, so 2 to 4 s from now. The track index travels as text in s1,
    // which is how Zatrzymac and Zatrzymany find the event to remove it.
    if (t.bl && t.lods < 0 && SprSZ(n, 0) && SprOP(n)) DodajZdarzenie(ZdBLAZK, t.tp - 2000, std::to_string(n));
}

// Handles permission given for one of the post's queued trains. The first queue entry with this
// number and no obstacle is marked announced and the search ends. With answer false the state
// changes just the same, but nothing is said.
void TPostR::DaniePozwolenia(const std::string& numerWe, bool answer) {
    const std::int32_t tz = 3000 + los_->next(1000);
    UzbrojKoniecRozmowy();
    const std::string numer = UsunBiale(numerWe);
    std::string blokuje, inny;
    bool przyjete = false;
    for (std::size_t k = 0; k < tory_t_.size() && !przyjete; ++k) {
        TTor& t = tory_t_[k];
        if (!t.exists) continue;
        const int n = static_cast<int>(k);
        for (TPoc& q : t.queue) {
            if (!RowneBezWielkosci(q.number, numer)) continue;
            t.fcno.clear();
            // These obstacles count only without ZMK. blokuje holds a train already on the line,
            // inny one announced towards the post; the two lead to different answers below.
            if (!t.ZMK) {
                if (!t.kmTrip.empty()) blokuje = t.kmTrip;
                if (!t.kmAnnounced.empty()) inny = t.kmAnnounced;
                // A train on the line does not block when SprMO holds, lods is negative and
                // telephone working is off.
                if (!t.lineTrain.empty() && !(SprMO(n) && t.lods < 0 && !telefoniczny(t))) blokuje = t.lineTrain;
                if (!t.expected.empty()) inny = t.expected.front();
            }
            if (!blokuje.empty() || !inny.empty()) continue;
            // From here on ZadaniePozwolenia refuses requests on this track, until Stoj or
            // Zatrzymac takes the flag back.
            q.announced = true;
            // 25 to 30 s.
            t.departWait = (los_->next(6) + 25) * 1000;
            if (t.lodsZero) {
                // Planned departure is 30 s from now plus whatever a negative timer still has to
                // run: a timer of -60000 gives 90 s, while a positive one gives just the 30 s.
                const std::string plan = CzasNaTekst(czas_ + (std::max(0, -q.timer) + 30000) / MsDoby);
                // d accumulates, so the events keep their order whatever the random parts are:
                // departure message, ringing, introduction, departure report, end of call. The
                // last one comes about 39 to 46 s after the permission.
                std::int32_t d = tz + 2000 + los_->next(1000);
                DodajZdarzenie(q.doKm ? ZdOdjedzieKm : ZdOdjedzie, d, q.number, t.name, plan);
                d += 15000 + los_->next(2000);
                DodajZdarzenie(ZdDzwoni, d);
                d += 8000 + los_->next(1000);
                DodajZdarzenie(ZdPrzedstawia, d);
                d += 3000 + los_->next(1000);
                DodajZdarzenie(q.doKm ? ZdOdjazdKmSn : ZdOdjazdSn, d, q.number, t.name, plan);
                d += 8000 + los_->next(1000);
                DodajZdarzenie(ZdKoniecSn, d);
                // Set at once, since the departure report is already queued above.
                q.reported = true;
            }
            zadajLinii(n);
            przyjete = true;
            break;
        }
    }
    if (!answer) return;
    // Permission for the very train that is out on the line is simply acknowledged. A train
    // announced the other way gives ZdNieMoznaBD with its number; anything else, including an
    // unknown number, makes the post ask for the number.
    if (przyjete || (RowneBezWielkosci(numer, blokuje) && inny.empty()))
        DodajZdarzenie(ZdZrozumial, tz);
    else if (!inny.empty())
        DodajZdarzenie(ZdNieMoznaBD, tz, numer, inny);
    else
        DodajZdarzenie(ZdJakiNr, tz);
}

// Handles a refusal of a train the post asked about; entries without asked are passed over. If
// permission had already been given it is withdrawn, otherwise the refusal is just acknowledged.
void TPostR::Stoj(const std::string& numerWe) {
    UzbrojKoniecRozmowy();
    const std::string numer = UsunBiale(numerWe);
    for (TTor& t : tory_t_) t.fcno.clear();
    for (std::size_t k = 0; k < tory_t_.size(); ++k) {
        TTor& t = tory_t_[k];
        if (!t.exists) continue;
        for (TPoc& q : t.queue) {
            if (!q.asked || !RowneBezWielkosci(q.number, numer)) continue;
            if (q.announced) {
                // All four flags go together, so the train is back to having no permission and
                // DaniePozwolenia can announce it afresh.
                q.announced = q.reported = q.wblSent = q.nmpSent = false;
                DodajZdarzenie(ZdZatrzymany, 3000 + los_->next(2000), q.number);
                // Comes after 10 or 11 s, behind the spoken ZdZatrzymany at 3 to 5 s.
                DodajZdarzenie(ZdBLoWbl, (los_->next(2) + 10) * 1000, std::to_string(k));
            } else {
                zrozumial();
            }
            return;
        }
    }
    jakiNumer();
}

// Stops a train wherever it is found, track by track: in the post's queue, already on the line, or
// first among the expected. The first match ends the search; no match makes the post ask for the
// number.
void TPostR::Zatrzymac(const std::string& numerWe) {
    UzbrojKoniecRozmowy();
    const std::string numer = UsunBiale(numerWe);
    for (std::size_t k = 0; k < tory_t_.size(); ++k) {
        TTor& t = tory_t_[k];
        if (!t.exists) continue;
        const int n = static_cast<int>(k);
        for (TPoc& q : t.queue) {
            if (!RowneBezWielkosci(q.number, numer)) continue;
            t.fcno.clear();
            // Decides how far the departure has gone. In mode 1 the route must first be cancelled,
            // in modes 2 and 3 a repeated order changes nothing and queues no answer, and
            // otherwise the train is held straight away.
            const bool wyjazdTego = RowneBezWielkosci(t.wyp, numer);
            if (t.mode == 1 && wyjazdTego) {
                // The exit route is cancelled; the train is reported held afterwards.
                t.mode = 2;
                // 5 to 10 s.
                t.t = (los_->next(6) + 5) * 1000;
            } else if ((t.mode == 2 || t.mode == 3) && wyjazdTego) {
            } else {
                q.announced = q.reported = q.wblSent = q.nmpSent = false;
                DodajZdarzenie(ZdZatrzymany, 3000 + los_->next(2000), numer);
                DodajZdarzenie(ZdBLoWbl, (los_->next(2) + 10) * 1000, std::to_string(n));
            }
            return;
        }
        if (RowneBezWielkosci(t.lineTrain, numer) || RowneBezWielkosci(t.kmTrip, numer)) {
            // Too late: it has left.
            DodajZdarzenie(ZdOdjazd, 3000 + los_->next(2000), numer, t.name);
            return;
        }
        // Looks at the next train to arrive and no further. Its number stays in expected; it is
        // Zatrzymany that takes it out.
        if (!t.expected.empty() && RowneBezWielkosci(t.expected.front(), numer)) {
            const std::string s1 = std::to_string(n);
            // Pending events for this track must go before the acknowledgement, or they would
            // still act for a train that has been stopped.
            usunZdarzenia([&](const TZdarzenieTel& z) { return z.kind == ZdBLAZK && z.s1 == s1; });
            usunPrzekazanie(numer, n);
            t.poz.clear();
            t.modep = 0;
            t.tp = 0;
            // In modes 7 to 10 the entry is abandoned after 5 to 7 s. The "1" sets this apart from
            // the same event queued by Zatrzymany, which passes no second text.
            if (t.mode >= 7 && t.mode <= 10) DodajZdarzenie(ZdPorzucWjazd, (los_->next(3) + 5) * 1000, s1, "1");
            zrozumial();
            return;
        }
    }
    jakiNumer();
}

// Handles the report that an expected train is held at the other end. It is withdrawn from
// kmAnnounced and expected on all existing tracks, and the post asks for the number if it was on
// none of them.
void TPostR::Zatrzymany(const std::string& numerWe) {
    UzbrojKoniecRozmowy();
    std::string numer = UsunBiale(numerWe);
    // A bare "manewr" never equals the stored per-track form, so it is replaced by the stored
    // number. If several tracks hold one, the last is used.
    if (Manewr(numer))
        for (const TTor& t : tory_t_)
            if (t.exists && ZawieraManewr(t.kmAnnounced)) numer = t.kmAnnounced;
    bool cokolwiek = false;
    for (std::size_t k = 0; k < tory_t_.size(); ++k) {
        TTor& t = tory_t_[k];
        if (!t.exists) continue;
        const int n = static_cast<int>(k);
        bool tutaj = false;
        if (RowneBezWielkosci(t.kmAnnounced, numer)) {
            Loguj("Odwołano " + numer);
            t.kmAnnounced.clear();
            tutaj = true;
        }
        // The others keep their order: the first is the next to arrive.
        for (std::size_t j = t.expected.size(); j-- > 0;)
            if (RowneBezWielkosci(t.expected[j], numer)) {
                Loguj("Odwołano " + numer);
                // Running from the back keeps the erase harmless to the loop: only entries already
                // visited shift. Duplicates of the number are all removed.
                t.expected.erase(t.expected.begin() + static_cast<std::ptrdiff_t>(j));
                tutaj = true;
            }
        const std::string s1 = std::to_string(n);
        usunZdarzenia([&](const TZdarzenieTel& z) { return z.kind == ZdBLAZK && z.s1 == s1; });
        if (tutaj) usunPrzekazanie(numer, n);
        t.poz.clear();
        t.modep = 0;
        t.tp = 0;
        if (t.mode >= 7 && t.mode <= 10) DodajZdarzenie(ZdPorzucWjazd, (los_->next(6) + 10) * 1000, s1);
        cokolwiek = cokolwiek || tutaj;
    }
    if (cokolwiek)
        zrozumial();
    else
        jakiNumer();
}

// Handles a reported arrival by clearing the first place that holds the train. Per track the order
// is kmAnnounced, kmTrip, lineTrain, and the search stops at the first track with a match.
void TPostR::Przyjazd(const std::string& numerWe, bool answer) {
    UzbrojKoniecRozmowy();
    const std::string numer = UsunBiale(numerWe);
    const std::string log = "Telefoniczne zgłoszenie przyjazdu " + numer;
    // Ends an announced kilometre train along with its poz/modep/tp countdown. Used for an exact
    // match and for the fallback below.
    auto zgloszonyKm = [&](TTor& t) {
        Loguj(log);
        t.kmAnnounced.clear();
        t.poz.clear();
        t.modep = 0;
        t.tp = 0;
    };
    bool pasuje = false;
    for (TTor& t : tory_t_) {
        if (!t.exists) continue;
        if (RowneBezWielkosci(t.kmAnnounced, numer)) {
            zgloszonyKm(t);
        } else if (RowneBezWielkosci(t.kmTrip, numer)) {
            Loguj(log);
            t.kmTrip.clear();
        } else if (RowneBezWielkosci(t.lineTrain, numer)) {
            // The number must be saved before lineTrain is cleared further down; this happens only
            // for lods above zero.
            if (t.lods > 0) {
                t.releasedNo = t.lineTrain;
                t.releasedTime = CzasNaTekst(czas_);
            }
            Loguj(log);
            t.lineTrain.clear();
            t.askTimer = 0;
        } else {
            continue;
        }
        pasuje = true;
        break;
    }
    if (!pasuje)
        for (TTor& t : tory_t_)
            if (t.exists && !t.kmAnnounced.empty()) {
                // No number matched, so the first existing track with an announced kilometre train
                // is taken as the one meant: a call about "99" clears an announced "88".
                zgloszonyKm(t);
                pasuje = true;
                break;
            }
    // A train already in released is still acknowledged, so reporting the same arrival twice
    // changes nothing and raises no question.
    const bool znany = pasuje || std::any_of(tory_t_.begin(), tory_t_.end(), [&](const TTor& t) {
                           return t.exists && std::any_of(t.released.begin(), t.released.end(), [&](const std::string& r) {
                                      return RowneBezWielkosci(r, numer);
                                  });
                       });
    if (!answer) return;
    if (znany)
        zrozumial();
    else
        jakiNumer();
}

// Handles a reported departure towards the post. A train not announced before is recorded now, and
// the post's own conflicting traffic is stopped. With answer false only the spoken reply is left
// out.
void TPostR::Odjazd(const std::string& numerWe, const std::string& torWe, bool answer) {
    zgloszenieRuchu();
    std::string numer = UsunBiale(numerWe);
    const std::string tor = UsunBiale(torWe);
    if (Manewr(numer)) {
        if (tor.empty()) {
            // Without a track, the number stored for an announced shunting movement is used, so
            // that it is recognised as known below.
            for (const TTor& t : tory_t_)
                if (t.exists && ZawieraManewr(t.kmAnnounced)) numer = t.kmAnnounced;
        } else {
            numer = "manewr" + tor;
        }
    }
    const bool wlasny = wlasnyPociag(numer);
    bool zapisany = false, znany = false, konflikt = false;
    std::string konfliktowy;

    // The post's own traffic on the track the train runs on is stopped.
    auto sprawdzKonflikt = [&](int n) {
        const TTor& t = tory_t_[static_cast<std::size_t>(n)];
        if (t.ZMK) return;
        // The numbers are collected first because Zatrzymac changes the same queue entries and
        // looks them up again by number.
        std::vector<std::string> zgloszone;
        for (const TPoc& q : t.queue)
            if (q.announced) zgloszone.push_back(q.number);
        for (const std::string& nr : zgloszone) Zatrzymac(nr);
        const TTor& po = tory_t_[static_cast<std::size_t>(n)];
        // Having had to stop a train counts as a conflict even if the line is empty; konfliktowy
        // is then empty too.
        konflikt = !zgloszone.empty() || !po.lineTrain.empty() || !po.kmTrip.empty();
        konfliktowy = !po.lineTrain.empty() ? po.lineTrain : po.kmTrip;
    };
    // Follow-up for a newly recorded train. The conflict check must come before the handover,
    // which is skipped when konflikt is set.
    auto poZapisie = [&](int n) {
        TTor& t = tory_t_[static_cast<std::size_t>(n)];
        if (t.mode == 11) t.t = (los_->next(4) + 7) * 1000;
        sprawdzKonflikt(n);
        if (tory_t_[static_cast<std::size_t>(n)].lodsZero && !konflikt) PrzekazaniePociagu(numer, n, false);
    };
    auto zapowiedzianyNa = [&](const TTor& t) { return RowneBezWielkosci(t.kmAnnounced, numer) || std::any_of(t.expected.begin(), t.expected.end(), [&](const std::string& e) { return RowneBezWielkosci(e, numer); }); };

    if (!wlasny && !tor.empty()) {
        // The name alone decides here: the departure has happened, so the track's flags do not
        // matter.
        const int n = wybierzTor(tor, [](const TTor&) { return true; });
        if (n >= 0) {
            bool gdzieIndziej = false;
            for (std::size_t k = 0; k < tory_t_.size(); ++k) {
                TTor& t = tory_t_[k];
                if (!t.exists || static_cast<int>(k) == n) continue;
                // Tested before kmAnnounced is cleared below, as it decides whether the train goes
                // into kmAnnounced or expected on the new track.
                if (t.kmAnnounced == numer) gdzieIndziej = true;
                if (RowneBezWielkosci(t.kmAnnounced, numer)) {
                    Loguj("Przesuwanie " + numer);
                    t.kmAnnounced.clear();
                }
                for (std::size_t j = t.expected.size(); j-- > 0;)
                    if (RowneBezWielkosci(t.expected[j], numer)) {
                        Loguj("Przesuwanie " + numer);
                        t.expected.erase(t.expected.begin() + static_cast<std::ptrdiff_t>(j));
                    }
            }
            TTor& t = tory_t_[static_cast<std::size_t>(n)];
            // Uses the track's stored name instead of the caller's spelling, which may differ in
            // case.
            if (Manewr(UsunBiale(numerWe))) numer = "manewr" + t.name;
            t.fcno.clear();
            // A train already announced on this track needs no new entry, and the follow-up in
            // poZapisie is not run for it.
            if (zapowiedzianyNa(t)) {
                znany = true;
            } else {
                // A train moved from another track's kmAnnounced stays a kilometre train. If
                // kmAnnounced is already taken here, nothing is recorded and the post asks for the
                // track.
                if (!gdzieIndziej && !ZawieraManewr(numer)) {
                    t.expected.push_back(PrzytnijNapis(numer, DlNapisu64));
                    Loguj("Zgłoszono " + numer + " po torze " + t.name);
                    zapisany = true;
                } else if (t.kmAnnounced.empty()) {
                    t.kmAnnounced = PrzytnijNapis(numer, DlNapisu64);
                    Loguj("Zgłoszono " + numer + " po torze " + t.name + " do kilometra");
                    zapisany = true;
                }
                if (zapisany) poZapisie(n);
            }
        }
    } else if (!wlasny) {
        // Without a track name, a train announced anywhere is enough. Otherwise the track must be
        // unambiguous, or n is -1 and the post asks which one.
        znany = std::any_of(tory_t_.begin(), tory_t_.end(), [&](const TTor& t) { return t.exists && zapowiedzianyNa(t); });
        const int n = znany ? -1 : torKuPosterunkowi("");
        if (n >= 0) {
            TTor& t = tory_t_[static_cast<std::size_t>(n)];
            t.fcno.clear();
            if (ZawieraManewr(numer)) {
                t.kmAnnounced = PrzytnijNapis(numer, DlNapisu64);
                Loguj("Zgłoszono " + numer + " po torze " + t.name + " do kilometra");
            } else {
                t.expected.push_back(PrzytnijNapis(numer, DlNapisu64));
                Loguj("Zgłoszono " + numer + " po torze " + t.name);
            }
            zapisany = true;
            poZapisie(n);
        }
    }
    // Done even when no track was found, since the report itself tells what has left. A number of
    // the post's own does not count as such a report.
    if (!wlasny)
        usunZdarzenia([](const TZdarzenieTel& z) { return z.kind == ZdCoWyjechalo || z.kind == ZdLiniaZajeta; });
    if (!answer) return;
    // A conflict outranks the acknowledgement, although the train may have been recorded. The
    // final "1" tells this ZdStoj from the refusal in ZadaniePozwolenia.
    if (wlasny)
        jakiNumer();
    else if (konflikt)
        DodajZdarzenie(ZdStoj, 3000 + los_->next(2000), numer, konfliktowy, "1");
    else if (zapisany || znany)
        zrozumial();
    else
        jakiTor();
}

// Acknowledges only; no track state changes.
void TPostR::Przejazd() { zrozumial(); }

}  // namespace nemb
