// The train list: which register entries its filters let through, which
// row is highlighted, and what each cell shows in which colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WierszSepe.h"
#include "posts/SepeWykaz.h"

namespace nemb {
namespace {

// Checks the train list built over a small register that each test puts together itself. A test
// adds rows and entries, adjusts their fields, sets filters where it needs them and then calls
// Wypelnij, which rebuilds Wiersze; cells, highlight and description are read after that. The
// register works on the vectors it was given, so rows added after its construction are seen
// through it. The vectors stand before the register and the register before the list, because
// members are constructed in that order.
struct Wykaz : ::testing::Test {
    std::vector<TParamPoc> par;
    std::vector<TRJItem> poz;
    Random los{5};
    TRejestrSepe rej{par, poz, los, [] { return 0.0; }};
    TWykazPociagow wykaz{rej};

    // A row and its one entry on `dzien`.
    WpisSepe& dodaj(const std::string& numer, const std::string& przyj, const std::string& odj,
                    const std::string& rodzaj = "Roczny", int dzien = 0) {
        TRJItem w = test::WierszSepe(numer, {}, przyj, odj);
        w.Rodzaj = rodzaj;
        poz.push_back(w);
        WpisSepe e;
        // The row has to be in poz already, since the entry refers to it by index: the first row
        // added gets Pozycja 0.
        e.Pozycja = static_cast<std::int32_t>(poz.size() - 1);
        e.Dzien = static_cast<std::uint8_t>(dzien);
        e.Kursuje = 1;
        rej.RejestrSepe.push_back(e);
        // Callers finish with this reference before the next dodaj, whose push_back may move the
        // entries.
        return rej.RejestrSepe.back();
    }
    std::vector<std::string> numery() const {
        std::vector<std::string> out;
        // Wiersze holds indices into RejestrSepe, not into the timetable, so a number is reached
        // through the entry and then its row.
        for (std::size_t i : wykaz.Wiersze) out.push_back(rej.Wiersz(rej.RejestrSepe[i]).Numer);
        return out;
    }
};

TEST_F(Wykaz, FiltersLetThroughTheirEntries) {
    dodaj("1", "", "10:00");                       // starts here
    dodaj("2", "11:00", "");                       // ends here
    dodaj("3", "12:00", "12:05").Przejechal = 1;   // passes through, confirmed
    dodaj("4", "13:00", "13:05", "Indywidualny").Kursuje = 0;  // never listed while not running
    dodaj("5", "14:00", "14:05", "Indywidualny");  // listed: it runs
    dodaj("6", "15:00", "15:05").Kursuje = 0;
    poz.back().WRejestrze = false;  // never listed

    struct Przypadek {
        int potw, rodzaj;
        std::string numer;
        std::vector<std::string> wynik;
    };
    // For potw, 7 keeps confirmed entries, 8 unconfirmed ones and 6 both; for rodzaj, 3 keeps
    // trains that start here, 4 those that end here and 2 either. An entry must pass every filter:
    // {8, 4} leaves "2", the only unconfirmed train without a departure.
    const std::vector<Przypadek> tabela = {
        {6, 1, "", {"1", "2", "3", "5"}},
        {7, 1, "", {"3"}},
        {8, 1, "", {"1", "2", "5"}},
        {6, 2, "", {"1", "2"}},
        {6, 3, "", {"1"}},
        {6, 4, "", {"2"}},
        {6, 5, "", {"1", "2", "3", "5"}},
        {6, 1, "5", {"5"}},
        {8, 4, "", {"2"}},
    };
    for (const Przypadek& p : tabela) {
        wykaz.FiltrPotwierdzenia = p.potw;
        wykaz.FiltrRodzaju = p.rodzaj;
        wykaz.FiltrNumeru = p.numer;
        wykaz.Wypelnij();
        EXPECT_EQ(numery(), p.wynik) << p.potw << " " << p.rodzaj << " '" << p.numer << "'";
        // NaLiscie must agree with Wiersze for the entries left out too. Going from {6, 1} to {7,
        // 1}, for instance, entries 1, 2 and 5 have to lose the flag, or a stale one would show
        // here.
        for (std::size_t i = 0; i < rej.RejestrSepe.size(); ++i)
            EXPECT_EQ(rej.RejestrSepe[i].NaLiscie != 0,
                      std::find(wykaz.Wiersze.begin(), wykaz.Wiersze.end(), i) != wykaz.Wiersze.end());
    }
}

TEST_F(Wykaz, TheHighlightStaysOnItsEntryOrFallsToTheFirstRow) {
    dodaj("1", "10:00", "10:05");
    dodaj("2", "11:00", "11:05");
    dodaj("3", "12:00", "12:05");
    wykaz.Wypelnij();
    // Rows count from 1 because row 0 is the header, while register indices count from 0: row 1
    // here is entry 0.
    EXPECT_EQ(wykaz.BiezacyWiersz, 1);
    EXPECT_TRUE(rej.RejestrSepe[0].Najblizszy);
    // Kept so that the check below can tell that moving the highlight alone, without a refill,
    // raises Wersja.
    const auto wersja = wykaz.Wersja;
    wykaz.Wybierz(3);
    EXPECT_EQ(wykaz.BiezacyWiersz, 3);
    EXPECT_FALSE(rej.RejestrSepe[0].Najblizszy);
    EXPECT_GT(wykaz.Wersja, wersja);
    EXPECT_EQ(wykaz.Opis().Numer, "3");

    // A number no entry has: only the header, nothing highlighted.
    wykaz.FiltrNumeru = "999";
    wykaz.Wypelnij();
    EXPECT_TRUE(wykaz.Wiersze.empty());
    EXPECT_EQ(wykaz.BiezacyWiersz, 0);
    EXPECT_EQ(wykaz.Opis().Numer, "");
    // The highlighted entry filtered out: the first listed takes the mark.
    wykaz.FiltrNumeru = "2";
    wykaz.Wypelnij();
    // Train 2 is entry 1 of the register but now the only row, so the mark moves to it and entry
    // 2, chosen before, must give it up.
    EXPECT_EQ(wykaz.BiezacyWiersz, 1);
    EXPECT_TRUE(rej.RejestrSepe[1].Najblizszy);
    EXPECT_FALSE(rej.RejestrSepe[2].Najblizszy);
}

TEST_F(Wykaz, CellsShowNumbersStopsAndMarksInTheirColours) {
    WpisSepe& a = dodaj("12345", "10:00", "10:02:30");
    a.Skrajnia = 1;
    poz.back().PostojMS = "2:30";
    poz.back().Uwagi2 = "zmiana trakcji";
    poz.back().Wyrozniony = true;
    WpisSepe& b = dodaj("2468", "", "11:00");
    b.Kursuje = 0;
    b.Przejechal = 1;
    poz.back().SzansaKursu = 0;
    poz.back().PostojMS = "1:0";  // a start here shows no stop all the same
    dodaj("ROB 1", "12:00", "12:00");
    wykaz.Wypelnij();
    ASSERT_EQ(wykaz.Wiersze.size(), 3u);
    // Wypelnij puts the highlight on the first row; moving it to the third lets the colours of
    // rows 1 and 2 be checked without it.
    wykaz.Wybierz(3);
    const Rgb tlo = TWykazPociagow::TloSiatki, szary{192, 192, 192};

    // Komorka takes the column first, then the row. Odd train numbers stand in column 7 and even
    // ones in column 8, so 12345 and 2468 each leave the other column empty.
    EXPECT_EQ(wykaz.Komorka(7, 1).Tekst, "12345");
    EXPECT_EQ(wykaz.Komorka(7, 1).Tlo, (Rgb{255, 255, 0}));
    EXPECT_TRUE(wykaz.Komorka(7, 1).Pogrubiony);
    EXPECT_EQ(wykaz.Komorka(8, 1).Tekst, "");
    EXPECT_EQ(wykaz.Komorka(8, 1).Tlo, tlo) << "no yellow without a number shown";
    EXPECT_EQ(wykaz.Komorka(8, 2).Tekst, "2468");
    EXPECT_EQ(wykaz.Komorka(7, 3).Tekst, "");
    EXPECT_EQ(wykaz.Komorka(8, 3).Tekst, "") << "not an integer: in neither column";
    EXPECT_FALSE(wykaz.Komorka(8, 3).Pogrubiony) << "the highlighted row is not bold";

    EXPECT_EQ(wykaz.Komorka(9, 1).Tekst, "2:30");
    EXPECT_EQ(wykaz.Komorka(9, 1).Tlo, (Rgb{255, 210, 168}));
    EXPECT_EQ(wykaz.Komorka(9, 2).Tekst, "0:0");
    EXPECT_EQ(wykaz.Komorka(9, 3).Tekst, "0:0") << "no stop of a second";

    EXPECT_EQ(wykaz.Komorka(1, 1).Tlo, (Rgb{255, 92, 92}));
    EXPECT_TRUE(wykaz.Komorka(1, 1).Zaznaczone);
    EXPECT_EQ(wykaz.Komorka(2, 2).Tlo, (Rgb{0, 0, 255}));
    EXPECT_EQ(wykaz.Komorka(4, 1).Tlo, (Rgb{192, 220, 192}));
    EXPECT_EQ(wykaz.Komorka(6, 2).Tlo, (Rgb{216, 216, 192}));
    EXPECT_EQ(wykaz.Komorka(3, 2).Tekst, "") << "no arrival for a start here";
    EXPECT_EQ(wykaz.Komorka(4, 2).Tekst, "");
    EXPECT_EQ(wykaz.Komorka(11, 2).Tekst, "0");
    EXPECT_EQ(wykaz.Komorka(13, 3).Tlo, szary);
    // The triangle in column 0 follows the highlight, which is on row 3 since Wybierz.
    EXPECT_TRUE(wykaz.Komorka(0, 3).Trojkat);
    EXPECT_FALSE(wykaz.Komorka(0, 1).Trojkat);
    EXPECT_EQ(TWykazPociagow::Naglowek(4).Tekst, "+/-");
    EXPECT_EQ(TWykazPociagow::Naglowek(4).Tlo, (Rgb{128, 0, 0}));
}

TEST_F(Wykaz, ExpectedTimesMovePastMidnightAndTheWeek) {
    WpisSepe& e = dodaj("1", "23:50", "23:55", "Roczny", 6);
    // Delays are fractions of a day, shown in whole minutes. Arrival 23:50 plus 15 minutes passes
    // midnight, and as day 6 is ND the week wraps round to PN; departure 23:55 less 10 stays on
    // the same day at 23:45.
    e.OpoznieniePrzyj = 15.0 / 1440;
    e.OpoznienieOdj = -10.0 / 1440;
    wykaz.Wypelnij();
    EXPECT_EQ(wykaz.Komorka(3, 1).Dzien, "ND");
    EXPECT_EQ(wykaz.Komorka(3, 1).Tekst, "23:50");
    EXPECT_EQ(wykaz.Komorka(4, 1).Tekst, "15");
    EXPECT_EQ(wykaz.Komorka(5, 1).Dzien, "PN");
    EXPECT_EQ(wykaz.Komorka(5, 1).Tekst, "00:05");
    EXPECT_EQ(wykaz.Komorka(12, 1).Tekst, "23:45");
    EXPECT_EQ(wykaz.Komorka(11, 1).Tekst, "-10");
    // 0.001 - 0.01 is -0.009 of a day, about 13 minutes before midnight, hence 23:47 on the day
    // before. The day passed here counts from 1 for PN, unlike Dzien, which counts from 0.
    EXPECT_EQ(TWykazPociagow::OpisCzasu(0.001, -0.01, 1), (std::pair<std::string, std::string>{"ND", "23:47"}));
    // A departure earlier in the day than the arrival is on the next day.
    dodaj("2", "23:58", "00:03", "Roczny", 2);
    // The new entry is row 2 although its day is earlier in the week: the rows keep the register's
    // order.
    wykaz.Wypelnij();
    EXPECT_EQ(wykaz.Komorka(10, 2).Dzien, "CZ");
    EXPECT_EQ(wykaz.Komorka(10, 2).Tekst, "00:03");
}

TEST_F(Wykaz, TheDescriptionShowsRemarksWithoutBraces) {
    dodaj("1", "10:00", "10:05").TWR = 1;
    poz.back().Uwagi = "{kursuje w (1)-(5)}";
    poz.back().Przewoznik = "PKP INTERCITY";
    wykaz.Wypelnij();
    // Opis describes the highlighted row, here the first after Wypelnij, and joins both sources:
    // TWR and Skrajnia come from the entry, remarks and carrier from the timetable row.
    const TOpisPociagu o = wykaz.Opis();
    EXPECT_EQ(o.Informacje, "kursuje w (1)-(5)");
    EXPECT_EQ(o.Przewoznik, "PKP INTERCITY");
    EXPECT_TRUE(o.TWR);
    EXPECT_FALSE(o.Skrajnia);
}

}  // namespace
}  // namespace nemb
