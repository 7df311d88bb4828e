// The safety watch over a switch of a proceed aspect's overlap swung for a
// way onwards, judged by where the points beyond it lead, not by where they
// could be thrown:
//  - the swing is excused only while the way a train overrunning the end
//    signal would take, as the points beyond lie (both ways where one moves
//    or lies undetected), is free to the end of the way onwards;
//  - a point further along that way moves under the aspect only to lie for
//    a way onwards over the swung switch, and only while the way as it then
//    leads stays free.
// The field is brought into each state past the interlocking (the points
// thrown in the engine, the aspect held): the watch is what is tried, and an
// interlocking that refuses the move must not hide it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

using Rodzaj = stationrun::StraznikBezpieczenstwa::Rodzaj;

// A route set over its points laid as given, with an engine standing on
// track 76 (circuit 39) first when asked; then the watch on and A's proceed
// aspect held whatever the interlocking does. The interlocking puts A to
// stop as it finds points thrown behind its back, and the watch looks after
// the tick: so the aspect is held after each tick, before the watch looks.
class TrzymanaJazdaA {
public:
    TrzymanaJazdaA(const char* droga, const std::vector<TPunktDrogi>& punkty, bool pojazd) {
        s.Wykonaj("fault-level 0");
        if (pojazd) s.Wykonaj("train-on 99001 76 35 0 SM42,4,1");
        s.Poloz(punkty);
        s.Nastaw(droga);
        EXPECT_TRUE(s.Zezwala(droga));
        TSignalL& a = s.k.st.SRK1.SygnalyL.at(static_cast<std::size_t>(s.k.SygnalL("A")));
        s.k.PoKroku = [this, &a] {
            a.DrogaVmax = true;
            straznik.Krok();
        };
        s.k.PoKroku();
    }
    // The unit's drives commanded in the field, as no interlocking would,
    // and time for any stroke.
    void Rzuc(std::vector<TPunktDrogi> punkty) {
        for (const TPunktDrogi& p : punkty) {
            const TJednostka& u = Jednostki[static_cast<std::size_t>(p.Jednostka)];
            for (int e = 0; e < u.Liczba; ++e)
                if (const TElementPola& el = u.Elementy[static_cast<std::size_t>(e)]; el.rodzaj == TElementPola::Zwrotnica)
                    p.Plus ? s.k.st.SRK1.ZwPlus(el.n) : s.k.st.SRK1.ZwMinus(el.n);
        }
        s.Wykonaj("advance 8000");
        for (const TPunktDrogi& p : punkty) EXPECT_EQ(s.Polozenie(p.Jednostka), p.Plus ? 0.0f : 1.0f);
    }
    long Naruszenia() const { return straznik.Naruszenia()[Rodzaj::ZwrotnicaPodSygnalem]; }
    bool Zgloszono(const std::string& co) const { return s.out.str().find(co) != std::string::npos; }

    StacjaZaleznosci s;
    stationrun::StraznikBezpieczenstwa straznik{s.k, false};
};

// A/4 into track 4b, its overlap beyond K over slip 22 (22a/26c and 22c/d
// in plus); the engine on track 76, where the way beyond K leads with
// 22a/26c in minus and 26a/27c in plus, not with 26a/27c in minus (to S).
// 22a/26c swung to minus under A's aspect counts where the way leads into
// the engine, or may (26a/27c without detection, or going over as 22a
// goes), not where it leads to S past it. The overlap's own circuits end
// before track 76: the old watch looked no further.
TEST(StraznikDrogiDalej, ASwingCountsWhereTheWayAsThePointsBeyondLieMeetsAVehicle) {
    enum class Slip { Plus, Minus, MinusBezKontroli, DoMinusa };
    struct Przypadek {
        const char* co;
        Slip slip;
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"26a/27c in plus: into the engine", Slip::Plus, true},
        {"26a/27c in minus: to S, past the engine", Slip::Minus, false},
        {"26a/27c in minus without detection", Slip::MinusBezKontroli, true},
        {"26a/27c going from plus to minus with 22a", Slip::DoMinusa, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        const bool plus26 = p.slip == Slip::Plus || p.slip == Slip::DoMinusa;
        TrzymanaJazdaA a("A/4", {{jz::j26ab_27cd, plus26}, {jz::j22ab_26cd, true}, {jz::j22cd, true}}, true);
        if (p.slip == Slip::MinusBezKontroli) {
            a.s.k.st.SRK1.ZwUszkodz2(Jednostki[jz::j26ab_27cd].Elementy[0].n);
            a.s.Wykonaj("advance 1000");
            ASSERT_EQ(a.Naruszenia(), 0) << "26a/27c lies off A's way and overlap: " << a.s.out.str();
        }
        std::vector<TPunktDrogi> rzut{{jz::j22ab_26cd, false}};
        if (p.slip == Slip::DoMinusa) rzut.push_back({jz::j26ab_27cd, false});
        a.Rzuc(rzut);
        EXPECT_EQ(a.Naruszenia() > 0, p.naruszenie) << a.s.out.str();
        EXPECT_EQ(a.Zgloszono("zwrotnica 22a pod sygnałem A jazda: pojazd 99001 na drodze dalej"), p.naruszenie);
    }
}

// After a swing excused, a point further along the way it leads into:
//  - A/4 with 26a/27c in minus, 22a/26c swung for the way to S, free; then
//    26a/27c thrown to plus leads that way onto track 76: it counts with
//    the engine standing there, not with nothing there;
//  - A/1 into track 1a, its overlap beyond M over slip 23 (23a/24 in
//    minus); 23a/24 swung to plus for M/2 onwards, so that the way trails
//    23c/d: 23c/d thrown to minus sets it against that way and counts with
//    nothing anywhere (a random day found the interlocking letting it go
//    back where A/1 found it); thrown to plus, to lie for the way, it does
//    not.
TEST(StraznikDrogiDalej, APointBeyondASwungOneMovesOnlyToLieForAFreeWayOnwards) {
    struct Przypadek {
        const char* co;
        const char* droga;
        std::vector<TPunktDrogi> punkty;  // laid before the route is set
        bool pojazd;
        TPunktDrogi przelozenie, dalej;  // the swing, then the point beyond it
        const char* powod;               // what the watch says of the point beyond, "" nothing
    };
    const Przypadek przypadki[] = {
        {"26a/27c to plus, the engine on track 76", "A/4",
         {{jz::j26ab_27cd, false}, {jz::j22ab_26cd, true}, {jz::j22cd, true}}, true,
         {jz::j22ab_26cd, false}, {jz::j26ab_27cd, true},
         "zwrotnica 26a pod sygnałem A jazda: pojazd 99001 na drodze dalej"},
        {"26a/27c to plus, nothing on track 76", "A/4",
         {{jz::j26ab_27cd, false}, {jz::j22ab_26cd, true}, {jz::j22cd, true}}, false,
         {jz::j22ab_26cd, false}, {jz::j26ab_27cd, true}, ""},
        {"23c/d to minus, against the way", "A/1", {{jz::j23ab_24, false}, {jz::j23cd, true}}, false,
         {jz::j23ab_24, true}, {jz::j23cd, false},
         "zwrotnica 23c pod sygnałem A jazda: nie dla drogi dalej za przełożoną zwrotnicą 23a"},
        {"23c/d to plus, for the way", "A/1", {{jz::j23ab_24, false}, {jz::j23cd, false}}, false,
         {jz::j23ab_24, true}, {jz::j23cd, true}, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        TrzymanaJazdaA a(p.droga, p.punkty, p.pojazd);
        a.Rzuc({p.przelozenie});
        ASSERT_EQ(a.Naruszenia(), 0) << "the swing itself: " << a.s.out.str();
        a.Rzuc({p.dalej});
        EXPECT_EQ(a.Naruszenia() > 0, *p.powod != 0) << a.s.out.str();
        if (*p.powod) {
            EXPECT_TRUE(a.Zgloszono(p.powod)) << a.s.out.str();
        }
    }
}

// A/3 set with 23a/24 in minus, its overlap's facing point taken as it
// lies, the watch on from the start; 23a/24 swung to plus for N3/2 under
// A's aspect, and the state saved. Then 23a/24 goes back to minus, where
// A found it, and 22a/26c beyond it is thrown to minus: no swing is left,
// and nothing counts. So it must be after a load too, into the same run or
// a fresh one whose watch begins under A's aspect: the watch takes 23a/24
// as A's route lay when it was set, as the state keeps it, not as it finds
// it after the load (which made the way back a swing, and the throw beyond
// it one for no way onwards). Here the interlocking throws the points
// itself: every move is one it lets go.
TEST(StraznikDrogiDalej, TheOverlapCountsAsItsRouteFoundItAcrossALoad) {
    // The process's own name: runs of the suite side by side must not load
    // or remove one another's file.
    const std::string plik = testing::TempDir() + "straznik-a3-" + std::to_string(getpid()) + ".sav";
    enum class Wczytanie { Bez, TenSamRun, NowyRun };
    for (const Wczytanie w : {Wczytanie::Bez, Wczytanie::TenSamRun, Wczytanie::NowyRun}) {
        SCOPED_TRACE(w == Wczytanie::Bez         ? "no load"
                     : w == Wczytanie::TenSamRun ? "loaded in the same run"
                                                 : "loaded afresh");
        auto s = std::make_unique<StacjaZaleznosci>();
        s->Wykonaj("fault-level 0");
        s->Wykonaj("safety-watch on");
        s->Poloz({{jz::j23ab_24, false}});
        s->Nastaw("A/3");
        ASSERT_TRUE(s->Zezwala("A/3"));
        s->Wykonaj("press 23ab_24 1500");
        s->Wykonaj("advance 8000");
        ASSERT_TRUE(s->k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], true)) << "swung for N3/2";
        ASSERT_TRUE(s->Zezwala("A/3"));
        if (w != Wczytanie::Bez) s->Wykonaj("save " + plik);
        if (w == Wczytanie::TenSamRun) s->Wykonaj("load " + plik);
        if (w == Wczytanie::NowyRun) {
            s = std::make_unique<StacjaZaleznosci>();
            s->Wykonaj("load " + plik);
            s->Wykonaj("safety-watch on");
        }
        ASSERT_TRUE(s->Zezwala("A/3"));
        for (const char* l : {"pull 23ab_24 1500", "advance 8000", "pull 22ab_26cd 1500", "advance 8000"})
            s->Wykonaj(l);
        EXPECT_TRUE(s->k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], false));
        EXPECT_TRUE(s->k.st.USRK.Wykryta(Jednostki[jz::j22ab_26cd], false));
        EXPECT_TRUE(s->Zezwala("A/3"));
        EXPECT_EQ(s->k.Straznik->Suma(), 0) << s->out.str();
    }
    std::remove(plik.c_str());
}

}  // namespace
}  // namespace nemb
