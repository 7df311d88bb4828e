#pragma once
// A timetable row for the register's tests: runs on `dni`, arrives at
// `przyj` and leaves at `odj` (either may be empty), entered in the register.
#include <string>
#include <vector>

#include "posts/Sepe.h"

namespace nemb::test {

inline TRJItem WierszSepe(const std::string& numer, std::vector<std::uint8_t> dni, const std::string& przyj,
                          const std::string& odj) {
    TRJItem w;
    w.Numer = numer;
    w.Dni = std::move(dni);
    w.Przyjazd = przyj;
    w.Odjazd = odj;
    w.Poczatek = przyj.empty();
    w.Koniec = odj.empty();
    w.CzasSort = CzasWiersza(przyj.empty() ? odj : przyj);
    w.WRejestrze = true;
    w.SzansaKursu = 100;
    w.Rodzaj = "Roczny";
    return w;
}

}  // namespace nemb::test
