// Script commands of the field: signals, switches and derailers, track
// circuits, by the track layout's names (circuits by the fault registry's).
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

// By name (the first of that name), or by index as "#n" ("#<prefix>n").
template <class Tablica>
int PoNazwie(const Tablica& t, const std::string& nazwa, std::string_view przedrostek = "") {
    // A word starting with '#' is only ever an index and is never looked up as a name. A bad or
    // too large one gives -1, just as an unknown name does.
    if (nazwa.starts_with('#')) {
        const auto n = Indeks(nazwa, przedrostek);
        // The prefix lets one command serve two tables: with "m", "#m3" gives 3. An index equal to
        // the table's size is already out of range.
        return n && static_cast<std::size_t>(*n) < t.size() ? *n : -1;
    }
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].Nazwa == nazwa) return static_cast<int>(i);
    return -1;
}

// Where the blades lie: "plus", "minus" or "between", and how far from the
// plus end as a fraction of the stroke.
const char* Iglice(float odPlusa) { return odPlusa <= 0.0f ? "plus" : odPlusa >= 1.0f ? "minus" : "between"; }

// Joins numbers with commas, so 3 and 7 give "3,7"; an empty table gives an empty string.
template <class Tablica>
std::string Lista(const Tablica& t) {
    std::string s;
    for (auto k : t) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

// The stored command of a light signal as its flags joined by '+', "-" for none.
std::string Polecenie(const TSignalL& s) {
    std::string out;
    // Adds a name only when its flag is set, with '+' before all but the first. Zapalony and
    // Droga40 alone give "Zapalony+Droga40"; the order is that of the calls below, not of any
    // change in the signal.
    auto dodaj = [&out](bool f, const char* n) {
        if (f) out += (out.empty() ? "" : "+") + std::string(n);
    };
    dodaj(s.Zapalony, "Zapalony");
    dodaj(s.DrogaVmax, "DrogaVmax");
    dodaj(s.Droga100, "Droga100");
    dodaj(s.Droga60, "Droga60");
    dodaj(s.Droga40, "Droga40");
    dodaj(s.NastepnyVmax, "NastepnyVmax");
    dodaj(s.Nastepny100, "Nastepny100");
    dodaj(s.Nastepny60, "Nastepny60");
    dodaj(s.Manewrowy, "Manewrowy");
    dodaj(s.W24, "W24");
    return out.empty() ? "-" : out;
}

// Plus is tested first and would win if both were true. "none" means neither holds, as when an end
// position is not detected.
const char* Polozenie(bool plus, bool minus) { return plus ? "plus" : minus ? "minus" : "none"; }

const RejestracjaPolecenia signal{
    "signal", "<name|#n|#mn>: print what a signal was commanded and what it shows (#n light signal n, #mn semaphore n)",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TSRK& c = k.st.SRK1;
        // Light signals are searched first, so a name found in both tables means the light signal.
        // The semaphores are tried only when this gives -1.
        if (const int n = PoNazwie(c.SygnalyL, nazwa); n >= 0) {
            const TSignalL& s = c.SygnalyL[static_cast<std::size_t>(n)];
            // "cmd" and "Sz" are what was commanded; "lamps" and the values after it are what is
            // shown, so a difference between the two can be seen in one line.
            k.Wypisz("signal").Arg("name", s.Nazwa).Arg("n", n).Arg("cmd", Polecenie(s)).Arg("Sz", s.Sz)
                .Arg("lamps", Lista(s.KomoryWidoczne)).Arg("indication", static_cast<int>(s.Wskazanie))
                .Arg("Kpz", s.Kpz).Arg("Kp", s.Kp).Arg("Kz", s.Kz).Arg("Kvm", s.Kvm).Arg("Kv100", s.Kv100)
                .Arg("Kv60", s.Kv60).Arg("Kv40", s.Kv40).Arg("SzShown", s.SzWidoczny);
            return;
        }
        if (const int n = PoNazwie(c.SygnalyM, nazwa, "m"); n >= 0) {
            const TSignalM& s = c.SygnalyM[static_cast<std::size_t>(n)];
            // "armCmd" is the position asked for and "arm" the present one, so they may differ
            // while the arm moves.
            k.Wypisz("semaphore").Arg("name", s.Nazwa).Arg("n", n).Arg("armCmd", static_cast<int>(s.RamieZadane))
                .Arg("arm", s.Ramie).Arg("lamps", Lista(s.KomoryWidoczne))
                .Arg("indication", static_cast<int>(s.Wskazanie));
            return;
        }
        // Reached only when both tables gave -1, so a bad index ends here as well as an unknown
        // name.
        throw BladSkryptu("signal: nie ma sygnału „" + nazwa + "”");
    }};

const RejestracjaPolecenia zwrotnica{
    "switch", "<name|#n|#wn>: print a switch's or derailer's command, detection and where its blades lie "
              "(plus, between, minus, and `stroke` from plus 0 to minus 1); #n switch n, #wn derailer n",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TSRK& c = k.st.SRK1;
        if (const int n = PoNazwie(c.Zwrotnice, nazwa); n >= 0) {
            // For a switch the stored position is already the stroke from plus: 0 prints "plus", 1
            // "minus", and 0.4 "between".
            const float skok = c.Zwrotnice[static_cast<std::size_t>(n)].Polozenie;
            // "set" and "detected" are separate questions to the control, and "blades" is the
            // physical position. They can disagree, for instance while the blades are moving.
            k.Wypisz("switch").Arg("name", c.Zwrotnice[static_cast<std::size_t>(n)].Nazwa).Arg("n", n)
                .Arg("set", std::string(Polozenie(c.ZwNastawionaPlus(n), c.ZwNastawionaMinus(n))))
                .Arg("detected", std::string(Polozenie(c.ZwKontrolaPlus(n), c.ZwKontrolaMinus(n))))
                .Arg("runThrough", c.ZwRozpruta(n)).Arg("fault", c.ZwUsterka(n))
                .Arg("blades", std::string(Iglice(skok))).Arg("stroke", skok);
            return;
        }
        // Tried only after the switches, so a switch wins over a derailer of the same name; "#w2"
        // reaches derailer 2 directly.
        if (const int n = PoNazwie(c.Wykolejnice, nazwa, "w"); n >= 0) {
            const TDerailer& w = c.Wykolejnice[static_cast<std::size_t>(n)];
            // Plus lies at position 1.0 for a derailer built the other way round.
            const float skok = w.Odwrotny ? 1.0f - w.Polozenie : w.Polozenie;
            // Blades and stroke are printed from the turned value, so 0 means plus for both
            // builds: a reversed derailer stored at 0.75 prints stroke 0.25.
            k.Wypisz("derailer").Arg("name", w.Nazwa).Arg("n", n)
                .Arg("set", std::string(Polozenie(c.WkNastawionaPlus(n), c.WkNastawionaMinus(n))))
                .Arg("detected", std::string(Polozenie(c.WkKontrolaPlus(n), c.WkKontrolaMinus(n))))
                .Arg("runThrough", c.WkRozpruta(n)).Arg("fault", c.WkUsterka(n))
                .Arg("blades", std::string(Iglice(skok))).Arg("stroke", skok);
            return;
        }
        throw BladSkryptu("switch: nie ma zwrotnicy ani wykolejnicy „" + nazwa + "”");
    }};

const RejestracjaPolecenia circuit{
    "circuit", "<name|index>: print whether a track circuit is free",
    [](Kontekst& k, const Argumenty& a) {
        // k.Obwod takes both a name and an index; the line below prints the word as typed and the
        // index found.
        const int n = k.Obwod(Slowo(a, 1));
        k.Wypisz("circuit").Arg("name", a[1]).Arg("n", n).Arg("free", k.st.SRK1.ItWolny(n));
    }};

}  // namespace

}  // namespace nemb::stationrun
