/*
 * Cuts one line of a layout text into tokens, gives access to them by index and reads them as
 * 32-bit integers. Czytaj comes first: it fills the token list the accessors work on and keeps
 * token 0 as the keyword. Tok, Wymagaj and Calkowita report a missing or unusable value through
 * Blad, which throws BladUkladu with the number and keyword of the line last read.
 */
#include "common/LayoutLine.h"

#include <cstring>
#include <utility>

#include "common/NumberText.h"

namespace nemb {

// The base is built before the members, so the message still sees slowo before it is moved away.
// An empty keyword leaves out its parentheses.
BladUkladu::BladUkladu(std::string_view tekst, int wiersz, std::string slowo, const std::string& opis)
    : std::runtime_error(std::string(tekst) + ", wiersz " + std::to_string(wiersz) +
                         (slowo.empty() ? std::string() : " (" + slowo + ")") + ": " + opis),
      wiersz_(wiersz),
      slowo_(std::move(slowo)) {}

void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny,
                     std::string_view separatory) {
    // Builds the 256-entry table on each call; WierszUkladu keeps one table for all its lines
    // instead.
    PodzielNaTokeny(linia, tokeny, Separatory(separatory));
}

void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny,
                     const Separatory& separator) {
    tokeny.clear();
    const char* const d = linia.data();
    const std::size_t n = linia.size();
    std::size_t i = 0;
    while (i < n) {
        if (separator(d[i]) == Separatory::Separator) {
            ++i;
            continue;
        }
        const std::size_t poczatek = i;
        // Plain and quoted stretches that touch form one token: cut at blanks, ab'c d'e f gives
        // ab'c d'e and f.
        for (;;) {
            while (i < n && separator(d[i]) == Separatory::Zwykly) ++i;
            if (i == n || separator(d[i]) == Separatory::Separator) break;
            // A quote: up to the same quote, or to the end of the line without it.
            const void* z = std::memchr(d + i + 1, d[i], n - i - 1);
            i = z ? static_cast<std::size_t>(static_cast<const char*>(z) - d) + 1 : n;
        }
        tokeny.push_back(linia.substr(poczatek, i - poczatek));
    }
}

std::optional<std::int32_t> CzytajCalkowita(std::string_view s) {
    std::string_view r = s;
    bool minus = false;
    if (!r.empty() && (r[0] == '-' || r[0] == '+')) {
        minus = r[0] == '-';
        r.remove_prefix(1);
    }
    std::string_view hex;
    if (r.size() > 1 && r[0] == '$') hex = r.substr(1);
    else if (r.size() > 2 && r[0] == '0' && (r[1] == 'x' || r[1] == 'X')) hex = r.substr(2);
    // A lone "$" or "0x" also comes here, and parseInteger refuses it.
    if (hex.empty()) {
        // parseInteger also accepts blanks around the digits; tokens have none.
        if (r.empty() || r.front() == ' ' || r.back() == ' ') return std::nullopt;
        return parseInteger(s);
    }
    std::uint64_t v = 0;
    for (char c : hex) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        v = v * 16 + d;
        // Checked after each digit, so v stays below 2^36 and cannot wrap however long the token
        // is.
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    // $FFFFFFFF gives -1, and -$10 gives -16.
    auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return minus ? -w : w;
}

WierszUkladu::WierszUkladu(std::string tekst, std::string_view separatory)
    : tekst_(std::move(tekst)), separatory_(separatory) {
    tokeny_.reserve(32);
}

void WierszUkladu::Czytaj(int numer, std::string_view linia) {
    numer_ = numer;
    // Cleared before the cut, so that the error for an empty line does not carry the previous
    // line's keyword.
    slowo_ = {};
    PodzielNaTokeny(linia, tokeny_, separatory_);
    if (tokeny_.empty()) Blad("pusty wiersz");
    slowo_ = tokeny_[0];
}

std::string_view WierszUkladu::Tok(std::size_t i) const {
    if (i >= tokeny_.size()) Brak(i);
    return tokeny_[i];
}

void WierszUkladu::Wymagaj(std::size_t ile) const {
    // The keyword counts as a token: with ile 3, a line of two tokens is reported as lacking value
    // 2 and having 1.
    if (tokeny_.size() < ile) Brak(tokeny_.size());
}

void WierszUkladu::Brak(std::size_t i) const {
    Blad("brak wartości nr " + std::to_string(i) + " (wiersz ma ich " + std::to_string(tokeny_.size() - 1) +
         ")");
}

std::int32_t WierszUkladu::Calkowita(std::size_t i) const {
    const std::string_view s = Tok(i);
    const std::optional<std::int32_t> v = CzytajCalkowita(s);
    if (!v) Blad("„" + std::string(s) + "” nie jest liczbą całkowitą (wartość nr " + std::to_string(i) + ")");
    return *v;
}

// Both ends belong to the range.
std::int32_t WierszUkladu::Calkowita(std::size_t i, std::int64_t od, std::int64_t doWlacznie) const {
    const std::int32_t v = Calkowita(i);
    if (v < od || v > doWlacznie)
        Blad("wartość nr " + std::to_string(i) + " (" + std::to_string(v) + ") spoza zakresu " +
             std::to_string(od) + ".." + std::to_string(doWlacznie));
    return v;
}

void WierszUkladu::Blad(const std::string& opis) const {
    // The keyword is copied, since the exception can outlive the line it views.
    throw BladUkladu(tekst_, numer_, std::string(slowo_), opis);
}

}  // namespace nemb
