// Script commands of the semi-automatic block EAP2L: print its timers,
// flags and desk lamps, and work its far end and the block post as the
// staff of Wilamowice and Tęcza would until those posts join the station.
#include <optional>
#include <string>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// A big lamp as the desk will show it: its state, or the state it blinks in.
void LampaD(Linia& l, Kontekst& k, const char* nazwa, int n) {
    // The index is used unchecked, so callers must pass one of the desk's big lamps; the eap
    // command passes HostBlokad's constants.
    const TDLight& d = k.st.Pulpit.LampyD()[static_cast<std::size_t>(n)];
    // Blinking is tested first, so a pending change is not seen while the lamp blinks. Otherwise a
    // delayed change counts as done: with state 0, pendingState 1 and delayLeft 300 it prints "1",
    // though the lamp has not switched yet.
    if (d.blinking) l.Arg(nazwa, "blink " + std::to_string(d.blinkState));
    else l.Arg(nazwa, std::to_string(d.delayLeft > 0 ? d.pendingState : d.state));
}

// The small lamp's counterpart of LampaD, printing a number instead of text: 0 dark, 1 lit, 2
// blinking.
void LampaS(Linia& l, Kontekst& k, const char* nazwa, int n) {
    const TSLight& s = k.st.Pulpit.LampyS()[static_cast<std::size_t>(n)];
    // Only the parity of the state matters: state 3 prints 1 and state 4 prints 0. The 2 for
    // blinking cannot clash with it, as a remainder by 2 never reaches 2.
    l.Arg(nazwa, s.blinking ? 2 : s.state % 2);
}

// Prints four lines, always in the order eap, eapends, eappost, eaplamps. It takes no arguments
// and ignores extra words.
const RejestracjaPolecenia eap{
    "eap", ": print the semi-automatic block EAP2L's timers, counters, flags and desk lamps",
    [](Kontekst& k, const Argumenty&) {
        // Read through a const reference, so printing cannot work the block by accident.
        const TEapOds& b = k.st.EAP2L;
        k.Wypisz("eap")
            .Arg("Poz1", b.Poz1).Arg("Poz2", b.Poz2).Arg("PozOdst1", b.PozOdst1).Arg("PozOdst2", b.PozOdst2)
            .Arg("Zp1", b.Zp1).Arg("ZpP", b.ZpP).Arg("ZpN", b.ZpN).Arg("Zp2", b.Zp2).Arg("Dzw1", b.Dzw1)
            .Arg("Dzw2", b.Dzw2).Arg("Pwl1", b.Pwl1).Arg("PwlP", b.PwlP).Arg("PwlN", b.PwlN).Arg("Pwl2", b.Pwl2);
        // The fields ending in 1 and 2 belong to the two ends of the block; P and N in the next
        // line are the post's two sides.
        k.Wypisz("eapends")
            .Arg("Wbl1", b.Wbl1).Arg("Odw1", b.Odw1).Arg("Przyj1", b.Przyj1).Arg("Op1", b.Op1).Arg("Zwbl1", b.Zwbl1)
            .Arg("W1", b.W1).Arg("Z1", b.Z1).Arg("dKo1", b.dKo1).Arg("Wbl2", b.Wbl2).Arg("Odw2", b.Odw2)
            .Arg("Przyj2", b.Przyj2).Arg("Op2", b.Op2).Arg("Zwbl2", b.Zwbl2).Arg("W2", b.W2).Arg("Z2", b.Z2);
        // The last two values are not stored flags: the block works them out when asked, so they
        // hold for this moment only.
        k.Wypisz("eappost")
            .Arg("WblP", b.WblP).Arg("OdwP", b.OdwP).Arg("PrzyjP", b.PrzyjP).Arg("OpP", b.OpP).Arg("ZwblP", b.ZwblP)
            .Arg("WP", b.WP).Arg("ZP", b.ZP).Arg("WblN", b.WblN).Arg("OdwN", b.OdwN).Arg("PrzyjN", b.PrzyjN)
            .Arg("OpN", b.OpN).Arg("ZwblN", b.ZwblN).Arg("WN", b.WN).Arg("ZN", b.ZN)
            .Arg("MoznaWyprawic1", b.MoznaWyprawic1()).Arg("BrakWjazdu1", b.BrakWjazdu1());
        // The line is kept in a variable because LampaD and LampaS append to it by reference.
        Linia l = k.Wypisz("eaplamps");
        LampaD(l, k, "prz", HostBlokad::EapPrz);
        LampaD(l, k, "odj", HostBlokad::EapOdj);
        LampaD(l, k, "pwl", HostBlokad::EapPwl);
        LampaS(l, k, "ko", HostBlokad::EapKo);
        LampaS(l, k, "dko", HostBlokad::EapDko);
        LampaS(l, k, "skp", HostBlokad::EapSkp);
        // The cast makes the bell's slot print as a number.
        l.Arg("bell", static_cast<int>(k.st.USRK.AlarmyDzwonka[HostBlokad::EapSlotDzwonka]))
            .Arg("counter", k.st.Pulpit.Liczniki()[HostBlokad::EapLicznik].value);
    }};

// The operations of end 2 (Wilamowice) and of the post (Tęcza).
const RejestracjaPolecenia eapfar{
    "eapfar",
    "<WcisnijWbl2|WyciagnijWbl2|NadajPoz2|BlokujKo2|UstawSem2|ZajecieOdcinka2|ZwolnienieOdcinka2|OWblOdstP|"
    "OWblOdstN|BlokujKoOdstP|BlokujKoOdstN|DoraznePoKoOdstP|DoraznePoKoOdstN|UstawSemOdstP|UstawSemOdstN|"
    "ZajecieOdcinkaOdstP|ZajecieOdcinkaOdstN|ZwolnienieOdcinkaOdstP|ZwolnienieOdcinkaOdstN> [0|1]: work EAP2L's "
    "far end or its block post as their staff would",
    [](Kontekst& k, const Argumenty& a) {
        TEapOds& b = k.st.EAP2L;
        const std::string op = Slowo(a, 1);
        // Stays empty for the operations that return nothing, which keeps "no result" apart from a
        // result of false.
        std::optional<bool> wynik;
        if (op == "WcisnijWbl2") wynik = b.WcisnijWbl2();
        else if (op == "WyciagnijWbl2") wynik = b.WyciagnijWbl2();
        else if (op == "NadajPoz2") b.NadajPoz2();
        else if (op == "BlokujKo2") wynik = b.BlokujKo2();
        else if (op == "UstawSem2") b.UstawSem2(Calkowita(a, 2) != 0);
        else if (op == "ZajecieOdcinka2") b.ZajecieOdcinka2();
        else if (op == "ZwolnienieOdcinka2") b.ZwolnienieOdcinka2();
        else if (op == "OWblOdstP") wynik = b.OWblOdstP();
        else if (op == "OWblOdstN") wynik = b.OWblOdstN();
        else if (op == "BlokujKoOdstP") wynik = b.BlokujKoOdstP();
        else if (op == "BlokujKoOdstN") wynik = b.BlokujKoOdstN();
        else if (op == "DoraznePoKoOdstP") b.DoraznePoKoOdstP();
        else if (op == "DoraznePoKoOdstN") b.DoraznePoKoOdstN();
        else if (op == "UstawSemOdstP") b.UstawSemOdstP(Calkowita(a, 2) != 0);
        else if (op == "UstawSemOdstN") b.UstawSemOdstN(Calkowita(a, 2) != 0);
        else if (op == "ZajecieOdcinkaOdstP") b.ZajecieOdcinkaOdstP();
        else if (op == "ZajecieOdcinkaOdstN") b.ZajecieOdcinkaOdstN();
        else if (op == "ZwolnienieOdcinkaOdstP") b.ZwolnienieOdcinkaOdstP();
        else if (op == "ZwolnienieOdcinkaOdstN") b.ZwolnienieOdcinkaOdstN();
        else throw BladSkryptu("eapfar: nie ma operacji „" + op + "”");
        // Reached only after the operation has been carried out; an unknown name throws above,
        // before the block is touched or a line printed.
        Linia l = k.Wypisz("eapfar");
        l.Arg("op", op);
        // Tests whether there is a result, not its value, so an operation that was refused still
        // prints result=false.
        if (wynik) l.Arg("result", *wynik);
    }};

}  // namespace

}  // namespace nemb::stationrun
