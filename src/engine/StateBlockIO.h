#pragma once
// Field codecs of the engine's state block, shared by its element and train
// parts. Both sides offer the same operations, named by the block's item
// types, so that one template per record lists its fields once for writing
// and for reading. The reader checks what a damaged block could break:
// Boolean bytes other than 0 and 1, real numbers that are not finite,
// indices outside their tables and counts beyond the bytes left.
#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "engine/Elements.h"

namespace nemb {

struct TModelStacji;

// Length of the block's short strings: a length byte and 64 characters.
inline constexpr std::size_t DlugoscNapisuStanu = 64;

class PisarzStanu {
public:
    static constexpr bool Czyta = false;
    explicit PisarzStanu(ByteWriter& w) : w_(w) {}

    void Rekord(const char*, std::size_t) {}
    void u8(const std::uint8_t& v) { w_.u8(v); }
    void u8(const bool& v) { w_.boolean(v); }
    void u8(const std::int8_t& v) { w_.i8(v); }
    void i8(const std::int8_t& v) { w_.i8(v); }
    void u16(const std::uint16_t& v) { w_.u16(v); }
    void i16(const std::int16_t& v) { w_.i16(v); }
    void i32(const std::int32_t& v) { w_.i32(v); }
    void u32(const std::uint32_t& v) { w_.u32(v); }
    void f32(const float& v) { w_.f32(v); }
    void f64(const double& v) { w_.f64(v); }
    // Short string in code page 1250, cut to 64 bytes; the tail is zeros.
    void s64(const std::string& v);
    // 32-bit length and the bytes, in code page 1250.
    void tekst(const std::string& v);
    void zera(std::size_t n) { w_.zeros(n); }
    // An index into a table of `rozmiar` elements, `brak` for none, or the
    // value the field already holds (the layout's own).
    void indeks16(const std::uint16_t& v, std::size_t, std::uint16_t) { w_.u16(v); }
    // A count for a table whose records take at least `minRozmiar` bytes.
    template <class T>
    void licznik(const std::vector<T>& v, std::size_t) {
        w_.i32(static_cast<std::int32_t>(v.size()));
    }

    std::size_t Pozycja() const { return w_.size(); }
    ByteWriter& w() { return w_; }

private:
    ByteWriter& w_;
};

// The block is refused with this error; the message names the record and
// the offset in the block.
class BladStanu : public StreamError {
public:
    using StreamError::StreamError;
};

class CzytnikStanu {
public:
    static constexpr bool Czyta = true;
    CzytnikStanu(ByteReader& r, const TModelStacji& uklad) : r_(r), uklad_(uklad) {}

    // Names the record the next fields belong to, for the messages.
    void Rekord(const char* rodzaj, std::size_t n);
    void u8(std::uint8_t& v) { v = r_.u8(); }
    void u8(bool& v);
    void u8(std::int8_t& v) { v = r_.i8(); }
    void i8(std::int8_t& v) { v = r_.i8(); }
    void u16(std::uint16_t& v) { v = r_.u16(); }
    void i16(std::int16_t& v) { v = r_.i16(); }
    void i32(std::int32_t& v) { v = r_.i32(); }
    void u32(std::uint32_t& v) { v = r_.u32(); }
    void f32(float& v);
    void f64(double& v);
    void s64(std::string& v);
    void tekst(std::string& v);
    void zera(std::size_t n) { r_.skip(n); }
    void indeks16(std::uint16_t& v, std::size_t rozmiar, std::uint16_t brak);
    template <class T>
    void licznik(std::vector<T>& v, std::size_t minRozmiar) {
        v.resize(Licznik(minRozmiar));
    }
    // An i32 count, checked against the bytes left.
    std::size_t Licznik(std::size_t minRozmiar);

    [[noreturn]] void Blad(const std::string& opis, std::size_t gdzie) const;
    std::size_t Pozycja() const { return r_.offset(); }
    const TModelStacji& Uklad() const { return uklad_; }

private:
    ByteReader& r_;
    const TModelStacji& uklad_;
    std::string rekord_;
};

// The train part of a record (StateBlockTrains.cpp).
void ZapiszPociag(PisarzStanu& a, const TTrain& p);
void CzytajPociag(CzytnikStanu& a, TTrain& p);
// Bytes of the shortest train record: no points, no lists, no vehicles.
inline constexpr std::size_t NajkrotszyPociag = 698;

}  // namespace nemb
