// The debug window's operations on the built-in station.
#include <gtest/gtest.h>

#include <cmath>

#include "../interlocking/Fixture.h"
#include "common/TextHelpers.h"
#include "shell/Debugowanie.h"

namespace nemb {
namespace {

// Each test gets a fresh fixture, so the number 123 is free again at the start of every one.
class DebugowanieTest : public test::StacjaTest {
protected:
    // The base fixture is constructed first, so `st` already exists when `d` is tied to its parts.
    // The tests then change `st` directly, for instance the log lines, and expect `d` to see the
    // change.
    TDebugowanie d{st.SRK1, st.Sepe.Rejestr, st.ParametryPociagow, st.Dziennik, st.Uruchomiony};
};

TEST_F(DebugowanieTest, UstawPlacesTheDefaultTrainOnceAndRefusesATakenNumber) {
    const int przed = st.SRK1.LiczbaPociagow();
    TPolaSkladu p;
    d.Ustaw(p);
    ASSERT_EQ(st.SRK1.LiczbaPociagow(), przed + 1);
    EXPECT_TRUE(st.SRK1.IstniejePociag("123"));
    // The message itself is checked, so the exception is caught by hand; the count after it shows
    // that the refused call left no second train behind.
    try {
        d.Ustaw(p);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Nazwa 123 jest już zajęta.");
    }
    EXPECT_EQ(st.SRK1.LiczbaPociagow(), przed + 1);

    d.Usun("nic takiego");  // no such train: nothing
    EXPECT_EQ(st.SRK1.LiczbaPociagow(), przed + 1);
    d.Usun("123");
    EXPECT_EQ(st.SRK1.LiczbaPociagow(), przed);
}

TEST_F(DebugowanieTest, UstawOnATrackThatDoesNotExistMarksNothingRunning) {
    Czekaj(100);  // the register's first refreshes
    // A timetable train that does not run yet: the register must not hear of it.
    WpisSepe* wpis = nullptr;
    // Without a break the loop keeps the last entry that matches. Both flags must be clear, so
    // that any mark left by the failed call would show.
    for (WpisSepe& e : st.Sepe.Rejestr.RejestrSepe)
        if (!e.Kursuje && !e.KursujeNowe) wpis = &e;
    ASSERT_NE(wpis, nullptr);
    const std::string numer = st.Sepe.Rejestr.Wiersz(*wpis).Numer;
    // This is a copy of the whole register, so the comparison at the end catches a change in any
    // entry, not just the chosen one.
    const auto przed = st.Sepe.Rejestr.RejestrSepe;
    TPolaSkladu p;
    p.Nazwa = numer;
    p.Tor = "999999";
    EXPECT_THROW(d.Ustaw(p), std::runtime_error);
    EXPECT_FALSE(st.SRK1.IstniejePociag(numer));
    EXPECT_EQ(st.Sepe.Rejestr.RejestrSepe, przed);
}

TEST_F(DebugowanieTest, PotwConfirmsTheFirstRunningEntryOrSaysItIsNotThere) {
    Czekaj(100);
    std::string nazwa = "nie ma takiego";
    d.Potwierdz(nazwa, ui);
    // An assertion that stops the test is needed here, as the next line indexes the first request.
    ASSERT_EQ(ui.requests.size(), 1u);
    EXPECT_EQ(ui.requests[0].text, "Nie znaleziono pociągu nie ma takiego w systemie.");

    WpisSepe* pierwszy = nullptr;
    for (WpisSepe& e : st.Sepe.Rejestr.RejestrSepe)
        if (e.Kursuje && !pierwszy) pierwszy = &e;
    ASSERT_NE(pierwszy, nullptr);
    nazwa = st.Sepe.Rejestr.Wiersz(*pierwszy).Numer;
    d.Potwierdz(nazwa, ui);
    // The variable passed in is read back: after a successful call it holds 123, the number a
    // default `TPolaSkladu` carries.
    EXPECT_EQ(nazwa, "123");
    EXPECT_EQ(pierwszy->OdliczaniePrzejazdu, 1);
    EXPECT_EQ(ui.requests.size(), 1u);
}

TEST_F(DebugowanieTest, LogFilterClearAndUnlock) {
    st.Dziennik.Linie = {"00:00:01.000: [SEPE] Ala", "00:00:02.000: [TSRK] kot"};
    EXPECT_EQ(d.LiniePoFiltrze("").size(), 2u);
    // Lower-case "sepe" finds "[SEPE]", so case does not matter, while an empty filter lets both
    // lines through.
    EXPECT_EQ(d.LiniePoFiltrze("sepe"), std::vector<std::string>{"00:00:01.000: [SEPE] Ala"});
    // No answer has been queued yet, which counts as a refusal, and the log must stay whole.
    EXPECT_FALSE(d.Czysc(ui));  // cancelled
    EXPECT_EQ(st.Dziennik.Linie.size(), 2u);
    ui.answer(MessageAnswer::Ok);
    EXPECT_TRUE(d.Czysc(ui));
    EXPECT_TRUE(st.Dziennik.Linie.empty());

    st.SRK1.ZablokujPetle();
    st.SRK1.Tempo = 4.0f;
    // The earlier Ok was meant for `Czysc`; `Odblokuj` asks its own question and needs its own
    // answer.
    ui.answer(MessageAnswer::Ok);
    EXPECT_TRUE(d.Odblokuj(ui));
    EXPECT_EQ(st.SRK1.Tempo, 1.0f);
    EXPECT_TRUE(st.Uruchomiony);
}

// A press in the terrain view on a track gives "tn:" and "d:" (a comma for
// the decimals), and "Ustaw" puts the consist right there.
TEST_F(DebugowanieTest, TheTrackUnderAClickPlacesTheConsistThere) {
    const int tor = 7;
    const float dlugosc = st.SRK1.DlugoscToru(tor);
    ASSERT_GT(dlugosc, 20.0f);
    TAxle punkt;
    punkt.Element = tor;
    // `T` is a fraction of the track's length, while "d:" is a distance: on a track 100 long, 0.37
    // reads as about 37.
    punkt.T = 0.37f;
    punkt.Rodzaj = OsNaTorze;
    float x = 0, y = 0;
    st.SRK1.PolozenieNaTorze(punkt, x, y);
    const auto o = d.OdczytToru(x, y);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->Tor, "7");
    EXPECT_NEAR(CzytajLiczbe(o->Odleglosc), 0.37 * dlugosc, 0.1);
    EXPECT_NE(o->Odleglosc.find(','), std::string::npos) << o->Odleglosc;
    EXPECT_FALSE(d.OdczytToru(x + 1000.0f, y + 1000.0f)) << "no track near";

    TPolaSkladu p;
    p.Tor = o->Tor;
    p.Odleglosc = o->Odleglosc;
    d.Ustaw(p);
    const TTrain& pociag = st.SRK1.Pociagi.at(static_cast<std::size_t>(st.SRK1.ZnajdzPociag("123")));
    EXPECT_EQ(pociag.Osie[0].Element, tor);
    EXPECT_NEAR(pociag.Osie[0].T * dlugosc, 0.37 * dlugosc, 0.1);
}

// The phase "debug" hands the window the log's rebuild request once.
TEST_F(DebugowanieTest, ThePhaseDebugAsksForTheLogsRebuildOnce) {
    std::vector<bool> wezwania;
    st.OnDebug = [&](bool odbuduj) { wezwania.push_back(odbuduj); };
    st.Dziennik.OdbudujLog = true;
    Czekaj(20);
    // The wait covers two calls: the first passes the request on and clears the flag, so the
    // second gets false.
    EXPECT_EQ(wezwania, (std::vector<bool>{true, false}));
    EXPECT_FALSE(st.Dziennik.OdbudujLog);
}

// Halves are whole-number divisions and the second part takes the remainder: 401 splits into 200
// and 201, 241 into 120 and 121, so the parts meet without a gap or overlap.
TEST(ModulyDebugowania, PartsTakeTheirHalvesTheSecondTheRest) {
    struct {
        TMiejsceCzesci m;
        TProstokatCzesci r;
    } const przypadki[] = {
        {TMiejsceCzesci::Calosc, {0, 0, 401, 241}}, {TMiejsceCzesci::Gorna, {0, 0, 401, 120}},
        {TMiejsceCzesci::Dolna, {0, 120, 401, 121}}, {TMiejsceCzesci::Lewa, {0, 0, 200, 241}},
        {TMiejsceCzesci::Prawa, {200, 0, 201, 241}},
    };
    for (const auto& c : przypadki) EXPECT_EQ(ProstokatCzesci(c.m, 401, 241), c.r) << static_cast<int>(c.m);
}

}  // namespace
}  // namespace nemb
