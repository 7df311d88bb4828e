// The points thrown by their buttons (or the automatic setting): the
// position each was last sent to and how long ago. A point at a route's
// end may move under its proceed aspect to serve a route onwards, and only
// for as long as its stroke takes: one that does not come over in that
// time puts the signal to stop.
#include <algorithm>

#include "interlocking/Zaleznosci.h"

namespace nemb {

namespace {

// Beyond the strokes: the drives' start, the detection's delay, a throw
// first taking the old command off, and the engine's sub-steps.
constexpr std::int32_t ZapasPrzelozenia = 2000;
// A throw older than this is history.
constexpr std::int32_t NajdluzszyRzut = 86400000;

}  // namespace

void Zaleznosci::Rzuc(int j, bool plus) {
    if (RzuconeJednostki.size() < Jednostki.size()) RzuconeJednostki.resize(Jednostki.size());
    RzuconeJednostki[static_cast<std::size_t>(j)] = {static_cast<std::int8_t>(plus ? 1 : 0), 0};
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

int Zaleznosci::CelRzutu(int j) const {
    if (static_cast<std::size_t>(j) >= RzuconeJednostki.size()) return -1;
    const TRzut& r = RzuconeJednostki[static_cast<std::size_t>(j)];
    return r.Polozenie >= 0 && r.Czas <= CzasPrzelozenia(j) ? r.Polozenie : -1;
}

void Zaleznosci::OdliczRzuty(std::int32_t dt) {
    if (dt <= 0) return;
    bool sprawdz = false;
    for (std::size_t j = 0; j < RzuconeJednostki.size(); ++j) {
        TRzut& r = RzuconeJednostki[j];
        if (r.Polozenie < 0 || r.Czas >= NajdluzszyRzut) continue;
        const std::int32_t limit = CzasPrzelozenia(static_cast<int>(j));
        const bool wCzasie = r.Czas <= limit;
        r.Czas = std::min(NajdluzszyRzut, r.Czas + dt);
        // Its time up and not come over: the routes that let it go are asked again.
        const TJednostka& u = Jednostki[j];
        if (wCzasie && r.Czas > limit && !Wykryta(u, true) && !Wykryta(u, false)) sprawdz = true;
    }
    if (sprawdz) SprawdzPrzebiegi();
}

}  // namespace nemb
