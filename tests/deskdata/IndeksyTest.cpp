// What the rest of the program relies on in the built-in desks: how many
// elements of each kind there are, the name at every index, the lines fixed
// word for word and the buttons' kinds and start positions.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "Wbudowane.h"

namespace nemb {
namespace {

using wb::Zaladowany;

// One row for each kind of element on a desk. A name's place in the list is the element's index,
// so a line inserted in the middle of a layout shifts every later index of that kind and the
// comparison fails from there on.
struct TNazwyRodzaju {
    const char* pulpit;
    const char* slowo;
    const char* nazwy;
};

// The name every index carries (the last token of its line); "-" where any
// name will do.
const std::vector<TNazwyRodzaju> kNazwy = {
    {"PULPIT", "button",
    "Tm3 Tm4 Tm6 Tm7 Tm8 Tm9 ztm25 szh8 szh6 10 11_wk2 za zb zc zd3 ze zf zg zh6 zh8 sza A B C D3 E F G "
    "H6 H8 J8 J6 K L M N3 P O R S T W piz1_2 piz3_wk1 piz4_5 piz6_7 piz51 piz8_9cd piz9ab piz10 piz11_wk2 "
    "kr1_2 kr3_wk1 kr4_5 kr6_7 kr8_9cd kr51 kr9ab kr10 kr11_wk2 BLC2Z_po BLC2Z_dpo BLC1Z_ko BLC1Z_dko "
    "BLC1Z_no BLC2Z_np BLC1W_poz piz21_wk11 kr21_wk11 piz22cd kr22cd piz22ab_26cd kr22ab_26cd piz23ab_24 "
    "kr23ab_24 piz23cd kr23cd piz25_wk12 kr25_wk12 piz26ab_27cd krwk13 piz27ab_29cd kr27ab_29cd "
    "piz28ab_30 kr28ab_30 piz28cd kr28cd piz29ab kr29ab pizwk13 kr26ab_27cd Om Tm24 Tm23 J8m J6m Lm Mm "
    "N3m BLCO1L_dpo BLCO1L_np Km BLC1W_lpwl szb BLCO1L_dskp Tm2 BLCO1L_dko Tm5 szc 8_9cd szd3 sze szf D3m "
    "Em Fm Gm H6m H8m Tm11 Tm22 szg Tm21 Tm26 Tm25 Pm EAPO2L_wbl EAPO2L_poz EAPO2L_ko EAPO2L_dko "
    "EAPO2L_dpo EAPO2L_dskp EAPO2L_no BLCO1L_po BLCO1L_poz BLCO1L_ko 1_2 4_5 6_7 3_wk1 51 9ab szj8 szj6 "
    "szk szl szm szn3 szo szp szr szs szt szw 21_wk11 25_wk12 22cd 28cd 23cd 23ab_24 22ab_26cd 26ab_27cd "
    "27ab_29cd 29ab 28ab_30 zj8 zj6 zk zl zm zn3 zo zp zr zs zt zw wk13 ztm2 ztm3 ztm4 ztm5 ztm6 ztm7 "
    "ztm9 ztm21 zj6m zlm zmm ztm23 zom zpm Y zy szy 1t_p 1w_p 2z_p 1z_p 8_p 6_p 4b_p 2a_p 1a_p 3_p - 2l_p "
    "- - - - - - 2b_p 1b_p - - 1l_p 5_p pn_w pn_pk "},
    {"PULPIT", "slight",
    "Tm8n Ac Bc Cc D3c Ec Fc Gc H6c H8c wk2knp J8c J6c Kc Lc Mc N3c Pc Oc Rc Sc Tc Wc ToAp ISpAp ToBp "
    "ISpBp IISpBp ToCp ISpcp IISpcp IIISpcp ToWp ToTp Az Bz Cz D3z Ez Fz Gz H6z H8z J8z J6z Kz Lz Mz N3z "
    "Oz Pz Rz Sz Tz Wz ISpAz ToAz ISpBz IISpBz ToBz ISpCz IISpCz IIISpCz ToCz ToTz ToWz Tm5n Tm11n Tm21n "
    "Tm22n Tm23n Tm24n Tm25n Tm26n Ab Bb Cb zj6m Tm5b Tm11b D3b Eb Fb Gb H6b H8b Tm21b J8b J6b Kb Lb Mb "
    "N3b Tm22b Tm26b Tm25b Tm24b Tm23b Pb Ob Rb Sb Tb Wb kr1_2 kr4_5 kr6_7 kr51 kr8_9cd kr9ab kr10 "
    "kr3_wk1 kr11_wk2 BLC1Z_dko BLC1Z_no BLC2Z_np tw_wyj tw_wj kr21_wk11 kr22cd kr22ab_26cd kr23ab_24 "
    "kr23cd kr25_wk12 kr26ab_27cd kr27ab_29cd kr28ab_30 kr28cd kr29ab krwk13 wk13knp przetw1 Tm7n "
    "EAPO2L_dko EAPO2L_ko EAPO2L_dskp EAPO2L_no BLCO1L_np BLCO1L_dskp BLCO1L_dko - - - - skp_rg4_u "
    "skp_rg2_u skp_rg1_u skp_rg3_u Tm9n Tm2b Tm3b Tm4b Tm6b Tm7b Tm8b Tm9b zlm zzmm Tm2n Tm3n Tm4n Tm6n "
    "ong1 zza zzb zzc zzd3 zze zzf zzg zzh6 zzh8 zzj8 zzj6 zzk zzl zzm zzn3 zzo zzp zzr zzs zzt zzw ztm2 "
    "ztm3 ztm4 ztm5 ztm6 ztm7 ztm9 ztm22 zzpm zzom ztm23 ztm21 - yc yz yb pn_wl pn_wol pn_zaj "},
    {"PULPIT", "counter",
    "- - BLCO1L_np SzD3 SzE SzF SzG SzH6 SzH8 - - BLCO1L_dko sza szb szc SzO SzP SzR SzS SzT SzW "
    "BLC1Z_dko - BLC2Z_np BLC1Z_no EAPO2L_dko - EAPO2L_no szj8 szj6 szk szl szm szn3 szy "},
    {"PULPIT", "dlight",
    "BLC1Z_ko BLC2Z_po BLC2Z_pwl BLC1W_poz BLC1W_pwl 28abknm 29cdknm 29abknm 30knm wk12knm wk11knm 1knm "
    "5knp EAPO2L_prz EAPO2L_odj BLCO1L_po BLCO1L_poz BLCO1L_ko 6knp 7knp 8knp 9cdknp 9abknp 10knp 11knp "
    "51knp BLCO1L_pwl 5knm 4knm 2knm 3knm 6knm 7knm 8knm 9abknm 9cdknm 10knm 11knm 51knm 21knp 22cdknp "
    "22abknp 23cdknp 23abknp 24knp 25knp 26cdknp 26abknp 27cdknp 27abknp 28cdknp 28abknp 29cdknp 29abknp "
    "30knp wk11knp wk12knp 21knm 22cdknm 22abknm 23cdknm 23abknm 24knm 25knm 26cdknm 26abknm 27cdknm "
    "27abknm 28cdknm EAPO2L_pwl 1knp 2knp 3knp 4knp 101knp 101knm "},
    {"PULPIT", "dlightgroup",
    "IT1a IT3 7p IT4b 23cdm IT6 IT8 27cdp 29abp 29abm IT2b IT1b IT2c IT1c ITW ITT IT22 IT1WA IT1WB IT2Z "
    "IT1Z IT1L IT2L 27abp 30w 25w 28abp wk11w 51w 51p 51m 8p 9abp 10w 10p 11w 11p wk12w 21p 21w 22cdp "
    "22cdm 24p 23cdp ITA ITB ITC 1w 4w 6w 5w IT4a 3w IT2a 4p 101w ity "},
    {"PULPIT", "gauge",
    "V A "},
    {"KTE", "button",
    "PMT PRP PN PO PD - - - - - - - - - - "},
    {"KTE", "animation",
    "- - - - - - - - - - "},
    {"RADIO", "button",
    "ALARM ZEW1 ZEW3 "},
    {"RADIO", "animation",
    "LED1 NAD/ODB ALARM ZEW "},
    {"ERP5", "button",
    "W U wD oD "},
    {"ERP5", "slight",
    "K U S "},
    {"ERP5", "counter",
    "LW LU "},
    {"ERP5", "animation",
    "D W U "},
};

// Splits on any white space, so the blanks that join the string pieces and the one at the end of
// each list add no empty names.
std::vector<std::string> slowa(const char* tekst) {
    std::istringstream in(tekst);
    std::vector<std::string> out;
    for (std::string s; in >> s;) out.push_back(s);
    return out;
}

// Counts what the loader made of the layouts, while EveryIndexCarriesItsName below reads their
// text lines. A line that the loader drops or takes for another kind shows up here.
TEST(WbudowanePulpity, LoadWithTheirElementCounts) {
    struct Liczby {
        const char* pulpit;
        std::size_t przyciski, lampyS, liczniki, lampyD, grupy, wskazniki, animacje;
    };
    const Liczby tabela[] = {
        {"PULPIT", 221, 203, 35, 76, 57, 2, 0},
        {"KTE", 15, 0, 0, 0, 0, 0, 10},
        {"RADIO", 3, 0, 0, 0, 0, 0, 4},
        {"ERP5", 4, 3, 2, 0, 0, 0, 3},
    };
    for (const Liczby& l : tabela) {
        SCOPED_TRACE(l.pulpit);
        Zaladowany p(l.pulpit);
        EXPECT_EQ(p->Przyciski().size(), l.przyciski);
        EXPECT_EQ(p->LampyS().size(), l.lampyS);
        EXPECT_EQ(p->Liczniki().size(), l.liczniki);
        EXPECT_EQ(p->LampyD().size(), l.lampyD);
        EXPECT_EQ(p->GrupyD().size(), l.grupy);
        EXPECT_EQ(p->Wskazniki().size(), l.wskazniki);
        EXPECT_EQ(p->Animacje().size(), l.animacje);
        // Dzwignie has no column in the table because it has to be empty on every one of these
        // desks.
        EXPECT_TRUE(p->Dzwignie().empty());
    }
    Zaladowany pulpit("PULPIT");
    std::size_t czlonki = 0;
    // The 57 groups are counted above as one element each; this adds up the lamps inside them, so
    // a group that loses a member is noticed although the number of groups stays the same.
    for (const TDLightGroup& g : pulpit->GrupyD()) czlonki += g.members.size();
    EXPECT_EQ(czlonki, 123u);
}

TEST(WbudowanePulpity, EveryLineIsAnElementEndingWithItsName) {
    const std::set<std::string> elementy = {"button", "slight", "counter", "dlight", "dlightgroup", "gauge",
                                            "animation"};
    for (const std::string& nazwa : wb::kPulpity) {
        SCOPED_TRACE(nazwa);
        // Counts the lines seen. A desk whose resource gave no lines would skip the loop and pass
        // without a single check.
        int n = 0;
        for (const std::string& l : resourceLines(nazwa)) {
            SCOPED_TRACE(l);
            auto t = wb::tokeny(l);
            // ASSERT leaves the test here, which keeps t[0] below from reading an empty vector.
            ASSERT_FALSE(t.empty()) << "an empty line stops the loader";
            EXPECT_TRUE(elementy.count(t[0]));
            EXPECT_FALSE(wb::nazwaLinii(l).empty());
            ++n;
        }
        EXPECT_GT(n, 0);
    }
}

TEST(WbudowanePulpity, EveryIndexCarriesItsName) {
    for (const TNazwyRodzaju& r : kNazwy) {
        SCOPED_TRACE(std::string(r.pulpit) + " " + r.slowo);
        const std::vector<std::string> oczekiwane = slowa(r.nazwy);
        const std::vector<std::string> linie = wb::linie(r.pulpit, r.slowo);
        // Must stay an ASSERT: the loop indexes both lists with the same i, and a shorter list of
        // expected names would be read past its end.
        ASSERT_EQ(linie.size(), oczekiwane.size());
        // Made anew for each row, so names need to differ only within one kind on one desk. ERP5,
        // for example, has a button, a small lamp and an animation all named U.
        std::set<std::string> widziane;
        for (std::size_t i = 0; i < linie.size(); ++i) {
            const std::string nazwa = wb::nazwaLinii(linie[i]);
            // A "-" skips only the comparison with the expected name. The line's own name still
            // goes into the set below and must not repeat another one of its kind.
            if (oczekiwane[i] != "-") {
                EXPECT_EQ(nazwa, oczekiwane[i]) << "index " << i;
            }
            // Names tell the elements of a kind apart.
            EXPECT_TRUE(widziane.insert(nazwa).second) << "index " << i << " repeats " << nazwa;
        }
    }
}

TEST(WbudowanePulpity, FixedLinesStandWordForWord) {
    EXPECT_EQ(wb::linie("PULPIT", "gauge"),
              (std::vector<std::string>{"gauge 764 60 67 67 51 51 35 2 0 180 90 1 -1 -1 'V'",
                                        "gauge 670 59 67 67 51 51 35 2 0 180 90 1 -1 -1 'A'"}));
    // Compares the whole desk, not one kind at a time, so the order of the kinds among themselves
    // is fixed too. Changing any coordinate on this desk means changing it here.
    EXPECT_EQ(resourceLines("ERP5"), (std::vector<std::string>{
                                         "button -56 -182 8 5 0 0 'W'",
                                         "button -98 -182 8 5 0 0 'U'",
                                         "button -75 -88 8 5 0 0 'wD'",
                                         "button -75 -99 8 5 0 0 'oD'",
                                         "slight -77 -163 7 3 0 'K'",
                                         "slight -77 -184 7 2 0 'U'",
                                         "slight -77 -205 7 1 0 'S'",
                                         "counter -39 -114 0 873 'LW'",
                                         "counter -77 -114 0 1956 'LU'",
                                         "animation 72 82 6 23 0 0 2 0 0 'D'",
                                         "animation 50 172 11 18 12 0 2 0 0 'W'",
                                         "animation 92 172 11 18 34 0 2 0 0 'U'",
                                     }));
}

// Gathers kinds, pushed buttons and seals in one pass and compares them as whole sets, so an extra
// button fails as surely as a missing one. The indices are those of the PULPIT button list in
// kNazwy: 6 is ztm25 there.
TEST(GlownyPulpit, ButtonKindsSealsAndStartPositions) {
    Zaladowany p("PULPIT");
    std::map<int, int> rodzaje;
    std::set<int> wcisniete, zaplombowane;
    for (std::size_t i = 0; i < p->Przyciski().size(); ++i) {
        const TDeskButton& b = p->Przyciski()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.r, 5);
        EXPECT_EQ(b.h, 0);
        EXPECT_FALSE(b.pulled);
        // A kind seen for the first time starts at 0 in the map, so kinds that no button has don't
        // appear in it at all.
        ++rodzaje[b.kind];
        if (b.pushed) wcisniete.insert(static_cast<int>(i));
        if (b.sealed) zaplombowane.insert(static_cast<int>(i));
    }
    // The five counts add up to all the buttons: 139 + 8 + 6 + 64 + 4 = 221. A button moved from
    // one kind to another therefore changes two of the numbers.
    EXPECT_EQ(rodzaje, (std::map<int, int>{{0, 139}, {1, 8}, {2, 6}, {5, 64}, {6, 4}}));
    EXPECT_EQ(wcisniete, (std::set<int>{65, 100, 127, 219, 220}));
    // Button 220 also starts pushed but is of another kind, which is why it is checked apart and
    // why the first step below doesn't announce it.
    for (int n : {65, 100, 127, 219}) EXPECT_EQ(p->Przyciski()[n].kind, PrzyciskDwuPolozeniowy);
    EXPECT_EQ(p->Przyciski()[220].kind, PrzyciskWcisnij);

    // Every button the sealed wording covers wears a seal, and every press
    // and pull that has an action stays reachable.
    EXPECT_EQ(zaplombowane.size(), 64u);
    for (int n : {61, 63, 99, 104, 106, 129, 130}) EXPECT_TRUE(zaplombowane.count(n)) << n;
    // The sealed pull-only buttons: release of ztm25, 'piz' and 'kr' of every
    // point unit, the sealed block buttons and the shunting releases.
    std::set<int> pull5 = {6, 61, 63, 99, 104, 106, 129, 130};
    // The three ranges hold 18, 24 and 14 buttons; with the 8 listed above they make the 64 seals
    // counted earlier. Both ends of each range are included.
    for (int n = 42; n <= 59; ++n) pull5.insert(n);
    for (int n = 67; n <= 90; ++n) pull5.insert(n);
    for (int n = 178; n <= 191; ++n) pull5.insert(n);
    EXPECT_EQ(zaplombowane, pull5);
    // Pull-only and unsealed: buttons without an action.
    std::set<int> pull2;
    for (std::size_t i = 0; i < p->Przyciski().size(); ++i)
        if (p->Przyciski()[i].kind == PrzyciskWyciagnij) pull2.insert(static_cast<int>(i));
    // These six are all the buttons of kind 2 in the count above, so a seventh pull-only button
    // without a seal would fail both checks.
    EXPECT_EQ(pull2, (std::set<int>{193, 205, 207, 208, 209, 210}));
    for (int n : {60, 62, 66, 128, 133, 134, 135, 220})
        EXPECT_EQ(p->Przyciski()[n].kind, PrzyciskWcisnij) << n;
    for (int n : {7, 8, 20, 103, 108, 110, 111, 112, 121, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153,
                  194, 64, 126, 132})
        EXPECT_EQ(p->Przyciski()[n].kind, PrzyciskWcisnijWyciagnij) << n;

    // The first step announces the two-position buttons, all pushed in.
    std::vector<int> wcisn, wyc;
    // The handlers must be set before the first Krok, since that step is the one that makes the
    // calls. They only record the indices, in the order in which they arrive.
    p->OnWcisn = [&](TPulpit&, int n) { wcisn.push_back(n); };
    p->OnWyc = [&](TPulpit&, int n) { wyc.push_back(n); };
    p->Krok(10, 0.5);
    // Vectors, not sets, are compared here: the calls must come in rising order of index and once
    // for each button.
    EXPECT_EQ(wcisn, (std::vector<int>{65, 100, 127, 219}));
    EXPECT_TRUE(wyc.empty());
}

// A lamp's row picks its line of pictures in the big lamp sheet and its state picks the column.
// Both are cut in 37 pixels, so state 4 starts at x = 148. This test keeps each lamp on a row that
// has the pictures its indications need.
TEST(GlownyPulpit, LampsCanShowEveryStateTheIndicationsUse) {
    Zaladowany p("PULPIT");
    for (const TSLight& l : p->LampyS()) EXPECT_FALSE(l.twoColour);
    // Line-block windows; the other 64 big lamps are switch positions, which
    // need the column-4 picture.
    const std::set<int> blokady = {0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 26, 69};
    for (std::size_t i = 0; i < p->LampyD().size(); ++i) {
        const int typ = p->LampyD()[i].row;
        // Holds for the line-block lamps too: only rows 0 to 11 carry the state pictures. Rows 7
        // and 9 are ruled out just for the other lamps, below.
        EXPECT_LT(typ, 12) << i;
        if (!blokady.count(static_cast<int>(i))) {
            EXPECT_NE(typ, 7) << i;
            EXPECT_NE(typ, 9) << i;
        }
    }
    // Group members are held to the row limit alone and may use rows 7 and 9.
    for (const TDLightGroup& g : p->GrupyD())
        for (const TDLight& m : g.members) EXPECT_LT(m.row, 12);
}

TEST(MalePulpity, KeysAndLampsHaveTheirShapes) {
    Zaladowany kte("KTE");
    for (const TDeskButton& b : kte->Przyciski()) {
        EXPECT_EQ(b.kind, PrzyciskWcisnij);
        EXPECT_EQ(b.r, 14);
        EXPECT_EQ(b.h, 0);
        EXPECT_LT(b.x, 0);  // placed in pixels
        EXPECT_LT(b.y, 0);
    }
    // Two frames of 20 pixels side by side take 40, which is the full width of the KTE_DODATKI
    // picture.
    for (const TDeskAnimation& a : kte->Animacje()) {
        EXPECT_EQ(a.frames, 2);
        EXPECT_EQ(a.w, 20);
        EXPECT_EQ(a.h, 20);
        EXPECT_EQ(a.layout, 0);  // blinking draws frames side by side
    }

    Zaladowany radio("RADIO");
    // A multiset, because two of the three keys have the same size; a plain set would merge them
    // and hide a lost key.
    std::multiset<std::pair<int, int>> rozmiary;
    for (const TDeskButton& b : radio->Przyciski()) {
        EXPECT_EQ(b.kind, PrzyciskWcisnij);
        rozmiary.insert({b.r, b.h});
    }
    EXPECT_EQ(rozmiary, (std::multiset<std::pair<int, int>>{{11, 15}, {9, 8}, {9, 8}}));
    // One entry for each animation, in index order: LED1, NAD/ODB, ALARM, ZEW. The loop below runs
    // over the desk's animations, so a new one needs its number here as well. The numbers are the
    // fewest frames allowed, and more may be added.
    const int klatki[] = {3, 3, 3, 4};
    for (std::size_t i = 0; i < radio->Animacje().size(); ++i) {
        EXPECT_GE(radio->Animacje()[i].frames, klatki[i]) << i;
        EXPECT_LE(radio->Animacje()[i].layout, 1) << i;
    }
    // Frames count from 0, so resting in frame 2 needs the three frames that the loop above
    // demands.
    EXPECT_EQ(radio->Animacje()[2].frame, 2);  // ALARM rests in its idle frame

    Zaladowany erp("ERP5");
    for (const TDeskButton& b : erp->Przyciski()) EXPECT_EQ(b.kind, PrzyciskPrzesuwny);
}

}  // namespace
}  // namespace nemb
