// The route evaluation: the set byte's latch over held buttons, the order of
// the groups, the lock scheduled on setting, the set-time actions, the exit
// reports to the line blocks, and the two delay lists. Points stand in plus
// after start-up, so routes over plus need no throw.
#include "PrzebiegiFixture.h"

using namespace nemb;
using namespace nemb::test;

namespace {

std::vector<std::pair<TFlaga, std::int32_t>> Lista(const std::vector<TZwlokaFlagi>& l) {
    std::vector<std::pair<TFlaga, std::int32_t>> out;
    for (const auto& e : l) out.emplace_back(e.Flaga, e.Czas);
    return out;
}

}  // namespace

class SprawdzanieTest : public PrzebiegiTest {
protected:
    void Sprawdz() { warunki::SprawdzPrzebiegi(z2, przyciski); }
    std::uint8_t UstM(int g) const { return z2.FlagiPrzebiegow.Manewrowe[g].Ustawiony; }
    std::uint8_t UstP(int g) const { return z2.FlagiPrzebiegow.Pociagowe[g].Ustawiony; }

    PrzyciskiTestu przyciski;
};

TEST_F(SprawdzanieTest, TheSetByteRisesOnlyWhileTheStartIsHeldAndFallsForGoodWhenTheConditionFails) {
    const int d3m = GrupyManewrowe[gm::D3m].Start;
    przyciski.wcisniete = {d3m};
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 0) << "51 still in plus";
    przyciski.wcisniete.clear();
    UstawJednostki({{jz::j51, false}});
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 0) << "the start no longer held";
    przyciski.wcisniete = {d3m};
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 1);
    przyciski.wcisniete.clear();
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 1) << "latched";
    st.SRK1.ItZajmij(14, true);
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 0);
    st.SRK1.ItZajmij(14, false);
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 0) << "not back without the start";
    // The lock set up when it rose stays pending although the set byte fell.
    EXPECT_EQ(Lista(z2.FlagiDoUstawienia), (decltype(Lista({})){{FlagaZamknietyM(gm::D3m), 500}}));
}

TEST_F(SprawdzanieTest, PullingTheStartOrAReleaseButtonDropsEveryRouteOnIt) {
    // Gm, H6m and Tm5 set over the points in plus; 'ztm5' releases all three.
    const std::vector<int> grupy{gm::Gm, gm::H6m, gm::Tm5};
    for (int g : grupy) przyciski.wcisniete.insert(GrupyManewrowe[g].Start);
    Sprawdz();
    for (int g : grupy) ASSERT_EQ(UstM(g), 1) << GrupyManewrowe[g].Nazwa;
    przyciski.wcisniete.clear();
    przyciski.wyciagniete = {181};
    Sprawdz();
    for (int g : grupy) EXPECT_EQ(UstM(g), 0) << GrupyManewrowe[g].Nazwa;

    // Tm6 is released by its own start button, pulled.
    przyciski.wyciagniete.clear();
    przyciski.wcisniete = {2};
    Sprawdz();
    ASSERT_EQ(UstM(gm::Tm6), 1);
    przyciski.wcisniete.clear();
    przyciski.wyciagniete = {2};
    Sprawdz();
    EXPECT_EQ(UstM(gm::Tm6), 0);

    // A start pulled while also pressed keeps its route down.
    przyciski.wcisniete = przyciski.wyciagniete = {GrupyManewrowe[gm::Gm].Start};
    Sprawdz();
    EXPECT_EQ(UstM(gm::Gm), 0);
}

TEST_F(SprawdzanieTest, AUsedTrainRouteCannotBeSetAgainWhileItsBytesStand) {
    // O over its alternative 1: every point in plus.
    przyciski.wcisniete = {GrupyPociagowe[gp::O].Start};
    for (auto bajt : {&TPrzebiegPociagowy::PociagWPrzebiegu, &TPrzebiegPociagowy::Wykorzystany}) {
        Zeruj();
        z2.FlagiPrzebiegow.Pociagowe[gp::O].*bajt = 1;
        Sprawdz();
        EXPECT_EQ(UstP(gp::O), 0);
    }
    Zeruj();
    Sprawdz();
    EXPECT_EQ(UstP(gp::O), 1);
}

TEST_F(SprawdzanieTest, GroupsAreEvaluatedInOrderAndEachRiseSchedulesItsLock) {
    // Em comes before O, and O's alternative 1 may not be set while Em is:
    // held together, Em wins. H6m and Gm both rise in the same pass.
    for (int b : {GrupyPociagowe[gp::O].Start, GrupyManewrowe[gm::Em].Start, GrupyManewrowe[gm::Gm].Start,
                  GrupyManewrowe[gm::H6m].Start})
        przyciski.wcisniete.insert(b);
    Sprawdz();
    EXPECT_EQ(UstM(gm::Em), 1);
    EXPECT_EQ(UstP(gp::O), 0);
    EXPECT_EQ(Lista(z2.FlagiDoUstawienia), (decltype(Lista({})){{FlagaZamknietyM(gm::Em), 500},
                                                                 {FlagaZamknietyM(gm::Gm), 500},
                                                                 {FlagaZamknietyM(gm::H6m), 500}}));
    // Every start held at once: Y is never set.
    for (const auto& g : GrupyPociagowe) przyciski.wcisniete.insert(g.Start);
    for (const auto& g : GrupyManewrowe) przyciski.wcisniete.insert(g.Start);
    Sprawdz();
    EXPECT_EQ(UstP(gp::Y), 0);
}

TEST_F(SprawdzanieTest, ShuntingFromAMainSignalWaitsForItsSzToRunOut) {
    UstawJednostki({{jz::j51, false}});
    przyciski.wcisniete = {GrupyManewrowe[gm::D3m].Start};
    for (std::int32_t sz : {1, 90000}) {
        Zeruj();
        z2.FlagiPrzebiegow.CzasySz[gp::D3] = sz;
        Sprawdz();
        EXPECT_EQ(UstM(gm::D3m), 0) << sz;
    }
    Zeruj();
    Sprawdz();
    EXPECT_EQ(UstM(gm::D3m), 1);
    EXPECT_EQ(z2.FlagiPrzebiegow.NiePrzejechane[GrupyManewrowe[gm::D3m].Przejechanie], 1);
}

TEST_F(SprawdzanieTest, AnExitTowardsBLC1ZUsesUpItsPermissionAndLampAndCounterShowIt) {
    // D3 over alternative 1 (6_7 plus) takes the permission; over
    // alternative 2 (towards BLC2Z) it leaves it.
    UstawJednostki({{jz::j51, false}});
    st.Pulpit.ZapalS(114);
    st.Pulpit.LicznikStart(24);
    const int licznik = st.Pulpit.Liczniki().at(24).value;
    przyciski.wcisniete = {GrupyPociagowe[gp::D3].Start};
    Sprawdz();
    ASSERT_EQ(UstP(gp::D3), 1);
    EXPECT_EQ(z2.FlagiPrzebiegow.NoBLC1Z, 0);
    EXPECT_EQ(st.Pulpit.LampyS().at(114).state % 2, 0) << "lamp out";
    EXPECT_EQ(st.Pulpit.Liczniki().at(24).value, licznik + 1);
    EXPECT_FALSE(st.Pulpit.Liczniki().at(24).rolling);
    przyciski.wcisniete.clear();
    Sprawdz();
    EXPECT_EQ(UstP(gp::D3), 1) << "the permission is needed only while setting";

    UstawJednostki({{jz::j6_7, false}});
    Zeruj();
    przyciski.wcisniete = {GrupyPociagowe[gp::D3].Start};
    Sprawdz();
    ASSERT_EQ(UstP(gp::D3), 1);
    EXPECT_EQ(z2.FlagiPrzebiegow.NoBLC1Z, 1);

    // R always uses up the permission of 'EAPO2L_no'.
    przyciski.wcisniete = {GrupyPociagowe[gp::R].Start};
    Sprawdz();
    ASSERT_EQ(UstP(gp::R), 1);
    EXPECT_EQ(z2.FlagiPrzebiegow.NoEAPO2L, 0);
}

TEST_F(SprawdzanieTest, LineBlocksHearOfExitRoutesOnlyWhenASetByteChanged) {
    przyciski.wcisniete = {GrupyPociagowe[gp::S].Start};
    Sprawdz();
    using P = std::pair<TBlokada, bool>;
    EXPECT_EQ(blokady.sem, (std::vector<P>{{TBlokada::BLC2Z, false}, {TBlokada::BLC1W, false},
                                           {TBlokada::BLC1L, true}, {TBlokada::EAP2L, false}}));
    blokady.sem.clear();
    Sprawdz();
    EXPECT_TRUE(blokady.sem.empty()) << "nothing changed";
}

TEST_F(SprawdzanieTest, EveryExitRouteIsReportedToItsLineBlock) {
    for (const TWierszWyjazdu& r : TablicaWyjazdow) {
        const warunki::TWyjazd& w = W().Wyjazdy.at(&r - TablicaWyjazdow.data());
        SCOPED_TRACE(std::string(r.Grupa) + " " + std::string(r.Zwrotnice));
        std::vector<std::pair<int, bool>> chce;
        for (int i = w.Zwrotnice.Od; i < w.Zwrotnice.Od + w.Zwrotnice.Ile; ++i)
            chce.emplace_back(JednostkaElementu(Atom(i)), Plus(Atom(i)));
        UstawJednostki(chce);
        Zeruj();
        blokady.sem.clear();
        warunki::ZglosWyjazdy(z2);
        for (auto [b, s] : blokady.sem) EXPECT_FALSE(s) << "no route set";
        z2.FlagiPrzebiegow.Pociagowe[w.Grupa].Ustawiony = 1;
        blokady.sem.clear();
        warunki::ZglosWyjazdy(z2);
        ASSERT_EQ(blokady.sem.size(), 4u);
        for (auto [b, s] : blokady.sem)
            if (b == r.Blokada) { EXPECT_TRUE(s); }
    }
}

TEST_F(PrzebiegiTest, DelayListsKeepOneWayPerByteAndRemoveByMovingTheLastEntryIn) {
    const TFlaga a = FlagaZamknietyP(gp::A), b = FlagaZamknietyP(gp::B), c = FlagaZamknietyM(gm::Tm2);
    using L = decltype(Lista({}));
    // A set clears the pending clears of that byte; pending sets stay.
    z2.FlagiDoWyzerowania = {{a, 1}, {b, 2}, {a, 3}, {c, 4}};
    z2.FlagiDoUstawienia = {{a, 7}};
    z2.UstawFlagePoZwloce(a);
    EXPECT_EQ(Lista(z2.FlagiDoWyzerowania), (L{{c, 4}, {b, 2}}));
    EXPECT_EQ(Lista(z2.FlagiDoUstawienia), (L{{a, 7}, {a, 500}}));

    // A clear does the same the other way, with its own time.
    z2.FlagiDoUstawienia = {{b, 1}, {a, 2}, {c, 3}, {a, 4}, {b, 5}};
    z2.KasujFlagePoZwloce(a, 200, false);
    EXPECT_EQ(Lista(z2.FlagiDoUstawienia), (L{{b, 1}, {b, 5}, {c, 3}}));
    EXPECT_EQ(Lista(z2.FlagiDoWyzerowania), (L{{c, 4}, {b, 2}, {a, 200}}));
    EXPECT_TRUE(uslugi.losowania.empty()) << "no draw unless asked";
}

TEST_F(PrzebiegiTest, AReleaseFailureDrawnLeavesBothListsAsTheyWere) {
    const TFlaga a = FlagaZamknietyP(gp::A);
    z2.FlagiDoUstawienia = {{a, 100}};
    uslugi.awaria = true;
    z2.KasujFlagePoZwloce(a, 200, true);
    EXPECT_EQ(z2.FlagiDoUstawienia.size(), 1u);
    EXPECT_TRUE(z2.FlagiDoWyzerowania.empty());
    ASSERT_EQ(uslugi.losowania.size(), 1u);
    EXPECT_FLOAT_EQ(uslugi.losowania[0], 1.0f / 1500);
    uslugi.awaria = false;
    z2.KasujFlagePoZwloce(a, 200, true);
    EXPECT_TRUE(z2.FlagiDoUstawienia.empty());
    EXPECT_EQ(z2.FlagiDoWyzerowania.size(), 1u);
}
