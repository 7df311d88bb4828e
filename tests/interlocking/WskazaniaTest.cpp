// The desk's picture of the field: every switch's and derailer's position
// lamps and lamp groups, the track sections, the route-lock lamps, the line
// sections of the block to Testowo W. and the lamps of ZamknietyRSTW.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Nagrywanie.h"

using namespace nemb;
using namespace nemb::test;

namespace {

// What a desk lamp or group is to show: the state it is lit in (also while
// it waits out its switch-on gap), 0 dark, or minus the state it blinks in.
template <class L>
int Stan(const L& l) {
    // Blinking is asked first and wins over a pending change. A group blinking in state 2 gives
    // -2, which cannot be mistaken for the steady 2.
    if (l.blinking) return -l.blinkState;
    // Taking the pending state lets a test read a lamp straight after a refresh, without waiting
    // for the gap to run out.
    return l.delayLeft > 0 ? l.pendingState : l.state;
}
// For small lamps an odd state means lit. A blinking lamp does not count as lit, so it reads as
// dark here.
bool SwieciWskazanie(const TSLight& l) { return l.state % 2 == 1 && !l.blinking; }

// The elements in the desk's order, by the layouts' names.
struct TElement {
    const char* nazwa;                  // switch, or derailer when it starts with "Wk"
    // gA goes red with the section in either position, gB only while the plus position is detected
    // and gC only while minus is.
    const char *gA, *gB, *gC;           // lamp groups, "" none
    // Derailers with one lamp have it in the minus column, even though its name ends in "knp". The
    // minus name is filled in for each row, which is why the tests read it without asking.
    const char *plus, *minus;           // position lamps, "" none
    // Elements may share a circuit: 9c and 9a both have 12, and switch 11 and Wk2 both have 3.
    int obwod;
    // Often another element's name: 4 and 5 both show the run-through of 4, while 22a and 26c both
    // show that of 22a.
    const char* rozpruta;               // the switch or derailer whose run-through it shows
};

// A lamp's name can cover both ends of a double switch, so row "9c" reads "9cdknp". The rows can
// be in any order as far as the tests go, since each looks its lamps up by name.
const std::vector<TElement> Elementy{
    {"1", "1w", "", "", "1knp", "1knm", 0, "1"},          {"2", "", "", "", "2knp", "2knm", 1, "1"},
    {"3", "3w", "", "", "3knp", "3knm", 2, "3"},          {"4", "4w", "4p", "", "4knp", "4knm", 7, "4"},
    {"5", "5w", "", "", "5knp", "5knm", 8, "4"},          {"6", "6w", "", "", "6knp", "6knm", 9, "6"},
    {"7", "", "7p", "", "7knp", "7knm", 10, "6"},         {"51", "51w", "51p", "51m", "51knp", "51knm", 14, "51"},
    {"8", "", "8p", "", "8knp", "8knm", 11, "8"},         {"9c", "", "", "", "9cdknp", "9cdknm", 12, "8"},
    {"9a", "", "9abp", "", "9abknp", "9abknm", 12, "9a"}, {"10", "10w", "10p", "", "10knp", "10knm", 18, "10"},
    {"11", "11w", "11p", "", "11knp", "11knm", 3, "11"},  {"21", "21w", "21p", "wk11w", "21knp", "21knm", 31, "21"},
    {"22a", "", "", "", "22abknp", "22abknm", 27, "22a"}, {"22c", "", "22cdp", "22cdm", "22cdknp", "22cdknm", 27, "22c"},
    {"23a", "", "", "", "23abknp", "23abknm", 35, "23a"}, {"23c", "", "23cdp", "23cdm", "23cdknp", "23cdknm", 35, "23c"},
    {"24", "", "24p", "", "24knp", "24knm", 33, "23a"},   {"25", "25w", "", "wk12w", "25knp", "25knm", 34, "25"},
    {"26a", "", "", "", "26abknp", "26abknm", 32, "26a"}, {"26c", "", "", "", "26cdknp", "26cdknm", 32, "22a"},
    {"27a", "", "27abp", "", "27abknp", "27abknm", 30, "27a"}, {"27c", "", "27cdp", "", "27cdknp", "27cdknm", 30, "26a"},
    {"28a", "", "28abp", "", "28abknp", "28abknm", 38, "28a"}, {"28c", "", "", "", "28cdknp", "28cdknm", 38, "28c"},
    {"29a", "", "29abp", "29abm", "29abknp", "29abknm", 29, "29a"}, {"29c", "", "", "", "29cdknp", "29cdknm", 29, "27a"},
    {"30", "30w", "", "", "30knp", "30knm", 37, "28a"},   {"101", "101w", "", "", "101knp", "101knm", 46, "3"},
    {"Wk2", "", "", "", "", "wk2knp", 3, "11"},           {"Wk11", "", "", "", "wk11knp", "wk11knm", 31, "21"},
    {"Wk12", "", "", "", "wk12knp", "wk12knm", 34, "25"}, {"Wk13", "", "", "", "", "wk13knp", 38, "Wk13"},
};

// Chooses between the derailer and switch calls by the name's first two letters. It shares its
// name with the fixture's lookup function, which therefore has to be called with its namespace.
bool Wykolejnica(const char* nazwa) { return std::string_view(nazwa).substr(0, 2) == "Wk"; }
// The derailers Wk2 and Wk13 have one small lamp; every other position lamp is big.
bool MalaLampa(const TElement& e) { return e.nazwa == std::string_view("Wk2") || e.nazwa == std::string_view("Wk13"); }

// Adds reading by name to the station fixture: a layout name becomes an index, the index picks the
// lamp or group on the desk, and Stan reduces it to one number. The tests change the field or the
// route flags, call OdswiezWskazania and only then read, because the lamps follow at a refresh.
class WskazaniaTest : public StacjaTest {
protected:
    int Grupa(std::string_view n) const { return Stan(st.Pulpit.GrupyD().at(grupy(n))); }
    int LampaD(std::string_view n) const { return Stan(st.Pulpit.LampyD().at(lampyD(n))); }
    const TSLight& Lampa(std::string_view n) const { return st.Pulpit.LampyS().at(lampyS(n)); }
    // A position lamp: its state, or for a small lamp 1 lit and 0 dark.
    int Polozenie(const TElement& e, const char* lampa) const {
        // Small lamps have no colours to compare, so only lit or dark is reported; callers must
        // expect 1 where a big lamp would give 4 or 2.
        if (MalaLampa(e)) return SwieciWskazanie(Lampa(lampa)) ? 1 : 0;
        return LampaD(lampa);
    }
    // The parameter z hides the fixture's member of the same name, hence this->z.
    void Zamknij(int g, std::uint8_t z = 1) { this->z.FlagiPrzebiegow.Pociagowe[g].Zamkniety = z; }
    void ZamknijM(int g, std::uint8_t z = 1) { this->z.FlagiPrzebiegow.Manewrowe[g].Zamkniety = z; }
    // The units listed detected minus, every other one plus.
    void UstawJednostki(const std::vector<int>& minus) {
        // Puts the whole layout into a known position, so a case does not inherit units left minus
        // by the one before. A unit already detected as wanted is left alone, which saves running
        // it again.
        for (int j = 0; j < static_cast<int>(Jednostki.size()); ++j) {
            const bool plus = std::find(minus.begin(), minus.end(), j) == minus.end();
            if (!Wykryta(Jednostki[j], plus)) UstawJednostke(Jednostki[j], plus);
        }
    }
    void WszystkieJednostki(bool plus) {
        for (const TJednostka& j : Jednostki)
            if (!Wykryta(j, plus)) UstawJednostke(j, plus);
    }
    // Three separate name lists, one per kind of lamp. An index from one list means nothing in
    // another, so each reader must use its own.
    NazwyUkladu grupy{"PULPIT", "dlightgroup"};
    NazwyUkladu lampyD{"PULPIT", "dlight"};
    NazwyUkladu lampyS{"PULPIT", "slight"};
};

// The stages build on each other: positions are changed, but the circuits made occupied are never
// repaired, and the later stages rely on that. A new stage that needs free sections has to repair
// them first.
TEST_F(WskazaniaTest, EverySwitchShowsItsUnitsPositionOccupationAndRunThroughOnTheLampsOfItsName) {
    const auto grupyElementu = [](const TElement& e) {
        std::vector<const char*> out;
        for (const char* g : {e.gA, e.gB, e.gC})
            if (*g) out.push_back(g);
        return out;
    };

    // Every unit detected plus, nothing occupied or locked: the plus lamp steady.
    z.OdswiezWskazania(false);
    for (const TElement& e : Elementy) {
        SCOPED_TRACE(e.nazwa);
        if (*e.plus) {
            // 4 is the steady state of a detected position with its section free and no route
            // locking it; a locked route gives 1 and an occupied section 2.
            EXPECT_EQ(Polozenie(e, e.plus), 4);
        }
        EXPECT_EQ(Polozenie(e, e.minus), 0);
        for (const char* g : grupyElementu(e)) EXPECT_EQ(Grupa(g), 0) << g;
    }

    // Every unit minus, and each element's circuit occupied in turn: its
    // section group and minus-side group go red with its minus lamp.
    WszystkieJednostki(false);
    z.OdswiezWskazania(false);
    for (const TElement& e : Elementy) {
        SCOPED_TRACE(e.nazwa);
        // A small lamp is merely lit, so it reads 1 where the others read 4.
        EXPECT_EQ(Polozenie(e, e.minus), MalaLampa(e) ? 1 : 4);
        if (*e.plus) {
            EXPECT_EQ(Polozenie(e, e.plus), 0);
        }
    }
    for (const TElement& e : Elementy) {
        SCOPED_TRACE(e.nazwa);
        // Occupied circuits pile up from row to row. With switch 4 minus, circuit 7 turns "4w" and
        // "4knm" to 2, while "4p" on the plus side stays 0.
        st.SRK1.ItUszkodzZajety(e.obwod);
        z.OdswiezWskazania(false);
        if (*e.gA) {
            EXPECT_EQ(Grupa(e.gA), 2);
        }
        if (*e.gB) {
            EXPECT_EQ(Grupa(e.gB), 0);
        }
        if (*e.gC) {
            EXPECT_EQ(Grupa(e.gC), 2);
        }
        // The small lamp cannot turn red and stays simply lit.
        EXPECT_EQ(Polozenie(e, e.minus), MalaLampa(e) ? 1 : 2);
    }
    // Still occupied, back to plus: the plus side goes red instead.
    WszystkieJednostki(true);
    // No circuit is touched here, so only the change of position moves the red. Switch 51 now
    // shows it on "51p" and "51knp", while "51m" goes dark.
    z.OdswiezWskazania(false);
    for (const TElement& e : Elementy) {
        SCOPED_TRACE(e.nazwa);
        if (*e.gB) {
            EXPECT_EQ(Grupa(e.gB), 2);
        }
        if (*e.gC) {
            EXPECT_EQ(Grupa(e.gC), 0);
        }
        if (*e.plus) {
            EXPECT_EQ(Polozenie(e, e.plus), 2);
        }
        EXPECT_EQ(Polozenie(e, e.minus), 0);
    }

    // Run through, one source at a time: its elements blink red everywhere,
    // and a small lamp goes dark.
    for (const TElement& e : Elementy) {
        SCOPED_TRACE(e.nazwa);
        // The source's name decides which call is made, not the element's own. Rows that share a
        // source run it through again, and their lamps must still blink afterwards.
        if (Wykolejnica(e.rozpruta)) st.SRK1.WkRozpruj(nemb::test::Wykolejnica(e.rozpruta));
        else st.SRK1.ZwRozpruj(Zwrotnica(e.rozpruta));
        z.OdswiezWskazania(false);
        // Here the detected side no longer matters: the plus and minus groups blink alike,
        // although the units were last brought to plus.
        for (const char* g : grupyElementu(e)) EXPECT_EQ(Grupa(g), -2) << g;
        for (const char* l : {e.plus, e.minus})
            if (*l) {
                EXPECT_EQ(Polozenie(e, l), MalaLampa(e) ? 0 : -2) << l;
            }
    }
}

TEST_F(WskazaniaTest, ASwitchOfAPairShowsOnlyThePairsDetectionAndALockedRouteWhiteOnlyByItsRules) {
    // Switch "2" alone thrown: the unit 1_2 is detected in neither position.
    st.SRK1.ZwMinus(Zwrotnica("2"));
    // Advances in steps of 100 up to 30000 and stops as soon as the minus position is detected.
    for (int t = 0; t < 30000 && !st.SRK1.ZwKontrolaMinus(Zwrotnica("2")); t += 100) Czekaj(100);
    // With switch 1 still detected plus by itself, its dark lamp can only be explained by the
    // pair's detection.
    ASSERT_TRUE(st.SRK1.ZwKontrolaPlus(Zwrotnica("1")));
    z.OdswiezWskazania(false);
    for (const char* l : {"1knp", "1knm", "2knp", "2knm"}) EXPECT_EQ(LampaD(l), 0) << l;
    UstawJednostke(Jednostki[jz::j1_2], true);

    // Moving: neither end detected, the section still shown.
    st.SRK1.ItUszkodzZajety(0);
    UstawJednostke(Jednostki[jz::j1_2], false);
    // Both ends have just arrived at minus; sending them back and waiting only 100 catches them in
    // motion.
    st.SRK1.ZwPlus(Zwrotnica("1"));
    st.SRK1.ZwPlus(Zwrotnica("2"));
    Czekaj(100);
    z.OdswiezWskazania(false);
    EXPECT_EQ(LampaD("1knp"), 0);
    EXPECT_EQ(LampaD("1knm"), 0);
    // The section group belongs to the circuit and not to a position, so it stays red while both
    // position lamps are dark.
    EXPECT_EQ(Grupa("1w"), 2);
    // Must be repaired before the cases below, because an occupied section would show 2 instead of
    // the 1 or 4 they expect.
    st.SRK1.ItNapraw(0);
    UstawJednostke(Jednostki[jz::j1_2], true);

    struct TPrzypadek {
        const char* opis;
        std::vector<int> zamkniete;
        std::vector<int> jednostkiMinus;
        const char* lampa;  // the plus or minus lamp of the element, detected
        int stan;           // 1 shown locked, 4 not
    };
    // The same locked route can give either result: under L, lamp "30knp" shows 1 with 26ab_27cd
    // plus, but 4 once that unit is minus, since L's path then no longer counts for switch 30.
    const std::vector<TPrzypadek> przypadki{
        {"1 under A", {gp::A}, {}, "1knp", 1},
        {"1 under D3 with 1_2+", {gp::D3}, {}, "1knp", 4},
        {"1 under D3 with 1_2-, 6_7-", {gp::D3}, {jz::j1_2, jz::j6_7}, "1knm", 1},
        {"30 under L with 26a+, 26c+", {gp::L}, {}, "30knp", 1},
        {"30 under L with 26a-", {gp::L}, {jz::j26ab_27cd}, "30knp", 4},
        {"24 under P with 22ab_26cd+, 28ab_30+", {gp::P}, {}, "24knp", 1},
        {"29a never", {gp::A, gp::J8, gp::K, gp::L, gp::M, gp::N3, gp::O, gp::P}, {}, "29abknp", 4},
        {"29c never", {gp::O, gp::P, gp::N3}, {}, "29cdknp", 4},
        {"101 never", {gp::A, gp::G, gp::H6, gp::H8}, {}, "101knp", 4},
        {"Wk11 never", {gp::J8, gp::P}, {}, "wk11knp", 4},
        {"Wk12 never", {gp::J8, gp::P}, {}, "wk12knp", 4},
        {"a shunting route locks no switch", {}, {}, "1knp", 4},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        UstawJednostki(p.jednostkiMinus);
        // Clears the locks of the previous case, which would otherwise add up and light a lamp for
        // the wrong route.
        z.FlagiPrzebiegow = {};
        // Each case runs with the shunting groups locked too, so an expected 4 also proves that
        // they have no influence on switch lamps.
        for (int g = 0; g < LiczbaGrupManewrowych; ++g) ZamknijM(g);
        for (int g : p.zamkniete) Zamknij(g);
        z.OdswiezWskazania(false);
        EXPECT_EQ(LampaD(p.lampa), p.stan);
    }
}

TEST_F(WskazaniaTest, SectionsShowOccupationAndTheirRoutesLocks) {
    struct TOdcinek {
        const char* grupa;
        int obwod;
    };
    // Pairs a section group with its circuit; only the occupation check at the end of the test
    // uses it.
    const std::vector<TOdcinek> odcinki{
        {"ITA", 23}, {"ITB", 4},   {"ITC", 22},  {"ITT", 42},  {"ITW", 43},  {"IT1Z", 26}, {"IT2Z", 5},
        {"IT1L", 44}, {"IT2L", 45}, {"IT1a", 15}, {"IT1b", 28}, {"IT1c", 41}, {"IT2a", 17}, {"IT2b", 39},
        {"IT2c", 40}, {"IT3", 16},  {"IT4a", 20}, {"IT4b", 21}, {"IT6", 19},  {"IT8", 13},  {"IT22", 36},
        {"ity", 6},
    };
    // Every route locked: the sections that are never shown locked stay dark.
    for (int g = 0; g < LiczbaGrupPociagowych; ++g) Zamknij(g);
    for (int g = 0; g < LiczbaGrupManewrowych; ++g) ZamknijM(g);
    z.OdswiezWskazania(false);
    for (const char* g : {"IT1Z", "IT2Z", "IT1L", "IT2L", "IT22", "ity"}) EXPECT_EQ(Grupa(g), 0) << g;
    // These show the lock with the units as the fixture leaves them. Sections whose lock depends
    // on further positions, such as IT1a or IT3, are left to the cases below.
    for (const char* g : {"ITA", "ITB", "ITC", "ITT", "ITW", "IT1b", "IT1c", "IT2b", "IT2c", "IT4a"})
        EXPECT_EQ(Grupa(g), 1) << g;

    struct TPrzypadek {
        const char* grupa;
        int zamkniety;
        std::vector<int> jednostkiMinus;
        int stan;
    };
    // The unit positions decide whether a locked route reaches the section. C with 51 plus locks
    // IT1a and leaves IT3 dark; with 51 minus it gives IT3 state 1.
    const std::vector<TPrzypadek> przypadki{
        {"ITA", gp::A, {}, 1},
        {"ITB", gp::B, {}, 1},
        {"ITB", gp::D3, {}, 0},                      // D3 needs 6_7-
        {"ITT", gp::S, {}, 1},
        {"IT1a", gp::C, {}, 1},                      // 4_5+, 51+
        {"IT3", gp::C, {}, 0},                       // needs 51-
        {"IT3", gp::C, {jz::j51}, 1},
        {"IT2a", gp::P, {}, 1},                      // 22ab_26cd+, 28ab_30+, switch 24 plus
        {"IT2a", gp::P, {jz::j23ab_24}, 0},
        {"IT2b", gp::L, {}, 1},                      // switches 26a and 26c plus
        {"IT8", gp::A, {jz::j8_9cd, jz::j9ab, jz::j10}, 1},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.grupa) + " under " + std::string(GrupyPociagowe[p.zamkniety].Nazwa));
        // Sets all units anew, so a case with an empty list really runs with everything plus after
        // one that had units minus.
        UstawJednostki(p.jednostkiMinus);
        z.FlagiPrzebiegow = {};
        Zamknij(p.zamkniety);
        z.OdswiezWskazania(false);
        EXPECT_EQ(Grupa(p.grupa), p.stan);
    }

    // Occupied shows red whatever the lock.
    for (const TOdcinek& o : odcinki) {
        SCOPED_TRACE(o.grupa);
        // A is still locked from the last case above, with the units minus that lead it over IT8.
        // IT8 therefore has both reasons to light, and 2 must win over 1.
        st.SRK1.ItUszkodzZajety(o.obwod);
        z.OdswiezWskazania(false);
        EXPECT_EQ(Grupa(o.grupa), 2);
    }
}

TEST_F(WskazaniaTest, TheLineSectionsOfBLC1WShowLockedWhileFreeAndResetPwlWhileBothAreOccupied) {
    BlokadyNagrywane blokady;
    // A second set of dependencies is built on the same field and desk but with recording blocks,
    // so that the calls made to BLC1W can be read back.
    Zaleznosci zal(st.SRK1, st.Pulpit, st.UslugiUSRK, blokady);
    zal.OdswiezWskazania(false);
    // No route has been locked by this test, so the 1 here comes from the free line sections
    // themselves.
    EXPECT_EQ(Grupa("IT1WA"), 1);
    EXPECT_EQ(Grupa("IT1WB"), 1);
    st.SRK1.ItUszkodzZajety(24);
    zal.OdswiezWskazania(false);
    EXPECT_EQ(Grupa("IT1WA"), 2);
    EXPECT_EQ(Grupa("IT1WB"), 1);
    // One occupied section is not enough to trigger the calls to the block.
    EXPECT_TRUE(blokady.wywolania.empty());
    st.SRK1.ItUszkodzZajety(25);
    // Refreshed twice with nothing changed in between: the pair of calls is expected again, so it
    // depends on the occupied state and not on the moment it begins.
    zal.OdswiezWskazania(false);
    zal.OdswiezWskazania(false);
    const std::vector<std::string> dwaRazy{"KasujPwl1 BLC1W", "KasujPwl2 BLC1W", "KasujPwl1 BLC1W",
                                           "KasujPwl2 BLC1W"};
    EXPECT_EQ(blokady.wywolania, dwaRazy);
}

TEST_F(WskazaniaTest, RouteLockLampsFollowTheirRoutesOnlyWhenAsked) {
    struct TLampa {
        const char* lampa;
        // Groups that share a lamp; each of them must light it alone.
        std::vector<const char*> grupy;
    };
    const std::vector<TLampa> lampy{
        {"zza", {"A"}},   {"zzb", {"B"}},   {"zzc", {"C"}},   {"zzd3", {"D3"}}, {"zze", {"E"}},
        {"zzf", {"F"}},   {"zzg", {"G"}},   {"zzh6", {"H6"}}, {"zzh8", {"H8"}}, {"zzj8", {"J8"}},
        {"zzj6", {"J6"}}, {"zzk", {"K"}},   {"zzl", {"L"}},   {"zzm", {"M"}},   {"zzn3", {"N3"}},
        {"zzo", {"O"}},   {"zzp", {"P"}},   {"zzr", {"R"}},   {"zzs", {"S"}},   {"zzt", {"T"}},
        {"zzw", {"W"}},   {"ztm2", {"Tm2"}}, {"ztm3", {"Tm3", "Tm8"}}, {"ztm4", {"Tm4"}},
        {"ztm5", {"Tm5", "Tm11", "Gm", "H6m", "H8m"}}, {"ztm7", {"Tm7", "Em"}}, {"ztm9", {"Tm9"}},
        {"ztm6", {"D3m", "Fm"}}, {"ztm21", {"Tm21", "Tm26", "J8m"}}, {"zzmm", {"Tm22", "Mm", "N3m"}},
        {"ztm23", {"Tm23", "Tm24"}}, {"ztm22", {"Tm25"}}, {"zj6m", {"J6m", "Km"}}, {"zlm", {"Lm"}},
        {"zzom", {"Om"}}, {"zzpm", {"Pm"}},
    };
    // Train groups are searched before shunting groups. The returns carry void expressions because
    // FAIL() can only be used in a function returning void.
    const auto zamknij = [&](std::string_view nazwa) {
        for (int g = 0; g < LiczbaGrupPociagowych; ++g)
            if (GrupyPociagowe[g].Nazwa == nazwa) return Zamknij(g);
        for (int g = 0; g < LiczbaGrupManewrowych; ++g)
            if (GrupyManewrowe[g].Nazwa == nazwa) return ZamknijM(g);
        FAIL() << nazwa;
    };
    // Collects the lit lamps of the whole table. Comparing the result with a single name checks at
    // once that the right lamp is lit and the others are dark.
    const auto zapalone = [&] {
        std::vector<std::string> out;
        for (const TLampa& l : lampy)
            if (SwieciWskazanie(Lampa(l.lampa))) out.push_back(l.lampa);
        return out;
    };
    for (const TLampa& l : lampy)
        for (const char* g : l.grupy) {
            SCOPED_TRACE(g);
            // Only one group may be locked at a time, or the lamp of the previous group would
            // still be lit and the comparison would fail.
            z.FlagiPrzebiegow = {};
            zamknij(g);
            z.OdswiezWskazania(true);
            EXPECT_EQ(zapalone(), std::vector<std::string>{l.lampa});
        }
    // Tm6 and Y have no lamp; a refresh without the flag leaves the lamps.
    z.FlagiPrzebiegow = {};
    zamknij("Tm6");
    zamknij("Y");
    z.OdswiezWskazania(true);
    EXPECT_TRUE(zapalone().empty());
    zamknij("A");
    // A would light "zza" in a refresh with true; with false the lamp keeps its former dark state
    // although the lock is set.
    z.OdswiezWskazania(false);
    EXPECT_TRUE(zapalone().empty());
}

TEST_F(WskazaniaTest, ALockedRouteRSTOrWKeepsZamknietyRSTWAndItsFourLamps) {
    const char* lampy[] = {"skp_rg1_u", "skp_rg2_u", "skp_rg3_u", "skp_rg4_u"};
    // The four routes are locked one by one after clearing the flags, so each has to raise the
    // common flag without help from the others.
    for (int g : {gp::R, gp::S, gp::T, gp::W}) {
        SCOPED_TRACE(GrupyPociagowe[g].Nazwa);
        z.FlagiPrzebiegow = {};
        Zamknij(g);
        z.OdswiezWskazania(false);
        EXPECT_EQ(z.ZamknietyRSTW, 1);
        EXPECT_TRUE(z.PostSKPTWSprUtw());
        for (const char* l : lampy) EXPECT_TRUE(SwieciWskazanie(Lampa(l))) << l;
    }
    z.FlagiPrzebiegow = {};
    // The counter-check locks the other train groups together, so a route wrongly counted among
    // the four would show up as a 1.
    for (int g = 0; g < LiczbaGrupPociagowych; ++g)
        if (g != gp::R && g != gp::S && g != gp::T && g != gp::W) Zamknij(g);
    z.OdswiezWskazania(false);
    EXPECT_EQ(z.ZamknietyRSTW, 0);
    // The lamps were still lit from the last round of the loop, so this also proves that a refresh
    // puts them out.
    for (const char* l : lampy) EXPECT_FALSE(SwieciWskazanie(Lampa(l))) << l;
}

}  // namespace
