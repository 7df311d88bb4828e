// Script commands of the remote crossing terminal RASP-UZK: show or hide its
// page, work it with the mouse and keys as the signaller would (each held
// for one tick), confirm in its warning window, print its state and its
// crossings' logs.
#include <string>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// Accepts a command by its caption, its name or the short form used in the script's help, tried in
// that order.
TPolecenieRASP Polecenie(const std::string& s) {
    for (const TOpisPoleceniaRASP& o : PoleceniaRASP)
        if (s == o.napis || s == o.nazwa) return o.polecenie;
    // A short form stands for the command at the same position in PoleceniaRASP, so "WYLT2" gives
    // entry 3. The two orders must agree, and this list needs at least LiczbaPolecenRASP entries
    // because the loop below runs to that count.
    const char* skroty[] = {"LOKALNE", "AUTOMAT", "WYLT1", "WYLT2", "ZALT1", "ZALT2", "ZEROWANIE"};
    for (int i = 0; i < LiczbaPolecenRASP; ++i)
        if (s == skroty[i]) return PoleceniaRASP[static_cast<std::size_t>(i)].polecenie;
    throw BladSkryptu("rasp-command: nie ma polecenia „" + s + "”");
}

// Holds the input for one tick, then lets everything go for one more.
void Przytrzymaj(Kontekst& k, const TWejscieRASP& w) {
    // The input stays set while time runs, since the terminal has to find it there during its
    // tick. The second assignment keeps the pointer's place but drops buttons and keys, and the
    // further tick lets the terminal run with them released before the next command.
    k.st.Rasp.Wejscie = w;
    k.Przewin(10);
    k.st.Rasp.Wejscie = TWejscieRASP{w.x, w.y};
    k.Przewin(10);
}

const RejestracjaPolecenia page{
    "rasp-page", "on|off: the page \"RASP-UZK\" shown or not", [](Kontekst& k, const Argumenty& a) {
        const std::string s = Slowo(a, 1);
        // Other words are refused, as the comparison below would otherwise take each of them for
        // "off".
        if (s != "on" && s != "off") throw BladSkryptu("rasp-page: on albo off");
        k.st.Rasp.StronaPokazana = s == "on";
    }};

const RejestracjaPolecenia command{
    "rasp-command",
    "<LOKALNE|AUTOMAT|WYLT1|WYLT2|ZALT1|ZALT2|ZEROWANIE>: Ctrl and a right click on the command's button",
    [](Kontekst& k, const Argumenty& a) {
        // The click lands in the middle of the command's area: with x = 100 and w = 40 the pointer
        // goes to 120.
        const TObszarRASP& o = OpisPolecenia(Polecenie(Slowo(a, 1))).obszar;
        TWejscieRASP w{o.x + o.w / 2, o.y + o.h / 2};
        // The right button and the left Ctrl go down together in the same tick.
        w.Prawy = w.LewyCtrl = true;
        Przytrzymaj(k, w);
    }};

const RejestracjaPolecenia key{
    "rasp-key", "enter|escape|ctrl-enter: a key held down for one tick", [](Kontekst& k, const Argumenty& a) {
        const std::string s = Slowo(a, 1);
        // Starts from the present input so that the pointer stays where the last click left it.
        TWejscieRASP w = k.st.Rasp.Wejscie;
        if (s == "enter") w.Enter = true;
        else if (s == "escape") w.Escape = true;
        else if (s == "ctrl-enter") w.Enter = w.LewyCtrl = true;
        else throw BladSkryptu("rasp-key: enter, escape albo ctrl-enter");
        Przytrzymaj(k, w);
    }};

const RejestracjaPolecenia tab{
    "rasp-tab", "<0..8>: a left click on the tab of that crossing (0 \"Wszystkie\")",
    [](Kontekst& k, const Argumenty& a) {
        const int i = Calkowita(a, 1);
        if (i < 0 || i > LiczbaPrzejazdowRASP) throw BladSkryptu("rasp-tab: 0..8");
        // Tab 0 has its own area function, while the others are found by crossing number. Both
        // need the terminal's height to place the tab.
        const TObszarRASP o = i == 0 ? ZakladkaWszystkie(k.st.Rasp.Wysokosc) : ZakladkaPrzejazdu(i, k.st.Rasp.Wysokosc);
        // Two units in from the area's corner is enough to hit the tab, without needing its size.
        TWejscieRASP w{o.x + 2, o.y + 2};
        w.Lewy = true;
        Przytrzymaj(k, w);
    }};

// Calls the window's action directly rather than through Przytrzymaj, so no station time passes
// here.
const RejestracjaPolecenia dalej{"rasp-dalej", ": \"Dalej\" in the warning window",
                                 [](Kontekst& k, const Argumenty&) { k.st.Rasp.Dalej(); }};

const RejestracjaPolecenia rasp{
    "rasp", ": print the terminal's clock and crossing 1's control, sensors, selections, faults and alarms",
    [](Kontekst& k, const Argumenty&) {
        const TStanRASP& s = k.st.Rasp.Stan;
        const TPrzejazdRASP& p = s.Przejazdy[0];
        std::string wybrane;
        // The field o.wybrane is a pointer to member, which picks this command's selection flag
        // out of the crossing. The names of the flagged commands are joined by commas, and the
        // text stays empty when none is selected.
        for (const TOpisPoleceniaRASP& o : PoleceniaRASP)
            if (p.*o.wybrane) wybrane += (wybrane.empty() ? "" : ",") + std::string(o.nazwa);
        k.Wypisz("rasp")
            .Arg("shown", static_cast<int>(s.Wybrany)).Arg("clock", s.Zegar).Arg("local", p.Lokalne)
            .Arg("sensors1", p.CzujnikiT1).Arg("sensors2", p.CzujnikiT2).Arg("selected", wybrane)
            .Arg("warning", p.Ostrzeganie).Arg("ust1", p.UsterkaI).Arg("ust2", p.UsterkaII)
            .Arg("alarm1", p.tAlarmI).Arg("alarm2", p.tAlarmII).Arg("diagnosis", p.tDiagnostyka)
            .Arg("reset", p.Wyzerowanie);
    }};

const RejestracjaPolecenia log{
    "rasp-log", "[1..8]: print every line of a crossing's log (crossing 1 unless told)",
    [](Kontekst& k, const Argumenty& a) {
        // Crossings are numbered from 1 in scripts and from 0 in RASPZdarzenia, hence the n - 1
        // below once the range is checked.
        const int n = a.size() > 1 ? Calkowita(a, 1) : 1;
        if (n < 1 || n > LiczbaPrzejazdowRASP) throw BladSkryptu("rasp-log: 1..8");
        for (const std::string& l : k.st.Rasp.RASPZdarzenia[static_cast<std::size_t>(n - 1)])
            k.Wypisz("rasp-log").Arg("line", l);
    }};

}  // namespace

}  // namespace nemb::stationrun
