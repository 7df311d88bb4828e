// The station's side of the dialogue: the field checks, scripted
// conversations with a neighbouring station, and the phrases each button
// says and tells the post(s) behind the line.
#include <gtest/gtest.h>

#include "TelefonFakes.h"
#include "comms/TelefonPostD.h"

namespace nemb::test {
namespace {

using P = HostTelefonu;

// A train number may have letters before its digits but not after them, and no space, except after
// "manewr", which is matched regardless of case and needs a number. A track is the other way
// round: it starts with a digit and may end in a letter, so "2a" passes and "a2" fails.
TEST(SprawdzNumer, TrainNumbersAndTracks) {
    struct {
        const char* tekst;
        bool tor, dobry;
    } przypadki[] = {
        {"12345", false, true}, {"EC123", false, true},  {"EC 123", false, false}, {"manewr 2", false, true},
        {"Manewr 2", false, true}, {"123EC", false, false}, {"", false, false},     {"manewr", false, false},
        {"2a", true, true},      {"a2", true, false},      {"2", true, true},       {"", true, false},
        {"1 2", true, false},
    };
    for (const auto& p : przypadki) EXPECT_EQ(P::SprawdzNumer(p.tekst, p.tor), p.dobry) << p.tekst;
}

// Inherits the whole fake telephone, so a test can use tel, uslugi and the posts by name.
// GoogleTest builds a new fixture for each test, so the log, the fields and the recorded calls
// start empty.
class TelefonAkcja : public testing::Test, public TelefonTestowy {
protected:
    // Line n picked up with an open conversation.
    void rozmowa(int n) {
        linia(n);
        // Set directly to skip the "Słucham" step, so the log holds no greeting and the post
        // records no OtworzRozmowe(). The first test below goes through that step instead.
        tel.LinieTel[static_cast<std::size_t>(n)].Rozmowa = true;
    }
    void pola(const char* numer, const char* czas, const char* powod, const char* tor) {
        // The order must match the indexes P::Numer and P::Tor: number, time, reason, track.
        tel.Pola = {numer, czas, powod, tor};
    }
    // What the station said, from log line `od`.
    std::vector<std::string> powiedziane(std::size_t od = 0) const { return log(od); }
};

TEST_F(TelefonAkcja, TestowoWAsksForPermissionAndGetsIt) {
    // TestowoW's handler asks on its line, as the post does for its train.
    const std::string pytanie = tel.WzorTel("zpoz", {.c = "34101"});
    // Queued before the line is picked up, so the question is spoken only after the station has
    // answered.
    tel.PostRMowi(5, "TW", "Testowo Wschodnie", tw, pytanie, "34101", "", false, true, false);
    linia(5);
    tel.TelefonAkcja(0);  // "Słucham"
    // Runs 1500 ticks of 10 ms, in which the post introduces itself and asks. With the 8 s further
    // down the clock moves 23 s in all, so every log line still carries 12:40.
    czekaj(15000);
    // The number came with the post's question and fills the field by itself, so the permission
    // below needs no typing.
    EXPECT_EQ(tel.Pola[P::Numer], "34101");
    tel.TelefonAkcja(4);  // "Danie poz."
    // The post confirms reading back what it heard.
    tel.PostRMowi(5, "TW", "Testowo Wschodnie", tw, tel.Powtorzenie("|Dla pociągu 34101 droga jest wolna."), "", "",
                  false, false, false);
    czekaj(8000);
    // The same action as "Słucham" above. Once the conversation is open it ends it instead.
    tel.TelefonAkcja(0);  // "Koniec"
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Rozmowa z: Testowo Wschodnie",
                         "",
                         "[12:40] TF: Testowo Fabryczne, Nowak, proszę.",
                         "[12:40] TW: Testowo Wschodnie, Kowalski.",
                         "[12:40] TW: Czy droga dla pociągu 34101 jest wolna?",
                         "[12:40] TF: Dla pociągu 34101 droga jest wolna.",
                         "[12:40] TW: Powtarzam: Dla pociągu 34101 droga jest wolna.",
                         "[12:40] TF: Koniec.",
                     }));
    // The post hears of the permission first and then gets the sentence it has to read back. The
    // key "dpoz34101" joins the kind of message and the train number, so the entry can be removed
    // later by that name.
    EXPECT_EQ(tw.wywolania, (std::vector<std::string>{
                                "OtworzRozmowe()", "DaniePozwolenia(34101,1)",
                                "DodajPowtorzenie(Dla pociągu 34101 droga jest wolna.,dpoz34101)", "KoniecRozmowy()"}));
}

TEST_F(TelefonAkcja, AWrongTrainNumberIsNeitherSaidNorToldAndTheReadBackWaits) {
    rozmowa(5);
    // The post dictated a departure; its number is to be read back.
    tel.KolejkujWypowiedz(5, "TW", "Pociąg 34101 odjechał o godzinie 12:35 po torze numer 1.", "34101", "34101",
                          true, false, true);
    // The space in "EC 34101" is what fails the check, since only "manewr" may be followed by one.
    pola("EC 34101", "12:35", "", "1");
    tel.TelefonAkcja(7);  // "Przyjazd" with a number that fails the check
    // Reading back is not blocked by the bad number in the field, because it uses what the post
    // dictated.
    tel.TelefonAkcja(1);  // the read-back itself is said
    // The whole sentence was dictated, so it is repeated rather than its number.
    EXPECT_EQ(log(1), (std::vector<std::string>{"[12:40] TF: Powtarzam: Pociąg 34101 odjechał o godzinie 12:35 po "
                                                "torze numer 1."}));
    // A Przyjazd call here would mean that the refused button had reached the post.
    EXPECT_EQ(tw.wywolania, (std::vector<std::string>{"Przedstawienie()"}));
    EXPECT_TRUE(tel.Dyktowane.empty());
    // A message that is sent clears the track. The refused one and the read-back both leave it.
    EXPECT_EQ(tel.Pola[P::Tor], "1");
}

TEST_F(TelefonAkcja, ConfirmationCancelledLeavesEverythingAsItWas) {
    // With potwTel on, the sentence is shown for approval before it is said. The fake answers no,
    // so the action has to stop before it touches the log, the post or the fields.
    uslugi.potwTel = true;
    uslugi.odpowiedz = false;
    rozmowa(6);
    pola("34101", "", "", "1");
    tel.TelefonAkcja(6);
    EXPECT_TRUE(tel.Log.empty());
    EXPECT_TRUE(tz.wywolania.empty());
    EXPECT_EQ(tel.Pola[P::Tor], "1");
    // The question carries the full sentence, so the wording can be checked even though it was
    // never said.
    EXPECT_EQ(uslugi.pytania, (std::vector<std::string>{"Potwierdzenie poprawności telefonogramu: Pociąg 34101 "
                                                        "odjechał po torze numer 1."}));
    // The caption changes to "Koniec" only after the station has said something, and here it has
    // not.
    EXPECT_EQ(tel.NapisPrzycisku11(), "Słucham");
}

TEST_F(TelefonAkcja, NoOrTwoLinesPickedUpMakeEveryButtonIdle) {
    pola("34101", "", "", "1");
    // No line is picked up yet, so there is nobody to talk to.
    tel.TelefonAkcja(6);
    rozmowa(5);
    rozmowa(6);
    tel.TelefonAkcja(6);
    EXPECT_TRUE(tel.Log.empty());
    EXPECT_TRUE(tw.wywolania.empty());
    EXPECT_TRUE(tz.wywolania.empty());
}

// One action on a line: the fields, what is said and what each post hears.
struct PrzypadekAkcji {
    // Printed when a check fails, as all rows run in one test.
    const char* nazwa;
    int linia, akcja;
    // Number, time, reason and track, as in pola(). The time also becomes minutes from the 12:40
    // clock: "12:55" reaches the post as 15 and "12:50" as 10, while no time gives 0.
    std::array<const char*, 4> pola;
    // Only the sentence, without the time and speaker in front. Empty when the button does nothing
    // on that line.
    std::vector<std::string> powiedziane;
    // Calls in the form Zapis writes them. Numbers are normalised on the way to the post: "manewr
    // 1" arrives as manewr1, and EC34 gives the lower-case keys dpozec34 and odjec34. A message
    // that needs reading back adds DodajPowtorzenie after the main call.
    std::vector<std::string> post;  // the post(s) behind the line, in order
    // After a sent message the number and time stay and the reason and track are cleared. If
    // nothing was said, the fields stay as they were, as in the row without track pairs, where
    // track "1" remains.
    std::array<const char*, 4> poPola;
};

// The clock stands at Monday 12:40.
const PrzypadekAkcji Akcje[] = {
    {"zpoz", 5, 2, {"34101", "", "", "1"}, {"Czy droga dla pociągu 34101 po torze numer 1 jest wolna?"},
     {"ZadaniePozwolenia(34101,1,0)"}, {"34101", "", "", ""}},
    {"shunting request becomes zpozkm", 5, 2, {"manewr 1", "", "", "1"},
     {"Czy droga dla manewrów na tor szlakowy numer 1 do kilometra i z powrotem jest wolna?"},
     {"ZadaniePozwolenia(manewr1,1,1)"}, {"manewr 1", "", "", ""}},
    {"stoj", 0, 5, {"34101", "", "", ""}, {"Stój pociąg 34101."}, {"Stoj(34101)"}, {"34101", "", "", ""}},
    {"odj", 6, 6, {"34101", "12:38", "", "1"}, {"Pociąg 34101 odjechał o godzinie 12:38 po torze numer 1."},
     {"Odjazd(34101,1,1)", "DodajPowtorzenie(Pociąg 34101 odjechał o godzinie 12:38 po torze numer 1.,odj34101)"},
     {"34101", "12:38", "", ""}},
    {"przyj", 5, 7, {"34101", "12:39", "", ""}, {"Pociąg 34101 przyjechał o godzinie 12:39."},
     {"Przyjazd(34101,1)", "DodajPowtorzenie(Pociąg 34101 przyjechał o godzinie 12:39.,)"}, {"34101", "12:39", "", ""}},
    {"zatrzmc", 5, 8, {"34101", "", "", ""}, {"Zatrzymać pociąg 34101."}, {"Zatrzymac(34101)"}, {"34101", "", "", ""}},
    {"zatrz", 5, 9, {"EC34", "", "", ""}, {"Pociąg EC34 zatrzymany."},
     {"Zatrzymany(EC34)", "DodajPowtorzenie(Pociąg EC34 zatrzymany.,)", "UsunPowtorzenie(dpozec34)",
      "UsunPowtorzenie(odjec34)"},
     {"EC34", "", "", ""}},
    {"wwp, minutes ahead", 6, 10, {"", "12:55", "awarii", "2"},
     {"Nie wyprawiać pociągów po torze numer 2 z powodu awarii od 12:55 aż do odwołania."},
     {"WstrzymanieWyprawiania(2,1,15)", "DodajPowtorzenie(Nie wyprawiać pociągów po torze numer 2 z powodu awarii od "
                                        "12:55 aż do odwołania.,)"},
     {"", "12:55", "", ""}},
    {"wtzp on the pair's second track asks the way back", 6, 12, {"", "", "", "1"},
     {"Wprowadzam telefoniczne zapowiadanie pociągów po torze numer 1 od Testowa Zachodniego do Testowa "
      "Fabrycznego."},
     {"ZapowiadanieTel(1,1,0)", "DodajPowtorzenie(Wprowadzam telefoniczne zapowiadanie pociągów po torze numer 1 od "
                                "Testowa Zachodniego do Testowa Fabrycznego.,)"},
     {"", "", "", ""}},
    {"two-way request on TestowoZ's track 1", 6, 14, {"", "", "", "1"},
     {"Przy czynnych obu torach wprowadzić ruch dwukierunkowy od Testowa Zachodniego do Testowa Fabrycznego po "
      "torze numer 1."},
     {"RuchDwukierunkowy(1,1,0,1,1)"}, {"", "", "", ""}},
    {"two-way working on track 2", 6, 14, {"1234", "12:30", "", "2"},
     {"Przy czynnych obu torach wprowadzam od Testowa Fabrycznego do Testowa Zachodniego ruch dwukierunkowy po "
      "torze numer 2, po którym ostatni pociąg 1234 odjechał o 12:30."},
     {"RuchDwukierunkowy(2,1,0,0,1)", "DodajPowtorzenie(Przy czynnych obu torach wprowadzam od Testowa Fabrycznego "
                                      "do Testowa Zachodniego ruch dwukierunkowy po torze numer 2, po którym ostatni "
                                      "pociąg 1234 odjechał o 12:30.,)"},
     {"1234", "12:30", "", ""}},
    {"no two-way working without track pairs", 5, 14, {"", "", "", "1"}, {}, {}, {"", "", "", "1"}},
    {"end of two-way working, track chosen", 6, 15, {"", "", "", ""},
     {"Przywracam ruch dwutorowy od Testowa Fabrycznego do Testowa Zachodniego."},
     {"RuchDwukierunkowy(2,0,0,0,0)", "DodajPowtorzenie(Przywracam ruch dwutorowy od Testowa Fabrycznego do Testowa "
                                      "Zachodniego.,)"},
     {"", "", "", ""}},
    {"SSP restriction on Wilamowice's line", 9, 16, {"", "", "", "1"},
     {"Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze 69,691 na torze numer 1 z powodu usterki "
      "urządzeń SSP."},
     {"DodajOgrSSP(69,691 69,691 -20,1)"}, {"", "", "", ""}},
    {"zmk", 5, 18, {"", "", "robót", "1"}, {"Tor numer 1 od Testowa Fabrycznego do Testowa Wschodniego zamknięty z "
                                           "powodu robót."},
     {"ZamkniecieToru(1,1,0)", "DodajPowtorzenie(Tor numer 1 od Testowa Fabrycznego do Testowa Wschodniego zamknięty "
                               "z powodu robót.,)"},
     {"", "", "", ""}},
    {"departure to Wilamowice and Tęcza", 9, 6, {"1234", "", "", "1"}, {"Pociąg 1234 odjechał po torze numer 1."},
     {"Odjazd(1234,1,1)", "DodajPowtorzenie(Pociąg 1234 odjechał po torze numer 1.,odj1234)",
      "DodajPociagP(1234,1,0,1)", "DodajPowtorzenie(Pociąg 1234 odjechał po torze numer 1.,odj1234)"},
     {"1234", "", "", ""}},
    {"wjedzie at the SKP post", 3, 7, {"1234", "12:50", "", "2"}, {"Pociąg 1234 wjedzie o 12:50 po torze numer 2."},
     {"DodajPociagN(1234,2,10,1)", "DodajPowtorzenie(Pociąg 1234 wjedzie o 12:50 po torze numer 2.,prz1234)"},
     {"1234", "12:50", "", ""}},
    {"end-of-train reporting at the SKP post", 3, 12, {"", "", "", ""},
     {"Wprowadzam zgłaszanie sygnałów końca pociągu."},
     {"WlaczenieSKP(,1,0)", "DodajPowtorzenie(Wprowadzam zgłaszanie sygnałów końca pociągu.,)"}, {"", "", "", ""}},
    {"close the crossing for shunting", 3, 18, {"manewr 2", "", "", ""},
     {"Zamknij przejazd na 2 jazdy manewrowe."}, {"ZamknieciePrzejazdu(1,2)"}, {"manewr 2", "", "", ""}},
    {"close the crossing for good", 3, 18, {"", "", "", ""}, {"Zamknij przejazd."}, {"ZamknieciePrzejazduStale()"},
     {"", "", "", ""}},
    {"open the crossing", 3, 19, {"", "", "", ""}, {"Otwórz przejazd."}, {"OtwarciePrzejazdu()"}, {"", "", "", ""}},
    {"a line post does not stop trains", 3, 8, {"1234", "", "", ""}, {}, {}, {"1234", "", "", ""}},
};

TEST_F(TelefonAkcja, EachButtonSaysItsPhraseAndTellsThePost) {
    for (const PrzypadekAkcji& p : Akcje) {
        // A telephone of its own for each row rather than the fixture's, so neither an open line
        // nor a recorded call carries over to the next row.
        TelefonTestowy t;
        // Needed by the row that ends two-way working with an empty track field: the telephone
        // asks the post which track is in two-way working and sends 2. Without it there would be
        // no track to choose.
        t.tz.dwukierunkowe["2"] = true;
        t.linia(p.linia);
        t.tel.LinieTel[static_cast<std::size_t>(p.linia)].Rozmowa = true;
        t.tel.Pola = {p.pola[0], p.pola[1], p.pola[2], p.pola[3]};
        t.tel.TelefonAkcja(p.akcja);
        std::vector<std::string> said;
        // The plain part of a log line starts with a space after the bold "[12:40] TF:", and
        // substr(1) drops it. An empty plain part would make substr throw, so this suits only
        // lines with a sentence.
        for (const TLiniaRozmowy& l : t.tel.Log) said.push_back(l.Zwykle.substr(1));
        EXPECT_EQ(said, p.powiedziane) << p.nazwa;
        std::vector<std::string> heard;
        for (const Zapis* z : std::initializer_list<const Zapis*>{&t.dedido, &t.skp, &t.tw, &t.tz, &t.wil, &t.tecza})
            heard.insert(heard.end(), z->wywolania.begin(), z->wywolania.end());
        EXPECT_EQ(heard, p.post) << p.nazwa;
        // Compared whether or not anything was said, so a button that does nothing must not clear
        // a field either.
        EXPECT_EQ(t.tel.Pola, (std::array<std::string, 4>{p.poPola[0], p.poPola[1], p.poPola[2], p.poPola[3]}))
            << p.nazwa;
        EXPECT_EQ(t.tel.NapisPrzycisku11(), p.powiedziane.empty() ? "Słucham" : "Koniec") << p.nazwa;
    }
}

TEST_F(TelefonAkcja, ATripToAKilometrePointIsRememberedForTheDeparture) {
    // The answer to the dialog that asks for the kilometre, which action 3 opens before it builds
    // the sentence.
    uslugi.linia = "3,5";
    rozmowa(5);
    pola("34101", "", "", "1");
    tel.TelefonAkcja(3);
    // potwTel is off here, yet the sentence is still put up for confirmation, so this action asks
    // regardless of that setting.
    EXPECT_EQ(uslugi.pytania, (std::vector<std::string>{
                                  "Jazda do: kilometra ... i z powrotem",
                                  "Potwierdzenie poprawności telefonogramu: Czy droga dla pociągu 34101 po torze numer "
                                  "1 do kilometra 3,5 i z powrotem jest wolna?"}));
    ASSERT_EQ(tel.TelJazdaDo.size(), 1u);
    EXPECT_EQ(tel.TelJazdaDo[0].Czas, 43'200'000);
    // 12:41 is still ahead of the 12:40 clock, so the sentence says "odjedzie" and not "odjechał".
    // The kilometre comes from the remembered trip and is not asked for again.
    pola("34101", "12:41", "", "1");
    tel.TelefonAkcja(6);
    EXPECT_EQ(log().back(), "[12:40] TF: Pociąg 34101 odjedzie o godzinie 12:41 po torze numer 1 do kilometra 3,5 i "
                            "z powrotem.");
    // The departure cuts the remaining time from 43'200'000 to 10'800'000. One step of exactly
    // that size uses it up, and the entry is removed at zero.
    EXPECT_EQ(tel.TelJazdaDo[0].Czas, 10'800'000);
    tel.KrokJazdDo(10'800'000);
    EXPECT_TRUE(tel.TelJazdaDo.empty());
}

TEST_F(TelefonAkcja, TimesAheadGiveMinutesAndTimesBehindNone) {
    rozmowa(5);
    for (const char* czas : {"12:55", "01:00", "01:40"}) {  // 15 min ahead, 11 h 40 behind, 13 h ahead
        // Filled again for every time, because the action clears the track after sending.
        pola("", czas, "", "1");
        tel.TelefonAkcja(19);
    }
    // Each action leaves two calls at the post, so the track messages are at the even indexes.
    // From 12:40 to 12:55 is 15 minutes. 01:00 counts as past, and 01:40, though 13 hours ahead,
    // is too far away to count as future, so both give 0.
    EXPECT_EQ(tw.wywolania[0], "ZamkniecieToru(1,0,15)");
    EXPECT_EQ(tw.wywolania[2], "ZamkniecieToru(1,0,0)");
    EXPECT_EQ(tw.wywolania[4], "ZamkniecieToru(1,0,0)");
}

TEST_F(TelefonAkcja, OnLine9TheConfirmationIsAskedForEachPost) {
    uslugi.potwTel = true;
    rozmowa(9);
    pola("1234", "", "", "1");
    tel.TelefonAkcja(6);
    EXPECT_EQ(uslugi.pytania.size(), 2u);
    EXPECT_EQ(log(), (std::vector<std::string>{"[12:40] TF: Pociąg 1234 odjechał po torze numer 1."}));
    // "Koniec" to both posts, said once.
    tel.TelefonAkcja(0);
    EXPECT_EQ(log().back(), "[12:40] TF: Koniec.");
    EXPECT_EQ(log().size(), 2u);
    EXPECT_EQ(wil.wywolania.back(), "KoniecRozmowy()");
    EXPECT_EQ(tecza.wywolania.back(), "KoniecRozmowy()");
}

// A line post's class needs only methods of the names the telephone calls.
TEST(TelefonPostD, ForwardsEveryCallByName) {
    PostDTestowy post;
    TelefonPostD<PostDTestowy> tel(post);
    // Called through the base interface, as the telephone would do it, so the calls have to pass
    // through the adapter to reach the post.
    RozmowcaPostD& r = tel;
    r.Wywolanie();
    r.DodajPociagP("1234", "1", 2.0f, true);
    r.ZamknieciePrzejazdu("1", 3);
    r.OtwarciePrzejazdu();
    // The name must come back through the adapter. The call itself is not recorded, so it is
    // missing from the list below.
    EXPECT_EQ(r.Dyzurny(), "Wiśniewski");
    EXPECT_EQ(post.wywolania, (std::vector<std::string>{"Wywolanie()", "DodajPociagP(1234,1,2,1)",
                                                        "ZamknieciePrzejazdu(1,3)", "OtwarciePrzejazdu()"}));
}

}  // namespace
}  // namespace nemb::test
