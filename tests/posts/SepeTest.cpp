// The running register: entries made by the scans around the clock, reports
// held back until a scan after their delay, delays passed on to a linked
// train, confirmations of arrival and departure, and its state-file record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "WierszSepe.h"
#include "posts/Sepe.h"

namespace nemb {
namespace {

constexpr double Minuta = 1.0 / 1440.0;

TRJItem Wiersz(const std::string& numer, std::vector<std::uint8_t> dni, const std::string& przyj,
               const std::string& odj) {
    return test::WierszSepe(numer, std::move(dni), przyj, odj);
}

struct Rejestr : ::testing::Test {
    std::vector<TParamPoc> par;
    std::vector<TRJItem> poz;
    Random los{11};
    double zegar = 0.0;
    std::vector<std::string> log;
    TRejestrSepe rej{par, poz, los, [this] { return zegar; }};

    Rejestr() {
        rej.OnLog = [this](const std::string& t) { log.push_back(t); };
    }
    // Time passes in one tick of `ms`.
    void uplyw(int ms) {
        zegar += ms / 86400000.0;
        rej.KrokSepe(ms);
    }
    // A scan now (the countdown is brought to its end).
    void skan() {
        rej.OdliczanieSepe = 1;
        uplyw(1);
    }
    // Enough time for any pending report to come due, then the scan.
    void poOpoznieniu() {
        rej.OdliczanieSepe = 200000;
        uplyw(180000);
        skan();
    }
    WpisSepe& wpis(const std::string& numer) {
        for (WpisSepe& e : rej.RejestrSepe)
            if (rej.Wiersz(e).Numer == numer) return e;
        throw std::runtime_error("no entry " + numer);
    }
};

TEST_F(Rejestr, ScansMakeEntriesWithinHalfADayAcrossTheWeekEnd) {
    poz.push_back(Wiersz("1", {6}, "21:36", "21:40"));  // Sunday 21:36, CzasSort 0.9
    poz.back().PrzyjazdNast = "21:50";
    poz.push_back(Wiersz("2", {0}, "13:00", "13:05"));  // Monday afternoon: more than half a day ahead
    poz.push_back(Wiersz("3", {0}, "06:00", "06:05"));
    poz.back().WRejestrze = false;
    poz.push_back(Wiersz("4", {0, 1, 2}, "06:00", "06:10"));
    poz.back().Jednorazowy = true;
    zegar = 0.007;  // Monday 00:10
    skan();

    ASSERT_EQ(rej.RejestrSepe.size(), 2u);
    const WpisSepe& nd = wpis("1");
    EXPECT_EQ(nd.Dzien, 6);
    // Through the c + 7 test: the Sunday run passed 0.107 days ago.
    EXPECT_NEAR(nd.Wiek, 0.107, 1e-6);
    EXPECT_TRUE(nd.Kursuje);
    EXPECT_TRUE(nd.Przejechal) << "a run whose time has passed is entered as passed";
    const WpisSepe& jedn = wpis("4");
    EXPECT_EQ(jedn.Dzien, 0);
    EXPECT_TRUE(jedn.Kursuje && jedn.KursujeNowe && !jedn.NieKursuje);
    EXPECT_TRUE(poz[3].Wpisany);
    EXPECT_EQ(log, std::vector<std::string>{"Dodawanie do bazy 4 d=0"});
    EXPECT_DOUBLE_EQ(rej.RejestrSepe[0].WiekRzecz, nd.WiekRzecz) << "the earliest run first";

    // Later the one-off run has gone by and its Tuesday is within reach:
    // it is not entered again. The Sunday run is dropped too.
    rej.OdliczanieSepe = 70000000;
    uplyw(68515200);  // to Monday 19:12
    skan();
    EXPECT_EQ(std::count_if(rej.RejestrSepe.begin(), rej.RejestrSepe.end(),
                            [&](const WpisSepe& e) { return e.Pozycja == 3; }),
              0);
    EXPECT_THROW(wpis("1"), std::runtime_error);
    EXPECT_NO_THROW(wpis("2"));
}

TEST_F(Rejestr, TwoScansAfterStartThenEvery180sAndReportsShowOnlyAtAScan) {
    poz.push_back(Wiersz("10", {0}, "01:00", "01:02"));
    int wypelnienia = 0;
    rej.OnWypelnij = [&] { ++wypelnienia; };
    uplyw(10);
    EXPECT_EQ(rej.RejestrSepe.size(), 1u);
    EXPECT_EQ(rej.OdliczanieSepe, 1);
    uplyw(10);
    EXPECT_EQ(rej.OdliczanieSepe, TRejestrSepe::OkresSkanu);
    EXPECT_EQ(wypelnienia, 2);

    rej.UstawKursowanie("10", 0, false);
    EXPECT_EQ(log.back(), "Ustawianie kursowania 10 k=False");
    const int zwloka = wpis("10").OdliczanieZmiany;
    EXPECT_GE(zwloka, 30000);
    EXPECT_LT(zwloka, 90000);
    // The report's delay runs out long before the next scan: still hidden.
    uplyw(100000);
    EXPECT_EQ(wpis("10").OdliczanieZmiany, 1);
    EXPECT_TRUE(wpis("10").Kursuje);
    uplyw(79970);
    EXPECT_TRUE(wpis("10").Kursuje);
    uplyw(30);  // 180 000 ms after the last scan
    EXPECT_FALSE(wpis("10").Kursuje);
    EXPECT_TRUE(wpis("10").NieKursuje);
    EXPECT_EQ(wpis("10").Zmieniony, 1);
    EXPECT_EQ(rej.OdliczanieSepe, TRejestrSepe::OkresSkanu);

    // No entry for the number or the day: nothing, no log line.
    const auto linie = log.size();
    rej.UstawKursowanie("10", 3, true);
    rej.UstawKursowanie("99", -1, true);
    rej.PotwierdzOS("99", 0, 5);
    rej.PotwierdzP("99");
    EXPECT_EQ(log.size(), linie);
}

TEST_F(Rejestr, DelayFromThePreviousStationPassesToTheLinkedTrainOnlyBeyondHalfTheLayover) {
    // 100 arrives at 10:00 from a station left at 09:50, ends here and
    // leaves again as 200 at 10:30: a layover of 40 min from 09:50.
    poz.push_back(Wiersz("100", {0}, "10:00", ""));
    poz.back().OdjazdPoprz = "09:50";
    poz.push_back(Wiersz("200", {0}, "", "10:30"));
    poz.back().SzansaKursu = 80;  // runs only when reported
    TParamPoc p;
    p.Numer = "100";
    p.NumerPowiazany = "200";
    par.push_back(p);
    p.Numer = "200";
    p.NumerPowiazany = "none";
    par.push_back(p);
    zegar = 9.5 / 24;
    skan();
    ASSERT_EQ(rej.RejestrSepe.size(), 2u);
    EXPECT_TRUE(wpis("100").Kursuje);
    EXPECT_FALSE(wpis("200").Kursuje) << "a continuation below 100% waits for its reports";
    EXPECT_FALSE(wpis("200").NieKursuje);

    rej.PotwierdzOS("100", 0, 15);  // below half the layover
    EXPECT_EQ(wpis("200").KursujeNowe, 1) << "the continuation is reported running";
    EXPECT_EQ(log, (std::vector<std::string>{"Potwierdzanie OS 100 d=0 op=15", "Ustawianie kursowania 200 k=True",
                                             "Potwierdzanie OS 200 d=0 op15 (przejscie)"}));
    poOpoznieniu();
    EXPECT_NEAR(wpis("100").OpoznieniePrzyj, 15 * Minuta, 1e-12);
    EXPECT_NEAR(wpis("100").OpoznienieOdj, 15 * Minuta, 1e-12);
    EXPECT_EQ(wpis("200").OpoznienieOdj, 0.0);
    EXPECT_TRUE(wpis("200").Kursuje);

    // A second report adds to the first; beyond half the layover the
    // continuation leaves late too, and its expected time moves with it.
    const double wiekRzecz = wpis("200").WiekRzecz;
    rej.PotwierdzOS("100", 0, 25);
    poOpoznieniu();
    EXPECT_NEAR(wpis("100").OpoznieniePrzyj, 40 * Minuta, 1e-12);
    EXPECT_NEAR(wpis("200").OpoznienieOdj, 25 * Minuta, 1e-12);
    EXPECT_NEAR(wpis("200").WiekRzecz, wiekRzecz + 180001 / 86400000.0 - 25 * Minuta, 1e-9);
}

TEST_F(Rejestr, ACancellationLosesEveryDelay) {
    poz.push_back(Wiersz("7", {0}, "10:00", "10:05"));
    zegar = 9.0 / 24;
    skan();
    rej.PotwierdzOS("7", 0, 20);
    poOpoznieniu();
    ASSERT_GT(wpis("7").OpoznienieOdj, 0.0);
    rej.UstawKursowanie("7", -1, false);
    poOpoznieniu();
    const WpisSepe& e = wpis("7");
    EXPECT_TRUE(e.NieKursuje);
    EXPECT_EQ(e.OpoznieniePrzyj, 0.0);
    EXPECT_EQ(e.OpoznienieOdj, 0.0);
    EXPECT_EQ(e.OpoznienieOdjNowe, 0.0);
    EXPECT_DOUBLE_EQ(e.WiekRzecz, e.Wiek);
}

TEST_F(Rejestr, ArrivalConfirmationsSetTheDelayOrOnlyMarkThePassing) {
    poz.push_back(Wiersz("30", {0}, "10:00", "10:05"));
    poz.push_back(Wiersz("31", {0}, "11:00", "11:05"));
    zegar = 9.0 / 24;
    skan();
    zegar = 10.0 / 24 + 1 * Minuta;  // one minute late: within the plan
    rej.PotwierdzP("30");
    EXPECT_EQ(log.back(), "potwierdzanie P 30 d=0 op=1");
    EXPECT_EQ(wpis("30").OdliczanieZmiany, 0) << "no delay to publish";
    EXPECT_GT(wpis("30").OdliczaniePrzejazdu, 0);
    poOpoznieniu();
    EXPECT_TRUE(wpis("30").Przejechal);
    EXPECT_EQ(wpis("30").OpoznieniePrzyj, 0.0);
    rej.PotwierdzP("30");
    EXPECT_EQ(log.back(), "potwierdzanie P 30 d=0 op=1") << "a passed run is not confirmed again";

    zegar = 11.0 / 24 + 12 * Minuta;
    rej.PotwierdzP("31");
    poOpoznieniu();
    EXPECT_NEAR(wpis("31").OpoznieniePrzyj, 12 * Minuta, 1e-12);
    EXPECT_NEAR(wpis("31").OpoznienieOdj, 12 * Minuta, 1e-12);
    EXPECT_TRUE(wpis("31").Przejechal);
}

TEST_F(Rejestr, DepartureConfirmationIsRaisedToTheLeastDelayTheArrivalAllows) {
    // 40 arrives 10:00, leaves 10:05 towards "wi", due there at 10:20.
    poz.push_back(Wiersz("40", {0}, "10:00", "10:05"));
    poz.back().PrzyjazdNast = "10:20";
    poz.back().KodDokad = "wi";
    zegar = 9.0 / 24;
    skan();
    zegar = 10.0 / 24 + 30 * Minuta;
    rej.PotwierdzP("40");  // 30 min late, pending
    zegar = 10.0 / 24 + 20 * Minuta;  // a departure reported 0 min late (the clock stands behind)
    rej.PotwierdzO("40", "tz");
    EXPECT_EQ(log.back(), "potwierdzanie P 40 d=0 op=30") << "another direction has no entry";
    rej.PotwierdzO("40", "wi");
    // 10:20 at the next station means 0; the arrival delay of 30 less the
    // 5-minute stop gives at least 25.
    EXPECT_EQ(log[log.size() - 2], "Korekta op=0 mr=25");
    EXPECT_EQ(log.back(), "Potwierdzanie O 40 d=0 op=25");
    poOpoznieniu();
    EXPECT_NEAR(wpis("40").OpoznienieOdj, 25 * Minuta, 1e-12);
    EXPECT_NEAR(wpis("40").OpoznieniePrzyj, 30 * Minuta, 1e-12);
}

TEST_F(Rejestr, TheStateRecordIsSeventyTwoBytesAndABuiltInStartKeepsOnlyTouchedEntries) {
    poz.push_back(Wiersz("1", {0}, "01:00", "01:05"));
    poz.push_back(Wiersz("2", {0}, "02:00", "02:05"));
    poz.push_back(Wiersz("3", {0}, "03:00", "03:05"));
    skan();
    for (WpisSepe& e : rej.RejestrSepe) e.Najblizszy = 1;
    wpis("3").Zmieniony = 1;
    wpis("1").Zmieniony = 1;
    wpis("1").OpoznienieOdj = 0.25;
    wpis("1").OdliczanieZmiany = 1234;

    const auto bajty = rej.Zapisz();
    ASSERT_EQ(bajty.size(), 3u);
    const auto& b = bajty[0];
    EXPECT_EQ(b[0], 0);  // row of "1", little-endian
    EXPECT_EQ(b[4] | b[5] << 8, 1234);
    EXPECT_EQ(b[22], 1) << "Zmieniony";
    EXPECT_EQ(b[23], 0) << "padding";
    EXPECT_EQ(b[55], 0x3F);  // 0.25 as a double: 3FD0 0000 0000 0000
    EXPECT_EQ(b[54], 0xD0);
    EXPECT_EQ(WpisSepe::Wczytaj(b), rej.RejestrSepe[0]);

    // A record naming a row this timetable lacks is dropped.
    auto obce = bajty;
    obce[1][0] = 9;
    rej.Wczytaj(obce, 4321);
    EXPECT_EQ(rej.RejestrSepe.size(), 2u);
    EXPECT_EQ(rej.OdliczanieSepe, 4321);

    rej.Wczytaj(bajty, 4321);
    rej.PoWczytaniuStartowym();
    ASSERT_EQ(rej.RejestrSepe.size(), 2u);
    EXPECT_EQ(rej.Wiersz(rej.RejestrSepe[0]).Numer, "1");
    EXPECT_EQ(rej.Wiersz(rej.RejestrSepe[1]).Numer, "3");
    for (const WpisSepe& e : rej.RejestrSepe) EXPECT_EQ(e.Najblizszy, 0);
    EXPECT_EQ(rej.OdliczanieSepe, 1);
    EXPECT_TRUE(rej.PonownySkanSepe);
}

}  // namespace
}  // namespace nemb

namespace nemb {
namespace {

// The countdown a file keeps tells a register still owing its second scan
// after start-up from one that owes only the next: each reads back to the
// same scans to come.
TEST_F(Rejestr, AFileKeepsTheSecondScanAfterStartStillToCome) {
    poz.push_back(Wiersz("10", {0}, "01:00", "01:02"));
    for (int poScanach : {0, 1, 2}) {
        SCOPED_TRACE(poScanach);
        TRejestrSepe r{par, poz, los, [this] { return zegar; }};
        r.ZaplanujSkany();
        for (int i = 0; i < poScanach; ++i) r.KrokSepe(10);
        TRejestrSepe wczytany{par, poz, los, [this] { return zegar; }};
        wczytany.Wczytaj(r.Zapisz(), r.OdliczanieDoZapisu());
        EXPECT_EQ(wczytany.OdliczanieSepe, r.OdliczanieSepe);
        EXPECT_EQ(wczytany.PonownySkanSepe, r.PonownySkanSepe);
        EXPECT_EQ(wczytany.OdliczanieDoZapisu(), r.OdliczanieDoZapisu());
    }
}

}  // namespace
}  // namespace nemb
