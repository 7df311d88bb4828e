// The automatic signaller's routes in the way: a train route set or locked
// that meets the route a train needs, or holds a point it needs the other
// way, while no train uses it, none comes to its signal and none stands
// there, is released by its button once it has stood so a while, as a
// signaller would release a route nobody is going to use. Routes the random
// hand sets would otherwise stand for hours, and the trains with them.
// Shunting routes are left to the hand that set them: a shunting movement
// may be about to use one from anywhere on its way.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/Tydzien.h"
#include "interlocking/AkcjePrzyciskow.h"
#include "interlocking/DaneZaleznosci.h"
#include "interlocking/Grupy.h"
#include "interlocking/Zaleznosci.h"

namespace nemb::stationrun {

namespace {

// How long a route stands unused before it is released, and how often a
// release is tried again, days.
constexpr double CzasNieuzywanej = 120.0 / 86400.0;
constexpr double PonowienieZwolnieniaWDrodze = 60.0 / 86400.0;
// A train this far short of a route's signal (and running or about to
// start) is taken to be coming to it, m.
constexpr float DobiegNieuzywanej = 1000.0f;

}  // namespace

bool AutoDyzurny::Nieuzywana(int g) const {
    const Zaleznosci& z = k_->st.USRK;
    const TPrzebiegPociagowy& f = z.FlagiPrzebiegow.Pociagowe[static_cast<std::size_t>(g)];
    if ((!f.Ustawiony && !f.Zamkniety) || f.PociagWPrzebiegu || z.RuchWDrodze(false, g)) return false;
    return !z.PociagKuSygnalowi(GrupyPociagowe[static_cast<std::size_t>(g)].Sygnal, DobiegNieuzywanej);
}

void AutoDyzurny::ObserwujNieuzywane() {
    const double teraz = k_->st.SRK1.Czas();
    for (int g = 0; g < LiczbaGrupPociagowych; ++g) {
        if (Nieuzywana(g)) nieuzywane_.emplace(g, teraz);
        else nieuzywane_.erase(g);
    }
}

bool AutoDyzurny::ZwolnijWDrodze(const std::string& sygnal, const std::string& koniec,
                                 const std::map<std::string, bool>& zwrotnice, const TTrain& pociag) {
    const Zaleznosci& z = k_->st.USRK;
    if (z.Drogi.Puste()) return false;
    // The train groups in the way.
    std::vector<int> wDrodze;
    const auto dodaj = [&](int g) {
        if (g >= 0 && std::find(wDrodze.begin(), wDrodze.end(), g) == wDrodze.end()) wDrodze.push_back(g);
    };
    const auto dodajDroge = [&](int a) {
        if (a < 0 || static_cast<std::size_t>(a) >= z.Drogi.Drogi.size()) return;
        const TDrogaPrzebiegu& d = z.Drogi.Drogi[static_cast<std::size_t>(a)];
        if (!d.Manewrowa) dodaj(d.Grupa);
    };
    // Of its alternatives, the one meeting fewest routes in use: those routes.
    for (std::size_t i = 0; i < TrasyPN.size(); ++i) {
        if (TrasyPN[i].NazwaStartu != sygnal || TrasyPN[i].NazwaKonca != koniec) continue;
        std::optional<std::vector<int>> najmniej;
        for (int a : z.AlternatywyTrasyPN(i)) {
            std::vector<int> spotyka;
            for (int b : z.Drogi.Drogi[static_cast<std::size_t>(a)].Konflikty)
                if (z.AlternatywaWUzyciu(b)) spotyka.push_back(b);
            if (!najmniej || spotyka.size() < najmniej->size()) najmniej = std::move(spotyka);
        }
        if (najmniej)
            for (int b : *najmniej) dodajDroge(b);
        break;
    }
    // The routes holding a point it needs the other way.
    for (const auto& [nazwa, plus] : zwrotnice)
        for (const TJednostka& j : Jednostki) {
            if (j.Nazwa != nazwa || z.Wykryta(j, plus)) continue;
            const TZwrotnicaPulpitu* r = ZwrotnicaPulpitu(j.Przycisk);
            if (!r) continue;
            const TOdmowaRzutu o = OdmowaPrzestawienia(z, *r, plus);
            using P = TOdmowaRzutu::TPowod;
            if (o.Powod != P::Zamyka && o.Powod != P::Trzyma && o.Powod != P::Rzad) continue;
            if (o.Przebieg >= 0) dodajDroge(o.Przebieg);
            else if (o.Powod == P::Zamyka) dodaj(o.Grupa);
        }

    const TSRK& c = k_->st.SRK1;
    const double teraz = c.Czas();
    // Another train on the circuit the route starts from may be waiting for it.
    const auto ktosPrzedSygnalem = [&](int g) {
        for (int a : z.AlternatywyGrupyWUzyciu(false, g)) {
            const TDrogaPrzebiegu& d = z.Drogi.Drogi[static_cast<std::size_t>(a)];
            if (d.Odcinki.empty()) continue;
            const int obwod = d.Odcinki.front().Obwod;
            for (const TTrain& p : c.Pociagi)
                if (&p != &pociag && std::any_of(p.Osie.begin(), p.Osie.end(),
                                                 [&](const TAxle& os) { return c.ObwodOsi(os) == obwod; }))
                    return true;
        }
        return false;
    };
    for (int g : wDrodze) {
        const auto od = nieuzywane_.find(g);
        if (od == nieuzywane_.end() || DniOdDo(od->second, teraz) < CzasNieuzywanej || ktosPrzedSygnalem(g)) continue;
        const int przycisk = GrupyPociagowe[static_cast<std::size_t>(g)].Zwolnienie;
        if (przycisk < 0 || !Proba("w drodze " + std::to_string(g), PonowienieZwolnieniaWDrodze)) continue;
        Wcisnij({przycisk}, false);
        return true;
    }
    return false;
}

}  // namespace nemb::stationrun
