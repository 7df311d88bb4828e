#pragma once
// The four built-in desks: which layout text and pictures each one takes and
// the properties it runs with.
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

class TPulpit;

struct TPulpitWbudowany {
    std::string nazwa;      // layout text: "PULPIT", "KTE", "RADIO", "ERP5"
    std::string tlo;        // resource of the desk picture
    std::string dodatki;    // plates, caps, frames, covers; empty = none
    std::string podswKn;    // small lamps and digits; empty = none
    std::string podswSz;    // big lamps; empty = none
    bool dwaNaraz = true;
    float prUst = 0;
};

// The four desks in the order the host loads them; nullptr for another name.
const std::vector<TPulpitWbudowany>& PulpityWbudowane();
const TPulpitWbudowany* PulpitWbudowany(std::string_view nazwa);

// Gives the desk its built-in pictures, the seal sheet and hands, its
// properties, and loads its layout. Throws naming a missing or bad resource.
void ZaladujPulpitWbudowany(TPulpit& pulpit, const TPulpitWbudowany& opis);

}  // namespace nemb
