// The station's side of the line blocks: each block's first step sets its
// desk lamps, each block keeps its own bell slot, the sealed end-block
// counters count once per enable, the interlocking's calls reach the real
// blocks, and the semi-automatic block is worked from the desk and kept in
// the state file.
#include <gtest/gtest.h>

#include <algorithm>

#include "StationFixture.h"
#include "StationRun.h"

namespace nemb {
namespace {

// A sealed button's counter, shown by a block's reports of its enable
// (`zglos(dko)`): repeated reports with the enable do not restart it,
// repeated reports without it do not count again.
template <class F>
void LicznikLiczyRazNaZgode(const TDeskCounter& licznik, F zglos) {
    const int przed = licznik.value;
    zglos(true);
    zglos(true);
    EXPECT_TRUE(licznik.rolling);
    zglos(false);
    zglos(false);
    EXPECT_FALSE(licznik.rolling);
    EXPECT_EQ(licznik.value, przed + 1);
}

TEST_F(StationTest, FirstStepOfTheBlocksSetsTheirDeskLamps) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Krok(10);
    const auto& d = st.Pulpit.LampyD();
    // BLC1W starts with the permission at TestowoW: its poz lamp in state 2,
    // BLC2Z's start-block lamp in state 1.
    EXPECT_EQ(d.at(3).state == 2 || d.at(3).pendingState == 2, true);
    EXPECT_EQ(d.at(1).state == 1 || d.at(1).pendingState == 1, true);
    EXPECT_TRUE(st.BLC1W.Kontrola1().poz);
    EXPECT_FALSE(st.BLC2Z.Kontrola1().poz);
    EXPECT_FALSE(st.BLC1W.Stan1.empty());
    EXPECT_FALSE(st.BLC1L.Stan1.empty());
    // Routes onto W wait for the permission; onto Z they may go.
    EXPECT_FALSE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::BLC1W));
    EXPECT_TRUE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::BLC2Z));
    // The semi-automatic block starts with no direction: nothing may go.
    EXPECT_FALSE(st.EAP2L.Stan1.empty());
    EXPECT_FALSE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::EAP2L));
    EXPECT_TRUE(st.BlokadyUSRK.BrakWjazdu1(TBlokada::EAP2L));
}

TEST_F(StationTest, SemiAutomaticBlockAsksGetsTheLineAndShowsItOnTheDesk) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Krok(10);
    const auto& d = st.Pulpit.LampyD();
    EXPECT_EQ(d.at(HostBlokad::EapOdj).state, 0);
    EXPECT_FALSE(d.at(HostBlokad::EapOdj).blinking);
    ASSERT_TRUE(st.BlokadyUSRK.WcisnijWbl1(TBlokada::EAP2L));
    EXPECT_FALSE(st.BlokadyUSRK.WcisnijWbl1(TBlokada::EAP2L));
    st.Krok(10);
    EXPECT_TRUE(d.at(HostBlokad::EapOdj).blinking) << "the departure lamp blinks while the line is asked for";
    EXPECT_EQ(d.at(HostBlokad::EapOdj).blinkState, 1);

    // Wilamowice grants it: the line is the station's to send on.
    st.EAP2L.NadajPoz2();
    for (int t = 0; t < 4100; t += 100) st.Krok(100);
    EXPECT_TRUE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::EAP2L));
    EXPECT_FALSE(d.at(HostBlokad::EapOdj).blinking);
    st.BlokadyUSRK.UstawSem1(TBlokada::EAP2L, true);
    EXPECT_EQ(st.EAP2L.Pwl1, TEapOds::PwlSygnal);
    st.BlokadyUSRK.UstawSem1(TBlokada::EAP2L, false);
    st.BlokadyUSRK.WyciagnijDPo1(TBlokada::EAP2L);
    for (int t = 0; t < 2000; t += 100) st.Krok(100);
    EXPECT_FALSE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::EAP2L));
    const TDLight& pwl = d.at(HostBlokad::EapPwl);
    EXPECT_EQ(pwl.delayLeft > 0 ? pwl.pendingState : pwl.state, 2) << "the permission has been used";
    EXPECT_FALSE(st.BlokadyUSRK.WyciagnijWbl1(TBlokada::EAP2L)) << "nothing left to cancel";
}

std::vector<std::uint8_t> BlokEap(const TEapOds& b) {
    ByteWriter w;
    b.ZapiszStan(w);
    return w.take();
}

TEST_F(StationTest, SemiAutomaticBlockTravelsWithTheStateFileAndADamagedOneIsNamed) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Krok(10);
    ASSERT_TRUE(st.BlokadyUSRK.WcisnijWbl1(TBlokada::EAP2L));
    st.Krok(100);
    st.EAP2L.NadajPoz2();
    st.Krok(100);
    const auto obraz = st.ObrazStanu();
    const auto blok = BlokEap(st.EAP2L);
    for (int t = 0; t < 5000; t += 100) st.Krok(100);
    ASSERT_TRUE(st.EAP2L.Op1);
    st.WczytajObrazStanu(obraz, "test", true);
    EXPECT_EQ(BlokEap(st.EAP2L), blok);

    const auto gdzie = std::search(obraz.begin(), obraz.end(), blok.begin(), blok.end());
    ASSERT_NE(gdzie, obraz.end());
    auto zepsuty = obraz;
    zepsuty[static_cast<std::size_t>(gdzie - obraz.begin())] = 2;  // Sprawna1 is a flag
    for (int t = 0; t < 5000; t += 100) st.Krok(100);
    const auto teraz = BlokEap(st.EAP2L);
    try {
        st.WczytajObrazStanu(zepsuty, "zly", true);
        ADD_FAILURE() << "a damaged block was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("EAP2L"), std::string::npos) << e.what();
    }
    EXPECT_EQ(BlokEap(st.EAP2L), teraz);
}

TEST_F(StationTest, SemiAutomaticBlockRingsItsOwnBellSlotAndCountsItsSealedButton) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    TKontrolaEap k;
    k.dzw = true;
    st.Blokady.EAP2LKontrola1(k);
    st.Blokady.BLC1LKontrola1(TKontrolaBlokady{});
    EXPECT_EQ(st.USRK.AlarmyDzwonka[HostBlokad::EapSlotDzwonka], 1) << "BLC1L must not silence EAP2L";
    k.dzw = false;
    st.Blokady.EAP2LKontrola1(k);
    EXPECT_EQ(st.USRK.AlarmyDzwonka[HostBlokad::EapSlotDzwonka], 0);
    LicznikLiczyRazNaZgode(st.Pulpit.Liczniki().at(HostBlokad::EapLicznik), [this](bool dko) {
        TKontrolaEap e;
        e.dko = dko;
        st.Blokady.EAP2LKontrola1(e);
    });
}

TEST_F(StationTest, EachBlockRingsItsOwnBellSlot) {
    TKontrolaBlokady ruch;
    ruch.zpo = true;
    ruch.pind = true;
    const TKontrolaBlokady spokoj;
    st.Blokady.BLC1WKontrola1(ruch);
    st.Blokady.BLC2ZKontrola1(spokoj);
    st.Blokady.BLC1ZKontrola1(spokoj);
    EXPECT_EQ(st.USRK.AlarmyDzwonka[1], 1) << "another block's report must not silence BLC1W";
    EXPECT_EQ(st.USRK.FlagiPrzetw1[1], 1);
    st.Blokady.BLC1LKontrola1(ruch);
    EXPECT_EQ(st.USRK.AlarmyDzwonka[2], 1);
    st.Blokady.BLC1WKontrola1(spokoj);
    EXPECT_EQ(st.USRK.AlarmyDzwonka[1], 0);
    EXPECT_EQ(st.USRK.FlagiPrzetw1[1], 0);
    st.Blokady.BLC2ZKontrola1(ruch);
    EXPECT_EQ(st.USRK.AlarmyDzwonka[4], 1);
}

TEST_F(StationTest, SealedEndBlockCounterCountsOncePerEnable) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    LicznikLiczyRazNaZgode(st.Pulpit.Liczniki().at(21), [this](bool dko) {
        TKontrolaBlokady k;
        k.dko = dko;
        st.Blokady.BLC1ZKontrola1(k);
    });
}

TEST_F(StationTest, InterlockingCallsReachTheRealBlocks) {
    ASSERT_TRUE(UruchomBezKomunikatow());
    st.Krok(10);
    st.BlokadyUSRK.UstawSem1(TBlokada::BLC2Z, true);
    EXPECT_EQ(st.BLC2Z.Pwl1, PwlStart);
    st.BlokadyUSRK.UstawSem1(TBlokada::BLC1L, true);
    EXPECT_EQ(st.BLC1L.Pwl1, PwlStart);
    st.BlokadyUSRK.WyciagnijDPo1(TBlokada::BLC2Z);
    EXPECT_TRUE(st.BLC2Z.Trzym1);
    st.BlokadyUSRK.ZwolnijDPo1(TBlokada::BLC2Z);
    EXPECT_FALSE(st.BLC2Z.Trzym1);
    st.BlokadyUSRK.WyciagnijDKo1(TBlokada::BLC1Z);
    EXPECT_TRUE(st.BLC1Z.dKo1);
    EXPECT_TRUE(st.BlokadyUSRK.BrakWjazdu1(TBlokada::BLC1Z));
    st.BlokadyUSRK.NadajPoz1(TBlokada::BLC1L);
    EXPECT_EQ(st.BLC1L.TPoz1, 0) << "the counter still runs";
}

}  // namespace
}  // namespace nemb

namespace nemb {
namespace {

// Every query the wiring binds answers from the built-in station without
// reaching outside its tables.
TEST(BlokadyStacji, EveryBoundQueryAnswersOnTheBuiltInStation) {
    ScriptedUserInterface ui;
    Station st{ui};
    TOpcjeStartu opcje;
    opcje.PlikUstawien = std::filesystem::path(::testing::TempDir()) / "blokady-zapytania.ini";
    std::ofstream(opcje.PlikUstawien) << "[Ustawienia]\nNazwisko=Nastawniczy\n";
    opcje.Ziarno = 1;
    ASSERT_TRUE(st.Uruchom(opcje));
    st.Krok(10);
    auto pytaj = [](const char* co, const TOnSprBlokady& z) {
        if (z) { EXPECT_NO_THROW(z()) << co; }
    };
    for (TBLC* b : {&st.BLC1W, &st.BLC1Z, &st.BLC2Z}) {
        for (const TOnSprBlokady* z : {&b->OnSprdSKP1, &b->OnSprKc1, &b->OnSprKpz1, &b->OnSprS1, &b->OnSprSz1,
                                        &b->OnSprSzWyj1, &b->OnSprdSKP2, &b->OnSprKc2, &b->OnSprKpz2, &b->OnSprS2,
                                        &b->OnSprSz2, &b->OnSprSzWyj2})
            pytaj("TBLC", *z);
    }
    const TBLCOds& l = st.BLC1L;
    for (const TOnSprBlokady* z : {&l.OnSprdSKP1, &l.OnSprKc1, &l.OnSprKpz1, &l.OnSprS1, &l.OnSprSz1, &l.OnSprSzWyj1,
                                    &l.OnSprKc2, &l.OnSprKpz2, &l.OnSprS2, &l.OnSprSz2, &l.OnSprKc3, &l.OnSprKz3,
                                    &l.OnSprKc4, &l.OnSprKz4})
        pytaj("BLC1L", *z);
    // At rest every entry signal shows stop and no route is set.
    EXPECT_TRUE(st.BLC1W.OnSprKc1());
    EXPECT_FALSE(st.BLC1W.OnSprS1());
    EXPECT_TRUE(st.BLC1L.OnSprKc3());
    std::filesystem::remove(opcje.PlikUstawien);
}

// The signaller's line request on EAP2L reaches Wilamowice through the
// desk, the interlocking and the station's block host: its track "2" takes
// it and, some seconds later, gives the permission by itself; a request
// withdrawn is withdrawn there too, and Wilamowice answers with its own
// withdrawal.
TEST(BlokadyStacji, TheLineRequestOnEapReachesWilamowice) {
    std::ostringstream out;
    stationrun::Kontekst k{out};
    ASSERT_TRUE(k.Uruchom());
    Station& st = k.st;
    const TTor& tor = st.Wilamowice.TablicaTorow().at(4);
    ASSERT_EQ(tor.name, "2");
    for (const char* l : {"fault-level 0", "advance 1000", "press EAPO2L_wbl", "advance 200"})
        stationrun::Wykonaj(k, l);
    EXPECT_EQ(tor.modep, 2) << "Wilamowice has taken the request";
    EXPECT_GE(tor.tp, 9000);
    EXPECT_TRUE(st.Pulpit.LampyD().at(HostBlokad::EapOdj).blinking);
    stationrun::Wykonaj(k, "advance 16000");
    EXPECT_EQ(tor.modep, 0);
    EXPECT_TRUE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::EAP2L)) << "the permission came from Wilamowice";
    EXPECT_FALSE(st.Pulpit.LampyD().at(HostBlokad::EapOdj).blinking);

    // Withdrawn unused: Wilamowice is told and queues its own withdrawal.
    auto wycofania = [&] {
        return std::count_if(st.Wilamowice.Zdarzenia().begin(), st.Wilamowice.Zdarzenia().end(),
                             [](const TZdarzenieTel& z) { return z.kind == ZdBLoWbl && z.s1 == "4"; });
    };
    EXPECT_EQ(wycofania(), 0);
    stationrun::Wykonaj(k, "pull EAPO2L_wbl");
    EXPECT_FALSE(st.BlokadyUSRK.MoznaWyprawic1(TBlokada::EAP2L));
    EXPECT_EQ(wycofania(), 1);
}

}  // namespace
}  // namespace nemb
