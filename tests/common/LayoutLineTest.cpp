/*
 * Reads single layout lines through WierszUkladu and checks the tokens, the integers and the
 * errors it gives. An object is built once with the name of the text and its separators; Czytaj
 * then takes a line with its number, and the other calls ask about that line. A fault comes out as
 * BladUkladu, which carries the message, the line number and the keyword.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/LayoutLine.h"

using namespace nemb;

// Every fault of a line is one error naming the text, the line and its keyword.
TEST(WierszUkladu, FaultsNameTheTextTheLineAndTheKeyword) {
    struct Case { const char* linia; int co; const char* slowo; const char* tekst; };
    // co: 0 token 3, 1 integer 1, 2 integer 1 within 0..8, 3 four tokens
    const Case cases[] = {
        {"", 0, "", "Tekst, wiersz 7: pusty wiersz"},
        {"a 1", 0, "a", "Tekst, wiersz 7 (a): brak wartości nr 3 (wiersz ma ich 1)"},
        {"a x", 1, "a", "Tekst, wiersz 7 (a): „x” nie jest liczbą całkowitą (wartość nr 1)"},
        {"a 9", 2, "a", "Tekst, wiersz 7 (a): wartość nr 1 (9) spoza zakresu 0..8"},
        {"a 1 2", 3, "a", "Tekst, wiersz 7 (a): brak wartości nr 3 (wiersz ma ich 2)"},
    };
    for (const Case& c : cases) {
        WierszUkladu w("Tekst", " ");
        try {
            // Inside the try because an empty line may already be refused here.
            w.Czytaj(7, c.linia);
            if (c.co == 0) w.Tok(3);
            if (c.co == 1) w.Calkowita(1);
            if (c.co == 2) w.Calkowita(1, 0, 8);
            // Wymagaj counts the keyword as a token and the message does not: "a 1 2" has three
            // tokens but two values, so value 3 is missing.
            if (c.co == 3) w.Wymagaj(4);
            ADD_FAILURE() << "read: " << c.linia;
        } catch (const BladUkladu& e) {
            EXPECT_EQ(std::string(e.what()), c.tekst);
            EXPECT_EQ(e.Wiersz(), 7);
            EXPECT_EQ(e.Slowo(), c.slowo);
        }
    }
}

TEST(WierszUkladu, TokensAndIntegers) {
    WierszUkladu w("Tekst", " \t");
    // Runs of mixed separators count as one, and those at the ends add no token. Quotes hold a
    // blank inside a token and stay part of it.
    w.Czytaj(1, "  a\t'b c'  $FF -0x10 ");
    EXPECT_EQ(w.Slowo(), "a");
    EXPECT_EQ(w.Ile(), 4u);
    EXPECT_EQ(w.Tok(1), "'b c'");
    EXPECT_EQ(w.Calkowita(2, 0, 255), 255);
    EXPECT_EQ(w.Calkowita(3), -16);
    // Hexadecimal names the 32 bits.
    EXPECT_EQ(CzytajCalkowita("$FFFFFFFF"), -1);
    // Nine digits need 33 bits, so there is no value.
    EXPECT_EQ(CzytajCalkowita("$100000000"), std::nullopt);
}
