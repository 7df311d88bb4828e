/*
 * Holds the table of built-in desks, finds an entry by name and applies it to a desk: pictures
 * first, then properties, then the layout text.
 */
#include "desk/PulpityWbudowane.h"

#include "common/Resources.h"
#include "desk/Pulpit.h"

namespace nemb {

const std::vector<TPulpitWbudowany>& PulpityWbudowane() {
    // Built once, on the first call, and never changed, so pointers that PulpitWbudowany returns
    // into it stay valid until the program ends.
    static const std::vector<TPulpitWbudowany> lista = {
        {"KTE", "pictures/KTE", "pictures/KTE_DODATKI", "", "", false, 0},
        {"RADIO", "pictures/RADIO", "pictures/RADIO_DODATKI", "", "", false, 0},
        {"ERP5", "pictures/ERP5", "pictures/ERP5_DODATKI", "pictures/ERP5_KN", "", true, 0},
        {"PULPIT", "pictures/PULPIT", "pictures/PULPIT_DODATKI", "pictures/PULPIT_KN", "pictures/SZD", true, 0.00005f},
    };
    return lista;
}

const TPulpitWbudowany* PulpitWbudowany(std::string_view nazwa) {
    for (const TPulpitWbudowany& p : PulpityWbudowane())
        if (p.nazwa == nazwa) return &p;
    return nullptr;
}

void ZaladujPulpitWbudowany(TPulpit& pulpit, const TPulpitWbudowany& opis) {
    pulpit.WczytajObrazyStale();
    // The lambda owns a copy of the name, so a later call does not depend on `opis` still
    // existing.
    pulpit.SetTloZeZrodla([nazwa = std::string(opis.tlo)] { return obrazWbudowany(nazwa); });
    if (!opis.dodatki.empty()) pulpit.SetDodatki(obrazWbudowany(opis.dodatki));
    if (!opis.podswKn.empty()) pulpit.SetPodswKn(obrazWbudowany(opis.podswKn));
    if (!opis.podswSz.empty()) pulpit.SetPodswSz(obrazWbudowany(opis.podswSz));
    pulpit.DwaNaraz = opis.dwaNaraz;
    pulpit.PrUst = opis.prUst;
    pulpit.WczytajUklad(resourceLines(opis.nazwa));
}

}  // namespace nemb
