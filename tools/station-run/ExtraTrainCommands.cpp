// Script commands of the timetable tools: the five extra-train commands,
// filled as their dialogs are, and the timetable sheet exported as an HTML
// page. The checks, the rows added and the page are the program's own.
#include <filesystem>

#include "StationRun.h"
#include "common/BledyPlikow.h"
#include "posts/DodatkowePociagi.h"
#include "posts/EksportHtml.h"

namespace nemb::stationrun {

namespace {

// The dialogs' title, under which a refusal is shown.
constexpr const char* TytulDodatkowego = "Ustalenie rozkładu jazdy";

// "field=value" words after the command's own; a field not given keeps the
// dialog's proposal.
std::map<std::string, std::string> Pola(const Argumenty& a, std::size_t od, std::initializer_list<const char*> znane) {
    // `od` is the first word to read, so the command's name and number are skipped. The result
    // holds only the fields given, and callers use count() to tell a missing field from an empty
    // one.
    std::map<std::string, std::string> w;
    for (std::size_t i = od; i < a.size(); ++i) {
        // Splits at the first '=', so a value may itself contain one: "relation=A=B" gives the
        // value "A=B".
        const std::size_t rowne = a[i].find('=');
        if (rowne == std::string::npos) throw BladSkryptu(a[0] + ": „" + a[i] + "” nie jest polem nazwa=wartość");
        std::string nazwa = a[i].substr(0, rowne), wartosc = a[i].substr(rowne + 1);
        // Drops one pair of enclosing quotes. The length test keeps a lone quote mark, which is
        // both first and last character, from being cut.
        if (wartosc.size() >= 2 && wartosc.front() == '"' && wartosc.back() == '"')
            wartosc = wartosc.substr(1, wartosc.size() - 2);
        // A name outside `znane` stops the command, so a mistyped field cannot silently fall back
        // to the proposal.
        bool jest = false;
        for (const char* z : znane) jest = jest || nazwa == z;
        if (!jest) throw BladSkryptu(a[0] + ": nie ma pola „" + nazwa + "”");
        // When a field is given twice, the last value wins.
        w[nazwa] = wartosc;
    }
    return w;
}

// A direction by its index in the dialog's list, its post's code or its name.
int Kierunek(const TPolecenieDodatkowe& p, const std::string& s) {
    // Texts are compared before the word is read as an index, so a post whose code looks like a
    // number is found by its code.
    for (std::size_t i = 0; i < p.Kierunki.size(); ++i)
        if (s == p.Kierunki[i].Kod || s == p.Kierunki[i].Nazwa || s == p.Kierunki[i].Stacja) return static_cast<int>(i);
    // The index counts from 0: with 3 directions, "2" is the last and "3" is refused. The sign is
    // tested before the cast to size_t.
    if (auto n = CzytajCalkowita(s); n && *n >= 0 && static_cast<std::size_t>(*n) < p.Kierunki.size()) return *n;
    throw BladSkryptu("extra-train: nie ma kierunku „" + s + "”");
}

// Only these four words are taken; anything else, "true" included, is a script error rather than a
// silent no.
bool Tak(const std::string& s) {
    if (s == "1" || s == "yes") return true;
    if (s == "0" || s == "no") return false;
    throw BladSkryptu("extra-train: 1 albo 0, nie „" + s + "”");
}

// Fills a form, checks it and adds rows only when the check returns no message, so a refused order
// leaves the timetable as it was.
const RejestracjaPolecenia extraTrain{
    "extra-train",
    "<1..5> [field=value ...]: order an extra train as the timetable menu's command 1..5 does, its dialog filled "
    "with its proposals and the fields given: from, category, number, time, closed-track, return, return-to, "
    "return-category, return-number, return-time (commands 1..4); to, category, number, time, relation (5, the "
    "unplanned train); a direction is its post's code, its name or its index in the list. Prints the rows added "
    "or the dialog's refusal",
    [](Kontekst& k, const Argumenty& a) {
        const std::int32_t nr = Calkowita(a, 1);
        const auto& polecenia = PoleceniaDodatkowe();
        // The script counts from 1 and the list from 0, so command 5 is polecenia[4]. The bound
        // follows the list's size, while the message names 1..5.
        if (nr < 1 || nr > static_cast<std::int32_t>(polecenia.size()))
            throw BladSkryptu("extra-train: polecenie 1..5, nie " + a[1]);
        const TPolecenieDodatkowe& p = polecenia[static_cast<std::size_t>(nr - 1)];
        Station& st = k.st;
        // Read once, so the proposed times and the added rows rest on the same moment.
        const double zegar = st.SRK1.Czas();
        std::vector<std::string> dodane;
        // Called back by the functions that add rows: each number goes to the program's log and to
        // `dodane`, which is printed at the end. It captures locals by reference, so it must not
        // be kept beyond this call.
        const LogDodania loguj = [&](const std::string& numer) {
            st.Loguj("SEPE", "Dodano do rozkładu " + numer);
            dodane.push_back(numer);
        };
        // Empty means the form was accepted; otherwise it holds the message for the user.
        std::optional<std::string> blad;
        // The unplanned train has a departure form with no return. The other commands fill the
        // arrival form, so "from" is refused here and "to" is refused there.
        if (p.Rodzaj == TPociagDodatkowy::Nieplanowy) {
            auto pola = Pola(a, 2, {"to", "category", "number", "time", "relation"});
            TFormularzOdjazdu f;
            // count() is asked before [] because [] on a missing key would add an empty entry. A
            // direction not given is the first in the list.
            f.Kierunek = pola.count("to") ? Kierunek(p, pola["to"]) : 0;
            f.Kategoria = pola.count("category") ? pola["category"] : p.Kategorie.front();
            // Unlike the arrival branch, no check for an existing train is passed on here.
            f.Numer = pola.count("number") ? pola["number"]
                                           : ProponowanyNumer(p.PierwszyNumer, st.PozycjeRozkladu, st.ParametryPociagow, nullptr);
            f.Godzina = pola.count("time") ? pola["time"] : ProponowanaGodzina(zegar, 1);
            f.Relacja = pola.count("relation") ? pola["relation"] : "Ślemień";
            blad = SprawdzOdjazd(f, st.PozycjeRozkladu, st.ParametryPociagow);
            if (!blad) DodajOdjazd(p, f, zegar, st.PozycjeRozkladu, loguj);
        } else {
            auto pola = Pola(a, 2,
                             {"from", "category", "number", "time", "closed-track", "return", "return-to",
                              "return-category", "return-number", "return-time"});
            // Lets the number proposals and the form's check ask whether a train of that number
            // already exists in the simulation.
            const PociagIstnieje istnieje = [&st](const std::string& n) { return st.SRK1.IstniejePociag(n); };
            TFormularzPrzyjazdu f;
            f.KierunekPrzyjazdu = pola.count("from") ? Kierunek(p, pola["from"]) : 0;
            f.KategoriaPrzyjazdu = pola.count("category") ? pola["category"] : p.Kategorie.front();
            f.NumerPrzyjazdu = pola.count("number") ? pola["number"]
                                                    : ProponowanyNumer(p.PierwszyNumer, st.PozycjeRozkladu,
                                                                       st.ParametryPociagow, istnieje);
            f.GodzinaPrzyjazdu = pola.count("time") ? pola["time"] : ProponowanaGodzina(zegar, 2);
            // Without the field the track is not closed, whereas the return on the next line is on
            // unless the script says return=0.
            f.ZamknietyTor = pola.count("closed-track") && Tak(pola["closed-track"]);
            f.Powrot = !pola.count("return") || Tak(pola["return"]);
            f.KierunekPowrotu = pola.count("return-to") ? Kierunek(p, pola["return-to"]) : 0;
            f.KategoriaPowrotu = pola.count("return-category") ? pola["return-category"] : p.Kategorie.front();
            // Proposed from its own starting number, PierwszyPowrot. The return fields are filled
            // even with return=0, and the check gets the whole form.
            f.NumerPowrotu = pola.count("return-number") ? pola["return-number"]
                                                         : ProponowanyNumer(p.PierwszyPowrot, st.PozycjeRozkladu,
                                                                            st.ParametryPociagow, istnieje);
            f.GodzinaPowrotu = pola.count("return-time") ? pola["return-time"] : ProponowanaGodzina(zegar, 4);
            blad = SprawdzPrzyjazd(f, st.PozycjeRozkladu, st.ParametryPociagow, istnieje);
            if (!blad) DodajPrzyjazd(p, f, zegar, st.PozycjeRozkladu, st.ParametryPociagow, loguj);
        }
        if (blad) {
            // A refusal is a result, not a script error: the message is shown as the dialog would
            // show it, printed with ok=false, and the script goes on.
            k.ui.inform(TytulDodatkowego, *blad, MessageIcon::None);
            k.Wypisz("extra-train").Arg("command", std::string(p.Menu)).Arg("ok", false).Arg("message", *blad);
            return;
        }
        // The log is printed before the result line, so the entries made by `loguj` come first.
        k.WypiszLog();
        std::string numery;
        // Joined by commas in the order added, with none before the first: two rows give
        // "111,112".
        for (const std::string& n : dodane) numery += (numery.empty() ? "" : ",") + n;
        k.Wypisz("extra-train").Arg("command", std::string(p.Menu)).Arg("ok", true).Arg("numbers", numery);
    }};

// The page goes where the user would save it; an existing file is
// overwritten only when the user agrees, which the run's user never does.
const RejestracjaPolecenia exportHtml{
    "export-html", "<file>: save the timetable sheet as an HTML page, as \"Zapisz rozkład jazdy do pliku...\" does",
    [](Kontekst& k, const Argumenty& a) {
        constexpr const char* Tytul = "Eksport rozkładu";
        // From here on only this name is used, so the printed "file" is the one really written,
        // even where it differs from the script's word.
        const std::string plik = NazwaPlikuStrony(Slowo(a, 1));
        std::error_code ec;
        // The error_code form does not throw. If the test itself fails it gives false, no question
        // is asked, and the trouble shows up when the page is written. The question is put only
        // for an existing file.
        if (std::filesystem::exists(plik, ec) && !k.ui.confirm(Tytul, "Wybrany plik istnieje. Nadpisać?")) {
            k.Wypisz("export-html").Arg("file", plik).Arg("ok", false);
            return;
        }
        const TBladZapisu blad = ZapiszStrone(plik, StronaRozkladu(k.st.PozycjeRozkladu, k.st.Tabelka));
        // `blad` converts to true when the writing failed, hence the negation.
        const bool ok = !blad;
        if (!ok) k.ui.inform(Tytul, NieMoznaZapisac(plik, blad), MessageIcon::Error);
        k.Wypisz("export-html").Arg("file", plik).Arg("ok", ok);
    }};

}  // namespace

}  // namespace nemb::stationrun
