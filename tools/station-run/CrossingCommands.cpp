// Script commands of the automatic level crossings: print a crossing's state
// with its field elements as the engine detects them, and follow its
// changes tick by tick.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "StationRun.h"

namespace nemb::stationrun {

namespace {

TSSP& Przejazd(Kontekst& k, const std::string& nazwa) {
    if (nazwa == "KM1044") return k.st.KM1044;
    if (nazwa == "KM69708") return k.st.KM69708;
    if (nazwa == "KM72034") return k.st.KM72034;
    throw BladSkryptu("crossing: nie ma przejazdu „" + nazwa + "”");
}

// A list's elements with their values: "6:open,7:open".
template <class F>
std::string Elementy(const std::string& lista, F wartosc) {
    std::string s;
    // Appended in place: GCC 12 warns falsely on a chain of temporaries.
    for (int n : ElementySSP(lista)) {
        if (!s.empty()) s += ',';
        s += std::to_string(n);
        s += ':';
        s += wartosc(n);
    }
    return s;
}

// A track: zone (Z), approach (A), direction (P or N), the axle counts of
// an axle-counting crossing, and the discs for P and N.
std::string Tor(const TSSP& p, const TSSPTor& t) {
    std::string s = std::string(t.Strefa ? "Z" : "-") + (t.Zbliz ? "A" : "-") + (t.KierP ? "P" : t.KierN ? "N" : "-");
    if (p.LiczyOsie())
        for (int i = 0; i < 3; ++i) {
            s += i == 0 ? ' ' : ',';
            s += std::to_string(t.LOsi[i]);
        }
    return s + " discs " + std::to_string(t.ToPP) + std::to_string(t.ToPN);
}

// The crossing's words after its name.
void Pola(Linia& l, Kontekst& k, const TSSP& p) {
    const TSRK& c = k.st.SRK1;
    const HostPrzejazdow& h = k.st.Przejazdy;
    l.Arg("os", p.Ostrzega()).Arg("closing", p.Zamyka()).Arg("closed", p.Zamkniety()).Arg("opening", p.Otwiera())
        .Arg("ust1", p.Ust1).Arg("ust2", p.Ust2).Arg("track1", Tor(p, p.Tory[0]));
    if (!p.U.Czujniki2.empty()) l.Arg("track2", Tor(p, p.Tory[1]));
    l.Arg("lights", Elementy(p.U.SygnD, [&](int n) { return std::to_string(h.SprSygnDrog(n)); }));
    if (p.MaRogatki()) {
        const std::string lista = p.U.RogatkiP + (p.U.RogatkiL.empty() ? "" : "," + p.U.RogatkiL);
        l.Arg("barriers", Elementy(lista, [&](int n) {
                  return std::string(c.RgZamknieta(n) ? "closed" : c.RgOtwarta(n) ? "open" : "moving");
              }));
    }
}

const RejestracjaPolecenia crossing{
    "crossing",
    "<KM1044|KM69708|KM72034>: print a crossing's phase, faults, zones, discs, road lights and barriers as detected",
    [](Kontekst& k, const Argumenty& a) {
        const std::string nazwa = Slowo(a, 1);
        const TSSP& p = Przejazd(k, nazwa);
        Linia l = k.Wypisz("crossing");
        Pola(l.Arg("name", nazwa), k, p);
    }};

// Prints a crossing's line after every tick in which its words changed.
class Obserwacja {
public:
    Obserwacja(Kontekst& k, std::vector<std::string> nazwy) : k_(k), nazwy_(std::move(nazwy)), byl_(nazwy_.size()) {
        for (std::size_t i = 0; i < nazwy_.size(); ++i) byl_[i] = Slowa(i);
    }
    void PoKroku() {
        for (std::size_t i = 0; i < nazwy_.size(); ++i) {
            std::string teraz = Slowa(i);
            if (teraz == byl_[i]) continue;
            byl_[i] = std::move(teraz);
            Linia l = k_.Wypisz("crossing");
            Pola(l.Arg("name", nazwy_[i]), k_, Przejazd(k_, nazwy_[i]));
        }
    }

private:
    std::string Slowa(std::size_t i) {
        std::ostringstream s;
        {
            Linia l(s, 0, "");
            Pola(l, k_, Przejazd(k_, nazwy_[i]));
        }
        return s.str();
    }

    Kontekst& k_;
    std::vector<std::string> nazwy_;
    std::vector<std::string> byl_;
};

const RejestracjaPolecenia crossingwatch{
    "crossingwatch",
    "off | <crossing>...: after every tick print each watched crossing whose state changed; replaces what was "
    "watched, as watch does",
    [](Kontekst& k, const Argumenty& a) {
        if (a.size() < 2) throw BladSkryptu("crossingwatch: który przejazd?");
        if (a[1] == "off") {
            k.PoKroku = nullptr;
            return;
        }
        std::vector<std::string> nazwy(a.begin() + 1, a.end());
        for (const std::string& n : nazwy) Przejazd(k, n);
        auto o = std::make_shared<Obserwacja>(k, std::move(nazwy));
        k.PoKroku = [o] { o->PoKroku(); };
    }};

}  // namespace

}  // namespace nemb::stationrun
