// Script commands of the field: signals, switches and derailers, track
// circuits, by the track layout's names (circuits by the fault registry's).
#include "StationRun.h"

namespace nemb::stationrun {

namespace {

template <class Tablica>
int PoNazwie(const Tablica& t, const std::string& nazwa) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].Nazwa == nazwa) return static_cast<int>(i);
    return -1;
}

template <class Tablica>
std::string Lista(const Tablica& t) {
    std::string s;
    for (auto k : t) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
}

// The stored command of a light signal as its flags joined by '+', "-" for none.
std::string Polecenie(const TSignalL& s) {
    std::string out;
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

const char* Polozenie(bool plus, bool minus) { return plus ? "plus" : minus ? "minus" : "none"; }

const RejestracjaPolecenia signal{
    "signal", "<name>: print what a signal was commanded and what it shows",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TSRK& c = k.st.SRK1;
        if (const int n = PoNazwie(c.SygnalyL, nazwa); n >= 0) {
            const TSignalL& s = c.SygnalyL[static_cast<std::size_t>(n)];
            k.Wypisz("signal").Arg("name", nazwa).Arg("n", n).Arg("cmd", Polecenie(s)).Arg("Sz", s.Sz)
                .Arg("lamps", Lista(s.KomoryWidoczne)).Arg("indication", static_cast<int>(s.Wskazanie))
                .Arg("Kpz", s.Kpz).Arg("Kp", s.Kp).Arg("Kz", s.Kz).Arg("Kvm", s.Kvm).Arg("Kv100", s.Kv100)
                .Arg("Kv60", s.Kv60).Arg("Kv40", s.Kv40).Arg("SzShown", s.SzWidoczny);
            return;
        }
        if (const int n = PoNazwie(c.SygnalyM, nazwa); n >= 0) {
            const TSignalM& s = c.SygnalyM[static_cast<std::size_t>(n)];
            k.Wypisz("semaphore").Arg("name", nazwa).Arg("n", n).Arg("armCmd", static_cast<int>(s.RamieZadane))
                .Arg("arm", s.Ramie).Arg("lamps", Lista(s.KomoryWidoczne))
                .Arg("indication", static_cast<int>(s.Wskazanie));
            return;
        }
        throw BladSkryptu("signal: nie ma sygnału „" + nazwa + "”");
    }};

const RejestracjaPolecenia zwrotnica{
    "switch", "<name>: print a switch's or derailer's command and detection",
    [](Kontekst& k, const Argumenty& a) {
        const std::string& nazwa = Slowo(a, 1);
        const TSRK& c = k.st.SRK1;
        if (const int n = PoNazwie(c.Zwrotnice, nazwa); n >= 0) {
            k.Wypisz("switch").Arg("name", nazwa).Arg("n", n)
                .Arg("set", std::string(Polozenie(c.ZwNastawionaPlus(n), c.ZwNastawionaMinus(n))))
                .Arg("detected", std::string(Polozenie(c.ZwKontrolaPlus(n), c.ZwKontrolaMinus(n))))
                .Arg("runThrough", c.ZwRozpruta(n)).Arg("fault", c.ZwUsterka(n));
            return;
        }
        if (const int n = PoNazwie(c.Wykolejnice, nazwa); n >= 0) {
            k.Wypisz("derailer").Arg("name", nazwa).Arg("n", n)
                .Arg("detected", std::string(Polozenie(c.WkKontrolaPlus(n), c.WkKontrolaMinus(n))))
                .Arg("runThrough", c.WkRozpruta(n)).Arg("fault", c.WkUsterka(n));
            return;
        }
        throw BladSkryptu("switch: nie ma zwrotnicy ani wykolejnicy „" + nazwa + "”");
    }};

const RejestracjaPolecenia circuit{
    "circuit", "<name|index>: print whether a track circuit is free",
    [](Kontekst& k, const Argumenty& a) {
        const int n = k.Obwod(Slowo(a, 1));
        k.Wypisz("circuit").Arg("name", a[1]).Arg("n", n).Arg("free", k.st.SRK1.ItWolny(n));
    }};

}  // namespace

}  // namespace nemb::stationrun
