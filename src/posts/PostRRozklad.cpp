// The post's timetable intake and its clock.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/LayoutLine.h"
#include "posts/PostR.h"
#include "posts/Rozklad.h"

namespace nemb {

namespace {

// Each search resumes behind the text just put in, so a replacement is not matched again within
// the same pass.
void ZamienWszystkieDni(std::string& s, std::string_view co, std::string_view naCo) {
    for (std::size_t i = s.find(co); i != std::string::npos; i = s.find(co, i + naCo.size()))
        s.replace(i, co.size(), naCo);
}

// The day list one day earlier: Monday becomes Sunday.
std::string DzienWczesniej(std::string s) {
    // A day is matched only between two commas. The underscore marks a day already moved, so the
    // Sunday made from Monday is not moved on to Saturday by the pass for 7: ",1,2,7," becomes
    // ",7_,1_,6_," and, once the marks are erased, ",7,1,6,".
    ZamienWszystkieDni(s, ",1,", ",7_,");
    for (char d = '2'; d <= '7'; ++d)
        ZamienWszystkieDni(s, std::string{',', d, ','}, std::string{',', static_cast<char>(d - 1), '_', ','});
    s.erase(std::remove(s.begin(), s.end(), '_'), s.end());
    return s;
}

constexpr double Sekunda = 1.0 / 86400.0;

}  // namespace

// Turns the rows under the label `etykieta`, or all rows when it is empty, into trains without
// touching the timetable. An unreadable row throws with its number counted from 1, and nothing is
// returned.
std::vector<TPoc> TPostR::CzytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta) const {
    std::vector<TPoc> wynik;
    bool bierze = etykieta.empty();
    std::vector<std::string_view> pola;
    for (std::size_t li = 0; li < linie.size(); ++li) {
        PodzielLinieRozkladu(linie[li], pola);
        auto pole = [&](std::size_t i) -> std::string { return i < pola.size() ? std::string(pola[i]) : ""; };
        const std::string numer = PrzytnijNapis(pole(10), DlNapisu64);
        auto blad = [&](const std::string& powod) {
            throw BladRozkladuPosterunku(static_cast<int>(li) + 1, numer, powod);
        };
        auto calkowita = [&](std::size_t i, const char* co) {
            auto v = CzytajCalkowita(pole(i));
            if (!v) blad(std::string(co) + " (pole " + std::to_string(i) + ") „" + pole(i) + "” nie jest liczbą całkowitą");
            return *v;
        };

        // A label line switches reading on or off for the rows after it, up to the next label.
        if (!pola.empty() && pola[0] == "label" && !etykieta.empty()) bierze = pole(1) == etykieta;
        if (!bierze || (!pola.empty() && pola[0] == "label")) continue;
        // A short line has nothing to read in its missing fields: it is an
        // unreadable line, not a line with empty fields.
        if (pola.size() < PolaRozkladu)
            blad("wiersz ma " + std::to_string(pola.size()) + " z " + std::to_string(PolaRozkladu) + " pól");

        TPoc p;
        // Tracks keep the order of the names in the row, which matters because krokOdjazdow queues
        // a train on the first track that suits it. Names this post has no track for drop out.
        for (const std::string& nazwa : [&] {
                 std::vector<std::string> n;
                 std::string f = pole(0);
                 std::size_t a = 0;
                 for (;;) {
                     const std::size_t b = f.find(',', a);
                     n.push_back(f.substr(a, b == std::string::npos ? std::string::npos : b - a));
                     if (b == std::string::npos) break;
                     a = b + 1;
                 }
                 return n;
             }())
            for (std::size_t k = 0; k < tory_t_.size(); ++k)
                if (tory_t_[k].exists && tory_t_[k].name == nazwa) p.tracks.push_back(static_cast<std::int32_t>(k));
        // The row is skipped before its numbers are parsed, so a bad number in it does not stop
        // the load.
        if (p.tracks.empty()) {
            Loguj("Błąd wczytywania rozkładu jazdy pociągu " + pole(10));
            continue;
        }

        std::string godz = pole(3);
        // "7:05" is read as "07:05".
        if (godz.size() == 4) godz = "0" + godz;
        // -1 stands for a part that is not a number: no optional is read
        // on a path the compiler cannot follow.
        const bool hhmm = godz.size() >= 5 && godz[2] == ':';
        const std::int32_t hh = hhmm ? CzytajCalkowita(godz.substr(0, 2)).value_or(-1) : -1;
        const std::int32_t mm = hhmm ? CzytajCalkowita(godz.substr(3, 2)).value_or(-1) : -1;
        if (hh < 0 || mm < 0) blad("czas (pole 3) „" + pole(3) + "” nie jest godziną hh:mm");
        const double T = hh / 24.0 + mm / 1440.0;

        const std::int32_t f8 = calkowita(8, "największe przyspieszenie");
        // The row comes due early enough for the largest early running plus the CzasPrzej + 5
        // minutes that krokRozkladu also puts into the timer. Times are fractions of a day.
        p.appear = T - (std::min<std::int64_t>(720, std::llabs(f8)) + CzasPrzej + 5) / 1440.0;
        std::string dni = RozwinDniKursowania(pole(2));
        if (p.appear < 0.0) {
            // With CzasPrzej at 5, a 00:10 train up to 5 minutes early appears at 23:55 the day
            // before. Its Monday becomes day 7, and `mark` lets krokRozkladu report it as Monday
            // again.
            p.appear += 1.0;
            p.mark = true;
            dni = DzienWczesniej(dni);
        }
        p.days = PrzytnijNapis(dni, DlNapisu16);

        p.doKm = pole(1) == "1";
        p.zmkOk = false;
        const auto v = CzytajCalkowita(pole(4));
        // An unreadable speed falls back to 40, while the fields read through `calkowita` throw.
        p.speed = v ? std::abs(*v) : 40;
        p.runPct = calkowita(5, "szansa kursowania");
        p.earlyPct = calkowita(6, "szansa przyspieszenia");
        p.latePct = calkowita(7, "szansa opóźnienia");
        // Stored as zero or negative whatever sign the row has; users take its absolute value or
        // subtract it.
        p.earlyMax = -static_cast<std::int32_t>(std::min<std::int64_t>(1430, std::llabs(f8)));
        p.lateMax = calkowita(9, "największe opóźnienie");
        p.number = numer;
        p.priority = calkowita(11, "priorytet");
        // "0" is the value the steps test for a train that waits for no other.
        p.waitFor = pole(12) == "none" ? "0" : PrzytnijNapis(pole(12), DlNapisu64);
        p.turnMin = CzytajCalkowita(pole(13)).value_or(0);
        p.consist = pole(15);
        std::replace(p.consist.begin(), p.consist.end(), '_', ' ');
        p.stops = pole(16) == "none" ? "" : PrzytnijNapis(pole(16), DlNapisu16);
        p.wait4 = PrzytnijNapis(pole(17), DlNapisu16);
        p.odj = pole(18) == "none" ? "00:00" : PrzytnijNapis(pole(18), DlNapisu16);
        wynik.push_back(std::move(p));
    }
    return wynik;
}

void TPostR::WczytajRozklad(const std::vector<std::string>& linie, const std::string& etykieta) {
    // Parsing finishes before anything is merged, so a throw leaves the present timetable as it
    // was.
    PrzyjmijRozklad(CzytajRozklad(linie, etykieta));
}

// Adds to the rows already held. krokRozkladu relies on the order by `appear` to find due rows as
// one run.
void TPostR::PrzyjmijRozklad(std::vector<TPoc> nowe) {
    // Stable: a later train goes before an earlier one only when it appears strictly earlier.
    std::move(nowe.begin(), nowe.end(), std::back_inserter(rozklad_));
    std::stable_sort(rozklad_.begin(), rozklad_.end(), [](const TPoc& a, const TPoc& b) { return a.appear < b.appear; });
    // `liczace_` holds row indices, which the sort has moved, so the next step rebuilds it from
    // the timers.
    liczaceZnane_ = false;
}

// Runs the span from c to t in equal steps of about a second at most: 2.5 s gives three steps of
// 0.83 s. Each step starts exactly where the last ended, so no due moment is missed or met twice.
void TPostR::podkroki(double c, double t) {
    if (t - c <= Sekunda) {
        Krok(c, t);
        return;
    }
    const auto n = static_cast<std::int64_t>(std::ceil((t - c) * 86400.0));
    double poczatek = c;
    for (std::int64_t i = 1; i < n; ++i) {
        const double koniec = c + (t - c) * static_cast<double>(i) / static_cast<double>(n);
        Krok(poczatek, koniec);
        poczatek = koniec;
    }
    // The last step ends on t itself, not on a computed value, so a span up to 7.0 really reaches
    // the week's end.
    Krok(poczatek, t);
}

// Brings the post to the moment t, in days from the week's start. Going from 6.9 to 0.1 runs up to
// 7.0 and then on from 0.0.
void TPostR::SymulujDo(double t) {
    const double c = czas_;
    if (c < t) {
        podkroki(c, t);
        czas_ = t;
    } else if (c - t > 1.0) {
        // The week has wrapped.
        podkroki(c, 7.0);
        podkroki(0.0, t);
        czas_ = t;
    }
    // A small step back of the engine's clock is ignored until it catches up.
}

}  // namespace nemb
