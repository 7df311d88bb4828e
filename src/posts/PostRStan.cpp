// The post's state block: everything that changes while the simulation
// runs, little-endian. The configuration (Tory and the other properties but
// PrOp and PrDod) and the timetable's data come from the program, so the
// block opens with the timetable's and the track table's sizes, and a block
// written for other ones is refused. One field list serves the writer and
// the reader; the reader works on a copy and the post takes it over only
// when the whole block was sound.
#include "common/PolaStanu.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

// Bytes of the shortest records, for checking counts against the bytes left.
constexpr std::size_t NajkrotszyPoc = 262;
constexpr std::size_t RozmiarZdarzeniaR = 396;
constexpr std::size_t NajkrotszePowtorzenieR = 4 + 17;
constexpr std::size_t RozmiarOgraniczenia = 33 + 33;
constexpr std::size_t RozmiarNapisu64 = 65;

template <class A, class P>
void PolaPoc(A& a, P& p) {
    Lista(a, p.tracks, 4, [](auto& a2, auto& k) { a2.i32(k); });
    a.flaga(p.doKm);
    a.flaga(p.zmkOk);
    a.napis(p.days, DlNapisu16);
    a.f64(p.appear);
    a.i32(p.speed);
    a.i32(p.runPct);
    a.i32(p.earlyPct);
    a.i32(p.latePct);
    a.i32(p.earlyMax);
    a.i32(p.lateMax);
    a.i32(p.priority);
    a.napis(p.number, DlNapisu64);
    a.napis(p.waitFor, DlNapisu64);
    a.i32(p.turnMin);
    a.tekst(p.consist);
    a.napis(p.stops, DlNapisu16);
    a.napis(p.wait4, DlNapisu16);
    a.napis(p.odj, DlNapisu16);
    a.i32(p.timer);
    a.flaga(p.mark);
    a.flaga(p.announced);
    a.flaga(p.asked);
    a.flaga(p.reported);
    a.flaga(p.wblSent);
    a.flaga(p.nmpSent);
    a.i32(p.dayIdx);
}

template <class A, class T>
void PolaToruR(A& a, T& t) {
    a.flaga(t.R2K);
    a.flaga(t.TZP);
    a.flaga(t.ZMK);
    a.flaga(t.WWP);
    Lista(a, t.queue, NajkrotszyPoc, [](auto& a2, auto& p) { PolaPoc(a2, p); });
    a.napis(t.lineTrain, DlNapisu64);
    a.i32(t.askTimer);
    a.napis(t.kmTrip, DlNapisu64);
    a.napis(t.kmAnnounced, DlNapisu64);
    Lista(a, t.expected, RozmiarNapisu64, [](auto& a2, auto& s) { a2.napis(s, DlNapisu64); });
    a.i32(t.t);
    a.i32(t.mode);
    a.i32(t.tp);
    a.i32(t.departWait);
    a.i32(t.szCounter);
    a.i32(t.modep);
    for (auto* f : {&t.semWj, &t.semWyj, &t.utwWj, &t.utwWyj, &t.lastSemWj, &t.lastSemWyj, &t.lastUtwWj,
                    &t.lastUtwWyj, &t.eonBusy, &t.wantSemWyj, &t.wantUtwWyj, &t.lastMW, &t.lastMO, &t.lastSZ,
                    &t.lastMK, &t.spareFlag})
        a.flaga(*f);
    a.napis(t.wyp, DlNapisu64);
    a.flaga(t.szl);
    a.napis(t.poz, DlNapisu64);
    a.flaga(t.wbl);
    for (auto* s : {&t.arrivalNo, &t.arrivalTime, &t.releasedNo, &t.releasedTime, &t.lastDepNo, &t.lastDepTime,
                    &t.fcno})
        a.napis(*s, DlNapisu64);
    Lista(a, t.released, RozmiarNapisu64, [](auto& a2, auto& s) { a2.napis(s, DlNapisu64); });
}

}  // namespace

// What the block holds of the post, items 3 to 15 in block order.
struct PolaPostu {
    template <class A, class P>
    static void Pola(A& a, P& p) {
        a.i32(p.PrOp);
        a.i32(p.PrDod);
        a.f64(p.czas_);
        a.i32(p.dyzurny_);
        a.i16(p.ochlodzenie_);
        a.i32(p.koniec_);
        Lista(a, p.powtorzenia_, NajkrotszePowtorzenieR, [](auto& a2, auto& x) {
            a2.tekst(x.value);
            a2.napis(x.kind, DlNapisu16);
        });
        Lista(a, p.ograniczenia_, RozmiarOgraniczenia, [](auto& a2, auto& x) {
            a2.napis(x.text, DlNapisu32);
            a2.napis(x.tracks, DlNapisu32);
        });
        for (auto& poc : p.rozklad_) a.i32(poc.timer);
        Lista(a, p.przyjete_, NajkrotszyPoc, [](auto& a2, auto& x) { PolaPoc(a2, x); });
        Lista(a, p.odjazd_, NajkrotszyPoc, [](auto& a2, auto& x) { PolaPoc(a2, x); });
        for (auto& t : p.tory_t_) PolaToruR(a, t);
        Lista(a, p.zdarzenia_, RozmiarZdarzeniaR, [](auto& a2, auto& z) {
            a2.i32(z.kind);
            a2.i32(z.timer);
            a2.napis(z.s1, DlNapisu128);
            a2.napis(z.s2, DlNapisu128);
            a2.napis(z.s3, DlNapisu128);
            std::uint8_t zero = 0;  // a spare byte, read as a byte
            a2.u8(zero);
        });
    }
};

void TPostR::ZapiszStan(ByteWriter& w) const {
    w.i32(static_cast<std::int32_t>(rozklad_.size()));
    w.i32(static_cast<std::int32_t>(tory_t_.size()));
    PisarzPol a(w);
    PolaPostu::Pola(a, *this);
}

bool TPostR::SprawdzStan(ByteReader& r, std::string* powod) const {
    TPostR kopia = *this;
    return kopia.WczytajStan(r, powod);
}

bool TPostR::WczytajStan(ByteReader& in, std::string* powod) {
    auto odmowa = [&](const std::string& tekst) {
        if (powod) *powod = tekst;
        return false;
    };
    // The caller's reader moves on only when the whole block was taken over.
    ByteReader r = in;
    TPostR k = *this;
    try {
        const std::int32_t pociagi = r.i32();
        if (pociagi != static_cast<std::int32_t>(rozklad_.size()))
            return odmowa("liczba pociągów rozkładowych w bloku: " + std::to_string(pociagi) + ", w posterunku: " +
                          std::to_string(rozklad_.size()));
        const std::int32_t tory = r.i32();
        if (tory != static_cast<std::int32_t>(tory_t_.size()))
            return odmowa("liczba torów szlakowych w bloku: " + std::to_string(tory) + ", w posterunku: " +
                          std::to_string(tory_t_.size()));
        CzytnikPol a(r);
        PolaPostu::Pola(a, k);
        if (!(k.czas_ >= 0.0 && k.czas_ < 7.0)) return odmowa("zegar posterunku poza tygodniem");
        if (k.dyzurny_ < 0 || k.dyzurny_ >= LiczbaDyzurnych) return odmowa("numer dyżurnego poza zakresem");
    } catch (const std::exception& e) {
        return odmowa(e.what());
    }
    k.liczaceZnane_ = false;
    *this = std::move(k);
    in = r;
    return true;
}

}  // namespace nemb
