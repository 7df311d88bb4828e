// The driver's identity carried in the name of a powered vehicle: the
// suffix "|i;o;s;n" (surname index, last order numbers O, S and N).
#include <algorithm>
#include <optional>

#include "engine/LayoutText.h"
#include "engine/Srk.h"
#include "engine/Surnames.h"
#include "engine/TrainComposition.h"

namespace nemb {

std::string TSRK::NazwaPojazdu(const std::string& nazwa) {
    int sredniki = 0;
    for (std::size_t i = nazwa.size(); i-- > 0;) {
        if (nazwa[i] == ';') {
            if (++sredniki > 3) break;
        } else if (nazwa[i] == '|' && sredniki == 3) {
            return nazwa.substr(0, i);
        }
    }
    return nazwa;
}

TSRK::TDaneMaszynisty TSRK::DaneMaszynisty(const std::string& nazwa, int rodzaj) {
    const std::string baza = NazwaPojazdu(nazwa);
    // Fields of an existing suffix: i, o, s, n.
    std::string pola[4];
    if (baza.size() < nazwa.size()) {
        std::string_view reszta = std::string_view(nazwa).substr(baza.size() + 1);
        for (int k = 0; k < 3; ++k) {
            std::size_t sr = reszta.find(';');
            pola[k] = std::string(reszta.substr(0, sr));
            reszta.remove_prefix(sr + 1);
        }
        pola[3] = std::string(reszta);
    }
    std::optional<std::int32_t> i = CzytajCalkowita(pola[0]);
    if (!i || *i == -1) i = los_.next(LiczbaNazwisk);
    for (int k = 1; k < 4; ++k)
        if (pola[k].empty()) pola[k] = std::to_string(los_.next(99) + 1);

    TDaneMaszynisty wynik;
    const bool rozkaz = rodzaj >= 0 && rodzaj <= 2;
    if (rozkaz) {
        std::string& pole = pola[1 + rodzaj];
        std::optional<std::int32_t> v = CzytajCalkowita(pole);
        std::int64_t numer = (v ? *v : los_.next(99) + 1) + std::int64_t{1};
        // After 99 the numbering starts again at 1; a stored number outside
        // 1..99 (a name typed by hand) starts it again too.
        if (numer < 1 || numer > 99) numer = 1;
        pole = std::to_string(numer);
        wynik.numer = static_cast<int>(numer);
    }
    const int indeks = std::clamp<std::int32_t>(*i, 0, LiczbaNazwisk - 1);
    wynik.nowaNazwa = NazwaWPolu(baza + "|" + std::to_string(indeks) + ";" + pola[1] + ";" +
                                 pola[2] + ";" + pola[3]);
    if (rozkaz) {
        wynik.nazwisko = std::string(NazwiskoZPuli(indeks));
        wynik.odczyt =
            ". Maszynista " + wynik.nazwisko + ", numer rozkazu " + pola[1 + rodzaj] + ".";
    } else {
        wynik.odczyt = ".";
    }
    return wynik;
}

}  // namespace nemb
