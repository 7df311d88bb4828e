// Script commands of the timetable's views: the running register's
// entries, the train list as its page shows it (with its filters) and the
// timetable sheet's rows and remarks.
#include <cmath>

#include "StationRun.h"
#include "common/TimeTexts.h"
#include "posts/WierszTabelki.h"

namespace nemb::stationrun {

namespace {

// Delays are kept as fractions of a day, and this turns them into minutes: 0.25 is 360.
constexpr double MinutyDobyRejestru = 1440.0;

// Rounds to the nearest minute instead of cutting off. Five minutes stored as 5/1440 may come back
// as slightly under 5 and would print as 4 if truncated.
int Minuty(double dni) { return static_cast<int>(std::lround(dni * MinutyDobyRejestru)); }

const RejestracjaPolecenia rejestr{
    "register", ": print the running register's entries, the earliest expected run first: the timetable row's "
                "number, the day, the delays shown and pending (minutes) and the entry's flags",
    [](Kontekst& k, const Argumenty&) {
        const auto& pozycje = k.st.PozycjeRozkladu;
        const auto& wpisy = k.st.Sepe.Rejestr.RejestrSepe;
        for (std::size_t i = 0; i < wpisy.size(); ++i) {
            const WpisSepe& w = wpisy[i];
            // An entry refers to its timetable row by index. An index outside the timetable prints
            // "?" as the number instead of reading past the rows, and the raw index still appears
            // under "row".
            const bool jest = w.Pozycja >= 0 && static_cast<std::size_t>(w.Pozycja) < pozycje.size();
            k.Wypisz("register-entry").Arg("i", static_cast<int>(i))
                .Arg("number", jest ? pozycje[static_cast<std::size_t>(w.Pozycja)].Numer : std::string("?"))
                .Arg("row", w.Pozycja).Arg("day", static_cast<int>(w.Dzien) + 1)
                .Arg("runs", w.Kursuje != 0).Arg("notRunning", w.NieKursuje != 0).Arg("passed", w.Przejechal != 0)
                .Arg("delayIn", Minuty(w.OpoznieniePrzyj)).Arg("delayOut", Minuty(w.OpoznienieOdj))
                .Arg("pendingIn", Minuty(w.OpoznieniePrzyjNowe)).Arg("pendingOut", Minuty(w.OpoznienieOdjNowe))
                .Arg("onList", w.NaLiscie != 0).Arg("nearest", w.Najblizszy != 0)
                .Arg("outOfGauge", w.Skrajnia != 0).Arg("dangerous", w.TWR != 0);
        }
        // The closing count is printed for an empty register too, so a script can tell no entries
        // from no answer.
        k.Wypisz("register").Arg("entries", static_cast<int>(wpisy.size()));
    }};

// A cell as the page writes it; a day-and-time cell as "day hh:mm", a check
// box as [x] or [ ].
std::string Tekst(const TKomorkaWykazu& c) {
    // The alignment says what kind of cell this is. A check box is tested first, because its
    // content is the Zaznaczone flag and not its text.
    if (c.Wyrownanie == TWyrownanie::Pole) return c.Zaznaczone ? "[x]" : "[ ]";
    // Without a day only the time is written, so no stray space leads the cell.
    if (c.Wyrownanie == TWyrownanie::DzienICzas) return c.Dzien.empty() ? c.Tekst : c.Dzien + " " + c.Tekst;
    return c.Tekst;
}

const RejestracjaPolecenia trainList{
    "train-list",
    "[confirm=6|7|8] [kind=1..5] [number=text]: set the train list's filters as its buttons and field do (6 "
    "\"wszystkie\", 7 \"potwierdz.\", 8 \"nie potwierdz.\"; 1 \"wszystkie\", 2 \"uruch.+koń.\", 3 \"uruchamian.\", "
    "4 \"kończące\", 5 \"kursujące\"; number= alone clears it) and print the list as the page shows it, one line "
    "per row with its cells joined by |",
    [](Kontekst& k, const Argumenty& a) {
        // This is the station's own list, not a copy, so filters set here stay in force. One that
        // is not named keeps the value it had before.
        TWykazPociagow& w = k.st.Sepe.Wykaz;
        for (std::size_t i = 1; i < a.size(); ++i) {
            const std::size_t rowne = a[i].find('=');
            // "confirm=7" splits into "confirm" and "7", and "number=" gives an empty value. When
            // there is no "=", the value is left empty, as npos + 1 would wrap to 0 and return the
            // whole word.
            const std::string pole = a[i].substr(0, rowne), wartosc = rowne == std::string::npos ? "" : a[i].substr(rowne + 1);
            const auto liczba = [&](int od, int d) {
                // Text that is no whole number is refused with the same message as a number
                // outside the bounds, both ends of which are allowed.
                const auto n = CzytajCalkowita(wartosc);
                if (!n || *n < od || *n > d) throw BladSkryptu("train-list: „" + a[i] + "” poza " + std::to_string(od) + ".." + std::to_string(d));
                return *n;
            };
            // A bare word must be caught before the names are compared, or "number" alone would
            // clear the filter just as "number=" does.
            if (rowne == std::string::npos) throw BladSkryptu("train-list: „" + a[i] + "” nie jest polem nazwa=wartość");
            if (pole == "confirm") w.FiltrPotwierdzenia = liczba(6, 8);
            else if (pole == "kind") w.FiltrRodzaju = liczba(1, 5);
            else if (pole == "number") w.FiltrNumeru = wartosc;
            else throw BladSkryptu("train-list: nie ma filtru „" + pole + "”");
        }
        // The rows must be built again after the filters are set and before anything is read from
        // the list, since the counts and cells below come from this filling.
        w.Wypelnij();
        std::string naglowek;
        for (int c = 0; c < TWykazPociagow::Kolumny; ++c) naglowek += (c ? "|" : "") + std::string(TWykazPociagow::Tytul(c));
        k.Wypisz("train-list").Arg("confirm", w.FiltrPotwierdzenia).Arg("kind", w.FiltrRodzaju)
            .Arg("number", w.FiltrNumeru).Arg("rows", static_cast<int>(w.Wiersze.size()))
            .Arg("highlighted", w.BiezacyWiersz).Arg("columns", naglowek);
        // Komorka takes rows from 1 but columns from 0, so the loop runs up to and including the
        // number of rows.
        for (int r = 1; r <= static_cast<int>(w.Wiersze.size()); ++r) {
            std::string komorki;
            // The separator depends on the column number and not on whether the text is still
            // empty. An empty first cell thus keeps its bar, and the cells stay lined up with the
            // column titles.
            for (int c = 0; c < TWykazPociagow::Kolumny; ++c) komorki += (c ? "|" : "") + Tekst(w.Komorka(c, r));
            k.Wypisz("train-row").Arg("r", r).Arg("cells", komorki);
        }
    }};

const RejestracjaPolecenia sheet{
    "sheet", ": print the timetable sheet: one line per row with its thirteen cells joined by |, then its remarks",
    [](Kontekst& k, const Argumenty&) {
        std::string naglowek;
        for (const char* n : NaglowkiTabelki) naglowek += (naglowek.empty() ? "" : "|") + std::string(n);
        // The rows are counted in a pass of their own because the summary line, which carries the
        // count, is printed before them.
        int wiersze = 0;
        for (const TRJItem& r : k.st.PozycjeRozkladu) wiersze += r.NaTabelce ? 1 : 0;
        k.Wypisz("sheet").Arg("rows", wiersze).Arg("remarks", static_cast<int>(k.st.Tabelka.UwagiTabelki.size()))
            .Arg("columns", naglowek);
        int n = 0;
        for (const TRJItem& r : k.st.PozycjeRozkladu) {
            // Rows kept off the sheet are skipped without raising n, so r is the place on the
            // sheet and not the index in PozycjeRozkladu.
            if (!r.NaTabelce) continue;
            const auto wiersz = KomorkiWiersza(r);
            std::string komorki;
            // As in the train list, the column index decides the bar, so that empty cells keep
            // their places.
            for (std::size_t c = 0; c < wiersz.size(); ++c) komorki += (c ? "|" : "") + wiersz[c];
            k.Wypisz("sheet-row").Arg("r", ++n).Arg("number", r.Numer).Arg("cells", komorki);
        }
        for (std::size_t i = 0; i < k.st.Tabelka.UwagiTabelki.size(); ++i)
            k.Wypisz("sheet-remark").Arg("n", static_cast<int>(i) + 1).Arg("text", k.st.Tabelka.UwagiTabelki[i]);
    }};

}  // namespace

}  // namespace nemb::stationrun
