// The built-in timetable running in the built-in station: what start-up
// loads, and stretches of the week in which the neighbouring stations take
// up their trains by the clock. The runs watch the posts from outside (their
// reports are chained, never replaced), so that they keep working as the
// posts' trains are wired further into the station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StationRun.h"
#include "common/Resources.h"
#include "posts/KonfiguracjaPosterunkow.h"
#include "posts/Rozklad.h"

namespace nemb {
namespace {

constexpr int Doba = 1440;
constexpr int Tydzien = 7 * Doba;

// One report of a post that a train runs or not.
struct TKurs {
    std::string post, numer;
    bool kursuje;
    int minuta;  // of the week
};

class RozkladTygodnia : public ::testing::Test {
protected:
    void SetUp() override {
        k = std::make_unique<stationrun::Kontekst>(out);
        ASSERT_TRUE(k->Uruchom());
        const std::array<TPostR*, 4> posty = k->st.PosterunkiR();
        for (std::size_t i = 0; i < posty.size(); ++i) {
            auto dalej = posty[i]->OnKursowanie;
            posty[i]->OnKursowanie = [this, dalej, i](const std::string& n, std::int32_t d, bool kursuje) {
                if (dalej) dalej(n, d, kursuje);
                kursy.push_back({KodyPosterunkow[i], n, kursuje, Minuta()});
            };
        }
    }
    int Minuta() const { return static_cast<int>(k->st.SRK1.Czas() * Doba); }
    // From day d (1 Monday) hh:mm at the top speed until `minuty` of the
    // simulated clock have passed, as a script runs it.
    void Jedz(int dzien, const std::string& godzina, int minuty) {
        stationrun::Wykonaj(*k, "start " + std::to_string(dzien) + " " + godzina);
        od = Minuta();
        const int cel = od + minuty;
        char moment[32];
        std::snprintf(moment, sizeof moment, "run-to %d %02d:%02d", cel / Doba % 7 + 1, cel % Doba / 60, cel % 60);
        stationrun::Wykonaj(*k, moment);
        doo = Minuta();
    }
    // The post trains that come up for their run between `a` and `b` (minutes
    // of the week): a post takes a train up before its time by its largest
    // earliness, its running time and five minutes more. Trains that wait
    // for another one's consist come up only once that one has reached the
    // post.
    std::map<std::string, std::vector<int>> Oczekiwane(int a, int b) const {
        std::map<std::string, std::vector<int>> w;
        for (const std::string& l : resourceLines("ROZKLAD")) {
            std::vector<std::string> p;
            std::istringstream s(l);
            for (std::string f; std::getline(s, f, ' ');) p.push_back(f);
            const auto kod = std::find(KodyPosterunkow.begin(), KodyPosterunkow.end(), p[24]);
            if (kod == KodyPosterunkow.end() || p[12] != "none") continue;
            const auto& konf = KonfiguracjePosterunkow[static_cast<std::size_t>(kod - KodyPosterunkow.begin())];
            const int t = static_cast<int>(*CzasRozkladu(p[3]) * Doba + 0.5);
            const int wczesniej = std::min(720, std::abs(std::stoi(p[8]))) + konf.CzasPrzej + 5;
            const std::vector<std::uint8_t> dni = DniKursowania(p[2]).value();
            for (std::uint8_t d : dni) {
                const int m = ((d * Doba + t - wczesniej) % Tydzien + Tydzien) % Tydzien;
                if (m >= a && m < b) w[p[10]].push_back(m);
            }
        }
        return w;
    }

    std::ostringstream out;
    std::unique_ptr<stationrun::Kontekst> k;
    std::vector<TKurs> kursy;
    int od = 0, doo = 0;
};

TEST_F(RozkladTygodnia, StartUpLoadsTheWholeTimetable) {
    EXPECT_EQ(k->st.ParametryPociagow.size(), 228u);
    EXPECT_EQ(k->st.PozycjeRozkladu.size(), 228u);
    const std::array<TPostR*, 4> posty = k->st.PosterunkiR();
    const std::array<std::size_t, 4> linie = {29, 78, 88, 9};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(posty[i]->Rozklad().size(), linie[i]) << KodyPosterunkow[i];
    for (const std::string& l : k->st.Dziennik.Linie) EXPECT_EQ(l.find("Błąd"), std::string::npos) << l;
}

// Every post train of a weekday morning and of a Sunday morning comes up once
// and no other does; nothing goes wrong in the station meanwhile.
TEST_F(RozkladTygodnia, PostsTakeUpTheirTrainsOfTheDay) {
    for (const auto& [dzien, godzina, minuty, najmniej] :
         {std::tuple{1, "03:30", 240, 25u}, std::tuple{7, "05:00", 180, 8u}}) {
        kursy.clear();
        Jedz(dzien, godzina, minuty);
        const auto wszystkie = Oczekiwane(od - 1, doo + 1);
        const auto pewne = Oczekiwane(od + 1, doo - 1);
        std::map<std::string, int> ile;
        for (const TKurs& x : kursy) {
            ++ile[x.numer];
            EXPECT_TRUE(wszystkie.count(x.numer)) << x.post << " " << x.numer << " not due by day " << dzien;
        }
        for (const auto& [n, m] : pewne) EXPECT_EQ(ile[n], static_cast<int>(m.size())) << n << " on day " << dzien;
        EXPECT_GE(pewne.size(), najmniej) << "the stretch has the trains of its day, day " << dzien;
    }
    for (const std::string& l : k->st.Dziennik.Linie) EXPECT_EQ(l.find("[ERR]"), std::string::npos) << l;
}

// The lines are long enough for the timetable's running times: a train
// handed over at a boundary at the post's own speed (TestowoW 80 km/h,
// TestowoZ 60, the factory 20) reaches the section of the station's entry
// signal (the factory's: signal Y) no later than its timetable has it at the
// station, less the half minute the post takes at the least to let it go
// and the train to pass the points.
TEST_F(RozkladTygodnia, TrainsFromThePostsRunTheLinesInTheirTimetablesTime) {
    struct TLinia {
        const char* kod;
        std::vector<const char*> przygotowanie;  // the far end and the entry route
        const char* pociag;
        const char* obwod;  // the entry signal's section
    };
    const std::vector<TLinia> linie = {
        {"tw", {"press A 1000"}, "train 2001 0 EN57,13,2 80", "ItA"},
        {"tz",
         {"farend BLC1Z UstawSem2 1", "farend BLC1Z UstawSem2 0", "advance 2000", "farend BLC1Z BlokujPo2",
          "advance 3000", "press C 1000"},
         "train 2002 2 EN57,13,2 60", "ItC"},
        {"tm", {}, "train 2003 5 SM42[1k],3,1 20", "ItY"},
    };
    for (const TLinia& l : linie) {
        k = std::make_unique<stationrun::Kontekst>(out);
        ASSERT_TRUE(k->Uruchom());
        stationrun::Wykonaj(*k, "pull pn_w 500");
        for (const char* w : l.przygotowanie) stationrun::Wykonaj(*k, w);
        stationrun::Wykonaj(*k, "advance 3000");
        const std::size_t obwod = static_cast<std::size_t>(k->Obwod(l.obwod));
        stationrun::Wykonaj(*k, l.pociag);
        const double od = k->st.SRK1.Czas();
        k->st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        while (k->st.SRK1.Obwody.at(obwod).LicznikOsi == 0 && k->st.SRK1.Czas() < od + 15.0 / Doba) k->Przewin(10);
        const double minuty = (k->st.SRK1.Czas() - od) * Doba;
        EXPECT_GT(minuty, 2.0) << l.kod << ": the train reached the entry signal";
        // The shortest running time the timetable gives from this post.
        int najkrotszy = Doba;
        for (const std::string& t : resourceLines("ROZKLAD")) {
            std::vector<std::string> p;
            std::istringstream s(t);
            for (std::string f; std::getline(s, f, ' ');) p.push_back(f);
            if (p[24] != l.kod) continue;
            const int przejazd = static_cast<int>((*CzasRozkladu(p[31]) - *CzasRozkladu(p[3])) * Doba + Doba + 0.5) % Doba;
            najkrotszy = std::min(najkrotszy, przejazd);
        }
        EXPECT_GE(najkrotszy, minuty + 0.5) << l.kod << ": the line takes " << minuty << " min";
    }
}

}  // namespace
}  // namespace nemb
