// The timetable text: the fields each reader takes, the two passes, the
// posts' lines and the faults of a line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "common/Resources.h"
#include "posts/Rozklad.h"

namespace nemb {
namespace {

// A regional train from TestowoZ through the station to Wilamowice.
constexpr const char* Wzorzec =
    "1,2 0 1-5 04:02 80 100 2 10 -3 30 34101 4 none none 0 EN57,13,2 1,4 S,R 04:07 none none none none none tz "
    "wi none S5 0 ROJr 04:02 04:06 1b 04:10 Testowo_Zachodnie Wilamowice D {kursuje_w_(1)-(5)} 1 1 none none "
    "Stałego_kursowania Roczny 0 0 0";

// The pattern line with some fields replaced.
std::string LiniaRozkladu(const std::map<int, std::string>& zmiany = {}) {
    std::istringstream s(Wzorzec);
    std::vector<std::string> pola;
    for (std::string p; s >> p;) pola.push_back(p);
    for (const auto& [i, v] : zmiany) pola.at(i) = v;
    std::string l;
    for (const auto& p : pola) l += (l.empty() ? "" : " ") + p;
    return l;
}

TRJItem Pozycja(const std::map<int, std::string>& zmiany) {
    auto r = CzytajRozklad({LiniaRozkladu(zmiany)});
    EXPECT_EQ(r.PozycjeRozkladu.size(), 1u);
    return r.PozycjeRozkladu.at(0);
}

// The fault a text gives: "line:field".
std::string Blad(const std::vector<std::string>& linie) {
    try {
        CzytajRozklad(linie);
    } catch (const BladRozkladu& e) {
        return std::to_string(e.Wiersz()) + ":" + std::to_string(e.Pole());
    }
    return "none";
}

TEST(Rozklad, PatternLineGivesItsParametersAndRow) {
    const auto r = CzytajRozklad({LiniaRozkladu()});
    ASSERT_EQ(r.ParametryPociagow.size(), 1u);
    const TParamPoc& p = r.ParametryPociagow[0];
    EXPECT_EQ(p.Numer, "34101");
    EXPECT_EQ(p.Lista1, "1,4");
    EXPECT_EQ(p.Lista2, "S,R");
    EXPECT_EQ(p.NumerPowiazany, "none") << "read as written";
    EXPECT_FALSE(p.ZmieniaNumer);
    EXPECT_EQ(p.KodSygnalu, "S5");
    EXPECT_FLOAT_EQ(p.CzasOdjazdu, 4.0f / 24 + 7.0f / 1440);
    EXPECT_TRUE(p.Przyjezdza) << "its row arrives";
    EXPECT_EQ(p.IndeksPociagu, -1);

    ASSERT_EQ(r.PozycjeRozkladu.size(), 1u);
    const TRJItem& w = r.PozycjeRozkladu[0];
    EXPECT_EQ(w.Numer, "34101");
    EXPECT_EQ(w.Nazwa, "") << "\"none\" is empty";
    EXPECT_EQ(w.Skad, "Testowo Zachodnie") << "\"_\" is a blank";
    EXPECT_EQ(w.Uwagi, "{kursuje w (1)-(5)}");
    EXPECT_EQ(w.RodzajOpis, "Stałego kursowania");
    EXPECT_EQ(w.KodSkad, "tz");
    EXPECT_EQ(w.KodDokad, "wi");
    EXPECT_EQ(w.OdjazdPoprz, "04:02");
    EXPECT_EQ(w.Przyjazd, "04:06");
    EXPECT_EQ(w.Odjazd, "04:07");
    EXPECT_EQ(w.PrzyjazdNast, "04:10");
    EXPECT_EQ(w.Postoj, "1");
    EXPECT_EQ(w.KategoriaPelna, "ROJr");
    EXPECT_EQ(w.Kategoria, "ROJ");
    EXPECT_EQ(w.Przewoznik, "PKP P. Regionalne");
    EXPECT_EQ(w.Priorytet, 4);
    EXPECT_EQ(w.SzansaKursu, 100);
    EXPECT_TRUE(w.NaTabelce && w.WRejestrze);
    EXPECT_FALSE(w.Poczatek || w.Koniec || w.Wyrozniony || w.Jednorazowy || w.Wpisany);
}

TEST(Rozklad, DaysOfRunning) {
    struct Case {
        const char* pole;
        std::vector<std::uint8_t> dni;
    };
    const Case cases[] = {
        {"1-5", {0, 1, 2, 3, 4}}, {"1-7", {0, 1, 2, 3, 4, 5, 6}}, {"2-7", {1, 2, 3, 4, 5, 6}},
        {"1,3,5", {0, 2, 4}},     {"6-7", {5, 6}},                {"7", {6}},
        {"5,1-2", {4, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DniKursowania(c.pole), c.dni) << c.pole;
        EXPECT_EQ(Pozycja({{2, c.pole}}).Dni, c.dni) << c.pole;
    }
    // A range written backwards keeps its "-"; days outside 1..7 and other
    // characters are faults of the line, in the days field.
    for (const char* zly : {"7-1", "0", "8", "1-8", "none", "1;2", "Pn"}) {
        EXPECT_FALSE(DniKursowania(zly)) << zly;
        EXPECT_EQ(Blad({LiniaRozkladu({{2, zly}})}), "1:2") << zly;
    }
}

// A line repeated field for field (blanks aside) is refused at the repeat,
// in the number's field; the same number with other data is not a repeat.
TEST(Rozklad, ARepeatedLineIsRefused) {
    EXPECT_EQ(Blad({LiniaRozkladu(), LiniaRozkladu({{10, "34103"}}), LiniaRozkladu()}), "3:10");
    std::string rozstrzelona = LiniaRozkladu();
    rozstrzelona.replace(rozstrzelona.find(' '), 1, "   ");
    EXPECT_EQ(Blad({LiniaRozkladu(), rozstrzelona}), "2:10");
    EXPECT_EQ(Blad({LiniaRozkladu(), LiniaRozkladu({{2, "6-7"}}), LiniaRozkladu({{38, "0"}, {39, "0"}})}), "none");
}

// A file in UTF-8 is told from one in code page 1250 and refused at its
// first character beyond ASCII: the line and the field. A byte-order mark
// is refused too, and named when the text behind it is not UTF-8.
TEST(Rozklad, AUtf8FileIsRefusedAtItsFirstCharacter) {
    struct Case {
        std::string bajty;
        const char* blad;
    };
    const Case cases[] = {
        {"a b\r\nc d\n", "none"},
        {"a \xA3\xF3\x64\xBC\n", "none"},                  // "Łódź" in code page 1250
        {"a b\r\nc d \xC5\x81\xC3\xB3\x64\xC5\xBA\n", "2:2 tekst"},  // "Łódź" in UTF-8
        {"a\rb\n\nc \"d e\" f\xC3\xB3", "4:2 tekst"},
        {"\xEF\xBB\xBF" "a \xC5\x81\xC3\xB3\x64\xC5\xBA\n", "1:0 tekst"},
        {"\xEF\xBB\xBF" "a b", "1:0 znacznik"},
        {"\xEF\xBB\xBF" "a \xA3\xF3\x64\xBC\n", "1:0 znacznik"},
    };
    for (const Case& c : cases) {
        std::string blad = "none";
        try {
            SprawdzStroneKodowa(c.bajty);
        } catch (const BladRozkladu& e) {
            blad = std::to_string(e.Wiersz()) + ":" + std::to_string(e.Pole());
            if (e.Powod().rfind("tekst zapisany w UTF-8", 0) == 0) blad += " tekst";
            if (e.Powod().rfind("plik zaczyna się znacznikiem UTF-8", 0) == 0) blad += " znacznik";
        }
        EXPECT_EQ(blad, c.blad) << c.bajty;
    }
}

TEST(Rozklad, StopAtTheStation) {
    struct Case {
        const char *przyjazd, *odjazd, *postoj, *postojMS;
    };
    const Case cases[] = {
        {"00:04", "00:12", "8", "8:0"},     {"10:00:00", "10:02:30", "2,30", "2:30"},
        {"23:59", "00:01", "2", "2:0"},     {"23:58", "00:03", "5", "5:0"},
        {"10:00", "10:00", "", ""},         {"10:00:00", "10:00:01", "0,1", "0:1"},
        {"none", "10:00", "", ""},          {"10:00", "none", "", ""},
        {"8:05", "8:17", "12", "12:0"},
    };
    for (const Case& c : cases) {
        const auto [postoj, postojMS] = PostojPociagu(c.przyjazd, c.odjazd);
        EXPECT_EQ(postoj, c.postoj) << c.przyjazd << " " << c.odjazd;
        EXPECT_EQ(postojMS, c.postojMS) << c.przyjazd << " " << c.odjazd;
        const TRJItem w = Pozycja({{31, c.przyjazd}, {18, c.odjazd}});
        EXPECT_EQ(w.Postoj, c.postoj);
        EXPECT_EQ(w.PostojMS, c.postojMS);
    }
}

TEST(Rozklad, TimesAreKeptAsHoursAndMinutes) {
    const TRJItem w = Pozycja({{30, "6:05:30"}, {31, "06:09:59"}, {18, "7:00"}, {33, "24:00"}});
    EXPECT_EQ(w.OdjazdPoprz, "06:05");
    EXPECT_EQ(w.Przyjazd, "06:09");
    EXPECT_EQ(w.Odjazd, "07:00");
    EXPECT_EQ(w.PrzyjazdNast, "") << "no time of day";
    for (const char* nie : {"none", "24:00", "12:60", "12", "1200", "a:00", "12:00:60", "-1:00", "12:"})
        EXPECT_FALSE(CzasRozkladu(nie)) << nie;
    EXPECT_NEAR(*CzasRozkladu("23:49"), 23.0 / 24 + 49.0 / 1440, 1e-12);
}

TEST(Rozklad, PlaceInTheDayAndTheNextDayRule) {
    struct Case {
        const char *posterunek, *przyjazd, *odjazd;
        double czas;
        bool wRejestrze;
    };
    const Case cases[] = {
        // A train that reaches the station after midnight of its day at the post.
        {"23:49", "00:04", "00:12", 1.0 + 4.0 / 1440, true},
        {"23:49", "23:56", "23:58", 23.0 / 24 + 56.0 / 1440, true},
        {"none", "00:04", "00:12", 4.0 / 1440, true},
        // A train that starts at the station is placed at its departure.
        {"none", "none", "05:47", 5.0 / 24 + 47.0 / 1440, true},
        // Neither arrival nor departure: no place, and no register entry.
        {"none", "none", "none", 0.0, false},
    };
    for (const Case& c : cases) {
        const TRJItem w = Pozycja({{3, c.posterunek}, {31, c.przyjazd}, {18, c.odjazd}});
        EXPECT_NEAR(w.CzasSort, c.czas, 1e-9) << c.posterunek << " " << c.przyjazd;
        EXPECT_EQ(w.WRejestrze, c.wRejestrze) << c.przyjazd;
        EXPECT_EQ(w.Poczatek, std::string(c.przyjazd) == "none");
        EXPECT_EQ(w.Koniec, std::string(c.odjazd) == "none");
    }
    EXPECT_NEAR(Pozycja({{3, "23:49"}, {31, "00:04"}}).CzasSort, 1.0028, 1e-4);
}

TEST(Rozklad, LinkedNumberAndArrivals) {
    const auto r = CzytajRozklad({LiniaRozkladu({{10, "8871"}, {26, "-8872"}, {18, "none"}}),
                                  LiniaRozkladu({{10, "8872"}, {31, "none"}, {24, "none"}}),
                                  LiniaRozkladu({{10, "8871"}, {38, "0"}, {39, "0"}})});
    ASSERT_EQ(r.ParametryPociagow.size(), 3u);
    EXPECT_EQ(r.ParametryPociagow[0].NumerPowiazany, "8872");
    EXPECT_TRUE(r.ParametryPociagow[0].ZmieniaNumer);
    EXPECT_FLOAT_EQ(r.ParametryPociagow[0].CzasOdjazdu, -1.0f);
    // Every parameter entry of an arriving row's number arrives, even one
    // whose own line has no row.
    EXPECT_TRUE(r.ParametryPociagow[0].Przyjezdza);
    EXPECT_FALSE(r.ParametryPociagow[1].Przyjezdza) << "starts at the station";
    EXPECT_TRUE(r.ParametryPociagow[2].Przyjezdza);
    // A line neither on the sheet nor in the register has no row, but is still a post's.
    ASSERT_EQ(r.PozycjeRozkladu.size(), 2u);
    EXPECT_EQ(r.Posterunki[1].Linie.size(), 2u);
    // One of the two flags keeps the row.
    EXPECT_EQ(CzytajRozklad({LiniaRozkladu({{38, "0"}})}).PozycjeRozkladu.size(), 1u);
    EXPECT_EQ(CzytajRozklad({LiniaRozkladu({{39, "0"}})}).PozycjeRozkladu.size(), 1u);
}

TEST(Rozklad, NumbersFlagsAndColours) {
    const TRJItem w = Pozycja({{5, "80,6"}, {11, "5"}, {28, "$FF"}, {44, "x"}, {45, "60"}, {46, "1"}, {38, "2"}});
    EXPECT_EQ(w.SzansaKursu, 81);
    EXPECT_EQ(w.Priorytet, 5);
    EXPECT_EQ(w.Kolor, 255);
    EXPECT_EQ(w.SzansaSkrajni, 0) << "not an integer";
    EXPECT_EQ(w.SzansaTWR, 60);
    EXPECT_TRUE(w.Wyrozniony);
    EXPECT_FALSE(w.NaTabelce) << "only \"1\" puts a row on the sheet";
    EXPECT_EQ(Pozycja({{5, "x"}}).SzansaKursu, 0) << "unreadable";
    EXPECT_EQ(Pozycja({{5, "300"}}).SzansaKursu, 255) << "kept in a byte without wrapping";
    EXPECT_EQ(Pozycja({{5, "1e21"}}).SzansaKursu, 255);
    EXPECT_EQ(Pozycja({{5, "-1"}, {44, "-5"}, {45, "256"}}).SzansaSkrajni, 0);
    EXPECT_EQ(Pozycja({{45, "256"}}).SzansaTWR, 255);
}

TEST(Rozklad, FaultsNameTheLineAndTheField) {
    const std::string dobra = LiniaRozkladu();
    std::string krotka = dobra.substr(0, dobra.rfind(' '));
    struct Case {
        std::vector<std::string> linie;
        const char* blad;
    };
    const Case cases[] = {
        {{dobra, krotka}, "2:46"},
        {{dobra, LiniaRozkladu({{10, "34103"}}), ""}, "3:0"},
        {{LiniaRozkladu({{11, "4,5"}})}, "1:11"},
        {{LiniaRozkladu({{11, "x"}})}, "1:11"},
        {{LiniaRozkladu({{11, "256"}})}, "1:11"},
        {{LiniaRozkladu({{28, "czerwony"}})}, "1:28"},
        // Only the row's fields are faults of a line without a row: none here.
        {{LiniaRozkladu({{38, "0"}, {39, "0"}, {11, "x"}})}, "none"},
        // The first pass reads every line before the second reads any.
        {{LiniaRozkladu({{11, "x"}}), krotka}, "2:46"},
        {{dobra + " 47"}, "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Blad(c.linie), c.blad) << c.linie.back();

    try {
        CzytajRozklad({dobra, LiniaRozkladu({{11, "pierwszy"}})});
        FAIL();
    } catch (const BladRozkladu& e) {
        EXPECT_STREQ(e.what(), "Rozkład jazdy, wiersz 2 (pole 11): „pierwszy” nie jest liczbą całkowitą");
        EXPECT_EQ(e.Powod(), "„pierwszy” nie jest liczbą całkowitą");
    }
    try {
        CzytajRozklad({krotka});
        FAIL();
    } catch (const BladRozkladu& e) {
        EXPECT_EQ(e.Powod(), "brak pola (wiersz ma 46 z 47 pól)");
    }
}

TEST(Rozklad, FieldsAreCutAtRunsOfBlanksAndNotInsideQuotes) {
    std::vector<std::string_view> pola;
    PodzielLinieRozkladu("  a  'b c' \"d 'e\"\tf  ", pola);
    EXPECT_EQ(pola, (std::vector<std::string_view>{"a", "'b c'", "\"d 'e\"\tf"}));
    EXPECT_EQ(PoleRozkladu("none"), "");
    EXPECT_EQ(PoleRozkladu("a_b__c"), "a b  c");
    EXPECT_EQ(PoleRozkladu("None"), "None");

    // A quoted name with a blank is one field.
    EXPECT_EQ(Pozycja({{23, "'Pod_Tatry ekspres'"}}).Nazwa, "'Pod Tatry ekspres'");
}

TEST(Rozklad, EachPostGetsItsOwnLinesInOrder) {
    const std::vector<std::string> linie = {
        LiniaRozkladu({{10, "1"}, {24, "wi"}}),
        LiniaRozkladu({{10, "2"}, {24, "tw"}}),
        LiniaRozkladu({{10, "3"}, {24, "Tw"}}),
        LiniaRozkladu({{10, "4"}, {24, "tw"}, {5, "0"}}),
        LiniaRozkladu({{10, "5"}, {24, "tw"}, {5, "0,0"}}),
        LiniaRozkladu({{10, "6"}, {24, "tw"}, {5, "0.5"}}),
        LiniaRozkladu({{10, "7"}, {24, "tm"}}),
        LiniaRozkladu({{10, "8"}, {24, "none"}}),
    };
    const auto r = CzytajRozklad(linie);
    const std::vector<std::vector<std::string>> oczekiwane = {
        {linie[1], linie[5]}, {}, {linie[0]}, {linie[6]}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r.Posterunki[i].Kod, KodyPosterunkow[i]);
        EXPECT_EQ(r.Posterunki[i].Linie, oczekiwane[i]) << KodyPosterunkow[i];
    }
}

TEST(Rozklad, ADoubledBlankCannotSendALineToAnotherPost) {
    // Counted at single blanks, field 24 of this line would be "wi".
    std::string l = LiniaRozkladu({{23, "wi"}, {24, "tz"}});
    l.replace(l.find(" 0 1-5"), 1, "  ");
    const auto r = CzytajRozklad({l});
    EXPECT_EQ(r.Posterunki[1].Linie, std::vector<std::string>{l});
    EXPECT_TRUE(r.Posterunki[2].Linie.empty());
    EXPECT_EQ(r.PozycjeRozkladu.at(0).KodSkad, "tz");
}

TEST(Rozklad, ExternalFileIsReadInCodePage1250) {
    const auto plik = std::filesystem::path(::testing::TempDir()) / ("rozklad-" + std::to_string(getpid()) + ".txt");
    // "Ślemień" in code page 1250, lines ended by CR LF, a lone CR and nothing.
    std::ofstream(plik, std::ios::binary) << "a \x8Clemie\xF1\r\nb\rc";
    EXPECT_EQ(WczytajPlikRozkladu(plik), (std::vector<std::string>{"a Ślemień", "b", "c"}));
    std::filesystem::remove(plik);
    EXPECT_FALSE(WczytajPlikRozkladu(plik));
    EXPECT_FALSE(WczytajPlikRozkladu(::testing::TempDir())) << "a folder";
}

// The built-in timetable is part of the build: it must read whole.
TEST(Rozklad, BuiltInTimetableReads) {
    const std::vector<std::string> linie = resourceLines("ROZKLAD");
    ASSERT_FALSE(linie.empty());
    const auto r = CzytajRozklad(linie);
    EXPECT_EQ(r.ParametryPociagow.size(), linie.size());
    std::vector<std::string_view> pola;
    for (const std::string& l : linie) {
        PodzielLinieRozkladu(l, pola);
        EXPECT_EQ(pola.size(), PolaRozkladu) << l;
        EXPECT_EQ(l.find("  "), std::string::npos) << "single blanks: " << l;
    }
    // Every post has trains, and every starting train is the continuation
    // of a train that arrives.
    for (const auto& p : r.Posterunki) EXPECT_FALSE(p.Linie.empty()) << p.Kod;
    for (const TRJItem& w : r.PozycjeRozkladu) {
        EXPECT_FALSE(w.Poczatek && w.Koniec) << w.Numer;
        if (!w.Poczatek) continue;
        bool nazwany = false;
        for (const TParamPoc& p : r.ParametryPociagow) nazwany |= p.ZmieniaNumer && p.NumerPowiazany == w.Numer;
        EXPECT_TRUE(nazwany) << w.Numer;
    }
}

}  // namespace
}  // namespace nemb
