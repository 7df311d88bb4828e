// The phrase templates: every code's sentence, the tense against the clock,
// shunting and track wording, and the read-back sentence.
#include <gtest/gtest.h>

#include <set>

#include "comms/WzorTel.h"
#include "common/Random.h"

namespace nemb {
namespace {

// Monday 12:40:30; the tense compares with 12:40.
constexpr double Teraz = (12 * 60 + 40 + 0.5) / 1440.0;

// Checks the sentence builder by comparing whole Polish sentences. A table pairs each code and its
// values with the expected text, and one test runs every row against a fixed clock with no
// generator, which keeps the wording predictable. The other tests take what the table cannot show:
// times across midnight, randomly varied answers, the error for an unknown code, and the
// read-back, which is built from one string with a bar between numbers and sentences. The context
// passed to each call carries the clock, the generator and the log callback, so no test depends on
// the real time.
struct Przypadek {
    // Matched with its letter case: "odj" is a code, while "Odj" is refused in a later test.
    const char* kod;
    // Values left out take their part of the sentence with them, which is why many codes have a
    // full row and a bare one. Designated initialisers must follow the order in which TRoleTel
    // declares its members, or the row will not compile.
    TRoleTel r;
    // The complete text with its closing punctuation; a changed space or comma in a template fails
    // the row.
    const char* zdanie;
};

// Without a generator the varied answers take their first wording.
const Przypadek Zlota[] = {
    {"sluch", {.a = "Testowo Fabryczne", .b = "Nowak"}, "Testowo Fabryczne, Nowak, słucham."},
    {"sluch", {}, "Słucham."},
    {"przedst", {.a = "Testowo Wschodnie", .b = "Kowalski"}, "Testowo Wschodnie, Kowalski."},
    {"przedst", {.a = "Testowo Wschodnie"}, "Testowo Wschodnie."},
    {"koniec", {}, "Koniec."},
    {"ok", {}, "Przyjąłem."},
    {"ok", {.c = ",1234,12:40,"}, "Przyjąłem, 1234, 12:40."},
    {"zpoz", {.c = "34101", .d = "1"}, "Czy droga dla pociągu 34101 po torze numer 1 jest wolna?"},
    {"zpoz", {.c = "34101", .n = true}, "Czy droga dla pociągu 34101 po zamkniętym torze szlakowym jest wolna?"},
    {"zpoz", {.c = "34101", .d = "prawym", .n = true},
     "Czy droga dla pociągu 34101 po zamkniętym torze prawym jest wolna?"},
    {"zpozkm", {.c = "34101", .d = "2"},
     "Czy droga dla pociągu 34101 po torze numer 2 do kilometra i z powrotem jest wolna?"},
    {"zpozkm", {.c = "34101", .m = "kilometra 3,5 i z powrotem"},
     "Czy droga dla pociągu 34101 do kilometra 3,5 i z powrotem jest wolna?"},
    {"zpozkm", {.c = "manewr1", .m = "kilometra 3,5 i z powrotem"},
     "Czy droga dla manewrów na tor szlakowy numer 1 do kilometra 3,5 i z powrotem jest wolna?"},
    {"dpoz", {.c = "34101"}, "Dla pociągu 34101 droga jest wolna."},
    {"dpoz", {.c = "Manewr2", .n = true}, "Dla manewrów na zamknięty tor szlakowy numer 2 droga jest wolna."},
    {"odj", {.c = "34101", .d = "1", .e = "12:41", .m = "kilometra 3 i z powrotem"},
     "Pociąg 34101 odjedzie o godzinie 12:41 po torze numer 1 do kilometra 3 i z powrotem."},
    {"odj", {.c = "34101", .e = "12:40"}, "Pociąg 34101 odjeżdża o godzinie 12:40."},
    {"odj", {.c = "34101", .e = "12:39"}, "Pociąg 34101 odjechał o godzinie 12:39."},
    {"odj", {.c = "34101", .e = "25:00"}, "Pociąg 34101 odjechał."},
    {"odj", {.c = "manewr1"}, "Manewr wyjechał na tor szlakowy numer 1."},
    {"odje", {.c = "34101", .d = "lewym", .e = "12:30"}, "Pociąg 34101 odjedzie o godzinie 12:30 po torze lewym."},
    {"odje", {.c = "manewr", .d = "2"}, "Manewr wyjedzie na tor szlakowy numer 2."},
    {"przyj", {.c = "34101", .e = "12:35"}, "Pociąg 34101 przyjechał o godzinie 12:35."},
    {"przyj", {.c = "manewr1"}, "Manewry na tor szlakowy numer 1 są ukończone i tor ten jest wolny."},
    {"przyj", {.c = "manewr"}, "Manewry na tor szlakowy są ukończone i tor ten jest wolny."},
    {"przej", {.c = "34101", .e = "12:50", .k = "Tęczę"}, "Pociąg 34101 przejedzie przez Tęczę o 12:50."},
    {"przej", {}, "Pociąg przejechał."},
    {"wjedzie", {.c = "34101", .d = "1", .e = "12:50"}, "Pociąg 34101 wjedzie o 12:50 po torze numer 1."},
    {"wjedzie", {.c = "manewr2"}, "Manewr wjeżdża po torze numer 2."},
    {"stoj", {.c = "34101", .j = "do pociągu"}, "Stój pociąg 34101, brak dojścia do pociągu."},
    {"stoj", {.c = "manewr1"}, "Stój manewry na tor szlakowy numer 1."},
    {"zatrzmc", {.c = "34101"}, "Zatrzymać pociąg 34101."},
    {"zatrzmc", {.c = "manewr"}, "Zatrzymać manewry na tor szlakowy."},
    {"zatrz", {.c = "34101"}, "Pociąg 34101 zatrzymany."},
    {"zatrz", {.c = "manewr2"}, "Manewry na tor szlakowy numer 2 zatrzymane."},
    {"wwp", {.d = "1", .e = "13:00", .h = "awarii"}, "Nie wyprawiać pociągów po torze numer 1 z powodu awarii od 13:00 aż do odwołania."},
    {"wwp", {}, "Nie wyprawiać pociągów aż do odwołania."},
    {"owwp", {.d = "1", .e = "13:00"}, "Wstrzymanie wyprawienia pociągów po torze numer 1 odwołuję o 13:00."},
    {"wtzp", {.d = "2", .e = "13:00", .f = "Testowa Fabrycznego", .g = "Wilamowic", .h = "usterki"},
     "O 13:00 wprowadzam telefoniczne zapowiadanie pociągów po torze numer 2 od Testowa Fabrycznego do Wilamowic "
     "z powodu usterki."},
    {"wtzp", {.f = "Testowa Fabrycznego"}, "Wprowadzam telefoniczne zapowiadanie pociągów po torze szlakowym."},
    {"otzp", {.d = "2", .e = "13:00"}, "O 13:00 odwołuję telefoniczne zapowiadanie pociągów po torze numer 2."},
    {"otzp", {.f = "A", .g = "B"}, "Odwołuję telefoniczne zapowiadanie pociągów po torze szlakowym od A do B."},
    {"wr2k1", {.c = "1234", .d = "1", .e = "12:30", .f = "A", .g = "B"},
     "Od A do B wprowadzam ruch jednotorowy dwukierunkowy po torze numer 1, po którym ostatni pociąg 1234 odjechał "
     "o 12:30."},
    {"wr2k1", {.c = "1234"}, "Wprowadzam ruch jednotorowy dwukierunkowy po torze szlakowym."},
    {"wr2k2", {.c = "1234", .d = "2", .e = "12:30", .f = "A", .g = "B"},
     "Przy czynnych obu torach wprowadzam od A do B ruch dwukierunkowy po torze numer 2, po którym ostatni pociąg "
     "1234 odjechał o 12:30."},
    {"or2k", {.d = "1, 2", .e = "13:00", .f = "A", .g = "B"}, "Przywracam ruch dwutorowy od A do B po torach numer 1, 2 o 13:00."},
    {"or2k", {}, "Przywracam ruch dwutorowy."},
    {"pwr2k1", {.d = "1", .f = "A", .g = "B"}, "Wprowadzić ruch jednotorowy dwukierunkowy od A do B po torze numer 1."},
    {"pwr2k2", {}, "Przy czynnych obu torach wprowadzić ruch dwukierunkowy po torze szlakowym."},
    {"por2k", {.d = "2", .f = "A", .g = "B"}, "Przywrócić ruch dwutorowy od A do B po torach numer 2."},
    {"zmk", {.d = "1", .e = "13:00", .f = "A", .g = "B", .h = "robót"},
     "Tor numer 1 od A do B zamknięty od 13:00 z powodu robót."},
    {"zmk", {}, "Tor szlakowy zamknięty."},
    {"ozmk", {.d = "1", .e = "13:00"}, "Tor numer 1 otwarty o 13:00."},
    {"ozmk", {.f = "A", .g = "B"}, "Tor szlakowy od A do B otwarty."},
    {"zmkp", {}, "Zamknij przejazd."},
    {"zmkp", {.c = "manewr1"}, "Zamknij przejazd na 1 jazdę manewrową."},
    {"zmkp", {.c = "manewr3"}, "Zamknij przejazd na 3 jazdy manewrowe."},
    {"zmkp", {.c = "manewr12"}, "Zamknij przejazd na 12 jazdy manewrowe."},
    {"zmkp", {.c = "manewr5"}, "Zamknij przejazd na 5 jazd manewrowych."},
    {"zmkp", {.c = "manewrx"}, "Zamknij przejazd."},
    {"otwp", {}, "Otwórz przejazd."},
    {"wskp", {.d = "1", .e = "13:00", .h = "usterki"},
     "Wprowadzam zgłaszanie sygnałów końca pociągu od 13:00 na torze szlakowym numer 1 z powodu usterki."},
    {"oskp", {.d = "1", .e = "13:00"}, "Odwołuję zgłaszanie sygnałów końca pociągu od 13:00 na torze szlakowym numer 1."},
    {"oskp", {}, "Odwołuję zgłaszanie sygnałów końca pociągu."},
    {"jakinr", {}, "Jaki numer?"},
    {"coz", {.c = "34101"}, "Co z pociągiem 34101?"},
    {"jakitor", {}, "Jaki tor?"},
    {"cowyj", {}, "Co wyjechało?"},
    {"nmwypbd", {.c = "34101", .j = "do rozjazdu"}, "Nie mogę wyprawić 34101, brak dojścia do rozjazdu."},
    {"zblok", {}, "Zablokuj blok początkowy."},
    {"nmpwyj", {.c = "34101"}, "Nie mogę wyprawić pociągu 34101."},
    {"przyjzskp", {.c = "34101"}, "Pociąg 34101 przyjechał z sygnałem końca pociągu."},
    {"przyjbskp", {.c = "34101"}, "Pociąg 34101 przyjechał bez sygnału końca pociągu."},
    {"awrrgsd", {}, "Usterka urządzeń na przejeździe."},
    {"awrbl", {.d = "2"}, "Blokada liniowa w torze numer 2 działa nieprawidłowo."},
    {"awrbl", {}, "Blokada liniowa działa nieprawidłowo."},
    {"awrbl", {.c = "manewr1"}, "Blokada liniowa w torze numer 1 działa nieprawidłowo."},
    {"wogrssp", {.d = "1", .m = "69,691"},
     "Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze 69,691 na torze numer 1 z powodu usterki urządzeń "
     "SSP."},
    {"wogrssp", {.m = "69,691"}, "Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze 69,691 z powodu usterki SSP."},
    {"oogrssp", {.d = "1", .m = "69,691"}, "Odwołuję ograniczenie prędkości w kilometrze 69,691 na torze numer 1."},
    {"oogrssp", {.m = "69,691"}, "Odwołuję ograniczenie prędkości w kilometrze 69,691."},
};

// The clock stands at 12:40:30 and is compared by the minute. So for "odj" 12:41 gives "odjedzie",
// 12:40 still gives "odjeżdża" despite the 30 seconds gone, and 12:39 gives "odjechał". The
// impossible time 25:00 is left out of the sentence, which then falls back to the past tense.
// "odje" stays in the future even for 12:30.
TEST(WzorTel, EveryCodeGivesItsSentence) {
    TKontekstWzoru k{.czas = Teraz};
    std::set<std::string> kody;
    for (const Przypadek& p : Zlota) {
        // The code is printed on failure because several rows share one; the expected sentence
        // tells which row it was.
        EXPECT_EQ(WzorTel(p.kod, p.r, k), p.zdanie) << p.kod;
        kody.insert(p.kod);
    }
    // Counts different codes, not rows: the two "ok" rows add one. A code added to the table must
    // raise this number, and removing the last row of a code makes the test fail.
    EXPECT_EQ(kody.size(), 44u);
}

// The time in a message has no day, so the tense has to come from the nearer side of the clock.
// Here 23:55 is minute 1435 and 00:10 is minute 10: a plain comparison would call it past, while
// going round midnight gives 10 + 1440 - 1435 = 15 minutes ahead.
TEST(WzorTel, TenseFollowsTheClockAcrossMidnight) {
    const TRoleTel r{.c = "34101", .e = "00:10"};
    // 23:55 on Sunday: 00:10 is a quarter of an hour ahead, not a day behind.
    TKontekstWzoru k{.czas = 6 + (23 * 60 + 55) / 1440.0};
    EXPECT_EQ(WzorTel("odj", r, k), "Pociąg 34101 odjedzie o godzinie 00:10.");
    // With no place given, "przez ..." drops out and the time follows the verb directly.
    EXPECT_EQ(WzorTel("przej", r, k), "Pociąg 34101 przejedzie o 00:10.");
    EXPECT_EQ(WzorTel("wjedzie", r, k), "Pociąg 34101 wjedzie o 00:10.");
    // Whole days count from Monday as 0, so 1 is Tuesday and the fraction 10/1440 is 00:10. The
    // same message now falls in the current minute and takes the present tense.
    k.czas = 1 + 10 / 1440.0;  // exactly 00:10 on Tuesday
    EXPECT_EQ(WzorTel("odj", r, k), "Pociąg 34101 odjeżdża o godzinie 00:10.");
    EXPECT_EQ(WzorTel("wjedzie", r, k), "Pociąg 34101 wjeżdża o 00:10.");
}

// With a generator in the context the answers vary; without one they keep their first wording, as
// the table relies on. Both codes draw in turn from the same generator, so another draw inside
// WzorTel shifts the sequence for both.
TEST(WzorTel, VariedAnswersComeFromTheGenerator) {
    Random los(7);
    TKontekstWzoru k{.czas = Teraz, .los = &los};
    std::set<std::string> sluch, ok;
    // Sixty rounds with a fixed seed leave ample room for each of the three and two wordings to
    // turn up.
    for (int i = 0; i < 60; ++i) {
        sluch.insert(WzorTel("sluch", {.a = "Testowo Fabryczne"}, k));
        ok.insert(WzorTel("ok", {}, k));
    }
    // Comparing whole sets works both ways: a wording that never came up fails the test, and so
    // does one not listed here. No name was given, so none of the three has a gap or a doubled
    // comma in its place.
    EXPECT_EQ(sluch, (std::set<std::string>{"Testowo Fabryczne, słucham.", "Testowo Fabryczne, proszę.",
                                            "Testowo Fabryczne."}));
    EXPECT_EQ(ok, (std::set<std::string>{"Przyjąłem.", "Zrozumiałem."}));
}

// An unknown code is reported twice: through the log callback, and by an exception whose text
// quotes the code.
TEST(WzorTel, AnUnknownCodeIsLoggedAndThrows) {
    std::string log;
    // The callback receives the kind of entry and its text separately; they are joined with a
    // space here so that one comparison covers both. Each call replaces the previous text.
    TKontekstWzoru k{.loguj = [&](std::string_view z, std::string_view t) { log = std::string(z) + " " + std::string(t); }};
    EXPECT_THROW(WzorTel("Odj", {}, k), BladWzoruTel);
    // Checked before the next bad code, whose own report would replace this text.
    EXPECT_EQ(log, "ERR Nieprawidłowy wzór telefonogramu: Odj");
    try {
        WzorTel("xyz", {}, k);
    } catch (const BladWzoruTel& e) {
        EXPECT_STREQ(e.what(), "Błąd przy wywołaniu WzorTel: nieprawidłowy wzór \"xyz\". Proszę o kontakt i opis "
                               "okoliczności wystąpienia błędu.");
    }
}

// The input has the form that ZlaczDyktowane produces: numbers before the first bar, sentences
// after it. The numbers join the acknowledgement and get a full stop, while the sentences follow
// "Powtarzam:" unchanged. Without a generator the acknowledgement is "Przyjąłem".
TEST(Powtorzenie, JoinsTheNumbersAndRepeatsTheRest) {
    TKontekstWzoru k{.czas = Teraz};
    EXPECT_EQ(Powtorzenie("34101, 12:40|Pociąg 34101 odjechał o godzinie 12:40 po torze numer 1.", k),
              "Przyjąłem, 34101, 12:40. Powtarzam: Pociąg 34101 odjechał o godzinie 12:40 po torze numer 1.");
    // No numbers before the bar: the acknowledgement is left out altogether.
    EXPECT_EQ(Powtorzenie("|Tor numer 1 zamknięty.", k), "Powtarzam: Tor numer 1 zamknięty.");
    // Nothing after the bar: there is no "Powtarzam:" with an empty tail.
    EXPECT_EQ(Powtorzenie("34101|", k), "Przyjąłem, 34101.");
    // With both halves empty a bare acknowledgement remains, so the answer is never silent.
    EXPECT_EQ(Powtorzenie("", k), "Przyjąłem.");
    // Bars written "&$" come back; a second bar is dropped.
    EXPECT_EQ(Powtorzenie("|a&$b|c", k), "Powtarzam: a|bc");
}

}  // namespace
}  // namespace nemb
