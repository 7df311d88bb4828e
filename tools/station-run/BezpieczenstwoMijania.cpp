// Signals passed at stop, from the engine alone: a train may pass a main
// signal, and a shunting movement a main or shunting signal, only on its
// proceed aspect, its shunting aspect, its substitute signal, or an order
// naming it.
#include <algorithm>
#include <cmath>
#include <set>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "engine/LightSignalRules.h"
#include "engine/Srk.h"
#include "interlocking/Grupy.h"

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
// What called for a signal to drop happened this long before it at most:
// the relays' time, and the hand's hold of a button.
constexpr double PrzedZrzuceniem = 3.0 * SekundaMijania;

bool Zezwala(const TSignalL& s) {
    return s.DrogaVmax || s.Droga100 || s.Droga60 || s.Droga40 || s.Manewrowy || s.Sz || s.SzWidoczny;
}

// A comma list ("," S1 "," SBL ",") names the signal.
bool Wymienia(const std::string& lista, const std::string& nazwa) {
    return !lista.empty() && ("," + lista + ",").find("," + nazwa + ",") != std::string::npos;
}

}  // namespace

bool StraznikBezpieczenstwa::PowodZrzucenia(int s) {
    const TSRK& c = k_.st.SRK1;
    if (const auto z = zwolnienieOd_.find(s); z != zwolnienieOd_.end() && czas_ - z->second <= PrzedZrzuceniem)
        return true;
    const std::string wSkrajni = std::to_string(s * 2) + ":";
    for (const auto& [kto, od] : wSkrajniOd_)
        if (kto.rfind(wSkrajni, 0) == 0) return true;
    const TDrogaAspektu& d = DrogaAspektu(s, false);
    // The circuit the signal stands at the end of is its approach: the train
    // coming up to it occupies it.
    auto obwod = [&](const TKawalek& k) { return k.NaZwrotnicy() ? c.Zwrotnice[k.element].Obwod : c.Tory[k.element].Obwod; };
    std::set<int> podejscie;
    for (const TKawalek& k : d.przed) podejscie.insert(obwod(k));
    auto zajety = [&](const TKawalek& k) {
        const int o = obwod(k);
        return o >= 0 && !podejscie.count(o) && !c.ItWolny(o);
    };
    for (const TGalaz& g : d.galezie)
        if (std::any_of(g.kawalki.begin(), g.kawalki.end(), zajety)) return true;
    if (std::any_of(d.zakladka.begin(), d.zakladka.end(), zajety)) return true;
    auto rusza = [&](int z) {
        const auto zi = static_cast<std::size_t>(z);
        return (zi < zmianaZwOd_.size() && czas_ - zmianaZwOd_[zi] <= PrzedZrzuceniem) ||
               !(c.ZwKontrolaPlus(z) || c.ZwKontrolaMinus(z));
    };
    if (std::any_of(d.zwrotnice.begin(), d.zwrotnice.end(), rusza) ||
        std::any_of(d.zwrotniceZakladki.begin(), d.zwrotniceZakladki.end(), rusza) ||
        std::any_of(d.bokiKonca.begin(), d.bokiKonca.end(), [&](const TBokDrogi& b) { return rusza(b.zwrotnica); }))
        return true;
    // The whole flank last: walked anew only for a drop nothing else explains.
    const TDrogaAspektu bokami = WyznaczDrogeAspektu(c, pole_, s, false, true);
    return !bokami.otwarte.empty() ||
           std::any_of(bokami.boki.begin(), bokami.boki.end(), [&](const TBokDrogi& b) { return rusza(b.zwrotnica); });
}

void StraznikBezpieczenstwa::MijaniaSygnalow() {
    const TSRK& c = k_.st.SRK1;
    const bool ciagly = krok_ <= NajdluzszyTickMijania && zezwalaly_.size() == c.SygnalyL.size();
    // What the desk and the points do, for what a signal dropping may be answering.
    const std::vector<TDeskButton>& przyciski = k_.st.Pulpit.Przyciski();
    auto pociagniety = [&](int n) {
        return n >= 0 && static_cast<std::size_t>(n) < przyciski.size() && przyciski[static_cast<std::size_t>(n)].pulled;
    };
    for (const TGrupaPociagowa& g : GrupyPociagowe)
        if (pociagniety(g.Start) || pociagniety(g.Zwolnienie)) zwolnienieOd_[g.Sygnal] = czas_;
    for (const TGrupaManewrowa& g : GrupyManewrowe)
        if (pociagniety(g.Start) || pociagniety(g.Zwolnienie)) zwolnienieOd_[g.Sygnal] = czas_;
    const bool byloZw = zmianaZwOd_.size() == c.Zwrotnice.size();
    zmianaZwOd_.resize(c.Zwrotnice.size(), -1.0);
    nastawieniaZw_.resize(c.Zwrotnice.size(), 0);
    for (std::size_t i = 0; i < c.Zwrotnice.size(); ++i) {
        const int n = static_cast<int>(i);
        const std::uint8_t nastawienie = static_cast<std::uint8_t>(c.ZwNastawionaPlus(n) | c.ZwNastawionaMinus(n) << 1);
        if (byloZw && (nastawienie != nastawieniaZw_[i] ||
                       (polozeniaPola_.size() == c.Zwrotnice.size() && c.Zwrotnice[i].Polozenie != polozeniaPola_[i])))
            zmianaZwOd_[i] = czas_;
        nastawieniaZw_[i] = nastawienie;
    }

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
            // Too close to stop, unless nothing called for the drop.
            if (padl != zezwalalDo_.end() && !zrzuconeBezPowodu_.count(static_cast<int>(q.indeks)) &&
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
    jazdy_.resize(c.SygnalyL.size());
    for (std::size_t i = 0; i < c.SygnalyL.size(); ++i) {
        const TSignalL& sy = c.SygnalyL[i];
        const bool zezwala = Zezwala(sy);
        const bool jazda = sy.DrogaVmax || sy.Droga100 || sy.Droga60 || sy.Droga40;
        if (byly && jazdy_[i] && !jazda && !zezwala) {
            if (PowodZrzucenia(static_cast<int>(i))) zrzuconeBezPowodu_.erase(static_cast<int>(i));
            else zrzuconeBezPowodu_.insert(static_cast<int>(i));
        } else if (zezwala) {
            zrzuconeBezPowodu_.erase(static_cast<int>(i));
        }
        jazdy_[i] = jazda;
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
