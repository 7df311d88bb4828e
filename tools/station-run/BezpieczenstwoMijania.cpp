// Signals passed at stop, from the engine alone: a train may pass a main
// signal, and a shunting movement a main or shunting signal, only on its
// proceed aspect, its shunting aspect, its substitute signal, or an order
// naming it.
#include <algorithm>
#include <cmath>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/LightSignalRules.h"
#include "engine/Srk.h"

namespace nemb::stationrun {

namespace {

constexpr double SekundaMijania = 1.0 / 86400.0;
// A clock that jumped further (a state loaded) breaks the comparison with the last tick.
constexpr double NajdluzszyTickMijania = 5.0 * SekundaMijania;
// The walk from the head's last place looks this much further than the
// train can have run, for the rounding of its speed.
constexpr float ZapasMijania = 2.0f;
constexpr float CofniecieMijania = 0.05f;  // m
// A signal put back to stop in front of a train (a release pulled, a
// circuit or point lost) stops a train only if it still can: one passing
// it within the time it needs to stop from its speed when the signal fell,
// at the drivers' planned 0.7 m/s², and a few seconds to see it, was too
// close. Its speed as it passes says nothing: it is braking by then.
constexpr float OpoznienieMijania = 0.7f;  // m/s²
constexpr double ZauwazenieMijania = 3.0 * SekundaMijania;

bool Zezwala(const TSignalL& s) {
    return s.DrogaVmax || s.Droga100 || s.Droga60 || s.Droga40 || s.Manewrowy || s.Sz || s.SzWidoczny;
}

// A comma list ("," S1 "," SBL ",") names the signal.
bool Wymienia(const std::string& lista, const std::string& nazwa) {
    return !lista.empty() && ("," + lista + ",").find("," + nazwa + ",") != std::string::npos;
}

}  // namespace

void StraznikBezpieczenstwa::MijaniaSygnalow() {
    const TSRK& c = k_.st.SRK1;
    const bool ciagly = krok_ <= NajdluzszyTickMijania && zezwalaly_.size() == c.SygnalyL.size();
    std::map<std::string, TCzolo> czola;
    for (const TTrain& p : c.Pociagi) {
        if (p.Wykolejony || p.Osie.empty()) continue;
        const TAxle& teraz = p.Predkosc >= 0.0f ? p.Osie.front() : p.Osie.back();
        if (teraz.PozaTorem()) continue;
        czola[p.Numer] = {teraz, std::fabs(p.Predkosc), p.Manewr};
        const auto bylo = czola_.find(p.Numer);
        if (!ciagly || p.Predkosc == 0.0f || bylo == czola_.end()) continue;
        // From where the head was, the way it runs now, to where it is. The
        // walk starts a little behind that place, as it offers nothing within
        // a centimetre of its start: a head that stopped a tick within it of a
        // signal passes the signal in the next.
        const TAxle& wtedy = bylo->second.os;
        const bool wstecz = SciezkiPola::JedzieWstecz(wtedy, p.Predkosc);
        TMiejsce start{wtedy.Rodzaj, wtedy.Element, wtedy.T};
        float cofniete = 0.0f;
        for (const TGalaz& g : pole_.Idz(start, !wstecz, CofniecieMijania)) {
            if (g.kawalki.empty()) continue;
            const TKawalek& k = g.kawalki.back();
            start = {k.rodzaj, k.element, k.t1};
            cofniete = k.od + k.dlugosc;
            break;
        }
        const float zasieg =
            std::fabs(p.Predkosc) / 3.6f * static_cast<float>(krok_ / SekundaMijania) + ZapasMijania + cofniete;
        std::vector<TPrzedmiotDrogi> sygnaly;
        const auto galezie = pole_.Idz(start, wstecz, zasieg, [&](const TPrzedmiotDrogi& q) {
            if (q.naprzeciw && q.rodzaj == TIndeksDrogi::Rodzaj::SygnalL) sygnaly.push_back(q);
            return false;
        });
        float przejechal = -1.0f;
        for (const TGalaz& g : galezie)
            for (const TKawalek& k : g.kawalki)
                if (k.Zawiera(teraz) && k.t1 != k.t0)
                    przejechal = k.od + k.dlugosc * std::fabs((teraz.T - k.t0) / (k.t1 - k.t0));
        for (const TPrzedmiotDrogi& q : sygnaly) {
            // Behind the head's last place: passed in an earlier tick.
            if (q.odleglosc < cofniete || q.odleglosc > przejechal) continue;
            const TSignalL& sy = c.SygnalyL[q.indeks];
            const TRodzajSygnalu r = RodzajSygnalu(sy.Typ);
            // A shunting signal speaks to shunting movements only: a train on
            // its route passes those on its way whatever they show. One that
            // turned from train to shunting movement or back within the tick
            // may have been either at the signal: it counts as a train.
            const bool manewr = p.Manewr && bylo->second.manewr;
            if (r != TRodzajSygnalu::Glowny && !(r == TRodzajSygnalu::Manewrowy && manewr)) continue;
            if (zezwalaly_[q.indeks] || Zezwala(sy)) continue;
            const auto padl = zezwalalDo_.find(static_cast<int>(q.indeks));
            float predkosc = std::fabs(p.Predkosc);
            if (const auto z = predkosciPrzyZrzuceniu_.find(static_cast<int>(q.indeks)); z != predkosciPrzyZrzuceniu_.end())
                if (const auto v = z->second.find(p.Numer); v != z->second.end()) predkosc = std::max(predkosc, v->second);
            if (padl != zezwalalDo_.end() &&
                czas_ - padl->second < predkosc / 3.6f / OpoznienieMijania * SekundaMijania + ZauwazenieMijania)
                continue;
            if (p.PoRozkazieS || p.ZgodaSygnal || Wymienia(p.SygnalyDozwolone, sy.Nazwa) ||
                Wymienia(p.SygnalyRozkazu, sy.Nazwa) || Wymienia(p.ManewrZa, sy.Nazwa))
                continue;
            Zglos(MinietySygnal, p.Numer + ":" + std::to_string(q.indeks),
                  "pociąg " + p.Numer + " minął sygnał " + sy.Nazwa + " wskazujący stój");
        }
    }
    czola_.swap(czola);
    const bool byly = zezwalaly_.size() == c.SygnalyL.size();
    zezwalaly_.resize(c.SygnalyL.size());
    for (std::size_t i = 0; i < c.SygnalyL.size(); ++i) {
        const bool zezwala = Zezwala(c.SygnalyL[i]);
        if (byly && zezwalaly_[i] && !zezwala) {
            // `czola` holds the last tick's heads now, `czola_` this tick's.
            std::map<std::string, float>& v = predkosciPrzyZrzuceniu_[static_cast<int>(i)];
            v.clear();
            for (const auto& [numer, cz] : czola_) {
                const auto wtedy = czola.find(numer);
                v[numer] = std::max(cz.predkosc, wtedy != czola.end() ? wtedy->second.predkosc : 0.0f);
            }
        }
        zezwalaly_[i] = zezwala;
        if (zezwala) zezwalalDo_[static_cast<int>(i)] = czas_;
    }
}

}  // namespace nemb::stationrun
