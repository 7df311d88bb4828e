// Script commands to the drivers: what the signaller tells a train's
// driver, given in writing (no radio acknowledgement to wait for) unless
// the command is a radio exchange.
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

int Pociag(Kontekst& k, const Argumenty& a, std::size_t i) {
    const std::int32_t n = Calkowita(a, i);
    if (!k.st.SRK1.PociagIstnieje(n)) throw BladSkryptu(a[0] + ": nie ma pociągu " + a[i]);
    return n;
}

// The driver goes by the signal's name; "#n" gives the name of light signal n.
const RejestracjaPolecenia shunt{"shunt", "<train n> <signal|#n>: order train n to shunt on beyond a signal",
                                 [](Kontekst& k, const Argumenty& a) {
                                     const std::string& s = Slowo(a, 2);
                                     const std::string nazwa =
                                         Indeks(s) ? k.st.SRK1.SygnalyL[static_cast<std::size_t>(k.SygnalL(s))].Nazwa : s;
                                     k.st.SRK1.ManewrZaSygnal(Pociag(k, a, 1), nazwa, false);
                                 }};

const RejestracjaPolecenia szRide{
    "sz-ride", "<train number>: tell a driver by radio to pass the signal showing Sz in front of him",
    [](Kontekst& k, const Argumenty& a) { k.st.SRK1.JazdaNaSz(Slowo(a, 1)); }};

}  // namespace

}  // namespace nemb::stationrun
