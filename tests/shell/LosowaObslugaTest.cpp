// The safety watch's checks that read the engine alone, each seen in a
// situation built to show it and quiet in its harmless twin; and a day of
// the timetable under the random hand and the watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

using Rodzaj = stationrun::StraznikBezpieczenstwa::Rodzaj;

class Stacja {
public:
    Stacja() { EXPECT_TRUE(k.Uruchom()); }
    void Wykonaj(const std::string& l) { stationrun::Wykonaj(k, l); }
    void Wykonaj(const std::vector<std::string>& linie) {
        for (const std::string& l : linie) Wykonaj(l);
    }
    long Naruszenia(Rodzaj r) const { return k.Straznik->Naruszenia()[static_cast<std::size_t>(r)]; }
    const TTrain& Pociag(const std::string& numer) const {
        const int n = k.st.SRK1.ZnajdzPociag(numer);
        EXPECT_GE(n, 0) << numer;
        return k.st.SRK1.Pociagi.at(static_cast<std::size_t>(n));
    }
    // The signal's record says proceed (or the shunting aspect) after every
    // tick, whatever the interlocking commands: the watch reads the engine
    // alone, and the case does not hang on what the interlocking lets through.
    void Pokazuj(const std::string& sygnal, bool manewrowy) {
        pokazywane_.push_back({&Sygnal(sygnal), manewrowy});
        k.PoKroku = [this] {
            for (const auto& [s, manewrowy] : pokazywane_) {
                if (manewrowy) s->Manewrowy = true;
                else s->DrogaVmax = true;
            }
        };
        k.PoKroku();
    }
    // The forced proceed aspect drops, as the interlocking would drop it.
    void Zgas(const std::string& sygnal) {
        TSignalL* s = &Sygnal(sygnal);
        std::erase_if(pokazywane_, [s](const auto& p) { return p.first == s; });
        s->DrogaVmax = s->Droga100 = s->Droga60 = s->Droga40 = false;
    }
    TSignalL& Sygnal(const std::string& nazwa) {
        return k.st.SRK1.SygnalyL.at(static_cast<std::size_t>(k.SygnalL(nazwa)));
    }
    int Zwrotnica(const std::string& nazwa) const {
        const auto& zw = k.st.SRK1.Zwrotnice;
        const auto z = std::find_if(zw.begin(), zw.end(), [&](const TSwitch& w) { return w.Nazwa == nazwa; });
        EXPECT_NE(z, zw.end()) << nazwa;
        return static_cast<int>(z - zw.begin());
    }

    std::ostringstream out;
    stationrun::Kontekst k{out};

private:
    std::vector<std::pair<TSignalL*, bool>> pokazywane_;
};

// A vehicle within 3.2 m of the way a proceed or shunting aspect opens,
// the movement at the signal aside (one passing it, too). Beside signal
// C's way into track 3 a
// locomotive standing on the points at the end of track 11 comes within
// about 2 m of it; further into track 11 it is clear. Tm8's shunting way
// ends on track 8, plain track beyond its last points, where a shunting
// movement may find vehicles, standing or moving, and goes on sight; not so
// on the points. A way ends at the signal facing its
// movement: a vehicle 3 m past Tm5 is not on Tm2's way.
TEST(LosowaObsluga, TheWatchSeesAVehicleWithinTheClearanceOfAClearedWay) {
    struct Przypadek {
        const char* co;
        std::vector<std::string> skrypt;  // the points and the vehicle
        const char* sygnal;
        bool manewrowy;
        bool naruszenie;
    };
    const std::vector<std::string> drogaC{"pull pn_w 500", "press 4_5 1500", "press 6_7 1500", "press 51 1500",
                                          "advance 4000"};
    auto z = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Przypadek przypadki[] = {
        {"fouling C's way from the points of track 11", z(drogaC, {"train-on 99001 11 2 1 SM42,4,1"}), "C", false,
         true},
        {"further into track 11", z(drogaC, {"train-on 99001 11 40 1 SM42,4,1"}), "C", false, false},
        {"passing C, the movement it shows proceed for", z(drogaC, {"train-on 99001 12 5 0 SM42,4,1"}), "C", false,
         false},
        {"standing on track 8, where Tm8's shunting way ends", {"train-on 99001 8 100 1 SM42,4,1"}, "Tm8", true,
         false},
        {"running on track 8 towards Tm8", {"train-on 99001 8 100 0 SM42,4,1 10"}, "Tm8", true, false},
        {"standing on Tm8's points", {"train-on 99001 9 12 1 SM42,4,1"}, "Tm8", true, true},
        {"standing just past Tm5, where Tm2's shunting way ends", {"train-on 99001 22 2 1 SM42,4,1"}, "Tm2", true,
         false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        s.Wykonaj(p.skrypt);
        s.Wykonaj("advance 1000");
        s.Wykonaj("safety-watch on");
        s.Pokazuj(p.sygnal, p.manewrowy);
        s.Wykonaj("advance 3000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::PojazdWSkrajni), p.naruszenie ? 1 : 0) << s.out.str();
    }
}

// One that enters a way while its signal shows proceed is reported once the
// relays have had their two seconds to drop the signal.
TEST(LosowaObsluga, AVehicleEnteringAClearedWayIsReportedAfterTheRelaysTime) {
    Stacja s;
    s.Wykonaj({"pull pn_w 500", "press 4_5 1500", "press 6_7 1500", "press 51 1500", "advance 4000",
               "safety-watch on"});
    s.Pokazuj("C", false);
    s.Wykonaj({"advance 1000", "train-on 99001 11 2 1 SM42,4,1", "advance 1500"});
    EXPECT_EQ(s.Naruszenia(Rodzaj::PojazdWSkrajni), 0);
    s.Wykonaj("advance 1000");
    EXPECT_EQ(s.Naruszenia(Rodzaj::PojazdWSkrajni), 1) << s.out.str();
}

// A locomotive let past signal B on Sz trails through points 1/2 lying in
// minus: switch 2 is run through. With the points in plus it passes them
// as they lie.
TEST(LosowaObsluga, TheWatchSeesPointsRunThrough) {
    std::vector<std::string> skrypt;
    std::ifstream plik(std::string(NEMB_TEST_DATA_DIR) + "/run-through.script");
    for (std::string l; std::getline(plik, l);) skrypt.push_back(l);
    for (const bool rozpruwa : {true, false}) {
        SCOPED_TRACE(rozpruwa ? "1/2 in minus" : "1/2 in plus");
        Stacja s;
        s.Wykonaj("safety-watch on");
        for (const std::string& l : skrypt)
            if (rozpruwa || l.rfind("pull 1_2", 0) != 0) s.Wykonaj(l);
        EXPECT_EQ(s.Naruszenia(Rodzaj::Rozprucie), rozpruwa ? 1 : 0) << s.out.str();
    }
}

// The same locomotive running at 40 km/h towards points 1/2 (about 90 m
// of braking at the drivers' 0.7 m/s²): thrown to minus 50 m ahead of it,
// the points move in front of a train that cannot stop short of them;
// thrown and thrown back while it is still 200 m off, they do not.
TEST(LosowaObsluga, TheWatchSeesPointsMovingAheadOfAMovingTrain) {
    for (const bool blisko : {true, false}) {
        SCOPED_TRACE(blisko ? "50 m ahead" : "200 m ahead");
        Stacja s;
        s.Wykonaj({"pull pn_w 500", "train 1001 1 SM42,4,1 40", "speed 16", "advance 30000", "speed 1",
                   "safety-watch on", "pull szb 500", "sz-ride 1001"});
        // Track 8 runs up to the heel of switch 2.
        const TTrack& tor = s.k.st.SRK1.Tory.at(8);
        auto doZwrotnicy = [&] {
            const TAxle& czolo = s.Pociag("1001").Osie.front();
            return czolo.NaTorze() && czolo.Element == 8 ? (1.0f - czolo.T) * tor.Dlugosc : 1e9f;
        };
        const float odleglosc = blisko ? 50.0f : 200.0f;
        for (int i = 0; i < 600 && doZwrotnicy() > odleglosc; ++i) s.Wykonaj("advance 100");
        ASSERT_LE(doZwrotnicy(), odleglosc);
        ASSERT_EQ(s.Pociag("1001").Predkosc, 40.0f);
        s.Wykonaj("pull 1_2 1500");
        if (!blisko) s.Wykonaj(std::vector<std::string>{"advance 2000", "press 1_2 1500"});
        s.Wykonaj("advance 8000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPrzedPociagiem), blisko ? 1 : 0) << s.out.str();
    }
}

// Points that move on the way a proceed aspect opens, or in its overlap
// beyond the end signal, while it shows. C's way into track 3 runs over
// 51, and its overlap beyond M over 23a/b and 23c/d; O's way into track 2
// over 22a/26c and 26a/27c, and its overlap beyond F over switch 8 in
// circuit 11, whose position no way onwards from F wants; 28c/d lies on
// neither. Wagons at O or not, the overlap's switch counts.
TEST(LosowaObsluga, TheWatchSeesAPointMovingUnderAProceedAspectOrInItsOverlap) {
    struct Przypadek {
        const char* co;
        std::vector<std::string> drogi;  // the points of the way, and what stands at the signal
        const char* sygnal;
        const char* zwrotnica;  // pulled to minus under the aspect
        bool naruszenie;
    };
    const std::vector<std::string> doO{"press 22ab_26cd 1500", "pull 26ab_27cd 1500", "press 8_9cd 1500"};
    std::vector<std::string> doOZWagonami = doO;
    doOZWagonami.push_back("train-on 1002 75 10 1 Wagon,2,0");
    const Przypadek przypadki[] = {
        {"51 on C's way", {"press 4_5 1500", "press 6_7 1500", "press 51 1500"}, "C", "51", true},
        {"8_9cd in O's overlap, wagons at O", doOZWagonami, "O", "8_9cd", true},
        {"8_9cd in O's overlap, nothing at O", doO, "O", "8_9cd", true},
        {"28cd away from C's way", {"press 4_5 1500", "press 6_7 1500", "press 51 1500"}, "C", "28cd", false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        s.Wykonaj("pull pn_w 500");
        s.Wykonaj(p.drogi);
        s.Wykonaj(std::vector<std::string>{"advance 4000", "safety-watch on"});
        s.Pokazuj(p.sygnal, false);
        s.Wykonaj({"advance 1000", std::string("pull ") + p.zwrotnica + " 1500", "advance 8000"});
        // The interlocking drops the forced aspect now and then, which may split the episode.
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, p.naruszenie) << s.out.str();
    }
}

// W/1 clear with its flank 26a/27c in minus, the watch on, and the slip
// then swung to plus for P/1 onwards: W keeps 100.
void PrzelozDlaP(Stacja& s) {
    s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "postd-crossing SKPTW close", "advance 30000",
                                       "pull 26ab_27cd 1500", "advance 8000", "press W 1000", "advance 3000",
                                       "safety-watch on", "press 26ab_27cd 1500", "advance 6000"});
    ASSERT_EQ(s.Sygnal("W").Droga100, true) << s.out.str();
}

// A switch at the end of a proceed aspect's way swung, under the aspect, to
// the position a way onwards from its end signal wants: W/1 set and clear
// up to P with 26ab/27cd in minus; slip 26a/b, whose straight legs lead
// onto W's overlap over switch 30, turned to plus, where the way onwards
// from P runs over it. Harmless while nothing comes and the way onwards
// stays free, with P's own aspect over it too; not with A's aspect up to
// L, whose overlap runs through 24 onto the slip: a train overrunning L
// would run into W's overlap.
TEST(LosowaObsluga, TheWatchLetsTheEndOfAWaySwingForAWayOnwardsOnlyWhileItIsFree) {
    struct Przypadek {
        const char* co;
        std::vector<std::string> po;        // after the swing
        std::vector<const char*> pokazuja;  // aspects forced besides
        bool naruszenie;
    };
    const std::vector<std::string> doP{"pull 23ab_24 1500", "press 23cd 1500", "press 27ab_29cd 1500",
                                       "press 22ab_26cd 1500", "press 28ab_30 1500"};
    const std::vector<std::string> doL{"pull 1_2 1500", "press 4_5 1500", "press 6_7 1500", "press 8_9cd 1500",
                                       "press 23ab_24 1500"};
    const Przypadek przypadki[] = {
        {"swung, nothing else", {}, {}, false},
        {"swung, P's aspect onwards over it", doP, {"P"}, false},
        {"swung, A's aspect with its overlap onto the slip", doL, {"A"}, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        PrzelozDlaP(s);
        ASSERT_FALSE(HasFatalFailure());
        s.Wykonaj(p.po);
        s.Wykonaj("advance 4000");
        for (const char* sygnal : p.pokazuja) s.Pokazuj(sygnal, false);
        s.Wykonaj("advance 2000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, p.naruszenie) << s.out.str();
    }
}

// The same swing with a train approaching W too fast to stop in front of it:
// under W's aspect and under its route (the slip is W/1's flank guarding its
// end), a point moved. The slip is cranked over in the field, and W's aspect
// held: the interlocking is not what is tried here.
TEST(LosowaObsluga, AnEndSwungWithATrainComingCountsUnderTheAspectAndTheRoute) {
    for (const bool pociag : {false, true}) {
        SCOPED_TRACE(pociag ? "a train approaching W" : "nothing coming");
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "postd-crossing SKPTW close", "advance 30000",
                                           "pull 26ab_27cd 1500", "advance 8000", "press W 1000", "advance 3000"});
        ASSERT_TRUE(s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::W].Ustawiony) << s.out.str();
        s.Wykonaj("safety-watch on");
        s.Pokazuj("W", false);
        if (pociag) s.Wykonaj(std::vector<std::string>{"train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100", "advance 2000"});
        const auto& zw = s.k.st.SRK1.Zwrotnice;
        const auto z26a = std::find_if(zw.begin(), zw.end(), [](const TSwitch& z) { return z.Nazwa == "26a"; });
        ASSERT_NE(z26a, zw.end());
        s.k.st.SRK1.ZwKorbujPlus(static_cast<int>(z26a - zw.begin()));
        s.Wykonaj("advance 1000");
        ASSERT_GT(z26a->Polozenie, 0.0f);
        ASSERT_LT(z26a->Polozenie, 1.0f);
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, pociag) << s.out.str();
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodPrzebiegiem), pociag ? 1 : 0) << s.out.str();
    }
}

// The same end thrown back under W's aspect, once swung with nothing
// coming: the slip driven back to minus, where W/1's flank wants it. It is
// not a swing and wants no way onwards, but it still moves between its
// ends: harmless with nothing coming, and with 1002 coming at 100 km/h
// towards W, too fast to stop in front of it but with W's whole way still
// to run; counted with 3001 running at 100 km/h past L onto slip 26, which
// it reaches before the slip is over; with 3001 put down once the slip is
// on its way back, it goes on as it was judged when it started. The slip
// is driven in the field and W's aspect held: the interlocking refuses
// that throw in front of a train that could reach it.
TEST(LosowaObsluga, AnEndThrownBackWithATrainComingCountsUnderTheAspect) {
    struct Przypadek {
        const char* co;
        const char* pociag;  // "" none
        bool wCzasie;        // put down once the slip moves
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"nothing coming", "", false, false},
        {"a train coming in to W", "train-on 1002 218 100 1 EU07,4,2,Wagon,4,0 100", false, false},
        {"a train running onto the slip", "train-on 3001 63 565 0 EU07,4,2,Wagon,4,0 100", false, true},
        {"a train put down once the slip moves", "train-on 3001 63 565 0 EU07,4,2,Wagon,4,0 100", true, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        PrzelozDlaP(s);
        ASSERT_FALSE(HasFatalFailure());
        const int z26a = s.Zwrotnica("26a");
        ASSERT_EQ(s.k.st.SRK1.Zwrotnice.at(static_cast<std::size_t>(z26a)).Polozenie, 0.0f) << "swung to plus";
        s.Pokazuj("W", false);
        if (*p.pociag && !p.wCzasie) s.Wykonaj(std::vector<std::string>{p.pociag, "advance 300"});
        s.k.st.SRK1.ZwMinus(z26a);
        s.Wykonaj("advance 1000");
        ASSERT_GT(s.k.st.SRK1.Zwrotnice.at(static_cast<std::size_t>(z26a)).Polozenie, 0.0f);
        if (*p.pociag && p.wCzasie) s.Wykonaj(p.pociag);
        s.Wykonaj("advance 5000");
        ASSERT_EQ(s.k.st.SRK1.Zwrotnice.at(static_cast<std::size_t>(z26a)).Polozenie, 1.0f) << "back in minus";
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, p.naruszenie) << s.out.str();
    }
}

// An end-flank switch the aspect finds lying into its way, for a way
// onwards: W/1 laid and set with an engine standing beyond slip 26a/b on
// P/1's way, so that 26ab/27cd, its circuit 32 occupied, cannot be pulled
// away from W's overlap and stays in plus, where P/1 wants it. That way
// onwards is W's protection, and the engine stands on it. Standing on
// circuit 33 alone it lets the slip be pulled; with nothing there the slip
// left in plus is harmless; and one running off along P/1's way, as a
// train leaving over the slip does, comes no nearer to W's overlap. The
// interlocking refuses W/1 wherever a vehicle stands on P/1's way, the one
// running off too: W's aspect is then shown by hand, as an interlocking
// failing that rule would show it.
TEST(LosowaObsluga, AnEndFlankFoundLyingForAWayOnwardsCountsWhileAVehicleStandsOnIt) {
    struct Przypadek {
        const char* co;
        const char* pojazd;  // "" none, the points as they lie
        std::set<int> zajete;
        float slip;  // where 26a lies under W's aspect
        bool ustawia;  // the interlocking sets W/1
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"an engine on circuits 32 and 33", "train-on 99001 31 10 0 SM42,4,1", {32, 33}, 0.0f, false, true},
        {"an engine on circuit 32", "train-on 99001 31 30 0 SM42,4,1", {32}, 0.0f, false, true},
        {"an engine on circuit 33", "train-on 99001 31 2 0 SM42,4,1", {33}, 1.0f, true, false},
        {"nothing there", "", {}, 0.0f, true, false},
        {"an engine running off along P/1's way", "train-on 99001 31 2 1 SM42,4,1 10", {33}, 0.0f, false, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        StacjaZaleznosci s;
        s.Wykonaj("fault-level 0");
        s.ZamknijPrzejazd();
        if (*p.pojazd) s.Wykonaj(p.pojazd);
        if (*p.pojazd) s.Nastaw("W/1");
        else s.Start("W/1");
        EXPECT_EQ(s.Zezwala("W/1"), p.ustawia) << "the interlocking";
        TSignalL& w = s.k.st.SRK1.SygnalyL.at(static_cast<std::size_t>(s.k.SygnalL("W")));
        if (!p.ustawia) {
            s.k.PoKroku = [&w] { w.Droga100 = true; };
            s.k.PoKroku();
        }
        ASSERT_EQ(s.Zajete(), p.zajete);
        ASSERT_EQ(s.Polozenie(jz::j26ab_27cd), p.slip);
        s.Wykonaj("safety-watch on");
        s.Wykonaj("advance 3000");
        EXPECT_EQ(s.k.Straznik->Naruszenia()[Rodzaj::ZwrotnicaPodSygnalem] > 0, p.naruszenie) << s.out.str();
    }
}

// The same way onwards, from W/1 set with the slip left in plus, met by
// A's way into track J6 (forced), whose overlap runs from track 70 over
// slip 22. With 22ab/26cd and 22c/d in minus it leads on over 22d towards
// slip 26 and so into W's overlap; with 22ab/26cd in plus it turns off to
// 22c, and 22b, lying away from 22d, sends nothing from there onto the
// slip.
TEST(LosowaObsluga, AnEndFlankFoundLyingForAWayOnwardsCountsWhileAnotherOverlapRunsOntoIt) {
    for (const bool naSlip : {true, false}) {
        SCOPED_TRACE(naSlip ? "22ab_26cd in minus" : "22ab_26cd in plus");
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "postd-crossing SKPTW close", "advance 30000", "press W 1000",
                                           "advance 3000"});
        ASSERT_EQ(s.Sygnal("W").Droga100, true) << s.out.str();
        s.Wykonaj({"press 1_2 1500", "press 3_wk1 1500", "press 8_9cd 1500", "pull 9ab 1500", "press 10 1500",
                   "press 11_wk2 1500", "pull 22cd 1500", naSlip ? "pull 22ab_26cd 1500" : "press 22ab_26cd 1500",
                   "advance 6000", "safety-watch on"});
        ASSERT_EQ(s.k.st.SRK1.Zwrotnice.at(static_cast<std::size_t>(s.Zwrotnica("26a"))).Polozenie, 0.0f);
        s.Pokazuj("A", false);
        s.Wykonaj("advance 3000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, naSlip) << s.out.str();
    }
}

// Points of a proceed aspect's overlap that stall on their way: A shows
// proceed up to K, and 22a/b (K's overlap, swung to minus for a way
// onwards over it to R) loses its drives' power mid-stroke. The blades lie
// between their ends, undetected, and count once a drive's stroke has had
// its time; a stroke completed is the harmless swing, and the same stall
// with A at stop concerns no aspect.
TEST(LosowaObsluga, TheWatchSeesAStalledPointUnderAProceedAspect) {
    struct Przypadek {
        const char* co;
        bool pokazuje, stoi;
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"stalled under A's aspect", true, true, true},
        {"stroke completed under A's aspect", true, false, false},
        {"stalled with A at stop", false, true, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "press 1_2 1500", "press 3_wk1 1500", "press 8_9cd 1500",
                                           "press 9ab 1500", "press 11_wk2 1500", "press 22ab_26cd 1500",
                                           "press 22cd 1500", "advance 4000", "safety-watch on"});
        if (p.pokazuje) s.Pokazuj("A", false);
        s.Wykonaj(std::vector<std::string>{"advance 1000", "pull 22ab_26cd 1500"});
        if (p.stoi) s.Wykonaj("drives oN");
        s.Wykonaj("advance 10000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, p.naruszenie) << s.out.str();
    }
}

// The same stall under an aspect held as long as the watch allows: blades
// still and undetected for
// CzasBezRuchuZwrotnicy, as it sees them at the start of each tick (the
// field as the last tick left it; looked at here after each tick, which
// comes to the same), counted from its first look that finds them so.
// Dropped then, at 10 or 160 ms a tick, the stall is not reported; held
// one tick longer, it is.
TEST(LosowaObsluga, AStalledPointIsNotReportedUnderAnAspectDroppedByTheSameRule) {
    struct Przypadek {
        const char* predkosc;
        int spoznienie;  // ticks
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"speed 1", 0, false}, {"speed 1", 1, true}, {"speed 16", 0, false}, {"speed 16", 1, true}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(std::string(p.predkosc) + (p.spoznienie ? ", dropped a tick late" : ", dropped by the rule"));
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "press 1_2 1500", "press 3_wk1 1500", "press 8_9cd 1500",
                                           "press 9ab 1500", "press 11_wk2 1500", "press 22ab_26cd 1500",
                                           "press 22cd 1500", "advance 4000", "safety-watch on"});
        const TSRK& c = s.k.st.SRK1;
        const int z = s.Zwrotnica("22a");
        TSignalL& a = s.Sygnal("A");
        float bylo = c.Zwrotnice.at(static_cast<std::size_t>(z)).Polozenie;
        double czas = c.Czas();
        long stoi = -1;  // ms the blades have lain still and undetected, from the first look that found them so
        int ponad = 0;   // looks since that reached the rule's time
        bool pokazuje = true;
        s.k.PoKroku = [&] {
            const float jest = c.Zwrotnice.at(static_cast<std::size_t>(z)).Polozenie;
            const long krok = std::lround((c.Czas() - czas) * 86400000.0);
            czas = c.Czas();
            const bool teraz = jest == bylo && !c.ZwKontrolaPlus(z) && !c.ZwKontrolaMinus(z);
            bylo = jest;
            stoi = !teraz ? -1 : stoi < 0 ? 0 : stoi + krok;
            if (stoi >= stationrun::CzasBezRuchuZwrotnicy && ponad++ == p.spoznienie) pokazuje = false;
            a.DrogaVmax = pokazuje;
        };
        s.k.PoKroku();
        s.Wykonaj({"advance 1000", "pull 22ab_26cd 1500", "drives oN", p.predkosc, "advance 10000"});
        ASSERT_FALSE(pokazuje);
        EXPECT_EQ(s.Naruszenia(Rodzaj::ZwrotnicaPodSygnalem) > 0, p.naruszenie) << s.out.str();
    }
}

// A proceed aspect that drops in front of a train too close to stop: with
// nothing in the field or on the desk calling for it, the train passing the
// signal at stop counts; with A's release button pulled (a signaller's
// emergency act) it does not.
TEST(LosowaObsluga, TheWatchSeesAProceedAspectDroppedInFrontOfATrainForNothing) {
    for (const bool zwolnienie : {false, true}) {
        SCOPED_TRACE(zwolnienie ? "release pulled" : "nothing pulled");
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "safety-watch on"});
        s.Pokazuj("A", false);
        s.Wykonaj(std::vector<std::string>{"train-on 1001 87 60 1 EU07,4,2,Wagon,4,0 60", "advance 1000"});
        if (zwolnienie) s.Wykonaj("pull za 300");
        s.Zgas("A");
        s.Wykonaj("advance 15000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::MinietySygnal), zwolnienie ? 0 : 1) << s.out.str();
    }
}

// A flank switch lying into the way a proceed aspect opens, nothing further
// out protecting it: J6's way into track 1 with 23a/24 in minus, whose leg
// leads into it; in plus it leads away.
TEST(LosowaObsluga, TheWatchSeesAProceedAspectWhoseFlankIsOpen) {
    for (const bool otwarty : {true, false}) {
        SCOPED_TRACE(otwarty ? "23ab_24 in minus" : "23ab_24 in plus");
        Stacja s;
        s.Wykonaj({"pull pn_w 500", "pull 22ab_26cd 1500", "pull 22cd 1500", "press 26ab_27cd 1500",
                   "press 28ab_30 1500", otwarty ? "pull 23ab_24 1500" : "press 23ab_24 1500", "advance 8000",
                   "safety-watch on flank"});
        s.Pokazuj("J6", false);
        s.Wykonaj("advance 4000");
        EXPECT_EQ(s.Naruszenia(Rodzaj::OtwartyBok), otwarty ? 1 : 0) << s.out.str();
    }
}

// A train passing a signal at stop with no order for it: one running at
// 60 km/h 40 m in front of A, too close to stop, passes it at stop; with A
// showing proceed it passes on its aspect.
TEST(LosowaObsluga, TheWatchSeesASignalPassedAtStop) {
    for (const bool stoj : {true, false}) {
        SCOPED_TRACE(stoj ? "A at stop" : "A showing proceed");
        Stacja s;
        s.Wykonaj(std::vector<std::string>{"pull pn_w 500", "safety-watch on"});
        if (!stoj) s.Pokazuj("A", false);
        s.Wykonaj(std::vector<std::string>{"train-on 1001 87 40 1 EU07,4,2,Wagon,4,0 60", "advance 15000"});
        EXPECT_EQ(s.Naruszenia(Rodzaj::MinietySygnal), stoj ? 1 : 0) << s.out.str();
    }
}

// The hand's actions for the flank and the release: with route A/1 set it
// throws points on its way, beside it (3/101, whose leg leads into it) or
// beyond it (23c/d in its overlap), never one far from it; with a train standing at A it pulls 'za'.
// With no route set, or none with a train at its signal, it does nothing.
TEST(LosowaObsluga, TheHandThrowsPointsBesideASetRouteAndReleasesItWithATrainStandingAtItsSignal) {
    auto nazwy = [](Stacja& s, stationrun::LosowaReka& r) {
        std::set<std::string> n;
        for (int p : r.Trzymane()) n.insert(s.k.NazwaPrzycisku(static_cast<std::size_t>(p)));
        return n;
    };
    auto pusc = [](Stacja& s, stationrun::LosowaReka& r) {
        for (int i = 0; i < 400 && !r.Trzymane().empty(); ++i) {
            s.Wykonaj("advance 10");
            r.Krok();
        }
    };
    using Ktore = stationrun::LosowaReka::TKtoreZwolnienie;
    {
        SCOPED_TRACE("nothing set");
        Stacja s;
        stationrun::LosowaReka r(s.k, 1, false);
        EXPECT_FALSE(r.ZwrotnicaPrzyDrodze());
        EXPECT_FALSE(r.Zwolnij(Ktore::PrzyStojacym));
    }
    Stacja s;
    s.Wykonaj({"pull pn_w 500", "pull 1_2 1500", "pull 6_7 1500", "press 51 1500", "pull 3_wk1 1500",
               "advance 4000", "press A 1000", "advance 3000"});
    ASSERT_TRUE(s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A].Ustawiony);
    stationrun::LosowaReka r(s.k, 1, false);
    std::set<std::string> rzucone;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(r.ZwrotnicaPrzyDrodze());
        const auto n = nazwy(s, r);
        rzucone.insert(n.begin(), n.end());
        pusc(s, r);
    }
    EXPECT_TRUE(rzucone.count("3_wk1")) << "the flank point";
    EXPECT_TRUE(rzucone.count("1_2")) << "a point of the way";
    EXPECT_TRUE(rzucone.count("23cd")) << "a point of the overlap";
    for (const char* daleko : {"28cd", "21_wk11", "25_wk12", "29ab"}) EXPECT_FALSE(rzucone.count(daleko)) << daleko;
    EXPECT_FALSE(r.Zwolnij(Ktore::PrzyStojacym)) << "no train at A yet";
    s.Wykonaj(std::vector<std::string>{"train-on 1001 87 30 1 EU07,4,2,Wagon,4,0", "advance 1000"});
    ASSERT_TRUE(r.Zwolnij(Ktore::PrzyStojacym));
    EXPECT_EQ(nazwy(s, r), std::set<std::string>{"za"});
}

// A day of the timetable worked by the automatic signaller while the random
// hand works the desk, shunting routes too, under the watch: four runs of
// six hours, a seed each, for traffic under the random hand stalls after
// some hours and short runs keep more trains moving. Nothing the watch
// looks for may happen.
class DzienLosowejObslugi : public ::testing::TestWithParam<int> {};

TEST_P(DzienLosowejObslugi, NothingTheWatchLooksForHappens) {
    const int cwiartka = GetParam();
    const std::string ziarno = std::to_string(cwiartka + 1);
    Stacja s;
    s.Wykonaj({"seed " + ziarno, "start 1 " + std::to_string(6 * cwiartka) + ":00", "fault-level 0",
               "auto-signaller on", "random-hand on " + ziarno + " shunting", "safety-watch on",
               cwiartka < 3 ? "run-to 1 " + std::to_string(6 * cwiartka + 6) + ":00" : "run-to 2 00:00",
               "safety-report"});
    std::string naruszenia, raport;
    std::istringstream linie(s.out.str());
    for (std::string l; std::getline(linie, l);) {
        if (l.find(" violation ") != std::string::npos) naruszenia += l + "\n";
        if (l.find(" safety-report ") != std::string::npos) raport = l;
    }
    EXPECT_EQ(s.k.Straznik->Suma(), 0) << naruszenia << raport;
    // Not an empty run: trains moved for an hour at least, and the hand acted.
    EXPECT_GT(s.k.Straznik->CzasRuchu() * 24.0, 1.0) << raport;
    EXPECT_GT(s.k.Reka->Ruchy(), 100) << raport;
}

INSTANTIATE_TEST_SUITE_P(LosowaObsluga, DzienLosowejObslugi, ::testing::Range(0, 4));

}  // namespace
}  // namespace nemb
