// A line post: its configuration, the crossings' sequence, the block
// signals and their codes, the trains announced, approaching and passing,
// the phrase methods, the state block and the status panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "posts/PostD.h"
#include "posts/PostDKonfiguracja.h"

namespace nemb {

// Reaches the post's inner state for the cases that need it set up directly.
class TPostDTest {
public:
    // These return references to the live members, so a test can plant a train or alter a track
    // without the checks and queued answers of the public methods. The class stands in nemb and
    // not in the unnamed namespace, where a friend declaration in a header can name it.
    static std::vector<TPociagD>& P(TPostD& p) { return p.listaP_; }
    static std::vector<TPociagD>& N(TPostD& p) { return p.listaN_; }
    static std::vector<TPrzejazdD>& Przejazdy(TPostD& p) { return p.przejazdy_; }
    static std::vector<TTorD>& Tory(TPostD& p) { return p.tory_t_; }
};

namespace {

using T = TPostDTest;

// A post as the station configures it, with every event it raises recorded
// with the post's own clock in ms.
class PostD : public ::testing::Test {
protected:
    // The fixed seed makes the drawn delays repeat from run to run. It must be declared before the
    // posts, which take it in their initializers, because members are initialized in order of
    // declaration.
    Random los{11};
    TPostD skp{los};
    TPostD te{los};
    // One clock serves both posts: stepping either of them advances it, so recorded times count
    // from the start of the test and not from a post's first step.
    std::int32_t ms = 0;
    std::vector<std::string> log;
    // Entries read "8000 Rg2+": the time, a space, then the event. They don't say which post
    // raised them, so a test that steps both must clear the list in between.
    std::vector<std::string> zdarzenia;

    void SetUp() override {
        Konfiguruj(skp, KonfiguracjaPostSKPTW);
        Konfiguruj(te, KonfiguracjaTeczy);
        for (TPostD* p : {&skp, &te}) Nagrywaj(*p);
    }
    // The handlers capture by value and so hold their own copy of zapisz; a reference to that
    // local would dangle once the method returns. The fixture pointer inside the copy stays valid,
    // since the posts are members of the same fixture.
    void Nagrywaj(TPostD& p) {
        auto zapisz = [this](std::string s) { zdarzenia.push_back(std::to_string(ms) + " " + s); };
        p.OnLog = [this](const std::string& m) { log.push_back(m); };
        p.OnSterRg = [=](int n, bool z) { zapisz("Rg" + std::to_string(n) + (z ? "+" : "-")); };
        p.OnSterSD = [=](int n, bool z) { zapisz("SD" + std::to_string(n) + (z ? "+" : "-")); };
        p.OnSemOdsP = [=](int n, bool w) { zapisz("SemP" + std::to_string(n) + (w ? "+" : "-")); };
        p.OnSemOdsN = [=](int n, bool w) { zapisz("SemN" + std::to_string(n) + (w ? "+" : "-")); };
        p.OnTelPrzejechalP = [=](const std::string& n, const std::string& t) { zapisz("PrzejechalP " + n + " " + t); };
        p.OnTelPrzejechalN = [=](const std::string& n, const std::string& t) { zapisz("PrzejechalN " + n + " " + t); };
        p.OnBLPoKoP = [=](int n) { zapisz("BLPoKoP" + std::to_string(n)); };
        p.OnBLdPoKoP = [=](int n) { zapisz("BLdPoKoP" + std::to_string(n)); };
        p.OnRozkazSP = [=](const std::string& n, std::int32_t r, std::int32_t t) {
            zapisz("RozkazSP " + n + " " + std::to_string(r) + " " + std::to_string(t));
        };
    }
    // Steps of dt ms until `doMs` ms have passed.
    void Krok(TPostD& p, std::int32_t doMs, std::int32_t dt = 1000) {
        // Time moves in whole steps, so a duration that is no multiple of dt is rounded up. The
        // clock is advanced before the post is stepped, which stamps an event with the end of its
        // step: what happens in the first step is recorded at 1000. The second argument is the
        // time in days, starting at 1.1, that is 02:24 on day 1.
        for (std::int32_t k = 0; k < doMs; k += dt) {
            ms += dt;
            p.Krok(dt, 1.1 + ms / 86400000.0);
        }
    }
    // What was recorded, without the times.
    std::vector<std::string> Bez() const {
        std::vector<std::string> w;
        // Cuts after the first space, so later spaces in "PrzejechalP 34101 1" survive. An entry
        // without a space is kept whole, because npos + 1 wraps to 0.
        for (const std::string& z : zdarzenia) w.push_back(z.substr(z.find(' ') + 1));
        return w;
    }
    // Returns the first queued event of the kind, or null. The pointer leads into the post's
    // queue, so read it before the next step or phrase changes that queue.
    static const TZdarzenieTelD* Zdarzenie(const TPostD& p, std::int32_t kind) {
        for (const TZdarzenieTelD& z : p.Zdarzenia())
            if (z.kind == kind) return &z;
        return nullptr;
    }
    // The detection point of the post's own crossing on track t, passed in
    // P (half 1 then half 2) or N: the four changes of its halves' free states.
    static void Przejazd(TPostD& p, int t, bool kierP, const std::string& numer) {
        // Five states give four changes: the first half is taken, then both are, then the first is
        // freed, then the second. Each call passes the state before and after, so consecutive
        // calls have to join up.
        const bool s[5][2] = {{true, true}, {false, true}, {false, false}, {true, false}, {true, true}};
        for (int i = 0; i < 4; ++i) {
            const auto& a = s[i];
            const auto& b = s[i + 1];
            // N meets half 2 first: the same states with the halves exchanged.
            if (kierP)
                p.PociagPrzejechal(0, t, 0, a[0], a[1], b[0], b[1], numer);
            else
                p.PociagPrzejechal(0, t, 0, a[1], a[0], b[1], b[0], numer);
        }
    }
};

TEST(PostDKonfiguracja, TracksAndCrossingsAreReadFromTheirTexts) {
    Random los;
    TPostD p(los);
    // One star gives a track a block signal, a second one adds announcing by telephone as well.
    p.SetTory("1*,2**,3");
    ASSERT_EQ(p.TablicaTorow().size(), 3u);
    const std::vector<std::tuple<std::string, bool, bool>> tory = {
        {"1", true, false}, {"2", true, true}, {"3", false, false}};
    for (std::size_t i = 0; i < tory.size(); ++i) {
        EXPECT_EQ(p.TablicaTorow()[i].name, std::get<0>(tory[i]));
        EXPECT_EQ(p.TablicaTorow()[i].sem, std::get<1>(tory[i]));
        EXPECT_EQ(p.TablicaTorow()[i].TZP, std::get<2>(tory[i]));
    }
    EXPECT_TRUE(p.Odstepowy());
    EXPECT_TRUE(p.CzyZapowiadanieTel("2"));
    p.SetTory("1,2");
    // With no starred track left the post no longer counts as a block post. Setting the tracks
    // again replaces the earlier list.
    EXPECT_FALSE(p.Odstepowy());

    p.SetRogatkiL("4,5;;7");
    p.SetRogatkiP("1,x,2");
    p.SetSygnD("");
    // Semicolons separate crossings and commas the barriers of one crossing. The empty middle
    // group still counts, which keeps "7" with the third crossing.
    ASSERT_EQ(p.Przejazdy().size(), 3u);
    EXPECT_EQ(p.Przejazdy()[0].L, (std::vector<std::int32_t>{4, 5}));
    EXPECT_TRUE(p.Przejazdy()[1].L.empty());
    EXPECT_EQ(p.Przejazdy()[2].L, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(p.Przejazdy()[0].P, (std::vector<std::int32_t>{1, 2})) << "an item that is no integer is skipped";
    EXPECT_EQ(p.SygnD(), " ");

    // The line posts: a blank left group still makes Tęcza's one crossing.
    TPostD te(los);
    Konfiguruj(te, KonfiguracjaTeczy);
    ASSERT_EQ(te.Przejazdy().size(), 1u);
    // The crossing exists with nothing on its left side; its barriers 0 and 1 are both on the
    // right.
    EXPECT_TRUE(te.Przejazdy()[0].L.empty());
    EXPECT_EQ(te.Przejazdy()[0].P, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(te.TablicaTorow()[1].name, "2");
    EXPECT_FALSE(te.TablicaTorow()[1].TZP);
}

TEST_F(PostD, AnEventQueuedAgainIsRetimedAndTheHistoryKeepsTwentyNumbers) {
    skp.DodajZdarzenie(ZdDZezwolenie, 9000, "123");
    skp.DodajZdarzenie(ZdDZezwolenie, 2000, "123");
    skp.DodajZdarzenie(ZdDZezwolenie, 2000, "124");
    // Kind and text together identify an event: the second call only moves "123" from 9000 to 2000
    // ms, while "124" is a new entry.
    ASSERT_EQ(skp.Zdarzenia().size(), 2u);
    EXPECT_EQ(skp.Zdarzenia()[0].delay, 2000);

    for (int i = 0; i < 21; ++i) skp.ZapamietajNumer("n" + std::to_string(i) + "_a_very_long_number");
    ASSERT_EQ(skp.Historia().size(), 20u);
    // Newest first and cut to 16 characters. With 21 numbers stored, n0 has fallen off the end and
    // n1 is the last of the twenty.
    EXPECT_EQ(skp.Historia()[0], "n20_a_very_long_");
    EXPECT_EQ(skp.Historia()[19], "n1_a_very_long_n");
}

TEST_F(PostD, ACrossingLightsAtOnceClosesItsGroupsAtEightAndSixteenSecondsAndOpensBoth) {
    skp.ZamknieciePrzejazdu("1", -1);
    Krok(skp, 17000);
    // Road signals come on in the first step, one barrier pair falls at 8 s and the other at 16 s.
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"1000 SD4+", "1000 SD5+", "1000 SD6+", "1000 SD7+", "8000 Rg2+",
                                                   "8000 Rg3+", "16000 Rg4+", "16000 Rg5+"}));
    const TZdarzenieTelD* kontrola = Zdarzenie(skp, ZdDKontrolaPrzejazdu);
    ASSERT_NE(kontrola, nullptr);
    // The check is queued when the closing ends at 16 s, with a drawn delay of 13000 to 17999 ms.
    // One more step has run since, hence the 1000 taken off both bounds.
    EXPECT_GE(kontrola->delay, 13000 - 1000);
    EXPECT_LE(kontrola->delay, 17999 - 1000);
    // The phase stops at 16000, the fully closed state, although 17 s have passed.
    EXPECT_EQ(skp.Przejazdy()[0].phase, 16000);

    zdarzenia.clear();
    skp.OtwarciePrzejazdu();
    Krok(skp, 9000);
    // Opening is not closing in reverse: the four barriers rise together in the first step, and
    // the road signals go out 7 s after that.
    EXPECT_EQ(zdarzenia, (std::vector<std::string>{"18000 Rg2-", "18000 Rg3-", "18000 Rg4-", "18000 Rg5-",
                                                   "25000 SD4-", "25000 SD5-", "25000 SD6-", "25000 SD7-"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Otwieranie przejazdu 0"), log.end());

    // A new request while opening closes it again from where it stands.
    skp.ZamknieciePrzejazduStale();
    Krok(skp, 20000);
    skp.OtwarciePrzejazdu();
    // Opening counts the phase down from 7000, so after three steps it stands at 5000.
    Krok(skp, 3000);
    zdarzenia.clear();
    skp.ZamknieciePrzejazdu("1", 1);
    Krok(skp, 3000);
    // Closing resumes at 5000 and reaches 8000 after three steps, which drops the first barrier
    // pair. No road signal is recorded, because they had not yet gone out.
    EXPECT_EQ(Bez(), (std::vector<std::string>{"Rg2+", "Rg3+"}));
}

TEST_F(PostD, AHeldCrossingAsksAgainEverySixSecondsAndAnyDueTrainKeepsItClosed) {
    std::vector<std::int32_t> pytania;
    // True keeps the crossing held, false lets it open. The time is stored before the size is
    // compared, so the first two questions get true and the third gets false.
    skp.OnSprUtw = [&](int) {
        pytania.push_back(ms);
        return pytania.size() < 3;
    };
    skp.ZamknieciePrzejazdu("1", 1);
    Krok(skp, 16000);
    skp.OtwarciePrzejazdu();
    Krok(skp, 14000);
    EXPECT_EQ(pytania, (std::vector<std::int32_t>{17000, 23000, 29000}));
    // The opening began at 29000 with phase 7000, and the step to 30000 took one second off.
    EXPECT_EQ(skp.Przejazdy()[0].phase, 6000) << "the third answer let it open";

    // Requests gone while a listed train is due within a minute: it stays closed.
    skp.OnSprUtw = nullptr;
    skp.ZamknieciePrzejazdu("1", 1);
    Krok(skp, 16000);
    T::P(skp).push_back({"34101", 0, 30000, 0, 0, false});
    // Set to zero directly, because asking through OtwarciePrzejazdu would be refused while the
    // train is due. That leaves the train's approach time as the one thing holding the crossing.
    T::Przejazdy(skp)[0].requests = 0;
    Krok(skp, 20000);
    // 20 s of the train's 30 s are gone, so it is still due within the minute and the barriers
    // stay down with no request counted.
    EXPECT_EQ(skp.Przejazdy()[0].phase, 16000);
    EXPECT_EQ(skp.Przejazdy()[0].requests, 0);
    Krok(skp, 10000);
    EXPECT_EQ(skp.Przejazdy()[0].requests, 1) << "the train came and holds it";
}

TEST_F(PostD, TrainsAnnouncedToTheCrossingKeeperCloseItAndPassingOpensIt) {
    // The space and the tab inside the number are dropped, so it is stored as "34101".
    skp.DodajPociagP("34 1\t01", "", 0.0f, true);
    ASSERT_EQ(skp.ListaP().size(), 1u);
    EXPECT_EQ(skp.ListaP()[0].number, "34101");
    EXPECT_EQ(skp.ListaP()[0].track, -1) << "no default track and no block signals: nothing is refused";
    EXPECT_EQ(skp.ListaP()[0].approach, 1) << "negative delay: at once";
    ASSERT_NE(Zdarzenie(skp, ZdDZrozumial), nullptr);
    Krok(skp, 1000);
    EXPECT_EQ(skp.Przejazdy()[0].requests, 1);
    // The approach time stops at 0 instead of going negative; the negative values stand for other
    // states, such as -1 for waiting and -2 for passed. Reaching 0 is also what placed the request
    // on the crossing.
    EXPECT_EQ(skp.ListaP()[0].approach, 0);

    // Announced again the other way round: the direction is corrected.
    skp.DodajPociagN("34101", "2", 0.0f, false);
    EXPECT_TRUE(skp.ListaP().empty());
    ASSERT_EQ(skp.ListaN().size(), 1u);
    EXPECT_EQ(skp.ListaN()[0].track, 1);
    // Moving the train to the other list gives back the request it held in the old direction.
    // Otherwise the crossing would stay closed for a train that is no longer listed there.
    EXPECT_EQ(skp.Przejazdy()[0].requests, 0);
    skp.DodajPociagN("34101", "1", 0.0f, false);
    EXPECT_EQ(skp.ListaN().size(), 1u) << "not duplicated";
    // The repeated announcement updates the track. Callers name a track by its text, while the
    // list stores its index, so "1" becomes 0 and "2" becomes 1.
    EXPECT_EQ(skp.ListaN()[0].track, 0);
    skp.KorektaToru("34101", 1);
    EXPECT_EQ(skp.ListaN()[0].track, 1);
    Krok(skp, 16000);
    EXPECT_EQ(skp.Przejazdy()[0].phase, 16000);

    // It passes the point of track 1 in direction N: reported with its
    // track, removed, the crossing's request freed when the point frees.
    zdarzenia.clear();
    Przejazd(skp, 1, false, "34101");
    // The report carries the track's name, "2", for index 1.
    EXPECT_EQ(Bez(), (std::vector<std::string>{"PrzejechalN 34101 2"}));
    EXPECT_TRUE(skp.ListaN().empty());
    EXPECT_EQ(skp.Przejazdy()[0].requests, 0);
    ASSERT_NE(Zdarzenie(skp, ZdDSkpN), nullptr);
    EXPECT_EQ(Zdarzenie(skp, ZdDSkpN)->s2, "2");
}

TEST_F(PostD, ATrainThroughTheBlockPostWaitsItsSignalIsClearedPassesAndIsConfirmedByTheBlock) {
    // Both flags are captured by reference, so the test can change the state of the line block
    // while the post is running.
    bool mp = true, sz = false;
    te.OnSprMPP = [&](int) { return mp; };
    te.OnSprSZP = [&](int) { return sz; };
    te.DodajPociagP("34101", "", 0.0f, true);
    ASSERT_EQ(te.ListaP().size(), 1u);
    EXPECT_EQ(te.ListaP()[0].track, 0) << "Tęcza's default track for P";
    // The empty track name falls back to the default for the direction; the other post has none
    // and stores -1.
    EXPECT_EQ(te.ListaP()[0].approach, 300000);
    te.ZblizaSiePociagP("34101", 0);
    // The approach call replaces the remaining five minutes with one second, so that the next step
    // brings the train to the post.
    EXPECT_EQ(te.ListaP()[0].approach, 1000);

    // Approach: the crossing stays open until the block lets the train go.
    Krok(te, 1000);
    EXPECT_EQ(te.ListaP()[0].approach, 0);
    EXPECT_EQ(te.Przejazdy()[0].requests, 1);
    const TZdarzenieTelD* kod = Zdarzenie(te, ZdDPodajSemafor);
    ASSERT_NE(kod, nullptr);
    // The code is the track index in two digits, the direction letter, a comma and the number:
    // "00p,34101" is track 0, direction P.
    EXPECT_EQ(kod->s1, "00p,34101");
    // Long enough for the drawn delay before the signal clears, whatever value is drawn.
    Krok(te, 30000);
    EXPECT_EQ(te.TablicaTorow()[0].stan, SemDP);
    EXPECT_NE(std::find(log.begin(), log.end(), "Podano semafor odstępowy w torze 00 kierunek P"), log.end());

    // Passing: the signal drops, the train awaits its arrival, the line
    // block is worked 10 s later.
    zdarzenia.clear();
    sz = true;
    Przejazd(te, 0, true, "34101");
    EXPECT_EQ(te.TablicaTorow()[0].stan, SemDStoj);
    ASSERT_EQ(te.ListaP().size(), 1u);
    // -2 marks a train that has passed and waits for its arrival to be confirmed. It stays on the
    // list until then, with at least 15 minutes before the post asks about it.
    EXPECT_EQ(te.ListaP()[0].approach, -2);
    EXPECT_GE(te.ListaP()[0].query, 15 * 60000);
    Krok(te, 10000);
    // The point freed: the crossing opens and its road signals go out T1 later.
    EXPECT_EQ(Bez(), (std::vector<std::string>{"SemP0-", "PrzejechalP 34101 1", "Rg0-", "Rg1-", "SD2-", "SD3-",
                                               "BLPoKoP0"}));
    // The block section turns free again, and the next step takes that as the arrival: the train
    // leaves the list and is kept as the track's last confirmed one.
    sz = false;
    Krok(te, 1000);
    EXPECT_TRUE(te.ListaP().empty());
    EXPECT_EQ(te.TablicaTorow()[0].lastConfirmed, "34101");
}

TEST_F(PostD, BlockSignalCodesClearTheSignalOrEndInAWrittenOrder) {
    bool mp = true;
    te.OnSprMPN = [&](int) { return true; };
    te.OnSprMPP = [&](int) { return mp; };
    // Replaces the fixture's handler with one that writes no time. Bez() copes, since an entry
    // without a space is returned whole.
    te.OnSemOdsN = [&](int n, bool w) { zdarzenia.push_back("SemN" + std::to_string(n) + (w ? "+" : "-")); };
    // Orders are compared with this starting value, so the test doesn't depend on the number the
    // counter begins with.
    const std::int32_t licznik = te.LicznikRozkazow();
    struct Przypadek {
        std::string kod;
        bool mp;
        std::vector<std::string> oczekiwane;
    };
    // The second row is refused by the block and ends in a dictated order with the next counter
    // value. The last two are malformed, one in its track digits and one lacking the number, and
    // must leave no event.
    const std::vector<Przypadek> przypadki = {
        {"01n,123", true, {"SemN1+"}},
        {"00p,77", false, {"RozkazSP 77 " + std::to_string(licznik + 1) + " 0", "BLdPoKoP0"}},
        {"x1p,5", true, {}},
        {"01p", true, {}},
    };
    for (const Przypadek& c : przypadki) {
        zdarzenia.clear();
        // The permission holds for the first step alone, when the code is first tried. Granting it
        // afterwards shows that a refusal is settled by that try and not reconsidered in the 30 s
        // that follow.
        mp = c.mp;
        te.DodajZdarzenie(ZdDPodajSemafor, 1, c.kod);
        Krok(te, 1000);
        mp = true;
        Krok(te, 30000);
        std::vector<std::string> bez = Bez();
        EXPECT_EQ(bez, c.oczekiwane) << c.kod;
    }
    EXPECT_EQ(te.TablicaTorow()[1].stan, SemDN);

    // The counter rises even with nobody to dictate to.
    te.OnRozkazSN = nullptr;
    te.DodajZdarzenie(ZdDRozkazS, 1, "01n,9");
    Krok(te, 1000);
    // Two more than at the start: one order for "00p,77" in the table and one just now.
    EXPECT_EQ(te.LicznikRozkazow(), licznik + 2);

    // A stopped train's code is tried every second until permission is given.
    zdarzenia.clear();
    te.Zatrzymac("555");
    EXPECT_EQ(te.ListaZatrzymania(), ",555");
    te.DodajZdarzenie(ZdDPodajSemafor, 1, "00p,555");
    Krok(te, 5000);
    EXPECT_TRUE(zdarzenia.empty());
    // The code is still queued after five attempts; a stopped train postpones it and does not
    // discard it.
    ASSERT_NE(Zdarzenie(te, ZdDPodajSemafor), nullptr);
    te.DaniePozwolenia("555");
    Krok(te, 12000);
    EXPECT_EQ(te.ListaZatrzymania(), "");
    EXPECT_EQ(te.TablicaTorow()[0].stan, SemDP);
}

TEST_F(PostD, TheStopListLosesANumberWithItsComma) {
    const std::vector<std::tuple<std::string, std::string, std::string>> przypadki = {
        {",34101,34102", "34101", ",34102"},
        {",34101,34102", "34102", ",34101,"},
        {",34101", "34101", ""},
        {",34101", "999", ",34101"},
    };
    for (const auto& [lista, numer, wynik] : przypadki) {
        Random l;
        TPostD p(l);
        Konfiguruj(p, KonfiguracjaTeczy);
        // Starts behind the leading comma and stops the numbers one by one, so the list is built
        // by the post itself. The assertion after the loop confirms that it equals the text in the
        // table.
        for (std::size_t q = 1; q < lista.size();) {
            const std::size_t r = lista.find(',', q);
            p.Zatrzymac(lista.substr(q, r == std::string::npos ? std::string::npos : r - q));
            q = r == std::string::npos ? lista.size() : r + 1;
        }
        ASSERT_EQ(p.ListaZatrzymania(), lista);
        // A delay of 1 ms and a step of 1 ms make the permission take effect at once.
        p.DodajZdarzenie(ZdDZezwolenie, 1, numer);
        p.Krok(1, 1.1);
        EXPECT_EQ(p.ListaZatrzymania(), wynik) << lista << " - " << numer;
    }
}

TEST_F(PostD, OfTwoTrainsWaitingAtOneSignalTheEarliestListedGoesFirst) {
    te.OnSprMPP = [](int) { return true; };
    for (const char* n : {"1001", "1002"}) {
        te.DodajPociagP(n, "1", 0.0f, false);
        te.ZblizaSiePociagP(n, 0);
    }
    Krok(te, 1000);
    ASSERT_EQ(te.ListaP().size(), 2u);
    EXPECT_EQ(te.ListaP()[0].approach, 0);
    // -1 means waiting at the signal: both trains came within the same step, and the one listed
    // later has to stay.
    EXPECT_EQ(te.ListaP()[1].approach, -1);
    Krok(te, 1000);
    EXPECT_EQ(te.ListaP()[1].approach, -1) << "the first one is on its way";

    // The first one arrives: the second is let go.
    T::P(te)[0].approach = -2;
    te.PotwierdzeniePrzyjazdu("1001", false);
    Krok(te, 1000);
    ASSERT_EQ(te.ListaP().size(), 1u);
    EXPECT_EQ(te.ListaP()[0].number, "1002");
    EXPECT_EQ(te.ListaP()[0].approach, 0);
}

TEST_F(PostD, CallsTheKeeperTurnIntoAnUnnamedTrain) {
    skp.Wywolanie();
    Krok(skp, 2000);
    skp.Wywolanie();
    // The counter carries the direction in its sign. A negative one ends in list P, and the third
    // call leaves the sign as it is.
    EXPECT_LT(skp.LicznikNieznanego(), 0) << "a second call within 5 s turns the direction";
    skp.Wywolanie();
    EXPECT_LT(skp.LicznikNieznanego(), 0);
    Krok(skp, 29000);
    ASSERT_EQ(skp.ListaP().size(), 1u);
    EXPECT_EQ(skp.ListaP()[0].number, NieznanyPociag);
    EXPECT_TRUE(skp.ListaP()[0].unnamed);
    EXPECT_EQ(skp.Przejazdy()[0].requests, 1);

    // Naming a train takes the unnamed one off, with its request.
    skp.DodajPociagN("34101", "1", 5.0f, false);
    EXPECT_TRUE(skp.ListaP().empty());
    EXPECT_EQ(skp.Przejazdy()[0].requests, 0);
}

TEST_F(PostD, PhrasesChangeThePostAndQueueItsAnswer) {
    // Closing by mask: only a mask long enough for every crossing counts.
    skp.ZamknieciePrzejazdu("1", -3);
    // The size of the number gives the requests; the minus sign does not reduce them.
    EXPECT_EQ(skp.Przejazdy()[0].requests, 3);
    TPostD dwa(los);
    dwa.SetRogatkiL("1;2");
    // There are two crossings but the mask has one character, so the whole phrase is ignored and
    // even the first crossing is left alone.
    dwa.ZamknieciePrzejazdu("1", 2);
    EXPECT_EQ(dwa.Przejazdy()[0].requests, 0);

    // Opening while a named train is due in 30 s: refused, naming it.
    skp.ZamknieciePrzejazduStale();
    // Due in 30 s, this train blocks the opening. The one in the other direction is 90 s away,
    // beyond the minute that counts, so it is not the one named.
    T::P(skp).push_back({"34101", 0, 30000, 0, 0, false});
    T::N(skp).push_back({"999", 0, 90000, 0, 0, false});
    skp.OtwarciePrzejazdu();
    EXPECT_EQ(skp.Przejazdy()[0].requests, 3);
    const TZdarzenieTelD* odmowa = Zdarzenie(skp, ZdDNiePrzejechal);
    ASSERT_NE(odmowa, nullptr);
    EXPECT_EQ(odmowa->s1, "34101");
    EXPECT_EQ(skp.ListaN().size(), 1u);

    // Switches after their minutes; an unknown track is asked for, except
    // for end-of-train reporting, which then goes for the whole post.
    te.ZapowiadanieTel("1", true, 0.0f);
    te.ZamkniecieToru("2", true, 10.0f);
    te.WlaczenieSKP("kto", true, 0.0f);
    te.RuchDwukierunkowy("3", true, 0.0f);
    // Ten minutes, given as a float, become 600000 ms in the queue.
    EXPECT_EQ(Zdarzenie(te, ZdDZamkniecie)->delay, 600000);
    EXPECT_EQ(Zdarzenie(te, ZdDJakiTor) != nullptr, true);
    // The switches given 0 minutes take effect in this step, while the closing of track 2 still
    // has 599 s to go.
    Krok(te, 1000);
    EXPECT_TRUE(te.CzyZapowiadanieTel("1"));
    EXPECT_TRUE(te.SkpPostu());
    EXPECT_FALSE(te.CzyTorZamkniety("2"));
    Krok(te, 600000);
    EXPECT_TRUE(te.CzyTorZamkniety("2"));
    EXPECT_FALSE(te.CzyRuchDwukierunkowy("3"));

    // Permission for a number not stopped: the post asks which one.
    TPostD q(los);
    q.SetTory("1");
    q.DaniePozwolenia("1234");
    ASSERT_EQ(q.Zdarzenia().size(), 1u);
    EXPECT_EQ(q.Zdarzenia()[0].kind, ZdDJakiNr);
}

TEST_F(PostD, TheReadBackTextSplitsNumbersAndTimesFromWords) {
    for (auto [v, k] : {std::pair{"34101", "nr"}, {"12:30", "godz"}, {"lewym", "tor"}, {"34101", "odj"},
                        {"a|b", "x"}, {"34101", "NR"}})
        skp.DodajPowtorzenie(v, k);
    // Six calls leave five entries: kinds are compared without letter case, so "NR" repeats "nr"
    // with the same value. The same number under "odj" is another kind and stays.
    EXPECT_EQ(skp.Powtorzenia().size(), 5u);
    // Numbers and times come before the bar, words after it. A number held under two kinds is
    // written once, and a bar inside a value becomes "&$" so that it can't be taken for the
    // separator.
    EXPECT_EQ(skp.TekstPowtorzenia(), "34101, 12:30|lewym a&$b");
    skp.UsunPowtorzenie("X");
    skp.UsunPowtorzenie("nr");
    // Removing "nr" doesn't change the text, as the entry under "odj" still supplies 34101.
    EXPECT_EQ(skp.TekstPowtorzenia(), "34101, 12:30|lewym");
}

TEST_F(PostD, TheCallEndsAfterTheLastAnswerUnlessTheStationStartedIt) {
    skp.OnTelZrozum = [] {};
    // Stays negative if the call never ends, which the check for more than 5000 would then catch.
    std::int32_t koniec = -1;
    skp.OnTelKoniec = [&] { koniec = ms; };
    skp.OtworzRozmowe();
    skp.Przedstawienie();
    EXPECT_GE(skp.KoniecRozmowyTimer(), 4000);
    // Queues an answer, which holds the line open beyond the 4 s or so that the timer had left.
    skp.PotwierdzenieManewru();
    Krok(skp, 20000);
    EXPECT_GT(koniec, 5000) << "kept on the line while the answer is due";
    EXPECT_LT(koniec, 15000);
    EXPECT_EQ(skp.KoniecRozmowyTimer(), BrakRozmowy);

    // The station rang: the post stays until it hears "koniec".
    te.OnTelZglos = [] {};
    te.Wywolanie();
    Krok(te, 60000);
    // Zero means a call without an ending time: it stays so for a whole minute, and saying goodbye
    // starts the countdown.
    EXPECT_EQ(te.KoniecRozmowyTimer(), 0);
    te.KoniecRozmowy();
    EXPECT_GE(te.KoniecRozmowyTimer(), 3000);
}

TEST_F(PostD, StateBlockHasItsSizeRoundTripsAndRefusesAnotherConfiguration) {
    ByteWriter pusty;
    skp.ZapiszStan(pusty);
    // The size for this configuration with empty lists. A change here means the layout has
    // changed, and blocks saved before it would no longer fit.
    EXPECT_EQ(pusty.size(), 630u);

    skp.DodajPowtorzenie("34101", "nr");
    T::P(skp).push_back({NieznanyPociag, -1, 500000, 600000, 700000, true});
    // The letter outside ASCII checks that text comes back from the block unchanged, here and in
    // the history.
    T::N(skp).push_back({"9ż", 1, -2, 0, 123, false});
    skp.Zatrzymac("77");
    skp.ZamknieciePrzejazdu("1", 2);
    skp.ZapamietajNumer("9ż");
    T::Tory(skp)[1].lastConfirmed = "88";
    T::Tory(skp)[1].R2K = true;
    Krok(skp, 3000);
    ByteWriter w;
    skp.ZapiszStan(w);
    const std::vector<std::uint8_t> blok = w.take();

    // Another seed, so that an equal result has to come from the block and not from the same
    // random sequence.
    Random los2{99};
    TPostD k(los2);
    Konfiguruj(k, KonfiguracjaPostSKPTW);
    ByteReader r(blok);
    std::string powod;
    ASSERT_TRUE(k.WczytajStan(r, &powod)) << powod;
    EXPECT_TRUE(r.atEnd());
    ByteWriter w2;
    k.ZapiszStan(w2);
    // Writing the loaded post again must give the same bytes, which also covers fields that have
    // no check of their own below.
    EXPECT_EQ(w2.data(), blok);
    ASSERT_EQ(k.ListaP().size(), 1u);
    EXPECT_TRUE(k.ListaP()[0].unnamed);
    EXPECT_EQ(k.ListaN()[0].number, "9ż");
    EXPECT_EQ(k.Przejazdy()[0].phase, 3000);
    EXPECT_EQ(k.Historia()[0], "9ż");
    EXPECT_TRUE(k.TablicaTorow()[1].R2K);

    // Tęcza's block, other barriers, a cut block: refused, nothing changes.
    ByteWriter wt;
    te.ZapiszStan(wt);
    TPostD mniej(los2);
    Konfiguruj(mniej, KonfiguracjaPostSKPTW);
    mniej.SetRogatkiL("4");
    const std::vector<std::uint8_t> uciety(blok.begin(), blok.end() - 3);
    // The last column is a word the refusal must contain. For the cut block any reason will do.
    const std::vector<std::tuple<TPostD*, const std::vector<std::uint8_t>*, std::string>> przypadki = {
        {&k, &wt.data(), "OpoznienieP"}, {&mniej, &blok, "rogatek lewych"}, {&k, &uciety, ""}};
    for (const auto& [post, bajty, slowo] : przypadki) {
        // The state is written out before and after the attempt; equal bytes show that a refused
        // block was not applied in part.
        ByteWriter przed;
        post->ZapiszStan(przed);
        ByteReader rr(*bajty);
        EXPECT_FALSE(post->WczytajStan(rr, &powod));
        EXPECT_NE(powod.find(slowo), std::string::npos) << powod;
        // The reader is back at the start of the block, even when the mismatch was found far into
        // it.
        EXPECT_EQ(rr.offset(), 0u);
        ByteWriter po;
        post->ZapiszStan(po);
        EXPECT_EQ(po.data(), przed.data()) << powod;
    }
}

// Records what the panel draws.
class PlotnoTestuD : public TPlotnoPostuD {
public:
    // Keyed by position, so a test can ask what stands at a point. A second text drawn at the same
    // point replaces the first.
    std::map<std::pair<int, int>, std::string> teksty;
    // One colour per filled shape in drawing order. The coordinates are dropped, so the order
    // alone links a colour to its shape.
    std::vector<Rgb> wypelnienia;
    bool gruby = false;
    std::string pogrubione;
    int Szerokosc() const override { return 640; }
    void Pogrubienie(bool b) override { gruby = b; }
    // Six pixels per byte, so a letter of two bytes in UTF-8 counts twice; enough for a layout
    // that has to be repeatable.
    int SzerokoscTekstu(const std::string& t) override { return 6 * static_cast<int>(t.size()); }
    void Tekst(int x, int y, const std::string& t) override {
        teksty[{x, y}] = t;
        if (gruby) pogrubione += t;
    }
    void Pedzel(Rgb k) override { pedzel_ = k; }
    void Prostokat(int, int, int, int) override { wypelnienia.push_back(pedzel_); }
    void Wielokat(std::span<const Punkt>) override { wypelnienia.push_back(pedzel_); }
    void Elipsa(int, int, int, int) override { wypelnienia.push_back(pedzel_); }

private:
    Rgb pedzel_{};
};

TEST_F(PostD, TheStatusPanelShowsCrossingsTracksTrainsAndEvents) {
    te.ZamknieciePrzejazduStale();
    T::Tory(te)[1].TZP = true;
    // The fifth value is a countdown: 5000 less the one step leaves the "coz=4000" expected below,
    // while the approach of -1 stays as it is.
    T::P(te).push_back({"34101", 0, -1, 0, 5000, false});
    te.DodajZdarzenie(ZdDZBlok, 4500, "1");
    Krok(te, 1000);
    // Set after the step, so the post can't alter it before the panel is drawn.
    T::Tory(te)[0].stan = SemDP;
    PlotnoTestuD p;
    te.RysujStan(p, "Tęcza odst.");
    EXPECT_EQ(p.pogrubione, "Tęcza odst.");
    const std::map<std::pair<int, int>, std::string> oczekiwane = {
        {{5, 22}, "przejazd 1"},      {{5, 52}, "RgL: "},        {{5, 67}, "RgP: 0,1"},
        {{5, 82}, "SygnD: 2,3"},      {{5, 112}, "LPoc: 0z"},    {{5, 127}, "Stan: 1000"},
        {{5, 157}, "tor 1 [0]"},      {{5, 172}, "tor 2 [1] TZP"}, {{133, 22}, "--> kierunek P"},
        {{133, 37}, "34101 tor 0 t=-1 coz=4000"}, {{133, 52}, "<-- kierunek N"}, {{261, 22}, "zdarzenia"},
    };
    for (const auto& [gdzie, tekst] : oczekiwane)
        EXPECT_EQ(p.teksty[gdzie], tekst) << gdzie.first << "," << gdzie.second;
    // The events in their queue's order: the answer to the closing, then the question.
    const std::string pytanie = p.teksty[{261, 52}];
    // 4500 ms less one step is 3500, shown in whole seconds as 3.
    EXPECT_EQ(pytanie, "m=7 t=3s n=1");
    // The phase square, then per block-signal track the arrows P and N and the announcing lamp.
    const Rgb srebrny{192, 192, 192}, limonkowy{0, 255, 0}, zolty{255, 255, 0};
    // One square and three shapes for each of the two tracks make seven. Track 1 has the P arrow
    // lit and its lamp off; track 2 has both arrows off and the lamp yellow from the TZP set
    // above.
    EXPECT_EQ(p.wypelnienia, (std::vector<Rgb>{kCzerwony, limonkowy, srebrny, srebrny, srebrny, srebrny, zolty}));
}

}  // namespace
}  // namespace nemb
