// What the signaller says to a neighbouring station: each phrase's effect
// on what the post knows and its spoken answer, the working-rule orders,
// the crossing restrictions and the read-back list.
#include <gtest/gtest.h>

#include <functional>

#include "PostRTestowy.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/PostR.h"

namespace nemb {
namespace {

using test::IleZdarzen;
using test::Krokuj;
using test::Pociag;
using test::Zdarzenie;

// Puts spoken phrases to a TPostR and checks what they leave behind: queued answer events, changed
// track records and, once time has run, the calls the post makes back. A phrase works at once on
// the track table and the event list, while delayed effects need Krokuj to run the clock, so the
// tests read the immediate state first and step afterwards. The fixture's post has two tracks
// whose names and indices cross: name "1" is index 2 and name "2" is index 1. The table test
// builds a fresh post for every row, and the last two tests use a post without tracks, since the
// read-back list and the crossing restrictions do not need one.
class Frazy : public ::testing::Test {
protected:
    Random los{9};
    TPostR p{los};
    void SetUp() override { Konfiguruj(p, KonfiguracjePosterunkow[1]); }  // "1" [2] kw, "2" [1] kn
    TTor& Tor(int n) { return p.TablicaTorow()[static_cast<std::size_t>(n)]; }
    // The kind of the only answer queued, 0 when none, -1 when more.
    static std::int32_t Odpowiedz(const TPostR& p) {
        // The first answer found sets k and a second one turns it into -1, where it stays however
        // many follow. Other event kinds are skipped, so a phrase may queue follow-up work without
        // upsetting the comparison.
        std::int32_t k = 0;
        for (const TZdarzenieTel& z : p.Zdarzenia())
            if (z.kind == ZdZrozumial || z.kind == ZdJakiNr || z.kind == ZdJakiTor || z.kind == ZdStoj ||
                z.kind == ZdNieMoznaBD || z.kind == ZdZatrzymany || z.kind == ZdOdjazd)
                k = k == 0 ? z.kind : -1;
        return k;
    }
};

TEST_F(Frazy, EachPhraseGetsItsAnswer) {
    struct Przypadek {
        const char* co;
        // The two tracks are passed in the order kw, kn, which is index 2 and then index 1.
        std::function<void(TPostR&, TTor& kw, TTor& kn)> przygotuj;
        std::function<void(TPostR&)> fraza;
        std::int32_t odpowiedz;
    };
    const std::vector<Przypadek> przypadki = {
        {"zpoz: own train", [](TPostR&, TTor& kw, TTor&) { kw.queue = {Pociag("5", 4, 0, {2})}; },
         [](TPostR& p) { p.ZadaniePozwolenia("5", "", false); }, ZdJakiNr},
        {"zpoz: the left track is the one", [](TPostR&, TTor&, TTor&) {},
         [](TPostR& p) { p.ZadaniePozwolenia("7", "", false); }, 0},
        {"zpoz: own train on the line", [](TPostR&, TTor&, TTor& kn) { kn.lineTrain = "9"; },
         [](TPostR& p) { p.ZadaniePozwolenia("7", "2", false); }, ZdStoj},
        {"dpoz: behind an expected train", [](TPostR&, TTor& kw, TTor&) {
             // The queue entry is the same as in the row "the way is clear" below; the expected
             // train 8 on the same track is what turns ZdZrozumial into ZdNieMoznaBD.
             kw.queue = {Pociag("5", 4, 0, {2})};
             kw.expected = {"8"};
         }, [](TPostR& p) { p.DaniePozwolenia("5", true); }, ZdNieMoznaBD},
        {"dpoz: no such train", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.DaniePozwolenia("5", true); },
         ZdJakiNr},
        {"dpoz: the way is clear", [](TPostR&, TTor& kw, TTor&) { kw.queue = {Pociag("5", 4, 0, {2})}; },
         [](TPostR& p) { p.DaniePozwolenia("5", true); }, ZdZrozumial},
        {"stoj: asked, not yet agreed", [](TPostR&, TTor& kw, TTor&) {
             // With asked set and announced still false there is no agreement to take back, so a
             // plain ZdZrozumial is enough. The next row sets both flags and gets ZdZatrzymany
             // instead.
             kw.queue = {Pociag("5", 4, 0, {2})};
             kw.queue[0].asked = true;
         }, [](TPostR& p) { p.Stoj("5"); }, ZdZrozumial},
        {"stoj: agreed", [](TPostR&, TTor& kw, TTor&) {
             kw.queue = {Pociag("5", 4, 0, {2})};
             kw.queue[0].asked = kw.queue[0].announced = true;
         }, [](TPostR& p) { p.Stoj("5"); }, ZdZatrzymany},
        {"stoj: unknown", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Stoj("5"); }, ZdJakiNr},
        {"zatrzmc: already left", [](TPostR&, TTor& kw, TTor&) { kw.lineTrain = "5"; },
         [](TPostR& p) { p.Zatrzymac("5"); }, ZdOdjazd},
        {"zatrzmc: expected", [](TPostR&, TTor&, TTor& kn) { kn.expected = {"5"}; },
         [](TPostR& p) { p.Zatrzymac("5"); }, ZdZrozumial},
        {"zatrzmc: unknown", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Zatrzymac("5"); }, ZdJakiNr},
        {"zatrz: expected", [](TPostR&, TTor&, TTor& kn) { kn.expected = {"5"}; },
         [](TPostR& p) { p.Zatrzymany("5"); }, ZdZrozumial},
        {"zatrz: unknown", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Zatrzymany("5"); }, ZdJakiNr},
        {"przyj: on the line", [](TPostR&, TTor& kw, TTor&) { kw.lineTrain = "5"; },
         [](TPostR& p) { p.Przyjazd("5", true); }, ZdZrozumial},
        {"przyj: seen off by the block", [](TPostR&, TTor& kw, TTor&) { kw.released = {"4", "5"}; },
         [](TPostR& p) { p.Przyjazd("5", true); }, ZdZrozumial},
        {"przyj: unknown", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Przyjazd("5", true); }, ZdJakiNr},
        {"przyj: no answer asked", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Przyjazd("5", false); }, 0},
        {"odj: own train", [](TPostR&, TTor& kw, TTor&) { kw.queue = {Pociag("5", 4, 0, {2})}; },
         [](TPostR& p) { p.Odjazd("5", "2", true); }, ZdJakiNr},
        {"odj: on a track", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Odjazd("6", "2", true); }, ZdZrozumial},
        {"odj: no such track", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Odjazd("6", "3", true); }, ZdJakiTor},
        {"odj: the post's train on the line", [](TPostR&, TTor&, TTor& kn) { kn.lineTrain = "9"; },
         [](TPostR& p) { p.Odjazd("6", "2", true); }, ZdStoj},
        {"przej", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.Przejazd(); }, ZdZrozumial},
        {"zmk", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.ZamkniecieToru("1", true, 10); }, ZdZrozumial},
        {"zmk: no such track", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.ZamkniecieToru("", true, 10); },
         ZdJakiTor},
        {"wr2k at once on request", [](TPostR&, TTor&, TTor&) {},
         [](TPostR& p) { p.RuchDwukierunkowy("1", true, 0, true, false); }, 0},
        {"oogrssp: none such", [](TPostR&, TTor&, TTor&) {}, [](TPostR& p) { p.UsunOgrSSP("x", "1"); }, ZdJakiTor},
    };
    for (const Przypadek& c : przypadki) {
        Random l{1};
        // A new generator and post for every row keep events and track state of one phrase from
        // reaching the next.
        TPostR post{l};
        Konfiguruj(post, KonfiguracjePosterunkow[1]);
        c.przygotuj(post, post.TablicaTorow()[2], post.TablicaTorow()[1]);
        c.fraza(post);
        // No time runs between the phrase and this check, so the answer is still waiting in the
        // event list and has not been spoken yet.
        EXPECT_EQ(Odpowiedz(post), c.odpowiedz) << c.co;
    }
}

TEST_F(Frazy, AskingPermissionRecordsTheTrainAndTheWayClearFollows) {
    std::vector<std::string> powiedziane;
    p.OnTelDPoz = [&](const std::string& n, const std::string& t) { powiedziane.push_back(n + " " + t); };
    // The number arrives with spaces around and inside it and is stored as "2001". The empty track
    // name leaves the choice to the post, which takes the kn track, index 1.
    p.ZadaniePozwolenia(" 20 01 ", "", false);
    EXPECT_EQ(Tor(1).expected, (std::vector<std::string>{"2001"})) << "the left track, not the right one";
    EXPECT_EQ(Tor(1).poz, "2001");
    EXPECT_EQ(Tor(1).modep, 1);
    // The way clear is not given inside the phrase; it comes from the stepping, within 6.1
    // seconds, and names the track by its name "2", not by its index 1.
    Krokuj(p, 6100);
    EXPECT_EQ(powiedziane, (std::vector<std::string>{"2001 2"}));

    // Two tracks of which none is the right one: the post asks which.
    TPostR q{los};
    // The fourth field is 0 in both records, so neither track is marked kw or kn and the post has
    // nothing to choose by. It must then record the train nowhere, or a guess would leave an
    // announcement on the wrong track.
    q.SetTory("1,0,0,0,2;2,1,0,0,2");
    q.ZadaniePozwolenia("2001", "", false);
    EXPECT_EQ(IleZdarzen(q, ZdJakiTor), 1);
    EXPECT_TRUE(q.TablicaTorow()[0].expected.empty() && q.TablicaTorow()[1].expected.empty());

    // A shunting movement is named after its track.
    p.ZadaniePozwolenia("MANEWR", "1", false);
    // The word is lowered and joined with the track name, "MANEWR" and "1" giving "manewr1", and
    // it lands at index 2 because that is where track "1" lies.
    EXPECT_EQ(Tor(2).expected, (std::vector<std::string>{"manewr1"}));
}

TEST_F(Frazy, StoppingTheTrainOfASetExitRouteCancelsItAndReportsTheTrainHeld) {
    std::vector<std::string> zatrzymane;
    p.OnTelZatrzymany = [&](const std::string& n) { zatrzymane.push_back(n); };
    TTor& t = Tor(2);
    TPoc q = Pociag("5", 4, 0, {2});
    // Both flags are set so that the end of the test can tell them apart: holding the train must
    // clear announced and leave asked.
    q.announced = q.asked = true;
    t.queue = {q};
    // These three fields by hand stand for an exit route already set for train 5, without running
    // the steps that lead there.
    t.mode = 1;
    t.t = 40000;
    t.wyp = "5";
    p.Zatrzymac("5");
    // The cancelling goes through the modes in turn: 2 straight after the phrase, 3 after 10.1
    // seconds, and 0 after another 30.1 seconds. The train stays in the queue throughout.
    EXPECT_EQ(t.mode, 2);
    Krokuj(p, 10100);
    EXPECT_EQ(t.mode, 3);
    Krokuj(p, 30100);
    EXPECT_EQ(t.mode, 0);
    EXPECT_EQ(zatrzymane, (std::vector<std::string>{"5"}));
    ASSERT_EQ(t.queue.size(), 1u);
    EXPECT_FALSE(t.queue[0].announced);
    EXPECT_TRUE(t.queue[0].asked) << "it leaves only with the station's permission";
    EXPECT_EQ(IleZdarzen(p, ZdBLoWbl), 1);
}

TEST_F(Frazy, HoldingBackATrainDropsItsReChecksAndStartBlockRequestsAndKeepsTheOrder) {
    // Both phrases have the same signature, so one loop calls them through member pointers and
    // holds them to the same clean-up rules.
    for (auto fraza : {&TPostR::Zatrzymac, &TPostR::Zatrzymany}) {
        Random l{2};
        TPostR post{l};
        Konfiguruj(post, KonfiguracjePosterunkow[1]);
        TTor& t = post.TablicaTorow()[1];
        t.expected = {"A", "B", "C"};
        // Mode 8 is set on the track whose first expected train is held back; the phrase has to
        // answer it with one ZdPorzucWjazd event.
        t.mode = 8;
        // The re-checks carry their train in the second text, and the phrase below says "a" for
        // "A", so the matching must ignore case. The start-block request names no train at all,
        // yet it has to go as well.
        post.DodajZdarzenie(ZdPrzekazanie, 15000, "s1", "A");
        post.DodajZdarzenie(ZdPrzekazanie, 25000, "s1", "X");
        post.DodajZdarzenie(ZdZBlok, 12000, "2");
        (post.*fraza)("a");
        // A ZdZBlok event left behind would add an empty text here, so the comparison with the
        // single "X" also proves that the request is gone.
        std::vector<std::string> zostaly;
        for (const TZdarzenieTel& z : post.Zdarzenia())
            if (z.kind == ZdPrzekazanie || z.kind == ZdZBlok) zostaly.push_back(z.s2);
        EXPECT_EQ(zostaly, (std::vector<std::string>{"X"})) << "another train's re-check stays";
        EXPECT_EQ(IleZdarzen(post, ZdPorzucWjazd), 1);
        if (fraza == &TPostR::Zatrzymany) {
            EXPECT_EQ(t.expected, (std::vector<std::string>{"B", "C"})) << "B is still the next to arrive";
        }
    }
}

TEST_F(Frazy, DepartureReportsMoveTheAnnouncementAndHandTheTrainOver) {
    // The train is first expected on index 2, which is track "1", and then reported leaving on
    // track "2". The report wins: the announcement moves to index 1 and is not kept twice.
    Tor(2).expected = {"6"};
    p.Odjazd("6", "2", true);
    EXPECT_TRUE(Tor(2).expected.empty());
    EXPECT_EQ(Tor(1).expected, (std::vector<std::string>{"6"}));
    EXPECT_EQ(Tor(1).mode, 7) << "a line without sections: the hand-over starts at once";

    // A one-track post takes a departure without a track name.
    TPostR w{los};
    Konfiguruj(w, KonfiguracjePosterunkow[0]);
    w.Odjazd("7", "", true);
    EXPECT_EQ(w.TablicaTorow()[0].expected, (std::vector<std::string>{"7"}));
    EXPECT_EQ(IleZdarzen(w, ZdZrozumial), 1);
}

TEST_F(Frazy, WorkingRuleOrdersTakeEffectAfterTheirMinutes) {
    // With a running time of 5 minutes, a closing ordered for 10 minutes is queued with 10 - 5 = 5
    // minutes, so that a train already under way can be allowed for.
    p.CzasPrzej = 5;
    p.ZamkniecieToru("1", true, 10);
    ASSERT_NE(Zdarzenie(p, ZdZamkniecie), nullptr);
    EXPECT_EQ(Zdarzenie(p, ZdZamkniecie)->timer, 5 * 60000) << "closing counts the running time off";
    Krokuj(p, 5 * 60000);
    EXPECT_TRUE(Tor(2).ZMK);
    EXPECT_TRUE(p.CzyTorZamkniety("1"));
    EXPECT_FALSE(p.CzyTorZamkniety("2"));
    EXPECT_FALSE(p.CzyTorZamkniety("")) << "two tracks: no single one";
    p.ZamkniecieToru("1", false, 10);
    // Opening takes the full 10 minutes, with no running time taken off. The closing event has
    // already fired by now, so the lookup finds the new one.
    EXPECT_EQ(Zdarzenie(p, ZdZamkniecie)->timer, 10 * 60000);

    p.ZapowiadanieTel("2", true, 0);
    // Even an order for zero minutes takes effect in a step and not inside the phrase, hence the
    // one millisecond.
    Krokuj(p, 1);
    EXPECT_TRUE(p.CzyZapowiadanieTel("2"));
    p.WstrzymanieWyprawiania("", true, 0);
    EXPECT_EQ(IleZdarzen(p, ZdWstrzymanie), 2) << "every track";
    p.RuchDwukierunkowy("2", true, 1, true, true);
    ASSERT_NE(Zdarzenie(p, ZdDwukierunkowyBL), nullptr);
    EXPECT_EQ(Zdarzenie(p, ZdDwukierunkowyBL)->s2, "wpr2");
    // One minute is 60000 ms, and at least 3 seconds come on top of it, so the check is a lower
    // bound and not an exact time.
    EXPECT_GE(Zdarzenie(p, ZdDwukierunkowyBL)->timer, 63000);
}

TEST(PostRPowtorzenia, TheReadBackListsNumbersOnceThenTheWords) {
    Random los;
    TPostR p{los};
    // The text has the numbers joined by ", ", then a "|", then the words joined by spaces. The
    // second "1234" is dropped as a duplicate.
    for (const char* v : {"1234", "abc", "1234", "5"}) p.DodajPowtorzenie(v, "");
    EXPECT_EQ(p.TekstPowtorzenia(), "1234, 5|abc");
    // Duplicates are found without regard to case: "ABC" matches "abc" and the count stays at
    // three.
    p.DodajPowtorzenie("ABC", "");
    EXPECT_EQ(p.Powtorzenia().size(), 3u);
    // The "|" separates the two halves of the text, so one inside an entry is written as "&$". Of
    // the next two entries, "-1" is sorted with the words and "2,5" with the numbers.
    p.DodajPowtorzenie("x|y", "odj1");
    p.DodajPowtorzenie("-1", "odj1");
    p.DodajPowtorzenie("2,5", "odj1");
    EXPECT_EQ(p.TekstPowtorzenia(), "1234, 5, 2,5|abc x&$y -1");
    p.UsunPowtorzenie("ODJ1");
    EXPECT_EQ(p.TekstPowtorzenia(), "1234, 5|abc");
    // An empty group removes nothing, although the three entries left were themselves added with
    // an empty group.
    p.UsunPowtorzenie("");
    EXPECT_EQ(p.Powtorzenia().size(), 3u);
    p.WyczyscPowtorzenia();
    EXPECT_EQ(p.TekstPowtorzenia(), "|");
}

TEST(PostROgraniczenia, CrossingRestrictionsAreKeptOnceWithTheirTracks) {
    Random los;
    TPostR p{los};
    p.DodajOgrSSP("69,691 69,691 -20", "1 2");
    // Tracks given with a space or with a comma are stored in the same comma form, so this is
    // recognised as the same restriction.
    p.DodajOgrSSP("69,691 69,691 -20", "1,2");
    ASSERT_EQ(p.Ograniczenia().size(), 1u);
    EXPECT_EQ(p.Ograniczenia()[0].tracks, "1,2");
    p.DodajOgrSSP("72,034 72,034 -20", "");
    // Empty tracks match by text alone: the entry held for "1,2" goes too, while the one with
    // another text stays.
    p.UsunOgrSSP("69,691 69,691 -20", "");
    ASSERT_EQ(p.Ograniczenia().size(), 1u);
    EXPECT_EQ(p.Ograniczenia()[0].text, "72,034 72,034 -20");
}

}  // namespace
}  // namespace nemb
