/*
 * Turns the post's configuration texts into its tracks and crossings, and holds the small
 * operations on its events, number history and crossing requests. SetTory builds the tracks alone.
 * The three crossing setters each parse their own groups and then rebuild the whole crossing table
 * from all three, so they may be called in any order, but each call also clears the crossings'
 * requests and phases.
 */
#include "posts/PostD.h"

#include <algorithm>
#include <array>

#include "common/LayoutLine.h"
#include "common/TextHelpers.h"
#include "common/Rounding.h"
#include "engine/TrainComposition.h"

namespace nemb {

namespace {

// The duty pool: every stem with every ending gives 42 x 7 = 294 surnames.
constexpr std::array<const char*, 42> RdzenieD = {
    "Bednar", "Piekar", "Kuchar", "Pisar",  "Malar",  "Kosar",  "Tokar",  "Stolar", "Szafar", "Kolar",
    "Kaczmar", "Węglar", "Bondar", "Zegar", "Mular",  "Kramar", "Ślusar", "Kantar", "Gondar", "Sztangar",
    "Kowal",  "Szymal", "Rogal",  "Chmiel", "Michal", "Strzel", "Kozieł", "Gawel",  "Kisiel", "Jagiel",
    "Szmigiel", "Wrzel", "Mazel", "Wital",  "Kubal",  "Pawel",  "Sobal",  "Wróbel", "Cichal", "Dudal",
    "Gral",   "Korel"};
constexpr std::array<const char*, 7> KoncowkiD = {"ski", "owski", "owicz", "ak", "czyk", "ik", "ecki"};

}  // namespace

TPostD::TPostD(Random& los) : los_(&los), historia_(20) {
    // The order of the two draws matters: swapping them changes what the same random state yields.
    rozkazy_ = los_->next(80) + 10;
    dyzurny_ = los_->next(LiczbaDyzurnychD);
}

void TPostD::SetTory(const std::string& tory) {
    tory_ = tory;
    tory_t_.clear();
    odstepowy_ = false;
    for (std::string nazwa : PodzielPola(tory, ',')) {
        TTorD t;
        // "1*" gives track "1" with block signals, "1**" also sets TZP.
        if (!nazwa.empty() && nazwa.back() == '*') {
            t.sem = true;
            nazwa.pop_back();
            if (!nazwa.empty() && nazwa.back() == '*') {
                t.TZP = true;
                nazwa.pop_back();
            }
        }
        t.name = std::move(nazwa);
        odstepowy_ = odstepowy_ || t.sem;
        tory_t_.push_back(std::move(t));
    }
}

void TPostD::ustawGrupy(std::string& pole, std::vector<std::vector<std::int32_t>>& grupy, const std::string& s) {
    pole = s.empty() ? " " : s;
    // An empty group still counts as a crossing.
    std::string tekst = pole;
    // Searching from the front each time handles longer runs: ";;;" becomes "; ;;" and then "; ;
    // ;".
    for (std::size_t p; (p = tekst.find(";;")) != std::string::npos;) tekst.replace(p, 2, "; ;");
    grupy.clear();
    for (const std::string& g : PodzielPola(tekst, ';')) {
        std::vector<std::int32_t>& v = grupy.emplace_back();
        // Entries that do not read as an integer are dropped.
        for (const std::string& e : PodzielPola(g, ','))
            if (auto n = CzytajCalkowita(e)) v.push_back(*n);
    }
    // The longest list decides the count: two left groups and three signal groups make three
    // crossings, the third without left barriers.
    const std::size_t n = std::max({grupyL_.size(), grupyP_.size(), grupySD_.size()});
    przejazdy_.assign(n, TPrzejazdD{});
    for (std::size_t k = 0; k < n; ++k) {
        TPrzejazdD& p = przejazdy_[k];
        if (k < grupyL_.size()) p.L = grupyL_[k];
        if (k < grupyP_.size()) p.P = grupyP_[k];
        if (k < grupySD_.size()) p.SD = grupySD_[k];
    }
}

void TPostD::SetRogatkiL(const std::string& s) { ustawGrupy(rogatkiL_, grupyL_, s); }
void TPostD::SetRogatkiP(const std::string& s) { ustawGrupy(rogatkiP_, grupyP_, s); }
void TPostD::SetSygnD(const std::string& s) { ustawGrupy(sygnD_, grupySD_, s); }

// With the default 8 s, T1 is 8000 ms and T2 is 16000 ms.
std::int32_t TPostD::T1() const { return static_cast<std::int32_t>(roundEven(1000.0 * CzasPracyRg)); }
std::int32_t TPostD::T2() const { return static_cast<std::int32_t>(roundEven(2000.0 * CzasPracyRg)); }

void TPostD::ZapamietajNumer(const std::string& numer) {
    // Dropping the oldest first keeps the length at the 20 set by the constructor.
    historia_.pop_back();
    historia_.insert(historia_.begin(), PrzytnijNapis(numer, DlNapisu16));
}

void TPostD::DodajZdarzenie(std::int32_t kind, std::int32_t delay, const std::string& s1, const std::string& s2) {
    const std::string a = PrzytnijNapis(s1, DlNapisu64), b = PrzytnijNapis(s2, DlNapisu64);
    // Repeating a pending event only restarts its delay. The trimmed texts are compared, because
    // those are what the queue stores.
    for (TZdarzenieTelD& z : zdarzenia_)
        if (z.kind == kind && z.s1 == a && z.s2 == b) {
            z.delay = delay;
            return;
        }
    zdarzenia_.push_back({kind, delay, a, b});
}

std::string TPostD::Dyzurny() const {
    const auto i = static_cast<std::size_t>(std::clamp(dyzurny_, 0, LiczbaDyzurnychD - 1));
    // Index 10 gives stem 1 and ending 3, "Piekar" with "ak".
    return std::string(RdzenieD[i / KoncowkiD.size()]) + KoncowkiD[i % KoncowkiD.size()];
}

int TPostD::IndeksToru(const std::string& tor) const {
    for (std::size_t t = tory_t_.size(); t-- > 0;)
        if (RowneBezWielkosci(tory_t_[t].name, tor)) return static_cast<int>(t);
    return -1;
}

bool TPostD::zatrzymany(const std::string& numer) const {
    // The added commas make whole numbers match, so "12" is not found in "112,7".
    return ("," + stop_ + ",").find("," + numer + ",") != std::string::npos;
}

void TPostD::zadajPrzejazdy(std::size_t od, std::size_t doWl) {
    // The last index is included, and a range past the table is cut off.
    for (std::size_t k = od; k <= doWl && k < przejazdy_.size(); ++k) ++przejazdy_[k].requests;
}

void TPostD::zwolnijPrzejazdy() {
    // A count of 10001 falls to 10000 and then stays, so departing trains cannot lift a standing
    // closure. Other counts stop at 0.
    for (TPrzejazdD& p : przejazdy_)
        if (p.requests != ZamknietyStale) p.requests = std::max(0, p.requests - 1);
}

}  // namespace nemb
