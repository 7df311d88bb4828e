/*
 * Checks how filled-in order forms become Polish sentences. The tests set only a few fields of a
 * TBlankietO, TBlankietS or TBlankietN, and TrescRozkazu turns them into the text of the numbered
 * columns. CialoRozkazu puts the kind, order number and train in front of that text, and
 * TekstMowiony or TekstDlaSilnika gives the final wording. Restriction rows and free notes also go
 * straight to their own helpers, so their edge cases show without a whole form.
 */
#include <gtest/gtest.h>

#include "comms/RozkazTekst.h"

namespace nemb {
namespace {

const std::string Otwarcie = "ozkaz pisemny „S” nr 118 dla pociągu nr 12345, data dzisiejsza";

TEST(RozkazTekst, ExamplesOfTheThreeKinds) {
    TBlankietO o;
    o.Wiersze[0] = {.od = "12,4", .do_ = "13,1", .predkosc = "40", .powod = "roboty"};
    // The spoken form starts with a capital and closes with the station, the hour and the
    // dispatcher's name. The engine's form, checked below, starts in lower case and ends with the
    // last column.
    EXPECT_EQ(TekstMowiony(CialoRozkazu(TRodzajRozkazu::O, 17, "12345", TrescRozkazu(o).kolumny),
                           "14:35", "Przykładowy"),
              "Rozkaz pisemny „O” nr 17 dla pociągu nr 12345, data dzisiejsza, rubryka pierwsza: od "
              "kilometra 12,4 do kilometra 13,1 prędkość najwyżej 40, z powodu: roboty. Testowo "
              "Fabryczne TF, godzina 14:35, nadał dyżurny Przykładowy.");

    TBlankietS s;
    // Edit1 fills the first column and CheckBox9 the fourth. The second and third are left out
    // altogether, but the fourth keeps its own number.
    s.Edit1 = "F";
    s.CheckBox9 = true;
    EXPECT_EQ(TekstDlaSilnika(CialoRozkazu(TRodzajRozkazu::S, 118, "12345", TrescRozkazu(s).kolumny)),
              "rozkaz pisemny „S” nr 118 dla pociągu nr 12345, data dzisiejsza, rubryka pierwsza: "
              "zezwalam po otrzymaniu sygnału „Nakaz jazdy” przejechać obok wskazującego sygnał "
              "„Stój” semafora F, rubryka czwarta: jazda odbędzie się na tor zajęty z prędkością do "
              "30 km/h, zachować ostrożność");

    TBlankietN n;
    n.Edit6 = "5";
    n.Edit8 = "Wilamowice";
    n.Edit9 = "1";
    // This choice gives "tylko tego rozkazu pisemnego" as the authority to depart. In the N entry
    // case further down, index -1 gives the signal „Nakaz jazdy” instead.
    n.ComboBox3.ItemIndex = TylkoTegoRozkazu;
    EXPECT_EQ(TrescRozkazu(n).kolumny,
              ", rubryka druga: zezwalam po otrzymaniu tylko tego rozkazu pisemnego wyjechać z "
              "nieposiadającego semafora wyjazdowego toru nr 5 w kierunku Wilamowice na tor "
              "szlakowy nr 1");
}

// Shared by the third column of S and the sixth of N. It has no comma or heading of its own,
// because it follows "rubryka trzecia: " in one case and "po torze nr 2 " in another.
const std::string B =
    "ruch pociągów prowadzony jest w odstępie posterunków następczych, wskazania semaforów SBL są "
    "nieważne, zachować ostrożność od ostatniego semafora ze wskaźnikiem „W18”";

TEST(RozkazTekst, OptionalColumns) {
    struct Przypadek {
        const char* nazwa;
        std::string kolumny;
        std::string oczekiwane;
    };
    TBlankietO tylkoBox;
    tylkoBox.CheckBox21 = true;
    TBlankietO zleWiersze;
    // Neither row counts: the first has speed 0, the second a start that is not a number. With no
    // valid row the first column loses its heading too, and only the memo is left, in column two.
    zleWiersze.Wiersze[0] = {.od = "12", .predkosc = "0"};
    zleWiersze.Wiersze[1] = {.od = "x", .predkosc = "40"};
    zleWiersze.Memo1 = "uwaga";
    TBlankietS sygnalITor;
    sygnalITor.Edit1 = "F";
    sygnalITor.Edit2 = "3";
    // With this button set, track 3 from Edit2 is worded as a line track without an entry signal.
    // Both permissions share one heading and are joined by a comma.
    sygnalITor.RadioButton1 = true;
    TBlankietS zamknietyPowrot;
    zamknietyPowrot.CheckBox2 = true;
    zamknietyPowrot.CheckBox4 = true;
    zamknietyPowrot.Edit3 = "7,5";
    zamknietyPowrot.Edit4 = "15:10";
    TBlankietS tylkoSBL;
    tylkoSBL.CheckBox1 = true;
    // With index -1 the text "cokolwiek" must not show up in the column. As Edit17 to Edit22 are
    // empty as well, only the fixed sentence B remains.
    tylkoSBL.ComboBox1 = {-1, "cokolwiek"};
    // Copied while those fields are still empty, so both variants differ only in Edit17 to Edit22.
    // The first three give "od A do B po torze nr 2", the last three the clause about train 111.
    TBlankietS pelneSBL = tylkoSBL;
    pelneSBL.Edit17 = "A";
    pelneSBL.Edit18 = "B";
    pelneSBL.Edit19 = "2";
    pelneSBL.Edit20 = "111";
    pelneSBL.Edit21 = "B";
    pelneSBL.Edit22 = "10:00";
    TBlankietS wierszeS;
    wierszeS.CheckBox3 = true;
    // The third row is used while the first two stay blank, so blank rows are skipped without
    // ending the list. In S the rows belong to column four, in O to column one.
    wierszeS.Wiersze[2] = {.od = "3", .do_ = "4", .predkosc = "20", .czola = true};
    TBlankietN wjazdN;
    wjazdN.RadioButton1 = true;
    wjazdN.Edit5 = "A";
    wjazdN.Edit7 = "Wilamowice";
    wjazdN.Edit9 = "2";
    wjazdN.ComboBox3 = {-1, ""};
    TBlankietN torN;
    // One filled field is enough to produce the column. The empty ones leave gaps, so the double
    // spaces and the trailing space in the expected text matter.
    torN.Edit3 = "2";
    TBlankietN zastepczy;
    zastepczy.Edit30 = "Testowo";
    zastepczy.Edit22 = "1";
    // Here the text given with index -1 is used and ends up in "na przystanek Testowo", unlike
    // ComboBox1 of the S form above.
    zastepczy.ComboBox1 = {-1, "przystanek"};
    zastepczy.ComboBox2 = {2, ""};
    zastepczy.CheckBox3 = true;

    // Each expected text starts with a comma because the columns are appended to an opening that
    // ends in "data dzisiejsza".
    const Przypadek przypadki[] = {
        {"O box only", TrescRozkazu(tylkoBox).kolumny,
         ", rubryka druga: wjazd na tor częściowo zajęty z prędkością do 20 km/h, zachować ostrożność"},
        {"O invalid rows and memo", TrescRozkazu(zleWiersze).kolumny, ", rubryka druga: uwaga"},
        {"S signal and track joined", TrescRozkazu(sygnalITor).kolumny,
         ", rubryka druga: zezwalam po otrzymaniu sygnału „Nakaz jazdy” przejechać obok wskazującego "
         "sygnał „Stój” semafora F, zezwalam po otrzymaniu sygnału „Nakaz jazdy” wjechać z "
         "nieposiadającego semafora wjazdowego toru szlakowego nr 3"},
        {"S closed and back", TrescRozkazu(zamknietyPowrot).kolumny,
         ", rubryka czwarta: jazda odbędzie się na tor zamknięty, do kilometra 7,5 i z powrotem, "
         "powrót najpóźniej do 15:10"},
        {"S block signals only", TrescRozkazu(tylkoSBL).kolumny, ", rubryka trzecia: " + B},
        {"S block signals filled", TrescRozkazu(pelneSBL).kolumny,
         ", rubryka trzecia: od A do B po torze nr 2 " + B +
             ", szlak wolny, ostatni pociąg nr 111 przybył do B o godzinie 10:00"},
        {"S W5 and a row", TrescRozkazu(wierszeS).kolumny,
         ", rubryka czwarta: zezwalam na jazdę manewrową poza wskaźnik W5, od kilometra 3 do "
         "kilometra 4 prędkość najwyżej 20, dotyczy czoła pociągu"},
        {"N entry direction and line track", TrescRozkazu(wjazdN).kolumny,
         ", rubryka piąta: zezwalam po otrzymaniu sygnału „Nakaz jazdy” wjechać z kierunku "
         "Wilamowice z toru szlakowego nr 2 i przejechać obok wskazującego sygnał „Stój” semafora A"},
        {"N closed track only", TrescRozkazu(torN).kolumny,
         ", rubryka pierwsza: od  do  tor nr 2 jest zamknięty, ruch jednotorowy dwukierunkowy "
         "wprowadzono po torze nr "},
        {"N substitute entry and SBL", TrescRozkazu(zastepczy).kolumny,
         ", rubryka czwarta: wjazd z toru szlakowego nr 1 na przystanek Testowo odbędzie się po "
         "otrzymaniu rozkazu pisemnego „N”, rubryka szósta: " + B},
    };
    for (const Przypadek& p : przypadki) EXPECT_EQ(p.kolumny, p.oczekiwane) << p.nazwa;
}

TEST(RozkazTekst, RestrictionRows) {
    struct Przypadek {
        TWierszBlankietu w;
        std::string linia;  // "" when the row is not valid
        // For a valid row "" means that the words are not compared. An invalid row must leave the
        // column as it was.
        std::string slowa;
    };
    // A single kilometre, in either field, stands for both ends: "12,4" gives "12,4 12,4 40". A
    // row that applies to the head of the train gets a negative speed, "-40", while the words
    // still say 40. Spaces around numbers are dropped.
    const Przypadek przypadki[] = {
        {{.od = "12,4", .predkosc = "40", .powod = "roboty", .jo = true},
         "12,4 12,4 40",
         ", rubryka pierwsza: kilometr 12,4 prędkość najwyżej 40, jechać ostrożnie, z powodu: roboty"},
        {{.do_ = "5.2", .predkosc = "30"}, "5.2 5.2 30", ", rubryka pierwsza: kilometr 5.2 prędkość najwyżej 30"},
        {{.od = "12,450", .do_ = "13,100", .predkosc = "40", .czola = true},
         "12,450 13,100 -40",
         ", rubryka pierwsza: od kilometra 12,450 do kilometra 13,100 prędkość najwyżej 40, dotyczy "
         "czoła pociągu"},
        {{.od = " 1", .do_ = "2 ", .predkosc = " 40"}, "1 2 40", ""},
        {{.od = "1", .predkosc = "0"}, "", ""},
        {{.od = "1", .predkosc = "-20"}, "", ""},
        {{.od = "1", .predkosc = "abc"}, "", ""},
        {{.od = "1", .predkosc = ""}, "", ""},
        {{.predkosc = "40"}, "", ""},
    };
    for (const Przypadek& p : przypadki) {
        // The same row goes through both functions: WierszOgraniczenia adds a line and words,
        // TekstOdcinka only the line. They must agree on validity and on the line itself.
        std::vector<std::string> linie, tylkoLinie;
        // The heading ends in a colon, so the first row has to follow after a space, without a
        // comma.
        std::string kolumna = ", rubryka pierwsza:";
        const bool wazny = WierszOgraniczenia(p.w, linie, kolumna);
        EXPECT_EQ(wazny, !p.linia.empty()) << p.w.od << "|" << p.w.predkosc;
        EXPECT_EQ(TekstOdcinka(p.w, tylkoLinie), wazny);
        EXPECT_EQ(linie, tylkoLinie);
        if (!wazny) {
            EXPECT_TRUE(linie.empty());
            EXPECT_EQ(kolumna, ", rubryka pierwsza:");
            continue;
        }
        // An ASSERT, because the next check reads linie[0] and must not run on an empty vector.
        ASSERT_EQ(linie.size(), 1u);
        EXPECT_EQ(linie[0], p.linia);
        if (!p.slowa.empty()) {
            EXPECT_EQ(kolumna, p.slowa);
        }
    }
    // A second row is set off by a comma; an empty column starts with one.
    std::vector<std::string> linie;
    std::string kolumna;
    WierszOgraniczenia({.od = "1", .predkosc = "20"}, linie, kolumna);
    WierszOgraniczenia({.od = "2", .predkosc = "30"}, linie, kolumna);
    EXPECT_EQ(kolumna, ", kilometr 1 prędkość najwyżej 20, kilometr 2 prędkość najwyżej 30");
}

TEST(RozkazTekst, FreeTextIsOneLine) {
    // The break between a and b becomes one space although it is two characters, and the final
    // break leaves nothing behind.
    EXPECT_EQ(TekstNotatki("a\r\nb\r\n"), "a b");
    EXPECT_EQ(TekstNotatki("a\nb"), "a b");
    // Only one trailing space goes, so of two one remains.
    EXPECT_EQ(TekstNotatki("a  "), "a ");
    EXPECT_EQ(TekstNotatki(""), "");
}

}  // namespace
}  // namespace nemb
