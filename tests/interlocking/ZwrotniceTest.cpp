// Switch and derailer reactions: the coupled throw, overload, the trailing
// check and its bell alarm, random point faults, the drive groups' buttons
// and ammeter, and the crossing barriers.
#include <algorithm>
#include <set>

#include "Nagrywanie.h"
#include "interlocking/TabliceReakcji.h"

using namespace nemb;
using namespace nemb::test;

namespace {

bool Rowne(const TElementPola& a, const TElementPola& b) { return a.rodzaj == b.rodzaj && a.n == b.n; }

// The two elements are the members of one point unit.
bool ParaJednostki(const TElementPola& a, const TElementPola& b) {
    for (const TJednostka& j : Jednostki)
        if (j.Liczba == 2 && ((Rowne(j.Elementy[0], a) && Rowne(j.Elementy[1], b)) ||
                              (Rowne(j.Elementy[0], b) && Rowne(j.Elementy[1], a))))
            return true;
    return false;
}

}  // namespace

TEST_F(StacjaReakcji, PointTablesNameTheDeskAndLayoutElements) {
    for (const TRozprucieJednostki& r : RozprucieJednostek) {
        const TJednostka& j = Jednostki[r.Jednostka];
        SCOPED_TRACE(j.Nazwa);
        const std::string nazwa(j.Nazwa);
        EXPECT_EQ(Przycisk(nazwa), r.Przycisk);
        EXPECT_EQ(Przycisk("piz" + nazwa), r.PrzyciskPiz);
        EXPECT_EQ(LampaS("kr" + nazwa), r.LampaKr);
        EXPECT_TRUE(Rowne(r.Znakowany, j.Elementy[0]));
        // The circuits are those the unit's elements lie in.
        std::set<int> obwody;
        for (int i = 0; i < j.Liczba; ++i) {
            const TElementPola& e = j.Elementy[i];
            obwody.insert(e.rodzaj == TElementPola::Zwrotnica
                              ? st.SRK1.Zwrotnice.at(e.n).Obwod
                              : st.SRK1.Tory.at(st.SRK1.Wykolejnice.at(e.n).Tor).Obwod);
        }
        std::set<int> tablica(r.Obwody.begin(), r.Obwody.end());
        tablica.erase(-1);
        EXPECT_EQ(obwody, tablica);
    }
    for (const TSprzezenie& s : Sprzezenia) EXPECT_TRUE(ParaJednostki(s.Wiodacy, s.Nastepny)) << s.Wiodacy.n;
    for (const auto& p : PartnerzyPrzeciazenia) EXPECT_TRUE(ParaJednostki(p[0], p[1])) << p[0].n;
    EXPECT_EQ(LampaS("ong1"), LampaOng1);
    EXPECT_EQ(Indeks("PULPIT", "gauge", "A"), WskaznikAmper);
    const auto rogatki = NazwyElementow("UTR", "barrier");
    std::set<std::string> nazwy;
    for (int r : RogatkiStacji) nazwy.insert(rogatki.at(r));
    EXPECT_EQ(nazwy, (std::set<std::string>{"N1", "N2", "N3", "N4"}));
}

TEST_F(StacjaReakcji, TheSecondElementOfAUnitFollowsOnceTheFirstReachesItsEndUnderPower) {
    TSRK& s = st.SRK1;
    s.ZwMinus(0);
    int t = 0;
    for (; t < 20000 && !s.ZwWMinus(0); t += 10) {
        ASSERT_TRUE(s.ZwWPlus(1)) << "switch 2 moved before switch 1 reached minus";
        Czekaj(10);
    }
    ASSERT_TRUE(s.ZwWMinus(0));
    for (; t < 40000 && !s.ZwKontrolaMinus(1); t += 100) Czekaj(100);
    EXPECT_TRUE(s.ZwKontrolaMinus(1));

    // Towards minus the derailer leads, and switch 11 follows it.
    s.WkMinus(1);
    for (t = 0; t < 40000 && !s.ZwKontrolaMinus(14); t += 100) Czekaj(100);
    ASSERT_TRUE(s.ZwKontrolaMinus(14));
    // Cranked back to plus, switch 11 leaves the derailer where it is.
    s.ZwKorbujPlus(14);
    for (t = 0; t < 120000 && !s.ZwWPlus(14); t += 100) Czekaj(100);
    ASSERT_TRUE(s.ZwWPlus(14));
    Czekaj(3000);
    EXPECT_TRUE(s.WkWMinus(1));
    // Commanded plus by power, it takes the derailer along.
    s.ZwPlus(14);
    for (t = 0; t < 40000 && !s.WkKontrolaPlus(1); t += 100) Czekaj(100);
    EXPECT_TRUE(s.WkKontrolaPlus(1));
}

TEST_F(StacjaNagrywana, AnOverloadedDriveIsSwitchedOffWithItsPartner) {
    TSRK& s = st.SRK1;
    s.ZwZalozSpone(0);  // the clamp holds the blade: the drive strains until it overloads
    s.ZwMinus(0);
    for (int t = 0; t < 30000 && uslugi.odswiezenia == 0; t += 100) Czekaj(100);
    ASSERT_EQ(uslugi.odswiezenia, 1);
    EXPECT_FALSE(s.ZwZasilona(0));
    EXPECT_FALSE(s.ZwZasilona(1));
    EXPECT_TRUE(s.WkZasilona(1));

    // A switch with a derailer stops the derailer.
    zn.SRK1PrzecZw(14);
    EXPECT_FALSE(s.ZwZasilona(14));
    EXPECT_FALSE(s.WkZasilona(1));
}

TEST_F(StacjaNagrywana, PointsStoppedBetweenTheirEndsUnderATrainAreRunThrough) {
    TSRK& s = st.SRK1;
    const int kr51 = LampaS("kr51");
    s.ZwMinus(12);
    for (int t = 0; t < 20000 && (s.ZwWPlus(12) || s.ZwRodzajNapedu(12) != 2); t += 10) Czekaj(10);
    ASSERT_FALSE(s.ZwWPlus(12));
    zn.Button48Click();  // 'oN': the drive stops short of its end
    EXPECT_TRUE(LampaZapalona(st.Pulpit, LampaOng1));
    Czekaj(100);
    ASSERT_FALSE(s.ZwWPlus(12));
    ASSERT_FALSE(s.ZwWMinus(12));
    EXPECT_EQ(zn.OdliczanieRozprucia, 5);

    // Between the ends but free: nothing.
    zn.SprawdzRozprucie(-1);
    EXPECT_FALSE(s.ZwRozpruta(12));
    EXPECT_EQ(zn.AlarmyDzwonka[0], 0);

    s.ItZajmij(14, true);
    EXPECT_TRUE(s.ZwRozpruta(12));
    EXPECT_EQ(zn.AlarmyDzwonka[0], 1);
    EXPECT_TRUE(LampaZapalona(st.Pulpit, kr51));
    EXPECT_FALSE(s.ZwRozpruta(0));
    EXPECT_FALSE(LampaZapalona(st.Pulpit, LampaS("kr1_2")));

    zn.Button43Click();  // 'wN'
    EXPECT_FALSE(LampaZapalona(st.Pulpit, LampaOng1));
    EXPECT_TRUE(s.GrupaNapedowWlaczona(1));
    EXPECT_TRUE(s.GrupaNapedowWlaczona(2));
}

TEST_F(StacjaNagrywana, APairAtOppositeEndsUnderATrainIsRunThrough) {
    TSRK& s = st.SRK1;
    s.ZwKorbujMinus(0);  // cranked: switch 2 stays at plus
    for (int t = 0; t < 120000 && !s.ZwWMinus(0); t += 100) Czekaj(100);
    ASSERT_TRUE(s.ZwWMinus(0));
    Czekaj(1000);
    ASSERT_TRUE(s.ZwWPlus(1));
    EXPECT_FALSE(s.ZwRozpruta(0));

    s.ItZajmij(1, true);
    EXPECT_TRUE(s.ZwRozpruta(0));
    EXPECT_EQ(zn.AlarmyDzwonka[0], 1);
    EXPECT_TRUE(LampaZapalona(st.Pulpit, LampaS("kr1_2")));
}

TEST_F(StacjaNagrywana, AnAxleMayRunARegisteredSwitchThroughAtOnce) {
    TSRK& s = st.SRK1;
    zn.SRK1PrzejZw(12, 80.0f);  // not registered: no draw
    EXPECT_TRUE(uslugi.losowania.empty());

    uslugi.zarejestrowane = {{1, 12}};
    uslugi.odpowiedzi = {false, true};
    zn.SRK1PrzejZw(12, 80.0f);
    EXPECT_FALSE(s.ZwRozpruta(12));
    zn.SRK1PrzejZw(12, 80.0f);
    EXPECT_EQ(uslugi.losowania, (std::vector<float>{80.0f / 16000000.0f, 80.0f / 16000000.0f}));
    // At its end with its circuit free, yet run through.
    EXPECT_TRUE(s.ZwRozpruta(12));
    EXPECT_EQ(zn.AlarmyDzwonka[0], 1);
    EXPECT_TRUE(LampaZapalona(st.Pulpit, LampaS("kr51")));
}

TEST_F(StacjaNagrywana, DetectionChangesOfRegisteredPointsDrawTheirFaults) {
    TSRK& s = st.SRK1;
    // A motor fault draws how far the blade may still go, which now and then
    // is all the way: the draws here come from a seed where it is not.
    st.Los.setSeed(1);
    struct Przypadek {
        std::deque<bool> odpowiedzi;
        int losowan;
        bool naped, usterka1, usterka2;
    };
    const std::vector<Przypadek> przypadki{
        {{true}, 1, true, false, false},
        {{false, true}, 2, false, true, false},
        {{false, false, true}, 3, false, false, true},
        {{}, 3, false, false, false},
    };
    uslugi.zarejestrowane = {{1, 0}, {2, 1}};
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.losowan);
        uslugi.losowania.clear();
        uslugi.odpowiedzi = c.odpowiedzi;
        zn.SRK1KnZw(0, true, false, false);
        const std::vector<float> szanse{0.00025f, 0.000125f, 0.000125f};
        EXPECT_EQ(uslugi.losowania, std::vector<float>(szanse.begin(), szanse.begin() + c.losowan));
        EXPECT_EQ(s.ZwNapedUszkodzony(0), c.naped);
        EXPECT_EQ(s.Zwrotnice[0].Usterka1 != 0, c.usterka1);
        EXPECT_EQ(s.Zwrotnice[0].Usterka2 != 0, c.usterka2);
        s.ZwNaprawNaped(0);
        s.ZwNaprawUsterki(0);
    }
    uslugi.losowania.clear();
    zn.SRK1KnZw(1, true, false, false);  // not registered
    EXPECT_TRUE(uslugi.losowania.empty());

    // A derailer draws the motor fault, then the detection fault.
    uslugi.odpowiedzi = {false, true};
    zn.SRK1KnWk(1, true, false, false);
    EXPECT_EQ(uslugi.losowania, (std::vector<float>{0.000125f, 0.000125f}));
    EXPECT_EQ(s.Wykolejnice[1].Usterka1, 0);
    EXPECT_EQ(s.Wykolejnice[1].Usterka2, 1);
    EXPECT_EQ(uslugi.odswiezenia, 4);
}

TEST_F(StacjaNagrywana, TheAmmeterShowsTheDriveGroupsCurrentOverFifty) {
    TSRK& s = st.SRK1;
    const int g = s.Zwrotnice[0].Naped;
    s.ZwMinus(0);
    bool plynal = false;
    for (int t = 0; t < 20000 && !s.ZwKontrolaMinus(1); t += 10) {
        Czekaj(10);
        const int prad = s.GrupyNapedow.at(g).Prad;
        plynal = plynal || prad > 0;
        ASSERT_FLOAT_EQ(st.Pulpit.Wskazniki().at(WskaznikAmper).target, std::min(1.0f, prad / 50.0f));
    }
    EXPECT_TRUE(plynal);
    zn.SRK1ZmianaPN(2, 25);
    EXPECT_FLOAT_EQ(st.Pulpit.Wskazniki().at(WskaznikAmper).target, 0.5f);
    zn.SRK1ZmianaPN(1, 80);
    EXPECT_FLOAT_EQ(st.Pulpit.Wskazniki().at(WskaznikAmper).target, 1.0f);
}

TEST_F(StacjaReakcji, TheCrossingCountsClosedWhenItsFourBarriersAre) {
    TSRK& s = st.SRK1;
    auto zamkniete = [&] {
        return std::all_of(RogatkiStacji.begin(), RogatkiStacji.end(), [&](int r) { return s.RgZamknieta(r); });
    };
    for (int r : RogatkiStacji) s.ZamknijRg(r);
    for (int t = 0; t < 30000 && !zamkniete(); t += 100) Czekaj(100);
    for (int r : RogatkiStacji) ASSERT_TRUE(s.RgZamknieta(r)) << r;
    EXPECT_EQ(z.RogatkiZamkniete, 1);

    s.OtworzRg(4);
    for (int t = 0; t < 30000 && s.RgZamknieta(4); t += 100) Czekaj(100);
    EXPECT_EQ(z.RogatkiZamkniete, 0);
    for (int r : {2, 3, 5}) EXPECT_TRUE(s.RgZamknieta(r));
}
