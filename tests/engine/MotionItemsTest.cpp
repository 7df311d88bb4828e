// What the head of a manned train does as it passes signals and signs:
// stops at stop without permission, permissions used up, speed signs, the
// automatic-block permission, dark signals reported once.
#include <gtest/gtest.h>

#include <functional>

#include "TrainFixture.h"

using namespace nemb;
using testy::Pociagi;

namespace {

// Signals along one straight 1000 m track, every 100 m: S1, S2 main signals,
// B1 and B2 automatic-block signals, S3 a main signal, a 60 km/h sign, T1 a
// distant signal, M1 a semaphore and a W5 sign both facing the other way;
// then the warning disc P3 of crossing 3 and that crossing's sign, and a W5
// sign of 60 km/h facing the run.
const std::vector<std::string> ukladMotionItems = {
    "track 0 0 333,3333 0 666,6667 0 1000 0 0 -1 0 1",
    "signall S1 0 0,1 0 2 65535 1 zpcpb-p 100",
    "signall S2 0 0,2 0 2 65535 1 zpcpb-p 100",
    "signall B1 0 0,3 0 2 65535 12 zpcpb-p 100",
    "signall B2 0 0,4 0 2 65535 12 zpcpb-p 100",
    "signall S3 0 0,45 0 2 65535 1 zpcpb-p 100",
    "sign 0 0,5 0 0 5 60 0",
    "signall T1 0 0,6 0 2 65535 32 zpcpb-p 100",
    "signalm M1 0 0,7 1 2 65535 3 4 100",
    "sign 0 0,8 1 0 1 0 0",
    "signall P3 0 0,85 0 2 65535 61 3 0",
    "sign 0 0,9 0 0 8 3 20",
    "sign 0 0,95 0 0 1 60 0",
};

enum Sygnal { S1, S2, B1, B2, S3, Tz1, P3 };

// A manned locomotive at `od` metres, heading up the track at 40 km/h;
// `przygotuj` sets the signals and the train, then it runs to `do_`.
struct Przejazd {
    Pociagi s{ukladMotionItems};
    explicit Przejazd(float od, float do_, const std::function<void(TSRK&, TTrain&)>& przygotuj,
                      bool manewr = false, const char* sklad = "SM42,2,1") {
        for (TSignalL& sl : s.srk.SygnalyL) sl.Wskazanie = 100;
        s.Dodaj("1", sklad, 0, od, false, 40.0f, false, manewr);
        przygotuj(s.srk, s.srk.Pociagi[0]);
        while (s.srk.Pociagi[0].Osie[0].X < do_) s.srk.JazdaPociagu(0, 10);
    }
    TTrain& t() { return s.srk.Pociagi[0]; }
};

}  // namespace

// What the head passes is filed by track: a signal moved off the track (as
// announced) is passed no more, one moved onto it is met where it stands.
TEST(MotionItems, SignalsActOnTheTrackTheyLieOnNow) {
    Pociagi s{ukladMotionItems};
    for (TSignalL& sl : s.srk.SygnalyL) sl.Wskazanie = 0;
    s.srk.SygnalyL[S2].Tor = 1;  // a track the layout does not have
    s.Dodaj("1", "SM42,2,1", 0, 50.0f, false, 40.0f);
    s.srk.JazdaPociagu(0, 10);  // filed as loaded
    s.srk.SygnalyL[S1].Tor = 1;
    s.srk.SygnalyL[S2].Tor = 0;
    s.srk.UkladZmieniony();
    TTrain& t = s.srk.Pociagi[0];
    while (t.Osie[0].X < 150.0f) s.srk.JazdaPociagu(0, 10);
    EXPECT_EQ(t.PredkoscZadana, 40.0f);
    while (t.Osie[0].X < 210.0f) s.srk.JazdaPociagu(0, 10);
    EXPECT_EQ(t.PredkoscZadana, 0.0f);
    EXPECT_EQ(t.TimerPostoju, 60000);
}

TEST(MotionItems, StopAtASignalShowingStop) {
    Przejazd p(90, 110, [](TSRK& s, TTrain&) { s.SygnalyL[S1].Wskazanie = 0; }, true);
    EXPECT_EQ(p.t().PredkoscZadana, 0.0f);
    EXPECT_EQ(p.t().TimerPostoju, 60000);
    EXPECT_EQ(p.t().BlokadaRuszenia, 10000);
    EXPECT_EQ(p.t().OpoznienieReakcji, -1);
    EXPECT_FALSE(p.t().Manewr);
    EXPECT_GE(p.t().TimerWjazdu, 1000);
    EXPECT_LT(p.t().TimerWjazdu, 8000);
}

TEST(MotionItems, PermissionsToPassAtStop) {
    struct Przypadek {
        const char* dozwolone;
        const char* manewrZa;
        const char* dozwolonePo;
        const char* manewrZaPo;
    };
    const Przypadek przypadki[] = {
        {",S1,", "", "", ""},
        {",S1,S2,", "", ",S2,", ""},
        {",S2,S1,", "", ",S2,", ""},
        {"", "s1", "", ""},  // shunting behind S1: A-Z without case
    };
    for (const Przypadek& c : przypadki) {
        Przejazd p(90, 110, [&](TSRK& s, TTrain& t) {
            s.SygnalyL[S1].Wskazanie = 0;
            t.SygnalyDozwolone = c.dozwolone;
            t.ManewrZa = c.manewrZa;
        });
        EXPECT_EQ(p.t().PredkoscZadana, 40.0f) << c.dozwolone << c.manewrZa;
        EXPECT_EQ(p.t().SygnalyDozwolone, c.dozwolonePo);
        EXPECT_EQ(p.t().ManewrZa, c.manewrZaPo);
    }
}

TEST(MotionItems, SpeedsFromSignalsAndSigns) {
    Przejazd zielony(90, 110, [](TSRK& s, TTrain&) { s.SygnalyL[S1].Wskazanie = 100; });
    EXPECT_EQ(zielony.t().PredkoscZadana, 100.0f);
    Przejazd pociag(490, 510, [](TSRK&, TTrain&) {});
    EXPECT_EQ(pociag.t().PredkoscZadana, 60.0f);
    Przejazd manewr(490, 510, [](TSRK&, TTrain&) {}, true);
    EXPECT_EQ(manewr.t().PredkoscZadana, 20.0f);
    // Only the leading point reads what it passes.
    Przejazd wstecz(510, 490, [](TSRK&, TTrain& t) {
        t.Predkosc = t.PredkoscZadana = -40.0f;
    });
    EXPECT_EQ(wstecz.t().PredkoscZadana, -40.0f);
}

TEST(MotionItems, AutomaticBlockSignals) {
    auto blokowe = [](TSRK& s) {
        s.SygnalyL[B1].Wskazanie = 400;
        s.SygnalyL[B2].Wskazanie = 400;
        s.SygnalyL[S3].Wskazanie = 40;
    };
    // Without leave the first one at stop stops the train.
    Przejazd bez(290, 310, [&](TSRK& s, TTrain&) { blokowe(s); });
    EXPECT_EQ(bez.t().PredkoscZadana, 0.0f);
    EXPECT_EQ(bez.t().TimerPostoju, 60000);

    // ",SBL," passes any number of them; the next restrictive aspect uses it up.
    Przejazd z(290, 410, [&](TSRK& s, TTrain& t) {
        blokowe(s);
        t.SygnalyDozwolone = ",S9,SBL,";
    });
    EXPECT_EQ(z.t().PredkoscZadana, 40.0f);
    EXPECT_TRUE(z.t().MinalSBL);
    EXPECT_EQ(z.t().SygnalyDozwolone, ",S9,SBL,");
    while (z.t().Osie[0].X < 460) z.s.srk.JazdaPociagu(0, 10);
    EXPECT_FALSE(z.t().MinalSBL);
    EXPECT_EQ(z.t().SygnalyDozwolone, ",S9,");
}

TEST(MotionItems, DarkSignalReportedOnce) {
    auto ciemny = [](TSRK& s, TTrain&) {
        TSignalL& sl = s.SygnalyL[Tz1];
        sl.KomoryWidoczne.fill(0);
        sl.Przepalone[1] = 1;
    };
    Przejazd p(590, 610, ciemny);
    EXPECT_EQ(p.s.Tylko("Ciemny"), std::vector<std::string>{"Ciemny 0 T1"});
    EXPECT_EQ(p.t().SygnalCiemny, "T1");
    p.t().Predkosc = -40.0f;
    while (p.t().Osie.back().X > 580) p.s.srk.JazdaPociagu(0, 10);
    p.t().Predkosc = 40.0f;
    while (p.t().Osie[0].X < 610) p.s.srk.JazdaPociagu(0, 10);
    EXPECT_EQ(p.s.Ile("Ciemny 0 T1"), 1);

    // Nothing to report with every lamp whole, or for a permitted signal.
    Przejazd caly(590, 610, [](TSRK& s, TTrain&) { s.SygnalyL[Tz1].KomoryWidoczne.fill(0); });
    EXPECT_TRUE(caly.s.Tylko("Ciemny").empty());
    Przejazd dozwolony(590, 610, [&](TSRK& s, TTrain& t) {
        ciemny(s, t);
        t.SygnalyRozkazu = ",T1,";
    });
    EXPECT_TRUE(dozwolony.s.Tylko("Ciemny").empty());
}

TEST(MotionItems, W5FacingTheOtherWay) {
    Przejazd p(790, 810, [](TSRK&, TTrain& t) {
        t.Wjechal = true;
        t.RozkazS = true;
        t.RozkazSPrzejechal = true;
    });
    EXPECT_LE(p.t().TimerWjazdu, -1000);
    EXPECT_GT(p.t().TimerWjazdu, -8000);
    EXPECT_FALSE(p.t().RozkazS);
    EXPECT_FALSE(p.t().RozkazSPrzejechal);
    // The semaphore behind the train's back is not read.
    EXPECT_EQ(p.t().PredkoscZadana, 40.0f);
}

TEST(MotionItems, CrossingSignSlowsOnlyWhenItsDiscAnnouncedIt) {
    // The disc shows no whites (380): crossing 3 is marked, and its sign
    // takes the mark and slows the train to 20 km/h.
    Przejazd zapowiedziany(840, 860, [](TSRK& s, TTrain&) { s.SygnalyL[P3].Wskazanie = 380; });
    EXPECT_EQ(zapowiedziany.t().ZnacznikiTrasy, 0b100u);
    while (zapowiedziany.t().Osie[0].X < 910) zapowiedziany.s.srk.JazdaPociagu(0, 10);
    EXPECT_EQ(zapowiedziany.t().ZnacznikiTrasy, 0u);
    EXPECT_EQ(zapowiedziany.t().PredkoscZadana, 20.0f);

    // Its whites shown (no indication): nothing marked, the sign is passed.
    Przejazd chroniony(840, 910, [](TSRK& s, TTrain&) { s.SygnalyL[P3].Wskazanie = 65535; });
    EXPECT_EQ(chroniony.t().ZnacznikiTrasy, 0u);
    EXPECT_EQ(chroniony.t().PredkoscZadana, 40.0f);
}

TEST(MotionItems, W5WithASpeedChangesItOnceTheTrainHasRunItsLength) {
    // 50 points: the train is 245 m long; the change waits for the run of its
    // length less 150 m, 100 m at 40 km/h, 9 s.
    Przejazd p(940, 960, [](TSRK&, TTrain& t) { t.ManewrZaW5 = true; }, false,
               "SM42,2,1,wagony,48,0");
    EXPECT_EQ(p.t().PredkoscWarunek, 40.0f);
    EXPECT_EQ(p.t().PredkoscPo2, 60.0f);
    EXPECT_EQ(p.t().OpoznienieReakcji2, 9000);
    EXPECT_FALSE(p.t().ManewrZaW5);
    EXPECT_EQ(p.t().PredkoscZadana, 40.0f);
    // A short train changes at once; a shunting movement passing it stops.
    Przejazd krotki(940, 960, [](TSRK&, TTrain&) {});
    EXPECT_EQ(krotki.t().OpoznienieReakcji2, 0);
    Przejazd manewr(940, 960, [](TSRK&, TTrain&) {}, true);
    EXPECT_EQ(manewr.t().PredkoscZadana, 0.0f);
    EXPECT_EQ(manewr.t().OpoznienieReakcji2, -1);
}
