#pragma once
// What a driver sees along the line: the look-ahead record that the walk
// over the track graph (TSRK::SkanujDroge, LookAhead.cpp) fills.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nemb {

// Names of the look-ahead's own markers.
inline constexpr std::string_view ZnacznikRozjazdu = "ZWR";      // a switch reached at one of its ends
inline constexpr std::string_view ZnacznikWykolejnicy = "WK";    // a derailer lying on the rail
inline constexpr std::string_view ZnacznikWagonow = "TRN";       // an end of loose rolling stock
inline constexpr std::string_view ZnacznikPociagu = "TRNA";      // an end of a train with a driver
inline constexpr std::string_view ZnacznikKoncaSieci = "WE4";    // the catenary ends
inline constexpr std::string_view ZnacznikKoncaToru = "ENDTR";   // the track ends
inline constexpr std::string_view NazwaSBL = "SBL";              // every automatic block signal
// Names of signs the driver reads.
inline constexpr std::string_view NazwaW4 = "wW4";
inline constexpr std::string_view NazwaW5 = "wW5";
inline constexpr std::string_view NazwaD1 = "wD1";

// The names above as the driver's rules test them: each name is compared
// once, when it is written, instead of in every rule.
enum class TRodzajNazwy : std::uint8_t {
    Inna, Pusta, W4, W5, D1, SBL, Wagony, Pociag, Rozjazd, Wykolejnica, KoniecSieci, KoniecToru
};
inline TRodzajNazwy RodzajNazwy(std::string_view n) {
    for (auto [nazwa, r] : {std::pair{std::string_view{}, TRodzajNazwy::Pusta},
                            {NazwaW4, TRodzajNazwy::W4},
                            {NazwaW5, TRodzajNazwy::W5},
                            {NazwaD1, TRodzajNazwy::D1},
                            {NazwaSBL, TRodzajNazwy::SBL},
                            {ZnacznikWagonow, TRodzajNazwy::Wagony},
                            {ZnacznikPociagu, TRodzajNazwy::Pociag},
                            {ZnacznikRozjazdu, TRodzajNazwy::Rozjazd},
                            {ZnacznikWykolejnicy, TRodzajNazwy::Wykolejnica},
                            {ZnacznikKoncaSieci, TRodzajNazwy::KoniecSieci},
                            {ZnacznikKoncaToru, TRodzajNazwy::KoniecToru}})
        if (n == nazwa) return r;
    return TRodzajNazwy::Inna;
}
// An end of loose stock or of a train.
constexpr bool KoniecSkladu(TRodzajNazwy r) {
    return r == TRodzajNazwy::Wagony || r == TRodzajNazwy::Pociag;
}
// Entries that are no signal a driver is told anything by.
constexpr bool Znacznik(TRodzajNazwy r) {
    return KoniecSkladu(r) || r == TRodzajNazwy::KoniecToru || r == TRodzajNazwy::Wykolejnica;
}

// The names of a look-ahead's entries. The strings stay where they were
// written and the entries refer to them by number, so sorting moves numbers
// and each walk writes its names into the storage of the last one.
class TNazwyWpisow {
public:
    const std::string& operator[](std::size_t i) const { return pula_[kolejnosc_[i]]; }
    TRodzajNazwy Rodzaj(std::size_t i) const { return rodzaje_[kolejnosc_[i]]; }
    std::size_t size() const { return kolejnosc_.size(); }
    // Strikes out the name of entry i.
    void Wyczysc(std::size_t i) {
        pula_[kolejnosc_[i]].clear();
        rodzaje_[kolejnosc_[i]] = TRodzajNazwy::Pusta;
    }

private:
    friend struct TSigRec;
    void swap(TNazwyWpisow& o) noexcept {
        pula_.swap(o.pula_);
        rodzaje_.swap(o.rodzaje_);
        std::swap(uzyte_, o.uzyte_);
        kolejnosc_.swap(o.kolejnosc_);
    }
    void clear() {
        kolejnosc_.clear();
        uzyte_ = 0;
    }
    void push_back(std::string_view nazwa) {
        if (uzyte_ == pula_.size()) {
            pula_.emplace_back(nazwa);
            rodzaje_.push_back(RodzajNazwy(nazwa));
        } else {
            pula_[uzyte_].assign(nazwa);
            rodzaje_[uzyte_] = RodzajNazwy(nazwa);
        }
        kolejnosc_.push_back(static_cast<std::uint32_t>(uzyte_++));
    }

    std::vector<std::string> pula_;       // past uzyte_ only kept for storage
    std::vector<TRodzajNazwy> rodzaje_;   // of each of pula_
    std::size_t uzyte_ = 0;
    std::vector<std::uint32_t> kolejnosc_;  // per entry, its string in pula_
};

// Five parallel arrays, one entry per index: name (or marker), code (see
// SpeedCodes.h), distance from the start in metres and two values whose
// meaning depends on the kind of entry.
struct TSigRec {
    TNazwyWpisow Nazwy;
    std::vector<std::int16_t> Kody;
    std::vector<float> Odleglosci;
    std::vector<float> Wartosci1;
    std::vector<float> Wartosci2;

    std::size_t Rozmiar() const { return Kody.size(); }
    bool Pusty() const { return Kody.empty(); }

    void Wyczysc() {
        Nazwy.clear();
        Kody.clear();
        Odleglosci.clear();
        Wartosci1.clear();
        Wartosci2.clear();
    }

    void Dodaj(std::string_view nazwa, int kod, float odleglosc, float w1, float w2) {
        Nazwy.push_back(nazwa);
        Kody.push_back(static_cast<std::int16_t>(kod));
        Odleglosci.push_back(odleglosc);
        Wartosci1.push_back(w1);
        Wartosci2.push_back(w2);
    }

    // Exchanges the entries, and their storage, with o's; the storage of
    // the sorting stays with each.
    void ZamienWpisy(TSigRec& o) noexcept {
        Nazwy.swap(o.Nazwy);
        Kody.swap(o.Kody);
        Odleglosci.swap(o.Odleglosci);
        Wartosci1.swap(o.Wartosci1);
        Wartosci2.swap(o.Wartosci2);
    }

    // Keeps the first n entries.
    void Obetnij(std::size_t n) {
        if (n >= Rozmiar()) return;
        Nazwy.kolejnosc_.resize(n);
        Kody.resize(n);
        Odleglosci.resize(n);
        Wartosci1.resize(n);
        Wartosci2.resize(n);
    }

    // Reorders the entries by ascending klucz(i); entries with equal keys keep
    // their order.
    template <class Klucz>
    void SortujStabilnie(Klucz klucz) {
        // Each key once. Keys are floats or small integers, which a double
        // holds exactly, so they compare as they are.
        std::vector<double>& k = klucze_;
        k.resize(Rozmiar());
        for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<double>(klucz(i));
        // Already in order, as short lists mostly are: nothing would move.
        // (A key that compares neither less nor equal, such as NaN, sorts.)
        bool wPorzadku = true;
        for (std::size_t i = 1; i < k.size() && wPorzadku; ++i)
            wPorzadku = k[i - 1] < k[i] || k[i - 1] == k[i];
        if (wPorzadku) return;
        std::vector<std::size_t>& p = kolejnosc_;
        p.resize(Rozmiar());
        std::iota(p.begin(), p.end(), std::size_t{0});
        auto mniejszy = [&](std::size_t a, std::size_t b) { return k[a] < k[b]; };
        // Lists of a look-ahead are short: insertion keeps them stable without
        // the merge buffer a stable sort would allocate. Keys that do not
        // order (NaN) go the way they always went.
        const bool liczby = std::none_of(k.begin(), k.end(), [](double x) { return x != x; });
        if (liczby && p.size() <= 256) {
            for (std::size_t i = 1; i < p.size(); ++i) {
                const std::size_t x = p[i];
                std::size_t j = i;
                for (; j > 0 && mniejszy(x, p[j - 1]); --j) p[j] = p[j - 1];
                p[j] = x;
            }
        } else {
            std::stable_sort(p.begin(), p.end(), mniejszy);
        }
        Przestaw(Nazwy.kolejnosc_, p, zapasNazw_);
        Przestaw(Kody, p, zapasKodow_);
        Przestaw(Odleglosci, p, zapasLiczb_);
        Przestaw(Wartosci1, p, zapasLiczb_);
        Przestaw(Wartosci2, p, zapasLiczb_);
    }

private:
    // Puts v in the order p through w, whose storage is kept for the next sort.
    template <class T>
    static void Przestaw(std::vector<T>& v, const std::vector<std::size_t>& p, std::vector<T>& w) {
        w.resize(v.size());
        for (std::size_t i = 0; i < p.size(); ++i) w[i] = v[p[i]];
        v.swap(w);
    }

    std::vector<double> klucze_;
    std::vector<std::size_t> kolejnosc_;
    std::vector<std::uint32_t> zapasNazw_;
    std::vector<std::int16_t> zapasKodow_;
    std::vector<float> zapasLiczb_;
};

}  // namespace nemb
