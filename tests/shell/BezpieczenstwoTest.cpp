// Routes whose paths meet never stand together, points never move under a
// route, and a signal never clears into an occupied track: the faults found
// on the built-in station, each tried through station-run; and an hour of
// random operation beside the automatic signaller under the safety watch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

class Stacja {
public:
    Stacja() {
        EXPECT_TRUE(k.Uruchom());
        // The start button alone sets the route whose points lie.
        Wykonaj("pull pn_w 500");
    }
    void Wykonaj(const std::string& l) { stationrun::Wykonaj(k, l); }

    int Droga(const std::string& nazwa) const {
        const TDrogi& d = k.st.USRK.Drogi;
        for (std::size_t i = 0; i < d.Drogi.size(); ++i)
            if (TDrogi::Nazwa(d.Drogi[i]) == nazwa) return static_cast<int>(i);
        ADD_FAILURE() << "nie ma przebiegu " << nazwa;
        return 0;
    }
    const TDrogaPrzebiegu& Opis(const std::string& nazwa) const {
        return k.st.USRK.Drogi.Drogi[static_cast<std::size_t>(Droga(nazwa))];
    }
    // Lays every point of the route's path as it needs, as far as the
    // interlocking lets them move, and presses its start button.
    void Nastaw(const std::string& nazwa) {
        for (const TPunktDrogi& p : Opis(nazwa).Punkty)
            Wykonaj((p.Plus ? "press " : "pull ") + std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) + " 1500");
        Wykonaj("advance 4000");
        const TDrogaPrzebiegu& d = Opis(nazwa);
        Wykonaj("press " + std::string(d.Manewrowa ? GrupyManewrowe[static_cast<std::size_t>(d.Grupa)].Nazwa
                                                   : GrupyPociagowe[static_cast<std::size_t>(d.Grupa)].Nazwa) +
                " 1000");
        Wykonaj("advance 3000");
    }
    bool Ustawiony(const std::string& nazwa) const {
        const TDrogaPrzebiegu& d = Opis(nazwa);
        const TFlagiPrzebiegow& f = k.st.USRK.FlagiPrzebiegow;
        const auto g = static_cast<std::size_t>(d.Grupa);
        return d.Manewrowa ? f.Manewrowe[g].Ustawiony != 0 : f.Pociagowe[g].Ustawiony != 0;
    }
    // Its start signal shows proceed (the shunting aspect for a shunting route).
    bool Zezwala(const std::string& nazwa) const {
        const TDrogaPrzebiegu& d = Opis(nazwa);
        const TSignalL& s = k.st.SRK1.SygnalyL[static_cast<std::size_t>(d.SygnalStartu)];
        return d.Manewrowa ? s.Manewrowy : (s.DrogaVmax || s.Droga100 || s.Droga60 || s.Droga40);
    }
    float Polozenie(int jednostka) const {
        return k.st.SRK1.Zwrotnice[static_cast<std::size_t>(Jednostki[static_cast<std::size_t>(jednostka)].Elementy[0].n)]
            .Polozenie;
    }

    std::ostringstream out;
    stationrun::Kontekst k{out};
};

// The first route stands; then the second, whose path meets it, is asked
// for and neither sets nor clears its signal. Alone, the second one sets.
// (The head-on pairs with W/1 on track 2b are left to the pair test of the
// interlocking: W needs the crossing's barriers down, which takes the
// keeper.)
TEST(Bezpieczenstwo, RoutesWhosePathsMeetAreRefused) {
    struct Para {
        const char* pierwsza;
        const char* druga;
        const char* co;
    };
    const Para pary[] = {
        {"A/1", "O/1", "head-on into track 1"},
        {"A/3", "P/3", "head-on into track 3"},
        {"A/5", "O/4", "head-on into track 4"},
        {"O/4", "A/4", "head-on into track 4"},
        {"A/6", "P/6", "head-on into track 6"},
        {"G/2", "F/2", "two departures onto one line"},
        {"A/1", "Tm2/2", "a shunting route over a set train route"},
    };
    for (const Para& p : pary) {
        SCOPED_TRACE(std::string(p.pierwsza) + " then " + p.druga + ": " + p.co);
        {
            Stacja s;
            s.Nastaw(p.druga);
            EXPECT_TRUE(s.Ustawiony(p.druga)) << "alone it sets";
        }
        Stacja s;
        s.Nastaw(p.pierwsza);
        ASSERT_TRUE(s.Ustawiony(p.pierwsza));
        EXPECT_TRUE(s.Zezwala(p.pierwsza));
        s.Nastaw(p.druga);
        EXPECT_FALSE(s.Ustawiony(p.druga));
        EXPECT_FALSE(s.Zezwala(p.druga));
        EXPECT_TRUE(s.Zezwala(p.pierwsza));
    }
}

// A signal stays at stop while a vehicle stands on its path or fouls it,
// whatever its table row lists: A/9's row names circuit 19 where its path
// ends on 13 (a train standing on track 8); L/2's row names 28, 30, 32 and
// 33 but not 37, the other leg of switch 30, where the tail of a train at R
// stands within the clearance point.
TEST(Bezpieczenstwo, NoProceedIntoAnOccupiedOrFouledPath) {
    struct Przypadek {
        const char* droga;
        int obwod;  // where the vehicle stands
    };
    for (const Przypadek& p : {Przypadek{"A/9", 13}, Przypadek{"L/2", 37}}) {
        for (const bool pojazd : {false, true}) {
            SCOPED_TRACE(std::string(p.droga) + (pojazd ? ": a vehicle on " : ": free ") + std::to_string(p.obwod));
            Stacja s;
            if (pojazd) {
                int tor = -1;
                for (std::size_t i = 0; i < s.k.st.SRK1.Tory.size() && tor < 0; ++i)
                    if (s.k.st.SRK1.Tory[i].Obwod == p.obwod) tor = static_cast<int>(i);
                ASSERT_GE(tor, 0);
                s.Wykonaj("train-on 99001 " + std::to_string(tor) + " 5 0 SM42,4,1");
                s.Wykonaj("advance 1000");
                ASSERT_FALSE(s.k.st.SRK1.ItWolny(p.obwod));
            }
            s.Wykonaj("watch routes signals");
            s.Nastaw(p.droga);
            bool zezwolil = false;
            for (int i = 0; i < 10; ++i) {
                zezwolil = zezwolil || s.Zezwala(p.droga);
                s.Wykonaj("advance 1000");
            }
            EXPECT_EQ(zezwolil, !pojazd) << s.out.str();
        }
    }
}

// A point on the path of a set or locked route does not move when its
// button is worked: 51 under F/2, 1/2 under the shunting route Tm2/2.
TEST(Bezpieczenstwo, PointsUnderARouteDoNotMove) {
    struct Przypadek {
        const char* droga;
        int jednostka;
        bool plus;  // the button moved: pressed towards plus, pulled towards minus
    };
    const Przypadek przypadki[] = {
        {"F/2", jz::j51, false},
        {"Tm2/2", jz::j1_2, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.droga);
        Stacja s;
        s.Nastaw(p.droga);
        ASSERT_TRUE(s.Ustawiony(p.droga));
        const float bylo = s.Polozenie(p.jednostka);
        s.Wykonaj(std::string(p.plus ? "press " : "pull ") + std::string(Jednostki[static_cast<std::size_t>(p.jednostka)].Nazwa) + " 1500");
        s.Wykonaj("advance 6000");
        EXPECT_EQ(s.Polozenie(p.jednostka), bylo);
        EXPECT_TRUE(s.Ustawiony(p.droga));
        EXPECT_TRUE(s.Zezwala(p.droga));
    }
}

// The watch sees what it watches for: a train run through trailing points
// set against it moves them under the train.
TEST(Bezpieczenstwo, TheWatchSeesAPointMovedUnderATrain) {
    std::ostringstream out, err;
    std::vector<std::string> skrypt{"safety-watch on"};
    // The run-through trace's own steps.
    std::istringstream plik([] {
        std::ostringstream s;
        s << std::ifstream(std::string(NEMB_TEST_DATA_DIR) + "/run-through.script").rdbuf();
        return s.str();
    }());
    for (std::string l; std::getline(plik, l);) skrypt.push_back(l);
    skrypt.push_back("safety-report");
    EXPECT_EQ(stationrun::Uruchom(skrypt, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("violation kind=\"point-moved-under-route\""), std::string::npos) << out.str();
}

// An hour of the timetable worked by the automatic signaller while a random
// hand works the desk, shunting routes too: nothing the watch looks for.
TEST(Bezpieczenstwo, AnHourOfRandomOperationIsSafe) {
    std::ostringstream out, err;
    const int kod = stationrun::Uruchom({"seed 1", "start 1 06:00", "fault-level 0", "auto-signaller on",
                                         "random-hand on 1 shunting", "safety-watch on", "run-to 1 07:00",
                                         "safety-report"},
                                        out, err);
    ASSERT_EQ(kod, 0) << err.str();
    const std::string s = out.str();
    EXPECT_EQ(s.find("violation"), std::string::npos) << s;
    EXPECT_NE(s.find("derailment=0 point-moved-under-route=0 aspect-without-route=0 conflicting-aspects=0"),
              std::string::npos)
        << s;
}

}  // namespace
}  // namespace nemb
