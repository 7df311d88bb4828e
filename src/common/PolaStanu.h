#pragma once
// Field codecs of the components' state blocks. Writer and reader offer the
// same operations, so that one template per record lists its fields once for
// both sides. The reader checks what a damaged block could break: Boolean
// bytes other than 0 and 1, real numbers that are not finite and counts
// beyond the bytes left; its error names the record and the offset.
// Components derive from these pairs for fields only they have.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ByteStream.h"

namespace nemb {

// A state block is refused with this error.
class BladStanu : public StreamError {
public:
    using StreamError::StreamError;
};

class PisarzPol {
public:
    static constexpr bool Czyta = false;
    explicit PisarzPol(ByteWriter& w) : w_(w) {}

    void Rekord(const char*, std::size_t) {}
    void flaga(const bool& v) { w_.boolean(v); }
    void u8(const std::uint8_t& v) { w_.u8(v); }
    void i8(const std::int8_t& v) { w_.i8(v); }
    void u16(const std::uint16_t& v) { w_.u16(v); }
    void i16(const std::int16_t& v) { w_.i16(v); }
    void i32(const std::int32_t& v) { w_.i32(v); }
    void u32(const std::uint32_t& v) { w_.u32(v); }
    void f32(const float& v) { w_.f32(v); }
    void f64(const double& v) { w_.f64(v); }
    // Short string of `k` bytes in code page 1250, cut to fit; the tail is zeros.
    void napis(const std::string& v, std::size_t k);
    // 32-bit length and the bytes, in code page 1250.
    void tekst(const std::string& v);
    void zera(std::size_t n) { w_.zeros(n); }
    // The i32 count of a table.
    void Licznik(std::size_t n) { w_.i32(static_cast<std::int32_t>(n)); }

    std::size_t Pozycja() const { return w_.size(); }
    ByteWriter& w() { return w_; }

protected:
    ByteWriter& w_;
};

class CzytnikPol {
public:
    static constexpr bool Czyta = true;
    explicit CzytnikPol(ByteReader& r) : r_(r) {}

    // Names the record the next fields belong to, for the messages.
    void Rekord(const char* rodzaj, std::size_t n);
    void flaga(bool& v);
    void u8(std::uint8_t& v) { v = r_.u8(); }
    void i8(std::int8_t& v) { v = r_.i8(); }
    void u16(std::uint16_t& v) { v = r_.u16(); }
    void i16(std::int16_t& v) { v = r_.i16(); }
    void i32(std::int32_t& v) { v = r_.i32(); }
    void u32(std::uint32_t& v) { v = r_.u32(); }
    void f32(float& v);
    void f64(double& v);
    void napis(std::string& v, std::size_t k);
    void tekst(std::string& v);
    void zera(std::size_t n) { r_.skip(n); }
    // An i32 count of records of at least `minRozmiar` bytes (0: unchecked),
    // checked against the bytes left.
    std::size_t Licznik(std::size_t minRozmiar);

    [[noreturn]] void Blad(const std::string& opis, std::size_t gdzie) const;
    std::size_t Pozycja() const { return r_.offset(); }
    ByteReader& r() { return r_; }

protected:
    // How a wrong Boolean byte is called in the messages.
    const char* nazwaFlagi_ = "bajt logiczny";
    ByteReader& r_;

private:
    std::string rekord_;
};

// A table: its count, then every record through `pola(a, record)`. The
// reader builds every record afresh from T{}.
template <class A, class T, class F>
void Lista(A& a, std::vector<T>& v, std::size_t minRozmiar, F pola) {
    if constexpr (A::Czyta)
        v.assign(a.Licznik(minRozmiar), T{});
    else
        a.Licznik(v.size());
    for (T& x : v) pola(a, x);
}

template <class A, class T, class F>
void Lista(A& a, const std::vector<T>& v, std::size_t, F pola) {
    static_assert(!A::Czyta, "a reader needs a table it can fill");
    a.Licznik(v.size());
    for (const T& x : v) pola(a, x);
}

}  // namespace nemb
