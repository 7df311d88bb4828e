// Fuzz target of the engine's state-block reader. Whatever the bytes, the
// reader must not crash; a block it refuses must leave the engine as it was;
// a block it takes must be written and read again to the same bytes, and
// the engine must run on it.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "common/Clock.h"
#include "common/Random.h"
#include "engine/Srk.h"

namespace {

std::vector<std::string>& Uklad() {
    static std::vector<std::string> linie = [] {
        std::vector<std::string> l;
        std::ifstream f(NEMB_FUZZ_LAYOUT);
        for (std::string s; std::getline(f, s);)
            if (!s.empty()) l.push_back(s);
        return l;
    }();
    return linie;
}

std::vector<std::uint8_t> Blok(nemb::TSRK& srk) {
    nemb::ByteWriter w;
    srk.ZapiszStan(w);
    return w.take();
}

struct Silnik {
    Silnik() : zegar(0), los(1), srk(zegar, los) { srk.WczytajUklad(Uklad()); }
    nemb::ManualClock zegar;
    nemb::Random los;
    nemb::TSRK srk;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Silnik e;
    const std::vector<std::uint8_t> przed = Blok(e.srk);
    nemb::ByteReader r(std::span(data, size));
    if (!e.srk.WczytajStan(r)) {
        if (r.offset() != 0 || Blok(e.srk) != przed) std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> po = Blok(e.srk);
    Silnik drugi;
    nemb::ByteReader r2(po);
    if (!drugi.srk.WczytajStan(r2) || Blok(drugi.srk) != po) std::abort();
    for (int k = 0; k < 3; ++k) e.srk.PodKrok(100);
    return 0;
}
