// A day of the built-in timetable with the automatic signaller of the
// headless runs doing the duty officer's part: it answers the neighbours'
// calls, sets the routes, works the line blocks and announces departures.
// Every train of the day that comes in goes out again or is renumbered;
// only the factory siding's and track 22's trips, which need shunting,
// are left to a person.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>
#include <unistd.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AutoDyzurny.h"
#include "StationRun.h"
#include "common/TimeTexts.h"
#include "common/Tydzien.h"
#include "interlocking/Grupy.h"
#include "interlocking/Zaleznosci.h"
#include "posts/PostR.h"

namespace nemb {
namespace {

constexpr double Minuta = 1.0 / 1440.0;

// Who is on the line a train leaves on towards each neighbour, or comes
// in from there. As the neighbour's own record of the track a train leaves
// on has it (the single track to Testowo Wschodnie, track 2 to Testowo
// Zachodnie, track 1 to Wilamowice): a train it has announced or is sending
// this way, until the line block shows the line free behind it, and one the
// station asked for or announced, until the neighbour has received it. On
// the layout: a train from that neighbour until it comes onto a station
// track (on a double line it comes on its own track, but its way in crosses
// the way out), and one for it once it has left the station tracks.
class LinieSasiadow {
public:
    void Krok(Station& st) {
        const double teraz = st.SRK1.Czas();
        const auto jest = [&](int linia, const std::string& numer) {
            if (linia < 0 || numer.empty()) return;
            auto& o = okresy_[static_cast<std::size_t>(linia)][numer];
            if (!o.empty() && o.back().second >= poprzedni_) o.back().second = teraz;
            else if (o.empty() || o.back().second != teraz) o.emplace_back(teraz, teraz);
        };
        const std::array<const TPostR*, 3> posty{&st.TestowoW, &st.TestowoZ, &st.Wilamowice};
        for (std::size_t linia = 0; linia < posty.size(); ++linia) {
            const int l = static_cast<int>(linia);
            for (const TTor& t : posty[linia]->TablicaTorow()) {
                if (!t.exists || t.name != Linie[linia].tor) continue;
                if (t.mode >= 1 && t.mode <= 3) jest(l, t.wyp);
                jest(l, t.lineTrain);
                jest(l, t.kmTrip);
                jest(l, t.kmAnnounced);
                for (const std::string& e : t.expected) jest(l, e);
                for (const TPoc& q : t.queue)
                    if (q.announced || q.asked) jest(l, q.number);
            }
        }
        // The station tracks' circuits.
        static constexpr int ToryStacji[] = {13, 15, 16, 17, 19, 21, 28, 39};
        for (const TTrain& p : st.SRK1.Pociagi) {
            auto it = pociagi_.find(p.Numer);
            if (it == pociagi_.end()) {
                TPociag z;
                for (const TRJItem& r : st.PozycjeRozkladu)
                    if (r.Numer == p.Numer) z = {Linia(r.KodSkad), Linia(r.KodDokad), false};
                it = pociagi_.emplace(p.Numer, z).first;
            }
            TPociag& z = it->second;
            if (z.skad < 0 && z.dokad < 0) continue;
            const bool naStacji = std::any_of(p.Osie.begin(), p.Osie.end(), [&](const TAxle& os) {
                const int o = st.SRK1.ObwodOsi(os);
                return std::find(std::begin(ToryStacji), std::end(ToryStacji), o) != std::end(ToryStacji);
            });
            z.byl = z.byl || naStacji;
            if (!z.byl) jest(z.skad, p.Numer);
            else if (!naStacji) jest(z.dokad, p.Numer);
        }
        poprzedni_ = teraz;
    }
    // Of the stretch from `od` to `koniec`, the time when no train but
    // `numer` was on the line to the neighbour `kod`.
    double Wolna(const std::string& kod, const std::string& numer, double od, double koniec) const {
        std::vector<std::pair<double, double>> zajeta;
        if (const int l = Linia(kod); l >= 0)
            for (const auto& [inny, o] : okresy_[static_cast<std::size_t>(l)])
                if (inny != numer)
                    for (const auto& [a, b] : o)
                        if (b > od && a < koniec) zajeta.emplace_back(std::max(a, od), std::min(b, koniec));
        std::sort(zajeta.begin(), zajeta.end());
        double wolna = 0.0, doKad = od;
        for (const auto& [a, b] : zajeta) {
            if (a > doKad) wolna += a - doKad;
            doKad = std::max(doKad, b);
        }
        return wolna + std::max(0.0, koniec - doKad);
    }

private:
    struct TLinia {
        std::string_view kod;  // the neighbour in the timetable
        std::string_view tor;  // its name for the track a train leaves on
    };
    static constexpr TLinia Linie[] = {{"tw", "1"}, {"tz", "2"}, {"wi", "1"}};
    static int Linia(std::string_view kod) {
        for (std::size_t l = 0; l < std::size(Linie); ++l)
            if (Linie[l].kod == kod) return static_cast<int>(l);
        return -1;
    }
    // Per line, each train's stretches of time on it, days.
    std::array<std::map<std::string, std::vector<std::pair<double, double>>>, 3> okresy_;
    struct TPociag {
        int skad = -1, dokad = -1;  // lines, -1 none
        bool byl = false;           // has been on a station track
    };
    std::map<std::string, TPociag> pociagi_;
    double poprzedni_ = -1.0;
};

TEST(AutoDyzurny, PoniedzialekPrzechodziPrzezStacje) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    // When each point unit came to lie at its other end.
    std::vector<std::vector<double>> przelozenia(Jednostki.size());
    std::vector<int> lezy(Jednostki.size(), -1);  // 1 plus, 0 minus, -1 not yet seen at an end
    LinieSasiadow linie;
    k.PoKroku = [&] {
        for (std::size_t j = 0; j < Jednostki.size(); ++j) {
            const TJednostka& u = Jednostki[j];
            const int teraz = k.st.USRK.Wykryta(u, true) ? 1 : k.st.USRK.Wykryta(u, false) ? 0 : -1;
            if (teraz < 0 || teraz == lezy[j]) continue;
            if (lezy[j] >= 0) przelozenia[j].push_back(k.st.SRK1.Czas());
            lezy[j] = teraz;
        }
        linie.Krok(k.st);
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

    // The longest wait of a train, on thirty seeds of this Monday: 9 to 41
    // minutes (19 with this one), the longest always a train for a single
    // line at its track while trains from the far end come first; before a
    // train is at its track (at an entry signal, or for the next track), at
    // most 15. The line a waiting train leaves on stands free meanwhile for
    // the minutes the signaller needs once it frees (the end block behind
    // the train in, asking for the way again, the route, the barriers): at
    // most 7.5 of any wait on those seeds. A lock-up, or a train held with
    // its line free, shows in these.
    constexpr double NajdluzszyPostoj = 45 * Minuta, PostojPrzedTorem = 20 * Minuta, LiniaWolna = 10 * Minuta;
    int wyjechaly = 0;
    for (const auto& p : k.Dyzurny->Pociagi()) {
        SCOPED_TRACE(p.Numer);
        if (p.Manewrowy) continue;  // the siding's and track 22's trips
        // Still in the area only if it came in the last half hour.
        if (p.Wyjazd < 0) EXPECT_GT(p.Wjazd, 1.0 - 30 * Minuta) << "stuck since " << p.Wjazd;
        else ++wyjechaly;
        EXPECT_LT(p.Postoj, NajdluzszyPostoj) << "waited in " << p.Gdzie;
        if (!p.PostojDoWyjazdu) {
            EXPECT_LT(p.Postoj, PostojPrzedTorem) << "waited in " << p.Gdzie << " before it came to its track";
            continue;
        }
        const TRJItem* r = nullptr;
        for (const TRJItem& w : k.st.PozycjeRozkladu)
            if (w.Numer == p.Numer) r = &w;
        ASSERT_NE(r, nullptr);
        const double wolna = linie.Wolna(r->KodDokad, p.Numer, p.PostojOd, p.PostojOd + p.Postoj);
        EXPECT_LE(wolna, LiniaWolna) << "waited " << p.Postoj / Minuta << " min in " << p.Gdzie << " from "
                                     << CzasZSekundami(p.PostojOd) << ", the line to " << r->KodDokad << " free for "
                                     << wolna / Minuta << " min of it";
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

// A route set by another hand and left standing with nobody to use it (K
// into track 1b, its signal put back to stop by a pull of its release
// button let go too soon, which leaves it locked) meets the way in of every
// train from Wilamowice: the signaller releases it once it has stood unused
// a while, and the trains come in and go on.
TEST(AutoDyzurny, ZwalniaNieuzywanaDrogeNaDrodzePociagu) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    for (const char* l : {"seed 1", "start 1 00:00", "fault-level 0", "hold K", "press 1b_p 1500", "letgo K",
                          "advance 30000", "pull zk 500", "advance 2000"})
        stationrun::Wykonaj(k, l);
    const TPrzebiegPociagowy& kDo1b = k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::K];
    ASSERT_TRUE(kDo1b.Zamkniety && !kDo1b.Ustawiony);
    for (const char* l : {"auto-signaller on", "run-to 1 02:30"}) stationrun::Wykonaj(k, l);
    EXPECT_FALSE(kDo1b.Zamkniety);
    int wyjechaly = 0;
    for (const auto& p : k.Dyzurny->Pociagi()) wyjechaly += p.Wyjazd >= 0;
    EXPECT_GE(wyjechaly, 2) << "no train got through";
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
