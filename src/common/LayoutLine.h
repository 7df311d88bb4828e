#pragma once
// The line reader of the layout texts (the track layout and the desk
// layouts): one element per line, a keyword and blank-separated values. It
// cuts a line into tokens and reads them, and every fault it finds is one
// error type whose message names the text, the line and its keyword.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nemb {

// A layout line that cannot be read. The message names the text, the line
// (from 1) and its keyword; Wiersz and Slowo give them apart.
class BladUkladu : public std::runtime_error {
public:
    BladUkladu(std::string_view tekst, int wiersz, std::string slowo, const std::string& opis);
    int Wiersz() const { return wiersz_; }
    const std::string& Slowo() const { return slowo_; }

private:
    int wiersz_;
    std::string slowo_;
};

// The characters that cut a line into tokens, as a table over the byte
// values that also marks the quotes (a quote that cuts is a separator).
class Separatory {
public:
    enum Rodzaj : std::uint8_t { Zwykly, Separator, Cudzyslow };
    explicit Separatory(std::string_view znaki) {
        t_['\''] = t_['"'] = Cudzyslow;
        for (const char c : znaki) t_[static_cast<unsigned char>(c)] = Separator;
    }
    Rodzaj operator()(char c) const { return t_[static_cast<unsigned char>(c)]; }

private:
    std::array<Rodzaj, 256> t_{};
};

// Cuts a line at any of `separatory`; runs of them give no empty tokens, and
// a single or double quote opens a stretch (up to the same quote) that is
// not cut. The quotes stay in the token; the tokens view the line.
void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny,
                     std::string_view separatory);
void PodzielNaTokeny(std::string_view linia, std::vector<std::string_view>& tokeny,
                     const Separatory& separatory);

// An integer token: decimal, or hexadecimal after "$" or "0x" (a sign may
// precede either); nothing when the token is not an integer in 32 bits. A
// hexadecimal token names the 32 bits themselves.
std::optional<std::int32_t> CzytajCalkowita(std::string_view s);

// One line of a layout text, cut into tokens, with checked access to them.
// The line read must outlive the access (the tokens view it).
class WierszUkladu {
public:
    // `tekst` names the text in messages ("Układ torów"); `separatory` are
    // the characters that cut its lines.
    WierszUkladu(std::string tekst, std::string_view separatory);

    // Cuts line `numer` (from 1). A line without a token is an error.
    void Czytaj(int numer, std::string_view linia);

    int Numer() const { return numer_; }
    std::string_view Slowo() const { return slowo_; }
    std::size_t Ile() const { return tokeny_.size(); }
    // Token i; a line with no token i is an error.
    std::string_view Tok(std::size_t i) const;
    // A line with fewer than `ile` tokens is an error, named as the first
    // token missing.
    void Wymagaj(std::size_t ile) const;
    // Token i as an integer (CzytajCalkowita); with a range, one inside it.
    std::int32_t Calkowita(std::size_t i) const;
    std::int32_t Calkowita(std::size_t i, std::int64_t od, std::int64_t doWlacznie) const;

    [[noreturn]] void Blad(const std::string& opis) const;

private:
    [[noreturn]] void Brak(std::size_t i) const;

    std::string tekst_;
    Separatory separatory_;
    int numer_ = 0;
    std::string_view slowo_;
    std::vector<std::string_view> tokeny_;
};

}  // namespace nemb
