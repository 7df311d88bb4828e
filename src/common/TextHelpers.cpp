/*
 * Reads numbers, trims and splits texts, cuts UTF-8 by letters and names exceptions, keeping
 * nothing between calls. The number functions share one reader, so they agree on which texts are
 * unreadable. Letters are found by the bytes that start them, so a cut falls between code points.
 */
#include "common/TextHelpers.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <limits>
#include <optional>

#include "common/NumberText.h"

namespace nemb {

namespace {
// A number that fits a Single; larger values count as unreadable rather
// than turning into infinity.
std::optional<float> czytajSingle(std::string_view text) {
    auto v = parseNumber(text);
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}
bool jestOdstepem(char c) { return c == ' ' || c == '\t'; }
}  // namespace

float CzytajLiczbe(std::string_view text) { return CzytajLiczbeDomyslnie(text, 0.0f); }

float CzytajLiczbeDomyslnie(std::string_view text, float domyslna) { return czytajSingle(text).value_or(domyslna); }

bool JestLiczba(std::string_view text) { return czytajSingle(text).has_value(); }

std::string Przytnij(std::string_view text) {
    while (!text.empty() && jestOdstepem(text.front())) text.remove_prefix(1);
    while (!text.empty() && jestOdstepem(text.back())) text.remove_suffix(1);
    return std::string(text);
}

namespace {
// Bytes of the form 10xxxxxx continue a letter; any other byte starts one.
bool poczatekLitery(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::size_t LiczbaLiter(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (poczatekLitery(c)) ++n;
    return n;
}

std::string PierwszeLitery(std::string_view text, std::size_t n) {
    std::size_t litery = 0;
    // The cut comes at the start of letter n + 1: for "Śr" and n = 1 that is "r" at byte 2, which
    // leaves both bytes of "Ś". With n = 0 the first letter already ends it.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (poczatekLitery(text[i]) && litery++ == n) return std::string(text.substr(0, i));
    return std::string(text);
}

std::string NazwaKlasy(const std::exception& e) {
    const char* surowa = typeid(e).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must go back through free, not delete.
    std::unique_ptr<char, void (*)(void*)> nazwa(abi::__cxa_demangle(surowa, nullptr, nullptr, &status), std::free);
    return status == 0 && nazwa ? std::string(nazwa.get()) : std::string(surowa);
}

std::string MaleAscii(std::string_view s) {
    std::string w(s);
    for (char& c : w)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return w;
}

std::vector<std::string> PodzielPola(std::string_view s, char sep) {
    std::vector<std::string> w;
    std::size_t p = 0;
    for (;;) {
        const std::size_t q = s.find(sep, p);
        // A separator at the very end leaves p equal to the size, which substr accepts, so "a;"
        // gives "a" and an empty field.
        w.emplace_back(s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p));
        if (q == std::string_view::npos) return w;
        p = q + 1;
    }
}

bool JestUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // A letter cut off by the end of the text is refused here, which also keeps the reads at i
        // + k within bounds.
        if (extra == 4 || (extra > 0 && i + extra >= s.size())) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace nemb
