// The train table: compositions, creation and placing, removal with its
// renumbering, lookups, driver suffixes, maximum speeds and accessors.
#include <gtest/gtest.h>

#include "TrainFixture.h"

using namespace nemb;
using testy::Pociagi;

namespace {

// Each test loads the same layout into a fresh Pociagi fixture, creates trains through the table's
// own calls and then reads the train records, the circuits' axle counts and the event log
// s.zdarzenia directly. Trains are known by their index, which creation returns and removal may
// change, so the order of the Dodaj calls fixes the indices used in the checks. Tests that compare
// events clear the log just before the step they look at. Expected coordinates and axle counts
// come from the geometry of trains.txt and move with it.
std::vector<std::string> UkladTablicy() { return testy::LinieFixtury("trains.txt"); }

}  // namespace

TEST(TrainComposition, VehiclesPointsAndState) {
    struct Przypadek {
        const char* sklad;
        std::vector<int> punkty;
        bool zahamowany;
        int stan;
    };
    // Empty fields are skipped and line breaks separate like commas. A point count below 2 is
    // raised to 2, so "wagon,0,0,wagon,3,0,extra" gives {2, 3}, and a lone leftover name at the
    // end is ignored. Without a powered vehicle the brake flag decides between StanLuzny and
    // StanZahamowany.
    const Przypadek przypadki[] = {
        {"ET22,4,2,wagony[vm=70],70,0", {4, 70}, false, StanElektryczny},
        {"EN57[vm=90],13,2,", {13}, false, StanElektryczny},
        {"ET22,4,2,,wagony[vm=70],60,0", {4, 60}, false, StanElektryczny},
        {"ET22,4,2\nSM42,6,1\r\nwagon,1,0", {4, 6, 2}, false, StanZMaszynista},
        {"wagon,0,0,wagon,3,0,extra", {2, 3}, true, StanZahamowany},
        {"wagon,4,0", {4}, false, StanLuzny},
    };
    for (const Przypadek& p : przypadki) {
        Pociagi s(UkladTablicy());
        const int n = s.srk.DodajPociag("1", p.sklad, "", "", 2, 200.0f, false, p.zahamowany,
                                        false, 0.0f, 0.0f, -1.0f);
        ASSERT_EQ(n, 0) << p.sklad;
        const TTrain& t = s.srk.Pociagi[0];
        std::vector<int> punkty(t.PunktyPojazdu.begin(), t.PunktyPojazdu.end());
        EXPECT_EQ(punkty, p.punkty) << p.sklad;
        EXPECT_EQ(t.Stan, p.stan) << p.sklad;
        // Osie holds one entry per point of the whole train, so {4, 70} needs 74.
        int suma = 0;
        for (int k : p.punkty) suma += k;
        EXPECT_EQ(t.Osie.size(), static_cast<std::size_t>(suma)) << p.sklad;
        // One timer per coupling between neighbours: two vehicles have one, a single vehicle none.
        EXPECT_EQ(t.TimeryRozprzegu.size(), p.punkty.size() - 1) << p.sklad;
    }
}

TEST(TrainComposition, BadCompositionLeavesTheTableAlone) {
    const char* zle[] = {
        "",                      // no vehicle
        ",,\n",                  // still none
        "ET22,4",                // the kind is missing
        "ET22,4,2,wagony,70",    // the last vehicle lacks its kind
        "ET22,cztery,2",         // points not a number
        "ET22,256,2",            // points beyond the record's field
        "ET22,4,3",              // unknown kind
        "ET22,4,-1",
        "wagon,4,0,ET22,4,x",
    };
    for (const char* sklad : zle) {
        Pociagi s(UkladTablicy());
        s.zdarzenia.clear();
        // The value is drawn from a temporary built from s.los, so peeking does not advance the
        // fixture's own generator and the same peek after the refusal must agree.
        const std::uint64_t przed = Random(s.los).nextRaw();
        EXPECT_THROW(s.srk.DodajPociag("1", sklad, "", "", 2, 200.0f, false, false, false, 0.0f,
                                       0.0f, -1.0f),
                     BladSkladu)
            << sklad;
        EXPECT_TRUE(s.srk.Pociagi.empty()) << sklad;
        EXPECT_TRUE(s.zdarzenia.empty()) << sklad;
        // Counts still at zero show that the composition is checked as a whole before a single
        // point is placed, even when its first vehicle is valid.
        for (const TTrackCircuit& o : s.srk.Obwody) EXPECT_EQ(o.LicznikOsi, 0);
        EXPECT_EQ(Random(s.los).nextRaw(), przed) << "no draw for a refused train: " << sklad;
    }
    Pociagi s(UkladTablicy());
    // The exception is caught by hand because its text matters: it counts vehicles from 1 and
    // quotes the name and the refused value.
    try {
        s.srk.DodajPociag("1", "ET22,4,2,wagony,300,0", "", "", 2, 200.0f, false, false, false,
                          0.0f, 0.0f, -1.0f);
        FAIL();
    } catch (const BladSkladu& e) {
        EXPECT_STREQ(e.what(), "skład, pojazd 2 („wagony”): liczba osi 300 większa niż 255");
    }
}

TEST(TrainTable, CreationPlacesPointsFiveMetresApartOverJoints) {
    Pociagi s(UkladTablicy());
    s.zdarzenia.clear();
    // At 5 m apart the 74 points span 73 * 5 = 365 m, more than track 2 offers behind the head, so
    // the train has to continue over the joints.
    const int n = s.Dodaj("12345", "ET22,4,2,wagony[vm=70],70,0", 2, 200.0f, false, 80.0f);
    ASSERT_EQ(n, 0);
    const TTrain& t = s.srk.Pociagi[0];
    ASSERT_EQ(t.Osie.size(), 74u);
    // From track 2 back over switch Z1's straight branch and track 1 onto the
    // west boundary track.
    EXPECT_EQ(t.Osie.front().Rodzaj, OsNaTorze);
    EXPECT_EQ(t.Osie.front().Element, 2);
    EXPECT_EQ(t.Osie[45].Rodzaj, OsNaZwrotnicyProsto);
    EXPECT_EQ(t.Osie.back().Element, 0);
    // The distance is measured between neighbours in the plane, so a gap or overlap where one
    // element joins the next would show here too.
    for (std::size_t i = 1; i < t.Osie.size(); ++i)
        EXPECT_NEAR(testy::Odstep(t.Osie[i - 1], t.Osie[i]), 5.0f, 0.01f) << i;
    // Track 2 starts at X = 339 and the head stands 200 m along it.
    EXPECT_NEAR(t.Osie.front().X, 539.0f, 0.01f);
    // The second number 0 reports a circuit becoming occupied. Each circuit reports once, however
    // many points it receives.
    EXPECT_EQ(s.Tylko("ZmianaIt"), (std::vector<std::string>{"ZmianaIt 0 0", "ZmianaIt 1 0", "ZmianaIt 2 0"}));
    // Offsets 200 down to 0 in steps of 5 give 200 / 5 + 1 = 41 points.
    EXPECT_EQ(s.srk.Obwody[2].LicznikOsi, 41);
    // The next points, at X = 334 down to 299, lie on the switch: 8 of them. The remaining 25
    // belong to circuit 0.
    EXPECT_EQ(s.srk.Obwody[1].LicznikOsi, 8);
    EXPECT_EQ(t.CzasTrybuPociagu, 1815000);
    // The tag on the wagons limits the whole train, although the locomotive leads it.
    EXPECT_EQ(t.Vmax, 70.0f);
    EXPECT_FALSE(t.Wykolejony);

    // An unknown track is answered with -1 and adds no record, so callers have to test the result
    // before using it as an index.
    EXPECT_EQ(s.Dodaj("2", "wagon,2,0", 99, 0.0f, false), -1);
    EXPECT_EQ(s.Dodaj("2", "wagon,2,0", -1, 0.0f, false), -1);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 1);
    s.Dodaj("3", "wagon,2,0", 1, 50.0f, false);
    // The train-mode time is set for a train created running, as above with 80, and stays 0 for
    // one created standing.
    EXPECT_EQ(s.srk.Pociagi[1].CzasTrybuPociagu, 0);
}

TEST(TrainTable, PlacingCarriesAPointOverTheEnd) {
    Pociagi s(UkladTablicy());
    // 99 m on a 97 m track: 2 m into switch Z1, whose tip joins its end.
    s.Dodaj("1", "wagon,2,0", 1, 99.0f, false);
    const TAxle& os = s.srk.Pociagi[0].Osie[0];
    EXPECT_EQ(os.Rodzaj, OsNaZwrotnicyProsto);
    // The switch tip lies at X = 297, and the 2 m left over lead to 299.
    EXPECT_NEAR(os.X, 299.0f, 0.01f);
    EXPECT_EQ(s.srk.Obwody[1].LicznikOsi, 1);
    // The second point stands 5 m behind, at 94 m of track 1, and therefore counts in another
    // circuit.
    EXPECT_EQ(s.srk.Obwody[0].LicznikOsi, 1);
}

TEST(TrainTable, PointsBeyondADeadEndAreCreatedDerailed) {
    Pociagi s(UkladTablicy());
    s.zdarzenia.clear();
    // Track 3 ends 262 m from its start with nothing beyond.
    s.Dodaj("1", "SM42,2,1,wagon,4,0", 3, 250.0f, true);
    // With the last flag true the points run towards the track's end: offsets 250, 255 and 260 fit
    // on its 262 m, while 265, 270 and 275 do not.
    const TTrain& t = s.srk.Pociagi[0];
    EXPECT_TRUE(t.Wykolejony);
    // One event per derailed point, not one per train.
    EXPECT_EQ(s.Ile("Wykolejenie 0"), 3);
    EXPECT_EQ(t.Osie[2].Rodzaj, OsNaTorze);
    // Points off the track share one position instead of keeping their 5 m spacing, and they are
    // left out of the circuit's count.
    for (int i = 3; i < 6; ++i) {
        EXPECT_EQ(t.Osie[i].Rodzaj, OsPozaTorem);
        EXPECT_FLOAT_EQ(t.Osie[i].X, 601.0f);
        EXPECT_FLOAT_EQ(t.Osie[i].Y, 4.0f);
    }
    EXPECT_EQ(s.srk.Obwody[3].LicznikOsi, 3);
}

TEST(TrainTable, RemovalRenumbersAndFreesCircuits) {
    Pociagi s(UkladTablicy());
    s.Dodaj("A", "wagon,2,0", 1, 50.0f, false);
    s.Dodaj("B", "wagon,2,0", 2, 50.0f, false);
    s.Dodaj("C", "wagon,2,0", 4, 50.0f, false);
    s.zdarzenia.clear();
    // The handler sees the table before the move: the moved train still
    // sits at the last index.
    std::vector<std::string> widziane;
    // This replaces the handler for index changes, so it has to log the event itself. It also
    // notes the number found at the old index together with the table's size at that moment.
    s.srk.OnZmianaNrSk = [&](int z, int na) {
        s.zdarzenia.push_back("ZmianaNrSk " + std::to_string(z) + " " + std::to_string(na));
        widziane.push_back(s.srk.NumerPociagu(z) + std::to_string(s.srk.LiczbaPociagow()));
    };
    s.srk.UsunPociag(0);
    // The circuit is freed first, then index 0 is reported as gone with -1, and last the train
    // from index 2 is announced at 0. Holders of indices must follow both reports.
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"ZmianaIt 0 1", "ZmianaNrSk 0 -1", "ZmianaNrSk 2 0"}));
    EXPECT_EQ(widziane, (std::vector<std::string>{"A3", "C3"}));
    EXPECT_EQ(s.srk.NumerPociagu(0), "C");
    EXPECT_EQ(s.srk.NumerPociagu(1), "B");
    s.zdarzenia.clear();
    // The last train leaves no hole to fill, so no second index change is reported.
    s.srk.UsunPociag(1);
    EXPECT_EQ(s.zdarzenia, (std::vector<std::string>{"ZmianaIt 2 1", "ZmianaNrSk 1 -1"}));
    // An index outside the table is ignored.
    s.srk.UsunPociag(5);
    EXPECT_EQ(s.srk.LiczbaPociagow(), 1);
}

TEST(TrainTable, TheTableCannotChangeUnderAMove) {
    Pociagi s(UkladTablicy());
    s.Dodaj("A", "wagon,2,0", 1, 40.0f, false, 50.0f);
    // The handler runs in the middle of a move, while the move still works with the table's
    // records. Removing a train there has to end in std::logic_error, which passes out through the
    // moving call.
    s.srk.OnCzujnik = [&](int, float) { s.srk.UsunPociag(0); };
    EXPECT_THROW(s.testy::Pociagi::Jedz(0, 1000), std::logic_error);
}

TEST(TrainTable, Lookup) {
    Pociagi s(UkladTablicy());
    s.Dodaj("MANEWR 1", "SM42|5;1;2;3,4,1", 1, 50.0f, false);
    s.Dodaj("MANEWR 10", "wagony,4,0", 3, 50.0f, false);
    s.Dodaj("ŁÓDŹ Ęx", "ET22,4,2", 3, 150.0f, false);
    s.Dodaj("", "wagon,2,0", 4, 50.0f, false);
    struct Przypadek {
        const char* tekst;
        int wynik;
        int zMaszynista;
    };
    // A full number wins over a part: "manewr 1" also occurs in "MANEWR 10", yet gives 0. Among
    // partial matches the last one counts, so "agon" finds train 3, not 1. The driver variant
    // passes over wagons, hence 0 for "MANEWR".
    const Przypadek przypadki[] = {
        {"manewr 1", 0, 0},    // number, A-Z without case
        {"MANEWR", 1, 0},      // part of a number: the last match
        {"sm42", 0, 0},        // vehicle name without the driver suffix
        {"wagony", 1, -1},     // wagons have no driver
        {"agon", 3, -1},
        {"łódź ęx", -1, -1},   // Polish letters keep their case
        {"ŁÓDŹ ĘX", 2, 2},
        {"ÓDŹ", 2, 2},
        {"", 3, -1},           // an empty number only
        {"|5;", -1, -1},       // the suffix is never searched
    };
    for (const Przypadek& p : przypadki) {
        EXPECT_EQ(s.srk.ZnajdzPociag(p.tekst), p.wynik) << p.tekst;
        EXPECT_EQ(s.srk.ZnajdzPociagZMaszynista(p.tekst), p.zMaszynista) << p.tekst;
    }
    EXPECT_TRUE(s.srk.IstniejePociag("Manewr 10"));
    // Existence asks for the full number, so a part that the search would accept is not enough.
    EXPECT_FALSE(s.srk.IstniejePociag("MANEWR"));
}

TEST(TrainTable, Accessors) {
    Pociagi s(UkladTablicy());
    s.Dodaj("1", "SM42,4,1,wagony,70,0", 3, 250.0f, false, -30.0f);
    s.Dodaj("2", "wagony,73,0", 3, 250.0f, false);
    float x = -1, y = -1;
    // Selector 4 gives the middle: with 74 points it is the mean of points 36 and 37, with 73
    // points it is point 36 itself.
    s.srk.PozycjaPociagu(x, y, 0, 4);
    const auto& o = s.srk.Pociagi[0].Osie;
    EXPECT_FLOAT_EQ(x, (o[36].X + o[37].X) / 2);
    s.srk.PozycjaPociagu(x, y, 1, 4);
    EXPECT_FLOAT_EQ(x, s.srk.Pociagi[1].Osie[36].X);
    s.srk.PozycjaPociagu(x, y, 0, 3);
    EXPECT_FLOAT_EQ(x, o.back().X);
    // Created running: settled in train mode with its head at point 0.
    EXPECT_TRUE(s.srk.PociagZSygnalemKonca(0));
    s.srk.Pociagi[0].RampaKierunku = -1;
    EXPECT_FALSE(s.srk.PociagZSygnalemKonca(0));  // driving end still changing
    s.srk.PozycjaPociagu(x, y, 0, 2);
    EXPECT_FLOAT_EQ(x, o.back().X);
    x = y = -7;
    // For an unknown train the outputs are not written, so x keeps the caller's value.
    s.srk.PozycjaPociagu(x, y, 9, 0);
    EXPECT_EQ(x, -7);

    EXPECT_TRUE(s.srk.PociagZMaszynista(0));
    EXPECT_TRUE(s.srk.PociagMaWagony(0));
    EXPECT_FALSE(s.srk.PociagZMaszynista(1));
    EXPECT_TRUE(s.srk.PociagLuzny(1));
    s.srk.ZahamujOdprzeg(1);
    EXPECT_EQ(s.srk.Pociagi[1].Stan, StanZahamowany);
    // Only loose wagons take the brake here; a train with a driver keeps its state.
    s.srk.ZahamujOdprzeg(0);
    EXPECT_EQ(s.srk.Pociagi[0].Stan, StanZMaszynista);
    // The speed is returned without its sign: the train was created with -30.
    EXPECT_FLOAT_EQ(s.srk.PredkoscPociagu(0), 30.0f);
    EXPECT_FALSE(s.srk.PociagPozaStrefa(0));
    // An unknown index counts as outside the area.
    EXPECT_TRUE(s.srk.PociagPozaStrefa(7));
    EXPECT_TRUE(s.srk.TorPozaStrefa(0));
    EXPECT_FALSE(s.srk.TorPozaStrefa(1));
    EXPECT_FLOAT_EQ(s.srk.DlugoscToru(1), 97.0f);
    EXPECT_EQ(s.srk.DlugoscToru(17), 0.0f);
    EXPECT_FALSE(s.srk.PociagManewrowy(0));

    // Numbers are cut to 64 characters, and the change starts a timer with a random part, hence
    // the range.
    s.srk.ZmienNumerPociagu(0, std::string(70, 'x'));
    EXPECT_EQ(s.srk.NumerPociagu(0), std::string(64, 'x'));
    EXPECT_GE(s.srk.Pociagi[0].TimerPoZmianieNumeru, 8000);
    EXPECT_LT(s.srk.Pociagi[0].TimerPoZmianieNumeru, 15000);
    s.srk.UstawDanePociagu(0, "1,2", "", 0.5f);
    EXPECT_EQ(s.srk.Pociagi[0].CzekajNa, "");
    EXPECT_EQ(s.srk.Pociagi[1].CzekajNa, "none");
}

TEST(DriverIdentity, SuffixOfPoweredVehicles) {
    struct Przypadek {
        const char* nazwa;
        const char* bez;
    };
    // The suffix starts at a bar followed by exactly three semicolons, and the last such bar
    // counts. Semicolons before the bar belong to the name.
    const Przypadek nazwy[] = {
        {"ET22|5;1;2;3", "ET22"},
        {"ET22", "ET22"},
        {"A|B|5;1;2;3", "A|B"},
        {"A|5;1;2", "A|5;1;2"},        // fewer than three fields
        {"A|0;1;2;3;4", "A|0;1;2;3;4"},  // a fourth ";" before the "|"
        {"X;Y|0;1;2;3", "X;Y"},
    };
    for (const Przypadek& p : nazwy) EXPECT_EQ(TSRK::NazwaPojazdu(p.nazwa), p.bez) << p.nazwa;

    Pociagi s(UkladTablicy());
    TSRK::TDaneMaszynisty d = s.srk.DaneMaszynisty("ET22|57;12;99;88", 1);
    EXPECT_EQ(d.nowaNazwa, "ET22|57;12;1;88");  // 99 rolls over to 1
    EXPECT_EQ(d.numer, 1);
    // The second argument picks the number to advance, 0 being the first one after the surname
    // index. With -1 nothing advances and no order number is returned.
    d = s.srk.DaneMaszynisty("ET22|57;12;3;88", 0);
    EXPECT_EQ(d.nowaNazwa, "ET22|57;13;3;88");
    d = s.srk.DaneMaszynisty("ET22|57;12;3;88", -1);
    EXPECT_EQ(d.nowaNazwa, "ET22|57;12;3;88");
    EXPECT_EQ(d.odczyt, ".");
    EXPECT_EQ(d.numer, -1);

    // A new driver gets an identity from the generator; a long name is
    // shortened so that the identity survives whole.
    s.Dodaj("1", std::string(70, 'E') + ",4,2,wagon,4,0", 1, 90.0f, false);
    const TTrain& t = s.srk.Pociagi[0];
    const std::string& nazwa = t.NazwyPojazdow[0];
    EXPECT_LE(nazwa.size(), 64u);
    const std::string baza = TSRK::NazwaPojazdu(nazwa);
    EXPECT_LT(baza.size(), nazwa.size());
    EXPECT_EQ(baza, std::string(baza.size(), 'E'));
    EXPECT_EQ(t.NazwyPojazdow[1], "wagon");
}

TEST(SpeedLimits, MaximumSpeedFromSeriesAndTags) {
    struct Przypadek {
        const char* sklad;
        float vmax;
    };
    // The lowest limit counts, so a tag can lower the series' speed but not raise it: SM42 with
    // 100 stays at 90. A tag that is no number or is zero is ignored, and a missing closing
    // bracket does no harm.
    const Przypadek przypadki[] = {
        {"ET22,4,2,wagony[vm=70],70,0", 70.0f},
        {"SM42,4,1", 90.0f},
        {"SM42[vm=100],4,1", 90.0f},
        {"SM42[vm=abc],4,1", 90.0f},
        {"SM42[vm=0],4,1", 90.0f},
        {"wagon[vm=60,4,0", 60.0f},
        {"Ty246,4,1", 80.0f},
        {"EU44,4,2", 120.0f},
        {"wagony,4,0", 120.0f},
    };
    for (const Przypadek& p : przypadki) {
        Pociagi s(UkladTablicy());
        s.Dodaj("1", p.sklad, 1, 90.0f, false);
        EXPECT_EQ(s.srk.Pociagi[0].Vmax, p.vmax) << p.sklad;
    }
}
