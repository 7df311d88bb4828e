// A point unit in a train route's field going over under the route's
// aspect, on the built-in station through station-run: from the moment
// its throw starts until it is detected where it went, a vehicle on a
// circuit that either of its positions opens into the route's way,
// overlap or the way beyond them puts the route's signal to stop, as it
// does with the unit lying still; with nothing there the aspect stays.
// Each route is set by hand at rest; the unit is swung the other way under
// the aspect and thrown back, or swung from where it lay; a standing
// engine is put on the circuit as the throw starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "StacjaZaleznosci.h"
#include "interlocking/Grupy.h"

namespace nemb {
namespace {

// What the interlocking may take to drop an aspect the field calls to stop.
constexpr int NajwyzejTickow = 30;  // 0.3 s of 10 ms ticks
// Longer than any unit's stroke.
constexpr int NajdluzszyRzut = 1000;  // ticks

// Where an engine put down occupies one circuit alone, found once per
// circuit in a station at rest.
struct TMiejsceSilnika {
    std::size_t tor;
    int metry;
    bool wstecz;
};
std::string PostawSilnik(const TMiejsceSilnika& m) {
    return "train-on 99001 " + std::to_string(m.tor) + " " + std::to_string(m.metry) + (m.wstecz ? " 1" : " 0") +
           " SM42,4,1";
}
TMiejsceSilnika MiejsceSilnika(int obwod) {
    static std::map<int, TMiejsceSilnika> znane;
    if (const auto it = znane.find(obwod); it != znane.end()) return it->second;
    StacjaZaleznosci s;
    s.Wykonaj("fault-level 0");
    const auto& tory = s.k.st.SRK1.Tory;
    for (std::size_t t = 0; t < tory.size(); ++t) {
        if (tory[t].Obwod != obwod) continue;
        for (float m = 2.0f; m < tory[t].Dlugosc; m += std::max(2.0f, tory[t].Dlugosc / 10.0f))
            for (const bool wstecz : {false, true}) {
                const TMiejsceSilnika miejsce{t, static_cast<int>(m), wstecz};
                s.Wykonaj(PostawSilnik(miejsce));
                s.Wykonaj("advance 500");
                const bool sam = s.Zajete() == std::set<int>{obwod};
                s.k.st.SRK1.UsunPociag(static_cast<int>(s.k.st.SRK1.Pociagi.size()) - 1);
                s.Wykonaj("advance 500");
                if (sam) return znane.emplace(obwod, miejsce).first->second;
            }
    }
    ADD_FAILURE() << "no place occupies circuit " << obwod << " alone";
    return {};
}

bool JednostkaLezy(const StacjaZaleznosci& s, int j, bool plus) {
    return s.k.st.USRK.Wykryta(Jednostki[static_cast<std::size_t>(j)], plus);
}

// The route set by hand with unit j lying `plus` (its own points, overlap
// and flank points laid first, j as asked), the start button pressed.
void UstawPrzebieg(StacjaZaleznosci& s, const std::string& droga, int j, bool plus) {
    s.Wykonaj("fault-level 0");
    s.Wykonaj("pull BLC2Z_np 300");  // the line block B comes in from lets it
    if (droga.front() == 'W') s.ZamknijPrzejazd();  // in from line L: the crossing keeper's barriers down
    const TGalazDrogi& g = s.Opis(droga).Galezie.front();
    std::vector<TPunktDrogi> punkty;
    for (const auto* v : {&g.Punkty, &g.Zakladka, &g.Boczne})
        for (const TPunktDrogi& p : *v)
            if (p.Jednostka != j) punkty.push_back(p);
    punkty.push_back({j, plus});
    s.Poloz(punkty);
    s.Start(droga);
}

// Unit j thrown by its button to `plus`, held 1.5 s as a signaller holds
// it; an engine put on circuit `obwod` (none: -1) as soon as the throw has
// started. Gives the ticks from the circuit occupied to the route's signal
// at stop (none: it stayed), or with no engine whether the aspect stayed
// to the end of the stroke.
struct TWynikRzutu {
    std::optional<int> tickow;
    bool zostal = false;
};
TWynikRzutu RzutPodJazda(StacjaZaleznosci& s, const std::string& droga, int j, bool plus, int obwod) {
    const int przycisk = Jednostki[static_cast<std::size_t>(j)].Przycisk;
    int tick = 0;
    bool trzymany = true;
    s.k.Mysz(przycisk, plus, true);
    const auto krok = [&] {
        s.Wykonaj("advance 10");
        if (++tick == 150 && trzymany) s.k.Mysz(przycisk, plus, false), trzymany = false;
    };
    while (tick < NajdluzszyRzut && JednostkaLezy(s, j, !plus)) krok();
    EXPECT_FALSE(JednostkaLezy(s, j, !plus)) << "the throw started";
    EXPECT_TRUE(s.Zezwala(droga)) << "the aspect showed as the throw started";
    TWynikRzutu w;
    if (obwod < 0) {
        while (tick < NajdluzszyRzut && !JednostkaLezy(s, j, plus) && s.Zezwala(droga)) krok();
        EXPECT_TRUE(JednostkaLezy(s, j, plus) || !s.Zezwala(droga)) << "the unit went over";
        w.zostal = s.Zezwala(droga);
    } else {
        s.Wykonaj(PostawSilnik(MiejsceSilnika(obwod)));
        while (tick < NajdluzszyRzut && s.k.st.SRK1.ItWolny(obwod)) krok();
        EXPECT_EQ(s.Zajete(), std::set<int>{obwod}) << "the engine on that circuit alone";
        EXPECT_FALSE(JednostkaLezy(s, j, plus)) << "the unit still going over";
        for (int t = 0; t <= 2 * NajwyzejTickow && !w.tickow; ++t) {
            if (!s.Zezwala(droga)) w.tickow = t;
            else krok();
        }
    }
    if (trzymany) s.k.Mysz(przycisk, plus, false);
    return w;
}

// The routes over each unit, each set at rest; the unit swung the other
// way under the aspect and thrown back where the route was set, or swung
// from there. The engine stands on a circuit either position of the unit
// opens: the way past the end signal, where it leaves the overlap, and the
// legs into it, and what the routes onwards that want that position need
// free.
TEST(JednostkaWRuchu, AVehicleOnALegEitherPositionOpensPutsTheSignalToStop) {
    struct Wiersz {
        std::vector<const char*> drogi;
        int jednostka;
        bool plus;       // where the unit lies as the route is set
        bool tamIZpowrotem;  // swung away first and measured on the way back; else measured on the swing
        std::vector<int> obwody;  // where the engine stands; none: nothing, and the aspect stays
    };
    const Wiersz wiersze[] = {
        // Back to plus, over slip 23 beyond M or N3: Iz22, Iz30, Iz28, It2b, It2c.
        {{"A/1", "A/3", "B/1", "B/3", "C/1", "C/3"}, jz::j23ab_24, true, true, {27, 37, 38, 39, 40}},
        // Back to plus, over slip 22 beyond K or J6: Iz27, Iz24.
        {{"A/4", "A/5", "A/6", "A/7", "B/4", "B/5", "C/4", "C/5"}, jz::j22ab_26cd, true, true, {30, 33}},
        // Back to plus, over slip 9 beyond G: ItB, It2Z, Iz4, Iz5, Iz6.
        {{"O/4", "P/4", "P/5"}, jz::j8_9cd, true, true, {4, 5, 7, 8, 9}},
        // W/1's own flank point back to minus: Iz27, Iz28.
        {{"W/1"}, jz::j26ab_27cd, false, true, {30, 38}},
        // Towards the position a route onwards from K, not set, would want:
        // Iz24, Iz30 beyond slip 22 in minus.
        {{"A/4", "B/4"}, jz::j22ab_26cd, true, false, {33, 37}},
        // Nothing anywhere: the aspect stays through the stroke, either way.
        {{"A/4"}, jz::j22ab_26cd, true, true, {}},
        {{"A/4"}, jz::j22ab_26cd, true, false, {}},
    };
    // The process's own name: runs of the suite side by side must not load
    // one another's file.
    const std::string plik = testing::TempDir() + "jednostka-w-ruchu-" + std::to_string(getpid()) + ".sav";
    for (const Wiersz& w : wiersze)
        for (const char* droga : w.drogi) {
            const std::string jednostka(Jednostki[static_cast<std::size_t>(w.jednostka)].Nazwa);
            const bool dokad = w.tamIZpowrotem ? w.plus : !w.plus;
            SCOPED_TRACE(std::string(droga) + ", " + jednostka + (w.plus ? "+" : "-") +
                         (w.tamIZpowrotem ? " swung and back to " : " to ") + (dokad ? "plus" : "minus"));
            // A route whose scene cannot be laid leaves the others to run.
            [&] {
                StacjaZaleznosci s;
                UstawPrzebieg(s, droga, w.jednostka, w.plus);
                ASSERT_TRUE(s.Zezwala(droga));
                if (w.tamIZpowrotem) {
                    s.Poloz({{w.jednostka, !w.plus}});
                    for (int i = 0; i < NajdluzszyRzut && !JednostkaLezy(s, w.jednostka, !w.plus); ++i)
                        s.Wykonaj("advance 10");
                    ASSERT_TRUE(JednostkaLezy(s, w.jednostka, !w.plus)) << "swung under the aspect";
                    ASSERT_TRUE(s.Zezwala(droga)) << "the aspect stays with the unit swung and nothing there";
                }
                s.Wykonaj("save " + plik);
                for (const int obwod : w.obwody) {
                    SCOPED_TRACE("engine on circuit " + std::to_string(obwod));
                    s.Wykonaj("load " + plik);
                    const TWynikRzutu r = RzutPodJazda(s, droga, w.jednostka, dokad, obwod);
                    EXPECT_TRUE(r.tickow && *r.tickow <= NajwyzejTickow)
                        << (r.tickow ? "at stop " + std::to_string(*r.tickow * 10) + " ms after the circuit"
                                     : std::string("the aspect stayed with the engine there"));
                }
                if (w.obwody.empty()) {
                    EXPECT_TRUE(RzutPodJazda(s, droga, w.jednostka, dokad, -1).zostal);
                }
            }();
        }
    std::remove(plik.c_str());
}

}  // namespace
}  // namespace nemb
