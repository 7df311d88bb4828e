// Script commands of random operation: the random hand on the desk, the
// safety watch and its counts.
#include "Bezpieczenstwo.h"
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia randomHand{
    "random-hand",
    "<on [seed = 1] [shunting] | off>: a random action on the desk every minute or two of simulated time (routes "
    "by start and end buttons, point and release buttons, the automatic setting's cancel, off and on; with "
    "shunting also shunting routes)",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        if (co == "off") {
            k.Reka.reset();
            return;
        }
        if (co != "on") throw BladSkryptu("random-hand: on albo off, nie „" + co + "”");
        const auto ziarno = a.size() > 2 ? static_cast<std::uint32_t>(Calkowita(a, 2)) : 1u;
        bool manewrowe = false;
        if (a.size() > 3) {
            if (a[3] != "shunting") throw BladSkryptu("random-hand: „" + a[3] + "” zamiast shunting");
            manewrowe = true;
        }
        k.Reka = std::make_unique<LosowaReka>(k, ziarno, manewrowe);
    }};

const RejestracjaPolecenia safetyWatch{
    "safety-watch",
    "<on|off>: after every tick look for derailments, points moving under a set or locked route or a train, "
    "aspects without their route free and whole, and two aspects on routes that meet; print each once",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        if (co == "on") {
            if (!k.Straznik) k.Straznik = std::make_unique<StraznikBezpieczenstwa>(k);
        } else if (co == "off") {
            k.Straznik.reset();
        } else {
            throw BladSkryptu("safety-watch: on albo off, nie „" + co + "”");
        }
    }};

const RejestracjaPolecenia safetyReport{
    "safety-report", ": the safety watch's ticks and violations by kind, and the random hand's actions",
    [](Kontekst& k, const Argumenty&) {
        if (!k.Straznik) throw BladSkryptu("safety-report: straż nie pracuje");
        auto l = k.Wypisz("safety-report");
        l.Arg("ticks", static_cast<int>(k.Straznik->Ticki()));
        for (int r = 0; r < StraznikBezpieczenstwa::LiczbaRodzajow; ++r)
            l.Arg(StraznikBezpieczenstwa::Nazwy[static_cast<std::size_t>(r)],
                  static_cast<int>(k.Straznik->Naruszenia()[static_cast<std::size_t>(r)]));
        l.Arg("actions", k.Reka ? static_cast<int>(k.Reka->Ruchy()) : 0);
    }};

}  // namespace

}  // namespace nemb::stationrun
