// The track-layout text: tokens, readers, variants, derived values, load
// errors and D1 discs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/Resources.h"
#include "engine/LayoutText.h"
#include "engine/Srk.h"

using namespace nemb;

namespace {

// Binary mode hands the line ends to splitLines as they are in the file. A missing file yields an
// empty text here, with no error of its own, so the failure would show up only in a later check.
std::vector<std::string> PlikUkladu(const std::string& nazwa) {
    std::ifstream f(std::string(NEMB_TEST_DATA_DIR) + "/" + nazwa, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return splitLines(s.str());
}

struct StacjaUkladu {
    // The handlers are attached before any layout is loaded, because loading itself reports the
    // circuits and logs bad tracks. They capture this, so the object must stay where it was built.
    StacjaUkladu() : srk(zegar, los) {
        srk.OnZmianaIt = [this](int n, bool w) { obwody.emplace_back(n, w); };
        srk.OnLog = [this](const std::string& m) { log.push_back(m); };
    }
    // Delegating to the default constructor puts both handlers in place before WczytajUklad runs.
    // A load error leaves through this constructor, which is what the tests that expect BladUkladu
    // rely on.
    explicit StacjaUkladu(const std::vector<std::string>& linie, const std::string& wariant = "")
        : StacjaUkladu() {
        srk.WczytajUklad(linie, wariant);
    }
    // srk is given zegar and los, so they must be declared, and therefore built, before it.
    ManualClock zegar;
    Random los;
    TSRK srk;
    std::vector<std::pair<int, bool>> obwody;
    std::vector<std::string> log;
};

// A straight 30 m track from the origin. The last four values are circuit 0, no speed code, layer
// 0 and the Siec flag set.
const std::string prosty = "track 0 0 10 0 20 0 30 0 0 -1 0 1";

}  // namespace

TEST(LayoutTokens, BlanksAndQuotes) {
    // Blanks and tabs split a line except between quotes, and the quotes stay in the token. A
    // quote may open in the middle of a token, as in a'b c'd; the other kind of quote inside it is
    // an ordinary character, and one never closed runs to the end of the line.
    struct Case { const char* linia; std::vector<std::string_view> tokeny; };
    const Case cases[] = {
        {"a b", {"a", "b"}},
        {"  a   b  ", {"a", "b"}},
        {"a\tb", {"a", "b"}},
        {"text \"Stacja Testowo\" 1", {"text", "\"Stacja Testowo\"", "1"}},
        {"x 'a b'c d", {"x", "'a b'c", "d"}},
        {"x \"a 'b\" c", {"x", "\"a 'b\"", "c"}},
        {"x \"open to the end", {"x", "\"open to the end"}},
        {"   ", {}},
        {"", {}},
        {"a \t\t b\t", {"a", "b"}},
        {"x '", {"x", "'"}},
        {"'a b'", {"'a b'"}},
        {"a'b c'd\te", {"a'b c'd", "e"}},
        {"\"a\"\"b c\" d", {"\"a\"\"b c\"", "d"}},
    };
    // The same vector serves every case, so PodzielNaTokeny has to empty it first. The tokens are
    // views into the line and are valid only while its text exists.
    std::vector<std::string_view> t;
    for (const auto& c : cases) {
        PodzielNaTokeny(c.linia, t);
        EXPECT_EQ(t, c.tokeny) << c.linia;
    }
}

TEST(LayoutTokens, Conversions) {
    struct Liczba { const char* s; float v; bool jest; };
    // Comma and point both mark the decimals, but only one may occur. Bad text reads as 0, so a
    // result of 0 alone does not show an error; JestLiczba tells the two apart. 1e40 is beyond a
    // float and also reads as 0, although it counts as a number.
    for (auto c : {Liczba{"1,5", 1.5f, true}, {"1.5", 1.5f, true}, {"-2,25", -2.25f, true},
                   {"abc", 0.0f, false}, {"", 0.0f, false}, {"1,2,3", 0.0f, false},
                   {"1e40", 0.0f, true}}) {
        EXPECT_EQ(TSRK::CzytajLiczbe(c.s), c.v) << c.s;
        EXPECT_EQ(TSRK::JestLiczba(c.s), c.jest) << c.s;
    }
    // Only the lower-case word is turned into an empty name, and only when the flag asks for it.
    EXPECT_EQ(TSRK::CzytajNazwe("none", true), "");
    EXPECT_EQ(TSRK::CzytajNazwe("none", false), "none");
    EXPECT_EQ(TSRK::CzytajNazwe("None", true), "None");

    struct Calk { const char* s; std::optional<std::int32_t> v; };
    // Hexadecimal is taken after $ or 0x, with the sign in front of the prefix, so -$10 is -16.
    // Anything left over after the digits, a prefix without digits, or a value beyond 32 bits
    // gives no result instead of a partial or clamped one.
    for (auto c : {Calk{"12", 12}, {"-7", -7}, {"+3", 3}, {"$FF", 255}, {"0x10", 16},
                   {"-$10", -16}, {"12a", std::nullopt}, {"1,5", std::nullopt},
                   {"abc", std::nullopt}, {"", std::nullopt}, {"$", std::nullopt},
                   {"99999999999", std::nullopt}}) {
        EXPECT_EQ(CzytajCalkowita(c.s), c.v) << c.s;
    }
    // The limit counts characters, not bytes. Each four-letter word takes seven bytes in UTF-8, so
    // 16 characters are 28 bytes; a limit of 16 bytes would stop early in the third word.
    EXPECT_EQ(PrzytnijZnaki("ŁódźŁódźŁódźŁódźŁódź", 16), "ŁódźŁódźŁódźŁódź");
    EXPECT_EQ(PrzytnijZnaki("abc", 16), "abc");
}

TEST(LayoutReaders, FlagsAndClampedPositions) {
    StacjaUkladu s({prosty, "sensor 0 0 1 1", "sensor 0 1,2 0 0", "sensor 0 0,5 true 11",
              "sign 0 -3 0 0 0 0 0"});
    const auto& c = s.srk.Czujniki;
    ASSERT_EQ(c.size(), 3u);
    // Places on a track are kept strictly between the ends: 0 rises to 0.000001 and 1,2 falls to
    // 0.999999. The sign below shows the same for a negative place.
    EXPECT_FLOAT_EQ(c[0].T, 0.000001f);
    EXPECT_TRUE(c[0].Zwrot && c[0].Widoczny);
    EXPECT_FLOAT_EQ(c[1].T, 0.999999f);
    EXPECT_FALSE(c[1].Zwrot || c[1].Widoczny);
    EXPECT_FALSE(c[2].Zwrot || c[2].Widoczny);  // only "1" is true
    EXPECT_FLOAT_EQ(s.srk.Wskazniki[0].T, 0.000001f);
}

TEST(LayoutReaders, SwitchStrokeDrivesAndCircuits) {
    StacjaUkladu s({"switch Z1 0 0 10 0 20 0 30 0 20 1 30 4 3 -1 -2000 1 0 1",
              "switch Z2 0 0 10 0 20 0 30 0 20 -1 30 -4 -1 -1 2000 65534 0 0",
              "derailer Wk 0 0,5 0 1 1 -1 1500 4"});
    const auto& z = s.srk.Zwrotnice;
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].Nazwa, "Z1");
    // The minus sign of -2000 is a flag, not a time: the stroke stays 2000 ms and the switch is
    // marked as Nierozpruwalna.
    EXPECT_EQ(z[0].CzasPrzelozenia, 2000);
    EXPECT_TRUE(z[0].Nierozpruwalna);
    EXPECT_FALSE(z[1].Nierozpruwalna);
    // 65534 is -2 when its 16 bits are read as signed.
    EXPECT_EQ(z[1].Naped, -2);  // hand-operated
    // The side follows from the geometry: the first branch ends at y = 4, the second at y = -4.
    EXPECT_FALSE(z[0].WPrawo);  // the diverging branch turns left
    EXPECT_TRUE(z[1].WPrawo);
    EXPECT_TRUE(z[0].Siec);
    // The highest circuit named is 3, so the table holds 0 to 3; the -1 of the second switch adds
    // nothing.
    EXPECT_EQ(s.srk.Obwody.size(), 4u);
    // The derailer's drive 4 sets the size to 5. The 65534 of the second switch must not, or the
    // table would grow to tens of thousands of entries.
    EXPECT_EQ(s.srk.GrupyNapedow.size(), 5u);
    EXPECT_TRUE(s.srk.Wykolejnice[0].Odwrotny);
    EXPECT_EQ(s.srk.Wykolejnice[0].Strona, 1);
}

TEST(LayoutReaders, EveryCircuitReportedFreeOnce) {
    StacjaUkladu s({prosty, "track 30 0 40 0 50 0 60 0 46 -1 0 1"});
    // Only circuits 0 and 46 are named, but the numbers between them get entries too.
    ASSERT_EQ(s.srk.Obwody.size(), 47u);
    ASSERT_EQ(s.obwody.size(), 47u);
    // Reports come in ascending order, one for each entry, including circuits that no track uses.
    for (int i = 0; i < 47; ++i) {
        EXPECT_EQ(s.obwody[i], std::make_pair(i, true));
        EXPECT_TRUE(s.srk.Obwody[i].Wolny);
    }
}

TEST(LayoutReaders, SpeedCodesGrowWithNoneEntries) {
    // The circuit is -1 and the speed code is 2, so only the code table grows, to indices 0 to 2,
    // each filled with -1 for no speed set.
    StacjaUkladu s({"track 0 0 10 0 20 0 30 0 -1 2 0 1"});
    EXPECT_EQ(s.srk.KodyPredkosci, (std::vector<float>{-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(s.srk.Obwody.empty());
}

TEST(LayoutReaders, SignNamesAndCodes) {
    struct Case { int typ; float w1; const char* nazwa; int kod; };
    for (auto c : {Case{0, 0, "wW4", 400}, {3, 0, "wW4", 400}, {1, 0, "wW5", 800},
                   {4, 0, "wW5", 800}, {2, 7, "wD1", 0}, {5, 40.5f, "", 440}, {5, 41.5f, "", 442},
                   {6, 0, "", 390}, {7, 0, "", 790}, {8, 0, "", 370}, {9, 0, "", 770},
                   {10, 0, "", 65535}}) {
        // to_string writes a decimal point, as in 40.500000, which the number reader accepts as
        // well as a comma.
        std::string w1 = std::to_string(c.w1);
        StacjaUkladu s({prosty, "sign 0 0,5 0 1,5 " + std::to_string(c.typ) + " " + w1 + " 3"});
        const TSign& z = s.srk.Wskazniki.at(0);
        EXPECT_EQ(z.Nazwa, c.nazwa) << c.typ;
        // For type 5 the value is rounded, halves to even, and added to 400: 40.5 gives 440 and
        // 41.5 gives 442. Type 10 has no code of its own and gets 65535.
        EXPECT_EQ(z.Kod, c.kod) << c.typ << " " << c.w1;
    }
    // A D1 disc reads only track, place, direction and type.
    StacjaUkladu d1({prosty, "sign 0 0,5 1 9 2"});
    EXPECT_EQ(d1.srk.Wskazniki[0].Przesuniecie, 0.0f);
    EXPECT_EQ(d1.srk.Wskazniki[0].Wartosc1, 0.0f);
    // The line is as short as the one above, but type 5 needs the values after the type, so
    // loading stops. The reader must therefore look at the type before it counts the tokens.
    EXPECT_THROW(StacjaUkladu({prosty, "sign 0 0,5 1 9 5"}), BladUkladu);
}

TEST(LayoutReaders, LampLayoutCodes) {
    struct Case { const char* komory; float kod; };
    // The part before the dash gives a base and the part after it raises it: zpc alone is 2, and
    // -z, -zp and -zpw make it 12, 22 and 52. An unknown or empty ending keeps the base, so zpc-x
    // and zpc- both stay at 2.
    for (auto c : {Case{"zpcpb-p", 14}, {"zp", 1}, {"zpc-z", 12}, {"zpc-zp", 22}, {"c-w", 30},
                   {"zc-pw", 41}, {"zc-zw", 41}, {"zpc-zpw", 52}, {"zpc-x", 2}, {"zpc-", 2}}) {
        EXPECT_EQ(KodUkladuKomor(c.komory), c.kod) << c.komory;
    }
    // The same position in the line holds lamp letters for types 1 and 120 but a plain number for
    // type 61. That is why the second signal ends up with an empty Komory and takes 12,5 as its
    // layout code directly.
    StacjaUkladu s({prosty, "signall A 0 0,5 0 2 65535 1 zpcpb-p 100",
              "signall T 0 0,5 0 2 3 61 12,5 40", "signall X 0 0,5 0 2 3 120 zpcpbzpcpbzpcpbzpc 40"});
    const auto& l = s.srk.SygnalyL;
    EXPECT_EQ(l[0].Komory, "zpcpb-p");
    EXPECT_EQ(l[0].UkladKomor, 14.0f);
    EXPECT_EQ(l[0].Vmax, 100.0f);
    // Unlike the drive of a switch, this number is kept as written and not turned into a negative
    // one.
    EXPECT_EQ(l[0].Brama, 65535);
    EXPECT_EQ(l[1].Komory, "");
    EXPECT_EQ(l[1].UkladKomor, 12.5f);
    EXPECT_EQ(l[2].Komory, "zpcpbzpcpbzpcpbz");  // cut to 16
}

TEST(LayoutReaders, ShapesTextsAndCrossings) {
    StacjaUkladu s({"text Testowo_Fabryczne 1 2 -1 Arial 10 1010 255 3", "text none 0 0 x Arial 8 1 0 0",
              "signalr SD1 1 2 0 1 0", "signalr SD2 1 2 0 4 0 40", "signalr SD3 1 2 0 1 0 0",
              "signalr SD4 1 2 0 1 0 200000",
              "barrier R1 60 5 1,57 -6 8000 -2", "polyline 2 0 0 5 5 255 1 2 3 5",
              "bezier 0 0 1 0 2 0 3 0 7 1 2 3 0"});
    const auto& t = s.srk.Teksty;
    // Underscores in the text stand for blanks, since a blank would end the token.
    EXPECT_EQ(t[0].Tekst, "Testowo Fabryczne");
    EXPECT_EQ(t[0].Wyrownanie, -1);
    // The style is read by position: the first digit is bold and the third underlined. A shorter
    // string, as in the second text, leaves the remaining styles off.
    EXPECT_EQ(t[0].Styl, StylPogrubiony | StylPodkreslony);
    EXPECT_EQ(t[1].Tekst, "none");
    // An alignment that is not a number falls back to 0 and does not stop the load, unlike the
    // whole numbers of a track line.
    EXPECT_EQ(t[1].Wyrownanie, 0);
    EXPECT_EQ(t[1].Styl, StylPogrubiony);
    // The flash period is an optional last value; without it the signal gets 60.
    EXPECT_EQ(s.srk.SygnalyDrogowe[0].Blyski, 60);
    EXPECT_EQ(s.srk.SygnalyDrogowe[1].Blyski, 40);
    // No flash period may come out as zero.
    EXPECT_EQ(s.srk.SygnalyDrogowe[2].Blyski, 1);
    // The period is held between 1 and 60000, so 200000 comes down to the upper limit.
    EXPECT_EQ(s.srk.SygnalyDrogowe[3].Blyski, 60000);
    // The sign of the length is kept.
    EXPECT_EQ(s.srk.Rogatki[0].Dlugosc, -6.0f);
    EXPECT_EQ(s.srk.Rogatki[0].CzasRuchu, 8000);
    // Tokens 2n+3.. of a polyline go to values 1, 3, 2.
    EXPECT_EQ(s.srk.Lamane[0].Wartosc1, 1.0f);
    EXPECT_EQ(s.srk.Lamane[0].Wartosc3, 2.0f);
    EXPECT_EQ(s.srk.Lamane[0].Wartosc2, 3.0f);
    EXPECT_EQ(s.srk.Krzywe[0].Wartosc3, 2.0f);
    // The points lie evenly on a straight line from 0 to 3, so the computed length is 3 up to
    // rounding.
    EXPECT_NEAR(s.srk.Krzywe[0].Dlugosc, 3.0f, 1e-4);
    EXPECT_EQ(s.srk.NajwyzszaWarstwa, 5);
}

TEST(LayoutReaders, EquipmentMarksItsTrack) {
    StacjaUkladu s({prosty, prosty, prosty, "switch Z 0 0 10 0 20 0 30 0 20 1 30 4 0 -1 2000 1 0 1",
              "boundary 0 -1 0", "brake 1 -2 10", "eon 1", "slope 2 1 10", "slope 0 2 -5",
              "occdetector 2", "radar 99 0"});
    const auto& t = s.srk.Tory;
    EXPECT_EQ(t[0].Wyposazenie, WyposazenieGranica);
    // A track has room for one mark. Track 1 is named by the brake line and then by the eon line,
    // and the second overwrites the first.
    EXPECT_EQ(t[1].Wyposazenie, WyposazenieEON);  // the later line wins
    EXPECT_EQ(t[2].Wyposazenie, WyposazenieCzujnikZajetosci);
    // The second value of a slope line chooses the table: with 2 the number 0 means switch 0, so
    // track 0 keeps its boundary mark.
    EXPECT_TRUE(s.srk.Zwrotnice[0].Spadek);
    // The force was given as -2 and is raised to 0.
    EXPECT_EQ(s.srk.Hamulce[0].Sila, 0.0f);
    // The gradient is in thousandths: 10 is a slope of 0.01, which gives about 0.098 m/s². A
    // negative gradient keeps its sign, as the slope below shows.
    EXPECT_NEAR(s.srk.Hamulce[0].Przyspieszenie, 9.81 * std::sin(std::atan(0.01)), 1e-6);
    EXPECT_NEAR(s.srk.Spadki[1].Przyspieszenie, -9.81 * std::sin(std::atan(0.005)), 1e-6);
    // The detector takes the length of its track, here 30 m, as its starting value.
    EXPECT_NEAR(s.srk.CzujnikiZajetosci[0].Zajetosc, 30.0f, 1e-3);
    EXPECT_EQ(s.srk.Radary.size(), 1u);  // kept though its track does not exist
}

TEST(LayoutVariants, LabelsSelectLines) {
    const std::vector<std::string> linie = {
        "track 0 0 10 0 20 0 30 0 -1 -1 0 1",  "label zachod",
        "track 1 0 10 0 20 0 30 0 -1 -1 0 1",  "label wschod",
        "track 2 0 10 0 20 0 30 0 -1 -1 0 1",  "label zachod",
        "track 3 0 10 0 20 0 30 0 -1 -1 0 1"};
    // Lines before the first label belong to every variant, and a label may come back later to add
    // more lines to its variant. An empty variant ignores labels and loads everything. Each track
    // starts at a different x, which tells which lines were read.
    struct Case { const char* wariant; std::vector<float> tory; };
    for (const auto& c : {Case{"", {0, 1, 2, 3}}, Case{"zachod", {0, 1, 3}},
                          Case{"wschod", {0, 2}}}) {
        StacjaUkladu s(linie, c.wariant);
        std::vector<float> x;
        for (const auto& t : s.srk.Tory) x.push_back(t.P0.x);
        EXPECT_EQ(x, c.tory) << c.wariant;
    }
}

TEST(LayoutErrors, BadLineNamesItAndKeepsThePreviousStation) {
    struct Case { std::string linia; int wiersz; const char* slowo; const char* tekst; };
    const Case cases[] = {
        {"track 0 0 10 0 20 0 30 0 x -1 0 1", 3, "track", "„x” nie jest liczbą całkowitą"},
        {"sensor 0 0,5", 3, "sensor", "brak wartości nr 3"},
        {"", 3, "", "pusty wiersz"},
        {"polygon -2 0 0 0 0", 3, "polygon", "ujemna liczba punktów"},
        {"signalr SD 1 2 0 1", 3, "signalr", "brak wartości nr 6"},
        // Indices into other tables, checked once all lines are read.
        {"signall A 4 0,5 0 2 -1 1 zp 80", 3, "signall", "brak odcinka nr 4"},
        {"signall A 0 0,5 0 2 0 16 zp 80", 3, "signall", "brak bramy nr 0"},
        {"signall A 0 0,5 0 2 3 14 zp 80", 3, "signall", "brak sygnalizatora nr 3"},
        {"signalm A 0 0,5 0 2 1 104 0 0", 3, "signalm", "brak bramy nr 1"},
        {"sign 4 0,5 0 2 2", 3, "sign", "brak odcinka nr 4"},
    };
    for (const auto& c : cases) {
        // A full station is loaded first, so there is something a failed load could damage.
        StacjaUkladu s(PlikUkladu("stacja.txt"));
        auto przed = s.srk.RozmiaryTabel();
        // A successful load sets speed and clock back to 0, so values other than 0 show whether
        // the failed one touched them.
        s.srk.Tempo = 1.0f;
        s.srk.UstawCzas(0.25);
        // Drops the circuit reports of the first load, so any entry found later comes from the
        // failed one.
        s.obwody.clear();
        try {
            // The bad line is the third, and rows are counted from 1. Together with the tracks
            // around it there are three tracks, so track 4 is out of range. An empty line is an
            // error too and is not skipped.
            s.srk.WczytajUklad({prosty, prosty, c.linia, prosty});
            ADD_FAILURE() << "loaded: " << c.linia;
        } catch (const BladUkladu& e) {
            EXPECT_EQ(e.Wiersz(), c.wiersz);
            EXPECT_EQ(e.Slowo(), c.slowo);
            std::string tekst = e.what();
            EXPECT_NE(tekst.find("wiersz " + std::to_string(c.wiersz)), std::string::npos) << tekst;
            EXPECT_NE(tekst.find(c.tekst), std::string::npos) << tekst;
        }
        // Loading is all or nothing: even errors found only after the last line has been read must
        // leave the old tables in place.
        EXPECT_EQ(s.srk.RozmiaryTabel(), przed);
        EXPECT_EQ(s.srk.Tempo, 1.0f);
        EXPECT_EQ(s.srk.Czas(), 0.25);
        // Circuits may be reported only once the new layout has been accepted.
        EXPECT_TRUE(s.obwody.empty());
    }
}

TEST(LayoutErrors, ZeroLengthTrackIsLoggedAndLoadingGoesOn) {
    // All four points coincide, so the arms cannot be normalised.
    StacjaUkladu s({prosty, "track 5 5 5 5 5 5 5 5 0 -1 0 1", prosty});
    EXPECT_EQ(s.log, std::vector<std::string>{"odcinek 1: L=0"});
    // The faulty track keeps its entry. Dropping it would shift the indices by which signals,
    // sensors and signs refer to later tracks.
    EXPECT_EQ(s.srk.Tory.size(), 3u);
    for (const TTrack& t : s.srk.Tory) EXPECT_FALSE(std::isnan(t.P1.x) || std::isnan(t.P2.y));
}

TEST(LayoutModel, ReloadStartsAfresh) {
    StacjaUkladu s(PlikUkladu("stacja.txt"));
    // A train, a running clock and a placed disc are state that the layout text does not hold, so
    // the reload has to clear them itself.
    s.srk.Pociagi.emplace_back().Numer = "MANEWR 1";
    s.srk.Tempo = 1.0f;
    s.srk.UstawCzas(3.0);
    s.srk.PostawD1(0, 0.5f);
    s.srk.WczytajUklad({prosty});
    EXPECT_TRUE(s.srk.Pociagi.empty());
    EXPECT_TRUE(s.srk.Wskazniki.empty());
    EXPECT_EQ(s.srk.Tory.size(), 1u);
    // A newly loaded station stands still until a speed is set.
    EXPECT_EQ(s.srk.Tempo, 0.0f);
    EXPECT_EQ(s.srk.Czas(), 0.0);
    EXPECT_EQ(s.srk.NajwyzszaWarstwa, 0);
}

TEST(LayoutModel, FixtureStation) {
    StacjaUkladu s(PlikUkladu("stacja.txt"));
    const auto& t = s.srk.Tory;
    const auto& z = s.srk.Zwrotnice;
    // The 4 cm gap between the line track and the switch is welded shut.
    EXPECT_FLOAT_EQ(t[0].P3.x, 100.0f);
    // Both ends are moved to the midpoint of the gap, so they agree at 100.
    EXPECT_FLOAT_EQ(z[0].P0.x, 100.0f);
    EXPECT_EQ(t[2].Warstwa, 1);
    EXPECT_EQ(s.srk.NajwyzszaWarstwa, 2);
    EXPECT_EQ(t[3].Wyposazenie, WyposazenieGranica);
    EXPECT_EQ(t[1].Wyposazenie, WyposazenieEON);
    EXPECT_TRUE(z[0].Spadek);
    const TRamka& w = s.srk.Wielokaty[0].Ramka;
    EXPECT_EQ((std::array<float, 4>{w.xmin, w.ymin, w.xmax, w.ymax}),
              (std::array<float, 4>{0, 0, 1, 1}));
}

TEST(LayoutModel, TrackBoxHoldsItsArmsMirroredThroughTheEnds) {
    StacjaUkladu s({"track 0 0 0 40 60 100 100 100 -1 -1 0 1"});
    const TTrack& t = s.srk.Tory[0];
    // Each inner value is an arm's end mirrored through its control point, which doubles the arm:
    // P0 = 0 and P1 = 10 would give 20. The arms are read after loading, so the box has to be
    // computed from their normalised form. As each control point lies halfway between two of these
    // points, the box also holds the whole curve.
    const float xs[] = {t.P0.x, 2 * t.P1.x - t.P0.x, 2 * t.P2.x - t.P3.x, t.P3.x};
    const float ys[] = {t.P0.y, 2 * t.P1.y - t.P0.y, 2 * t.P2.y - t.P3.y, t.P3.y};
    EXPECT_EQ(t.Ramka.xmin, *std::min_element(std::begin(xs), std::end(xs)));
    EXPECT_EQ(t.Ramka.xmax, *std::max_element(std::begin(xs), std::end(xs)));
    EXPECT_EQ(t.Ramka.ymin, *std::min_element(std::begin(ys), std::end(ys)));
    EXPECT_EQ(t.Ramka.ymax, *std::max_element(std::begin(ys), std::end(ys)));
}

TEST(LayoutD1, PlaceAndRemove) {
    StacjaUkladu s({prosty, "sign 0 0,5 0 0 0 0 0", "sign 0 0,6 0 0 0 0 0"});
    // The place is stored as given; only the text reader limits it.
    s.srk.PostawD1(0, 1.5f);
    s.srk.PostawD1(0, 0.2f);
    s.srk.PostawD1(0, 0.3f);
    s.srk.PostawD1(1, 0.5f);  // no such track
    s.srk.PostawD1(-1, 0.5f);
    auto& w = s.srk.Wskazniki;
    // Two signs from the text plus three discs: the calls with track 1 and track -1 add nothing
    // and raise no error.
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[2].Typ, TypZnakuD1);
    EXPECT_EQ(w[2].Kod, 0);
    EXPECT_EQ(w[2].Nazwa, "");
    EXPECT_EQ(w[2].T, 1.5f);  // not clamped

    // The index is valid but does not name a placed disc, so nothing is removed. The two calls
    // after it are outside the table, 5 being one past the end.
    s.srk.UsunD1(1);  // a sign of the text, followed by others
    s.srk.UsunD1(5);
    s.srk.UsunD1(-1);
    EXPECT_EQ(w.size(), 5u);
    // Removal moves the last entry into the gap instead of shifting the rest: 0.3 goes from index
    // 4 to index 2 and 0.2 stays at 3. An index kept for the last disc is therefore no longer
    // valid after a removal.
    s.srk.UsunD1(2);  // the last disc takes its place
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2].T, 0.3f);
    EXPECT_EQ(w[3].T, 0.2f);
}

TEST(LayoutReaders, EveryKeywordReadsExactlyItsTokens) {
    // Each line holds just the tokens its reader needs: it loads, and
    // without its last token the load stops at that line.
    const char* linie[] = {
        "track 0 0 10 0 20 0 30 0 -1 -1 0 1",
        "switch Z 0 0 10 0 20 0 30 0 20 1 30 4 -1 -1 2000 -1 0 1",
        "sign 0 0,5 0 2,5 5 40 0",
        "sign 0 0,5 0 9 2",
        "signalm S 0 0,5 1 2 65535 3 4 100",
        "signall A 0 0,9 0 2,5 65535 1 zpcpb-p 100",
        "gantry 1 2 3 1 4 5 6",
        "derailer W 0 0,5 0 1 0 -1 2000 -1",
        "sensor 0 0,5 0 1",
        "boundary 0 -1 0",
        "slope 0 1 5",
        "brake 0 1 0",
        "radar 0 0",
        "occdetector 0",
        "turntable 0",
        "traverser 0 1 2",
        "eon 0",
        "bezier 0 0 1 0 2 0 3 0 255 1 2 3 0",
        "polygon 2 0 0 1 1 255 0 1 0",
        "polyline 2 0 0 1 1 255 1 2 3 0",
        "circle 5 5 1 0 255 1 0",
        "text T 1 2 0 Arial 10 0000 0 0",
        "barrier R 60 5 1,57 6 8000 0",
        "signalr SD 60 -5 0 1 0",
    };
    for (const char* linia : linie) {
        // The plain track in front gives track 0, to which most of these lines refer.
        EXPECT_NO_THROW(StacjaUkladu({prosty, linia})) << linia;
        std::string krotsza(linia);
        // Cuts from the last blank to the end, which takes off exactly one token and leaves no
        // trailing blank.
        krotsza.erase(krotsza.rfind(' '));
        try {
            StacjaUkladu({prosty, krotsza});
            ADD_FAILURE() << "loaded: " << krotsza;
        } catch (const BladUkladu& e) {
            EXPECT_EQ(e.Wiersz(), 2) << krotsza;
            // When the cut leaves only the keyword, as with eon, find returns npos and substr
            // yields the whole string.
            EXPECT_EQ(e.Slowo(), krotsza.substr(0, krotsza.find(' ')));
            EXPECT_NE(std::string(e.what()).find("brak wartości"), std::string::npos) << e.what();
        }
    }
}

TEST(LayoutReaders, FieldsOfTheRemainingKinds) {
    // Neighbouring values differ, so a reader that swapped two fields would be noticed.
    StacjaUkladu s({"track 0 0 10 0 20 0 30 0 2 1 3 0", "gantry 1 2 3 1 4 5 6",
              "circle 1 2 3 4 5 6,5 7", "polygon 2 1 2 3 4 5 6 7,5 -3",
              "signalm S 0 0,25 1 1,5 7 3 4 100", "traverser 0 1,5 2,5", "boundary 0 5 2,5",
              "bezier 0 0 1 0 2 0 3 0 255 1 2 3 4"});
    const TTrack& t = s.srk.Tory[0];
    EXPECT_EQ(t.Obwod, 2);
    EXPECT_EQ(t.KodPredkosci, 1);
    EXPECT_EQ(t.Warstwa, 3);
    EXPECT_FALSE(t.Siec);
    EXPECT_EQ(t.Wyposazenie, WyposazenieGranica);  // the boundary came last
    const TGantry& b = s.srk.Bramy[0];
    EXPECT_EQ((std::array<float, 5>{b.X, b.Y, b.Kat, b.Wartosc1, b.Wartosc2}),
              (std::array<float, 5>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(b.Flaga);
    EXPECT_EQ(b.Typ, 6);
    const TCircle& o = s.srk.Okregi[0];
    EXPECT_EQ((std::array<float, 4>{o.X, o.Y, o.R, o.Szerokosc}), (std::array<float, 4>{1, 2, 3, 6.5f}));
    // The two colours come before the width in the line, although the width is checked together
    // with the centre and the radius above.
    EXPECT_EQ(o.Kolor1, 4);
    EXPECT_EQ(o.Kolor2, 5);
    EXPECT_EQ(o.Warstwa, 7);
    const TPolygon& w = s.srk.Wielokaty[0];
    // The first number is the count of points, not of coordinates: with 2, the next four values
    // form two pairs and the colours follow them.
    ASSERT_EQ(w.Punkty.size(), 2u);
    EXPECT_EQ(w.Punkty[1].x, 3.0f);
    EXPECT_EQ(w.Punkty[1].y, 4.0f);
    EXPECT_EQ(w.Kolor1, 5);
    EXPECT_EQ(w.Kolor2, 6);
    EXPECT_EQ(w.Szerokosc, 7.5f);
    EXPECT_EQ(w.Warstwa, -3);
    const TSignalM& m = s.srk.SygnalyM[0];
    EXPECT_EQ(m.Nazwa, "S");
    EXPECT_FLOAT_EQ(m.T, 0.25f);
    EXPECT_TRUE(m.Zwrot);
    EXPECT_EQ(m.Przesuniecie, 1.5f);
    // Gantry 0 is the only one in this layout, yet 7 loads. The number is checked against the
    // gantries for some types only: type 104 with a gantry that does not exist stops the load,
    // type 3 does not.
    EXPECT_EQ(m.Brama, 7);
    EXPECT_EQ(m.Typ, 3);
    EXPECT_EQ(m.Wartosc1, 4.0f);
    EXPECT_EQ(m.Wartosc2, 100.0f);
    EXPECT_EQ(s.srk.Przesuwnice[0].Wartosc1, 1.5f);
    EXPECT_EQ(s.srk.Przesuwnice[0].Wartosc2, 2.5f);
    EXPECT_EQ(s.srk.Granice[0].Numer, 5);
    EXPECT_EQ(s.srk.Granice[0].Wartosc, 2.5f);
    EXPECT_EQ(s.srk.Krzywe[0].Kolor, 255);
    EXPECT_EQ(s.srk.Krzywe[0].Warstwa, 4);
    // The circle's layer 7 is the highest one in the text.
    EXPECT_EQ(s.srk.NajwyzszaWarstwa, 7);  // negative layers never lower it
}
