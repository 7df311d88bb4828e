// The line post's state block: everything that changes while the simulation
// runs, little-endian. The configuration comes from the program, so the
// block opens with the announcement delays and the numbers of barriers,
// road signals and tracks, and a block written for another configuration is
// refused. One field list serves the writer and the reader; the reader works
// on a copy and the post takes it over only when the whole block was sound.
#include <array>

#include "common/PolaStanu.h"
#include "posts/PostD.h"

namespace nemb {

namespace {

constexpr std::size_t RozmiarPociagu = 88;
constexpr std::size_t RozmiarZdarzenia = 140;
constexpr std::size_t NajkrotszePowtorzenie = 4 + 17;

template <class A, class P>
void PolaPociagu(A& a, P& p) {
    a.napis(p.number, DlNapisu64);
    a.zera(3);
    a.i32(p.track);
    a.i32(p.approach);
    a.i32(p.drop);
    a.i32(p.query);
    a.flaga(p.unnamed);
    a.zera(3);
}

template <class A, class T>
void PolaToru(A& a, T& t) {
    a.u8(t.stan);
    if constexpr (A::Czyta)
        if (t.stan != SemDStoj && t.stan != SemDP && t.stan != SemDN)
            a.Blad("stan semafora odstępowego " + std::to_string(t.stan) + " nie jest żadnym z 0, 1, 255", a.Pozycja() - 1);
    for (auto* f : {&t.occP, &t.occN, &t.TZP, &t.R2K, &t.ZMK, &t.SKP, &t.zblokAsked, &t.lastSZP, &t.lastSZN})
        a.flaga(*f);
    a.napis(t.lastConfirmed, DlNapisu64);
}

// The configuration's sizes, fields 3 to 6 of the block.
std::array<std::int32_t, 4> Rozmiary(const std::vector<TPrzejazdD>& przejazdy, std::size_t tory) {
    std::array<std::int32_t, 4> r{0, 0, 0, static_cast<std::int32_t>(tory)};
    for (const TPrzejazdD& p : przejazdy) {
        r[0] += static_cast<std::int32_t>(p.L.size());
        r[1] += static_cast<std::int32_t>(p.P.size());
        r[2] += static_cast<std::int32_t>(p.SD.size());
    }
    return r;
}

}  // namespace

// What the block holds of the post after its header, in block order.
struct PolaPostuD {
    template <class A, class P>
    static void Pola(A& a, P& p) {
        a.i32(p.nieznany_);
        a.flaga(p.usunNieznane_);
        a.i32(p.rozkazy_);
        a.f64(p.czas_);
        a.i32(p.dyzurny_);
        a.napis(p.stop_, DlNapisu64);
        a.flaga(p.skp_);
        a.flaga(p.awariaZgl_);
        a.i32(p.koniec_);
        Lista(a, p.powtorzenia_, NajkrotszePowtorzenie, [](auto& a2, auto& x) {
            a2.tekst(x.value);
            a2.napis(x.kind, DlNapisu16);
        });
        for (auto& t : p.tory_t_) PolaToru(a, t);
        Lista(a, p.listaP_, RozmiarPociagu, [](auto& a2, auto& x) { PolaPociagu(a2, x); });
        Lista(a, p.listaN_, RozmiarPociagu, [](auto& a2, auto& x) { PolaPociagu(a2, x); });
        for (auto& h : p.historia_) a.napis(h, DlNapisu16);
        for (auto& c : p.przejazdy_) {
            a.i32(c.requests);
            a.i32(c.phase);
        }
        Lista(a, p.zdarzenia_, RozmiarZdarzenia, [](auto& a2, auto& z) {
            a2.i32(z.kind);
            a2.i32(z.delay);
            a2.napis(z.s1, DlNapisu64);
            a2.napis(z.s2, DlNapisu64);
            a2.zera(2);
        });
    }
};

void TPostD::ZapiszStan(ByteWriter& w) const {
    w.f32(OpoznienieP);
    w.f32(OpoznienieN);
    for (std::int32_t n : Rozmiary(przejazdy_, tory_t_.size())) w.i32(n);
    PisarzPol a(w);
    PolaPostuD::Pola(a, *this);
}

bool TPostD::SprawdzStan(ByteReader& r, std::string* powod) const {
    TPostD kopia = *this;
    return kopia.WczytajStan(r, powod);
}

bool TPostD::WczytajStan(ByteReader& in, std::string* powod) {
    auto odmowa = [&](const std::string& tekst) {
        if (powod) *powod = tekst;
        return false;
    };
    // The caller's reader moves on only when the whole block was taken over.
    ByteReader r = in;
    TPostD k = *this;
    try {
        const float opP = r.f32();
        if (opP != OpoznienieP) return odmowa("OpoznienieP w bloku różni się od wartości posterunku");
        const float opN = r.f32();
        if (opN != OpoznienieN) return odmowa("OpoznienieN w bloku różni się od wartości posterunku");
        constexpr std::array<const char*, 4> Co = {"rogatek lewych", "rogatek prawych", "sygnalizatorów drogowych", "torów"};
        const std::array<std::int32_t, 4> wlasne = Rozmiary(przejazdy_, tory_t_.size());
        for (std::size_t i = 0; i < wlasne.size(); ++i) {
            const std::int32_t n = r.i32();
            if (n != wlasne[i])
                return odmowa("liczba " + std::string(Co[i]) + " w bloku: " + std::to_string(n) + ", w posterunku: " +
                              std::to_string(wlasne[i]));
        }
        CzytnikPol a(r);
        PolaPostuD::Pola(a, k);
        if (!(k.czas_ >= 0.0 && k.czas_ < 7.0)) return odmowa("zegar posterunku poza tygodniem");
        if (k.dyzurny_ < 0 || k.dyzurny_ >= LiczbaDyzurnychD) return odmowa("numer dyżurnego poza zakresem");
    } catch (const std::exception& e) {
        return odmowa(e.what());
    }
    *this = std::move(k);
    in = r;
    return true;
}

}  // namespace nemb
