#pragma once
// Field codecs of the engine's state block, shared by its element and train
// parts. They extend the common state-block codecs with what only the engine
// has: operations named by the block's item types, 64-byte short strings,
// reals bounded by the station's scale, indices checked against the
// layout's tables and counts that resize a table in place.
#include <cstdint>
#include <string>
#include <vector>

#include "common/PolaStanu.h"
#include "engine/Elements.h"

namespace nemb {

struct TModelStacji;

// Length of the block's short strings: a length byte and 64 characters.
inline constexpr std::size_t DlugoscNapisuStanu = 64;

class PisarzStanu : public PisarzPol {
public:
    using PisarzPol::PisarzPol;
    using PisarzPol::u8;

    void u8(const bool& v) { flaga(v); }
    void u8(const std::int8_t& v) { i8(v); }
    // Short string in code page 1250, cut to 64 bytes; the tail is zeros.
    void s64(const std::string& v) { napis(v, DlugoscNapisuStanu); }
    // An index into a table of `rozmiar` elements, `brak` for none, or the
    // value the field already holds (the layout's own).
    void indeks16(const std::uint16_t& v, std::size_t, std::uint16_t) { u16(v); }
    // A count for a table whose records take at least `minRozmiar` bytes.
    template <class T>
    void licznik(const std::vector<T>& v, std::size_t) {
        Licznik(v.size());
    }
};

class CzytnikStanu : public CzytnikPol {
public:
    CzytnikStanu(ByteReader& r, const TModelStacji& uklad) : CzytnikPol(r), uklad_(uklad) {}
    using CzytnikPol::u8;

    void u8(bool& v) { flaga(v); }
    void u8(std::int8_t& v) { i8(v); }
    void f32(float& v);
    void s64(std::string& v) { napis(v, DlugoscNapisuStanu); }
    void indeks16(std::uint16_t& v, std::size_t rozmiar, std::uint16_t brak);
    // Keeps the records already in the table (the layout's static part).
    template <class T>
    void licznik(std::vector<T>& v, std::size_t minRozmiar) {
        v.resize(Licznik(minRozmiar));
    }

    const TModelStacji& Uklad() const { return uklad_; }

private:
    const TModelStacji& uklad_;
};

// The train part of a record (StateBlockTrains.cpp).
void ZapiszPociag(PisarzStanu& a, const TTrain& p);
void CzytajPociag(CzytnikStanu& a, TTrain& p);
// Bytes of the shortest train record: no points, no lists, no vehicles.
inline constexpr std::size_t NajkrotszyPociag = 698;

}  // namespace nemb
