// The fault registry as the built-in station fills it, the fault control's
// faults, repairs, fuses and simulated occupation, and the technician.
#include <gtest/gtest.h>

#include <algorithm>

#include "../interlocking/Fixture.h"

namespace nemb {
namespace {

// Lists are numbered 1 to 4 in the calls to KontrolaUsterek but stored from 0 in Listy, while rows
// count from 0 in both. The helpers take the list number from 1, so a direct look at Listy needs
// one less.
class KontrolaUsterekTest : public test::StacjaTest {
protected:
    // Bound to the station's own fault control, so a change made through k is a change to the
    // station under test.
    KontrolaUsterek& k = st.Kontrola;
    // The row of a name in list 1..4.
    int Wiersz(int lista, const std::string& nazwa) const {
        // Gives the first row of that name, so names that repeat, such as "system", have to be
        // walked by row instead. An unknown name throws, which fails the test before a bad row is
        // used.
        const auto& n = k.Listy[lista - 1].Nazwy;
        auto it = std::find(n.begin(), n.end(), nazwa);
        if (it == n.end()) throw std::invalid_argument(nazwa);
        return static_cast<int>(it - n.begin());
    }
    std::string Stan(int lista, const std::string& nazwa) const {
        bool alarm = false;
        return StanWiersza(k.Listy[lista - 1], Wiersz(lista, nazwa), alarm);
    }
    // One fault check at the time of day given (a fraction of a day).
    void Sprawdzenie(double pora) { k.KrokUsterek(2000, pora); }
    std::vector<TKomunikat> Komunikaty() const {
        return {st.Komunikaty.Komunikaty.begin(), st.Komunikaty.Komunikaty.end()};
    }
};

TEST_F(KontrolaUsterekTest, RegistryFillsTheFourListsInOrder) {
    // The lists hold 34 + 45 + 48 + 41 = 168 rows against 182 registered elements, so a row number
    // is no index into Elementy.
    EXPECT_EQ(st.Usterki.Elementy.size(), 182u);
    EXPECT_EQ(k.Listy[0].Nazwy.size(), 34u);
    EXPECT_EQ(k.Listy[1].Nazwy.size(), 45u);
    EXPECT_EQ(k.Listy[2].Nazwy.size(), 48u);
    EXPECT_EQ(k.Listy[3].Nazwy.size(), 41u);
    EXPECT_EQ(std::count_if(st.Usterki.Elementy.begin(), st.Usterki.Elementy.end(),
                            [](const TUrzadzenieUst& u) { return u.Rodzaj == 9 && u.Indeks == -1; }),
              14);
    const auto& inne = k.Listy[3].Nazwy;
    EXPECT_EQ(inne[0], "pulpit");
    EXPECT_EQ(inne[1], "Testowo W.:");
    EXPECT_EQ(inne.back(), "ToP 720n");
    EXPECT_EQ(k.Listy[0].Nazwy.back(), "wk13");
    // The first selectable rows are selected.
    EXPECT_EQ(k.Listy[3].Wybrany, 0);
    for (const auto& l : k.Listy) {
        EXPECT_TRUE(std::none_of(l.Usterka.begin(), l.Usterka.end(), [](bool b) { return b; }));
    }
}

TEST_F(KontrolaUsterekTest, SoundRowsShowTheirWordAndHeadingsNothing) {
    // The word for a sound device has two forms, "sprawna" and "sprawny", so comparing a status
    // with just one of them would miss rows.
    EXPECT_EQ(Stan(4, "C tor 1W"), "sprawna");
    EXPECT_EQ(Stan(4, "pulpit"), "sprawny");
    EXPECT_EQ(Stan(4, "Testowo W.:"), "");
    EXPECT_EQ(Stan(2, "It3"), "sprawny");
}

TEST_F(KontrolaUsterekTest, EveryKindBreaksShowsAndRepairs) {
    const struct {
        int lista;
        const char* nazwa;
    } wiersze[] = {{1, "1"}, {1, "wk2"}, {2, "It3"}, {3, "A"}, {4, "pulpit"}, {4, "C tor 1W"}, {4, "C tor 2Z"}};
    // Each device is repaired before the next one breaks, so a status seen here comes from its own
    // fault.
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        const int r = Wiersz(w.lista, w.nazwa);
        k.WywolajUsterke(w.lista, r);
        EXPECT_TRUE(k.Listy[w.lista - 1].Usterka[r]);
        EXPECT_EQ(Stan(w.lista, w.nazwa), "usterka");
        k.NaprawUsterke(w.lista, r);
        EXPECT_FALSE(k.Listy[w.lista - 1].Usterka[r]);
    }
    // Crossing systems and their road signals sit in list 4 by their headings.
    const auto& inne = k.Listy[3].Nazwy;
    // Several rows may share the name "system", so they are found by walking the list and not by
    // Wiersz.
    for (int r = 0; r < static_cast<int>(inne.size()); ++r) {
        if (inne[r] != "system") continue;
        k.WywolajUsterke(4, r);
        EXPECT_TRUE(k.Listy[3].Usterka[r]);
        k.NaprawUsterke(4, r);
        EXPECT_FALSE(k.Listy[3].Usterka[r]);
    }
    // A heading is no device: nothing happens.
    k.WywolajUsterke(4, Wiersz(4, "Testowo W.:"));
    EXPECT_FALSE(k.Listy[3].Usterka[Wiersz(4, "Testowo W.:")]);
}

// A fuse is set through the row of one partner and cuts both: row "1" takes "2" with it, and row
// "11" takes "wk2". Row "3" stays powered, and putting back the fuse of "1" leaves that of "11"
// out.
TEST_F(KontrolaUsterekTest, FuseTakesThePowerOffBothPartners) {
    k.UstawBezpiecznik(Wiersz(1, "1"), true);
    EXPECT_EQ(Stan(1, "1"), "bezp. n.");
    EXPECT_EQ(Stan(1, "2"), "bezp. n.");
    EXPECT_EQ(Stan(1, "3"), "sprawny");
    k.UstawBezpiecznik(Wiersz(1, "11"), true);
    EXPECT_EQ(Stan(1, "wk2"), "bezp. n.");
    k.UstawBezpiecznik(Wiersz(1, "1"), false);
    EXPECT_EQ(Stan(1, "1"), "sprawny");
    EXPECT_EQ(Stan(1, "2"), "sprawny");
    EXPECT_EQ(Stan(1, "wk2"), "bezp. n.");
}

// Fault and simulated occupation are kept side by side, and the status shows the fault while both
// are on. Neither call may clear the other's mark.
TEST_F(KontrolaUsterekTest, AFaultOutranksASimulatedOccupation) {
    const int r = Wiersz(2, "It3");
    k.SymulujZajetosc(r, true);
    EXPECT_EQ(Stan(2, "It3"), "symulacja");
    k.WywolajUsterke(2, r);
    EXPECT_EQ(Stan(2, "It3"), "usterka");
    k.NaprawUsterke(2, r);
    EXPECT_EQ(Stan(2, "It3"), "symulacja");  // the repair leaves the simulation on
    k.SymulujZajetosc(r, false);
    EXPECT_EQ(Stan(2, "It3"), "sprawny");
}

TEST_F(KontrolaUsterekTest, ReportsQuoteTheTechniciansTimeAndTheDeskIsMendedAtOnce) {
    k.WywolajUsterke(4, Wiersz(4, "pulpit"));
    // Reporting the desk repairs it on the spot, with a notice of its own and no entry in the
    // technician's queue.
    k.ZglosUsterke(4, Wiersz(4, "pulpit"));
    EXPECT_FALSE(k.Listy[3].Usterka[Wiersz(4, "pulpit")]);
    EXPECT_TRUE(k.KolejkaMontera.empty());

    // At about one check a second, 1801 checks are just over 30 minutes, and the message quotes
    // 40.
    k.OdliczanieMontera = 1801;
    k.WywolajUsterke(1, Wiersz(1, "1"));
    k.ZglosUsterke(1, Wiersz(1, "1"));
    k.ZglosUsterke(1, Wiersz(1, "1"));  // already queued
    k.ZglosUsterke(1, Wiersz(1, "2"));  // sound: nothing to report
    ASSERT_EQ(k.KolejkaMontera.size(), 1u);
    const auto n = Komunikaty();
    // One message for the desk and one for row "1"; the repeated report and the report of a sound
    // row add none.
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].Tytul, "Usterki");
    EXPECT_EQ(n[0].Tekst, "Wymieniono żarówkę w pulpicie.");
    EXPECT_EQ(n[1].Tytul, "Usterki");
    EXPECT_EQ(n[1].Tekst, "Zgłoszono usterkę: 1. Przybliżony czas usunięcia usterki: 40 min.");
}

TEST_F(KontrolaUsterekTest, ImmediateRemovalRepairsEverythingAndQueuesNothing) {
    // With this setting on, the repair of all faults reaches every list at once and bypasses both
    // the queue and the messages.
    st.Ustawienia.W.BezzwlUsuwUst = true;
    k.WywolajUsterke(1, Wiersz(1, "1"));
    k.WywolajUsterke(2, Wiersz(2, "It3"));
    k.WywolajUsterke(3, Wiersz(3, "B"));
    k.NaprawWszystkie();
    for (const auto& l : k.Listy)
        EXPECT_TRUE(std::none_of(l.Usterka.begin(), l.Usterka.end(), [](bool b) { return b; }));
    EXPECT_TRUE(k.KolejkaMontera.empty());
    EXPECT_TRUE(st.Komunikaty.Komunikaty.empty());
}

// At 10:00 with the counter at 1800: the first fault goes after 1800 checks,
// the next one 120 to 359 checks later, and the desk is re-sealed 120 to 239
// checks after the last repair (a notice only when a seal was broken).
TEST_F(KontrolaUsterekTest, TechnicianRepairsInTurnAndReseals) {
    const double dziesiata = 10.0 / 24;
    k.OdliczanieMontera = 1800;
    k.WywolajUsterke(1, Wiersz(1, "1"));
    k.WywolajUsterke(3, Wiersz(3, "A"));
    k.ZglosUsterke(1, Wiersz(1, "1"));
    k.ZglosUsterke(3, Wiersz(3, "A"));
    // Drops the notices of the two reports, so that the first message left is the technician's.
    st.Komunikaty.Komunikaty.clear();

    // One check short of the counter, so the fault must still be there; the next check repairs it.
    for (int i = 0; i < 1799; ++i) Sprawdzenie(dziesiata);
    EXPECT_TRUE(k.Listy[0].Usterka[Wiersz(1, "1")]);
    Sprawdzenie(dziesiata);
    EXPECT_FALSE(k.Listy[0].Usterka[Wiersz(1, "1")]);
    ASSERT_EQ(st.Komunikaty.Komunikaty.size(), 1u);
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tytul, "Monter USRK");
    EXPECT_EQ(st.Komunikaty.Komunikaty[0].Tekst, "Usunięto usterkę: 1");
    // The repair draws a new wait for the next fault in the queue.
    EXPECT_GE(k.OdliczanieMontera, 120);
    EXPECT_LE(k.OdliczanieMontera, 359);

    // Copied first, because the checks in the loop change the counter.
    const int drugi = k.OdliczanieMontera;
    for (int i = 0; i < drugi; ++i) Sprawdzenie(dziesiata);
    EXPECT_FALSE(k.Listy[2].Usterka[Wiersz(3, "A")]);
    EXPECT_TRUE(k.KolejkaMontera.empty());
    // The countdown to re-sealing is set once the queue has run empty.
    EXPECT_GE(k.OdliczaniePlomb, 120);
    EXPECT_LE(k.OdliczaniePlomb, 239);

    // Nothing was broken: re-sealing says nothing.
    st.Komunikaty.Komunikaty.clear();
    // 240 checks outlast the longest wait of 239, so the countdown ends whatever was drawn.
    for (int i = 0; i < 240; ++i) Sprawdzenie(dziesiata);
    EXPECT_EQ(k.OdliczaniePlomb, 0);
    EXPECT_TRUE(st.Komunikaty.Komunikaty.empty());
}

TEST_F(KontrolaUsterekTest, TechnicianComesCloserByDayThanByNight) {
    // Outside the day shift the counter grows up to about 5500 ...
    k.OdliczanieMontera = 5000;
    for (int i = 0; i < 200; ++i) Sprawdzenie(0.25);  // 06:00
    // Each of the 200 checks added one to the counter, 5000 + 200.
    EXPECT_EQ(k.OdliczanieMontera, 5200);
    // ... and the day shift brings it under about 2000 within a few dozen checks.
    for (int i = 0; i < 100; ++i) Sprawdzenie(0.4);
    // From 5200 the counter must fall by at least 3100 in a hundred checks at 09:36; the test sets
    // bounds and no exact value.
    EXPECT_LE(k.OdliczanieMontera, 2100);
    EXPECT_GT(k.OdliczanieMontera, 1400);
}

TEST_F(KontrolaUsterekTest, RandomFaultAtLevelTenIsRepairedByTheTechnician) {
    st.Ustawienia.W.Usterki = 10;
    // Finds the first faulty row and gives its list counted from 1, so a list of 0 can mean that
    // there is no fault.
    auto faulty = [&]() -> std::pair<int, int> {
        for (int l = 0; l < 4; ++l)
            for (int r = 0; r < static_cast<int>(k.Listy[l].Usterka.size()); ++r)
                if (k.Listy[l].Usterka[r]) return {l + 1, r};
        return {0, 0};
    };
    std::pair<int, int> u{0, 0};
    // Stops at the first fault; the limit turns a fault that never comes into a failed test
    // instead of an endless loop.
    for (int i = 0; i < 2'000'000 && u.first == 0; ++i) {
        Sprawdzenie(0.5);
        u = faulty();
    }
    ASSERT_NE(u.first, 0) << "no random fault";
    // Only line blocks, crossing systems and track circuits fail by chance.
    if (u.first == 4) {
        const std::string& n = k.Listy[3].Nazwy[u.second];
        EXPECT_TRUE(n == "system" || n.find(" tor ") != std::string::npos) << n;
    } else {
        EXPECT_EQ(u.first, 2);
    }
    // Chance faults are switched off before the report, so that no new one joins while the
    // technician is on the way.
    st.Ustawienia.W.Usterki = 0;
    // After this the report is message 0 and the repair message 1.
    st.Komunikaty.Komunikaty.clear();
    k.ZglosUsterke(u.first, u.second);
    ASSERT_EQ(k.KolejkaMontera.size(), 1u);
    const std::string nazwa = k.Listy[u.first - 1].Nazwy[u.second];
    // The limit lies above the roughly 5500 checks up to which the counter can grow.
    for (int i = 0; i < 6000 && !k.KolejkaMontera.empty(); ++i) Sprawdzenie(0.5);
    EXPECT_TRUE(k.KolejkaMontera.empty());
    EXPECT_FALSE(k.Listy[u.first - 1].Usterka[u.second]);
    ASSERT_EQ(st.Komunikaty.Komunikaty.size(), 2u);
    EXPECT_EQ(st.Komunikaty.Komunikaty[1].Tytul, "Monter USRK");
    EXPECT_EQ(st.Komunikaty.Komunikaty[1].Tekst, "Usunięto usterkę: " + nazwa);
}

TEST_F(KontrolaUsterekTest, TheTickChecksForFaultsAboutOnceASecond) {
    EXPECT_EQ(k.OdliczanieUsterek, 1000);
    EXPECT_EQ(k.OdliczanieMontera, 5000);
    Czekaj(1000);
    // One check came and the next is 500 to 1499 ms away.
    EXPECT_GE(k.OdliczanieUsterek, 400);
    // The lower bound above is 400 and not 500, which leaves room for ticks that pass after the
    // check has drawn its new wait.
    EXPECT_LE(k.OdliczanieUsterek, 1499);
    // A moved counter proves that the tick really ran a fault check, since that is what changes
    // the technician's distance.
    EXPECT_NE(k.OdliczanieMontera, 5000);
}

TEST_F(KontrolaUsterekTest, MenuAsksBeforeARandomFault) {
    // A single confirmation is not relied on to leave a fault behind; after forty, at least one
    // must stand.
    for (int i = 0; i < 40; ++i) {
        // The answer is queued anew before each click, because a question without a scripted
        // answer counts as cancelled.
        ui.answer(MessageAnswer::Ok);
        k.Generujlosowusterk1Click(ui);
    }
    ASSERT_FALSE(ui.requests.empty());
    EXPECT_EQ(ui.requests[0].title, "Potwierdzenie");
    EXPECT_EQ(ui.requests[0].text, "Wygenerować losową usterkę?");
    int usterek = 0;
    for (const auto& l : k.Listy) usterek += static_cast<int>(std::count(l.Usterka.begin(), l.Usterka.end(), true));
    EXPECT_GT(usterek, 0);
}

}  // namespace
}  // namespace nemb

namespace nemb {
namespace {

TEST_F(KontrolaUsterekTest, StateFileKeepsTheTechnicianAndTheFaults) {
    k.WywolajUsterke(2, Wiersz(2, "It3"));
    k.ZglosUsterke(2, Wiersz(2, "It3"));
    // The three counters get different values, so a state file that mixed them up would show.
    k.OdliczanieMontera = 1234;
    k.OdliczaniePlomb = 77;
    k.OdliczanieUsterek = 321;
    const auto obraz = st.ObrazStanu();

    // Everything the image holds about the fault is wiped first, so the checks below can pass only
    // if loading brings it back.
    k.NaprawUsterke(2, Wiersz(2, "It3"));
    k.KolejkaMontera.clear();
    k.OdliczanieMontera = k.OdliczaniePlomb = k.OdliczanieUsterek = 0;
    st.WczytajObrazStanu(obraz, "test", true);

    EXPECT_EQ(k.OdliczanieMontera, 1234);
    EXPECT_EQ(k.OdliczaniePlomb, 77);
    EXPECT_EQ(k.OdliczanieUsterek, 321);
    ASSERT_EQ(k.KolejkaMontera.size(), 1u);
    // A queue entry is the list counted from 1 and the row, so the same fault shows in Listy[1].
    EXPECT_EQ(k.KolejkaMontera[0], (TZgloszenieUsterki{2, Wiersz(2, "It3")}));
    EXPECT_TRUE(k.Listy[1].Usterka[Wiersz(2, "It3")]);
}

}  // namespace
}  // namespace nemb
