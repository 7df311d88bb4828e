#include "view/StanTerenu.h"

#include <bit>
#include <string>

#include "view/RysowanieTerenu.h"

namespace nemb {

namespace {

class TSkrotStanu {
public:
    void operator()(std::uint64_t v) {
        // A multiply-rotate-multiply round, as the fast non-cryptographic hashes mix a word.
        h_ ^= v * 0x9E3779B97F4A7C15ull;
        h_ = (h_ << 31) | (h_ >> 33);
        h_ *= 0xC2B2AE3D27D4EB4Full;
    }
    // Floats by their bits: a move too small to show still counts, as a
    // frame drawn for nothing costs only the drawing.
    void operator()(float a, float b) {
        (*this)(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(a)) << 32 | std::bit_cast<std::uint32_t>(b));
    }
    void operator()(const TPunkt& p) { (*this)(p.x, p.y); }
    void operator()(const std::string& s) {
        (*this)(s.size());
        std::uint64_t slowo = 0;
        int n = 0;
        for (const char c : s) {
            slowo = slowo << 8 | static_cast<unsigned char>(c);
            if (++n == 8) (*this)(slowo), slowo = 0, n = 0;
        }
        if (n > 0) (*this)(slowo);
    }
    std::uint64_t Wynik() const { return h_; }

private:
    std::uint64_t h_ = 0;
};

void DodajPociagi(TSkrotStanu& h, const TSRK& srk) {
    for (const TTrain& p : srk.Pociagi) {
        h(p.Osie.size());
        for (const TAxle& o : p.Osie) {
            h(o.X, o.Y);
            h(o.KatRysunku, static_cast<float>(o.Warstwa));
        }
        h(p.Numer);
        for (const std::string& n : p.NazwyPojazdow) h(n);
        h(p.NazwyPojazdow.size() << 32 | p.PunktyPojazdu.size() << 16 | p.RodzajPojazdu.size());
        for (std::size_t v = 0; v < p.PunktyPojazdu.size(); ++v)
            h(static_cast<std::uint64_t>(p.PunktyPojazdu[v]) << 8 |
              (v < p.RodzajPojazdu.size() ? p.RodzajPojazdu[v] : 255));
        // Coupling and uncoupling show by the timers' signs only.
        for (const std::int16_t t : p.TimeryRozprzegu) h(t > 0 ? 1 : t < 0 ? 2 : 0);
        std::uint64_t lampy = p.Wykolejony;
        for (const auto l : TRysowanieTerenu::LampyPociagu(p, false)) lampy = lampy << 2 | static_cast<unsigned>(l);
        h(lampy);
    }
}

// The lamps of a signal as a frame colours them now, with their codes (some
// pictures read the code itself).
template <class Komory, class Zmiany>
void DodajKomory(TSkrotStanu& h, const Komory& komory, const Zmiany& zmiany, int faza, int fazaSz, double czas) {
    for (std::size_t k = 0; k < komory.size(); ++k)
        h(static_cast<std::uint64_t>(komory[k]) << 32 |
          static_cast<std::uint32_t>(KolorKomory(komory[k], faza, fazaSz, zmiany[k], czas)));
}

void DodajSygnaly(TSkrotStanu& h, const TSRK& srk) {
    const double czas = srk.Czas();
    for (const TSignalM& m : srk.SygnalyM) {
        h(m.Ramie, 0.0f);
        DodajKomory(h, m.KomoryWidoczne, m.ZmianaKomory, m.Faza, m.FazaSz, czas);
    }
    for (const TSignalL& s : srk.SygnalyL) DodajKomory(h, s.KomoryWidoczne, s.ZmianaKomory, s.Faza, s.FazaSz, czas);
    for (const TSignalR& sd : srk.SygnalyDrogowe) {
        h(static_cast<std::uint64_t>(sd.K1 != 0) | (sd.K2 != 0) << 1 | (sd.Grupa1 != 0) << 2 | (sd.Grupa2 != 0) << 3);
        h(static_cast<std::uint64_t>(KolorSD(sd.Faza1, sd.Blyski, czas)) << 32 | KolorSD(sd.Faza2, sd.Blyski, czas));
    }
}

}  // namespace

std::uint64_t OdciskStanuTerenu(const TSRK& srk) {
    TSkrotStanu h;
    for (const auto& [nazwa, rozmiar] : srk.RozmiaryTabel()) h(rozmiar);
    h(static_cast<std::uint64_t>(static_cast<std::uint32_t>(srk.NajwyzszaWarstwa)));
    DodajPociagi(h, srk);
    for (const TSwitch& z : srk.Zwrotnice) h(z.Polozenie, z.Spona);
    for (const TDerailer& w : srk.Wykolejnice) h(w.Polozenie, 0.0f);
    for (const TBarrier& r : srk.Rogatki) h(r.Polozenie, 0.0f);
    DodajSygnaly(h, srk);
    // Turntables and traversers move their tracks, and what stands on them.
    auto tor = [&](std::uint16_t i) {
        if (i >= srk.Tory.size()) return;
        const TTrack& t = srk.Tory[i];
        for (const TPunkt& p : {t.P0, t.P1, t.P2, t.P3}) h(p);
    };
    for (const TTurntable& o : srk.Obrotnice) tor(o.Tor);
    for (const TTraverser& p : srk.Przesuwnice) {
        h(p.Przesuniecie, 0.0f);
        tor(p.Tor);
    }
    // The user places and takes away D1 discs; a state file brings its own.
    for (const TSign& z : srk.Wskazniki) {
        h(static_cast<std::uint64_t>(z.Tor) << 32 | static_cast<std::uint64_t>(z.Typ) << 8 | z.Zwrot);
        h(z.T, z.Przesuniecie);
    }
    return h.Wynik();
}

}  // namespace nemb
