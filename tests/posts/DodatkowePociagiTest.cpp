// Extra trains: proposals, the dialogs' refusals and the rows they append.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posts/DodatkowePociagi.h"

namespace nemb {
namespace {

// Checks the extra-train functions: which number and time are proposed, which dialog entries are
// refused, and what rows are appended. The fixture starts from one timetable row, one parameter
// entry with a linked number, and one number known to the engine, so that sources of a taken
// number can be told apart. The dialog checks return a message or nothing, and the adding
// functions then write to the fixture's vectors and log. Commands are looked up by casting the
// enumeration to an index, so its values must follow the order of PoleceniaDodatkowe().
const TPolecenieDodatkowe& Polecenie(TPociagDodatkowy r) {
    return PoleceniaDodatkowe()[static_cast<std::size_t>(r)];
}

// GoogleTest builds a fresh fixture for each test, so rows, parameters and log entries added by
// one test never reach another. Indices such as pozycje[1] count from the single row placed by
// SetUp.
class DodatkowePociagi : public ::testing::Test {
protected:
    void SetUp() override {
        TRJItem r;
        r.Numer = "993011";
        pozycje.push_back(r);
        TParamPoc p;
        p.Numer = "34101";
        p.NumerPowiazany = "LZ7";
        parametry.push_back(p);
    }
    // Captures the fixture by pointer and reads wSilniku only when called, so it may be declared
    // before that vector. The comparison is exact: letter case matters here, unlike in
    // NumerZajety's own check of "lz7".
    PociagIstnieje silnik = [this](const std::string& n) {
        for (const std::string& s : wSilniku)
            if (s == n) return true;
        return false;
    };
    std::vector<TRJItem> pozycje;
    TParametryPociagow parametry;
    std::vector<std::string> wSilniku = {"993013"};
    std::vector<std::string> log;
    LogDodania loguj = [this](const std::string& n) { log.push_back(n); };
};

TEST_F(DodatkowePociagi, EveryListedDirectionStandsForAPost) {
    for (const TPolecenieDodatkowe& p : PoleceniaDodatkowe()) {
        ASSERT_FALSE(p.Kierunki.empty()) << p.Menu;
        for (const TKierunekDodatkowy& k : p.Kierunki) {
            EXPECT_FALSE(std::string(k.Kod).empty()) << p.Menu << " " << k.Nazwa;
            EXPECT_FALSE(std::string(k.Stacja).empty()) << p.Menu << " " << k.Nazwa;
            EXPECT_GT(k.Minuty, 0) << p.Menu << " " << k.Nazwa;
            EXPECT_NE(std::string(k.Nazwa), "Testowo Fabryczne") << "the station itself is no direction";
        }
    }
    // Position matters as well as content: later tests choose a direction by its index, 1 for "tz"
    // and 2 for "wi". Reordering the list would send their trains elsewhere.
    const auto& el = Polecenie(TPociagDodatkowy::LokomotywaElektryczna).Kierunki;
    EXPECT_EQ(std::string(el[1].Kod), "tz") << "Testowo Zachodnie";
    EXPECT_EQ(std::string(el[2].Kod), "wi") << "Wilamowice";
}

TEST_F(DodatkowePociagi, ProposalsSkipNumbersInUseAndRoundTheTime) {
    EXPECT_TRUE(NumerZajety("lz7", pozycje, parametry, nullptr)) << "letter case does not matter";
    EXPECT_TRUE(NumerZajety("34101", pozycje, parametry, nullptr));
    // Without an engine predicate only the rows and the parameters are consulted, so the number
    // known to the engine alone counts as free; the next check passes the predicate and gets the
    // opposite answer.
    EXPECT_FALSE(NumerZajety("993013", pozycje, parametry, nullptr));
    EXPECT_TRUE(NumerZajety("993013", pozycje, parametry, silnik));
    // 993011 is a row, 993013 an engine train: the next odd number.
    EXPECT_EQ(ProponowanyNumer(993011, pozycje, parametry, silnik), "993015");
    // The search goes up by two and so keeps the parity of the starting number. From 993011 it
    // lands on 993013 here, although 993012 is free too.
    EXPECT_EQ(ProponowanyNumer(993011, pozycje, parametry, nullptr), "993013");
    // A starting number that is free is proposed unchanged.
    EXPECT_EQ(ProponowanyNumer(993012, pozycje, parametry, silnik), "993012");
    // The clock counts days: the whole part is the weekday with Monday as 0, the fraction is the
    // time of day. 10:14 is 614 minutes, hence 614 / 1440.
    const double zegar = 2 + (10 * 60 + 14) / 1440.0;  // Wednesday 10:14
    // The second argument is hours ahead, and the sum goes to the nearest half hour: 10:14 + 2 h =
    // 12:14, which gives 12:00.
    EXPECT_EQ(ProponowanaGodzina(zegar, 2), "12:00");
    EXPECT_EQ(ProponowanaGodzina(zegar, 4), "14:00");
    // 10:34 + 1 h = 11:34, nearer to 11:30 than to 12:00.
    EXPECT_EQ(ProponowanaGodzina(zegar + 20 / 1440.0, 1), "11:30");
    // 23.9 h is 23:54; an hour later it is 00:54, which rounds up to 01:00. Rounding down would
    // give 00:30.
    EXPECT_EQ(ProponowanaGodzina(6 + 23.9 / 24, 1), "01:00") << "past midnight";
}

TEST_F(DodatkowePociagi, ArrivalDialogRefusals) {
    // The fields run: direction index, category, number and time of the arrival, closed track,
    // return wanted, then the same four for the return. The order matters because the initializer
    // is positional.
    TFormularzPrzyjazdu dobry{0, "LPEc", "993021", "12:00", false, true, 0, "LPEc", "993022", "14:00"};
    struct Przypadek {
        const char* opis;
        std::function<void(TFormularzPrzyjazdu&)> zmien;
        // An empty optional means that the form is accepted.
        std::optional<std::string> komunikat;
    };
    const std::vector<Przypadek> przypadki = {
        {"valid", [](auto&) {}, std::nullopt},
        {"arrival time", [](auto& f) { f.GodzinaPrzyjazdu = "25:00"; }, "Wprowadź poprawną godzinę."},
        {"return time", [](auto& f) { f.GodzinaPowrotu = "x"; }, "Wprowadź poprawną godzinę."},
        {"no return: its time is not read", [](auto& f) { f.Powrot = false; f.GodzinaPowrotu = "x"; }, std::nullopt},
        {"empty arrival number", [](auto& f) { f.NumerPrzyjazdu = ""; }, "Wprowadź poprawny numer."},
        {"return number no integer", [](auto& f) { f.NumerPowrotu = "99A"; }, "Wprowadź poprawny numer."},
        {"arrival number used by a row", [](auto& f) { f.NumerPrzyjazdu = "993011"; }, "Numer 993011 jest już zajęty."},
        {"arrival number of an engine train", [](auto& f) { f.NumerPrzyjazdu = "993013"; },
         "Numer 993013 jest już zajęty."},
        {"return number taken on by a train", [](auto& f) { f.NumerPowrotu = "34101"; },
         "Numer 34101 jest już zajęty."},
        {"no return: its number is not read", [](auto& f) { f.Powrot = false; f.NumerPowrotu = "34101"; },
         std::nullopt},
        {"time checked before number", [](auto& f) { f.GodzinaPrzyjazdu = ""; f.NumerPrzyjazdu = ""; },
         "Wprowadź poprawną godzinę."},
    };
    for (const Przypadek& p : przypadki) {
        // A fresh copy per case keeps one case's change out of the next, so a refusal comes from
        // that case's change alone.
        TFormularzPrzyjazdu f = dobry;
        p.zmien(f);
        EXPECT_EQ(SprawdzPrzyjazd(f, pozycje, parametry, silnik), p.komunikat) << p.opis;
    }
}

TEST_F(DodatkowePociagi, DepartureDialogRefusals) {
    const TFormularzOdjazdu dobry{0, "LMEc", "993012", "11:00", "Ślemień"};
    struct Przypadek {
        const char* opis;
        std::function<void(TFormularzOdjazdu&)> zmien;
        std::optional<std::string> komunikat;
    };
    const std::vector<Przypadek> przypadki = {
        {"valid", [](auto&) {}, std::nullopt},
        {"time", [](auto& f) { f.Godzina = "11"; }, "Wprowadź poprawną godzinę."},
        {"number no integer", [](auto& f) { f.Numer = "LZ8"; }, "Wprowadź poprawny numer."},
        {"number used", [](auto& f) { f.Numer = "993011"; }, "Numer 993011 jest już zajęty."},
        {"engine trains are not asked", [](auto& f) { f.Numer = "993013"; }, std::nullopt},
    };
    for (const Przypadek& p : przypadki) {
        TFormularzOdjazdu f = dobry;
        p.zmien(f);
        // No engine predicate is passed, which is why 993013 is accepted here and refused in the
        // arrival dialog.
        EXPECT_EQ(SprawdzOdjazd(f, pozycje, parametry), p.komunikat) << p.opis;
    }
}

TEST_F(DodatkowePociagi, ArrivalAndReturnRows) {
    const auto& p = Polecenie(TPociagDodatkowy::LokomotywaElektryczna);
    const double zegar = 6 + 22.0 / 24;  // Sunday 22:00
    // Arrival 23:30 still today; the return at 00:30 after it: Monday.
    DodajPrzyjazd(p, {1, "LTEc", "993021", "23:30", false, true, 2, "LPEc", "993022", "0:30"}, zegar, pozycje,
                  parametry, loguj);
    // The fixture's row, the arrival and the return. The assertion must stop the test on a shorter
    // vector, as the references below index into it.
    ASSERT_EQ(pozycje.size(), 3u);
    const TRJItem& a = pozycje[1];
    EXPECT_EQ(a.Dni, std::vector<std::uint8_t>{6});
    EXPECT_EQ(a.KodSkad, "tz");
    EXPECT_EQ(a.Skad, "Testowo Zachodnie");
    EXPECT_EQ(a.Dokad, "Testowo Fabryczne");
    // Three minutes before the arrival at 23:30; the return mirrors it with 00:33, three minutes
    // after its departure at 00:30.
    EXPECT_EQ(a.OdjazdPoprz, "23:27");
    EXPECT_EQ(a.Przyjazd, "23:30");
    EXPECT_TRUE(a.Koniec && a.Jednorazowy && a.WRejestrze);
    EXPECT_FALSE(a.Poczatek || a.NaTabelce || a.Wpisany);
    // The short category drops the carrier letter of "LTEc".
    EXPECT_EQ(a.Kategoria, "LTE");
    EXPECT_EQ(a.Przewoznik, "PKP CARGO - towarowe");
    EXPECT_EQ(a.RodzajOpis, "Pociąg dodatkowy");
    EXPECT_EQ(a.Rodzaj, "Indywidualny");
    EXPECT_EQ(a.SzansaKursu, 100);
    const TRJItem& b = pozycje[2];
    EXPECT_EQ(b.Dni, std::vector<std::uint8_t>{0}) << "Sunday wraps to Monday";
    EXPECT_EQ(b.KodDokad, "wi");
    EXPECT_EQ(b.Dokad, "Wilamowice");
    // Entered as "0:30"; the row stores the hour with two digits.
    EXPECT_EQ(b.Odjazd, "00:30");
    EXPECT_EQ(b.PrzyjazdNast, "00:33");
    EXPECT_TRUE(b.Poczatek && !b.Koniec);
    // The sort time is the fraction of a day without the weekday: half an hour is 0.5 / 24, about
    // 0.0208. It is compared with a tolerance because it is floating point.
    EXPECT_NEAR(b.CzasSort, 0.5 / 24, 1e-9);
    // Only the arrival gets the train's parameters.
    ASSERT_EQ(parametry.size(), 2u);
    EXPECT_EQ(parametry[1].Numer, "993021");
    EXPECT_TRUE(parametry[1].Przyjezdza);
    EXPECT_EQ(parametry[1].Lista2, "none");
    EXPECT_EQ(parametry[1].IndeksPociagu, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"993021", "993022"}));
}

TEST_F(DodatkowePociagi, ClosedTrackAndPastTimes) {
    const auto& p = Polecenie(TPociagDodatkowy::Drezyna);
    const double zegar = 2 + 12.0 / 24;  // Wednesday 12:00
    // An arrival earlier than the clock is tomorrow's; onto a closed track
    // only the return is made.
    DodajPrzyjazd(p, {0, "ZXSz", "602511", "11:00", true, true, 0, "ZXSz", "602512", "13:00"}, zegar, pozycje,
                  parametry, loguj);
    ASSERT_EQ(pozycje.size(), 2u);
    EXPECT_EQ(pozycje[1].Numer, "602512");
    // 13:00 is still ahead of the 12:00 clock, yet the return is dated Thursday: its day is
    // counted from the arrival, which at 11:00 has already moved to tomorrow, even though no
    // arrival row is made.
    EXPECT_EQ(pozycje[1].Dni, std::vector<std::uint8_t>{3});
    EXPECT_EQ(pozycje[1].KodDokad, "tw");
    EXPECT_EQ(parametry.size(), 1u);
    DodajPrzyjazd(p, {0, "ZXSz", "602513", "11:00", true, false, 0, "ZXSz", "602514", "13:00"}, zegar, pozycje,
                  parametry, loguj);
    EXPECT_EQ(pozycje.size(), 2u) << "closed track and no return: nothing";
    // One entry after two calls: a train that gets no row is not logged either.
    EXPECT_EQ(log, std::vector<std::string>{"602512"});
}

TEST_F(DodatkowePociagi, UnplannedTrainKeepsOnlyACarriersCategory) {
    const auto& p = Polecenie(TPociagDodatkowy::Nieplanowy);
    const double zegar = 1 + 12.0 / 24;
    // The index picks the direction and with it the neighbour's code, while the typed destination
    // is kept as text. Hence "Zbyszki" goes with the code "tz".
    DodajOdjazd(p, {2, "LMEi", "993012", "12:30", "Zbyszki"}, zegar, pozycje, loguj);
    DodajOdjazd(p, {1, "LME", "993014", "08:00", "Wilamowice"}, zegar, pozycje, loguj);
    ASSERT_EQ(pozycje.size(), 3u);
    EXPECT_EQ(pozycje[1].KategoriaPelna, "LMEi");
    // The typed category ends in a carrier letter, so it is kept whole; "LME" below has none and
    // becomes "LMEc".
    EXPECT_EQ(pozycje[1].KodDokad, "tz");
    EXPECT_EQ(pozycje[1].Dokad, "Zbyszki");
    EXPECT_EQ(pozycje[1].Dni, std::vector<std::uint8_t>{1});
    EXPECT_EQ(pozycje[1].PrzyjazdNast, "12:33");
    EXPECT_EQ(pozycje[2].KategoriaPelna, "LMEc") << "no carrier letters";
    EXPECT_EQ(pozycje[2].KodDokad, "wi");
    EXPECT_EQ(pozycje[2].Dni, std::vector<std::uint8_t>{2}) << "the time has passed: tomorrow";
    // A departure adds no train parameters; the count is still the fixture's one.
    EXPECT_EQ(parametry.size(), 1u);
}

}  // namespace
}  // namespace nemb
