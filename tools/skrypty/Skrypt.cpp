/*
 * Cuts a script line into words and reads single words as text, integers or numbers. Slowa drops
 * the comment first and then copies the tokens into strings, so the words outlive the line they
 * came from. The typed readers fetch their word through Slowo, which checks the index, and throw
 * BladSkryptu with the command's name in front.
 */
#include "Skrypt.h"

#include <fstream>
#include <iterator>

#include "common/NumberText.h"
#include "common/Resources.h"
#include "engine/LayoutText.h"

namespace nemb::skrypt {

namespace {

// Plain ASCII comparisons do not depend on the locale and accept bytes of UTF-8 letters, which may
// be negative as char.
bool Cyfra(char z) { return z >= '0' && z <= '9'; }
bool Litera(char z) { return (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z'); }

// Where the comment starts: the first '#' that is not an index word ("#12",
// "#d3": a '#' right before a digit, or before a letter and a digit).
std::size_t PoczatekKomentarza(std::string_view l) {
    // In "x #12 #d3 # y" the first two marks are passed over and the third starts the comment;
    // "#d" and "#ab1" start one too.
    for (std::size_t h = l.find('#'); h != std::string_view::npos; h = l.find('#', h + 1)) {
        const bool indeks = h + 1 < l.size() &&
                            (Cyfra(l[h + 1]) || (Litera(l[h + 1]) && h + 2 < l.size() && Cyfra(l[h + 2])));
        if (!indeks) return h;
    }
    return std::string_view::npos;
}

}  // namespace

Argumenty Slowa(std::string_view linia) {
    if (auto h = PoczatekKomentarza(linia); h != std::string_view::npos) linia = linia.substr(0, h);
    std::vector<std::string_view> tokeny;
    PodzielNaTokeny(linia, tokeny);
    return Argumenty(tokeny.begin(), tokeny.end());
}

const std::string& Slowo(const Argumenty& a, std::size_t i) {
    // The message uses a[0], so the list must hold at least the command's name.
    if (i >= a.size()) throw BladSkryptu(a[0] + ": brak argumentu nr " + std::to_string(i));
    return a[i];
}

std::int32_t Calkowita(const Argumenty& a, std::size_t i) {
    const std::string& s = Slowo(a, i);
    auto v = CzytajCalkowita(s);
    if (!v) throw BladSkryptu(a[0] + ": „" + s + "” nie jest liczbą całkowitą");
    return *v;
}

double Liczba(const Argumenty& a, std::size_t i) {
    const std::string& s = Slowo(a, i);
    auto v = parseNumber(s);
    if (!v) throw BladSkryptu(a[0] + ": „" + s + "” nie jest liczbą");
    return *v;
}

std::vector<std::string> CzytajPlik(const std::string& nazwa) {
    std::ifstream f(nazwa, std::ios::binary);
    if (!f) throw std::runtime_error("nie można otworzyć pliku " + nazwa);
    std::string tekst((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return splitLines(tekst);
}

}  // namespace nemb::skrypt
