// The post's state block: everything that changes while the simulation
// runs, little-endian. The configuration (Tory and the other properties but
// PrOp and PrDod) and the timetable's data come from the program, so the
// block opens with the timetable's and the track table's sizes, and a block
// written for other ones is refused. One field list serves the writer and
// the reader; the reader works on a copy and the post takes it over only
// when the whole block was sound.
#include <cmath>

#include "common/CodePage.h"
#include "posts/PostR.h"

namespace nemb {

namespace {

// Bytes of the shortest records, for checking counts against the bytes left.
constexpr std::size_t NajkrotszyPoc = 262;
constexpr std::size_t RozmiarZdarzenia = 396;
constexpr std::size_t NajkrotszePowtorzenie = 4 + 17;
constexpr std::size_t RozmiarOgraniczenia = 33 + 33;
constexpr std::size_t RozmiarNapisu64 = 65;

class Pisarz {
public:
    static constexpr bool Czyta = false;
    explicit Pisarz(ByteWriter& w) : w_(w) {}
    void i32(const std::int32_t& v) { w_.i32(v); }
    void i16(const std::int16_t& v) { w_.i16(v); }
    void f64(const double& v) { w_.f64(v); }
    void b(const bool& v) { w_.boolean(v); }
    void s(const std::string& v, std::size_t k) {
        std::string c = utf8ToCp1250(v);
        if (c.size() > k) c.resize(k);
        w_.shortString(c, k);
    }
    void tekst(const std::string& v) { w_.longString(utf8ToCp1250(v)); }
    void zero() { w_.u8(0); }
    template <class T, class F>
    void lista(const std::vector<T>& v, std::size_t, F f) {
        w_.i32(static_cast<std::int32_t>(v.size()));
        for (const T& x : v) f(*this, x);
    }

private:
    ByteWriter& w_;
};

class Czytnik {
public:
    static constexpr bool Czyta = true;
    explicit Czytnik(ByteReader& r) : r_(r) {}
    void i32(std::int32_t& v) { v = r_.i32(); }
    void i16(std::int16_t& v) { v = r_.i16(); }
    void f64(double& v) {
        const std::size_t gdzie = r_.offset();
        v = r_.f64();
        if (!std::isfinite(v)) blad("a real number is not finite", gdzie);
    }
    void b(bool& v) {
        const std::size_t gdzie = r_.offset();
        const std::uint8_t x = r_.u8();
        if (x > 1) blad("a Boolean byte holds " + std::to_string(x), gdzie);
        v = x != 0;
    }
    void s(std::string& v, std::size_t k) { v = cp1250ToUtf8(r_.shortString(k)); }
    void tekst(std::string& v) { v = cp1250ToUtf8(r_.longString()); }
    void zero() { r_.u8(); }
    template <class T, class F>
    void lista(std::vector<T>& v, std::size_t minRozmiar, F f) {
        const std::size_t gdzie = r_.offset();
        const std::int32_t n = r_.i32();
        if (n < 0) blad("a count of " + std::to_string(n), gdzie);
        if (static_cast<std::size_t>(n) > r_.remaining() / minRozmiar)
            blad("a count of " + std::to_string(n) + " records of at least " + std::to_string(minRozmiar) +
                     " bytes, " + std::to_string(r_.remaining()) + " bytes left",
                 gdzie);
        v.assign(static_cast<std::size_t>(n), T{});
        for (T& x : v) f(*this, x);
    }
    [[noreturn]] void blad(const std::string& opis, std::size_t gdzie) const {
        throw StreamError(opis + " at offset " + std::to_string(gdzie));
    }
    ByteReader& r() { return r_; }

private:
    ByteReader& r_;
};

template <class A, class P>
void PolaPoc(A& a, P& p) {
    a.lista(p.tracks, 4, [](auto& a2, auto& k) { a2.i32(k); });
    a.b(p.doKm);
    a.b(p.zmkOk);
    a.s(p.days, DlNapisu16);
    a.f64(p.appear);
    a.i32(p.speed);
    a.i32(p.runPct);
    a.i32(p.earlyPct);
    a.i32(p.latePct);
    a.i32(p.earlyMax);
    a.i32(p.lateMax);
    a.i32(p.priority);
    a.s(p.number, DlNapisu64);
    a.s(p.waitFor, DlNapisu64);
    a.i32(p.turnMin);
    a.tekst(p.consist);
    a.s(p.stops, DlNapisu16);
    a.s(p.wait4, DlNapisu16);
    a.s(p.odj, DlNapisu16);
    a.i32(p.timer);
    a.b(p.mark);
    a.b(p.announced);
    a.b(p.asked);
    a.b(p.reported);
    a.b(p.wblSent);
    a.b(p.nmpSent);
    a.i32(p.dayIdx);
}

template <class A, class T>
void PolaToru(A& a, T& t) {
    a.b(t.R2K);
    a.b(t.TZP);
    a.b(t.ZMK);
    a.b(t.WWP);
    a.lista(t.queue, NajkrotszyPoc, [](auto& a2, auto& p) { PolaPoc(a2, p); });
    a.s(t.lineTrain, DlNapisu64);
    a.i32(t.askTimer);
    a.s(t.kmTrip, DlNapisu64);
    a.s(t.kmAnnounced, DlNapisu64);
    a.lista(t.expected, RozmiarNapisu64, [](auto& a2, auto& s) { a2.s(s, DlNapisu64); });
    a.i32(t.t);
    a.i32(t.mode);
    a.i32(t.tp);
    a.i32(t.departWait);
    a.i32(t.szCounter);
    a.i32(t.modep);
    for (auto* f : {&t.semWj, &t.semWyj, &t.utwWj, &t.utwWyj, &t.lastSemWj, &t.lastSemWyj, &t.lastUtwWj,
                    &t.lastUtwWyj, &t.eonBusy, &t.wantSemWyj, &t.wantUtwWyj, &t.lastMW, &t.lastMO, &t.lastSZ,
                    &t.lastMK, &t.spareFlag})
        a.b(*f);
    a.s(t.wyp, DlNapisu64);
    a.b(t.szl);
    a.s(t.poz, DlNapisu64);
    a.b(t.wbl);
    for (auto* s : {&t.arrivalNo, &t.arrivalTime, &t.releasedNo, &t.releasedTime, &t.lastDepNo, &t.lastDepTime,
                    &t.fcno})
        a.s(*s, DlNapisu64);
    a.lista(t.released, RozmiarNapisu64, [](auto& a2, auto& s) { a2.s(s, DlNapisu64); });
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
        a.lista(p.powtorzenia_, NajkrotszePowtorzenie, [](auto& a2, auto& x) {
            a2.tekst(x.value);
            a2.s(x.kind, DlNapisu16);
        });
        a.lista(p.ograniczenia_, RozmiarOgraniczenia, [](auto& a2, auto& x) {
            a2.s(x.text, DlNapisu32);
            a2.s(x.tracks, DlNapisu32);
        });
        for (auto& poc : p.rozklad_) a.i32(poc.timer);
        a.lista(p.przyjete_, NajkrotszyPoc, [](auto& a2, auto& x) { PolaPoc(a2, x); });
        a.lista(p.odjazd_, NajkrotszyPoc, [](auto& a2, auto& x) { PolaPoc(a2, x); });
        for (auto& t : p.tory_t_) PolaToru(a, t);
        a.lista(p.zdarzenia_, RozmiarZdarzenia, [](auto& a2, auto& z) {
            a2.i32(z.kind);
            a2.i32(z.timer);
            a2.s(z.s1, DlNapisu128);
            a2.s(z.s2, DlNapisu128);
            a2.s(z.s3, DlNapisu128);
            a2.zero();
        });
    }
};

void TPostR::ZapiszStan(ByteWriter& w) const {
    w.i32(static_cast<std::int32_t>(rozklad_.size()));
    w.i32(static_cast<std::int32_t>(tory_t_.size()));
    Pisarz a(w);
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
            return odmowa("the block holds " + std::to_string(pociagi) + " timetable trains, the post has " +
                          std::to_string(rozklad_.size()));
        const std::int32_t tory = r.i32();
        if (tory != static_cast<std::int32_t>(tory_t_.size()))
            return odmowa("the block holds " + std::to_string(tory) + " line tracks, the post has " +
                          std::to_string(tory_t_.size()));
        Czytnik a(r);
        PolaPostu::Pola(a, k);
        if (!(k.czas_ >= 0.0 && k.czas_ < 7.0)) return odmowa("the post's clock is outside the week");
        if (k.dyzurny_ < 0 || k.dyzurny_ >= LiczbaDyzurnych) return odmowa("the duty index is out of range");
    } catch (const std::exception& e) {
        return odmowa(e.what());
    }
    *this = std::move(k);
    in = r;
    return true;
}

}  // namespace nemb
