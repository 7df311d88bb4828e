/*
 * Holds the field operations that need a conversion or a check besides the stream call. Text is
 * kept as UTF-8 in memory and as code page 1250 in the block. The checking reads note the offset
 * before they read, so that Blad points at the field's start, and it adds the record last named by
 * Rekord.
 */
#include "common/PolaStanu.h"

#include <cmath>

#include "common/CodePage.h"

namespace nemb {

namespace {
// The text in code page 1250, in one buffer per thread that every field
// reuses: a save converts thousands of them, some of a megabyte.
std::string_view Cp1250(const std::string& v) {
    // The returned view lasts only until the next call on the same thread, so it must be used at
    // once.
    thread_local std::string s;
    s.clear();
    utf8ToCp1250(v, s);
    return s;
}
}  // namespace

void PisarzPol::napis(const std::string& v, std::size_t k) {
    // Converted before the cut, so k counts code page bytes and no UTF-8 sequence is split.
    const std::string_view s = Cp1250(v);
    w_.shortString(s.substr(0, k), k);
}

void PisarzPol::tekst(const std::string& v) { w_.longString(Cp1250(v)); }

void CzytnikPol::Rekord(const char* rodzaj, std::size_t n) {
    rekord_ = std::string(rodzaj) + " " + std::to_string(n);
}

void CzytnikPol::Blad(const std::string& opis, std::size_t gdzie) const {
    throw BladStanu((rekord_.empty() ? std::string() : rekord_ + ": ") + opis + " na pozycji " +
                    std::to_string(gdzie));
}

void CzytnikPol::flaga(bool& v) {
    const std::size_t gdzie = r_.offset();
    const std::uint8_t b = r_.u8();
    if (b > 1) Blad(std::string(nazwaFlagi_) + " ma wartość " + std::to_string(b), gdzie);
    v = b != 0;
}

void CzytnikPol::f32(float& v) {
    const std::size_t gdzie = r_.offset();
    v = r_.f32();
    if (!std::isfinite(v)) Blad("liczba rzeczywista nie jest skończona", gdzie);
}

void CzytnikPol::f64(double& v) {
    const std::size_t gdzie = r_.offset();
    v = r_.f64();
    if (!std::isfinite(v)) Blad("liczba rzeczywista nie jest skończona", gdzie);
}

void CzytnikPol::napis(std::string& v, std::size_t k) { v = cp1250ToUtf8(r_.shortString(k)); }

void CzytnikPol::tekst(std::string& v) { v = cp1250ToUtf8(r_.longString()); }

std::size_t CzytnikPol::Licznik(std::size_t minRozmiar) {
    const std::size_t gdzie = r_.offset();
    const std::int32_t v = r_.i32();
    if (v < 0) Blad("liczba rekordów " + std::to_string(v), gdzie);
    // Dividing avoids an overflowing product: with 100 bytes left and records of 12, a count of 8
    // passes and 9 is refused. Lista sizes its table by this result.
    if (minRozmiar > 0 && static_cast<std::size_t>(v) > r_.remaining() / minRozmiar)
        Blad("liczba rekordów " + std::to_string(v) + " po co najmniej " + std::to_string(minRozmiar) +
                 " B, zostało " + std::to_string(r_.remaining()) + " B",
             gdzie);
    return static_cast<std::size_t>(v);
}

}  // namespace nemb
