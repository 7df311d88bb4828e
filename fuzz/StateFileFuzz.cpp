// Fuzz target of the state-file reader of the whole built-in station.
// Whatever the bytes, loading must not crash; a file it refuses must leave
// the station byte for byte as it was; a file it takes must save again to
// a file that loads to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "shell/ScriptedUserInterface.h"
#include "shell/Station.h"

namespace {

struct Stacja {
    Stacja() : st(ui) {
        nemb::TOpcjeStartu o;
        o.Ziarno = 1;
        o.FolderZapisow = "/nonexistent-nemb-fuzz";
        if (!st.Uruchom(o)) std::abort();
        st.Dziennik.Logowanie = false;
        st.Komunikaty.Komunikaty.clear();
        poczatek = st.ObrazStanu();
    }
    nemb::ScriptedUserInterface ui;
    nemb::Station st;
    std::vector<std::uint8_t> poczatek;
};

Stacja& S() {
    static Stacja s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Stacja& s = S();
    try {
        s.st.WczytajObrazStanu({data, size}, "fuzz", true);
    } catch (const std::runtime_error&) {
        if (s.st.ObrazStanu() != s.poczatek || s.st.SRK1.PetlaZablokowana()) std::abort();
        return 0;
    }
    // The file may switch logging on, and a load logs itself: with logging
    // off and the log empty the file's own image reads back exactly.
    s.st.Dziennik.Logowanie = false;
    s.st.Dziennik.Linie.clear();
    const std::vector<std::uint8_t> po = s.st.ObrazStanu();
    s.st.WczytajObrazStanu(po, "fuzz", true);
    if (s.st.ObrazStanu() != po) std::abort();
    s.st.WczytajObrazStanu(s.poczatek, "fuzz", true);
    if (s.st.ObrazStanu() != s.poczatek) std::abort();
    return 0;
}
