#include "Skrypt.h"

#include <fstream>
#include <iterator>

#include "common/NumberText.h"
#include "common/Resources.h"
#include "engine/LayoutText.h"

namespace nemb::skrypt {

Argumenty Slowa(std::string_view linia) {
    if (auto h = linia.find('#'); h != std::string_view::npos) linia = linia.substr(0, h);
    std::vector<std::string_view> tokeny;
    PodzielNaTokeny(linia, tokeny);
    return Argumenty(tokeny.begin(), tokeny.end());
}

const std::string& Slowo(const Argumenty& a, std::size_t i) {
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
