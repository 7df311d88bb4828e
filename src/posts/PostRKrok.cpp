// The post's step: the shift change, the timetable trains that come due,
// the delay and running draws, the waiting list and the entry of trains
// into the track queues.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "common/Liczniki.h"
#include "common/Rounding.h"
#include "common/Tydzien.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

constexpr std::int32_t Minuta = 60000;
// A run waits at most 12 hours past its time, and so does a received consist.
constexpr std::int32_t NajdluzszeCzekanie = 43200000;

double Frac(double x) { return x - std::floor(x); }

// The end of the leading run of rows in [od, size) for which `w` holds, as
// std::partition_point gives it, looked for from `skad`: the steps move the
// run's ends on by a few rows, so a walk from where they were is short.
template <class W>
std::size_t KoniecSerii(const std::vector<TPoc>& r, std::size_t od, std::size_t skad, W w) {
    std::size_t i = std::clamp(skad, od, r.size());
    while (i > od && !w(r[i - 1])) --i;
    while (i < r.size() && w(r[i])) ++i;
    return i;
}

std::int32_t Zaokr(double x) { return static_cast<std::int32_t>(roundEven(x)); }

// Removes the marked records; the last record takes each freed place.
void UsunOznaczone(std::vector<TPoc>& lista) {
    for (std::size_t i = lista.size(); i-- > 0;)
        if (lista[i].mark) {
            lista[i] = std::move(lista.back());
            lista.pop_back();
        }
}

}  // namespace

void TPostR::Krok(double t0, double t1) {
    const std::int32_t dt = Zaokr((t1 - t0) * 86400000.0);
    zmianaDyzuru(t0, t1);
    if (ochlodzenie_ > 0) ochlodzenie_ = static_cast<std::int16_t>(std::max(0, ochlodzenie_ - dt));
    krokRozmowy(dt);
    krokRozkladu(t0, t1, dt);
    krokOdjazdow(dt);
    krokPrzyjetych(dt);
    krokZdarzen(t1, dt);
    krokTorow(t0, t1, dt);
}

void TPostR::zmianaDyzuru(double t0, double t1) {
    const double f0 = Frac(t0), f1 = Frac(t1);
    if ((f0 < 0.25 && 0.25 <= f1) || (f0 < 0.75 && 0.75 <= f1)) NowyDyzurny();
}

std::int32_t TPostR::losujOpoznienie(const TPoc& p) {
    const int r = los_->next(100);
    const float w0 = static_cast<float>(los_->next(10000)) / 10000.0f;
    const float w = w0 * w0;
    const double prOp = PrOp / 100.0;
    if (r < (p.latePct / 100.0) * prOp * 100.0) return Zaokr(static_cast<double>(p.lateMax) * w);
    if (r >= 100.0 - (p.earlyPct / 100.0) * prOp * 100.0) return -Zaokr(std::abs(p.earlyMax) * static_cast<double>(w));
    return 0;
}

bool TPostR::losujKurs(const TPoc& p) {
    if (p.runPct == 100) return true;
    const int q = los_->next(100);
    return q < (PrDod / 100.0) * p.runPct;
}

void TPostR::krokRozkladu(double t0, double t1, std::int32_t dt) {
    // The rows are sorted by their moment, so the rows due in (t0, t1] on
    // day k are one run of them, found with the very comparisons below from
    // where the last step's run began; every other row only counts its
    // timer down.
    if (!liczaceZnane_) {
        liczace_.clear();
        for (std::size_t i = 0; i < rozklad_.size(); ++i)
            if (rozklad_[i].timer != 0) liczace_.push_back(i);
        liczaceZnane_ = true;
    }
    std::vector<std::size_t>& due = dueRobocze_;
    due.clear();
    for (int k = 1; k <= 7; ++k) {
        std::size_t& poczatek = poczatkiDue_[static_cast<std::size_t>(k - 1)];
        const std::size_t od =
            KoniecSerii(rozklad_, 0, poczatek, [&](const TPoc& p) { return !(t0 < p.appear + (k - 1)); });
        const std::size_t za = KoniecSerii(rozklad_, od, od, [&](const TPoc& p) { return p.appear + (k - 1) <= t1; });
        poczatek = od;
        for (std::size_t i = od; i != za; ++i) due.push_back(i);
    }
    // Monday 00:00 ends the week as well as starting it: a row due at that
    // very moment comes due in the step that reaches the week's end, as no
    // step after the wrap starts before it.
    const bool koniecTygodnia = t0 < DniTygodnia && DniTygodnia <= t1;
    if (koniecTygodnia)
        for (std::size_t i = 0; i < rozklad_.size() && rozklad_[i].appear <= 0.0; ++i) due.push_back(i);
    const auto przypada = [&](const TPoc& p, int k) {
        const double chwila = p.appear + (k - 1);
        return (t0 < chwila && chwila <= t1) || (koniecTygodnia && chwila <= 0.0);
    };
    if (due.size() > 1) {
        std::sort(due.begin(), due.end());
        due.erase(std::unique(due.begin(), due.end()), due.end());
    }
    // A row counting down skips this step; the rows that fire start counting
    // with the next, so the countdown below runs over the rows counting before.
    const std::size_t ileLiczacych = liczace_.size();
    for (std::size_t i : due) {
        TPoc& p = rozklad_[i];
        if (p.timer != 0) continue;
        int d = 0;
        // The moment first: it rules out nearly every train of every step.
        for (int k = 1; k <= 7 && d == 0; ++k)
            if (przypada(p, k) && p.days.find(static_cast<char>('0' + k)) != std::string::npos)
                d = k;
        if (d == 0) continue;
        const std::int32_t dzien = (d - 1 + (p.mark ? 1 : 0)) % 7;

        // The draws come from the station's one generator: no reseeding, so
        // a seeded run repeats exactly.
        const bool czeka = p.waitFor != "0";
        const std::int32_t opoznienie = czeka ? 0 : losujOpoznienie(p);
        if (!losujKurs(p)) {
            Loguj("Odwołano uruchomienie " + p.number);
            if (OnKursowanie) OnKursowanie(p.number, dzien, false);
        } else {
            TPoc kopia = p;
            if (!czeka) {
                if (OnKursowanie) OnKursowanie(p.number, dzien, true);
                if (OnTelOpoznienie && p.priority > 2 && opoznienie > 10) {
                    PosterunekMowi(true);
                    OnTelOpoznienie(p.number, Zaokr(opoznienie / 5.0) * 5);
                }
                if (opoznienie != 0 && OnOpoznienie) OnOpoznienie(p.number, dzien, opoznienie);
                kopia.dayIdx = -1;
            } else {
                kopia.dayIdx = dzien;
            }
            kopia.timer = -(opoznienie + std::abs(p.earlyMax) + CzasPrzej + 5) * Minuta;
            kopia.mark = false;
            odjazd_.push_back(kopia);
            const std::string m = std::to_string(Zaokr(kopia.timer / 60000.0));
            Loguj("Dodano " + p.number + " do listy FOdjazd, timer=" + m +
                  (czeka ? " min, czeka na skład " + p.waitFor : " min"));
        }
        p.timer = 10000;
        liczace_.push_back(i);
    }
    std::size_t zostaje = 0;
    for (std::size_t j = 0; j < liczace_.size(); ++j) {
        const std::size_t i = liczace_[j];
        if (j < ileLiczacych) rozklad_[i].timer = std::max(0, rozklad_[i].timer - dt);
        if (rozklad_[i].timer != 0) liczace_[zostaje++] = i;
    }
    liczace_.resize(zostaje);
}

void TPostR::krokOdjazdow(std::int32_t dt) {
    UsunOznaczone(odjazd_);
    for (std::size_t i = 0; i < odjazd_.size(); ++i) {
        TPoc& a = odjazd_[i];
        a.timer = DodajDoCzasu(a.timer, dt);
        if (a.timer > NajdluzszeCzekanie) {
            Loguj("Usuwanie " + a.number + " z kolejki - zbyt długi czas oczekiwania");
            a.mark = true;
        }
        if (a.waitFor != "0" && !a.mark)
            for (TPoc& r : przyjete_) {
                if (r.number != a.waitFor) continue;
                Loguj("Przejście składu " + r.number + " na " + a.number);
                const std::int32_t w = Zaokr(a.turnMin - r.timer / 60000.0);
                std::int32_t opoznienie = losujOpoznienie(a);
                const double x = a.timer / 60000.0 + std::max(0, w);
                if (opoznienie < x) opoznienie = Zaokr(a.timer / 60000.0) + std::max(0, w);
                if (a.dayIdx != -1) {
                    if (OnKursowanie) OnKursowanie(a.number, a.dayIdx, true);
                    if (OnTelOpoznienie && a.priority > 2 && opoznienie > 10) {
                        PosterunekMowi(true);
                        OnTelOpoznienie(a.number, Zaokr(opoznienie / 5.0) * 5);
                    }
                    if (opoznienie != 0 && OnOpoznienie) OnOpoznienie(a.number, a.dayIdx, opoznienie);
                }
                a.timer -= opoznienie * Minuta;
                a.waitFor = "0";
                r.mark = true;
            }
        if (a.waitFor == "0" && a.timer >= -WyprzZPoz * Minuta && !a.mark &&
            WKolejkach() < std::max(1, Pojemnosc))
            for (std::int32_t k : a.tracks) {
                if (!JestTor(k)) continue;
                TTor& t = tory_t_[static_cast<std::size_t>(k)];
                if (t.ZMK != a.zmkOk || t.WWP) continue;
                t.queue.push_back(a);
                if (t.mode == 0) t.t = std::max(t.t, (los_->next(5) + 8) * 1000);
                Loguj("Dodano " + a.number + " do kolejki dostępu do toru " + t.name + " [" + std::to_string(k) + "]");
                a.mark = true;
                // Most important last; equal priorities keep their order.
                std::stable_sort(t.queue.begin(), t.queue.end(),
                                 [](const TPoc& x, const TPoc& y) { return x.priority < y.priority; });
                break;
            }
    }
}

void TPostR::krokPrzyjetych(std::int32_t dt) {
    for (TPoc& r : przyjete_) {
        r.timer = DodajDoCzasu(r.timer, dt);
        if (r.timer > NajdluzszeCzekanie) r.mark = true;
    }
    UsunOznaczone(przyjete_);
}

int TPostR::WKolejkach() const {
    int n = 0;
    for (const TTor& t : tory_t_)
        if (t.exists) n += static_cast<int>(t.queue.size());
    return n;
}

bool TPostR::MoznaWyprawic(int n, std::int32_t p, std::int32_t tau) const {
    auto doCzasu = [](std::int32_t x) { return std::max(0.0, -x / 60000.0); };
    bool ok = true;
    if (p < 4) {
        for (const TPoc& a : odjazd_) {
            if (a.mark || a.priority <= p || a.priority <= 2) continue;
            int pierwszy = -1;
            for (std::int32_t k : a.tracks)
                if (JestTor(k) && !tory_t_[static_cast<std::size_t>(k)].ZMK && !tory_t_[static_cast<std::size_t>(k)].WWP) {
                    pierwszy = k;
                    break;
                }
            if (pierwszy == n) ok = ok && (CzasPrzej + 1 < doCzasu(a.timer) - doCzasu(tau));
        }
        if (JestTor(n))
            for (const TPoc& b : tory_t_[static_cast<std::size_t>(n)].queue)
                if (b.priority > p && b.priority > 2) ok = ok && (CzasPrzej + 1 < doCzasu(b.timer) - doCzasu(tau));
    }
    return WKolejkach() < std::max(1, Pojemnosc) ? ok : true;
}

}  // namespace nemb
