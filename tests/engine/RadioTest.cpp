// Radio exchanges: each call arms one timer of the driver's train, found by
// the text the signaller typed; the radio-stop holds every train in the area.
#include <gtest/gtest.h>

#include <map>

#include "DriverCommandsFixture.h"

namespace nemb::testy {
namespace {

// Both bounds count as inside. The delays are drawn at random, so the tests pin down a range and
// not a value; `co` names the timer in the failure message.
void WZakresieRadia(std::int64_t v, std::int64_t od, std::int64_t d, const char* co) {
    EXPECT_GE(v, od) << co;
    EXPECT_LE(v, d) << co;
}

TEST(Radio, EachCallArmsOneAnswerOfTheNamedDriver) {
    Linia l;
    l.Dodaj("MANEWR 1", "SM42,4,1", 1000.0f);
    const int n = l.Dodaj("12345", "ET22,4,2,wagony,20,0", 2000.0f, 60.0f);
    // Taken before the first call and compared after the last, so one check covers all four calls.
    const TStanPolecen inny(l.P(0));

    l.srk.WywolajMaszyniste("12345");
    WZakresieRadia(l.P(n).TimerZglosRadio, 4000, 7999, "call answer");

    // "Wjazd podany" and "Czekaj": one acknowledgement, nothing else.
    TStanPolecen przed(l.P(n));
    // Found here by the locomotive's name, in lower case, where the other calls use the train
    // number. `przed` already holds the timer armed by the first call, so that one does not show
    // up as a difference.
    l.srk.PotwierdzRadio("et22");
    WZakresieRadia(l.P(n).TimerPotwRadio, 4000, 7999, "acknowledgement");
    TStanPolecen po(l.P(n));
    // The acknowledgement is the one field allowed to change; setting it back lets the comparison
    // cover the rest.
    po.potw = przed.potw;
    EXPECT_TRUE(po == przed);

    l.srk.JazdaNaSz("12345");
    WZakresieRadia(l.P(n).TimerPotwRadio, 4000, 5999, "acknowledgement");
    // Both timers run from the same call: with an acknowledgement at 4000 to 5999 ms, the leave
    // falls due between 6000 and 8998 ms.
    WZakresieRadia(l.P(n).TimerSz - l.P(n).TimerPotwRadio, 2000, 2999, "leave after it");

    l.srk.ZapowiedzRozkaz("12345");
    WZakresieRadia(l.P(n).TimerZapowiedzi, -14999, -10000, "getting ready");

    EXPECT_TRUE(TStanPolecen(l.P(0)) == inny) << "the other driver heard nothing";
}

TEST(Radio, CallsThatReachNoDriverAreLost) {
    Linia l;
    const int wykolejony = l.Dodaj("777", "SM42,4,1", 1000.0f);
    l.P(wykolejony).Wykolejony = true;
    const int wagony = l.Dodaj("WAGONY 1", "wagony,6,0", 2000.0f);
    // Snapshots come after Wykolejony is set, so a difference can only stem from the calls below.
    const TStanPolecen w(l.P(wykolejony)), s(l.P(wagony));
    for (const char* tekst : {"777", "WAGONY 1", "999", ""}) {
        l.srk.WywolajMaszyniste(tekst);
        l.srk.PotwierdzRadio(tekst);
        l.srk.JazdaNaSz(tekst);
        l.srk.ZapowiedzRozkaz(tekst);
    }
    EXPECT_TRUE(TStanPolecen(l.P(wykolejony)) == w);
    EXPECT_TRUE(TStanPolecen(l.P(wagony)) == s);
}

TEST(Radio, RadioStopHoldsEveryMannedTrainInTheArea) {
    Linia l;
    const int stoi = l.Dodaj("1", "SM42,4,1", 500.0f);
    const int jedzie = l.Dodaj("2", "ET22,4,2,wagony,20,0", 1500.0f, 80.0f);
    const int manewr = l.Dodaj("3", "SM42,4,1", 2500.0f, -15.0f, true);
    const int wykolejony = l.Dodaj("4", "SM42,4,1", 3500.0f, 10.0f);
    // Unlike the calls to a single driver, which a derailed train does not take, the radio-stop is
    // expected to reach this one too.
    l.P(wykolejony).Wykolejony = true;
    const int wagony = l.Dodaj("W", "wagony,6,0", 3000.0f, 5.0f);
    const int poza = l.Dodaj("5", "SM42,4,1", 1000.0f, 60.0f, false, 1);
    ASSERT_TRUE(l.srk.PociagPozaStrefa(poza));
    // A target other than zero, so that the zero found afterwards must come from RadioStop.
    for (int n : {stoi, jedzie, manewr, wykolejony}) l.P(n).PredkoscDocelowa = 40.0f;
    const TStanPolecen w(l.P(wagony)), z(l.P(poza));

    l.srk.RadioStop();

    for (int n : {stoi, jedzie, manewr, wykolejony}) {
        SCOPED_TRACE(n);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
        WZakresieRadia(p.OpoznienieReakcji, 3000, 4999, "reaction");
        EXPECT_EQ(p.TimerPostoju, 45000);
        EXPECT_EQ(p.BlokadaRuszenia, 10000);
        if (n == stoi)
            EXPECT_EQ(p.TimerZglosRadioStop, 0) << "a standing driver has nothing to report";
        else
            WZakresieRadia(p.TimerZglosRadioStop, 1000, 15999, "report once standing");
    }
    EXPECT_TRUE(TStanPolecen(l.P(wagony)) == w);
    EXPECT_TRUE(TStanPolecen(l.P(poza)) == z) << "outside the area";
}

TEST(Radio, RadioStopReportsComeOnlyFromStandingDrivers) {
    Linia l;
    const int stoi = l.Dodaj("1", "SM42,4,1", 500.0f);
    const int a = l.Dodaj("2", "ET22,4,2,wagony,20,0", 1500.0f, 60.0f);
    const int b = l.Dodaj("3", "SM42,4,1", 2500.0f, 30.0f);
    std::map<int, std::uint32_t> zgloszenia, postoje;
    l.srk.OnZglosRadioStop = [&](int n) {
        EXPECT_EQ(l.P(n).Predkosc, 0.0f);
        // emplace keeps the first time for each train, so a repeated report would not move it.
        zgloszenia.emplace(n, l.zegar.nowMs());
    };
    l.srk.Tempo = 1.0f;
    l.srk.RadioStop();
    // 400 steps of 100 ms at tempo 1 make 40 s, less than the 45 s standing time the radio-stop
    // sets, so both trains must still stand at the end.
    for (std::uint32_t t = 0; t < 40000; t += 100) {
        l.zegar.advance(100);
        l.srk.Krok();
        for (int n : {a, b})
            if (l.P(n).Predkosc == 0.0f) postoje.emplace(n, l.zegar.nowMs());
    }
    EXPECT_EQ(zgloszenia.count(stoi), 0u);
    for (int n : {a, b}) {
        SCOPED_TRACE(n);
        ASSERT_EQ(zgloszenia.count(n), 1u);
        ASSERT_EQ(postoje.count(n), 1u);
        // A train may stop and report within one step, which gives equal times.
        EXPECT_GE(zgloszenia[n], postoje[n]);
        EXPECT_EQ(l.P(n).Predkosc, 0.0f) << "held while the stop lasts";
    }
}

}  // namespace
}  // namespace nemb::testy
