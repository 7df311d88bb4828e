// The terminal's commands: select with Ctrl and a right click, send with
// Enter within 20 s, the warning window of the risky ones, Escape and the
// automatic cancel, local control, the reset's diagnosis, the tabs.
#include "RaspFixture.h"

namespace nemb::test {
namespace {

using V = std::vector<std::string>;

// Two states have to follow the command: the terminal's record in P() and the sensors of the
// crossing system km. Selecting switches the sensors in neither and only raises a flag with its
// timer; Enter clears both of these, logs the command and lets the crossing's answer follow it.
TEST_F(RaspTest, ACommandIsSelectedThenSentWithItsLinesAndItsEffect) {
    Krok();  // the clock shows Monday 06:15:00
    Wybierz(TPolecenieRASP::WylT1);
    EXPECT_TRUE(P().WybWylT1);
    // Wybierz runs a press step and a release step of 10 ms each. The limit is set in the first
    // and only the second counts against it, so 19990 ms are left.
    EXPECT_EQ(P().tWybWylT1, 20000 - 10);
    // Log() cuts the clock out, so the full layout of kind letter, clock and text is compared on
    // the raw entry.
    EXPECT_EQ(rasp.RASPZdarzenia[0].at(0), "P        Pn 06:15:00      Wybrano polecenie: WYŁĄCZENIE CZUJNIKÓW TOR 1");
    EXPECT_TRUE(km.Tory[0].CzujnikiWl) << "nothing reaches the crossing before Enter";
    Enter();
    EXPECT_EQ(Log(), (V{"P Wybrano polecenie: WYŁĄCZENIE CZUJNIKÓW TOR 1",
                        "P Nadano polecenie: WYŁĄCZENIE CZUJNIKÓW TOR 1", "Z TOR 1: czujniki wyłączone"}));
    EXPECT_FALSE(P().WybWylT1);
    EXPECT_EQ(P().tWybWylT1, 0);
    EXPECT_FALSE(P().CzujnikiT1);
    EXPECT_FALSE(km.Tory[0].CzujnikiWl);
    EXPECT_EQ(okno.memo, rasp.RASPZdarzenia[0]) << "the crossing shown has its lines in the memo";

    // Its precondition no longer holds; a held Enter sends nothing twice.
    std::size_t od = 3;
    Wybierz(TPolecenieRASP::WylT1);
    Enter();
    EXPECT_EQ(NoweLinie(od), V{});
}

TEST_F(RaspTest, AClickWithoutCtrlOrOutsideTheButtonSelectsNothing) {
    const TObszarRASP o = OpisPolecenia(TPolecenieRASP::Lokalne).obszar;
    Nacisnij([&](TWejscieRASP& w) { w.x = o.x + 5, w.y = o.y + 5, w.Prawy = true; });
    // Ctrl is held here, but x is one unit past the right edge, and that alone keeps the click
    // out.
    Nacisnij([&](TWejscieRASP& w) { w.x = o.x + o.w + 1, w.y = o.y, w.Prawy = w.LewyCtrl = true; });
    // Both ends of the rectangle belong to it.
    Nacisnij([&](TWejscieRASP& w) { w.x = o.x + o.w, w.y = o.y + o.h, w.Prawy = w.PrawyCtrl = true; });
    // The log is never emptied, so this single entry also proves that the two clicks before it
    // selected nothing.
    EXPECT_EQ(Log(), V{"P Wybrano polecenie: ZEZWOLENIE NA STEROWANIE LOKALNE"});
}

TEST_F(RaspTest, RiskyCommandsWaitForTheWarningWindowsDalej) {
    // The pointer to member lets one loop body test a different waiting flag of TStanRASP in each
    // round.
    struct Przypadek {
        TPolecenieRASP polecenie;
        bool TStanRASP::*czeka;
        const char* wybrano;
    };
    // The record and the crossing are set separately, because no command is sent here to bring
    // them into line. WylaczCzujniki counts the tracks from 1, Tory from 0.
    P().CzujnikiT1 = P().CzujnikiT2 = false;
    km.WylaczCzujniki(1);
    km.WylaczCzujniki(2);
    for (const Przypadek& c : {Przypadek{TPolecenieRASP::ZalT1, &TStanRASP::CzekaZalT1,
                                         "P Wybrano polecenie: ZAŁĄCZENIE CZUJNIKÓW TOR 1"},
                               Przypadek{TPolecenieRASP::ZalT2, &TStanRASP::CzekaZalT2,
                                         "P Wybrano polecenie: ZAŁĄCZENIE CZUJNIKÓW TOR 2"},
                               Przypadek{TPolecenieRASP::Zerowanie, &TStanRASP::CzekaZerowanie,
                                         "P Wybrano polecenie: ZEROWANIE PRZEJAZDU"}}) {
        SCOPED_TRACE(c.wybrano);
        std::size_t od = Log().size();
        const int uwagi = okno.uwagi;
        Wybierz(c.polecenie);
        EXPECT_EQ(okno.uwagi, uwagi + 1);
        EXPECT_TRUE(rasp.Stan.*c.czeka);
        EXPECT_EQ(NoweLinie(od), V{}) << "nothing selected before Dalej";
        // Dalej only leaves a confirmation; the next step uses it up to select the command whose
        // mark is set, so a Krok has to follow.
        rasp.Dalej();
        Krok();
        EXPECT_EQ(NoweLinie(od), V{c.wybrano});
        EXPECT_FALSE(rasp.RASPPotwierdzenie);
        EXPECT_TRUE(rasp.Stan.*c.czeka) << "the mark stays";
    }
    // All three selections are still within their 20 s, so one Enter sends them together.
    Enter();
    EXPECT_TRUE(km.Tory[0].CzujnikiWl && km.Tory[1].CzujnikiWl);
    EXPECT_TRUE(P().CzujnikiT1 && P().CzujnikiT2 && P().Wyzerowanie);
}

TEST_F(RaspTest, ARequestClearsTheOtherMarksAndAnEarlierDalejConfirmsAtOnce) {
    P().CzujnikiT1 = false;
    Wybierz(TPolecenieRASP::ZalT1);
    Wybierz(TPolecenieRASP::Zerowanie);
    EXPECT_FALSE(rasp.Stan.CzekaZalT1);
    EXPECT_TRUE(rasp.Stan.CzekaZerowanie);
    // "Anuluj" only closes the window: nothing gets selected.
    for (int i = 0; i < 5; ++i) Krok();
    EXPECT_EQ(Log(), V{});
    // A confirmation with no request waiting is kept for the next one.
    LewyKlik(ZakladkaPrzejazdu(1, rasp.Wysokosc));  // another click on the tab keeps the marks
    EXPECT_TRUE(rasp.Stan.CzekaZerowanie);
    // The mark outlives a closed window, and a Dalej would then select the reset. Going to the
    // overview drops it, so the confirmation below really finds no request waiting.
    LewyKlik(ZakladkaWszystkie(rasp.Wysokosc));
    EXPECT_FALSE(rasp.Stan.CzekaZerowanie);
    rasp.Dalej();
    Krok();
    EXPECT_TRUE(rasp.RASPPotwierdzenie);
    LewyKlik(ZakladkaPrzejazdu(1, rasp.Wysokosc));
    // The kept confirmation stands in for Dalej: the line is in the log after Wybierz's own two
    // steps.
    Wybierz(TPolecenieRASP::ZalT1);
    EXPECT_EQ(Log(), V{"P Wybrano polecenie: ZAŁĄCZENIE CZUJNIKÓW TOR 1"});
}

TEST_F(RaspTest, EscapeCancelsEveryCommandOfEveryCrossingAndTimeCancelsOne) {
    // A second crossing whose command stays selected while crossing 1 is shown.
    P(3).Nazwa = "trzeci";
    P(3).WybAutomat = true;
    // More than the few steps up to Escape take, so the key cancels this command and not its
    // timer.
    P(3).tWybAutomat = 5000;
    // These two are selected in the opposite order to the cancelling expected below, so the order
    // of selection plays no part in it.
    Wybierz(TPolecenieRASP::WylT2);
    Wybierz(TPolecenieRASP::Lokalne);
    std::size_t od = 2;
    Escape();
    // In the timers' order: LOKALNE before the sensors.
    EXPECT_EQ(NoweLinie(od), (V{"P Anulowano polecenie: ZEZWOLENIE NA STEROWANIE LOKALNE",
                                "P Anulowano polecenie: WYŁĄCZENIE CZUJNIKÓW TOR 2"}));
    EXPECT_EQ(Log(3), V{"P Anulowano polecenie: STEROWANIE AUTOMATYCZNE"});
    EXPECT_FALSE(P().WybLokalne || P().WybWylT2 || P(3).WybAutomat);

    Wybierz(TPolecenieRASP::WylT1);  // 20000 - 10 left after its release step
    od = Log().size();
    // 19990 - 19980 leaves 10 ms and the selection stands; the next 10 ms bring it to 0 and cancel
    // it.
    Krok(19980);
    EXPECT_EQ(NoweLinie(od), V{});
    EXPECT_TRUE(P().WybWylT1);
    Krok(10);
    EXPECT_EQ(NoweLinie(od), V{"P Automatycznie anulowano polecenie: WYŁĄCZENIE CZUJNIKÓW TOR 1"});
    EXPECT_FALSE(P().WybWylT1);
    EXPECT_TRUE(km.Tory[0].CzujnikiWl);
}

TEST_F(RaspTest, LocalControlEndsSilentlyAfterSixtySeconds) {
    Wybierz(TPolecenieRASP::Lokalne);
    Enter();
    EXPECT_TRUE(P().Lokalne);
    // STEROWANIE AUTOMATYCZNE selected in the last 20 s goes with it.
    Krok(45000);
    Wybierz(TPolecenieRASP::Automat);
    std::size_t od = Log().size();
    // Since the step that sent the command, 10 + 45000 + 20 + 15000 = 60030 ms have passed, just
    // over the minute. The later selection would still have 19990 - 15000 = 4990 ms, so its zero
    // below comes from the end of local control and not from its own timer.
    Krok(15000);
    EXPECT_FALSE(P().Lokalne || P().WybAutomat);
    EXPECT_EQ(P().tWybAutomat, 0);
    EXPECT_EQ(NoweLinie(od), V{}) << "neither the end nor the dropped selection is logged";
    EXPECT_EQ(Log(), (V{"P Wybrano polecenie: ZEZWOLENIE NA STEROWANIE LOKALNE",
                        "P Nadano polecenie: ZEZWOLENIE NA STEROWANIE LOKALNE",
                        "Z Zezwolenie z UZK na pracę lokalną", "P Wybrano polecenie: STEROWANIE AUTOMATYCZNE"}));
}

TEST_F(RaspTest, AResetStartsTheDiagnosisAndBlocksAnotherResetUntilItEnds) {
    // Set by hand as a witness: finding it cleared shows that the reset reached the crossing
    // itself.
    km.Tory[0].Strefa = true;
    Wybierz(TPolecenieRASP::Zerowanie);
    rasp.Dalej();
    // A step of 0 ms turns the confirmation into a selection without moving the timers.
    Krok(0);
    Enter();  // the press step sends; the diagnosis counts from the release step
    EXPECT_FALSE(km.Tory[0].Strefa) << "the crossing was reset";
    // Negative values are the 7 s wait before the diagnosis. From -6990 the step of 6980 ms
    // reaches -10, still silent, and the next 10 ms reach 0, where the start is logged.
    EXPECT_EQ(P().tDiagnostyka, -7000 + 10);
    std::size_t od = Log().size();
    Krok(6980);
    EXPECT_EQ(NoweLinie(od), V{});
    Krok(10);
    EXPECT_EQ(NoweLinie(od), V{"Z Początek diagnostyki błędów systemu po wyzerowaniu"});
    const int uwagi = okno.uwagi;
    Wybierz(TPolecenieRASP::Zerowanie);
    EXPECT_EQ(okno.uwagi, uwagi) << "no reset during the diagnosis";
    // The refused Wybierz still took its two steps, so 20 + 29970 = 29990 ms of the diagnosis are
    // over here and the next 10 ms complete its 30 s.
    Krok(29970);
    EXPECT_EQ(NoweLinie(od), V{});
    Krok(10);
    EXPECT_EQ(NoweLinie(od), V{"Z Koniec diagnostyki błędów systemu po wyzerowaniu"});
    Wybierz(TPolecenieRASP::Zerowanie);
    EXPECT_EQ(okno.uwagi, uwagi + 1);
}

TEST_F(RaspTest, WhileThePageIsHiddenInputDoesNothingButTimeRuns) {
    Wybierz(TPolecenieRASP::Lokalne);
    rasp.Wejscie.Escape = true;
    Krok(10, false);
    EXPECT_TRUE(P().WybLokalne) << "Escape of a hidden page";
    rasp.Wejscie.Escape = false;
    Wybierz(TPolecenieRASP::WylT1, false);
    EXPECT_FALSE(P().WybWylT1);
    const int malowania = okno.malowania;
    rasp.Wejscie.Enter = true;
    Krok(10, false);
    EXPECT_FALSE(P().Lokalne);
    // The selection had 19990 ms and the hidden steps used 40 of them, so this step runs it out.
    Krok(20000, false);
    EXPECT_EQ(Log().back(), "P Automatycznie anulowano polecenie: ZEZWOLENIE NA STEROWANIE LOKALNE");
    EXPECT_EQ(okno.malowania, malowania) << "nothing is painted";
    // The request for a repaint is held until a step with the page shown, which then paints once.
    EXPECT_TRUE(rasp.Stan.Odswiez);
    // An Enter held while the page appears is no press.
    Krok(10, true);
    EXPECT_EQ(okno.malowania, malowania + 1);
    EXPECT_FALSE(P().Lokalne);
}

TEST_F(RaspTest, TabsShowTheOverviewOrAConfiguredCrossingWithItsLog) {
    rasp.RASPDopisz(1, "pierwszy", 'Z');
    LewyKlik(ZakladkaWszystkie(rasp.Wysokosc));
    EXPECT_EQ(rasp.Stan.Wybrany, 0);
    EXPECT_FALSE(okno.memoWidoczne);
    rasp.RASPDopisz(0, "nikt", 'Z');  // the overview has no log
    LewyKlik(ZakladkaPrzejazdu(2, rasp.Wysokosc));
    EXPECT_EQ(rasp.Stan.Wybrany, 0) << "an empty slot's tab does nothing";
    // Emptied by hand, so the comparison below passes only if opening the tab fills the memo from
    // the log again.
    okno.memo.clear();
    LewyKlik(ZakladkaPrzejazdu(1, rasp.Wysokosc));
    EXPECT_EQ(rasp.Stan.Wybrany, 1);
    EXPECT_TRUE(okno.memoWidoczne);
    EXPECT_EQ(okno.memo, rasp.RASPZdarzenia[0]);
    // Commands only work on a crossing's screen.
    LewyKlik(ZakladkaWszystkie(rasp.Wysokosc));
    Wybierz(TPolecenieRASP::Lokalne);
    EXPECT_EQ(Log(), V{"Z pierwszy"});
}

TEST_F(RaspTest, TheClockTicksOnceASecondAndBeatsWhileACrossingWarns) {
    // 600 - 100 leaves 500 and no tick; 500 - 501 = -1 passes zero, the clock ticks and 1000 is
    // added, which gives the 999 below.
    rasp.Stan.Odliczanie = 600;
    Krok(100);
    EXPECT_EQ(rasp.Stan.Zegar, "Pn 00:00:00") << "not yet a new second";
    EXPECT_EQ(rasp.Stan.Faza, 0);
    Krok(501);
    EXPECT_EQ(rasp.Stan.Zegar, "Pn 06:15:00");
    EXPECT_EQ(rasp.Stan.Faza, 1);
    EXPECT_EQ(rasp.Stan.Odliczanie, 999);
    P().Ostrzeganie = true;
    srk.Tempo = 2.0f;
    Krok(1000);
    // This also covers the earlier tick at 1x, when no crossing was warning.
    EXPECT_EQ(uslugi.dzwieki, V{}) << "no tick above 1x";
    srk.Tempo = 1.0f;
    // The time is in days from Monday midnight, so 2.5 is Wednesday noon.
    srk.UstawCzas(2.5);
    // 999 - 2500 = -1501 needs 1000 added twice to give 499, yet the long step asks for one sound
    // only, and Faza has moved just twice since it was 1.
    Krok(2500);
    EXPECT_EQ(uslugi.dzwieki, V{"graj 14"});
    EXPECT_EQ(rasp.Stan.Zegar, "Śr 12:00:00");
    EXPECT_EQ(rasp.Stan.Faza, 3);
    EXPECT_EQ(rasp.Stan.Odliczanie, 499);
}

}  // namespace
}  // namespace nemb::test
