// The route tables over the built-in station: every alternative sets on its
// own conditions and on none less; the tables compile, name what the layout
// has, and agree with the independent description of the train routes.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "PrzebiegiFixture.h"

using namespace nemb;
using namespace nemb::test;
using warunki::TAlternatywa;
using warunki::TAtom;
using warunki::TTest;

namespace {

// Returns a reference, so a test can switch on exactly the byte that an exclusion atom reads. The
// cases cover the set and locked bytes of train groups and the set, locked and occupied bytes of
// shunting groups; an atom of another kind throws, so it fails the test instead of being passed
// over.
std::uint8_t& BajtAtomu(Zaleznosci& z, TAtom a) {
    switch (a.Test) {
        case TTest::PUstawiony: return z.FlagiPrzebiegow.Pociagowe[a.n].Ustawiony;
        case TTest::PZamkniety: return z.FlagiPrzebiegow.Pociagowe[a.n].Zamkniety;
        case TTest::MUstawiony: return z.FlagiPrzebiegow.Manewrowe[a.n].Ustawiony;
        case TTest::MZamkniety: return z.FlagiPrzebiegow.Manewrowe[a.n].Zamkniety;
        case TTest::MZajety: return z.FlagiPrzebiegow.Manewrowe[a.n].Zajety;
        default: throw std::logic_error("no route byte");
    }
}

// Further conditions taken away one at a time, for the alternatives that
// have them; each entry takes its condition away (true) or gives it back.
struct Odebranie {
    // Compared as text with Nazwa(a), for example "B/1" for alternative 1 of group B. A name that
    // fits no alternative leaves the count at the end of the test short.
    const char* alternatywa;
    const char* co;
    // Receives both the dependencies and the recorded line blocks, because some conditions are
    // bytes in the flags and others are answers given by the blocks.
    std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> zmien;
};

// Suits conditions that hold while their byte is 1: taking away writes 0, giving back writes 1.
// The member pointer is captured by value, so the returned function outlives this call.
std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> Bajt(std::uint8_t TFlagiPrzebiegow::*b) {
    return [b](Zaleznosci& z, BlokadyNagrywane&, bool wez) { z.FlagiPrzebiegow.*b = wez ? 0 : 1; };
}
// insert and erase return different types, so both branches are cast to void to give the
// conditional expression one type.
std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> Wstrzymaj(TBlokada b) {
    return [b](Zaleznosci&, BlokadyNagrywane& bl, bool wez) { wez ? (void)bl.wstrzymane.insert(b) : (void)bl.wstrzymane.erase(b); };
}
// The condition here is the absence of an entry, so taking it away means adding the block to the
// entries and giving it back means erasing it.
std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> Wjazd(TBlokada b) {
    return [b](Zaleznosci&, BlokadyNagrywane& bl, bool wez) { wez ? (void)bl.wjazdy.insert(b) : (void)bl.wjazdy.erase(b); };
}
std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> Rogatki() {
    return [](Zaleznosci& z, BlokadyNagrywane&, bool wez) { z.RogatkiZamkniete = wez ? 0 : 1; };
}
// Works the other way round from Bajt: the condition is a timer at 0, so taking it away writes 1.
// The index is that of a train group, although the entries using it, D3m/1 and Pm/1, belong to
// shunting groups.
std::function<void(Zaleznosci&, BlokadyNagrywane&, bool)> Sz(int grupa) {
    return [grupa](Zaleznosci& z, BlokadyNagrywane&, bool wez) { z.FlagiPrzebiegow.CzasySz[grupa] = wez ? 1 : 0; };
}

// An alternative may have several entries, as R/1 has three, and each is tried separately. The
// number of entries is compared with the number applied, so an entry added here must name an
// existing alternative.
const std::vector<Odebranie>& Odebrania() {
    static const std::vector<Odebranie> t{
        {"B/1", "NpBLC2Z", Bajt(&TFlagiPrzebiegow::NpBLC2Z)},
        {"B/6", "NpBLC2Z", Bajt(&TFlagiPrzebiegow::NpBLC2Z)},
        {"C/1", "BLC1Z no entry", Wjazd(TBlokada::BLC1Z)},
        {"C/6", "BLC1Z no entry", Wjazd(TBlokada::BLC1Z)},
        {"D3/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"E/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"F/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"G/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"H6/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"H8/1", "NoBLC1Z", Bajt(&TFlagiPrzebiegow::NoBLC1Z)},
        {"D3/2", "BLC2Z may send", Wstrzymaj(TBlokada::BLC2Z)},
        {"H8/2", "BLC2Z may send", Wstrzymaj(TBlokada::BLC2Z)},
        {"D3/3", "BLC1W may send", Wstrzymaj(TBlokada::BLC1W)},
        {"H8/4", "BLC1W may send", Wstrzymaj(TBlokada::BLC1W)},
        {"R/1", "RogatkiZamkniete", Rogatki()},
        {"R/1", "NoEAPO2L", Bajt(&TFlagiPrzebiegow::NoEAPO2L)},
        {"R/1", "EAP2L may send", Wstrzymaj(TBlokada::EAP2L)},
        {"S/1", "RogatkiZamkniete", Rogatki()},
        {"S/1", "BLC1L may send", Wstrzymaj(TBlokada::BLC1L)},
        {"T/1", "RogatkiZamkniete", Rogatki()},
        {"T/1", "NpBLCO1L", Bajt(&TFlagiPrzebiegow::NpBLCO1L)},
        {"T/1", "BLC1L no entry", Wjazd(TBlokada::BLC1L)},
        {"W/1", "RogatkiZamkniete", Rogatki()},
        {"W/1", "EAP2L no entry", Wjazd(TBlokada::EAP2L)},
        {"D3m/1", "Sz timer of D3 at 0", Sz(gp::D3)},
        {"Pm/1", "Sz timer of P at 0", Sz(gp::P)},
    };
    return t;
}

// Shunting alternatives whose every condition includes those of an earlier
// alternative of the same group, which therefore sets the group whenever
// they would (and when they would not): alternative -> the earlier one.
const std::map<std::string, int>& Przeslaniajace() {
    static const std::map<std::string, int> t{{"Tm5/3", 2}, {"Tm5/4", 2}};
    return t;
}

}  // namespace

// Spelniona judges one alternative by itself, while Nastaw tries to set its group, where another
// alternative may step in. Both are asked, so a refusal can be traced to the alternative and not
// only to the group.
TEST_F(PrzebiegiTest, EveryAlternativeSetsOnItsConditionsAndNotWithoutAnyOneOfThem) {
    int odebrane = 0;
    for (const TAlternatywa& a : W().Alternatywy) {
        SCOPED_TRACE(Nazwa(a));
        Zeruj();
        UstawPole(a);
        // Stops the test if the starting state does not satisfy the alternative, since the
        // refusals checked below would then prove nothing.
        ASSERT_TRUE(warunki::Spelniona(z2, W(), a));
        EXPECT_TRUE(Nastaw(a));

        // The alternative fails, and so does its group, unless an earlier
        // alternative that asks for less still holds.
        auto odmawia = [&](const std::string& co) {
            // A successful Nastaw leaves the group's set byte behind, and a clause such as "22
            // free or C set" would then hold without the free circuit. Each attempt therefore
            // starts from reset flags.
            Zeruj();
            EXPECT_FALSE(warunki::Spelniona(z2, W(), a)) << "without " << co;
            // For Tm5/3 the map gives 2, so the alternative at Od + 2 - 1 is judged in the same
            // reduced state. If the condition taken away is one that Tm5/2 does not need, inna is
            // true and the group is expected to set after all.
            const auto p = Przeslaniajace().find(Nazwa(a));
            const bool inna = p != Przeslaniajace().end() &&
                              warunki::Spelniona(z2, W(), W().Alternatywy[W().Manewrowe[a.Grupa].Od + p->second - 1]);
            EXPECT_EQ(Nastaw(a), inna) << "without " << co;
        };
        // Od and Ile mark a half-open run in the common list of atoms, so an alternative without
        // entries of a kind has Ile 0 and its loop does nothing.
        for (int i = a.Zwrotnice.Od; i < a.Zwrotnice.Od + a.Zwrotnice.Ile; ++i) {
            const TAtom t = Atom(i);
            const bool zw = t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus;
            // The element loses its detection.
            zw ? st.SRK1.ZwUszkodz2(t.n) : st.SRK1.WkUszkodz2(t.n);
            odmawia((zw ? "switch " : "derailer ") + std::to_string(t.n));
            // Repaired before the next element is taken, so that one condition at a time is
            // missing.
            zw ? st.SRK1.ZwNaprawUsterki(t.n) : st.SRK1.WkNaprawUsterki(t.n);
        }
        for (int i = a.Obwody.Od; i < a.Obwody.Od + a.Obwody.Ile; ++i) {
            st.SRK1.ItZajmij(Atom(i).n, true);
            odmawia("circuit " + std::to_string(Atom(i).n));
            st.SRK1.ItZajmij(Atom(i).n, false);
        }
        // Exclusions work in the opposite sense to the lists above: the alternative holds while
        // the byte is 0 and must fail once it is 1. No allowance is made here for an earlier
        // alternative, so the group itself has to refuse as well.
        for (int i = a.Wykluczenia.Od; i < a.Wykluczenia.Od + a.Wykluczenia.Ile; ++i) {
            // Clears the byte set in the previous round; otherwise a refusal could come from an
            // earlier exclusion and hide one that has no effect.
            Zeruj();
            BajtAtomu(z2, Atom(i)) = 1;
            EXPECT_FALSE(warunki::Spelniona(z2, W(), a)) << "with exclusion " << i - a.Wykluczenia.Od;
            EXPECT_FALSE(Nastaw(a)) << "with exclusion " << i - a.Wykluczenia.Od;
        }
        for (const Odebranie& o : Odebrania()) {
            if (Nazwa(a) != o.alternatywa) continue;
            // Counts entries actually applied, so a misspelt alternative name cannot drop out of
            // the test unnoticed.
            ++odebrane;
            Zeruj();
            o.zmien(z2, blokady, true);
            EXPECT_FALSE(Nastaw(a)) << "without " << o.co;
            o.zmien(z2, blokady, false);
        }
        Zeruj();
        // Shows that the withdrawals above were all undone and that the refusals did not come from
        // something left over.
        EXPECT_TRUE(Nastaw(a)) << "once everything is given back";
    }
    EXPECT_EQ(odebrane, static_cast<int>(Odebrania().size()));
}

// Backs up the map that lets the previous test accept a group setting without one of its
// conditions. If a table change broke the inclusion, that allowance would no longer be justified.
TEST_F(PrzebiegiTest, ShadowedAlternativesAskForEverythingTheirEarlierOneAsksFor) {
    for (const auto& [nazwa, wczesniejsza] : Przeslaniajace()) {
        const TAlternatywa* a = nullptr;
        for (const auto& x : W().Alternatywy)
            if (Nazwa(x) == nazwa) a = &x;
        ASSERT_TRUE(a) << nazwa;
        const TAlternatywa& w = W().Alternatywy[W().Manewrowe[a->Grupa].Od + wczesniejsza - 1];
        // The loop below compares required atoms only, so the earlier alternative must have no
        // further clauses that could fail while the later one holds.
        EXPECT_EQ(w.Dalsze.Ile, 0);
        for (int i = w.Wymagane.Od; i < w.Wymagane.Od + w.Wymagane.Ile; ++i) {
            bool jest = false;
            // The atoms are searched through in full, so the two alternatives may list their
            // conditions in different orders.
            for (int k = a->Wymagane.Od; k < a->Wymagane.Od + a->Wymagane.Ile; ++k)
                jest = jest || (Atom(k).Test == Atom(i).Test && Atom(k).n == Atom(i).n && Atom(k).Wartosc == Atom(i).Wartosc);
            EXPECT_TRUE(jest) << nazwa << " lacks a condition of " << Nazwa(w);
        }
    }
}

TEST_F(PrzebiegiTest, FlankProtectionNeedsOneOfItsPositions) {
    // A over alternative 1: with 3_wk1 minus or 11_wk2 plus; not with 3_wk1 plus and 11_wk2 minus.
    const TAlternatywa& a1 = W().Alternatywy[W().Pociagowe[gp::A].Od];
    UstawPole(a1);
    struct Przypadek {
        bool p3, p11, ustawia;
    };
    for (auto [p3, p11, ustawia] : {Przypadek{false, false, true}, Przypadek{true, true, true},
                                    Przypadek{true, false, false}}) {
        // Overrides two units after UstawPole has prepared the rest of the field. With 3_wk1 plus
        // and 11_wk2 minus neither protecting position is present, and the same field that set the
        // route twice now refuses it.
        UstawJednostki({{jz::j3_wk1, p3}, {jz::j11_wk2, p11}});
        Zeruj();
        EXPECT_EQ(Nastaw(a1), ustawia) << p3 << p11;
    }
}

TEST_F(PrzebiegiTest, AnOpposingLockedRouteIsToleratedOnlyWhereItsPointsLeadElsewhere) {
    // A/1 while O is locked: only with 26ab_27cd minus or 23cd minus.
    const TAlternatywa& a1 = W().Alternatywy[W().Pociagowe[gp::A].Od];
    UstawPole(a1);
    struct Przypadek {
        bool p26, p23cd, ustawia;
    };
    // In the first case both units are plus and the route is refused, which shows that the lock on
    // O is really taken into account. The other two turn one unit each to minus, and either is
    // enough.
    for (auto [p26, p23cd, ustawia] : {Przypadek{true, true, false}, Przypadek{false, true, true},
                                       Przypadek{true, false, true}}) {
        UstawJednostki({{jz::j26ab_27cd, p26}, {jz::j23cd, p23cd}});
        Zeruj();
        // Written after Zeruj, which would otherwise wipe the lock before Nastaw looks at it.
        z2.FlagiPrzebiegow.Pociagowe[gp::O].Zamkniety = 1;
        EXPECT_EQ(Nastaw(a1), ustawia) << p26 << p23cd;
    }
}

TEST_F(PrzebiegiTest, ACircuitAllowedOccupiedOnceTheRouteIsSetKeepsItSet) {
    // C's circuit 22 ("22 free or C set") against A's circuit 23 (plainly listed).
    const TAlternatywa& c1 = W().Alternatywy[W().Pociagowe[gp::C].Od];
    UstawPole(c1);
    ASSERT_TRUE(Nastaw(c1));
    st.SRK1.ItZajmij(22, true);
    // There is no Zeruj in between, so C still counts as set from the first call, and that half of
    // the clause replaces the free circuit.
    EXPECT_TRUE(Nastaw(c1));
    z2.FlagiPrzebiegow.Pociagowe[gp::C].Ustawiony = 0;
    EXPECT_FALSE(Nastaw(c1)) << "not while being set";
    // Freed again so that the occupied circuit cannot influence the comparison with A below.
    st.SRK1.ItZajmij(22, false);

    const TAlternatywa& a1 = W().Alternatywy[W().Pociagowe[gp::A].Od];
    UstawPole(a1);
    Zeruj();
    ASSERT_TRUE(Nastaw(a1));
    st.SRK1.ItZajmij(23, true);
    // A is still set from the call before, yet the route is refused: a plainly listed circuit has
    // no "or set" half to fall back on.
    EXPECT_FALSE(Nastaw(a1));
}

TEST_F(PrzebiegiTest, APointCommandedButNotYetDetectedSatisfiesNothing) {
    const TAlternatywa& tm11 = W().Alternatywy[W().Manewrowe[gm::Tm11].Od];
    UstawJednostki({{jz::j11_wk2, true}});
    // The unit is first brought to plus, then both its ends are sent off without waiting. Nastaw
    // therefore sees them on the move, detected in neither position.
    Przestaw(st.SRK1, Zw(14), false);
    Przestaw(st.SRK1, Wk(1), false);
    EXPECT_FALSE(Nastaw(tm11)) << "moving";
    UstawJednostki({{jz::j11_wk2, false}});
    EXPECT_TRUE(Nastaw(tm11)) << "needs no free circuit at all";
}

TEST_F(PrzebiegiTest, TablesCompileToTheGroupsAndAlternativesOfTheStation) {
    EXPECT_NO_THROW(warunki::Kompiluj(TablicaPociagowa, TablicaManewrowa));
    const std::map<std::string, int> liczby{
        {"A", 9}, {"B", 6}, {"C", 6}, {"D3", 3}, {"E", 3}, {"F", 3}, {"G", 4}, {"H6", 4}, {"H8", 4}, {"J8", 1},
        {"J6", 3}, {"K", 3}, {"L", 2}, {"M", 2}, {"N3", 2}, {"O", 5}, {"P", 8}, {"R", 1}, {"S", 1}, {"T", 1},
        {"W", 1}, {"Y", 0}};
    // Looking up with at() throws for a group missing from the map, so a group added to the
    // station has to be listed here too. Y is listed with 0 alternatives.
    for (int g = 0; g < LiczbaGrupPociagowych; ++g)
        EXPECT_EQ(W().Pociagowe[g].Ile, liczby.at(std::string(GrupyPociagowe[g].Nazwa))) << GrupyPociagowe[g].Nazwa;
    int manewrowe = 0;
    for (int g = 0; g < LiczbaGrupManewrowych; ++g) {
        EXPECT_GE(W().Manewrowe[g].Ile, 1) << GrupyManewrowe[g].Nazwa;
        manewrowe += W().Manewrowe[g].Ile;
    }
    // Only the total is fixed for shunting groups; an alternative moved from one group to another
    // would still give 37.
    EXPECT_EQ(manewrowe, 37);
    // Every element and circuit a test reads is one of the layout's.
    for (const TAtom& t : W().Atomy) {
        // The atoms hold indexes counted from 0, so a number equal to the list's size is already
        // outside the layout.
        if (t.Test == TTest::ZwPlus || t.Test == TTest::ZwMinus) { EXPECT_LT(t.n, static_cast<int>(st.SRK1.Zwrotnice.size())); }
        if (t.Test == TTest::WkPlus || t.Test == TTest::WkMinus) { EXPECT_LT(t.n, static_cast<int>(st.SRK1.Wykolejnice.size())); }
        if (t.Test == TTest::ItWolny) { EXPECT_LT(t.n, static_cast<int>(st.SRK1.Obwody.size())); }
    }
}

TEST(Warunki, ANameThatDoesNotParseKeepsTheTablesFromCompiling) {
    struct Przypadek {
        TWierszPrzebiegu wiersz;
        const char* powod;
    };
    // The rows are built around "1_2-" and "0", which the good row further down also uses, so the
    // refusal comes from the part named in powod.
    const Przypadek przypadki[] = {
        {{"A", 1, "1_3-", "0", "-"}, "unknown point unit"},
        {{"A", 1, "1_2", "0", "-"}, "point without its sign"},
        {{"A", 1, "1_2-", "x1", "-"}, "circuit that is no number"},
        {{"A", 1, "1_2-", "0", "Q set"}, "unknown group"},
        {{"A", 1, "1_2-", "0", "E occupied"}, "train groups are never occupied"},
        {{"A", 1, "1_2-", "0", "E"}, "exclusion without its byte"},
        {{"A", 1, "1_2-", "0", "-", "BLC9 may send"}, "unknown line block"},
        {{"A", 1, "1_2-", "0", "-", "O locked → "}, "implication without its consequence"},
        {{"A", 1, "1_2-", "0", "-", "O locked or 9c+ → 51+"}, "premise of two conditions"},
        {{"A", 1, "1_2-", "0", "-", "51+ or; 9c+"}, "an 'or' with nothing after it"},
        {{"A", 1, "1_2-", "0", "-", "NpBLC2X"}, "unknown permission"},
        {{"A", 2, "1_2-", "0", "-"}, "alternatives not numbered from 1"},
        {{"Z", 1, "1_2-", "0", "-"}, "unknown route"},
    };
    // A table of one row is passed with an empty shunting table, so a case cannot be upset by
    // other rows.
    for (const auto& p : przypadki)
        EXPECT_THROW(warunki::Kompiluj(std::span(&p.wiersz, 1), {}), std::invalid_argument) << p.powod;
    // Shows that the accepted notation passes, including a shunting group's name although the
    // shunting table is empty. The fourth clause is the block condition after the last semicolon.
    const TWierszPrzebiegu dobry{"A", 1, "1_2-, 9c+", "0, 46", "E locked, Om occupied",
                                 "O locked → 22a- and 9c+ or 51+; RogatkiZamkniete; 22 free or A set; BLC1Z no entry"};
    const auto w = warunki::Kompiluj(std::span(&dobry, 1), {});
    ASSERT_EQ(w.Alternatywy.size(), 1u);
    EXPECT_EQ(w.Alternatywy[0].Zwrotnice.Ile, 3);  // 1, 2 and 9c
    EXPECT_EQ(w.Alternatywy[0].Obwody.Ile, 2);
    EXPECT_EQ(w.Alternatywy[0].Wykluczenia.Ile, 2);
    EXPECT_EQ(w.Alternatywy[0].Dalsze.Ile, 4);
    // "O locked → X or Y" is stored as "O not locked, or X, or Y", so the two consequences and the
    // negated premise make three.
    EXPECT_EQ(w.Klauzule[w.Alternatywy[0].Dalsze.Od].Ile, 3);  // O not locked; 22a- and 9c+; 51+
}

// The points and free circuits of every train alternative are those of the
// route walk's own description of the station's train routes.
TEST_F(PrzebiegiTest, TrainAlternativesAgreeWithTheRouteWalksDescription) {
    std::ifstream plik(std::string(NEMB_TEST_DATA_DIR) + "/../../station/data/train_routes.txt");
    ASSERT_TRUE(plik) << "train_routes.txt";
    std::map<std::string, std::pair<std::string, std::string>> opis;  // "A/1" -> (points, free)
    std::string linia;
    while (std::getline(plik, linia)) {
        std::istringstream s(linia);
        std::string slowo, grupa, numer;
        // Blank lines fail the first read and are skipped together with lines whose first word is
        // not "route".
        if (!(s >> slowo) || slowo != "route") continue;
        s >> grupa >> numer;
        // "-" is how the route tables write an empty list, so a route without a points word still
        // compares equal to its row.
        std::string punkty = "-", wolne;
        // Words are split at blanks, so a value must be written without any. The prefixes
        // "points=" and "free=" are 7 and 5 characters long, which gives the offsets below.
        while (s >> slowo) {
            if (slowo.rfind("points=", 0) == 0) punkty = slowo.substr(7);
            if (slowo.rfind("free=", 0) == 0) wolne = slowo.substr(5);
        }
        opis[grupa + "/" + numer] = {punkty, wolne};
    }
    // Equal sizes together with the lookup of each table row below also reveal a route that is
    // described but missing from the table.
    ASSERT_EQ(opis.size(), TablicaPociagowa.size());
    auto bezSpacji = [](std::string_view t) {
        std::string s;
        for (char c : t)
            if (c != ' ') s += c;
        return s;
    };
    for (const TWierszPrzebiegu& r : TablicaPociagowa) {
        const std::string nazwa = std::string(r.Grupa) + "/" + std::to_string(r.Alternatywa);
        ASSERT_TRUE(opis.count(nazwa)) << nazwa;
        // The texts are compared, not sets of elements, so the order counts as well: "1_2-, 9c+"
        // matches "1_2-,9c+" but not "9c+,1_2-".
        EXPECT_EQ(bezSpacji(r.Zwrotnice), opis[nazwa].first) << nazwa;
        EXPECT_EQ(bezSpacji(r.Obwody), opis[nazwa].second) << nazwa;
    }
}
