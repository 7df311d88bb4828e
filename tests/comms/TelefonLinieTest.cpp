// The lines: ringing, the queue held until the station answers and then
// released at a speaking pace, hang-ups and re-calls, the key panel's lamps
// and tones, and the read-back list.
#include <gtest/gtest.h>

#include "TelefonFakes.h"

namespace nemb::test {
namespace {

constexpr int TW = 5;  // the line to Testowo Wschodnie

class TelefonLinie : public testing::Test, public TelefonTestowy {
protected:
    // TestowoW starts a call with one sentence.
    void wzywa(const std::string& tekst = "Pociąg 34101 odjechał.", bool powtorz = false) {
        tel.PostRMowi(TW, "TW", "Testowo Wschodnie", tw, tekst, "34101", "", powtorz, true, false);
    }
    void odbierz() {
        linia(TW);
        tel.TelefonAkcja(0);
    }
};

TEST_F(TelefonLinie, ACallRingsTheLineAndWaitsForTheAnswer) {
    wzywa();
    const TLink& l = tel.LinieTel[TW];
    EXPECT_TRUE(l.Dzwoni);
    EXPECT_EQ(tryb(TW), 2);  // fast blinking
    EXPECT_TRUE(uslugi.DzwiekGra(HostTelefonu::DzwiekDzwonka));
    EXPECT_EQ(tw.wywolania, (std::vector<std::string>{"OtworzRozmowe()"}));
    ASSERT_EQ(l.Kolejka.size(), 2u);
    EXPECT_EQ(l.Kolejka[0].Tekst, "Testowo Wschodnie, Kowalski.");  // the introduction first
    czekaj(20000);
    EXPECT_TRUE(tel.Log.empty());

    linia(TW);  // picked up: the bell stops, nothing is said yet
    EXPECT_FALSE(l.Dzwoni);
    EXPECT_FALSE(uslugi.DzwiekGra(HostTelefonu::DzwiekDzwonka));
    EXPECT_EQ(klatka(TW), 1);
    czekaj(20000);
    EXPECT_TRUE(tel.Log.empty());

    tel.TelefonAkcja(0);
    EXPECT_EQ(log(), (std::vector<std::string>{"Rozmowa z: Testowo Wschodnie", "",
                                               "[12:40] TF: Testowo Fabryczne, Nowak, proszę."}));
    EXPECT_EQ(tel.NapisPrzycisku11(), "Koniec");
}

TEST_F(TelefonLinie, UtterancesComeAtASpeakingPace) {
    wzywa();
    tel.KolejkujWypowiedz(TW, "TW", "Drugie zdanie.", "", "", false, true, false);
    odbierz();
    const std::size_t po = tel.Log.size();
    // The introduction 4.0 to 6.0 s after the answer, counted from the queue's first entry.
    czekaj(3990);
    EXPECT_EQ(tel.Log.size(), po);
    int ms = 3990;
    while (tel.Log.size() == po) {
        czekaj(10);
        ms += 10;
    }
    EXPECT_LE(ms, 6000);
    EXPECT_EQ(log(po).back(), "[12:40] TW: Testowo Wschodnie, Kowalski.");
    // Each next one 100 ms per character of the previous one plus under 1 s.
    const int pauza = 100 * 28;  // "Testowo Wschodnie, Kowalski."
    czekaj(pauza - 10);
    EXPECT_EQ(tel.Log.size(), po + 1);
    czekaj(1000);
    EXPECT_EQ(log(po + 1), (std::vector<std::string>{"[12:40] TW: Pociąg 34101 odjechał."}));
    EXPECT_EQ(tel.Pola[HostTelefonu::Numer], "34101");
    czekaj(100 * 22 + 1000);
    EXPECT_EQ(log(po + 2), (std::vector<std::string>{"[12:40] TW: Drugie zdanie."}));
    EXPECT_TRUE(tel.LinieTel[TW].Kolejka.empty());
    EXPECT_EQ(tel.LinieTel[TW].DoWypowiedzi, 0);
    EXPECT_GE(uslugi.ograniczenia, 3);
}

TEST_F(TelefonLinie, AHangUpDropsTheIntroductionButTheCallRingsAgain) {
    wzywa();
    odbierz();
    linia(TW);  // hung up before anything was said
    const TLink& l = tel.LinieTel[TW];
    EXPECT_FALSE(l.Rozmowa);
    EXPECT_EQ(tel.NapisPrzycisku11(), "Słucham");
    ASSERT_EQ(l.Kolejka.size(), 1u);
    EXPECT_EQ(l.Kolejka[0].Tekst, "Pociąg 34101 odjechał.");
    EXPECT_GE(l.DoPonowienia, 60000);
    EXPECT_LT(l.DoPonowienia, 300000);
    czekaj(l.DoPonowienia);
    EXPECT_TRUE(l.Dzwoni);
}

TEST_F(TelefonLinie, WordsOutsideACallAreLostAndRepeatsKeptOnce) {
    tel.KolejkujWypowiedz(TW, "TW", "Jaki numer?", "", "", false, false, false);
    EXPECT_TRUE(tel.LinieTel[TW].Kolejka.empty());
    EXPECT_FALSE(tel.LinieTel[TW].Dzwoni);
    wzywa();
    wzywa();
    EXPECT_EQ(tel.LinieTel[TW].Kolejka.size(), 2u);
    // In an open conversation with nothing queued a sentence is said at once.
    TelefonTestowy t2;
    t2.linia(6);
    t2.tel.LinieTel[6].Rozmowa = true;
    t2.tel.KolejkujWypowiedz(6, "TZ", "Jaki tor?", "", "", false, false, false);
    t2.tel.KolejkujWypowiedz(6, "TZ", "Jaki tor?", "", "", false, false, true);
    EXPECT_EQ(t2.log(), (std::vector<std::string>{"[12:40] TZ: Jaki tor?"}));
}

TEST_F(TelefonLinie, TwoLinesBlinkWithTheirToneAndTheKeysRingOnlyOneLine) {
    linia(TW);
    linia(9);
    EXPECT_TRUE(tel.DwieLinie);
    EXPECT_TRUE(uslugi.DzwiekGra(HostTelefonu::DzwiekDwochLinii));
    EXPECT_EQ(tryb(TW), 2);
    EXPECT_EQ(tryb(9), 2);
    tel.PulpitTelWcisn(HostTelefonu::KlawiszPO);  // two lines: nothing
    EXPECT_FALSE(uslugi.DzwiekGra(HostTelefonu::DzwiekPrzerywacza));
    linia(TW);
    EXPECT_FALSE(uslugi.DzwiekGra(HostTelefonu::DzwiekDwochLinii));
    EXPECT_EQ(tryb(9), 0);
    EXPECT_EQ(klatka(9), 1);
    EXPECT_EQ(klatka(TW), 0);

    tel.PulpitTelWcisn(HostTelefonu::KlawiszPD);  // line 9: Wilamowice, then Tęcza
    EXPECT_TRUE(uslugi.DzwiekGra(HostTelefonu::DzwiekPrzerywacza));
    tel.PulpitTelZwoln(HostTelefonu::KlawiszPD);
    EXPECT_FALSE(uslugi.DzwiekGra(HostTelefonu::DzwiekPrzerywacza));
    EXPECT_EQ(wil.wywolania, (std::vector<std::string>{"Wywolanie()"}));
    EXPECT_EQ(tecza.wywolania, (std::vector<std::string>{"Wywolanie()"}));

    linia(9);
    linia(8);  // Tęcza's own line: the tone, nobody to call
    tel.PulpitTelWcisn(HostTelefonu::KlawiszPO);
    EXPECT_TRUE(uslugi.DzwiekGra(HostTelefonu::DzwiekPrzerywacza));
    EXPECT_EQ(tecza.wywolania.size(), 1u);
    // Lines without a name have no key.
    linia(1);
    EXPECT_FALSE(tel.LinieTel[1].Podniesiona);
}

TEST_F(TelefonLinie, ARingingLineIsAnnouncedWhenTheSoundIsOff) {
    uslugi.glosnosc = 0;
    wzywa();
    EXPECT_EQ(uslugi.komunikaty, (std::vector<std::string>{"Telefon: Testowo Wschodnie żąda połączenia."}));
    tel.StronaLacznosci = true;
    tel.PostRMowi(6, "TZ", "Testowo Zachodnie", tz, "Co wyjechało?", "", "", false, true, false);
    EXPECT_EQ(uslugi.komunikaty.size(), 1u);
}

TEST_F(TelefonLinie, TheReadBackListJoinsNumbersAndSentences) {
    tel.DodajDyktowane("34101", "");
    tel.DodajDyktowane("12:40", "");
    tel.DodajDyktowane("Tor numer 1 zamknięty.", "");
    tel.DodajDyktowane("34101", "");
    tel.DodajDyktowane("-1", "");
    tel.DodajDyktowane("a|b", "");
    EXPECT_EQ(tel.Dyktowane.size(), 5u);
    EXPECT_EQ(tel.ZlaczDyktowane(), "34101, 12:40|Tor numer 1 zamknięty. -1 a&$b");

    // With read-backs off whole sentences stay out; dictated values do not.
    tel.WyczyscDyktowane();
    uslugi.bezPowtTel = true;
    linia(TW);
    tel.LinieTel[TW].Rozmowa = true;
    tel.KolejkujWypowiedz(TW, "TW", "Pociąg 34101 odjechał o 12:35.", "34101", "12:35", true, false, true);
    ASSERT_EQ(tel.Dyktowane.size(), 1u);
    EXPECT_EQ(tel.Dyktowane[0].value, "12:35");

    EXPECT_TRUE(tel.DodajZgloszonaAwarieBlokady(5));
    EXPECT_FALSE(tel.DodajZgloszonaAwarieBlokady(5));
    tel.UsunZgloszonaAwarieBlokady(5);
    EXPECT_TRUE(tel.DodajZgloszonaAwarieBlokady(5));
}

TEST_F(TelefonLinie, TheSameWordsTwiceAreLoggedOnceUntilANewConversation) {
    linia(TW);
    tel.LinieTel[TW].Rozmowa = true;
    tel.MowTel("TF", "Koniec.");
    tel.MowTel("TF", "Koniec.");
    EXPECT_EQ(tel.Log.size(), 1u);
    tel.LinieTel[TW].Rozmowa = false;
    tel.RozpocznijRozmowe(TW);
    tel.MowTel("TF", "Koniec.");
    EXPECT_EQ(log(), (std::vector<std::string>{"[12:40] TF: Koniec.", "", "Rozmowa z: Testowo Wschodnie", "",
                                               "[12:40] TF: Koniec."}));
    const std::uint32_t wersja = tel.Log.Wersja();
    uslugi.odpowiedz = false;
    tel.Wyczyoknorozmowytel1Click();
    EXPECT_EQ(tel.Log.size(), 5u);
    EXPECT_EQ(tel.Log.Wersja(), wersja);
    uslugi.odpowiedz = true;
    tel.Wyczyoknorozmowytel1Click();
    EXPECT_TRUE(tel.Log.empty());
    EXPECT_NE(tel.Log.Wersja(), wersja);
}

TEST_F(TelefonLinie, APostAnswersTheStationsCallAndHangsUp) {
    linia(TW);
    tel.PulpitTelWcisn(HostTelefonu::KlawiszPO);
    EXPECT_EQ(tw.wywolania, (std::vector<std::string>{"Wywolanie()"}));
    tel.PostOdbiera(TW, "TW", "Testowo Wschodnie", tw);  // as the post's answer reports it
    tel.PostKonczy(TW, "TW", "Testowo Wschodnie", tw);
    // With nothing queued in an open conversation the words come at once.
    EXPECT_EQ(log(), (std::vector<std::string>{"Rozmowa z: Testowo Wschodnie", "",
                                               "[12:40] TW: Testowo Wschodnie, Kowalski, słucham.",
                                               "[12:40] TW: Koniec."}));
    // Without the closing words the post neither says them nor hears its call opened.
    uslugi.bezTelKoniec = true;
    tel.PostKonczy(TW, "TW", "Testowo Wschodnie", tw);
    EXPECT_TRUE(tel.LinieTel[TW].Kolejka.empty());
    tel.PostRMowi(6, "TZ", "Testowo Zachodnie", tz, "Co wyjechało?", "", "", false, true, false);
    EXPECT_TRUE(tz.wywolania.empty());
}

}  // namespace
}  // namespace nemb::test
