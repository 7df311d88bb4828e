#pragma once
// The train list (SWDR): the signaller's view of the running register, one
// row per entry that passes the filters, its cells' texts and colours and
// the description of the highlighted train. Drawing is the window's; what
// each cell shows and in which colour is decided here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "desk/Raster.h"
#include "posts/Sepe.h"

namespace nemb {

enum class TWyrownanie { Lewo, Prawo, Srodek, DzienICzas, Pole, Przycisk };

struct TKomorkaWykazu {
    std::string Tekst;  // the time of a day-and-time cell
    std::string Dzien;  // the day of a day-and-time cell
    Rgb Tlo;
    Rgb Kolor{0, 0, 0};
    TWyrownanie Wyrownanie = TWyrownanie::Lewo;
    bool Pogrubiony = false;
    bool Zaznaczone = false;  // the check box's tick
    bool Trojkat = false;     // the highlighted row's mark in column 0
};

struct TOpisPociagu {
    std::string Numer, Nazwa, Rodzaj, Przewoznik, Typ, Skad, Dokad, RodzajRozkladu, Informacje, Ladunek, Uwagi;
    bool Skrajnia = false, TWR = false;
};

class TWykazPociagow {
public:
    explicit TWykazPociagow(TRejestrSepe& rejestr) : rejestr_(rejestr) {}

    static constexpr int Kolumny = 16;
    static constexpr std::array<int, Kolumny> Szerokosci = {12, 20, 20, 66, 31, 66, 51, 60,
                                                            60, 39, 66, 31, 66, 166, 166, 166};
    static constexpr Rgb TloSiatki{255, 255, 225};

    // The filters: the confirmation group as its buttons' numbers 6
    // "wszystkie", 7 "potwierdz.", 8 "nie potwierdz."; the kind group 1
    // "wszystkie", 2 "uruch.+koń.", 3 "uruchamian.", 4 "kończące", 5
    // "kursujące"; the number when not empty.
    std::int32_t FiltrPotwierdzenia = 6;
    std::int32_t FiltrRodzaju = 1;
    std::string FiltrNumeru;
    // The page shows the list (true) or the timetable sheet.
    bool WidokWykazu = true;

    // Register entries of the data rows, in order (row r is Wiersze[r - 1]).
    std::vector<std::size_t> Wiersze;
    int BiezacyWiersz = 0;  // the highlighted entry's row; 0 for none
    // Grows whenever the grid must be repainted.
    std::uint64_t Wersja = 0;

    // Refill from the register. `nieaktualny`: repaint even when the rows
    // stay the same (the register changed).
    void Wypelnij(bool nieaktualny = false);
    // The user selects data row r.
    void Wybierz(int r);

    static const char* Tytul(int kolumna);
    static TKomorkaWykazu Naglowek(int kolumna);
    // The cell of data row r (from 1).
    TKomorkaWykazu Komorka(int kolumna, int r) const;
    // The highlighted train; nothing filled when no row is highlighted.
    TOpisPociagu Opis() const;

    // A day-and-time text from a time of day t, a delay d (days) and a day
    // number n (1 Monday): {day, hh:mm}.
    static std::pair<std::string, std::string> OpisCzasu(double t, double d, int n);

private:
    bool przepuszcza(const WpisSepe& e) const;

    TRejestrSepe& rejestr_;
};

}  // namespace nemb
