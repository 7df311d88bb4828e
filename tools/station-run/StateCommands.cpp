// Script commands of state files: save the running station and load a file
// into it. A load that is refused prints its message; the script goes on.
#include <stdexcept>

#include "AutoDyzurny.h"
#include "Bezpieczenstwo.h"
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

const RejestracjaPolecenia save{
    "save", "<file>: write the station's state file",
    [](Kontekst& k, const Argumenty& a) {
        const std::string plik = Slowo(a, 1);
        k.st.ZapiszStan(plik);
        k.Wypisz("save").Arg("file", plik);
    }};

const RejestracjaPolecenia load{
    "load", "<file>: load a state file into the station",
    [](Kontekst& k, const Argumenty& a) {
        const std::string plik = Slowo(a, 1);
        try {
            k.WypiszLog();
            k.st.WczytajStan(plik, true);
            k.LogZastapiony(k.st.LinieWczytania);  // the file's own lines were printed by the run that saved it
            k.WypiszLog();
            if (k.Dyzurny) k.Dyzurny->PoWczytaniu();
            if (k.Straznik) k.Straznik->PoWczytaniu();
            k.Wypisz("load").Arg("file", plik).Arg("ok", true);
        } catch (const std::runtime_error& e) {
            k.WypiszLog();
            k.Wypisz("load").Arg("file", plik).Arg("ok", false).Arg("message", std::string(e.what()));
        }
    }};

}  // namespace

}  // namespace nemb::stationrun
