/*
 * Builds a station post's track table from its configuration text and supplies small helpers:
 * cutting texts to a fixed width, stripping blanks, naming the person on duty and timing line
 * occupancy. SetTory has to run first, since the track lookups and SprSZ work on the table it
 * fills. That table is indexed by the numbers in the records and may have gaps, which is why
 * lookups go through JestTor.
 */
#include "posts/PostR.h"

#include <algorithm>
#include <array>

#include "common/CodePage.h"
#include "common/LayoutLine.h"
#include "common/TextHelpers.h"

namespace nemb {

namespace {

// The duty pool: every stem with every ending gives 37 x 8 = 296 surnames.
constexpr std::array<const char*, 37> RdzenieNazwisk = {
    "Adam",  "Bart",   "Bogdan", "Cich",   "Dudk",   "Fijał", "Gaw",    "Grab",   "Jank",   "Jasin",
    "Kacz",  "Kowal",  "Krawc",  "Kubi",   "Lis",    "Maj",   "Marc",   "Mazur",  "Michal", "Nowic",
    "Olsz",  "Pawl",   "Piotr",  "Rog",    "Sad",    "Sikor", "Sobcz",  "Stach",  "Szyma", "Tomas",
    "Urban", "Wal",    "Wilcz",  "Witk",   "Wojc",   "Zaj",   "Zieliń"};
constexpr std::array<const char*, 8> KoncowkiNazwisk = {"ski", "ak", "ewicz", "ek", "owski", "czyk", "iak", "ecki"};

std::int32_t Liczba(const std::string& s, const char* co) {
    auto v = CzytajCalkowita(s);
    if (!v) throw std::invalid_argument(std::string("Tory: ") + co + " \"" + s + "\" is not an integer");
    return *v;
}

}  // namespace

// The width counts code-page-1250 bytes, one per letter, so the cut cannot split a Polish letter
// as a cut in UTF-8 could. A text that fits is returned unchanged.
std::string PrzytnijNapis(std::string_view s, std::size_t k) {
    std::string c = utf8ToCp1250(s);
    if (c.size() <= k) return std::string(s);
    c.resize(k);
    return cp1250ToUtf8(c);
}

BladRozkladuPosterunku::BladRozkladuPosterunku(int linia, const std::string& numer, const std::string& powod)
    : std::runtime_error("Błąd przy wczytywaniu rozkładu jazdy pociągu " + numer + "."),
      linia_(linia), numer_(numer), powod_(powod) {}

TPostR::TPostR(Random& los) : los_(&los) { dyzurny_ = los_->next(LiczbaDyzurnych); }

void TPostR::SetTory(const std::string& tory) {
    tory_ = tory;
    tory_t_.clear();
    if (tory.empty()) return;
    for (const std::string& rekord : PodzielPola(tory, ';')) {
        const std::vector<std::string> f = PodzielPola(rekord, ',');
        if (f.size() < 5) throw std::invalid_argument("Tory: the record \"" + rekord + "\" has fewer than 5 fields");
        const std::int32_t n = Liczba(f[1], "the index");
        if (n < 0 || n > 255) throw std::invalid_argument("Tory: the index " + f[1] + " is out of range");
        // Records may come in any order and skip numbers: a lone index 3 makes four slots, and 0
        // to 2 keep exists false.
        if (static_cast<std::size_t>(n) >= tory_t_.size()) tory_t_.resize(static_cast<std::size_t>(n) + 1);
        TTor& t = tory_t_[static_cast<std::size_t>(n)];
        // A record rebuilds the whole track, as a fresh one.
        t = TTor{};
        t.name = PrzytnijNapis(f[0], DlNapisu8);
        t.exists = true;
        t.lods = Liczba(f[2], "lods");
        // Must be worked out before the next line turns 0 into 1. Input 0 gives lods 1 and input
        // -1 keeps -1, both with lodsZero set.
        t.lodsZero = t.lods == 0 || t.lods == -1;
        if (t.lods == 0) t.lods = 1;
        t.kw = f[3] == "1";
        t.kn = f[3] == "2";
        const std::string& b = f[4];
        // One code sets several flags: "6" gives bl, wblOnDemand and oneWayBlock, while "0" leaves
        // only TZP, the telephone working.
        t.bl = b != "0";
        t.wblOnDemand = b == "3" || b == "6";
        t.oneWayBlock = b == "4" || b == "5" || b == "6";
        t.waitsForMK = b == "1" || b == "4";
        t.TZP = !t.bl;
    }
}

bool TPostR::JestTor(int n) const {
    return n >= 0 && static_cast<std::size_t>(n) < tory_t_.size() && tory_t_[static_cast<std::size_t>(n)].exists;
}

std::string TPostR::NazwaToru(int n) const { return JestTor(n) ? tory_t_[static_cast<std::size_t>(n)].name : ""; }

std::string TPostR::Dyzurny() const {
    // The clamp keeps the table access in range. Index 10 takes stem 10 / 8 = 1 and ending 10 % 8
    // = 2.
    const auto i = static_cast<std::size_t>(std::clamp(dyzurny_, 0, LiczbaDyzurnych - 1));
    return std::string(RdzenieNazwisk[i / KoncowkiNazwisk.size()]) + KoncowkiNazwisk[i % KoncowkiNazwisk.size()];
}

std::string TPostR::UsunBiale(std::string_view s) {
    std::string w;
    for (char c : s)
        if (c != ' ' && c != '\t') w += c;
    return w;
}

bool TPostR::SprSZ(int n, std::int32_t dt) {
    const bool zajety = OnSprSZ ? OnSprSZ(n) : false;
    if (!JestTor(n)) return false;
    TTor& t = tory_t_[static_cast<std::size_t>(n)];
    constexpr std::int32_t Trwalosc = 10000;
    if (zajety)
        t.szCounter = std::min(Trwalosc, t.szCounter + std::max(0, dt));
    else
        t.szCounter = 0;
    // The counter stops at exactly 10000, so equality is enough: steps of 6000 and 6000 reach it,
    // and a single free reading starts again from 0.
    return zajety && t.szCounter == Trwalosc;
}

}  // namespace nemb
