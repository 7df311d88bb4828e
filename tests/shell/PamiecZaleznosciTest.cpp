// The interlocking's memory in the state file (the section after the header
// Zaleznosci::NaglowekPamieci), tried on the built-in station:
//  - every index in it is checked against the station before anything is
//    taken over: a damaged one refuses the file with its reason, and the
//    station stays as it was;
//  - a file written before the section was kept (cut off here) loads, and
//    a train running in behind its released route keeps the overlap beyond
//    its signal until it has stood, as if the file had said so;
//  - a route standing in a file is judged by these rules before its
//    aspect shows again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "StacjaZaleznosci.h"
#include "common/ByteStream.h"
#include "interlocking/DaneZaleznosci.h"
#include "interlocking/Grupy.h"
#include "shell/StateFileSections.h"

namespace nemb {
namespace {

// Where the memory's header text starts in a state image; the section runs
// from there to the closing header (its 14 bytes end the image).
std::size_t PoczatekPamieci(const std::vector<std::uint8_t>& obraz) {
    ByteWriter w;
    PiszTekst(w, Zaleznosci::NaglowekPamieci);
    const std::vector<std::uint8_t> naglowek = w.take();
    const auto it = std::find_end(obraz.begin(), obraz.end(), naglowek.begin(), naglowek.end());
    EXPECT_NE(it, obraz.end()) << "no memory section";
    return static_cast<std::size_t>(it - obraz.begin());
}

// The image as a version before the memory was kept wrote it: the header
// text and its section cut out, the closing header kept.
std::vector<std::uint8_t> BezPamieci(std::vector<std::uint8_t> obraz) {
    const std::size_t od = PoczatekPamieci(obraz);
    obraz.erase(obraz.begin() + static_cast<long>(od), obraz.end() - 14);
    return obraz;
}

// The image with its memory section (after the header text) replaced.
std::vector<std::uint8_t> ZPamiecia(std::vector<std::uint8_t> obraz, const std::vector<std::uint8_t>& sekcja) {
    ByteWriter w;
    PiszTekst(w, Zaleznosci::NaglowekPamieci);
    const std::size_t od = PoczatekPamieci(obraz) + w.take().size();
    obraz.erase(obraz.begin() + static_cast<long>(od), obraz.end() - 14);
    obraz.insert(obraz.begin() + static_cast<long>(od), sekcja.begin(), sekcja.end());
    return obraz;
}

// ---- A memory section written by hand, field by field (StanZapis.cpp) ----

struct TPunktPliku {
    std::int32_t jednostka;
    bool plus;
};

struct TBok {
    std::vector<TPunktPliku> wymagane;
};

struct TKresPliku {
    std::int32_t alternatywa;
    std::vector<std::uint8_t> zajete;
    bool zachowana = true;
    std::int32_t galaz = 0;
    TBok bok;
};

struct TPamiecPliku {
    std::vector<TKresPliku> kresy;
    std::vector<std::pair<std::int32_t, TBok>> boki;
    std::size_t rzuty = Jednostki.size();
    int zatrzask = -1;  // a latched button, -1 none
};

void PiszBok(ByteWriter& w, const TBok& b) {
    w.i32(static_cast<std::int32_t>(b.wymagane.size()));
    for (const TPunktPliku& p : b.wymagane) {
        w.i32(p.jednostka);
        w.u8(p.plus ? 1 : 0);
    }
    w.i32(0);  // JakLeza
    w.i32(0);  // ZakladkaJakLezala
    w.u8(1);   // Ustalony
}

std::vector<std::uint8_t> Sekcja(const TPamiecPliku& p) {
    ByteWriter w;
    w.i32(static_cast<std::int32_t>(p.kresy.size()));
    for (const TKresPliku& k : p.kresy) {
        w.i32(k.alternatywa);
        w.i32(0);  // wKresie
        w.i32(0);  // bezZmian
        w.i32(static_cast<std::int32_t>(k.zajete.size()));
        for (std::uint8_t z : k.zajete) w.u8(z);
        w.u8(k.zachowana ? 1 : 0);
        w.i32(k.galaz);
        PiszBok(w, k.bok);
        w.i32(-1);  // reczne
    }
    w.i32(static_cast<std::int32_t>(p.boki.size()));
    for (const auto& [a, b] : p.boki) {
        w.i32(a);
        PiszBok(w, b);
    }
    w.i32(static_cast<std::int32_t>(p.rzuty));
    for (std::size_t i = 0; i < p.rzuty; ++i) {
        w.u8(0);  // Polozenie + 1
        w.i32(0);
    }
    w.i32(static_cast<std::int32_t>(TrasyPN.size()));
    for (std::size_t i = 0; i < TrasyPN.size(); ++i) w.zeros(3);
    for (int i = 0; i < 300; ++i) w.u8(i == p.zatrzask ? 1 : 0);
    w.u8(0);   // ZajetoscPN
    w.i32(0);  // PauzaPN
    return w.take();
}

std::string Powod(const std::string& komunikat) {
    const std::string od = std::string("(sekcja \"") + Zaleznosci::NaglowekPamieci + "\": ";
    const std::size_t i = komunikat.find(od), j = komunikat.find("). ");
    if (i == std::string::npos || j == std::string::npos || j < i) return "?" + komunikat;
    return komunikat.substr(i + od.size(), j - i - od.size());
}

// Each damage refuses the file with its reason, naming the record and the
// offset within the section, and leaves the station byte for byte as it
// was; the same section undamaged loads, its overlap kept.
TEST(PamiecZaleznosci, EveryIndexIsCheckedAgainstTheStationBeforeAnythingIsTaken) {
    StacjaZaleznosci s;
    Station& st = s.k.st;
    st.Dziennik.Logowanie = false;  // a refused load logs its message
    const int a1 = s.Droga("A/1"), tm = s.Droga("Tm3/1");
    const std::int32_t drogi = static_cast<std::int32_t>(st.USRK.Drogi.Drogi.size());
    const std::int32_t jednostki = static_cast<std::int32_t>(Jednostki.size());
    const std::size_t koniec = s.Opis("A/1").Galezie.front().Koniec.size();
    ASSERT_EQ(s.Opis("A/1").Galezie.size(), 1u);
    ASSERT_GE(koniec, 2u);
    const std::string a1n = std::to_string(a1);
    const std::vector<std::uint8_t> zajete(koniec, 0);
    // A/1's overlap kept, its end circuits watched, 23c/d required.
    const TKresPliku dobry{a1, zajete, true, 0, {{{jz::j23cd, false}}}};
    // Offsets within the section: the first record's branch (after the
    // count, the alternative, the two counts, the circuits watched and the
    // kept mark), its first unit required (after the flank's count), its
    // end; then the flanks' count, the units' count, the requests' count.
    const int galaz = 4 + 4 + 8 + 4 + static_cast<int>(koniec) + 1;
    const int wymagane = galaz + 4 + 4;
    const int poKresie = wymagane + 5 + 4 + 4 + 1 + 4;
    const int zatrzaski =
        poKresie + 4 + 4 + 5 * static_cast<int>(Jednostki.size()) + 4 + 3 * static_cast<int>(TrasyPN.size());
    const auto t = [](int n) { return std::to_string(n); };
    const int przyciski = static_cast<int>(st.Pulpit.Przyciski().size());
    struct Przypadek {
        const char* co;
        std::function<void(TPamiecPliku&)> zepsuj;
        std::string powod;
    };
    const Przypadek przypadki[] = {
        {"a kept overlap with no branch", [](auto& p) { p.kresy[0].galaz = -1; },
         "koniec przebiegu 0: galaz zachowanej zakładki ma wartość -1, nie 0..0 (A/1) na pozycji " + t(galaz)},
        {"a kept overlap on a branch past the end", [](auto& p) { p.kresy[0].galaz = 1; },
         "koniec przebiegu 0: galaz zachowanej zakładki ma wartość 1, nie 0..0 (A/1) na pozycji " + t(galaz)},
        {"a route in use on a branch past the end",
         [](auto& p) { p.kresy[0] = {p.kresy[0].alternatywa, {}, false, 1, {}}; },
         "koniec przebiegu 0: galaz ma wartość 1, nie -1..0 (A/1) na pozycji " + t(galaz - static_cast<int>(koniec))},
        {"an alternative past the end", [&](auto& p) { p.kresy[0].alternatywa = drogi; },
         "koniec przebiegu 0: alternatywa ma wartość " + t(drogi) + ", nie 0.." + t(drogi - 1) + " na pozycji 4"},
        {"a shunting route", [&](auto& p) { p.kresy[0].alternatywa = tm; },
         "koniec przebiegu 0: alternatywa " + t(tm) + " (Tm3/1) nie jest pociągowa na pozycji 4"},
        {"a route twice", [&](auto& p) { p.kresy.push_back(dobry); },
         "koniec przebiegu 1: alternatywa " + t(a1) + " (A/1) powtórzona na pozycji " + t(poKresie)},
        {"a unit past the end", [&](auto& p) { p.kresy[0].bok.wymagane[0].jednostka = jednostki; },
         "koniec przebiegu 0: Wymagane ma wartość " + t(jednostki) + ", nie 0.." + t(jednostki - 1) + " na pozycji " +
             t(wymagane)},
        {"more circuits watched than its end has", [](auto& p) { p.kresy[0].zajete.push_back(1); },
         "koniec przebiegu 0: zajete ma " + t(static_cast<int>(koniec) + 1) + " obwodów, nie 0 ani " +
             t(static_cast<int>(koniec)) + " (A/1) na pozycji 16"},
        {"a flank of an alternative past the end", [&](auto& p) { p.boki.push_back({drogi + 5, {}}); },
         "bok przebiegu 0: alternatywa ma wartość " + t(drogi + 5) + ", nie 0.." + t(drogi - 1) + " na pozycji " +
             t(poKresie + 4)},
        {"a flank twice", [&](auto& p) { p.boki = {{a1, {}}, {a1, {}}}; },
         "bok przebiegu 1: alternatywa " + t(a1) + " (A/1) powtórzona na pozycji " + t(poKresie + 4 + 17)},
        {"a unit missing", [](auto& p) { --p.rzuty; },
         "rzucona jednostka 0: " + t(jednostki - 1) + " jednostek zamiast " + t(jednostki) + " na pozycji " +
             t(poKresie + 8)},
        {"a latch off the desk", [&](auto& p) { p.zatrzask = przyciski; },
         "ZatrzaskPN " + t(przyciski) + ": zatrzask przycisku, którego nie ma na pulpicie o " + t(przyciski) +
             " przyciskach na pozycji " + t(zatrzaski + przyciski)},
    };
    const std::vector<std::uint8_t> obraz = st.ObrazStanu();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.co);
        TPamiecPliku pamiec{{dobry}, {}};
        p.zepsuj(pamiec);
        try {
            st.WczytajObrazStanu(ZPamiecia(obraz, Sekcja(pamiec)), "zly", true);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(Powod(e.what()), p.powod);
        }
        ASSERT_EQ(st.ObrazStanu(), obraz) << "the station changed";
    }

    // Undamaged, the same section loads, and its overlap is kept.
    st.WczytajObrazStanu(ZPamiecia(obraz, Sekcja({{dobry}, {}})), "dobry", true);
    EXPECT_TRUE(st.USRK.ZakladkaZachowana(a1));
}

// The file of a version before the memory was kept, saved as 901 runs in
// behind A/1 released, loaded into a station started afresh: A/1's
// overlap is kept as if the file had said so. 23a/24 stays as it lies and
// O/3, head-on into the overlap's track 35, is refused until the train has
// stood; then O/3 sets. Saved again, the file keeps the overlap as an
// ordinary one, which a further load takes over.
TEST(PamiecZaleznosci, AnOlderFileKeepsTheOverlapOfATrainRunningInUntilItHasStood) {
    StacjaZaleznosci s;
    s.PociagZaZwolnionaDroga();
    if (HasFatalFailure()) return;
    const std::vector<std::uint8_t> starszy = BezPamieci(s.k.st.ObrazStanu());

    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(starszy, "starszy", true);
    const int a1 = t.Droga("A/1");
    EXPECT_TRUE(t.k.st.USRK.ZakladkaZachowana(a1));
    ASSERT_GT(t.k.st.SRK1.Pociagi.front().Predkosc, 0.0f);
    {
        // Saved and loaded again, with the memory this time, which comes
        // back the same.
        const auto pamiec = [](const std::vector<std::uint8_t>& o) {
            return std::vector<std::uint8_t>(o.begin() + static_cast<long>(PoczatekPamieci(o)), o.end());
        };
        const std::vector<std::uint8_t> nowszy = t.k.st.ObrazStanu();
        StacjaZaleznosci u;
        u.k.st.WczytajObrazStanu(nowszy, "nowszy", true);
        EXPECT_TRUE(u.k.st.USRK.ZakladkaZachowana(a1));
        EXPECT_EQ(pamiec(u.k.st.ObrazStanu()), pamiec(nowszy));
    }
    const TJednostka& u23 = Jednostki[jz::j23ab_24];
    double stoiOd = -1.0;  // the moment the train stopped, days
    int prob = 0;
    for (; prob < 60; ++prob) {
        const double teraz = t.k.st.SRK1.Czas();
        if (stoiOd < 0.0 && t.k.st.SRK1.Pociagi.front().Predkosc == 0.0f) stoiOd = teraz;
        if (stoiOd >= 0.0 && (teraz - stoiOd) * 86400.0 > 5.0) break;
        t.Poloz({{jz::j23ab_24, true}});
        ASSERT_TRUE(t.k.st.USRK.Wykryta(u23, false)) << "thrown at try " << prob;
        t.Nastaw("O/3");
        ASSERT_FALSE(t.Ustawiony("O/3")) << "set at try " << prob;
    }
    ASSERT_GE(stoiOd, 0.0) << "the train stopped at M";
    EXPECT_GT(prob, 1);
    // Stood long enough: the point and the route across are free.
    t.Wykonaj("advance 90000");
    EXPECT_FALSE(t.k.st.USRK.ZakladkaZachowana(a1));
    t.Poloz({{jz::j23ab_24, true}});
    EXPECT_TRUE(t.k.st.USRK.Wykryta(u23, true));
    t.Nastaw("O/3");
    EXPECT_TRUE(t.Ustawiony("O/3"));
    EXPECT_FALSE(t.Wykolejenie());
}

// Nothing is kept where no train runs in: the same older file saved once
// 901 has stood at M loads with no overlap kept, and O/3 sets at once.
TEST(PamiecZaleznosci, AnOlderFileKeepsNothingBehindATrainThatStands) {
    StacjaZaleznosci s;
    s.PociagZaZwolnionaDroga();
    if (HasFatalFailure()) return;
    s.Wykonaj("advance 60000");
    ASSERT_EQ(s.k.st.SRK1.Pociagi.front().Predkosc, 0.0f);
    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(BezPamieci(s.k.st.ObrazStanu()), "starszy", true);
    EXPECT_FALSE(t.k.st.USRK.ZakladkaZachowana(t.Droga("A/1")));
    t.Poloz({{jz::j23cd, true}});
    t.Nastaw("O/3");
    EXPECT_TRUE(t.Ustawiony("O/3"));
}

// The ends' counts travel with the file: A/1 released behind 901, which then
// stands at M; saved 15 s after it stopped and loaded into a station started
// afresh, the overlap there is freed at the very moment it is in the station
// that runs on without the load, not a whole standing time later.
TEST(PamiecZaleznosci, TheEndsCountsTravelWithTheFile) {
    StacjaZaleznosci s;
    s.PociagZaZwolnionaDroga();
    if (HasFatalFailure()) return;
    for (int i = 0; i < 200 && s.k.st.SRK1.Pociagi.front().Predkosc != 0.0f; ++i) s.Wykonaj("advance 500");
    ASSERT_EQ(s.k.st.SRK1.Pociagi.front().Predkosc, 0.0f);
    s.Wykonaj("advance 15000");
    const int a1 = s.Droga("A/1");
    ASSERT_TRUE(s.k.st.USRK.ZakladkaZachowana(a1)) << "kept until the train has stood";
    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "test", true);
    t.k.st.Los = s.k.st.Los;
    int wolnaS = -1, wolnaT = -1;  // ms from the load until the overlap is freed
    for (int ms = 0; ms < 120000 && (wolnaS < 0 || wolnaT < 0); ms += 100) {
        s.Wykonaj("advance 100");
        t.Wykonaj("advance 100");
        if (wolnaS < 0 && !s.k.st.USRK.ZakladkaZachowana(a1)) wolnaS = ms;
        if (wolnaT < 0 && !t.k.st.USRK.ZakladkaZachowana(a1)) wolnaT = ms;
    }
    ASSERT_GE(wolnaS, 0);
    // Counted afresh, it would take the whole time a train is given to stand.
    EXPECT_LT(wolnaS, TKresyDrog::CzasPrzejazdu(s.Opis("A/1").Galezie.front().DlugoscCelu));
    EXPECT_EQ(wolnaT, wolnaS);
}

// The same for a route still in use: W/1 locked, its train standing with
// its tail on the release circuit 40 (track 2c) and its head on the end
// circuit 39 (track 2b), so that the route is not released. Saved 15 s
// after it came there and loaded into a station started afresh, 28a/30 in
// its overlap is let go (the train has stood) at the very moment it is in
// the station that runs on without the load.
TEST(PamiecZaleznosci, TheCountsOfARouteInUseTravelWithTheFile) {
    StacjaZaleznosci s;
    s.ZamknijPrzejazd();
    s.Nastaw("W/1");
    ASSERT_TRUE(s.Zezwala("W/1"));
    const auto polozNa = [&](int obwod) {
        const auto& tory = s.k.st.SRK1.Tory;
        for (std::size_t t = 0; t < tory.size(); ++t)
            if (tory[t].Obwod == obwod && tory[t].Dlugosc > 40.0f) {
                s.Wykonaj("train-on 9900" + std::to_string(obwod) + " " + std::to_string(t) + " 20 0 SM42,4,1");
                return;
            }
        ADD_FAILURE() << "no track on circuit " << obwod;
    };
    polozNa(40);
    s.Wykonaj("advance 1000");
    polozNa(39);
    s.Wykonaj("advance 1000");
    const TPrzebiegPociagowy& w = s.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::W];
    ASSERT_EQ(w.Zamkniety, 1);
    ASSERT_EQ(w.Wykorzystany, 1);
    s.Wykonaj("advance 15000");
    const bool plus = s.k.st.USRK.Wykryta(Jednostki[jz::j28ab_30], true);
    ASSERT_TRUE(s.k.st.USRK.JednostkaTrzymana(jz::j28ab_30, !plus)) << "held while the train may still run on";
    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "test", true);
    t.k.st.Los = s.k.st.Los;
    int wolnaS = -1, wolnaT = -1;  // ms from the load until the point is let go
    for (int ms = 0; ms < 300000 && (wolnaS < 0 || wolnaT < 0); ms += 100) {
        s.Wykonaj("advance 100");
        t.Wykonaj("advance 100");
        if (wolnaS < 0 && !s.k.st.USRK.JednostkaTrzymana(jz::j28ab_30, !plus)) wolnaS = ms;
        if (wolnaT < 0 && !t.k.st.USRK.JednostkaTrzymana(jz::j28ab_30, !plus)) wolnaT = ms;
    }
    ASSERT_GE(wolnaS, 0);
    EXPECT_EQ(w.Zamkniety, 1) << "still locked";
    EXPECT_EQ(wolnaT, wolnaS);
}

// A file of an earlier version may hold a route standing where these rules
// give none: A into 3 clear with the point its overlap trails, 23c/d, in
// plus. Made here by throwing 23c/d under A/3 while the interlocking is not
// told. Loaded into a station started afresh, A is at stop before the first
// tick and the route stays locked, as when a condition fails under it, and
// the log says so once, naming the route and the point; 23c/d pulled over
// and A pressed again, it clears. The file as A/3 stood loads with A clear,
// nothing said, and saves again as it was.
TEST(PamiecZaleznosci, ARouteTheseRulesWouldNotGiveLoadsWithItsSignalAtStop) {
    StacjaZaleznosci s;
    s.Nastaw("A/3");
    ASSERT_TRUE(s.Zezwala("A/3"));
    const auto ile = [](const StacjaZaleznosci& z, const std::string& tekst) {
        return std::count_if(z.k.st.Dziennik.Linie.begin(), z.k.st.Dziennik.Linie.end(),
                             [&](const std::string& l) { return l.find(tekst) != std::string::npos; });
    };
    {
        const stationrun::TPrzeladowanie p = stationrun::PrzeladujStan(s.k);
        EXPECT_TRUE(p.znowu == p.obraz) << "this version's file loads as it was saved";
        EXPECT_TRUE(s.Zezwala("A/3"));
        EXPECT_EQ(ile(s, "po wczytaniu"), 0);
    }
    constexpr int Zwrotnica23c = 30;
    {
        TSRK& srk = s.k.st.SRK1;
        const auto kn = std::exchange(srk.OnKnZw, nullptr);
        srk.ZwPlus(Zwrotnica23c);
        s.Wykonaj("advance 8000");
        srk.OnKnZw = kn;
    }
    ASSERT_TRUE(s.k.st.USRK.Wykryta(Jednostki[jz::j23cd], true));
    ASSERT_TRUE(s.Zezwala("A/3")) << "the state an earlier version left";
    StacjaZaleznosci t;
    t.k.st.WczytajObrazStanu(s.k.st.ObrazStanu(), "starszy", true);
    const TPrzebiegPociagowy& ta = t.k.st.USRK.FlagiPrzebiegow.Pociagowe[gp::A];
    EXPECT_FALSE(t.Zezwala("A/3"));
    EXPECT_EQ(ta.Ustawiony, 0);
    EXPECT_EQ(ta.Zamkniety, 1) << "still locked";
    EXPECT_EQ(ile(t, "[PN] przebieg 0: po wczytaniu sygnał na stój, bo nie leży zwrotnica 23cd- zakładki"), 1);
    EXPECT_EQ(ile(t, "po wczytaniu"), 1);
    t.Wykonaj("advance 1000");
    EXPECT_FALSE(t.Zezwala("A/3"));
    t.Poloz({{jz::j23cd, false}});
    t.Start("A/3");
    EXPECT_TRUE(t.Zezwala("A/3"));
}

}  // namespace
}  // namespace nemb
