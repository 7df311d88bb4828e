// Fuzz target of the track-layout reader. Whatever the text, loading must
// either refuse one line with BladUkladu and leave the engine as it was, or
// give a station the engine can run a few steps on and whose state block
// reads back to the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "common/ByteStream.h"
#include "common/Clock.h"
#include "common/LayoutLine.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "engine/Srk.h"

namespace {

using nemb::fuzz::Wymagaj;

std::vector<std::uint8_t> Blok(nemb::TSRK& srk) {
    nemb::ByteWriter w;
    srk.ZapiszStan(w);
    return w.take();
}

struct Silnik {
    nemb::ManualClock zegar{0};
    nemb::Random los{1};
    nemb::TSRK srk{zegar, los};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    const std::vector<std::string> linie =
        nemb::splitLines(std::string(reinterpret_cast<const char*>(dane), rozmiar));
    Silnik e;
    const std::vector<std::uint8_t> przed = Blok(e.srk);
    try {
        e.srk.WczytajUklad(linie);
    } catch (const nemb::BladUkladu&) {
        Wymagaj(Blok(e.srk) == przed, "a refused layout changed the engine");
        return 0;
    }
    for (int k = 0; k < 3; ++k) e.srk.PodKrok(300);
    const std::vector<std::uint8_t> po = Blok(e.srk);
    Silnik drugi;
    drugi.srk.WczytajUklad(linie);
    nemb::ByteReader r(po);
    std::string powod;
    if (!drugi.srk.WczytajStan(r, &powod)) std::fprintf(stderr, "%s\n", powod.c_str());
    Wymagaj(powod.empty(), "the state block does not load on the same layout");
    nemb::fuzz::TeSameBajty(po, Blok(drugi.srk), "the state block reads back to other bytes");
    return 0;
}
