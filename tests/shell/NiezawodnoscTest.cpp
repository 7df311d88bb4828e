// Reliability of the whole built-in station over longer runs: a save and a
// load at random moments change nothing of what follows, and the station at
// the highest fault level keeps running while the technician repairs every
// reported fault within the time his counter promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "Bezpieczenstwo.h"
#include "StationRun.h"
#include "common/ByteStream.h"
#include "shell/KontrolaUsterek.h"
#include "shell/TimeTexts.h"

namespace nemb {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Wiersze(const fs::path& p) {
    std::ifstream f(p);
    std::vector<std::string> w;
    for (std::string l; std::getline(f, l);) w.push_back(l);
    return w;
}

// Where two state images part: the block or section and the byte.
std::string Roznica(stationrun::Kontekst& k, const std::vector<std::uint8_t>& x, const std::vector<std::uint8_t>& y) {
    std::size_t i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
    if (i == x.size() && i == y.size()) return "none";
    // The components' blocks in the file's order, measured on this station.
    Station& st = k.st;
    const std::pair<const char*, std::function<void(ByteWriter&)>> bloki[] = {
        {"TSRK", [&](ByteWriter& w) { st.SRK1.ZapiszStan(w); }},
        {"Pulpit", [&](ByteWriter& w) { st.Pulpit.ZapiszStan(w); }},
        {"PulpitTel", [&](ByteWriter& w) { st.PulpitTel.ZapiszStan(w); }},
        {"PulpitRadio", [&](ByteWriter& w) { st.PulpitRadio.ZapiszStan(w); }},
        {"BLC1W", [&](ByteWriter& w) { st.BLC1W.ZapiszStan(w); }},
        {"BLC1Z", [&](ByteWriter& w) { st.BLC1Z.ZapiszStan(w); }},
        {"BLC2Z", [&](ByteWriter& w) { st.BLC2Z.ZapiszStan(w); }},
        {"BLC1L", [&](ByteWriter& w) { st.BLC1L.ZapiszStan(w); }},
        {"EAP2L", [&](ByteWriter& w) { st.EAP2L.ZapiszStan(w); }},
        {"TestowoW", [&](ByteWriter& w) { st.TestowoW.ZapiszStan(w); }},
        {"TestowoZ", [&](ByteWriter& w) { st.TestowoZ.ZapiszStan(w); }},
        {"Wilamowice", [&](ByteWriter& w) { st.Wilamowice.ZapiszStan(w); }},
        {"Dedido", [&](ByteWriter& w) { st.DEDIDO.ZapiszStan(w); }},
        {"PostSKPTW", [&](ByteWriter& w) { st.PostSKPTW.ZapiszStan(w); }},
        {"Tecza", [&](ByteWriter& w) { st.Tecza.ZapiszStan(w); }},
        {"ERP5", [&](ByteWriter& w) { st.erp5p.ZapiszStan(w); }},
        {"KM1044", [&](ByteWriter& w) { st.KM1044.ZapiszStan(w); }},
        {"KM69708", [&](ByteWriter& w) { st.KM69708.ZapiszStan(w); }},
        {"KM72034", [&](ByteWriter& w) { st.KM72034.ZapiszStan(w); }},
    };
    std::size_t poczatek = 14;
    for (const auto& [nazwa, zapisz] : bloki) {
        ByteWriter w;
        zapisz(w);
        if (i < poczatek + w.take().size()) return std::string(nazwa) + " +" + std::to_string(i - poczatek);
        ByteWriter w2;
        zapisz(w2);
        poczatek += w2.take().size();
    }
    return "the shell's sections +" + std::to_string(i - poczatek) + " of " + std::to_string(x.size() - poczatek);
}

// A save and a load as the user makes them; the image saved again must be
// the very bytes that were loaded.
void ZapiszIWczytaj(stationrun::Kontekst& k) {
    const stationrun::TPrzeladowanie p = stationrun::PrzeladujStan(k);
    if (!p.wpis.empty()) {
        ASSERT_NE(p.wpis.find("Wczytano stan symulacji test"), std::string::npos);
    }
    ASSERT_TRUE(p.znowu == p.obraz) << "save, load, save gave other bytes at " << CzasZSekundami(k.st.SRK1.Czas())
                                    << ": " << Roznica(k, p.obraz, p.znowu);
}

std::vector<std::string> Skrypty() {
    std::vector<std::string> s;
    for (const auto& e : fs::directory_iterator(NEMB_TEST_DATA_DIR))
        if (e.path().extension() == ".script") s.push_back(e.path().stem().string());
    std::sort(s.begin(), s.end());
    return s;
}

// Every golden script of station-run, run twice: once as it stands and once
// with a save and a load at three random moments (inside a long "advance"
// too). The traces and the final states must be the same.
class ZapisWczytanie : public testing::TestWithParam<std::string> {};

TEST_P(ZapisWczytanie, ChangesNothingOfTheRun) {
    const std::vector<std::string> wiersze = Wiersze(fs::path(NEMB_TEST_DATA_DIR) / (GetParam() + ".script"));
    std::mt19937 los(static_cast<unsigned>(std::hash<std::string>{}(GetParam())));
    std::set<std::size_t> chwile;
    for (int i = 0; i < 3; ++i) chwile.insert(los() % wiersze.size());

    std::ostringstream outA, outB;
    stationrun::Kontekst a(outA), b(outB);
    ASSERT_TRUE(a.Uruchom());
    ASSERT_TRUE(b.Uruchom());
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        stationrun::Wykonaj(b, wiersze[i]);
        const skrypt::Argumenty s = skrypt::Slowa(wiersze[i]);
        if (!chwile.count(i)) {
            stationrun::Wykonaj(a, wiersze[i]);
        } else if (s.size() == 2 && s[0] == "advance" && std::stoi(s[1]) >= 20) {
            // A moment inside the advance, on a tick.
            const int ms = std::stoi(s[1]);
            const int przed = 10 * static_cast<int>(los() % static_cast<unsigned>(ms / 10));
            a.Przewin(static_cast<std::uint32_t>(przed));
            ZapiszIWczytaj(a);
            a.Przewin(static_cast<std::uint32_t>(ms - przed));
        } else {
            ZapiszIWczytaj(a);
            stationrun::Wykonaj(a, wiersze[i]);
        }
        ASSERT_FALSE(HasFatalFailure()) << "line " << i + 1 << ": " << wiersze[i];
    }
    EXPECT_EQ(outA.str(), outB.str());
    const auto ka = a.st.ObrazStanu(), kb = b.st.ObrazStanu();
    EXPECT_TRUE(ka == kb) << "the final states differ: " << Roznica(a, kb, ka);
}

INSTANTIATE_TEST_SUITE_P(SkryptyStacji, ZapisWczytanie, testing::ValuesIn(Skrypty()), [](const auto& info) {
    std::string n = info.param;
    for (char& c : n)
        if (c == '-') c = '_';
    return n;
});

// Ten simulated ms a tick at the top speed, the speed held there whatever
// the station asks (a ringing telephone nobody answers would hold it at 1x).
void Biegnij(Station& st, int tykniecia) {
    for (int i = 0; i < tykniecia; ++i) {
        st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
        st.Krok(10);
        st.Timer1Timer();
        ASSERT_FALSE(st.SRK1.PetlaZablokowana()) << "the station stopped on an error at "
                                                 << CzasZSekundami(st.SRK1.Czas()) << ": " << st.Dziennik.Linie.back();
    }
}

double Ms(const Station& st) { return st.SRK1.Czas() * 86400000.0; }

// Fault checks come 500 to 1499 ms apart, each on a tick: at the top speed a
// tick is 1000 ms, so they are at most two ticks apart.
constexpr double MsNaSprawdzenie = 2000.0;

// The station from Monday 06:00 at fault level 10 for four simulated hours,
// with a random fault of the dialog every twenty minutes on top of those the
// station draws itself. Every fault is reported to the technician as soon as
// the dialog shows it; each must be repaired within the checks his counter
// and the queue before it allow. Then, with no
// new faults, the queue runs dry: nothing is left faulty or queued.
TEST(Niezawodnosc, AtFaultLevel10TheTechnicianRepairsEveryReportedFaultInTime) {
    std::ostringstream out;
    stationrun::Kontekst k(out);
    ASSERT_TRUE(k.Uruchom());
    Station& st = k.st;
    st.WczytajStan("START1", false);
    st.Ustawienia.UstawUsterki(10);
    KontrolaUsterek& kt = st.Kontrola;

    struct TZgloszona {
        double termin;  // simulated ms
        std::string nazwa;
    };
    std::map<std::pair<int, int>, TZgloszona> zgloszone;
    int usterek = 0, naprawionych = 0;
    // A tick; a reported fault is done once the technician has taken it
    // from his queue (a device may fail again soon after, a new fault).
    auto tyknij = [&] {
        Biegnij(st, 1);
        for (auto it = zgloszone.begin(); it != zgloszone.end();) {
            const TZgloszenieUsterki z{it->first.first, it->first.second};
            if (std::find(kt.KolejkaMontera.begin(), kt.KolejkaMontera.end(), z) != kt.KolejkaMontera.end()) {
                ASSERT_LE(Ms(st), it->second.termin)
                    << it->second.nazwa << " is still queued at " << CzasZSekundami(st.SRK1.Czas());
                ++it;
            } else {
                it = zgloszone.erase(it);
                ++naprawionych;
            }
        }
    };
    // What the fault dialog shows faulty and is not reported yet, reported.
    auto zglos = [&] {
        kt.OdswiezUsterki();
        for (int l = 1; l <= 4; ++l) {
            const TListaUSRK& lista = kt.Listy[static_cast<std::size_t>(l - 1)];
            for (int w = 0; w < static_cast<int>(lista.Nazwy.size()); ++w) {
                if (!lista.Usterka[static_cast<std::size_t>(w)] || zgloszone.count({l, w})) continue;
                const std::size_t przed = kt.KolejkaMontera.size();
                const double sprawdzen = kt.OdliczanieMontera + 360.0 * static_cast<double>(przed) + 2.0;
                kt.ZglosUsterke(l, w);
                ++usterek;
                if (kt.KolejkaMontera.size() > przed)
                    zgloszone[{l, w}] = {Ms(st) + sprawdzen * MsNaSprawdzenie, lista.Nazwy[static_cast<std::size_t>(w)]};
            }
        }
    };

    for (int minuta = 0; minuta < 4 * 60; ++minuta) {
        if (minuta % 20 == 0) kt.LosowaUsterka();
        for (int i = 0; i < 60; ++i) tyknij();
        if (HasFatalFailure()) return;
        zglos();
    }
    EXPECT_GE(usterek, 12);
    st.Ustawienia.UstawUsterki(0);
    for (int minuta = 0; minuta < 3 * 60 && !zgloszone.empty(); ++minuta) {
        for (int i = 0; i < 60; ++i) tyknij();
        if (HasFatalFailure()) return;
        zglos();
    }
    EXPECT_TRUE(zgloszone.empty()) << zgloszone.begin()->second.nazwa << " was never repaired";
    EXPECT_TRUE(kt.KolejkaMontera.empty());
    EXPECT_GT(naprawionych, 0);
    for (const TListaUSRK& l : kt.Listy)
        for (bool u : l.Usterka) EXPECT_FALSE(u);
}

// Three simulated hours of the evening's traffic from the start state of
// Monday 18:00 at the top speed, twice: once straight, once with a save and
// a load at three random moments. The logs and the final states must agree.
TEST(Niezawodnosc, HoursOfTrafficRunTheSameAcrossSavesAndLoads) {
    std::ostringstream outA, outB;
    stationrun::Kontekst a(outA), b(outB);
    ASSERT_TRUE(a.Uruchom());
    ASSERT_TRUE(b.Uruchom());
    for (stationrun::Kontekst* k : {&a, &b}) {
        k->st.WczytajStan("START2", false);
        k->st.Los.setSeed(43);  // the posts' new staff drew from each station's own history
    }
    std::mt19937 los(43);
    std::set<int> chwile;
    for (int i = 0; i < 3; ++i) chwile.insert(static_cast<int>(los() % (3 * 3600)));
    for (int s = 0; s < 3 * 3600; ++s) {
        if (chwile.count(s)) ZapiszIWczytaj(a);
        Biegnij(a.st, 1);
        Biegnij(b.st, 1);
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(a.st.Dziennik.Linie, b.st.Dziennik.Linie);
    const auto ka = a.st.ObrazStanu(), kb = b.st.ObrazStanu();
    EXPECT_TRUE(ka == kb) << "the final states differ: " << Roznica(a, kb, ka);
}

// The first line where two traces part, with its number.
std::string PierwszaRoznica(const std::string& x, const std::string& y) {
    std::istringstream a(x), b(y);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ja = static_cast<bool>(std::getline(a, la)), jb = static_cast<bool>(std::getline(b, lb));
        if (!ja && !jb) return "none";
        if (!ja || !jb || la != lb) return "line " + std::to_string(n) + ":\n  " + la + "\n  " + lb;
    }
}

// A day of random operation (the automatic signaller and the random hand,
// shunting routes too) for six simulated hours, twice: once straight, once
// with a save and a load every ten simulated minutes, each into a station
// started afresh, which carries the run on (the signaller, the hand, the
// generator and the run's clock come over; what the file forgets, it
// lacks). At every load the two stations are the same to the byte,
// whatever the interlocking counts and keeps (its routes, the overlaps it
// keeps, the points it threw, the automatic setting's requests), the
// points, the signals and the trains; and the traces agree.
TEST(Niezawodnosc, ARandomDayRunsTheSameWithASaveAndALoadEveryTenMinutes) {
    // The run with loads: its context and output, replaced at every load;
    // the trace of the contexts before.
    auto outA = std::make_unique<std::ostringstream>();
    auto a = std::make_unique<stationrun::Kontekst>(*outA);
    std::string sladA;
    std::ostringstream outB;
    stationrun::Kontekst b(outB);
    for (stationrun::Kontekst* k : {a.get(), &b}) {
        ASSERT_TRUE(k->Uruchom());
        for (const char* l : {"seed 2", "start 1 06:00", "fault-level 0", "auto-signaller on", "random-hand on 2 shunting"})
            stationrun::Wykonaj(*k, l);
    }
    constexpr double Minuta = 1.0 / 1440.0;
    const double poczatek = a->st.SRK1.Czas();
    double wczytanie = poczatek + 10.0 * Minuta;
    int wczytan = 0;
    for (long tick = 0; a->st.SRK1.Czas() < poczatek + 360.0 * Minuta; ++tick) {
        for (stationrun::Kontekst* k : {a.get(), &b}) {
            // The speed back to the top now and then: a ringing telephone holds it at 1x.
            if (tick % 100 == 0) k->st.Predkosc.UstawPozycje(TPredkosc::Najwieksza);
            k->Przewin(10);
        }
        if (a->st.SRK1.Czas() < wczytanie) continue;
        const std::vector<std::uint8_t> obrazB = b.st.ObrazStanu();
        auto outN = std::make_unique<std::ostringstream>();
        auto n = std::make_unique<stationrun::Kontekst>(*outN);
        ASSERT_TRUE(n->Uruchom());
        // Its first tick, as in the program before the user can load: the
        // crossing terminal's warning window gets its text then.
        n->Przewin(10);
        outN->str("");
        const stationrun::TPrzeladowanie p = n->Przejmij(*a);
        sladA += outA->str();
        a = std::move(n);
        outA = std::move(outN);
        ASSERT_TRUE(p.obraz == obrazB) << "the runs parted before " << CzasZSekundami(a->st.SRK1.Czas()) << ": "
                                       << Roznica(*a, obrazB, p.obraz) << "\n"
                                       << PierwszaRoznica(sladA, outB.str());
        ASSERT_TRUE(p.znowu == p.obraz) << "save, load, save gave other bytes: " << Roznica(*a, p.obraz, p.znowu);
        wczytanie += 10.0 * Minuta;
        ++wczytan;
    }
    EXPECT_EQ(wczytan, 36);
    EXPECT_EQ(PierwszaRoznica(sladA + outA->str(), outB.str()), "none");
    EXPECT_GT(a->Reka->Ruchy(), 50) << "the hand acted";
    EXPECT_EQ(a->Reka->Ruchy(), b.Reka->Ruchy());
}

}  // namespace
}  // namespace nemb
