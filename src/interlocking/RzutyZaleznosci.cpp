// The points thrown by their buttons (or the automatic setting): the
// position each was last sent to and how long ago. A point at a route's
// end may move under its proceed aspect to serve a route onwards, only
// while its drives are commanded there and bring it over, and for no
// longer than its stroke takes: one whose drive stops short of its end
// (its power gone, its blades held, its command gone), or that does not
// come over in that time, puts the signal to stop.
#include <algorithm>

#include "interlocking/Zaleznosci.h"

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

}  // namespace

void Zaleznosci::Rzuc(int j, bool plus) {
    if (RzuconeJednostki.size() < Jednostki.size()) RzuconeJednostki.resize(Jednostki.size());
    RzuconeJednostki[static_cast<std::size_t>(j)] = {static_cast<std::int8_t>(plus ? 1 : 0), 0};
    ZmianaZastrzezen();
}

std::int32_t Zaleznosci::CzasPrzelozenia(int j) const {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    std::int32_t czas = ZapasPrzelozenia;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        if (e.rodzaj == TElementPola::Zwrotnica && e.n < static_cast<int>(SRK1.Zwrotnice.size()))
            czas += SRK1.Zwrotnice[static_cast<std::size_t>(e.n)].CzasPrzelozenia;
        else if (e.rodzaj != TElementPola::Zwrotnica && e.n < static_cast<int>(SRK1.Wykolejnice.size()))
            czas += SRK1.Wykolejnice[static_cast<std::size_t>(e.n)].CzasPrzelozenia;
    }
    return czas;
}

bool Zaleznosci::Nastawiona(int j, bool plus) const {
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        const bool zw = e.rodzaj == TElementPola::Zwrotnica;
        if (plus ? !(zw ? SRK1.ZwNastawionaPlus(e.n) : SRK1.WkNastawionaPlus(e.n))
                 : !(zw ? SRK1.ZwNastawionaMinus(e.n) : SRK1.WkNastawionaMinus(e.n)))
            return false;
    }
    return true;
}

bool Zaleznosci::WDrodzeDoKonca(int j, bool plus) const {
    // The members go over one after another, each started as the one before
    // reaches its end: while the unit is on its way one of them runs, its
    // blades moving, or all stand at their ends waiting for detection.
    const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
    bool naKoncach = true;
    for (int i = 0; i < u.Liczba; ++i) {
        const TElementPola& e = u.Elementy[i];
        const bool zw = e.rodzaj == TElementPola::Zwrotnica;
        if (zw ? SRK1.ZwSterowana(e.n) && !SRK1.ZwZablokowana(e.n) : SRK1.WkSterowana(e.n)) return true;
        naKoncach = naKoncach && (zw ? (plus ? SRK1.ZwWPlus(e.n) : SRK1.ZwWMinus(e.n))
                                     : (plus ? SRK1.WkWPlus(e.n) : SRK1.WkWMinus(e.n)));
    }
    return naKoncach;
}

int Zaleznosci::CelRzutu(int j) const {
    if (static_cast<std::size_t>(j) >= RzuconeJednostki.size()) return -1;
    const TRzut& r = RzuconeJednostki[static_cast<std::size_t>(j)];
    if (r.Polozenie < 0 || r.Czas > CzasPrzelozenia(j)) return -1;
    // About to be commanded there: a throw against the old command gives
    // the new one a moment later.
    if (r.Czas <= ZwlokaRzutu) return r.Polozenie;
    const bool plus = r.Polozenie == 1;
    return Nastawiona(j, plus) && WDrodzeDoKonca(j, plus) ? r.Polozenie : -1;
}

void Zaleznosci::OdliczRzuty(std::int32_t dt) {
    if (dt <= 0) return;
    bool sprawdz = false;
    for (std::size_t j = 0; j < RzuconeJednostki.size(); ++j) {
        TRzut& r = RzuconeJednostki[j];
        if (r.Polozenie < 0 || r.Czas >= NajdluzszyRzut) continue;
        const bool wCzasie = r.Czas <= CzasPrzelozenia(static_cast<int>(j));
        r.Czas = std::min(NajdluzszyRzut, r.Czas + dt);
        // Lately thrown, not detected and no longer on its way (its time
        // up, its command gone): the routes that let it go are asked again.
        const TJednostka& u = Jednostki[j];
        if (wCzasie && !Wykryta(u, true) && !Wykryta(u, false) && CelRzutu(static_cast<int>(j)) < 0) sprawdz = true;
    }
    if (sprawdz) SprawdzPrzebiegi();
}

}  // namespace nemb
