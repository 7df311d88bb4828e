// Coupling and uncoupling: joins in their four cases, the staff's uncoupling
// timer, splits with their names and shared state.
#include <gtest/gtest.h>

#include <cmath>

#include "TrainFixture.h"

namespace nemb {
namespace {

using testy::LinieFixtury;

// Every test builds a fresh one, so trains, random draws and the event log start anew from the
// same track layout the collision tests use.
struct SkladySprzegu : testy::Pociagi {
    SkladySprzegu() : testy::Pociagi(LinieFixtury("coupling_uklad.txt")) {}
    std::vector<std::string> Nazwy(int n) const { return srk.Pociagi[n].NazwyPojazdow; }
};

// Points in running order, 5 m apart, each ahead of the next along its own
// heading; the vehicle lists agree with the points.
void SprawdzSklad(const TTrain& p) {
    // The three per-vehicle lists must stay in step: PunktyPojazdu adds up to the number of
    // points, and there is one coupling timer fewer than vehicles. The timer check adds 1 on the
    // left rather than subtracting on the right, where an empty unsigned size would wrap round.
    std::size_t punkty = 0;
    for (std::uint8_t k : p.PunktyPojazdu) punkty += k;
    EXPECT_EQ(punkty, p.Osie.size());
    EXPECT_EQ(p.RodzajPojazdu.size(), p.NazwyPojazdow.size());
    EXPECT_EQ(p.TimeryRozprzegu.size() + 1, p.NazwyPojazdow.size());
    for (std::size_t i = 0; i + 1 < p.Osie.size(); ++i) {
        const TAxle &a = p.Osie[i], &b = p.Osie[i + 1];
        // The offset from the next point is projected on the point's own heading, so order and
        // heading are tested together. With points at x = 100 and 95 and heading 0 it gives +5; if
        // a join turned the order but not the headings, it would give -5 and fail.
        const double wprzod = (a.X - b.X) * std::cos(a.Kierunek) + (a.Y - b.Y) * std::sin(a.Kierunek);
        EXPECT_NEAR(wprzod, 5.0, 0.01) << "point " << i;
    }
}

// ---- Joining ----

struct Laczenie {
    const char* opis;
    float lokPozycja;       // m of the locomotive's point 0 on track 0
    bool lokOdwrotnie;
    bool zLokomotywy;       // the locomotive's train calls
    // End of the calling train that is to couple: 0 for its first point, 1 for its last.
    int koniec;
    std::vector<std::string> nazwy;  // vehicles of the joined train
    const char* numer;
};

// The calling train keeps its direction and, where the ends face wrongly, the other one is turned:
// its vehicles change order and the sign in their brackets flips. With the loco calling from 105
// m, "Wagon A[-1k], Wagon B[1k]" becomes "Wagon B[-1k], Wagon A[1k]". The caller also decides the
// name, WAGONY or MANEWR, while a driver is aboard either way.
TEST(Coupling, JoinsInEachCaseKeepTheTrainInLineAndNameIt) {
    // The wagons' points run from 100 m back to 65 m.
    const Laczenie przypadki[] = {
        {"B: wagons first to loco last", 120, false, false, 0,
         {"SM42[1k]", "Wagon A[-1k]", "Wagon B[1k]"}, "WAGONY 1"},
        {"C: loco last to wagons first", 120, false, true, 1,
         {"SM42[1k]", "Wagon A[-1k]", "Wagon B[1k]"}, "MANEWR 1"},
        {"A: the loco faced the wagons and turns", 105, true, false, 0,
         {"SM42[-1k]", "Wagon A[-1k]", "Wagon B[1k]"}, "WAGONY 1"},
        {"A: the wagons turn", 105, true, true, 0,
         {"Wagon B[-1k]", "Wagon A[1k]", "SM42[1k]"}, "MANEWR 1"},
        {"D: the wagons turn behind the loco", 45, true, true, 1,
         {"SM42[1k]", "Wagon B[-1k]", "Wagon A[1k]"}, "MANEWR 1"},
    };
    // Which trains have read a kilometre: both, only the calling one, only
    // the other one.
    enum Kilometry { Oba, TylkoN, TylkoM };
    for (const Laczenie& c : przypadki) {
        for (Kilometry kilometry : {Oba, TylkoN, TylkoM}) {
            SCOPED_TRACE(c.opis);
            SCOPED_TRACE(kilometry);
            SkladySprzegu s;
            const int w = s.Dodaj("4711", "Wagon A[-1k],4,0,Wagon B[1k],4,0", 0, 100, false);
            const int l = s.Dodaj("MAN", "SM42[1k],4,1", 0, c.lokPozycja, c.lokOdwrotnie);
            s.srk.Pociagi[l].NazwyPojazdow[0] = "SM42[1k]";  // without the driver suffix
            // Train n makes the call and survives; m is absorbed and its entry disappears.
            const int n = c.zLokomotywy ? l : w, m = c.zLokomotywy ? w : l;
            // Line kilometres grow with x from 10.000 at x = 0; a train keeps the
            // kilometre of its first point. A train without one has the falling
            // flag the wrong way, which the join must not keep.
            for (int t : {w, l}) {
                TTrain& p = s.srk.Pociagi[t];
                // A train whose first point is at x = 120 reads 10.120. If the wagons turn in
                // front of a loco at 105 m, the joined train starts at x = 65 and must read
                // 10.065, even when only the loco's 10.105 was known and has to be carried over
                // the 40 m of wagons.
                p.Kilometr = 10.0f + p.Osie.front().X / 1000.0f;
                p.KilometrMalejaco = p.Osie.front().Odwrotnie;
                if ((t == n && kilometry == TylkoM) || (t == m && kilometry == TylkoN)) {
                    // -100 stands for no kilometre read yet.
                    p.Kilometr = -100.0f;
                    p.KilometrMalejaco = !p.KilometrMalejaco;
                }
            }
            s.zdarzenia.clear();
            s.srk.PolaczPociagi(n, c.koniec);

            ASSERT_EQ(s.srk.LiczbaPociagow(), 1);
            const TTrain& p = s.srk.Pociagi[0];
            EXPECT_EQ(p.NazwyPojazdow, c.nazwy);
            EXPECT_EQ(p.Numer, c.numer);
            EXPECT_EQ(p.Stan, StanZMaszynista);
            SprawdzSklad(p);
            EXPECT_NEAR(p.Kilometr, 10.0f + p.Osie.front().X / 1000.0f, 1e-4f);
            EXPECT_EQ(p.KilometrMalejaco, p.Osie.front().Odwrotnie);
            // The coupling just made: the staff are at work on it.
            const int nowy = c.nazwy[0] == "SM42[1k]" || c.nazwy[0] == "SM42[-1k]" ? 0 : 1;
            // Timers of a coupling being made are negative, those of one being undone positive.
            // For 12 points the base is 15000 + 80 * 12 = 15960, and up to 2999 may come on top,
            // so the value lies between -18959 and -15960.
            EXPECT_LE(p.TimeryRozprzegu[nowy], -(15000 + 80 * 12));
            EXPECT_GE(p.TimeryRozprzegu[nowy], -(15000 + 80 * 12 + 2999));
            EXPECT_EQ(p.TimeryRozprzegu[1 - nowy], 0);
            // The absorbed train's points now count for the kept one.
            EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 12);
            // The absorbed train's number is redirected to the caller's. When the absorbed train
            // was number 0, the caller also moves down from 1 to 0, and that second event must
            // follow the first.
            std::vector<std::string> oczekiwane = {"ZmianaNrSk " + std::to_string(m) + " " + std::to_string(n)};
            if (m == 0) oczekiwane.push_back("ZmianaNrSk 1 0");
            EXPECT_EQ(s.Tylko("ZmianaNrSk"), oczekiwane);
            EXPECT_TRUE(s.Tylko("ZmianaIt").empty());
        }
    }
}

// The loco's last point lies 15 m behind its first, so placing it at 115 + odstep leaves exactly
// odstep to the wagons' first point at 100. A deviation of 5 mm still couples, 2 cm in either
// direction does not, and neither does a derailed end point at the right distance.
TEST(Coupling, OnlyEndsFiveMetresApartOnTheTrackCouple) {
    const struct {
        float odstep;
        bool wykolejony;
        bool laczy;
    } przypadki[] = {{5.0f, false, true}, {4.995f, false, true}, {4.98f, false, false},
                     {5.02f, false, false}, {5.0f, true, false}};
    for (const auto& c : przypadki) {
        SkladySprzegu s;
        s.Dodaj("1", "Wagon,4,0", 0, 100, false);
        s.Dodaj("2", "SM42,4,1", 0, 115 + c.odstep, false);
        if (c.wykolejony) s.srk.Pociagi[1].Osie.back().Rodzaj = OsPozaTorem;
        s.srk.PolaczPociagi(1, 1);
        EXPECT_EQ(s.srk.LiczbaPociagow(), c.laczy ? 1 : 2) << c.odstep << " " << c.wykolejony;
    }
    SkladySprzegu s;
    s.Dodaj("1", "Wagon,4,0", 0, 100, false);
    s.Dodaj("2", "SM42,4,1", 0, 120, false);
    // The loco's rear is in reach of the wagons, but end 0 has no neighbour, and 2 and -1 are not
    // ends. These calls, like the one for train number 7, must leave both trains as they are.
    for (int koniec : {0, 2, -1}) s.srk.PolaczPociagi(1, koniec);
    s.srk.PolaczPociagi(7, 1);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 2);
}

TEST(Coupling, JoinMergesOrdersListsAndTimers) {
    SkladySprzegu s;
    s.Dodaj("1", "EU07,4,2", 0, 100, false);
    s.Dodaj("2", "SM42,4,1", 0, 120, false);
    TTrain& a = s.srk.Pociagi[0];
    TTrain& b = s.srk.Pociagi[1];
    a.Ograniczenia = {{1.0f, 2.0f, 40.0f, false, 0, 0}};
    // The first entry differs from the other train's only in its last two fields and still counts
    // as the same restriction, so 1 + 2 entries merge into 2.
    b.Ograniczenia = {{1.0f, 2.0f, 40.0f, false, 1, 1}, {3.0f, 4.0f, 60.0f, true, 0, 0}};
    a.SygnalyDozwolone = ",S1,";
    b.SygnalyDozwolone = ",S2,";
    a.RozkazO = true;
    b.ZgodaSBL = true;
    a.CzasTrybuPociagu = 5000;
    b.CzasTrybuPociagu = 9000;
    b.Manewr = true;
    b.RampaManewru = 3000;
    b.BlokadaRuszenia = -100;
    b.TimerStartu = 700;
    a.Postoje = "12";
    s.srk.PolaczPociagi(1, 1);  // C: the locomotive in front, nothing turns

    ASSERT_EQ(s.srk.LiczbaPociagow(), 1);
    // Train 0 was absorbed and the caller took its place in the table, so the result is read
    // afresh instead of through a or b.
    const TTrain& p = s.srk.Pociagi[0];
    EXPECT_EQ(p.Ograniczenia.size(), 2u);  // the same restriction once
    // The caller's signals come first, and the lists share one comma at the seam.
    EXPECT_EQ(p.SygnalyDozwolone, ",S2,S1,");
    EXPECT_TRUE(p.RozkazO && p.ZgodaSBL);
    EXPECT_TRUE(p.Manewr);  // from the crew at work longer
    EXPECT_EQ(p.CzasTrybuPociagu, 9000);
    EXPECT_EQ(p.BlokadaRuszenia, -100);
    EXPECT_EQ(p.TimerStartu, 700);
    EXPECT_EQ(p.Postoje, "none");
    EXPECT_EQ(p.Numer, "MANEWR 1");
    EXPECT_EQ(p.Stan, StanZMaszynista);
}

// ---- Uncoupling ----

std::string Wagony(int ile) {
    // Wagony(2) gives "Wagon,4,0,Wagon,4,0", with no comma at either end, so it can follow a loco
    // and a comma.
    std::string s;
    for (int i = 0; i < ile; ++i) s += (i ? "," : "") + std::string("Wagon,4,0");
    return s;
}

TEST(Coupling, StaffUncouplingStartsItsTimerAndPutsTheDriverOff) {
    // Twenty seeds sample the random part, since one draw would say little about the bounds.
    for (std::uint64_t ziarno = 1; ziarno <= 20; ++ziarno) {
        SkladySprzegu s;
        s.los.setSeed(ziarno);
        s.Dodaj("1", "SM42,4,1," + Wagony(9), 0, 300, false);     // 40 points
        s.Dodaj("2", "SM42,4,1," + Wagony(49), 1, 495, false);    // 200 points
        s.srk.Pociagi[0].TimerDefekt = 100;
        s.srk.Pociagi[0].TimerRozkazuS = -100;
        s.srk.RozlaczPociag(0, 3, true);
        s.srk.RozlaczPociag(1, 1, true);
        const TTrain& a = s.srk.Pociagi[0];
        // Coupling 3 has its timer at index 2. For 40 points the base is 15000 + 80 * 40 = 18200,
        // with up to 2999 added.
        EXPECT_GE(a.TimeryRozprzegu[2], 18200);
        EXPECT_LE(a.TimeryRozprzegu[2], 21199);
        // 200 points would give 15000 + 80 * 200 = 31000, so the limit of 30000 applies whatever
        // the draw. Without it the sum could reach 33999, more than the 16-bit timers hold.
        EXPECT_EQ(s.srk.Pociagi[1].TimeryRozprzegu[0], 30000);
        // Both running timers are pushed out to at least 3000 in size, each keeping its sign.
        EXPECT_GE(a.TimerDefekt, 3000);
        EXPECT_LE(a.TimerDefekt, 5999);
        EXPECT_LE(a.TimerRozkazuS, -3000);
        EXPECT_GE(a.TimerRozkazuS, -5999);
        EXPECT_EQ(a.TimerStartu, 0);
        // The staff have only begun: the split itself waits for the timer.
        EXPECT_EQ(s.srk.LiczbaPociagow(), 2);
    }
}

TEST(Coupling, UncouplingAtOnceSplitsUnbraked) {
    SkladySprzegu s;
    s.Dodaj("4711", "SM42,4,1,Wagon,4,0", 0, 100, false);
    s.srk.RozlaczPociag(0, 1, false);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
    EXPECT_EQ(s.srk.Pociagi[1].Stan, StanLuzny);
    // Train 0 is down to one vehicle and has no coupling left, so no number may split it.
    for (int k : {0, 2, 9}) s.srk.RozlaczPociag(0, k, false);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 2);
}

// The train's state and the brake argument, followed by the names and the rear part's state
// expected of the split.
struct Podzial {
    const char* opis;
    float predkosc;
    bool manewr;
    bool zahamowany;
    bool hamuj;
    const char* przod;  // name of the front part
    const char* tyl;    // name of the rear part
    std::uint8_t stanTylu;
};

TEST(Coupling, SplitsNameBothPartsAndBrakeWhatHasNoDriver) {
    const Podzial przypadki[] = {
        {"moving train", 20, false, false, false, "4711", "4711", StanLuzny},
        {"moving shunting movement", 20, true, false, false, "4711", "ODPRZĘG 1", StanLuzny},
        {"standing", 0, false, false, true, "MANEWR 1", "WAGONY OD 4711", StanZahamowany},
        {"standing, stock braked before", 0, false, true, false, "MANEWR 1", "WAGONY OD 4711", StanZahamowany},
    };
    for (const Podzial& c : przypadki) {
        SCOPED_TRACE(c.opis);
        SkladySprzegu s;
        s.Dodaj("4711", "SM42,4,1,Wagon,4,0,Wagon,4,0", 0, 100, false, c.predkosc, false, c.manewr);
        s.srk.Pociagi[0].Stan = StanZMaszynista;
        // Here hamuj is false, so the rear part can be braked only by inheriting the state of the
        // whole train.
        if (c.zahamowany) s.srk.Pociagi[0].Stan = StanZahamowany;  // as if loose braked stock
        s.srk.Pociagi[0].Odjazd = 0.3f;
        s.srk.Pociagi[0].Kilometr = 70.0f;
        s.srk.Pociagi[0].TimeryRozprzegu = {-5, 7};
        int przedPodzialem = -1;
        // Packs the train count and the argument into one number: 10 means one train in the table
        // and train 0 reported, so the callback ran before the split. -1 would mean it never ran.
        s.srk.OnRozlacz = [&](int n) { przedPodzialem = s.srk.LiczbaPociagow() * 10 + n; };
        s.srk.OdczepWagony(0, 1, c.hamuj);

        EXPECT_EQ(przedPodzialem, 10);
        ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
        const TTrain &a = s.srk.Pociagi[0], &b = s.srk.Pociagi[1];
        EXPECT_EQ(a.Numer, c.przod);
        EXPECT_EQ(b.Numer, c.tyl);
        EXPECT_EQ(a.NazwyPojazdow.size(), 1u);
        EXPECT_EQ(b.NazwyPojazdow.size(), 2u);
        // The cut coupling's timer, -5, goes with it; the 7 moves to the rear part, whose only
        // coupling it now describes.
        EXPECT_TRUE(a.TimeryRozprzegu.empty());
        EXPECT_EQ(b.TimeryRozprzegu, std::vector<std::int16_t>{7});
        EXPECT_EQ(b.Stan, c.stanTylu);
        EXPECT_EQ(b.Predkosc, c.predkosc);  // a detached part rolls on
        EXPECT_EQ(b.PredkoscZadana, 0.0f);
        EXPECT_EQ(b.Odjazd, -1.0f);  // no timetable of its own
        // The rear part's first point lies four points, 20 m or 0.020 km, behind the old front.
        EXPECT_FLOAT_EQ(b.Kilometr, 70.0f - 0.02f);
        EXPECT_GE(b.TimerPoZmianieNumeru, 8000);
        SprawdzSklad(a);
        SprawdzSklad(b);
        EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 12);
    }
}

TEST(Coupling, WagonsAreNamedAfterTheirTrainOnlyWhileNoneBearsTheName) {
    SkladySprzegu s;
    s.Dodaj("4711", "SM42,4,1,Wagon,4,0", 0, 100, false);
    s.Dodaj("4711", "SM42,4,1,Wagon,4,0", 0, 300, false);
    s.Dodaj("Osobowy", "SM42,4,1,Wagon,4,0", 1, 100, false);
    // Rear parts are appended at the end of the table, so numbers 1 and 2 still mean the original
    // trains in the next two calls.
    s.srk.OdczepWagony(0, 1, true);
    s.srk.OdczepWagony(1, 1, true);
    s.srk.OdczepWagony(2, 1, true);
    std::vector<std::string> numery;
    for (const TTrain& p : s.srk.Pociagi) numery.push_back(p.Numer);
    // The second 4711 finds "WAGONY OD 4711" taken and falls back to a counted name; the wagons of
    // Osobowy get a counted name from the start.
    EXPECT_EQ(numery, (std::vector<std::string>{"MANEWR 1", "MANEWR 2", "MANEWR 3", "WAGONY OD 4711", "WAGONY 1",
                                                 "WAGONY 2"}));
}

TEST(Coupling, JoinThenSplitGivesTheTrainsBack) {
    SkladySprzegu s;
    s.Dodaj("1", "Wagon,4,0,Wagon,4,0", 0, 100, false);
    s.Dodaj("2", "SM42,4,1", 0, 105, true);
    s.srk.PolaczPociagi(1, 0);  // A: the wagons turn
    ASSERT_EQ(s.srk.LiczbaPociagow(), 1);
    // Three vehicles have two couplings; this wipes the timer the join has just started.
    s.srk.Pociagi[0].TimeryRozprzegu.assign(2, 0);
    s.srk.OdczepWagony(0, 2, true);
    ASSERT_EQ(s.srk.LiczbaPociagow(), 2);
    SprawdzSklad(s.srk.Pociagi[0]);
    SprawdzSklad(s.srk.Pociagi[1]);
    EXPECT_EQ(s.srk.Pociagi[1].NazwyPojazdow.size(), 1u);
    // The turned wagons stand in front, so the loco is the rear part. It keeps its driver although
    // braking was asked for, as that applies only to a part without one.
    EXPECT_EQ(s.srk.Pociagi[1].Stan, StanZMaszynista);
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 12);
}

}  // namespace
}  // namespace nemb
