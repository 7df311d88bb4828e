// Script commands of the local crossing panel ERP5: print its record and
// desk, work its buttons as the keeper's hand would, and make or clear a
// crossing's system fault as the fault dialog does.
#include <string>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// An odd state is lit: 1 and 3 give true, 0 and 2 false. Blinking is not looked at.
bool Swieci(const TPulpit& p, int n) { return p.LampyS()[static_cast<std::size_t>(n)].state % 2 == 1; }

// Turns the script's word into the panel's button index. Case matters, so "w" is refused while "W"
// and "wD" are two different controls.
int PrzyciskERP5(const std::string& s) {
    if (s == "W") return TPanelERP5::PrzyciskW;
    if (s == "U") return TPanelERP5::PrzyciskU;
    if (s == "wD") return TPanelERP5::PrzelacznikWD;
    if (s == "oD") return TPanelERP5::PrzelacznikOD;
    throw BladSkryptu("erp5button: nie ma przycisku „" + s + "”");
}

// Mixes two sources: the first six values come from the panel's record, the lamps, counters and
// switch frame from its desk, so a script can compare what is recorded with what is shown.
const RejestracjaPolecenia erp5{
    "erp5", ": print the local crossing panel's record, lamps K, U, S, counters LW, LU and switch",
    [](Kontekst& k, const Argumenty&) {
        const StanERP5& s = k.st.Przejazdy.ERP5.Stan;
        const TPulpit& p = k.st.erp5p;
        k.Wypisz("erp5")
            .Arg("warning", s.Ostrzeganie).Arg("fault", s.Usterka).Arg("alarm", s.Alarm).Arg("inverted", s.Odwroc)
            .Arg("faultMs", static_cast<int>(s.CzasUsterki)).Arg("draw", static_cast<int>(s.Los))
            .Arg("K", Swieci(p, TPanelERP5::LampkaK)).Arg("U", Swieci(p, TPanelERP5::LampkaU))
            .Arg("S", Swieci(p, TPanelERP5::LampkaS))
            .Arg("LW", p.Liczniki()[TPanelERP5::LicznikLW].value)
            .Arg("LU", p.Liczniki()[TPanelERP5::LicznikLU].value)
            .Arg("switch", p.Animacje()[TPanelERP5::AnimacjaD].frame);
    }};

const RejestracjaPolecenia erp5button{
    "erp5button", "<W|U|wD|oD> [press|release]: the keeper presses (and by default releases) a panel button",
    [](Kontekst& k, const Argumenty& a) {
        const int n = PrzyciskERP5(Slowo(a, 1));
        // An empty word stands for both halves, the press and the release.
        const std::string co = a.size() > 2 ? a[2] : "";
        // Checked before anything moves, so a mistyped action does not leave a button pressed.
        if (!co.empty() && co != "press" && co != "release") throw BladSkryptu("erp5button: press albo release");
        TPulpit& p = k.st.erp5p;
        // Each test excludes the other half: "press" runs only this line, "release" only the next,
        // and no word runs both, one right after the other with no time in between. To hold a
        // button, give press and release as two commands.
        if (co != "release") p.OnWcisn(p, n);
        if (co != "press") p.OnZwoln(p, n);
    }};

const RejestracjaPolecenia crossingfault{
    "crossingfault", "<KM1044|KM69708|KM72034> <on|off>: make or clear a crossing's system fault",
    [](Kontekst& k, const Argumenty& a) {
        const std::string nazwa = Slowo(a, 1);
        // The names are matched exactly, and p stays null when none fits, which the next test
        // turns into a script error.
        TSSP* p = nazwa == "KM1044" ? &k.st.KM1044 : nazwa == "KM69708" ? &k.st.KM69708
                                    : nazwa == "KM72034" ? &k.st.KM72034 : nullptr;
        if (!p) throw BladSkryptu("crossingfault: nie ma przejazdu „" + nazwa + "”");
        const std::string co = Slowo(a, 2);
        // The crossing is already found here, but nothing has changed yet, so a word other than on
        // or off leaves its fault as it was.
        if (co == "on") p->UstawUsterke();
        else if (co == "off") p->KasujUsterke();
        else throw BladSkryptu("crossingfault: on albo off");
    }};

}  // namespace

}  // namespace nemb::stationrun
