// Commands to drivers: Rd1, "Nakaz jazdy", D2 and the shunting signals.
// They only arm the driver's reaction, so the tests read the armed fields.
#include <gtest/gtest.h>

#include "DriverCommandsFixture.h"

namespace nemb::testy {
namespace {

// Checks the commands a signaller gives to drivers by setting trains on a fresh straight line,
// calling the command on srk and reading back the fields it armed. Nothing here moves the clock,
// so what is tested is the state right after the call, not the later movement. Target speeds are
// signed, plus meaning towards growing distance, and are compared exactly, while reaction and
// acknowledgement delays are drawn at random and checked by range. The table-driven tests build a
// new Linia for each case, so a state armed by one case cannot reach the next.
constexpr float Glowa = 2000.0f;  // point 0 of the locomotive under command

// Both bounds are inclusive and the delays are in milliseconds. The wide type takes the signed
// 32-bit reaction delay as well as the unsigned 16-bit radio timers. A failure is reported at
// these two lines whatever the caller, so the text in co and the caller's SCOPED_TRACE are what
// identify the case.
void WZakresie(std::int64_t v, std::int64_t od, std::int64_t d, const char* co) {
    EXPECT_GE(v, od) << co;
    EXPECT_LE(v, d) << co;
}

// The sign of the target follows the signaller's place along the locomotive's axis, not his
// distance aside. At x 1990 he is 30 m aside but 2.5 m behind the middle, which gives -40; at 2010
// he is 17.5 m ahead of it, which gives 40.
TEST(CommandsToDrivers, Rd1TakesTheSignallersSideOfTheLocomotive) {
    struct Przypadek {
        float x, y;
        float vd;
        int kierunek;
    };
    // The locomotive's middle stands at 1992.5 m, heading towards +x.
    const Przypadek przypadki[] = {
        {2050.0f, 0.0f, 40.0f, 1},    // 50 m ahead
        {1900.0f, 0.0f, -40.0f, -1},  // behind it
        {1990.0f, 30.0f, -40.0f, -1}, // aside and a little behind
        {2010.0f, 15.0f, 40.0f, 1},   // ahead and aside
    };
    for (const Przypadek& c : przypadki) {
        for (const bool radio : {false, true}) {
            Linia l;
            const int n = l.Dodaj("1", "SM42,4,1", Glowa);
            l.P(n).TimerZapowiedzi = -1;  // ready for an announced order
            // Values the command has to clear are set beforehand; on a fresh train the checks for
            // a cleared flag or timer could pass even if the command left the fields alone.
            l.P(n).Manewr = true;
            l.P(n).TimerStartu = 3000;
            l.srk.NakazJazdyRd1(n, radio, c.x, c.y, 40.0f);
            const TTrain& p = l.P(n);
            SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (radio ? " radio" : ""));
            EXPECT_EQ(p.PredkoscDocelowa, c.vd);
            EXPECT_EQ(p.Kierunek, c.kierunek);
            WZakresie(p.OpoznienieReakcji, 6000, 7999, "reaction");
            EXPECT_FALSE(p.Manewr);
            EXPECT_TRUE(p.NakazRd1);
            EXPECT_EQ(p.BlokadaRuszenia, -15000);
            EXPECT_EQ(p.TimerZapowiedzi, 0);
            EXPECT_EQ(p.TimerStartu, 0);
            // The window moves with the reaction actually drawn: for 6000 the acknowledgement lies
            // in 3001 to 5000, for 7999 in 5000 to 6999. The driver therefore answers at least a
            // second before he reacts. Without radio the timer stays at 0.
            if (radio)
                WZakresie(p.TimerPotwRadio, p.OpoznienieReakcji - 2999, p.OpoznienieReakcji - 1000,
                          "acknowledgement before the reaction");
            else
                EXPECT_EQ(p.TimerPotwRadio, 0);
        }
    }
}

TEST(CommandsToDrivers, Rd1ToAMovingTrainKeepsItsDirectionAndDropsServedStops) {
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", Glowa, 30.0f);
    // The third value is the speed to run on with after the wait. It is 0 for a stop still to
    // come, so only the entry at kilometre 5 survives; the other two already hold a speed and
    // count as served.
    l.P(n).PunktyZatrzymania = {{5.0f, 2.0f, 0.0f}, {6.0f, 1.0f, 30.0f}, {7.0f, 1.0f, 20.0f}};
    // The signaller is behind a train running forwards at 30, and the target still becomes -40:
    // the side decides the sign, not the motion.
    l.srk.NakazJazdyRd1(n, false, 1900.0f, 0.0f, 40.0f);
    const TTrain& p = l.P(n);
    EXPECT_EQ(p.PredkoscDocelowa, -40.0f);
    EXPECT_EQ(p.Kierunek, 0);  // it has not moved yet: the direction comes from the motion
    // This has to be an ASSERT, because the next line reads element 0.
    ASSERT_EQ(p.PunktyZatrzymania.size(), 1u);
    EXPECT_EQ(p.PunktyZatrzymania[0].Km, 5.0f);
}

TEST(CommandsToDrivers, Rd1ToAnOrderWaitingForItOnlyStartsTheOrder) {
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", Glowa);
    l.srk.RozkazS(n, "S1", false, false, true, false, {}, "", false);
    // The whole test rests on the order really waiting, which is what -1 stands for; otherwise Rd1
    // would send the train off as in the tests above.
    ASSERT_EQ(l.P(n).TimerRozkazuS, -1);
    l.P(n).TimerStartu = 500;
    // The snapshot comes after TimerStartu is set, so that 500 is part of the state compared
    // below.
    const TStanPolecen przed(l.P(n));
    l.srk.NakazJazdyRd1(n, true, Glowa + 50.0f, 0.0f, 40.0f);
    EXPECT_EQ(l.P(n).TimerRozkazuS, 1);
    EXPECT_EQ(l.P(n).TimerStartu, 0);
    // The two fields that may change are put back in the copy (1 to -1 and 0 to 500), and then
    // every other field in the snapshot must match. That includes TimerPotwRadio: although given
    // by radio, Rd1 is not acknowledged here, unlike NakazJazdy to a waiting order.
    TStanPolecen po(l.P(n));
    po.rozkazS = przed.rozkazS;
    po.start = przed.start;
    EXPECT_TRUE(po == przed) << "the train itself is not sent off";
}

TEST(CommandsToDrivers, RefusedWithoutADriverOrOnADerailedTrain) {
    using Polecenie = void (*)(TSRK&, int);
    // The commands take different arguments, so each is wrapped in a lambda without captures,
    // which converts to the plain function pointer type.
    const std::pair<const char*, Polecenie> polecenia[] = {
        {"Rd1", [](TSRK& s, int n) { s.NakazJazdyRd1(n, true, Glowa + 50.0f, 0.0f, 40.0f); }},
        {"NakazJazdy", [](TSRK& s, int n) { s.NakazJazdy(n, true, 40.0f); }},
        {"Rm1", [](TSRK& s, int n) { s.DoMnieRm1(n, true, Glowa + 50.0f, 0.0f); }},
        {"Rm2", [](TSRK& s, int n) { s.OdeMnieRm2(n, true, Glowa + 50.0f, 0.0f); }},
        {"Rm3", [](TSRK& s, int n) { s.ZwolnijRm3(n, true); }},
        {"Rm5", [](TSRK& s, int n) { s.OdrzucicRm5(n, true); }},
        {"Rm6", [](TSRK& s, int n) { s.DocisnacRm6(n, true, Glowa + 50.0f, 0.0f); }},
        {"D2", [](TSRK& s, int n) { s.StojD2(n, true); }},
        {"Rm4", [](TSRK& s, int n) { s.StojRm4(n, true); }},
    };
    for (const auto& [nazwa, polecenie] : polecenia) {
        SCOPED_TRACE(nazwa);
        Linia l;
        // Both trains are added as shunting movements because Rm3 ignores others; as ordinary
        // trains they would stay unchanged for that reason and not for the one under test.
        const int wagony = l.Dodaj("W", "wagony,6,0", 1000.0f, 10.0f, true);
        const int wykolejony = l.Dodaj("1", "SM42,4,1", Glowa, 10.0f, true);
        // Loose stock right behind it, so that Rm5 and Rm6 would find some.
        l.Dodaj("W2", "wagony,4,0", Glowa - 25.0f);
        l.P(wykolejony).Wykolejony = true;
        const TStanPolecen w(l.P(wagony)), d(l.P(wykolejony));
        polecenie(l.srk, wagony);
        polecenie(l.srk, wykolejony);
        // Three trains exist, with indices 0 to 2, so -1 and 7 name none; the calls must simply
        // return and leave the two trains compared below alone.
        polecenie(l.srk, -1);
        polecenie(l.srk, 7);
        EXPECT_TRUE(TStanPolecen(l.P(wagony)) == w);
        const bool stop = std::string(nazwa) == "D2" || std::string(nazwa) == "Rm4";
        // The comparison works both ways: seven commands must leave the derailed train as it was,
        // while D2 and Rm4 must change it, so a stop that did nothing would fail too. The wagons,
        // having no driver, ignore even the stops.
        EXPECT_EQ(TStanPolecen(l.P(wykolejony)) == d, !stop) << "only the stops reach a derailed train";
    }
}

TEST(CommandsToDrivers, StopsByHandAndByRadio) {
    struct Przypadek {
        const char* nazwa;
        void (TSRK::*polecenie)(int, bool);
        int reakcjaOd, reakcjaDo, potwOd, potwDo;
    };
    // Both stops share one signature, so a member pointer is enough. After Rm4 the reaction (at
    // most 1999) comes before the acknowledgement (at least 3000), the reverse of Rd1.
    const Przypadek przypadki[] = {
        {"D2", &TSRK::StojD2, 3000, 4999, 3000, 4999},
        {"Rm4", &TSRK::StojRm4, 1000, 1999, 3000, 3999},
    };
    for (const Przypadek& c : przypadki) {
        for (const bool radio : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.nazwa << (radio ? " radio" : ""));
            Linia l;
            const int n = l.Dodaj("1", "SM42,4,1", Glowa, 40.0f);
            // A pending target of 60 and a named signal give the stop something to cancel; both
            // fields must be wiped.
            l.P(n).PredkoscDocelowa = 60.0f;
            l.P(n).ManewrZa = "Tm2";
            (l.srk.*c.polecenie)(n, radio);
            const TTrain& p = l.P(n);
            EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
            // The hold is positive here, whereas the commands that set a train going leave -15000.
            EXPECT_EQ(p.BlokadaRuszenia, 1000);
            EXPECT_EQ(p.ManewrZa, "");
            WZakresie(p.OpoznienieReakcji, c.reakcjaOd, c.reakcjaDo, "reaction");
            if (radio)
                WZakresie(p.TimerPotwRadio, c.potwOd, c.potwDo, "acknowledgement");
            else
                EXPECT_EQ(p.TimerPotwRadio, 0);
        }
    }
}

TEST(CommandsToDrivers, SlowDownOnlyForShuntingMovements) {
    Linia l;
    const int manewr = l.Dodaj("M", "SM42,4,1", Glowa, 20.0f, true);
    const int pociag = l.Dodaj("1", "SM42,4,1", 1000.0f, 20.0f);
    l.srk.ZwolnijRm3(manewr, true);
    l.srk.ZwolnijRm3(pociag, true);
    EXPECT_EQ(l.P(manewr).PredkoscDocelowa, 10.0f);
    WZakresie(l.P(manewr).OpoznienieReakcji, 1000, 1999, "reaction");
    WZakresie(l.P(manewr).TimerPotwRadio, 3000, 3999, "acknowledgement");
    EXPECT_EQ(l.P(pociag).PredkoscDocelowa, 0.0f);
    // A value of -1 means that no reaction delay is running, so the ordinary train has not taken
    // up the command at all.
    EXPECT_EQ(l.P(pociag).OpoznienieReakcji, -1);
}

TEST(CommandsToDrivers, TowardsAndAwayFromTheSignaller) {
    struct Przypadek {
        bool doMnie;
        float x;
        float vd;
    };
    // Rm1 drives towards the signaller and Rm2 away from him. With him at 1900, behind the
    // locomotive, Rm1 gives -20 and Rm2 gives 20.
    const Przypadek przypadki[] = {
        {true, Glowa + 50.0f, 20.0f},
        {true, Glowa - 100.0f, -20.0f},
        {false, Glowa + 50.0f, -20.0f},
        {false, Glowa - 100.0f, 20.0f},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(testing::Message() << (c.doMnie ? "Rm1 " : "Rm2 ") << c.x);
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", Glowa);
        if (c.doMnie)
            l.srk.DoMnieRm1(n, true, c.x, 0.0f);
        else
            l.srk.OdeMnieRm2(n, true, c.x, 0.0f);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, c.vd);
        EXPECT_EQ(p.Kierunek, c.vd > 0 ? 1 : -1);
        EXPECT_TRUE(p.Manewr);
        // Either command sets both flags, whatever their names suggest; which way to go is told
        // only by the sign of the target and by Kierunek.
        EXPECT_TRUE(p.KierunekOdMnie);
        EXPECT_TRUE(p.DoMnie);
        EXPECT_EQ(p.BlokadaRuszenia, -15000);
        WZakresie(p.OpoznienieReakcji, 4000, 5999, "reaction");
        // The acknowledgement comes within the last second before the reaction or together with
        // it: for a reaction of 4000 it lies in 3001 to 4000.
        WZakresie(p.TimerPotwRadio, p.OpoznienieReakcji - 999, p.OpoznienieReakcji,
                  "acknowledgement");
    }
}

TEST(CommandsToDrivers, PushOffLooseStockWithinTenMetres) {
    struct Przypadek {
        float wagonyPrzod;  // last point of the wagons ahead, m past point 0; 0 none
        float wagonyTyl;    // first point of the wagons behind, m before the last point
        float vd;
    };
    // Ahead is tried at 8 m and taken, at 12 m and passed over; then stock 9 m behind gives -20. A
    // target of 0 marks a refused command, as a fresh train's target is 0 already.
    const Przypadek przypadki[] = {
        {8.0f, 0.0f, 20.0f},
        {0.0f, 6.0f, -20.0f},
        {12.0f, 9.0f, -20.0f},
        {12.0f, 0.0f, 0.0f},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.wagonyPrzod << " " << c.wagonyTyl);
        Linia l;
        const int n = l.Dodaj("M", "SM42,4,1", Glowa, 0.0f, true);
        // A four-point vehicle is 15 m long and is placed by point 0, its far end here. For a gap
        // of 8 m point 0 goes to 2023, which leaves the last point at 2008. Behind, a gap of 6 m
        // is counted from the locomotive's last point at 1985, so the wagons' point 0 stands at
        // 1979.
        if (c.wagonyPrzod > 0) l.Dodaj("W1", "wagony,4,0", Glowa + c.wagonyPrzod + 15.0f);
        if (c.wagonyTyl > 0) l.Dodaj("W2", "wagony,4,0", Glowa - 15.0f - c.wagonyTyl);
        // This stop already holds a speed, so it counts as served: a command carried out removes
        // it and a refused one must keep it.
        l.P(n).PunktyZatrzymania = {{6.0f, 1.0f, 30.0f}};
        l.srk.OdrzucicRm5(n, true);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, c.vd);
        EXPECT_EQ(p.Odrzuc, c.vd != 0.0f);
        if (c.vd != 0.0f) {
            WZakresie(p.OpoznienieReakcji, 1000, 1999, "reaction");
            WZakresie(p.TimerPotwRadio, 3000, 3999, "acknowledgement");
            EXPECT_TRUE(p.PunktyZatrzymania.empty());
        } else {
            // A refusal is silent: the command came by radio, yet no acknowledgement is armed.
            EXPECT_EQ(p.TimerPotwRadio, 0);
            EXPECT_EQ(p.PunktyZatrzymania.size(), 1u) << "a refused command changes nothing";
        }
    }
}

TEST(CommandsToDrivers, BufferUpAgainstATrainWithinThirtyMetres) {
    struct Przypadek {
        float przod;    // gap to a train ahead of point 0; 0 none
        float tyl;      // gap to a train behind the last point; 0 none
        float x;        // the signaller
        float v;        // the locomotive's speed
        float vd;
    };
    // The signaller's side is searched first and the other side only if nothing is in reach there.
    // In the fourth case he stands behind, so the wagons 20 m back win over the train 25 m ahead.
    // A speed of 5 is still accepted and 6 is not.
    const Przypadek przypadki[] = {
        {25.0f, 0.0f, Glowa + 50.0f, 0.0f, 5.0f},
        {35.0f, 0.0f, Glowa + 50.0f, 0.0f, 0.0f},
        {0.0f, 20.0f, Glowa + 50.0f, 0.0f, -5.0f},   // nothing on his side: the other one
        {25.0f, 20.0f, Glowa - 100.0f, 0.0f, -5.0f}, // his side first
        {25.0f, 0.0f, Glowa + 50.0f, 6.0f, 0.0f},    // too fast
        {25.0f, 0.0f, Glowa + 50.0f, 5.0f, 5.0f},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.przod << " " << c.tyl << " " << c.x << " " << c.v);
        Linia l;
        const int n = l.Dodaj("M", "SM42,4,1", Glowa, c.v, true);
        if (c.przod > 0) l.Dodaj("2", "SM42,4,1", Glowa + c.przod + 15.0f);
        if (c.tyl > 0) l.Dodaj("W", "wagony,4,0", Glowa - 15.0f - c.tyl);
        l.srk.DocisnacRm6(n, false, c.x, 0.0f);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, c.vd);
        EXPECT_EQ(p.Docisnij, c.vd != 0.0f);
        if (c.vd != 0.0f) WZakresie(p.OpoznienieReakcji, 1000, 1999, "reaction");
    }
}

TEST(CommandsToDrivers, NakazJazdyChoosesTheDirectionOfAStandingTrain) {
    // The locomotive's point 0 stands at 2000 m, its last point at 1985 m.
    struct Przypadek {
        const char* opis;
        std::vector<TSygnalLinii> sygnaly;
        const char* sklad;
        int kierunek;       // its last direction
        const char* dozwolone;
        float vd;
    };
    // Distances ahead run from point 0 and those behind from the last point, so a signal at 2200
    // is 200 m off and one at 1685 is 300 m off. Between stops at 200 and 300 the last direction
    // decides, then the end where the locomotive is; with neither, the train leaves the nearer
    // stop behind, hence -40. Between two proceed aspects the last direction comes first too, then
    // the farther signal.
    const Przypadek przypadki[] = {
        {"proceed ahead, stop behind", {{"A", 2300, false, 100}, {"B", 1885, true, 0}}, "SM42,4,1", 0, "", 40},
        {"stops 200 ahead, 500 behind", {{"A", 2200, false, 0}, {"B", 1485, true, 0}}, "SM42,4,1", 0, "", -40},
        {"stops 200 and 300: on as last", {{"A", 2200, false, 0}, {"B", 1685, true, 0}}, "SM42,4,1", 1, "", 40},
        {"stops 200 and 300: on as last back", {{"A", 2200, false, 0}, {"B", 1685, true, 0}}, "SM42,4,1", -1, "", -40},
        {"stops 200 and 300: locomotive leads", {{"A", 2200, false, 0}, {"B", 1655, true, 0}}, "wagony,10,0,SM42,4,1", 0, "", -40},
        {"stops 200 and 300: the nearer stop", {{"A", 2200, false, 0}, {"B", 1685, true, 0}}, "SM42,4,1", 0, "", -40},
        {"proceed both ways: the farther", {{"A", 2500, false, 60}, {"B", 1785, true, 60}}, "SM42,4,1", 0, "", 40},
        {"proceed both ways: on as last", {{"A", 2500, false, 60}, {"B", 1785, true, 60}}, "SM42,4,1", -1, "", -40},
        {"signal at stop under an order", {{"S1", 2300, false, 0}, {"B", 1885, true, 0}}, "SM42,4,1", 0, ",S1,", 40},
        {"the order's permission is only for S1", {{"S2", 2300, false, 0}, {"B", 1485, true, 0}}, "SM42,4,1", 0, ",S1,", -40},
        {"a stop the train stands over counts as just ahead", {{"A", 1990, false, 0}, {"B", 1485, true, 0}}, "SM42,4,1", 0, "", -40},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Linia l(c.sygnaly);
        const int n = l.Dodaj("1", c.sklad, Glowa);
        l.P(n).Kierunek = static_cast<std::int8_t>(c.kierunek);
        l.P(n).SygnalyDozwolone = c.dozwolone;
        l.P(n).Manewr = true;
        // Only the size of the speed counts: -40 is passed in every case, and the sign of the
        // result comes from the direction chosen.
        l.srk.NakazJazdy(n, true, -40.0f);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, c.vd);
        EXPECT_EQ(p.Kierunek, c.vd > 0 ? 1 : -1);
        EXPECT_FALSE(p.Manewr);
        EXPECT_TRUE(p.PoNakazieJazdy);
        EXPECT_EQ(p.BlokadaRuszenia, -15000);
        WZakresie(p.OpoznienieReakcji, 6000, 7999, "reaction");
        WZakresie(p.TimerPotwRadio, 3000, 6999, "acknowledgement");
    }
}

TEST(CommandsToDrivers, NakazJazdyToATrainAlreadyGoing) {
    struct Przypadek {
        float v, vz, vd;   // speed, set speed, target before
        float wynik;
        bool reakcja;      // the reaction delay is armed anew
    };
    // The command gives 40. A target or a set speed other than 0 already fixes the direction, so
    // the sign is kept: -20 becomes -40. A higher target is not lowered, so 60 stays 60, though
    // the reaction is still armed.
    const Przypadek przypadki[] = {
        {0.0f, 0.0f, 20.0f, 40.0f, true},
        {0.0f, 0.0f, 60.0f, 60.0f, true},
        {0.0f, 0.0f, -20.0f, -40.0f, true},
        {25.0f, 25.0f, 0.0f, 40.0f, true},
        {-25.0f, -25.0f, 0.0f, -40.0f, true},
        {50.0f, 50.0f, 0.0f, 0.0f, false},  // already faster: nothing to change
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(testing::Message() << c.vz << " " << c.vd);
        Linia l;
        const int n = l.Dodaj("1", "SM42,4,1", Glowa, c.v);
        l.P(n).PredkoscZadana = c.vz;
        l.P(n).PredkoscDocelowa = c.vd;
        l.P(n).PunktyZatrzymania = {{6.0f, 1.0f, 30.0f}};
        l.srk.NakazJazdy(n, false, 40.0f);
        const TTrain& p = l.P(n);
        EXPECT_EQ(p.PredkoscDocelowa, c.wynik);
        if (c.reakcja)
            WZakresie(p.OpoznienieReakcji, 6000, 7999, "reaction");
        else
            EXPECT_EQ(p.OpoznienieReakcji, -1);
        // These hold in the last case too, where the speed is left alone: the order is still noted
        // and the served stop dropped.
        EXPECT_TRUE(p.PoNakazieJazdy);
        EXPECT_TRUE(p.PunktyZatrzymania.empty());
        EXPECT_EQ(p.TimerPotwRadio, 0);
    }
}

TEST(CommandsToDrivers, NakazJazdyToAWaitingOrderStartsItAndAcknowledges) {
    Linia l;
    const int n = l.Dodaj("1", "SM42,4,1", Glowa);
    // The waiting state is set directly, without issuing an order S, since only this timer matters
    // here.
    l.P(n).TimerRozkazuS = -1;
    l.P(n).TimerStartu = 5000;
    l.srk.NakazJazdy(n, true, 40.0f);
    const TTrain& p = l.P(n);
    EXPECT_EQ(p.TimerRozkazuS, 1);
    EXPECT_EQ(p.TimerStartu, 0);
    // The train gets no target of its own; the command only releases the order, and yet it is
    // acknowledged.
    EXPECT_EQ(p.PredkoscDocelowa, 0.0f);
    EXPECT_FALSE(p.PoNakazieJazdy);
    WZakresie(p.TimerPotwRadio, 3001, 5000, "acknowledgement");
}

}  // namespace
}  // namespace nemb::testy
