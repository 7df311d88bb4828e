// The station's side of the line posts and of the engine's detection points
// and barriers: passages reach the right block operations in their order,
// the crossing keeper reports trains by their end-of-train signal, Tęcza's
// block post and queries, and the desk's barrier lamps.
#include "StationFixture.h"

namespace nemb {
namespace {

class PostyLinioweStacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");  // the built-in layout, with its line posts
        ASSERT_TRUE(UruchomBezKomunikatow());
    }
    // The log lines from `od` on that carry `zrodlo`, without their time.
    std::vector<std::string> Wpisy(std::size_t od, const std::string& zrodlo) const {
        std::vector<std::string> w;
        const std::string znacznik = "[" + zrodlo + "] ";
        for (std::size_t i = od; i < st.Dziennik.Linie.size(); ++i) {
            const std::string& l = st.Dziennik.Linie[i];
            if (const auto p = l.find(znacznik); p != std::string::npos) w.push_back(l.substr(p + znacznik.size()));
        }
        return w;
    }
    // A train entering at boundary `nt`, complete with its end-of-train
    // signal or not (not yet long enough in train mode).
    void Pociag(const std::string& numer, int nt, bool zSygnalemKonca) {
        const int n = st.SRK1.WjazdPociagu(numer, "EU07,4,2,Wagon,4,0", "", "", "", false, false, true, false, nt,
                                           40, 40, 0.5f);
        ASSERT_GE(n, 0);
        TTrain& t = st.SRK1.Pociagi.at(static_cast<std::size_t>(n));
        t.CzasTrybuPociagu = zSygnalemKonca ? 10000 : 0;
        t.RampaManewru = -2000;
        t.RampaKierunku = 2000;
        ASSERT_EQ(st.SRK1.PociagZSygnalemKonca(n), zSygnalemKonca);
    }
    // What waits to be said on a telephone line.
    std::vector<std::string> Kolejka(int linia) const {
        std::vector<std::string> w;
        for (const TWypowiedzTel& u : st.Telefon.LinieTel.at(static_cast<std::size_t>(linia)).Kolejka)
            w.push_back(u.Tekst);
        return w;
    }
};

// One report of a detection point: halves 1 and 2 free before and after.
struct TStanEON {
    bool pw1, pw2, w1, w2;
};

TEST_F(PostyLinioweStacji, PassagesOverDetectionPointsReachTheBlocksInTheirOrder) {
    // A train's run over a point as its reports: the head reaches the first
    // half, then the second, the tail leaves the first, then the second.
    const std::vector<TStanEON> zPierwszejDoDrugiej = {
        {true, true, false, true}, {false, true, false, false}, {false, false, true, false}, {true, false, true, true}};
    const std::vector<TStanEON> zDrugiejDoPierwszej = {
        {true, true, true, false}, {true, false, false, false}, {false, false, false, true}, {false, true, true, true}};
    struct Przypadek {
        int punkt;
        std::vector<TStanEON> przejazd;
        const char* zrodlo;
        std::vector<std::string> wpisy;
    };
    const Przypadek przypadki[] = {
        // Toward Wilamowice on track 2: the train enters Wilamowice's line
        // section and comes in whole, once each.
        {8, zPierwszejDoDrugiej, "Wi", {"Eon2-ZIt2", "Eon2-Stw2"}},
        // The other way only its head on half 1 counts.
        {8, zDrugiejDoPierwszej, "Wi", {"Eon2-ZIt2"}},
        // At Tęcza direction N takes its section, the head on half 1 is
        // offered to direction P as well, and N's section is freed.
        {5, zDrugiejDoPierwszej, "Tecza", {"Eon2-Zit4", "Eon2-Zit3", "Eon2-Stw4"}},
        {6, zPierwszejDoDrugiej, "Tecza", {"Eon1-Zit3", "Eon1-Zit4", "Eon1-Stw3"}},
    };
    for (const Przypadek& p : przypadki) {
        const std::size_t od = st.Dziennik.Linie.size();
        for (const TStanEON& s : p.przejazd) st.SRK1.OnZmianaEON(p.punkt, s.pw1, s.pw2, s.w1, s.w2);
        EXPECT_EQ(Wpisy(od, p.zrodlo), p.wpisy) << "point " << p.punkt;
    }
    // Both halves changing in one report: the first test that holds wins.
    const std::size_t od = st.Dziennik.Linie.size();
    st.SRK1.OnZmianaEON(5, true, true, false, false);
    EXPECT_EQ(Wpisy(od, "Tecza"), std::vector<std::string>{"Eon2-Zit3"});
}

TEST_F(PostyLinioweStacji, TheCrossingKeeperReportsTrainsByTheirEndOfTrainSignal) {
    Pociag("1001", 0, false);
    Pociag("1002", 1, true);
    const std::size_t od = st.Dziennik.Linie.size();
    // Without the end-of-train signal (or unknown to the engine) the keeper
    // always reports it; a complete train only under telephone announcing.
    st.PostSKPTW.OnTelPrzejechalP("1001", "2");
    st.PostSKPTW.OnTelPrzejechalP("9999", "2");
    st.PostSKPTW.OnTelPrzejechalP("1002", "2");
    std::vector<std::string> kolejka = Kolejka(3);
    ASSERT_EQ(kolejka.size(), 3u) << "the keeper rings and introduces himself first";
    kolejka.erase(kolejka.begin());
    EXPECT_EQ(kolejka, (std::vector<std::string>{"Pociąg 1001 przyjechał bez sygnału końca pociągu.",
                                                 "Pociąg 9999 przyjechał bez sygnału końca pociągu."}));
    // Only a complete train confirms the block of its track.
    st.PostSKPTW.OnBLSKPN("1001", "2");
    st.PostSKPTW.OnBLSKPN("1002", "2");
    st.PostSKPTW.OnBLSKPN("1002", "1");
    st.PostSKPTW.OnBLSKPN("1002", "3");
    EXPECT_EQ(Wpisy(od, "SKPTW"), (std::vector<std::string>{"blc2lskp", "blc1lskp"}));
}

TEST_F(PostyLinioweStacji, TeczasBlockPostWorksTheBlockOfItsTrack) {
    // The end block toward the station is for the signaller to watch; the
    // other way the speed stays.
    st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
    st.Tecza.OnBLPoKoN(1);
    EXPECT_EQ(st.Predkosc.Pozycja(), TPredkosc::Najwieksza);
    st.Tecza.OnBLPoKoP(1);
    EXPECT_EQ(st.Predkosc.Pozycja(), TPredkosc::Normalna);
    // The semi-automatic block wants no end block at the post.
    EXPECT_TRUE(st.Tecza.OnSprMKP(1));
    EXPECT_TRUE(st.Tecza.OnSprMKN(1));
    EXPECT_FALSE(st.Tecza.OnSprMKP(0)) << "BLC1L at rest";
    // A block signal cleared for track 2 clears signal 54 and its repeater
    // 50 with the post's default aspect, and the block learns of it.
    st.Tecza.OnSemOdsP(1, true);
    EXPECT_TRUE(st.EAP2L.SP);
    for (int i = 0; i < 200; ++i) st.Krok(10);
    EXPECT_FALSE(st.SRK1.SprKc(54));
    EXPECT_FALSE(st.SRK1.SprKc(50));
    EXPECT_TRUE(st.SRK1.SprKc(55)) << "track 1's signal stays at stop";
}

TEST_F(PostyLinioweStacji, TheKeepersRoadLightsLightBothGroupsTeczasOnlyTheFirst) {
    struct Przypadek {
        TPostD* post;
        int n;
        bool grupa2;
    };
    for (const Przypadek& p : {Przypadek{&st.PostSKPTW, 4, true}, Przypadek{&st.Tecza, 2, false}}) {
        const TSignalR& s = st.SRK1.SygnalyDrogowe.at(static_cast<std::size_t>(p.n));
        ASSERT_TRUE(s.Typ == 1 || s.Typ == 4) << p.n << " has a second group to leave dark";
        p.post->OnSterSD(p.n, true);
        EXPECT_TRUE(s.Grupa1) << p.n;
        EXPECT_EQ(s.Grupa2 != 0, p.grupa2) << p.n;
        p.post->OnSterSD(p.n, false);
        EXPECT_FALSE(s.Grupa1 || s.Grupa2) << p.n;
    }
}

TEST_F(PostyLinioweStacji, TheDesksBarrierLampsFollowTheCrossingKeepersBarriers) {
    const TSLight& lampa = st.Pulpit.LampyS().at(HostZdarzenPola::PierwszaLampaRogatek);
    for (int r = 2; r <= 5; ++r) st.SRK1.ZamknijRg(r);
    for (int i = 0; i < 2000 && !st.SRK1.RgZamknieta(5); ++i) st.Krok(10);
    ASSERT_TRUE(st.SRK1.RgZamknieta(2));
    EXPECT_EQ(lampa.state % 2, 1);
    EXPECT_EQ(st.USRK.RogatkiZamkniete, 1);
    st.SRK1.OtworzRg(2);
    for (int i = 0; i < 2000 && st.SRK1.RgZamknieta(2); ++i) st.Krok(10);
    EXPECT_EQ(lampa.state % 2, 0);
    EXPECT_EQ(st.USRK.RogatkiZamkniete, 0);
}

}  // namespace
}  // namespace nemb
