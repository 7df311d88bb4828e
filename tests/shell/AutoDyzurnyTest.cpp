// A day of the built-in timetable with the automatic signaller of the
// headless runs doing the duty officer's part: it answers the neighbours'
// calls, sets the routes, works the line blocks and announces departures.
// Every train of the day that comes in goes out again or is renumbered;
// only the factory siding's and track 22's trips, which need shunting,
// are left to a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/TimeTexts.h"
#include "common/Tydzien.h"
#include "interlocking/Grupy.h"
#include "interlocking/Zaleznosci.h"

namespace nemb {
namespace {

constexpr double Minuta = 1.0 / 1440.0;

TEST(AutoDyzurny, PoniedzialekPrzechodziPrzezStacje) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    // When each point unit came to lie at its other end.
    std::vector<std::vector<double>> przelozenia(Jednostki.size());
    std::vector<int> lezy(Jednostki.size(), -1);  // 1 plus, 0 minus, -1 not yet seen at an end
    k.PoKroku = [&] {
        for (std::size_t j = 0; j < Jednostki.size(); ++j) {
            const TJednostka& u = Jednostki[j];
            const int teraz = k.st.USRK.Wykryta(u, true) ? 1 : k.st.USRK.Wykryta(u, false) ? 0 : -1;
            if (teraz < 0 || teraz == lezy[j]) continue;
            if (lezy[j] >= 0) przelozenia[j].push_back(k.st.SRK1.Czas());
            lezy[j] = teraz;
        }
    };
    for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on", "run-to 2 00:00"})
        stationrun::Wykonaj(k, l);
    k.PoKroku = nullptr;

    // Two trains whose routes want a point each its own way take turns:
    // no point goes over, back and over again within a minute.
    for (std::size_t j = 0; j < Jednostki.size(); ++j) {
        const std::vector<double>& t = przelozenia[j];
        for (std::size_t i = 2; i < t.size(); ++i)
            if (t[i] - t[i - 2] <= Minuta) {
                ADD_FAILURE() << Jednostki[j].Nazwa << " thrown over and back again at " << CzasZSekundami(t[i]);
                break;
            }
    }

    const std::vector<stationrun::AutoDyzurny::TPociag> pociagi = k.Dyzurny->Pociagi();
    const auto rozklad = [&](const std::string& numer) -> const TRJItem* {
        for (const TRJItem& r : k.st.PozycjeRozkladu)
            if (r.Numer == numer) return &r;
        return nullptr;
    };
    int wyjechaly = 0;
    for (const auto& p : pociagi) {
        SCOPED_TRACE(p.Numer);
        if (p.Manewrowy) continue;  // the siding's and track 22's trips
        // Still in the area only if it came in the last half hour.
        if (p.Wyjazd < 0) EXPECT_GT(p.Wjazd, 1.0 - 30 * Minuta) << "stuck since " << p.Wjazd;
        else ++wyjechaly;
        // A train may wait its turn on a line both ends send trains over
        // while trains from the far end come first: which end gets the line
        // first moves the longest wait by a quarter of an hour with small
        // changes of timing (39.8 min at the last count). A lock-up leaves
        // trains in the area, or keeps one far longer.
        EXPECT_LT(p.Postoj, 60 * Minuta) << "waited in " << p.Gdzie;
        if (p.Postoj < 20 * Minuta) continue;
        // A long wait is the line's turn: while this one is here, the far
        // end of the line it goes out on sends a train in (38107 to
        // Wilamowice waits on 4b while 34124 comes from there).
        const TRJItem* r = rozklad(p.Numer);
        ASSERT_NE(r, nullptr);
        const double koniec = p.Wyjazd < 0 ? 1.0 : p.Wyjazd;
        const bool zDrugiegoKonca = std::any_of(pociagi.begin(), pociagi.end(), [&](const auto& q) {
            const TRJItem* rq = rozklad(q.Numer);
            return &q != &p && rq && rq->KodSkad == r->KodDokad && q.Wjazd > p.Wjazd && q.Wjazd < koniec;
        });
        EXPECT_TRUE(zDrugiegoKonca) << "waited " << p.Postoj / Minuta << " min in " << p.Gdzie << " with no train from "
                                    << r->KodDokad;
    }
    EXPECT_GT(wyjechaly, 100);

    // The posts give up only the factory's own trips, which wait for the
    // ones the signaller could not shunt in.
    std::istringstream wiersze(out.str());
    for (std::string w; std::getline(wiersze, w);) {
        if (w.find("zbyt długi czas oczekiwania") != std::string::npos) {
            EXPECT_NE(w.find("[TM]"), std::string::npos) << w;
        }
        EXPECT_EQ(w.find("wykolej"), std::string::npos) << w;
    }
}

// A route whose release fails behind its train (as the higher fault levels
// make it now and then) stays locked with its signal at stop and holds its
// points against every route it meets: the signaller releases it by hand
// once the train has left it.
TEST(AutoDyzurny, ZwalniaRecznieDrogeZamknietaZaPociagiem) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "auto-signaller on"}) stationrun::Wykonaj(k, l);
    Zaleznosci& z = k.st.USRK;
    const TPrzebiegPociagowy& p = z.FlagiPrzebiegow.Pociagowe[gp::P];
    long tick = 0;
    bool zawiodlo = false;
    const auto tyknij = [&] {
        // At 1x while P is locked before its release, so that the release,
        // due 200 ms after the train has left the release circuit, is still
        // pending after a tick.
        if (p.Zamkniety && !zawiodlo) k.st.Predkosc.UstawPozycje(TPredkosc::Normalna);
        else if (tick % 100 == 0) k.st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        ++tick;
        k.Przewin(10);
        out.str({});
    };

    // The first train from Wilamowice goes on from track 2b through P, a
    // little after 01:15. Its release is dropped, as a failed one is.
    while (!zawiodlo && k.st.SRK1.Czas() < 2 * 60 * Minuta) {
        tyknij();
        auto& doZwolnienia = z.FlagiDoWyzerowania;
        const auto zwolnienie = std::find_if(doZwolnienia.begin(), doZwolnienia.end(), [](const TZwlokaFlagi& f) {
            return f.Flaga == FlagaZamknietyP(gp::P);
        });
        if (zwolnienie == doZwolnienia.end() || !p.Wykorzystany) continue;
        doZwolnienia.erase(zwolnienie);
        zawiodlo = true;
    }
    ASSERT_TRUE(zawiodlo) << "no train ran through P";
    const double od = k.st.SRK1.Czas();
    tyknij();
    ASSERT_TRUE(p.Zamkniety) << "the route released itself";

    while (p.Zamkniety && DniOdDo(od, k.st.SRK1.Czas()) < 15 * Minuta) tyknij();
    EXPECT_FALSE(p.Zamkniety) << "still locked behind its train";
    EXPECT_FALSE(p.Wykorzystany);
}

// A hand that leaves the desk lets go of the buttons it holds, as a
// signaller's does: a point button left in would be acted on again by the
// interlocking whenever a point's detection changes, the point thrown back
// after anyone else throws it.
TEST(AutoDyzurny, RekaOdchodzacaOdPulpituPuszczaPrzyciski) {
    struct Przypadek {
        const char* wlacz;
        const char* wylacz;
    };
    for (const Przypadek& p : {Przypadek{"auto-signaller on", "auto-signaller off"},
                               Przypadek{"random-hand on 1", "random-hand off"}}) {
        SCOPED_TRACE(p.wlacz);
        std::ostringstream out;
        stationrun::Kontekst k(out);
        ASSERT_TRUE(k.Uruchom());
        for (const char* l : {"seed 1", "start 1 06:00", "fault-level 0"}) stationrun::Wykonaj(k, l);
        // The buttons pushed in or pulled out, beyond those that stand so
        // at the start (the two-position ones and the desk's standing enables).
        const auto wyjete = [&] {
            std::vector<int> w;
            const auto& przyciski = k.st.Pulpit.Przyciski();
            for (std::size_t n = 0; n < przyciski.size(); ++n)
                if (przyciski[n].pushed || przyciski[n].pulled) w.push_back(static_cast<int>(n));
            return w;
        };
        const std::vector<int> naStarcie = wyjete();
        const auto trzymane = [&] {
            std::vector<int> w = wyjete();
            std::erase_if(w, [&](int n) { return std::count(naStarcie.begin(), naStarcie.end(), n) != 0; });
            return w;
        };
        stationrun::Wykonaj(k, p.wlacz);
        for (int tick = 0; tick < 360000 && trzymane().empty(); ++tick) k.Przewin(10);
        const std::vector<int> wRece = trzymane();
        ASSERT_FALSE(wRece.empty()) << "the hand pressed nothing";
        stationrun::Wykonaj(k, p.wylacz);
        EXPECT_TRUE(trzymane().empty());
        for (const TTrzymanyPrzycisk& t : k.st.USRK.TrzymanePrzyciski)
            EXPECT_EQ(std::count(wRece.begin(), wRece.end(), t.Przycisk), 0) << "still held: " << t.Przycisk;
    }
}

int Przebiegi(const std::string& wyjscie) {
    const std::size_t p = wyjscie.rfind("auto-report ");
    const std::size_t r = wyjscie.find(" routes=", p);
    return p == std::string::npos || r == std::string::npos ? -1 : std::stoi(wyjscie.substr(r + 8));
}

// A state saved at Monday 06:00, loaded into a fresh station: the signaller
// switched on after the load takes the station as it finds it. Loaded again
// under the running signaller (the clock back at 06:00), it forgets what it
// knew of the later hours and sets routes again.
TEST(AutoDyzurny, PodejmujeWczytanaStacje) {
    // The process's own name: runs of the suite side by side must not load
    // or remove one another's file.
    const std::string plik = testing::TempDir() + "auto-dyzurny-0600-" + std::to_string(getpid()) + ".sav";
    {
        std::ostringstream out;
        stationrun::Kontekst k(out);
        ASSERT_TRUE(k.Uruchom());
        for (const char* l : {"seed 1", "start 1 06:00", "fault-level 0"}) stationrun::Wykonaj(k, l);
        stationrun::Wykonaj(k, "save " + plik);
    }
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    stationrun::Wykonaj(k, "load " + plik);
    ASSERT_NE(out.str().find("ok=1"), std::string::npos) << out.str();
    for (const char* l : {"fault-level 0", "auto-signaller on", "run-to 1 09:00", "auto-report"})
        stationrun::Wykonaj(k, l);
    const int poLoadzie = Przebiegi(out.str());
    EXPECT_GT(poLoadzie, 20);

    const std::size_t przed = out.str().size();
    stationrun::Wykonaj(k, "load " + plik);
    // Without the load the clock would run on to next Monday.
    ASSERT_NE(out.str().find("ok=1", przed), std::string::npos) << out.str().substr(przed);
    for (const char* l : {"run-to 1 07:00", "auto-report"}) stationrun::Wykonaj(k, l);
    EXPECT_GT(Przebiegi(out.str()), poLoadzie + 5);
    std::remove(plik.c_str());
}

}  // namespace
}  // namespace nemb
