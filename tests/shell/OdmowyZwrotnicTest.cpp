// A point button's press or pull that the interlocking refuses, on the
// built-in station through station-run: the point stays, and the log says
// in one line which route locks or holds it and why, naming the route as
// the automatic setting's own lines do ("przebieg 3" for A into track 1a);
// a point already lying as asked, or kept by its occupied section alone,
// refuses nothing that the log need tell.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

// The log's refusal lines, in order, without their time.
std::vector<std::string> Odmowy(const std::string& log) {
    std::vector<std::string> v;
    std::istringstream in(log);
    for (std::string l; std::getline(in, l);)
        if (const auto p = l.find("[PN] zwrotnica "); p != std::string::npos && l.find("nie przestawiona") != std::string::npos)
            v.push_back(l.substr(p + 5));
    return v;
}

TEST(OdmowyZwrotnic, EveryRefusedThrowSaysWhichRouteAndWhy) {
    using Scena = std::function<void(StacjaZaleznosci&)>;
    const Scena a1 = [](StacjaZaleznosci& s) { s.Nastaw("A/1"); };
    // P into 3 (38) with A into 8 (15) set after it: P's row wants 6/7
    // in minus while A is locked and 51 lies in minus.
    const Scena p3a8 = [](StacjaZaleznosci& s) {
        s.Nastaw("P/3");
        s.Poloz({{jz::j6_7, false}});
        s.Nastaw("A/8");
    };
    struct Przypadek {
        const char* opis;
        Scena scena;
        TPunktDrogi rzut;
        const char* linia;  // "" none
    };
    const Przypadek przypadki[] = {
        // A into 1a (request 3): its point-locking rows, its way, its field.
        {"A/1, 51 in its locking", a1, {jz::j51, false}, "zwrotnica 51- nie przestawiona: zamyka ją przebieg 3"},
        {"A/1, 1/2 in its locking", a1, {jz::j1_2, true}, "zwrotnica 1/2+ nie przestawiona: zamyka ją przebieg 3"},
        {"A/1, 23c/d its overlap trails", a1, {jz::j23cd, false},
         "zwrotnica 23cd- nie przestawiona: trzyma ją przebieg 3"},
        {"A/1, 26a/27c its overrun would trail", a1, {jz::j26ab_27cd, false},
         "zwrotnica 26ab/27cd- nie przestawiona: pociąg, który minąłby koniec przebiegu 3, rozprułby zwrotnicę"},
        // With 23a/24 swung to minus for M onwards, the way beyond A's end
        // signal runs over 24 and slip 26.
        {"A/1 swung, 26a/27c on the way beyond",
         [](StacjaZaleznosci& s) {
             s.Nastaw("A/1");
             s.Poloz({{jz::j23ab_24, false}});
         },
         {jz::j26ab_27cd, false}, "zwrotnica 26ab/27cd- nie przestawiona: leży na drodze za sygnałem końca przebiegu 3"},
        {"A/1, 23a/24 thrown back while still going over",
         [](StacjaZaleznosci& s) {
             s.Nastaw("A/1");
             s.Wykonaj("pull 23ab_24 1500");
         },
         {jz::j23ab_24, true}, "zwrotnica 23ab/24+ nie przestawiona: jeszcze się przestawia w polu przebiegu 3"},
        // A into 4b (9) with 22a/26c swung to minus: 30 thrown would lie
        // against the way past K over slip 26.
        {"A/4 swung, 28a/30 in its field",
         [](StacjaZaleznosci& s) {
             s.Nastaw("A/4");
             s.Poloz({{jz::j22ab_26cd, false}});
         },
         {jz::j28ab_30, false}, "zwrotnica 28ab/30- nie przestawiona: pole przebiegu 9 nie byłoby wolne"},
        {"A/1, 4/5 already lying so", a1, {jz::j4_5, true}, ""},
        {"P/3 and A/8, 6/7 under P's row", p3a8, {jz::j6_7, true},
         "zwrotnica 6/7+ nie przestawiona: polega na niej warunek nastawionego przebiegu 38"},
        {"P/3 and A/8, 1/2 in A/8's locking", p3a8, {jz::j1_2, false},
         "zwrotnica 1/2- nie przestawiona: zamyka ją przebieg 15"},
        {"A/1 released behind its train, its overlap kept",
         [](StacjaZaleznosci& s) { s.PociagZaZwolnionaDroga(); }, {jz::j23cd, false},
         "zwrotnica 23cd- nie przestawiona: trzyma ją zakładka przebiegu 3 do zatrzymania pociągu"},
        // Routes the automatic setting does not set go by group and number.
        {"P/5 over slip 26", [](StacjaZaleznosci& s) { s.Nastaw("P/5"); }, {jz::j22ab_26cd, true},
         "zwrotnica 22ab/26cd+ nie przestawiona: zamyka ją przebieg P/5"},
        {"shunting route Tm3/1", [](StacjaZaleznosci& s) { s.Nastaw("Tm3/1"); }, {jz::j4_5, false},
         "zwrotnica 4/5- nie przestawiona: trzyma ją przebieg Tm3/1"},
        // No route: an engine on 51's own section keeps it, as the desk shows.
        {"51's section occupied",
         [](StacjaZaleznosci& s) {
             s.Poloz({{jz::j51, true}});
             ASSERT_TRUE(s.PojazdTylkoNa(14));
         },
         {jz::j51, false}, ""},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        StacjaZaleznosci s;
        s.ZamknijPrzejazd();
        p.scena(s);
        const TJednostka& u = Jednostki[static_cast<std::size_t>(p.rzut.Jednostka)];
        const bool lezala = s.k.st.USRK.Wykryta(u, p.rzut.Plus);
        s.out.str("");
        s.Poloz({p.rzut});
        EXPECT_EQ(s.k.st.USRK.Wykryta(u, p.rzut.Plus), lezala) << "the point stays";
        const std::vector<std::string> linie = Odmowy(s.out.str());
        EXPECT_EQ(linie, *p.linia ? std::vector<std::string>{p.linia} : std::vector<std::string>{}) << s.out.str();
    }
}

// A into 1a clear, 23a/24 swung to minus for M onwards, 901 coming in at
// 100 km/h with the whole route still to run: pressed back to plus, where
// A/1 itself wants it, 23a/24 goes, as no train can reach it before it is
// over, and nothing is refused.
TEST(OdmowyZwrotnic, APointGoesBackWhereItsRouteWantsItWhileNoTrainCanReachIt) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Nastaw("A/1");
    s.Poloz({{jz::j23ab_24, false}});
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], false));
    ASSERT_TRUE(s.Zezwala("A/1"));
    s.Wykonaj("train-on 901 90 60 1 EU07,4,2,Wagon,4,0 100");
    s.Wykonaj("advance 1000");
    ASSERT_TRUE(s.k.st.USRK.PociagKuSygnalowi(s.Opis("A/1").SygnalStartu, -1.0f)) << "it could no longer stop";
    s.out.str("");
    s.Poloz({{jz::j23ab_24, true}});
    EXPECT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23ab_24], true));
    EXPECT_EQ(Odmowy(s.out.str()), std::vector<std::string>{}) << s.out.str();
}

// The fault as found: A into 1a set by the automatic setting ("przebieg 3
// nastawiono"), then 51 pulled and 1/2 pressed. Each stays, and each line
// names the route by the number the setting lines gave it.
TEST(OdmowyZwrotnic, ARouteIsNamedAsTheSettingLinesNameIt) {
    StacjaZaleznosci s;
    s.ZadajPN("A", "1a_p", 600);
    s.Wykonaj("advance 20000");
    ASSERT_TRUE(s.Zezwala("A/1"));
    // "... [PN] przebieg 3 nastawiono": the number before the last word.
    const std::string log = s.out.str();
    const auto koniec = log.find(" nastawiono");
    ASSERT_NE(koniec, std::string::npos) << log;
    const auto od = log.rfind(' ', koniec - 1) + 1;
    const std::string numer = log.substr(od, koniec - od);
    EXPECT_EQ(log.substr(od - 9, 9), "przebieg ");
    s.out.str("");
    s.Poloz({{jz::j51, false}, {jz::j1_2, true}});
    EXPECT_EQ(Odmowy(s.out.str()), (std::vector<std::string>{"zwrotnica 51- nie przestawiona: zamyka ją przebieg " + numer,
                                                           "zwrotnica 1/2+ nie przestawiona: zamyka ją przebieg " + numer}));
}

// A button kept held is tried again on every change in the field (each
// circuit a train occupies or frees): 23c/d pulled and held for 90 s under
// A into 1a while a train runs in says so once, and once more when the
// route is released behind the train and its overlap is kept. Let go and
// pulled again, it says so again.
TEST(OdmowyZwrotnic, AHeldButtonSaysEachReasonOnce) {
    StacjaZaleznosci s;
    s.Nastaw("A/1");
    ASSERT_TRUE(s.Zezwala("A/1"));
    s.Wykonaj("watch circuits");
    s.Wykonaj("train-on 901 90 60 1 EU07,4,2,Wagon,4,0 60");
    const std::string droga = "zwrotnica 23cd- nie przestawiona: trzyma ją przebieg 3";
    const std::string zakladka =
        "zwrotnica 23cd- nie przestawiona: trzyma ją zakładka przebiegu 3 do zatrzymania pociągu";
    s.out.str("");
    s.Wykonaj("pull 23cd 90000");
    const std::string log = s.out.str();
    int zmiany = 0;
    for (auto p = log.find(" circuit "); p != std::string::npos; p = log.find(" circuit ", p + 1)) ++zmiany;
    EXPECT_GE(zmiany, 10) << log;
    EXPECT_EQ(Odmowy(log), (std::vector<std::string>{droga, zakladka})) << log;
    s.out.str("");
    s.Wykonaj("pull 23cd 1500");
    EXPECT_EQ(Odmowy(s.out.str()), std::vector<std::string>{zakladka}) << s.out.str();
}

}  // namespace
}  // namespace nemb
