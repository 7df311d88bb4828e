// The desk button queue: hold times, held queries, re-arming and ageing.
// The queue is aged by hand here; whether an action ran shows in its entry
// (its time reaching 0) and in the release queue.
#include "Fixture.h"

using namespace nemb;
using namespace nemb::test;

// Not in the anonymous namespace: in a batched build the test classes derived
// from the fixture would be warned of (-Wsubobject-linkage).
class KolejkaTest : public StacjaTest {
protected:
    // The held entry of button n; fails the test when there is not exactly one.
    const TTrzymanyPrzycisk& Wpis(int n) {
        // The returned reference points into z.TrzymanePrzyciski, so it holds only until that
        // queue changes; read it at once and don't keep it across a press or a let-go. Both no
        // entry and a duplicate throw, and googletest reports the exception as a failure of the
        // running test.
        const TTrzymanyPrzycisk* w = nullptr;
        int ile = 0;
        for (const auto& p : z.TrzymanePrzyciski)
            if (p.Przycisk == n) w = &p, ++ile;
        if (ile != 1) throw std::logic_error("button " + std::to_string(n) + " has " + std::to_string(ile) + " entries");
        return *w;
    }
    // Copies the release queue as (button, time left) pairs in queue order, so one comparison
    // checks the whole queue and an unexpected extra entry fails too.
    std::vector<std::pair<int, int>> Zwolnione() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& p : z.ZwolnionePrzyciski) out.push_back({p.Przycisk, p.Czas});
        return out;
    }
};

TEST_F(KolejkaTest, HoldTimesFollowTheButtonsKind) {
    // The three times are for a press, for a pull and for the queued release, in the order the
    // constructor-style rows below give them.
    struct Wiersz {
        const char* przycisk;
        int wcisniecie, wyciagniecie, zwolnienie;
    };
    // The kind does not follow from the first letters of the name: "Tm3" needs 300 pressed and 100
    // pulled, while "Tm6" needs 100 either way. Only the two BLC rows release later than they act,
    // after 600.
    for (const Wiersz& w : std::initializer_list<Wiersz>{{"Tm3", 300, 100, 300},
                                                         {"Tm9", 300, 100, 300},
                                                         {"A", 300, 100, 300},
                                                         {"W", 300, 100, 300},
                                                         {"Om", 300, 100, 300},
                                                         {"Y", 300, 100, 300},
                                                         {"Tm6", 100, 100, 100},
                                                         {"D3", 100, 100, 100},
                                                         {"ztm25", 100, 100, 100},
                                                         {"zh8", 100, 100, 100},
                                                         {"zj8", 100, 100, 100},
                                                         {"zpm", 100, 100, 100},
                                                         {"BLC2Z_po", 100, 100, 600},
                                                         {"BLCO1L_ko", 100, 100, 600},
                                                         {"1_2", 300, 300, 300},
                                                         {"wk13", 300, 300, 300},
                                                         {"zy", 300, 300, 300},
                                                         {"szy", 300, 300, 300},
                                                         {"6_p", 300, 300, 300},
                                                         {"pn_w", 300, 300, 300}}) {
        const int n = Przycisk(w.przycisk);
        // The second argument asks about a pull, the third about the release.
        EXPECT_EQ(z.CzasTrzymaniaPrzycisku(n, false, false), w.wcisniecie) << w.przycisk;
        EXPECT_EQ(z.CzasTrzymaniaPrzycisku(n, true, false), w.wyciagniecie) << w.przycisk;
        EXPECT_EQ(z.CzasTrzymaniaPrzycisku(n, false, true), w.zwolnienie) << w.przycisk;
        // Once the release is asked for, the pull argument no longer matters: "A" gives 300 here
        // although its pull takes 100.
        EXPECT_EQ(z.CzasTrzymaniaPrzycisku(n, true, true), w.zwolnienie) << w.przycisk;
    }
}

TEST_F(KolejkaTest, APressActsOnceAfterItsHoldTimeAndItsReleaseIsQueued) {
    const int n = Przycisk("1_2");
    // Let go too early: nothing ran and nothing is left.
    Wcisnij(n);
    // 250 of the 300 are spent, so 50 remain and the let-go below finds the press not yet acted.
    z.StarzejTrzymane(250);
    EXPECT_EQ(Wpis(n).Czas, 50);
    EXPECT_FALSE(z.PrzyciskWcisniety(n));
    PuscLewy(n);
    EXPECT_TRUE(z.TrzymanePrzyciski.empty());
    EXPECT_TRUE(z.ZwolnionePrzyciski.empty());

    Wcisnij(n);
    // One short of the hold time, to pin the exact step at which the press begins to count.
    z.StarzejTrzymane(299);
    EXPECT_FALSE(z.PrzyciskWcisniety(n));
    z.StarzejTrzymane(1);
    EXPECT_EQ(Wpis(n).Czas, 0);
    EXPECT_TRUE(z.PrzyciskWcisniety(n));
    EXPECT_FALSE(z.PrzyciskWyciagniety(n));
    // A spent entry must stay at 0 and not run on below it, because a negative time has a meaning
    // of its own: a button held and armed to act again.
    z.StarzejTrzymane(1000);  // the entry rests
    EXPECT_EQ(Wpis(n).Czas, 0);

    PuscLewy(n);
    EXPECT_TRUE(z.TrzymanePrzyciski.empty());
    // The entry had reached 0, so letting go moves the button to the release queue with its full
    // release time, which is aged by a call of its own.
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 300}}));
    z.StarzejZwolnione(299);
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 1}}));
    z.StarzejZwolnione(1);
    EXPECT_TRUE(z.ZwolnionePrzyciski.empty());
}

TEST_F(KolejkaTest, ReArmingMakesAHeldButtonActAgain) {
    const int n = Przycisk("1_2"), m = Przycisk("4_5");
    Wcisnij(n);
    z.StarzejTrzymane(300);
    Wcisnij(m);  // still waiting for its first hold time
    // -1 re-arms every button whose time has run out: n goes from 0 to -300. The entry of m still
    // waits for its first action and keeps its 300.
    z.PonowTrzymanePrzyciski(-1);
    EXPECT_EQ(Wpis(n).Czas, -300);
    EXPECT_EQ(Wpis(m).Czas, 300);
    EXPECT_TRUE(z.PrzyciskWcisniety(n));  // held all along
    // Ageing moves a time towards 0 from either side: n goes from -300 to -1 while m goes from 300
    // to 1, and the next 1 brings both to 0 together.
    z.StarzejTrzymane(299);
    EXPECT_EQ(Wpis(n).Czas, -1);
    z.StarzejTrzymane(1);
    EXPECT_EQ(Wpis(n).Czas, 0);
    EXPECT_EQ(Wpis(m).Czas, 0);

    // Re-arming one button leaves the others alone.
    z.PonowTrzymanePrzyciski(m);
    EXPECT_EQ(Wpis(n).Czas, 0);
    EXPECT_EQ(Wpis(m).Czas, -300);
}

TEST_F(KolejkaTest, StartButtonsActSoonerPulledThanPressedExceptD3) {
    // With the automation on, a held start would not count as pressed without its latch, and the
    // "A" pressed row could not pass.
    z.TrybPN = 0;
    struct Wiersz {
        const char* przycisk;
        bool wyciagniety;
        int czas;
    };
    for (const Wiersz& w : std::initializer_list<Wiersz>{{"A", false, 300}, {"A", true, 100}, {"D3", false, 100}, {"D3", true, 100}}) {
        SCOPED_TRACE(std::string(w.przycisk) + (w.wyciagniety ? " pulled" : " pressed"));
        const int n = Przycisk(w.przycisk);
        // Asks the query that matches the row's direction, since a pull and a press are told apart
        // by separate queries.
        auto trzymany = [&] { return w.wyciagniety ? z.PrzyciskWyciagniety(n) : z.PrzyciskWcisniety(n); };
        w.wyciagniety ? Wyciagnij(n) : Wcisnij(n);
        EXPECT_EQ(Wpis(n).Wyciagniety, w.wyciagniety);
        // For "A" pulled this ages 99 of 100, for "A" pressed 299 of 300; the last 1 must tip it
        // over in both.
        z.StarzejTrzymane(w.czas - 1);
        EXPECT_FALSE(trzymany());
        z.StarzejTrzymane(1);
        EXPECT_EQ(Wpis(n).Czas, 0);
        EXPECT_TRUE(trzymany());
        w.wyciagniety ? PuscPrawy(n) : PuscLewy(n);
        // The let-go above queued a release, and the next row may use the same button, so each row
        // starts with that queue empty.
        z.ZwolnionePrzyciski.clear();
    }
}

TEST_F(KolejkaTest, PulledToPushedWithoutLettingGoCountsAsHeldAtOnce) {
    const int n = Przycisk("1_2");
    z.PulpitWyc(n);
    z.PulpitWcisn(n);
    // The second move takes over the button's entry instead of adding one beside it.
    ASSERT_EQ(z.TrzymanePrzyciski.size(), 1u);
    // The negative time makes the button count as held already, while its action still comes 300
    // later, as after re-arming.
    EXPECT_EQ(Wpis(n).Czas, -300);
    EXPECT_EQ(Wpis(n).Wyciagniety, 0);
    z.PulpitWyc(n);
    EXPECT_EQ(Wpis(n).Czas, -300);
    EXPECT_EQ(Wpis(n).Wyciagniety, 1);
    // A let-go after that queues the release at once.
    z.PulpitZwoln(n);
    // Unlike a first press let go at 50, an entry at -300 does queue its release, with the full
    // 300 and not what was left of the hold.
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 300}}));
}

TEST_F(KolejkaTest, WhileTheAutomationIsOnAStartCountsPressedOnlyThroughItsLatch) {
    const int a = Przycisk("A"), p = Przycisk("1_2");
    // The first half relies on the mode the fixture leaves set, so a change there should stop the
    // test here.
    ASSERT_EQ(z.TrybPN, 1);
    Wcisnij(a);
    Wcisnij(p);
    z.StarzejTrzymane(300);
    // The 300 have run out for both buttons, yet the start stays uncounted until its latch is set.
    EXPECT_FALSE(z.PrzyciskWcisniety(a));
    EXPECT_TRUE(z.PrzyciskWcisniety(p));  // no start: the latch plays no part
    z.ZatrzaskPN[a] = 1;
    EXPECT_TRUE(z.PrzyciskWcisniety(a));
    PuscLewy(a);
    EXPECT_TRUE(z.PrzyciskWcisniety(a));  // latched, held by nobody

    // A set latch counts in either mode, so it has to be cleared before the hold time alone can be
    // tested.
    z.ZatrzaskPN[a] = 0;
    z.TrybPN = 0;
    Wcisnij(a);
    z.StarzejTrzymane(299);
    EXPECT_FALSE(z.PrzyciskWcisniety(a));
    z.StarzejTrzymane(1);
    EXPECT_TRUE(z.PrzyciskWcisniety(a));
    z.StarzejTrzymane(5000);
    EXPECT_TRUE(z.PrzyciskWcisniety(a));
    PuscLewy(a);
    EXPECT_FALSE(z.PrzyciskWcisniety(a));
}

TEST_F(KolejkaTest, ALineBlockButtonsReleaseWaitsAndANewPressCancelsIt) {
    const int n = Przycisk("BLC2Z_po");
    Wcisnij(n);
    z.StarzejTrzymane(100);
    PuscLewy(n);
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 600}}));
    z.StarzejZwolnione(599);
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 1}}));

    // Pressed again: the release waits on until the press acts, and goes then.
    Wcisnij(n);
    // The press has 1 left of its 100, so it has not acted yet and the old release stays at 1;
    // ageing the held buttons does not age the releases.
    z.StarzejTrzymane(99);
    EXPECT_EQ(Zwolnione(), (std::vector<std::pair<int, int>>{{n, 1}}));
    z.StarzejTrzymane(1);
    EXPECT_TRUE(z.ZwolnionePrzyciski.empty());
    PuscLewy(n);
    // The second let-go queues a fresh 600, and ageing by exactly 600 empties the queue again.
    z.StarzejZwolnione(600);
    EXPECT_TRUE(z.ZwolnionePrzyciski.empty());
}

// The automatic route setting asks which buttons count as pressed once per
// choice: the answer must be exactly those PrzyciskWcisniety names.
TEST_F(KolejkaTest, ThePressedButtonsAreThoseThatCountAsPressed) {
    // The reference answer asks about each button number in turn, so it comes out in ascending
    // order; the queue's own answer is sorted below before the two are compared.
    const auto wszystkie = [&] {
        std::vector<std::int32_t> w;
        for (int n = 0; n < static_cast<int>(z.ZatrzaskPN.size()); ++n)
            if (z.PrzyciskWcisniety(n)) w.push_back(n);
        return w;
    };
    const int a = Przycisk("A"), b = Przycisk("B"), zw = Przycisk("1_2");
    struct Krok {
        const char* opis;
        std::function<void()> zrob;
        std::size_t ile;
    };
    // One vector serves all the steps, so the call must drop what the step before left in it: the
    // last step goes from two buttons to one.
    std::vector<std::int32_t> w;
    // The steps build on each other and must keep their order: A is pressed in the third, has aged
    // 100 + 200 = 300 by the fourth, and counts only once TrybPN is 0.
    for (const Krok& k : std::initializer_list<Krok>{
             {"nothing held", [] {}, 0},
             {"a pull held", [&] { Wyciagnij(zw), z.StarzejTrzymane(300); }, 0},
             {"a press not yet held long enough", [&] { PuscPrawy(zw), Wcisnij(a), z.StarzejTrzymane(100); }, 0},
             {"a start held counts only while choosing", [&] { z.StarzejTrzymane(200); }, 0},
             {"a start latched", [&] { z.ZatrzaskPN[static_cast<std::size_t>(b)] = 1; }, 1},
             {"choosing: the held start counts", [&] { z.TrybPN = 0; }, 2},
             {"let go", [&] { PuscLewy(a), z.StarzejZwolnione(1000); }, 1},
         }) {
        k.zrob();
        z.WcisnietePrzyciski(w);
        std::sort(w.begin(), w.end());
        EXPECT_EQ(w, wszystkie()) << k.opis;
        // The fixed count catches both answers being wrong in the same way, such as both being
        // empty.
        EXPECT_EQ(w.size(), k.ile) << k.opis;
    }
}
