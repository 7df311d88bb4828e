// Script commands of the interlocking: the state of a route group.
#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia route{
    "route", "<group>: print a train or shunting route group's state (A, B ... Y, D3m ... Tm26)",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TFlagiPrzebiegow& f = k.st.USRK.FlagiPrzebiegow;
        // One index g serves GrupyPociagowe, Pociagowe and CzasySz, so the three must keep the
        // same order.
        for (std::size_t g = 0; g < GrupyPociagowe.size(); ++g)
            if (GrupyPociagowe[g].Nazwa == nazwa) {
                const TPrzebiegPociagowy& p = f.Pociagowe[g];
                k.Wypisz("route").Arg("name", nazwa).Arg("Ustawiony", p.Ustawiony != 0)
                    .Arg("Zamkniety", p.Zamkniety != 0).Arg("PociagWPrzebiegu", p.PociagWPrzebiegu != 0)
                    .Arg("Wykorzystany", p.Wykorzystany != 0).Arg("CzasSz", static_cast<int>(f.CzasySz[g]));
                return;
            }
        // Shunting groups are searched only after no train group matched, so a name found in both
        // tables would be answered as a train route.
        for (const TGrupaManewrowa& gm : GrupyManewrowe)
            if (gm.Nazwa == nazwa) {
                // The distance from the table's start gives the group's index. This needs gm to be
                // a reference into the table, as a copy would have an unrelated address.
                // NiePrzejechane is indexed by gm.Przejechanie instead.
                const TPrzebiegManewrowy& p = f.Manewrowe[static_cast<std::size_t>(&gm - GrupyManewrowe.data())];
                k.Wypisz("route").Arg("name", nazwa).Arg("Ustawiony", p.Ustawiony != 0)
                    .Arg("Zamkniety", p.Zamkniety != 0).Arg("Zajety", p.Zajety != 0)
                    .Arg("NiePrzejechany", f.NiePrzejechane[static_cast<std::size_t>(gm.Przejechanie)] != 0);
                return;
            }
        // Both searches return on a match, so this is reached only when neither table has the
        // name.
        throw BladSkryptu("route: nie ma grupy „" + nazwa + "”");
    }};

}  // namespace

}  // namespace nemb::stationrun
