#pragma once
// What a driver sees along the line: the look-ahead record that the walk
// over the track graph (TSRK::SkanujDroge, LookAhead.cpp) fills.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <type_traits>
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
    // Only names two to five letters long can be one of these.
    if (n.empty()) return TRodzajNazwy::Pusta;
    if (n.size() < 2 || n.size() > 5) return TRodzajNazwy::Inna;
    for (auto [nazwa, r] : {std::pair{NazwaW4, TRodzajNazwy::W4},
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

// The canonical text of every kind of name but Inna: a name of any other
// kind is exactly its kind's text.
inline const std::string& NazwaRodzaju(TRodzajNazwy r) {
    static const std::string nazwy[] = {
        "", "", std::string(NazwaW4), std::string(NazwaW5), std::string(NazwaD1),
        std::string(NazwaSBL), std::string(ZnacznikWagonow), std::string(ZnacznikPociagu),
        std::string(ZnacznikRozjazdu), std::string(ZnacznikWykolejnicy),
        std::string(ZnacznikKoncaSieci), std::string(ZnacznikKoncaToru)};
    return nazwy[static_cast<std::size_t>(r)];
}

// One entry: its name (or marker), code (see SpeedCodes.h), distance from
// the start in metres and two values whose meaning depends on the kind of
// entry.
struct TWpisWidoku {
    float Odleglosc;
    float Wartosc1;
    float Wartosc2;
    std::int16_t Kod;
    TRodzajNazwy Rodzaj;  // of the name
    std::uint32_t nazwa;  // for a name of kind Inna, its string in the record's pool
};

// The entries of a look-ahead, one record each, so that sorting moves each
// entry once. A name of a marker or of another known kind is kept as its
// kind alone; other names are written into strings kept from the last walk,
// so a walk in its steady state allocates nothing.
struct TSigRec {
    std::size_t Rozmiar() const { return wpisy_.size(); }
    bool Pusty() const { return wpisy_.empty(); }
    TWpisWidoku& operator[](std::size_t i) { return wpisy_[i]; }
    const TWpisWidoku& operator[](std::size_t i) const { return wpisy_[i]; }
    std::vector<TWpisWidoku>::iterator begin() { return wpisy_.begin(); }
    std::vector<TWpisWidoku>::iterator end() { return wpisy_.end(); }
    std::vector<TWpisWidoku>::const_iterator begin() const { return wpisy_.begin(); }
    std::vector<TWpisWidoku>::const_iterator end() const { return wpisy_.end(); }

    const std::string& Nazwa(std::size_t i) const {
        const TWpisWidoku& w = wpisy_[i];
        return w.Rodzaj == TRodzajNazwy::Inna ? pula_[w.nazwa] : NazwaRodzaju(w.Rodzaj);
    }
    // Strikes out the name of entry i.
    void WyczyscNazwe(std::size_t i) { wpisy_[i].Rodzaj = TRodzajNazwy::Pusta; }

    void Wyczysc() {
        wpisy_.clear();
        uzyte_ = 0;
    }

    void Dodaj(std::string_view nazwa, int kod, float odleglosc, float w1, float w2) {
        const TRodzajNazwy r = RodzajNazwy(nazwa);
        std::uint32_t n = 0;
        if (r == TRodzajNazwy::Inna) {
            if (uzyte_ == pula_.size())
                pula_.emplace_back(nazwa);
            else
                pula_[uzyte_].assign(nazwa);
            n = static_cast<std::uint32_t>(uzyte_++);
        }
        wpisy_.push_back({odleglosc, w1, w2, static_cast<std::int16_t>(kod), r, n});
    }
    // An entry whose name is of a known kind (a marker), not Inna.
    void Dodaj(TRodzajNazwy r, int kod, float odleglosc, float w1, float w2) {
        wpisy_.push_back({odleglosc, w1, w2, static_cast<std::int16_t>(kod), r, 0});
    }

    // Exchanges the entries, and their storage, with o's; the storage of
    // the sorting stays with each.
    void ZamienWpisy(TSigRec& o) noexcept {
        wpisy_.swap(o.wpisy_);
        pula_.swap(o.pula_);
        std::swap(uzyte_, o.uzyte_);
    }

    // Keeps the first n entries.
    void Obetnij(std::size_t n) {
        if (n < Rozmiar()) wpisy_.resize(n);
    }

    // Reorders the entries by ascending klucz(entry); entries with equal keys
    // keep their order.
    template <class Klucz>
    void SortujStabilnie(Klucz klucz) {
        // Each key once. Keys are floats, which a double holds exactly, or
        // integers, so they compare as they are.
        using K = decltype(klucz(wpisy_.front()));
        constexpr bool calkowite = std::is_integral_v<K>;
        using T = std::conditional_t<calkowite, std::int32_t, double>;
        std::vector<T>& k = [this]() -> std::vector<T>& {
            if constexpr (calkowite)
                return kluczeCalkowite_;
            else
                return klucze_;
        }();
        const std::size_t n = Rozmiar();
        k.resize(n);
        for (std::size_t i = 0; i < n; ++i) k[i] = static_cast<T>(klucz(wpisy_[i]));
        // Already in order, as short lists mostly are: nothing would move.
        // (A key that compares neither less nor equal, such as NaN, sorts.)
        bool wPorzadku = true;
        for (std::size_t i = 1; i < n && wPorzadku; ++i)
            wPorzadku = k[i - 1] < k[i] || k[i - 1] == k[i];
        if (wPorzadku) return;
        // Lists of a look-ahead are short: insertion keeps them stable without
        // the merge buffer a stable sort would allocate. Keys that do not
        // order (NaN) go the way they always went.
        const bool liczby =
            calkowite || std::none_of(k.begin(), k.end(), [](T x) { return x != x; });
        if (liczby && n <= 256) {
            for (std::size_t i = 1; i < n; ++i) {
                const T kx = k[i];
                if (!(kx < k[i - 1])) continue;
                const TWpisWidoku x = wpisy_[i];
                std::size_t j = i;
                for (; j > 0 && kx < k[j - 1]; --j) {
                    k[j] = k[j - 1];
                    wpisy_[j] = wpisy_[j - 1];
                }
                k[j] = kx;
                wpisy_[j] = x;
            }
            return;
        }
        std::vector<std::size_t>& p = kolejnosc_;
        p.resize(n);
        std::iota(p.begin(), p.end(), std::size_t{0});
        std::stable_sort(p.begin(), p.end(),
                         [&](std::size_t a, std::size_t b) { return k[a] < k[b]; });
        zapas_.resize(n);
        for (std::size_t i = 0; i < n; ++i) zapas_[i] = wpisy_[p[i]];
        wpisy_.swap(zapas_);
    }

private:
    std::vector<TWpisWidoku> wpisy_;
    std::vector<std::string> pula_;  // past uzyte_ only kept for storage
    std::size_t uzyte_ = 0;
    std::vector<double> klucze_;
    std::vector<std::int32_t> kluczeCalkowite_;
    std::vector<std::size_t> kolejnosc_;
    std::vector<TWpisWidoku> zapas_;
};

}  // namespace nemb
