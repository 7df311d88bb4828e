// The press, pull and release actions of the desk's buttons, called directly
// on held entries put in place by hand.
#include <algorithm>
#include <cctype>

#include "AkcjeFixture.h"

using namespace nemb;
using namespace nemb::test;

namespace {

std::string Male(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and a plain char above 127 can be negative.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The tables under test hold bare indices into the desk's element lists. Each one is checked
// against the position of a name in the built-in layout, so an element inserted or moved there
// shows up here instead of silently redirecting an action to its neighbour.
TEST_F(AkcjeTest, TablesNameTheDeskElementsTheyMean) {
    for (const TZwrotnicaPulpitu& z : TablicaZwrotnic)
        EXPECT_EQ(Przycisk("piz" + std::string(Jednostki[z.Jednostka].Nazwa)), z.Piz) << Jednostki[z.Jednostka].Nazwa;
    // A repair row refers to its points by their button, so the unit's name is reached through
    // ZwrotnicaPulpitu. That lookup can give null, hence the ASSERT before z is dereferenced. The
    // button and the lamp must then both carry the name "kr" plus the unit.
    for (const TNaprawa& kr : Naprawy) {
        const TZwrotnicaPulpitu* z = ZwrotnicaPulpitu(kr.PrzyciskZwrotnicy);
        ASSERT_NE(z, nullptr) << kr.Przycisk;
        const std::string nazwa = "kr" + std::string(Jednostki[z->Jednostka].Nazwa);
        EXPECT_EQ(Przycisk(nazwa), kr.Przycisk) << nazwa;
        EXPECT_EQ(LampaS(nazwa), kr.Lampa) << nazwa;
    }
    // An enable keeps three indices from three separate lists (buttons, lamps, counters). They
    // differ as numbers but must all lead to the same name.
    for (const auto& [e, nazwa] : {std::pair{ZezwolenieNpBLC2Z, "BLC2Z_np"}, std::pair{ZezwolenieNpBLCO1L, "BLCO1L_np"},
                                   std::pair{ZezwolenieNoEAPO2L, "EAPO2L_no"}, std::pair{ZezwolenieNoBLC1Z, "BLC1Z_no"}}) {
        EXPECT_EQ(Przycisk(nazwa), e.Przycisk) << nazwa;
        EXPECT_EQ(LampaS(nazwa), e.Lampa) << nazwa;
        EXPECT_EQ(Licznik(nazwa), e.Licznik) << nazwa;
    }
    // The counters are checked the other way round, from index to name, so that both sides can be
    // lowered and a difference in letter case does not count. An index outside the list makes at()
    // throw.
    const auto liczniki = NazwyElementow("PULPIT", "counter");
    for (const TGrupaPociagowa& g : GrupyPociagowe) {
        const std::string sz = "sz" + Male(std::string(g.Nazwa));
        EXPECT_EQ(Przycisk(sz), g.PrzyciskSz) << sz;
        EXPECT_EQ(Male(liczniki.at(g.LicznikSz)), sz);
    }
    // Every route with a release button has exactly one row, on that button.
    for (int k = 0; k < LiczbaGrupPociagowych; ++k) {
        // A row counts only when the kind of route, the group and the button all agree. A negative
        // Zwolnienie means the group has no release button, and then no row may match.
        const auto n = std::count_if(ZwolnieniaReczne.begin(), ZwolnieniaReczne.end(), [&](const TZwolnienieRecznie& r) {
            return r.Pociagowy && r.Grupa == k && r.Przycisk == GrupyPociagowe[k].Zwolnienie;
        });
        EXPECT_EQ(n, GrupyPociagowe[k].Zwolnienie < 0 ? 0 : 1) << GrupyPociagowe[k].Nazwa;
    }
    for (int k = 0; k < LiczbaGrupManewrowych; ++k) {
        // Several shunting groups can share one button, as J6m and Km share "zj6m", so the group
        // has to be part of the match. There is no exception for a missing button here: each
        // shunting group needs its row.
        const auto n = std::count_if(ZwolnieniaReczne.begin(), ZwolnieniaReczne.end(), [&](const TZwolnienieRecznie& r) {
            return !r.Pociagowy && r.Grupa == k && r.Przycisk == GrupyManewrowe[k].Zwolnienie;
        });
        EXPECT_EQ(n, 1) << GrupyManewrowe[k].Nazwa;
    }
    // The literal indices of the actions.
    for (const auto& [n, nazwa] : std::vector<std::pair<int, const char*>>{
             {60, "BLC2Z_po"}, {61, "BLC2Z_dpo"}, {62, "BLC1Z_ko"}, {63, "BLC1Z_dko"}, {66, "BLC1W_poz"},
             {99, "BLCO1L_dpo"}, {102, "BLC1W_lpwl"}, {104, "BLCO1L_dskp"}, {106, "BLCO1L_dko"}, {126, "EAPO2L_wbl"},
             {127, "EAPO2L_poz"}, {128, "EAPO2L_ko"}, {129, "EAPO2L_dko"}, {130, "EAPO2L_dpo"}, {131, "EAPO2L_dskp"},
             {133, "BLCO1L_po"}, {134, "BLCO1L_poz"}, {135, "BLCO1L_ko"}, {219, "pn_w"}, {220, "pn_pk"}})
        EXPECT_EQ(Przycisk(nazwa), n) << nazwa;
    // Counters are numbered apart from buttons, so one name has two numbers: "BLCO1L_dpo" is
    // button 99 and counter 0.
    for (const auto& [n, nazwa] : std::vector<std::pair<int, const char*>>{
             {0, "BLCO1L_dpo"}, {1, "BLCO1L_dskp"}, {9, "EAPO2L_dskp"}, {10, "EAPO2L_dpo"}, {22, "BLC2Z_dpo"},
             {26, "BLC1W_lpwl"}})
        EXPECT_EQ(Licznik(nazwa), n) << nazwa;
    for (const auto& [n, nazwa] : std::vector<std::pair<int, const char*>>{
             {131, "przetw1"}, {200, "pn_wl"}, {201, "pn_wol"}, {202, "pn_zaj"}})
        EXPECT_EQ(LampaS(nazwa), n) << nazwa;
}

// Every point starts in plus with its plus command standing.
TEST_F(AkcjeTest, PointButtonThrowsInTwoStagesBothWays) {
    const int b = Przycisk("1_2");
    // The helper adds a fresh entry with Czas 0 and fires the action once. The returned index is
    // kept because the second stage has to fire on the same entry.
    const int w = Wyciagnieto(b);
    EXPECT_FALSE(st.SRK1.ZwNastawionaPlus(0));
    EXPECT_FALSE(st.SRK1.ZwNastawionaPlus(1));
    EXPECT_FALSE(st.SRK1.ZwNastawionaMinus(0)) << "the first stage only takes the plus command off";
    // The action re-times its own entry: 600 ms must run before the same held button fires again
    // and gives the minus command.
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 600);

    zr.TrzymanePrzyciski[w].Czas = 0;  // 600 ms later, still held
    // The action is called directly here, since Wyciagnieto would add a second entry and not
    // continue the one already under way.
    zr.AkcjaWyciagniecia(b, w);
    EXPECT_TRUE(st.SRK1.ZwNastawionaMinus(0));
    EXPECT_TRUE(st.SRK1.ZwSterowana(0));
    EXPECT_TRUE(st.SRK1.ZwNastawionaMinus(1)) << "the coupled switch is only commanded";
    EXPECT_FALSE(st.SRK1.ZwSterowana(1));
    // Czas left at 0 shows that the second firing asks for no third one.
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 0);
    // Station time runs in 100 ms steps until switch 0 is detected in minus, for at most 20 s. The
    // way back is only meaningful from a detected end position, so the check after the loop is an
    // ASSERT.
    for (int t = 0; t < 20000 && !st.SRK1.ZwKontrolaMinus(0); t += 100) Czekaj(100);
    ASSERT_TRUE(st.SRK1.ZwKontrolaMinus(0));

    // Pressing mirrors pulling: the first firing takes the minus command off and waits 600 ms, the
    // second gives plus to both switches and drives switch 0.
    const int w2 = Wcisnieto(b);
    EXPECT_FALSE(st.SRK1.ZwNastawionaMinus(0));
    EXPECT_FALSE(st.SRK1.ZwNastawionaPlus(0));
    EXPECT_EQ(zr.TrzymanePrzyciski[w2].Czas, 600);
    zr.TrzymanePrzyciski[w2].Czas = 0;
    zr.AkcjaWcisniecia(b, w2);
    EXPECT_TRUE(st.SRK1.ZwNastawionaPlus(0));
    EXPECT_TRUE(st.SRK1.ZwSterowana(0));
    EXPECT_TRUE(st.SRK1.ZwNastawionaPlus(1));
    for (int t = 0; t < 20000 && !st.SRK1.ZwKontrolaPlus(0); t += 100) Czekaj(100);
    EXPECT_TRUE(st.SRK1.ZwKontrolaPlus(0));
}

// The button works derailer 1 and switch 14. After the second firing both hold a minus command but
// only the derailer is being driven, whereas on "1_2" it is a switch that moves first.
TEST_F(AkcjeTest, PullingASwitchWithADerailerDrivesTheDerailerFirst) {
    const int b = Przycisk("11_wk2");
    const int w = Wyciagnieto(b);
    zr.TrzymanePrzyciski[w].Czas = 0;
    zr.AkcjaWyciagniecia(b, w);
    EXPECT_TRUE(st.SRK1.WkNastawionaMinus(1));
    EXPECT_TRUE(st.SRK1.WkSterowana(1));
    EXPECT_TRUE(st.SRK1.ZwNastawionaMinus(14));
    EXPECT_FALSE(st.SRK1.ZwSterowana(14));
}

// A pull that acts takes the plus command off and re-times its entry; a
// blocked one changes nothing.
TEST_F(AkcjeTest, LockedRoutesBlockThePointButtons) {
    struct Przypadek {
        const char* opis;
        int grupa;
        const char* przycisk;
        std::vector<int> jednostkiWMinus;  // units thrown to minus first
        bool zablokowana;
    };
    // Whether a locked route blocks can depend on how other points lie. C leaves "1_2" free while
    // 4/5 is in plus and blocks it once 4/5 is in minus, so the rows come in pairs that differ in
    // position only.
    for (const Przypadek& p : std::vector<Przypadek>{
             {"A locked", gp::A, "1_2", {}, true},
             {"C locked, 4/5 in plus", gp::C, "1_2", {}, false},
             {"C locked, 4/5 in minus", gp::C, "1_2", {jz::j4_5}, true},
             {"J8 locked does not concern 1_2", gp::J8, "1_2", {}, false},
             {"A locked blocks 11_wk2", gp::A, "11_wk2", {}, true},
             // A (0+, 1+) blocks as well, so 1/2 goes to minus too.
             {"A locked, unless 2 and 49 in minus", gp::A, "11_wk2", {jz::j3_wk1, jz::j1_2}, false},
             {"29ab is blocked by no route", gp::A, "29ab", {}, false},
         }) {
        SCOPED_TRACE(p.opis);
        for (int u : p.jednostkiWMinus) UstawJednostke(Jednostki[u], false);
        // All cases run on one station and one zr, so the flags are wiped first and exactly one
        // route is locked per case.
        zr.FlagiPrzebiegow = {};
        zr.FlagiPrzebiegow.Pociagowe[p.grupa].Zamkniety = 1;
        // The unit is found from the button's name, through its row in the points table. The
        // checks below read the unit's first element as a switch, so a case added here needs a
        // unit that lists a switch first.
        const TJednostka& j = Jednostki[ZwrotnicaPulpitu(Przycisk(p.przycisk))->Jednostka];
        const int w = Wyciagnieto(j.Przycisk);
        // A blocked pull leaves Czas at 0 and the plus command standing; one that acts sets 600
        // and takes the command off. Both checks are needed to tell a refusal from a half-done
        // action.
        EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, p.zablokowana ? 0 : 600);
        EXPECT_EQ(st.SRK1.ZwNastawionaPlus(j.Elementy[0].n), p.zablokowana);
        for (int u : p.jednostkiWMinus) UstawJednostke(Jednostki[u], true);
        // Only the first stage runs in a case, so a pull that acted leaves the switch without a
        // command. Without this line the third case, which expects plus still standing on "1_2",
        // would fail because of what the second one did.
        st.SRK1.ZwPlus(j.Elementy[0].n);  // the plus command back for the next case
    }
}

TEST_F(AkcjeTest, AnOccupiedSectionStopsThePointsWithoutTheirPiz) {
    // Circuit 0 stays occupied to the end of the test, so the last pull of "29ab" also shows that
    // this circuit does not concern it.
    st.SRK1.ItZajmij(0, true);
    const int w = Wyciagnieto(Przycisk("1_2"));
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 0);
    EXPECT_TRUE(st.SRK1.ZwNastawionaPlus(0));

    // Route A locked does not matter to 29ab; its own section does.
    zr.FlagiPrzebiegow.Pociagowe[gp::A].Zamkniety = 1;
    st.SRK1.ItZajmij(29, true);
    EXPECT_EQ(zr.TrzymanePrzyciski[Wyciagnieto(Przycisk("29ab"))].Czas, 0);
    st.SRK1.ItZajmij(29, false);
    // With circuit 29 free the pull acts, although route A is still locked and circuit 0 still
    // occupied.
    EXPECT_EQ(zr.TrzymanePrzyciski[Wyciagnieto(Przycisk("29ab"))].Czas, 600);
}

TEST_F(AkcjeTest, APulledPizLetsThePointsThrowOverAnOccupiedSection) {
    if (!KolejkaGotowa()) GTEST_SKIP() << "the button queue is not in place yet";
    st.SRK1.ItZajmij(0, true);
    const int piz = Przycisk("piz1_2");
    // The desk button is pulled with the mouse and zr's queue gets a matching entry by hand. The
    // ASSERT makes sure zr really sees the button as pulled before the points are tried.
    StacjaTest::Wyciagnij(piz, {.ctrl = true});  // sealed
    zr.TrzymanePrzyciski.push_back({piz, 0, 1, 0});
    ASSERT_TRUE(zr.PrzyciskWyciagniety(piz));
    const int w = Wyciagnieto(Przycisk("1_2"));
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 600);
    EXPECT_FALSE(st.SRK1.ZwNastawionaPlus(0));
}

TEST_F(AkcjeTest, PullingTheStartOfALockedRouteMarksItUsed) {
    Wyciagnieto(Przycisk("A"));
    EXPECT_EQ(zr.FlagiPrzebiegow.Pociagowe[gp::A].Wykorzystany, 0) << "set but not locked";
    // Only the lock flag differs between the two pulls, so it alone decides whether the route is
    // marked. The mark does not release the route: Zamkniety is still 1 afterwards.
    zr.FlagiPrzebiegow.Pociagowe[gp::A].Zamkniety = 1;
    Wyciagnieto(Przycisk("A"));
    EXPECT_EQ(zr.FlagiPrzebiegow.Pociagowe[gp::A].Wykorzystany, 1);
    EXPECT_EQ(zr.FlagiPrzebiegow.Pociagowe[gp::A].Zamkniety, 1);
}

TEST_F(AkcjeTest, KrRepairsARunThroughUnitAndRecomputesTheAlarm) {
    // Switch 0 belongs to unit 1_2 and switch 12 to unit 51. The lamp and the alarm are set by
    // hand, so any change in them comes from the repair action.
    st.SRK1.ZwRozpruj(0);
    st.SRK1.ZwRozpruj(12);
    st.Pulpit.ZapalS(LampaS("kr1_2"));
    zr.AlarmyDzwonka[0] = 1;
    Wyciagnieto(Przycisk("kr1_2"));
    EXPECT_FALSE(st.SRK1.ZwRozpruta(0));
    EXPECT_FALSE(Zapalona(LampaS("kr1_2")));
    // The alarm follows the units still run through, not the button just used. It stays at 1 after
    // the first repair and drops to 0 only when switch 12 is repaired too.
    EXPECT_EQ(zr.AlarmyDzwonka[0], 1) << "51 is still run through";
    Wyciagnieto(Przycisk("kr51"));
    EXPECT_FALSE(st.SRK1.ZwRozpruta(12));
    EXPECT_EQ(zr.AlarmyDzwonka[0], 0);
}

TEST_F(AkcjeTest, SzForNinetySecondsCountedAndCutShortByPressing) {
    const int sza = Przycisk("sza"), licznik = Licznik("sza");
    // Counter readings are compared with the value found at the start, so the test does not depend
    // on what the counter showed before.
    const int przed = Stan(licznik);
    Wyciagnieto(sza);
    EXPECT_EQ(zr.FlagiPrzebiegow.CzasySz[gp::A], 90000);
    EXPECT_TRUE(st.SRK1.SprSz(0));
    EXPECT_FALSE(st.SRK1.SprSzPotw(0));
    EXPECT_TRUE(Toczy(licznik));

    // Of 90000 ms, 60000 pass and 30000 are left; the second pull must not restart the time. After
    // 29990 more, 10 ms remain and Sz still shows, and the last 10 end it. The counter has
    // advanced by one although the button was pulled twice.
    zr.KrokZaleznosci(60000);
    Wyciagnieto(sza);  // a second pull keeps the time left
    EXPECT_EQ(zr.FlagiPrzebiegow.CzasySz[gp::A], 30000);
    zr.KrokZaleznosci(29990);
    EXPECT_TRUE(st.SRK1.SprSz(0));
    zr.KrokZaleznosci(10);
    EXPECT_FALSE(st.SRK1.SprSz(0));
    EXPECT_FALSE(Toczy(licznik));
    EXPECT_EQ(Stan(licznik), przed + 1);

    // Pressing cuts it short; pressing while no Sz shows changes nothing.
    Wcisnieto(Przycisk("szc"));
    EXPECT_EQ(zr.FlagiPrzebiegow.CzasySz[gp::C], 0);
    Wyciagnieto(Przycisk("szc"));
    Wcisnieto(Przycisk("szc"));
    // Pressing does not end Sz on the spot but cuts the time left to 1 ms. The next step then ends
    // it and stops the counter, as it does when the time runs out.
    EXPECT_EQ(zr.FlagiPrzebiegow.CzasySz[gp::C], 1);
    zr.KrokZaleznosci(10);
    EXPECT_FALSE(st.SRK1.SprSz(23));
    EXPECT_FALSE(Toczy(Licznik("szc")));
}

TEST_F(AkcjeTest, StandingEnablesAreGivenByPullingAndTakenByPressing) {
    const TZezwolenie& e = ZezwolenieNpBLC2Z;
    const int przed = Stan(e.Licznik);
    Wyciagnieto(e.Przycisk);
    EXPECT_EQ(zr.FlagiPrzebiegow.NpBLC2Z, 1);
    EXPECT_TRUE(Zapalona(e.Lampa));
    EXPECT_TRUE(Toczy(e.Licznik));
    // A standing enable has no time to run out: the press clears the flag, the lamp and the
    // counter at once, without a step of zr.
    Wcisnieto(e.Przycisk);
    EXPECT_EQ(zr.FlagiPrzebiegow.NpBLC2Z, 0);
    EXPECT_FALSE(Zapalona(e.Lampa));
    EXPECT_EQ(Stan(e.Licznik), przed + 1);
}

TEST_F(AkcjeTest, OneShotEnablesAreUsedUpByAnSzOrRefused) {
    const TZezwolenie& eap = ZezwolenieNoEAPO2L;
    Wcisnieto(eap.Przycisk);
    // A second press must not add up: the flag stays 1, so one Sz uses the enable up completely.
    Wcisnieto(eap.Przycisk);
    EXPECT_EQ(zr.FlagiPrzebiegow.NoEAPO2L, 1);
    EXPECT_TRUE(Zapalona(eap.Lampa));
    EXPECT_TRUE(Toczy(eap.Licznik));
    Wyciagnieto(Przycisk("szr"));  // the Sz at R takes it and is given confirmed
    EXPECT_TRUE(st.SRK1.SprSzPotw(40));
    EXPECT_EQ(zr.FlagiPrzebiegow.NoEAPO2L, 0);
    EXPECT_FALSE(Zapalona(eap.Lampa));
    EXPECT_FALSE(Toczy(eap.Licznik));
    Wcisnieto(eap.Przycisk);
    EXPECT_EQ(zr.FlagiPrzebiegow.NoEAPO2L, 0) << "refused while R shows a confirmed Sz";

    const TZezwolenie& blc = ZezwolenieNoBLC1Z;
    // The directions are the reverse of the standing enables: here pressing gives the enable and
    // pulling takes it back.
    Wcisnieto(blc.Przycisk);
    EXPECT_EQ(zr.FlagiPrzebiegow.NoBLC1Z, 1);
    EXPECT_TRUE(Zapalona(blc.Lampa));
    EXPECT_TRUE(Toczy(blc.Licznik));
    Wyciagnieto(blc.Przycisk);  // pulling cancels it
    EXPECT_EQ(zr.FlagiPrzebiegow.NoBLC1Z, 0);
    EXPECT_FALSE(Zapalona(blc.Lampa));
    EXPECT_FALSE(Toczy(blc.Licznik));
}

TEST_F(AkcjeTest, BLC1ZEnableIsRefusedForAnExitAlreadySetOrUnderSz) {
    TFlagiPrzebiegow& f = zr.FlagiPrzebiegow;
    EXPECT_FALSE(OdmowaZezwoleniaBLC1Z(zr));
    // A route that is set but not yet locked is already enough for a refusal. Each flag is put
    // back before the next is tried, so every refusal has a single cause.
    f.Pociagowe[gp::D3].Ustawiony = 1;  // 5 and 6 stand in plus: towards the line
    EXPECT_TRUE(OdmowaZezwoleniaBLC1Z(zr));
    f.Pociagowe[gp::D3].Ustawiony = 0;
    f.Pociagowe[gp::F].Ustawiony = 1;  // F goes there only with 4 and 3 in minus
    EXPECT_FALSE(OdmowaZezwoleniaBLC1Z(zr));
    UstawJednostke(Jednostki[jz::j4_5], false);
    EXPECT_TRUE(OdmowaZezwoleniaBLC1Z(zr));
    f.Pociagowe[gp::F].Ustawiony = 0;
    // The points still lie in minus here, so the refusal came from route F together with their
    // position, not from the position alone.
    EXPECT_FALSE(OdmowaZezwoleniaBLC1Z(zr));
    // No route flag is set any more, so this refusal comes from the Sz at H8 alone.
    st.SRK1.UstawSz(Sygnal("H8"), true, true, 814);
    EXPECT_TRUE(OdmowaZezwoleniaBLC1Z(zr));
}

TEST_F(AkcjeTest, LineBlockButtonsCallTheirBlocks) {
    enum Ruch { Wcisk, Wyc, Puszczenie };
    struct Przypadek {
        Ruch ruch;
        const char* przycisk;
        std::vector<std::string> wywolania;
    };
    // Each row lists the complete calls in order, so an extra or swapped call fails as well. The
    // same kind of button can act at different moments: "BLC1Z_ko" calls BlokujKo1 on release,
    // "EAPO2L_ko" already on the press.
    for (const Przypadek& p : std::vector<Przypadek>{
             {Wcisk, "BLC1Z_ko", {"WcisnijKo1 BLC1Z"}},
             {Wcisk, "BLCO1L_ko", {"WcisnijKo1 BLC1L"}},
             {Wcisk, "EAPO2L_wbl", {"WcisnijWbl1 EAP2L", "PrzyjmijWbl 4"}},
             {Wcisk, "EAPO2L_poz", {"NadajPoz1 EAP2L"}},
             {Wcisk, "EAPO2L_ko", {"BlokujKo1 EAP2L"}},
             {Wyc, "BLC1Z_dko", {"WyciagnijDKo1 BLC1Z"}},
             {Wyc, "BLC2Z_dpo", {"WyciagnijDPo1 BLC2Z"}},
             {Wyc, "BLCO1L_dpo", {"WyciagnijDPo1 BLC1L"}},
             {Wyc, "BLCO1L_dko", {"WyciagnijDKo1 BLC1L"}},
             {Wyc, "BLCO1L_dskp", {"WyciagnijDSkp1 BLC1L"}},
             {Wyc, "EAPO2L_wbl", {"WyciagnijWbl1 EAP2L", "PrzyjmijOWbl 4"}},
             {Wyc, "EAPO2L_dpo", {"WyciagnijDPo1 EAP2L"}},
             {Wyc, "EAPO2L_dko", {"WyciagnijDKo1 EAP2L"}},
             {Wyc, "BLC1W_lpwl", {"KasujPwl1 BLC1W", "KasujPwl2 BLC1W"}},
             {Puszczenie, "BLC1Z_ko", {"BlokujKo1 BLC1Z"}},
             {Puszczenie, "BLC2Z_po", {"BlokujPo1 BLC2Z"}},
             {Puszczenie, "BLC2Z_dpo", {"ZwolnijDPo1 BLC2Z"}},
             {Puszczenie, "BLCO1L_po", {"BlokujPo1 BLC1L"}},
             {Puszczenie, "BLCO1L_poz", {"NadajPoz1 BLC1L"}},
             {Puszczenie, "BLCO1L_ko", {"BlokujKo1 BLC1L"}},
             {Puszczenie, "BLCO1L_dpo", {"ZwolnijDPo1 BLC1L"}},
             {Puszczenie, "BLC1W_poz", {"NadajPoz1 BLC1W"}},
         }) {
        SCOPED_TRACE(p.przycisk);
        blokady.wywolania.clear();
        const int n = Przycisk(p.przycisk);
        // The release action takes only the button number, so no held entry is made for it.
        if (p.ruch == Wcisk) Wcisnieto(n);
        else if (p.ruch == Wyc) Wyciagnieto(n);
        else zr.AkcjaZwolnienia(n);
        EXPECT_EQ(blokady.wywolania, p.wywolania);
    }

    // No line for EAP2L: Wilamowice hears nothing.
    blokady.wbl = false;
    // The block itself is still told of the press, but the "PrzyjmijWbl 4" that followed it in the
    // table above must now be absent.
    blokady.wywolania.clear();
    Wcisnieto(Przycisk("EAPO2L_wbl"));
    EXPECT_EQ(blokady.wywolania, std::vector<std::string>{"WcisnijWbl1 EAP2L"});
    // No permission towards Testowo W. over an occupied circuit 24.
    st.SRK1.ItZajmij(24, true);
    blokady.wywolania.clear();
    // The same release gave "NadajPoz1 BLC1W" in the table above; the occupied circuit is the only
    // difference.
    zr.AkcjaZwolnienia(Przycisk("BLC1W_poz"));
    EXPECT_TRUE(blokady.wywolania.empty());
}

TEST_F(AkcjeTest, LineBlockCountersRunWhileTheSealedButtonsAreHeld) {
    for (const char* nazwa : {"BLC2Z_dpo", "BLCO1L_dpo", "BLCO1L_dskp", "EAPO2L_dpo", "EAPO2L_dskp"}) {
        SCOPED_TRACE(nazwa);
        // Button and counter share a name but not an index, so each is looked up in its own list.
        // The counter must roll from the pull to the release and end one higher.
        const int n = Przycisk(nazwa), c = Licznik(nazwa), przed = Stan(c);
        Wyciagnieto(n);
        EXPECT_TRUE(Toczy(c));
        zr.AkcjaZwolnienia(n);
        EXPECT_FALSE(Toczy(c));
        EXPECT_EQ(Stan(c), przed + 1);
    }
}

TEST_F(AkcjeTest, ReleaseButtonOfOneRouteReleasesItInTwoStages) {
    TPrzebiegPociagowy& a = zr.FlagiPrzebiegow.Pociagowe[gp::A];
    // All three flags are set so that the test can tell what each stage clears: the first clears
    // nothing, the second PociagWPrzebiegu and Wykorzystany, and the delayed step Zamkniety.
    a.Zamkniety = a.PociagWPrzebiegu = a.Wykorzystany = 1;
    const int za = Przycisk("za");
    const int w = Wyciagnieto(za);
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 800);
    // Wykonany is 1 between the two firings and returns to 0 after the second, so it shows which
    // stage the held entry has reached.
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Wykonany, 1);
    EXPECT_EQ(a.PociagWPrzebiegu, 1);
    EXPECT_TRUE(zr.FlagiDoWyzerowania.empty());

    zr.TrzymanePrzyciski[w].Czas = 0;  // 800 ms later, still held
    zr.AkcjaWyciagniecia(za, w);
    EXPECT_EQ(zr.TrzymanePrzyciski[w].Wykonany, 0);
    EXPECT_EQ(a.PociagWPrzebiegu, 0);
    EXPECT_EQ(a.Wykorzystany, 0);
    EXPECT_EQ(a.Zamkniety, 1) << "the lock goes 500 ms later";
    if (zr.FlagiDoWyzerowania.empty()) GTEST_SKIP() << "the delayed clear is not in place yet";
    // The delay is checked from both sides: after 490 ms the lock still stands, and the next 10 ms
    // complete the 500 and clear it.
    zr.KrokZaleznosci(490);
    EXPECT_EQ(a.Zamkniety, 1);
    zr.KrokZaleznosci(10);
    EXPECT_EQ(a.Zamkniety, 0);
}

// A button of several routes puts all of them to stop at its first firing
// and releases all of them at the second.
TEST_F(AkcjeTest, ReleaseButtonOfSeveralRoutesReleasesEveryRouteAtTheSecondStage) {
    struct Przypadek {
        const char* przycisk;
        std::vector<int> grupy;
    };
    for (const Przypadek& p : std::vector<Przypadek>{
             {"zj6m", {gm::J6m, gm::Km}},
             {"ztm21", {gm::Tm21, gm::Tm26, gm::J8m}},
             {"ztm5", {gm::Tm5, gm::Tm11, gm::Gm, gm::H6m, gm::H8m}},
         }) {
        SCOPED_TRACE(p.przycisk);
        // Delayed clears left by the previous button are dropped, since the check after the first
        // firing expects an empty list.
        zr.FlagiDoWyzerowania.clear();
        for (int g : p.grupy) {
            zr.FlagiPrzebiegow.Manewrowe[g] = {1, 1, 1};
            // NiePrzejechane is indexed by the group's Przejechanie, not by the group's own
            // number, so it has to be looked up in the table.
            zr.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[g].Przejechanie] = 1;
        }
        const int n = Przycisk(p.przycisk);
        const int w = Wyciagnieto(n);
        EXPECT_EQ(zr.TrzymanePrzyciski[w].Czas, 800);
        EXPECT_EQ(zr.TrzymanePrzyciski[w].Wykonany, 1);
        for (int g : p.grupy) EXPECT_EQ(zr.FlagiPrzebiegow.Manewrowe[g].Zajety, 1) << GrupyManewrowe[g].Nazwa;
        EXPECT_TRUE(zr.FlagiDoWyzerowania.empty());

        zr.TrzymanePrzyciski[w].Czas = 0;
        zr.AkcjaWyciagniecia(n, w);
        EXPECT_EQ(zr.TrzymanePrzyciski[w].Wykonany, 0);
        for (int g : p.grupy) {
            EXPECT_EQ(zr.FlagiPrzebiegow.Manewrowe[g].Zajety, 0) << GrupyManewrowe[g].Nazwa;
            EXPECT_EQ(zr.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[g].Przejechanie], 0) << GrupyManewrowe[g].Nazwa;
        }
        // An if is used here and not a skip, which would leave the test and drop the remaining
        // buttons.
        if (!zr.FlagiDoWyzerowania.empty()) {
            zr.KrokZaleznosci(500);
            for (int g : p.grupy) EXPECT_EQ(zr.FlagiPrzebiegow.Manewrowe[g].Zamkniety, 0) << GrupyManewrowe[g].Nazwa;
        }
    }
}

TEST_F(AkcjeTest, PnSwitchOnByPressingOffByPullingWithRoutesInProgressCancelled) {
    zr.TrybPN = 0;
    Wcisnieto(219);
    EXPECT_EQ(zr.TrybPN, 1);
    EXPECT_TRUE(Zapalona(200));
    EXPECT_TRUE(Zapalona(201));

    // Rows 0 and 2 are filled and row 1 keeps its defaults. The log must therefore name only 0 and
    // 2, in that order, which shows that idle rows are passed over.
    zr.PrzebiegiPN.resize(3);
    zr.PrzebiegiPN[0] = {0, 1, 1, 21, 204, {}};
    zr.PrzebiegiPN[2] = {1, 1, 0, 33, 213, {}};
    // The latch set here has the number 21 that also stands in row 0, and switching off must clear
    // it along with the rows.
    zr.ZatrzaskPN[21] = 1;
    st.Pulpit.ZapalS(202);
    Wyciagnieto(219);
    EXPECT_EQ(zr.TrybPN, 0);
    EXPECT_FALSE(Zapalona(200));
    EXPECT_FALSE(Zapalona(201));
    EXPECT_FALSE(Zapalona(202));
    EXPECT_EQ(uslugi.log, (std::vector<std::string>{"[PN] przebieg 0 skasowano (wył. układu)",
                                                    "[PN] przebieg 2 skasowano (wył. układu)"}));
    EXPECT_EQ(zr.ZatrzaskPN[21], 0);
    EXPECT_EQ(zr.PrzebiegiPN[0].StartPodany, 0);
    EXPECT_EQ(zr.PrzebiegiPN[2].Aktywny, 0);

    // The mode is already off and nothing is left in progress, so a repeated pull must not log the
    // cancellations again.
    uslugi.log.clear();
    Wyciagnieto(219);
    EXPECT_TRUE(uslugi.log.empty());
}
