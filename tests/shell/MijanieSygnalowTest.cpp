// The watch's count of signals passed at stop, in the cases where the tick
// hides what happened: a head that ends a tick a hair short of the signal,
// and a signal put back to stop in front of a train already braking.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StationRun.h"

namespace nemb {
namespace {

using RodzajMijania = stationrun::StraznikBezpieczenstwa::Rodzaj;

struct StacjaMijania {
    StacjaMijania() { EXPECT_TRUE(k.Uruchom()); }
    void Wykonaj(const std::vector<std::string>& linie) {
        for (const std::string& l : linie) stationrun::Wykonaj(k, l);
    }
    long Minal() const { return k.Straznik->Naruszenia()[static_cast<std::size_t>(RodzajMijania::MinietySygnal)]; }
    TTrain& Pociag() { return k.st.SRK1.Pociagi.at(0); }

    std::ostringstream out;
    stationrun::Kontekst k{out};
};

// Loose wagons rolling past A at stop at a walking pace: in 10 ms ticks
// the head moves a few centimetres, and ends some tick within one of A.
TEST(MijanieSygnalow, ASlowPassIsSeenInShortTicks) {
    for (const char* v : {"5", "10", "20"}) {
        SCOPED_TRACE(v);
        StacjaMijania s;
        s.Wykonaj({"pull pn_w 500", "safety-watch on", std::string("train-on 1001 87 40 1 Wagon,4,0,Wagon,4,0 ") + v,
                   "advance 60000"});
        EXPECT_EQ(s.Minal(), 1) << s.out.str();
    }
}

// A shows proceed to wagons running at 30 km/h and falls as its release is
// pulled; they then slow
// down (as a braking train would) and roll past it at stop. Fallen 10 m in
// front of them they could not have stopped: from 30 km/h that takes some
// 50 m, whatever the speed they pass it at. Fallen 140 m in front, they could.
TEST(MijanieSygnalow, ASignalFallenInFrontOfATrainCountsAgainstItsSpeedWhenItFell) {
    struct Przypadek {
        const char* opis;
        int odleglosc;  // m in front of A when placed
        int poUpadku;   // ms after placing that A falls
        float potem;    // km/h they roll on at once A has fallen
        long naruszenia;
    };
    for (const Przypadek& p :
         {Przypadek{"too close", 40, 3600, 5.0f, 0}, Przypadek{"room to stop", 140, 100, 15.0f, 1}}) {
        SCOPED_TRACE(p.opis);
        StacjaMijania s;
        s.Wykonaj({"pull pn_w 500", "safety-watch on"});
        TSignalL& a = s.k.st.SRK1.SygnalyL.at(static_cast<std::size_t>(s.k.SygnalL("A")));
        s.k.PoKroku = [&a] { a.DrogaVmax = true; };
        s.k.PoKroku();
        s.Wykonaj({"train-on 1001 87 " + std::to_string(p.odleglosc) + " 1 Wagon,4,0,Wagon,4,0 30",
                   "advance " + std::to_string(p.poUpadku)});
        ASSERT_GT(s.Pociag().Predkosc, 25.0f);
        ASSERT_EQ(s.Pociag().Osie.front().Element, 87);
        // Its release pulled: a drop called for, as the watch sees it.
        s.Wykonaj({"pull za 300"});
        s.k.PoKroku = nullptr;
        a.DrogaVmax = false;
        s.Pociag().Predkosc = p.potem;
        s.Wykonaj({"advance 120000"});
        EXPECT_EQ(s.Pociag().Osie.front().Element, 7) << "past A";
        EXPECT_EQ(s.Minal(), p.naruszenia) << s.out.str();
    }
}

// Wagons rolling at 10 km/h past Tm5 at stop in one-second ticks, as a
// shunting movement: counted. Marked a shunting movement only from the end
// of the tick before the one they pass it in, they may have turned within
// that tick after passing it, as a train on its route does at the shunting
// aspect beyond: not counted.
TEST(MijanieSygnalow, AShuntingSignalCountsForAMovementThatWasShuntingAllTheTick) {
    auto jedz = [](StacjaMijania& s, int odTicku) {
        s.Wykonaj({"pull pn_w 500", "safety-watch on", "speed 100", "train-on 1001 21 60 0 Wagon,4,0,Wagon,4,0 10"});
        int tick = 0, minal = -1;
        s.k.PoKroku = [&] {
            s.Pociag().Manewr = tick >= odTicku;
            if (minal < 0 && s.Minal() > 0) minal = tick;
            ++tick;
        };
        s.Wykonaj({"advance 300"});
        s.k.PoKroku = nullptr;
        EXPECT_EQ(s.Pociag().Osie.front().Element, 22) << "past Tm5";
        return minal;
    };
    StacjaMijania caly;
    const int tick = jedz(caly, 0);
    ASSERT_GT(tick, 1) << caly.out.str();
    EXPECT_EQ(caly.Minal(), 1);
    StacjaMijania zmiana;
    jedz(zmiana, tick - 1);
    EXPECT_EQ(zmiana.Minal(), 0) << zmiana.out.str();
}

}  // namespace
}  // namespace nemb
