// Script commands of the trackside equipment: switches, derailers, drive
// groups, track circuits, EON detectors, road signals and barriers. Each is
// named after the engine operation it calls.
#include <ostream>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

using Operacja = void (TSRK::*)(int);

// Binds script commands to the engine's trackside operations. Operations that take just an element
// index are rows of a table, and one constructor turns each row into a registered command that
// calls through a member pointer. Operations with more arguments have their own registration
// objects, which convert the script's words to numbers and flags before calling the engine. Two
// further commands print the state of one switch or one barrier and call no operation that throws
// or moves it. The engine is reached through the context passed to a handler, so nothing here
// keeps engine state.
struct Jednoargumentowa {
    // The word a script uses to call the command, so renaming it breaks existing scripts even
    // though the engine operation stays the same.
    const char* nazwa;
    const char* opis;
    // A pointer to a member function, with no engine object attached. The handler supplies k.srk
    // at the call, so the table can be built before an engine exists.
    Operacja operacja;
};

// Operations that take only an element index.
const Jednoargumentowa operacje[] = {
    {"ZwPlus", "<n>: throw switch n to plus", &TSRK::ZwPlus},
    {"ZwMinus", "<n>: throw switch n to minus", &TSRK::ZwMinus},
    {"ZwNastawPlus", "<n>: set the plus command of switch n without moving it", &TSRK::ZwNastawPlus},
    {"ZwNastawMinus", "<n>: set the minus command of switch n without moving it", &TSRK::ZwNastawMinus},
    {"ZwZdejmijPlus", "<n>: clear the plus command of switch n", &TSRK::ZwZdejmijPlus},
    {"ZwZdejmijMinus", "<n>: clear the minus command of switch n", &TSRK::ZwZdejmijMinus},
    {"ZwKorbujPlus", "<n>: crank switch n towards plus", &TSRK::ZwKorbujPlus},
    {"ZwKorbujMinus", "<n>: crank switch n towards minus", &TSRK::ZwKorbujMinus},
    {"ZwZalozSpone", "<n>: fit the clamp on switch n", &TSRK::ZwZalozSpone},
    {"ZwZdejmijSpone", "<n>: remove the clamp of switch n", &TSRK::ZwZdejmijSpone},
    {"ZwStop", "<n>: cut the drive power of switch n", &TSRK::ZwStop},
    {"ZwZasil", "<n>: restore the drive power of switch n", &TSRK::ZwZasil},
    {"ZwRozpruj", "<n>: mark switch n run through", &TSRK::ZwRozpruj},
    {"ZwNaprawRozprucie", "<n>: repair the run-through of switch n", &TSRK::ZwNaprawRozprucie},
    {"ZwUszkodz1", "<n>: fault 1 (motor) on switch n", &TSRK::ZwUszkodz1},
    {"ZwUszkodz2", "<n>: fault 2 (no detection) on switch n", &TSRK::ZwUszkodz2},
    {"ZwUszkodz3", "<n>: fault 3 (damaged) on switch n", &TSRK::ZwUszkodz3},
    {"ZwNaprawUsterki", "<n>: clear the faults of switch n", &TSRK::ZwNaprawUsterki},
    {"ZwUszkodzNaped", "<n>: drive fault: random travel limits on switch n", &TSRK::ZwUszkodzNaped},
    {"ZwNaprawNaped", "<n>: repair the drive of switch n", &TSRK::ZwNaprawNaped},
    {"WkPlus", "<n>: throw derailer n to plus", &TSRK::WkPlus},
    {"WkMinus", "<n>: throw derailer n to minus", &TSRK::WkMinus},
    {"WkNastaw", "<n>: set the plus command of derailer n", &TSRK::WkNastaw},
    {"WkZdejmijB", "<n>: clear the plus command of derailer n", &TSRK::WkZdejmijB},
    {"WkZdejmijA", "<n>: clear the minus command of derailer n", &TSRK::WkZdejmijA},
    {"WkKorbujPlus", "<n>: crank derailer n towards plus", &TSRK::WkKorbujPlus},
    {"WkKorbujMinus", "<n>: crank derailer n towards minus", &TSRK::WkKorbujMinus},
    {"WkStop", "<n>: cut the drive power of derailer n", &TSRK::WkStop},
    {"WkZasil", "<n>: restore the drive power of derailer n", &TSRK::WkZasil},
    {"WkRozpruj", "<n>: mark derailer n run through", &TSRK::WkRozpruj},
    {"WkNaprawRozprucie", "<n>: repair the run-through of derailer n", &TSRK::WkNaprawRozprucie},
    {"WkUszkodz1", "<n>: fault 1 (motor) on derailer n", &TSRK::WkUszkodz1},
    {"WkUszkodz2", "<n>: fault 2 (no detection) on derailer n", &TSRK::WkUszkodz2},
    {"WkNaprawUsterki", "<n>: clear the faults of derailer n", &TSRK::WkNaprawUsterki},
    {"WlaczGrupeNapedow", "<n>: switch drive group n on", &TSRK::WlaczGrupeNapedow},
    {"WylaczGrupeNapedow", "<n>: switch drive group n off", &TSRK::WylaczGrupeNapedow},
    {"ItUszkodzZajety", "<n>: fault: track circuit n permanently occupied", &TSRK::ItUszkodzZajety},
    {"ItUszkodzZaklocenie", "<n>: fault: track circuit n flickers", &TSRK::ItUszkodzZaklocenie},
    {"ItNapraw", "<n>: repair track circuit n", &TSRK::ItNapraw},
    {"NaprawSD", "<n>: repair the lamps of road signal n", &TSRK::NaprawSD},
    {"ZamknijRg", "<n>: close barrier n", &TSRK::ZamknijRg},
    {"OtworzRg", "<n>: open barrier n", &TSRK::OtworzRg},
    {"UszkodzRg1", "<n>: fault 1 (motor) on barrier n", &TSRK::UszkodzRg1},
    {"UszkodzRg2", "<n>: fault 2 (no detection) on barrier n", &TSRK::UszkodzRg2},
    {"NaprawRg", "<n>: repair barrier n", &TSRK::NaprawRg},
};

struct Rejestracje {
    // Runs during static initialisation. The table is defined earlier in the same file and holds
    // only constants, so its rows are ready by then.
    Rejestracje() {
        for (const auto& o : operacje) {
            // Copied to a local so that the lambda captures the member pointer by value. The loop
            // reference o no longer exists when a script later runs the command.
            const Operacja op = o.operacja;
            // Argument 0 is the command's own name, so the index is argument 1: "ZwPlus 5" looks
            // up the captured pointer and ends as k.srk.ZwPlus(5).
            lista.emplace_back(o.nazwa, o.opis, [op](Kontekst& k, const Argumenty& a) {
                (k.srk.*op)(k.Calkowita(a, 1));
            });
        }
    }
    // Owns the registration objects made in the loop, so they live as long as the object below,
    // which is until the program ends.
    std::vector<RejestracjaPolecenia> lista;
};
// Defining this object is what registers the table's commands. Nothing refers to it by name, but
// removing it would remove all of them.
const Rejestracje jednoargumentowe;

// Reads argument i as a strict flag: 0 gives false, 1 gives true, and another integer such as 2 or
// -1 throws instead of counting as true. The position in the error message counts from 1, because
// a[0] holds the command's name.
bool FlagaToru(Kontekst& k, const Argumenty& a, std::size_t i) {
    const std::int32_t v = k.Calkowita(a, i);
    if (v != 0 && v != 1) throw BladSkryptu(a[0] + ": argument " + std::to_string(i) + " musi być 0 lub 1");
    return v == 1;
}

// Kept out of the table because the second argument does not fit the Operacja signature, which
// takes a single int.
const RejestracjaPolecenia itZajmij{
    "ItZajmij", "<n> <0|1>: force track circuit n occupied, or withdraw the force",
    [](Kontekst& k, const Argumenty& a) { k.srk.ItZajmij(k.Calkowita(a, 1), FlagaToru(k, a, 2)); }};

const RejestracjaPolecenia eon1{
    "UstawUsterkeEON1", "<n> <0|1>: set or clear the fault of half 1 of EON detector n",
    [](Kontekst& k, const Argumenty& a) { k.srk.UstawUsterkeEON1(k.Calkowita(a, 1), FlagaToru(k, a, 2)); }};

const RejestracjaPolecenia eon2{
    "UstawUsterkeEON2", "<n> <0|1>: set or clear the fault of half 2 of EON detector n",
    [](Kontekst& k, const Argumenty& a) { k.srk.UstawUsterkeEON2(k.Calkowita(a, 1), FlagaToru(k, a, 2)); }};

const RejestracjaPolecenia sterSD{
    "SterSD", "<n> <g1 0|1> <g2 0|1> <in step 0|1>: switch the lamp groups of road signal n",
    [](Kontekst& k, const Argumenty& a) {
        // The arguments are all converted before the engine is called, so a bad flag throws with
        // the lamp groups still as they were. C++ leaves the order of these conversions open, so
        // with two bad flags either may be the one reported.
        k.srk.SterSD(k.Calkowita(a, 1), FlagaToru(k, a, 2), FlagaToru(k, a, 3), FlagaToru(k, a, 4));
    }};

// The second value selects a lamp group and is not a flag, so it is read as a plain integer.
// FlagaToru would reject both 2 and -1.
const RejestracjaPolecenia uszkodzSD{
    "UszkodzSD", "<n> <1|2|-1>: lamp fault of group 1 or 2 (-1 a random one) of road signal n",
    [](Kontekst& k, const Argumenty& a) { k.srk.UszkodzSD(k.Calkowita(a, 1), k.Calkowita(a, 2)); }};

// State printouts, for following a scenario between events.
const RejestracjaPolecenia zw{
    "Zw", "<n>: print the drive and detection state of switch n",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        // The vector's operator[] checks nothing, so the range is tested first. With 10 switches,
        // 0 to 9 pass, while -1 and 10 throw.
        if (n < 0 || n >= static_cast<int>(k.srk.Zwrotnice.size()))
            throw BladSkryptu("Zw: nie ma zwrotnicy " + std::to_string(n));
        const TSwitch& z = k.srk.Zwrotnice[n];
        // The line mixes stored fields with detection results that the engine works out when
        // asked, so both describe the same moment. The int cast makes Kierunek print as a number
        // even if its type is an enumeration or a character-sized integer.
        k.out() << "t=" << k.Czas() << " Zw n=" << n << " Polozenie=" << Tekst(z.Polozenie)
                << " Kierunek=" << int(z.Kierunek) << " Przeciazenie=" << z.Przeciazenie
                << " KontrolaPlus=" << k.srk.ZwKontrolaPlus(n)
                << " KontrolaMinus=" << k.srk.ZwKontrolaMinus(n)
                << " BrakKontroli=" << k.srk.ZwBrakKontroli(n) << '\n';
    }};

const RejestracjaPolecenia rg{
    "Rg", "<n>: print the state of barrier n",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Calkowita(a, 1);
        // Same rule as for switches: valid numbers run from 0 to the barrier count less one, and
        // with no barriers even 0 is refused.
        if (n < 0 || n >= static_cast<int>(k.srk.Rogatki.size()))
            throw BladSkryptu("Rg: nie ma rogatki " + std::to_string(n));
        const TBarrier& r = k.srk.Rogatki[n];
        // Komenda is the command and Polozenie the position, so a barrier that has been told to
        // move can be followed by repeating this command between events.
        k.out() << "t=" << k.Czas() << " Rg n=" << n << " Polozenie=" << Tekst(r.Polozenie)
                << " Komenda=" << int(r.Komenda) << " Otwarta=" << k.srk.RgOtwarta(n)
                << " Zamknieta=" << k.srk.RgZamknieta(n) << '\n';
    }};

}  // namespace

}  // namespace nemb::srkrun
