/*
 * Keeps a register of train runs around the current time, one entry per timetable row and day, and
 * ages them as time passes. KrokSepe drives it: each step moves ages and countdowns, while a scan,
 * made when OdliczanieSepe runs out, applies due changes, drops old runs, lets dodajNowe enter new
 * ones and marks the nearest. Reports from outside leave the current delays and running flags
 * alone; they write the fields ending in Nowe and start countdowns which a later scan settles
 * through zastosuj. Entries name their row by index, so the rows must keep their order while the
 * register holds entries.
 */
#include "posts/Sepe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/Rounding.h"
#include "common/Tydzien.h"

namespace nemb {

namespace {

constexpr double MsNaDzien = 86400000.0;
constexpr double MinNaDzien = 1440.0;

// Stores a value of at most 8 bytes, lowest byte first, by way of a 64-bit integer: on a
// little-endian machine a 32-bit 258 becomes 2, 1, 0, 0. The caller must leave sizeof(T) bytes
// from `o`.
template <class T>
void pisz(std::array<std::uint8_t, WpisSepe::Rozmiar>& b, std::size_t o, T v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) b[o + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The reverse of pisz. T must be named by the caller and have the width of the member that was
// written there, or the bytes of a neighbouring field are mixed in.
template <class T>
T czytaj(const std::array<std::uint8_t, WpisSepe::Rozmiar>& b, std::size_t o) {
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<std::uint64_t>(b[o + i]) << (8 * i);
    T v;
    std::memcpy(&v, &u, sizeof(T));
    return v;
}

// The casts matter: tolower is undefined for a negative char, which a letter beyond ASCII can be.
bool rowneBezWielkosci(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Minutes from `oczekiwany` to the clock, wrapped into one week around 0.
std::int64_t minutyTygodnia(double zegar, double oczekiwany) {
    return roundEven(RoznicaTygodnia(oczekiwany, zegar) * MinNaDzien);
}

// True also while a cancellation is still counting down, and already while a permission to run is;
// reports in either interval still find the run.
bool kursujeLubBedzie(const WpisSepe& e) { return e.Kursuje || e.KursujeNowe; }

}  // namespace

// -1 stands for no time. It lies below every time of day, so callers can test for >= 0, and an "is
// later than" comparison with a missing left-hand time comes out false.
double CzasWiersza(const std::string& t) {
    if (t.empty()) return -1.0;
    return CzasRozkladu(t).value_or(-1.0);
}

// The layout is fixed: three 32-bit numbers from 0, eleven one-byte flags at 12 to 22, byte 23
// left zero, and six doubles from 24 to 71. Wczytaj repeats these offsets and the flags' order, so
// the two must change together, and a change makes earlier saved entries unreadable.
std::array<std::uint8_t, WpisSepe::Rozmiar> WpisSepe::Zapisz() const {
    std::array<std::uint8_t, Rozmiar> b{};
    pisz(b, 0, Pozycja);
    pisz(b, 4, OdliczanieZmiany);
    pisz(b, 8, OdliczaniePrzejazdu);
    const std::uint8_t bajty[11] = {Dzien, Skrajnia, TWR, Przejechal, Kursuje, NieKursuje,
                                    KursujeNowe, NieKursujeNowe, NaLiscie, Najblizszy, Zmieniony};
    std::memcpy(&b[12], bajty, sizeof bajty);
    pisz(b, 24, Wiek);
    pisz(b, 32, WiekRzecz);
    pisz(b, 40, OpoznieniePrzyj);
    pisz(b, 48, OpoznienieOdj);
    pisz(b, 56, OpoznieniePrzyjNowe);
    pisz(b, 64, OpoznienieOdjNowe);
    return b;
}

WpisSepe WpisSepe::Wczytaj(const std::array<std::uint8_t, Rozmiar>& b) {
    WpisSepe e;
    e.Pozycja = czytaj<std::int32_t>(b, 0);
    e.OdliczanieZmiany = czytaj<std::int32_t>(b, 4);
    e.OdliczaniePrzejazdu = czytaj<std::int32_t>(b, 8);
    std::uint8_t* bajty[11] = {&e.Dzien, &e.Skrajnia, &e.TWR, &e.Przejechal, &e.Kursuje, &e.NieKursuje,
                               &e.KursujeNowe, &e.NieKursujeNowe, &e.NaLiscie, &e.Najblizszy, &e.Zmieniony};
    for (std::size_t i = 0; i < 11; ++i) *bajty[i] = b[12 + i];
    e.Wiek = czytaj<double>(b, 24);
    e.WiekRzecz = czytaj<double>(b, 32);
    e.OpoznieniePrzyj = czytaj<double>(b, 40);
    e.OpoznienieOdj = czytaj<double>(b, 48);
    e.OpoznieniePrzyjNowe = czytaj<double>(b, 56);
    e.OpoznienieOdjNowe = czytaj<double>(b, 64);
    return e;
}

// `czas` is called without a test for being empty, so it must be set. Its result is compared with
// day plus time of day, which makes it days from Monday midnight: Tuesday noon is 1.5.
TRejestrSepe::TRejestrSepe(const std::vector<TParamPoc>& parametry, std::vector<TRJItem>& pozycje, Random& los,
                           std::function<double()> czas)
    : parametry_(parametry), pozycje_(pozycje), los_(los), czas_(std::move(czas)) {}

void TRejestrSepe::loguj(const std::string& t) {
    if (OnLog) OnLog(t);
}

// Makes the pending delays and running flags current, once the countdown started by a report has
// run out.
void TRejestrSepe::zastosuj(WpisSepe& e) {
    // The real age is counted from the delayed departure: a delay growing from 5 to 15 minutes
    // makes the run 10 minutes younger. It needs the old delay, so it comes before the copying.
    e.WiekRzecz -= e.OpoznienieOdjNowe - e.OpoznienieOdj;
    e.OpoznieniePrzyj = e.OpoznieniePrzyjNowe;
    e.OpoznienieOdj = e.OpoznienieOdjNowe;
    e.Zmieniony = 1;
    // A run cancelled now has no delay to show any more.
    if (e.NieKursuje == 0 && e.NieKursujeNowe != 0 && (e.OpoznieniePrzyj != 0.0 || e.OpoznienieOdj != 0.0)) {
        // Reached only on the change to cancelled, which is why the old NieKursuje is tested
        // before it is overwritten below. The expected passing is dropped too, and the real age
        // returns to the timetable's.
        e.OpoznieniePrzyj = e.OpoznienieOdj = e.OpoznieniePrzyjNowe = e.OpoznienieOdjNowe = 0.0;
        e.OdliczaniePrzejazdu = 0;
        e.WiekRzecz = e.Wiek;
    }
    e.Kursuje = e.KursujeNowe;
    e.NieKursuje = e.NieKursujeNowe;
    e.OdliczanieZmiany = 0;
}

// `dt` is in milliseconds. Countdowns of an entry use 0 for nothing pending and stop at 1 when
// they expire, so an expired one waits there for the next scan.
void TRejestrSepe::KrokSepe(int dt) {
    OdliczanieSepe = std::max(0, OdliczanieSepe - dt);
    const bool skan = OdliczanieSepe == 0;
    const double dd = dt / MsNaDzien;

    // Runs from the end because removal moves the last entry into the gap; that entry has already
    // been handled in this step and is not aged twice.
    for (std::size_t i = RejestrSepe.size(); i-- > 0;) {
        WpisSepe& e = RejestrSepe[i];
        e.Wiek += dd;
        e.WiekRzecz += dd;
        if (e.OdliczanieZmiany > 0) {
            // With 500 left and a step of 1000 this gives 1, not 0, which would lose the change
            // before a scan could apply it.
            e.OdliczanieZmiany = std::max(1, e.OdliczanieZmiany - dt);
            if (skan && e.OdliczanieZmiany == 1) zastosuj(e);
        }
        // Checked after zastosuj, so a cancellation that clears this countdown in the same scan
        // keeps the run from being marked as passed.
        if (e.OdliczaniePrzejazdu > 0) {
            e.OdliczaniePrzejazdu = std::max(1, e.OdliczaniePrzejazdu - dt);
            if (skan && e.OdliczaniePrzejazdu == 1) {
                e.Przejechal = 1;
                e.OdliczaniePrzejazdu = 0;
                WykazNieaktualny = true;
            }
        }
        // Both ages must exceed half a day, so a badly delayed run stays although its timetable
        // time is long gone. The limit matches the window in dodajNowe, which would otherwise
        // enter a removed run again.
        if (skan && e.Wiek > 0.5 && e.WiekRzecz > 0.5) {
            e = RejestrSepe.back();
            RejestrSepe.pop_back();
            WykazNieaktualny = true;
        }
    }

    if (skan) dodajNowe();

    // Longest past first, runs still to come last; equal ages keep their order. Sorting moves the
    // entries, so no pointer or index to one may be kept across steps.
    if (WykazNieaktualny || skan)
        std::stable_sort(RejestrSepe.begin(), RejestrSepe.end(),
                         [](const WpisSepe& a, const WpisSepe& b) { return a.WiekRzecz > b.WiekRzecz; });

    if (skan) {
        // Of the listed runs less than a day away, the one closest to now in either direction is
        // marked; on a tie the first in the sorted order wins.
        WpisSepe* najblizszy = nullptr;
        for (WpisSepe& e : RejestrSepe) {
            if (!e.NaLiscie) continue;
            e.Najblizszy = 0;
            if (std::abs(e.WiekRzecz) < 1.0 &&
                (!najblizszy || std::abs(e.WiekRzecz) < std::abs(najblizszy->WiekRzecz)))
                najblizszy = &e;
        }
        if (najblizszy) najblizszy->Najblizszy = 1;
    }

    if (WykazNieaktualny || skan) {
        // Called after sorting and marking, so the listener sees the finished register. The flag
        // is cleared afterwards, so setting it inside the callback has no effect.
        if (OnWypelnij) OnWypelnij();
        WykazNieaktualny = false;
    }

    if (skan) {
        if (PonownySkanSepe) {
            // A count of 1 runs out in the next step of at least a millisecond, giving two scans
            // in a row before the normal period returns.
            OdliczanieSepe = 1;
            PonownySkanSepe = false;
        } else {
            OdliczanieSepe = OkresSkanu;
        }
    }
}

// Enters the runs whose time lies within half a day of the clock and which the register does not
// hold yet. Row index and day together identify a run.
void TRejestrSepe::dodajNowe() {
    const double c = czas_();
    for (std::size_t r = 0; r < pozycje_.size(); ++r) {
        TRJItem& w = pozycje_[r];
        if (!w.WRejestrze) continue;
        for (std::uint8_t d : std::vector<std::uint8_t>(w.Dni)) {
            // A one-off row is entered once only, whatever its days.
            if (w.Jednorazowy && w.Wpisany) break;
            const double p = d + w.CzasSort;
            // Within 12 hours either way around the week.
            const double x = RoznicaTygodnia(p, c);
            if (!(x > -0.5 && x < 0.5)) continue;
            const bool jest = std::any_of(RejestrSepe.begin(), RejestrSepe.end(), [&](const WpisSepe& e) {
                return e.Pozycja == static_cast<std::int32_t>(r) && e.Dzien == d;
            });
            if (jest) continue;

            WpisSepe e;
            e.Pozycja = static_cast<std::int32_t>(r);
            e.Dzien = d;
            e.Wiek = e.WiekRzecz = x;
            if (w.Jednorazowy) loguj("Dodawanie do bazy " + w.Numer + " d=" + std::to_string(d));

            // A train that starts here on its own (no other train continues
            // as it) runs by its chance; every other run waits for reports.
            const bool wlasnyStart =
                w.Poczatek && std::none_of(parametry_.begin(), parametry_.end(), [&](const TParamPoc& q) {
                    return rowneBezWielkosci(q.NumerPowiazany, w.Numer);
                });
            // Marks a run with a chance of 100 that is still not taken as running because it is an
            // extra train; both its flags stay 0, neither running nor cancelled.
            bool nieustalony = false;
            if (wlasnyStart && w.SzansaKursu < 100) {
                e.Kursuje = los_.next(101) < w.SzansaKursu;
                e.NieKursuje = !e.Kursuje;
            } else {
                e.Kursuje = w.SzansaKursu == 100 && w.RodzajOpis != "Pociąg dodatkowy";
                e.NieKursuje = 0;
                nieustalony = w.SzansaKursu == 100 && !e.Kursuje;
            }
            // These two draws are made for every new entry, whatever its kind; moving or skipping
            // one shifts all later results of the shared generator.
            e.Skrajnia = los_.next(100) < w.SzansaSkrajni;
            e.TWR = los_.next(100) < w.SzansaTWR;
            e.Przejechal = 0;

            if (w.Jednorazowy) {
                // Written into the row itself, so the row is not entered again even after its run
                // has left the register.
                w.Wpisany = true;
                e.Kursuje = 1;
                e.NieKursuje = 0;
            } else if (x > 0 && (e.Kursuje || nieustalony)) {
                // A run whose time has passed before it was entered.
                if (w.Koniec) {
                    // A train ending here has no next station to wait for, so its own time being
                    // past is enough.
                    e.Przejechal = 1;
                } else if (const double nast = CzasWiersza(w.PrzyjazdNast); nast >= 0.0) {
                    const double y = (c - std::floor(c)) - nast;
                    // Below -0.5 the clock has crossed midnight since the arrival at the next
                    // station: 23:50 there and 00:10 now give about -0.99, which counts as passed.
                    e.Przejechal = y < -0.5 || y > 0;
                }
                if (e.Przejechal) e.Kursuje = 1;
            }
            // Equal current and pending flags mean no change is waiting, as the zero countdown
            // does.
            e.KursujeNowe = e.Kursuje;
            e.NieKursujeNowe = e.NieKursuje;
            RejestrSepe.push_back(e);
            WykazNieaktualny = true;
        }
    }
}

// Orders the runs of `numer` to run or be cancelled; a `d` of -1 takes every day. The order takes
// effect after 30 seconds plus a random part, at the scan that follows.
void TRejestrSepe::UstawKursowanie(const std::string& numer, int d, bool k) {
    for (WpisSepe& e : RejestrSepe) {
        if (Wiersz(e).Numer != numer || (d != -1 && e.Dzien != d)) continue;
        e.KursujeNowe = k;
        e.NieKursujeNowe = !k;
        e.OdliczanieZmiany = (los_.next(60) + 30) * 1000;
        e.Zmieniony = 1;
        loguj("Ustawianie kursowania " + numer + " k=" + (k ? "True" : "False"));
    }
}

// Takes a delay of `t` minutes reported for a train still on its way here; trains starting at the
// station are left out. The delay adds to the pending one, so reports of 10 and then 5 give 15.
void TRejestrSepe::PotwierdzOS(const std::string& numer, int d, int t) {
    const std::int32_t T = losujOpoznienieRaportu();
    const double op = t / MinNaDzien;
    auto it = std::find_if(RejestrSepe.begin(), RejestrSepe.end(), [&](const WpisSepe& e) {
        const TRJItem& w = Wiersz(e);
        return w.Numer == numer && e.Dzien == d && kursujeLubBedzie(e) && !w.Poczatek;
    });
    if (it == RejestrSepe.end()) return;
    it->OpoznieniePrzyjNowe += op;
    it->OpoznienieOdjNowe += op;
    it->OdliczanieZmiany = T;
    it->Zmieniony = 1;
    loguj("Potwierdzanie OS " + numer + " d=" + std::to_string(d) + " op=" + std::to_string(t));
    const double odjazdPoprz = CzasWiersza(Wiersz(*it).OdjazdPoprz);

    // The train continues under another number: the delay goes with it when
    // the layover cannot absorb it.
    for (const TParamPoc& q : parametry_) {
        if (q.Numer != numer || q.NumerPowiazany.empty()) continue;
        const std::string& dalej = q.NumerPowiazany;
        auto jt = std::find_if(RejestrSepe.begin(), RejestrSepe.end(),
                               [&](const WpisSepe& e) { return Wiersz(e).Numer == dalej && e.Dzien == d; });
        if (jt == RejestrSepe.end()) continue;
        const std::size_t j = static_cast<std::size_t>(jt - RejestrSepe.begin());
        const double odjazd = CzasWiersza(Wiersz(*jt).Odjazd);
        double postoj = 0.0;
        // The layover runs from the first train's departure at the previous station to the
        // departure under the new number: 23:40 and 00:10 give 30 minutes after the wrap. If
        // either time is missing it stays 0, and any positive delay is carried over.
        if (odjazd >= 0.0 && odjazdPoprz >= 0.0) {
            postoj = odjazd - odjazdPoprz;
            if (postoj < 0) postoj += 1.0;
        }
        if (!kursujeLubBedzie(*jt)) UstawKursowanie(dalej, d, true);
        WpisSepe& e = RejestrSepe[j];
        // Up to half the layover absorbs the delay: with 30 minutes, 15 is swallowed and 20 is
        // passed on in full. T replaces the countdown UstawKursowanie may just have set, so both
        // trains change together.
        if (op > postoj / 2) {
            e.OpoznienieOdjNowe += op;
            e.OdliczanieZmiany = T;
        }
        e.Zmieniony = 1;
        loguj("Potwierdzanie OS " + dalej + " d=" + std::to_string(d) + " op" + std::to_string(t) + " (przejscie)");
    }
}

// Confirms an arrival. The number alone may fit several days, so the run whose expected arrival,
// with its current delay, is closest to the clock is taken; runs passed or already confirmed are
// left out.
void TRejestrSepe::PotwierdzP(const std::string& numer) {
    const double c = czas_();
    auto oczekiwany = [&](const WpisSepe& e) {
        const TRJItem& w = Wiersz(e);
        const double przyj = CzasWiersza(w.Przyjazd);
        // A previous departure later in the day than the arrival means midnight lies between:
        // 23:50 and 00:10 put the arrival on the day after Dzien.
        const int wz = CzasWiersza(w.OdjazdPoprz) > przyj ? 1 : 0;
        return przyj + wz + e.Dzien;
    };
    WpisSepe* wybrany = nullptr;
    std::int64_t najm = 0;
    for (WpisSepe& e : RejestrSepe) {
        const TRJItem& w = Wiersz(e);
        if (w.Numer != numer || w.Poczatek || !kursujeLubBedzie(e) || e.Przejechal || e.OdliczaniePrzejazdu != 0)
            continue;
        const std::int64_t m = std::abs(minutyTygodnia(c, oczekiwany(e) + e.OpoznieniePrzyj));
        if (!wybrany || m < najm) {
            wybrany = &e;
            najm = m;
        }
    }
    if (!wybrany) return;
    WpisSepe& e = *wybrany;
    // Measured again without the current delay, since the result is the whole delay against the
    // timetable and not an addition to it.
    const std::int64_t m = minutyTygodnia(c, oczekiwany(e));
    const std::int32_t T = losujOpoznienieRaportu();
    // A minute either way counts as on time, unless a larger delay is pending, which must then be
    // overwritten: a train expected 5 late that comes on time goes back to 0.
    if (std::abs(m) > 1 || std::abs(e.OpoznieniePrzyjNowe) * MinNaDzien > 1) {
        e.OpoznieniePrzyjNowe = e.OpoznienieOdjNowe = m / MinNaDzien;
        e.OdliczanieZmiany = T;
    }
    e.OdliczaniePrzejazdu = T;
    e.Zmieniony = 1;
    loguj("potwierdzanie P " + numer + " d=" + std::to_string(e.Dzien) + " op=" + std::to_string(m));
}

// Confirms a departure towards the post `kod`, judged by the arrival time at the next station. A
// run still listed under the number borne before renumbering is accepted too, unless it starts
// here.
void TRejestrSepe::PotwierdzO(const std::string& numer, const std::string& kod) {
    const double c = czas_();
    // The number the train bore before it was renumbered here.
    std::string wczesniejszy;
    for (const TParamPoc& q : parametry_)
        if (q.NumerPowiazany == numer) wczesniejszy = q.Numer;

    auto oczekiwany = [&](const WpisSepe& e) {
        const TRJItem& w = Wiersz(e);
        const double nast = CzasWiersza(w.PrzyjazdNast);
        int wz;
        if (!w.Poczatek)
            wz = (CzasWiersza(w.Przyjazd) > nast || w.CzasSort >= 1.0) ? 1 : 0;
        else
            wz = CzasWiersza(w.Odjazd) > nast ? 1 : 0;
        return nast + wz + e.Dzien;
    };
    // Runs already confirmed once are preferred: a second report for the
    // same train belongs to the run it already confirmed.
    WpisSepe* wybrany[2] = {nullptr, nullptr};
    std::int64_t najm[2] = {0, 0};
    for (WpisSepe& e : RejestrSepe) {
        const TRJItem& w = Wiersz(e);
        if (w.KodDokad != kod || !kursujeLubBedzie(e)) continue;
        if (w.Numer != numer && (wczesniejszy.empty() || w.Numer != wczesniejszy || w.Poczatek)) continue;
        const std::int64_t m = std::abs(minutyTygodnia(c, oczekiwany(e) + e.OpoznienieOdj));
        // Slot 0 holds the closest run already confirmed or passed, slot 1 the closest of the
        // others.
        const int k = (e.Przejechal || e.OdliczaniePrzejazdu > 0) ? 0 : 1;
        if (!wybrany[k] || m < najm[k]) {
            wybrany[k] = &e;
            najm[k] = m;
        }
    }
    WpisSepe* wsk = wybrany[0] ? wybrany[0] : wybrany[1];
    if (!wsk) return;
    WpisSepe& e = *wsk;
    const TRJItem& w = Wiersz(e);
    std::int64_t m = minutyTygodnia(c, oczekiwany(e));
    if (const double przyj = CzasWiersza(w.Przyjazd); przyj >= 0.0) {
        // Not earlier than the arrival delay less the stop allows.
        std::int64_t mr = roundEven((przyj - CzasWiersza(w.Odjazd)) * MinNaDzien);
        if (mr > 720) mr -= 1440;
        // An arrival report whose countdown still runs has its delay only in the pending field.
        mr += roundEven((e.OdliczanieZmiany > 0 ? e.OpoznieniePrzyjNowe : e.OpoznieniePrzyj) * MinNaDzien);
        if (m < mr) {
            loguj("Korekta op=" + std::to_string(m) + " mr=" + std::to_string(mr));
            m = mr;
        }
    }
    // More than 14 hours early is read as late from the day before: -900 becomes 540.
    if (m < -840) m += 1440;
    const std::int32_t T = losujOpoznienieRaportu();
    if (std::abs(m) > 1 || std::abs(e.OpoznienieOdjNowe) * MinNaDzien > 1) {
        // Only the departure's delay is set; the arrival keeps its own.
        e.OpoznienieOdjNowe = m / MinNaDzien;
        e.OdliczanieZmiany = T;
    }
    e.OdliczaniePrzejazdu = T;
    e.Zmieniony = 1;
    loguj("Potwierdzanie O " + numer + " d=" + std::to_string(e.Dzien) + " op=" + std::to_string(m));
}

// Sets the countdown to its expired value, so the next scan marks the run as passed without a
// random wait. Only the first matching run in the register's order is taken; false means there was
// none.
bool TRejestrSepe::OznaczPrzejazd(const std::string& numer) {
    for (WpisSepe& e : RejestrSepe)
        if (Wiersz(e).Numer == numer && kursujeLubBedzie(e)) {
            e.OdliczaniePrzejazdu = 1;
            return true;
        }
    return false;
}

void TRejestrSepe::ZaplanujSkany() {
    OdliczanieSepe = 1;
    PonownySkanSepe = true;
}

void TRejestrSepe::PoWczytaniuStartowym() {
    for (WpisSepe& e : RejestrSepe) e.Najblizszy = 0;
    // Runs no report has touched are dropped; the scans planned next can enter them afresh, with
    // new draws, if their time is near.
    std::erase_if(RejestrSepe, [](const WpisSepe& e) { return e.Zmieniony == 0; });
    ZaplanujSkany();
}

std::vector<std::array<std::uint8_t, WpisSepe::Rozmiar>> TRejestrSepe::Zapisz() const {
    std::vector<std::array<std::uint8_t, WpisSepe::Rozmiar>> out;
    out.reserve(RejestrSepe.size());
    for (const WpisSepe& e : RejestrSepe) out.push_back(e.Zapisz());
    return out;
}

void TRejestrSepe::Wczytaj(const std::vector<std::array<std::uint8_t, WpisSepe::Rozmiar>>& wpisy,
                           std::int32_t odliczanie) {
    RejestrSepe.clear();
    for (const auto& b : wpisy) {
        WpisSepe e = WpisSepe::Wczytaj(b);
        // A file made with another timetable may name rows this one lacks.
        if (e.Pozycja < 0 || static_cast<std::size_t>(e.Pozycja) >= pozycje_.size()) continue;
        RejestrSepe.push_back(e);
    }
    // A positive saved count carries on where it stopped; zero or less becomes 1 with a repeat,
    // the same two scans ZaplanujSkany asks for.
    OdliczanieSepe = std::max(odliczanie, 1);
    PonownySkanSepe = odliczanie <= 0;
    // Makes the next step sort and refill the list even if no scan is due.
    WykazNieaktualny = true;
}

}  // namespace nemb
