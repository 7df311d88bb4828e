// Script commands of the relay line blocks: print a block's relays, flags
// and desk lamps, and work a block's far end as the neighbouring post would
// until the posts join the station.
#include <optional>
#include <string>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// Two commands register themselves here through RejestracjaPolecenia objects: "block" only reads
// state, while "farend" changes it. Both look the block up by name with Dwustronna, which returns
// null for anything but the three two-ended blocks. On null, "block" still tries BLC1L by itself,
// whereas "farend" refuses. Lamp numbers come from Lampy and are turned into printable states by
// StanD and StanS.
TBLC* Dwustronna(Kontekst& k, const std::string& nazwa) {
    if (nazwa == "BLC1W") return &k.st.BLC1W;
    if (nazwa == "BLC1Z") return &k.st.BLC1Z;
    if (nazwa == "BLC2Z") return &k.st.BLC2Z;
    return nullptr;
}

// Every unmatched name gets the BLC1L lamps, so this lookup can't be used to validate a name;
// "block" rejects unknown names before it reads any lamp.
const TLampyBlokady& Lampy(const std::string& nazwa) {
    if (nazwa == "BLC1W") return HostBlokad::LampyBLC1W;
    if (nazwa == "BLC1Z") return HostBlokad::LampyBLC1Z;
    if (nazwa == "BLC2Z") return HostBlokad::LampyBLC2Z;
    return HostBlokad::LampyBLC1L;
}

// A big lamp's state as the desk will show it, "-" for none.
int StanD(Kontekst& k, int n) {
    // A negative number means the block has no such lamp. It must be caught before the cast, where
    // -1 would become a huge index.
    if (n < 0) return -1;
    const TDLight& l = k.st.Pulpit.LampyD()[static_cast<std::size_t>(n)];
    // While a delay is running the pending state counts: state 0, pendingState 1 and delayLeft 3
    // give 1.
    return l.delayLeft > 0 ? l.pendingState : l.state;
}

int StanS(Kontekst& k, int n) {
    if (n < 0) return -1;
    // Only the parity is kept, so states 1 and 3 both give 1, and 2 gives 0.
    return k.st.Pulpit.LampyS()[static_cast<std::size_t>(n)].state % 2;
}

// A template because TBLC and TBLCOds are both passed in; it needs only these six field names.
template <class B>
void WypiszWspolne(Linia& l, const B& b) {
    l.Arg("Po1", b.Po1).Arg("Poz1", b.Poz1).Arg("Ko1", b.Ko1).Arg("Po2", b.Po2).Arg("Poz2", b.Poz2).Arg("Ko2", b.Ko2);
}

const RejestracjaPolecenia block{
    "block", "<BLC1W|BLC1Z|BLC2Z|BLC1L>: print a relay block's relays, counters, flags and desk lamps",
    [](Kontekst& k, const Argumenty& a) {
        const std::string nazwa = Slowo(a, 1);
        const TLampyBlokady& lp = Lampy(nazwa);
        {
            // The inner scope ends this Linia before "blocklamps" starts its own.
            Linia l = k.Wypisz("block");
            l.Arg("name", nazwa);
            if (TBLC* b = Dwustronna(k, nazwa)) {
                WypiszWspolne(l, *b);
                l.Arg("Pwl1", static_cast<int>(b->Pwl1)).Arg("Pwl2", static_cast<int>(b->Pwl2)).Arg("W1", b->W1)
                    .Arg("Z1", b->Z1).Arg("W2", b->W2).Arg("Z2", b->Z2);
            } else if (nazwa == "BLC1L") {
                const TBLCOds& b = k.st.BLC1L;
                WypiszWspolne(l, b);
                l.Arg("Po3", b.Po3).Arg("Ko3", b.Ko3).Arg("Po4", b.Po4).Arg("Ko4", b.Ko4)
                    .Arg("Pwl1", static_cast<int>(b.Pwl1)).Arg("Pwl2", static_cast<int>(b.Pwl2))
                    .Arg("Pwl3", static_cast<int>(b.Pwl3)).Arg("Pwl4", static_cast<int>(b.Pwl4)).Arg("W1", b.W1)
                    .Arg("Z1", b.Z1).Arg("W2", b.W2).Arg("Z2", b.Z2);
            } else {
                throw BladSkryptu("block: nie ma blokady „" + nazwa + "”");
            }
        }
        k.Wypisz("blocklamps").Arg("name", nazwa).Arg("po", StanD(k, lp.Po)).Arg("poz", StanD(k, lp.Poz))
            .Arg("ko", StanD(k, lp.Ko)).Arg("pwl", StanD(k, lp.Pwl)).Arg("dko", StanS(k, lp.Dko))
            .Arg("skp", StanS(k, lp.Skp)).Arg("bell", static_cast<int>(k.st.USRK.AlarmyDzwonka[lp.SlotDzwonka]))
            .Arg("converter", static_cast<int>(k.st.USRK.FlagiPrzetw1[lp.SlotPrzetw]));
    }};

// The far end of a two-ended block, worked as its post would work it.
const RejestracjaPolecenia farend{
    "farend",
    "<BLC1W|BLC1Z|BLC2Z> <NadajPoz2|BlokujPo2|BlokujKo2|KasujPwl2|ZajecieOdcinka2|ZwolnienieOdcinka2|UstawSem2> "
    "[0|1]: work the block's far end as the neighbouring post would",
    [](Kontekst& k, const Argumenty& a) {
        TBLC* b = Dwustronna(k, Slowo(a, 1));
        // BLC1L is refused here too, as Dwustronna returns null for it.
        if (!b) throw BladSkryptu("farend: nie ma blokady dwustronnej „" + a[1] + "”");
        const std::string op = Slowo(a, 2);
        // Filled only by BlokujKo2. The later test is for presence, not value, so a false result
        // is printed too.
        std::optional<bool> wynik;
        if (op == "NadajPoz2") b->NadajPoz2();
        else if (op == "BlokujPo2") b->BlokujPo2();
        else if (op == "BlokujKo2") wynik = b->BlokujKo2();
        else if (op == "KasujPwl2") b->KasujPwl2();
        else if (op == "ZajecieOdcinka2") b->ZajecieOdcinka2();
        else if (op == "ZwolnienieOdcinka2") b->ZwolnienieOdcinka2();
        else if (op == "UstawSem2") b->UstawSem2(Calkowita(a, 3) != 0);
        else throw BladSkryptu("farend: nie ma operacji „" + op + "”");
        // Opened after the operation has run, so an unknown one throws without starting a line.
        Linia l = k.Wypisz("farend");
        l.Arg("name", a[1]).Arg("op", op);
        if (wynik) l.Arg("result", *wynik);
    }};

}  // namespace

}  // namespace nemb::stationrun
