// A neighbouring station: its track table, timetable intake and clock, the
// trains' draws and queues, the dialogue events and the state block.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "PostRTestowy.h"
#include "posts/PostR.h"
#include "shell/SettingsControl.h"

namespace nemb {

namespace {

using TR = TPostRTest;

// Checks the working core of a neighbouring post, from the track records to the saved state.
// Timetable lines become rows with an appearance moment; a row that comes due is copied to the
// departures list, moves from there into a track's queue, and timed events run beside it. The
// tests drive this through SymulujDo, which cuts a span into sub-steps, or through Krok for a
// single step, and use TR to place rows directly in the post's lists. SetTory has to come before
// WczytajRozklad, because the lines name tracks that are turned into indices. Random draws are
// checked by copying the shared generator beforehand.
constexpr double Sek = 1.0 / 86400.0;
// The clock counts in days from Monday 00:00 and wraps at 7.0, so 6.0 + 23.0 / 24 is Sunday 23:00
// and 0.75 is Monday 18:00.
constexpr double Min = 1.0 / 1440.0;

// A train line from TestowoZ; fields replaced by the map.
std::string Linia(const std::map<int, std::string>& zmiany = {}) {
    // The keys of the map are positions in this text, counted from 0: 0 holds the tracks, 3 the
    // time, 8 the greatest earliness in minutes, 10 the train number, 12 the train waited for and
    // 15 the consist.
    std::istringstream s(
        "1,2 0 1-5 04:02 80 100 2 10 -3 30 34101 4 none none 0 EN57,13,2 1,4 S,R 04:07 none none none none none "
        "tz wi none S5 0 ROJr 04:02 04:06 1b 04:10 Testowo_Zachodnie Wilamowice D x 1 1 none none S R 0 0 0");
    std::vector<std::string> pola;
    for (std::string p; s >> p;) pola.push_back(p);
    // A position outside the line throws here and does not build a wrong line quietly. A new value
    // must not contain a space, or it would count as two fields.
    for (const auto& [i, v] : zmiany) pola.at(static_cast<std::size_t>(i)) = v;
    std::string l;
    for (const auto& p : pola) l += (l.empty() ? "" : " ") + p;
    return l;
}

class Post : public ::testing::Test {
protected:
    // The generator is declared before the post because members are built in this order and the
    // post draws from this very object. That is why tests can copy los and compare the two
    // afterwards.
    Random los{7};
    TPostR p{los};
    std::vector<std::string> log;
    void SetUp() override {
        // Track "1" gets index 2 and track "2" gets index 1, so the number in a name and the index
        // used in the checks differ on purpose.
        p.SetTory("1,2,0,1,4;2,1,0,2,4");
        p.CzasPrzej = 3;
        p.Pojemnosc = 3;
        p.OnLog = [this](const std::string& m) { log.push_back(m); };
    }
    // A due train of priority `prio` on tracks "1" or "2", `minut` minutes before its time.
    TPoc Pociag(const std::string& numer, std::int32_t prio, std::int32_t minut, std::vector<std::int32_t> tory = {2}) {
        TPoc c;
        c.number = numer;
        c.priority = prio;
        c.tracks = std::move(tory);
        // Timers count upwards towards the due time at 0: 10 minutes before it is -600000, and a
        // positive value means the time has passed.
        c.timer = -minut * 60000;
        return c;
    }
};

TEST(PostRTory, RecordsBuildTheTrackTable) {
    Random los;
    TPostR p(los);
    // The single record asks for index 5, so the table grows to six entries and the first five are
    // gaps with exists false. Code that walks the table has to skip them.
    p.SetTory("1,5,0,0,0");
    ASSERT_EQ(p.TablicaTorow().size(), 6u);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(p.JestTor(i));
    const TTor& d = p.TablicaTorow()[5];
    EXPECT_TRUE(d.exists);
    // A direction field of 0 is stored as 1 with lodsZero set, so the direction is usable while
    // the original 0 is still known. Further down, -1 also sets lodsZero and 2 does not.
    EXPECT_EQ(d.lods, 1);
    EXPECT_TRUE(d.lodsZero);
    EXPECT_FALSE(d.bl);
    EXPECT_TRUE(d.TZP);

    p.SetTory("1,2,0,1,4;2,1,-1,2,4");
    ASSERT_EQ(p.TablicaTorow().size(), 3u) << "the table is emptied before the records";
    const TTor& t2 = p.TablicaTorow()[2];
    const TTor& t1 = p.TablicaTorow()[1];
    EXPECT_EQ(t2.name, "1");
    EXPECT_TRUE(t2.kw);
    EXPECT_EQ(t1.name, "2");
    EXPECT_TRUE(t1.kn);
    EXPECT_EQ(t1.lods, -1);
    EXPECT_TRUE(t1.lodsZero);
    for (const TTor* t : {&t1, &t2}) {
        EXPECT_TRUE(t->bl && t->oneWayBlock && t->waitsForMK);
        EXPECT_FALSE(t->wblOnDemand || t->TZP);
    }
    EXPECT_EQ(p.NazwaToru(1), "2");
    // Both a gap in the table and an index past its end give an empty name and no error.
    EXPECT_EQ(p.NazwaToru(0), "");
    EXPECT_EQ(p.NazwaToru(9), "");

    // Block codes as text.
    const std::vector<std::tuple<const char*, bool, bool, bool>> kody = {
        {"3", true, false, false}, {"5", false, true, false}, {"6", true, true, false}, {"1", false, false, true}};
    for (const auto& [kod, naZadanie, jednokierunkowa, czekaMK] : kody) {
        p.SetTory(std::string("1,0,2,0,") + kod);
        const TTor& t = p.TablicaTorow()[0];
        EXPECT_EQ(t.wblOnDemand, naZadanie) << kod;
        EXPECT_EQ(t.oneWayBlock, jednokierunkowa) << kod;
        EXPECT_EQ(t.waitsForMK, czekaMK) << kod;
        EXPECT_EQ(t.lods, 2);
        EXPECT_FALSE(t.lodsZero);
    }
    EXPECT_THROW(p.SetTory("1,x,0,0,0"), std::invalid_argument);
}

TEST_F(Post, QueriesDefaultAndTheLineMustReadOccupiedForTenSeconds) {
    EXPECT_TRUE(p.SprMK(1));
    EXPECT_FALSE(p.SprMW(1));
    EXPECT_FALSE(p.SprSZ(1, 10000));
    bool zajety = true;
    p.OnSprSZ = [&](int) { return zajety; };
    // The second argument adds milliseconds to the track's occupied count. 9999 falls one short of
    // the 10000 needed, the next call adds the missing one, and a call with 0 reads without
    // adding.
    EXPECT_FALSE(p.SprSZ(1, 9999));
    EXPECT_TRUE(p.SprSZ(1, 1));
    EXPECT_TRUE(p.SprSZ(1, 0)) << "a reading only";
    zajety = false;
    EXPECT_FALSE(p.SprSZ(1, 0));
    zajety = true;
    EXPECT_FALSE(p.SprSZ(1, 5000)) << "one free reading starts the count again";
}

TEST_F(Post, IntakeConvertsTheFields) {
    p.CzasPrzej = 5;
    p.WczytajRozklad({Linia({{3, "6:05"}, {10, "1"}}),
                      Linia({{3, "00:10"}, {8, "-60"}, {10, "2"}, {4, "none"}, {13, "none"}, {17, "none"},
                             {16, "none"}, {18, "none"}}),
                      Linia({{8, "-2000"}, {10, "3"}, {3, "20:00"}, {12, "8871"}, {15, "ET22_x,4,2"}})});
    ASSERT_EQ(p.Rozklad().size(), 3u);
    // Sorted by the appearance moment.
    const TPoc& a = p.Rozklad()[0];
    EXPECT_EQ(a.number, "1");
    // The row appears ahead of its time by the greatest earliness, the running time and 5 minutes
    // more: 3 + 5 + 5 = 13 minutes, so 6:05 becomes 5:52.
    EXPECT_NEAR(a.appear, 6.0 / 24 + 5 * Min - 13 * Min, 1e-12);
    EXPECT_EQ(a.days, ",1,2,3,4,5,");
    // The names "1,2" are stored as indices 2 and 1, in the order of the line, which is also the
    // order of preference when a queue is chosen.
    EXPECT_EQ(a.tracks, (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(a.waitFor, "0");
    EXPECT_EQ(a.stops, "1,4");
    EXPECT_EQ(a.odj, "04:07");

    const TPoc& c = p.Rozklad()[1];
    EXPECT_EQ(c.number, "3");
    // The earliness of -2000 is limited to -1430, and the part used for the appearance moment is
    // limited further to 720 minutes: 20:00 less 730 minutes gives 7:50.
    EXPECT_EQ(c.earlyMax, -1430);
    EXPECT_NEAR(c.appear, 20.0 / 24 - (720 + 5 + 5) * Min, 1e-12);
    EXPECT_EQ(c.waitFor, "8871");
    EXPECT_EQ(c.consist, "ET22 x,4,2");

    const TPoc& b = p.Rozklad()[2];
    EXPECT_EQ(b.number, "2");
    // 00:10 less 60 + 5 + 5 minutes falls on the day before, at 23:00. The row is therefore marked
    // and its days move back by one, Monday to Friday becoming Sunday to Thursday.
    EXPECT_NEAR(b.appear, 23.0 / 24, 1e-12);
    EXPECT_TRUE(b.mark);
    EXPECT_EQ(b.days, ",7,1,2,3,4,");
    EXPECT_EQ(b.speed, 40);
    EXPECT_EQ(b.turnMin, 0);
    EXPECT_EQ(b.wait4, "none");
    EXPECT_EQ(b.stops, "");
    EXPECT_EQ(b.odj, "00:00");
    EXPECT_EQ(b.dayIdx, -1);
}

TEST_F(Post, IntakeLabelsUnknownTracksAndErrors) {
    // Only lines under a heading "A" count, and that heading may come more than once. Train 1
    // stands before any heading and train 3 under B; train 4 is under A but names track 7, which
    // does not exist, so it is logged and left out.
    p.WczytajRozklad({Linia({{10, "1"}}), "label A", Linia({{10, "2"}}), "label B", Linia({{10, "3"}}), "label A",
                      Linia({{10, "4"}, {0, "7"}})},
                     "A");
    ASSERT_EQ(p.Rozklad().size(), 1u);
    EXPECT_EQ(p.Rozklad()[0].number, "2");
    EXPECT_EQ(log, (std::vector<std::string>{"Błąd wczytywania rozkładu jazdy pociągu 4"}));

    // An unreadable line changes nothing and names the train and the line.
    for (const auto& [pole, wartosc] : std::vector<std::pair<int, std::string>>{{5, "80.5"}, {3, "none"}, {11, "x"}}) {
        try {
            // The first line is good and the second is not. The error gives the line counted from
            // 1, and train 5 must not get in either: the one row from the earlier reading stays in
            // place.
            p.WczytajRozklad({Linia({{10, "5"}}), Linia({{10, "6"}, {pole, wartosc}})});
            ADD_FAILURE() << pole;
        } catch (const BladRozkladuPosterunku& e) {
            EXPECT_EQ(e.Linia(), 2);
            EXPECT_EQ(e.Numer(), "6");
            EXPECT_STREQ(e.what(), "Błąd przy wczytywaniu rozkładu jazdy pociągu 6.");
        }
        EXPECT_EQ(p.Rozklad().size(), 1u) << pole;
    }
}

TEST_F(Post, TheClockRunsInSubStepsOfAtMostOneSecondAndWrapsTheWeek) {
    // A marker event's timer shows the ms the sub-steps took: three of 5/6 s
    // round to 833 ms each.
    p.UstawCzas(1.0);
    p.DodajZdarzenie(ZdZnacznikPytania, 10000);
    p.SymulujDo(1.0 + 2.5 * Sek);
    // 2.5 seconds make three sub-steps of 833.3 ms, each rounded to 833, so 2499 ms come off the
    // timer although the clock itself lands exactly on the target.
    EXPECT_EQ(p.Zdarzenia().at(0).timer, 10000 - 3 * 833);
    EXPECT_DOUBLE_EQ(p.Czas(), 1.0 + 2.5 * Sek);

    // 6.9999 to 7.0 and 0.0 to 0.0001: nine sub-steps of 960 ms each side.
    p.DodajZdarzenie(ZdZnacznikPytania, 20000, "wrap");
    p.UstawCzas(6.9999);
    p.SymulujDo(0.0001);
    EXPECT_DOUBLE_EQ(p.Czas(), 0.0001);
    // 0.0001 day is 8640 ms, and nine sub-steps of 960 ms fit without rounding. The two sides of
    // the week's end together take off 17280 ms.
    EXPECT_EQ(p.Zdarzenia().back().timer, 20000 - 2 * 8640);

    p.DodajZdarzenie(ZdZnacznikPytania, 10000);
    p.UstawCzas(3.5);
    // A target a little behind the clock is not taken for a week's wrap: nothing runs, and neither
    // the clock nor the timer moves.
    p.SymulujDo(3.2);
    EXPECT_DOUBLE_EQ(p.Czas(), 3.5);
    EXPECT_EQ(p.Zdarzenia().back().timer, 10000);
}

TEST_F(Post, ATrainAppearsIsMarkedAndEntersItsQueue) {
    std::vector<std::string> kursy;
    p.OnKursowanie = [&](const std::string& n, std::int32_t d, bool k) {
        kursy.push_back(n + " " + std::to_string(d) + (k ? " jedzie" : " odwołany"));
    };
    p.PrOp = 0;
    p.WczytajRozklad({Linia({{3, "00:10"}, {8, "-60"}, {10, "100"}})});  // appears Sunday 23:02 for Monday
    p.UstawCzas(6.0 + 23.0 / 24);
    p.SymulujDo(6.0 + 23.0 / 24 + 3 * Min);
    EXPECT_EQ(kursy, (std::vector<std::string>{"100 0 jedzie"})) << "Monday's run";
    ASSERT_EQ(p.Odjazdy().size(), 1u);
    EXPECT_FALSE(p.Odjazdy()[0].mark);
    EXPECT_EQ(p.Rozklad()[0].timer, 0) << "the 10 s lock-out has passed";
    // The run appears 60 + 3 + 5 = 68 minutes before 00:10, and its timer starts from there.
    EXPECT_EQ(log.at(0), "Dodano 100 do listy FOdjazd, timer=-68 min");

    // 00:05 (WyprzZPoz 5): into the queue of its first usable track. Each
    // sub-step's ms are rounded, so the count may run a few seconds ahead.
    p.SymulujDo(5 * Min - 5 * Sek);
    EXPECT_TRUE(p.TablicaTorow()[2].queue.empty());
    p.SymulujDo(5 * Min + Sek);
    ASSERT_EQ(p.TablicaTorow()[2].queue.size(), 1u);
    EXPECT_EQ(log.back(), "Dodano 100 do kolejki dostępu do toru 1 [2]");
    p.SymulujDo(5 * Min + 2 * Sek);
    EXPECT_TRUE(p.Odjazdy().empty()) << "it leaves the waiting list in the next step";
}

TEST_F(Post, ARunDueAtMondayMidnightComesDueAsTheWeekWraps) {
    // 00:08 with no earliness and CzasPrzej 3: its moment is Monday 00:00,
    // which no step after the wrap starts before.
    std::vector<std::string> kursy;
    p.OnKursowanie = [&](const std::string& n, std::int32_t d, bool) { kursy.push_back(n + " " + std::to_string(d)); };
    p.PrOp = 0;
    p.WczytajRozklad({Linia({{3, "00:08"}, {8, "0"}, {10, "100"}})});
    // The comparison is exact on purpose: 8 minutes less the running time of 3 and the further 5
    // must give 0.0 itself, or the test would miss the edge it is for.
    ASSERT_EQ(p.Rozklad()[0].appear, 0.0);
    p.UstawCzas(7.0 - 2 * Min);
    p.SymulujDo(Min);
    EXPECT_EQ(kursy, (std::vector<std::string>{"100 0"})) << "Monday's run, once";
    p.SymulujDo(1.0 + Min);
    EXPECT_EQ(kursy, (std::vector<std::string>{"100 0", "100 1"})) << "and Tuesday's as any day's";
}

TEST_F(Post, TheLockOutKeepsCountingAfterAStateLoad) {
    // The post counts down only the rows it knows to be counting: a loaded
    // state brings other counting rows, and they must count on.
    const std::vector<std::string> rozklad{Linia({{3, "00:10"}, {8, "-60"}, {10, "100"}})};
    p.PrOp = 0;
    p.WczytajRozklad(rozklad);
    p.UstawCzas(6.0 + 23.0 / 24);
    // The run appears at 23:02 and this stops 2 seconds later, inside the 10 second lock-out, so
    // the saved state holds a row that is still counting.
    p.SymulujDo(6.0 + 23.0 / 24 + 2 * Min + 2 * Sek);
    ASSERT_GT(p.Rozklad()[0].timer, 0) << "the run appeared at 23:02 and is locked out";

    Random los2{99};
    TPostR k(los2);
    // The second post needs the same tracks and timetable before loading, since a state block is
    // refused by a post set up otherwise. It is stopped at 23:01, before the run appears, so it
    // has no counting rows of its own.
    k.SetTory(p.Tory());
    k.WczytajRozklad(rozklad);
    k.UstawCzas(6.0 + 23.0 / 24);
    k.SymulujDo(6.0 + 23.0 / 24 + Min);
    ASSERT_EQ(k.Rozklad()[0].timer, 0);
    ByteWriter w;
    p.ZapiszStan(w);
    const std::vector<std::uint8_t> blok = w.take();
    ByteReader r(blok);
    ASSERT_TRUE(k.WczytajStan(r));

    for (TPostR* post : {&p, &k}) post->SymulujDo(6.0 + 23.0 / 24 + 2 * Min + 5 * Sek);
    EXPECT_GT(k.Rozklad()[0].timer, 0);
    EXPECT_EQ(k.Rozklad()[0].timer, p.Rozklad()[0].timer);
    for (TPostR* post : {&p, &k}) post->SymulujDo(6.0 + 23.0 / 24 + 2 * Min + 15 * Sek);
    EXPECT_EQ(k.Rozklad()[0].timer, 0);
    EXPECT_EQ(p.Rozklad()[0].timer, 0);
    EXPECT_EQ(k.Odjazdy().size(), 1u) << "the run does not appear twice";
}

TEST_F(Post, TheShiftChangesAt6And18) {
    p.SetTory("");  // no track draws anything
    p.UstawCzas(0.75 - 2 * Sek);
    // The copy foretells the draw for the new signaller. Comparing the next raw values afterwards
    // shows that crossing 18:00 took one number from the generator and no more.
    Random kopia = los;
    const int nowy = kopia.next(LiczbaDyzurnych);
    p.SymulujDo(0.75 + 2 * Sek);
    EXPECT_EQ(p.IndeksDyzurnego(), nowy);
    EXPECT_EQ(kopia.nextRaw(), los.nextRaw()) << "one draw only";
    EXPECT_FALSE(p.Dyzurny().empty());
}

TEST_F(Post, ARunWaitingForAConsistThatNeverComesIsDroppedAfter12Hours) {
    int kursy = 0;
    p.OnKursowanie = [&](const std::string&, std::int32_t, bool) { ++kursy; };
    TPoc a = Pociag("300", 4, 0);
    a.waitFor = "299";
    a.dayIdx = 1;
    // 43200000 ms are 12 hours. The first step of 400 ms ends 100 ms short of the limit and the
    // second one passes it by 100 ms.
    a.timer = 43200000 - 500;
    TR::Odjazdy(p) = {a};
    p.Krok(0.0, 400 / 86400000.0);
    EXPECT_EQ(TR::Odjazdy(p).size(), 1u);
    p.Krok(0.0, 200 / 86400000.0);
    EXPECT_EQ(log.back(), "Usuwanie 300 z kolejki - zbyt długi czas oczekiwania");
    // Going over the limit logs the removal, but the row leaves the list in the following step, so
    // a step of zero length is enough here.
    p.Krok(0.0, 0.0);
    EXPECT_TRUE(TR::Odjazdy(p).empty());
    EXPECT_EQ(kursy, 0);
}

TEST_F(Post, DelayAndCancelDrawsFollowTheLevels) {
    TPoc c;
    c.latePct = 20;
    c.earlyPct = 10;
    c.lateMax = 30;
    c.earlyMax = -5;
    c.runPct = 50;
    for (int poziom : {0, 5, 10}) {
        p.PrOp = ProcentDlaPoziomu(poziom);
        p.PrDod = ProcentDlaPoziomu(poziom);
        int pozne = 0, wczesne = 0, kursy = 0;
        constexpr int N = 4000;
        // The draws are random, so 4000 of them are compared as shares with a margin. The limits
        // -5 and 30 are checked on every draw, because no level may stretch the delay itself.
        for (int i = 0; i < N; ++i) {
            const std::int32_t d = TR::Opoznienie(p, c);
            ASSERT_GE(d, -5);
            ASSERT_LE(d, 30);
            pozne += d > 0;
            wczesne += d < 0;
            kursy += TR::Kurs(p, c);
        }
        if (poziom == 0) {
            EXPECT_EQ(pozne + wczesne, 0);
            EXPECT_EQ(kursy, 0) << "every run below 100 % is cancelled";
        } else if (poziom == 5) {
            // The factors are one minus the square root of the share cut off by rounding. Half a
            // minute out of 30 is 1/60, which gives 0.871, and out of 5 it is 0.1, which gives
            // 0.684. About 697 late runs are therefore expected here, give or take 80.
            EXPECT_NEAR(pozne, N * 0.2 * 0.871, N * 0.02);
            // An early draw of at most 5 minutes is 0 below w = 0.1.
            EXPECT_NEAR(wczesne, N * 0.1 * 0.684, N * 0.02);
            EXPECT_NEAR(kursy, N * 0.5, N * 0.04);
        } else {
            // 400 %: r < 80 late, every other r early; draws below half a
            // minute round to 0 (w < 1/60 for the late ones: 12.9 %).
            EXPECT_NEAR(pozne, N * 0.8 * 0.871, N * 0.03);
            EXPECT_NEAR(wczesne, N * 0.2 * 0.684, N * 0.03);
            // A 50 % chance raised to 400 % is above certainty, so every run goes and the count is
            // exact.
            EXPECT_EQ(kursy, N);
        }
    }
    // A train that always runs takes nothing from the generator.
    c.runPct = 100;
    Random a = los;
    EXPECT_TRUE(TR::Kurs(p, c));
    EXPECT_EQ(a.nextRaw(), los.nextRaw());
}

TEST_F(Post, QueuesTakeTrainsByCapacityAndPriority) {
    // The reference follows the post's own list, so later steps show up in it without fetching it
    // again.
    auto& odj = TR::Odjazdy(p);
    odj = {Pociag("a", 4, 1), Pociag("b", 2, 1), Pociag("c", 4, 1), Pociag("d", 5, 1)};
    p.Krok(0.0, 0.0);
    const auto& q = p.TablicaTorow()[2].queue;
    ASSERT_EQ(q.size(), 3u) << "Pojemnosc 3";
    EXPECT_EQ(q[0].number, "b");
    EXPECT_EQ(q[1].number, "a");
    EXPECT_EQ(q[2].number, "c");
    // A train taken into a queue stays in the departures list until the next step clears it out,
    // so both lists hold it for a moment and the count below needs this second step.
    p.Krok(0.0, 0.0);
    ASSERT_EQ(odj.size(), 1u);
    EXPECT_EQ(odj[0].number, "d");

    // Pojemnosc 0 acts as 1; a closed first track sends the train to the next.
    TPostR r(los);
    r.SetTory("1,2,0,1,4;2,1,0,2,4");
    r.TablicaTorow()[2].ZMK = true;
    TR::Odjazdy(r) = {Pociag("e", 4, 1, {2, 1}), Pociag("f", 4, 1, {2})};
    r.Krok(0.0, 0.0);
    EXPECT_EQ(r.TablicaTorow()[1].queue.size(), 1u);
    EXPECT_EQ(r.WKolejkach(), 1);
    r.Krok(0.0, 0.0);
    ASSERT_EQ(TR::Odjazdy(r).size(), 1u);
    EXPECT_EQ(TR::Odjazdy(r)[0].number, "f") << "its only track is closed";
}

TEST_F(Post, ConsistTakeOverAddsTheMissingTurnRound) {
    std::vector<std::string> opoznienia;
    p.OnOpoznienie = [&](const std::string& n, std::int32_t d, std::int32_t t) {
        opoznienia.push_back(n + " " + std::to_string(d) + " " + std::to_string(t));
    };
    p.PrOp = 0;
    TPoc a = Pociag("200", 4, 10);
    a.waitFor = "199";
    a.turnMin = 30;
    a.dayIdx = 2;
    TR::Odjazdy(p) = {a};
    TPoc r;
    r.number = "199";
    // The consist arrived 5 minutes ago and needs 30 to turn round, so 25 are missing, while the
    // train is 10 minutes before its time: 25 - 10 = 15 minutes late.
    r.timer = 5 * 60000;  // arrived 5 minutes ago
    TR::Przyjete(p) = {r};
    p.Krok(0.0, 0.0);
    // 25 turn-round minutes missing, 10 minutes before its time: 15 minutes late.
    EXPECT_EQ(opoznienia, (std::vector<std::string>{"200 2 15"}));
    // The timer moves from -10 to -25 minutes, which is when the turn-round ends. Setting waitFor
    // to "0" and taking the arrival out keep the same consist from being handed over again.
    EXPECT_EQ(TR::Odjazdy(p)[0].timer, -25 * 60000);
    EXPECT_EQ(TR::Odjazdy(p)[0].waitFor, "0");
    EXPECT_TRUE(TR::Przyjete(p).empty());
}

TEST_F(Post, ALessImportantTrainWaitsForAnImportantOneDueSoonAfter) {
    p.CzasPrzej = 5;
    p.Pojemnosc = 5;
    // Freight due at 10:00 (now 09:59), a fast train at 10:05 or 10:07.
    for (const auto& [szybki, wynik] : std::vector<std::pair<int, bool>>{{6, false}, {8, true}}) {
        TR::Odjazdy(p) = {Pociag("fast", 5, szybki)};
        EXPECT_EQ(p.MoznaWyprawic(2, 2, -60000), wynik) << szybki;
        EXPECT_TRUE(p.MoznaWyprawic(1, 2, -60000)) << "another track";
        EXPECT_TRUE(p.MoznaWyprawic(2, 4, -60000)) << "priority 4 is not held";
    }
    TR::Odjazdy(p) = {};
    // The important train counts in the track's queue just as it does in the departures list.
    p.TablicaTorow()[2].queue = {Pociag("fast", 5, 6)};
    EXPECT_FALSE(p.MoznaWyprawic(2, 2, -60000));
    p.Pojemnosc = 1;
    EXPECT_TRUE(p.MoznaWyprawic(2, 2, -60000)) << "the queues are full";
}

TEST_F(Post, EventsAreRetimedAndServedInTurn) {
    p.DodajZdarzenie(ZdZrozumial, 5000, "a");
    // An event of the same kind and text is not added again but takes the new time. ZdJakiNr goes
    // further: "y" replaces "x" in the same entry. A time of 0 is stored as 1, so the event is
    // still served by a later step.
    p.DodajZdarzenie(ZdZrozumial, 2000, "a");
    p.DodajZdarzenie(ZdJakiNr, 4000, "x");
    p.DodajZdarzenie(ZdJakiNr, 3000, "y");
    p.DodajZdarzenie(ZdJakiTor, 0);
    ASSERT_EQ(p.Zdarzenia().size(), 3u);
    EXPECT_EQ(p.Zdarzenia()[0].timer, 2000);
    EXPECT_EQ(p.Zdarzenia()[1].s1, "y");
    EXPECT_EQ(p.Zdarzenia()[1].timer, 3000);
    EXPECT_EQ(p.Zdarzenia()[2].timer, 1);

    TPostR r(los);
    r.SetTory("1,0,0,0,2");
    // The third text is the running count, which keeps the two events of 5000 ms apart so that
    // both stay in the list.
    for (int t : {5000, 5000, 9000}) r.DodajZdarzenie(ZdPrzekazanie, t, std::to_string(t), std::to_string(r.Zdarzenia().size()));
    r.Krok(0.0, 4000 / 86400000.0);
    EXPECT_EQ(r.Zdarzenia()[0].timer, 1000);
    EXPECT_EQ(r.Zdarzenia()[1].timer, 1000);
    EXPECT_EQ(r.Zdarzenia()[2].timer, 9000) << "waits while others are due sooner";

    // A block event without a track index is dropped unfired.
    int wbl = 0;
    r.OnBLWbl = [&](int) { ++wbl; };
    r.DodajZdarzenie(ZdBLWbl, 1, "x");
    // Both events come due in the same step; "x" cannot be read as an index and goes without a
    // call, while "0" fires.
    r.DodajZdarzenie(ZdBLWbl, 1, "0");
    r.Krok(0.0, 1 / 86400000.0);
    EXPECT_EQ(wbl, 1);
}

TEST_F(Post, TheQuestionWhatHasLeftIsAskedOnceIn30Seconds) {
    int pytania = 0;
    p.OnTelCoWyjechalo = [&] { ++pytania; };
    auto krok = [&](int ms) { p.Krok(0.0, ms / 86400000.0); };
    p.DodajZdarzenie(ZdCoWyjechalo, 1, "2");
    krok(1);
    EXPECT_EQ(pytania, 1);
    EXPECT_EQ(p.OchlodzeniePytania(), 30000);
    ASSERT_EQ(p.Zdarzenia().size(), 1u);
    EXPECT_EQ(p.Zdarzenia()[0].kind, ZdZnacznikPytania);
    // Another track makes no difference while the 30 seconds run: the pause belongs to the post as
    // a whole.
    p.DodajZdarzenie(ZdCoWyjechalo, 1, "1");
    krok(1);
    EXPECT_EQ(pytania, 1);
    EXPECT_EQ(p.Zdarzenia().size(), 1u) << "dropped, no new marker";
    // Stepping on 30 seconds ends the pause, so what stops the next question is the train now
    // known on this line.
    p.TablicaTorow()[2].lineTrain = "5";
    krok(30000);
    p.DodajZdarzenie(ZdCoWyjechalo, 1, "2");
    krok(1);
    EXPECT_EQ(pytania, 1) << "the post knows what is on the line";
}

TEST_F(Post, TheCallEndsOnlyWhenNothingIsDueWithin15Seconds) {
    int zglos = 0, koniec = 0;
    p.OnTelZglos = [&] { ++zglos; };
    p.OnTelKoniec = [&] { ++koniec; };
    p.OnTelZPoz = [](const std::string&, const std::string&, bool) {};
    auto krok = [&](int ms) {
        // The time is cut into steps of 100 ms, so that timers depending on one another act in
        // order and not all within one long step.
        for (int i = 0; i < ms / 100; ++i) p.Krok(0.0, 100 / 86400000.0);
    };
    p.Wywolanie();
    krok(6000);
    EXPECT_EQ(zglos, 1);
    EXPECT_EQ(p.KoniecRozmowyTimer(), 0);
    p.OtworzRozmowe();
    p.UzbrojKoniecRozmowy();
    EXPECT_GE(p.KoniecRozmowyTimer(), 4000);
    p.DodajZdarzenie(ZdZapytajPozwolenia, 14000, "1", "0");
    krok(13000);
    EXPECT_EQ(koniec, 0) << "its own question is due within 15 s";
    // The question falls due 14 seconds after it was queued, inside this stretch. Once it is
    // asked, the end of the call no longer counts down and has to be armed again after the answer.
    krok(2000);
    EXPECT_EQ(koniec, 0);
    EXPECT_EQ(p.KoniecRozmowyTimer(), RozmowaCzekaNaFraze) << "it asked and waits for the answer";
    p.UzbrojKoniecRozmowy();
    krok(6000);
    EXPECT_EQ(koniec, 1);
    EXPECT_EQ(p.KoniecRozmowyTimer(), BrakRozmowy);
}

TEST_F(Post, TheStateBlockRoundTripsAndRefusesAnotherTimetable) {
    p.WczytajRozklad({Linia({{10, "1"}}), Linia({{10, "2"}, {3, "05:00"}})});
    TR::Rozklad(p)[1].timer = 777;
    TPoc q = Pociag("9ż", 4, 3);
    // All the flags are set and the number holds a letter outside ASCII, so a flag lost or a text
    // cut by bytes would show after loading.
    q.announced = q.asked = q.reported = q.wblSent = q.nmpSent = true;
    p.TablicaTorow()[2].queue = {q};
    p.TablicaTorow()[1].expected = {"x", "y"};
    TR::Odjazdy(p) = {Pociag("o", 2, 10)};
    p.DodajZdarzenie(ZdOdjazd, 4321, "s1", "s2", "s3");
    p.UstawCzas(2.25);
    p.PrOp = 16;

    ByteWriter w;
    p.ZapiszStan(w);
    const std::vector<std::uint8_t> blok = w.take();

    Random los2{99};
    TPostR k(los2);
    k.SetTory(p.Tory());
    k.WczytajRozklad({Linia({{10, "1"}}), Linia({{10, "2"}, {3, "05:00"}})});
    ByteReader r(blok);
    std::string powod;
    ASSERT_TRUE(k.WczytajStan(r, &powod)) << powod;
    EXPECT_TRUE(r.atEnd());
    ByteWriter w2;
    k.ZapiszStan(w2);
    // Writing the loaded post again must give the same bytes, which covers the saved fields that
    // are not checked one by one below.
    EXPECT_EQ(w2.data(), blok);
    EXPECT_EQ(k.PrOp, 16);
    EXPECT_EQ(k.Rozklad()[1].timer, 777);
    const TPoc& kq = k.TablicaTorow()[2].queue.at(0);
    EXPECT_EQ(kq.number, "9ż");
    EXPECT_TRUE(kq.announced && kq.asked && kq.reported && kq.wblSent && kq.nmpSent);
    ASSERT_EQ(k.Zdarzenia().size(), 1u);
    EXPECT_EQ(k.Zdarzenia()[0].timer, 4321);
    EXPECT_EQ(k.Zdarzenia()[0].s3, "s3");

    // Another timetable, another track table, a cut block, a damaged count:
    // refused, nothing changes and the reader stays.
    TPostR inny(los2);
    inny.SetTory(p.Tory());
    inny.WczytajRozklad({Linia({{10, "1"}})});
    TPostR krotszy(los2);
    krotszy.SetTory("1,0,0,0,2");
    // This post has no track "2", so its lines name track "1" alone; with the default tracks they
    // would be logged and dropped. That leaves it with two rows, like the post that wrote the
    // block.
    krotszy.WczytajRozklad({Linia({{10, "1"}, {0, "1"}}), Linia({{10, "2"}, {0, "1"}})});
    std::vector<std::uint8_t> uciety(blok.begin(), blok.end() - 10);
    std::vector<std::uint8_t> zlyLicznik = blok;
    // The repeat-back list's count sits after 2 + 2 Int32, the Double, Int32, Int16 and Int32.
    zlyLicznik[4 * 4 + 8 + 4 + 2 + 4] = 0xff;
    for (auto [post, bajty] : std::vector<std::pair<TPostR*, const std::vector<std::uint8_t>*>>{
             {&inny, &blok}, {&krotszy, &blok}, {&k, &uciety}, {&k, &zlyLicznik}}) {
        // The block holds the time 2.25, so a clock set to 1.5 would give away a load that changed
        // something before it was refused.
        k.UstawCzas(1.5);
        inny.UstawCzas(1.5);
        krotszy.UstawCzas(1.5);
        ByteWriter przed;
        post->ZapiszStan(przed);
        ByteReader rr(*bajty);
        EXPECT_FALSE(post->WczytajStan(rr, &powod));
        EXPECT_FALSE(powod.empty());
        EXPECT_EQ(rr.offset(), 0u);
        ByteWriter po;
        post->ZapiszStan(po);
        EXPECT_EQ(po.data(), przed.data()) << powod;
    }
}

}  // namespace
}  // namespace nemb
