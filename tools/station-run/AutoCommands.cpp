// Script commands of the automatic signaller: switching it on and off, and
// its report on the timetabled trains it has seen.
#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/TimeTexts.h"

namespace nemb::stationrun {

namespace {

// Switches the automatic signaller on and off and summarises the trains it has recorded. Both
// commands share k.Dyzurny, an owning pointer that is null while the signaller is off. The report
// reads the record held by that object, so it has to be asked for before switching off.
constexpr double MinutyDoby = 1440.0;

const RejestracjaPolecenia autoSignaller{
    "auto-signaller", "<on|off>: the automatic signaller answers the telephone, sets the routes and works the blocks",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& co = Slowo(a, 1);
        if (co == "on") {
            // A repeated "on" keeps the signaller already at work, along with its record and
            // counts.
            if (!k.Dyzurny) k.Dyzurny = std::make_unique<AutoDyzurny>(k);
        } else if (co == "off") {
            // Buttons still held are released first, since the reset discards the list of what is
            // held.
            if (k.Dyzurny) k.Dyzurny->Pusc();
            k.Dyzurny.reset();
        } else {
            throw BladSkryptu("auto-signaller: on albo off, nie „" + co + "”");
        }
    }};

// The counts, and with "all" every train: when it came into the area and
// left it (day and time), its longest wait in one place and where.
const RejestracjaPolecenia autoReport{
    "auto-report", "[all]: what the automatic signaller has seen of the timetabled trains",
    [](Kontekst& k, const Argumenty& a) {
        if (!k.Dyzurny) throw BladSkryptu("auto-report: automatyczny dyżurny nie pracuje");
        // Pociagi returns a new vector by value. The const reference keeps it alive to the end of
        // the handler, so najdluzej can point into it.
        const auto& pociagi = k.Dyzurny->Pociagi();
        const bool wszystkie = a.size() > 1 && a[1] == "all";
        int wyjechaly = 0, przemianowane = 0, sa = 0, manewrowe = 0, doBocznicy = 0;
        const AutoDyzurny::TPociag* najdluzej = nullptr;
        for (const AutoDyzurny::TPociag& p : pociagi) {
            const std::string& numer = p.Numer;
            if (p.Manewrowy) ++manewrowe;
            // The first matching case wins, so a train is counted in one of these four groups. The
            // shunting count is separate and overlaps them: of 10 trains, with 3 still here, 1 to
            // a siding and 2 renumbered, 4 count as left.
            if (p.Wyjazd < 0)
                ++sa;
            else if (p.DoBocznicy)
                ++doBocznicy;
            else if (p.Przemianowany)
                ++przemianowane;
            else
                ++wyjechaly;
            // Shunting trains are left out, and on equal waits the earlier entry stays.
            if (!p.Manewrowy && (!najdluzej || p.Postoj > najdluzej->Postoj)) najdluzej = &p;
            if (!wszystkie) continue;
            k.Wypisz("auto-train").Arg("number", numer)
                .Arg("in", DzienTygodnia(p.Wjazd) + " " + CzasZSekundami(p.Wjazd))
                .Arg("out", p.Wyjazd < 0 ? std::string("-") : DzienTygodnia(p.Wyjazd) + " " + CzasZSekundami(p.Wyjazd))
                .Arg("renumbered", p.Przemianowany).Arg("to-siding", p.DoBocznicy).Arg("wait", static_cast<int>(p.Postoj * MinutyDoby))
                .Arg("where", p.Gdzie).Arg("shunting", p.Manewrowy);
        }
        // Counted by matching the log's text, so rewording that message would turn this count to
        // zero.
        int porzucone = 0;
        for (const std::string& l : k.st.Dziennik.Linie)
            if (l.find("zbyt długi czas oczekiwania") != std::string::npos) ++porzucone;
        // Waits are stored in days and cut to whole minutes: 0.01 day is 14.4 minutes and prints
        // as 14.
        k.Wypisz("auto-report").Arg("trains", static_cast<int>(pociagi.size())).Arg("left", wyjechaly)
            .Arg("renumbered", przemianowane).Arg("to-siding", doBocznicy).Arg("in-area", sa).Arg("shunting", manewrowe)
            .Arg("longest-wait", najdluzej ? static_cast<int>(najdluzej->Postoj * MinutyDoby) : 0)
            .Arg("longest-waiting", najdluzej ? najdluzej->Numer : std::string())
            .Arg("given-up-by-posts", porzucone).Arg("calls", k.Dyzurny->Rozmowy())
            .Arg("routes", k.Dyzurny->Przebiegi()).Arg("faults-reported", k.Dyzurny->Usterki());
    }};

}  // namespace

}  // namespace nemb::stationrun
