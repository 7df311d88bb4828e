// Written orders O, S and N, the driver's identity in his vehicle's name
// and the other orders of the vehicle popup and the radio window.
#include <gtest/gtest.h>

#include <set>

#include "DriverCommandsFixture.h"
#include "engine/Surnames.h"

namespace nemb::testy {
namespace {

// Each order test places a train on a Linia, hands it an order through l.srk and reads the result
// from the train's record l.P(n) and from the returned number and surname. The running order
// numbers live in the suffix of the leading powered vehicle's name, so tests read them before and
// after the call to see whether an order was counted. A refused order returns -1 and an empty
// surname. Delays have a random part and are checked as inclusive ranges. Most tests look at the
// record straight after the call; just one runs the clock to see the train drive.
void WZakresieRozkazu(std::int64_t v, std::int64_t od, std::int64_t d, const char* co) {
    EXPECT_GE(v, od) << co;
    EXPECT_LE(v, d) << co;
}

// Order numbers O, S and N stored in a name "...|i;o;s;n".
struct TNumery {
    int i, o, s, n;
};
// Parsing starts where the base name ends, so bars and semicolons inside that name do not disturb
// it. Without a suffix nothing is read, the check fails and zeros are returned. EXPECT is needed
// because ASSERT cannot be used in a function that returns a value.
TNumery Numery(const std::string& nazwa) {
    TNumery w{};
    const std::size_t k = TSRK::NazwaPojazdu(nazwa).size();
    EXPECT_EQ(std::sscanf(nazwa.c_str() + k, "|%d;%d;%d;%d", &w.i, &w.o, &w.s, &w.n), 4) << nazwa;
    return w;
}

TEST(DriverIdentity, SurnamePoolHasDistinctEntries) {
    // A set drops duplicates, so its size reaches the number of indices only if the surnames all
    // differ.
    std::set<std::string_view> nazwiska;
    for (int i = 0; i < LiczbaNazwisk; ++i) {
        EXPECT_FALSE(NazwiskoZPuli(i).empty()) << i;
        nazwiska.insert(NazwiskoZPuli(i));
    }
    EXPECT_EQ(nazwiska.size(), 293u);
    // An index beyond either end is held to the nearest valid one: 400 reads entry 292 and -3
    // reads entry 0.
    EXPECT_EQ(NazwiskoZPuli(400), NazwiskoZPuli(292));
    EXPECT_EQ(NazwiskoZPuli(-3), NazwiskoZPuli(0));
}

TEST(DriverIdentity, OrderNumbersRunFromOneToNinetyNine) {
    Linia l;
    // A driver without an identity gets one, and the order's number is one
    // above its random start.
    for (int rodzaj = 0; rodzaj < 3; ++rodzaj) {
        TSRK::TDaneMaszynisty d = l.srk.DaneMaszynisty("SM42[vm=90]", rodzaj);
        // The speed tag belongs to the vehicle, so it has to stay in the base name when the suffix
        // is appended.
        EXPECT_EQ(TSRK::NazwaPojazdu(d.nowaNazwa), "SM42[vm=90]");
        const TNumery u = Numery(d.nowaNazwa);
        WZakresieRozkazu(u.i, 0, 292, "surname");
        const int numery[] = {u.o, u.s, u.n};
        for (int k = 0; k < 3; ++k) WZakresieRozkazu(numery[k], 1, 99, "number");
        EXPECT_EQ(d.numer, numery[rodzaj]);
        EXPECT_GE(d.numer, 2) << "advanced from a start of 1..99, or rolled over to 1";
        EXPECT_EQ(d.nazwisko, NazwiskoZPuli(u.i));
    }
    struct Przypadek {
        const char* nazwa;
        int rodzaj;
        const char* nowa;
        int numer;
    };
    // Values from 99 upwards go back to 1, so 150 gives 1 and the largest int is not incremented
    // past its range. The surname index is corrected even with kind -1, which advances nothing and
    // returns -1.
    const Przypadek przypadki[] = {
        {"ET22|57;12;3;88", 0, "ET22|57;13;3;88", 13},
        {"ET22|57;12;99;88", 1, "ET22|57;12;1;88", 1},
        {"ET22|57;12;3;99", 2, "ET22|57;12;3;1", 1},
        {"ET22|400;12;3;88", 2, "ET22|292;12;3;89", 89},   // index held to the pool
        {"ET22|-7;12;3;88", -1, "ET22|0;12;3;88", -1},
        {"ET22|5;150;3;88", 0, "ET22|5;1;3;88", 1},          // a number typed out of range
        {"ET22|5;2147483647;3;88", 0, "ET22|5;1;3;88", 1},
    };
    for (const Przypadek& c : przypadki) {
        TSRK::TDaneMaszynisty d = l.srk.DaneMaszynisty(c.nazwa, c.rodzaj);
        EXPECT_EQ(d.nowaNazwa, c.nowa) << c.nazwa;
        EXPECT_EQ(d.numer, c.numer) << c.nazwa;
    }
    TSRK::TDaneMaszynisty d = l.srk.DaneMaszynisty("ET22|400;1;2;3", 1);
    EXPECT_EQ(d.nazwisko, NazwiskoZPuli(292));
    // The text read out carries the number after advancing: 2 became 3.
    EXPECT_EQ(d.odczyt, ". Maszynista " + d.nazwisko + ", numer rozkazu 3.");
}

TEST(WrittenOrders, OrderOLinesBecomeRestrictions) {
    struct Przypadek {
        std::vector<std::string> linie;
        std::vector<TRestriction> ograniczenia;
        bool numer;  // the order was handed over whole
    };
    // A comma works as the decimal point, a negative speed is stored positive with the flag set,
    // and speed 0 becomes 1. Empty lines and text after the third field are ignored. A double
    // space spoils its line, yet the valid lines beside it are still stored.
    const Przypadek przypadki[] = {
        {{"1.5 2.0 40", "3,0 3,4 -20"}, {{1.5f, 2.0f, 40.0f, false}, {3.0f, 3.4f, 20.0f, true}}, true},
        {{"1 2 0"}, {{1.0f, 2.0f, 1.0f, false}}, true},
        {{"", "4 5 30 uwaga"}, {{4.0f, 5.0f, 30.0f, false}}, true},
        {{"1  2 40", "4 5 30"}, {{4.0f, 5.0f, 30.0f, false}}, false},
        {{"1 2", "4 5 x"}, {}, false},
        {{}, {}, true},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.linie.empty() ? "no lines" : c.linie[0]);
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
        // The start number is random, so it is read before the order and the expectation is built
        // from it.
        const int o = Numery(l.P(n).NazwyPojazdow[0]).o;
        const TSRK::TWynikRozkazu w = l.srk.RozkazO(n, c.linie, true, "");
        const TTrain& p = l.P(n);
        ASSERT_EQ(p.Ograniczenia.size(), c.ograniczenia.size());
        for (std::size_t i = 0; i < c.ograniczenia.size(); ++i) {
            EXPECT_FLOAT_EQ(p.Ograniczenia[i].KmOd, c.ograniczenia[i].KmOd);
            EXPECT_FLOAT_EQ(p.Ograniczenia[i].KmDo, c.ograniczenia[i].KmDo);
            EXPECT_EQ(p.Ograniczenia[i].Predkosc, c.ograniczenia[i].Predkosc);
            EXPECT_EQ(p.Ograniczenia[i].Flaga, c.ograniczenia[i].Flaga);
        }
        // The flag is set even when lines were refused, so it does not tell whether the order was
        // complete.
        EXPECT_TRUE(p.RozkazO);
        const int poO = Numery(p.NazwyPojazdow[0]).o;
        if (c.numer) {
            EXPECT_EQ(w.numer, o == 99 ? 1 : o + 1);
            EXPECT_EQ(poO, w.numer);
            EXPECT_FALSE(w.nazwisko.empty());
        } else {
            EXPECT_EQ(w.numer, -1);
            EXPECT_EQ(w.nazwisko, "");
            // An incomplete order uses up no number, although its valid lines are already in
            // force.
            EXPECT_EQ(poO, o);
        }
        EXPECT_EQ(p.TimerPowtorz, 0) << "handed over in writing: nothing to read back";
    }
}

TEST(WrittenOrders, DictationIsReadBackAfterTheTimeToWriteItDown) {
    struct Przypadek {
        std::size_t znaki;
        int od, d;
    };
    // The delay has a lower bound, a random spread of 5000 and an upper bound. At the upper bound
    // the spread is cut off too, so both limits are 65535.
    const Przypadek przypadki[] = {
        {100, 20000, 24999},
        {300, 26000, 30999},
        {2000, 65535, 65535},  // held at the longest delay the timer counts
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.znaki);
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
        l.P(n).TimerZapowiedzi = -1;  // announced: the order holds the train
        // Two-byte characters count once.
        std::string tekst;
        // One-byte and two-byte characters alternate, so 300 characters take 450 bytes and a byte
        // count would be half as large again.
        for (std::size_t i = 0; i < c.znaki; ++i) tekst += i % 2 ? "ł" : "r";
        const TSRK::TWynikRozkazu w = l.srk.RozkazO(n, {}, false, tekst);
        const TTrain& p = l.P(n);
        WZakresieRozkazu(p.TimerPowtorz, c.od, c.d, "read-back");
        EXPECT_EQ(p.TekstRozkazu, tekst + ". Maszynista " + w.nazwisko + ", numer rozkazu " +
                                      std::to_string(w.numer) + ".");
        // The hold is twice the delay plus up to 4999. A delay of 20000 therefore keeps the train
        // for 40000 to 44999, past the end of the read-back.
        WZakresieRozkazu(p.TimerZapowiedzi, 2 * p.TimerPowtorz, 2 * p.TimerPowtorz + 4999, "hold");
        // A dictated order does not set the flag at once, unlike one handed over in writing.
        EXPECT_FALSE(p.RozkazO);
    }
    // Not announced: no hold; a short text still gets the driver's minimum.
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
    l.srk.RozkazO(n, {}, false, "rkrótki");
    WZakresieRozkazu(l.P(n).TimerPowtorz, 20000, 24999, "read-back");
    // The hold is changed only if the train was announced, marked by -1. Here it stays 0.
    EXPECT_EQ(l.P(n).TimerZapowiedzi, 0);
    l.P(n).TimerZapowiedzi = -1;
    l.srk.RozkazO(n, {"1 2 40"}, false, "-");
    // A restriction alone is enough to prolong the hold. Twice a delay of 20000 to 24999 plus up
    // to 4999 gives 40000 to 54997.
    WZakresieRozkazu(l.P(n).TimerZapowiedzi, 40000, 54998, "hold of restrictions only");
}

TEST(WrittenOrders, OrderSPermitsSignalsAtStop) {
    struct Przypadek {
        const char* opis;
        const char* sygnaly;
        bool czekaj, autostart, dyktowany;
        const char* rozkazu;
        std::int32_t timerS, start;
    };
    // Names are trimmed and framed by commas, so a search for ",S1," cannot hit S12. Timer 1 runs
    // out almost at once, -1 waits for the hand signal and also holds back the automatic start,
    // and dictation delays both timers to 55000. Without signals there is nothing to time.
    const Przypadek przypadki[] = {
        {"written", " S1 , S2 ", false, false, false, ",S1,S2,", 1, 0},
        {"waits for Rd1", "S1", true, true, false, ",S1,", -1, 0},
        {"automatic start", "S1", false, true, false, ",S1,", 1, 5000},
        {"dictated", "S1", false, true, true, ",S1,", 55000, 55000},
        {"no signals", "", false, false, false, "", 0, 0},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
        const int s = Numery(l.P(n).NazwyPojazdow[0]).s;
        const TSRK::TWynikRozkazu w = l.srk.RozkazS(n, c.sygnaly, false, c.autostart, c.czekaj,
                                                    true, {}, c.dyktowany ? "r" + std::string(99, 'x') : "",
                                                    c.dyktowany);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.SygnalyRozkazu, c.rozkazu);
        EXPECT_EQ(p.TimerRozkazuS, c.timerS);
        EXPECT_EQ(p.TimerStartu, c.start);
        EXPECT_TRUE(p.RozkazS);
        // The number advances in each of these cases, even with an empty signal list.
        EXPECT_EQ(w.numer, s == 99 ? 1 : s + 1);
        EXPECT_EQ(Numery(p.NazwyPojazdow[0]).s, w.numer);
        EXPECT_EQ(p.SygnalyDozwolone, "") << "permitted only when the order's timer ends";
    }
}

TEST(WrittenOrders, OrdersSAndNAddToWhatTheTrainHolds) {
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
    const TNumery przed = Numery(l.P(n).NazwyPojazdow[0]);
    // Both lists are filled beforehand to show that an order appends to them and does not replace
    // them.
    l.P(n).SygnalyDozwolone = ",S7,";
    l.P(n).SygnalyRozkazu = ",S1,";
    l.srk.RozkazN(n, "S2", true, false, false, {"1 2 40", "zła linia"}, "", false);
    TTrain& p = l.P(n);
    EXPECT_EQ(p.SygnalyRozkazu, ",S1,S2,");
    // SBL is permitted at once, while S2 goes into the order's list and waits for its timer.
    EXPECT_EQ(p.SygnalyDozwolone, ",S7,SBL,");
    EXPECT_FALSE(p.RozkazS) << "order N sets no speed cap";
    EXPECT_FALSE(p.RozkazO);
    // The malformed second line is skipped without losing the first.
    ASSERT_EQ(p.Ograniczenia.size(), 1u);
    // Each kind of order has its own counter, and order N moves just the last one.
    const TNumery po = Numery(p.NazwyPojazdow[0]);
    EXPECT_EQ(po.o, przed.o) << "the restrictions come without an order O of their own";
    EXPECT_EQ(po.s, przed.s);
    EXPECT_EQ(po.n, przed.n == 99 ? 1 : przed.n + 1);

    // The permission lists stay within their field.
    l.srk.RozkazS(n, std::string(80, 'X'), false, false, false, false, {}, "", false);
    EXPECT_LE(l.P(n).SygnalyRozkazu.size(), 64u);
}

TEST(WrittenOrders, TheDriverOfTheLeadingLocomotiveTakesTheOrder) {
    // The train has two locomotives, at indices 1 and 3. Directions 0 and 1 look from the front
    // and find index 1; -1 looks from the rear and finds index 3.
    for (const int kierunek : {0, 1, -1}) {
        SCOPED_TRACE(kierunek);
        Linia l;
        const int n = l.Dodaj("1", "wagon,4,0,SM42,4,1,wagony,10,0,ET22,4,2", 2000.0f);
        l.P(n).Kierunek = static_cast<std::int8_t>(kierunek);
        const std::vector<std::string> przed = l.P(n).NazwyPojazdow;
        // An order without lines or text still advances the number, which makes the changed
        // vehicle name a mark of who took it.
        l.srk.RozkazO(n, {}, false, "");
        const std::size_t zmieniony = kierunek == -1 ? 3 : 1;
        for (std::size_t i = 0; i < przed.size(); ++i)
            EXPECT_EQ(l.P(n).NazwyPojazdow[i] != przed[i], i == zmieniony) << i;
    }
}

TEST(WrittenOrders, TheOrderNumberAdvancesInTheVehicleName) {
    const std::string baza = "Lokomotywa manewrowa serii SM42 z depotu Testowo Fabryczne";
    struct Przypadek {
        std::string nazwa, nowa;
        int numer;
    };
    // In the second case 56 + 8 characters fill the field. Going from 9 to 10 makes the suffix 9
    // long, so the base name drops to 55 and the total stays 64.
    const Przypadek przypadki[] = {
        {"SM42|5;9;99;9", "SM42|5;9;1;9", 1},
        // 64 characters: the longer number shortens the base name, not the
        // driver's identity.
        {baza.substr(0, 56) + "|5;9;9;9", baza.substr(0, 55) + "|5;9;10;9", 10},
    };
    for (const Przypadek& c : przypadki) {
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
        // The generated identity is random, so a known name is written over it.
        l.P(n).NazwyPojazdow[0] = c.nazwa;
        const TSRK::TWynikRozkazu w =
            l.srk.RozkazS(n, "S1", false, false, false, false, {}, "", false);
        EXPECT_EQ(w.numer, c.numer) << c.nazwa;
        EXPECT_EQ(l.P(n).NazwyPojazdow[0], c.nowa);
    }
}

TEST(WrittenOrders, RefusedOrdersChangeNothing) {
    Linia l;
    const int wagony = l.Dodaj("W", "wagony,6,0", 1000.0f);
    const int wykolejony = l.Dodaj("1", "SM42,4,1", 2000.0f);
    l.P(wykolejony).Wykolejony = true;
    // The announcement is set because an accepted order would change this value, and the
    // comparison below would notice.
    l.P(wykolejony).TimerZapowiedzi = -1;
    // Four reasons for refusal: no driver, a derailed train, and an index below and above the
    // table.
    for (const int n : {wagony, wykolejony, -1, 5}) {
        SCOPED_TRACE(n);
        // The record is copied by value before the calls. For a missing train there is nothing to
        // copy, and reading it would go outside the table.
        const std::optional<TStanPolecen> przed =
            l.srk.PociagIstnieje(n) ? std::optional(TStanPolecen(l.P(n))) : std::nullopt;
        TSRK::TWynikRozkazu w = l.srk.RozkazO(n, {"1 2 40"}, true, "rtekst");
        EXPECT_EQ(w.numer, -1);
        EXPECT_EQ(w.nazwisko, "");
        w = l.srk.RozkazS(n, "S1", true, true, false, true, {"1 2 40"}, "rtekst", true);
        EXPECT_EQ(w.numer, -1);
        w = l.srk.RozkazN(n, "S1", true, true, false, {"1 2 40"}, "rtekst", true);
        EXPECT_EQ(w.numer, -1);
        // These calls return nothing, so the comparison with the copy is what shows that they were
        // refused.
        l.srk.DodajPunktRozkazu(n, false, 5.0f, 2.0f, true);
        l.srk.ManewrZaSygnal(n, "Tm1", true);
        l.srk.ManewrZaW5(n, "3,5", true);
        l.srk.OdwolajPolecenia(n, true);
        if (przed) {
            // The two order flags are checked on their own as well as through the compared state.
            EXPECT_TRUE(TStanPolecen(l.P(n)) == *przed);
            EXPECT_FALSE(l.P(n).RozkazO);
            EXPECT_FALSE(l.P(n).RozkazS);
        }
    }
}

TEST(WrittenOrders, LineStopsShuntingOrdersAndCancelling) {
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", 2000.0f, 30.0f);
    // The reference stays usable because no train is added or removed for the rest of the test.
    TTrain& p = l.P(n);

    l.srk.DodajPunktRozkazu(n, true, 5.5f, 3.0f, true);
    ASSERT_EQ(p.PunktyZatrzymania.size(), 1u);
    EXPECT_EQ(p.PunktyZatrzymania[0].Km, 5.5f);
    // The second argument asks for a departure the other way, which is stored in the sign: a stop
    // of 3 becomes -3.
    EXPECT_EQ(p.PunktyZatrzymania[0].Postoj, -3.0f) << "leaves the other way";
    WZakresieRozkazu(p.TimerPotwRadio, 8000, 9999, "acknowledgement");

    l.srk.ManewrZaSygnal(n, "Tm12", true);
    EXPECT_EQ(p.ManewrZa, "Tm12");
    EXPECT_TRUE(p.Manewr);
    // The start is held back by a negative time. It is -5000 here and -15000 for the order past W5
    // below.
    EXPECT_EQ(p.BlokadaRuszenia, -5000);
    WZakresieRozkazu(p.TimerPotwRadio, 3000, 3999, "acknowledgement");

    l.srk.ManewrZaW5(n, "3,5", false);
    l.srk.ManewrZaW5(n, "za W5", false);  // not a kilometre: no stop added
    EXPECT_TRUE(p.ManewrZaW5);
    EXPECT_EQ(p.BlokadaRuszenia, -15000);
    ASSERT_EQ(p.Ograniczenia.size(), 1u);
    // A stop at a kilometre is kept as a restriction whose start and end coincide, with speed 0.
    // Order O would turn that 0 into 1.
    EXPECT_EQ(p.Ograniczenia[0].KmOd, 3.5f);
    EXPECT_EQ(p.Ograniczenia[0].KmDo, 3.5f);
    EXPECT_EQ(p.Ograniczenia[0].Predkosc, 0.0f);
    EXPECT_TRUE(p.Ograniczenia[0].Flaga);

    l.srk.RozkazS(n, "S1", true, true, false, true, {"1 2 40"}, "rdyktowany", true);
    // Fields the earlier calls may have left clear are set by hand, so that cancelling has
    // something to reset. The next line sets those that must survive.
    p.PoRozkazieS = p.NakazRd1 = p.KierunekOdMnie = p.PoNakazieJazdy = true;
    p.DoMnie = p.Odrzuc = p.Docisnij = true;
    p.TimerSz = 1;
    p.PredkoscDocelowa = 20.0f;
    l.srk.OdwolajPolecenia(n, true);
    EXPECT_EQ(p.ManewrZa, "");
    EXPECT_EQ(p.SygnalyDozwolone, "");
    EXPECT_EQ(p.SygnalyRozkazu, "");
    EXPECT_EQ(p.TekstRozkazu, "");
    EXPECT_FALSE(p.ManewrZaW5 || p.PoRozkazieS || p.NakazRd1 || p.KierunekOdMnie ||
                 p.PoNakazieJazdy || p.RozkazO || p.RozkazS);
    EXPECT_EQ(p.TimerPowtorz + p.TimerSz, 0);
    EXPECT_EQ(p.TimerRozkazuS, 0);
    EXPECT_EQ(p.TimerStartu, 0);
    EXPECT_EQ(p.TimerZapowiedzi, 0);
    EXPECT_TRUE(p.Ograniczenia.empty());
    EXPECT_TRUE(p.PunktyZatrzymania.empty());
    // Cancelling by radio is acknowledged like the other orders, with a timer of its own after the
    // rest are cleared.
    WZakresieRozkazu(p.TimerPotwRadio, 3000, 4999, "acknowledgement");
    // What the driver does now stays as it is.
    EXPECT_TRUE(p.Manewr && p.DoMnie && p.Odrzuc && p.Docisnij);
    EXPECT_EQ(p.PredkoscDocelowa, 20.0f);
    EXPECT_EQ(p.Predkosc, 30.0f);
}

TEST(WrittenOrders, OrderSPastASignalAtStopSendsTheTrainTowardsIt) {
    // The train stands before S1 at stop with a stop signal behind it too:
    // without the order the driver would not know which way to go.
    Linia l({{"S1", 2300, false, 0}, {"B", 1685, true, 0}});
    const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
    // The train stands at 2000 between S1 at 2300 and B at 1685.
    l.P(n).Manewr = true;
    l.srk.RozkazS(n, "S1", false, true, false, true, {}, "", false);
    EXPECT_EQ(l.P(n).TimerStartu, 5000);
    EXPECT_EQ(l.P(n).SygnalyRozkazu, ",S1,");
    // What the automatic start performs once its timer has run out.
    l.srk.NakazJazdy(n, false, 40.0f);
    // A target speed shows that the order was accepted: the signal named in order S settled the
    // direction.
    EXPECT_EQ(l.P(n).PredkoscDocelowa, 40.0f);
    EXPECT_EQ(l.P(n).TimerPotwRadio, 0);
}

TEST(WrittenOrders, AnOrderSTakesTheTrainPastItsSignalAtStop) {
    // The train stands 300 m before S1 at stop; the signaller stands ahead
    // of it for Rd1. Without an order the driver stops before S1.
    enum Jak { BezRozkazu, Pisemny, CzekaNaRd1 };
    for (const Jak jak : {BezRozkazu, Pisemny, CzekaNaRd1}) {
        SCOPED_TRACE(jak);
        Linia l({{"S1", 2300, false, 0}, {"B", 1685, true, 0}});
        l.srk.Tempo = 1.0f;
        const int n = l.Dodaj("1", "SM42,4,1", 2000.0f);
        // The clock moves before each step, in slices of 100 ms, so 60000 makes 600 steps.
        auto jedz = [&](std::uint32_t ms) {
            for (std::uint32_t t = 0; t < ms; t += 100) {
                l.zegar.advance(100);
                l.srk.Krok();
            }
        };
        if (jak == BezRozkazu) l.srk.NakazJazdyRd1(n, false, 2100.0f, 0.0f, 40.0f);
        if (jak == Pisemny) l.srk.RozkazS(n, "S1", false, true, false, true, {}, "", false);
        if (jak == CzekaNaRd1) {
            // The automatic start waits for the hand signal as well.
            l.srk.RozkazS(n, "S1", false, true, true, true, {}, "", false);
            // A minute is far more than the 5000 ms of an automatic start, so standing still
            // proves that it is waiting.
            jedz(60000);
            EXPECT_EQ(l.P(n).Osie[0].X, 2000.0f) << "nothing happens before Rd1";
            EXPECT_EQ(l.P(n).SygnalyDozwolone, "");
            l.srk.NakazJazdyRd1(n, false, 2100.0f, 0.0f, 40.0f);
            jedz(1000);
            EXPECT_EQ(l.P(n).SygnalyDozwolone, ",S1,");
            EXPECT_EQ(l.P(n).Osie[0].X, 2000.0f) << "Rd1 only started the order";
            // The first hand signal went into releasing the order, so a second one is needed to
            // set the train moving.
            l.srk.NakazJazdyRd1(n, false, 2100.0f, 0.0f, 40.0f);
        }
        jedz(120000);
        const float x = l.P(n).Osie[0].X;
        if (jak == BezRozkazu) {
            // Without the order the head has to end within the last 100 m before the signal.
            EXPECT_LT(x, 2300.0f);
            EXPECT_GT(x, 2200.0f) << "it drew up to the signal";
        } else {
            // The last point is checked, not the head, so a train stopped halfway past the signal
            // would fail.
            EXPECT_GT(l.P(n).Osie.back().X, 2300.0f) << "the whole train passed S1";
        }
    }
}

TEST(WrittenOrders, AnEnteringTrainTakesItsOrderS) {
    Linia l;
    // A boundary of its own: track 0's start.
    std::vector<std::string> uklad = UkladLinii({});
    // The entry needs a boundary, so the plain line is loaded again with one added before the
    // train is created.
    uklad.push_back("boundary 0 -1 0");
    l.srk.WczytajUklad(uklad);
    // The restrictions come as one text split at semicolons. Its empty parts are skipped, which
    // leaves two entries.
    const int n = l.srk.WjazdPociagu("4711", "SM42,4,1,wagony,10,0", "", "", "1 2 40;;3,5 4 -20;",
                                     true, true, false, false, 0, 0.0f, 0.0f, -1.0f);
    // The test has to stop at a negative result, because it would be used as an index next.
    ASSERT_GE(n, 0);
    const TTrain& p = l.P(n);
    EXPECT_EQ(p.Ograniczenia.size(), 2u);
    EXPECT_EQ(p.SygnalyDozwolone, ",SBL,");
    EXPECT_TRUE(p.RozkazS);
    // The order is given in writing and names no signals, so nothing is read back and no timer
    // runs.
    EXPECT_EQ(p.TimerPowtorz, 0);
    EXPECT_EQ(p.TimerRozkazuS, 0);
}

}  // namespace
}  // namespace nemb::testy
