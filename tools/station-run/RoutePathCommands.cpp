// Script command of the interlocking: a route's path over the layout, the
// points it holds, what must be free for it and the routes it meets.
#include <sstream>

#include "StationRun.h"
#include "interlocking/Grupy.h"

namespace nemb::stationrun {

namespace {

// The numbers are joined by single spaces, and an empty list gives an empty text.
std::string Lista(const std::vector<int>& v) {
    std::string s;
    for (int x : v) s.append(s.empty() ? "" : " ").append(std::to_string(x));
    return s;
}

// The sign tells the position the unit is held in, plus or minus. The unit is an index into
// Jednostki and is not checked here.
std::string Punkt(const TPunktDrogi& p) {
    return std::string(Jednostki[static_cast<std::size_t>(p.Jednostka)].Nazwa) + (p.Plus ? "+" : "-");
}

// Prints route number a as one record. Signals, units and conflicting routes are stored as
// indices, so each is turned into a name before it is joined into its field.
void Wypisz(Kontekst& k, const TDrogi& d, std::size_t a) {
    const TDrogaPrzebiegu& r = d.Drogi[a];
    const auto& sygnaly = k.st.SRK1.SygnalyL;
    // A negative index means no signal and prints as "-". Others print as name#index, which ties
    // the name to its place in SygnalyL.
    auto sygnal = [&](int s) {
        return s < 0 ? std::string("-") : sygnaly[static_cast<std::size_t>(s)].Nazwa + "#" + std::to_string(s);
    };
    std::string sciezka, punkty, konflikty;
    // With circuits 12, 13 and 14, the second in the overlap and the third beyond a fork, the text
    // is "12 (13) {14}". The overlap is tested first, so a circuit marked as both appears in round
    // brackets.
    for (const TOdcinekDrogi& o : r.Odcinki)
        sciezka += (sciezka.empty() ? "" : " ") + (o.Zakladka           ? "(" + std::to_string(o.Obwod) + ")"
                                                   : o.ZaRozgalezieniem ? "{" + std::to_string(o.Obwod) + "}"
                                                                        : std::to_string(o.Obwod));
    for (const TPunktDrogi& p : r.Punkty) punkty += (punkty.empty() ? "" : " ") + Punkt(p);
    std::string rozgalezienia;
    for (int j : r.Rozgalezienia)
        rozgalezienia += (rozgalezienia.empty() ? "" : " ") + std::string(Jednostki[static_cast<std::size_t>(j)].Nazwa);
    // Conflicts are indices into d.Drogi, so the whole collection is needed here and not just the
    // route being printed.
    for (int c : r.Konflikty)
        konflikty += (konflikty.empty() ? "" : " ") + TDrogi::Nazwa(d.Drogi[static_cast<std::size_t>(c)]);
    // Each branch: where it ends, the points that give it and its flank.
    std::string galezie, boczne, zakladka;
    // Both p and b are built with a space before each item. That space separates them from the
    // words of a branch entry and is cut off where the flank stands alone.
    for (const TGalazDrogi& g : r.Galezie) {
        std::string p, b;
        for (const TPunktDrogi& x : g.Punkty) p.append(" ").append(Punkt(x));
        for (std::size_t i = 0; i < g.Boczne.size(); ++i) {
            b.append(" ").append(Punkt(g.Boczne[i]));
            // the elements further out that protect the same leg in turn
            const auto& dalej = g.BoczneDalej[i];
            // The further elements follow their flank point in square brackets, joined by commas,
            // as in a+[b-,c+]. With none, neither bracket is written. BoczneDalej must run
            // parallel to Boczne.
            for (std::size_t n = 0; n < dalej.size(); ++n) b.append(n == 0 ? "[" : ",").append(Punkt(dalej[n]));
            if (!dalej.empty()) b.append("]");
        }
        // The overlap's points are taken from the first branch alone. Comparing addresses finds
        // it, which works because g is a reference into the vector.
        if (&g == &r.Galezie.front()) {
            // held as they lie: "~"
            for (const TPunktDrogi& x : g.Zakladka) zakladka.append(zakladka.empty() ? "" : " ").append(Punkt(x));
            for (int j : g.ZakladkaJakLeza)
                zakladka.append(zakladka.empty() ? "" : " ").append(Jednostki[static_cast<std::size_t>(j)].Nazwa).append("~");
        }
        // A route with one branch puts its flank in the "flank" field. With several, each branch
        // gets an entry of its own with its end signal, points and flank, joined by "; ", and
        // "flank" stays empty.
        if (r.Galezie.size() == 1) boczne = b.empty() ? b : b.substr(1);
        else galezie += (galezie.empty() ? "" : "; ") + std::string("to ") + sygnal(g.SygnalKonca) + ":" + p +
                        (b.empty() ? "" : " flank" + b);
    }
    // The line is kept in a variable so that the branches and the note can be added below only
    // when there are any.
    auto l = k.Wypisz("route-path");
    l.Arg("route", TDrogi::Nazwa(r)).Arg("from", sygnal(r.SygnalStartu)).Arg("to", sygnal(r.SygnalKonca))
        .Arg("path", sciezka).Arg("points", punkty).Arg("forks", rozgalezienia).Arg("fouling", Lista(r.Nakladajace))
        .Arg("free", Lista(r.Wolne)).Arg("flank", boczne).Arg("overlap-points", zakladka).Arg("conflicts", konflikty);
    if (!galezie.empty()) l.Arg("branches", galezie);
    if (!r.Uwagi.empty()) l.Arg("note", r.Uwagi);
}

const RejestracjaPolecenia routePath{
    "route-path",
    "<group>[/<n>]: the path of a route's alternatives over the layout (circuits in running order, the "
    "overlap in brackets, circuits on some of a shunting path's branches only in braces), the "
    "points they hold, the circuits fouling them, what must be free beyond "
    "their table row, their flank points, the routes they meet, and a shunting path's branches",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TDrogi& d = k.st.USRK.Drogi;
        const auto ukosnik = nazwa.find('/');
        // Without a slash ukosnik is npos, and substr then returns the whole name.
        const std::string grupa = nazwa.substr(0, ukosnik);
        bool jest = false;
        for (std::size_t i = 0; i < d.Drogi.size(); ++i) {
            const std::string n = TDrogi::Nazwa(d.Drogi[i]);
            // A bare group matches the part of each name before the slash, so "A" prints both A/1
            // and A/2. With "A/2" the full name has to be equal, so the other alternatives stay
            // out.
            if (ukosnik == std::string::npos ? n.substr(0, n.find('/')) == grupa : n == nazwa) {
                Wypisz(k, d, i);
                jest = true;
            }
        }
        if (!jest) throw BladSkryptu("route-path: nie ma przebiegu „" + nazwa + "”");
    }};

const RejestracjaPolecenia routeField{
    "route-field",
    "<group>/<n> [<unit>+|<unit>-]: the field the interlocking proves for a train route in use (or as it "
    "would be set now): the circuits of the legs open into its way, the way beyond its end where it "
    "leaves its own overlap (circuits and points as they lie), and the units whose throw would change "
    "either; with a unit, as it would be were that unit thrown so",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TDrogi& d = k.st.USRK.Drogi;
        for (std::size_t i = 0; i < d.Drogi.size(); ++i) {
            if (TDrogi::Nazwa(d.Drogi[i]) != nazwa) continue;
            // The field is first taken with the units as they are. A unit given as the second
            // argument replaces this result further down.
            Zaleznosci::TOslonaPola o = k.st.USRK.OslonaPola(static_cast<int>(i));
            bool wolna = k.st.USRK.OslonaDozwolona(static_cast<int>(i));
            if (a.size() > 2) {
                const std::string& u = a[2];
                int j = -1;
                // The last character is the position, so "12+" is looked up as "12". The empty
                // test keeps size() - 1 from wrapping round.
                for (std::size_t n = 0; n < Jednostki.size(); ++n)
                    if (!u.empty() && Jednostki[n].Nazwa == u.substr(0, u.size() - 1)) j = static_cast<int>(n);
                // An empty argument leaves j at -1, so the left side already decides and back() is
                // not called on an empty string.
                if (j < 0 || (u.back() != '+' && u.back() != '-'))
                    throw BladSkryptu("route-field: „" + u + "” nie jest zwrotnicą z położeniem");
                // Asks for the field as if unit j were thrown, with true standing for plus. The
                // address of wolna is passed so that "free" can answer for the same supposed
                // position as the circuits.
                o = k.st.USRK.OslonaPoRzucie(static_cast<int>(i), j, u.back() == '+', &wolna);
            }
            std::string punkty, jednostki;
            for (const TPunktDrogi& p : o.Dalej.Punkty) punkty.append(punkty.empty() ? "" : " ").append(Punkt(p));
            for (int j : o.Jednostki)
                jednostki.append(jednostki.empty() ? "" : " ").append(Jednostki[static_cast<std::size_t>(j)].Nazwa);
            // The "whole" field is the inverse of Niecala: 1 means the way beyond is not marked
            // incomplete.
            k.Wypisz("route-field")
                .Arg("route", nazwa)
                .Arg("legs", Lista(o.Nogi))
                .Arg("beyond", Lista(o.Dalej.Obwody))
                .Arg("beyond-points", punkty)
                .Arg("units", jednostki)
                .Arg("whole", o.Dalej.Niecala ? 0 : 1)
                .Arg("free", wolna ? 1 : 0);
            return;
        }
        // The loop returns after the first full match, so a bare group name without its number
        // also ends here.
        throw BladSkryptu("route-field: nie ma przebiegu „" + nazwa + "”");
    }};

}  // namespace

}  // namespace nemb::stationrun
