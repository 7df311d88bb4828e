// The terminal's intake: a crossing's status report into flags, event lines
// and alarms; the engine's element indications; the alarm acknowledgement;
// and the record as the state file keeps it.
#include "RaspFixture.h"

namespace nemb::test {
namespace {

using V = std::vector<std::string>;

// A report with nothing wrong. Each true in `it` stands for a free section, the opposite sense of
// Strefa1 and Strefa2.
TRaportUZK Spokoj() {
    TRaportUZK r;
    r.it = {{{true, true, true}, {true, true, true}}};
    return r;
}

TEST_F(RaspTest, TheWarningComesAndGoesAndItsEndPutsOutTheResetField) {
    TRaportUZK r = Spokoj();
    r.os = true;
    r.it[0][1] = false;
    r.it[1][0] = false;
    P().Wyzerowanie = true;
    rasp.RASPStanZRaportu(1, r);
    EXPECT_TRUE(P().Ostrzeganie);
    // Each flag is the inverse of its entry: it[0] = {true, false, true} gives {false, true,
    // false}.
    EXPECT_EQ(P().Strefa1, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(P().Strefa2, (std::array<bool, 3>{true, false, false}));
    // A diagnosis due keeps "WYZEROWANIE" lit past the warning's end.
    P().tDiagnostyka = -5;
    rasp.RASPStanZRaportu(1, Spokoj());
    EXPECT_TRUE(P().Wyzerowanie);
    P().tDiagnostyka = 0;
    // The field goes out when a warning ends, so with the diagnosis cleared another warning has to
    // be raised and ended.
    rasp.RASPStanZRaportu(1, r);
    rasp.RASPStanZRaportu(1, Spokoj());
    EXPECT_FALSE(P().Wyzerowanie);
    EXPECT_EQ(Log(), (V{"Z OSTRZEGANIE", "Z OCZEKIWANIE", "Z OSTRZEGANIE", "Z OCZEKIWANIE"}));
    EXPECT_EQ(uslugi.dzwieki, V{});
}

TEST_F(RaspTest, ASensorFaultIsLoggedAlarmedAndItsEndLoggedAtTheNextReport) {
    Krok();  // Monday 06:15:00
    TRaportUZK r = Spokoj();
    // The category flag and the list of faulty elements arrive separately and give one line each,
    // the category first.
    r.ust1 = true;
    r.ustct = "24";
    rasp.RASPStanZRaportu(1, r);
    EXPECT_EQ(Log(), (V{"Z USTERKA kat. I", "Z Awaria czujnika C1"}));
    EXPECT_EQ(rasp.RASPZdarzenia[0][0], "Z        Pn 06:15:00      USTERKA kat. I");
    EXPECT_TRUE(P().UsterkaI && P().AwariaCz && P().UstCz[0]);
    // No step runs after the report, so the two minutes are still whole, here and at the end of
    // the test.
    EXPECT_EQ(P().tAlarmI, 120000);
    // The fault line starts the same alarm again: the sound is asked twice.
    EXPECT_EQ(uslugi.dzwieki, (V{"graj 12", "graj 12"}));

    // Sensors of the second track: 21 is C12, a category II place; entries
    // past the fourth are not read.
    r.ustct = "21,19,99,98,17";
    r.ust2 = true;
    std::size_t od = 2;
    // ust1 is still set and is not logged again, as only changes make lines. 24 has left the list,
    // so C1's end comes with this report, after the new faults; 99 and 98 use up two of the four
    // places and give no line.
    rasp.RASPStanZRaportu(1, r);
    EXPECT_EQ(NoweLinie(od), (V{"Z USTERKA kat. II", "Z Awaria czujnika C12", "Z Awaria czujnika C13",
                                "Z Zanik awarii czujnika C1"}));
    EXPECT_FALSE(P().UstCz[4]);
    rasp.RASPStanZRaportu(1, Spokoj());
    // Ends run the other way round from starts: the elements come first and the categories last.
    EXPECT_EQ(NoweLinie(od), (V{"Z Zanik awarii czujnika C12", "Z Zanik awarii czujnika C13",
                                "Z Zanik usterki kat. I", "Z Zanik usterki kat. II"}));
    EXPECT_FALSE(P().AwariaCz || P().UsterkaI || P().UsterkaII);
    EXPECT_EQ(P().tAlarmI, 120000) << "only acknowledgement ends an alarm";
}

TEST_F(RaspTest, EveryElementFamilyHasItsLinesInTheirOrder) {
    TRaportUZK r = Spokoj();
    r.ust1 = r.ust2 = r.ustsys = true;
    r.ustsda = "12";
    r.ustsdb = "10,13";
    r.ustrg = "7";
    r.usttopb = "2";
    // Given as 4,1 but logged as TOP1 and TOP4: the lines follow the slots, not the order within
    // the list.
    r.usttopp = "4,1";
    rasp.RASPStanZRaportu(1, r);
    // The three flags come first, then signals, drives, white discs and orange discs. Signals go
    // pair by pair, so S1 i S2 from the chamber B list precedes S3 i S4 from the chamber A list.
    EXPECT_EQ(Log(), (V{"Z USTERKA kat. I", "Z USTERKA kat. II", "Z AWARIA SYSTEMU",
                        "Z Usterka w obwodzie świateł sygn. S1 i S2 komora B",
                        "Z Usterka w obwodzie świateł sygn. S3 i S4 komora A",
                        "Z Usterka w obwodzie świateł sygn. S3 i S4 komora B", "Z Awaria napędu N2",
                        "Z Usterka w obwodzie świateł tarcz białych TOP2",
                        "Z Usterka w obwodzie świateł tarcz pomarańczowych TOP1",
                        "Z Usterka w obwodzie świateł tarcz pomarańczowych TOP4"}));
    // A family's summary flag depends on its own list: ustct was empty, so AwariaCz stays down in
    // spite of both category flags.
    EXPECT_TRUE(P().AwariaSys && P().AwariaSygn && P().AwariaNap && !P().AwariaCz);
    EXPECT_EQ(P().UstNap, (std::array<bool, 4>{false, true, false, false}));
    std::size_t od = Log().size();
    rasp.RASPStanZRaportu(1, Spokoj());
    // The system failure's end leads, the elements follow in the order of their starts, and the
    // categories close the list.
    EXPECT_EQ(NoweLinie(od), (V{"Z Zanik awarii systemu",
                                "Z Zanik usterki w obwodzie świateł sygn. S1 i S2 komora B",
                                "Z Zanik usterki w obwodzie świateł sygn. S3 i S4 komora A",
                                "Z Zanik usterki w obwodzie świateł sygn. S3 i S4 komora B",
                                "Z Zanik awarii napędu N2", "Z Zanik usterki w obwodzie świateł tarcz białych TOP2",
                                "Z Zanik usterki w obwodzie świateł tarcz pomarańczowych TOP1",
                                "Z Zanik usterki w obwodzie świateł tarcz pomarańczowych TOP4",
                                "Z Zanik usterki kat. I", "Z Zanik usterki kat. II"}));
}

TEST_F(RaspTest, ACategoryIIAlarmStaysSilentWhileACategoryIAlarmRuns) {
    TRaportUZK r = Spokoj();
    r.ust2 = true;
    r.usttopb = "2";
    rasp.RASPStanZRaportu(1, r);
    EXPECT_EQ(Log(), (V{"Z USTERKA kat. II", "Z Usterka w obwodzie świateł tarcz białych TOP2"}));
    // Asked twice, once for the category and once for the disc's own line.
    EXPECT_EQ(uslugi.dzwieki, (V{"graj 13", "graj 13"}));
    EXPECT_EQ(P().tAlarmII, 120000);
    // Category I takes over the sound.
    uslugi.dzwieki.clear();
    r.ust1 = true;
    r.ustsda = "10";
    rasp.RASPStanZRaportu(1, r);
    EXPECT_EQ(uslugi.dzwieki, (V{"zatrzymaj 13", "graj 12", "zatrzymaj 13", "graj 12"}));
    uslugi.dzwieki.clear();
    r.usttopp = "3";
    rasp.RASPStanZRaportu(1, r);
    EXPECT_EQ(uslugi.dzwieki, V{});
}

TEST_F(RaspTest, AnUnacknowledgedAlarmIsLoggedOnceAndCtrlEnterAcknowledgesIt) {
    TRaportUZK r = Spokoj();
    r.ust1 = true;
    rasp.RASPStanZRaportu(1, r);
    // Another crossing's overdue alarm keeps the category II sound going.
    P(2).Nazwa = "drugi";
    // A timer rests at 1 once its alarm is overdue, while 0 means no alarm. At rest it logs
    // nothing more, so crossing 2's log is still empty further down.
    P(2).tAlarmII = 1;
    std::size_t od = 1;
    // 120000 - 119990 leaves 10 ms, which the next step uses up and logs the missing
    // acknowledgement. The 5000 ms after that add no second line.
    Krok(119990);
    EXPECT_EQ(NoweLinie(od), V{});
    Krok(10);
    Krok(5000);
    EXPECT_EQ(NoweLinie(od), V{"Z Brak potwierdzenia usterki"});
    EXPECT_EQ(P().tAlarmI, 1);
    uslugi.dzwieki.clear();
    Enter(false);
    EXPECT_EQ(P().tAlarmI, 1) << "Enter alone acknowledges nothing";
    Enter(true);
    EXPECT_EQ(NoweLinie(od), V{"Z Zaakceptowano !"});
    EXPECT_EQ(P().tAlarmI, 0);
    // Sound 13 is left alone, because acknowledging covers just the crossing shown and crossing 2
    // still has its category II alarm.
    EXPECT_EQ(uslugi.dzwieki, V{"zatrzymaj 12"});
    EXPECT_EQ(Log(2), V{});
    // The icon acknowledges as well, with either button.
    LewyKlik(ZakladkaPrzejazdu(2, rasp.Wysokosc));
    uslugi.dzwieki.clear();
    const TObszarRASP ikona = IkonaPotwierdzenia(rasp.Szerokosc);
    // A point on the icon's right edge counts as inside, and no Ctrl is needed, unlike for a
    // command's button.
    Nacisnij([&](TWejscieRASP& w) { w.x = ikona.x + ikona.w, w.y = ikona.y, w.Prawy = true; });
    EXPECT_EQ(Log(2), V{"Z Zaakceptowano !"});
    // No crossing has an alarm left now, so both sounds are stopped.
    EXPECT_EQ(uslugi.dzwieki, (V{"zatrzymaj 12", "zatrzymaj 13"}));
}

TEST_F(RaspTest, OnlyTheCrossingShownOrAChangeItShowsAsksForARepaint) {
    P(2).Nazwa = "drugi";
    rasp.Stan.Odswiez = false;
    // A report without changes on a crossing that is not shown asks for nothing. The fault in the
    // next report does, although crossing 2 is still not on the screen.
    rasp.RASPStanZRaportu(2, Spokoj());
    EXPECT_FALSE(rasp.Stan.Odswiez);
    TRaportUZK r = Spokoj();
    r.ust2 = true;
    rasp.RASPStanZRaportu(2, r);
    EXPECT_TRUE(rasp.Stan.Odswiez);
    rasp.Stan.Odswiez = false;
    // For the crossing shown, even a report without changes is enough.
    rasp.RASPStanZRaportu(1, Spokoj());
    EXPECT_TRUE(rasp.Stan.Odswiez);
    // Crossings are numbered from 1 to 8; other numbers have to be dropped before they index the
    // record.
    rasp.RASPStanZRaportu(9, r);  // no such crossing
    rasp.RASPStanZRaportu(0, r);
    EXPECT_EQ(Log(1), V{});
}

TEST_F(RaspTest, ElementIndicationsGoToTheirSlotsByTheCrossingsLists) {
    // Element 7 stands second in crossing 1's list and so lands in Rg[1], the drive the log calls
    // N2.
    rasp.RASPRogatki(1, 7, false, true);
    EXPECT_FALSE(P().Rg[1].Otw);
    EXPECT_TRUE(P().Rg[1].Zmk);
    // Element 3 is not in the list, so the slots not set above keep their open state.
    rasp.RASPRogatki(1, 3, false, false);
    for (int e : {0, 2, 3}) EXPECT_TRUE(P().Rg[static_cast<std::size_t>(e)].Otw) << e;
    // One signal is set through K2 and another through K1, so a mix-up of slots or of the two
    // flags would show.
    rasp.RASPSygnDrogK2(1, 13, true);
    rasp.RASPSygnDrogK1(1, 10, true);
    EXPECT_TRUE(P().SD[3].K2 && P().SD[0].K1);
    EXPECT_FALSE(P().SD[3].K1 || P().SD[0].K2);
    // The engine's disc indications: orange is osp1, white osp2.
    rasp.SRK1KnSygnToP(11, false, true);
    rasp.SRK1KnSygnToP(66, true, false);
    EXPECT_TRUE(P().TarczaToP[1].Biala && P().TarczaToP[3].Pomar);
    EXPECT_FALSE(P().TarczaToP[1].Pomar || P().TarczaToP[3].Biala);
    // A crossing with no list, a negative element, a crossing out of range.
    P(2).Nazwa = "drugi";
    rasp.RASPRogatki(2, 6, false, false);
    rasp.RASPRogatki(1, -1, false, false);
    rasp.RASPToP(9, 65, true, true);
    EXPECT_TRUE(P(2).Rg[0].Otw);
    EXPECT_TRUE(P().Rg[0].Otw);
}

TEST_F(RaspTest, TheRecordKeepsItsLayoutAndRefusesDamage) {
    EXPECT_EQ(rasp.Stan.Zapisz().size(), TStanRASP::Rozmiar);
    TStanRASP& s = rasp.Stan;
    s.Wybrany = 0;
    s.Zegar = "Śr 12:34:56";
    s.Faza = 4;
    s.Odliczanie = 321;
    s.CzekaZerowanie = true;
    P().tAlarmII = 77;
    P().UstToP[3].Pomar = true;
    P().Rg[1] = {false, false};
    P(8).Nazwa = "ósmy";
    P(8).CzujnikiT2 = false;
    const std::vector<std::uint8_t> b = s.Zapisz();
    // Fixed places of the layout.
    EXPECT_EQ(b[0], 0);
    // The text has 11 characters, but 12 bytes in UTF-8, where Ś takes two: the record keeps one
    // byte per character.
    EXPECT_EQ(b[9], 11) << "the clock's length byte";
    EXPECT_EQ(b[28], 4);
    // Low byte first: 321 = 65 + 1 * 256.
    EXPECT_EQ(b[44] | b[45] << 8, 321);
    EXPECT_EQ(b[48], 19) << "crossing 1's name";
    EXPECT_EQ(b[48 + 342], 0) << "N2 neither open";
    // Each disc takes two bytes with orange second, so the fourth has it at 3 * 2 + 1 = 7.
    EXPECT_EQ(b[48 + 387 + 7], 1) << "TOP4's orange circuit";
    EXPECT_EQ(b[48 + 448], 77);
    // The header takes 48 bytes and each crossing 452, so crossing 8 starts at 48 + 7 * 452 =
    // 3212.
    EXPECT_EQ(b[48 + 7 * 452 + 405], 0) << "crossing 8's track 2 sensors off";

    TStanRASP t;
    // Loading does not take this flag over, though it counts in the saved bytes; it is set to the
    // saved value below so that the two records can match.
    t.RysujUwage = false;
    ASSERT_TRUE(t.Wczytaj(b));
    EXPECT_EQ(t.Zapisz().size(), b.size());
    EXPECT_FALSE(t.RysujUwage) << "the warning window's picture stays as it is";
    t.RysujUwage = true;
    EXPECT_EQ(t.Zapisz(), b);
    EXPECT_EQ(t.Przejazdy[7].Nazwa, "ósmy");

    struct Zepsucie {
        std::size_t gdzie;
        std::uint8_t bajt;
        const char* powod;
    };
    // Each case spoils one byte. With 4 in byte 45 the countdown becomes 65 + 4 * 256 = 1089, more
    // than a second, and is reported by the field's start, 44. The 2 and the 5 sit in flags, which
    // take only 0 or 1.
    for (const Zepsucie& z : {Zepsucie{0, 9, "pokazany przejazd: 9"}, Zepsucie{3, 2, "pozycji 3"},
                              Zepsucie{9, 17, "pozycji 9"}, Zepsucie{28, 6, "faza: 6"},
                              Zepsucie{45, 4, "pozycji 44"}, Zepsucie{48 + 452 + 404, 5, "przejazd 2"}}) {
        std::vector<std::uint8_t> zly = b;
        zly[z.gdzie] = z.bajt;
        std::string powod;
        TStanRASP u;
        EXPECT_FALSE(u.Wczytaj(zly, &powod)) << z.gdzie;
        EXPECT_NE(powod.find(z.powod), std::string::npos) << powod;
        // b holds 0 here and a fresh record 1, so a load that stopped halfway would show even when
        // the damage lies far behind byte 0.
        EXPECT_EQ(u.Wybrany, 1) << "nothing changed";
    }
    std::vector<std::uint8_t> krotki(b.begin(), b.end() - 1);
    EXPECT_FALSE(t.Wczytaj(krotki));
}

TEST_F(RaspTest, LoadingTakesTheLogsAndRefillsTheMemo) {
    std::array<std::vector<std::string>, 8> logi;
    logi[0] = {"Z a", "P b"};
    logi[7] = {"Z c"};
    TStanRASP s;
    s.Wybrany = 1;
    // The confirmation and the logs are handed over beside the record. The memo gets the log of
    // the crossing the record shows, here logi[0].
    ASSERT_TRUE(rasp.WczytajStan(s.Zapisz(), true, logi));
    EXPECT_TRUE(rasp.RASPPotwierdzenie);
    EXPECT_EQ(rasp.RASPZdarzenia, logi);
    EXPECT_EQ(okno.memo, logi[0]);
    std::vector<std::uint8_t> zly = s.Zapisz();
    zly[0] = 200;
    // The refused call brings empty logs along; that the old ones survive shows the record is
    // checked before the logs are replaced.
    EXPECT_FALSE(rasp.WczytajStan(zly, false, {}));
    EXPECT_EQ(rasp.RASPZdarzenia, logi);
}

}  // namespace
}  // namespace nemb::test
