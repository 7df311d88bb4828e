// The line post's step: the shift change, the hang-up countdown, the unnamed
// train, the dialogue events, the trains' timers, the crossings, the block
// signals and the trains waiting at them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/LayoutLine.h"
#include "common/Rounding.h"
#include "posts/PostD.h"

namespace nemb {

namespace {

// An event that will speak, or a train query, due sooner than this keeps the line open. Times here
// are in milliseconds.
constexpr std::int32_t NaMlodszeZdarzenie = 15000;
// A train due within this time keeps an emptied crossing closed.
constexpr std::int32_t BliskiPociag = 60000;
// How long an OnSprUtw hold lasts before the crossing asks again.
constexpr std::int32_t Przytrzymanie = 6000;
// Time from the train's release to its signal being cleared, and from a refused or faulty signal
// to the written order that replaces it.
constexpr std::int32_t DoSemafora = 30000;

// Converts minutes to whole milliseconds and keeps the sign: -2.0 gives -120000, so callers that
// need a running timer must clamp the result.
std::int32_t Minuty(double m) { return static_cast<std::int32_t>(roundEven(m * 60000.0)); }

// A block-signal code "ttd,numer": track, direction letter, train number.
struct TKodSemafora {
    int t = -1;
    bool kierP = true;
    std::string numer;
};

// "01p,1234" gives track 1, direction P and number "1234". A third letter other than p or P means
// N. With minDl 5 the code must carry a number; with 4 the number may be empty.
std::optional<TKodSemafora> CzytajKod(const std::string& s, std::size_t minDl) {
    if (s.size() < minDl || s.size() < 3) return std::nullopt;
    const auto t = CzytajCalkowita(std::string_view(s).substr(0, 2));
    if (!t) return std::nullopt;
    return TKodSemafora{*t, s[2] == 'p' || s[2] == 'P', s.size() >= 5 ? s.substr(4) : ""};
}

}  // namespace

// dt is in milliseconds, t in days with the time of day as its fraction. Trains are stepped before
// crossings, so a request made by an arriving train already moves the crossing in the same step.
// Waiting trains come last, after signals and confirmations have been brought up to date.
void TPostD::Krok(std::int32_t dt, double t) {
    // Shift change at 06:00 and 18:00.
    if (czas_ != 0.0) {
        // The quarter points 0.25 and 0.75 are 06:00 and 18:00. Passing midnight, as from 0.99 to
        // 0.01, triggers neither test. A czas_ of 0.0 means there is no earlier time to compare
        // with, so the first step cannot change the shift.
        const double f0 = czas_ - std::floor(czas_), f1 = t - std::floor(t);
        if ((f0 < 0.25 && f1 >= 0.25) || (f0 < 0.75 && f1 >= 0.75)) NowyDyzurny();
    }
    czas_ = t;
    krokRozmowy(dt);
    krokNieznanego(dt);
    krokZdarzen(dt);
    krokPociagow(dt);
    for (std::size_t k = 0; k < przejazdy_.size(); ++k) krokPrzejazdu(k, dt);
    krokSemaforow();
    // Trains at approach 0 leave both lists together, once no crossing has requests left. With no
    // crossings at all the test holds at once.
    if (std::all_of(przejazdy_.begin(), przejazdy_.end(), [](const TPrzejazdD& p) { return p.requests == 0; }))
        for (auto* l : {&listaP_, &listaN_}) std::erase_if(*l, [](const TPociagD& p) { return p.approach == 0; });
    krokPotwierdzen();
    krokOczekujacych();
}

// The countdown runs only while koniec_ is positive. Each step with something still to be said
// soon starts it anew, so the call ends after a quiet stretch and not between two sentences.
void TPostD::krokRozmowy(std::int32_t dt) {
    if (koniec_ <= 0) return;
    // Only kinds that speak count here. A pending crossing check counts just when OnTelZamkniety
    // is set, since otherwise its usual outcome is silent.
    bool zajety = std::any_of(zdarzenia_.begin(), zdarzenia_.end(), [&](const TZdarzenieTelD& z) {
        const bool rozmowne = z.kind == ZdDOdbierz || z.kind == ZdDZrozumial || z.kind == ZdDJakiNr ||
                              z.kind == ZdDJakiTor || z.kind == ZdDZBlok || z.kind == ZdDNiePrzejechal ||
                              (z.kind == ZdDKontrolaPrzejazdu && OnTelZamkniety);
        return rozmowne && z.delay < NaMlodszeZdarzenie;
    });
    for (const auto* l : {&listaP_, &listaN_})
        for (const TPociagD& p : *l) zajety = zajety || (p.query >= 1 && p.query < NaMlodszeZdarzenie);
    if (zajety) {
        koniec_ = 4000 + los_->next(1000);
        return;
    }
    koniec_ = std::max(0, koniec_ - dt);
    if (koniec_ == 0) {
        // Marked as ended before the handler runs, so the handler already sees no call in
        // progress.
        koniec_ = BrakRozmowy;
        if (OnTelKoniec) OnTelKoniec();
    }
}

// The sign of nieznany_ holds the direction, positive for N and negative for P, and its size is
// the time left. Both run towards zero: -5000 with dt 1000 becomes -4000. Zero means nothing is
// pending.
void TPostD::krokNieznanego(std::int32_t dt) {
    if (nieznany_ == 0) return;
    const bool kierN = nieznany_ > 0;
    nieznany_ = kierN ? std::max(0, nieznany_ - dt) : std::min(0, nieznany_ + dt);
    if (nieznany_ != 0) return;
    usunNieznane_ = true;
    // A delay of -2.0 minutes gives -120000, which is raised to 1, because krokPociagow does not
    // count timers of zero or less. A delay of 5.0 gives 300000, and 1500000 for the time with 20
    // minutes added.
    const double op = kierN ? OpoznienieN : OpoznienieP;
    (kierN ? listaN_ : listaP_)
        .push_back({NieznanyPociag, -1, std::max(1, Minuty(op)), Minuty(20.0 + op), 0, true});
    Loguj(kierN ? "Dodano nieznany pociąg do listy, kierunek N" : "Dodano nieznany pociąg do listy, kierunek P");
}

// Walks from the end to the front, so the last event moved into a freed place has either been
// counted already or was queued during this step.
void TPostD::krokZdarzen(std::int32_t dt) {
    // Events queued while firing are first counted in the next step.
    for (std::size_t i = zdarzenia_.size(); i-- > 0;) {
        // A handler run earlier in this loop may have shortened the queue.
        if (i >= zdarzenia_.size()) continue;
        zdarzenia_[i].delay = std::max(0, zdarzenia_[i].delay - dt);
        if (zdarzenia_[i].delay != 0) continue;
        // The action works on a copy, because queuing an event may reallocate the vector and leave
        // a reference to its element dangling.
        TZdarzenieTelD kopia = zdarzenia_[i];
        wykonajZdarzenie(kopia);
        // The action may have queued events: the event is found again by its place.
        TZdarzenieTelD& po = zdarzenia_[i];
        // An action asks to be run again by setting a delay in the copy, as podajSemafor does with
        // 1000.
        if (kopia.delay != 0) po.delay = kopia.delay;
        if (po.delay == 0) {
            // The last event fills the gap, so the queue keeps no order; only the delays decide
            // when something fires.
            po = std::move(zdarzenia_.back());
            zdarzenia_.pop_back();
        }
    }
}

// The meaning of s1 depends on the kind: a signal code, a signed track number, a crossing index, a
// train number or plain text. Kinds without a case do nothing and are then dropped by krokZdarzen.
void TPostD::wykonajZdarzenie(TZdarzenieTelD& z) {
    // Takes exactly a digit and a letter: "1p" calls the P handler with track 1. Other lengths, or
    // a first character that is no digit, are ignored.
    auto blok = [&](const std::function<void(int)>& p, const std::function<void(int)>& n) {
        if (z.s1.size() != 2 || z.s1[0] < '0' || z.s1[0] > '9') return;
        const auto& e = z.s1[1] == 'p' || z.s1[1] == 'P' ? p : n;
        if (e) e(z.s1[0] - '0');
    };
    // The track number counts from 1 so that its sign can carry the value: "3" sets the flag of
    // track index 2 and "-3" clears it. Zero, unreadable text and unknown tracks change nothing.
    auto flaga = [&](bool TTorD::*f) {
        const auto m = CzytajCalkowita(z.s1);
        if (m && *m != 0 && jestTor(std::abs(*m) - 1)) tory_t_[static_cast<std::size_t>(std::abs(*m) - 1)].*f = *m > 0;
    };
    switch (z.kind) {
        case ZdDOdbierz: mowi(true, OnTelZglos); break;
        case ZdDZrozumial: mowi(false, OnTelZrozum); break;
        case ZdDJakiNr: mowi(true, OnTelJakiNr); break;
        case ZdDJakiTor: mowi(true, OnTelJakiTor); break;
        case ZdDBLPoKo: blok(OnBLPoKoP, OnBLPoKoN); break;
        case ZdDoWbl: blok(OnoWblP, OnoWblN); break;
        case ZdDZBlok: mowi(true, OnTelZBlok, z.s1); break;
        case ZdDPodajSemafor: podajSemafor(z); break;
        case ZdDRozkazS: rozkazS(z); break;
        case ZdDKontrolaPrzejazdu: kontrolaPrzejazdu(z); break;
        case ZdDKontrolaSemafora: kontrolaSemafora(z); break;
        case ZdDZapowiadanie: flaga(&TTorD::TZP); break;
        case ZdDDwukierunkowy: flaga(&TTorD::R2K); break;
        case ZdDZamkniecie: flaga(&TTorD::ZMK); break;
        case ZdDSkpToru: flaga(&TTorD::SKP); break;
        case ZdDSkpPostu: skp_ = z.s1 == "1"; break;
        case ZdDZezwolenie: usunZListyZatrzymania(z.s1); break;
        case ZdDNiePrzejechal: mowi(true, OnTelNiePrzejechal, z.s1); break;
        case ZdDSkpP:
            if (OnBLSKPP) OnBLSKPP(z.s1, z.s2);
            break;
        case ZdDSkpN:
            if (OnBLSKPN) OnBLSKPN(z.s1, z.s2);
            break;
        default: break;
    }
}

// Runs after wypuscPociag has released the train. Conditions are checked afresh, since they may
// have changed meanwhile. A train put on the stop list is retried every second until it is taken
// off.
void TPostD::podajSemafor(TZdarzenieTelD& z) {
    const auto kod = CzytajKod(z.s1, 5);
    if (!kod || !semafor(kod->t)) return;
    if (zatrzymany(kod->numer)) {
        z.delay = 1000;
        return;
    }
    TTorD& tor = tory_t_[static_cast<std::size_t>(kod->t)];
    const auto& spr = kod->kierP ? OnSprMPP : OnSprMPN;
    // An unset handler counts as no permission, so the train gets a written order instead of a
    // signal.
    if ((spr && spr(kod->t)) && !(kod->kierP ? tor.occP : tor.occN)) {
        tor.stan = kod->kierP ? SemDP : SemDN;
        if (const auto& e = kod->kierP ? OnSemOdsP : OnSemOdsN) e(kod->t, true);
        Loguj("Podano semafor odstępowy w torze " + z.s1.substr(0, 2) + (kod->kierP ? " kierunek P" : " kierunek N"));
        // The same code is queued again, so that the later check can find the signal and, if it
        // failed, the train for the order.
        DodajZdarzenie(ZdDKontrolaSemafora, losOdpowiedzi(), z.s1);
    } else {
        DodajZdarzenie(ZdDRozkazS, DoSemafora, z.s1);
    }
}

// The order number rises even when no handler takes the order. The block handler is called only
// after an order has really been passed on.
void TPostD::rozkazS(const TZdarzenieTelD& z) {
    const auto kod = CzytajKod(z.s1, 5);
    if (!kod) return;
    ++rozkazy_;
    const TOnRozkazS& e = kod->kierP ? OnRozkazSP : OnRozkazSN;
    if (!e) return;
    e(kod->numer, rozkazy_, kod->t);
    Loguj("Podyktowano rozkaz S dla " + kod->numer);
    if (const auto& d = kod->kierP ? OnBLdPoKoP : OnBLdPoKoN) d(kod->t);
}

// Queued by krokPrzejazdu once the barriers are down. A failure is spoken once and then kept
// silent through awariaZgl_, one flag shared by all crossings, until a check finds no failure and
// reports the crossing closed.
void TPostD::kontrolaPrzejazdu(const TZdarzenieTelD& z) {
    const int k = CzytajCalkowita(z.s1).value_or(-1);
    const bool awaria = OnSprAwrRgSD ? OnSprAwrRgSD(k) : false;
    if (awaria && !awariaZgl_) {
        mowi(true, OnTelAwrRgSD, k);
        awariaZgl_ = true;
    } else if (!awaria) {
        mowi(true, OnTelZamkniety, k);
        awariaZgl_ = false;
    }
}

// Accepts a code without a train number, such as "01p,". The fault is still reported then, but
// rozkazS needs five characters and drops the order.
void TPostD::kontrolaSemafora(const TZdarzenieTelD& z) {
    const auto kod = CzytajKod(z.s1, 4);
    if (!kod) return;
    const auto& spr = kod->kierP ? OnSprAwrSemP : OnSprAwrSemN;
    if (!spr || !spr(kod->t)) return;
    mowi(true, kod->kierP ? OnTelAwrSemP : OnTelAwrSemN, kod->t);
    DodajZdarzenie(ZdDRozkazS, DoSemafora, z.s1);
}

// Commas are put around both list and number so that "12" does not match inside "123". The added
// leading comma makes the found position equal to the number's own place in stop_. Removing "2"
// from "1,2,3" leaves "1,,3", which the loop closes up to "1,3".
void TPostD::usunZListyZatrzymania(const std::string& numer) {
    const std::size_t p = ("," + stop_ + ",").find("," + numer + ",");
    if (p != std::string::npos) stop_.erase(p, numer.size());
    for (std::size_t q; (q = stop_.find(",,")) != std::string::npos;) stop_.erase(q, 1);
    if (stop_ == ",") stop_.clear();
}

// In approach, a positive value is the time to arrival, 0 a train holding crossings, -1 one
// waiting at the signal and -2 one whose arrival krokPotwierdzen may confirm. The approach, drop
// and query timers run in separate passes, each stopping at zero.
void TPostD::krokPociagow(std::int32_t dt) {
    // Approach: the train starts holding its crossings.
    for (bool kierP : {true, false})
        for (TPociagD& p : kierP ? listaP_ : listaN_) {
            if (p.approach <= 0) continue;
            p.approach = std::max(0, p.approach - dt);
            if (p.approach != 0) continue;
            Loguj(p.number + " dojeżdża do posterunku");
            // Without a signal on its track the train asks for every crossing and stays at 0. With
            // one it asks just for those before the signal and waits at -1; wypuscPociag asks for
            // the rest.
            if (!semafor(p.track)) {
                zadajPrzejazdy(0, przejazdy_.size());
            } else {
                const auto gl = static_cast<std::size_t>(std::max(0, NumGl));
                if (kierP) {
                    // With gl 0 the unsigned gl - 1 would wrap round to a huge index. No crossing
                    // lies before the signal then, so nothing is asked.
                    if (gl > 0) zadajPrzejazdy(0, gl - 1);
                } else {
                    zadajPrzejazdy(gl + 1, przejazdy_.size());
                }
                p.approach = -1;
            }
        }
    // Drop: a train that never came is given up.
    for (auto* l : {&listaP_, &listaN_})
        for (std::size_t i = l->size(); i-- > 0;) {
            TPociagD& p = (*l)[i];
            if (p.drop <= 0) continue;
            p.drop = std::max(0, p.drop - dt);
            if (p.drop != 0) continue;
            // A train at approach 0 has crossings requested, so they are released before its entry
            // goes.
            if (p.approach == 0) zwolnijPrzejazdy();
            Loguj("Odwołanie nieprzyjeżdżającego pociągu " + p.number);
            l->erase(l->begin() + static_cast<std::ptrdiff_t>(i));
        }
    // Query: the post asks what happened to the train.
    for (auto* l : {&listaP_, &listaN_})
        for (std::size_t i = l->size(); i-- > 0;) {
            // The handler may have answered by taking trains off the list.
            if (i >= l->size()) continue;
            TPociagD& p = (*l)[i];
            if (p.query <= 0) continue;
            p.query = std::max(0, p.query - dt);
            // The number is passed as a copy, because the handler may erase the train it belongs
            // to.
            if (p.query == 0) mowi(true, OnTelCoZ, std::string(p.number));
        }
}

// The phase runs from 0, open, through t1 to t2, closed; values above t2 are a hold counting back
// down. Lights and barriers are driven by comparing the phase before and after the step, so a long
// dt that passes several thresholds still fires each of them, in order.
void TPostD::krokPrzejazdu(std::size_t k, std::int32_t dt) {
    TPrzejazdD& c = przejazdy_[k];
    const std::int32_t t1 = T1(), t2 = T2();
    if (c.phase > t2) {
        c.phase = std::max(t2, c.phase - dt);
        if (c.phase > t2) return;
    }
    const std::int32_t stara = c.phase;
    // A request arriving while the crossing opens turns the phase round from where it stands.
    if (c.requests > 0) {
        if (c.phase < t2) c.phase = std::min(t2, c.phase + dt);
    } else if (c.phase > 0) {
        if (c.phase == t2) {
            // Reached only at exactly t2, so after a hold the question is put again before
            // opening.
            const bool utw = OnSprUtw ? OnSprUtw(static_cast<int>(k)) : false;
            bool trzymaj = utw;
            if (utw) c.phase = t2 + Przytrzymanie;
            for (const auto* l : {&listaP_, &listaN_})
                for (const TPociagD& p : *l) trzymaj = trzymaj || (p.approach >= 1 && p.approach < BliskiPociag);
            // Skips the stretch between t2 and t1. The subtraction below then takes the phase
            // under t1 in the same step, which raises the barriers.
            if (!trzymaj) c.phase = t1;
        }
        if (c.phase < t2) c.phase = std::max(0, c.phase - dt);
    }
    if (c.phase == stara) return;
    auto steruj = [](const std::function<void(int, bool)>& e, const std::vector<std::int32_t>& v, bool zmk) {
        if (e)
            for (std::int32_t n : v) e(n, zmk);
    };
    // Only a start from 0 switches the lights on; a crossing closed again before reaching 0 never
    // had them turned off.
    if (stara == 0 && c.phase > 0) {
        steruj(OnSterSD, c.SD, true);
        Loguj("Zamykanie przejazdu " + std::to_string(k));
    }
    if (stara > 0 && c.phase == 0) steruj(OnSterSD, c.SD, false);
    if (stara < t1 && c.phase >= t1) steruj(OnSterRg, c.P, true);
    if (stara < t2 && c.phase >= t2) {
        steruj(OnSterRg, c.L, true);
        // The check is spread by index so that crossings closing together do not report at once:
        // crossing 2 waits t1 plus 7000 plus a random part.
        DodajZdarzenie(ZdDKontrolaPrzejazdu, t1 + 1000 * static_cast<std::int32_t>(k) + 5000 + los_->next(5000),
                       std::to_string(k));
    }
    // Closing lowers P at t1 and L at t2, while opening raises both together.
    if (stara >= t1 && c.phase < t1) {
        steruj(OnSterRg, c.P, false);
        steruj(OnSterRg, c.L, false);
        Loguj("Otwieranie przejazdu " + std::to_string(k));
    }
}

// Puts a cleared signal back to stop as soon as its OnSprMP handler no longer agrees; an unset
// handler counts as a refusal.
void TPostD::krokSemaforow() {
    if (!odstepowy_) return;
    for (std::size_t i = 0; i < tory_t_.size(); ++i) {
        TTorD& t = tory_t_[i];
        const int n = static_cast<int>(i);
        if (!t.sem) continue;
        if (t.stan == SemDP && !(OnSprMPP && OnSprMPP(n))) {
            if (OnSemOdsP) OnSemOdsP(n, false);
            t.stan = SemDStoj;
        }
        if (t.stan == SemDN && !(OnSprMPN && OnSprMPN(n))) {
            if (OnSemOdsN) OnSemOdsN(n, false);
            t.stan = SemDStoj;
        }
    }
}

// An arrival is taken from the moment the block indication goes from on to off between two steps.
// All trains on that track at approach -2 in that direction's list are then confirmed and removed.
void TPostD::krokPotwierdzen() {
    if (!odstepowy_) return;
    for (std::size_t i = 0; i < tory_t_.size(); ++i) {
        TTorD& t = tory_t_[i];
        const int n = static_cast<int>(i);
        if (!t.sem) continue;
        const bool szP = OnSprSZP ? OnSprSZP(n) : false;
        const bool szN = OnSprSZN ? OnSprSZN(n) : false;
        if (!t.TZP)
            for (bool kierP : {true, false}) {
                std::vector<TPociagD>& l = kierP ? listaP_ : listaN_;
                if (l.empty() || !(kierP ? t.lastSZP && !szP : t.lastSZN && !szN)) continue;
                std::erase_if(l, [&](const TPociagD& p) {
                    if (p.track != n || p.approach != -2) return false;
                    Loguj("Potwierdzenie przyjazdu " + p.number + " na podstawie wskazań blokady liniowej");
                    t.lastConfirmed = PrzytnijNapis(p.number, DlNapisu64);
                    return true;
                });
            }
        // Stored even under TZP, so that lifting TZP does not act on an old change of the
        // indication.
        t.lastSZP = szP;
        t.lastSZN = szN;
    }
}

// A train may go when it is not on the stop list, no other train of its direction blocks the
// track, and no opposing train is listed for it. An opposing train blocks even while still
// approaching, unless it is at -2.
bool TPostD::mozeOdjechac(const std::vector<TPociagD>& lista, std::size_t i, const std::vector<TPociagD>& druga) const {
    const TPociagD& p = lista[i];
    if (zatrzymany(p.number)) return false;
    // Of trains waiting together at one signal the earliest listed goes first.
    for (std::size_t j = 0; j < lista.size(); ++j)
        if (j != i && lista[j].track == p.track && lista[j].approach <= 0 && !(j > i && lista[j].approach == -1))
            return false;
    return std::all_of(druga.begin(), druga.end(),
                       [&](const TPociagD& q) { return q.track != p.track || q.approach == -2; });
}

// Needs a track that passed semafor(), since it is used as an index. If neither branch releases
// the train, it stays at -1 and is tried again in the next step.
void TPostD::wypuscPociag(TPociagD& p, bool kierP) {
    TTorD& t = tory_t_[static_cast<std::size_t>(p.track)];
    const auto gl = static_cast<std::size_t>(std::max(0, NumGl));
    const auto& mp = kierP ? OnSprMPP : OnSprMPN;
    const auto& mk = kierP ? OnSprMKP : OnSprMKN;
    char kod[16];
    // Track 1 towards P gives "01p,", and the train number is added behind it, the form CzytajKod
    // reads.
    std::snprintf(kod, sizeof kod, "%02d%c,", p.track, kierP ? 'p' : 'n');
    // Asks for the crossings from the signal onwards, NumGl included, and sets approach to 0 so
    // the train stops counting as waiting. Clearing zblokAsked lets the next train ask again.
    auto zadaj = [&] {
        if (kierP)
            zadajPrzejazdy(gl, przejazdy_.size());
        else
            zadajPrzejazdy(0, gl);
        p.approach = 0;
        t.zblokAsked = false;
    };
    if ((mp && mp(p.track)) && !(kierP ? t.occP : t.occN)) {
        // An unset OnSprMK handler counts as agreement. Without agreement, and without TZP, the
        // post phones once; zblokAsked stops the question from being repeated every step.
        if (!(mk ? mk(p.track) : true) && !t.TZP) {
            if (!t.zblokAsked) {
                t.zblokAsked = true;
                DodajZdarzenie(ZdDZBlok, losOdpowiedzi(), t.name);
            }
            return;
        }
        zadaj();
        DodajZdarzenie(ZdDPodajSemafor, DoSemafora, kod + p.number);
    } else if (t.TZP) {
        zadaj();
        DodajZdarzenie(ZdDRozkazS, DoSemafora, kod + p.number);
    }
}

void TPostD::krokOczekujacych() {
    if (!odstepowy_) return;
    for (bool kierP : {true, false}) {
        std::vector<TPociagD>& l = kierP ? listaP_ : listaN_;
        const std::vector<TPociagD>& druga = kierP ? listaN_ : listaP_;
        // A train released here is at 0 at once, so it blocks later ones on its track within the
        // same pass.
        for (std::size_t i = 0; i < l.size(); ++i)
            if (l[i].approach == -1 && semafor(l[i].track) && mozeOdjechac(l, i, druga)) wypuscPociag(l[i], kierP);
    }
}

}  // namespace nemb
