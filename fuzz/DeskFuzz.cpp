// Fuzz target of the desk-layout reader. Whatever the text (over the main
// desk's pictures), loading must either refuse one line with BladUkladu and
// leave the desk as it was, or give a desk whose every element can be lit,
// stepped, clicked and drawn, and whose state block reads back to the same
// bytes on a desk of the same layout.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "common/ByteStream.h"
#include "common/LayoutLine.h"
#include "common/Random.h"
#include "common/Resources.h"
#include "desk/Pulpit.h"
#include "desk/PulpityWbudowane.h"

namespace {

using nemb::fuzz::Wymagaj;

std::vector<std::uint8_t> Blok(const nemb::TPulpit& p) {
    nemb::ByteWriter w;
    p.ZapiszStan(w);
    return w.take();
}

// The main desk with its pictures and no layout yet; copied for every input.
struct Obrazy {
    Obrazy() {
        const nemb::TPulpitWbudowany& o = *nemb::PulpitWbudowany("PULPIT");
        tlo = nemb::obrazWbudowany(o.tlo);
        dodatki = nemb::obrazWbudowany(o.dodatki);
        kn = nemb::obrazWbudowany(o.podswKn);
        sz = nemb::obrazWbudowany(o.podswSz);
    }
    nemb::Raster tlo, dodatki, kn, sz;
};

struct Pulpit {
    explicit Pulpit(const Obrazy& o) {
        p.SetTlo(o.tlo);
        p.SetDodatki(o.dodatki);
        p.SetPodswKn(o.kn);
        p.SetPodswSz(o.sz);
        p.WczytajObrazyStale();
    }
    nemb::Random los{1};
    nemb::TPulpit p{los};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dane, std::size_t rozmiar) {
    static const Obrazy obrazy;
    const std::vector<std::string> linie =
        nemb::splitLines(std::string(reinterpret_cast<const char*>(dane), rozmiar));
    Pulpit d(obrazy);
    const std::vector<std::uint8_t> przed = Blok(d.p);
    try {
        d.p.WczytajUklad(linie);
    } catch (const nemb::BladUkladu&) {
        Wymagaj(Blok(d.p) == przed, "a refused layout changed the desk");
        return 0;
    }
    nemb::TPulpit& p = d.p;
    for (std::size_t i = 0; i < p.LampyS().size(); ++i) p.MigajS(static_cast<int>(i));
    for (std::size_t i = 0; i < p.LampyD().size(); ++i) p.ZapalD(static_cast<int>(i), 1);
    for (std::size_t i = 0; i < p.GrupyD().size(); ++i) p.MigajG(static_cast<int>(i), 1);
    for (std::size_t i = 0; i < p.Liczniki().size(); ++i) p.LicznikStart(static_cast<int>(i));
    for (std::size_t i = 0; i < p.Animacje().size(); ++i) p.AnimacjaMigaj(static_cast<int>(i), true);
    for (std::size_t i = 0; i < p.Wskazniki().size(); ++i) p.UstawWskaznik(static_cast<int>(i), 0.5f);
    for (const nemb::TDeskButton& b : std::vector<nemb::TDeskButton>(p.Przyciski())) {
        const int x = nemb::TPulpit::PunktPola(b.x), y = nemb::TPulpit::PunktPola(b.y);
        p.MouseDown(nemb::TMouseButton::mbLeft, x, y, {});
        p.MouseUp(nemb::TMouseButton::mbLeft, x, y, {});
    }
    for (int k = 0; k < 3; ++k) p.Krok(500, 0.1 + k / 86400.0);
    p.ZmianyDoPokazania();
    const std::vector<std::uint8_t> po = Blok(p);
    Pulpit drugi(obrazy);
    drugi.p.WczytajUklad(linie);
    nemb::ByteReader r(po);
    Wymagaj(drugi.p.WczytajStan(r), "the state block does not load on the same layout");
    nemb::fuzz::TeSameBajty(po, Blok(drugi.p), "the state block reads back to other bytes");
    return 0;
}
