// Script command of the interlocking's queues: the held and released
// buttons with their timers, the delayed sets and clears of route-state
// bytes, and the automatic route setting, so that a trace shows what the
// interlocking is waiting for.
#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

// A route-state byte by its group and field ("A.Zamkniety").
std::string NazwaFlagi(TFlaga f) {
    // Both tables are indexed by a byte's place within its group, so their order has to follow the
    // order of the fields in the route-state bytes.
    constexpr const char* Pociagowe[] = {"Ustawiony", "Zamkniety", "PociagWPrzebiegu", "Wykorzystany"};
    constexpr const char* Manewrowe[] = {"Ustawiony", "Zamkniety", "Zajety"};
    // Train route groups take four bytes each: the quotient picks the group, the remainder the
    // field. Six past OffsetFlag::Pociagowe gives group 6 / 4 = 1 and field 6 % 4 = 2, so the
    // second group's name with ".PociagWPrzebiegu".
    if (f >= OffsetFlag::Pociagowe && f < OffsetFlag::Manewrowe) {
        const int g = (f - OffsetFlag::Pociagowe) / 4;
        return std::string(GrupyPociagowe[static_cast<std::size_t>(g)].Nazwa) + "." + Pociagowe[(f - OffsetFlag::Pociagowe) % 4];
    }
    // Shunting groups take three bytes each, so here the divisor is 3: five past
    // OffsetFlag::Manewrowe is group 1, field 2, "Zajety". The divisor must equal the length of
    // the name table above.
    if (f >= OffsetFlag::Manewrowe && f < OffsetFlag::CzasySz) {
        const int g = (f - OffsetFlag::Manewrowe) / 3;
        return std::string(GrupyManewrowe[static_cast<std::size_t>(g)].Nazwa) + "." + Manewrowe[(f - OffsetFlag::Manewrowe) % 3];
    }
    // The upper bound is exclusive, which leaves NpBLC2Z itself to the switch below.
    if (f >= OffsetFlag::NiePrzejechane && f < OffsetFlag::NpBLC2Z)
        return "NiePrzejechane[" + std::to_string(f - OffsetFlag::NiePrzejechane) + "]";
    // An offset with no name here prints as "?"; the queue lines carry the raw offset as well, so
    // such a byte can still be told apart.
    switch (f) {
        case OffsetFlag::NpBLC2Z: return "NpBLC2Z";
        case OffsetFlag::NpBLCO1L: return "NpBLCO1L";
        case OffsetFlag::NoEAPO2L: return "NoEAPO2L";
        case OffsetFlag::NoBLC1Z: return "NoBLC1Z";
        default: return "?";
    }
}

// Falls back to the bare number when the button has no name or the index is negative, so -1 prints
// as "-1" and a route's end is not left blank.
std::string Przycisk(const Kontekst& k, std::int32_t n) {
    // The sign is tested before the cast, since a negative number turned into std::size_t would
    // become a huge index. The conditional yields a temporary, which the reference keeps alive
    // until the return.
    const std::string& nazwa = n >= 0 ? k.NazwaPrzycisku(static_cast<std::size_t>(n)) : std::string();
    return nazwa.empty() ? std::to_string(n) : nazwa;
}

const RejestracjaPolecenia queues{
    "queues",
    "[all]: print the interlocking's queues: held and released buttons with their timers (held-button, "
    "released-button), the route-state bytes waiting to be set or cleared (delayed-set, delayed-clear), the "
    "automatic route setting (auto-routes) and each of its routes selected, active or with its start given "
    "(auto-route; with all every one)",
    [](Kontekst& k, const Argumenty& a) {
        // a[0] is the command word itself, so the first argument is a[1].
        const bool wszystkie = a.size() > 1 && a[1] == "all";
        // Any other word stops the command before a line is printed.
        if (a.size() > 1 && !wszystkie) throw BladSkryptu("queues: all albo nic, nie „" + a[1] + "”");
        const Zaleznosci& z = k.st.USRK;
        // One printer serves both button lists, so held and released buttons show the same fields.
        // The index i is the place in the queue, and the button appears both by name and by raw
        // number.
        const auto przyciski = [&](const char* co, const std::vector<TTrzymanyPrzycisk>& lista) {
            for (std::size_t i = 0; i < lista.size(); ++i) {
                const TTrzymanyPrzycisk& p = lista[i];
                k.Wypisz(co).Arg("i", static_cast<int>(i)).Arg("button", Przycisk(k, p.Przycisk)).Arg("n", p.Przycisk)
                    .Arg("pulled", p.Wyciagniety != 0).Arg("timer", p.Czas).Arg("firstStageDone", p.Wykonany != 0);
            }
        };
        przyciski("held-button", z.TrzymanePrzyciski);
        przyciski("released-button", z.ZwolnionePrzyciski);
        // The two delay lists share a type too; what sets them apart in the trace is the line's
        // name passed as co.
        const auto zwloki = [&](const char* co, const std::vector<TZwlokaFlagi>& lista) {
            for (std::size_t i = 0; i < lista.size(); ++i)
                k.Wypisz(co).Arg("i", static_cast<int>(i)).Arg("flag", NazwaFlagi(lista[i].Flaga))
                    .Arg("offset", lista[i].Flaga).Arg("timer", lista[i].Czas);
        };
        zwloki("delayed-set", z.FlagiDoUstawienia);
        zwloki("delayed-clear", z.FlagiDoWyzerowania);
        // The count covers all the routes, including those the loop below leaves out, so a short
        // listing can be told from a short table.
        k.Wypisz("auto-routes").Arg("mode", static_cast<int>(z.TrybPN)).Arg("busy", static_cast<int>(z.ZajetoscPN))
            .Arg("pause", z.PauzaPN).Arg("routes", static_cast<int>(z.PrzebiegiPN.size()));
        for (std::size_t i = 0; i < z.PrzebiegiPN.size(); ++i) {
            const TPrzebieg& p = z.PrzebiegiPN[i];
            // Without "all" a route is skipped only if all three of its marks are zero. The index
            // i still counts the skipped ones, so it stays the route's place in PrzebiegiPN.
            if (!wszystkie && !p.Wybrany && !p.Aktywny && !p.StartPodany) continue;
            k.Wypisz("auto-route").Arg("i", static_cast<int>(i))
                .Arg("route", Przycisk(k, p.Start) + ">" + Przycisk(k, p.Koniec)).Arg("selected", p.Wybrany != 0)
                .Arg("active", p.Aktywny != 0).Arg("startGiven", p.StartPodany != 0);
        }
    }};

}  // namespace

}  // namespace nemb::stationrun
