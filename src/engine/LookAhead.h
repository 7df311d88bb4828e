#pragma once
// What a driver sees along the line: the look-ahead record that the walk
// over the track graph (TSRK::SkanujDroge, LookAhead.cpp) fills.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace nemb {

// Names of the look-ahead's own markers.
inline constexpr const char* ZnacznikRozjazdu = "ZWR";      // a switch reached at one of its ends
inline constexpr const char* ZnacznikWykolejnicy = "WK";    // a derailer lying on the rail
inline constexpr const char* ZnacznikWagonow = "TRN";       // an end of loose rolling stock
inline constexpr const char* ZnacznikPociagu = "TRNA";      // an end of a train with a driver
inline constexpr const char* ZnacznikKoncaSieci = "WE4";    // the catenary ends
inline constexpr const char* ZnacznikKoncaToru = "ENDTR";   // the track ends
inline constexpr const char* NazwaSBL = "SBL";              // every automatic block signal

// Five parallel arrays, one entry per index: name (or marker), code (see
// SpeedCodes.h), distance from the start in metres and two values whose
// meaning depends on the kind of entry.
struct TSigRec {
    std::vector<std::string> Nazwy;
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

    void Dodaj(std::string nazwa, int kod, float odleglosc, float w1, float w2) {
        Nazwy.push_back(std::move(nazwa));
        Kody.push_back(static_cast<std::int16_t>(kod));
        Odleglosci.push_back(odleglosc);
        Wartosci1.push_back(w1);
        Wartosci2.push_back(w2);
    }

    // Keeps the first n entries.
    void Obetnij(std::size_t n) {
        if (n >= Rozmiar()) return;
        Nazwy.resize(n);
        Kody.resize(n);
        Odleglosci.resize(n);
        Wartosci1.resize(n);
        Wartosci2.resize(n);
    }

    // Reorders the entries by ascending klucz(i); entries with equal keys keep
    // their order.
    template <class Klucz>
    void SortujStabilnie(Klucz klucz) {
        std::vector<std::size_t> p(Rozmiar());
        std::iota(p.begin(), p.end(), std::size_t{0});
        std::stable_sort(p.begin(), p.end(),
                         [&](std::size_t a, std::size_t b) { return klucz(a) < klucz(b); });
        Przestaw(Nazwy, p);
        Przestaw(Kody, p);
        Przestaw(Odleglosci, p);
        Przestaw(Wartosci1, p);
        Przestaw(Wartosci2, p);
    }

private:
    template <class T>
    static void Przestaw(std::vector<T>& v, const std::vector<std::size_t>& p) {
        std::vector<T> w;
        w.reserve(v.size());
        for (std::size_t i : p) w.push_back(std::move(v[i]));
        v.swap(w);
    }
};

}  // namespace nemb
