// The safety watch over a point unit going over under a proceed aspect:
// while its blades go over, a vehicle standing on what either of its
// positions opens (into the overlap, onto the way a train running past the
// end signal takes where it leaves the overlap as the aspect found it, the
// legs into those, a flank switch's leg) puts the aspect to stop within
// 0.3 s, or the watch counts it; a vehicle where neither position leads,
// or none at all, or an aspect that drops in time, is nothing.
// The field is brought into each state past the interlocking (the points
// thrown in the engine, the aspect held): the watch is what is tried, and
// an interlocking that drops the aspect or refuses the throw must not hide
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bezpieczenstwo.h"
#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

using Rodzaj = stationrun::StraznikBezpieczenstwa::Rodzaj;

// A route set over its points laid as they are, unit j lying `plus`; then
// the watch on, and the route's proceed aspect held after every tick,
// before the watch looks, until it is put to stop.
class TrzymanaJazda {
public:
    TrzymanaJazda(const std::string& droga, int j, bool plus) {
        s.Wykonaj("fault-level 0");
        s.Wykonaj("pull BLC2Z_np 300");
        if (droga.front() == 'W') s.ZamknijPrzejazd();
        const TGalazDrogi& g = s.Opis(droga).Galezie.front();
        std::vector<TPunktDrogi> punkty{{j, plus}};
        for (const auto* v : {&g.Punkty, &g.Zakladka, &g.Boczne})
            for (const TPunktDrogi& p : *v)
                if (p.Jednostka != j) punkty.push_back(p);
        s.Poloz(punkty);
        s.Start(droga);
        EXPECT_TRUE(s.Zezwala(droga));
        TSignalL& sy = s.k.st.SRK1.SygnalyL.at(static_cast<std::size_t>(s.Opis(droga).SygnalStartu));
        s.k.PoKroku = [this, &sy] {
            if (trzymaj) sy.DrogaVmax = true;
            else sy.DrogaVmax = sy.Droga100 = sy.Droga60 = sy.Droga40 = false;
            straznik.Krok();
        };
        s.k.PoKroku();
    }
    // The unit's drives commanded in the field, as no interlocking would.
    void Rzuc(int j, bool plus) {
        const TJednostka& u = Jednostki[static_cast<std::size_t>(j)];
        for (int e = 0; e < u.Liczba; ++e)
            if (const TElementPola& el = u.Elementy[static_cast<std::size_t>(e)]; el.rodzaj == TElementPola::Zwrotnica)
                plus ? s.k.st.SRK1.ZwPlus(el.n) : s.k.st.SRK1.ZwMinus(el.n);
    }
    long Naruszenia() const { return straznik.Naruszenia()[Rodzaj::PojazdPrzyPrzekladanej]; }

    StacjaZaleznosci s;
    stationrun::StraznikBezpieczenstwa straznik{s.k, false};
    bool trzymaj = true;
};

// A/4 into 4b, its overlap beyond K over slip 22 (22a/26c in plus): swung
// to minus the way past K leads over slip 26 (26c) and 30 into track 2b;
// slip 26 in plus lets a movement from track 2a over 24 (Iz24) into it. A/1
// into 1a, its overlap beyond M over slip 23 (23a/24 in plus): in minus the
// way past M leads over 24 and slip 26 to 30, whose other leg comes from
// slip 28 (track 47, Iz30). W/1 into 2b: its flank switch 26a/27c in plus
// leads a movement from Iz24 over slip 26 into its overlap over 30.
//  - thrown back, or swung, with an engine there: counted, unless the
//    aspect drops within 0.3 s;
//  - with nothing there, with the engine behind L on track 2a (a signal
//    facing it guards the leg) or on slip 28's track 48, where no position
//    leads into the way: nothing.
TEST(StraznikJednostkiWRuchu, AVehicleWhereEitherPositionLeadsCountsUnlessTheAspectDrops) {
    struct Przypadek {
        const char* co;
        const char* droga;
        int jednostka;
        bool plus;           // as the route is set
        bool tamIZpowrotem;  // swung away first and counted on the way back; else on the swing
        const char* pojazd;  // the engine's place, put down as the throw starts; "" none
        int trzymaj;         // ms the aspect is held after that; -1 for good
        bool naruszenie;
    };
    const Przypadek przypadki[] = {
        {"A/4, 22a/26c back, engine on Iz24", "A/4", jz::j22ab_26cd, true, true, "64 10 0", -1, true},
        {"A/4, 22a/26c back, A dropped after 0.2 s", "A/4", jz::j22ab_26cd, true, true, "64 10 0", 200, false},
        {"A/4, 22a/26c back, A dropped after 0.5 s", "A/4", jz::j22ab_26cd, true, true, "64 10 0", 500, true},
        {"A/4, 22a/26c back, nothing there", "A/4", jz::j22ab_26cd, true, true, "", -1, false},
        {"A/4, 22a/26c back, engine behind L", "A/4", jz::j22ab_26cd, true, true, "63 300 0", -1, false},
        {"A/4, 22a/26c swung to minus, engine on Iz24", "A/4", jz::j22ab_26cd, true, false, "64 10 0", -1, true},
        {"A/1, 23a/24 back, engine on track 47", "A/1", jz::j23ab_24, true, true, "47 0.3 1", -1, true},
        {"A/1, 23a/24 back, engine on track 48", "A/1", jz::j23ab_24, true, true, "48 14.7 0", -1, false},
        {"W/1, 26a/27c back to minus, engine on Iz24", "W/1", jz::j26ab_27cd, false, true, "64 10 0", -1, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        TrzymanaJazda a(p.droga, p.jednostka, p.plus);
        if (p.tamIZpowrotem) {
            a.Rzuc(p.jednostka, !p.plus);
            a.s.Wykonaj("advance 8000");
            ASSERT_TRUE(a.s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.jednostka)], !p.plus));
        }
        const bool dokad = p.tamIZpowrotem ? p.plus : !p.plus;
        a.Rzuc(p.jednostka, dokad);
        a.s.Wykonaj("advance 300");
        ASSERT_FALSE(a.s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(p.jednostka)], dokad))
            << "still going over";
        if (*p.pojazd) a.s.Wykonaj(std::string("train-on 99001 ") + p.pojazd + " SM42,4,1");
        if (p.trzymaj >= 0) {
            a.s.Wykonaj("advance " + std::to_string(p.trzymaj));
            a.trzymaj = false;
        }
        a.s.Wykonaj("advance 1500");
        EXPECT_EQ(a.Naruszenia(), p.naruszenie ? 1 : 0) << a.s.out.str();
    }
}

}  // namespace
}  // namespace nemb
