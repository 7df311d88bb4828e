#include "interlocking/RzutyJednostek.h"

#include <algorithm>

#include "engine/Srk.h"
#include "interlocking/Grupy.h"

namespace nemb {

namespace {

// Beyond the strokes: the drives' start, the detection's delay, a throw
// first taking the old command off, and the engine's sub-steps.
constexpr std::int32_t ZapasPrzelozenia = 2000;
// A throw older than this is history.
constexpr std::int32_t NajdluzszyRzut = 86400000;
// A throw against a point's old command first takes that command off and
// gives the new one a moment later, while its button is still held: so
// long a point may lie uncommanded and undetected on its way.
constexpr std::int32_t ZwlokaRzutu = 1000;

bool Zwrotnica(const TElementPola& e) { return e.rodzaj == TElementPola::Zwrotnica; }

// Every member answers yes: a switch asked by zw, a derailer by wk.
template <class Zw, class Wk>
bool KazdyCzlonek(const TJednostka& u, Zw zw, Wk wk) {
    for (int i = 0; i < u.Liczba; ++i)
        if (!(Zwrotnica(u.Elementy[i]) ? zw(u.Elementy[i].n) : wk(u.Elementy[i].n))) return false;
    return true;
}

// Every member commanded to plus (or minus).
bool Nastawiona(const TSRK& s, const TJednostka& u, bool plus) {
    return KazdyCzlonek(
        u, [&](int n) { return plus ? s.ZwNastawionaPlus(n) : s.ZwNastawionaMinus(n); },
        [&](int n) { return plus ? s.WkNastawionaPlus(n) : s.WkNastawionaMinus(n); });
}

// Still coming over to plus (or minus). The members go over one after
// another, each started as the one before reaches its end: while the unit
// is on its way one of them runs, its blades moving, or all stand at their
// ends waiting for detection.
bool WDrodzeDoKonca(const TSRK& s, const TJednostka& u, bool plus) {
    bool naKoncach = true;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        if (Zwrotnica(e) ? s.ZwSterowana(e.n) && !s.ZwZablokowana(e.n) : s.WkSterowana(e.n)) return true;
        naKoncach = naKoncach && (Zwrotnica(e) ? (plus ? s.ZwWPlus(e.n) : s.ZwWMinus(e.n))
                                               : (plus ? s.WkWPlus(e.n) : s.WkWMinus(e.n)));
    }
    return naKoncach;
}

}  // namespace

bool JednostkaWykryta(const TSRK& s, const TJednostka& u, bool plus) {
    return KazdyCzlonek(
        u, [&](int n) { return plus ? s.ZwKontrolaPlus(n) : s.ZwKontrolaMinus(n); },
        [&](int n) { return plus ? s.WkKontrolaPlus(n) : s.WkKontrolaMinus(n); });
}

std::int32_t TRzutyJednostek::CzasPrzelozenia(const TSRK& srk, int j) {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    std::int32_t czas = ZapasPrzelozenia;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        if (Zwrotnica(e) && e.n < static_cast<int>(srk.Zwrotnice.size()))
            czas += srk.Zwrotnice[static_cast<std::size_t>(e.n)].CzasPrzelozenia;
        else if (!Zwrotnica(e) && e.n < static_cast<int>(srk.Wykolejnice.size()))
            czas += srk.Wykolejnice[static_cast<std::size_t>(e.n)].CzasPrzelozenia;
    }
    return czas;
}

void TRzutyJednostek::Rzuc(int j, bool plus) {
    if (rzuty_.size() < Jednostki.size()) rzuty_.resize(Jednostki.size());
    rzuty_[static_cast<std::size_t>(j)] = {static_cast<std::int8_t>(plus ? 1 : 0), 0};
}

int TRzutyJednostek::Cel(const TSRK& srk, int j) const {
    if (static_cast<std::size_t>(j) >= rzuty_.size()) return -1;
    const TRzut& r = rzuty_[static_cast<std::size_t>(j)];
    if (r.Polozenie < 0 || r.Czas > CzasPrzelozenia(srk, j)) return -1;
    // About to be commanded there: a throw against the old command gives
    // the new one a moment later.
    if (r.Czas <= ZwlokaRzutu) return r.Polozenie;
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    const bool plus = r.Polozenie == 1;
    return Nastawiona(srk, u, plus) && WDrodzeDoKonca(srk, u, plus) ? r.Polozenie : -1;
}

bool TRzutyJednostek::Odlicz(const TSRK& srk, std::int32_t dt) {
    if (dt <= 0) return false;
    bool stanal = false;
    for (std::size_t j = 0; j < rzuty_.size(); ++j) {
        TRzut& r = rzuty_[j];
        if (r.Polozenie < 0 || r.Czas >= NajdluzszyRzut) continue;
        const int n = static_cast<int>(j);
        const bool wCzasie = r.Czas <= CzasPrzelozenia(srk, n);
        r.Czas = std::min(NajdluzszyRzut, r.Czas + dt);
        // Lately thrown, not detected and no longer on its way.
        const TJednostka& u = Jednostki[j];
        if (wCzasie && !JednostkaWykryta(srk, u, true) && !JednostkaWykryta(srk, u, false) && Cel(srk, n) < 0) stanal = true;
    }
    return stanal;
}

}  // namespace nemb
