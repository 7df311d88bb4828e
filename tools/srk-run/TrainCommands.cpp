// Script commands of the trains: putting a train on a track from a
// composition text, entering one at a boundary, setting its speed directly,
// removing it and listing the train table.
#include <ostream>

#include "SrkRun.h"

namespace nemb::srkrun {

namespace {

// A text argument; surrounding quotes, which keep blanks inside, are dropped.
std::string NapisPociagu(const Kontekst& k, const Argumenty& a, std::size_t i) {
    // A copy, because the quotes may be cut off below while the script's own argument must stay as
    // it was.
    std::string s = k.Slowo(a, i);
    // The length test keeps a lone quote character from matching itself as both ends. Only one
    // pair is removed, and it must be of the same kind: "a b" in double quotes becomes a b, while
    // a word with unequal ends is kept whole.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

// Letters of a flag word; "-" stands for none.
bool Litera(const Kontekst& k, const Argumenty& a, std::size_t i, const char* dozwolone, char c) {
    // A flag word left off the end of the command means that no flag is set.
    if (i >= a.size()) return false;
    const std::string& s = k.Slowo(a, i);
    // The dash holds the flag position open, so that later arguments can be given without setting
    // a flag.
    if (s == "-") return false;
    // The whole word is checked whichever letter is asked for, so with "ohm" allowed, "ox" throws
    // even when the caller only looks for o.
    if (s.find_first_not_of(dozwolone) != std::string::npos)
        throw BladSkryptu(a[0] + ": znaczniki „" + s + "” spoza „" + dozwolone + "”");
    return s.find(c) != std::string::npos;
}

// Supplies the default only when the argument is absent. One that is present goes through Liczba.
float OpcjonalnaPociagu(const Kontekst& k, const Argumenty& a, std::size_t i, float domyslna) {
    return i < a.size() ? static_cast<float>(k.Liczba(a, i)) : domyslna;
}

const RejestracjaPolecenia dodajPociag{
    "DodajPociag",
    "<number> <composition> <track> <m> [flags o=reverse h=braked m=shunting] [speed] "
    "[set-speed]: put a train on a track",
    [](Kontekst& k, const Argumenty& a) {
        const char* znaczniki = "ohm";
        // Read before the call because it is also the default for the set speed: with 40 as
        // argument 6 and no argument 7, both are 40.
        const float v = OpcjonalnaPociagu(k, a, 6, 0.0f);
        const int n = k.srk.DodajPociag(
            NapisPociagu(k, a, 1), NapisPociagu(k, a, 2), "", "", k.Calkowita(a, 3),
            static_cast<float>(k.Liczba(a, 4)), Litera(k, a, 5, znaczniki, 'o'),
            Litera(k, a, 5, znaczniki, 'h'), Litera(k, a, 5, znaczniki, 'm'), v,
            OpcjonalnaPociagu(k, a, 7, v), -1.0f);
        k.Zdarzenie("DodajPociag").Arg("n", n);
    }};

const RejestracjaPolecenia wjazdPociagu{
    "WjazdPociagu",
    "<number> <composition> <boundary> <speed> [set-speed] [flags s=SBL S=order-S w=entry "
    "m=shunting] [restrictions \"km km v;...\"]: enter a train at a boundary",
    [](Kontekst& k, const Argumenty& a) {
        const char* znaczniki = "sSwm";
        const float v = static_cast<float>(k.Liczba(a, 4));
        // The engine's parameter order differs from the script's: the boundary is argument 3 but
        // is passed after the flags. Restrictions contain blanks, so they must be quoted to arrive
        // as the single argument 7.
        const int n = k.srk.WjazdPociagu(
            NapisPociagu(k, a, 1), NapisPociagu(k, a, 2), "", "", a.size() > 7 ? NapisPociagu(k, a, 7) : "",
            Litera(k, a, 6, znaczniki, 's'), Litera(k, a, 6, znaczniki, 'S'),
            Litera(k, a, 6, znaczniki, 'w'), Litera(k, a, 6, znaczniki, 'm'), k.Calkowita(a, 3), v,
            OpcjonalnaPociagu(k, a, 5, v), -1.0f);
        k.Zdarzenie("WjazdPociagu").Arg("n", n);
    }};

const RejestracjaPolecenia usunPociag{
    "UsunPociag", "<n>: remove train n",
    [](Kontekst& k, const Argumenty& a) { k.srk.UsunPociag(k.Calkowita(a, 1)); }};

const RejestracjaPolecenia predkosc{
    "Predkosc", "<n> <km/h>: set the speed and the set speed of train n",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Pociag(a, 1);
        const float v = static_cast<float>(k.Liczba(a, 2));
        // Both fields get the same value, which leaves no gap between the actual and the set
        // speed.
        k.srk.Pociagi[n].Predkosc = v;
        k.srk.Pociagi[n].PredkoscZadana = v;
    }};

void Os(LiniaZdarzenia& l, const char* nazwa, const TAxle& os) {
    // Joins the parts with slashes, so kind 1, element 24 and a T printed as 0.5 give 1/24/0.5,
    // with /o added for a reversed axle.
    l.Arg(nazwa, std::to_string(os.Rodzaj) + "/" + std::to_string(os.Element) + "/" +
                     Tekst(os.T) + (os.Odwrotnie ? "/o" : ""));
}

const RejestracjaPolecenia pociagi{
    "pociagi", ": list the trains: number, speeds, state, Vmax, end points (kind/element/t[/o])",
    [](Kontekst& k, const Argumenty&) {
        for (int n = 0; n < k.srk.LiczbaPociagow(); ++n) {
            const TTrain& p = k.srk.Pociagi[n];
            LiniaZdarzenia l = k.Zdarzenie("Pociag");
            l.Arg("n", n).Arg("numer", p.Numer).Arg("v", p.Predkosc).Arg("vz", p.PredkoscZadana);
            l.Arg("stan", static_cast<int>(p.Stan)).Arg("vmax", p.Vmax);
            l.Arg("osie", static_cast<int>(p.Osie.size())).Arg("wykolejony", p.Wykolejony);
            // The end points are the first and last axles, so the list must not be empty. A train
            // with one axle shows the same point twice.
            Os(l, "czolo", p.Osie.front());
            Os(l, "koniec", p.Osie.back());
            l.Arg("sklad", k.srk.TekstSkladu(n));
        }
    }};

}  // namespace

}  // namespace nemb::srkrun
