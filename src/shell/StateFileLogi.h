#pragma once
// The logs as the state file writes them, kept from one save to the next.
// Between two autosaves a log only grows, so a save converts only the lines
// added since the save before and copies the rest as it was: the week's
// logs are megabytes, and converting them whole on every autosave tick
// cost the tick milliseconds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/ByteStream.h"
#include "common/LinieLogu.h"

namespace nemb {

struct TLiniaRozmowy;
struct TLiniaRadia;

// One log's lines, converted, in blocks that stay where they are: the
// kept bytes are never copied as they grow.
class TZakodowaneLinie {
public:
    // Whether the lines kept are the first of a log of `linii` lines at
    // `wersja`, whose line at the end of those kept reads `a`, `b`.
    bool Poczatkiem(std::uint32_t wersja, std::size_t linii, const std::string& a, const std::string& b) const {
        return wersja == wersja_ && linii_ <= linii && (linii_ == 0 || (a == ostatniaA_ && b == ostatniaB_));
    }
    std::size_t Linii() const { return linii_; }
    std::size_t Bajtow() const { return bajtow_; }
    // Drops what is kept; the blocks' memory stays for the lines to come.
    void Zacznij(std::uint32_t wersja);
    // The next line's bytes; `a`, `b` its text.
    void Dopisz(std::span<const std::uint8_t> bajty, const std::string& a, const std::string& b);
    // Everything kept, into the image.
    void Dolacz(ByteWriter& w) const;

private:
    static constexpr std::size_t Blok = 256u << 10;
    std::vector<std::vector<std::uint8_t>> bloki_;
    std::size_t uzyte_ = 0;  // blocks holding bytes
    std::size_t linii_ = 0, bajtow_ = 0;
    std::uint32_t wersja_ = 0;
    std::string ostatniaA_, ostatniaB_;
};

class TLogiZapisu {
public:
    // The log's lines as "debuglog" lists them: the count, then each line
    // as the state file's text.
    void Debuglog(ByteWriter& w, const TLinieLogu<std::string>& linie);
    // The telephone's and the radio's logs as the rich text the file keeps,
    // its length before it.
    void Telefon(ByteWriter& w, const TLinieLogu<TLiniaRozmowy>& log);
    void Radio(ByteWriter& w, const TLinieLogu<TLiniaRadia>& log);
    // Converts the three logs as they stand, writing nothing: a load calls
    // it, so that the first autosave after it converts only the lines
    // added since, as a run that never stopped does.
    void Przygotuj(const TLinieLogu<std::string>& debuglog, const TLinieLogu<TLiniaRozmowy>& telefon,
                   const TLinieLogu<TLiniaRadia>& radio);
    // Lines converted so far by every instance in this process: a test
    // tells by it which save or load converted what.
    static std::uint64_t Zakodowanych();

private:
    void UzupelnijDebuglog(const TLinieLogu<std::string>& linie);

    TZakodowaneLinie debuglog_, telefon_, radio_;
    std::vector<std::uint8_t> linia_;  // one line's bytes, reused
};

}  // namespace nemb
