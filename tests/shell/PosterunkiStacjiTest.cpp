// The station's side of the neighbouring stations: the trains they hand
// over enter at the speeds of their lines, their queries read the line
// blocks at the station's end, their words reach the telephone, their
// block ends phone a fault once, their signals stand in the engine, and the
// trains leaving the area reach them.
#include "StationFixture.h"

namespace nemb {
namespace {

class PosterunkiStacji : public StationTest {
protected:
    void SetUp() override {
        zasoby.erase("UTR");  // the built-in layout, with its boundaries
        ASSERT_TRUE(UruchomBezKomunikatow());
    }
    const TTrain& Wjedz(TPostR& post, int nt, int vwyj, const std::string& numer, bool unsbl = false) {
        post.OnWyjazd(nt, vwyj, numer, "EU07,4,2,Wagon,4,0", "", "", "", unsbl, true, 0.5f);
        const int n = st.SRK1.ZnajdzPociag(numer);
        EXPECT_GE(n, 0) << numer;
        return st.SRK1.Pociagi.at(n);
    }
    // The post reports its line track of that name closed.
    static void Zamknij(TPostR& post, const std::string& tor) {
        for (TTor& t : post.TablicaTorow())
            if (t.exists && t.name == tor) t.ZMK = true;
    }
    // What waits on a telephone line, emptied for the next case.
    std::vector<TWypowiedzTel> Odbierz(int linia) {
        std::vector<TWypowiedzTel> k;
        std::swap(k, st.Telefon.LinieTel.at(static_cast<std::size_t>(linia)).Kolejka);
        return k;
    }
    static TRoleTel Role(const std::string& numer, const std::string& tor, const std::string& godz, bool zamkniety) {
        TRoleTel r;
        r.c = numer;
        r.d = tor;
        r.e = godz;
        r.n = zamkniety;
        return r;
    }
};

TEST_F(PosterunkiStacji, HandedOverTrainsEnterAtTheirLinesSpeeds) {
    struct Przypadek {
        TPostR* post;
        int nt, vwyj;
        const char* numer;
        float v, vzad;
        bool manewr, wjechal;
    };
    const Przypadek przypadki[] = {
        {&st.TestowoW, 0, 70, "1001", 70, 80, false, true},
        {&st.Wilamowice, 3, 70, "1003", 120, 120, false, true},
        // TestowoZ's own block would not let it send: the train comes slower.
        {&st.TestowoZ, 2, 40, "1002", 50, 60, false, true},
        // DEDIDO always sends a shunting movement, never marked as entered.
        {&st.DEDIDO, 5, 70, "1004", 20, 20, true, false},
    };
    for (const Przypadek& p : przypadki) {
        ASSERT_FALSE(st.TestowoZ.OnSprMO(2)) << "BLC1Z at rest";
        const TTrain& t = Wjedz(*p.post, p.nt, p.vwyj, p.numer);
        EXPECT_FLOAT_EQ(std::fabs(t.Predkosc), std::min(p.v, t.Vmax)) << p.numer;
        EXPECT_FLOAT_EQ(t.PredkoscZadana, p.vzad) << p.numer;
        EXPECT_EQ(t.Manewr, p.manewr) << p.numer;
        EXPECT_EQ(t.Wjechal, p.wjechal) << p.numer;
    }
}

TEST_F(PosterunkiStacji, QueriesReadTheBlocksAndTheLinesEnd) {
    for (int i = 0; i < 10; ++i) st.Krok(10);  // the detection points read their sections
    // At rest the line to TestowoW is free: no answer on the entry point, and
    // "occupied" is always the negation of "may send".
    EXPECT_EQ(st.TestowoW.OnSprMP(0), -1);
    EXPECT_NE(st.TestowoW.OnSprSZ(0), st.TestowoW.OnSprMW(0));
    // Tracks that are not the post's answer no.
    EXPECT_FALSE(st.Wilamowice.OnSprMO(0));
    EXPECT_EQ(st.Wilamowice.OnSprMP(0), 0);
    EXPECT_TRUE(st.Wilamowice.OnSprMK(0));
    EXPECT_FALSE(st.TestowoZ.OnSprMO(1));
    EXPECT_EQ(st.TestowoZ.OnSprMP(2), 0);
    EXPECT_FALSE(st.DEDIDO.OnSprMO) << "DEDIDO keeps its defaults";
}

TEST_F(PosterunkiStacji, DeparturesNameTheTrackOnlyWhereTheLineNeedsIt) {
    struct Przypadek {
        TPostR* post;
        int linia;
        const char* pmtor;
        const char* zamkniety;  // the post's closed track; "" none
        const char* tor;        // the track the sentence names
        bool flaga;             // the closed-track flag
    };
    const Przypadek przypadki[] = {
        {&st.TestowoZ, 6, "1", "", "", false},
        {&st.TestowoZ, 6, "1", "1", "1", true},
        {&st.TestowoZ, 6, "2", "", "2", false},
        // One-track lines never name it; the flag follows their track.
        {&st.TestowoW, 5, "1", "1", "", true},
        {&st.DEDIDO, 0, "7", "", "", false},
    };
    for (const Przypadek& p : przypadki) {
        if (*p.zamkniety) Zamknij(*p.post, p.zamkniety);
        p.post->OnTelOdjazd("1234", false, "12:00", p.pmtor);
        const std::vector<TWypowiedzTel> k = Odbierz(p.linia);
        ASSERT_FALSE(k.empty()) << p.linia << " " << p.pmtor;
        EXPECT_EQ(k.back().Tekst, st.Telefon.WzorTel("odj", Role("1234", p.tor, "12:00", p.flaga)))
            << p.linia << " " << p.pmtor;
        EXPECT_TRUE(k.back().Powtorz && k.back().Wywolanie);
    }

    // Tęcza shares Wilamowice's line: it hears the departure without the
    // closed-track flag and expects the train.
    Zamknij(st.Wilamowice, "2");
    st.Wilamowice.OnTelOdjedzie("5678", false, "12:05", "2");
    EXPECT_EQ(Odbierz(9).back().Tekst, st.Telefon.WzorTel("odje", Role("5678", "2", "12:05", true)));
    ASSERT_EQ(st.Tecza.Powtorzenia().size(), 1u);
    EXPECT_EQ(st.Tecza.Powtorzenia()[0].value, st.Telefon.WzorTel("odj", Role("5678", "2", "12:05", false)));
    ASSERT_EQ(st.Tecza.ListaN().size(), 1u);
    EXPECT_EQ(st.Tecza.ListaN()[0].number, "5678");
}

// Asking for the way names the track asked about, flagged closed by the
// post's own closure of it (one-track lines: of their only track); an order
// to stop is read back only at Wilamowice, which drops the no-access reason.
TEST_F(PosterunkiStacji, QuestionsAndOrdersCarryTheirRolesAndReadBack) {
    Zamknij(st.Wilamowice, "2");
    Zamknij(st.TestowoW, "1");
    st.Wilamowice.OnTelZPoz("11", "2", false);
    st.TestowoW.OnTelZPoz("12", "7", false);
    st.Wilamowice.OnTelZatrzymac("13", "brak");
    st.TestowoZ.OnTelZatrzymac("14", "brak");
    TRoleTel zpozWi = Role("11", "2", "", true), zpozTW = Role("12", "7", "", true);
    TRoleTel stopWi = Role("13", "", "", false), stopTZ = Role("14", "", "", false);
    stopTZ.j = "brak";
    const std::vector<TWypowiedzTel> wi = Odbierz(9), tw = Odbierz(5), tz = Odbierz(6);
    ASSERT_EQ(wi.size(), 3u);  // the introduction first
    EXPECT_EQ(wi[1].Tekst, st.Telefon.WzorTel("zpoz", zpozWi));
    EXPECT_EQ(wi[1].Numer, "11");
    EXPECT_EQ(wi[2].Tekst, st.Telefon.WzorTel("zatrzmc", stopWi));
    EXPECT_TRUE(wi[2].Powtorz);
    EXPECT_EQ(tw.back().Tekst, st.Telefon.WzorTel("zpoz", zpozTW));
    EXPECT_EQ(tz.back().Tekst, st.Telefon.WzorTel("zatrzmc", stopTZ));
    EXPECT_FALSE(tz.back().Powtorz);
}

TEST_F(PosterunkiStacji, WithoutTheEndPhraseTestowoZDoesNotRingToIntroduceItself) {
    st.Ustawienia.W.BezTelKoniec = true;
    st.TestowoZ.OnTelPrzedstSn();
    EXPECT_TRUE(Odbierz(6).empty());
    EXPECT_FALSE(st.Telefon.LinieTel[6].Rozmowa);
}

// A faulty block is never worked: the post phones the fault once, and again
// only after an operation has succeeded on the repaired block.
TEST_F(PosterunkiStacji, ABlockFaultIsPhonedOnceUntilTheBlockWorksAgain) {
    const std::string awaria = st.Telefon.WzorTel("awrbl", {});
    st.BLC2Z.Uszkodz();
    st.TestowoZ.OnBLKo(1);
    std::vector<TWypowiedzTel> k = Odbierz(6);
    ASSERT_FALSE(k.empty());
    EXPECT_EQ(k.back().Tekst, awaria);
    st.TestowoZ.OnBLKo(1);
    EXPECT_TRUE(Odbierz(6).empty()) << "phoned twice";
    EXPECT_FALSE(Zalogowano("Zwolnienie blokady tor nr 2")) << "a faulty block was worked";

    st.BLC2Z.Napraw();
    st.BLC2Z.Resetuj();
    st.TestowoZ.OnBLKo(1);
    EXPECT_TRUE(Zalogowano("Zwolnienie blokady tor nr 2"));
    st.BLC2Z.Uszkodz();
    st.TestowoZ.OnBLKo(1);
    k = Odbierz(6);
    ASSERT_FALSE(k.empty()) << "a new fault is phoned again";
    EXPECT_EQ(k.back().Tekst, awaria);

    // Under telephone announcing the block is not used: nothing is said.
    st.BLC1Z.Uszkodz();
    for (TTor& t : st.TestowoZ.TablicaTorow())
        if (t.exists && t.name == "1") t.TZP = true;
    st.TestowoZ.OnBLPo(2);
    EXPECT_TRUE(Odbierz(6).empty());
}

// Wilamowice's end block on track 1 is released, and logged, only when the
// block lets it go.
TEST_F(PosterunkiStacji, WilamowiceLogsTheReleaseOfTrack1OnlyWhenItHappened) {
    st.Wilamowice.OnBLKo(3);
    EXPECT_FALSE(Zalogowano("Zwolnienie blokady tor nr 1"));

    // The train has arrived under the block and the post's entry signal is at stop.
    st.Wilamowice.OnSemWj(3, "", false);
    for (int i = 0; i < 20; ++i) st.Krok(10);
    st.BLC1L.Ko2 = 1.0f;
    st.BLC1L.Z2 = true;
    st.BLC1L.Skp2 = true;
    st.Wilamowice.OnBLKo(3);
    EXPECT_TRUE(Zalogowano("[Wi] Zwolnienie blokady tor nr 1"));
    EXPECT_NE(st.BLC1L.Ko2, 1.0f) << "the end block drops";
}

TEST_F(PosterunkiStacji, SignalsOfThePostsStandInTheEngine) {
    // DEDIDO's signal shows proceed at 100 even when its route is cancelled.
    st.DEDIDO.OnSemWj(5, "", false);
    const TSignalL& d = st.SRK1.SygnalyL.at(68);
    EXPECT_TRUE(d.Zapalony && d.Droga100);
    EXPECT_FALSE(d.DrogaVmax || d.Droga60 || d.Droga40 || d.Nastepny100);
    // TestowoZ's track 1 (index 2) switches on the substitute signal either way.
    st.TestowoZ.OnSemWj(2, "", false);
    EXPECT_TRUE(st.SRK1.SygnalyL.at(31).Sz);
    // TestowoW's entry signal lights its desk lamp; its exit signal reaches the block.
    st.TestowoW.OnSemWj(0, "", true);
    st.TestowoW.OnSemWyj(0, true);
    EXPECT_NE(st.SRK1.SygnalyL.at(1).KomoryZadane, TSignalL{}.KomoryZadane);
    EXPECT_EQ(st.BLC1W.Pml2, true);
}

TEST_F(PosterunkiStacji, TestowoWsOccupiedIsAlwaysTheNegationOfMaySend) {
    auto zgodne = [&](const char* kiedy) {
        EXPECT_NE(st.TestowoW.OnSprSZ(0), st.TestowoW.OnSprMW(0)) << kiedy;
    };
    zgodne("at rest");
    st.BLC1W.NadajPoz2();
    for (int i = 0; i < 300; ++i) {
        st.Krok(10);
        zgodne("while the permission moves");
    }
    Wjedz(st.TestowoW, 0, 60, "1001");
    for (int i = 0; i < 300; ++i) {
        st.Krok(10);
        zgodne("with a train on the line");
    }
}

// A train running out over a boundary reaches that boundary's post, which
// closes its entry behind it, and the running register.
TEST_F(PosterunkiStacji, TrainsLeavingTheAreaReachTheirPostAndTheRegister) {
    for (int i = 0; i < 10; ++i) st.Krok(10);  // the register fills
    const auto wpis = std::find_if(st.Sepe.Rejestr.RejestrSepe.begin(), st.Sepe.Rejestr.RejestrSepe.end(),
                                   [&](const WpisSepe& e) { return st.PozycjeRozkladu.at(e.Pozycja).KodDokad == "tw"; });
    ASSERT_NE(wpis, st.Sepe.Rejestr.RejestrSepe.end());
    const std::string numer = st.PozycjeRozkladu.at(wpis->Pozycja).Numer;
    st.TestowoW.TablicaTorow().at(0).mode = 9;  // its entry signal is cleared for the train

    st.SRK1.OnPrzyjazd(9, numer, "");  // no post's boundary: nothing happens
    EXPECT_FALSE(Zalogowano("Potwierdzanie O " + numer));
    st.SRK1.OnPrzyjazd(0, numer, "");
    EXPECT_EQ(st.TestowoW.TablicaTorow().at(0).mode, 11);
    EXPECT_TRUE(Zalogowano("Potwierdzanie O " + numer));
}

}  // namespace
}  // namespace nemb
